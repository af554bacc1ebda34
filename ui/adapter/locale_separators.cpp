// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/locale_separators.h"

namespace netcost::ui {

namespace {

// Reduces Qt's separator strings to the first code point of each, going through UCS-4 so that a
// surrogate pair stays whole.
char32_t firstCodePoint(const QString& text, char32_t fallback) {
    const QList<uint> codes = text.toUcs4();
    return codes.isEmpty() ? fallback : static_cast<char32_t>(codes.front());
}

}  // namespace

Separators separatorsOf(const QLocale& locale) {
    Separators s;
    s.decimal = firstCodePoint(locale.decimalPoint(), U'.');
    // Read second, because the decimal separator is its fallback.
    s.thousands = firstCodePoint(locale.groupSeparator(), s.decimal);
    return s;
}

}  // namespace netcost::ui
