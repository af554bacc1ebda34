// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::ui {

// Under an address-space limit, what a failed load took must all come back:
// the allocator is kept from reserving address space that it never gives
// back (an arena of 64 MiB for each thread that allocates), and memory of
// picture size is always its own mapping, returned when it is freed.
void keepAddressSpaceLean();

}  // namespace netcost::ui
