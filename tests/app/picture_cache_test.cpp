// The pictures rendered ahead are the renderer's own pixels at every size the windows ask for at
// the common scales; the cache takes them from there, makes each picture once, and keeps only
// what windows show (and, of the pictures it had to draw, a bounded few recently hidden).
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "pictures/notebook_icon.h"
#include "pictures/picture_drawing.h"
#include "pictures/prerendered.h"
#include "scene/form2_catalogue.h"
#include "scene/windows.h"
#include "scene_windows/picture_cache.h"
#include "resident_memory.h"

namespace {

using lab::Picture;

// The picture a drawing gives at a size, rendered now.
QImage drawn(Picture picture, QSize size) {
    QSvgRenderer svg(pictures::drawingPath(picture));
    return pictures::renderDrawing(svg, size);
}

qint64 bytesOf(QSize size) { return 4LL * size.width() * size.height(); }

// The same pixels, whichever of the two formats a picture is carried in.
bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Every pixel opaque: dropping the alpha channel changes nothing.
bool opaque(const QImage& image) {
    return samePixels(image.convertToFormat(QImage::Format_RGB32), image);
}

TEST(Prerendered, CarriesEveryPictureTheWindowsShowAtEachCommonScale) {
    const std::vector<prerendered::Entry> entries = prerendered::entries();
    for (const lab::WindowId window : lab::kWindows) {
        for (const lab::ElementSpec& e : lab::windowSpec(window).catalogue) {
            if (e.kind != lab::ElementKind::Picture) {
                continue;
            }
            for (const qreal ratio : prerendered::kRatios) {
                const prerendered::Entry wanted{e.picture, pictures::devicePixelSize(e.rect, ratio)};
                EXPECT_NE(std::find(entries.begin(), entries.end(), wanted), entries.end())
                    << e.name << " at " << ratio;
            }
        }
    }
    // The bench picture is wider than the window: 745 by 545 logical pixels.
    const prerendered::Entry bench200{Picture::Bench, QSize(1490, 1090)};
    EXPECT_NE(std::find(entries.begin(), entries.end(), bench200), entries.end());
}

TEST(Prerendered, PixelsAreTheRenderersOwnAtEveryCarriedSize) {
    const PictureCache linksThemIn;
    for (const prerendered::Entry& e : prerendered::entries()) {
        const QImage carried = prerendered::picture(e.picture, e.devicePixels);
        const std::string name = prerendered::pictureFile(e.picture, e.devicePixels).toStdString();
        ASSERT_FALSE(carried.isNull()) << name;
        const QImage drawing = drawn(e.picture, e.devicePixels);
        // Without an alpha channel exactly when no pixel of the drawing is transparent.
        EXPECT_EQ(carried.format(), opaque(drawing) ? QImage::Format_RGB32
                                                    : QImage::Format_ARGB32_Premultiplied)
            << name;
        EXPECT_TRUE(samePixels(carried, drawing)) << name;
    }
    for (const int side : prerendered::kIconSides) {
        const QImage carried = prerendered::icon(side);
        ASSERT_FALSE(carried.isNull()) << side;
        EXPECT_TRUE(carried == notebookicon::draw(side)) << side;
    }
}

// The carried pixels are the program's read-only pages: taken twice, the same bytes; drawn into,
// the image takes a copy of its own and what is carried stays as it was.
TEST(Prerendered, CarriedPixelsAreSharedAndNeverWrittenInto) {
    const PictureCache linksThemIn;
    const QSize size(745, 545);
    const QImage first = prerendered::picture(Picture::Bench, size);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.constBits(), prerendered::picture(Picture::Bench, size).constBits());
    QImage scribbled = prerendered::picture(Picture::Bench, size);
    scribbled.setDevicePixelRatio(2.0);
    EXPECT_EQ(scribbled.constBits(), first.constBits());
    {
        QPainter painter(&scribbled);
        painter.fillRect(QRect(0, 0, 20, 20), Qt::red);
    }
    EXPECT_NE(scribbled.constBits(), first.constBits());
    EXPECT_TRUE(samePixels(prerendered::picture(Picture::Bench, size), drawn(Picture::Bench, size)));
}

// A carried picture no window shows leaves no pages behind, and reads back the same.
TEST(Prerendered, ACarriedPictureLetGoHoldsNoPagesAndComesBackTheSame) {
    const PictureCache linksThemIn;
    const QSize size(1426, 898);  // the filter box at 200%: 5 MB
    const QImage image = prerendered::picture(Picture::FilterBox, size);
    ASSERT_FALSE(image.isNull());
    // Every page read once.
    unsigned sum = 0;
    for (qsizetype i = 0; i < image.sizeInBytes(); i += 1024) {
        sum += image.constBits()[i];
    }
    const long touched = residentBytes();
    prerendered::letGoOf(image);
    const long after = residentBytes();
    EXPECT_GT(touched - after, 4L * 1024 * 1024) << "checksum " << sum;
    EXPECT_TRUE(samePixels(prerendered::picture(Picture::FilterBox, size),
                           drawn(Picture::FilterBox, size)));
}

