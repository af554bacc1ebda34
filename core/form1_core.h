// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "core/controls_view.h"
#include "core/key_filters.h"
#include "core/number_text.h"
#include "core/state.h"

namespace netcost {

enum class MouseButton { Left, Right, Middle, Extra1, Extra2 };

// Modifier keys and buttons held at a mouse event, with the flags of a
// quick multiple click. The handlers do not read it.
struct ShiftState {
    bool shift = false, alt = false, ctrl = false;
    bool left = false, right = false, middle = false;
    bool doubleClick = false, tripleClick = false, quadrupleClick = false;
};

// The main window's handlers, working on its controls through the view.
class Form1Core {
public:
    Form1Core(ControlsView& view, Separators separators);

    const ModuleVariables& variables() const { return vars_; }
    const Separators& separators() const { return separators_; }

    // Creation.
    void FormCreate();

    // Measurement and cost.
    void Image1MouseDown(MouseButton button, ShiftState shift, std::int32_t X, std::int32_t Y);
    void Image1MouseUp(MouseButton button, ShiftState shift, std::int32_t X, std::int32_t Y);
    void Edit1Change();
    void Edit3Change();
    void Edit5Change();
    void ClearITClick();

    // Materials.
    void CuprumChange();
    void AluminiumChange();
    void OpticChange();
    void Edit2Change();
    void ColorBox1Change();

    // Key filters; false drops the key.
    bool Edit1KeyPress(char32_t& key) const { return netcost::Edit1KeyPress(key, separators_); }
    bool Edit2KeyPress(char32_t& key) const { return netcost::Edit2KeyPress(key, separators_); }
    bool Edit3KeyPress(char32_t& key) const { return netcost::Edit3KeyPress(key); }
    bool Edit5KeyPress(char32_t& key) const { return netcost::Edit5KeyPress(key); }

    // The handler bound to each control, for views that dispatch by control.
    void editChanged(Edit edit);
    void materialChanged(Material button);
    bool keyPressed(Edit edit, char32_t& key) const;

private:
    Extended readFloatText(const Text& text) const { return readFloat(text, separators_); }
    double selectedPrice() const;

    ControlsView& view_;
    Separators separators_;
    ModuleVariables vars_;
};

}  // namespace netcost
