// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::ui {

// Qt's painting, scaling and image conversion split large jobs among the
// threads of a thread pool (the global one, and in newer Qt one of their
// own) and wait for every part. A part whose
// thread cannot be started (no address space left for its stack) is never
// done, and the wait never ends. So the pool's threads are all started
// once, at start, with small stacks, and kept for good: later jobs always
// find their threads there and never need a new one. False when not all of
// them could be started: the program has not the memory to run.
bool reserveThreadPool();

}  // namespace netcost::ui
