// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The open dialog's preview on any bytes, under each of the loader's
// extensions (the first byte picks it, the rest is the file). It never
// fails: a preview fits its square, or there is none; a picture that the
// loader opens, whose size its header gives and that is small enough to
// preview has one, of the same shape. No crash, hang or runaway allocation (libFuzzer watches those).
#include <QImage>

#include <cstdlib>

#include "core/errors.h"
#include "fuzz/picture_input.h"
#include "picture/picture_loader.h"
#include "picture/picture_preview.h"

namespace {

constexpr int kSide = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startPictureTarget(argc, argv, "netcost-picture-preview-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* extension = nullptr;
    const QString path = fuzz::writeInput(data, size, extension);
    const netcost::picture::Preview preview = netcost::picture::previewPicture(path, kSide);
    if (!preview.picture.isNull()) {
        FUZZ_CHECK(preview.picture.width() <= kSide && preview.picture.height() <= kSide, extension);
        FUZZ_CHECK(preview.size.isValid(), extension);
    }
    if (!fuzz::announcesAtMost(path, fuzz::kMostFuzzedPixels)) return 0;
    QImage opened;
    try {
        opened = netcost::picture::loadPicture(path);
    } catch (const netcost::HandlerError&) {
        return 0;
    }
    if (!preview.size.isValid() || qint64{opened.width()} * opened.height() > netcost::picture::kMostPreviewPixels)
        return 0;
    FUZZ_CHECK(!preview.picture.isNull(), extension);
    const bool wide = opened.width() >= opened.height();
    FUZZ_CHECK(preview.picture.width() == preview.picture.height() ||
                   (preview.picture.width() > preview.picture.height()) == wide,
               extension);
    return 0;
}
