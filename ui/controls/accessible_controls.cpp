// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/accessible_controls.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QRadioButton>

#include <algorithm>

#include "controls/accessible_field.h"
#include "controls/accessible_text.h"

namespace netcost::ui {

namespace {

// The figure is the label's text: a screen reader reads it through the text
// interface (the bridge to the desktop's accessibility bus carries no value
// for a static text), and as its description beside the caption.
class AccessibleFigure : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleFigure(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Callers get a bare void pointer, so the cast to the exact base must happen here: the text
    // interface is the second base and lies at another address than the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        // The name is left to the base class, which takes it from the widget's accessible name, so
        // caption and figure stay apart.
        if (kind == QAccessible::Value || kind == QAccessible::Description) return figure();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.readOnly = true;
        return state;
    }

    QString text(int startOffset, int endOffset) const override {
        const QString whole = figure();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
        // A negative end means the end of the text. Start is clamped first, so the bounds given to
        // the second clamp are in order. With "12.50", (3, -1) gives "50", and (4, 2) raises the
        // end to 4 and gives an empty string.
        endOffset = endOffset < 0 ? static_cast<int>(whole.size()) : std::clamp(endOffset, startOffset, static_cast<int>(whole.size()));
        return whole.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(figure().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        // With "12.5" and single characters, offset 2 lies on the point, so the piece before it is
        // "2" with start 1 and end 2.
        return textPiece(figure(), offset, boundary, TextSide::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return textPiece(figure(), offset, boundary, TextSide::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        // After the last piece there is nothing left: for "12.5" and offset 3, by character, the
        // answer is empty with start and end both 4.
        return textPiece(figure(), offset, boundary, TextSide::After, startOffset, endOffset);
    }

    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Without a selection QLabel gives -1 as its start, so the zeros set above stand as the
        // answer instead.
        if (selectionIndex != 0 || !label()->hasSelectedText()) return;
        *startOffset = label()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(label()->selectedText().size());
    }
    // A label holds one selection, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { label()->setSelection(0, 0); }
    void setSelection(int, int startOffset, int endOffset) override {
        const int start = std::clamp(startOffset, 0, characterCount());
        // QLabel takes a start and a length, not an end. For five characters, (2, 99) is clamped
        // to 2 and 5 and selects three from offset 2.
        label()->setSelection(start, std::clamp(endOffset, start, characterCount()) - start);
    }

    // The label is given no caret: the position is fixed at 0, and the two calls below do nothing
    // but must exist because the interface declares them pure.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    // One run without attributes covers the whole figure, stretched to the offset asked for if
    // that lies further on: five characters give an end of 5 for offset 2 and of 7 for offset 7.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }

    // The figure is drawn from the left of the label's contents on one line.
    QRect characterRect(int offset) const override {
        const QString whole = figure();
        // The offset just past the last character has no box either.
        if (offset < 0 || offset >= whole.size()) return {};
        const QFontMetrics metrics = label()->fontMetrics();
        const QRect contents = label()->contentsRect();
        // The left edge is the width of all the text before the character, measured in the label's
        // own font.
        const int left = contents.left() + metrics.horizontalAdvance(whole.left(offset));
        const QRect local(left, contents.top(), metrics.horizontalAdvance(whole.at(offset)), metrics.height());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QString whole = figure();
        const QPoint local = label()->mapFromGlobal(point);
        if (!label()->rect().contains(local)) return -1;
        const QFontMetrics metrics = label()->fontMetrics();
        // Finds the first character whose right edge lies beyond the point. With right edges 8, 16
        // and 24 from the contents' left, a point at 10 gives offset 1. A point in the left margin
        // gives 0, one past the last character -1.
        for (int offset = 0; offset < whole.size(); ++offset)
            if (local.x() < label()->contentsRect().left() + metrics.horizontalAdvance(whole.left(offset + 1))) return offset;
        return -1;
    }

private:
    // The cast is unchecked: it relies on the factory below making this object for a FigureLabel
    // alone, and on that class being a QLabel.
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    // Read afresh for each request, so that no copy can fall behind the label.
    QString figure() const { return label()->text(); }
};

class AccessibleMaterialButton : public QAccessibleWidget {
public:
    explicit AccessibleMaterialButton(QWidget* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        // An accessible name set on the button takes precedence over its visible text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The base class reports general widget state but not the check mark, so both flags are
        // added here.
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override {
        // A click takes the same path as the user's, with the button's signals, and does nothing
        // on a disabled button; setting the check state directly would bypass that.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// A window that a screen reader announces as a dialog: its title, the texts
// in it, and whether it holds the rest of the program while it is open.
class AccessibleDialog : public QAccessibleWidget {
public:
    explicit AccessibleDialog(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Asked at each request, so a modality set after announceAsDialog still counts.
        state.modal = widget()->windowModality() != Qt::NonModal;
        return state;
    }
};

// The mark that announceAsDialog leaves on a window and the factory looks for.
constexpr char kDialogProperty[] = "netcostAnnouncedAsDialog";

// Qt asks with the object's own class name first and then with those of its base classes, until a
// factory returns an interface. So a null result passes the question on, and a class derived from
// QLineEdit still arrives here under that name. The names are compared as strings, namespace
// included: renaming a control's class without changing its string silently loses its interface.
// Qt takes ownership of what is returned.
QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("netcost::ui::FigureLabel")) return new AccessibleFigure(widget);
    if (className == QLatin1String("netcost::ui::MaterialButton")) return new AccessibleMaterialButton(widget);
    // Asked before the toolkit's own factory, which was installed first.
    if (className == QLatin1String("QLineEdit")) return accessibleField(widget);
    // QWidget is a base of every widget, so the name alone would catch far too much; only a window
    // carrying the mark passes. An unset property reads as false.
    if ((className == QLatin1String("QDialog") || className == QLatin1String("QWidget")) && widget->isWindow() &&
        widget->property(kDialogProperty).toBool())
        return new AccessibleDialog(widget);
    return nullptr;
}

}  // namespace

void installAccessibleControls() {
    // The initialiser of a local static runs once, on the first call, and so installs the factory
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    (void)installed;
}

void announceAsDialog(QWidget& window) {
    installAccessibleControls();
    // Qt keeps the interface it has made for an object, so a mark set after the first request
    // would come too late to change it.
    window.setProperty(kDialogProperty, true);
}

}  // namespace netcost::ui
