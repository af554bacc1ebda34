// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/lean_address_space.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace netcost::ui {

void keepAddressSpaceLean() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // A fixed threshold: glibc otherwise raises it after each large free,
    // and buffers of up to 32 MiB then stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace netcost::ui
