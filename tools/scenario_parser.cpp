// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <charconv>
#include <vector>

#include "tools/scenario_command.h"

namespace netcost::scenario {

namespace {

// Turns one line of scenario text into a Command or an error message, and converts texts to and
// from their escaped form. parseLine drops what carries no command and passes the rest to
// parseCommand, which branches on the first word. The word parsers return nullopt for what they do
// not accept, and their callers turn that into a message through fail. No state is kept between
// calls; the words are views into the caller's line, which has to outlive the parse, while a
// finished Command holds its own texts.
bool isValidUtf8(std::string_view bytes) {
    const Text decoded = fromUtf8(bytes);
    // Malformed input shows up in the round trip: the line passes only if decoding and encoding
    // again give back the same bytes.
    return toUtf8(decoded) == bytes;
}

// The last word takes the rest of the line, spaces included: "paste Edit1 a b" with maxWords 3
// gives "paste", "Edit1" and "a b". Each single space separates, so two in a row, or one at the
// end, yield an empty word.
std::vector<std::string_view> splitWords(std::string_view line, std::size_t maxWords) {
    std::vector<std::string_view> words;
    while (words.size() + 1 < maxWords) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) break;
        words.push_back(line.substr(0, space));
        line.remove_prefix(space + 1);
    }
    words.push_back(line);
    return words;
}

std::optional<Edit> parseField(std::string_view word) {
    if (word == "Edit1") return Edit::Edit1;
    if (word == "Edit2") return Edit::Edit2;
    if (word == "Edit3") return Edit::Edit3;
    if (word == "Edit5") return Edit::Edit5;
    return std::nullopt;
}

std::optional<Material> parseButton(std::string_view word) {
    if (word == "Cuprum") return Material::Cuprum;
    if (word == "Aluminium") return Material::Aluminium;
    if (word == "Optic") return Material::Optic;
    return std::nullopt;
}

std::optional<MouseButton> parseMouseButton(std::string_view word) {
    if (word == "left") return MouseButton::Left;
    if (word == "right") return MouseButton::Right;
    if (word == "middle") return MouseButton::Middle;
    return std::nullopt;
}

