// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/qt_controls.h"

#include <QRadioButton>

#include "controls/colour_box.h"
#include "controls/colour_values.h"
#include "controls/field_edit.h"
#include "controls/figure_label.h"
#include "controls/picture_view.h"

namespace netcost::ui {

// Joins the core to the real widgets in both directions: the core reads and writes them through
// the overrides, and attach routes their changes back into the core's handlers. Enum values index
// the widget arrays directly, so the enumerators and the arrays in Widgets must keep the same
// order. Text holds one element per code point, so a character beyond U+FFFF is one element there
// and two units in a QString.
Text toText(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    return Text(codes.begin(), codes.end());
}

QString toQString(const Text& text) { return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())); }

QtControls::QtControls(const Widgets& widgets, ErrorReporter& reporter) : w_(widgets), reporter_(reporter) {}

void QtControls::attach(Form1Core& core) {
    // Set before the hooks below, which dereference it. The core is kept by address and the
    // lambdas hold this object, so both must outlive the last notification.
    core_ = &core;
    const Edit edits[] = {Edit::Edit1, Edit::Edit2, Edit::Edit3, Edit::Edit5};
    for (Edit edit : edits) {
        FieldEdit* field = w_.edits[static_cast<int>(edit)];
        field->onChange = [this, edit] { run([&] { core_->editChanged(edit); }); };
        // Not wrapped in run, which returns nothing: the field needs the core's answer back.
        field->keyFilter = [this, edit](char32_t& key) { return core_->keyPressed(edit, key); };
    }
    w_.colourBox->onChange = [this] { run([&] { core_->ColorBox1Change(); }); };
}

Text QtControls::editText(Edit edit) const { return toText(w_.edits[static_cast<int>(edit)]->text()); }

void QtControls::setEditText(Edit edit, const Text& text) {
    w_.edits[static_cast<int>(edit)]->setFieldText(toQString(text));
}

Text QtControls::caption(Caption label) const { return toText(w_.captions[static_cast<int>(label)]->text()); }

void QtControls::setCaption(Caption label, const Text& text) {
    w_.captions[static_cast<int>(label)]->setFigure(toQString(text));
}

bool QtControls::isChecked(Material button) const { return w_.buttons[static_cast<int>(button)]->isChecked(); }

Colour QtControls::selectedColour() const { return w_.colourBox->selectedColour(); }

void QtControls::selectColour(Colour colour) { w_.colourBox->selectColour(colour); }

// The colour is resolved against the picture's palette as it stands at this call.
void QtControls::setPenColour(Colour colour) { w_.picture->setPenColour(toQColor(colour, w_.picture->palette())); }

void QtControls::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    w_.picture->drawLine(x1, y1, x2, y2);
}

void QtControls::fillSurface() { w_.picture->fillSurface(); }

}  // namespace netcost::ui
