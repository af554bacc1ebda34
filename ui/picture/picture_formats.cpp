/*
 * Picks a reader by a file's extension and tests whether its first bytes fit that reader. Both
 * functions use the same format names, so a name added to the table needs its own test below, or
 * its files pass unchecked.
 */
#include "picture_formats.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace netcost::picture {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 16> kReaders{{
    {"bmp", "bmp"},   {"png", "png"},   {"jpg", "jpeg"},  {"jpeg", "jpeg"},
    {"jpe", "jpeg"},  {"jfif", "jpeg"}, {"gif", "gif"},   {"xpm", "xpm"},
    {"pbm", "pbm"},   {"pgm", "pgm"},   {"ppm", "ppm"},   {"ico", "ico"},
    {"icns", "icns"}, {"cur", "cur"},   {"tif", "tiff"},  {"tiff", "tiff"},
}};

}  // namespace

QByteArray pictureFormatFor(const QString& fileName) {
    // Only what follows the last dot counts: plan.v2.PNG gives png. The table's suffixes must stay
    // lower case to match.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const auto& [suffix, format] : kReaders) {
        if (extension == QLatin1String(suffix)) return format;
    }
    return {};
}

bool startsLikeFormat(const QByteArray& format, QByteArrayView head) {
    // The length is explicit because some prefixes contain zero bytes: measured as a C string, the
    // icon prefix would be empty and match everything.
    const auto startsWith = [head](const char* prefix, qsizetype length) {
        return head.startsWith(QByteArrayView(prefix, length));
    };
    if (format == "bmp") return startsWith("BM", 2);
    if (format == "png") return startsWith("\x89PNG\r\n\x1a\n", 8);
    if (format == "jpeg") return startsWith("\xFF\xD8", 2);
    if (format == "gif") return startsWith("GIF87a", 6) || startsWith("GIF89a", 6);
    if (format == "xpm") return startsWith("/* XPM", 6);
    // The digit is not tied to the name: P6 passes for pbm too.
    if (format == "pbm" || format == "pgm" || format == "ppm")
        return head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6';
    if (format == "ico" || format == "cur") return startsWith("\0\0\1\0", 4) || startsWith("\0\0\2\0", 4);
    if (format == "icns") return startsWith("icns", 4);
    if (format == "tiff")
        return startsWith("II*\0", 4) || startsWith("MM\0*", 4) || startsWith("II+\0", 4) || startsWith("MM\0+", 4);
    return true;
}

}  // namespace netcost::picture
