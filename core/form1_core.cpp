// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "core/form1_core.h"

namespace netcost {

// Routes a view's control events to the handler bound to the given control. The settings and
// variables live in this object, but the view is held by reference and must outlive it. FormCreate
// has to run before the first measurement, since the resolution it sets is the divisor there and
// starts at zero.
Form1Core::Form1Core(ControlsView& view, Separators separators) : view_(view), separators_(separators) {}

void Form1Core::FormCreate() {
    view_.fillSurface();
    vars_.PPI = 150;
}

void Form1Core::editChanged(Edit edit) {
    switch (edit) {
        case Edit::Edit1: Edit1Change(); break;
        case Edit::Edit2: Edit2Change(); break;
        case Edit::Edit3: Edit3Change(); break;
        case Edit::Edit5: Edit5Change(); break;
    }
}

void Form1Core::materialChanged(Material button) {
    switch (button) {
        case Material::Cuprum: CuprumChange(); break;
        case Material::Aluminium: AluminiumChange(); break;
        case Material::Optic: OpticChange(); break;
    }
}

bool Form1Core::keyPressed(Edit edit, char32_t& key) const {
    switch (edit) {
        case Edit::Edit1: return Edit1KeyPress(key);
        case Edit::Edit2: return Edit2KeyPress(key);
        case Edit::Edit3: return Edit3KeyPress(key);
        case Edit::Edit5: return Edit5KeyPress(key);
    }
    // A value that matches no case drops its key.
    return false;
}

}  // namespace netcost
