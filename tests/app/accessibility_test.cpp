// The windows as a screen reader meets them: each window's parts by name and role, whether each
// is showing and the events when that changes, the actions Press, Increase and Decrease, the
// readings, the reminders as alerts, and interfaces that go with their window.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "accessibility/accessible_events.h"
#include "desktop/units.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tester/tester_controls.h"
#include "tests/app/accessibility_spy.h"
#include "tests/app/bench_driver.h"

using namespace lab::form2;
using lab::WindowId;
using Names = std::vector<QString>;

namespace {

const QString kPress = QAccessibleActionInterface::pressAction();
const QString kIncrease = QAccessibleActionInterface::increaseAction();
const QString kDecrease = QAccessibleActionInterface::decreaseAction();

void act(QWidget* window, const QString& part, const QString& action) {
    QAccessibleInterface* iface = partNamed(window, part);
    ASSERT_NE(iface, nullptr) << part.toStdString();
    ASSERT_NE(iface->actionInterface(), nullptr) << part.toStdString();
    iface->actionInterface()->doAction(action);
}

bool showing(QAccessibleInterface* iface) { return !iface->state().invisible; }

Names showingParts(QWidget* window) {
    Names names;
    QAccessibleInterface* iface = windowInterface(window);
    for (int i = 0; i < iface->childCount(); ++i) {
        if (showing(iface->child(i))) {
            names.push_back(iface->child(i)->text(QAccessible::Name));
        }
    }
    return names;
}

// Adds what is told to `told` until `done` holds, for five seconds at most.
void takeUntil(AccessibilitySpy& spy, std::vector<AccessibilitySpy::Told>& told,
               const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(10);
        for (const AccessibilitySpy::Told& t : spy.take()) {
            told.push_back(t);
        }
    }
}

}  // namespace

TEST(AccessibleTree, TheBenchIsAWindowOfItsPartsWithTheReadoutFieldsAmongThem) {
    AccessibilitySpy spy;
    BenchDriver d;
    QAccessibleInterface* bench = windowInterface(d.bench());
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->role(), QAccessible::Window);
    EXPECT_EQ(bench->text(QAccessible::Name), QStringLiteral("光电效应实验 制作人：Mirelda"));
    // The 24 parts, then the window's speech, which shows only once it has something to say.
    ASSERT_EQ(bench->childCount(), 24 + 1);
    EXPECT_EQ(bench->child(24)->role(), QAccessible::Notification);
    for (int i = 0; i < bench->childCount(); ++i) {
        QAccessibleInterface* child = bench->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->isValid());
        EXPECT_EQ(child->parent(), bench) << i;
        EXPECT_EQ(bench->indexOfChild(child), i);
    }
    EXPECT_EQ(showingParts(d.bench()),
              (Names{"步骤提示", "汞灯", "窗口", "光罩", "光电管暗盒", "装有滤波片的盒子", "汞灯开关",
                     "普朗克常数测试仪", "电流倍率", "调零", "电压调节", "校准", "电压量程"}));

    EXPECT_EQ(partNamed(d.bench(), "电压调节")->role(), QAccessible::Dial);
    EXPECT_EQ(partNamed(d.bench(), "汞灯")->role(), QAccessible::Graphic);
    EXPECT_EQ(partNamed(d.bench(), "步骤提示")->role(), QAccessible::Button);
    EXPECT_EQ(partNamed(d.bench(), "注 意")->role(), QAccessible::StaticText);
    // The readouts are the fields themselves, named.
    QAccessibleInterface* current = partNamed(d.bench(), "电流");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->object(), d.bench()->readoutField(Text1));
    EXPECT_EQ(current->role(), QAccessible::EditableText);

    // Where the voltage knob is on the screen, and what lies at its middle.
    QAccessibleInterface* knob = partNamed(d.bench(), "电压调节");
    const QRect expected = pixelBounds(d.scene(WindowId::Form2).row(Label22).rect);
    EXPECT_EQ(knob->rect(), QRect(d.bench()->mapToGlobal(expected.topLeft()), expected.size()));
    EXPECT_EQ(bench->childAt(knob->rect().center().x(), knob->rect().center().y()), knob);
}

