// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QFontDatabase>
#include <QtTest>

#include "controls/window_font.h"

using namespace netcost::ui;

class WindowFontTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheNamedFontsAreSeen();
    void fontIsElevenPixelsHigh();
    void wideFaceIsNarrowedToFit();
};

// The tests run with the fonts of fonts-liberation and fonts-dejavu-core and
// no others, whatever else the machine has (beside them, the generic names
// that Qt adds of its own).
void WindowFontTest::onlyTheNamedFontsAreSeen() {
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
    const QStringList generic = {QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
    for (const QString& family : families)
        QVERIFY2(family.startsWith(QStringLiteral("DejaVu ")) || family.startsWith(QStringLiteral("Liberation ")) ||
                     generic.contains(family),
                 qPrintable(family));
}

void WindowFontTest::fontIsElevenPixelsHigh() {
    QCOMPARE(windowFont().pixelSize(), 11);
    QCOMPARE(pixelsPerInchFont().pixelSize(), 11);
    QVERIFY(QFontMetrics(windowFont()).horizontalAdvance(QStringLiteral("Общая длина= ")) <= 83);
    QVERIFY(QFontMetrics(pixelsPerInchFont()).horizontalAdvance(QStringLiteral("Пикселей/дюйм")) <= 79);
}

// Where the only face installed is a wide one, the texts still fit.
void WindowFontTest::wideFaceIsNarrowedToFit() {
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")), "DejaVu Sans (fonts-dejavu-core) is needed");
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPixelSize(11);
    const QString text = QStringLiteral("Общая длина= ");
    // If the face were within 83 pixels already, the checks below would pass without any
    // narrowing.
    QVERIFY(QFontMetrics(wide).horizontalAdvance(text) > 83);
    const QFont narrowed = fitted(wide, text, 83);
    QVERIFY(QFontMetrics(narrowed).horizontalAdvance(text) <= 83);
    QVERIFY(QFontMetrics(narrowed).horizontalAdvance(text) >= 75);  // not squeezed more than needed
    QCOMPARE(narrowed.pixelSize(), 11);
    // A font that already fits must come back equal, so fitting twice narrows once.
    QCOMPARE(fitted(narrowed, text, 83), narrowed);
}

QTEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
