// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

#include <functional>

class QLabel;

namespace netcost::ui {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), by their relative luminance in sRGB.
double contrastRatio(const QColor& a, const QColor& b);

// A text colour fixed to black: black where it stands out from the
// background by at least 4.5:1, the theme's text colour elsewhere (a dark
// theme).
QColor readableBlack(const QColor& background, const QColor& themeText);

// Keeps the label's text black where black is readable on background(),
// and in the theme's text colour where it is not; chosen again when the
// desktop theme changes.
void keepBlackReadable(QLabel& label, std::function<QColor()> background);

}  // namespace netcost::ui
