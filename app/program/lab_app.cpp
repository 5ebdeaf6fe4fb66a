#include "program/lab_app.h"

#include <QShortcut>
#include <QStandardPaths>

#include "accessibility/accessible_parts.h"
#include "notes/notebook_desk.h"
#include "pictures/notebook_icon.h"
#include "scene_windows/first_frame.h"

LabApp::LabApp(Clock clock)
    : m_pictures(firstFramePictures(lab::WindowId::Form2)),
      m_painter(m_pictures, m_fonts),
      m_clock(clock) {
    m_lab.setObserver(this);
    installAccessibleParts();
}

LabApp::~LabApp() {
    m_lab.setObserver(nullptr);
    for (auto& w : m_windows) {
        delete w.data();
    }
}

void LabApp::start() {
    SceneWindow* bench = create(lab::WindowId::Form2);
    if (m_clock == Clock::Timer) {
        m_timer = new QTimer(bench);
        m_timer->setInterval(kTimerIntervalMs);
        // The timer is the bench's: the bench says what a tick brought, even when it wrote the
        // readouts as they already were.
        connect(m_timer, &QTimer::timeout, this, [this, bench] {
            m_lab.tick();
            if (m_lab.hasSpeech()) {
                bench->wordsWaiting();
            }
        });
        m_timer->start();
    }
    auto* notebookKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), bench);
    notebookKey->setContext(Qt::ApplicationShortcut);
    connect(notebookKey, &QShortcut::activated, this, &LabApp::openNotebook);
    m_lab.load();
    centreOnScreen(bench);
    bench->show();
    bringToFront(bench);
}

void LabApp::openNotebook() {
    if (!m_notebook) {
        m_notebook = std::make_unique<NotebookDesk>(
            m_lab, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), m_fonts,
            notebookicon::icon());
    }
    m_notebook->show();
}

void LabApp::openNotebookBesideBench() {
    openNotebook();
    if (SceneWindow* bench = window(lab::WindowId::Form2)) {
        m_notebook->placeBeside(*bench);
    }
}

SceneWindow* LabApp::window(lab::WindowId id) const { return m_windows[lab::slotOf(id)].data(); }

SceneWindow* LabApp::create(lab::WindowId id) {
    auto* w = new SceneWindow(m_lab, id, m_painter, m_cursors, m_fonts);
    if (lab::windowSpec(id).ownIcon) {
        w->setWindowIcon(notebookicon::icon());
    }
    m_windows[lab::slotOf(id)] = w;
    return w;
}

void LabApp::elementChanged(lab::WindowId window, int element) {
    if (SceneWindow* w = this->window(window)) {
        w->elementChanged(element);
    }
}

void LabApp::showWindow(lab::WindowId id) {
    SceneWindow* w = window(id);
    if (w == nullptr) {
        w = create(id);
        if (lab::windowSpec(id).start == lab::StartPosition::CentreScreen) {
            centreOnScreen(w);
        }
    }
    m_keptPlaces.restore(id, w);
    bringToFront(w);
}

void LabApp::hideWindow(lab::WindowId id) {
    if (SceneWindow* w = window(id)) {
        m_keptPlaces.keep(id, w);
        w->hide();
    }
    m_pictures.windowGone(lab::indexOf(id));
}

void LabApp::discardWindow(lab::WindowId id) {
    m_keptPlaces.forget(id);
    m_pictures.windowGone(lab::indexOf(id));
    if (SceneWindow* w = window(id)) {
        m_windows[lab::slotOf(id)] = nullptr;
        w->hide();  // at once, when Escape closes it rather than its close button
        w->deleteLater();
    }
}

void LabApp::endProgram() {
    if (m_timer) {
        m_timer->stop();
    }
    if (m_notebook) {
        m_notebook->putAway();
    }
    for (auto& w : m_windows) {
        if (w) {
            w->hide();
            w->deleteLater();
        }
        w = nullptr;
    }
    emit finished();
}
