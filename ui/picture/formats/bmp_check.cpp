// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include <cstdlib>
#include "picture/picture_loader.h"

namespace netcost::picture {

namespace {

// Whether the run-length-coded pixels starting at pos reach the last row,
// or the end-of-bitmap code that leaves the rest blank. Every code is
// followed: a file cut anywhere in them ends early, whatever its header's
// image size says (0 is allowed there). Each code a picture can use gives
// a pixel or ends a row: codes beyond twice that many, or a row that runs
// past the width, hold more than the picture can use. `end` becomes the
// position after the last code the picture uses.
Verdict rleVerdict(const FileBytes& file, qint64 pos, qint64 width, qint64 height, bool fourBits, qint64& end) {
    qint64 row = 0;
    qint64 x = 0;
    qint64 codesLeft = 2 * (width + 1) * height + 1024;
    while (row < height) {
        if (--codesLeft < 0) return Verdict::kTooMuch;
        if (!file.has(pos, 2)) return Verdict::kEndsEarly;
        const unsigned count = file.at(pos);
        const unsigned code = file.at(pos + 1);
        pos += 2;
        if (count > 0) {  // a run of one colour
            x += count;
        } else {
            switch (code) {
            case 0: ++row; x = 0; break;   // end of line
            case 1: end = pos; return Verdict::kWhole;  // end of bitmap
            case 2:                        // a move right and down
                if (!file.has(pos, 2)) return Verdict::kEndsEarly;
                x += file.at(pos);
                row += file.at(pos + 1);
                pos += 2;
                break;
            default: {  // `code` pixels as they are, padded to a 16-bit boundary
                qint64 bytes = fourBits ? (code + 1) / 2 : code;
                bytes += bytes & 1;
                if (!file.has(pos, bytes)) return Verdict::kEndsEarly;
                pos += bytes;
                x += code;
            }
            }
        }
        if (x > width + 255) return Verdict::kTooMuch;
    }
    end = pos;
    return Verdict::kWhole;
}

}  // namespace

// The pixel rows end where the header says; the padding of the last row may
// be missing. Run-length-coded pixels of a picture too large to open are
// left to the size check.
Verdict bmpVerdict(const FileBytes& file, qint64& end) {
    if (!file.startsWith("BM") || !file.has(0, 26)) return Verdict::kWhole;
    const qint64 offset = file.le32(10);
    const std::uint32_t headerSize = file.le32(14);
    switch (headerSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return Verdict::kWhole;
    }
    qint64 width = 0, height = 0, bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = file.le16(18);
        height = file.le16(20);
        bitCount = file.le16(24);
    } else {
        if (!file.has(0, 38)) return Verdict::kWhole;
        width = static_cast<std::int32_t>(file.le32(18));
        height = std::llabs(static_cast<std::int32_t>(file.le32(22)));
        bitCount = file.le16(28);
        compression = file.le32(30);
    }
    if (width <= 0 || height <= 0) return Verdict::kWhole;
    switch (bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: case 64: break;
    default: return Verdict::kWhole;
    }

    enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
    switch (compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        const qint64 stride = (width * bitCount + 31) / 32 * 4;
        const qint64 lastRow = (width * bitCount + 7) / 8;
        const qint64 forTheOtherRows = file.size() - offset - lastRow;
        return forTheOtherRows < 0 || height - 1 > forTheOtherRows / stride ? Verdict::kEndsEarly : Verdict::kWhole;
    }
    case kRle8:
    case kRle4:
        if (width * height > kMaxPicturePixels) return Verdict::kWhole;  // refused for its size
        return rleVerdict(file, offset, width, height, compression == kRle4, end);
    default:
        return Verdict::kWhole;
    }
}

}  // namespace netcost::picture
