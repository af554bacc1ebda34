// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace netcost {

// Texts of the controls, one element per Unicode code point.
using Text = std::u32string;
using TextView = std::u32string_view;

// UTF-8 <-> code points. Invalid UTF-8 input yields U+FFFD for each bad byte.
Text fromUtf8(std::string_view utf8);
std::string toUtf8(TextView text);

}  // namespace netcost
