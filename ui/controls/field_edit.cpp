// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/field_edit.h"

#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "controls/reader_focus.h"

namespace netcost::ui {

namespace {

constexpr char32_t kBackspaceCode = 8;

// A key that types a character: Backspace, or printable text that is not a
// shortcut (Ctrl without Alt, or Meta; Ctrl with Alt is AltGr on Windows,
// which types). Other keys (cursor keys, Delete, Enter, shortcuts) edit the
// field as the toolkit does.
bool typesCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) return true;
    const Qt::KeyboardModifiers m = event.modifiers();
    if ((m & Qt::MetaModifier) || ((m & Qt::ControlModifier) && !(m & Qt::AltModifier))) return false;
    const QString text = event.text();
    if (text.isEmpty()) return false;
    for (char32_t c : text.toUcs4())
        if (c < 32 || c == 127) return false;
    return true;
}

}  // namespace

FieldEdit::FieldEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent), shown_(text) {
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::textChangedHere);
    tellFocusFirst(*this);
}

void FieldEdit::setFieldText(const QString& text) {
    if (text == this->text()) return;
    setting_ = true;
    setText(text);
    setting_ = false;
    if (userChanges_ > 0 && hasFocus())
        setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
    else
        setCursorPosition(0);
    shown_ = text;
    notify();
}

void FieldEdit::textChangedHere(const QString& text) {
    if (setting_ || text == shown_) return;
    shown_ = text;
    ++userChanges_;
    notify();
    --userChanges_;
}

void FieldEdit::notify() {
    if (onChange) onChange();
}

bool FieldEdit::filterText(QString& text) const {
    if (!keyFilter) return true;
    QString kept;
    for (char32_t c : text.toUcs4()) {
        if (keyFilter(c)) kept.append(QString::fromUcs4(&c, 1));
    }
    text = kept;
    return !kept.isEmpty();
}

bool FieldEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLineEdit::event(event);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (!keyFilter || !typesCharacter(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool backspace = event->key() == Qt::Key_Backspace;
    QString text = backspace ? QString(QChar(kBackspaceCode)) : event->text();
    const QString original = text;
    if (!filterText(text)) {
        event->accept();
        return;
    }
    if (text == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The filter replaced the key: type what it gave instead. A Backspace
    // among it deletes as the key would.
    for (char32_t c : text.toUcs4()) {
        if (c == kBackspaceCode) {
            QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(kBackspaceCode)));
            QLineEdit::keyPressEvent(&erase);
        } else {
            QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), QString::fromUcs4(&c, 1));
            QLineEdit::keyPressEvent(&typed);
        }
    }
    event->accept();
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString commit = event->commitString();
    if (keyFilter && !commit.isEmpty()) {
        filterText(commit);
        event->setCommitString(commit, event->replacementStart(), event->replacementLength());
    }
    QLineEdit::inputMethodEvent(event);
}

}  // namespace netcost::ui
