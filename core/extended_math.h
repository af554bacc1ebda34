// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Extended (x87 80-bit) arithmetic that raises the arithmetic errors instead
// of producing an infinity or a NaN.
namespace netcost {

using Extended = long double;

Extended checkedAdd(Extended a, Extended b);
Extended checkedMultiply(Extended a, Extended b);
Extended checkedDivide(Extended dividend, Extended divisor);

// Rounds to the nearest 64-bit float; a value beyond its range overflows.
double roundToDouble(Extended value);

}  // namespace netcost
