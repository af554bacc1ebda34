// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Mouse events go through the window system interface, as real ones do.
#define QTEST_QPA_MOUSE_HANDLING
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

#include "controls/colour_box.h"
#include "controls/colour_values.h"
#include "controls/field_edit.h"
#include "controls/panel.h"
#include "controls/picture_view.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"

using netcost::ui::ColourBox;
using netcost::ui::FieldEdit;

namespace {

// The main window on the comma locale, its errors recorded.
struct Fixture {
    netcost::test::RecordingReporter errors;
    // The form is built with a reference to errors, so errors must stay declared first: members
    // are constructed in declaration order and destroyed in reverse, which keeps the recorder
    // alive for the form's whole life.
    TForm1 form{errors};

    // Focus and keyboard checks need an active window, so construction blocks until it is one, for
    // at most 60 seconds. On a timeout the failure is recorded, but the body of the test still
    // runs.
    Fixture() {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form, 60000))
            QTest::qFail("the main window never became active", __FILE__, __LINE__);  // a fixture cannot return from the test
    }

    // Events are sent to the top-level window, so a point of the picture has to be mapped to the
    // window's coordinates first. The point may lie outside the picture, such as x = -90.
    QPoint inWindow(QPoint picturePoint) const { return form.Image1->mapTo(&form, picturePoint); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(form.windowHandle(), b, {}, inWindow(p));
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(form.windowHandle(), b, {}, inWindow(p));
    }
    // One drag measured by the form: press, a move to the halfway point, release. With equal end
    // points the move stays on the spot, which makes a zero-length segment.
    void segment(QPoint from, QPoint to) {
        press(from);
        QTest::mouseMove(form.windowHandle(), inWindow((from + to) / 2));
        release(to);
    }
    // Replaces the whole text of an edit by typing.
    void type(FieldEdit* edit, const QString& keys) {
        // Real key events are sent so that the field's key filter and change handling run.
        // Selecting everything first lets the first key replace the old text: typing 2 over "0"
        // gives "2", not "02".
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
    // Reads the bitmap behind the view, not the screen, so coordinates are those of the picture
    // and must lie inside it.
    QColor pixel(int x, int y) const { return form.Image1->picture().pixelColor(x, y); }
};

// Looks a control up by its object name, at any depth below the form. The result is null when
// there is none, so callers check it before use.
QWidget* control(TForm1& form, const QString& name) { return form.findChild<QWidget*>(name); }

// Tries the widget kinds that carry a text in turn. Any other widget gives an empty string, which
// is what the placement rows without a text expect.
QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

}  // namespace

// QtTest runs the private slots in declaration order, and a slot with a _data partner once for
// each row of it. Every test builds its own Fixture, so no window state passes from one to the
// next; only things of the whole application, such as the clipboard and the tooltip, are shared.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void controlsArePlacedAsDesigned_data();
    void controlsArePlacedAsDesigned();
    void windowAndPanels();
    void panelsFollowTheWindowSize();
    void tabOrderAndStacking();
    void menu();
    void startState();
    void segmentsUpdateTheFigures();
    void longFigureIsShownFromItsBeginning();
    void materialSwitchShowsRememberedValues();
    void colourIsRememberedPerMaterial();
    void keyFiltersOfTheFields_data();
    void keyFiltersOfTheFields();
    void errorsAreReportedAndTheRestStays();
    void clearResetsTotalAndExpenses();
    void renamedMaterialFitsItsCaption();
    void figuresShowTheirWholeTextInATooltip();
    void theFigureLabelsAreSelectedAndCopied();
    void aDoubleClickSelectsTheWholeFigure_data();
    void aDoubleClickSelectsTheWholeFigure();
};

