// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <cstdint>

#include "core/errors.h"
#include "core/number_text.h"

namespace netcost {

namespace {

// Reads a signed 32-bit integer in one pass from left to right: leading spaces and tabs, an
// optional sign, an optional base prefix, then digits up to the end of the text. The prefix
// decides both which digits count and how large the number may grow. A text that breaks the form
// or the range raises a conversion error that quotes it whole.
constexpr std::size_t kMaxTextLength = 255;

ConversionError invalidInteger(TextView text) {
    return ConversionError(toUtf8(text), "is an invalid integer");
}

int digitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    // Larger than any base, so the digit check in readInteger rejects the character, trailing
    // blanks included.
    return 99;
}

// Reads the base prefix at i, if any, and returns the base.
int readBase(TextView text, std::size_t& i) {
    if (i >= text.size()) return 10;
    switch (text[i]) {
        case U'$':
        case U'x':
        case U'X': ++i; return 16;
        case U'%': ++i; return 2;
        case U'&': ++i; return 8;
        case U'0':
            // A leading zero alone is no prefix: 017 reads as decimal 17.
            if (i + 1 < text.size() && (text[i + 1] == U'x' || text[i + 1] == U'X')) {
                i += 2;
                return 16;
            }
            return 10;
        default: return 10;
    }
}

}  // namespace

std::int32_t readInteger(TextView text) {
    if (text.size() > kMaxTextLength) throw invalidInteger(text);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == U' ' || text[i] == U'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) negative = text[i++] == U'-';
    const int base = readBase(text, i);
    // Rejects an empty text as well as a lone sign or prefix.
    if (i == text.size()) throw invalidInteger(text);

    // With a prefix any 32-bit pattern is allowed; decimal keeps the signed range.
    const std::uint64_t limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 0xFFFFFFFFULL;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        if (digit >= base) throw invalidInteger(text);
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Checking after every digit keeps the magnitude within 32 bits, so the next 64-bit
        // multiplication cannot overflow.
        if (magnitude > limit) throw invalidInteger(text);
    }
    // Negation wraps as unsigned, so -1 becomes 0xFFFFFFFF and then -1 again; $FFFFFFFF gives the
    // same result.
    const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

}  // namespace netcost
