// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/address_space.h"

#include <new>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace netcost::ui {

bool addressSpaceLeft(std::size_t bytes) {
    // Reserved only, never touched: it takes address space and no memory.
#if defined(_WIN32)
    void* reserved = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    if (!reserved) return false;
    VirtualFree(reserved, 0, MEM_RELEASE);
#else
    void* reserved = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return false;
    munmap(reserved, bytes);
#endif
    return true;
}

void needAddressSpace(std::size_t bytes) {
    if (!addressSpaceLeft(bytes)) throw std::bad_alloc();
}

}  // namespace netcost::ui
