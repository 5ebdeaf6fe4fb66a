/*
 * Owns the laboratory and acts as its observer: the laboratory asks it to show, hide, discard and
 * repaint windows, and it creates, revives or deletes SceneWindows to match. Open windows sit in
 * m_windows; closed ones may move to m_closed, from which create revives them. Closing the bench
 * passes through eventFilter and mayEnd, and endProgram deletes every window and emits finished.
 */
#include "program/lab_app.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>

#include "accessibility/accessible_parts.h"
#include "desktop/window_manager.h"
#include "notes/notebook_desk.h"
#include "pictures/notebook_icon.h"

namespace {

const QString kUnstoredTitle = QStringLiteral("读数尚未保存");
const QString kUnstoredQuestion = QStringLiteral(
    "有读数还没能保存到实验记录文件 %1，现在退出，这些读数就会丢失。\n"
    "可以先把实验记录导出到别的地方（例如 U 盘），再退出。");
const QString kExportButton = QStringLiteral("导出…");
const QString kEndButton = QStringLiteral("不保存，退出");
const QString kStayButton = QStringLiteral("取消");
const QString kExportTitle = QStringLiteral("导出实验记录");
const QString kExportName = QStringLiteral("实验记录.txt");
const QString kExportFilter = QStringLiteral("实验记录 (*.txt)");

enum class EndingChoice { Export, End, Stay };

// Escape gives Cancel and the default is export; any button other than export and end, or none,
// counts as staying.
EndingChoice askAboutUnstoredReadings(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Warning, kUnstoredTitle,
                    kUnstoredQuestion.arg(QDir::toNativeSeparators(path)), QMessageBox::NoButton,
                    parent);
    QPushButton* exportButton = box.addButton(kExportButton, QMessageBox::AcceptRole);
    QPushButton* end = box.addButton(kEndButton, QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(kStayButton, QMessageBox::RejectRole);
    box.setDefaultButton(exportButton);
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == exportButton) {
        return EndingChoice::Export;
    }
    return box.clickedButton() == end ? EndingChoice::End : EndingChoice::Stay;
}

// The file the notebook is exported to, chosen by the student; empty when they cancel.
QString chooseExportFile(QWidget* parent) {
    // Without a documents folder, the suggested file goes in the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, kExportTitle,
                       QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(kExportName),
                       kExportFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// m_painter is built from m_pictures and m_fonts, which the header declares before it, so both
// exist when it is made.
LabApp::LabApp(Clock clock)
    : m_painter(m_pictures, m_fonts),
      m_clock(clock) {
    m_lab.setObserver(this);
    installAccessibleParts();
}

// The observer is cleared first, so the laboratory calls nothing on a LabApp being destroyed; a
// QPointer already emptied by a deleted window gives null, which delete ignores.
LabApp::~LabApp() {
    m_lab.setObserver(nullptr);
    for (auto& w : m_windows) {
        delete w.data();
    }
    for (auto& w : m_closed) {
        delete w.data();
    }
}

void LabApp::start() {
    SceneWindow* bench = create(lab::WindowId::Form2);
    // With Clock::Manual no timer is made and m_timer stays null; the caller drives tick().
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
    // The filter lets eventFilter catch the bench's close; made an application shortcut, Ctrl+L
    // works in whichever of the program's windows is active.
    bench->installEventFilter(this);
    auto* notebookKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), bench);
    notebookKey->setContext(Qt::ApplicationShortcut);
    connect(notebookKey, &QShortcut::activated, this, &LabApp::openNotebook);
    m_lab.load();
    centreOnScreen(bench);
    bench->show();
    bringToFront(bench);
}

