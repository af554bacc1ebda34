// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include "picture/formats/file_bytes.h"

namespace netcost::picture {

// Where the data of a GIF's first image starts (its minimum code size), and
// the pixels it must cover; no image when the data holds none.
struct GifImage {
    qint64 data = -1;
    qint64 pixels = 0;
};

// The GIF's check, which also finds its first image.
Verdict gifVerdict(const FileBytes& file, qint64& end, GifImage& image);

}  // namespace netcost::picture
