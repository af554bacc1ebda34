// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/picture_completeness.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QtEndian>

#include "picture/formats/gif_check.h"
#include "picture/load_progress.h"

namespace netcost::picture {

namespace {

// The codes of a GIF image's LZW data, read across its sub-blocks, least
// significant bit first. The data is gathered from its blocks a few
// hundred kilobytes at a time: a large picture's data is walked at the
// speed of memory.
class LzwCodes {
public:
    LzwCodes(const FileBytes& file, qint64 firstBlock, const LoadProgress* progress)
        : file_(file), block_(firstBlock), progress_(progress) {
        data_.reserve(kGather);
    }

    // The next code of the given width, or -1 when the data ends first.
    int next(int width) {
        if (bitCount_ < width) {
            if (data_.size() - at_ >= 8) {  // as many whole bytes as fit, nearly always
                std::uint64_t eight = 0;
                std::memcpy(&eight, data_.data() + at_, 8);
                // The bits of a byte that do not all fit are taken again,
                // the same, by the next refill.
                bits_ |= qFromLittleEndian(eight) << bitCount_;
                at_ += static_cast<std::size_t>((63 - bitCount_) >> 3);
                bitCount_ |= 56;
            } else {
                while (bitCount_ < width) {
                    if (at_ == data_.size() && !gather()) return -1;
                    bits_ |= std::uint64_t{data_[at_++]} << bitCount_;
                    bitCount_ += 8;
                }
            }
        }
        const int code = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

private:
    static constexpr std::size_t kGather = 1024 * 1024;

    // The data of the next blocks; false at the terminator, the file's end
    // or a cancel.
    bool gather() {
        data_.clear();
        at_ = 0;
        if (progress_ && progress_->cancelled()) return false;
        while (!ended_ && data_.size() + 255 <= kGather) {
            if (!file_.has(block_, 1) || file_.at(block_) == 0) {
                ended_ = true;
                break;
            }
            const unsigned length = file_.at(block_);
            const qint64 available = qMin<qint64>(length, qMax<qint64>(file_.size() - block_ - 1, 0));
            const std::size_t start = data_.size();
            data_.resize(start + static_cast<std::size_t>(available));
            file_.copy(block_ + 1, available, data_.data() + start);
            if (available < length) ended_ = true;
            block_ += 1 + length;
        }
        return !data_.empty();
    }

    const FileBytes& file_;
    qint64 block_;
    const LoadProgress* progress_;
    std::vector<unsigned char> data_;
    std::size_t at_ = 0;
    bool ended_ = false;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
};

// Whether the LZW data starting at pos (its minimum code size) yields at
// least `pixels` pixels. Only the lengths of the strings are followed, not
// their colours. Data that breaks the rules counts as enough: the reader
// judges it. A cancel ends the data.
bool yieldsPixels(const FileBytes& file, qint64 pos, qint64 pixels, const LoadProgress* progress) {
    if (!file.has(pos, 1)) return false;
    const int minimum = static_cast<int>(file.at(pos));
    if (minimum < 1 || minimum > 11) return true;
    const int clear = 1 << minimum;
    const int end = clear + 1;
    std::array<std::uint32_t, 4096> length{};
    for (int i = 0; i < clear; ++i) length[i] = 1;

    LzwCodes codes(file, pos + 1, progress);
    int width = minimum + 1;
    int next = end + 1;
    std::uint32_t previous = 0;  // the length of the last code's string; 0 after a clear
    qint64 produced = 0;
    while (produced < pixels) {
        const int code = codes.next(width);
        if (code < 0 || code == end) return false;
        if (code == clear) {
            width = minimum + 1;
            next = end + 1;
            previous = 0;
            continue;
        }
        if (code > next || (code == next && previous == 0)) return true;
        const std::uint32_t added = previous + 1;
        // A code's own entry is read before it is made.
        const std::uint32_t string = code < next ? length[code] : added;
        produced += string;
        if (previous != 0 && next < 4096) {
            length[next++] = added;
            if (next == 1 << width && width < 12) ++width;
        }
        previous = string;
    }
    return true;
}

}  // namespace

bool gifDataCoversItsPixels(QIODevice& data, const LoadProgress* progress) {
    const FileBytes file(data);
    qint64 end = file.size();
    GifImage image;
    if (gifVerdict(file, end, image) != Verdict::kWhole) return false;  // not the file that was judged
    const bool covered = image.data < 0 || yieldsPixels(file, image.data, image.pixels, progress);
    return covered && !file.shortened();
}

}  // namespace netcost::picture
