// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include "picture/picture_loader.h"

namespace netcost::picture {

namespace {

// Skips the blanks and comments of a Netpbm header, then reads a number.
bool readPnmNumber(const FileBytes& file, qint64& pos, qint64 limit, qint64& number) {
    while (file.has(pos, 1) && pos < limit) {
        const unsigned c = file.at(pos);
        if (c == '#') {
            while (file.has(pos, 1) && pos < limit && file.at(pos) != '\n' && file.at(pos) != '\r') ++pos;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++pos;
        } else {
            break;
        }
    }
    number = 0;
    int digits = 0;
    while (file.has(pos, 1) && pos < limit && file.at(pos) >= '0' && file.at(pos) <= '9' && digits < 10) {
        number = number * 10 + (file.at(pos) - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

}  // namespace

// The header within 64 KiB, and the samples no longer than they can be:
// the binary ones exactly, the plain ones (digits and blanks) at most four
// times their digits and a blank, and 64 KiB besides. `end` becomes where
// they end; whatever follows cannot belong to the picture.
Verdict pnmVerdict(const FileBytes& file, qint64& end) {
    constexpr qint64 kMostHeader = 64 * 1024;
    if (!file.has(0, 2) || file.at(0) != 'P' || file.at(1) < '1' || file.at(1) > '6') return Verdict::kWhole;
    const unsigned kind = file.at(1) - '0';
    const bool bitmap = kind == 1 || kind == 4;
    const bool plain = kind <= 3;
    const qint64 channels = kind == 3 || kind == 6 ? 3 : 1;
    qint64 pos = 2;
    qint64 width = 0, height = 0, maximum = 1;
    const bool header = readPnmNumber(file, pos, kMostHeader, width) && readPnmNumber(file, pos, kMostHeader, height) &&
                        (bitmap || readPnmNumber(file, pos, kMostHeader, maximum));
    if (!header) {
        if (file.has(pos, 1) && pos >= kMostHeader) return Verdict::kTooMuch;
        end = qMin(file.size(), pos + 1);  // the reader stops at what is no number
        return Verdict::kWhole;
    }
    if (width <= 0 || height <= 0 || width > kMaxPicturePixels || height > kMaxPicturePixels ||
        width * height > kMaxPicturePixels || maximum <= 0 || maximum > 65535) {
        end = qMin(file.size(), pos + 1);
        return Verdict::kWhole;
    }
    ++pos;  // the one blank after the header
    const qint64 samples = width * height * channels;
    qint64 raster = 0;
    if (plain) {
        const qint64 digits = bitmap ? 1 : QByteArray::number(maximum).size();
        raster = samples * (digits + 1) * 4 + kMostHeader;
    } else {
        raster = bitmap ? (width + 7) / 8 * height : samples * (maximum > 255 ? 2 : 1);
    }
    end = qMin(file.size(), pos + raster);
    return Verdict::kWhole;
}

}  // namespace netcost::picture
