// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// A million segments through the scenario driver, with material changes,
// price edits, errors and clears among them: the heap in use at the end is
// the heap in use after the first ten thousand.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>

#include "tools/scenario_runner.h"

namespace {

// Blocks and bytes handed out by operator new and not yet given back.
struct HeapInUse {
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
};
HeapInUse heapInUse;

// A size header in front of each block keeps the count exact.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    ++heapInUse.blocks;
    heapInUse.bytes += static_cast<std::int64_t>(size);
    return block + kHeader;
}

void release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    --heapInUse.blocks;
    heapInUse.bytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { release(pointer); }

namespace {

constexpr long kSegments = 1'000'000;
constexpr long kWarmUp = 10'000;

// The scenario, written as the driver reads it: one segment at a time, so
// that the input itself takes no memory. Notes the heap in use when the
// driver asks for the segment after the warm-up, and at the end.
class SegmentSource : public std::streambuf {
public:
    HeapInUse afterWarmUp, atEnd;

protected:
    int_type underflow() override {
        if (next_ >= kSegments) {
            if (next_++ == kSegments) atEnd = heapInUse;
            return traits_type::eof();
        }
        if (next_ == kWarmUp) afterWarmUp = heapInUse;
        chunk_ = next_ == 0 ? std::string("paste Edit1 2,5\npaste Edit2 3,75\n") : std::string();
        appendCommands(next_);
        ++next_;
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    void appendCommands(long k) {
        static const char* const kEvery1000[] = {
            "click Aluminium\npaste Edit2 12,5\ncolour 255\n", "click Optic\ntype Edit2 7.25\ncolour 0x80000005\n",
            "click Cuprum\n", "paste Edit1 x\n", "paste Edit1 2,5\n", "paste Edit5 0\n", "paste Edit5 96\n",
        };
        if (k % 1000 == 999) chunk_ += kEvery1000[(k / 1000) % 7];
        if (k % 100'000 == 99'999) chunk_ += "clear\nstate\n";
        const long x = (k * 7919) % 8000, y = (k * 104729) % 6000;
        chunk_ += "down left " + std::to_string(x) + ' ' + std::to_string(y) + "\nup left " +
                  std::to_string((x * 31 + 17) % 8000) + ' ' + std::to_string((y * 17 + 5) % 6000) + '\n';
    }

    long next_ = 0;
    std::string chunk_;
};

// Takes the transcript without keeping it, counting its lines by kind.
class TranscriptCounter : public std::streambuf {
public:
    long lines = 0, errors = 0;

protected:
    int_type overflow(int_type c) override {
        if (lineStart_ && c == 'l') ++lines;
        if (lineStart_ && c == 'e') ++errors;
        lineStart_ = c == '\n';
        return c;
    }

private:
    bool lineStart_ = true;
};

TEST(LongRun, AMillionSegmentsLeaveTheHeapAsAfterTheFirstTenThousand) {
    SegmentSource source;
    TranscriptCounter counter;
    std::istream input(&source);
    std::ostream transcript(&counter), errors(&counter);
    ASSERT_EQ(netcost::scenario::runScenario(input, transcript, errors), 0);

    EXPECT_EQ(counter.lines, kSegments);
    EXPECT_GT(counter.errors, 0);
    EXPECT_EQ(source.atEnd.blocks, source.afterWarmUp.blocks);
    EXPECT_LE(source.atEnd.bytes - source.afterWarmUp.bytes, 256) << "bytes in use grew";
}

}  // namespace
