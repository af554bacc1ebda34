/*
 * Drives the windows as a user would, with synthetic clicks and key events, and compares captions,
 * geometry and focus with the expected values. The tests share a main window and a rename dialog,
 * built anew for each run and published through the globals Form1 and Form3, which the helpers
 * read. Tests of the dialog's behaviour go through open(), so that it is active before keys or
 * clicks reach it. The teardown also fails a test that left a message in the reporter.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "test_support.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

namespace {

// The data rows hold this enum rather than button pointers, because the rows are built before
// init() creates the buttons they refer to.
enum class Selected { Cuprum, Aluminium, Optic };

// Looks the button up in Form1 at the time of the call, so it works only between init() and
// cleanup(). The null result is left for a value outside the enum.
QRadioButton* button(Selected material) {
    switch (material) {
    case Selected::Cuprum: return Form1->Cuprum;
    case Selected::Aluminium: return Form1->Aluminium;
    case Selected::Optic: return Form1->Optic;
    }
    return nullptr;
}

// Types text into the widget key by key, Cyrillic included.
void type(QWidget* widget, const QString& text) {
    // One press and release goes out per UTF-16 unit. The letter travels in the event's text, so
    // the key code can stay unknown. sendEvent delivers at once, so the widget has handled the
    // whole text on return.
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &release);
    }
}

// The order must match the index column of the data rows: 0 Cuprum, 1 Aluminium, 2 Optic.
QStringList captions() { return {Form1->Cuprum->text(), Form1->Aluminium->text(), Form1->Optic->text()}; }

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT

    netcost::test::RecordingReporter reporter_;
    // Declared after reporter_, which it is constructed with, so that it is destroyed before it.
    std::unique_ptr<TForm1> window_;
    std::unique_ptr<TForm3> rename_;

    // Opens the rename dialog as the user sees it: shown and active.
    void open() {
        rename_->show();
        // Activation is asynchronous in Qt, hence the wait on the next line: keyboard focus is
        // only dependable once the window is active.
        rename_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rename_.get()));
    }

private slots:
    // Qt Test calls this before each test function and each data row, so a caption renamed by one
    // run does not reach the next.
    void init() {
        window_ = std::make_unique<TForm1>(reporter_);
        rename_ = std::make_unique<TForm3>();
        Form1 = window_.get();
        Form3 = rename_.get();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // The message check stands last because a failing QVERIFY returns at once and would skip any
    // teardown after it.
    void cleanup() {
        rename_.reset();
        window_.reset();
        Form1 = nullptr;
        Form3 = nullptr;
        QVERIFY(reporter_.messages.isEmpty());
    }

    void renameDialogIsLaidOutAsDesigned() {
        QCOMPARE(rename_->windowTitle(), QStringLiteral("Сменить название материала"));
        QCOMPARE(rename_->pos(), QPoint(508, 166));
        QCOMPARE(rename_->size(), QSize(283, 115));
        QCOMPARE(rename_->windowModality(), Qt::ApplicationModal);
        QCOMPARE(rename_->Label1->text(), QStringLiteral("Новое название:"));
        QCOMPARE(rename_->Label1->geometry(), QRect(16, 24, 160, 25));
        QCOMPARE(rename_->Edit1->geometry(), QRect(16, 56, 176, 23));
        QCOMPARE(rename_->Button1->geometry(), QRect(192, 56, 80, 24));
        QCOMPARE(rename_->Button1->text(), QStringLiteral("Ok"));
        // In a Qt dialog, Enter pressed in a line edit can trigger a default or auto-default
        // button. Both flags must stay off for escapeAndEnterInTheEditDoNothing to hold.
        QVERIFY(!rename_->Button1->isDefault());
        QVERIFY(!rename_->Button1->autoDefault());

        const QFont font = rename_->Label1->font();
        // families() gives the requested names, not the face the system picked, so this passes
        // without the font installed.
        QCOMPARE(font.families().front(), QStringLiteral("Heavy Heap"));
        QCOMPARE(font.pixelSize(), 19);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QCOMPARE(rename_->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Whatever face stands in, the caption fits its place.
        QVERIFY(QFontMetrics(font).horizontalAdvance(rename_->Label1->text()) <= 160);
    }

    void showingTakesTheSelectedNameAndOkAppliesIt_data() {
        QTest::addColumn<Selected>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("copper") << Selected::Cuprum << 0;
        QTest::newRow("aluminium") << Selected::Aluminium << 1;
        QTest::newRow("optical fibre") << Selected::Optic << 2;
    }

    // Only expected[index] is replaced, so comparing the whole list also proves that the other two
    // captions were left alone. For aluminium, entry 1 changes while 0 and 2 must stay.
    void showingTakesTheSelectedNameAndOkAppliesIt() {
        QFETCH(Selected, selected);
        QFETCH(int, index);
        QTest::mouseClick(button(selected), Qt::LeftButton);
        QVERIFY(button(selected)->isChecked());
        QStringList expected = captions();

        open();
        QCOMPARE(rename_->Edit1->text(), expected[index]);
        type(rename_->Edit1, QStringLiteral("Витая пара"));  // over the selected old name
        QTest::mouseClick(rename_->Button1, Qt::LeftButton);
        expected[index] = QStringLiteral("Витая пара");
        QCOMPARE(captions(), expected);
        QVERIFY(rename_->isVisible());  // "Ok" closes nothing
        // The new caption may be longer than the old one, so the button must be at least as wide
        // as its size hint now asks.
        QVERIFY(button(selected)->width() >= button(selected)->sizeHint().width());

        // Each press applies the text as it is now.
        rename_->Edit1->setText(QStringLiteral("Витая пара 5e"));
        QTest::mouseClick(rename_->Button1, Qt::LeftButton);
        QCOMPARE(captions()[index], QStringLiteral("Витая пара 5e"));
    }

    void anEmptyNameIsAppliedAndTheMaterialStaysSelected() {
        // A copy, so the comparisons below are against the values from before the press. No button
        // is clicked first: the test relies on Cuprum being checked from the start.
        const auto before = window_->variables();
        open();
        rename_->Edit1->clear();
        QTest::mouseClick(rename_->Button1, Qt::LeftButton);
        QCOMPARE(Form1->Cuprum->text(), QString());
        QVERIFY(Form1->Cuprum->isChecked());
        QCOMPARE(window_->variables().CU, before.CU);
        QCOMPARE(window_->variables().CL, before.CL);
    }

    void anEditClosedWithoutOkIsLost() {
        open();
        rename_->Edit1->setText(QStringLiteral("Не применено"));
        rename_->close();
        QCOMPARE(Form1->Cuprum->text(), QStringLiteral("Медь"));
        // Opening again must reload the field from the caption, which discards the text left in
        // the edit.
        open();
        QCOMPARE(rename_->Edit1->text(), QStringLiteral("Медь"));
    }

    void escapeAndEnterInTheEditDoNothing() {
        open();
        QCOMPARE(rename_->focusWidget(), rename_->Edit1);
        rename_->Edit1->setText(QStringLiteral("Новое"));
        // Qt gives the main Enter key and the keypad one different codes, so both are sent.
        QTest::keyClick(rename_->Edit1, Qt::Key_Return);
        QTest::keyClick(rename_->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(rename_->Edit1, Qt::Key_Escape);
        QVERIFY(rename_->isVisible());
        QCOMPARE(Form1->Cuprum->text(), QStringLiteral("Медь"));
    }

    void enterOnOkActsAsItsClick() {
        open();
        rename_->Edit1->setText(QStringLiteral("Новое"));
        QTest::keyClick(rename_->Edit1, Qt::Key_Tab);
        QCOMPARE(rename_->focusWidget(), rename_->Button1);
        QTest::keyClick(rename_->Button1, Qt::Key_Return);
        QCOMPARE(Form1->Cuprum->text(), QStringLiteral("Новое"));
        QTest::keyClick(rename_->Button1, Qt::Key_Escape);
        QVERIFY(rename_->isVisible());
    }

    void theFocusOfTheLastOpeningComesBack() {
        open();
        QTest::keyClick(rename_->Edit1, Qt::Key_Tab);
        QCOMPARE(rename_->focusWidget(), rename_->Button1);
        rename_->close();
        // The main window becomes active in between, so the second open() is a real change of
        // activation and not a repeat of the first.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        open();
        QCOMPARE(rename_->focusWidget(), rename_->Button1);
    }

    void aboutWindowIsLaidOutAsDesigned() {
        // Built locally and never shown; the isVisible() check proves that construction alone does
        // not open it.
        TForm2 about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.pos(), QPoint(716, 130));
        QCOMPARE(about.size(), QSize(332, 150));
        QCOMPARE(about.Label1->geometry(), QRect(0, 30, 336, 114));
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        QCOMPARE(about.Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(about.Label1->wordWrap());
        QVERIFY(!about.isVisible());

        const QString credits = about.Label1->text();
        for (const char* mention : {"проекта", "поддержке", "учителя информатики", "школы"})
            QVERIFY2(credits.contains(QString::fromUtf8(mention)), mention);
        // The whole paragraph shows: it fits the label's height in the
        // window's width.
        const QRect needed = QFontMetrics(about.Label1->font())
                                 .boundingRect(QRect(0, 0, 332, 1000), Qt::TextWordWrap | Qt::AlignHCenter, credits);
        // 114 is the label's height checked above; the 1000 passed to boundingRect only leaves
        // room for the text to wrap freely.
        QVERIFY(needed.height() <= 114);
    }
};

// Supplies a main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and must be complete by then.
QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
