// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "core/wide_integer.h"

namespace netcost {

namespace {

// Turns a floating-point value into text with at most 15 significant digits. Zero and the sign are
// settled first, then the size of the magnitude picks the notation. Fixed notation scales the
// value by a power of ten in 128-bit integers, rounds once and prints the digits of that integer.
// Exponent notation takes its digits from std::to_chars and rewrites the point and the exponent.
// Both paths strip trailing zeros and put in the locale's decimal separator.
constexpr int kDigits = 15;

// The magnitude split as significand * 2^exponent with a 64-bit significand.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary split(Extended magnitude) {
    int exponent = 0;
    const Extended fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    // The x87 significand has 64 bits, so scaling the fraction by 2^64 leaves an integer and loses
    // nothing; the exponent drops by 64 to match. For 1.0 the fraction is 0.5 and the exponent 1,
    // giving 2^63 and -63.
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

// round(significand * 10^decimals * 2^exponent), ties to even, computed exactly.
std::uint64_t scaleAndRound(const Binary& b, int decimals) {
    // The significand is below 2^64 and decimals is at most 14, so the product stays below 2^111
    // and cannot overflow.
    Wide scaled = b.significand;
    for (int k = 0; k < decimals; ++k) scaled *= 10u;
    if (b.exponent >= 0) return static_cast<std::uint64_t>(scaled << b.exponent);
    const int shift = -b.exponent;
    // Shifting a 128-bit value by 128 or more is undefined, and a product this small would round
    // to zero anyway.
    if (shift >= 128) return 0;
    const Wide quotient = scaled >> shift;
    const Wide remainder = scaled - (quotient << shift);
    const Wide half = Wide(1) << (shift - 1);
    // On an exact tie the odd quotient goes up: 2.5 gives 2 and 3.5 gives 4.
    const bool roundUp = remainder > half || (remainder == half && (quotient & 1u));
    return static_cast<std::uint64_t>(quotient + (roundUp ? 1u : 0u));
}

// A value below 1 still counts the zero before its point. So 123.4 gives 3 and leaves 12 decimals,
// while 0.5 gives 1 and leaves 14.
int integerDigits(Extended magnitude) {
    if (magnitude < 1) return 1;
    auto whole = static_cast<std::uint64_t>(magnitude);
    int digits = 0;
    for (; whole != 0; whole /= 10) ++digits;
    return digits;
}

void appendAscii(Text& out, std::string_view ascii) { out.append(ascii.begin(), ascii.end()); }

Text writeFixed(bool negative, Extended magnitude, const Separators& separators) {
    const int decimals = kDigits - integerDigits(magnitude);
    std::uint64_t scaled = scaleAndRound(split(magnitude), decimals);

    // The digits of the scaled value, last first, padded to one before the point.
    char digits[24];
    int count = 0;
    for (; scaled != 0 || count <= decimals; scaled /= 10) digits[count++] = static_cast<char>('0' + scaled % 10);
    int dropped = 0;  // trailing zeros of the fraction
    while (dropped < decimals && digits[dropped] == '0') ++dropped;

    Text out;
    out.reserve(static_cast<std::size_t>(count + 2));
    if (negative) out.push_back(U'-');
    // The digits are stored in reverse, so index decimals holds the units. For 2.5 there are 14
    // decimals, 13 of them dropped, which prints 2, the separator and 5. A carry such as
    // 9.9999999999999999 to 10 simply adds a digit here.
    for (int k = count - 1; k >= decimals; --k) out.push_back(static_cast<char32_t>(digits[k]));
    if (dropped < decimals) {
        out.push_back(separators.decimal);
        for (int k = decimals - 1; k >= dropped; --k) out.push_back(static_cast<char32_t>(digits[k]));
    }
    return out;
}

// The magnitude rounded to 15 significant digits, as d.ddddddddddddddde[+-]xx.
// It keeps the length, not a view of its buffer, so that a copy is whole.
class Scientific {
public:
    explicit Scientific(Extended magnitude) {
        // The precision counts digits after the point, hence one less than kDigits. No terminator
        // is written, so the length comes from the returned pointer.
        const auto result =
            std::to_chars(buffer_, buffer_ + sizeof buffer_, magnitude, std::chars_format::scientific, kDigits - 1);
        length_ = static_cast<std::size_t>(result.ptr - buffer_);
    }

    std::string_view text() const { return {buffer_, length_}; }

    int exponent() const {
        int value = 0;
        const std::string_view written = text();
        const std::string_view digits = written.substr(written.find('e') + 1);
        // std::from_chars rejects a plus sign, so the sign is skipped here and applied afterwards:
        // e-05 gives -5.
        std::from_chars(digits.data() + 1, digits.data() + digits.size(), value);
        return digits.front() == '-' ? -value : value;
    }

private:
    char buffer_[64];
    std::size_t length_;
};

// Fixed notation when the value, rounded to 15 significant digits, is at
// least 0.00001 and below 10^15. Only values near either limit need the
// rounding to tell.
bool writesFixed(Extended magnitude) {
    if (magnitude >= 1.0001e-5L && magnitude < 9.999e14L) return true;
    if (magnitude < 9.999e-6L || magnitude >= 1e15L) return false;
    // Rounding can cross a limit: 999999999999999.7 becomes 1.00000000000000e+15 and needs
    // exponent form.
    const int exponent = Scientific(magnitude).exponent();
    return exponent >= -5 && exponent < kDigits;
}

Text writeExponent(bool negative, Extended magnitude, const Separators& separators) {
    const Scientific scientific(magnitude);
    const std::string_view written = scientific.text();
    const std::size_t e = written.find('e');
    std::string_view mantissa = written.substr(0, e);
    while (mantissa.back() == '0') mantissa.remove_suffix(1);
    // For 2.00000000000000 the zero stripping stops at the point, which must go too.
    if (mantissa.back() == '.') mantissa.remove_suffix(1);
    std::string_view exponent = written.substr(e + 1);
    const bool negativeExponent = exponent.front() == '-';
    // The sign is written even for positive exponents, so one character goes unconditionally: e+20
    // leaves 20.
    exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);

    Text out;
    if (negative) out.push_back(U'-');
    out.push_back(static_cast<char32_t>(mantissa.front()));
    if (mantissa.size() > 1) {
        out.push_back(separators.decimal);
        appendAscii(out, mantissa.substr(2));
    }
    out.push_back(U'E');
    if (negativeExponent) out.push_back(U'-');
    appendAscii(out, exponent);
    return out;
}

}  // namespace

Text writeFloat(Extended value, const Separators& separators) {
    // Catches negative zero as well, which would otherwise get a minus sign.
    if (value == 0) return U"0";
    const bool negative = std::signbit(value);
    const Extended magnitude = std::fabs(value);
    if (writesFixed(magnitude)) return writeFixed(negative, magnitude, separators);
    return writeExponent(negative, magnitude, separators);
}

Text writeFloat(double value, const Separators& separators) {
    return writeFloat(static_cast<Extended>(value), separators);
}

}  // namespace netcost
