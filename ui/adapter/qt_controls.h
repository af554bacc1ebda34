// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <array>

#include "core/controls_view.h"
#include "core/error_report.h"
#include "core/form1_core.h"

class QRadioButton;

namespace netcost::ui {

class ColourBox;
class FieldEdit;
class FigureLabel;
class PictureView;

// The core's view of the main window, on its real controls. The change
// notifications of the controls run the core's handlers, each under the
// error reporter, so that a setter's caller goes on after a reported error.
class QtControls : public ControlsView {
public:
    struct Widgets {
        std::array<FieldEdit*, 4> edits;      // Edit1, Edit2, Edit3, Edit5
        std::array<FigureLabel*, 2> captions; // Label3, Segment
        std::array<QRadioButton*, 3> buttons; // Cuprum, Aluminium, Optic
        ColourBox* colourBox;
        PictureView* picture;
    };

    QtControls(const Widgets& widgets, ErrorReporter& reporter);

    // The core whose handlers the controls run; connects the notifications.
    void attach(Form1Core& core);

    Text editText(Edit edit) const override;
    void setEditText(Edit edit, const Text& text) override;
    Text caption(Caption label) const override;
    void setCaption(Caption label, const Text& text) override;
    bool isChecked(Material button) const override;
    Colour selectedColour() const override;
    void selectColour(Colour colour) override;
    void setPenColour(Colour colour) override;
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void fillSurface() override;

private:
    template <typename Handler>
    void run(Handler&& handler) {
        runReported(reporter_, std::forward<Handler>(handler));
    }

    Widgets w_;
    ErrorReporter& reporter_;
    Form1Core* core_ = nullptr;
};

// Code points <-> QString.
Text toText(const QString& text);
QString toQString(const Text& text);

}  // namespace netcost::ui
