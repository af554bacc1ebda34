// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QComboBox>

#include <functional>

#include "core/controls_view.h"

namespace netcost::ui {

// A drop-down list of named colours without a text field. Each entry shows a
// 14-pixel swatch with a black outline, then the colour's identifier.
// Selecting another entry, by the user or through selectColour, runs
// onChange once with the new colour already selected; the current one
// runs nothing.
class ColourBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kSwatchWidth = 14;

    explicit ColourBox(QWidget* parent = nullptr);

    Colour selectedColour() const;
    void selectColour(Colour colour);

    // The colour value of an entry.
    Colour colourAt(int index) const;

    std::function<void()> onChange;

    // Paints the entry of the given colour and name into rect.
    static void paintEntry(QPainter& painter, const QRect& rect, Colour colour, const QString& name,
                           const QPalette& palette, bool selected);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void giveTheListMyFont();
    void indexChanged(int index);
    int indexOf(Colour colour);

    int shownIndex_ = 0;
    bool selecting_ = false;
};

}  // namespace netcost::ui
