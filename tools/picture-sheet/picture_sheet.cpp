// Renders every window of the laboratory in its main states to PNG files, for reviewing the art
// and for the screenshots of the guide. Runs on the offscreen platform; the scale comes from
// QT_SCALE_FACTOR, so one run draws one scale.
//
//   lab-picture-sheet OUTPUT_DIRECTORY
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <functional>

#include "program/lab_app.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tools/picture-sheet/notebook_sheet.h"

namespace {

using lab::MouseEvent;
using lab::WindowId;
using namespace lab::form2;

struct Sheet {
    LabApp& app;
    QDir out;
    int failures = 0;

    void click(int element, int button = lab::kLeftButton, WindowId w = WindowId::Form2) {
        app.laboratory().handle(w, element, MouseEvent::Click, button);
    }
    void down(int element, int button = lab::kLeftButton) {
        app.laboratory().handle(WindowId::Form2, element, MouseEvent::MouseDown, button);
    }
    void move(int element) { app.laboratory().handle(WindowId::Form2, element, MouseEvent::MouseMove, 0); }

    void save(WindowId w, const QString& name) {
        QApplication::processEvents();
        SceneWindow* window = app.window(w);
        if (window == nullptr) {
            std::fprintf(stderr, "no window for %s\n", qPrintable(name));
            ++failures;
            return;
        }
        const QString path = out.filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lab-picture-sheet OUTPUT_DIRECTORY\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The sheet gives the ticks itself, so that every run shows the same readings.
    LabApp app(LabApp::Clock::Manual);
    app.start();
    Sheet s{app, out};
    app.laboratory().tick();

    s.save(WindowId::Form2, QStringLiteral("01-bench-start"));

    // Every hover caption and the step hints.
    for (const int hotspot : {Label1, Label3, Label5, Label7, Label9, Label11, Label13, Label15,
                              Label20, Label21, Label22, Label28}) {
        s.move(hotspot);
    }
    s.click(Label29);
    s.save(WindowId::Form2, QStringLiteral("02-bench-captions-and-hints"));
    s.move(Image1);
    s.click(Label29);

    // The power prompt.
    s.click(Label11);
    s.save(WindowId::Form2, QStringLiteral("03-bench-power-prompt"));
    s.click(Label17);

    // The window close-up, capped, then with the aperture and each filter.
    s.click(Label9);
    s.save(WindowId::Form2, QStringLiteral("04-bench-window-capped"));
    s.click(Image4);
    s.save(WindowId::Form2, QStringLiteral("05-bench-window-aperture"));
    const std::pair<int, const char*> filters[] = {{lab::form4::Label3, "365"},
                                                   {lab::form4::Label1, "405"},
                                                   {lab::form4::Label7, "436"},
                                                   {lab::form4::Label5, "546"},
                                                   {lab::form4::Label9, "577"}};
    for (const auto& [hotspot, name] : filters) {
        s.click(hotspot, lab::kLeftButton, WindowId::Form4);
        s.save(WindowId::Form2, QStringLiteral("06-bench-filter-%1").arg(QLatin1String(name)));
    }
    s.click(lab::form4::Label3, lab::kLeftButton, WindowId::Form4);

    // Lamp lit, cover off: the beam; the knob at each mark.
    s.click(Label1);
    s.click(Label5);
    s.click(Label15);
    s.save(WindowId::Form2, QStringLiteral("07-knob-01"));
    for (int position = 2; position <= 11; ++position) {
        for (const int picture : {Image25, Image24, Image23, Image22, Image21, Image20, Image19,
                                  Image17, Image16, Image15, Image14}) {
            if (app.laboratory().bench().isVisible(picture)) {
                s.down(picture);
                break;
            }
        }
        app.laboratory().tick();
        s.save(WindowId::Form2, QStringLiteral("07-knob-%1").arg(position, 2, 10, QLatin1Char('0')));
    }
    // Back to x10^-7 and measure a few points.
    for (const int picture : {Image25, Image24}) {
        s.down(picture, lab::kRightButton);
    }
    for (int i = 0; i < 25; ++i) {
        s.down(Label22);
    }
    app.laboratory().tick();
    s.save(WindowId::Form2, QStringLiteral("08-bench-measuring"));

    // The filter box window and the two reminders.
    s.click(Label13);
    s.save(WindowId::Form4, QStringLiteral("09-filter-box"));
    s.click(lab::form4::Label3, lab::kLeftButton, WindowId::Form4);
    s.save(WindowId::Form5, QStringLiteral("10-reminder-lamp-cover"));
    s.click(Image12);
    s.click(Label9);
    s.click(Label9);
    s.click(Image4);
    s.click(Image5);
    s.click(lab::form4::Label13, lab::kLeftButton, WindowId::Form4);
    s.click(Image6);
    s.click(lab::form4::Label1, lab::kLeftButton, WindowId::Form4);
    s.save(WindowId::Form6, QStringLiteral("11-reminder-aperture"));

    // The lab notebook after a whole run.
    if (!drawNotebookSheet(out)) {
        ++s.failures;
    }
    return s.failures == 0 ? 0 : 1;
}
