// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

#include "controls/colour_box.h"
#include "adapter/error_box.h"
#include "support/modal_dialog.h"
#include "controls/open_picture_dialog.h"
#include "controls/panel.h"
#include "controls/readable_black.h"
#include "support/recording_reporter.h"
#include "support/program_windows.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "controls/window_font.h"

using netcost::test::ProgramWindows;

namespace {

// QtTest fills the data rows before init() has made the windows for a row, so a row holds this
// value and not a pointer to a button.
enum class Selected { Cuprum, Aluminium, Optic };

// Form1 is read at the time of the call, so the result belongs to the windows alive now. Ask again
// after program_ is rebuilt instead of keeping the pointer.
QRadioButton* button(Selected material) {
    switch (material) {
    case Selected::Cuprum: return Form1->Cuprum;
    case Selected::Aluminium: return Form1->Aluminium;
    case Selected::Optic: return Form1->Optic;
    }
    // Only a value outside the three enumerators gets here.
    return nullptr;
}

// Types text into the widget key by key, Cyrillic included.
void type(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        // The letter travels as the event's text, which is what a line edit inserts, so the key
        // code may stay unknown. sendEvent delivers at once, so an event on the stack is enough.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &release);
    }
}

// The order, Cuprum, Aluminium, Optic, is the one the "index" column of the data rows counts in.
QStringList captions() { return {Form1->Cuprum->text(), Form1->Aluminium->text(), Form1->Optic->text()}; }

}  // namespace

// Each test and each data row gets its own set of windows: init() builds and shows it, cleanup()
// destroys it. A name, selection or focus changed in one test therefore doesn't reach the next,
// whereas reporter_ lives through them all.
class WindowsTest : public QObject {
    Q_OBJECT

    netcost::test::RecordingReporter reporter_;
    // An optional, so that a test can also drop the windows and build them again midway, as the
    // theme test does.
    std::optional<ProgramWindows> program_;

