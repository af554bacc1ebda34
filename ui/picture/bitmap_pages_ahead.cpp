// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/bitmap_pages_ahead.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace netcost::picture {

namespace {

// How far ahead of the decoder the pages are made, and how many are made at
// a time: the making holds the address space for reading, and a short step
// keeps another thread's allocation from waiting long behind it.
constexpr std::uintptr_t kAhead = BitmapPagesAhead::kMostAhead;
constexpr std::uintptr_t kStep = std::uintptr_t{1} << 20;
// Below this the thread saves about what its start and stop cost.
constexpr qsizetype kLeast = qsizetype{16} << 20;
// How long the thread waits for the decoder when it is far enough ahead.
constexpr std::chrono::microseconds kWait{500};

}  // namespace

BitmapPagesAhead::BitmapPagesAhead(QImage& bitmap) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bitmap.isNull() || bitmap.sizeInBytes() < kLeast) return;
    try {
        thread_ = std::jthread([this, bits = bitmap.bits(), stride = bitmap.bytesPerLine(),
                                height = bitmap.height()](std::stop_token stop) {
            makePages(std::move(stop), bits, stride, height);
        });
    } catch (const std::system_error&) {  // no thread: the decoder makes the pages
    }
#else
    Q_UNUSED(bitmap);
#endif
}

BitmapPagesAhead::~BitmapPagesAhead() = default;  // the jthread asks its thread to stop and joins it

void BitmapPagesAhead::makePages(std::stop_token stop, uchar* bits, qsizetype stride, int height) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bits);
    const std::uintptr_t end = start + static_cast<std::uintptr_t>(stride) * static_cast<std::uintptr_t>(height);
    std::uintptr_t made = start & ~(page - 1);  // the first page, which the bitmap shares with what lies before it
    while (made < end && !stop.stop_requested()) {
        const std::uintptr_t done =
            start + static_cast<std::uintptr_t>(stride) * static_cast<std::uintptr_t>(rowsDone_.load(std::memory_order_relaxed));
        // Whole pages: the next step starts on a page's boundary.
        const std::uintptr_t until = (std::min({end, done + kAhead, made + kStep}) + page - 1) & ~(page - 1);
        if (until <= made) {
            std::this_thread::sleep_for(kWait);
            continue;
        }
        // Makes the pages as a write would, without writing: the decoder's
        // rows stay as they are. A system that cannot do so is left alone.
        if (madvise(reinterpret_cast<void*>(made), until - made, MADV_POPULATE_WRITE) != 0) return;
        made = until;
    }
#else
    Q_UNUSED(stop);
    Q_UNUSED(bits);
    Q_UNUSED(stride);
    Q_UNUSED(height);
#endif
}

}  // namespace netcost::picture
