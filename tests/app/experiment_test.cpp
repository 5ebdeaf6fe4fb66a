// A student's whole run of the experiment through the mouse, from switching the lamp on to
// Planck's constant, with the readout texts written down as the student reads them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "lab/accessible_names.h"
#include "lab/parts.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"
#include "tests/app/paper_arithmetic.h"
#include "tests/steps/guide_steps.h"

namespace {

using lab::WindowId;
namespace b = lab::form2;
namespace box = lab::form4;

constexpr double kLightSpeed = 299792458.0;      // m/s
constexpr double kElementaryCharge = 1.602176634e-19;  // C

// Each line's filter as the window close-up shows it once fitted.
constexpr std::array<std::pair<int, int>, 5> kFilterPictures{{
    {365, b::Image11}, {405, b::Image10}, {436, b::Image9}, {546, b::Image7}, {577, b::Image8}}};

int filterPicture(int nanometres) {
    for (const auto& [line, picture] : kFilterPictures) {
        if (line == nanometres) {
            return picture;
        }
    }
    ADD_FAILURE() << "no filter picture for " << nanometres << " nm";
    return b::Image11;
}

int centivolts(double volts) { return static_cast<int>(std::lround(volts * 100)); }

// The knob close-up's pictures by mark, clockwise from the left calibrate mark.
constexpr std::array<int, 11> kKnobPictures = {b::Image14, b::Image15, b::Image16, b::Image17,
                                               b::Image19, b::Image20, b::Image21, b::Image22,
                                               b::Image23, b::Image24, b::Image25};

class Student {
public:
    Student(BenchDriver& d, const Guide& guide) : m_d(d), m_guide(guide) {}

    // The element a part of a window stands for now, where the student clicks it.
    int elementOf(WindowId window, const QString& name) {
        for (const lab::Part& part : lab::partsOf(window)) {
            if (QString::fromStdString(lab::partName(window, part)) == name) {
                const auto element = lab::reachableElement(m_d.scene(window), part);
                EXPECT_TRUE(element.has_value()) << name.toStdString() << " cannot be reached";
                return element.value_or(part.elements.front());
            }
        }
        ADD_FAILURE() << "no part named " << name.toStdString();
        return 0;
    }
    // One of the guide's steps with the mouse, then what it must show.
    void take(const GuideStep& step) {
        for (int i = 0; i < step.times; ++i) {
            const int element = elementOf(WindowId::Form2, step.part);
            switch (step.action) {
                case GuideStep::Action::Press: m_d.click(element); break;
                case GuideStep::Action::Increase: m_d.press(element, Qt::LeftButton); break;
                case GuideStep::Action::Decrease: m_d.press(element, Qt::RightButton); break;
            }
        }
        if (step.knobMark) {
            EXPECT_EQ(knobMark(), *step.knobMark) << step.part.toStdString();
        }
        for (auto it = step.readouts.begin(); it != step.readouts.end(); ++it) {
            m_d.tick();
            const int readout = it.key() == QStringLiteral("电流") ? b::Text1 : b::Text2;
            EXPECT_EQ(m_d.readout(readout).toStdString(), it.value().toStdString())
                << step.part.toStdString() << " x" << step.times;
        }
    }

