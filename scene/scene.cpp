/*
 * Scene keeps one window's changeable per-element state, visibility and text, over a catalogue
 * span it does not own. The setters notify the listener only when a value actually changes.
 * elementAt hit-tests rows topmost first, and reset restores the catalogue's starting state.
 */
#include "scene/scene.h"

#include <cassert>
#include <utility>

namespace lab {

Scene::Scene(WindowId window, std::span<const ElementSpec> catalogue)
    : m_window(window), m_catalogue(catalogue) {
    reset();
}

const ElementSpec& Scene::row(int element) const {
    // The bounds check exists only in builds where assert is active.
    assert(element >= 0 && element < size());
    return m_catalogue[static_cast<std::size_t>(element)];
}

bool Scene::isVisible(int element) const {
    assert(element >= 0 && element < size());
    return m_visible[static_cast<std::size_t>(element)];
}

void Scene::setVisible(int element, bool visible) {
    assert(element >= 0 && element < size());
    const auto index = static_cast<std::size_t>(element);
    // Setting the same value again returns early, so the listener is not called.
    if (m_visible[index] == visible) {
        return;
    }
    m_visible[index] = visible;
    changed(element);
}

const std::string& Scene::text(int element) const {
    assert(element >= 0 && element < size());
    return m_text[static_cast<std::size_t>(element)];
}

void Scene::setText(int element, std::string text) {
    assert(element >= 0 && element < size());
    auto& current = m_text[static_cast<std::size_t>(element)];
    if (current == text) {
        return;
    }
    current = std::move(text);
    changed(element);
}

std::optional<int> Scene::elementAt(Point p) const {
    // A point outside the client area hits nothing, even where an element's rectangle extends
    // beyond it.
    if (!m_clientArea.contains(p)) {
        return std::nullopt;
    }
    // Rows are topmost first, so the first hit wins. On the bench, (6700, 4600) lies in both the
    // hotspot Label22 (index 11) and Image1 (index 58); the loop returns 11.
    for (int i = 0; i < size(); ++i) {
        const ElementSpec& e = row(i);
        if (isVisible(i) && takesMouse(e.kind) && e.rect.contains(p)) {
            return i;
        }
    }
    return std::nullopt;
}

void Scene::reset() {
    const WindowSpec& frame = windowSpec(m_window);
    m_clientArea = {0, 0, frame.clientWidth, frame.clientHeight};
    // assign resizes both vectors to the catalogue size. reset calls changed for no element, so
    // the listener hears nothing.
    m_visible.assign(m_catalogue.size(), false);
    m_text.assign(m_catalogue.size(), std::string{});
    for (std::size_t i = 0; i < m_catalogue.size(); ++i) {
        m_visible[i] = m_catalogue[i].visible;
        m_text[i] = std::string(m_catalogue[i].text);
    }
}

void Scene::changed(int element) {
    // Without a listener, changes are stored silently.
    if (m_listener != nullptr) {
        m_listener->elementChanged(m_window, element);
    }
}

}  // namespace lab
