#pragma once

#include <stdexcept>
#include <string>

namespace netcost {

// An error that aborts a handler at the step where it occurs. The message is
// what the error box shows, before it appends its fixed lines.
class HandlerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number of the kind asked for.
class ConversionError : public HandlerError {
public:
    using HandlerError::HandlerError;
};

// A fault of the floating-point arithmetic.
class ArithmeticError : public HandlerError {
public:
    using HandlerError::HandlerError;
};

inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kDivisionByZeroMessage = "Division by zero";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";

}  // namespace netcost
