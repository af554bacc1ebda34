// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/formats/format_checks.h"

#include <iterator>
#include "picture/picture_loader.h"

namespace netcost::picture {

// A TIFF's first directory, the one that is shown. Its reader reads every
// tag's values whole when it opens the directory, whatever they are (a
// colour profile, metadata, a private tag): all of them together may take
// what twice the picture's samples at 64 bits would, and 64 MiB besides;
// each lies within the file.
Verdict tiffVerdict(const FileBytes& file, qint64&) {
    if (!file.has(0, 8)) return Verdict::kWhole;
    const bool little = file.startsWith("II");
    if (!little && !file.startsWith("MM")) return Verdict::kWhole;
    const auto u16 = [&](qint64 pos) -> qint64 { return little ? file.le16(pos) : file.be16(pos); };
    const auto u32 = [&](qint64 pos) -> qint64 { return little ? file.le32(pos) : file.be32(pos); };
    const auto u64 = [&](qint64 pos) -> quint64 {
        const quint64 low = static_cast<quint64>(u32(pos)), high = static_cast<quint64>(u32(pos + 4));
        return little ? high << 32 | low : low << 32 | high;
    };
    const bool big = u16(2) == 43;
    if (!big && u16(2) != 42) return Verdict::kWhole;
    if (big && !file.has(0, 16)) return Verdict::kEndsEarly;
    const quint64 directory = big ? u64(8) : static_cast<quint64>(u32(4));
    const qint64 countBytes = big ? 8 : 2;
    if (directory > quint64(file.size()) || !file.has(qint64(directory), countBytes)) return Verdict::kEndsEarly;
    const quint64 entries = big ? u64(qint64(directory)) : static_cast<quint64>(u16(qint64(directory)));
    const qint64 entryBytes = big ? 20 : 12;
    const qint64 inlineBytes = big ? 8 : 4;
    if (entries > quint64(file.size()) / quint64(entryBytes) || !file.has(qint64(directory) + countBytes, qint64(entries) * entryBytes))
        return Verdict::kEndsEarly;

    static constexpr int kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    quint64 width = 0, height = 0, samples = 1, tagBytes = 0;
    for (quint64 i = 0; i < entries; ++i) {
        const qint64 entry = qint64(directory) + countBytes + qint64(i) * entryBytes;
        const qint64 tag = u16(entry);
        const qint64 type = u16(entry + 2);
        const quint64 count = big ? u64(entry + 4) : static_cast<quint64>(u32(entry + 4));
        const qint64 valueAt = entry + 4 + inlineBytes;
        const int typeBytes = type > 0 && type < qint64(std::size(kTypeBytes)) ? kTypeBytes[type] : 0;
        if (typeBytes == 0) continue;  // a type the reader passes over
        if (count > (quint64{1} << 56) / quint64(typeBytes)) return Verdict::kTooMuch;
        const quint64 bytes = count * quint64(typeBytes);
        const auto value = [&] { return type == 3 ? quint64(u16(valueAt)) : big && type >= 16 ? u64(valueAt) : quint64(u32(valueAt)); };
        if (tag == 256 && count >= 1) width = value();
        if (tag == 257 && count >= 1) height = value();
        if (tag == 277 && count >= 1) samples = qMax<quint64>(value(), 1);
        if (bytes <= quint64(inlineBytes)) continue;
        const quint64 offset = big ? u64(valueAt) : static_cast<quint64>(u32(valueAt));
        if (offset > quint64(file.size()) || bytes > quint64(file.size()) - offset) return Verdict::kEndsEarly;
        tagBytes += bytes;
    }
    const quint64 pixels = width <= quint64(kMaxPicturePixels) && height <= quint64(kMaxPicturePixels) ? width * height : 0;
    if (pixels > quint64(kMaxPicturePixels) || samples > 64) return Verdict::kWhole;  // refused for its size
    return tagBytes > (quint64{64} << 20) + 2 * 8 * pixels * samples ? Verdict::kTooMuch : Verdict::kWhole;
}

}  // namespace netcost::picture
