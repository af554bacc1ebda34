// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/colour_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

#include "controls/colour_values.h"

namespace netcost::ui {

namespace {

constexpr int kItemHeight = 16;

class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
        const bool selected = option.state & QStyle::State_Selected;
        // The font sizeHint measured with: the list's viewport may carry
        // another one (a style sheet's polish gives it the desktop's).
        painter->save();
        painter->setFont(option.font);
        ColourBox::paintEntry(*painter, option.rect, index.data(Qt::UserRole).toUInt(),
                              index.data(Qt::DisplayRole).toString(), option.palette, selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int text = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        return {1 + ColourBox::kSwatchWidth + 4 + text + 4, kItemHeight};
    }
};

}  // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // A drop-down of a few entries that scrolls, rather than a list as tall
    // as the screen, which some styles open for all 51.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(8);
    setItemDelegate(new EntryDelegate(this));
    for (const NamedColour& c : namedColours()) addItem(c.name, QVariant::fromValue(c.value));
    setCurrentIndex(0);
    giveTheListMyFont();
    connect(this, &QComboBox::currentIndexChanged, this, &ColourBox::indexChanged);
}

Colour ColourBox::colourAt(int index) const { return itemData(index, Qt::UserRole).toUInt(); }

Colour ColourBox::selectedColour() const { return colourAt(currentIndex()); }

int ColourBox::indexOf(Colour colour) {
    for (int i = 0; i < count(); ++i)
        if (colourAt(i) == colour) return i;
    // A colour the list does not name gets an entry of its own, named by its
    // value as the core writes it (blue, green, red from the left).
    addItem(QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper(), QVariant::fromValue(colour));
    return count() - 1;
}

void ColourBox::selectColour(Colour colour) {
    const int index = indexOf(colour);
    if (index == shownIndex_) return;
    selecting_ = true;
    setCurrentIndex(index);
    selecting_ = false;
    shownIndex_ = index;
    if (onChange) onChange();
}

void ColourBox::indexChanged(int index) {
    if (selecting_ || index == shownIndex_ || index < 0) return;
    shownIndex_ = index;
    if (onChange) onChange();
}

// The drop-down list is a window of its own, which takes no font from the box.
void ColourBox::giveTheListMyFont() {
    view()->window()->setFont(font());
    view()->setFont(font());
}

void ColourBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) giveTheListMyFont();
    QComboBox::changeEvent(event);
}

void ColourBox::showPopup() {
    // The list is as wide as its longest name, however narrow the box.
    QAbstractItemView* list = view();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(list->sizeHintForColumn(0) + scrollBar + 2 * list->frameWidth());
    QComboBox::showPopup();
}

void ColourBox::paintEntry(QPainter& painter, const QRect& rect, Colour colour, const QString& name,
                           const QPalette& palette, bool selected) {
    painter.save();
    const QRect swatch(rect.left() + 1, rect.top() + 1, kSwatchWidth, rect.height() - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colour, palette));
    painter.drawRect(swatch);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = rect.adjusted(1 + kSwatchWidth + 4, 0, 0, 0);
    // A name with too little room is shortened with an ellipsis, and left out
    // when not even its first letter fits: no sliver of a letter beside the
    // swatch (the closed box is narrow, more so in some styles).
    const QString shown = painter.fontMetrics().elidedText(name, Qt::ElideRight, text.width());
    if (shown == name || shown.size() > 1)
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

void ColourBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The entry takes the room left of the arrow; at the box's narrow width
    // the style's own text field would cut the swatch.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    if (currentIndex() < 0) return;
    // (up to a few pixels before the arrow's glyph, centred in its button).
    const int left = std::max(2, field.left() - 2);
    const int right = std::max(field.right(), arrow.center().x() - 6);
    const QRect room(left, field.top(), right - left + 1, field.height());
    painter.setClipRect(room);
    const QRect entry(room.left(), room.top() + (room.height() - kItemHeight) / 2, room.width(), kItemHeight);
    paintEntry(painter, entry, selectedColour(), currentText(), palette(), false);
}

}  // namespace netcost::ui
