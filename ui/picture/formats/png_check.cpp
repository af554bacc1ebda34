// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include "picture/picture_loader.h"
#include "picture/png_reader.h"

namespace netcost::picture {

namespace {

// Deflate turns two bits into at most 258 bytes: compressed data can never
// grow more than 1032-fold. A little margin keeps the bound safe.
constexpr qint64 kMostInflation = 1040;

// The fewest bytes of pixel data that the header announces: every pixel's
// bits, without the filter bytes and padding of the rows.
qint64 announcedPixelBytes(const FileBytes& file, qint64 header) {
    const qint64 width = file.be32(header);
    const qint64 height = file.be32(header + 4);
    const unsigned depth = file.at(header + 8);
    unsigned channels = 1;
    switch (file.at(header + 9)) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
    }
    if (width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels)
        return 0;  // refused for its size
    return width * height * channels * depth / 8;
}

// Whether the four bytes are letters, as every chunk type's are.
bool isChunkType(std::uint32_t type) {
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned c = type >> shift & 0xFF;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

}  // namespace

// The chunks reach the header of the closing IEND chunk, each within the
// file; only the checksum of the last one may be missing. The image data
// chunks together must be able to hold the pixels the header announces,
// even at the best compression deflate can reach: a small file announcing
// a vast picture is cut, and found to be so before anything is decoded.
// A file that ends with a whole IEND chunk, as nearly all do, needs no walk
// through its chunks (a large one holds thousands). The walk stops, leaving
// the verdict to the reader, at a chunk type that is none, and where the
// reader would stop reading (twice the pixel data and 64 MiB besides); more
// chunks than the reader takes hold more than the picture can use.
Verdict pngVerdict(const FileBytes& file, qint64&) {
    if (!file.startsWith("\x89PNG\r\n\x1a\n")) return Verdict::kWhole;
    const bool headerFirst = file.has(8, 8 + 13) && file.be32(12) == 0x49484452;  // "IHDR"
    const qint64 pixelBytes = headerFirst ? announcedPixelBytes(file, 16) : 0;
    if (file.size() * kMostInflation + 1024 < pixelBytes) return Verdict::kEndsEarly;
    const qint64 end = file.size();
    if (end >= 8 + 12 && file.be32(end - 12) == 0 && file.be32(end - 8) == 0x49454E44 && file.be32(end - 4) == 0xAE426082)
        return Verdict::kWhole;
    const qint64 rows = headerFirst ? file.be32(20) : 0;
    const qint64 walkEnd = 33 + (qint64{64} << 20) + 2 * (pixelBytes + rows);
    const qint64 mostChunks = mostPngChunks(pixelBytes + rows);
    qint64 pos = 8;
    qint64 compressed = 0;
    for (qint64 chunks = 1; file.has(pos, 8); ++chunks) {
        if (chunks > mostChunks) return Verdict::kTooMuch;
        const qint64 length = file.be32(pos);
        const std::uint32_t type = file.be32(pos + 4);
        if (!isChunkType(type) || pos > walkEnd) return Verdict::kWhole;
        if (!file.has(pos + 8, length)) return Verdict::kEndsEarly;
        if (type == 0x49444154) compressed += length;  // "IDAT"
        if (type == 0x49454E44)                        // "IEND"
            return compressed * kMostInflation + 1024 < pixelBytes ? Verdict::kEndsEarly : Verdict::kWhole;
        pos += 12 + length;
    }
    return Verdict::kEndsEarly;
}

}  // namespace netcost::picture
