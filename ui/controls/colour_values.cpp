// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/colour_values.h"

namespace netcost::ui {

namespace {

struct ThemeRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Which palette colour stands for each theme colour. Qt has no caption,
// border or desktop colours of its own, so those take the nearest role:
// - captions (active, inactive and their gradients) are drawn in the
//   selection colour of the matching group, their text in the text on it;
// - the 3-D shades map one to one: highlight -> Light, 3-D light ->
//   Midlight, button face -> Button, shadow -> Dark, dark shadow -> Shadow;
// - the window frame, a dark line around windows, is Dark; the desktop
//   background is Shadow; the application workspace (the area behind child
//   windows) is Mid; window borders and the scroll bar track are Button;
// - "window" is the background of text areas (Base) and "window text" the
//   text on it (Text); the form, menus and menu bar are Window, menu text
//   is WindowText; grey text is the disabled Text; hot-tracked items are Link;
//   tooltips map to ToolTipBase and ToolTipText.
ThemeRole themeRole(int index) {
    using P = QPalette;
    switch (index) {
        case ScrollBar: return {P::Active, P::Button};
        case Background: return {P::Active, P::Shadow};
        case ActiveCaption: return {P::Active, P::Highlight};
        case InactiveCaption: return {P::Inactive, P::Highlight};
        case Menu: return {P::Active, P::Window};
        case Window: return {P::Active, P::Base};
        case WindowFrame: return {P::Active, P::Dark};
        case MenuText: return {P::Active, P::WindowText};
        case WindowText: return {P::Active, P::Text};
        case CaptionText: return {P::Active, P::HighlightedText};
        case ActiveBorder: return {P::Active, P::Button};
        case InactiveBorder: return {P::Inactive, P::Button};
        case AppWorkspace: return {P::Active, P::Mid};
        case Highlight: return {P::Active, P::Highlight};
        case HighlightText: return {P::Active, P::HighlightedText};
        case BtnFace: return {P::Active, P::Button};
        case BtnShadow: return {P::Active, P::Dark};
        case GrayText: return {P::Disabled, P::Text};
        case BtnText: return {P::Active, P::ButtonText};
        case InactiveCaptionText: return {P::Inactive, P::HighlightedText};
        case BtnHighlight: return {P::Active, P::Light};
        case DkShadow3D: return {P::Active, P::Shadow};
        case Light3D: return {P::Active, P::Midlight};
        case InfoText: return {P::Active, P::ToolTipText};
        case InfoBk: return {P::Active, P::ToolTipBase};
        case HotLight: return {P::Active, P::Link};
        case GradientActiveCaption: return {P::Active, P::Highlight};
        case GradientInactiveCaption: return {P::Inactive, P::Highlight};
        case MenuHighlight: return {P::Active, P::Highlight};
        case MenuBar: return {P::Active, P::Window};
        case Form: return {P::Active, P::Window};
        default: return {P::Active, P::WindowText};  // an index the box never offers
    }
}

}  // namespace

QColor toQColor(Colour value, const QPalette& palette) {
    if (value & kThemeColourBase) {
        const ThemeRole r = themeRole(static_cast<int>(value & 0xFFu));
        return palette.color(r.group, r.role);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>(value >> 8 & 0xFFu),
                  static_cast<int>(value >> 16 & 0xFFu));
}

const std::vector<NamedColour>& namedColours() {
    static const std::vector<NamedColour> colours = [] {
        std::vector<NamedColour> list = {
            {QStringLiteral("clBlack"), rgbColour(0, 0, 0)},
            {QStringLiteral("clMaroon"), rgbColour(128, 0, 0)},
            {QStringLiteral("clGreen"), rgbColour(0, 128, 0)},
            {QStringLiteral("clOlive"), rgbColour(128, 128, 0)},
            {QStringLiteral("clNavy"), rgbColour(0, 0, 128)},
            {QStringLiteral("clPurple"), rgbColour(128, 0, 128)},
            {QStringLiteral("clTeal"), rgbColour(0, 128, 128)},
            {QStringLiteral("clGray"), rgbColour(128, 128, 128)},
            {QStringLiteral("clSilver"), rgbColour(192, 192, 192)},
            {QStringLiteral("clRed"), rgbColour(255, 0, 0)},
            {QStringLiteral("clLime"), rgbColour(0, 255, 0)},
            {QStringLiteral("clYellow"), rgbColour(255, 255, 0)},
            {QStringLiteral("clBlue"), rgbColour(0, 0, 255)},
            {QStringLiteral("clFuchsia"), rgbColour(255, 0, 255)},
            {QStringLiteral("clAqua"), rgbColour(0, 255, 255)},
            {QStringLiteral("clWhite"), rgbColour(255, 255, 255)},
            {QStringLiteral("clMoneyGreen"), rgbColour(192, 220, 192)},
            {QStringLiteral("clSkyBlue"), rgbColour(166, 202, 240)},
            {QStringLiteral("clCream"), rgbColour(255, 251, 240)},
            {QStringLiteral("clMedGray"), rgbColour(160, 160, 164)},
        };
        const std::pair<const char*, int> theme[] = {
            {"clScrollBar", ScrollBar},
            {"clBackground", Background},
            {"clActiveCaption", ActiveCaption},
            {"clInactiveCaption", InactiveCaption},
            {"clMenu", Menu},
            {"clMenuBar", MenuBar},
            {"clMenuHighlight", MenuHighlight},
            {"clMenuText", MenuText},
            {"clWindow", Window},
            {"clWindowFrame", WindowFrame},
            {"clWindowText", WindowText},
            {"clCaptionText", CaptionText},
            {"clActiveBorder", ActiveBorder},
            {"clInactiveBorder", InactiveBorder},
            {"clAppWorkspace", AppWorkspace},
            {"clHighlight", Highlight},
            {"clHighlightText", HighlightText},
            {"clBtnFace", BtnFace},
            {"clBtnShadow", BtnShadow},
            {"clGrayText", GrayText},
            {"clBtnText", BtnText},
            {"clInactiveCaptionText", InactiveCaptionText},
            {"clBtnHighlight", BtnHighlight},
            {"cl3DDkShadow", DkShadow3D},
            {"cl3DLight", Light3D},
            {"clInfoText", InfoText},
            {"clInfoBk", InfoBk},
            {"clHotLight", HotLight},
            {"clGradientActiveCaption", GradientActiveCaption},
            {"clGradientInactiveCaption", GradientInactiveCaption},
            {"clForm", Form},
        };
        for (const auto& [name, index] : theme) list.push_back({QString::fromLatin1(name), themeColour(index)});
        return list;
    }();
    return colours;
}

}  // namespace netcost::ui
