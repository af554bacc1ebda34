// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include "picture/formats/gif_check.h"

namespace netcost::picture {

namespace {

// Skips a chain of data sub-blocks; kEndsEarly when the file ends inside
// it, kTooMuch when it runs on past `most` bytes.
Verdict skipSubBlocks(const FileBytes& file, qint64& pos, qint64 most) {
    const qint64 limit = pos + most;
    while (file.has(pos, 1)) {
        const unsigned length = file.at(pos);
        pos += 1 + length;
        if (length == 0) return Verdict::kWhole;
        if (pos > limit) return Verdict::kTooMuch;
    }
    return Verdict::kEndsEarly;
}

// What the extensions before the first image may take, in all: comments,
// profiles and application data of real files take far less.
constexpr qint64 kMostGifExtensionBytes = qint64{16} << 20;

// What the logical screen may hold besides the first image, the one that
// is shown on it: the reader makes a bitmap of the whole screen, and what
// the image does not cover is blank. Real files' first image covers the
// screen, or most of it.
qint64 mostGifScreenPixels(qint64 imagePixels) { return 4 * imagePixels + (qint64{1} << 22); }

}  // namespace

// The first image, the one that is shown, is there up to its block
// terminator. `end` becomes the position after the terminator: Qt's reader
// would read on to the end of the file. The image's data may take two
// bytes a pixel (a 12-bit code for each) and 1 MiB besides; extensions
// before it 16 MiB in all; the logical screen what mostGifScreenPixels
// allows.
Verdict gifVerdict(const FileBytes& file, qint64& end, GifImage& image) {
    if (!file.startsWith("GIF8") || !file.has(0, 13)) return Verdict::kWhole;
    const unsigned screenFlags = file.at(10);
    qint64 pos = 13;
    if (screenFlags & 0x80) pos += 3 * (qint64{2} << (screenFlags & 7));
    qint64 extensionBytes = 0;
    for (;;) {
        if (!file.has(pos, 1)) return Verdict::kEndsEarly;
        switch (file.at(pos)) {
        case 0x21: {  // extension: label, then sub-blocks
            const qint64 start = pos;
            pos += 2;
            const Verdict extension = skipSubBlocks(file, pos, kMostGifExtensionBytes - extensionBytes);
            if (extension != Verdict::kWhole) return extension;
            extensionBytes += pos - start;
            break;
        }
        case 0x2C: {  // image descriptor
            if (!file.has(pos, 10)) return Verdict::kEndsEarly;
            const qint64 pixels = qint64{file.le16(pos + 5)} * file.le16(pos + 7);
            if (qint64{file.le16(6)} * file.le16(8) > mostGifScreenPixels(pixels)) return Verdict::kTooMuch;
            const unsigned imageFlags = file.at(pos + 9);
            pos += 10;
            if (imageFlags & 0x80) pos += 3 * (qint64{2} << (imageFlags & 7));
            qint64 data = pos + 1;  // after the minimum code size
            const Verdict chain = skipSubBlocks(file, data, 2 * pixels + (qint64{1} << 20));
            if (chain != Verdict::kWhole) return chain;
            end = data;
            image = GifImage{pos, pixels};
            return Verdict::kWhole;
        }
        default:  // no block of a GIF: the reader stops here
            end = pos + 1;
            return Verdict::kWhole;
        }
    }
}

Verdict gifVerdict(const FileBytes& file, qint64& end) {
    GifImage image;
    return gifVerdict(file, end, image);
}

}  // namespace netcost::picture
