/*
 * Builds the accessible tree of laboratory windows. An installed factory returns a
 * SceneWindowAccessible for a widget that is an AccessibleWindow, and a ReadoutAccessible for a
 * line edit directly on one. The window interface registers a PartAccessible for each non-readout
 * part, plus a SpeechAccessible, and keeps their ids by part index. It deletes them in its
 * destructor; readout children are looked up on demand as their fields' own interfaces. Leaves
 * hold the window through a QPointer and ask the laboratory each time for names, descriptions,
 * state and actions.
 */
#include "accessibility/accessible_parts.h"

#include <QLineEdit>

#include "accessibility/readout_accessible.h"
#include "desktop/units.h"
#include "lab/accessible_names.h"
#include "lab/parts.h"

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A readout gets the editable-text role its field's interface also reports; a value not listed
// falls through to NoRole.
QAccessible::Role roleOf(lab::PartRole role) {
    switch (role) {
        case lab::PartRole::Button: return QAccessible::Button;
        case lab::PartRole::Knob: return QAccessible::Dial;
        case lab::PartRole::Graphic: return QAccessible::Graphic;
        case lab::PartRole::Readout: return QAccessible::EditableText;
        case lab::PartRole::Text: return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

QAccessible::Role roleOf(lab::WindowRole role) {
    return role == lab::WindowRole::Alert ? QAccessible::AlertMessage : QAccessible::Window;
}

QString actionName(lab::PartAction action) {
    switch (action) {
        case lab::PartAction::Press: return QAccessibleActionInterface::pressAction();
        case lab::PartAction::Increase: return QAccessibleActionInterface::increaseAction();
        case lab::PartAction::Decrease: return QAccessibleActionInterface::decreaseAction();
    }
    return {};
}

// A dynamic_cast, because AccessibleWindow is a separate polymorphic base, not a QObject; it gives
// null for null and for any other object.
AccessibleWindow* windowBehind(QObject* object) { return dynamic_cast<AccessibleWindow*>(object); }

// Returning null leaves every other object to the toolkit's own interfaces.
QAccessibleInterface* sceneWindowInterface(const QString& /*className*/, QObject* object) {
    if (object != nullptr && object->isWidgetType()) {
        if (const AccessibleWindow* window = windowBehind(object)) {
            return new SceneWindowAccessible(static_cast<QWidget*>(object), *window);
        }
        // A window's line edits are its readouts.
        auto* field = qobject_cast<QLineEdit*>(object);
        // Only a line edit whose direct parent widget is the window counts as a readout.
        if (field != nullptr && windowBehind(field->parentWidget()) != nullptr) {
            return new ReadoutAccessible(field);
        }
    }
    return nullptr;
}

// Scans each part's elements in order, and the first part listing the element wins: element 7
// listed by part 2 gives 2, and an element in no part gives nullopt.
std::optional<int> partOfElement(lab::WindowId window, int element) {
    const auto parts = lab::partsOf(window);
    for (int i = 0; i < lab::partCount(window); ++i) {
        for (const int e : parts[static_cast<std::size_t>(i)].elements) {
            if (e == element) {
                return i;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void installAccessibleParts() { QAccessible::installFactory(sceneWindowInterface); }

// A field whose element belongs to no part keeps its name.
void nameReadout(QLineEdit& field, lab::WindowId window, int element) {
    if (const auto part = partOfElement(window, element)) {
        field.setAccessibleName(fromUtf8(lab::partName(window, lab::partAt(window, *part))));
    }
}

// ---------------------------------------------------------------------------------------------

SceneWindowAccessible::SceneWindowAccessible(QWidget* widget, const AccessibleWindow& window)
    : QAccessibleWidget(widget, roleOf(lab::windowRole(window.windowId()))),
      m_id(window.windowId()) {
    // One slot per part, 0 for readouts so child() finds their fields when asked, then the speech
    // appended last, so there is one more child than parts.
    const auto parts = lab::partsOf(m_id);
    m_children.assign(parts.size(), 0);
    for (int i = 0; i < lab::partCount(m_id); ++i) {
        if (parts[static_cast<std::size_t>(i)].role != lab::PartRole::Readout) {
            m_children[static_cast<std::size_t>(i)] =
                QAccessible::registerAccessibleInterface(new PartAccessible(widget, m_id, i));
        }
    }
    // The speech must stay last: speech() reads back(), and the part events in AccessibleEvents
    // index children by part below it.
    m_children.push_back(QAccessible::registerAccessibleInterface(new SpeechAccessible(widget)));
}

SpeechAccessible* SceneWindowAccessible::speech() const {
    return static_cast<SpeechAccessible*>(QAccessible::accessibleInterface(m_children.back()));
}

// Registered interfaces live until deleted, so their lifetime is tied to this one; zero slots
// belong to readout fields, whose interfaces are not deleted here.
SceneWindowAccessible::~SceneWindowAccessible() {
    for (const QAccessible::Id id : m_children) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

const AccessibleWindow* SceneWindowAccessible::source() const { return windowBehind(widget()); }

QString SceneWindowAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: return fromUtf8(lab::windowLabel(m_id));
        case QAccessible::Description: return fromUtf8(lab::windowMessage(m_id));
        default: return QAccessibleWidget::text(t);
    }
}

int SceneWindowAccessible::childCount() const { return static_cast<int>(m_children.size()); }

// With 5 parts, index 5 is the speech. A readout slot at index 2 resolves to the interface of the
// field showing that part's first element, or null once the window is gone.
QAccessibleInterface* SceneWindowAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    const QAccessible::Id id = m_children[static_cast<std::size_t>(index)];
    if (id != 0 || index >= lab::partCount(m_id)) {
        return QAccessible::accessibleInterface(id);
    }
    const AccessibleWindow* window = source();
    if (window == nullptr) {
        return nullptr;
    }
    const int element = lab::partAt(m_id, index).elements.front();
    return QAccessible::queryAccessibleInterface(window->readoutField(element));
}

// Compares pointers through child(), so a readout field's interface is found as well as registered
// ones; -1 for null or a stranger.
int SceneWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child) {
            return i;
        }
    }
    return -1;
}

// Screen point to widget pixels, to twips, to the scene's element, to its part; null when the
// point hits no element or an element of no part.
QAccessibleInterface* SceneWindowAccessible::childAt(int x, int y) const {
    const AccessibleWindow* window = source();
    if (window == nullptr) {
        return nullptr;
    }
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto element = window->laboratory().scene(m_id).elementAt(pixelToTwips(QPointF(local)));
    const auto part = element ? partOfElement(m_id, *element) : std::nullopt;
    return part ? child(*part) : nullptr;
}

// The laboratory's focus decides, not the widget's; with no focused part, or the window gone, the
// widget's own answer is used.
QAccessibleInterface* SceneWindowAccessible::focusChild() const {
    const AccessibleWindow* window = source();
    if (const auto part = window != nullptr ? window->laboratory().focus(m_id) : std::nullopt) {
        return child(*part);
    }
    return QAccessibleWidget::focusChild();
}

// ---------------------------------------------------------------------------------------------

bool WindowLeafAccessible::isValid() const { return !m_window.isNull(); }

QWindow* WindowLeafAccessible::window() const {
    return m_window ? m_window->window()->windowHandle() : nullptr;
}

QAccessibleInterface* WindowLeafAccessible::parent() const {
    return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
}

// ---------------------------------------------------------------------------------------------

PartAccessible::PartAccessible(QWidget* window, lab::WindowId id, int part)
    : WindowLeafAccessible(window), m_id(id), m_part(part) {}

AccessibleWindow* PartAccessible::source() const { return windowBehind(windowWidget()); }

QString PartAccessible::text(QAccessible::Text t) const {
    const AccessibleWindow* window = source();
    if (window == nullptr) {
        return {};
    }
    const lab::Part& part = lab::partAt(m_id, m_part);
    switch (t) {
        case QAccessible::Name: return fromUtf8(lab::partName(m_id, part));
        case QAccessible::Description:
            return fromUtf8(lab::partDescription(window->laboratory().bench(), part));
        default: return {};
    }
}

// The part's scene rectangle in pixels, with its top-left moved to screen coordinates and its size
// kept.
QRect PartAccessible::rect() const {
    if (windowWidget() == nullptr) {
        return {};
    }
    const QRect local = pixelBounds(lab::partRect(m_id, lab::partAt(m_id, m_part)));
    return {windowWidget()->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::Role PartAccessible::role() const { return roleOf(lab::partAt(m_id, m_part).role); }

// Hidden when the widget is hidden or the scene hides the part; focused only when focusable,
// holding the laboratory's focus and in the active window, so an inactive window reports no
// focused part.
QAccessible::State PartAccessible::state() const {
    QAccessible::State state;
    const AccessibleWindow* window = source();
    if (window == nullptr) {
        state.invalid = true;
        return state;
    }
    const lab::Laboratory& lab = window->laboratory();
    const lab::Part& part = lab::partAt(m_id, m_part);
    const QWidget* shown = windowWidget();
    state.invisible = !shown->isVisible() || !lab::isShowing(lab.scene(m_id), part);
    state.focusable = lab::takesTabStop(m_id, part);
    state.focused = state.focusable && lab.focus(m_id) == m_part && shown->isActiveWindow();
    return state;
}

// Only text parts of alert windows answer, naming the window as what they label.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> PartAccessible::relations(
    QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related;
    if ((match & QAccessible::Labelled) != 0 && windowWidget() != nullptr &&
        lab::windowRole(m_id) == lab::WindowRole::Alert &&
        lab::partAt(m_id, m_part).role == lab::PartRole::Text) {
        related.append({parent(), QAccessible::Labelled});
    }
    return related;
}

// Only the action interface is offered beyond the base.
void* PartAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

// Asked of the laboratory each time, so the list follows the apparatus's current state.
QStringList PartAccessible::actionNames() const {
    QStringList names;
    if (const AccessibleWindow* window = source()) {
        for (const lab::PartAction action : lab::actionsOf(window->laboratory(), m_id, m_part)) {
            names << actionName(action);
        }
    }
    return names;
}

// An unknown name does nothing; after acting, partActed() lets the window move the focus into what
// the action opened.
void PartAccessible::doAction(const QString& name) {
    AccessibleWindow* window = source();
    if (window == nullptr) {
        return;
    }
    for (const lab::PartAction action :
         {lab::PartAction::Press, lab::PartAction::Increase, lab::PartAction::Decrease}) {
        if (name == actionName(action)) {
            window->laboratory().act(m_id, m_part, action);
            window->partActed();
            return;
        }
    }
}

// The keys are fixed per action name, whether or not the action is available now.
QStringList PartAccessible::keyBindingsForAction(const QString& name) const {
    if (name == pressAction()) {
        return {QStringLiteral("Space")};
    }
    if (name == increaseAction()) {
        return {QStringLiteral("Right")};
    }
    if (name == decreaseAction()) {
        return {QStringLiteral("Left")};
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

SpeechAccessible::SpeechAccessible(QWidget* window) : WindowLeafAccessible(window) {}

QString SpeechAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? m_words : QString();
}

// A zero-sized rectangle at the window's screen top-left: it takes no space but has a position.
QRect SpeechAccessible::rect() const {
    const QWidget* shown = windowWidget();
    return shown != nullptr ? QRect(shown->mapToGlobal(QPoint(0, 0)), QSize(0, 0)) : QRect();
}

// Invisible while it has no words, and invalid once its window is gone.
QAccessible::State SpeechAccessible::state() const {
    QAccessible::State state;
    state.invalid = windowWidget() == nullptr;
    state.invisible = m_words.isEmpty();
    return state;
}
