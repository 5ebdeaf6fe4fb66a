/*
 * Records accessibility events for tests through a global vector that belongs to the live spy. The
 * constructor creates the vector, turns on platform accessibility and installs a static update
 * handler, which appends each event's type and name. The destructor undoes these steps in reverse
 * order.
 */
#include "tests/app/accessibility_spy.h"

#include <QCoreApplication>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// The static handler has no spy pointer, so it reaches the records only through this.
std::vector<AccessibilitySpy::Told>* g_told = nullptr;  // of the one spy alive

// Without a platform accessibility backend, nothing is switched.
void setActive(bool active) {
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(active);
    }
}

}  // namespace

AccessibilitySpy::AccessibilitySpy() {
    g_told = new std::vector<Told>;
    setActive(true);
    QAccessible::installUpdateHandler(&AccessibilitySpy::record);
}

AccessibilitySpy::~AccessibilitySpy() {
    // The handler is removed before the vector is deleted, so no event is written into freed
    // storage.
    QAccessible::installUpdateHandler(nullptr);
    setActive(false);
    delete g_told;
    g_told = nullptr;
}

void AccessibilitySpy::record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // An event without an interface is recorded with an empty name.
    g_told->push_back({event->type(), iface != nullptr ? iface->text(QAccessible::Name) : QString()});
}

std::vector<AccessibilitySpy::Told> AccessibilitySpy::take() {
    QCoreApplication::processEvents();
    std::vector<Told> told;
    // Swapping leaves the store empty, so the next take returns only later events.
    told.swap(*g_told);
    return told;
}

std::vector<QString> AccessibilitySpy::about(const std::vector<Told>& told,
                                             QAccessible::Event type) {
    std::vector<QString> names;
    for (const Told& t : told) {
        if (t.type == type) {
            names.push_back(t.name);
        }
    }
    return names;
}

QAccessibleInterface* windowInterface(QWidget* window) {
    return QAccessible::queryAccessibleInterface(window);
}

// Only direct children are searched, and the first match wins.
QAccessibleInterface* partNamed(QWidget* window, const QString& name) {
    QAccessibleInterface* iface = windowInterface(window);
    for (int i = 0; iface != nullptr && i < iface->childCount(); ++i) {
        if (iface->child(i)->text(QAccessible::Name) == name) {
            return iface->child(i);
        }
    }
    return nullptr;
}
