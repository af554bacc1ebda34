// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/bitmap_memory.h"

namespace netcost::picture {

QImage newBitmap(QSize size) { return QImage(size, QImage::Format_RGB32); }

}  // namespace netcost::picture