void MainWindowTest::controlsArePlacedAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // width 0: sized to its text, 16 high
    QTest::addColumn<QString>("text");
    // The object name doubles as the row's tag, so a failure names the control. Captions are
    // Cyrillic and go through UTF-8, while names are plain Latin-1.
    const auto row = [](const char* name, QRect geometry, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << QString::fromUtf8(text);
    };
    row("Cuprum", {0, 24, 49, 19}, "Медь");
    row("Aluminium", {0, 48, 82, 19}, "Алюминий");
    row("Optic", {0, 72, 100, 19}, "Опто-волокно");
    row("Label2", {5, 112, 0, 16}, "Общая длина= ");
    row("Label3", {88, 112, 0, 16}, "0");
    // Ends at x = 5 + 97 = 102, just before Segment begins at 103; a wider caption here would run
    // into the figure.
    row("StaticText2", {5, 136, 97, 17}, "Длина сегмента=");
    row("Segment", {103, 137, 0, 16}, "0");
    row("Label4", {5, 175, 0, 16}, "Цена 1 метра");
    row("Edit2", {80, 168, 56, 23}, "0");
    row("Label5", {6, 199, 0, 16}, "Затраты");
    row("Edit3", {80, 192, 56, 23}, "0");
    row("Label7", {5, 224, 0, 16}, "Цвет линии");
    row("ColorBox1", {80, 216, 37, 22}, "");
    row("Label8", {8, 336, 134, 32}, "Введите разрешение экрана (PPI)");
    row("Edit5", {8, 392, 50, 23}, "150");
    row("StaticText1", {64, 399, 86, 16}, "Пикселей/дюйм");
    row("Label1", {8, 424, 0, 16}, "Масштаб  изображения");
    row("Label6", {6, 440, 0, 16}, "(В метрах)");
    row("Edit1", {8, 456, 50, 23}, "");
    row("Bevel3", {-1, 0, 145, 104}, "");
    row("Bevel2", {-1, 96, 146, 240}, "");
    // The height of 8000 reaches far below the 511-pixel panel, which clips it, so the lower edge
    // stays out of sight in taller windows too.
    row("Bevel1", {-2, 328, 146, 8000}, "");
}

void MainWindowTest::controlsArePlacedAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Fixture f;
    QWidget* w = control(f.form, name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), static_cast<QWidget*>(f.form.Panel1));
    // Positions are relative to Panel1, which is why the parent is checked first.
    QCOMPARE(w->pos(), geometry.topLeft());
    QCOMPARE(w->height(), geometry.height());
    QCOMPARE(textOf(w), text);
    auto* label = qobject_cast<QLabel*>(w);
    // Width 0 in the table is a marker, not a size: such a control must be exactly as wide as its
    // size hint, which depends on the font in use.
    if (geometry.width() == 0) {
        QCOMPARE(w->width(), w->sizeHint().width());
    } else {
        QCOMPARE(w->width(), geometry.width());
        // The text fits its place (a word-wrapped one in its lines).
        if (label && label->wordWrap())
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        else if (label)
            QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
    }
}

void MainWindowTest::windowAndPanels() {
    Fixture f;
    QCOMPARE(f.form.windowTitle(), QStringLiteral("Вычисление стоимости сети(ПКЯ)"));
    QCOMPARE(f.form.pos(), QPoint(216, 294));
    QCOMPARE(f.form.centralWidget()->size(), QSize(714, 511));
    QCOMPARE(f.form.centralWidget()->y(), f.form.menuBar()->height());
    // The widths add up to the central widget: 144 + 570 = 714. The picture lies one pixel inside
    // its panel on each side, so 570 x 511 leaves 568 x 509.
    QCOMPARE(f.form.Panel1->geometry(), QRect(0, 0, 144, 511));
    QCOMPARE(f.form.Paneimage->geometry(), QRect(144, 0, 570, 511));
    QCOMPARE(f.form.Image1->geometry(), QRect(1, 1, 568, 509));
    QCOMPARE(f.form.Paneimage->caption(), QStringLiteral("Paneimage"));
    // "Общая длина= " ends before the total begins.
    QVERIFY(f.form.Label2->geometry().right() < f.form.Label3->x());
}

