// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/c_locale_strtold.h"
#include "core/decimal_number.h"
#include "core/errors.h"
#include "core/wide_integer.h"

namespace netcost {

namespace {

constexpr int kMaxExactPowerOfTen = 27;  // 10^27 = 2^27 * 5^27 with 5^27 < 2^64
constexpr int kMinWideExponent = -2 * kMaxExactPowerOfTen;  // two divisions by 5^27 at most
constexpr int kMinWideDigits = 20;  // fewer, cut short, leave the value too loosely bounded to pay
constexpr std::int64_t kBeyondRange = 5000;  // 10^5000 overflows; below 10^-5000 all reads as 0

Extended powerOfTen(int n) {
    static const auto table = [] {
        std::array<Extended, kMaxExactPowerOfTen + 1> powers{};
        powers[0] = 1;
        for (int k = 1; k <= kMaxExactPowerOfTen; ++k) powers[k] = powers[k - 1] * 10;
        return powers;
    }();
    return table[n];
}

template <std::uint64_t kBase, std::size_t kCount>
constexpr std::array<std::uint64_t, kCount> wordPowers() {
    std::array<std::uint64_t, kCount> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < kCount; ++k) powers[k] = powers[k - 1] * kBase;
    return powers;
}

constexpr auto kPowersOfFive = wordPowers<5, kMaxExactPowerOfTen + 1>();
constexpr auto kWordPowersOfTen = wordPowers<10, DecimalNumber::kDigitsPerWord + 1>();

std::uint64_t powerOfFive(int n) { return kPowersOfFive[static_cast<std::size_t>(n)]; }
std::uint64_t wordPowerOfTen(int n) { return kWordPowersOfTen[static_cast<std::size_t>(n)]; }

// Up to 19 digits and a power of ten within the exact range: both exact in
// extended precision, so one rounded operation gives the nearest value.
Extended fromWord(std::uint64_t digits, int exponent) {
    const auto exact = static_cast<Extended>(digits);
    return exponent >= 0 ? exact * powerOfTen(exponent) : exact / powerOfTen(-exponent);
}

// A 192-bit unsigned integer, most significant word first.
struct Wide192 {
    std::uint64_t word[3];
};

Wide192 multiply(Wide value, std::uint64_t factor) {
    const Wide lowProduct = static_cast<Wide>(static_cast<std::uint64_t>(value)) * factor;
    const Wide highProduct = (value >> 64) * factor;
    const Wide middle = (lowProduct >> 64) + static_cast<std::uint64_t>(highProduct);
    return {{static_cast<std::uint64_t>((highProduct >> 64) + (middle >> 64)), static_cast<std::uint64_t>(middle),
             static_cast<std::uint64_t>(lowProduct)}};
}

// value / divisor, the remainder's being non-zero in *inexact.
Wide192 divide(const Wide192& value, std::uint64_t divisor, bool* inexact) {
    Wide192 quotient{};
    std::uint64_t remainder = 0;
    for (int k = 0; k < 3; ++k) {
        const Wide dividend = (static_cast<Wide>(remainder) << 64) | value.word[k];
        quotient.word[k] = static_cast<std::uint64_t>(dividend / divisor);
        remainder = static_cast<std::uint64_t>(dividend - static_cast<Wide>(quotient.word[k]) * divisor);
    }
    *inexact = remainder != 0;
    return quotient;
}

// value * 2^binaryExponent rounded to the 64-bit significand, ties to even;
// inexact says the true value lies a little above value (less than one unit
// of its last bit). The value is not 0 and the result is within the normal
// range.
Extended roundToExtended(const Wide192& value, int binaryExponent, bool inexact) {
    // The value shifted left until its leading one is bit 191: the first 128
    // bits in head, the last 64 in tail.
    Wide head = (static_cast<Wide>(value.word[0]) << 64) | value.word[1];
    std::uint64_t tail = value.word[2];
    int exponent = binaryExponent;
    while ((head >> 64) == 0) {
        head = (head << 64) | tail;
        tail = 0;
        exponent -= 64;
    }
    if (const int shift = std::countl_zero(static_cast<std::uint64_t>(head >> 64)); shift != 0) {
        head = (head << shift) | (tail >> (64 - shift));
        tail <<= shift;
        exponent -= shift;
    }
    auto significand = static_cast<std::uint64_t>(head >> 64);
    const auto below = static_cast<std::uint64_t>(head);
    const std::uint64_t half = std::uint64_t(1) << 63;
    const bool sticky = inexact || tail != 0;
    exponent += 128;
    if (below > half || (below == half && (sticky || (significand & 1u)))) {
        if (++significand == 0) {
            significand = half;
            ++exponent;
        }
    }
    return std::ldexp(static_cast<Extended>(significand), exponent);
}

// digits * 10^exponent correctly rounded, for digits below 2^128 and a
// power of ten from 10^-54 to 10^27. The product with 5^exponent is exact.
// Otherwise digits * 2^shift, its leading one at bit 191, is divided by
// 5^-exponent (in two steps beyond 5^27, as floor(floor(a / b) / c) =
// floor(a / (b c))): the quotient has 65 bits or more and is exact but for
// the remainders. Either is rounded once.
Extended fromWide(Wide digits, int exponent) {
    if (exponent >= 0) return roundToExtended(multiply(digits, powerOfFive(exponent)), exponent, false);
    const auto high = static_cast<std::uint64_t>(digits >> 64);
    const int length = high != 0 ? 128 - std::countl_zero(high)
                                 : 64 - std::countl_zero(static_cast<std::uint64_t>(digits));
    const int shift = 192 - length;
    Wide192 scaled{};
    if (shift >= 128) {
        scaled.word[0] = static_cast<std::uint64_t>(digits) << (shift - 128);
    } else {  // digits below 2^128: shift is 64 or more
        const Wide moved = digits << (shift - 64);
        scaled = {{static_cast<std::uint64_t>(moved >> 64), static_cast<std::uint64_t>(moved), 0}};
    }
    const int fives = -exponent;
    bool inexact = false;
    Wide192 quotient = divide(scaled, powerOfFive(std::min(fives, kMaxExactPowerOfTen)), &inexact);
    if (fives > kMaxExactPowerOfTen) {
        bool alsoInexact = false;
        quotient = divide(quotient, powerOfFive(fives - kMaxExactPowerOfTen), &alsoInexact);
        inexact = inexact || alsoInexact;
    }
    return roundToExtended(quotient, exponent - shift, inexact);
}

// The digits cut to at most 38, or fewer to bring the exponent within the
// wide range: digits * 10^exponent, with cut when a non-zero digit was cut.
struct KeptDigits {
    Wide digits;
    std::int64_t exponent;
    bool cut;
};

bool keepDigits(const DecimalNumber& number, KeptDigits& kept) {
    const int count = std::min(number.count, 2 * DecimalNumber::kDigitsPerWord);
    int lowCount = number.lowCount;
    std::uint64_t low = number.low;
    bool cut = number.nonZeroBeyond;
    std::int64_t exponent = number.exponent + (number.count - count);
    if (exponent < kMinWideExponent) {
        // Cut from the low word only: at least 20 digits remain, 19 of them in the high word.
        const std::int64_t excess = kMinWideExponent - exponent;
        if (count - excess < kMinWideDigits) return false;
        const std::uint64_t divisor = wordPowerOfTen(static_cast<int>(excess));
        cut = cut || low % divisor != 0;
        low /= divisor;
        lowCount -= static_cast<int>(excess);
        exponent = kMinWideExponent;
    }
    if (exponent > kMaxExactPowerOfTen) return false;
    kept = {static_cast<Wide>(number.high) * wordPowerOfTen(lowCount) + low, exponent, cut};
    return true;
}

// The exact paths; false when the number needs the library.
bool convertExactly(const DecimalNumber& number, Extended& value) {
    if (number.count <= DecimalNumber::kDigitsPerWord && number.exponent >= -kMaxExactPowerOfTen &&
        number.exponent <= kMaxExactPowerOfTen) {
        value = fromWord(number.high, static_cast<int>(number.exponent));
        return true;
    }
    KeptDigits kept{};
    if (!keepDigits(number, kept)) return false;
    const int exponent = static_cast<int>(kept.exponent);
    value = fromWide(kept.digits, exponent);
    // Digits cut off put the value between two that round alike, or the
    // library decides.
    return !kept.cut || fromWide(kept.digits + 1, exponent) == value;
}

// Arbitrary digits and exponents: the C library's correctly rounded reader
// on "DIGITSeEXPONENT".
Extended convertWithLibrary(const DecimalNumber& number) {
    char ascii[TextView::size_type(256) + 32];
    std::size_t length = 0;
    for (std::size_t i = 0; i < number.digits.size(); ++i) {
        if (i != number.point) ascii[length++] = static_cast<char>(number.digits[i]);
    }
    ascii[length++] = 'e';
    length = static_cast<std::size_t>(std::to_chars(ascii + length, ascii + sizeof ascii - 1, number.exponent).ptr - ascii);
    ascii[length] = '\0';
    return cLocaleStrtold(ascii);
}

}  // namespace

Extended toExtended(const DecimalNumber& number) {
    if (number.count == 0) return number.negative ? -0.0L : 0.0L;
    // Far beyond either end of the range the result is known without the digits.
    const std::int64_t magnitude = number.exponent + number.count;
    if (magnitude > kBeyondRange) throw ArithmeticError(kOverflowMessage);
    if (magnitude < -kBeyondRange) return number.negative ? -0.0L : 0.0L;
    Extended value = 0;
    if (!convertExactly(number, value)) {
        // Overflow, as in the arithmetic, is a result that rounds beyond the
        // largest value; below the smallest denormal the result rounds to 0 or
        // to that denormal, so whatever the writer writes reads back.
        value = convertWithLibrary(number);
        if (std::isinf(value)) throw ArithmeticError(kOverflowMessage);
    }
    return number.negative ? -value : value;
}

}  // namespace netcost
