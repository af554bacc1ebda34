// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace netcost::ui {

// A label that shows a running figure (the total length, the last segment)
// and sizes itself to it. The whole figure shows in its tooltip, can be
// selected with the mouse (a double-click takes the whole figure, which is
// one word to its reader) and copied (Ctrl+C or the context menu); a screen
// reader meets a static text named by the caption beside it (its accessible
// name) whose text is the figure.
class FigureLabel : public QLabel {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget* parent = nullptr);

    // Shows the figure and widens or narrows the label to it, keeping its
    // height; a screen reader is told of the new value.
    void setFigure(const QString& figure);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setSelectable(bool selectable);
};

}  // namespace netcost::ui
