// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

#include "picture/load_progress.h"

namespace netcost::picture {

// A read on a thread of its own. The progress it reports and the cancel it
// looks at are shared with the thread that started it; what the read ended
// with (its result, a stop, or the exception it threw) is taken back with
// take(). However the starting thread leaves, the read is stopped and its
// thread joined when the LoadThread goes. A thread that cannot be started
// throws std::system_error from the constructor, as std::thread does.
template <typename Result>
class LoadThread {
public:
    // read(LoadProgress&) runs on the new thread, then ended(), whatever
    // the read ended with.
    template <typename Read, typename Ended>
    LoadThread(Read read, Ended ended)
        : thread_([this, read = std::move(read), ended = std::move(ended)](const std::stop_token& stop) mutable {
              const std::stop_callback forward(stop, [this] { progress_.cancel(); });
              try {
                  result_.emplace(read(progress_));
              } catch (const LoadCancelled&) {
                  result_.reset();
              } catch (...) {
                  failure_ = std::current_exception();
              }
              ended();
          }) {}

    LoadThread(const LoadThread&) = delete;
    LoadThread& operator=(const LoadThread&) = delete;

    const LoadProgress& progress() const { return progress_; }
    void cancel() {
        progress_.cancel();
        thread_.request_stop();
    }

    // Waits for the read to end; its result, or nothing when it was
    // stopped; rethrows here what it threw.
    std::optional<Result> take() {
        thread_.join();
        if (failure_) std::rethrow_exception(failure_);
        return std::move(result_);
    }

private:
    LoadProgress progress_;
    std::optional<Result> result_;
    std::exception_ptr failure_;
    std::jthread thread_;  // the last member: started once the others are, and joined before they go
};

}  // namespace netcost::picture
