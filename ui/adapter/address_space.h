// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace netcost::ui {

// Whether `bytes` more of address space can be had now: under a limit
// (RLIMIT_AS) the system refuses what goes beyond it.
bool addressSpaceLeft(std::size_t bytes);

// Much of Qt's code and of the libraries under it crashes, rather than
// fails, when an allocation fails. Where such code is about to take much
// (a dialog made and shown), this throws std::bad_alloc beforehand when
// less than `bytes` are left: the error box says "Out of memory" and the
// window goes on as it was.
void needAddressSpace(std::size_t bytes);

// What the running program keeps free beside its picture: for the drawing
// of the window and of the error box, a dialog shown again, Qt's own
// messages. A start that leaves less counts as failed, and a picture that
// leaves less is refused: with less, a failure would soon come where no
// handler is (deep inside Qt).
inline constexpr std::size_t kRunningAddressSpace = std::size_t{16} * 1024 * 1024;

// What Qt's file dialog or print dialog takes when it is made and shown,
// the threads and libraries it starts included (some 20 MiB), and what a
// load that then fails keeps for a while (a thread's stack among it).
inline constexpr std::size_t kDialogAddressSpace = std::size_t{32} * 1024 * 1024;

// What a dialog that was made and shown before takes to show again.
inline constexpr std::size_t kShownDialogAddressSpace = std::size_t{2} * 1024 * 1024;

}  // namespace netcost::ui