TEST(AccessibleTree, PartsThatComeAndGoAreToldOnceTheHandlerIsDone) {
    AccessibilitySpy spy;
    BenchDriver d;
    spy.take();
    d.click(Label11);  // the power prompt, over the lamp cover's hotspot
    auto told = spy.take();
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::ObjectShow),
              (Names{"测试仪的电源开关在它的后面。现在打开吗？", "注 意", "Yes", "No"}));
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::ObjectHide), Names{"光罩"});
    EXPECT_FALSE(showing(partNamed(d.bench(), "光罩")));

    d.click(Label17);  // Yes: the readout fields tell their own showing
    told = spy.take();
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::ObjectShow),
              (Names{"电流", "电压", "光罩"}));
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::ObjectHide),
              (Names{"测试仪的电源开关在它的后面。现在打开吗？", "注 意", "Yes", "No"}));
    EXPECT_TRUE(showing(partNamed(d.bench(), "电流")));
}

TEST(AccessibleActions, PressIncreaseAndDecreaseDoWhatTheMouseDoes) {
    AccessibilitySpy spy;
    BenchDriver d;
    EXPECT_EQ(partNamed(d.bench(), "普朗克常数测试仪")->actionInterface()->actionNames(),
              QStringList{kPress});
    EXPECT_EQ(partNamed(d.bench(), "汞灯")->actionInterface()->actionNames(), QStringList{});
    act(d.bench(), "普朗克常数测试仪", kPress);
    EXPECT_TRUE(d.shown(Label16));
    act(d.bench(), "Yes", kPress);
    EXPECT_TRUE(d.readoutVisible(Text1));

    QAccessibleInterface* knob = partNamed(d.bench(), "电压调节");
    EXPECT_EQ(knob->actionInterface()->actionNames(), (QStringList{kPress, kIncrease, kDecrease}));
    const int start = d.lab().values().VoltageCentivolts;
    act(d.bench(), "电压调节", kIncrease);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, start + 10);
    act(d.bench(), "电压调节", kDecrease);
    act(d.bench(), "电压调节", kDecrease);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, start - 10);

    act(d.bench(), "电流倍率", kPress);
    act(d.bench(), "电流倍率旋钮", kIncrease);
    act(d.bench(), "电流倍率旋钮", kIncrease);
    EXPECT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), 3);
    act(d.bench(), "电流倍率旋钮", kDecrease);
    EXPECT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), 2);
    act(d.bench(), "调零", kDecrease);
    EXPECT_EQ(d.lab().values().ZeroDrift, 3);
}

TEST(AccessibleReadings, AKnobTellsTheReadingItChangesAndTheReadoutItsNewText) {
    AccessibilitySpy spy;
    BenchDriver d;
    d.switchTester(true);
    d.tick();
    QAccessibleInterface* knob = partNamed(d.bench(), "电压调节");
    QAccessibleInterface* voltage = partNamed(d.bench(), "电压");
    EXPECT_EQ(knob->text(QAccessible::Description), QStringLiteral("-1.96"));
    spy.take();

    act(d.bench(), "电压调节", kIncrease);
    d.tick();
    auto told = spy.take();
    EXPECT_EQ(voltage->text(QAccessible::Value), QStringLiteral("-1.86"));
    EXPECT_EQ(knob->text(QAccessible::Description), QStringLiteral("-1.86"));
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::TextUpdated), Names{"电压"});
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::DescriptionChanged), Names{"电压调节"});
    // The window's speech shows with both readings, as the tick wrote them, once.
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::ObjectShow),
              Names{"电流 -0.01，电压 -1.86"});

    d.tick();  // a steady reading tells nothing
    told = spy.take();
    EXPECT_TRUE(AccessibilitySpy::about(told, QAccessible::TextUpdated).empty());
    EXPECT_TRUE(AccessibilitySpy::about(told, QAccessible::ObjectShow).empty());
    EXPECT_TRUE(AccessibilitySpy::about(told, QAccessible::DescriptionChanged).empty());

    // Turning the close-up from the zero mark to x10^-1 passes over the calibrate picture on the
    // way; only where it ends is told.
    act(d.bench(), "电流倍率", kPress);
    act(d.bench(), "电流倍率旋钮", kIncrease);
    spy.take();
    act(d.bench(), "电流倍率旋钮", kIncrease);
    told = spy.take();
    EXPECT_EQ(partNamed(d.bench(), "电流倍率旋钮")->text(QAccessible::Description),
              QStringLiteral("×10^-1"));
    EXPECT_EQ(AccessibilitySpy::about(told, QAccessible::DescriptionChanged),
              Names{"电流倍率旋钮"});
}

