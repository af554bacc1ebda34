// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "core/text.h"

namespace netcost {

// A 32-bit colour: red in the low byte, then green, then blue. From
// 0x80000000 on, the low byte names a theme colour.
using Colour = std::uint32_t;

enum class Edit { Edit1, Edit2, Edit3, Edit5 };
enum class Caption { Label3, Segment };
enum class Material { Cuprum, Aluminium, Optic };

// What the core needs of the main window's controls.
//
// Notification contract, which the handlers rely on:
// - setEditText with a text that differs from the current one runs the edit's
//   change handler once, at once, inside the setter, with the new text in
//   place; the same text runs nothing. A user change runs it once per change.
//   An error inside a handler that a setter ran is reported, and the setter
//   then returns normally to its caller.
// - setCaption notifies nothing.
// - When the user picks another material, the leaving button's handler runs
//   first, while it still reads as checked and the picked one does not; then
//   the picked button's handler, while none reads as checked. Afterwards only
//   the picked one reads as checked. Picking the checked one runs nothing.
// - selectColour with a colour other than the selected one runs the colour
//   box's change handler once, with the new colour selected; else nothing.
// - drawLine paints every pixel of the line but its end point, so a line from
//   a point to itself paints nothing.
class ControlsView {
public:
    virtual ~ControlsView() = default;

    virtual Text editText(Edit edit) const = 0;
    virtual void setEditText(Edit edit, const Text& text) = 0;

    virtual Text caption(Caption label) const = 0;
    virtual void setCaption(Caption label, const Text& text) = 0;

    virtual bool isChecked(Material button) const = 0;

    virtual Colour selectedColour() const = 0;
    virtual void selectColour(Colour colour) = 0;

    virtual void setPenColour(Colour colour) = 0;
    virtual void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    virtual void fillSurface() = 0;
};

}  // namespace netcost
