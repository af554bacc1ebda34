// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include "picture/formats/icon_bytes.h"

namespace netcost::picture {

// Every element lies within the file, and so does every element its table
// of contents announces; a reader trusting a longer length would reach past
// the end or allocate for data that is not there. An element longer than
// an icon can need holds more than its picture can use.
Verdict icnsVerdict(const FileBytes& file, qint64&) {
    if (!file.startsWith("icns") || !file.has(0, 8)) return Verdict::kWhole;
    const auto judged = [&](qint64 length, qint64 within) {
        if (length < 8 || length > within) return Verdict::kEndsEarly;
        return length > kMostIconBytes + 8 ? Verdict::kTooMuch : Verdict::kWhole;
    };
    qint64 pos = 8;
    while (file.has(pos, 8)) {
        const qint64 length = file.be32(pos + 4);
        const Verdict element = judged(length, file.size() - pos);
        if (element != Verdict::kWhole) return element;
        if (file.at(pos) == 'T' && file.at(pos + 1) == 'O' && file.at(pos + 2) == 'C' && file.at(pos + 3) == ' ') {
            for (qint64 entry = pos + 8; entry + 8 <= pos + length; entry += 8) {
                const Verdict announced = judged(file.be32(entry + 4), file.size());
                if (announced != Verdict::kWhole) return announced;
            }
        }
        pos += length;
    }
    return Verdict::kWhole;
}

}  // namespace netcost::picture