// A screen reader reads a readout's line run by run of like text: the reading is one run, so that
// it is read whole, last digit and all, wherever the caret stands.
TEST(AccessibleReadings, AReadoutIsReadWholeAsOneRunOfText) {
    AccessibilitySpy spy;
    BenchDriver d;
    d.switchTester(true);
    d.tick();
    QAccessibleInterface* voltage = partNamed(d.bench(), "电压");
    ASSERT_NE(voltage, nullptr);
    QAccessibleTextInterface* text = voltage->textInterface();
    ASSERT_NE(text, nullptr);
    const QString reading = QStringLiteral("-1.96");
    ASSERT_EQ(text->characterCount(), reading.size());
    EXPECT_EQ(text->text(0, text->characterCount()), reading);
    for (int offset = 0; offset < reading.size(); ++offset) {
        int start = -1;
        int end = -1;
        static_cast<void>(text->attributes(offset, &start, &end));
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, reading.size()) << offset;
        EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), reading)
            << offset;
    }
    EXPECT_EQ(voltage->text(QAccessible::Value), reading);
    EXPECT_TRUE(voltage->state().editable);
}

struct AlertCase {
    const char* name;
    WindowId reminder;
    std::function<void(BenchDriver&)> raise;
    QString message;
};
void PrintTo(const AlertCase& c, std::ostream* os) { *os << c.name; }

class Reminder : public testing::TestWithParam<AlertCase> {};

TEST_P(Reminder, IsAnAlertWithItsTitleAsNameAndItsMessageAsDescription) {
    AccessibilitySpy spy;
    BenchDriver d;
    GetParam().raise(d);
    ASSERT_TRUE(d.onScreen(GetParam().reminder));
    QAccessibleInterface* alert = windowInterface(d.window(GetParam().reminder));
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("提醒您"));
    EXPECT_EQ(alert->text(QAccessible::Description), GetParam().message);
    ASSERT_EQ(alert->childCount(), 3 + 1);  // its lines, then its speech
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(alert->child(i)->role(), QAccessible::StaticText);
        EXPECT_TRUE(showing(alert->child(i)));
        EXPECT_FALSE(alert->child(i)->state().focusable);
        // Each line labels the reminder, so that a screen reader reads the message once.
        const auto related = alert->child(i)->relations(QAccessible::AllRelations);
        ASSERT_EQ(related.size(), 1) << i;
        EXPECT_EQ(related.front().first, alert);
        EXPECT_EQ(related.front().second, QAccessible::Labelled);
    }
    // The bench's texts label nothing.
    EXPECT_TRUE(partNamed(d.bench(), "注 意")->relations(QAccessible::AllRelations).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Reminders, Reminder,
    testing::Values(
        AlertCase{"LampCover", WindowId::Form5,
                  [](BenchDriver& d) {
                      act(d.bench(), "汞灯开关", kPress);
                      act(d.bench(), "光罩", kPress);
                      act(d.bench(), "窗口", kPress);
                      act(d.bench(), "窗口特写", kPress);
                  },
                  QStringLiteral("对不起！您的操作有错误！请罩上汞灯光源的窗口罩！")},
        AlertCase{"Aperture", WindowId::Form6,
                  [](BenchDriver& d) {
                      act(d.bench(), "装有滤波片的盒子", kPress);
                      act(d.window(WindowId::Form4), "365 nm", kPress);
                  },
                  QStringLiteral("对不起！您的操作有错误！请装上光阑")}),
    [](const testing::TestParamInfo<AlertCase>& p) { return std::string(p.param.name); });

