// The guide's experiment without a mouse: once with the keyboard alone and once through a screen
// reader's actions alone, from switching the tester on to the stopping voltages of the five lines,
// which come out as they do with the mouse.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QTest>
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
#include "tests/steps/guide_steps.h"

using lab::WindowId;
namespace b = lab::form2;

namespace {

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

class Student {
public:
    Student(BenchDriver& d, Hand& hand, const Guide& guide)
        : m_d(d), m_hand(hand), m_guide(guide) {}

    // The mark the multiplier knob points at, as its close-up shows it (0 while closed).
    int mark() { return lab::knobPosition(m_d.scene(WindowId::Form2)).value_or(0); }
    void turnKnobTo(int target) {
        for (int guard = 0; mark() != target && guard < 20; ++guard) {
            if (mark() < target) {
                m_hand.increase(QStringLiteral("电流倍率旋钮"));
            } else {
                m_hand.decrease(QStringLiteral("电流倍率旋钮"));
            }
        }
        ASSERT_EQ(mark(), target);
    }
    QString current() { return m_hand.read(QStringLiteral("电流")); }
    double volts() { return m_hand.read(QStringLiteral("电压")).toDouble(); }

    // One of the guide's steps by key or action, then what it must show.
    void take(const GuideStep& step) {
        for (int i = 0; i < step.times; ++i) {
            switch (step.action) {
                case GuideStep::Action::Press: m_hand.press(WindowId::Form2, step.part); break;
                case GuideStep::Action::Increase: m_hand.increase(step.part); break;
                case GuideStep::Action::Decrease: m_hand.decrease(step.part); break;
            }
        }
        if (step.knobMark) {
            EXPECT_EQ(mark(), *step.knobMark) << step.part.toStdString();
        }
        for (auto it = step.readouts.begin(); it != step.readouts.end(); ++it) {
            EXPECT_EQ(m_hand.read(it.key()).toStdString(), it.value().toStdString())
                << step.part.toStdString() << " x" << step.times;
        }
    }

    Reading stepUpAndRead() {
        m_hand.increase(QStringLiteral("电压调节"));
        QString text = current();
        while (std::fabs(text.toDouble()) >= m_guide.largestReading &&
               mark() > m_guide.firstDecadeMark) {
            turnKnobTo(mark() - 1);
            text = current();
        }
        const int decade = mark() - m_guide.firstDecadeMark + 1;
        return {volts(), text.toDouble() * std::pow(10.0, 1 - decade)};
    }

    Hand& hand() { return m_hand; }

private:
    BenchDriver& m_d;
    Hand& m_hand;
    const Guide& m_guide;
};

struct HandCase {
    const char* name;
    bool keyboard;
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class WithoutAMouse : public testing::TestWithParam<HandCase> {};

}  // namespace

TEST_P(WithoutAMouse, AStudentReadsTheFiveStoppingVoltagesTheMouseGives) {
    const Guide guide = readGuide();
    BenchDriver d;
    std::unique_ptr<Hand> hand;
    if (GetParam().keyboard) {
        hand = std::make_unique<Keys>(d);
    } else {
        hand = std::make_unique<ScreenReader>(d);
    }
    Student s(d, *hand, guide);
    Hand& h = s.hand();

    // The tester on; zero at the zero mark, calibrate at the calibrate mark and the dark current.
    for (const GuideStep& step : guide.switchOnAndZero) {
        s.take(step);
    }

    // The cap off the window (the larger aperture shows), then the lamp on.
    h.press(WindowId::Form2, QStringLiteral("窗口"));
    h.press(WindowId::Form2, QStringLiteral("窗口特写"));
    ASSERT_TRUE(d.shown(b::Image5));
    h.press(WindowId::Form2, QStringLiteral("汞灯开关"));

    // Taking the cap off fits the larger aperture.
    const QString& larger = guide.apertures.front().name;
    for (const GuideLine& line : guide.lines) {
        h.press(WindowId::Form2, QStringLiteral("装有滤波片的盒子"));
        ASSERT_TRUE(d.onScreen(WindowId::Form4));
        h.press(WindowId::Form4, line.filter);
        ASSERT_FALSE(d.onScreen(WindowId::Form4)) << line.filter.toStdString();
        h.press(WindowId::Form2, QStringLiteral("光罩"));  // cover off: the beam runs
        ASSERT_TRUE(d.shown(b::Shape1));

        s.turnKnobTo(guide.lastDecadeMark);
        // From below the curve's zero, as the guide's run does.
        while (std::lround(s.volts() * 100) >
               std::lround((line.zeroVolts - guide.startBelowZeroVolts) * 100)) {
            h.decrease(QStringLiteral("电压调节"));
        }
        std::vector<Reading> readings;
        const auto saturatedAfter = static_cast<std::size_t>(guide.saturatedAfter);
        for (int step = 0; step < 200; ++step) {
            readings.push_back(s.stepUpAndRead());
            const std::size_t n = readings.size();
            bool saturated = n >= saturatedAfter && readings[n - 1].current > 0;
            for (std::size_t k = 2; saturated && k <= saturatedAfter; ++k) {
                saturated = readings[n - k].current == readings[n - 1].current;
            }
            if (saturated) {
                break;
            }
        }
        const std::optional<double> stop = stoppingVoltage(readings);
        ASSERT_TRUE(stop.has_value()) << line.nanometres << " nm";
        EXPECT_NEAR(*stop, guide.stoppingVoltage(larger, line.nanometres), guide.stopTolerance)
            << line.nanometres << " nm";
        h.press(WindowId::Form2, QStringLiteral("光罩"));  // cover back on
        ASSERT_FALSE(d.shown(b::Shape1));
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, WithoutAMouse,
                         testing::Values(HandCase{"Keyboard", true}, HandCase{"ScreenReader", false}),
                         [](const testing::TestParamInfo<HandCase>& p) { return std::string(p.param.name); });