void MainWindowTest::panelsFollowTheWindowSize() {
    Fixture f;
    f.form.resize(1100, 800);
    // The new size may arrive only after events are processed, so this check polls. The ones after
    // it rely on that layout being done.
    QTRY_COMPARE_WITH_TIMEOUT(f.form.Paneimage->width(), 1100 - 144, 60000);
    QCOMPARE(f.form.Panel1->width(), 144);
    // Compared with the central widget and not with 800, since the menu bar takes part of the
    // window's height.
    QCOMPARE(f.form.Panel1->height(), f.form.centralWidget()->height());
    QCOMPARE(f.form.Image1->size(), f.form.Paneimage->size() - QSize(2, 2));
    QCOMPARE(f.form.Image1->picture().size(), QSize(568, 509));  // the bitmap keeps its size
    // Beyond the bitmap nothing is drawn, but the segment is still measured.
    f.segment({600, 100}, {900, 500});
    // The drag starts at x = 600, right of the 568-pixel bitmap but within the widened view. It
    // covers 300 by 400 pixels, so 500 / 150 = 3,33333333333333.
    QCOMPARE(f.form.Segment->text(), QStringLiteral("3,33333333333333"));
}

void MainWindowTest::tabOrderAndStacking() {
    Fixture f;
    QList<QWidget*> visited;
    f.form.Cuprum->setFocus();
    // Six Tab presses, each noting the focus before it; the seventh entry, added after the loop,
    // shows that the focus has come round to Cuprum again.
    for (int i = 0; i < 6; ++i) {
        visited << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    visited << QApplication::focusWidget();
    // Only the checked material button is a Tab stop.
    const QList<QWidget*> expected{f.form.Cuprum, f.form.Edit1, f.form.Edit2, f.form.Edit3,
                                   f.form.ColorBox1, f.form.Edit5, f.form.Cuprum};
    QCOMPARE(visited, expected);

    const QObjectList order = f.form.Panel1->children();  // bottom to top
    QVERIFY(order.indexOf(f.form.Label3) > order.indexOf(f.form.Label2));
    // Checks all 25 pairs: each control of the first list must be stacked above each one of the
    // second, whatever the order within a list.
    for (QObject* windowed : std::initializer_list<QObject*>{f.form.Cuprum, f.form.Edit1, f.form.Edit5,
                                                              f.form.ColorBox1, f.form.StaticText1})
        for (QObject* flat : std::initializer_list<QObject*>{f.form.Bevel1, f.form.Bevel3, f.form.Label8,
                                                              f.form.Segment, f.form.Label1})
            QVERIFY(order.indexOf(windowed) > order.indexOf(flat));
}

void MainWindowTest::menu() {
    Fixture f;
    // Each entry with its access key (after "&") and shortcut, if any.
    const auto entries = [](const QList<QAction*>& actions) {
        // An entry without a shortcut is listed by its text alone. toString() uses the portable
        // form by default, so "Ctrl+O" reads the same under any translation.
        QStringList list;
        for (QAction* a : actions)
            list << (a->shortcut().isEmpty() ? a->text() : a->text() + QLatin1Char(' ') + a->shortcut().toString());
        return list;
    };
    QCOMPARE(entries(f.form.menuBar()->actions()), (QStringList{"&File", "&Edit", "&Settings", "&About"}));
    QCOMPARE(entries(f.form.MenuItem1->actions()), (QStringList{"&Open Ctrl+O", "&Save", "&Print Ctrl+P", "E&xit Ctrl+Q"}));
    QCOMPARE(entries(f.form.Editing->actions()), (QStringList{"&Undo", "&Redo", "&Clear"}));
    QCOMPARE(entries(f.form.MenuItem6->actions()), (QStringList{"&Change caption"}));
    QVERIFY(!f.form.MenuItem7->menu());  // About acts when clicked
    // Save, Undo and Redo are there, enabled, and do nothing.
    f.segment({0, 0}, {150, 0});
    for (QAction* a : {f.form.Save, f.form.Undo, f.form.MenuItem2}) {
        QVERIFY(a->isEnabled());
        a->trigger();
    }
    // 150 pixels at the starting 150 per inch make 1. The total still standing shows that
    // triggering Undo did not take the segment back.
    QCOMPARE(f.form.Label3->text(), QStringLiteral("1"));
    QVERIFY(f.errors.messages.isEmpty());
}

void MainWindowTest::startState() {
    Fixture f;
    // The scale starts empty, and that is a valid state: tests that leave it so expect a segment
    // to be its pixels divided by the resolution.
    QCOMPARE(f.form.Edit1->text(), QString());
    QCOMPARE(f.form.Edit2->text(), QStringLiteral("0"));
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("0"));
    QCOMPARE(f.form.Edit5->text(), QStringLiteral("150"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("0"));
    QCOMPARE(f.form.Segment->text(), QStringLiteral("0"));
    QVERIFY(f.form.Cuprum->isChecked());
    QVERIFY(!f.form.Aluminium->isChecked());
    QVERIFY(!f.form.Optic->isChecked());
    QCOMPARE(f.form.ColorBox1->currentText(), QStringLiteral("clBlack"));
    const netcost::ModuleVariables& v = f.form.variables();
    QCOMPARE(v.PPI, 150);
    QCOMPARE(v.Z, 0);
    QCOMPARE(v.S, 0);
    QCOMPARE(v.CU + v.AL + v.OP, 0.0);
    // The three colours are joined bit by bit, so the result is 0 (black) only when every one of
    // them is 0.
    QCOMPARE(v.CL | v.CL2 | v.CL3, netcost::Colour{0});
    const QImage& picture = f.form.Image1->picture();
    QCOMPARE(picture.size(), QSize(568, 509));
    // Built with the picture's own size and format, so that the comparison comes down to the
    // pixels.
    QImage white(picture.size(), picture.format());
    white.fill(Qt::white);
    QCOMPARE(picture, white);
    QVERIFY(f.errors.messages.isEmpty());
}

// 500 pixels at 100 per inch, price 2: 5 metres cost 10; then 150 pixels more.
void MainWindowTest::segmentsUpdateTheFigures() {
    Fixture f;
    f.type(f.form.Edit5, QStringLiteral("100"));
    f.type(f.form.Edit2, QStringLiteral("2"));
    // The resolution takes effect while it is typed, before any segment is drawn.
    QCOMPARE(f.form.variables().PPI, 100);
    // The sides 300 and 400 give a diagonal of 500 pixels: 500 / 100 = 5, and 5 x 2 = 10.
    f.segment({0, 0}, {300, 400});
    QCOMPARE(f.form.Segment->text(), QStringLiteral("5"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("5"));
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("10"));
    f.segment({300, 400}, {300, 250});
    // 150 / 100 = 1,5 is added to the total, 5 + 1,5 = 6,5, and its cost to the expenses, 10 + 3 =
    // 13.
    QCOMPARE(f.form.Segment->text(), QStringLiteral("1,5"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("6,5"));
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("13"));
    // Drawn in black, every pixel but the end point.
    QCOMPARE(f.pixel(0, 0), QColor(Qt::black));
    // Halfway along the first segment; the next pixel checked, (300, 300), lies on the second one.
    QCOMPARE(f.pixel(150, 200), QColor(Qt::black));
    QCOMPARE(f.pixel(300, 300), QColor(Qt::black));
    QCOMPARE(f.pixel(300, 250), QColor(Qt::white));
    // A press and release at one point paints nothing and adds nothing.
    f.segment({20, 400}, {20, 400});
    QCOMPARE(f.pixel(20, 400), QColor(Qt::white));
    QCOMPARE(f.form.Segment->text(), QStringLiteral("0"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("6,5"));
    // A left release outside the picture measures to that point.
    f.segment({10, 10}, {-90, 10});
    // From x = 10 to x = -90 is 100 pixels, which is 1 at 100 per inch. Cutting the line at the
    // picture's edge would give 0,1.
    QCOMPARE(f.form.Segment->text(), QStringLiteral("1"));
    QVERIFY(f.errors.messages.isEmpty());
}

void MainWindowTest::longFigureIsShownFromItsBeginning() {
    Fixture f;
    f.type(f.form.Edit2, QStringLiteral("1"));
    // Moves the focus out of the edits, so that the expenses are filled in while nobody is typing
    // there.
    f.form.Cuprum->setFocus();
    f.segment({0, 0}, {300, 400});
    QCOMPARE(f.form.Segment->text(), QStringLiteral("3,33333333333333"));
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("3,33333333333333"));
    // QLineEdit leaves the cursor at the end after setText(), which would scroll a long figure to
    // its last digits. At position 0 the leading digits show.
    QCOMPARE(f.form.Edit3->cursorPosition(), 0);
    // The label widens with its figure.
    QCOMPARE(f.form.Segment->width(), f.form.Segment->sizeHint().width());
}

void MainWindowTest::materialSwitchShowsRememberedValues() {
    Fixture f;
    f.type(f.form.Edit2, QStringLiteral("5"));
    QTest::mouseClick(f.form.Aluminium, Qt::LeftButton);
    // Each material has a price of its own, so the 5 typed for copper must not carry over to
    // aluminium, which still has 0.
    QCOMPARE(f.form.Edit2->text(), QStringLiteral("0"));
    f.type(f.form.Edit2, QStringLiteral("7"));
    QTest::mouseClick(f.form.Cuprum, Qt::LeftButton);
    QCOMPARE(f.form.Edit2->text(), QStringLiteral("5"));
    QVERIFY(f.form.Cuprum->isChecked() && !f.form.Aluminium->isChecked());
    // The keyboard gives the same outcome as a click.
    f.form.Cuprum->setFocus();
    // Within a group of radio buttons an arrow key moves both the focus and the check mark, so the
    // price must switch without any click.
    QTest::keyClick(f.form.Cuprum, Qt::Key_Down);
    QVERIFY(f.form.Aluminium->isChecked() && !f.form.Cuprum->isChecked());
    QCOMPARE(f.form.Edit2->text(), QStringLiteral("7"));
    QCOMPARE(f.form.variables().CU, 5.0);
    QCOMPARE(f.form.variables().AL, 7.0);
    QCOMPARE(f.form.variables().OP, 0.0);
    // Mixed materials: 1 metre of aluminium at 7, 1 metre of copper at 5.
    f.segment({0, 0}, {150, 0});
    QTest::keyClick(f.form.Aluminium, Qt::Key_Up);
    QVERIFY(f.form.Cuprum->isChecked());
    f.segment({0, 10}, {150, 10});
    // Each segment is charged at the price in force when it was drawn: 7 + 5 = 12. Multiplying the
    // total by the current price would give 2 x 5 = 10.
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("12"));
    QVERIFY(f.errors.messages.isEmpty());
}

