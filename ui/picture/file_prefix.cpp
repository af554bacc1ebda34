// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/file_prefix.h"

namespace netcost::picture {

FilePrefix::FilePrefix(QIODevice& file, qint64 length) : file_(file), length_(length) {
    open(QIODevice::ReadOnly);
}

qint64 FilePrefix::readData(char* data, qint64 maxSize) {
    if (progress_) {
        if (progress_->cancelled()) stopped_ = true;
        // stopped_ is never cleared here, so one cancel fails every later watched read.
        if (stopped_) return -1;
        progress_->report(pos(), length_);
    }
    const qint64 left = length_ - pos();
    if (left <= 0) return 0;
    // The file keeps its own position, which other users of it may have moved.
    if (file_.pos() != pos() && !file_.seek(pos())) return -1;
    // With length_ 100 at position 90, a request for 64 bytes asks for 10.
    return file_.read(data, qMin(maxSize, left));
}

}  // namespace netcost::picture
