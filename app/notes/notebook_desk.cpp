#include "notes/notebook_desk.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>

#include "desktop/window_placement.h"
#include "notes/notebook_placement.h"

NotebookDesk::NotebookDesk(lab::Laboratory& lab, const QString& folder, const LabFonts& fonts,
                           const QIcon& icon)
    : m_lab(lab), m_keeper(folder), m_window(std::make_unique<NotebookWindow>(m_keeper, lab)) {
    // The family the desktop's font really resolves to: a name that is not installed as such
    // would hand everything to the bundled face.
    QFont font = QApplication::font();
    font.setFamilies({QFontInfo(font).family(), fonts.songFamily()});
    m_window->setFont(font);
    m_window->setWindowIcon(icon);
    m_lab.setReadingSink(&m_keeper);
    // Trouble storing the readings is told where the student looks: the window opens with its
    // message, once each time storing stops working, whether or not it was open.
    QObject::connect(&m_keeper, &NotebookKeeper::storingFailed, m_window.get(),
                     [this] { show(); });
    // So too, once, when the first reading taken here waits for another program to let the
    // notebook go.
    QObject::connect(&m_keeper, &NotebookKeeper::firstReadingKeptAside, m_window.get(),
                     [this] { show(); });
}

NotebookDesk::~NotebookDesk() {
    m_lab.setReadingSink(nullptr);
    m_window.reset();
    m_keeper.flush();
}

void NotebookDesk::show() { bringToFront(m_window.get()); }

void NotebookDesk::placeBeside(QWidget& bench) {
    const QScreen* screen =
        bench.screen() != nullptr ? bench.screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The notebook's frame is not known before it is shown: it is taken to be the bench's.
    const QRect benchFrame = bench.frameGeometry();
    const QMargins frame(bench.geometry().left() - benchFrame.left(),
                         bench.geometry().top() - benchFrame.top(),
                         benchFrame.right() - bench.geometry().right(),
                         benchFrame.bottom() - bench.geometry().bottom());
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const SideBySide places =
        besideBench(screen->availableGeometry(), benchFrame, m_window->size() + extra,
                    m_window->minimumSize() + extra);
    bench.move(places.bench);
    m_window->resize(places.notebook.size() - extra);
    m_window->move(places.notebook.topLeft());
}

void NotebookDesk::putAway() {
    m_window->hide();
    m_keeper.flush();
}
