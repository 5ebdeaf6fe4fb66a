// A window paints its background only where no picture without transparent pixels covers the
// part to repaint: every pixel of the part must still come from the scene, whatever the window
// held before, at every scale.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <ostream>
#include <string>

#include "desktop/lab_fonts.h"
#include "scene/windows.h"
#include "scene_windows/picture_cache.h"
#include "scene_windows/scene_painter.h"
#include "tests/app/bench_driver.h"

using lab::WindowId;

namespace {

struct CoverCase {
    const char* name;
    WindowId window;
    qreal ratio;
    QRect part;         // logical pixels; empty: the whole window
    bool someCovered;   // whether a picture is expected to spare some of the background
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

QRect wholeWindow(WindowId id) {
    const lab::WindowSpec& frame = lab::windowSpec(id);
    return {0, 0, frame.clientWidth / lab::kTwipsPerPixel, frame.clientHeight / lab::kTwipsPerPixel};
}

// The part painted as the window paints it, over what the window held before (`before`).
QImage painted(ScenePainter& painter, const lab::Scene& scene, const QRect& part, qreal ratio,
               QColor before) {
    const QRect whole = wholeWindow(scene.window());
    QImage image((QSizeF(whole.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(before);
    QPainter p(&image);
    p.setClipRect(part);
    for (const QRect& r : painter.uncovered(scene, part, ratio)) {
        p.fillRect(r, Qt::white);
    }
    painter.paint(p, scene, part, ratio);
    return image;
}

class SceneCover : public testing::TestWithParam<CoverCase> {};

TEST_P(SceneCover, LeavesNothingOfWhatTheWindowHeldBefore) {
    const CoverCase& c = GetParam();
    BenchDriver d;
    const lab::Scene& scene = d.scene(c.window);
    const QRect part = c.part.isEmpty() ? wholeWindow(c.window) : c.part;
    PictureCache pictures;
    LabFonts fonts;
    ScenePainter painter(pictures, fonts);

    EXPECT_EQ(painter.uncovered(scene, part, c.ratio) != QRegion(part), c.someCovered);
    const QImage overMagenta = painted(painter, scene, part, c.ratio, Qt::magenta);
    const QImage overGreen = painted(painter, scene, part, c.ratio, Qt::green);
    const QRect device(part.topLeft() * c.ratio, part.size() * c.ratio);
    EXPECT_TRUE(overMagenta.copy(device) == overGreen.copy(device));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SceneCover,
    testing::Values(
        // The bench's picture has transparent pixels at its own size, none at the larger ones,
        // where at one and a half times its edges fall between pixels.
        CoverCase{"BenchAtItsOwnSize", WindowId::Form2, 1.0, {}, false},
        CoverCase{"BenchAtTwice", WindowId::Form2, 2.0, {}, true},
        CoverCase{"BenchAtOneAndAHalf", WindowId::Form2, 1.5, {}, false},
        CoverCase{"BenchPartAtTwice", WindowId::Form2, 2.0, {37, 11, 53, 29}, true},
        // The filter box's picture stops short of the window's bottom rows.
        CoverCase{"FilterBoxAtItsOwnSize", WindowId::Form4, 1.0, {}, true},
        CoverCase{"FilterBoxAtTwice", WindowId::Form4, 2.0, {}, true},
        CoverCase{"FilterBoxBottomRows", WindowId::Form4, 1.0, {0, 440, 712, 11}, true},
        CoverCase{"LampCoverReminder", WindowId::Form5, 2.0, {}, false}),
    [](const testing::TestParamInfo<CoverCase>& p) { return std::string(p.param.name); });

}  // namespace
