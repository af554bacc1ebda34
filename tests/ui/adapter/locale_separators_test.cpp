// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QtTest>

#include "adapter/locale_separators.h"

using netcost::ui::separatorsOf;

// Checks the decimal and thousands characters that separatorsOf takes from a QLocale, one row for
// each locale name. They are compared as plain numbers, so a mismatch between look-alike blanks
// can be read from the failure.
class LocaleSeparatorsTest : public QObject {
    Q_OBJECT
private slots:
    void separatorsOfTheLocale_data();
    void separatorsOfTheLocale();
};

void LocaleSeparatorsTest::separatorsOfTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<uint>("decimal");
    QTest::addColumn<uint>("thousands");
    // 0xA0 is the no-break space, not the ordinary blank 0x20.
    QTest::newRow("Russian") << "ru_RU" << uint(',') << uint(0xA0);
    QTest::newRow("English") << "en_US" << uint('.') << uint(',');
    QTest::newRow("German") << "de_DE" << uint(',') << uint('.');
    QTest::newRow("C") << "C" << uint('.') << uint(',');
}

void LocaleSeparatorsTest::separatorsOfTheLocale() {
    QFETCH(QString, locale);
    QFETCH(uint, decimal);
    QFETCH(uint, thousands);
    const netcost::Separators s = separatorsOf(QLocale(locale));
    QCOMPARE(uint(s.decimal), decimal);
    QCOMPARE(uint(s.thousands), thousands);
}

// QLocale belongs to QtCore, so no GUI application is needed.
QTEST_GUILESS_MAIN(LocaleSeparatorsTest)
#include "locale_separators_test.moc"
