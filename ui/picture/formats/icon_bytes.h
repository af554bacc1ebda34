// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

namespace netcost::picture {

// What one icon of an icon file may take: its largest picture is 1024 x
// 1024 pixels, at 16 bits a channel with alpha 8 MiB, and twice that for
// data that does not compress. A reader reads an element whole, at the
// length it claims.
inline constexpr qint64 kMostIconBytes = qint64{16} << 20;

}  // namespace netcost::picture
