// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <cstdint>

#include "core/decimal_number.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace netcost {

namespace {

constexpr std::size_t kMaxTextLength = 255;
constexpr std::int64_t kExponentCap = 1'000'000'000;  // far beyond the range; more digits change nothing

ConversionError invalidFloat(TextView text) {
    return ConversionError(toUtf8(text), "is an invalid float");
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isSign(char32_t c) { return c == U'+' || c == U'-'; }
bool isExponentLetter(char32_t c) { return c == U'E' || c == U'e'; }
bool isBlankOrControl(char32_t c) { return c < 33; }

// One pass over a trimmed text: [+-] digits [point digits] [(E|e) [+-]
// digits], with a digit before or after the point. The point is the first
// occurrence of the decimal separator, unless the trimming took that one
// away; a later occurrence is the character itself.
class NumberScanner {
public:
    NumberScanner(TextView text, char32_t decimal, bool pointTaken)
        : text_(text), decimal_(decimal), pointLeft_(!pointTaken) {}

    bool scan(DecimalNumber& number) {
        if (at(isSign)) number.negative = text_[i_++] == U'-';
        bool sawDigit = false;
        std::size_t firstSignificant = TextView::npos;
        std::size_t point = TextView::npos;
        std::int64_t fractionDigits = 0;
        for (; i_ < text_.size(); ++i_) {
            const char32_t c = text_[i_];
            if (isPoint(c)) {
                pointLeft_ = false;
                point = i_;
                continue;
            }
            if (!isDigit(c)) break;
            sawDigit = true;
            if (point != TextView::npos) ++fractionDigits;
            if (firstSignificant == TextView::npos) {
                if (c == U'0') continue;
                firstSignificant = i_;
            }
            number.addDigit(c - U'0');
        }
        if (!sawDigit) return false;
        if (firstSignificant != TextView::npos) {
            number.digits = text_.substr(firstSignificant, i_ - firstSignificant);
            if (point != TextView::npos && point > firstSignificant) number.point = point - firstSignificant;
        }
        std::int64_t exponent = 0;
        if (at(isExponentLetter) && !scanExponent(exponent)) return false;
        number.exponent = exponent - fractionDigits;
        return i_ == text_.size();
    }

private:
    bool isPoint(char32_t c) const { return pointLeft_ && c == decimal_; }

    // The character at the cursor is of the kind and is not the point.
    bool at(bool (*kind)(char32_t)) const { return i_ < text_.size() && kind(text_[i_]) && !isPoint(text_[i_]); }

    bool scanExponent(std::int64_t& exponent) {
        ++i_;
        bool negative = false;
        if (at(isSign)) negative = text_[i_++] == U'-';
        const std::size_t start = i_;
        for (; at(isDigit); ++i_) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (text_[i_] - U'0');
        }
        if (negative) exponent = -exponent;
        return i_ != start;
    }

    TextView text_;
    char32_t decimal_;
    bool pointLeft_;
    std::size_t i_ = 0;
};

// The separators that reject a text wherever they are: a thousands separator
// other than the decimal one, and a point when the decimal separator is not one.
class ForeignSeparators {
public:
    explicit ForeignSeparators(const Separators& separators)
        : thousands_(separators.thousands != separators.decimal ? separators.thousands : kNone),
          point_(separators.decimal != U'.' ? U'.' : kNone) {}

    bool has(char32_t c) const { return c == thousands_ || c == point_; }

    // Whether the number's own characters could be one, so that a text
    // that scans as a number must still be searched for them.
    bool mayPassAsNumber() const { return isNumberCharacter(thousands_); }

private:
    static constexpr char32_t kNone = 0x110000;  // beyond every code point

    static bool isNumberCharacter(char32_t c) { return isDigit(c) || isSign(c) || isExponentLetter(c); }

    char32_t thousands_;
    char32_t point_;
};

}  // namespace

Extended readFloat(TextView text, const Separators& separators) {
    const ForeignSeparators foreign(separators);
    // The blanks and control characters around the number; the decimal
    // separator's first occurrence, if among the leading ones, is trimmed away.
    std::size_t first = 0;
    bool pointTaken = false;
    for (; first < text.size() && isBlankOrControl(text[first]); ++first) {
        if (foreign.has(text[first])) throw invalidFloat(text);
        pointTaken = pointTaken || text[first] == separators.decimal;
    }
    std::size_t last = text.size();
    for (; last > first && isBlankOrControl(text[last - 1]); --last) {
        if (foreign.has(text[last - 1])) throw invalidFloat(text);
    }
    if (last - first > kMaxTextLength) throw invalidFloat(text);

    const TextView trimmed = text.substr(first, last - first);
    DecimalNumber number;
    if (!NumberScanner(trimmed, separators.decimal, pointTaken).scan(number)) throw invalidFloat(text);
    if (foreign.mayPassAsNumber()) {
        for (char32_t c : trimmed)
            if (foreign.has(c)) throw invalidFloat(text);
    }
    return toExtended(number);
}

}  // namespace netcost
