// The picture loader on any bytes, under each of its extensions: the first
// byte picks the extension, the rest is the file. Checks that it gives a
// plain 32-bit bitmap within the size limit, or the error for the error box
// with a message; never a crash, a hang or a runaway allocation (libFuzzer's
// -timeout and -rss_limit_mb watch those).
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "errors.h"
#include "fuzz_check.h"
#include "picture_loader.h"

namespace {

constexpr const char* kExtensions[] = {"bmp", "png", "jpg", "jpeg", "jpe", "jfif", "gif", "xpm",
                                       "pbm", "pgm", "ppm", "ico", "icns", "cur", "tif", "tiff"};
constexpr std::size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

std::filesystem::path folder;

void removeFolder() { std::filesystem::remove_all(folder); }

}  // namespace

// The application lives until the process ends: Qt's own statics are gone
// by the time a static destructor would run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(*argc, *argv);
    folder = std::filesystem::temp_directory_path() / ("netcost-picture-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* extension = kExtensions[data[0] % kExtensionCount];
    const QString path = QString::fromStdString((folder / "input.").string()) + QLatin1String(extension);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }
    try {
        const QImage picture = netcost::picture::loadPicture(path);
        FUZZ_CHECK(!picture.isNull(), extension);
        FUZZ_CHECK(picture.format() == QImage::Format_RGB32, extension);
        FUZZ_CHECK(qint64{picture.width()} * picture.height() <= netcost::picture::kMaxPicturePixels, extension);
    } catch (const netcost::HandlerError& error) {
        FUZZ_CHECK(std::strlen(error.what()) > 0, extension);
    }
    return 0;
}
