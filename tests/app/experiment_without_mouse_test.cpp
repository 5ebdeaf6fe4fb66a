// The guide's experiment without a mouse: once with the keyboard alone and once through a screen
// reader's actions alone, from switching the tester on to the stopping voltages of the five lines,
// which come out as they do with the mouse.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QTest>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab/accessible_names.h"
#include "lab/parts.h"
#include "scene/form2_catalogue.h"
#include "tester/tester_controls.h"
#include "tests/app/accessibility_spy.h"
#include "tests/app/bench_driver.h"
#include "tests/app/paper_arithmetic.h"

using lab::WindowId;
namespace b = lab::form2;

namespace {

constexpr int kDisplayLimit = 1000;  // a reading of four digits or fewer
constexpr int kZeroMark = 2;
constexpr int kCalibrateMark = 1;
constexpr int kFirstDecadeMark = 3;  // x10^-1
constexpr int kLastDecadeMark = 9;   // x10^-7

// What a student without a mouse does: press a part by name, turn a knob, read a readout.
class Hand {
public:
    explicit Hand(BenchDriver& d) : m_d(d) {}
    virtual ~Hand() = default;
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    virtual void press(WindowId window, const QString& part) = 0;
    virtual void increase(const QString& knob) = 0;
    virtual void decrease(const QString& knob) = 0;
    // A readout's text after the next refresh.
    virtual QString read(const QString& readout) = 0;

protected:
    BenchDriver& m_d;
};

// Tab to the part, then Space, Right or Left.
class Keys : public Hand {
public:
    using Hand::Hand;
    void press(WindowId window, const QString& part) override { keyOn(window, part, Qt::Key_Space); }
    void increase(const QString& knob) override { keyOn(WindowId::Form2, knob, Qt::Key_Right); }
    void decrease(const QString& knob) override { keyOn(WindowId::Form2, knob, Qt::Key_Left); }
    QString read(const QString& readout) override {
        m_d.tick();
        return m_d.readout(readout == QStringLiteral("电流") ? b::Text1 : b::Text2);
    }

private:
    void key(WindowId window, Qt::Key k) {
        QWidget* w = m_d.window(window);
        QTest::keyClick(w->focusWidget() != nullptr ? w->focusWidget() : w, k);
    }
    QString focused(WindowId window) {
        const auto part = m_d.lab().focus(window);
        return part ? QString::fromStdString(lab::partName(window, lab::partAt(window, *part)))
                    : QString();
    }
    void keyOn(WindowId window, const QString& part, Qt::Key k) {
        for (int i = 0; i <= lab::partCount(window) && focused(window) != part; ++i) {
            key(window, Qt::Key_Tab);
        }
        ASSERT_EQ(focused(window), part);
        key(window, k);
    }
};

// The actions a screen reader offers, and the readouts' text as it reads them.
class ScreenReader : public Hand {
public:
    using Hand::Hand;
    void press(WindowId window, const QString& part) override {
        act(window, part, QAccessibleActionInterface::pressAction());
    }
    void increase(const QString& knob) override {
        act(WindowId::Form2, knob, QAccessibleActionInterface::increaseAction());
    }
    void decrease(const QString& knob) override {
        act(WindowId::Form2, knob, QAccessibleActionInterface::decreaseAction());
    }
    QString read(const QString& readout) override {
        m_d.tick();
        return partNamed(m_d.bench(), readout)->text(QAccessible::Value);
    }

private:
    void act(WindowId window, const QString& part, const QString& action) {
        QAccessibleInterface* iface = partNamed(m_d.window(window), part);
        ASSERT_NE(iface, nullptr) << part.toStdString();
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action)) << part.toStdString();
        iface->actionInterface()->doAction(action);
    }
    AccessibilitySpy m_spy;
};

struct Line {
    int nanometres;
    const char* filter;  // its name in the filter box
    int zeroCentivolts;  // where its light curve crosses zero
    double stop;         // the stopping voltage the guide reads with the mouse, larger aperture
};
constexpr std::array<Line, 5> kLines{{{365, "365 nm", -172, -1.7006},
                                      {405, "405 nm", -148, -1.4700},
                                      {436, "436 nm", -126, -1.2501},
                                      {546, "546 nm", -87, -0.8700},
                                      {577, "577 nm", -53, -0.5300}}};

class Student {
public:
    Student(BenchDriver& d, Hand& hand) : m_d(d), m_hand(hand) {}

