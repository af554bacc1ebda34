// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <cstring>

namespace netcost::picture {

// Spreads a row of 8-bit grey values, held at the start of the row's own
// memory, into the 32-bit pixels of that row: the decoders write grey
// pictures, the usual scans, a quarter as wide, and this is much faster than
// their own conversion. The row is spread from its end, a block at a time:
// a block's pixels cover only grey values already read (its own are copied
// first), so the row needs no other memory.
inline void spreadGreyRow(uchar* row, qsizetype width) {
    constexpr qsizetype kBlock = 64;
    auto* pixels = reinterpret_cast<quint32*>(row);
    uchar grey[kBlock];
    for (qsizetype end = width; end > 0;) {
        const qsizetype start = end > kBlock ? end - kBlock : 0;
        const qsizetype count = end - start;
        std::memcpy(grey, row + start, static_cast<std::size_t>(count));
        for (qsizetype i = 0; i < count; ++i) pixels[start + i] = 0xFF000000u | grey[i] * 0x010101u;
        end = start;
    }
}

}  // namespace netcost::picture
