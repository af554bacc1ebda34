// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_completeness.h"

#include <QIODevice>

#include "picture/formats/file_bytes.h"
#include "picture/picture_formats.h"

namespace netcost::picture {

// Runs the format's check, if it has one, and folds the verdict into a byte count or a negative
// code.
qint64 pictureExtent(const PictureFormat& format, QIODevice& data) {
    const FileBytes file(data);
    qint64 end = file.size();
    const Verdict verdict = format.check ? format.check(file, end) : Verdict::kWhole;
    // A file that shrank meanwhile ends early whatever the verdict.
    if (verdict == Verdict::kEndsEarly || file.shortened()) return kEndsEarly;
    return verdict == Verdict::kTooMuch ? kHoldsTooMuch : end;
}

}  // namespace netcost::picture
