// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/controls_view.h"
#include "core/form1_core.h"
#include "core/text.h"

namespace netcost::scenario {

struct Paste { Edit field; Text text; };
struct Type { Edit field; Text text; };
struct Key { Edit field; char32_t code; };
struct Click { Material button; };
struct PickColour { Colour colour; };
struct MouseDown { MouseButton button; std::int32_t x, y; };
struct MouseUp { MouseButton button; std::int32_t x, y; };
struct Clear {};
struct PrintState {};

using Command = std::variant<Paste, Type, Key, Click, PickColour, MouseDown, MouseUp, Clear, PrintState>;

// One line of a scenario: a command, nothing (blank or comment), or why the
// line is malformed.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;  // empty when the line is well formed
};

ParsedLine parseLine(std::string_view line);

// TEXT with its escapes resolved; false for a bad backslash sequence.
bool unescape(std::string_view escaped, Text& text);

// A text as the transcript prints it, with backslashes, control characters
// and the no-break space escaped.
std::string escape(TextView text);

}  // namespace netcost::scenario
