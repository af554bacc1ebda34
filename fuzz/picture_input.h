// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The input of the picture fuzz targets: the first byte picks one of the
// loader's extensions, the rest is the file, written to a folder of the
// process's own that goes when it ends. Two escapes in the rest stand for
// long files without holding them (the inputs stay within -max_len):
//   7F 7F 'H' n2 n1 n0          a hole of (n + 1) x 4 KiB, nothing on disk
//   7F 7F 'R' k n2 n1 n0 B...   the k + 1 bytes B repeated n + 1 times
// (n big-endian, 24 bits). The file ends at 16 GiB; repeats write 64 MiB at
// most (a compressed stream or a run of chunks that stands for tens of
// megabytes of real bytes), holes go on to that length. Any other 7F 7F is
// taken as it is.
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "fuzz/fuzz_check.h"
#include "picture/picture_formats.h"
#include "picture/picture_reader.h"

namespace fuzz {

// The loader's extensions, row by row of its table of formats. A format
// added at the table's end changes the extension only of the inputs whose
// first byte is the old count or more.
inline const std::vector<std::string>& extensions() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const netcost::picture::PictureFormat& format : netcost::picture::pictureFormats()) {
            for (const auto* names : {&format.offered, &format.alsoRead}) {
                for (const std::string_view name : *names) {
                    if (!name.empty()) list.emplace_back(name);
                }
            }
        }
        return list;
    }();
    return all;
}

inline std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

inline void removeFolder() { std::filesystem::remove_all(folder()); }

// The application lives until the process ends: Qt's own statics are gone
// by the time a static destructor would run.
inline void startPictureTarget(int* argc, char*** argv, const char* name) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    folder() = std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder());
    std::atexit(removeFolder);
}

inline constexpr qint64 kMostFileLength = qint64{16} << 30;
inline constexpr qint64 kMostRepeatedBytes = qint64{64} << 20;

// Writes the bytes to the file, expanding the escapes.
inline void writeExpanded(QFile& file, const std::uint8_t* data, std::size_t size) {
    qint64 repeated = 0;
    std::size_t literal = 0;  // start of the bytes not yet written as they are
    const auto flush = [&](std::size_t upTo) {
        if (upTo > literal) file.write(reinterpret_cast<const char*>(data + literal), static_cast<qint64>(upTo - literal));
    };
    std::size_t i = 0;
    while (i + 6 <= size) {
        if (data[i] != 0x7F || data[i + 1] != 0x7F || (data[i + 2] != 'H' && data[i + 2] != 'R')) {
            ++i;
            continue;
        }
        const bool hole = data[i + 2] == 'H';
        const std::size_t head = hole ? 6 : 7;
        if (i + head > size) break;
        const std::uint8_t* n = data + i + (hole ? 3 : 4);
        const qint64 count = (qint64{n[0]} << 16 | qint64{n[1]} << 8 | n[2]) + 1;
        flush(i);
        if (hole) {
            file.seek(qMin(file.pos() + count * 4096, kMostFileLength));
            i += head;
        } else {
            const std::size_t length = std::min<std::size_t>(std::size_t{data[i + 3]} + 1, size - i - head);
            const QByteArray chunk(reinterpret_cast<const char*>(data + i + head), static_cast<qsizetype>(length));
            for (qint64 r = 0; r < count && repeated < kMostRepeatedBytes && file.pos() < kMostFileLength; ++r) {
                file.write(chunk);
                repeated += chunk.size();
            }
            i += head + length;
        }
        literal = i;
    }
    flush(size);
    if (file.size() < file.pos()) file.resize(file.pos());
}

// Writes the input's file; its extension is returned through `extension`.
inline QString writeInput(const std::uint8_t* data, std::size_t size, const char*& extension) {
    extension = extensions()[data[0] % extensions().size()].c_str();
    const QString path = QString::fromStdString((folder() / "input.").string()) + QLatin1String(extension);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    writeExpanded(file, data + 1, size - 1);
    return path;
}

// Whether the file's header announces no more than `pixels` (or nothing
// the reader can tell). The fuzzers hold a read to the memory and time of
// its announced picture: real pictures of hundreds of megapixels, which
// holes make cheap to stand for, would pass those limits without a fault.
inline bool announcesAtMost(const QString& path, qint64 pixels) {
    try {
        netcost::picture::PictureReader reader(path);
        const QSize size = reader.size();
        return !size.isValid() || qint64{size.width()} * size.height() <= pixels;
    } catch (const netcost::HandlerError&) {
        return true;
    }
}

inline constexpr qint64 kMostFuzzedPixels = 16'000'000;

}  // namespace fuzz
