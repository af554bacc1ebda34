// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QScreen>
#include <QtTest>

#include <optional>

#include "controls/field_edit.h"
#include "support/program_windows.h"
#include "support/recording_reporter.h"
#include "windows/on_screen.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

using netcost::test::ProgramWindows;
using netcost::ui::fittedTopLeft;

// Run on a 1366 x 768 laptop and, scaled by 2, on a 1920 x 1200 desktop
// (two CTest entries); the rule is checked against whatever screen it is.
class OnScreenTest : public QObject {
    Q_OBJECT

    netcost::test::RecordingReporter reporter_;
    std::optional<ProgramWindows> program_;

private slots:
    void init() { program_.emplace(reporter_); }
    void cleanup() { program_.reset(); }

    void fitting_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        const QRect laptop(0, 0, 1366, 740);  // below a 28-pixel panel: (0, 28)
        QTest::newRow("fits where it is") << QRect(216, 294, 714, 400) << laptop << QPoint(216, 294);
        QTest::newRow("too low: moved up just enough") << QRect(216, 294, 714, 557) << laptop << QPoint(216, 183);
        QTest::newRow("too far right") << QRect(716, 130, 700, 150) << laptop << QPoint(666, 130);
        QTest::newRow("above the area") << QRect(10, -20, 100, 100) << QRect(0, 28, 800, 600) << QPoint(10, 28);
        QTest::newRow("left of the area") << QRect(-50, 10, 100, 100) << QRect(0, 0, 800, 600) << QPoint(0, 10);
        QTest::newRow("higher than the area: top edge") << QRect(216, 294, 714, 557) << QRect(0, 0, 960, 500)
                                                         << QPoint(216, 0);
        QTest::newRow("wider than the area: left edge") << QRect(400, 10, 1000, 100) << QRect(0, 0, 960, 600)
                                                         << QPoint(0, 10);
        QTest::newRow("a screen to the right") << QRect(2000, 100, 300, 300) << QRect(1920, 0, 1280, 1024)
                                                << QPoint(2000, 100);
        QTest::newRow("exactly as large") << QRect(5, 5, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    }

    void fitting() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(fittedTopLeft(frame, available), topLeft);
    }

    // Each window, once shown, lies wholly in the screen's available area,
    // at its designed place where it fits there, and with its designed size.
    void everyWindowIsShownOnScreen_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QPoint>("designed");
        QTest::newRow("main window") << 0 << QPoint(216, 294);
        QTest::newRow("About") << 1 << QPoint(716, 130);
        QTest::newRow("rename dialog") << 2 << QPoint(508, 166);
    }

    void everyWindowIsShownOnScreen() {
        QFETCH(int, window);
        QFETCH(QPoint, designed);
        QWidget* const windows[] = {program_->window.get(), program_->about.get(), program_->rename.get()};
        QWidget* w = windows[window];
        const QSize size = w->size();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w, 60000));
        const QRect available = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        QCOMPARE(w->size(), size);  // never resized
        if (QRect(designed, frame.size()).intersected(available) == QRect(designed, frame.size())) {
            QCOMPARE(frame.topLeft(), designed);
        } else {
            QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                                .arg(frame.x()).arg(frame.y())
                                                                .arg(frame.width()).arg(frame.height())
                                                                .arg(available.width()).arg(available.height())));
            // Moved just enough: it touches the edge it would have crossed,
            // and keeps its place along the other (give or take the frame,
            // which the window system may add around the placed window).
            const int frameWidth = w->geometry().y() - frame.y();
            QVERIFY(qAbs(frame.x() - designed.x()) <= frameWidth || frame.right() == available.right());
            QVERIFY(qAbs(frame.y() - designed.y()) <= frameWidth || frame.bottom() == available.bottom());
        }
    }

    // The figures this is about: on the laptop the scale field is reachable.
    void theScaleFieldIsReachable() {
        program_->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get(), 60000));
        const QRect available = program_->window->screen()->availableGeometry();
        const QRect field(program_->window->Edit1->mapToGlobal(QPoint(0, 0)), program_->window->Edit1->size());
        QVERIFY(available.contains(field));
    }
};

QTEST_MAIN(OnScreenTest)
#include "on_screen_test.moc"
