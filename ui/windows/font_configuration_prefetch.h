#pragma once

#include <thread>

namespace netcost::ui {

// Reads the desktop's font configuration in the background, where the
// platform has one to read, while the application connects to the display.
// Join it before the first text is measured.
// Measured (bench/run's start-up method, launches alternated): the first
// frame 4-18 ms sooner, at 2 ms more CPU time (medians of 41-151 launches).
class FontConfigurationPrefetch {
public:
    FontConfigurationPrefetch();
    ~FontConfigurationPrefetch() { join(); }
    FontConfigurationPrefetch(const FontConfigurationPrefetch&) = delete;
    FontConfigurationPrefetch& operator=(const FontConfigurationPrefetch&) = delete;

    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace netcost::ui