TEST(AccessibleTree, AClosedWindowsPartsShowNothingUntilItIsOpenedAgain) {
    AccessibilitySpy spy;
    BenchDriver d;
    d.click(Label13);
    QAccessibleInterface* box = windowInterface(d.window(WindowId::Form4));
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("装有滤波片的盒子"));
    std::vector<QAccessible::Id> ids{QAccessible::uniqueId(box)};
    for (int i = 0; i < box->childCount(); ++i) {
        ids.push_back(QAccessible::uniqueId(box->child(i)));
    }
    ASSERT_EQ(ids.size(), 1U + 7U + 1U);  // the window, its seven parts and its speech

    d.window(WindowId::Form4)->close();
    BenchDriver::flushDeletes();
    for (const QAccessible::Id id : ids) {
        QAccessibleInterface* gone = QAccessible::accessibleInterface(id);
        EXPECT_TRUE(gone == nullptr || !gone->isValid() || !showing(gone));
    }
    d.click(Label13);
    QAccessibleInterface* next = partNamed(d.window(WindowId::Form4), "577 nm");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isValid());
    EXPECT_TRUE(showing(next));
}

// A step that puts the filter box away hands the front to the bench, which the window manager
// activates a moment later. What the step fitted is said after the screen reader has heard of the
// bench and its focused part, not before them; with no window coming to the front, it is said
// after a short wait all the same.
class WordsAfterTheBoxIsPutAway : public testing::TestWithParam<bool> {};

TEST_P(WordsAfterTheBoxIsPutAway, WaitForTheBenchToComeToTheFront) {
    const bool benchComes = GetParam();
    const QString fitted = QStringLiteral("装有大光阑和 365 nm 滤色片");
    AccessibilitySpy spy;
    BenchDriver d;
    act(d.bench(), "窗口", kPress);
    act(d.bench(), "窗口特写", kPress);  // the large aperture goes on
    act(d.bench(), "装有滤波片的盒子", kPress);
    QWidget* box = d.window(WindowId::Form4);
    ASSERT_TRUE(d.onScreen(WindowId::Form4));
    box->activateWindow();
    spy.take();

    act(box, "365 nm", kPress);
    ASSERT_FALSE(d.onScreen(WindowId::Form4));
    // The window manager has not brought the bench forward yet.
    QApplication::setActiveWindow(nullptr);
    QElapsedTimer sinceTheTick;
    sinceTheTick.start();
    d.tick();
    std::vector<AccessibilitySpy::Told> told = spy.take();
    const auto said = [&] {
        return std::find_if(told.begin(), told.end(), [&](const AccessibilitySpy::Told& t) {
            return t.type == QAccessible::ObjectShow && t.name == fitted;
        });
    };
    const bool saidAlready = said() != told.end();
    // Words may go out before a window comes only once the wait is over; a test machine that
    // stalled that long sees them said here.
    if (saidAlready) {
        EXPECT_GE(sinceTheTick.elapsed(), AccessibleEvents::kWaitForFrontMs);
    }

    if (benchComes) {
        d.bench()->activateWindow();
    }
    takeUntil(spy, told, [&] { return said() != told.end(); });
    ASSERT_NE(said(), told.end()) << "the words were never said";
    if (benchComes && !saidAlready) {
        // The bench is told as focused, then its focused part, then the words.
        const QString bench = windowInterface(d.bench())->text(QAccessible::Name);
        const auto focus = std::find_if(told.begin(), told.end(), [&](const auto& t) {
            return t.type == QAccessible::Focus && t.name == bench;
        });
        ASSERT_NE(focus, told.end()) << "the bench was not told as focused";
        ASSERT_LT(focus, said());
        EXPECT_TRUE(std::any_of(focus + 1, said(), [](const auto& t) {
            return t.type == QAccessible::Focus;
        })) << "the bench's focused part was not told before the words";
    }
}

