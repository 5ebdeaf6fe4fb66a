#include "scene_windows/scene_window.h"

#include <QCloseEvent>
#include <QDataStream>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "accessibility/accessible_events.h"
#include "accessibility/accessible_parts.h"
#include "desktop/lab_fonts.h"
#include "desktop/units.h"
#include "desktop/window_manager.h"
#include "lab/parts.h"
#include "scene_windows/cursors.h"
#include "scene_windows/focus_frame.h"
#include "scene_windows/scene_painter.h"
#include "scene_windows/window_keyboard.h"

namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return lab::kLeftButton;
        case Qt::RightButton: return lab::kRightButton;
        case Qt::MiddleButton: return lab::kMiddleButton;
        default: return 0;
    }
}

QSize clientSize(const lab::WindowSpec& frame) {
    return pixelSize(frame.clientWidth, frame.clientHeight);
}

Qt::WindowFlags flagsFor(const lab::WindowSpec& frame) {
    switch (frame.border) {
        case lab::BorderStyle::Sizable: return Qt::Window;
        case lab::BorderStyle::FixedSingle:
            return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        case lab::BorderStyle::FixedToolWindow:
            // An ordinary top-level window: a tool window would be made the bench's dependant.
            return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint;
    }
    return Qt::Window;
}

}  // namespace

SceneWindow::SceneWindow(lab::Laboratory& lab, lab::WindowId id, ScenePainter& painter,
                         LabCursors& cursors, const LabFonts& fonts)
    : QWidget(nullptr, flagsFor(lab::windowSpec(id))),
      m_lab(lab),
      m_id(id),
      m_painter(painter),
      m_cursors(cursors),
      m_keyboard(new WindowKeyboard(*this, id, lab)),
      m_accessibleEvents(new AccessibleEvents(*this, id, lab)) {
    const lab::WindowSpec& frame = lab::windowSpec(id);
    setWindowTitle(QString::fromUtf8(frame.title.data(), static_cast<qsizetype>(frame.title.size())));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (frame.border == lab::BorderStyle::Sizable) {
        resize(clientSize(frame));
    } else {
        setFixedSize(clientSize(frame));
    }
    if (frame.border == lab::BorderStyle::FixedToolWindow) {
        markAsUtilityWindow(this);  // the window manager draws the tool window's narrow title bar
    }
    QPalette pal = palette();
    const QColor background = frame.backgroundKind == lab::WindowBackground::SelectionHighlight
                                  ? pal.color(QPalette::Active, QPalette::Highlight)
                                  : toQColor(frame.background);
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(false);
    // Only Tab brings the focus to the window, so a click never takes it out of a readout.
    setFocusPolicy(lab::takesKeyboardFocus(id) ? Qt::TabFocus : Qt::NoFocus);
    connect(m_keyboard, &WindowKeyboard::focusMoved, m_accessibleEvents, &AccessibleEvents::changed);
    connect(m_keyboard, &WindowKeyboard::focusMoved, this, &SceneWindow::prepareHiddenOnce);
    connect(m_keyboard, &WindowKeyboard::cameToFront, m_accessibleEvents,
            &AccessibleEvents::focusAgain);
    createReadouts(fonts);
}

