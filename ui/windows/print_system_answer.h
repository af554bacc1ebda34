// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace netcost::ui {

// What the print system last said on this thread about a request, when it
// refused one: its status and its own words. Empty when the last request
// succeeded, or when no print system library is in the program (nothing was
// sent to one). Qt hands a finished page to CUPS on the thread that ends the
// print job and keeps CUPS's answer to itself; asked right after the job has
// ended, this is that answer.
struct PrintSystemRefusal {
    int status = 0;
    std::string message;
    // The library could not reach the print server at all.
    bool serverUnreachable() const;
};

std::optional<PrintSystemRefusal> lastPrintSystemRefusal();

}  // namespace netcost::ui
