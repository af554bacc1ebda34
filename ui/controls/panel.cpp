// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/panel.h"

#include <QPainter>

#include "controls/colour_values.h"

namespace netcost::ui {

// Draws flat panels and etched bevels from the widget's palette at each paint, so a caption change
// needs only update(). A panel fills its whole rectangle first, because Qt does not erase an
// opaque widget beforehand, then draws its edges and the caption over it. A bevel draws only its
// lines, and a spacer nothing.
Panel::Panel(Colour background, QWidget* parent) : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, toQColor(background_, palette()));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light edges, so the corners they share, top right and bottom left, end up
    // dark.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

Bevel::Bevel(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (shape == Shape::Spacer) setAttribute(Qt::WA_NoSystemBackground);
}

void Bevel::paintEvent(QPaintEvent*) {
    if (shape_ == Shape::Spacer) return;
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QRect r = rect();
    if (shape_ == Shape::TopLine) {
        painter.setPen(shadow);
        painter.drawLine(r.left(), 0, r.right(), 0);
        painter.setPen(light);
        painter.drawLine(r.left(), 1, r.right(), 1);
        return;
    }
    // An etched groove: a shadow rectangle, and a light one 1 pixel further in.
    painter.setPen(light);
    // drawRect() with a 1-pixel pen reaches one pixel past the rectangle's width and height. In a
    // 10 by 10 bevel the light outline covers pixels 1 to 9 and the shadow 0 to 8, both inside the
    // widget; the shadow comes last and wins where they cross.
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    painter.setPen(shadow);
    painter.drawRect(r.adjusted(0, 0, -2, -2));
}

}  // namespace netcost::ui
