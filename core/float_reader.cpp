#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "errors.h"
#include "number_text.h"

#if defined(__unix__) || defined(__APPLE__)
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#define NETCOST_HAVE_STRTOLD_L 1
#elif defined(_WIN32)
#include <locale.h>
#endif

namespace netcost {

namespace {

constexpr std::size_t kMaxTextLength = 255;
constexpr int kMaxExactDigits = 19;   // every 19-digit integer fits the 64-bit significand
constexpr int kMaxExactPowerOfTen = 27;  // 10^27 = 2^27 * 5^27 with 5^27 < 2^64

// A decimal number split into its parts: value = digits * 10^exponent.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros
    std::int64_t exponent = 0;
};

ConversionError invalidFloat(TextView text) {
    return ConversionError(toUtf8(text), "is an invalid float");
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Parses [+-] digits [. digits] [(E|e) [+-] digits] with a digit before or
// after the point; false for anything else.
bool parseDecimal(TextView text, DecimalNumber& number) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) number.negative = text[i++] == U'-';
    bool sawDigit = false;
    std::int64_t pointShift = 0;  // digits after the point that were kept
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        sawDigit = true;
        if (c == U'0' && number.digits.empty()) {
            if (afterPoint) --pointShift;
            continue;
        }
        number.digits.push_back(static_cast<char>(c));
        if (afterPoint) --pointShift;
    }
    if (!sawDigit) return false;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == U'E' || text[i] == U'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) negativeExponent = text[i++] == U'-';
        if (i == text.size()) return false;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - U'0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return false;
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
        ++pointShift;
    }
    number.exponent = exponent + pointShift;
    return true;
}

Extended powerOfTen(int n) {
    static const auto table = [] {
        std::array<Extended, kMaxExactPowerOfTen + 1> powers{};
        powers[0] = 1;
        for (int k = 1; k <= kMaxExactPowerOfTen; ++k) powers[k] = powers[k - 1] * 10;
        return powers;
    }();
    return table[n];
}

// Correctly rounded conversion when the digits and the power of ten are both
// exact in extended precision: one rounded operation gives the nearest value.
bool convertExactly(const DecimalNumber& number, Extended& value) {
    if (static_cast<int>(number.digits.size()) > kMaxExactDigits) return false;
    if (number.exponent < -kMaxExactPowerOfTen || number.exponent > kMaxExactPowerOfTen) return false;
    std::uint64_t mantissa = 0;
    for (char d : number.digits) mantissa = mantissa * 10 + static_cast<unsigned>(d - '0');
    const auto exact = static_cast<Extended>(mantissa);
    const int power = static_cast<int>(number.exponent);
    value = power >= 0 ? exact * powerOfTen(power) : exact / powerOfTen(-power);
    return true;
}

#if defined(NETCOST_HAVE_STRTOLD_L)
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}
#endif

// Arbitrary digits and exponents: the C library's correctly rounded reader,
// always with the C locale's point.
Extended convertWithLibrary(const std::string& ascii) {
#if defined(NETCOST_HAVE_STRTOLD_L)
    return strtold_l(ascii.c_str(), nullptr, cLocale());
#elif defined(_WIN32)
    static const _locale_t locale = _create_locale(LC_ALL, "C");
    return _strtold_l(ascii.c_str(), nullptr, locale);
#else
    return std::strtold(ascii.c_str(), nullptr);
#endif
}

Extended convert(const DecimalNumber& number) {
    if (number.digits.empty()) return 0;
    // Far beyond either end of the range the result is known without the digits.
    const std::int64_t magnitude = number.exponent + static_cast<std::int64_t>(number.digits.size());
    if (magnitude > 5000) throw ArithmeticError(kOverflowMessage);
    if (magnitude < -5000) return 0;
    Extended value = 0;
    if (convertExactly(number, value)) return value;
    const std::string ascii = "0." + number.digits + "e" + std::to_string(magnitude);
    // Overflow, as in the arithmetic, is a result that rounds beyond the
    // largest value; below the smallest denormal the result rounds to 0 or to
    // that denormal, so whatever the writer writes reads back.
    value = convertWithLibrary(ascii);
    if (std::isinf(value)) throw ArithmeticError(kOverflowMessage);
    return value;
}

bool isBlankOrControl(char32_t c) { return c < 33; }

// The common short numbers in one pass over the text as given: at most 19
// significant digits and a power of ten within the exact range. Returns
// false, having read nothing, for anything else (the general path decides).
bool readShortNumber(TextView text, std::size_t point, Extended& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) negative = text[i++] == U'-';
    std::uint64_t mantissa = 0;
    int significant = 0;
    int exponent = 0;
    bool sawDigit = false;
    for (; i < text.size() && i != point; ++i) {
        const char32_t c = text[i];
        if (!isDigit(c)) break;
        sawDigit = true;
        if (significant == 0 && c == U'0') continue;
        if (++significant > kMaxExactDigits) return false;
        mantissa = mantissa * 10 + (c - U'0');
    }
    if (i == point) {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            sawDigit = true;
            --exponent;
            if (significant == 0 && text[i] == U'0') continue;
            if (++significant > kMaxExactDigits) return false;
            mantissa = mantissa * 10 + (text[i] - U'0');
        }
    }
    if (i != text.size() || !sawDigit) return false;  // exponents and junk: the general path
    if (exponent < -kMaxExactPowerOfTen) return false;
    const auto exact = static_cast<Extended>(mantissa);
    const Extended magnitude = exponent == 0 ? exact : exact / powerOfTen(-exponent);
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

Extended readFloat(TextView text, const Separators& separators) {
    const bool thousandsApart = separators.thousands != separators.decimal;
    const bool pointForeign = separators.decimal != U'.';
    std::size_t point = TextView::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if ((thousandsApart && c == separators.thousands) || (pointForeign && c == U'.')) throw invalidFloat(text);
        if (c == separators.decimal && point == TextView::npos) point = i;
    }
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankOrControl(text[first])) ++first;
    while (last > first && isBlankOrControl(text[last - 1])) --last;
    if (last - first > kMaxTextLength) throw invalidFloat(text);

    const TextView trimmed = text.substr(first, last - first);
    const std::size_t trimmedPoint = point == TextView::npos || point < first ? TextView::npos : point - first;
    Extended value = 0;
    if (readShortNumber(trimmed, trimmedPoint, value)) return value;

    Text normalised(trimmed);
    if (trimmedPoint != TextView::npos && trimmedPoint < normalised.size()) normalised[trimmedPoint] = U'.';
    DecimalNumber number;
    if (!parseDecimal(normalised, number)) throw invalidFloat(text);
    const Extended magnitude = convert(number);
    return number.negative ? -magnitude : magnitude;
}

}  // namespace netcost