TEST(Prerendered, ASizeNotCarriedGivesNothing) {
    const PictureCache linksThemIn;
    EXPECT_TRUE(prerendered::picture(Picture::Bench, QSize(746, 545)).isNull());
    EXPECT_TRUE(prerendered::picture(static_cast<Picture>(100), QSize(10, 10)).isNull());
    EXPECT_TRUE(prerendered::icon(17).isNull());
}

TEST(PictureCacheMaking, CarriedPicturesAreTakenAndOthersDrawnOnceEach) {
    PictureCache cache;
    const QSize carried(745, 545);
    const QSize odd(40, 30);
    const QImage a = cache.image(Picture::Bench, carried, 1.0);
    const QImage b = cache.image(Picture::Bench, carried, 1.0);
    const QImage c = cache.image(Picture::Cap, odd, 1.0);
    const QImage d = cache.image(Picture::Cap, odd, 1.0);
    EXPECT_EQ(cache.prerenderedCount(), 1);
    EXPECT_EQ(cache.renderCount(), 1);
    EXPECT_TRUE(samePixels(a, drawn(Picture::Bench, carried)));
    EXPECT_TRUE(c == drawn(Picture::Cap, odd));
    // One copy of the pixels, shared by every caller.
    EXPECT_EQ(a.constBits(), b.constBits());
    EXPECT_EQ(c.constBits(), d.constBits());
}

// What the cache holds after a window has shown a series of pictures one after another.
struct LettingGo {
    const char* name;
    QSize size;           // each picture's device pixels
    qreal ratio;          // the ratio the window paints at
    bool windowGoes;      // the window is hidden at the end
    qint64 (*mostHeld)(QSize size);  // the bound on what is held at the end
    qint64 (*leastHeld)(QSize size);
};

void PrintTo(const LettingGo& c, std::ostream* os) { *os << c.name; }

class PictureCacheLettingGo : public testing::TestWithParam<LettingGo> {};

TEST_P(PictureCacheLettingGo, HoldsWhatIsShownAndABoundedFewRecentlyHidden) {
    const LettingGo& c = GetParam();
    PictureCache cache;
    const int window = lab::indexOf(lab::WindowId::Form2);
    std::vector<Picture> knobs;
    for (int k = static_cast<int>(Picture::Knob01); k <= static_cast<int>(Picture::Knob11); ++k) {
        knobs.push_back(static_cast<Picture>(k));
    }
    for (const Picture knob : knobs) {
        cache.showing(window, {PictureCache::keyOf(knob, c.size)});
        EXPECT_FALSE(cache.image(knob, c.size, c.ratio).isNull());
    }
    if (c.windowGoes) {
        cache.windowGone(window);
    } else {
        // The last knob picture is still on show, and shown again it is not made again.
        const int made = cache.renderCount() + cache.prerenderedCount();
        cache.image(knobs.back(), c.size, c.ratio);
        EXPECT_EQ(cache.renderCount() + cache.prerenderedCount(), made);
    }
    EXPECT_LE(cache.bytesHeld(), c.mostHeld(c.size));
    EXPECT_GE(cache.bytesHeld(), c.leastHeld(c.size));
}

qint64 nothing(QSize) { return 0; }
qint64 one(QSize s) { return bytesOf(s); }
qint64 oneAndRecent(QSize s) { return bytesOf(s) + PictureCache::kRecentBytes; }
qint64 twoOrMore(QSize s) { return 2 * bytesOf(s); }

// The knob close-up is 229 by 205 logical pixels: carried at 100%; 600 by 600 is drawn, and ten
// of those hidden are more than the recent bound holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCacheLettingGo,
    testing::Values(
        LettingGo{"CarriedPicturesGoOnceHidden", QSize(229, 205), 1.0, false, one, one},
        LettingGo{"DrawnPicturesStayRecentlyHiddenWithinTheBound", QSize(600, 600), 1.0, false,
                  oneAndRecent, twoOrMore},
        LettingGo{"DrawnPicturesForARatioNoScreenHasGo", QSize(300, 300), 3.0, false, one, one},
        LettingGo{"AWindowGoneShowsNothingCarried", QSize(229, 205), 1.0, true, nothing,
                  nothing}),
    [](const testing::TestParamInfo<LettingGo>& c) { return std::string(c.param.name); });

}  // namespace
