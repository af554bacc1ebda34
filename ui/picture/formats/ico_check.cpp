// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include "picture/formats/icon_bytes.h"

namespace netcost::picture {

// Every icon of the directory lies within the file and is no longer than
// an icon can need: the reader reads an icon whole, at the length its
// entry claims. `end` becomes the end of the last icon.
Verdict icoVerdict(const FileBytes& file, qint64& end) {
    if (!file.has(0, 6) || file.le16(0) != 0 || (file.le16(2) != 1 && file.le16(2) != 2)) return Verdict::kWhole;
    const qint64 count = file.le16(4);
    if (!file.has(6, 16 * count)) return Verdict::kEndsEarly;
    qint64 last = 6 + 16 * count;
    for (qint64 entry = 6; entry < 6 + 16 * count; entry += 16) {
        const qint64 length = file.le32(entry + 8);
        const qint64 offset = file.le32(entry + 12);
        if (!file.has(offset, length)) return Verdict::kEndsEarly;
        if (length > kMostIconBytes) return Verdict::kTooMuch;
        last = qMax(last, offset + length);
    }
    end = last;
    return Verdict::kWhole;
}

}  // namespace netcost::picture
