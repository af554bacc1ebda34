// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <cstdint>
#include <cstring>

namespace netcost::picture {

// What a format's check finds of a file: whole as far as it can tell, ending
// before the data its headers announce, or holding more than its picture can
// use.
enum class Verdict { kWhole, kEndsEarly, kTooMuch };

// The bytes of the open file, read on demand through a small window: the
// checks look at headers and structure, never at the whole file. The size
// is the one the file had when it was opened; a byte that can no longer be
// read there (the file was shortened meanwhile) reads as 0 and marks the
// file as shortened.
class FileBytes {
public:
    explicit FileBytes(QIODevice& file) : file_(file), size_(file.size()) {}

    qint64 size() const { return size_; }
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && count >= 0 && count <= size_ && pos <= size_ - count; }
    unsigned at(qint64 pos) const {
        if (pos < windowStart_ || pos >= windowStart_ + window_.size()) load(pos);
        const qint64 offset = pos - windowStart_;
        if (offset < 0 || offset >= window_.size()) {
            shortened_ = true;
            return 0;
        }
        return static_cast<unsigned char>(window_[offset]);
    }
    unsigned le16(qint64 pos) const { return at(pos) | at(pos + 1) << 8; }
    unsigned be16(qint64 pos) const { return at(pos) << 8 | at(pos + 1); }
    std::uint32_t be32(qint64 pos) const { return std::uint32_t{be16(pos)} << 16 | be16(pos + 2); }
    std::uint32_t le32(qint64 pos) const { return le16(pos) | std::uint32_t{le16(pos + 2)} << 16; }
    // Copies count bytes from pos, all of which the file has.
    void copy(qint64 pos, qint64 count, unsigned char* out) const {
        while (count > 0) {
            if (pos < windowStart_ || pos >= windowStart_ + window_.size()) load(pos);
            const qint64 offset = pos - windowStart_;
            if (offset < 0 || offset >= window_.size()) {
                shortened_ = true;
                std::memset(out, 0, static_cast<std::size_t>(count));
                return;
            }
            const qint64 n = qMin(count, window_.size() - offset);
            std::memcpy(out, window_.constData() + offset, static_cast<std::size_t>(n));
            out += n;
            pos += n;
            count -= n;
        }
    }
    bool startsWith(QByteArrayView prefix) const {
        if (!has(0, prefix.size())) return false;
        for (qsizetype i = 0; i < prefix.size(); ++i)
            if (at(i) != static_cast<unsigned char>(prefix[i])) return false;
        return true;
    }
    bool shortened() const { return shortened_; }

private:
    // A jump reads a small window; reading on past its end, within its
    // length, doubles it, so that a walk through all of the data reads it
    // in large blocks.
    static constexpr qint64 kLeastWindow = 512;
    static constexpr qint64 kMostWindow = qint64{1} << 20;

    void load(qint64 pos) const {
        const qint64 windowEnd = windowStart_ + window_.size();
        const bool readingOn = !window_.isEmpty() && pos >= windowEnd && pos < windowEnd + windowLength_;
        windowLength_ = readingOn ? qMin(windowLength_ * 2, kMostWindow) : kLeastWindow;
        windowStart_ = readingOn ? pos : pos - pos % kLeastWindow;
        window_.clear();
        if (pos < 0 || pos >= size_ || !file_.seek(windowStart_)) return;
        window_ = file_.read(qMin(windowLength_, size_ - windowStart_));
    }

    QIODevice& file_;
    const qint64 size_;
    mutable qint64 windowStart_ = 0;
    mutable qint64 windowLength_ = kLeastWindow;
    mutable QByteArray window_;
    mutable bool shortened_ = false;
};

}  // namespace netcost::picture
