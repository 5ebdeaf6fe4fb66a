// A top-level window that shows one scene of the laboratory. It paints, and passes the mouse,
// typing and its closing on to the laboratory, converting pixels to twips; it decides nothing.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <array>

#include "accessibility/accessible_window.h"
#include "desktop/server_picture.h"
#include "lab/laboratory.h"

class ScenePainter;
class LabCursors;
class LabFonts;
class WindowKeyboard;
class AccessibleEvents;

class SceneWindow : public QWidget, public AccessibleWindow {
    Q_OBJECT

public:
    SceneWindow(lab::Laboratory& lab, lab::WindowId id, ScenePainter& painter, LabCursors& cursors,
                const LabFonts& fonts);

    [[nodiscard]] lab::WindowId windowId() const override { return m_id; }
    [[nodiscard]] lab::Laboratory& laboratory() const override { return m_lab; }
    // The keyboard in this window: its keys, its focus and the focus frame.
    [[nodiscard]] WindowKeyboard& keyboard() const { return *m_keyboard; }
    // Repaints what an element covers, or updates its field.
    void elementChanged(int element);
    // The laboratory has words for what a key or an action changed: the window says them.
    void wordsWaiting();
    // The readout field of an element, for the bench's two readouts.
    [[nodiscard]] QLineEdit* readoutField(int element) const override;
    // Assistive technology acted on a part: the keyboard follows.
    void partActed() override;
    // The student closed the window, and it is about to be shown again as a new one: it takes
    // its first size and state, and forgets the pointer over it, the keys pressed in it and what
    // the screen reader was told. Where it appears is the caller's.
    void startAfresh();
    // Number of paint events so far, to keep an eye on needless repaints.
    [[nodiscard]] int paintCount() const { return m_paints; }
    // While the window is put away or closed: makes its native window if the close destroyed it,
    // and hands the X server the picture it will show when it is shown again as things stand, so
    // that the server shows it at once (ServerPicture). Nothing is painted when the server already
    // has that picture; a window with readout fields keeps none. The pictures painted for it are
    // left marked as shown by this window: the caller lets them go.
    void keepPictureWithServer();
    // Whether the X server holds the window's picture as it would be shown now.
    [[nodiscard]] bool serverHasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Taking or losing the keyboard focus changes nothing drawn; the focus frame repaints itself.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void createReadouts(const LabFonts& fonts);
    // Paints the part `dirty` (logical pixels) of the window, readout fields apart.
    void paintScene(QPainter& painter, const QRect& dirty);
    // All that the window's picture depends on: its size and scale, what its scene shows and the
    // focus frame. Two equal looks paint the same pixels.
    [[nodiscard]] QByteArray look() const;
    void prepareHiddenOnce();
    void updateCursor(const QPointF& position);
    [[nodiscard]] const lab::Scene& scene() const { return m_lab.scene(m_id); }

    lab::Laboratory& m_lab;
    lab::WindowId m_id;
    ScenePainter& m_painter;
    LabCursors& m_cursors;
    std::vector<QLineEdit*> m_fields;  // by element; null for elements that are not readouts
    lab::CursorShape m_cursorShape = lab::CursorShape::Arrow;
    WindowKeyboard* m_keyboard;        // children of the window
    AccessibleEvents* m_accessibleEvents;
    int m_paints = 0;
    bool m_hiddenPrepared = false;  // the hidden captions made ready, once
    ServerPicture m_serverPicture;
    QByteArray m_serverLook;        // the look of the picture the server holds; empty if none
    bool m_serverPaints = false;    // shown with the server's picture, not painted since
};