void MainWindowTest::colourIsRememberedPerMaterial() {
    Fixture f;
    QTest::mouseClick(f.form.Aluminium, Qt::LeftButton);
    f.form.ColorBox1->setCurrentIndex(9);  // the user picks clRed
    // A colour picked while aluminium is checked goes to CL2 at once; CL, checked further down,
    // stays 0.
    QCOMPARE(f.form.variables().CL2, netcost::ui::rgbColour(255, 0, 0));
    QTest::mouseClick(f.form.Cuprum, Qt::LeftButton);
    QCOMPARE(f.form.ColorBox1->currentText(), QStringLiteral("clBlack"));
    QTest::mouseClick(f.form.Aluminium, Qt::LeftButton);
    QCOMPARE(f.form.ColorBox1->currentText(), QStringLiteral("clRed"));
    f.segment({10, 10}, {60, 10});
    // x = 30 lies inside the line from 10 to 60, away from its end point, which is left unpainted.
    QCOMPARE(f.pixel(30, 10), QColor(Qt::red));
    QCOMPARE(f.form.variables().CL, netcost::Colour{0});
    // A theme colour draws in the palette's colour.
    f.form.ColorBox1->setCurrentIndex(f.form.ColorBox1->findText(QStringLiteral("clHighlight")));
    f.segment({10, 20}, {60, 20});
    // The active colour group is named explicitly, so the expected colour does not depend on the
    // state the view happens to be in.
    QCOMPARE(f.pixel(30, 20), f.form.Image1->palette().color(QPalette::Active, QPalette::Highlight));
}

