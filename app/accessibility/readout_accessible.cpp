/*
 * Gives a readout line edit a text interface whose text, caret and selection are read from and
 * written to the field itself. The whole reading is reported as one run of attributes. The name,
 * role and geometry of the field come from the widget base.
 */
#include "accessibility/readout_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

ReadoutAccessible::ReadoutAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* ReadoutAccessible::field() const { return static_cast<QLineEdit*>(widget()); }

QString ReadoutAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return field()->text();
    }
    return QAccessibleWidget::text(t);
}

// Read-only and editable mirror the field, and the text is marked selectable in both cases.
QAccessible::State ReadoutAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* ReadoutAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Only selection 0 exists, and only while text is selected; anything else reports 0 to 0.
void ReadoutAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int ReadoutAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void ReadoutAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ReadoutAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

// Turns the end offset into a length: 2 to 5 selects 3 characters from 2.
void ReadoutAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int ReadoutAccessible::cursorPosition() const { return field()->cursorPosition(); }

void ReadoutAccessible::setCursorPosition(int position) { field()->setCursorPosition(position); }

// mid stops at the text's end; a start past the end gives an empty string.
QString ReadoutAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int ReadoutAccessible::characterCount() const {
    return static_cast<int>(field()->text().size());
}

// x comes from the width of the text before the character and the width from the character itself:
// in "-1.96", offset 4 starts after "-1.9" and is as wide as "6". An offset out of range gives an
// empty rectangle.
QRect ReadoutAccessible::characterRect(int offset) const {
    const QString shown = field()->text();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    // Where the caret stands before and after the character, on the screen.
    QLineEdit* edit = field();
    const QFontMetrics metrics(edit->font());
    const QRect contents = edit->contentsRect();
    const int before = metrics.horizontalAdvance(shown.left(offset));
    const int width = metrics.horizontalAdvance(shown.at(offset));
    const QRect local(contents.left() + before, contents.top(), width, contents.height());
    return {edit->mapToGlobal(local.topLeft()), local.size()};
}

int ReadoutAccessible::offsetAtPoint(const QPoint& point) const {
    QLineEdit* edit = field();
    const QPoint local = edit->mapFromGlobal(point);
    // -1 for a point outside the field.
    return edit->rect().contains(local) ? edit->cursorPositionAt(local) : -1;
}

void ReadoutAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    // Moving the caret to the start is how the field brings it into view; the end index is not
    // used.
    field()->setCursorPosition(startIndex);
}

// Offsets 0 through count, count included, get the run 0 to count with no attributes; any other
// offset gets -1 for both ends.
QString ReadoutAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // No character differs from another: the reading is one run, however long.
    const int count = characterCount();
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}
