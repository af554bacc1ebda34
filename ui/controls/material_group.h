// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QRadioButton>

#include <array>
#include <functional>

namespace netcost::ui {

class MaterialGroup;

// A radio button of the material group. It leaves the switching to its
// group instead of Qt's exclusive handling.
class MaterialButton : public QRadioButton {
    Q_OBJECT
public:
    MaterialButton(MaterialGroup& group, QWidget* parent);

    // Sets the caption, keeping the height. The button starts with the size
    // it is given; its width then follows the caption: the same caption keeps
    // the size, another one changes the width by what its text needs beyond
    // the first caption's (never narrower than the indicator alone), so that
    // going back to the first caption gives back the first width.
    void setCaption(const QString& caption);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int widthNeededFor(const QString& caption) const;

    MaterialGroup& group_;
    // The width and caption the button had before its first new caption.
    int firstWidth_ = -1;
    QString firstCaption_;
};

// Three buttons of which exactly one is checked between events.
//
// When the user picks another button (click, Space, or an arrow key, which
// moves to the next or previous button, wrapping around, and picks it),
// onChange runs twice: first for the button being left, while it still reads
// as checked and the picked one does not; then for the picked button, while
// none reads as checked. Afterwards only the picked one is checked. Picking
// the checked button runs nothing. Only the checked button is a Tab stop.
class MaterialGroup : public QObject {
    Q_OBJECT
public:
    explicit MaterialGroup(QObject* parent = nullptr);

    void add(MaterialButton* button);
    void pick(MaterialButton* button);
    void pickNeighbour(MaterialButton* from, int step);

    std::function<void(int index)> onChange;

private:
    int indexOf(const MaterialButton* button) const;
    void updateTabStops();

    std::array<MaterialButton*, 3> buttons_{};
    int count_ = 0;
};

}  // namespace netcost::ui