void MainWindowTest::keyFiltersOfTheFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The expected texts follow the comma locale, in which a typed point has to turn into the
    // decimal separator.
    QTest::newRow("price: point becomes comma") << "Edit2" << "3.75" << "3,75";
    QTest::newRow("price: letter dropped") << "Edit2" << "4x" << "4";
    QTest::newRow("scale: comma kept") << "Edit1" << "2,5" << "2,5";
    QTest::newRow("resolution: separators dropped") << "Edit5" << "1.5" << "15";
    QTest::newRow("expenses: everything kept") << "Edit3" << "a.b" << "a.b";
}

void MainWindowTest::keyFiltersOfTheFields() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Fixture f;
    // Looked up as a FieldEdit, since type() takes that class and not a plain widget.
    auto* edit = f.form.findChild<FieldEdit*>(field);
    f.type(edit, keys);
    QCOMPARE(edit->text(), text);
    // Typing by itself reports nothing, even for "a.b" in the expenses; such a text is complained
    // about only when a segment is released.
    QVERIFY(f.errors.messages.isEmpty());
}

void MainWindowTest::errorsAreReportedAndTheRestStays() {
    Fixture f;
    // Expenses that are not a number: the segment and the total count, the
    // expenses stay as typed.
    f.type(f.form.Edit3, QStringLiteral("abc"));
    f.segment({0, 0}, {150, 0});
    // The whole list is compared, so exactly one report is expected for the release.
    QCOMPARE(f.errors.messages, QStringList{"\"abc\" is an invalid float"});
    QCOMPARE(f.form.Segment->text(), QStringLiteral("1"));
    QCOMPARE(f.form.Label3->text(), QStringLiteral("1"));
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("abc"));
    // A pasted scale is not filtered and fails at the next release, after
    // the line is drawn.
    f.errors.messages.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("x1"));
    f.form.Edit1->setFocus();
    QTest::keyClick(f.form.Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.form.Edit1->text(), QStringLiteral("x1"));
    f.segment({0, 50}, {150, 50});
    // The expenses still hold "abc", yet only the scale is reported: a release that fails on the
    // scale ends before the expenses are read.
    QCOMPARE(f.errors.messages, QStringList{"\"x1\" is an invalid float"});
    QCOMPARE(f.pixel(100, 50), QColor(Qt::black));
    QCOMPARE(f.form.Segment->text(), QStringLiteral("1"));
    // An emptied resolution shows 0 at once; every release then divides by it.
    f.errors.messages.clear();
    // The bad scale is removed first, as its error would otherwise come in place of the ones
    // expected from the resolution.
    f.form.Edit1->clear();
    f.form.Edit5->setFocus();
    f.form.Edit5->selectAll();
    QTest::keyClick(f.form.Edit5, Qt::Key_Backspace);
    QCOMPARE(f.form.Edit5->text(), QStringLiteral("0"));
    QCOMPARE(f.form.variables().PPI, 0);
    f.segment({0, 60}, {10, 60});
    f.segment({0, 70}, {0, 70});
    // The two messages come from two different divisions: 10 pixels by 0 is a division by zero,
    // while the zero-length segment gives 0 by 0, an invalid operation.
    QCOMPARE(f.errors.messages, (QStringList{"Division by zero", "Invalid floating point operation"}));
    // The next digit typed replaces the 0 put back.
    QTest::keyClicks(f.form.Edit5, QStringLiteral("96"));
    // Nothing is selected by the test before these keys, so the result would be "096" or "960" if
    // the 0 put back were kept as ordinary text.
    QCOMPARE(f.form.Edit5->text(), QStringLiteral("96"));
    QCOMPARE(f.form.variables().PPI, 96);
}

