/*
 * Turns key presses and focus changes in one scene window and its readout fields into calls on the
 * laboratory, and keeps the toolkit's focus and the focus frame in step with the laboratory's
 * focus. A single event filter watches the window and every watched field. Key presses go to
 * keyPressed, focus arriving in a field or in the window is reported to the laboratory, and any
 * mouse press hides the frame. Once the laboratory has moved its focus, followFocus places the
 * toolkit's focus on the matching field or on the window. updateFrame then repaints the old and
 * new frame rectangles.
 */
#include "scene_windows/window_keyboard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "desktop/units.h"
#include "lab/parts.h"

std::optional<lab::Key> labKey(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Tab:
            // Shift+Tab can arrive either as Tab with Shift held or as Backtab, so both give
            // BackTab.
            return (event.modifiers() & Qt::ShiftModifier) != 0 ? lab::Key::BackTab : lab::Key::Tab;
        case Qt::Key_Backtab: return lab::Key::BackTab;
        case Qt::Key_Space: return lab::Key::Space;
        case Qt::Key_Return:
        case Qt::Key_Enter: return lab::Key::Enter;
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Plus:
        case Qt::Key_Equal: return lab::Key::Increase;
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Minus: return lab::Key::Decrease;
        case Qt::Key_Escape: return lab::Key::Escape;
        default: return std::nullopt;
    }
}

WindowKeyboard::WindowKeyboard(QWidget& window, lab::WindowId id, lab::Laboratory& lab)
    : QObject(&window), m_window(window), m_lab(lab), m_id(id) {
    // Filtering the window itself routes its key, focus and mouse events through eventFilter
    // before the window sees them; as the window's child, the keyboard is destroyed with it.
    window.installEventFilter(this);
}

void WindowKeyboard::watchField(QLineEdit* field, int element) {
    m_fields.emplace_back(field, element);
    field->installEventFilter(this);
}

void WindowKeyboard::sceneChanged() { updateFrame(); }

void WindowKeyboard::forget() {
    m_frameShown = false;
    m_frame.reset();
}

void WindowKeyboard::acted() {
    followFocus();
    updateFrame();
    emit focusMoved();
}

// Only a key the laboratory took returns true; focus and mouse events always go on to the widget
// as well.
bool WindowKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: return keyPressed(watched, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (const auto element = elementOf(watched)) {
                m_lab.fieldFocus(m_id, *element);
                updateFrame();
            } else if (watched == &m_window) {
                windowFocused(static_cast<QFocusEvent*>(event)->reason());
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Clearing the flag makes updateFrame find no frame, so the old frame's rectangle is
            // repainted away.
            m_frameShown = false;
            updateFrame();
            return false;
        default: return false;
    }
}

bool WindowKeyboard::keyPressed(QObject* watched, QKeyEvent* event) {
    const std::optional<lab::Key> key = labKey(*event);
    if (!key) {
        return false;
    }
    const bool tab = *key == lab::Key::Tab || *key == lab::Key::BackTab;
    // Any other key pressed in a readout is the readout's; one it leaves comes back here through
    // the window, and the laboratory turns it down while a readout has the focus.
    if (!tab && watched != &m_window) {
        return false;
    }
    // A key the laboratory refuses is passed on to the widget unchanged.
    if (!m_lab.key(m_id, *key)) {
        return false;
    }
    m_frameShown = true;
    followFocus();
    updateFrame();
    emit focusMoved();
    return true;
}

void WindowKeyboard::windowFocused(Qt::FocusReason reason) {
    const bool activated = reason == Qt::ActiveWindowFocusReason;
    const std::optional<int> part = m_lab.windowFocused(m_id, activated);
    // Focus moved into a readout returns through this filter as the field's FocusIn, which tells
    // the laboratory and updates the frame; cameToFront is not emitted on this path.
    if (QLineEdit* field = part ? fieldOf(*part) : nullptr) {
        field->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    updateFrame();
    if (activated) {
        emit cameToFront();
    }
}

void WindowKeyboard::followFocus() {
    const std::optional<int> part = m_lab.focus(m_id);
    if (QLineEdit* field = part ? fieldOf(*part) : nullptr) {
        if (!field->hasFocus()) {
            // Not as Tab would: a field tabbed into selects its text, and a screen reader then
            // reads the reading twice, the second time cut.
            field->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (m_window.isVisible() && !m_window.hasFocus()) {
        m_window.setFocus(Qt::TabFocusReason);
    }
}

void WindowKeyboard::updateFrame() {
    std::optional<QRect> frame;
    // A frame exists only while keys have been used since the last mouse press, and never around a
    // readout.
    const std::optional<int> part = m_frameShown ? m_lab.focus(m_id) : std::nullopt;
    if (part && fieldOf(*part) == nullptr) {
        frame = pixelBounds(lab::partRect(m_id, lab::partAt(m_id, *part)));
    }
    if (frame == m_frame) {
        return;
    }
    // Both the old and the new rectangle are repainted: moving from part A to part B erases A's
    // frame and draws B's. A missing one is skipped.
    for (const auto& r : {m_frame, frame}) {
        if (r) {
            m_window.update(*r);
        }
    }
    m_frame = frame;
}

QLineEdit* WindowKeyboard::fieldOf(int part) const {
    // A part is matched to its field by the part's first element only.
    const int element = lab::partAt(m_id, part).elements.front();
    for (const auto& [field, e] : m_fields) {
        if (e == element) {
            return field;
        }
    }
    return nullptr;
}

std::optional<int> WindowKeyboard::elementOf(QObject* field) const {
    for (const auto& [f, e] : m_fields) {
        if (f == field) {
            return e;
        }
    }
    return std::nullopt;
}
