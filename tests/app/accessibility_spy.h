// Turns the toolkit's accessibility on for a test, as a screen reader on the desktop does, and
// records what the windows tell it: each event's kind and the name of what it is about.
#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

#include "scene/windows.h"

class AccessibilitySpy {
public:
    AccessibilitySpy();
    ~AccessibilitySpy();
    AccessibilitySpy(const AccessibilitySpy&) = delete;
    AccessibilitySpy& operator=(const AccessibilitySpy&) = delete;

    struct Told {
        QAccessible::Event type;
        QString name;
    };

    // Lets the changes gathered so far be told, then hands over everything told since the last
    // call.
    std::vector<Told> take();
    // The names of what events of one kind were about, among those taken.
    static std::vector<QString> about(const std::vector<Told>& told, QAccessible::Event type);

private:
    static void record(QAccessibleEvent* event);
};

// A window's interface, and the child of it with a given name (null when there is none).
QAccessibleInterface* windowInterface(QWidget* window);
QAccessibleInterface* partNamed(QWidget* window, const QString& name);