void LabApp::openNotebook() {
    // Only the first call builds the desk; later calls just show it again.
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

bool LabApp::eventFilter(QObject* watched, QEvent* event) {
    // Only the bench's close is checked; returning true with the event ignored keeps the bench
    // open.
    if (event->type() == QEvent::Close && watched == window(lab::WindowId::Form2) && !mayEnd()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool LabApp::mayEnd() {
    if (!m_notebook) {
        return true;
    }
    NotebookKeeper& keeper = m_notebook->keeper();
    keeper.flush();
    QWidget* bench = window(lab::WindowId::Form2);
    // Loops until the readings are safe or the student decides: a cancelled or failed export asks
    // again, and a successful one ends at once.
    while (keeper.readingsAtRisk()) {
        switch (askAboutUnstoredReadings(bench, keeper.path())) {
            case EndingChoice::End: return true;
            case EndingChoice::Stay: return false;
            case EndingChoice::Export: {
                const QString path = chooseExportFile(bench);
                // A copy that could not be written is told in the notebook; the question comes
                // again.
                if (!path.isEmpty() && keeper.exportTo(path)) {
                    return true;
                }
                break;
            }
        }
    }
    return true;
}

// The QPointer turns a window deleted elsewhere into null.
SceneWindow* LabApp::window(lab::WindowId id) const { return m_windows[lab::slotOf(id)].data(); }

SceneWindow* LabApp::create(lab::WindowId id) {
    // A kept closed window is taken out of m_closed and reset with startAfresh rather than built
    // again; only a new one is given the icon.
    SceneWindow* w = m_closed[lab::slotOf(id)].data();
    m_closed[lab::slotOf(id)] = nullptr;
    if (w != nullptr) {
        w->startAfresh();
    } else {
        w = new SceneWindow(m_lab, id, m_painter, m_cursors, m_fonts);
        if (lab::windowSpec(id).ownIcon) {
            w->setWindowIcon(notebookicon::icon());
        }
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
        // The frame is asked only for a newly created centred window, then kept per slot; an
        // unanswered query counts as no frame.
        if (lab::windowSpec(id).start == lab::StartPosition::CentreScreen) {
            // Asking the window manager takes several round trips to the display: once per window.
            std::optional<QMargins>& frame = m_frames[lab::slotOf(id)];
            if (!frame) {
                frame = frameBeforeShow(w).value_or(QMargins());
            }
            centreOnScreen(w, *frame);
        }
    }
    m_keptPlaces.restore(id, w);
    bringToFront(w);
}

void LabApp::hideWindow(lab::WindowId id) {
    if (SceneWindow* w = window(id)) {
        m_keptPlaces.keep(id, w);
        w->hide();
        keepPictureLater(id);
    }
    m_pictures.windowGone(lab::indexOf(id));
}

void LabApp::keepPictureLater(lab::WindowId id) {
    // The window is looked up again when the timer fires: it may have been shown again, closed
    // into m_closed or deleted, and only one still hidden hands over its picture.
    QTimer::singleShot(kKeepPictureAfterMs, this, [this, id] {
        SceneWindow* w = window(id);
        if (w == nullptr) {
            w = m_closed[lab::slotOf(id)].data();
        }
        if (w != nullptr && !w->isVisible()) {
            w->keepPictureWithServer();
            m_pictures.windowGone(lab::indexOf(id));
        }
    });
}

// The kept place is forgotten first, so a window opened after closing does not come back where it
// was put away.
void LabApp::discardWindow(lab::WindowId id) {
    m_keptPlaces.forget(id);
    m_pictures.windowGone(lab::indexOf(id));
    if (SceneWindow* w = window(id)) {
        m_windows[lab::slotOf(id)] = nullptr;
        w->hide();  // at once, when Escape closes it rather than its close button
        // Shown again, a window the program once placed asks for that place, where a new one
        // would be put by the system; such a window is not kept. One centred each time is.
        if (lab::windowSpec(id).start == lab::StartPosition::CentreScreen ||
            !w->testAttribute(Qt::WA_Moved)) {
            m_closed[lab::slotOf(id)] = w;
            keepPictureLater(id);
        } else {
            w->deleteLater();
        }
    }
}

void LabApp::endProgram() {
    // Stopping the timer first means no tick runs while the windows are taken down.
    if (m_timer) {
        m_timer->stop();
    }
    if (m_notebook) {
        m_notebook->putAway();
    }
    // Windows go with deleteLater, once control is back in the event loop; each slot is cleared,
    // so window() gives null from here on.
    for (auto& w : m_windows) {
        if (w) {
            w->hide();
            w->deleteLater();
        }
        w = nullptr;
    }
    for (auto& w : m_closed) {
        if (w) {
            w->deleteLater();
        }
        w = nullptr;
    }
    // startup connects finished to quit through a queued connection, so the event loop stops only
    // after this call has returned.
    emit finished();
}