    void turnKnobTo(int mark) {
        while (m_mark < mark) {
            m_hand.increase(QStringLiteral("电流倍率旋钮"));
            ++m_mark;
        }
        while (m_mark > mark) {
            m_hand.decrease(QStringLiteral("电流倍率旋钮"));
            --m_mark;
        }
        ASSERT_EQ(lab::knobPosition(m_d.scene(WindowId::Form2)), mark);
    }
    void openKnob() {
        m_hand.press(WindowId::Form2, QStringLiteral("电流倍率"));
        m_mark = kCalibrateMark;
    }
    QString current() { return m_hand.read(QStringLiteral("电流")); }
    double volts() { return m_hand.read(QStringLiteral("电压")).toDouble(); }

    Reading stepUpAndRead() {
        m_hand.increase(QStringLiteral("电压调节"));
        QString text = current();
        while (std::fabs(text.toDouble()) >= kDisplayLimit && m_mark > kFirstDecadeMark) {
            turnKnobTo(m_mark - 1);
            text = current();
        }
        const int decade = m_mark - kFirstDecadeMark + 1;
        return {volts(), text.toDouble() * std::pow(10.0, 1 - decade)};
    }

    Hand& hand() { return m_hand; }

private:
    BenchDriver& m_d;
    Hand& m_hand;
    int m_mark = 0;
};

struct HandCase {
    const char* name;
    bool keyboard;
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class WithoutAMouse : public testing::TestWithParam<HandCase> {};

}  // namespace

TEST_P(WithoutAMouse, AStudentReadsTheFiveStoppingVoltagesTheMouseGives) {
    BenchDriver d;
    std::unique_ptr<Hand> hand;
    if (GetParam().keyboard) {
        hand = std::make_unique<Keys>(d);
    } else {
        hand = std::make_unique<ScreenReader>(d);
    }
    Student s(d, *hand);
    Hand& h = s.hand();

    // The tester on; zero at the zero mark and calibrate at the calibrate mark.
    h.press(WindowId::Form2, QStringLiteral("普朗克常数测试仪"));
    h.press(WindowId::Form2, QStringLiteral("Yes"));
    s.openKnob();
    s.turnKnobTo(kZeroMark);
    EXPECT_EQ(s.current(), QStringLiteral("0.04"));
    for (int i = 0; i < 4; ++i) {
        h.decrease(QStringLiteral("调零"));
    }
    EXPECT_EQ(s.current(), QStringLiteral(".00"));
    s.turnKnobTo(kCalibrateMark);
    for (int i = 0; i < 7; ++i) {
        h.decrease(QStringLiteral("校准"));
    }
    EXPECT_EQ(s.current(), QStringLiteral("-100"));

    // The cap off the window (the larger aperture shows), then the lamp on.
    h.press(WindowId::Form2, QStringLiteral("窗口"));
    h.press(WindowId::Form2, QStringLiteral("窗口特写"));
    ASSERT_TRUE(d.shown(b::Image5));
    h.press(WindowId::Form2, QStringLiteral("汞灯开关"));

    for (const Line& line : kLines) {
        h.press(WindowId::Form2, QStringLiteral("装有滤波片的盒子"));
        ASSERT_TRUE(d.onScreen(WindowId::Form4));
        h.press(WindowId::Form4, QString::fromUtf8(line.filter));
        ASSERT_FALSE(d.onScreen(WindowId::Form4)) << line.filter;
        h.press(WindowId::Form2, QStringLiteral("光罩"));  // cover off: the beam runs
        ASSERT_TRUE(d.shown(b::Shape1));

        s.turnKnobTo(kLastDecadeMark);
        // From 0.2 V below the curve's zero, as the guide's run does.
        while (std::lround(s.volts() * 100) > line.zeroCentivolts - 20) {
            h.decrease(QStringLiteral("电压调节"));
        }
        std::vector<Reading> readings;
        for (int step = 0; step < 200; ++step) {
            readings.push_back(s.stepUpAndRead());
            const std::size_t n = readings.size();
            if (n >= 3 && readings[n - 1].current > 0 &&
                readings[n - 1].current == readings[n - 2].current &&
                readings[n - 1].current == readings[n - 3].current) {
                break;
            }
        }
        const std::optional<double> stop = stoppingVoltage(readings);
        ASSERT_TRUE(stop.has_value()) << line.nanometres << " nm";
        EXPECT_NEAR(*stop, line.stop, 0.00005) << line.nanometres << " nm";
        h.press(WindowId::Form2, QStringLiteral("光罩"));  // cover back on
        ASSERT_FALSE(d.shown(b::Shape1));
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, WithoutAMouse,
                         testing::Values(HandCase{"Keyboard", true}, HandCase{"ScreenReader", false}),
                         [](const testing::TestParamInfo<HandCase>& p) { return std::string(p.param.name); });
