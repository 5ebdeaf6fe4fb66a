// A readout field as assistive technology reads it: its text, caret and selection as the field
// holds them, and the whole reading as one run of text with the same attributes. The toolkit's own
// interface for a line edit gives a run of no length at each character, and a screen reader that
// reads a line run by run then leaves out the reading's last digit ("-1.9" for "-1.96").
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// The interface of a readout field: a line edit on a window that is an AccessibleWindow.
class ReadoutAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadoutAccessible(QLineEdit* field);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int* startOffset,
                                     int* endOffset) const override;

private:
    [[nodiscard]] QLineEdit* field() const;
};
