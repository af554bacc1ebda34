// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "core/extended_math.h"
#include "core/text.h"

namespace netcost {

// A plain decimal number as the float reader found it in a text, nothing
// copied: value = (the digits as one integer) * 10^exponent, negated when
// negative. The first 38 digits are also kept as integers, accumulated while
// the text was read, for the converter's exact paths.
struct DecimalNumber {
    static constexpr int kDigitsPerWord = 19;  // every 19-digit integer fits 64 bits

    bool negative = false;
    TextView digits;                     // the first non-zero digit to the last digit, the point among them
    std::size_t point = TextView::npos;  // where the point is in digits, if it lies among them
    int count = 0;                       // digits in digits (the point not counted)
    std::int64_t exponent = 0;           // of the last digit
    std::uint64_t high = 0;              // the first 19 digits
    std::uint64_t low = 0;               // the next ones, up to 19
    int lowCount = 0;
    bool nonZeroBeyond = false;  // a non-zero digit after the first 38

    void addDigit(unsigned digit) {
        if (count < kDigitsPerWord) {
            high = high * 10 + digit;
        } else if (count < 2 * kDigitsPerWord) {
            low = low * 10 + digit;
            ++lowCount;
        } else if (digit != 0) {
            nonZeroBeyond = true;
        }
        ++count;
    }
};

// The nearest extended value, as the C library's correctly rounded reader
// gives it. A value beyond the extended range throws ArithmeticError
// ("Floating point overflow"); one below the smallest denormal reads as 0 or
// that denormal, as it rounds.
Extended toExtended(const DecimalNumber& number);

}  // namespace netcost
