// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "controls/colour_box.h"
#include "controls/colour_values.h"
#include "controls/window_font.h"

using namespace netcost::ui;
using netcost::Colour;

class ColourBoxTest : public QObject {
    Q_OBJECT
private slots:
    void offersTheNamedColoursInOrder();
    void themeColoursFollowThePalette();
    void notifiesOnlyRealChanges();
    void closedBoxShowsTheOutlinedSwatch();
    void listEntryShowsSwatchAndName();
    void openListShowsEveryNameWhole_data();
    void openListShowsEveryNameWhole();
};

void ColourBoxTest::offersTheNamedColoursInOrder() {
    struct Entry {
        const char* name;
        Colour value;
    };
    const Entry expected[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
        {"clScrollBar", 0x80000000}, {"clBackground", 0x80000001}, {"clActiveCaption", 0x80000002},
        {"clInactiveCaption", 0x80000003}, {"clMenu", 0x80000004}, {"clMenuBar", 0x8000001E},
        {"clMenuHighlight", 0x8000001D}, {"clMenuText", 0x80000007}, {"clWindow", 0x80000005},
        {"clWindowFrame", 0x80000006}, {"clWindowText", 0x80000008}, {"clCaptionText", 0x80000009},
        {"clActiveBorder", 0x8000000A}, {"clInactiveBorder", 0x8000000B}, {"clAppWorkspace", 0x8000000C},
        {"clHighlight", 0x8000000D}, {"clHighlightText", 0x8000000E}, {"clBtnFace", 0x8000000F},
        {"clBtnShadow", 0x80000010}, {"clGrayText", 0x80000011}, {"clBtnText", 0x80000012},
        {"clInactiveCaptionText", 0x80000013}, {"clBtnHighlight", 0x80000014}, {"cl3DDkShadow", 0x80000015},
        {"cl3DLight", 0x80000016}, {"clInfoText", 0x80000017}, {"clInfoBk", 0x80000018},
        {"clHotLight", 0x8000001A}, {"clGradientActiveCaption", 0x8000001B},
        {"clGradientInactiveCaption", 0x8000001C}, {"clForm", 0x8000001F},
    };
    ColourBox box;
    QCOMPARE(box.count(), 51);
    for (int i = 0; i < 51; ++i) {
        QCOMPARE(box.itemText(i), QString::fromLatin1(expected[i].name));
        QCOMPARE(box.colourAt(i), expected[i].value);
    }
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.selectedColour(), Colour{0});
    QVERIFY(!box.isEditable());
}

namespace {

// A palette with a distinct colour in every group and role, shifted by seed.
QPalette distinctPalette(int seed) {
    QPalette palette;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(10 * g + seed, 5 * r, 200));
    return palette;
}

bool isInPalette(const QColor& colour, const QPalette& palette) {
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            if (palette.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)) == colour) return true;
    return false;
}

}  // namespace

// Every theme entry the box offers is one of the running palette's colours
// and changes with it; the fixed colours do not.
void ColourBoxTest::themeColoursFollowThePalette() {
    const QPalette light = distinctPalette(0);
    const QPalette dark = distinctPalette(1);
    int themeEntries = 0;
    for (const NamedColour& entry : namedColours()) {
        const QColor inLight = toQColor(entry.value, light);
        const QColor inDark = toQColor(entry.value, dark);
        if (entry.value < kThemeColourBase) {
            QVERIFY2(inLight == inDark, qPrintable(entry.name));
            continue;
        }
        ++themeEntries;
        QVERIFY2(isInPalette(inLight, light), qPrintable(entry.name));
        QVERIFY2(isInPalette(inDark, dark), qPrintable(entry.name));
        QVERIFY2(inLight != inDark, qPrintable(entry.name));
    }
    QVERIFY(themeEntries > 0);
}

void ColourBoxTest::notifiesOnlyRealChanges() {
    ColourBox box;
    QList<Colour> seen;
    box.onChange = [&] { seen << box.selectedColour(); };
    box.selectColour(0);
    QCOMPARE(seen, QList<Colour>());
    box.selectColour(rgbColour(255, 0, 0));
    QCOMPARE(seen, QList<Colour>{rgbColour(255, 0, 0)});  // once, with the new colour selected
    box.selectColour(rgbColour(255, 0, 0));
    QCOMPARE(seen.size(), 1);
    box.setCurrentIndex(12);  // as the user's pick in the list does
    QCOMPARE(seen.last(), rgbColour(0, 0, 255));
    QCOMPARE(seen.size(), 2);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, 60000));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);  // the keyboard picks the next entry
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.last(), rgbColour(255, 0, 255));
}

