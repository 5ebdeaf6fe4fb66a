// Measures what start-up costs: creating the laboratory and its bench window, the first paint
// (which renders the bench picture), and each picture's first render at 100% and 200%.
// Runs offscreen:  ./build/bench/startup-bench
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "program/lab_app.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "scene_windows/picture_cache.h"

namespace {

double elapsedMs(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Renders every Picture element of both catalogues and times each render. The size is the
// element's rect divided by 15 and scaled by the ratio: a width of 300 at ratio 2.0 gives 300 / 15
// * 2 = 40.
void renderEveryPicture(double ratio) {
    // A cache of its own for each call, so the 200% pass cannot take images rendered by the 100%
    // pass.
    PictureCache cache;
    double total = 0;
    for (const auto catalogue : {lab::form2::catalogue(), lab::form4::catalogue()}) {
        for (const lab::ElementSpec& e : catalogue) {
            if (e.kind != lab::ElementKind::Picture) {
                continue;
            }
            const QSize size(static_cast<int>(e.rect.width / 15.0 * ratio),
                             static_cast<int>(e.rect.height / 15.0 * ratio));
            QElapsedTimer t;
            t.start();
            const QImage image = cache.image(e.picture, size, ratio);
            const double ms = elapsedMs(t);
            total += ms;
            // The precision argument bounds the name by its size, so the name needs no terminating
            // null.
            std::printf("  %-8.*s %4dx%-4d %7.2f ms%s\n", static_cast<int>(e.name.size()),
                        e.name.data(), size.width(), size.height(), ms,
                        image.isNull() ? "  (missing)" : "");
        }
    }
    std::printf("  all pictures at %.0f%%: %.1f ms (%d renders; shared pictures render once)\n",
                ratio * 100, total, cache.renderCount());
}

}  // namespace

int main(int argc, char* argv[]) {
    // Set before the QApplication is built, because the platform is chosen when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer total;
    total.start();
    QApplication qapp(argc, argv);
    // Covers the application object alone; `total` keeps running until the last start-up line.
    const double appMs = elapsedMs(total);

    QElapsedTimer t;
    t.start();
    LabApp app;
    const double labMs = elapsedMs(t);
    t.restart();
    app.start();
    const double startMs = elapsedMs(t);
    t.restart();
    QImage frame(731, 545, QImage::Format_ARGB32_Premultiplied);
    app.window(lab::WindowId::Form2)->render(&frame);
    // The first render onto `frame` also renders the bench picture.
    const double firstPaintMs = elapsedMs(t);
    t.restart();
    // The same window rendered again onto the same image times the paint once the picture has been
    // made.
    app.window(lab::WindowId::Form2)->render(&frame);
    const double secondPaintMs = elapsedMs(t);

    std::printf("application object       %7.2f ms\n", appMs);
    std::printf("laboratory, fonts        %7.2f ms\n", labMs);
    std::printf("bench window, load, show %7.2f ms\n", startMs);
    std::printf("first paint of the bench %7.2f ms (renders the bench picture)\n", firstPaintMs);
    std::printf("second paint             %7.2f ms (from the cache)\n", secondPaintMs);
    // Counts everything since before the application object was made, both paints included.
    std::printf("to first frame           %7.2f ms\n", elapsedMs(total));
    std::printf("first render of each picture:\n");
    renderEveryPicture(1.0);
    renderEveryPicture(2.0);
    return 0;
}
