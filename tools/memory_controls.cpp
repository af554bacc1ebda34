// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "tools/memory_controls.h"

namespace netcost::scenario {

MemoryControls::MemoryControls(ErrorReporter& reporter, LineSink lineSink)
    : reporter_(reporter), lineSink_(std::move(lineSink)) {}

void MemoryControls::changeText(Edit edit, Text text) {
    Field& f = field(edit);
    // The selection goes even when the text turns out to be the same and no handler runs.
    f.selected = false;
    if (f.text == text) return;
    f.text = std::move(text);
    // The new text is stored first, so that the handler reads it through editText().
    runReported(reporter_, [&] { core_->editChanged(edit); });
}

void MemoryControls::setEditText(Edit edit, const Text& text) {
    // Unlike paste(), setting an equal text leaves the selection alone.
    if (field(edit).text == text) return;
    changeText(edit, text);
}

void MemoryControls::selectColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    runReported(reporter_, [&] { core_->ColorBox1Change(); });
}

void MemoryControls::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    lineSink_(x1, y1, x2, y2, pen_);
}

void MemoryControls::paste(Edit edit, const Text& text) { changeText(edit, text); }

void MemoryControls::type(Edit edit, const Text& keys, bool selectAll) {
    // Typing "12" over a selected "150" gives "1", which ends the selection, then "12": two
    // notifications.
    field(edit).selected = selectAll && !field(edit).text.empty();
    for (char32_t key : keys) typeKey(edit, key);
}

void MemoryControls::typeKey(Edit edit, char32_t key) {
    // The core may refuse a key, which then changes neither text nor selection.
    if (!core_->keyPressed(edit, key)) return;
    const Field& f = field(edit);
    Text text = f.text;
    if (f.selected) {
        text.clear();
        if (key != kBackspace) text.push_back(key);
    } else if (key == kBackspace) {
        if (!text.empty()) text.pop_back();
    } else {
        text.push_back(key);
    }
    changeText(edit, std::move(text));
}

void MemoryControls::click(Material button) {
    if (checked_ == button) return;
    // Needs a checked button, which holds between events. The leaving button is still checked
    // during its notification; during the second, none is.
    const Material leaving = *checked_;
    runReported(reporter_, [&] { core_->materialChanged(leaving); });
    checked_.reset();
    runReported(reporter_, [&] { core_->materialChanged(button); });
    checked_ = button;
}

}  // namespace netcost::scenario
