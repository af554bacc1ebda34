// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/print_system_answer.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace netcost::ui {

namespace {

// The statuses of the print protocol from which on a request has failed,
// and the two that the library gives when it cannot reach the server.
constexpr int kFirstFailure = 0x0400;
constexpr int kInternalError = 0x0500;
constexpr int kServiceUnavailable = 0x0503;

}  // namespace

bool PrintSystemRefusal::serverUnreachable() const { return status == kInternalError || status == kServiceUnavailable; }

std::optional<PrintSystemRefusal> lastPrintSystemRefusal() {
#if defined(__linux__)
    // Only a library already loaded, by Qt's print support, is asked: one
    // that was never loaded was never sent a job.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return std::nullopt;
    using Status = int (*)();
    using Words = const char* (*)();
    const auto status = reinterpret_cast<Status>(dlsym(library, "cupsLastError"));
    const auto words = reinterpret_cast<Words>(dlsym(library, "cupsLastErrorString"));
    std::optional<PrintSystemRefusal> refusal;
    if (status && words && status() >= kFirstFailure) {
        const char* said = words();
        refusal = PrintSystemRefusal{status(), said ? said : ""};
    }
    dlclose(library);
    return refusal;
#else
    return std::nullopt;
#endif
}

}  // namespace netcost::ui
