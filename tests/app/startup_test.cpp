/*
 * Checks the bench window as the program brings it up through BenchDriver: the loaded readout
 * values and the first tick's correction, the fixed title, size, frame buttons and icon, the
 * centred placement, the parts showing at start, and the 100 ms refresh timer. Tests that build
 * the driver with LabApp::Clock::Timer depend on the real timer, while the others tick by hand.
 * The last test sets the program's identity and checks the names and data path derived from it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/startup.h"
#include "scene/form2_catalogue.h"
#include "tests/app/bench_driver.h"

using namespace lab::form2;

// The one test that waits on the real 100 ms timer: it drives the refresh.
TEST(BenchWindow, StartsWithTheLoadedValuesAndCorrectsTheVoltageAtTheFirstTick) {
    BenchDriver d(LabApp::Clock::Timer);
    // Text1 is hidden at start yet already holds the loaded value.
    EXPECT_FALSE(d.readoutVisible(Text1));
    EXPECT_EQ(d.readout(Text1), "-0.01");
    EXPECT_EQ(d.readout(Text2), "-1.98");
    // The first tick moves the voltage from -1.98 to -1.96 and leaves the current at -0.01.
    d.tick();
    EXPECT_EQ(d.readout(Text2), "-1.96");
    EXPECT_EQ(d.readout(Text1), "-0.01");
}

TEST(BenchWindow, HasItsFixedFrameTitleAndIcon) {
    BenchDriver d;
    SceneWindow* bench = d.bench();
    // The title is compared exactly, so the 8 and 31 padding spaces count.
    const QString title = QString(8, u' ') + QStringLiteral("光电效应实验") + QString(31, u' ') +
                          QStringLiteral("制作人：Mirelda ");
    EXPECT_EQ(bench->windowTitle(), title);
    // Size, minimum and maximum are all equal, so the window cannot be resized.
    EXPECT_EQ(bench->size(), QSize(731, 545));
    EXPECT_EQ(bench->minimumSize(), QSize(731, 545));
    EXPECT_EQ(bench->maximumSize(), QSize(731, 545));
    const Qt::WindowFlags flags = bench->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(bench->windowIcon().isNull());
    EXPECT_TRUE(bench->isVisible());
}

TEST(BenchWindow, IsShownCentredOnTheScreen) {
    BenchDriver d;
    const QRect screen = d.bench()->screen()->availableGeometry();
    const QRect frame = d.bench()->frameGeometry();
    const QRect client = d.bench()->geometry();
    // The frame's thickness is known only once the window is on screen, so the window may sit off
    // centre by as much as its frame.
    const int frameThickness = std::max({client.left() - frame.left(), client.top() - frame.top(),
                                         frame.right() - client.right(),
                                         frame.bottom() - client.bottom()});
    const QPoint offset = client.center() - screen.center();
    EXPECT_LE(std::abs(offset.x()), frameThickness + 1);
    EXPECT_LE(std::abs(offset.y()), frameThickness + 1);
}

TEST(BenchWindow, ShowsOnlyThePhotographTheStepHintsButtonAndTwoCaptionsAtStart) {
    BenchDriver d;
    std::vector<std::string> shown;
    for (int i = 0; i < ElementCount; ++i) {
        const lab::ElementSpec& e = d.scene(lab::WindowId::Form2).row(i);
        // Hotspot rows are left out of the list, and the list is sorted so the catalogue's order
        // does not matter.
        if (d.shown(i) && e.kind != lab::ElementKind::Hotspot) {
            shown.emplace_back(e.name);
        }
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Image1", "Label10", "Label14", "Label29"}));
    EXPECT_FALSE(d.readoutVisible(Text1));
    EXPECT_FALSE(d.readoutVisible(Text2));
    // No Form4, Form5 or Form6 window exists yet.
    for (const lab::WindowId other :
         {lab::WindowId::Form4, lab::WindowId::Form5, lab::WindowId::Form6}) {
        EXPECT_EQ(d.window(other), nullptr);
    }
}

TEST(BenchWindow, TicksEveryHundredMillisecondsFromTheStart) {
    BenchDriver d(LabApp::Clock::Timer);
    // ASSERT here so the lines below never dereference a null timer.
    ASSERT_NE(d.app().timer(), nullptr);
    EXPECT_EQ(d.app().timer()->interval(), 100);
    EXPECT_TRUE(d.app().timer()->isActive());
}

TEST(Identity, NamesTheProgramByItsApplicationIdEverywhere) {
    // The test program runs with the identity the program gives itself at start.
    startup::setIdentity();
    const QString id = QStringLiteral("org.photoelectriclab.PhotoelectricLab");
    EXPECT_EQ(QCoreApplication::applicationName(), id);
    EXPECT_EQ(QGuiApplication::desktopFileName(), id);
    EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("photoelectriclab.org"));
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());
    // The data path ends in the application id set above.
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).endsWith(QLatin1Char('/') + id));
}