void MainWindowTest::clearResetsTotalAndExpenses() {
    Fixture f;
    f.type(f.form.Edit2, QStringLiteral("2"));
    f.segment({0, 0}, {150, 0});
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("2"));
    f.form.ClearIT->trigger();
    QCOMPARE(f.form.Label3->text(), QStringLiteral("0"));
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("0"));
    // Only the sums go back to 0: the last segment's length and the lines already drawn stay.
    QCOMPARE(f.form.Segment->text(), QStringLiteral("1"));
    QCOMPARE(f.pixel(10, 0), QColor(Qt::black));
}

void MainWindowTest::renamedMaterialFitsItsCaption() {
    Fixture f;
    f.form.Cuprum->setCaption(QStringLiteral("Медный кабель"));
    QCOMPARE(f.form.Cuprum->text(), QStringLiteral("Медный кабель"));
    // 49 is the width the placement table gives for the original caption, so the longer one must
    // widen the button while its height stays 19. The same holds for Optic and its 100 below, the
    // other way round.
    QVERIFY(f.form.Cuprum->width() > 49);
    QCOMPARE(f.form.Cuprum->height(), 19);
    f.form.Optic->setCaption(QString());
    QVERIFY(f.form.Optic->width() < 100);
    // Even with an empty caption the button must keep enough room to be clicked.
    QTest::mouseClick(f.form.Optic, Qt::LeftButton);
    QVERIFY(f.form.Optic->isChecked());
}