INSTANTIATE_TEST_SUITE_P(Front, WordsAfterTheBoxIsPutAway, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "BenchComesToTheFront"
                                                        : "NoWindowComesToTheFront");
                         });

// A step on the bench that opens a window hands that window the front, which the window manager
// gives it a moment later; until then the bench is still at the front. What the step did is said
// after the screen reader has heard of the opened window and its focus, not before.
TEST(WordsAfterAWindowOpens, WaitForTheOpenedWindowToComeToTheFront) {
    const QString taken = QStringLiteral("装有大光阑");
    AccessibilitySpy spy;
    BenchDriver d;
    act(d.bench(), "窗口", kPress);
    act(d.bench(), "窗口特写", kPress);  // the large aperture goes on
    act(d.bench(), "装有滤波片的盒子", kPress);
    QWidget* box = d.window(WindowId::Form4);
    // The window manager hands the opened box the keyboard, which it keeps while it is away.
    QApplication::setActiveWindow(box);
    box->setFocus(Qt::ActiveWindowFocusReason);
    // The student tabs to a filter and fits it; the box is put away.
    for (int tabs = 0; tabs < 8 && !partNamed(box, "365 nm")->state().focused; ++tabs) {
        QTest::keyClick(box, Qt::Key_Tab);
    }
    ASSERT_TRUE(partNamed(box, "365 nm")->state().focused);
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_FALSE(d.onScreen(WindowId::Form4));
    d.bench()->activateWindow();
    spy.take();

    QElapsedTimer sinceTheStep;
    sinceTheStep.start();
    act(d.bench(), "窗口特写", kPress);  // the filter goes back into the box, which opens
    ASSERT_EQ(d.window(WindowId::Form4), box);
    ASSERT_TRUE(d.onScreen(WindowId::Form4));
    d.tick();  // the step's words are ready to be said
    std::vector<AccessibilitySpy::Told> told = spy.take();
    const qint64 firstTake = sinceTheStep.elapsed();
    const QString boxName = windowInterface(box)->text(QAccessible::Name);
    // The toolkit tells a window coming to the front as a change of its state, to active.
    const auto boxCame = [&] {
        return std::find_if(told.begin(), told.end(), [&](const AccessibilitySpy::Told& t) {
            return t.type == QAccessible::StateChanged && t.name == boxName;
        });
    };
    const auto said = [&] {
        return std::find_if(told.begin(), told.end(), [&](const AccessibilitySpy::Told& t) {
            return t.type == QAccessible::ObjectShow && t.name == taken;
        });
    };
    if (said() != told.end() && boxCame() > said()) {
        // Said before the box came: only once the wait was over, on a machine that stalled.
        EXPECT_GE(firstTake, AccessibleEvents::kWaitForFrontMs) << "said before the box came";
        return;
    }
    if (!box->isActiveWindow()) {
        box->activateWindow();
    }
    takeUntil(spy, told, [&] { return said() != told.end(); });
    ASSERT_NE(said(), told.end()) << "the words were never said";
    ASSERT_NE(boxCame(), told.end()) << "the box was not told as come to the front";
    EXPECT_LT(boxCame(), said()) << "the words were said before the box came to the front";
    // The box is told as focused, then its focused part, then the words.
    const auto boxFocused = std::find_if(boxCame(), told.end(), [&](const AccessibilitySpy::Told& t) {
        return t.type == QAccessible::Focus && t.name == boxName;
    });
    ASSERT_NE(boxFocused, told.end()) << "the box was not told as focused";
    EXPECT_TRUE(std::any_of(boxFocused, said(), [](const AccessibilitySpy::Told& t) {
        return t.type == QAccessible::Focus && t.name == QStringLiteral("365 nm");
    })) << "the box's focused part was not told before the words";
}