    // The knob close-up shows one picture per mark; the student presses on what is shown.
    int knobMark() const {
        for (int mark = 11; mark >= 1; --mark) {
            if (m_d.scene(WindowId::Form2).isVisible(kKnobPictures[static_cast<std::size_t>(mark - 1)])) {
                return mark;
            }
        }
        return 0;
    }
    void turnKnobTo(int mark) {
        for (int guard = 0; knobMark() != mark && guard < 20; ++guard) {
            const int current = knobMark();
            m_d.press(kKnobPictures[static_cast<std::size_t>(current - 1)],
                      current < mark ? Qt::LeftButton : Qt::RightButton);
        }
        ASSERT_EQ(knobMark(), mark);
    }
    QString currentText() {
        m_d.tick();
        return m_d.readout(b::Text1);
    }
    // Steps the voltage down (right button) until it is at or below a voltage.
    void lowerVoltageTo(int centivolts) {
        while (m_d.lab().values().VoltageCentivolts > centivolts) {
            m_d.press(b::Label22, Qt::RightButton);
        }
    }
    // One step up with the voltage knob, then the pair of readings, changing the decade as a
    // student does when the current readout runs past four digits.
    Reading stepUpAndRead() {
        m_d.press(b::Label22, Qt::LeftButton);
        QString text = currentText();
        while (std::fabs(text.toDouble()) >= m_guide.largestReading &&
               knobMark() > m_guide.firstDecadeMark) {
            turnKnobTo(knobMark() - 1);
            text = currentText();
        }
        const int decade = knobMark() - m_guide.firstDecadeMark + 1;  // x10^-decade
        return {m_d.readout(b::Text2).toDouble(), text.toDouble() * std::pow(10.0, 1 - decade)};
    }

private:
    BenchDriver& m_d;
    const Guide& m_guide;
};

double frequency(int nanometres) { return kLightSpeed / (nanometres * 1e-9); }

// The bench's fittings and lamp, to check that a wrong step changes none of them.
std::vector<bool> apparatus(BenchDriver& d) {
    std::vector<bool> flags;
    for (int e = 0; e < b::ElementCount; ++e) {
        flags.push_back(d.scene(WindowId::Form2).isVisible(e));
    }
    return flags;
}

TEST(Experiment, AStudentDeterminesPlancksConstantWithTheMouse) {
    const Guide guide = readGuide();
    BenchDriver d;
    Student s(d, guide);

    // Switch the tester on; zero at the zero mark, calibrate at the calibrate mark, and the dark
    // current at x10^-7 with the lamp off, one step up from the start voltage.
    for (const GuideStep& step : guide.switchOnAndZero) {
        s.take(step);
    }

    // Open the window close-up; light the lamp and take its cover off.
    d.click(b::Label9);
    d.click(b::Label1);
    d.click(b::Label5);
    ASSERT_TRUE(d.shown(b::Shape1));
    {
        // A careless step: the cap off the window while the lit lamp shines at it.
        const auto before = apparatus(d);
        d.click(b::Image4);
        EXPECT_TRUE(d.onScreen(WindowId::Form5)) << "the lamp-cover reminder";
        EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form5), 1);
        EXPECT_EQ(apparatus(d), before) << "the cap stays on";
    }
    // Cover back on, then the cap comes off: the window shows the larger aperture.
    d.click(b::Label5);
    d.click(b::Image4);
    ASSERT_TRUE(d.shown(b::Image13));
    ASSERT_TRUE(d.shown(b::Image5));

    // A careless step: a filter before an aperture is chosen. The larger aperture was fitted by
    // taking the cap off, so take it out first (the smaller aperture path), then choose a filter.
    d.click(b::Image5);  // opens the filter box, the larger aperture stays
    d.click(WindowId::Form4, box::Label13);  // the smaller aperture
    ASSERT_TRUE(d.shown(b::Image6));
    d.click(b::Image6);  // takes it out and opens the box
    ASSERT_FALSE(d.shown(b::Image5));
    ASSERT_FALSE(d.shown(b::Image6));
    {
        const auto before = apparatus(d);
        d.click(WindowId::Form4, box::Label3);
        EXPECT_TRUE(d.onScreen(WindowId::Form6)) << "the aperture reminder";
        EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form6), 1);
        EXPECT_TRUE(d.onScreen(WindowId::Form4)) << "the filter box stays open";
        EXPECT_EQ(apparatus(d), before);
    }

    std::vector<double> nus;
    std::vector<double> stops;
    std::vector<double> trueStops;
    std::printf("\n  line    aperture  stopping voltage  zero of its curve\n");
    for (const GuideAperture& aperture : guide.apertures) {
        // Fit the aperture through the filter box (cover on).
        if (!d.onScreen(WindowId::Form4)) {
            d.click(b::Label13);
        }
        d.click(WindowId::Form4, s.elementOf(WindowId::Form4, aperture.part));
        for (const GuideLine& line : guide.lines) {
            d.click(b::Label13);  // open the filter box from the bench
            d.click(WindowId::Form4, s.elementOf(WindowId::Form4, line.filter));
            ASSERT_TRUE(d.shown(filterPicture(line.nanometres))) << line.nanometres;
            d.click(b::Label5);  // cover off: the beam runs
            ASSERT_TRUE(d.shown(b::Shape1));

            if (line.nanometres == 436 && aperture.part == guide.apertures.front().part) {
                // A careless step: a choice in the filter box with the lamp's cover off raises the
                // lamp-cover reminder (still the one window), puts the box away and changes
                // nothing.
                const auto before = apparatus(d);
                d.click(b::Label13);
                d.click(WindowId::Form4, box::Label5);
                EXPECT_TRUE(d.onScreen(WindowId::Form5));
                EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form5), 1);
                EXPECT_FALSE(d.onScreen(WindowId::Form4)) << "the box is put away";
                EXPECT_EQ(apparatus(d), before);
            }

            // From below the stopping point up to saturation, reading after each step.
            s.turnKnobTo(guide.lastDecadeMark);
            s.lowerVoltageTo(centivolts(line.zeroVolts - guide.startBelowZeroVolts));
            std::vector<Reading> readings;
            double cap = 0;
            const auto saturatedAfter = static_cast<std::size_t>(guide.saturatedAfter);
            for (int step = 0; step < 200; ++step) {
                const Reading r = s.stepUpAndRead();
                readings.push_back(r);
                const std::size_t n = readings.size();
                // Saturated: readings in a row that no longer grow.
                bool saturated = n >= saturatedAfter && r.current > 0;
                for (std::size_t k = 2; saturated && k <= saturatedAfter; ++k) {
                    saturated = readings[n - k].current == r.current;
                }
                if (saturated) {
                    cap = r.current;
                    break;
                }
            }
            EXPECT_GT(cap, 0) << line.nanometres << " nm saturates";
            const std::optional<double> stop = stoppingVoltage(readings);
            ASSERT_TRUE(stop.has_value()) << line.nanometres << " nm";
            EXPECT_NEAR(*stop, line.zeroVolts, 0.03) << line.nanometres << " nm";
            EXPECT_NEAR(*stop, guide.stoppingVoltage(aperture.name, line.nanometres),
                        guide.stopTolerance)
                << line.nanometres << " nm, the guide's table";
            std::printf("  %d nm  %-8s  %+.4f V         %+.2f V   (saturates at %g)\n",
                        line.nanometres, qPrintable(aperture.name), *stop, line.zeroVolts, cap);
            nus.push_back(frequency(line.nanometres));
            stops.push_back(-*stop);
            trueStops.push_back(-line.zeroVolts);

            // Cover back on before the filter is changed; take this filter out.
            d.click(b::Label5);
            ASSERT_FALSE(d.shown(b::Shape1));
        }
        // Take the last filter out, so that the next aperture goes in.
        d.click(b::Image8);
    }

    const double h = kElementaryCharge * slope(nus, stops);
    const double hOfCurves = kElementaryCharge * slope(nus, trueStops);
    std::printf("  h from the readings: %.4g J s; from the curves' own zeros: %.4g J s\n\n", h,
                hOfCurves);
    EXPECT_NEAR(h / hOfCurves, 1.0, 0.03);
    // The value the guide's table gives, from the readings alone.
    EXPECT_NEAR(h, guide.planckFromReadings, guide.planckTolerance);
}

}  // namespace
