// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Lets an exception leave where nothing catches it, as the program's start
// has it handled: the first argument names the exception ("bad_alloc",
// "thread" for a thread that could not be started, "other"), and where
// ("noexcept": through a function that lets none through, "thread": out of
// a thread of its own); "started" as the third argument marks the start as
// over beforehand.
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "startup/start_up_memory.h"

namespace {

const char* kind = "";

[[noreturn]] void throwTheNamed() {
    if (std::strcmp(kind, "bad_alloc") == 0) throw std::bad_alloc();
    if (std::strcmp(kind, "thread") == 0)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    throw std::runtime_error("not a want of memory");
}

void throughNoexcept() noexcept { throwTheNamed(); }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) return 2;
    kind = argv[1];
    netcost::ui::endForWantOfMemoryWhenUncaught();
    if (argc > 3 && std::strcmp(argv[3], "started") == 0) netcost::ui::started();
    if (std::strcmp(argv[2], "thread") == 0) std::thread(throwTheNamed).join();
    else throughNoexcept();
    return 0;
}
