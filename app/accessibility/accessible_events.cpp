/*
 * Reports to assistive technology what changed in one laboratory window by comparing a snapshot of
 * each part's visibility and description with the last snapshot told. changed() gathers requests
 * into one queued tell(). tell() sends show, hide, description and focus events, then passes the
 * laboratory's pending speech to the window's speech notification. An event filter and the
 * application's focus-window signal track whether a window is just coming to the front. While one
 * is, say() holds the words back for up to kWaitForFrontMs, so the screen reader names the window
 * before the words.
 */
#include "accessibility/accessible_events.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "accessibility/accessible_parts.h"
#include "lab/accessible_names.h"
#include "lab/parts.h"

// The object is a QObject child of the window, so it is deleted with it, and windowComingToFront()
// finds it there.
AccessibleEvents::AccessibleEvents(QWidget& window, lab::WindowId id, lab::Laboratory& lab)
    : QObject(&window), m_window(window), m_lab(lab), m_id(id) {
    // Takes the first snapshot, so later tells compare against what the window showed when built;
    // with no assistive technology active the snapshot is empty and tell() sends no per-part
    // events until one exists.
    forget();
    m_window.installEventFilter(this);
    // Any window of the program taking the front ends a wait begun in waitForFront(), and the
    // queued tell then says the held words.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (now != nullptr && m_withoutFront.isValid()) {
            m_withoutFront.invalidate();
            changed();
        }
    });
}

// Show starts the coming-to-front clock and Hide stops it; an activation while it runs asks for a
// tell, which sends the focus and stops the clock once the window is active.
bool AccessibleEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        if (event->type() == QEvent::Show) {
            m_shownAt.start();
        } else if (event->type() == QEvent::Hide) {
            m_shownAt.invalidate();
        } else if (event->type() == QEvent::WindowActivate && m_shownAt.isValid()) {
            changed();  // at the front, the window tells its focus, then it has come
        }
    }
    return QObject::eventFilter(watched, event);
}

// With kWaitForFrontMs at 400, a window shown 250 ms ago is coming to the front; at 400 ms it no
// longer is.
bool AccessibleEvents::comingToFront() const {
    return m_shownAt.isValid() && m_shownAt.elapsed() < kWaitForFrontMs;
}

bool AccessibleEvents::windowComingToFront() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) {
        const auto* events =
            w->findChild<const AccessibleEvents*>(QString(), Qt::FindDirectChildrenOnly);
        return events != nullptr && events->comingToFront();
    });
}

void AccessibleEvents::forget() {
    // A window appearing is told by the toolkit, its parts as they are then; what changes after
    // is told here.
    m_seen = QAccessible::isActive() ? look() : std::vector<Seen>{};
    m_focus.reset();
}

void AccessibleEvents::focusAgain() {
    m_focus.reset();
    changed();
}

// m_pending makes several calls in one handler yield one tell: three calls before the loop returns
// queue one.
void AccessibleEvents::changed() {
    if (m_pending) {
        return;
    }
    m_pending = true;
    QMetaObject::invokeMethod(this, &AccessibleEvents::tell, Qt::QueuedConnection);
}

std::vector<AccessibleEvents::Seen> AccessibleEvents::look() const {
    std::vector<Seen> seen;
    const lab::Scene& scene = m_lab.scene(m_id);
    for (const lab::Part& part : lab::partsOf(m_id)) {
        seen.push_back({lab::isShowing(scene, part), lab::partDescription(m_lab.bench(), part)});
    }
    return seen;
}

void AccessibleEvents::tell() {
    // Cleared first, so a change made while telling schedules another tell.
    m_pending = false;
    if (!QAccessible::isActive()) {
        // Nobody listens; whoever comes later reads the parts afresh, and nothing is said.
        m_seen.clear();
        // The laboratory's words are dropped, so a screen reader started later does not hear old
        // steps.
        static_cast<void>(m_lab.takeSpeech());
        return;
    }
    const std::vector<Seen> now = look();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m_window);
    const auto parts = lab::partsOf(m_id);
    // Only indices present in both snapshots are compared; after an empty m_seen nothing is sent
    // per part and this snapshot becomes the baseline. Readouts are skipped because their fields
    // tell their own changes.
    for (std::size_t i = 0; i < now.size() && i < m_seen.size(); ++i) {
        QAccessibleInterface* part = window->child(static_cast<int>(i));
        if (parts[i].role == lab::PartRole::Readout || part == nullptr) {
            continue;
        }
        if (now[i].showing != m_seen[i].showing) {
            QAccessibleEvent event(part, now[i].showing ? QAccessible::ObjectShow
                                                        : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&event);
        }
        if (now[i].description != m_seen[i].description) {
            QAccessibleEvent event(part, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    m_seen = now;

    // A focus event goes out only when the focus moved to a part that is not a readout; m_focus is
    // updated either way, and focusAgain() clears it to force the event again.
    const std::optional<int> focus = m_lab.focus(m_id);
    if (focus != m_focus && focus && parts[static_cast<std::size_t>(*focus)].role !=
                                         lab::PartRole::Readout) {
        QAccessibleEvent event(window->child(*focus), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    m_focus = focus;
    // Once this tell ran with the window active, its focus has been told at the front, so it stops
    // counting as coming to the front.
    if (m_window.isActiveWindow()) {
        m_shownAt.invalidate();
    }
    // After the focus: a screen reader speaking the focused part would cut the words short.
    say(window);
}

// Returns false, say now, when some window is active and none was just shown. Otherwise it starts
// the wait once, with a timer that calls changed() at its end, and returns true until the time
// passes. Example: no active window, first call starts the clock and returns true; at 400 ms the
// timer's tell gets false and the words are said. The clock then stays expired until a window
// takes the front, so later words are not delayed again.
bool AccessibleEvents::waitForFront() {
    if (QApplication::activeWindow() != nullptr && !windowComingToFront()) {
        m_withoutFront.invalidate();
        return false;
    }
    if (!m_withoutFront.isValid()) {
        m_withoutFront.start();
        QTimer::singleShot(kWaitForFrontMs, this, &AccessibleEvents::changed);
    }
    return m_withoutFront.elapsed() < kWaitForFrontMs;
}

void AccessibleEvents::say(QAccessibleInterface* window) {
    if (!m_lab.hasSpeech() || waitForFront()) {
        return;  // the words stay with the laboratory until they are said
    }
    const std::string words = m_lab.takeSpeech();
    if (words.empty()) {
        return;
    }
    // The window's interface comes from the factory as a SceneWindowAccessible, whose last child
    // is the speech.
    SpeechAccessible* speech = static_cast<SceneWindowAccessible*>(window)->speech();
    speech->setWords(QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())));
    // Showing the notification again with new words is what makes a screen reader speak it.
    QAccessibleEvent event(speech, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
