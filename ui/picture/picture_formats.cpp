// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_formats.h"

#include <QFileInfo>

#include "picture/formats/format_checks.h"
#include "picture/picture_completeness.h"

namespace netcost::picture {

namespace {

using namespace std::string_view_literals;

// One constant table drives the choice of format by name, the test of a file's first bytes and the
// Open dialog's patterns. pictureFormatFor picks a row by extension, and startsLike then compares
// the file with that row's signatures alone. The rows are static, so the pointers and the span
// handed out stay valid.
constexpr std::array<PictureFormat, 12> kFormats{{
    {"bmp", {"bmp"}, {}, {"BM"}, Decoder::kQt, bmpVerdict, nullptr},
    {"png", {"png"}, {}, {"\x89PNG\r\n\x1a\n"}, Decoder::kPng, pngVerdict, nullptr},
    {"jpeg", {"jpg", "jpeg", "jpe"}, {"jfif"}, {"\xFF\xD8"}, Decoder::kJpeg, nullptr, nullptr},
    {"gif", {"gif"}, {}, {"GIF87a", "GIF89a"}, Decoder::kQt, gifVerdict, gifDataCoversItsPixels},
    {"xpm", {}, {"xpm"}, {"/* XPM"}, Decoder::kQt, xpmVerdict, nullptr},
    {"pbm", {}, {"pbm"}, {"P1", "P2", "P3", "P4", "P5", "P6"}, Decoder::kQt, pnmVerdict, nullptr},
    {"pgm", {}, {"pgm"}, {"P1", "P2", "P3", "P4", "P5", "P6"}, Decoder::kQt, pnmVerdict, nullptr},
    {"ppm", {}, {"ppm"}, {"P1", "P2", "P3", "P4", "P5", "P6"}, Decoder::kQt, pnmVerdict, nullptr},
    {"ico", {}, {"ico"}, {"\0\0\1\0"sv, "\0\0\2\0"sv}, Decoder::kQt, icoVerdict, nullptr},
    {"icns", {}, {"icns"}, {"icns"}, Decoder::kQt, icnsVerdict, nullptr},
    {"cur", {}, {"cur"}, {"\0\0\1\0"sv, "\0\0\2\0"sv}, Decoder::kQt, icoVerdict, nullptr},
    {"tiff", {}, {"tif", "tiff"}, {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv}, Decoder::kTiff, tiffVerdict, nullptr},
}};

}  // namespace

bool PictureFormat::startsLike(QByteArrayView head) const {
    for (const std::string_view signature : signatures) {
        // Unused slots must be skipped: everything starts with an empty prefix, so any file would
        // match. The length is passed along because some signatures contain zero bytes.
        if (!signature.empty() && head.startsWith(QByteArrayView(signature.data(), qsizetype(signature.size()))))
            return true;
    }
    return false;
}

std::span<const PictureFormat> pictureFormats() { return kFormats; }

const PictureFormat* pictureFormatFor(const QString& fileName) {
    // Only what follows the last dot counts: "plan.old.PNG" gives "png".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    const auto named = [&](const std::array<std::string_view, 4>& extensions) {
        for (const std::string_view name : extensions) {
            // A name without an extension gives an empty string, which would equal an unused slot
            // and pick the first row.
            if (!name.empty() && extension == QLatin1StringView(name.data(), qsizetype(name.size()))) return true;
        }
        return false;
    };
    for (const PictureFormat& format : kFormats) {
        if (named(format.offered) || named(format.alsoRead)) return &format;
    }
    return nullptr;
}

QStringList openDialogPatterns() {
    QStringList patterns;
    for (const PictureFormat& format : kFormats) {
        // Only the offered names are listed: the jpeg row adds *.jpg, *.jpeg and *.jpe, but not
        // *.jfif.
        for (const std::string_view name : format.offered) {
            if (!name.empty()) patterns << QStringLiteral("*.") + QLatin1StringView(name.data(), qsizetype(name.size()));
        }
    }
    return patterns;
}

}  // namespace netcost::picture
