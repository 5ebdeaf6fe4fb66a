// The windows as assistive technology sees them: each window an interface of its own whose
// children are its parts, in Tab order, the readouts being their own fields, and last the
// window's speech: a notification that says what a key or an action changed. Each part other than
// a readout has one registered interface, made with its window's interface and deleted with it,
// which happens when the window is destroyed. Names, roles, descriptions and actions come from
// the laboratory; this only adapts them. A window is any widget that is an AccessibleWindow.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "accessibility/accessible_window.h"
#include "lab/laboratory.h"

class QLineEdit;
class SpeechAccessible;

// Lets the toolkit build a window's interface from here. Installing it twice changes nothing.
void installAccessibleParts();
// Gives a readout field the name of its part.
void nameReadout(QLineEdit& field, lab::WindowId window, int element);

class SceneWindowAccessible : public QAccessibleWidget {
public:
    SceneWindowAccessible(QWidget* widget, const AccessibleWindow& window);
    ~SceneWindowAccessible() override;
    SceneWindowAccessible(const SceneWindowAccessible&) = delete;
    SceneWindowAccessible& operator=(const SceneWindowAccessible&) = delete;

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    // The window's speech, the child after the parts.
    [[nodiscard]] SpeechAccessible* speech() const;

private:
    // The window behind the widget, while it is whole; else null.
    [[nodiscard]] const AccessibleWindow* source() const;

    lab::WindowId m_id;
    std::vector<QAccessible::Id> m_children;  // by part; 0 for the readouts; then the speech
};

// A child of a window's accessible object with no children of its own and no object behind it:
// valid while the window is, its texts not to be set from outside.
class WindowLeafAccessible : public QAccessibleInterface {
public:
    explicit WindowLeafAccessible(QWidget* window) : m_window(window) {}

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    [[nodiscard]] QWidget* windowWidget() const { return m_window.data(); }

private:
    QPointer<QWidget> m_window;
};

// What a window says: a notification whose name is the words. Each time it says something new,
// it shows afresh, and a screen reader speaks a notification as it shows.
class SpeechAccessible : public WindowLeafAccessible {
public:
    explicit SpeechAccessible(QWidget* window);

    // The words to say next.
    void setWords(const QString& words) { m_words = words; }

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override;

private:
    QString m_words;
};

// One part of a window other than a readout.
class PartAccessible : public WindowLeafAccessible, public QAccessibleActionInterface {
public:
    PartAccessible(QWidget* window, lab::WindowId id, int part);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    // A reminder's lines label the reminder: a screen reader reads them as its message, once,
    // rather than as lines of their own and then once more as its description.
    [[nodiscard]] QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    // The window behind the widget, while it is whole; else null.
    [[nodiscard]] AccessibleWindow* source() const;

    lab::WindowId m_id;
    int m_part;
};
