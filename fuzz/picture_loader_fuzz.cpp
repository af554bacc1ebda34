// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The picture loader on any bytes, under each of its extensions: the first
// byte picks the extension, the rest is the file. Checks that it gives a
// plain 32-bit bitmap within the size limit, or the error for the error box
// with a message; never a crash, a hang or a runaway allocation (libFuzzer's
// -timeout and -rss_limit_mb watch those).
#include <QImage>

#include <cstring>

#include "core/errors.h"
#include "fuzz/picture_input.h"
#include "picture/picture_loader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startPictureTarget(argc, argv, "netcost-picture-loader-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* extension = nullptr;
    const QString path = fuzz::writeInput(data, size, extension);
    if (!fuzz::announcesAtMost(path, fuzz::kMostFuzzedPixels)) return 0;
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
