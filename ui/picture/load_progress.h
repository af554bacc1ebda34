// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace netcost::picture {

// What a long read tells the one who waits for it, and how that one stops
// it. The reader reports from the thread that decodes; the window reads and
// cancels from the thread that paints, so every member is atomic.
class LoadProgress {
public:
    virtual ~LoadProgress() = default;

    // How far the decode has come: done of total units (rows, scans, bytes:
    // whatever the reader counts).
    void report(qint64 done, qint64 total) {
        total_.store(total > 0 ? total : 0, std::memory_order_relaxed);
        done_.store(done < 0 ? 0 : done, std::memory_order_relaxed);
        reported();
    }

    // 0 to 1000; 0 while the reader has told nothing.
    int permille() const {
        const qint64 total = total_.load(std::memory_order_relaxed);
        const qint64 done = done_.load(std::memory_order_relaxed);
        if (total <= 0) return 0;
        return static_cast<int>(qBound(qint64{0}, done * 1000 / total, qint64{1000}));
    }

    void cancel() {
        cancelled_.store(true, std::memory_order_relaxed);
        wake();
    }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // Blocks the calling thread until cancel is called or also() holds, for
    // at most bound; tells whether either came. A read that must wait for
    // something (a test's held-back reader) waits here, so that a cancel
    // wakes it at once.
    template <typename Condition>
    bool waitUntilCancelledOr(std::chrono::milliseconds bound, Condition also) {
        std::unique_lock lock(waiting_);
        return woken_.wait_for(lock, bound, [&] { return cancelled() || also(); });
    }
    bool waitUntilCancelled(std::chrono::milliseconds bound) {
        return waitUntilCancelledOr(bound, [] { return false; });
    }

    // Wakes waitUntilCancelledOr without cancelling, to look at its
    // condition again once it may hold.
    void wake() {
        const std::lock_guard lock(waiting_);
        woken_.notify_all();
    }

    // Throws LoadCancelled once cancel has been called; readers call it
    // between rows or scans.
    void throwIfCancelled() const;

protected:
    // Called on the reading thread after each report, before the reader
    // looks at the cancel again; a test stops the read at a step it chooses.
    virtual void reported() {}

private:
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> cancelled_{false};
    std::mutex waiting_;
    std::condition_variable woken_;
};

// A read that its LoadProgress stopped. Not a failure: nothing is reported.
class LoadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "the load was stopped"; }
};

inline void LoadProgress::throwIfCancelled() const {
    if (cancelled()) throw LoadCancelled();
}

}  // namespace netcost::picture
