// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost {

// 128-bit unsigned arithmetic for the exact steps of measuring and writing.
__extension__ typedef unsigned __int128 Wide;

}  // namespace netcost
