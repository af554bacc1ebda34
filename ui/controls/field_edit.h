// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>

#include <functional>

namespace netcost::ui {

// A single-line edit that tells its owner about each real change of its text.
//
// - setFieldText with a text other than the current one puts it in place and
//   runs onChange once, before it returns; the same text runs nothing. The
//   new text is shown from its beginning. When it replaces what the user is
//   typing (set from inside onChange of a user change), it is also selected,
//   so that the next key typed replaces it.
// - Every change the user makes (typing, deleting, cutting, pasting, undo)
//   runs onChange once; an action that leaves the text as it was runs nothing.
// - Each character typed goes through keyFilter before it is inserted; the
//   filter may replace it or drop it (return false). Backspace reaches the
//   filter as code 8. Pasted or dropped text is not filtered, nor are editing
//   keys and shortcuts that type no character.
// - Its tooltip is its whole text, which the field may be too narrow to show.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(const QString& text, QWidget* parent = nullptr);
    explicit FieldEdit(QWidget* parent = nullptr) : FieldEdit(QString(), parent) {}

    void setFieldText(const QString& text);

    std::function<void()> onChange;
    std::function<bool(char32_t&)> keyFilter;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void textChangedHere(const QString& text);
    void notify();
    // Runs every character of text through the filter; false when all of it
    // was dropped.
    bool filterText(QString& text) const;

    QString shown_;          // the text onChange last saw
    bool setting_ = false;   // inside setFieldText's own replacement
    int userChanges_ = 0;    // depth of onChange runs for user changes
};

}  // namespace netcost::ui
