// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QString>

#include <cstddef>

// The plain library, as a program of its own uses it: a JPEG decoded by
// libjpeg, a PNG by libpng, a TIFF by libtiff's RGBA interface, into ordinary malloc'ed memory of 4 bytes a
// pixel (blue, green, red and a filler), with nothing else done. What any
// loader of ours is measured against.
QSize plainDecode(const QString& file);
