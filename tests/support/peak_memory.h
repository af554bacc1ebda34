// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif

namespace netcost::test {

// The most memory the process has held so far, in megabytes. On Linux the
// high-water mark of its own memory (VmHWM), not getrusage's, which a
// process started by another keeps from before its exec: a child of a test
// that had built a large file would start at the parent's size. Allocates
// nothing: it is also asked with next to no memory left.
inline long peakMegabytes() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / (1024 * 1024));
#else
    char text[8192] = {};
    const int status = ::open("/proc/self/status", O_RDONLY);
    if (status < 0) return -1;
    const ssize_t length = ::read(status, text, sizeof text - 1);
    ::close(status);
    if (length <= 0) return -1;
    const char* line = std::strstr(text, "VmHWM:");
    if (!line) return -1;
    return std::strtol(line + 6, nullptr, 10) / 1024;
#endif
}

}  // namespace netcost::test
