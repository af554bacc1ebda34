// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/readable_black.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace netcost::ui {

namespace {

constexpr double kLeastContrast = 4.5;

// Turns an sRGB channel from 0 to 1 into linear light; 0.5 gives about 0.214.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Sets the label's text colour again whenever the theme changes.
class BlackTextKeeper : public QObject {
public:
    // The label is the parent and deletes this object, so the reference stays valid; whatever the
    // background function captures must remain usable as long.
    BlackTextKeeper(QLabel& label, std::function<QColor()> background)
        : QObject(&label), label_(label), background_(std::move(background)) {
        label.installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) apply();
        return false;
    }

private:
    // A new theme reaches the label as a change of its palette, and so does
    // the colour set here, which changes nothing the second time.
    void apply() {
        // Read from the application, since the label's own palette may already hold the black set
        // here.
        const QColor themeText = QApplication::palette(&label_).color(QPalette::WindowText);
        const QColor colour = readableBlack(background_(), themeText);
        QPalette palette = label_.palette();
        // setPalette() sends another palette change back into apply(), and this test ends that
        // loop. A matching colour that is merely inherited does not count: it is set explicitly.
        if (palette.color(QPalette::Active, QPalette::WindowText) == colour &&
            palette.color(QPalette::Inactive, QPalette::WindowText) == colour &&
            palette.isBrushSet(QPalette::Active, QPalette::WindowText))
            return;
        palette.setColor(QPalette::WindowText, colour);
        label_.setPalette(palette);
    }

    QLabel& label_;
    std::function<QColor()> background_;
};

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableBlack(const QColor& background, const QColor& themeText) {
    // For a grey with channels of 0.5 the ratio is (0.214 + 0.05) / 0.05, about 5.3, so black is
    // kept.
    return contrastRatio(Qt::black, background) >= kLeastContrast ? QColor(Qt::black) : themeText;
}

void keepBlackReadable(QLabel& label, std::function<QColor()> background) {
    new BlackTextKeeper(label, std::move(background));
}

}  // namespace netcost::ui
