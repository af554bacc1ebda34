// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace netcost::ui {

// A start that runs out of memory before the main window is up ends here,
// and so does a want of memory that no handler caught later: one line on
// standard error that says so, and exit status 1.
[[noreturn]] void endForWantOfMemory(bool starting = true);

// What the start takes beyond what is mapped when main begins, with room
// to spare: the libraries that the display and the fonts load, and the
// windows. Many of these libraries crash rather than fail when memory runs
// out while they start, so a start without this much room is not begun.
// Qt 6.8 and its libraries take more than 48 MiB here, and crashed with
// no more.
inline constexpr std::size_t kStartUpAddressSpace = std::size_t{64} * 1024 * 1024;

// From here on a want of memory that leaves the program unhandled (thrown
// where Qt lets no exception through, or out of a thread) ends it through
// endForWantOfMemory rather than abort: "not enough memory to start" until
// started(), "out of memory" afterwards.
void endForWantOfMemoryWhenUncaught();
void started();
bool stillStarting();

}  // namespace netcost::ui
