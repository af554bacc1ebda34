// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property of a fuzz target that failed: says which and stops the run, so
// that libFuzzer keeps the input as a crash and the regression runner fails.
#define FUZZ_CHECK(condition, detail)                                                         \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: %s failed: %s\n", __FILE__, __LINE__, #condition,    \
                         std::string(detail).c_str());                                         \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)