// The 15-digit figures do not fit their places; the tooltip shows them whole.
void MainWindowTest::figuresShowTheirWholeTextInATooltip() {
    Fixture f;
    f.type(f.form.Edit2, QStringLiteral("12,75"));
    f.segment({0, 0}, {300, 400});
    // 500 / 150 x 12,75 = 42,5. The next segment is 200 by 100 pixels, about 223,607 long, which
    // divided by 150 gives the 15 digits expected.
    QCOMPARE(f.form.Edit3->text(), QStringLiteral("42,5"));
    f.segment({0, 0}, {200, 100});
    QCOMPARE(f.form.Segment->text(), QStringLiteral("1,49071198499986"));
    // The price is in the list too: its short "12,75" gets a tooltip just like the long figures.
    for (QWidget* figure : std::initializer_list<QWidget*>{f.form.Label3, f.form.Segment, f.form.Edit2, f.form.Edit3}) {
        const QPoint at(2, 2);
        QHelpEvent help(QEvent::ToolTip, at, figure->mapToGlobal(at));
        // Sending the help event directly asks for the tooltip without waiting for the pointer to
        // rest on the figure.
        QApplication::sendEvent(figure, &help);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), textOf(figure), 60000);
        // The application has a single tooltip, so it is dismissed before the next figure is asked
        // for its own.
        QToolTip::hideText();
    }
}

