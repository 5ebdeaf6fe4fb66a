/*
 * Drives a laboratory on a manual clock through a whole scripted run with the notebook open, then
 * grabs the notebook's window into a PNG. Student wraps the laboratory's handle and tick calls:
 * clicks, meter steps and knob turns. The notebook's clock is replaced by a counter, so every run
 * stamps its readings alike. XDG_DATA_HOME points at a temporary folder for the run and is put
 * back afterwards.
 */
#include "tools/picture-sheet/notebook_sheet.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <array>
#include <cstdio>

#include "notes/notebook_desk.h"
#include "program/lab_app.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tester/tester_controls.h"

namespace {

using lab::MouseEvent;
using lab::WindowId;
namespace b = lab::form2;
namespace box = lab::form4;

// The clock's starting count; each read adds 3 first, so readings are stamped kStart + 3, kStart +
// 6, and so on.
constexpr std::int64_t kStart = 1'765'000'000;
constexpr QSize kWindowSize(1180, 760);
// Rounds of posted events handled before the window is taken: showing and resizing post layouts,
// which post more.
constexpr int kSettleRounds = 3;

// The knob close-up's pictures by mark, clockwise from the left calibrate mark.
constexpr std::array<int, 11> kKnobPictures = {b::Image14, b::Image15, b::Image16, b::Image17,
                                               b::Image19, b::Image20, b::Image21, b::Image22,
                                               b::Image23, b::Image24, b::Image25};

// One filter line of the sweep: the voltage runs down to 20 centivolts below `stop`, then up to 60
// above it.
struct Line {
    int hotspot;  // in the filter box
    int picture;  // in the window's close-up
    int stop;     // centivolts, where the light curve reaches zero
};

// Five lines, their stops rising from -172 to -53 centivolts.
constexpr std::array<Line, 5> kLines{{{box::Label3, b::Image11, -172},
                                      {box::Label1, b::Image10, -148},
                                      {box::Label7, b::Image9, -126},
                                      {box::Label5, b::Image7, -87},
                                      {box::Label9, b::Image8, -53}}};

class Student {
public:
    explicit Student(LabApp& app) : m_lab(app.laboratory()) {}

    void click(int element, WindowId w = WindowId::Form2) {
        m_lab.handle(w, element, MouseEvent::Click, lab::kLeftButton);
    }
    // The sweep loops step with the right button while the reading is too high and with the left
    // while it is too low.
    void step(int button = lab::kLeftButton) {
        m_lab.handle(WindowId::Form2, b::Label22, MouseEvent::MouseDown, button);
        m_lab.tick();
    }
    // Presses the picture of the knob's current mark: left to go up, right to go down. It stops at
    // `mark`, when no position is read (value_or gives 0), or after 20 presses. From 1 to 9 takes
    // 8 presses if each moves one mark.
    void knobTo(int mark) {
        for (int guard = 0; guard < 20; ++guard) {
            const int now = lab::knobPosition(m_lab.bench()).value_or(0);
            if (now == mark || now == 0) {
                return;
            }
            // Marks 1 to 11 index kKnobPictures at 0 to 10.
            m_lab.handle(WindowId::Form2, kKnobPictures[static_cast<std::size_t>(now - 1)],
                         MouseEvent::MouseDown, now < mark ? lab::kLeftButton : lab::kRightButton);
        }
    }
    int volts() const { return m_lab.values().VoltageCentivolts; }
    void tick() { m_lab.tick(); }

private:
    // A reference into the app's laboratory: a Student must not outlive the app.
    lab::Laboratory& m_lab;
};

}  // namespace

bool drawNotebookSheet(const QDir& out) {
    QTemporaryDir data;
    // Kept before overriding, to be restored once the app below is gone.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    bool drawn = false;
    {
        // The app lives in this block, so it is destroyed before XDG_DATA_HOME is put back.
        LabApp app(LabApp::Clock::Manual);
        app.start();
        app.openNotebook();
        NotebookDesk& desk = *app.notebook();
        std::int64_t clock = kStart;
        // Captured by reference, so each call advances the one shared counter.
        desk.keeper().setClock([&clock] { return clock += 3; });
        Student s(app);

        s.click(b::Label11);
        s.click(b::Label17);
        s.click(b::Label15);
        s.tick();
        desk.window().recordNow();  // at the calibrate mark
        s.knobTo(9);
        s.tick();
        desk.window().recordNow();  // the dark current
        s.click(b::Label9);
        s.click(b::Image4);
        s.click(b::Label1);
        for (const int aperture : {box::Label11, box::Label13}) {
            // The filter box is opened again before each choice in it.
            s.click(b::Label13);
            s.click(aperture, WindowId::Form4);
            for (const Line& line : kLines) {
                s.click(b::Label13);
                s.click(line.hotspot, WindowId::Form4);
                // For the -172 line this goes down to -192 or lower, then up to -112 or higher.
                while (s.volts() > line.stop - 20) {
                    s.step(lab::kRightButton);
                }
                // The rising sweep lies between these two clicks of Label5.
                s.click(b::Label5);
                while (s.volts() < line.stop + 60) {
                    s.step();
                }
                s.click(b::Label5);
                s.click(line.picture);
            }
        }
        desk.window().resize(kWindowSize);
        desk.show();
        // Settled as the student would see it: the layouts the showing and the resize asked for
        // carried out, and what they posted in turn, before the window is taken.
        for (int round = 0; round < kSettleRounds; ++round) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        const QString path = out.filePath(QStringLiteral("12-notebook.png"));
        drawn = desk.window().grab().save(path);
        std::printf("%s\n", qPrintable(drawn ? path : QStringLiteral("could not write ") + path));
    }
    // isNull tells an unset variable from one set to empty, so an unset one is unset again rather
    // than left empty.
    if (saved.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", saved);
    }
    return drawn;
}
