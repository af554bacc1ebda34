// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <atomic>
#include <exception>
#include <stop_token>

namespace netcost::picture {

// What a long read tells the one who waits for it, and how that one stops
// it. The reader reports from the thread that decodes; the window reads and
// cancels from the thread that paints, so every member is atomic, and the
// cancel is a stop request that whoever waits on the reading thread can be
// woken by (a std::condition_variable_any given stopToken()).
class LoadProgress {
public:
    LoadProgress() = default;
    // Cancelled, too, once stop is asked to: the thread that reads is ending.
    explicit LoadProgress(const std::stop_token& stop) : follow_(stop, Cancel{stop_}) {}
    virtual ~LoadProgress() = default;
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    // How far the decode has come: done of total units (rows, scans, bytes:
    // whatever the reader counts).
    virtual void report(qint64 done, qint64 total) {
        total_.store(total > 0 ? total : 0, std::memory_order_relaxed);
        done_.store(done < 0 ? 0 : done, std::memory_order_relaxed);
    }

    // 0 to 1000; 0 while the reader has told nothing.
    int permille() const {
        const qint64 total = total_.load(std::memory_order_relaxed);
        const qint64 done = done_.load(std::memory_order_relaxed);
        if (total <= 0) return 0;
        return static_cast<int>(qBound(qint64{0}, done * 1000 / total, qint64{1000}));
    }

    void cancel() { stop_.request_stop(); }
    bool cancelled() const { return stop_.stop_requested(); }
    std::stop_token stopToken() const { return stop_.get_token(); }

    // Throws LoadCancelled once cancel has been called; readers call it
    // between rows or scans.
    void throwIfCancelled() const;

private:
    struct Cancel {
        std::stop_source source;
        void operator()() const { source.request_stop(); }
    };

    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::stop_source stop_;
    std::stop_callback<Cancel> follow_{std::stop_token(), Cancel{stop_}};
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