bool allDigits(std::string_view word, int base) {
    if (word.empty()) return false;
    for (char c : word) {
        const bool decimal = c >= '0' && c <= '9';
        const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!(decimal || (base == 16 && hex))) return false;
    }
    return true;
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view word, int base) {
    if (!allDigits(word, base)) return std::nullopt;
    Number value{};
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // A value too large for Number, such as 4294967296 for 32 bits, is refused here rather than
    // wrapped.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// The sign is taken off first and the magnitude read in 64 bits, so that -2147483648 is accepted
// while 2147483648 is not. A lone "-" leaves an empty word, which fails.
std::optional<std::int32_t> parseCoordinate(std::string_view word) {
    const bool negative = !word.empty() && word.front() == '-';
    if (negative) word.remove_prefix(1);
    const auto magnitude = parseNumber<std::uint64_t>(word, 10);
    if (!magnitude || *magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                              : static_cast<std::int64_t>(*magnitude));
}

std::optional<Colour> parseColour(std::string_view word) {
    // Only a lower-case "0x" with something after it selects base 16: "0xFF" gives 255. A bare
    // "0x" falls through to decimal and fails there on the x.
    if (word.size() > 2 && word[0] == '0' && word[1] == 'x') return parseNumber<std::uint32_t>(word.substr(2), 16);
    return parseNumber<std::uint32_t>(word, 10);
}

std::optional<char32_t> parseCodePoint(std::string_view word, int base) {
    const auto code = parseNumber<std::uint32_t>(word, base);
    // Surrogates and values above 0x10FFFF are not characters of Unicode and have no UTF-8 form.
    if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(*code);
}

ParsedLine fail(std::string why) { return {std::nullopt, std::move(why)}; }
ParsedLine ok(Command command) { return {std::move(command), {}}; }

ParsedLine parseEditCommand(std::string_view name, std::string_view line) {
    // Three words at most, so the text keeps its spaces. "type Edit1 " with the space at its end
    // has an empty third word and types an empty text; without that space the word is missing.
    const auto words = splitWords(line, 3);
    if (words.size() < 3) return fail("missing word after " + std::string(name));
    const auto field = parseField(words[1]);
    if (!field) return fail("unknown field '" + std::string(words[1]) + "'");
    if (name == "key") {
        if (words[2].find(' ') != std::string_view::npos) return fail("extra word");
        const auto code = parseCodePoint(words[2], 10);
        if (!code) return fail("bad character code '" + std::string(words[2]) + "'");
        return ok(Key{*field, *code});
    }
    Text text;
    if (!unescape(words[2], text)) return fail("bad backslash sequence");
    if (name == "paste") return ok(Paste{*field, std::move(text)});
    return ok(Type{*field, std::move(text)});
}

ParsedLine parseMouseCommand(std::string_view name, const std::vector<std::string_view>& words) {
    if (words.size() != 4) return fail(std::string(words.size() < 4 ? "missing" : "extra") + " word");
    const auto button = parseMouseButton(words[1]);
    if (!button) return fail("unknown mouse button '" + std::string(words[1]) + "'");
    const auto x = parseCoordinate(words[2]);
    const auto y = parseCoordinate(words[3]);
    if (!x || !y) return fail("coordinate is not a 32-bit integer");
    if (name == "down") return ok(MouseDown{*button, *x, *y});
    return ok(MouseUp{*button, *x, *y});
}

ParsedLine parseCommand(std::string_view line) {
    const std::string_view name = line.substr(0, line.find(' '));
    if (name == "paste" || name == "type" || name == "key") return parseEditCommand(name, line);

    // The limit only has to exceed the longest command, so that surplus words are counted and
    // refused. A space after "clear" already makes a second, empty word.
    const auto words = splitWords(line, 100);
    if (name == "down" || name == "up") return parseMouseCommand(name, words);
    if (name == "clear" || name == "state") {
        if (words.size() != 1) return fail("extra word");
        if (name == "clear") return ok(Clear{});
        return ok(PrintState{});
    }
    if (name == "click" || name == "colour") {
        if (words.size() != 2) return fail(std::string(words.size() < 2 ? "missing" : "extra") + " word");
        if (name == "click") {
            const auto button = parseButton(words[1]);
            if (!button) return fail("unknown button '" + std::string(words[1]) + "'");
            return ok(Click{*button});
        }
        const auto colour = parseColour(words[1]);
        if (!colour) return fail("colour is not a 32-bit value");
        return ok(PickColour{*colour});
    }
    return fail("unknown command '" + std::string(name) + "'");
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

ParsedLine parseLine(std::string_view line) {
    if (!isValidUtf8(line)) return fail("text is not UTF-8");
    // The blank test comes first because front() needs a line that is not empty. A # starts a
    // comment only in the first column.
    if (isBlank(line) || line.front() == '#') return {};
    return parseCommand(line);
}

bool unescape(std::string_view escaped, Text& text) {
    const Text input = fromUtf8(escaped);
    text.clear();
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] != U'\\') {
            text.push_back(input[i]);
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has none
        // and is an error.
        if (++i == input.size()) return false;
        if (input[i] == U'\\') {
            text.push_back(U'\\');
        } else if (input[i] == U'b') {
            text.push_back(8);
        } else if (input[i] == U'u' && i + 1 < input.size() && input[i + 1] == U'{') {
            const std::size_t close = input.find(U'}', i + 2);
            if (close == Text::npos) return false;
            const std::string hex = toUtf8(TextView(input).substr(i + 2, close - i - 2));
            const auto code = parseCodePoint(hex, 16);
            if (!code) return false;
            text.push_back(*code);
            // Leaves i on the closing brace; the loop's own increment then moves past it.
            i = close;
        } else {
            return false;
        }
    }
    return true;
}

std::string escape(TextView text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Text out;
    for (char32_t c : text) {
        if (c == U'\\') {
            out += U"\\\\";
        } else if (c < 32 || c == 127 || c == 160) {
            std::string hex;
            // Digits come out lowest first and are put in front: 160 gives "0", then "A0". The
            // hex.empty() test makes character 0 print as one digit instead of none.
            for (char32_t v = c; v != 0 || hex.empty(); v >>= 4) hex.insert(hex.begin(), kHex[v & 0xF]);
            out += U"\\u{";
            out.append(hex.begin(), hex.end());
            out += U"}";
        } else {
            out.push_back(c);
        }
    }
    return toUtf8(out);
}

}  // namespace netcost::scenario
