// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "core/extended_math.h"

#include <cmath>

#include "core/errors.h"

namespace netcost {

namespace {

// Performs extended addition, multiplication and division, then inspects the result: a NaN raises
// the invalid operation error and an infinity the overflow error. Division tests for a zero
// divisor beforehand, because that case has errors of its own.
Extended checkFinite(Extended result) {
    if (std::isnan(result)) throw ArithmeticError(kInvalidOperationMessage);
    if (std::isinf(result)) throw ArithmeticError(kOverflowMessage);
    return result;
}

}  // namespace

Extended checkedAdd(Extended a, Extended b) { return checkFinite(a + b); }

Extended checkedMultiply(Extended a, Extended b) { return checkFinite(a * b); }

Extended checkedDivide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        // 0/0 and NaN/0 are invalid operations, while 5/0 is a division by zero.
        if (dividend == 0 || std::isnan(dividend)) throw ArithmeticError(kInvalidOperationMessage);
        throw ArithmeticError(kDivisionByZeroMessage);
    }
    return checkFinite(dividend / divisor);
}

double roundToDouble(Extended value) {
    const auto rounded = static_cast<double>(value);
    if (std::isinf(rounded)) throw ArithmeticError(kOverflowMessage);
    return rounded;
}

}  // namespace netcost
