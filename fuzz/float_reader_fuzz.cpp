// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The float reader on any text, under three pairs of separators. Checks that
// it accepts exactly the plain decimal numbers, rejects the rest with the
// conversion error naming the text as read, and reads the same value as the
// C library's correctly rounded strtold (or overflows where strtold does).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using netcost::Extended;
using netcost::Separators;
using netcost::Text;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// [+-] digits [. digits] with a digit on either side, then [(E|e) [+-] digits].
bool isPlainDecimal(std::u32string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == U'.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == U'E' || t[i] == U'e')) {
        ++i;
        if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) ++i;
        const std::size_t start = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        if (i == start) return false;
    }
    return i == t.size();
}

// The ASCII number the text stands for, or nothing when it must be rejected.
bool expectedNumber(const Text& text, const Separators& s, std::string& ascii) {
    if (s.thousands != s.decimal && text.find(s.thousands) != Text::npos) return false;
    if (s.decimal != U'.' && text.find(U'.') != Text::npos) return false;
    Text t = text;
    if (const auto p = t.find(s.decimal); p != Text::npos) t[p] = U'.';
    std::size_t first = 0, last = t.size();
    while (first < last && t[first] < 33) ++first;
    while (last > first && t[last - 1] < 33) --last;
    t = t.substr(first, last - first);
    if (t.size() >= 256 || !isPlainDecimal(t)) return false;
    ascii.assign(t.begin(), t.end());
    return true;
}

bool sameBits(Extended a, Extended b) {
    // The 80 significant bits; the padding of the 16-byte object is not compared.
    return std::memcmp(&a, &b, 10) == 0;
}

std::string describe(const std::string& input, Extended value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " -> %.21Lg", value);
    return "\"" + input + "\"" + buffer;
}

void check(const Text& text, const std::string& utf8, const Separators& separators) {
    std::string ascii;
    const bool valid = expectedNumber(text, separators, ascii);
    Extended expected = 0;
    if (valid) expected = std::strtold(ascii.c_str(), nullptr);  // the process stays in the C locale
    try {
        const Extended value = netcost::readFloat(text, separators);
        FUZZ_CHECK(valid, describe(utf8, value) + " was accepted");
        FUZZ_CHECK(std::isfinite(expected), describe(utf8, value) + " should overflow");
        FUZZ_CHECK(sameBits(value, expected), describe(utf8, value) + " but strtold" + describe(ascii, expected));
    } catch (const netcost::ConversionError& error) {
        FUZZ_CHECK(!valid, "\"" + utf8 + "\" was rejected");
        FUZZ_CHECK(error.message() == "\"" + netcost::toUtf8(text) + "\" is an invalid float", error.message());
    } catch (const netcost::ArithmeticError& error) {
        FUZZ_CHECK(valid && std::isinf(expected), "\"" + utf8 + "\" raised " + error.what());
        FUZZ_CHECK(std::string_view(error.what()) == netcost::kOverflowMessage, error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    const Text text = netcost::fromUtf8(utf8);
    check(text, utf8, Separators{});                // comma and no-break space
    check(text, utf8, Separators{U'.', U','});      // point and comma
    check(text, utf8, Separators{U',', U','});      // one character for both
    return 0;
}
