// Every picture and cursor the windows name is carried in the program, loads and draws something;
// one that is missing says so, once, in one line.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <set>

#include "scene/windows.h"
#include "scene_windows/cursors.h"
#include "scene_windows/picture_cache.h"

namespace {

// Whether any pixel of an image is not fully transparent.
bool drawsSomething(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

QStringList g_messages;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_messages << message;
}

TEST(Assets, EveryPictureTheWindowsNameRendersToAPicture) {
    PictureCache cache;
    std::set<lab::Picture> named;
    for (const lab::WindowId window : lab::kWindows) {
        for (const lab::ElementSpec& e : lab::windowSpec(window).catalogue) {
            if (e.kind == lab::ElementKind::Picture) {
                named.insert(e.picture);
            }
        }
    }
    // The bench picture, the vents, the bare tube, eight window close-ups, the cap, eleven knob
    // pictures and the filter box.
    EXPECT_EQ(named.size(), 23U);
    for (const lab::Picture picture : named) {
        const QImage image = cache.image(picture, QSize(40, 30), 1.0);
        ASSERT_FALSE(image.isNull()) << PictureCache::resourcePath(picture).toStdString();
        EXPECT_EQ(image.size(), QSize(40, 30));
        EXPECT_TRUE(drawsSomething(image)) << PictureCache::resourcePath(picture).toStdString();
    }
}

TEST(Assets, EveryHandCursorIsDrawnWithItsHotSpotOnTheFingertip) {
    LabCursors cursors;
    for (const lab::CursorShape shape : {lab::CursorShape::UpLeftHand, lab::CursorShape::LeftHand,
                                         lab::CursorShape::UpHand, lab::CursorShape::UpRightHand}) {
        const QCursor cursor = cursors.cursor(shape, 1.0);
        const QPixmap pixmap = cursor.pixmap();
        ASSERT_FALSE(pixmap.isNull()) << LabCursors::handFor(shape).resource;
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), LabCursors::handFor(shape).hotSpot);
        const QImage image = pixmap.toImage();
        EXPECT_TRUE(drawsSomething(image));
        // The fingertip is drawn: the hot spot lies on or right beside an opaque pixel.
        bool touches = false;
        const QPoint hot = cursor.hotSpot();
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = hot + QPoint(dx, dy);
                touches = touches || (image.rect().contains(p) && qAlpha(image.pixel(p)) != 0);
            }
        }
        EXPECT_TRUE(touches) << LabCursors::handFor(shape).resource;
    }
}

TEST(Assets, AMissingPictureIsReportedOnceInOneLine) {
    PictureCache cache;
    const auto missing = static_cast<lab::Picture>(100);
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QImage first = cache.image(missing, QSize(10, 10), 1.0);
    const QImage again = cache.image(missing, QSize(20, 20), 1.0);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(again.isNull());
    ASSERT_EQ(g_messages.size(), 1) << g_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g_messages.front(), QStringLiteral("photoelectric-lab: cannot load the picture ") +
                                      PictureCache::resourcePath(missing));
}

}  // namespace
