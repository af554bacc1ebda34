// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The float writer on any finite extended value (the first ten bytes, the
// x87 layout) and on any finite 64-bit value (the next eight). Checks that
// whatever it writes reads back to a value that writes the same text, that
// the text has the shape of a number text, and that its digits are those the
// C library's exact printf rounding gives, away from the two limits where
// the form changes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using netcost::Extended;
using netcost::Separators;

const Separators kComma{};

std::string shown(Extended value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

// The bits of an 80-bit value, with the explicit integer bit made consistent
// with the exponent (the other encodings are invalid operands on x86).
Extended extendedFrom(const std::uint8_t* bytes) {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const std::uint64_t integerBit = 1ull << 63;
    significand = (signAndExponent & 0x7FFF) != 0 ? significand | integerBit : significand & ~integerBit;
    Extended value = 0;
    unsigned char raw[sizeof(Extended)] = {};
    std::memcpy(raw, &significand, 8);
    std::memcpy(raw + 8, &signAndExponent, 2);
    std::memcpy(&value, raw, sizeof value);
    return value;
}

void trimZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

// The text the rules give, from printf's exactly rounded digits; empty where
// the form is left open (within rounding of 0.00001 or 10^15).
std::string expectedText(Extended value) {
    const Extended magnitude = std::fabs(value);
    if ((magnitude > 9.9999e-6L && magnitude < 1.0001e-5L) || (magnitude > 9.999e14L && magnitude < 1.0001e15L))
        return {};
    char buffer[128];
    std::string text;
    if (magnitude >= 1e-5L && magnitude < 1e15L) {
        int wholeDigits = 1;
        for (auto whole = static_cast<std::uint64_t>(magnitude); whole >= 10; whole /= 10) ++wholeDigits;
        std::snprintf(buffer, sizeof buffer, "%.*Lf", 15 - wholeDigits, magnitude);
        text = buffer;
        if (text.find('.') != std::string::npos) trimZeros(text);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.14Le", magnitude);
        const std::string written = buffer;
        const std::size_t e = written.find('e');
        std::string mantissa = written.substr(0, e);
        trimZeros(mantissa);
        const int exponent = std::stoi(written.substr(e + 1));
        text = mantissa + "E" + std::to_string(exponent);
    }
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    return (std::signbit(value) ? "-" : "") + text;
}

// -?D+(,D*[1-9])? or -?D(,D*[1-9])?E-?[1-9]D* with at most 15 digits shown
// (the exponent's aside).
bool isNumberText(const std::string& t) {
    std::size_t i = t.starts_with('-') ? 1 : 0;
    const std::size_t e = t.find('E');
    const std::string mantissa = t.substr(i, e == std::string::npos ? std::string::npos : e - i);
    int digits = 0;
    std::size_t comma = std::string::npos;
    for (std::size_t k = 0; k < mantissa.size(); ++k) {
        if (mantissa[k] == ',' && comma == std::string::npos) comma = k;
        else if (mantissa[k] >= '0' && mantissa[k] <= '9') ++digits;
        else return false;
    }
    if (digits == 0 || digits > 15 || comma == 0) return false;
    if (comma != std::string::npos && (comma + 1 == mantissa.size() || mantissa.back() == '0')) return false;
    const std::size_t whole = comma == std::string::npos ? mantissa.size() : comma;
    if (whole > 1 && mantissa[0] == '0') return false;
    if (e == std::string::npos) return true;
    if (whole != 1 || mantissa[0] == '0') return false;
    std::string exponent = t.substr(e + 1);
    if (exponent.starts_with('-')) exponent.erase(0, 1);
    return !exponent.empty() && exponent[0] != '0' && exponent.find_first_not_of("0123456789") == std::string::npos;
}

void check(Extended value) {
    if (!std::isfinite(value)) return;
    const std::string text = netcost::toUtf8(netcost::writeFloat(value, kComma));
    FUZZ_CHECK(value == 0 ? text == "0" : isNumberText(text), shown(value) + " wrote " + text);
    if (const std::string expected = expectedText(value); value != 0 && !expected.empty())
        FUZZ_CHECK(text == expected, shown(value) + " wrote " + text + ", not " + expected);
    try {
        const Extended back = netcost::readFloat(netcost::fromUtf8(text), kComma);
        const std::string again = netcost::toUtf8(netcost::writeFloat(back, kComma));
        FUZZ_CHECK(again == text, shown(value) + " wrote " + text + ", which reads back as " + shown(back) +
                                      " and writes " + again);
    } catch (const netcost::HandlerError& error) {
        FUZZ_CHECK(false, shown(value) + " wrote " + text + ", which does not read back: " + error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 10) check(extendedFrom(data));
    if (size >= 18) {
        double value = 0;
        std::memcpy(&value, data + 10, 8);
        if (std::isfinite(value)) {
            const std::string wide = netcost::toUtf8(netcost::writeFloat(static_cast<Extended>(value), kComma));
            FUZZ_CHECK(netcost::toUtf8(netcost::writeFloat(value, kComma)) == wide, shown(value));
            check(value);
        }
    }
    return 0;
}
