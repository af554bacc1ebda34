// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIODevice>

#include "picture/load_progress.h"

namespace netcost::picture {

// The first `length` bytes of an open file, read through it as a device of
// their own: a reader given it sees the file end where the picture does,
// and cannot go on reading whatever follows.
class FilePrefix : public QIODevice {
public:
    FilePrefix(QIODevice& file, qint64 length);

    // Reports how far the reader has read to the progress; once it is
    // cancelled, every read fails (and stopped() is true).
    void watch(LoadProgress* progress) { progress_ = progress; }
    bool stopped() const { return stopped_; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return length_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file_;
    const qint64 length_;
    LoadProgress* progress_ = nullptr;
    bool stopped_ = false;
};

}  // namespace netcost::picture
