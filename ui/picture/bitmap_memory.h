// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>

namespace netcost::picture {

// A new, uninitialised 32-bit bitmap (Format_RGB32) for a decoder to write
// its rows into; null when there is no memory for it. Ordinary memory, as
// the plain libraries' own programs take: asked for in huge pages, a
// 100-megapixel bitmap took twice as long to fill on a virtual machine that
// hands freed memory back to its host, at once and after a pause alike
// (bench/README.md).
QImage newBitmap(QSize size);

}  // namespace netcost::picture
