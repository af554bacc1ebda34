// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/accessible_field.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

#include "controls/accessible_text.h"

namespace netcost::ui {

namespace {

// Answers a screen reader's requests from the current state of a QLineEdit and keeps no copy of
// it. Reading by offset goes through readable and piece, which hold the text back unless the echo
// mode is Normal; only the value gives stars. Deleting and inserting are both cases of
// replaceText, which builds the whole new text and sets it only if acceptable agrees. Offsets
// count QString units, and ranges are clamped to the text before they are used.
class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        // Offered for a read-only field too; there the writing methods refuse instead.
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        QString said;
        if (kind == QAccessible::Value) {
            // Normal echo gives the text itself, NoEcho gives nothing, and the other modes give
            // one star per unit, so six units read as six stars.
            if (edit()->echoMode() == QLineEdit::Normal)
                said = edit()->text();
            else if (edit()->echoMode() != QLineEdit::NoEcho)
                said = QString(edit()->text().size(), QLatin1Char('*'));
        }
        if (said.isEmpty()) said = QAccessibleWidget::text(kind);
        // The placeholder serves as the description only if the base class has none to give.
        if (said.isEmpty() && kind == QAccessible::Description) said = edit()->placeholderText();
        return said;
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        // A refused text leaves the field as it was, and the caller is not told.
        if (edit()->isReadOnly() || !acceptable(text)) return;
        edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The two flags exclude each other, so a reader is never told both.
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        if (edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    QString text(int startOffset, int endOffset) const override {
        // Empty for a hidden text, so every range then clamps to 0 and yields an empty string, in
        // line with a character count of 0.
        const QString whole = readable();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
        // A negative end means the end of the text; otherwise the end is raised to at least the
        // start, so the length below cannot be negative.
        endOffset = endOffset < 0 ? static_cast<int>(whole.size())
                                  : std::clamp(endOffset, startOffset, static_cast<int>(whole.size()));
        return whole.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(readable().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return piece(offset, boundary, TextSide::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return piece(offset, boundary, TextSide::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return piece(offset, boundary, TextSide::After, startOffset, endOffset);
    }

    // The text has no attributes: all of it is one run, which a reader then
    // speaks in one piece.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0) return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(edit()->selectedText().size());
    }
    // The edit holds one selection, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        const int start = std::clamp(startOffset, 0, characterCount());
        // QLineEdit takes a start and a length: (1, 4) becomes start 1 and length 3. For a hidden
        // text the count is 0, so nothing gets selected.
        edit()->setSelection(start, std::clamp(endOffset, start, characterCount()) - start);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The edit scrolls to keep its cursor in view, so moving the cursor is the means of
        // scrolling. The start comes last because the final position decides what stays visible;
        // the cursor is left there and not put back.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // A character's box, measured from the cursor's, which the edit shows
    // where its text is scrolled to.
    QRect characterRect(int offset) const override {
        const QString whole = readable();
        // Also the way out for a hidden text, which reads as empty here, so no box gives away its
        // layout.
        if (offset < 0 || offset >= whole.size()) return {};
        const QFontMetrics metrics(edit()->font());
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The distance from the cursor is the difference of two text widths. With characters 10
        // wide, the cursor at position 5 and x 42, offset 2 gives 42 + 20 - 50 = 12. A character
        // scrolled out on the left can get a negative x.
        const int left = cursor.left() + metrics.horizontalAdvance(whole.left(offset)) -
                         metrics.horizontalAdvance(whole.left(edit()->cursorPosition()));
        const QRect local(left, cursor.top(), metrics.horizontalAdvance(whole.mid(offset, 1)),
                          std::max(cursor.height(), metrics.height()));
        // Only the corner is mapped to the screen; the size stays as measured.
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local)) return -1;
        return edit()->cursorPositionAt(local);
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // An insertion replaces the empty range at offset.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (edit()->isReadOnly()) return;
        // Takes the real text, not readable: for a hidden text that would be empty, and every edit
        // would land at 0 and wipe out the rest.
        const QString whole = edit()->text();
        const int start = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
        const int end = std::clamp(endOffset, start, static_cast<int>(whole.size()));
        QString changed = whole;
        // With "1250", replacing 1 to 3 by "9" takes out "25" and gives "190".
        changed.replace(start, end - start, text);
        // The whole result is checked, since a piece that is fine alone can spoil the text around
        // it. Setting the text moves the cursor to the end and clears the selection and the undo
        // history.
        if (acceptable(changed)) edit()->setText(changed);
    }

private:
    // The cast is unchecked, so accessibleField must be given a QLineEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // What a reader may read of the text: none of a password.
    QString readable() const { return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString(); }

    QString piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side, int* startOffset,
                  int* endOffset) const {
        // The same answer that textPiece gives for an offset outside the text, so the positions
        // reveal nothing of a hidden one.
        if (edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // An offset of -2 stands for the cursor's place; other negative ones go on to textPiece
        // and get an empty piece at -1.
        if (offset == -2) offset = cursorPosition();
        return textPiece(edit()->text(), offset, boundary, side, startOffset, endOffset);
    }

    // Taken by value because a validator may change the string it is given; such changes are
    // dropped, and callers set their own text.
    bool acceptable(QString text) const {
        const QValidator* validator = edit()->validator();
        int position = 0;
        // Without a validator any text passes. With one, an Intermediate result is refused too: a
        // reader sets a finished text, not one still being typed.
        return !validator || validator->validate(text, position) == QValidator::Acceptable;
    }
};

}  // namespace

// The new object belongs to the caller; the factory in accessible_controls.cpp hands it on to Qt.
QAccessibleInterface* accessibleField(QWidget* lineEdit) { return new AccessibleField(lineEdit); }

}  // namespace netcost::ui