    // Opens the rename dialog as the user sees it: shown and active.
    void open() {
        program_->rename->show();
        program_->rename->activateWindow();
        // The macro returns from open() alone: after a failed wait the calling test still runs on,
        // already marked as failed.
        QVERIFY(QTest::qWaitForWindowActive(program_->rename.get(), 60000));
    }

private slots:
    void init() {
        program_.emplace(reporter_);
        program_->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get(), 60000));
    }

    void cleanup() {
        // The windows go first, so that a message reported while they are being destroyed is
        // counted by the next check too.
        program_.reset();
        QVERIFY(reporter_.messages.isEmpty());
    }

    void renameDialogIsLaidOutAsDesigned() {
        QCOMPARE(program_->rename->windowTitle(), QStringLiteral("Сменить название материала"));
        QCOMPARE(program_->rename->pos(), QPoint(508, 166));
        QCOMPARE(program_->rename->size(), QSize(283, 115));
        QCOMPARE(program_->rename->windowModality(), Qt::ApplicationModal);
        QCOMPARE(program_->rename->Label1->text(), QStringLiteral("Новое название:"));
        QCOMPARE(program_->rename->Label1->geometry(), QRect(16, 24, 160, 25));
        QCOMPARE(program_->rename->Edit1->geometry(), QRect(16, 56, 176, 23));
        QCOMPARE(program_->rename->Button1->geometry(), QRect(192, 56, 80, 24));
        QCOMPARE(program_->rename->Button1->text(), QStringLiteral("Ok"));
        // Neither default nor auto-default, so the dialog doesn't pass Enter in the edit on to
        // this button; escapeAndEnterInTheEditDoNothing relies on that.
        QVERIFY(!program_->rename->Button1->isDefault());
        QVERIFY(!program_->rename->Button1->autoDefault());

        const QFont font = program_->rename->Label1->font();
        // families() gives the names asked for, not the face found, so this holds on a machine
        // without the font.
        QCOMPARE(font.families().front(), QStringLiteral("Heavy Heap"));
        QCOMPARE(font.pixelSize(), 19);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QCOMPARE(program_->rename->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Whatever face stands in, the caption fits its place.
        QVERIFY(QFontMetrics(font).horizontalAdvance(program_->rename->Label1->text()) <= 160);
    }

    void showingTakesTheSelectedNameAndOkAppliesIt_data() {
        QTest::addColumn<Selected>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("copper") << Selected::Cuprum << 0;
        QTest::newRow("aluminium") << Selected::Aluminium << 1;
        QTest::newRow("optical fibre") << Selected::Optic << 2;
    }

    void showingTakesTheSelectedNameAndOkAppliesIt() {
        QFETCH(Selected, selected);
        QFETCH(int, index);
        // For the copper row this clicks the button that is checked from the start, so the row
        // also covers a click that changes nothing.
        QTest::mouseClick(button(selected), Qt::LeftButton);
        QVERIFY(button(selected)->isChecked());
        // All three captions are kept and one entry is replaced later, so the comparison also
        // proves that the other two names stayed as they were.
        QStringList expected = captions();

        open();
        QCOMPARE(program_->rename->Edit1->text(), expected[index]);
        type(program_->rename->Edit1, QStringLiteral("Витая пара"));  // over the selected old name
        QTest::mouseClick(program_->rename->Button1, Qt::LeftButton);
        expected[index] = QStringLiteral("Витая пара");
        QCOMPARE(captions(), expected);
        QVERIFY(program_->rename->isVisible());  // "Ok" closes nothing

        // Each press applies the text as it is now.
        program_->rename->Edit1->setText(QStringLiteral("Витая пара 5e"));
        QTest::mouseClick(program_->rename->Button1, Qt::LeftButton);
        QCOMPARE(captions()[index], QStringLiteral("Витая пара 5e"));
    }

    // "Ok" with the names as they are leaves every button as it was made;
    // the first name again gives back the first width.
    void okWithTheNameUnchangedKeepsTheButtons() {
        const QList<QRect> made{Form1->Cuprum->geometry(), Form1->Aluminium->geometry(), Form1->Optic->geometry()};
        // The parentheses around the list keep the preprocessor from splitting it at its commas
        // into further macro arguments.
        QCOMPARE(made, (QList<QRect>{{0, 24, 49, 19}, {0, 48, 82, 19}, {0, 72, 100, 19}}));
        const auto geometries = [] {
            return QList<QRect>{Form1->Cuprum->geometry(), Form1->Aluminium->geometry(), Form1->Optic->geometry()};
        };
        for (const Selected material : {Selected::Cuprum, Selected::Aluminium, Selected::Optic}) {
            QTest::mouseClick(button(material), Qt::LeftButton);
            open();
            QTest::mouseClick(program_->rename->Button1, Qt::LeftButton);
            // Closed in each round, so that the next open() is a real showing and takes the name
            // of the button clicked then.
            program_->rename->close();
            QCOMPARE(geometries(), made);
        }
        // The loop ended on Optic, which is still selected, so the name read here is Optic's and
        // the width to compare with is made[2], 100 pixels.
        open();
        const QString name = program_->rename->Edit1->text();
        program_->rename->Edit1->setText(QStringLiteral("Витая пара категории 6"));
        QTest::mouseClick(program_->rename->Button1, Qt::LeftButton);
        QVERIFY(Form1->Optic->width() > made[2].width());
        program_->rename->Edit1->setText(name);
        QTest::mouseClick(program_->rename->Button1, Qt::LeftButton);
        // The width has to follow the text both ways: a button that could only grow would pass the
        // check for the longer name and fail here.
        QCOMPARE(geometries(), made);
    }

    void anEmptyNameIsAppliedAndTheMaterialStaysSelected() {
        // A copy taken before the change, to compare with the values after "Ok". Cuprum is
        // selected without a click, as it is in freshly made windows.
        const auto before = program_->window->variables();
        open();
        program_->rename->Edit1->clear();
        QTest::mouseClick(program_->rename->Button1, Qt::LeftButton);
        QCOMPARE(Form1->Cuprum->text(), QString());
        QVERIFY(Form1->Cuprum->isChecked());
        QCOMPARE(program_->window->variables().CU, before.CU);
        QCOMPARE(program_->window->variables().CL, before.CL);
    }

    void anEditClosedWithoutOkIsLost() {
        open();
        program_->rename->Edit1->setText(QStringLiteral("Не применено"));
        program_->rename->close();
        QCOMPARE(Form1->Cuprum->text(), QStringLiteral("Медь"));
        // The second showing has to read the caption again; an edit that merely kept its text
        // would still hold the unapplied name.
        open();
        QCOMPARE(program_->rename->Edit1->text(), QStringLiteral("Медь"));
    }

    void escapeAndEnterInTheEditDoNothing() {
        open();
        QCOMPARE(program_->rename->focusWidget(), program_->rename->Edit1);
        program_->rename->Edit1->setText(QStringLiteral("Новое"));
        QTest::keyClick(program_->rename->Edit1, Qt::Key_Return);
        // Key_Return is the key of the main block and Key_Enter the one of the number pad; Qt
        // tells them apart, so both are tried.
        QTest::keyClick(program_->rename->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(program_->rename->Edit1, Qt::Key_Escape);
        QVERIFY(program_->rename->isVisible());
        QCOMPARE(Form1->Cuprum->text(), QStringLiteral("Медь"));
    }

    void enterOnOkActsAsItsClick() {
        open();
        program_->rename->Edit1->setText(QStringLiteral("Новое"));
        // Tab also checks the tab order: the button follows the edit.
        QTest::keyClick(program_->rename->Edit1, Qt::Key_Tab);
        QCOMPARE(program_->rename->focusWidget(), program_->rename->Button1);
        QTest::keyClick(program_->rename->Button1, Qt::Key_Return);
        QCOMPARE(Form1->Cuprum->text(), QStringLiteral("Новое"));
        QTest::keyClick(program_->rename->Button1, Qt::Key_Escape);
        QVERIFY(program_->rename->isVisible());
    }

    void theFocusOfTheLastOpeningComesBack() {
        open();
        QTest::keyClick(program_->rename->Edit1, Qt::Key_Tab);
        QCOMPARE(program_->rename->focusWidget(), program_->rename->Button1);
        program_->rename->close();
        // The main window becomes active in between, so that the second opening is a true change
        // of the active window and not a leftover of the first.
        program_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program_->window.get(), 60000));
        open();
        // A first opening starts in Edit1, so focus on the button can only come from the earlier
        // opening.
        QCOMPARE(program_->rename->focusWidget(), program_->rename->Button1);
    }

    // The narrowed font belongs to the program's own windows; Qt's dialogs,
    // though the main window makes them, keep the desktop's.
    void ownWindowsTakeTheNarrowFontAndQtsDialogsTheDesktops() {
        const QFont narrow = netcost::ui::windowFont();
        // If the desktop's font were the same, the comparisons below could not tell the two apart.
        QVERIFY(QApplication::font() != narrow);
        // Menus and the colour list's view are included because they open as windows of their own
        // and can't be counted on to inherit the main window's font.
        const QList<const QWidget*> ownWidgets{Form1, Form1->Label3, Form1->menuBar(), Form1->MenuItem1, Form1->Editing,
                                        Form1->MenuItem6, Form1->ColorBox1->view(), Form2, Form2->Label1,
                                        Form3, Form3->Edit1, Form3->Button1};
        for (const QWidget* own : ownWidgets)
            QVERIFY2(own->font() == narrow, own->metaObject()->className());
        QCOMPARE(Form1->openDialog().font(), QApplication::font());
        QPrinter printer;
        QPrintDialog print(&printer, Form1);
        QCOMPARE(print.font(), QApplication::font());
        const auto box = netcost::ui::makeErrorBox(QStringLiteral("Division by zero"), Form1);
        QCOMPARE(box->font(), QApplication::font());
    }

    // Texts fixed black keep black on the light theme and take the theme's
    // text colour where black would be hard to read.
    void fixedBlackTextsStayReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }

    void fixedBlackTextsStayReadable() {
        QFETCH(bool, dark);
        // The palette belongs to the whole application, so it is kept here and put back at the end
        // for the tests that follow.
        const QPalette light = QApplication::palette();
        const QColor text(230, 230, 230);
        if (dark) {
            // Buttons and windows both take this grey. The shades derived from it are about 79 for
            // light, 35 for dark and 44 for mid.
            const QColor face(53, 53, 53);
            QApplication::setPalette(QPalette(text, face, face.lighter(150), face.darker(150), face.darker(120), text,
                                              Qt::white, QColor(35, 35, 35), face));
        }
        program_.emplace(reporter_);  // windows made on the desktop's theme
        // By the WCAG formula black on the grey of 53 reaches a contrast of only about 1.7, while
        // the text colour of 230 reaches about 9.8, so the dark row expects the theme's colour.
        const QColor expected = dark ? text : QColor(Qt::black);
        for (const QLabel* fixed : {Form1->StaticText1, Form3->Label1}) {
            QCOMPARE(fixed->palette().color(QPalette::WindowText), expected);
            // StaticText1 is measured against the panel's button colour, Label1 against its
            // window's colour.
            const QColor background = fixed == Form3->Label1 ? Form3->palette().color(QPalette::Window)
                                                             : Form1->Panel1->palette().color(QPalette::Button);
            QVERIFY(netcost::ui::contrastRatio(fixed->palette().color(QPalette::WindowText), background) >= 4.5);
        }
        // The windows are dropped before the palette changes and made again after it, so none
        // stays built on the dark theme and cleanup() finds a set as usual.
        program_.reset();
        QApplication::setPalette(light);
        program_.emplace(reporter_);
    }

    void aboutWindowIsLaidOutAsDesigned() {
        // A window of the test's own that is never shown, so no window manager has moved or
        // resized it before the checks.
        TForm2 about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.pos(), QPoint(716, 130));
        QCOMPARE(about.size(), QSize(332, 150));
        QCOMPARE(about.Label1->geometry(), QRect(0, 30, 336, 114));
        // alignment() also carries vertical flags, which the mask removes.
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
        // The text was wrapped at 332, the window's width, since the label's 336 run past its
        // edge. The 1000 only leaves room, so that the height is the one really needed.
        QVERIFY(needed.height() <= 114);
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
