// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <cmath>
#include <cstdint>

#include "core/extended_math.h"
#include "core/form1_core.h"
#include "core/wide_integer.h"

namespace netcost {

namespace {

// The squared distance in pixels, exact for any two 32-bit points (up to
// 2^65), then rounded once to extended.
Extended squaredDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Widening before the subtraction avoids 32-bit overflow. A difference can reach 2^32 - 1.
    const auto magnitude = [](std::int64_t d) { return static_cast<std::uint64_t>(d < 0 ? -d : d); };
    const std::uint64_t dx = magnitude(static_cast<std::int64_t>(x1) - x2);
    const std::uint64_t dy = magnitude(static_cast<std::int64_t>(y1) - y2);
    return static_cast<Extended>(Wide(dx) * dx + Wide(dy) * dy);
}

}  // namespace

void Form1Core::Image1MouseDown(MouseButton, ShiftState, std::int32_t X, std::int32_t Y) {
    vars_.Z = X;
    vars_.S = Y;
}

void Form1Core::Image1MouseUp(MouseButton, ShiftState, std::int32_t X, std::int32_t Y) {
    view_.setPenColour(view_.selectedColour());
    view_.drawLine(vars_.Z, vars_.S, X, Y);
    // The old total comes from the caption, which is overwritten with the new sum further down, so
    // it must be read first.
    vars_.MEMORY = roundToDouble(readFloatText(view_.caption(Caption::Label3)));

    const Text scaleText = view_.editText(Edit::Edit1);
    // An empty scale counts as 1 and leaves the length unscaled.
    const double scale = scaleText.empty() ? 1.0 : roundToDouble(readFloatText(scaleText));

    const Extended distance = std::sqrt(squaredDistance(vars_.Z, vars_.S, X, Y));
    // 300 pixels at 150 per inch with a scale of 2 give 4. A PPI of zero raises an arithmetic
    // error here.
    const Extended length = checkedMultiply(checkedDivide(distance, static_cast<Extended>(vars_.PPI)), scale);
    view_.setCaption(Caption::Segment, writeFloat(length, separators_));

    // Reading the caption back makes the total and the charge use the length as shown, rounded to
    // 15 digits.
    const Extended shownLength = readFloatText(view_.caption(Caption::Segment));
    view_.setCaption(Caption::Label3, writeFloat(checkedAdd(shownLength, vars_.MEMORY), separators_));

    const Extended charged = checkedMultiply(readFloatText(view_.caption(Caption::Segment)), selectedPrice());
    // The charge is added to whatever the edit holds, typed amounts included: a length of 4 at a
    // price of 2.5 adds 10.
    const Extended expenses = checkedAdd(charged, readFloatText(view_.editText(Edit::Edit3)));
    view_.setEditText(Edit::Edit3, writeFloat(expenses, separators_));
}

// The first checked material wins; with none checked, the segment costs nothing.
double Form1Core::selectedPrice() const {
    if (view_.isChecked(Material::Cuprum)) return vars_.CU;
    if (view_.isChecked(Material::Aluminium)) return vars_.AL;
    if (view_.isChecked(Material::Optic)) return vars_.OP;
    return 0;
}

void Form1Core::Edit1Change() {}

void Form1Core::Edit3Change() {
    // An empty text would make the next Image1MouseUp fail to read the expenses.
    if (view_.editText(Edit::Edit3).empty()) view_.setEditText(Edit::Edit3, U"0");
}

void Form1Core::Edit5Change() {
    const Text text = view_.editText(Edit::Edit5);
    if (text.empty()) {
        view_.setEditText(Edit::Edit5, U"0");
        return;
    }
    // If the text is no integer, this throws before the assignment and PPI keeps its value.
    vars_.PPI = readInteger(text);
}

// MEMORY needs no reset, since Image1MouseUp reloads it from Label3.
void Form1Core::ClearITClick() {
    view_.setCaption(Caption::Label3, U"0");
    view_.setEditText(Edit::Edit3, U"0");
}

}  // namespace netcost
