// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "adapter/error_box.h"

using namespace netcost::ui;

class ErrorBoxTest : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void boxHasTitleIconAndButtons();
    void preparedBoxIsTheSameBox();
    void answer_data();
    void answer();
};

void ErrorBoxTest::text_data() {
    const QString tail = QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("a stop is appended") << "Division by zero" << "Division by zero." + tail;
    QTest::newRow("an ending stop is kept") << "Unknown picture extension." << "Unknown picture extension." + tail;
    // An empty message gets no stop: the text starts directly with the tail's line breaks.
    QTest::newRow("empty message") << "" << tail;
    QTest::newRow("quoted text") << "\"1,2,\" is an invalid float" << "\"1,2,\" is an invalid float." + tail;
    QTest::newRow("text ending in a comma") << "\",\" is an invalid float" << "\",\" is an invalid float." + tail;
}

void ErrorBoxTest::text() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorBoxText(message), text);
}

void ErrorBoxTest::boxHasTitleIconAndButtons() {
    // A message that looks like markup is shown as it is.
    const auto box = makeErrorBox(QStringLiteral("\"<b>5</b>\" is an invalid float"), nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("error_box_test"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    // Qt's default, AutoText, would take the <b> in this message for markup and drop the tags.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), errorBoxText(QStringLiteral("\"<b>5</b>\" is an invalid float")));
    QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("&OK"));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
    // QCOMPARE wants both sides of one type, and escapeButton() returns a QAbstractButton pointer
    // where button() returns a QPushButton pointer.
    QCOMPARE(box->escapeButton(), static_cast<QAbstractButton*>(box->button(QMessageBox::Cancel)));
}

// The box made beforehand is the box that makeErrorBox makes, with the
// "Out of memory" text, and it goes with its window.
void ErrorBoxTest::preparedBoxIsTheSameBox() {
    auto window = std::make_unique<QWidget>();
    ErrorBox errorBox;
    errorBox.prepare(window.get());
    QMessageBox* box = errorBox.prepared();
    QVERIFY(box);
    const auto made = makeErrorBox(QStringLiteral("Out of memory"), nullptr);
    QCOMPARE(box->parentWidget(), window.get());
    QVERIFY(!box->isVisible());
    QCOMPARE(box->windowTitle(), made->windowTitle());
    QCOMPARE(box->windowFlags(), made->windowFlags());
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), errorBoxText(QStringLiteral("Out of memory")));
    QCOMPARE(box->standardButtons(), made->standardButtons());
    for (const QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Cancel})
        QCOMPARE(box->button(which)->text(), made->button(which)->text());
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
    QCOMPARE(box->escapeButton(), static_cast<QAbstractButton*>(box->button(QMessageBox::Cancel)));
    window.reset();
    QVERIFY(!errorBox.prepared());
}

// The real box in a program of its own: OK returns to the caller, every
// other answer ends the program at once with exit code 0.
void ErrorBoxTest::answer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    const QString box = QStringLiteral("box own Out of memory.\n");
    QTest::newRow("OK") << "ok" << false << 3 << box + "returned\n";
    QTest::newRow("Cancel") << "cancel" << false << 0 << box;
    QTest::newRow("Escape") << "escape" << false << 0 << box;
    QTest::newRow("close") << "close" << false << 0 << box;
    // The prepared box shows again for each report, with the report's text;
    // a report while it is up gets a box of its own. Its answers are the
    // same.
    const QString before = QStringLiteral(
        "box prepared Division by zero.\nbox own Nested.\nnested returned\nreturned\nbox prepared Out of memory.\n");
    QTest::newRow("prepared, OK") << "ok" << true << 3 << before + "returned\n";
    QTest::newRow("prepared, Cancel") << "cancel" << true << 0 << before;
    QTest::newRow("prepared, Escape") << "escape" << true << 0 << before;
    QTest::newRow("prepared, close") << "close" << true << 0 << before;
}

void ErrorBoxTest::answer() {
    QFETCH(QString, answer);
    QFETCH(bool, prepared);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess probe;
    QStringList arguments{answer};
    if (prepared) arguments << QStringLiteral("prepared");
    probe.start(QStringLiteral(NETCOST_ERROR_BOX_PROBE), arguments);
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), exitCode);
    // (Windows ends the probe's lines with a carriage return too.)
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()).remove(QLatin1Char('\r')), output);
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
