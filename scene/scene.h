// A window's live scene: the catalogue plus each element's visible flag and each readout's text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scene/element.h"
#include "scene/windows.h"

namespace lab {

// Told about every change of a scene, so that the window repaints exactly what changed.
class SceneListener {
public:
    virtual void elementChanged(WindowId window, int element) = 0;

protected:
    ~SceneListener() = default;
};

class Scene {
public:
    Scene(WindowId window, std::span<const ElementSpec> catalogue);

    [[nodiscard]] WindowId window() const { return m_window; }
    [[nodiscard]] std::span<const ElementSpec> elements() const { return m_catalogue; }
    // The catalogue row of an element.
    [[nodiscard]] const ElementSpec& row(int element) const;
    [[nodiscard]] int size() const { return static_cast<int>(m_catalogue.size()); }

    [[nodiscard]] bool isVisible(int element) const;
    // Setting a flag to the value it already has changes nothing and tells nobody.
    void setVisible(int element, bool visible);
    void show(int element) { setVisible(element, true); }
    void hide(int element) { setVisible(element, false); }

    [[nodiscard]] const std::string& text(int element) const;
    void setText(int element, std::string text);

    // The window's client area as it is now, in twips from its top left: the frame's at first,
    // then whatever size the window was given.
    [[nodiscard]] const Rect& clientArea() const { return m_clientArea; }
    void setClientArea(const Rect& area) { m_clientArea = area; }

    // The element that takes the mouse at a point: the topmost visible one whose rectangle holds
    // it, shapes and lines excepted. Nothing when the point lies on no such element, or outside
    // the client area.
    [[nodiscard]] std::optional<int> elementAt(Point p) const;

    // Back to the catalogue's start state and the frame's client area, as a window created afresh.
    void reset();

    void setListener(SceneListener* listener) { m_listener = listener; }

private:
    void changed(int element);

    WindowId m_window;
    std::span<const ElementSpec> m_catalogue;
    std::vector<bool> m_visible;
    std::vector<std::string> m_text;
    Rect m_clientArea;
    SceneListener* m_listener = nullptr;
};

[[nodiscard]] constexpr bool takesMouse(ElementKind kind) {
    return kind != ElementKind::Shape && kind != ElementKind::Line;
}

}  // namespace lab
