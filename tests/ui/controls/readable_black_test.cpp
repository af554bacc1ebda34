// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QtTest>

#include "controls/readable_black.h"

using netcost::ui::contrastRatio;
using netcost::ui::readableBlack;

class ReadableBlackTest : public QObject {
    Q_OBJECT
private slots:
    void contrast_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The highest ratio: with luminances 1 and 0 the WCAG formula gives (1 + 0.05) / (0 +
        // 0.05) = 21.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("black on mid grey") << QColor(Qt::black) << QColor(119, 119, 119) << 4.69;
        QTest::newRow("black on a dark panel") << QColor(Qt::black) << QColor(53, 53, 53) << 1.71;
    }

    void contrast() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, hence the tolerance. On failure the
        // ratio found is printed.
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    // The two greys close in on the limit from both sides: black has a contrast of about 4.69 on
    // 119 and 4.12 on 110, so the switch must fall between them.
    void blackStaysWhereItIsReadable_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("black");
        QTest::newRow("light panel") << QColor(239, 239, 239) << true;
        QTest::newRow("mid grey, just readable") << QColor(119, 119, 119) << true;
        QTest::newRow("darker grey, just not") << QColor(110, 110, 110) << false;
        QTest::newRow("dark panel") << QColor(53, 53, 53) << false;
        // Blue adds little to luminance, so black on this colour reaches only about 1.3.
        QTest::newRow("dark blue") << QColor(0, 0, 128) << false;
    }

    void blackStaysWhereItIsReadable() {
        QFETCH(QColor, background);
        QFETCH(bool, black);
        // Differs from black, so the comparison tells which of the two colours was returned.
        const QColor themeText(230, 230, 230);
        QCOMPARE(readableBlack(background, themeText), black ? QColor(Qt::black) : themeText);
    }
};

QTEST_MAIN(ReadableBlackTest)
#include "readable_black_test.moc"
