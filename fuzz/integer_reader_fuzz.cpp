// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The integer reader on any text. Checks it against a direct reading of the
// rules: blanks and tabs, a sign, a base prefix, digits to the end; decimal
// within the signed 32-bit range, prefixed within 32 bits; 255 characters at
// most; otherwise the conversion error naming the text.
#include <cstdint>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "fuzz/fuzz_check.h"

namespace {

using netcost::Text;

// Gives 16 for anything that is not a hex digit, which is no less than any base used here, so the
// one test digit >= base in expectedValue rejects stray characters and digits too large for the
// base alike: '9' gives 9, refused in base 8.
int digitOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return 16;
}

// An empty result means that the reader must throw its conversion error for this text.
std::optional<std::int32_t> expectedValue(const Text& t) {
    if (t.size() > 255) return std::nullopt;
    // Skips leading blanks only; a trailing one reaches the digit loop and is refused there.
    std::size_t i = t.find_first_not_of(U" \t");
    if (i == Text::npos) return std::nullopt;
    bool negative = false;
    // Takes one sign at most, before any prefix, so "-$10" is -16 while "--1" fails at its second
    // sign.
    if (t[i] == U'+' || t[i] == U'-') negative = t[i++] == U'-';
    int base = 10;
    const Text rest = t.substr(i);
    if (rest.starts_with(U"0x") || rest.starts_with(U"0X")) base = 16, i += 2;
    else if (rest.starts_with(U"$") || rest.starts_with(U"x") || rest.starts_with(U"X")) base = 16, i += 1;
    else if (rest.starts_with(U"%")) base = 2, i += 1;
    else if (rest.starts_with(U"&")) base = 8, i += 1;
    // Refuses a sign or prefix with no digit after it, such as "-" or "0x", which would otherwise
    // read as 0.
    if (i == t.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const int digit = digitOf(t[i]);
        if (digit >= base) return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Testing after each digit keeps the magnitude within 32 bits before the next
        // multiplication, so the 64-bit arithmetic cannot wrap, however many digits follow.
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    }
    if (base == 10) {
        // The sign goes on before the range test because the range is lopsided: -2147483648 is
        // accepted, 2147483648 is not.
        const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    // Prefixed values are taken as 32-bit patterns: "$FFFFFFFF" gives -1, and "-$FFFFFFFF" wraps
    // round to 1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    const Text text = netcost::fromUtf8(utf8);
    const std::optional<std::int32_t> expected = expectedValue(text);
    try {
        const std::int32_t value = netcost::readInteger(text);
        // Must come before the comparison below, which dereferences expected; a failed check
        // aborts.
        FUZZ_CHECK(expected, "\"" + utf8 + "\" was accepted as " + std::to_string(value));
        FUZZ_CHECK(value == *expected, "\"" + utf8 + "\" read as " + std::to_string(value) + ", not " +
                                           std::to_string(*expected));
    } catch (const netcost::ConversionError& error) {
        FUZZ_CHECK(!expected, "\"" + utf8 + "\" was rejected");
        // Compares with the decoded text written back, since the raw input need not be valid
        // UTF-8.
        FUZZ_CHECK(error.message() == "\"" + netcost::toUtf8(text) + "\" is an invalid integer", error.message());
    }
    return 0;
}
