#pragma once

#include <QProxyStyle>

#include <functional>
#include <thread>

namespace netcost::ui {

// The style of the whole program, with one difference from the platform's:
// the menu bar's overflow button gets an icon drawn on demand, so that
// building the menu bar does not load the image-format plugins before the
// window is first shown.
class QuickStartStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Reads the desktop's font configuration in the background, where the
// platform has one to read, while the application connects to the display.
// Join it before the first text is measured.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader() { join(); }
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace netcost::ui