void MainWindowTest::theFigureLabelsAreSelectedAndCopied() {
    Fixture f;
    f.segment({0, 0}, {300, 400});
    for (QLabel* figure : std::initializer_list<QLabel*>{f.form.Label3, f.form.Segment}) {
        QCOMPARE(figure->text(), QStringLiteral("3,33333333333333"));
        // Both labels hold the same text after a single segment, so without clearing, the first
        // label's copy would satisfy the check of the second.
        QGuiApplication::clipboard()->clear();
        // Dragged over from its first letter to beyond its last.
        QTest::mousePress(f.form.windowHandle(), Qt::LeftButton, {}, figure->mapTo(&f.form, QPoint(0, 8)));
        QTest::mouseMove(f.form.windowHandle(), figure->mapTo(&f.form, QPoint(figure->width() / 2, 8)));
        // Ends 4 pixels past the right edge, so the last digit is wholly covered; y = 8 is the
        // middle of a label 16 high.
        QTest::mouseMove(f.form.windowHandle(), figure->mapTo(&f.form, QPoint(figure->width() + 4, 8)));
        QTest::mouseRelease(f.form.windowHandle(), Qt::LeftButton, {}, figure->mapTo(&f.form, QPoint(figure->width() + 4, 8)));
        QCOMPARE(figure->selectedText(), figure->text());
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), figure->text());
    }
    QCOMPARE(f.form.Label3->text(), QStringLiteral("3,33333333333333"));  // selecting changes nothing
    QVERIFY(f.errors.messages.isEmpty());
}

void MainWindowTest::aDoubleClickSelectsTheWholeFigure_data() {
    QTest::addColumn<QString>("where");  // the letter double-clicked
    QTest::newRow("on the first digit") << "first";
    QTest::newRow("on the comma") << "comma";
    QTest::newRow("on the last digit shown") << "last";
}

void MainWindowTest::aDoubleClickSelectsTheWholeFigure() {
    QFETCH(QString, where);
    Fixture f;
    f.segment({0, 0}, {300, 400});
    f.segment({0, 0}, {50, 0});
    // The total is the sum of the two figures as shown, 3,33333333333333 + 0,33333333333333, and
    // so ends in 6; 11 / 3 rounded to as many places would end in 7.
    QCOMPARE(f.form.Label3->text(), QStringLiteral("3,66666666666666"));
    QCOMPARE(f.form.Segment->text(), QStringLiteral("0,33333333333333"));
    for (QLabel* figure : std::initializer_list<QLabel*>{f.form.Label3, f.form.Segment}) {
        const QString text = figure->text();
        const QFontMetrics metrics(figure->font());
        const int comma = int(text.indexOf(QLatin1Char(',')));
        // The last letter that shows: a long figure is cut at the panel's edge.
        const int shown = f.form.Panel1->width() - figure->x();
        // Starts at the last of the 16 characters and steps back until the text up to and
        // including that letter fits. With the placement above, Label3 at x = 88 has 144 - 88 = 56
        // pixels to show in, and Segment at 103 has 41.
        int lastShown = int(text.size()) - 1;
        while (metrics.horizontalAdvance(text.left(lastShown + 1)) > shown) --lastShown;
        const int letter = where == QLatin1String("first")   ? 0
                           : where == QLatin1String("comma") ? comma
                                                             : lastShown;
        // The middle of the chosen letter: the width of everything before it plus half its own.
        // For the comma, at index 1, that is the first digit plus half a comma.
        const int x = metrics.horizontalAdvance(text.left(letter)) + metrics.horizontalAdvance(text.at(letter)) / 2;
        const QPoint at = figure->mapTo(&f.form, QPoint(x, 8));
        QTest::mouseMove(f.form.windowHandle(), at);
        QTest::mouseDClick(f.form.windowHandle(), Qt::LeftButton, {}, at);
        // The selection must be the complete figure, including digits cut off at the panel's edge,
        // wherever the double click landed.
        QCOMPARE(figure->selectedText(), text);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }
    QVERIFY(f.errors.messages.isEmpty());
}

// Supplies main() with a QApplication and runs the slots of the class. The moc output is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
