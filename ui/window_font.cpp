#include "window_font.h"

#include <QFontMetrics>
#include <QStringList>
#include <QString>

namespace netcost::ui {

namespace {

constexpr int kPixelSize = 11;

// The widest text of the layout that must fit before the control to its
// right: "Общая длина= " at x 5 ends before the total at x 88.
constexpr int kTotalCaptionRoom = 88 - 5;

QFont sansSerif(const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kPixelSize);
    return font;
}

}  // namespace

QFont windowFont() {
    QFont font = sansSerif({QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                            QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    const QString widest = QStringLiteral("Общая длина= ");
    const int width = QFontMetrics(font).horizontalAdvance(widest);
    if (width > kTotalCaptionRoom) {
        font.setStretch(kTotalCaptionRoom * 100 / width);
        // Stretch factors work in whole percent; one more step if rounding
        // left it a pixel too wide.
        if (QFontMetrics(font).horizontalAdvance(widest) > kTotalCaptionRoom) font.setStretch(font.stretch() - 1);
    }
    return font;
}

QFont pixelsPerInchFont() {
    return sansSerif({QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
}

}  // namespace netcost::ui