void SceneWindow::createReadouts(const LabFonts& fonts) {
    const lab::Scene& s = scene();
    m_fields.assign(static_cast<std::size_t>(s.size()), nullptr);
    QLineEdit* previous = nullptr;
    // A field lays out its text as it is made: made with the readouts' own font from the start,
    // it loads no other.
    for (const lab::ElementSpec& e : s.elements()) {
        if (e.kind == lab::ElementKind::Readout) {
            setFont(fonts.pixelFont(e.font));
            break;
        }
    }
    // Tab order follows the catalogue from the bottom up: the current readout, then the voltage.
    for (int i = s.size() - 1; i >= 0; --i) {
        const lab::ElementSpec& e = s.row(i);
        if (e.kind != lab::ElementKind::Readout) {
            continue;
        }
        auto* field = new QLineEdit(this);
        field->setGeometry(pixelBounds(e.rect));
        field->setFont(fonts.pixelFont(e.font));
        field->setAlignment(e.align == lab::Align::Centre ? Qt::AlignCenter : Qt::AlignLeft);
        field->setTextMargins(0, 0, 0, 0);
        field->setFrame(true);
        field->setCursor(Qt::ArrowCursor);
        field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2;"
                                            " border: 2px inset #808080; padding: 0px; }")
                                 .arg(toQColor(e.foreground).name(), toQColor(e.background).name()));
        field->setText(QString::fromStdString(s.text(i)));
        field->setCursorPosition(0);
        field->setVisible(s.isVisible(i));
        field->setObjectName(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
        // What the student types belongs to the laboratory until the next refresh overwrites it.
        connect(field, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { m_lab.type(m_id, i, text.toStdString()); });
        nameReadout(*field, m_id, i);
        m_keyboard->watchField(field, i);
        if (previous != nullptr) {
            setTabOrder(previous, field);
        }
        previous = field;
        m_fields[static_cast<std::size_t>(i)] = field;
    }
}

QLineEdit* SceneWindow::readoutField(int element) const {
    return element >= 0 && element < static_cast<int>(m_fields.size())
               ? m_fields[static_cast<std::size_t>(element)]
               : nullptr;
}

void SceneWindow::partActed() { m_keyboard->acted(); }

void SceneWindow::startAfresh() {
    const lab::WindowSpec& frame = lab::windowSpec(m_id);
    setWindowState(Qt::WindowNoState);
    if (frame.border == lab::BorderStyle::Sizable) {
        resize(clientSize(frame));
    }
    m_lab.resized(m_id, width() * lab::kTwipsPerPixel, height() * lab::kTwipsPerPixel);
    unsetCursor();
    m_cursorShape = lab::CursorShape::Arrow;
    m_keyboard->forget();
    m_accessibleEvents->forget();
    const lab::Scene& s = scene();
    for (int i = 0; i < s.size(); ++i) {
        if (QLineEdit* field = readoutField(i)) {
            field->setText(QString::fromStdString(s.text(i)));
            field->setCursorPosition(0);
            field->setVisible(s.isVisible(i));
        }
    }
    update();
}

void SceneWindow::wordsWaiting() { m_accessibleEvents->changed(); }

void SceneWindow::elementChanged(int element) {
    m_keyboard->sceneChanged();
    m_accessibleEvents->changed();
    const lab::Scene& s = scene();
    if (QLineEdit* field = readoutField(element)) {
        const QString text = QString::fromStdString(s.text(element));
        if (field->text() != text) {
            field->setText(text);
            // A reading longer than the display shows its leading digits, as an LED display would.
            field->setCursorPosition(0);
        }
        field->setVisible(s.isVisible(element));
        return;
    }
    const lab::ElementSpec& e = s.row(element);
    if (e.kind != lab::ElementKind::Hotspot) {
        update(pixelBounds(e.rect).adjusted(-2, -2, 2, 2));
    }
}

void SceneWindow::paintEvent(QPaintEvent* event) {
    ++m_paints;
    QPainter painter(this);
    paintScene(painter, event->rect());
    if (m_serverPaints) {
        m_serverPaints = false;
        m_serverPicture.stopPainting(*this);
    }
}

void SceneWindow::paintScene(QPainter& painter, const QRect& dirty) {
    const QColor background = palette().color(QPalette::Window);
    for (const QRect& r : m_painter.uncovered(scene(), dirty, devicePixelRatioF())) {
        painter.fillRect(r, background);
    }
    m_painter.paint(painter, scene(), dirty, devicePixelRatioF());
    if (const auto frame = m_keyboard->frame()) {
        paintFocusFrame(painter, *frame, palette().color(QPalette::Active, QPalette::Highlight));
    }
}

