// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif

namespace netcost::test {

// The bytes the process has read from files so far, in megabytes; -1 when
// the system does not tell. Allocates nothing: it is also asked with next
// to no memory left.
inline long bytesReadMegabytes() {
#if defined(_WIN32)
    IO_COUNTERS counters{};
    if (!GetProcessIoCounters(GetCurrentProcess(), &counters)) return -1;
    return static_cast<long>(counters.ReadTransferCount / (1024 * 1024));
#else
    char text[4096] = {};
    const int io = ::open("/proc/self/io", O_RDONLY);
    if (io < 0) return -1;
    const ssize_t length = ::read(io, text, sizeof text - 1);
    ::close(io);
    if (length <= 0) return -1;
    const char* line = std::strstr(text, "rchar:");
    if (!line) return -1;
    return static_cast<long>(std::strtoll(line + 6, nullptr, 10) / (1024 * 1024));
#endif
}

}  // namespace netcost::test
