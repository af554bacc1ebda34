// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <thread>

namespace netcost::ui {

// Reads the desktop's font configuration in the background, where the
// platform has one to read, while the application connects to the display.
// Join it before the first text is measured.
// Measured gain (bench/run's start-up, medians of 41-151 launches): first frame 4-18 ms sooner.
class FontConfigurationPrefetch {
public:
    FontConfigurationPrefetch();
    FontConfigurationPrefetch(const FontConfigurationPrefetch&) = delete;
    FontConfigurationPrefetch& operator=(const FontConfigurationPrefetch&) = delete;

    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::jthread thread_;  // joined when it goes, too
};

}  // namespace netcost::ui
