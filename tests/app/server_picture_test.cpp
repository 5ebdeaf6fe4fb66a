// On X11: a window put away or closed comes back with its picture painted by the X server as it
// is mapped, before the program paints a thing, and that picture is pixel for pixel the one the
// program paints. Elsewhere (the offscreen platform) these tests are skipped; they run on an X
// server of their own at 100% and 200%.
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>
#include <functional>
#include <ostream>

#include "desktop/x11_connection.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"
#include "tests/app/window_waits.h"

using lab::WindowId;
namespace bench = lab::form2;
namespace box = lab::form4;

namespace {

// The window's pixels as the X server holds them now. The request goes on the toolkit's own
// connection, after every request the program has made: it sees a window just shown as the
// server mapped it, before the program has had a chance to paint.
QImage serverPixels(const QWidget& window) {
    xcb_connection_t* c = x11Connection();
    const QSize devicePixels = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize();
    const X11Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window.winId()), 0, 0,
                      static_cast<std::uint16_t>(devicePixels.width()),
                      static_cast<std::uint16_t>(devicePixels.height()), ~0U),
        nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) !=
                      devicePixels.width() * devicePixels.height() * 4) {
        return {};
    }
    QImage image(xcb_get_image_data(reply.get()), devicePixels.width(), devicePixels.height(),
                 QImage::Format_RGB32);
    return image.copy();
}

// Shows the window's paint on the server once the program has painted it.
bool paintedAndShown(QWidget* window, int paintsBefore, const std::function<int()>& paints) {
    return windowwait::exposed(window) &&
           QTest::qWaitFor([&] { return paints() > paintsBefore; }, windowwait::kPatienceMs);
}

struct Case {
    const char* name;
    WindowId window;
    std::function<void(BenchDriver&)> open;
    std::function<void(BenchDriver&)> putAway;
    // Something that changes the window's picture while it is away, or nothing.
    std::function<void(BenchDriver&)> changeWhileAway;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

void openFilterBox(BenchDriver& d) { d.click(bench::Label13); }
// The larger aperture fitted from the box: the box puts itself away.
void fitLargerAperture(BenchDriver& d) { d.click(WindowId::Form4, box::Label11); }
void closeFilterBox(BenchDriver& d) { d.window(WindowId::Form4)->close(); }

// The lamp lit and its cover off, then a filter chosen in the box: the reminder answers.
void raiseLampCoverReminder(BenchDriver& d) {
    if (!d.shown(bench::Image2)) {
        d.click(bench::Label1);
    }
    if (!d.shown(bench::Image3)) {
        d.click(bench::Label5);
    }
    if (!d.shown(bench::Image4)) {
        d.click(bench::Label9);
    }
    d.click(bench::Image4);
}
void closeLampCoverReminder(BenchDriver& d) { d.window(WindowId::Form5)->close(); }

class ServerPicture : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (x11Connection() == nullptr) {
            GTEST_SKIP() << "not on X11";
        }
    }
};

TEST_P(ServerPicture, IsTheProgramsOwnPaintAtTheNextShowing) {
    const Case& c = GetParam();
    BenchDriver d;
    c.open(d);
    QPointer<SceneWindow> w = d.window(c.window);
    ASSERT_NE(w, nullptr);
    const auto paints = [&] { return w->paintCount(); };
    ASSERT_TRUE(paintedAndShown(w, 0, paints));
    const QImage painted = serverPixels(*w);
    ASSERT_FALSE(painted.isNull());

    c.putAway(d);
    ASSERT_FALSE(w->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->serverHasPicture(); }, windowwait::kPatienceMs))
        << "the server is handed the picture a while after the window went away";
    const qint64 held = d.app().pictures().bytesHeld();
    d.app().pictures().windowGone(lab::indexOf(c.window));
    EXPECT_EQ(d.app().pictures().bytesHeld(), held)
        << "what was painted for the server is let go again";
    if (c.changeWhileAway) {
        c.changeWhileAway(d);
        EXPECT_FALSE(w->serverHasPicture()) << "the server's picture is no longer the window's";
    }

    const int paintsBefore = w->paintCount();
    c.open(d);
    ASSERT_EQ(d.window(c.window), w.data()) << "the same window, shown again";
    const QImage atMap = serverPixels(*w);
    ASSERT_EQ(w->paintCount(), paintsBefore) << "read before the program painted";
    ASSERT_FALSE(atMap.isNull());
    ASSERT_TRUE(paintedAndShown(w, paintsBefore, paints));
    const QImage repainted = serverPixels(*w);
    if (c.changeWhileAway) {
        EXPECT_NE(repainted, painted) << "the change shows";
        EXPECT_NE(atMap, painted) << "the old picture was not shown";
    } else {
        EXPECT_EQ(repainted, painted) << "nothing changed while it was away";
        EXPECT_EQ(atMap, painted) << "the server showed the program's own picture at once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ServerPicture,
    testing::Values(
        Case{"FilterBoxPutAway", WindowId::Form4, openFilterBox, fitLargerAperture, nullptr},
        Case{"FilterBoxClosed", WindowId::Form4, openFilterBox, closeFilterBox, nullptr},
        Case{"LampCoverReminderClosed", WindowId::Form5, raiseLampCoverReminder,
             closeLampCoverReminder, nullptr},
        Case{"FilterBoxChangedWhileAway", WindowId::Form4, openFilterBox, fitLargerAperture,
             [](BenchDriver& d) { d.scene(WindowId::Form4).hide(box::Image1); }}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