QByteArray SceneWindow::look() const {
    QByteArray look;
    QDataStream out(&look, QIODevice::WriteOnly);
    out << size() << devicePixelRatioF();
    const lab::Scene& s = scene();
    for (int i = 0; i < s.size(); ++i) {
        out << s.isVisible(i) << QByteArray::fromStdString(s.text(i));
    }
    out << m_keyboard->frame().value_or(QRect());
    return look;
}

void SceneWindow::keepPictureWithServer() {
    if (isVisible() ||
        std::any_of(m_fields.begin(), m_fields.end(), [](const QLineEdit* f) { return f != nullptr; })) {
        return;
    }
    // A window the student closed lost its native window with the close: it is made again now,
    // not shown, which also spares the next opening the making of it.
    winId();
    QByteArray now = look();
    if (now == m_serverLook && m_serverPicture.isKept()) {
        return;
    }
    m_serverLook.clear();
    const qreal ratio = devicePixelRatioF();
    QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    {
        QPainter painter(&picture);
        paintScene(painter, rect());
    }
    if (m_serverPicture.keep(*this, picture)) {
        m_serverLook = std::move(now);
    }
}

bool SceneWindow::serverHasPicture() const {
    return m_serverPicture.isKept() && m_serverLook == look();
}

void SceneWindow::showEvent(QShowEvent* event) {
    // Sent before the window is mapped: the server's picture, if it is the window's as it is now,
    // is painted by the server as the window appears, and the first paint finds it there.
    if (!event->spontaneous() && serverHasPicture()) {
        m_serverPaints = m_serverPicture.paintAtShow(*this);
    }
    QWidget::showEvent(event);
}

// When the student first reaches for the window, with the pointer or a key, what a click may
// show next is made ready (the step hints' text, the names of the parts), right after what is
// on the screen now, so that no first click waits for it.
void SceneWindow::prepareHiddenOnce() {
    if (m_hiddenPrepared) {
        return;
    }
    m_hiddenPrepared = true;
    QTimer::singleShot(0, this, [this] { m_painter.prepareHidden(scene(), devicePixelRatioF()); });
}

void SceneWindow::enterEvent(QEnterEvent* event) {
    prepareHiddenOnce();
    QWidget::enterEvent(event);
}

void SceneWindow::mousePressEvent(QMouseEvent* event) {
    if (const int code = buttonCode(event->button())) {
        m_lab.press(m_id, pixelToTwips(event->position()), code);
    }
    updateCursor(event->position());
}

void SceneWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const int code = buttonCode(event->button())) {
        m_lab.doubleClick(m_id, pixelToTwips(event->position()), code);
    }
    updateCursor(event->position());
}

void SceneWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (const int code = buttonCode(event->button())) {
        m_lab.release(m_id, pixelToTwips(event->position()), code);
    }
    updateCursor(event->position());
}

void SceneWindow::mouseMoveEvent(QMouseEvent* event) {
    m_lab.move(m_id, pixelToTwips(event->position()));
    updateCursor(event->position());
}

void SceneWindow::updateCursor(const QPointF& position) {
    const lab::CursorShape shape = m_lab.cursorAt(m_id, pixelToTwips(position));
    if (shape != m_cursorShape || !testAttribute(Qt::WA_SetCursor)) {
        m_cursorShape = shape;
        setCursor(m_cursors.cursor(shape, devicePixelRatioF()));
    }
}

void SceneWindow::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    m_lab.resized(m_id, size.width() * lab::kTwipsPerPixel, size.height() * lab::kTwipsPerPixel);
    QWidget::resizeEvent(event);
}
void SceneWindow::focusInEvent(QFocusEvent* /*event*/) {}

void SceneWindow::focusOutEvent(QFocusEvent* /*event*/) {}

void SceneWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    m_lab.closedByUser(m_id);
}
