// Figures taken inside the program, on whatever platform QT_QPA_PLATFORM names (bench/run.sh
// gives it an X server of its own): the paint events that mouse moves and ticks cause, and the
// resident memory once every window and picture has been shown, beside the pixels of the
// pictures then on show and held by the picture cache.
//
//   bench-inside [MOVES_AND_TICKS]      (default 200)
//
// Each line printed is one figure: name, value, unit.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResource>
#include <QSet>
#include <QThread>
#include <cstdio>

#include "pictures/picture_drawing.h"
#include "program/lab_app.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"

namespace {

using lab::MouseEvent;
using lab::WindowId;
using namespace lab::form2;

constexpr int kSettleMs = 300;
constexpr double kBytesPerMb = 1024.0 * 1024.0;

// Counts paint events per widget and the region they cover, in the bench window's pixels.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* bench) : m_bench(bench) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    void reset() {
        m_count = 0;
        m_region = QRegion();
        m_widgets.clear();
    }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QRegion region() const { return m_region; }
    [[nodiscard]] int widgets() const { return static_cast<int>(m_widgets.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            ++m_count;
            m_widgets.insert(w);
            if (w->window() == m_bench) {
                const QRegion painted = static_cast<QPaintEvent*>(event)->region();
                m_region += painted.translated(w->mapTo(m_bench, QPoint(0, 0)));
            }
        }
        return false;
    }

private:
    QWidget* m_bench;
    int m_count = 0;
    QRegion m_region;
    QSet<QWidget*> m_widgets;
};

void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kSettleMs) {
        QApplication::processEvents(QEventLoop::AllEvents, kSettleMs);
        QThread::msleep(5);
    }
}

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    return -1;
}

void figure(const char* name, double value, const char* unit) {
    std::printf("%s\t%.3f\t%s\n", name, value, unit);
    std::fflush(stdout);
}

// A point of the bench, in logical pixels, where the mouse rule gives `element` the pointer.
QPoint pointOn(const lab::Scene& scene, int element) {
    const lab::Rect r = scene.row(element).rect;
    for (int y = r.top + r.height / 2; y < r.top + r.height; y += lab::kTwipsPerPixel) {
        for (int x = r.left + r.width / 2; x < r.left + r.width; x += lab::kTwipsPerPixel) {
            if (scene.elementAt({x, y}) == element) {
                return {x / lab::kTwipsPerPixel, y / lab::kTwipsPerPixel};
            }
        }
    }
    return {r.left / lab::kTwipsPerPixel, r.top / lab::kTwipsPerPixel};
}

