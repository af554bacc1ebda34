// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "picture/load_progress.h"

namespace netcost::test {

// Holds a read back until its load is cancelled or the test lets it go,
// so that the read is long on any machine; either wakes it at once.
class ReadHold {
public:
    // On the reading thread: waits for the cancel or the release, for at
    // most bound (only so that a failing test ends). True when either came.
    bool wait(const picture::LoadProgress& progress, std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        woken_.wait_for(lock, progress.stopToken(), bound, [this] { return released_; });
        return released_ || progress.cancelled();
    }

    void release() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        woken_.notify_all();
    }

    // Holds the next read again.
    void reset() {
        const std::lock_guard lock(mutex_);
        released_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable_any woken_;
    bool released_ = false;
};

}  // namespace netcost::test
