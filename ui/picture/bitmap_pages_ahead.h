// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

#include <atomic>
#include <cstddef>
#include <thread>

namespace netcost::picture {

// Makes the memory pages of a new bitmap on a thread of its own, a little
// ahead of a decoder that fills the bitmap from its top row down: the
// kernel clears a fresh page when it is first written, and for a
// 100-megapixel bitmap that took 0.1-0.2 s of the decoding thread's time
// (bench/README.md). The pages are made without writing to them (what the
// decoder has written stays as it is), and never more than a few rows'
// worth ahead of the rows done, so that a file refused half-way has taken
// no more memory than before. Where the system cannot make pages so, or no
// thread can be had, the decoder makes them itself, as before.
class BitmapPagesAhead {
public:
    // The most memory made beyond the rows done.
    static constexpr std::size_t kMostAhead = std::size_t{32} << 20;

    explicit BitmapPagesAhead(QImage& bitmap);
    // Stops the thread and waits for it: at most the pages it is making.
    ~BitmapPagesAhead();
    BitmapPagesAhead(const BitmapPagesAhead&) = delete;
    BitmapPagesAhead& operator=(const BitmapPagesAhead&) = delete;

    // The decoder has written its rows up to this one.
    void rowsDone(int rows) { rowsDone_.store(rows, std::memory_order_relaxed); }

private:
    void makePages(std::stop_token stop, uchar* bits, qsizetype stride, int height);

    std::atomic<int> rowsDone_{0};
    std::jthread thread_;
};

}  // namespace netcost::picture
