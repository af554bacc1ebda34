// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "core/key_filters.h"

namespace netcost {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Both the point and the comma stand for the locale's decimal separator, so
// a fraction can be typed whatever the locale.
bool filterDecimal(char32_t& key, const Separators& separators) {
    if (key == kBackspace || isDigit(key)) return true;
    if (key != U'.' && key != U',') return false;
    key = separators.decimal;
    return true;
}

}  // namespace

bool Edit1KeyPress(char32_t& key, const Separators& separators) { return filterDecimal(key, separators); }

bool Edit2KeyPress(char32_t& key, const Separators& separators) { return filterDecimal(key, separators); }

bool Edit3KeyPress(char32_t& /*key*/) { return true; }

bool Edit5KeyPress(char32_t& key) { return key == kBackspace || isDigit(key); }

}  // namespace netcost
