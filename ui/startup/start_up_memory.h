// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::ui {

// A start that runs out of memory before the main window is up ends here,
// and so does a want of memory that no handler caught later: one line on
// standard error that says so, and exit status 1.
[[noreturn]] void endForWantOfMemory(bool starting = true);

}  // namespace netcost::ui
