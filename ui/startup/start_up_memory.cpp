// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/start_up_memory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

namespace netcost::ui {

namespace {

std::atomic<bool> starting{true};
std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void endUncaught() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            endForWantOfMemory(starting);
        } catch (const std::system_error& error) {
            // A thread that could not be started: no room for its stack.
            if (error.code() == std::errc::resource_unavailable_try_again) endForWantOfMemory(starting);
        } catch (...) {
        }
    }
    previousTerminate ? previousTerminate() : std::abort();
    std::abort();
}

}  // namespace

void endForWantOfMemory(bool startingNow) {
    // Nothing is allocated on the way out.
    std::fputs(startingNow ? "netcost: not enough memory to start\n" : "netcost: out of memory\n", stderr);
    std::fflush(nullptr);
    std::_Exit(1);
}

void endForWantOfMemoryWhenUncaught() { previousTerminate = std::set_terminate(endUncaught); }

void started() { starting = false; }

bool stillStarting() { return starting; }

}  // namespace netcost::ui
