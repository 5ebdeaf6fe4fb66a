// The keyboard in one window: key presses become the laboratory's keys, the toolkit's focus
// follows the laboratory's (into a readout field or onto the window itself), and the focus frame
// shows once the keyboard has been used in the window, until the next mouse press there.
#pragma once

#include <QObject>
#include <QRect>
#include <optional>
#include <utility>
#include <vector>

#include "lab/laboratory.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

// The laboratory's key for a key press: Tab and Shift+Tab; Space, Return and Enter; Right, Up,
// + and = (and the keypad's +) increase; Left, Down and - (and the keypad's -) decrease; Escape.
// Nothing for every other key, and for any key held with Ctrl or Alt.
[[nodiscard]] std::optional<lab::Key> labKey(const QKeyEvent& event);

class WindowKeyboard : public QObject {
    Q_OBJECT

public:
    // The keyboard of `window`, which shows the laboratory's window `id`.
    WindowKeyboard(QWidget& window, lab::WindowId id, lab::Laboratory& lab);

    // A readout field of the window, showing the element.
    void watchField(QLineEdit* field, int element);
    // Where the focus frame goes, in logical pixels: around the focused part, while the frame
    // shows and the part is not a readout (a readout shows its own text cursor).
    [[nodiscard]] std::optional<QRect> frame() const { return m_frame; }
    // The scene changed: the focused part may have gone.
    void sceneChanged();
    // Assistive technology acted on a part: the focus may have gone into what it opened.
    void acted();
    // The window was closed and is to be shown again as new: no key has been pressed in it.
    void forget();

signals:
    // The laboratory's focus may have moved.
    void focusMoved();
    // The window came to the front, its focus where it was left.
    void cameToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QObject* watched, QKeyEvent* event);
    void windowFocused(Qt::FocusReason reason);
    void followFocus();
    void updateFrame();
    [[nodiscard]] QLineEdit* fieldOf(int part) const;
    [[nodiscard]] std::optional<int> elementOf(QObject* field) const;

    QWidget& m_window;
    lab::Laboratory& m_lab;
    lab::WindowId m_id;
    std::vector<std::pair<QLineEdit*, int>> m_fields;  // in the toolkit's tab order
    bool m_frameShown = false;  // a key of the laboratory's was pressed, and no mouse button since
    std::optional<QRect> m_frame;
};
