// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <vector>

#include "core/controls_view.h"

namespace netcost::ui {

// Colour values of the core as Qt colours. A value below 0x80000000 is an
// RGB colour with red in the low byte; from 0x80000000 on, the low byte is the
// index of a theme colour, which resolves against the palette of the running
// desktop theme.
QColor toQColor(Colour value, const QPalette& palette);

// The theme colour indices and their identifiers.
inline constexpr Colour kThemeColourBase = 0x80000000u;
constexpr Colour themeColour(int index) { return kThemeColourBase | static_cast<Colour>(index); }
constexpr Colour rgbColour(int red, int green, int blue) {
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}

enum ThemeColour : int {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
    HotLight = 26,
    GradientActiveCaption = 27,
    GradientInactiveCaption = 28,
    MenuHighlight = 29,
    MenuBar = 30,
    Form = 31,
};

// One entry of the colour box: its identifier and its value.
struct NamedColour {
    QString name;
    Colour value;
};

// The colours the colour box offers, in its order: the 16 standard colours,
// 4 extended ones and 31 theme colours.
const std::vector<NamedColour>& namedColours();

}  // namespace netcost::ui
