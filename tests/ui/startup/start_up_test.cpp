// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include "startup/program_identity.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"

// What the program does at start before its windows show: its answer to a
// missing display, and what identifies its windows to the desktop.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // Where the display is the X server named by DISPLAY.
    void withoutADisplayItSaysSoAndEnds_data() {
        QTest::addColumn<QString>("display");  // empty: not set
        QTest::newRow("no display set") << QString();
        QTest::newRow("a display that is not there") << QStringLiteral(":4711");
    }

    void withoutADisplayItSaysSoAndEnds() {
        QFETCH(QString, display);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NETCOST_PROGRAM), QStringList{});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
        QCOMPARE(program.exitCode(), 1);
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(error.count(QLatin1Char('\n')), 1);
        QVERIFY(error.endsWith(QLatin1Char('\n')));
        QVERIFY2(error.startsWith(QStringLiteral("netcost: cannot open a display")), qPrintable(error));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }
#endif

    // A want of memory that no handler caught ends the program with one
    // line and status 1, not with an abort; anything else still aborts.
    void anUncaughtWantOfMemoryEndsWithOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");  // empty: the program aborts
        const QString start = QStringLiteral("netcost: not enough memory to start\n");
        const QString later = QStringLiteral("netcost: out of memory\n");
        QTest::newRow("bad_alloc through noexcept, starting") << QStringList{"bad_alloc", "noexcept"} << start;
        QTest::newRow("bad_alloc through noexcept, started")
            << QStringList{"bad_alloc", "noexcept", "started"} << later;
        QTest::newRow("bad_alloc out of a thread, started") << QStringList{"bad_alloc", "thread", "started"} << later;
        QTest::newRow("no thread, starting") << QStringList{"thread", "noexcept"} << start;
#if !defined(Q_OS_WIN)  // where an abort is told from an exit
        QTest::newRow("another error") << QStringList{"other", "noexcept", "started"} << QString();
#endif
    }

    void anUncaughtWantOfMemoryEndsWithOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QProcess probe;
        probe.start(QStringLiteral(NETCOST_UNCAUGHT_MEMORY_PROBE), arguments);
        QVERIFY(probe.waitForFinished(120000));
        // Windows ends a line of a text stream with CR LF.
        const QString error = QString::fromLocal8Bit(probe.readAllStandardError()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (said.isEmpty()) {
            QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
            QVERIFY2(!error.startsWith(QStringLiteral("netcost:")), qPrintable(error));
            return;
        }
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 1);
        QCOMPARE(error, said);
    }

    void theWindowsCarryTheProgramsIcon() {
        const QIcon icon = netcost::ui::programIcon();
        for (const int side : {16, 32, 48, 64}) {
            const QImage image = icon.pixmap(side, side).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            // The plan's paper at its centre and a transparent corner, as
            // the drawing has them.
            QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
        netcost::ui::setProgramIdentity();
        netcost::test::RecordingReporter errors;
        TForm1 window(errors);
        QCOMPARE(window.windowIcon().pixmap(32, 32).toImage(), icon.pixmap(32, 32).toImage());
    }

    void theDesktopEntryGroupsTheWindows() {
        netcost::ui::setProgramIdentity();
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(NETCOST_DESKTOP_FILE)).fileName());
        QVERIFY(QFileInfo::exists(QStringLiteral(NETCOST_DESKTOP_FILE)));
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
