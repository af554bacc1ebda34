// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "core/extended_math.h"
#include "core/form1_core.h"

namespace netcost {

// Each material handler shows its own material's values; the change handlers
// these settings run store them back into whichever button reads as checked.
void Form1Core::CuprumChange() {
    view_.selectColour(vars_.CL);
    view_.setEditText(Edit::Edit2, writeFloat(vars_.CU, separators_));
}

void Form1Core::AluminiumChange() {
    view_.setEditText(Edit::Edit2, writeFloat(vars_.AL, separators_));
    view_.selectColour(vars_.CL2);
}

void Form1Core::OpticChange() {
    view_.setEditText(Edit::Edit2, writeFloat(vars_.OP, separators_));
    view_.selectColour(vars_.CL3);
}

void Form1Core::Edit2Change() {
    const Text text = view_.editText(Edit::Edit2);
    if (text.empty()) {
        view_.setEditText(Edit::Edit2, U"0");
        return;
    }
    if (view_.isChecked(Material::Cuprum)) vars_.CU = roundToDouble(readFloatText(text));
    if (view_.isChecked(Material::Aluminium)) vars_.AL = roundToDouble(readFloatText(text));
    if (view_.isChecked(Material::Optic)) vars_.OP = roundToDouble(readFloatText(text));
}

void Form1Core::ColorBox1Change() {
    const Colour colour = view_.selectedColour();
    if (view_.isChecked(Material::Cuprum)) vars_.CL = colour;
    if (view_.isChecked(Material::Aluminium)) vars_.CL2 = colour;
    if (view_.isChecked(Material::Optic)) vars_.CL3 = colour;
}

}  // namespace netcost
