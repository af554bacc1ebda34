// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include <QList>
#include "picture/picture_loader.h"

namespace netcost::picture {

namespace {

// Skips blanks and comments from `pos`; false when the file ends first.
bool skipXpmGap(const FileBytes& file, qint64& pos, qint64 most) {
    const qint64 limit = pos + most;
    while (file.has(pos, 1) && pos < limit) {
        if (file.at(pos) == '"') return true;
        ++pos;
    }
    return false;
}

// The text of the C string at pos (its opening quote), at most `most`
// characters; false when it runs past them or the file ends first.
bool readXpmString(const FileBytes& file, qint64& pos, qint64 most, QByteArray* text = nullptr) {
    ++pos;
    for (qint64 length = 0; length <= most; ++length, ++pos) {
        if (!file.has(pos, 1)) return false;
        const unsigned c = file.at(pos);
        if (c == '"') {
            ++pos;
            return true;
        }
        if (text) text->append(static_cast<char>(c));
    }
    return false;
}

}  // namespace

// The strings that make the picture: its values, its colours and its
// rows, no longer than the values allow, with at most 64 KiB of blanks and
// comments before each. `end` becomes the position after the last row;
// what follows cannot change the picture. A string that runs past its
// length, or more colours than the picture has pixels (and 256 besides),
// hold more than the picture can use, and so does a file without a string
// in its first 64 KiB. Values the reader refuses, or a picture too large to
// open, are left to the reader and the size check, which read no further.
Verdict xpmVerdict(const FileBytes& file, qint64& end) {
    constexpr qint64 kMostGap = 64 * 1024;
    constexpr qint64 kMostValues = 1024;
    constexpr qint64 kMostColourSpec = 1024;
    qint64 pos = 0;
    QByteArray values;
    if (!skipXpmGap(file, pos, kMostGap)) return file.has(pos, 1) ? Verdict::kTooMuch : Verdict::kWhole;
    if (!readXpmString(file, pos, kMostValues, &values)) return Verdict::kTooMuch;
    // Values the reader will refuse, or a picture too large to open: it
    // reads no further than them.
    end = pos;
    const QList<QByteArray> numbers = values.simplified().split(' ');
    if (numbers.size() < 4) return Verdict::kWhole;
    bool ok[4] = {};
    const qint64 width = numbers[0].toLongLong(&ok[0]);
    const qint64 height = numbers[1].toLongLong(&ok[1]);
    const qint64 colours = numbers[2].toLongLong(&ok[2]);
    const qint64 perPixel = numbers[3].toLongLong(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0 ||
        perPixel > 15 || width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels)
        return Verdict::kWhole;
    if (colours > width * height + 256) return Verdict::kTooMuch;
    for (qint64 i = 0; i < colours + height; ++i) {
        const qint64 most = i < colours ? perPixel + kMostColourSpec : width * perPixel;
        if (!skipXpmGap(file, pos, kMostGap)) return file.has(pos, 1) ? Verdict::kTooMuch : Verdict::kWhole;
        if (!readXpmString(file, pos, most)) return file.has(pos, 1) ? Verdict::kTooMuch : Verdict::kWhole;
    }
    end = pos;
    return Verdict::kWhole;
}

}  // namespace netcost::picture
