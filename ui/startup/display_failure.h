// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace netcost::ui {

// From its making until connected(): when the application cannot open its
// display (no display, a display that does not answer), which Qt answers by
// aborting, the program writes one line on standard error that says so and
// ends with exit status 1. Qt's messages meanwhile are held back, and passed
// on as usual once connected.
class DisplayFailureExit {
public:
    DisplayFailureExit();
    ~DisplayFailureExit() { connected(); }
    DisplayFailureExit(const DisplayFailureExit&) = delete;
    DisplayFailureExit& operator=(const DisplayFailureExit&) = delete;

    // The application has its display.
    void connected();

private:
    bool watching_ = true;
};

}  // namespace netcost::ui
