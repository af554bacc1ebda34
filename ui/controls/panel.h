// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

#include "core/controls_view.h"

namespace netcost::ui {

// A panel: a background in a colour value (a theme colour follows the
// palette), a raised 1-pixel bevel, and an optional caption drawn centred
// under its children.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(Colour background, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    Colour background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colour background_;
    QString caption_;
};

// A bevel: a lowered etched frame, a lowered line along its top edge, or an
// invisible spacer. It takes no mouse input.
class Bevel : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Frame, TopLine, Spacer };

    Bevel(Shape shape, QWidget* parent = nullptr);
    Shape shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};

}  // namespace netcost::ui
