// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

namespace netcost::ui {

// The style of the whole program, with one difference from the platform's:
// the menu bar's overflow button gets an icon drawn on demand, so that
// building the menu bar does not load the image-format plugins before the
// window is first shown.
// Measured gain (bench/run's start-up, medians of 41-151 launches): 7 ms less CPU, 4-11 ms sooner.
class MenuExtensionIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace netcost::ui
