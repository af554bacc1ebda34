// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/cell_room.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace netcost::ui {

namespace {

// What the view itself hands its delegate for a cell, but for the cell's
// own data, which the delegate reads from the index.
QStyleOptionViewItem viewOption(const QAbstractItemView& view) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    const int iconSide = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(iconSide, iconSide);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view.textElideMode();
    option.widget = &view;
    return option;
}

}  // namespace

int cellRoom(const QAbstractItemView& view, int column, const QString& text, const QIcon& icon) {
    QStandardItemModel sample(1, 1);
    sample.setItem(0, 0, new QStandardItem(icon, text));
    QAbstractItemDelegate* delegate = view.itemDelegateForColumn(column);
    if (!delegate) delegate = view.itemDelegate();
    return delegate->sizeHint(viewOption(view), sample.index(0, 0)).width();
}

}  // namespace netcost::ui
