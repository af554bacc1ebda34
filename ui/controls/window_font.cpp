// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/window_font.h"

#include <QFontMetrics>
#include <QStringList>
#include <QString>

namespace netcost::ui {

namespace {

constexpr int kPixelSize = 11;

// The texts of the layout with the least room: "Общая длина= " at x 5 ends
// before the total at x 88; "Пикселей/дюйм" at x 64 ends before the panel's
// right bevel at x 143.
constexpr int kTotalCaptionRoom = 88 - 5;
constexpr int kPixelsPerInchRoom = 143 - 64;

QFont sansSerif(const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kPixelSize);
    return font;
}

}  // namespace

// Widths do not shrink in proportion to the stretch (glyph advances are
// rounded to whole pixels), so the factor is lowered step by step from the
// proportional guess until the text fits.
QFont fitted(QFont font, const QString& text, int room) {
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width <= room) return font;
    for (int stretch = room * 100 / width; stretch >= 50; --stretch) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
    }
    return font;
}

QFont windowFont() {
    const QFont font = sansSerif({QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                                  QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    return fitted(font, QStringLiteral("Общая длина= "), kTotalCaptionRoom);
}

QFont pixelsPerInchFont() {
    const QFont font = sansSerif({QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                  QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    return fitted(font, QStringLiteral("Пикселей/дюйм"), kPixelsPerInchRoom);
}

}  // namespace netcost::ui
