// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/start_up_memory.h"

#include <cstdio>
#include <cstdlib>

namespace netcost::ui {

void endForWantOfMemory(bool starting) {
    // Nothing is allocated on the way out.
    std::fputs(starting ? "netcost: not enough memory to start\n" : "netcost: out of memory\n", stderr);
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace netcost::ui
