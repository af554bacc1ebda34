// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "core/extended_math.h"
#include "core/text.h"

namespace netcost {

// The locale's separators, read once at start.
struct Separators {
    char32_t decimal = U',';
    char32_t thousands = U'\u00A0';
};

// Text to extended float. Throws ConversionError ("\"TEXT\" is an invalid
// float") or ArithmeticError (overflow beyond the extended range).
Extended readFloat(TextView text, const Separators& separators);

// Text to signed 32-bit integer, with "$", "x", "0x" (hexadecimal), "%"
// (binary) and "&" (octal) prefixes. Throws ConversionError.
std::int32_t readInteger(TextView text);

// Number to text: at most 15 digits, no trailing zeros, exponent form below
// 0.00001 and from 10^15 on.
Text writeFloat(Extended value, const Separators& separators);
Text writeFloat(double value, const Separators& separators);

}  // namespace netcost
