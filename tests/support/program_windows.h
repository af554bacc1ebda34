// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "core/error_report.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

namespace netcost::test {

// The program's three windows, made as at start and reachable through their
// globals, as the menu commands reach them. They go, with the globals, in the
// reverse order.
struct ProgramWindows {
    std::unique_ptr<TForm1> window;
    std::unique_ptr<TForm2> about;
    std::unique_ptr<TForm3> rename;

    explicit ProgramWindows(ErrorReporter& reporter)
        : window(std::make_unique<TForm1>(reporter)),
          about(std::make_unique<TForm2>()),
          rename(std::make_unique<TForm3>()) {
        Form1 = window.get();
        Form2 = about.get();
        Form3 = rename.get();
    }

    ~ProgramWindows() {
        rename.reset();
        about.reset();
        window.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
};

}  // namespace netcost::test
