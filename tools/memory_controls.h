// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/controls_view.h"
#include "core/error_report.h"
#include "core/form1_core.h"

namespace netcost::scenario {

// Plain in-memory controls that keep the notification rules of the view.
// Every line drawn and every error reported goes to the given callbacks.
class MemoryControls : public ControlsView {
public:
    using LineSink = std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Colour)>;

    MemoryControls(ErrorReporter& reporter, LineSink lineSink);

    // The core whose handlers the controls notify; set before any event.
    void attach(Form1Core& core) { core_ = &core; }

    Text editText(Edit edit) const override { return field(edit).text; }
    void setEditText(Edit edit, const Text& text) override;
    Text caption(Caption label) const override { return captions_[static_cast<int>(label)]; }
    void setCaption(Caption label, const Text& text) override { captions_[static_cast<int>(label)] = text; }
    bool isChecked(Material button) const override { return checked_ == button; }
    Colour selectedColour() const override { return colour_; }
    void selectColour(Colour colour) override;
    void setPenColour(Colour colour) override { pen_ = colour; }
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void fillSurface() override {}

    // What the user does.
    void paste(Edit edit, const Text& text);
    void type(Edit edit, const Text& keys, bool selectAll);
    void click(Material button);
    void pickColour(Colour colour) { selectColour(colour); }

    // The one checked button between events.
    Material checkedButton() const { return checked_.value_or(Material::Cuprum); }

private:
    struct Field {
        Text text;
        bool selected = false;  // the whole text is selected
    };

    Field& field(Edit edit) { return fields_[static_cast<int>(edit)]; }
    const Field& field(Edit edit) const { return fields_[static_cast<int>(edit)]; }
    void changeText(Edit edit, Text text);
    void typeKey(Edit edit, char32_t key);

    ErrorReporter& reporter_;
    LineSink lineSink_;
    Form1Core* core_ = nullptr;
    std::array<Field, 4> fields_{Field{U""}, Field{U"0"}, Field{U"0"}, Field{U"150"}};
    std::array<Text, 2> captions_{U"0", U"0"};
    std::optional<Material> checked_ = Material::Cuprum;
    Colour colour_ = 0;
    Colour pen_ = 0;
};

}  // namespace netcost::scenario
