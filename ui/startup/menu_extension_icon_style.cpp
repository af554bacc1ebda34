// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "startup/menu_extension_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace netcost::ui {

namespace {

// A double chevron, painted in the requested size when first shown.
class ChevronIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QColor colour = mode == QIcon::Disabled ? QColor(Qt::gray) : QColor(Qt::black);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colour, qMax(1.0, rect.height() / 10.0)));
        const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.3, -rect.width() * 0.25,
                                                 -rect.height() * 0.3);
        for (const qreal shift : {0.0, box.width() / 2}) {
            QPainterPath chevron;
            chevron.moveTo(box.left() + shift, box.top());
            chevron.lineTo(box.left() + shift + box.width() / 2, box.center().y());
            chevron.lineTo(box.left() + shift, box.bottom());
            painter->drawPath(chevron);
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ChevronIconEngine; }
};

}  // namespace

QIcon MenuExtensionIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(new ChevronIconEngine);
    return QProxyStyle::standardIcon(icon, option, widget);
}

void MenuExtensionIconStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const {
    if (element != CE_MenuItem || !option || !painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

}  // namespace netcost::ui