void ColourBoxTest::closedBoxShowsTheOutlinedSwatch() {
    ColourBox box;
    box.resize(37, 22);
    box.selectColour(rgbColour(0, 255, 0));
    const QImage shot = box.grab().toImage();
    const int dpr = int(box.devicePixelRatioF());
    // Somewhere in the left half: the lime swatch with a black outline.
    bool lime = false, outline = false;
    for (int x = 0; x < 20 * dpr; ++x) {
        const QColor c = shot.pixelColor(x, shot.height() / 2);
        lime |= c == QColor(0, 255, 0);
        outline |= lime && c == QColor(Qt::black);
    }
    QVERIFY2(lime && outline, "swatch then its outline");
}

void ColourBoxTest::listEntryShowsSwatchAndName() {
    QImage entry(140, 16, QImage::Format_RGB32);
    entry.fill(Qt::white);
    {
        QPainter painter(&entry);
        ColourBox::paintEntry(painter, entry.rect(), rgbColour(255, 0, 0), QStringLiteral("clRed"), QPalette(), false);
    }
    QCOMPARE(entry.pixelColor(1, 1), QColor(Qt::black));    // outline, top-left
    QCOMPARE(entry.pixelColor(14, 14), QColor(Qt::black));  // outline, bottom-right of 14 x 14
    QCOMPARE(entry.pixelColor(7, 8), QColor(Qt::red));      // inside
    QCOMPARE(entry.pixelColor(15, 8), QColor(Qt::white));   // the swatch is 14 wide
    bool text = false;
    for (int x = 19; x < 140; ++x)
        for (int y = 0; y < 16; ++y) text |= entry.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY2(text, "the name follows the swatch");
}

void ColourBoxTest::openListShowsEveryNameWhole_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("window font") << windowFont();
    QFont large = QApplication::font();
    large.setPointSize(14);
    QTest::newRow("large font") << large;
}

namespace {

// The right-most column of the row, in device-independent pixels, whose
// colour differs from the row's background at its right end.
int inkRightEdge(const QImage& shot, const QRect& row) {
    const qreal dpr = shot.devicePixelRatio();
    const int top = qRound(row.top() * dpr), bottom = qRound((row.bottom() + 1) * dpr) - 1;
    const QColor background = shot.pixelColor(shot.width() - 1, (top + bottom) / 2);
    for (int x = shot.width() - 1; x >= 0; --x)
        for (int y = top; y <= bottom; ++y)
            if (shot.pixelColor(x, y) != background) return qFloor(x / dpr);
    return -1;
}

}  // namespace

// However narrow the closed box, the open list gives each name, after its
// swatch, the room it takes, and paints it whole in the font it measured.
void ColourBoxTest::openListShowsEveryNameWhole() {
    QFETCH(QFont, font);
    QWidget window;
    auto* box = new ColourBox(&window);
    box->setFont(font);
    box->setGeometry(80, 216, 37, 22);
    window.resize(144, 511);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->font(), font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < box->count(); ++i) {
        const QModelIndex entry = box->model()->index(i, 0);
        list->scrollTo(entry);
        const QRect row = list->visualRect(entry);
        const QString name = box->itemText(i);
        const int textLeft = row.left() + 1 + ColourBox::kSwatchWidth + 4;
        const int needed = textLeft + metrics.horizontalAdvance(name);
        QVERIFY2(row.left() >= 0 && needed <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 needs %2 of %3").arg(name).arg(needed).arg(list->viewport()->width())));
        // Where the painted name ends tells its font and that it is whole
        // (a shortened name ends well before; the ink may stop a pixel or
        // two short of the advance, or run a pixel past it).
        const int ink = inkRightEdge(list->viewport()->grab().toImage(), row);
        const int lastLetter = metrics.horizontalAdvance(name.chopped(1)) + textLeft;
        QVERIFY2(ink > lastLetter && ink <= needed + 2,
                 qPrintable(QStringLiteral("%1 ends at %2, expected %3 to %4").arg(name).arg(ink).arg(lastLetter + 1).arg(needed + 2)));
    }
    box->hidePopup();
}

QTEST_MAIN(ColourBoxTest)
#include "colour_box_test.moc"
