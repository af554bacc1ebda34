// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

namespace netcost {

// An error that aborts a handler at the step where it occurs. The message is
// what the error box shows, before it appends its fixed lines; it may hold
// any character of the text that failed, a NUL included, so read it through
// message() rather than what().
class HandlerError : public std::runtime_error {
public:
    explicit HandlerError(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// A text that is not a number of the kind asked for: the text between
// double quotes, then what it is not ("is an invalid float").
class ConversionError : public HandlerError {
public:
    ConversionError(const std::string& text, const char* verdict) : HandlerError(quoted(text, verdict)) {}

private:
    static std::string quoted(const std::string& text, const char* verdict) {
        std::string message = "\"";
        message += text;
        message += "\" ";
        message += verdict;
        return message;
    }
};

// A fault of the floating-point arithmetic.
class ArithmeticError : public HandlerError {
public:
    using HandlerError::HandlerError;
};

inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kDivisionByZeroMessage = "Division by zero";
inline constexpr const char* kOutOfMemoryMessage = "Out of memory";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";

}  // namespace netcost
