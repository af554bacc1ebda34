#pragma once

// The input of the picture fuzz targets: the first byte picks one of the
// loader's extensions, the rest is the file, written to a folder of the
// process's own that goes when it ends.
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_check.h"

namespace fuzz {

inline constexpr const char* kExtensions[] = {"bmp", "png", "jpg", "jpeg", "jpe", "jfif", "gif", "xpm",
                                              "pbm", "pgm", "ppm", "ico", "icns", "cur", "tif", "tiff"};
inline constexpr std::size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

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

// Writes the input's file; its extension is returned through `extension`.
inline QString writeInput(const std::uint8_t* data, std::size_t size, const char*& extension) {
    extension = kExtensions[data[0] % kExtensionCount];
    const QString path = QString::fromStdString((folder() / "input.").string()) + QLatin1String(extension);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    return path;
}

}  // namespace fuzz
