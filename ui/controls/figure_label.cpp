#include "figure_label.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>

#include "accessible_controls.h"

namespace netcost::ui {

FigureLabel::FigureLabel(QWidget* parent) : QLabel(parent) {
    installAccessibleControls();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void FigureLabel::setFigure(const QString& figure) {
    setText(figure);
    resize(sizeHint().width(), height());
    QAccessibleValueChangeEvent changed(this, figure);
    QAccessible::updateAccessibility(&changed);
}

bool FigureLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

}  // namespace netcost::ui