void moveTo(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Moves back and forth inside one element that takes the mouse: after the first move nothing
// on the screen changes.
int paintsForMovesWithin(LabApp& app, PaintCounter& paints, int element, int moves) {
    SceneWindow* bench = app.window(WindowId::Form2);
    const QPoint p = pointOn(app.laboratory().bench(), element);
    moveTo(bench, p);
    settle();
    paints.reset();
    for (int i = 0; i < moves; ++i) {
        moveTo(bench, p + QPoint(i % 2, 0));
        QApplication::processEvents();
    }
    settle();
    return paints.count();
}

// Paint events while the laboratory's clock ticks `ticks` times.
int paintsForTicks(LabApp& app, PaintCounter& paints, int ticks) {
    paints.reset();
    for (int i = 0; i < ticks; ++i) {
        app.tick();
        QApplication::processEvents();
    }
    settle();
    return paints.count();
}

struct Lab {
    LabApp& app;
    void click(int element, WindowId w = WindowId::Form2) {
        app.laboratory().handle(w, element, MouseEvent::Click, lab::kLeftButton);
        settle();
    }
    void down(int element, int button = lab::kLeftButton) {
        app.laboratory().handle(WindowId::Form2, element, MouseEvent::MouseDown, button);
        settle();
    }
    void move(int element) {
        app.laboratory().handle(WindowId::Form2, element, MouseEvent::MouseMove, 0);
        settle();
    }
};

// Every window and every picture shown at least once, as the picture sheet shows them.
void tour(Lab& s) {
    for (const int hotspot : {Label1, Label3, Label5, Label7, Label9, Label11, Label13, Label15,
                              Label20, Label21, Label22, Label28}) {
        s.move(hotspot);
    }
    s.click(Label29);
    s.move(Image1);
    s.click(Label29);
    s.click(Label11);
    s.click(Label17);
    s.click(Label9);
    s.click(Image4);
    for (const int filter : {lab::form4::Label3, lab::form4::Label1, lab::form4::Label7,
                             lab::form4::Label5, lab::form4::Label9}) {
        s.click(filter, WindowId::Form4);
    }
    s.click(lab::form4::Label3, WindowId::Form4);
    s.click(Label1);
    s.click(Label5);
    s.click(Label15);
    for (int position = 2; position <= 11; ++position) {
        for (const int picture : {Image25, Image24, Image23, Image22, Image21, Image20, Image19,
                                  Image17, Image16, Image15, Image14}) {
            if (s.app.laboratory().bench().isVisible(picture)) {
                s.down(picture);
                break;
            }
        }
    }
    s.click(Label13);
    s.click(lab::form4::Label3, WindowId::Form4);
    s.click(Image12);
    s.click(Label9);
    s.click(Label9);
    s.click(Image4);
    s.click(Image5);
    s.click(lab::form4::Label13, WindowId::Form4);
    s.click(Image6);
    s.click(lab::form4::Label1, WindowId::Form4);
}

// Bytes of the distinct pictures the shown windows show now, at their own pixel ratios.
double bytesOnShow(LabApp& app) {
    QSet<QString> seen;
    double bytes = 0;
    for (const WindowId id : lab::kWindows) {
        SceneWindow* w = app.window(id);
        if (w == nullptr || !w->isVisible()) {
            continue;
        }
        const lab::Scene& scene = app.laboratory().scene(id);
        for (int i = 0; i < scene.size(); ++i) {
            const lab::ElementSpec& e = scene.row(i);
            if (e.kind != lab::ElementKind::Picture || !scene.isVisible(i)) {
                continue;
            }
            const QSize size = pictures::devicePixelSize(e.rect, w->devicePixelRatioF());
            const QString key = QStringLiteral("%1/%2x%3")
                                    .arg(static_cast<int>(e.picture))
                                    .arg(size.width())
                                    .arg(size.height());
            if (!seen.contains(key)) {
                seen.insert(key);
                bytes += 4.0 * size.width() * size.height();
            }
        }
    }
    return bytes;
}

double fontBytes() {
    double bytes = 0;
    for (const char* font : {":/fonts/songti-subset.ttf", ":/fonts/zhongsong-subset.otf"}) {
        bytes += static_cast<double>(QResource(QString::fromLatin1(font)).uncompressedSize());
    }
    return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    LabApp app(LabApp::Clock::Manual);
    app.start();
    settle();
    SceneWindow* bench = app.window(WindowId::Form2);
    PaintCounter paints(bench);
    Lab s{app};

    // Moves that change nothing: over the bench picture alone, and within the lamp switch once
    // its caption is up.
    figure("paint events, mouse moves over the bench picture",
           paintsForMovesWithin(app, paints, Image1, moves), "count");
    figure("paint events, mouse moves within the lamp switch",
           paintsForMovesWithin(app, paints, Label1, moves), "count");
    moveTo(bench, pointOn(app.laboratory().bench(), Image1));
    settle();

    // Ticks that change nothing: tester off, then on with a steady reading.
    figure("paint events, ticks with the tester off", paintsForTicks(app, paints, moves), "count");
    s.click(Label11);
    s.click(Label17);
    app.tick();
    settle();
    figure("paint events, ticks with a steady reading", paintsForTicks(app, paints, moves), "count");

    // A tick that changes the voltage readout: the voltage turned up one step first.
    s.down(Label22);
    paints.reset();
    app.tick();
    settle();
    const QLineEdit* voltage = bench->readoutField(Text1);
    const QLineEdit* current = bench->readoutField(Text2);
    const QRect readouts = voltage->geometry() | current->geometry();
    figure("paint events, a tick that changes a readout", paints.count(), "count");
    figure("  pixels painted outside the readouts",
           static_cast<double>((paints.region() - QRegion(readouts)).boundingRect().width() *
                               (paints.region() - QRegion(readouts)).boundingRect().height()),
           "pixels");
    figure("  widgets painted", paints.widgets(), "count");

    // Memory once every window and picture has been shown.
    const double afterStart = residentMb();
    tour(s);
    settle();
    figure("resident memory before the tour", afterStart, "MB");
    figure("resident memory after every window and picture shown once", residentMb(), "MB");
    figure("  pictures on show", bytesOnShow(app) / kBytesPerMb, "MB");
    figure("  pictures held by the cache", static_cast<double>(app.pictures().bytesHeld()) / kBytesPerMb, "MB");
    figure("  bundled fonts", fontBytes() / kBytesPerMb, "MB");
    return 0;
}
