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
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const auto& [suffix, format] : kReaders) {
        if (extension == QLatin1String(suffix)) return format;
    }
    return {};
}

}  // namespace netcost::picture
