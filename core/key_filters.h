// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "core/number_text.h"

namespace netcost {

// Filters run on each typed character before it is inserted. Each may
// replace the key; it returns false to drop it.
constexpr char32_t kBackspace = 8;

bool Edit1KeyPress(char32_t& key, const Separators& separators);
bool Edit2KeyPress(char32_t& key, const Separators& separators);
bool Edit3KeyPress(char32_t& key);
bool Edit5KeyPress(char32_t& key);

}  // namespace netcost
