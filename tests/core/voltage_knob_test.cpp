// The voltage knob: its fine and coarse steps, and the photocurrent it recomputes from the light
// that reaches the phototube.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "scene/routing.h"
#include "tester/routes.h"
#include "tester/tester.h"

namespace {

using namespace lab::form2;
using labtest::Bench;

class VoltageKnob : public Bench {
protected:
    void press(int button) { down(Label22, button); }

    std::vector<int> pressesFrom(int start, int button, std::size_t count) {
        lab.values().VoltageCentivolts = start;
        std::vector<int> seen;
        for (std::size_t i = 0; i < count; ++i) {
            press(button);
            seen.push_back(lab.values().VoltageCentivolts);
        }
        return seen;
    }
};

TEST_F(VoltageKnob, GoingUpFromTheStartCrossesTheFineBand) {
    // -186, -176, then steps of 3 from -173 to -50, then steps of 10 again.
    std::vector<int> expected = {-186, -176};
    for (int v = -173; v <= -50; v += 3) {
        expected.push_back(v);
    }
    expected.insert(expected.end(), {-40, -30, -20});
    EXPECT_EQ(pressesFrom(-196, lab::kLeftButton, expected.size()), expected);
}

TEST_F(VoltageKnob, GoingDownFromZeroCrossesTheFineBand) {
    // -10 to -60 in steps of 10, steps of 2 from -62 to -180, then steps of 10 again.
    std::vector<int> expected = {-10, -20, -30, -40, -50, -60};
    for (int v = -62; v >= -180; v -= 2) {
        expected.push_back(v);
    }
    expected.insert(expected.end(), {-190, -200});
    EXPECT_EQ(pressesFrom(0, lab::kRightButton, expected.size()), expected);
}

TEST_F(VoltageKnob, TheMiddleButtonLowersLikeTheRightOne) {
    EXPECT_EQ(pressesFrom(-100, lab::kMiddleButton, 2), (std::vector<int>{-102, -104}));
    EXPECT_EQ(pressesFrom(0, lab::kMiddleButton, 2), (std::vector<int>{-10, -20}));
}

// ---------------------------------------------------------------------------------------------
// The photocurrent, read off the current readout at ×10^-1, where it shows the value itself.

enum class Light {
    Dark,              // the bench as at start: lamp off, cover on, nothing fitted
    Larger365,         // larger aperture and 365 nm filter, lamp lit, cover off
    Smaller365,        // smaller aperture and 365 nm filter, lamp lit, cover off
    Larger436,         // larger aperture and 436 nm filter, lamp lit, cover off
    Larger365CoverOn,  // fitted and lit, but the cover is on
    Larger365LampOff,  // fitted, cover off, but the lamp is off
};

struct CurrentCase {
    const char* name;
    Light light;
    int before;   // the voltage before the press
    int button;
    const char* voltage;
    const char* current;
};
void PrintTo(const CurrentCase& c, std::ostream* os) { *os << c.name; }

class Photocurrent : public VoltageKnob, public testing::WithParamInterface<CurrentCase> {
protected:
    // Fits through the filter box with the cover still on, as the guards require, then lights.
    void prepare(Light light) {
        using namespace lab;
        const int aperture = light == Light::Smaller365 ? form4::Label13 : form4::Label11;
        const int filter = light == Light::Larger436 ? form4::Label7 : form4::Label3;
        if (light != Light::Dark) {
            boxClick(aperture);
            boxClick(filter);
        }
        if (light != Light::Dark && light != Light::Larger365LampOff) {
            click(Label1);  // lamp on
        }
        if (light != Light::Dark && light != Light::Larger365CoverOn) {
            click(Label5);  // cover off
        }
    }
};

TEST_P(Photocurrent, FollowsTheLightCurveAfterAPress) {
    const CurrentCase& c = GetParam();
    prepare(c.light);
    turnKnobTo(3);  // ×10^-1
    lab.values().VoltageCentivolts = c.before;
    press(c.button);
    lab.tick();
    EXPECT_EQ(bench().text(Text2), c.voltage);
    EXPECT_EQ(bench().text(Text1), c.current);
}

constexpr int L = lab::kLeftButton;
constexpr int R = lab::kRightButton;
constexpr int M = lab::kMiddleButton;

INSTANTIATE_TEST_SUITE_P(
    Examples, Photocurrent,
    testing::Values(
        CurrentCase{"DarkOneUpFromStart", Light::Dark, -196, L, "-1.86", "-6.8E-08"},
        CurrentCase{"DarkOneDownFromStart", Light::Dark, -196, R, "-2.06", "-2.38E-07"},
        CurrentCase{"DarkMiddleFromStart", Light::Dark, -196, M, "-2.06", "-2.38E-07"},
        CurrentCase{"DarkZeroAt178", Light::Dark, -176, R, "-1.78", "0"},
        CurrentCase{"Larger365Linear", Light::Larger365, -176, L, "-1.73", "-5E-08"},
        CurrentCase{"Larger365Stop", Light::Larger365, -170, R, "-1.72", "0"},
        CurrentCase{"Larger365Cube", Light::Larger365, -155, L, "-1.52", "1E-06"},
        CurrentCase{"Larger365AtZero", Light::Larger365, -10, L, "0", "0.000636056"},
        CurrentCase{"Larger365At320", Light::Larger365, 310, L, "3.2", "0.014886936"},
        CurrentCase{"Larger365CapFirstAt328", Light::Larger365, 318, L, "3.28", "0.0156"},
        CurrentCase{"Larger365CapAt330", Light::Larger365, 320, L, "3.3", "0.0156"},
        CurrentCase{"Larger365CapHigh", Light::Larger365, 1990, L, "20", "0.0156"},
        CurrentCase{"Smaller365At290", Light::Smaller365, 280, L, "2.9", "0.012326391"},
        CurrentCase{"Smaller365Cap", Light::Smaller365, 290, L, "3", "0.0128"},
        CurrentCase{"Larger436Linear", Light::Larger436, -139, L, "-1.36", "-2.5E-07"},
        CurrentCase{"Larger436Stop", Light::Larger436, -129, L, "-1.26", "0"},
        CurrentCase{"Larger436Cube", Light::Larger436, -109, L, "-1.06", "1E-06"},
        CurrentCase{"Larger436At100", Light::Larger436, 90, L, "1", "0.001442897"},
        CurrentCase{"Larger436Cap", Light::Larger436, 100, L, "1.1", "0.00156"},
        CurrentCase{"CoverOnGivesDarkCurrent", Light::Larger365CoverOn, -196, L, "-1.86",
                    "-6.8E-08"},
        CurrentCase{"LampOffGivesDarkCurrent", Light::Larger365LampOff, -196, L, "-1.86",
                    "-6.8E-08"}),
    [](const testing::TestParamInfo<CurrentCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Each of the ten light curves: exactly zero at its stopping voltage, negative one fine step
// below, and its aperture's saturation value far above.

struct CurveCase {
    const char* name;
    int filterItem;    // the filter box window's hotspot
    int apertureItem;
    int stopCentivolts;
    const char* below;  // the current one fine step (2 hundredths) below the stop
    const char* cap;
};
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class LightCurve : public VoltageKnob, public testing::WithParamInterface<CurveCase> {};

TEST_P(LightCurve, CrossesZeroAtItsStopAndSaturatesAtItsCap) {
    const CurveCase& c = GetParam();
    boxClick(c.apertureItem);
    boxClick(c.filterItem);
    click(Label1);  // lamp on
    click(Label5);  // cover off
    turnKnobTo(3);  // x10^-1: the readout shows the current itself

    lab.values().VoltageCentivolts = c.stopCentivolts + 2;
    press(lab::kRightButton);
    ASSERT_EQ(lab.values().VoltageCentivolts, c.stopCentivolts);
    EXPECT_EQ(currentReadout(), "0");
    press(lab::kRightButton);
    EXPECT_EQ(currentReadout(), c.below);

    lab.values().VoltageCentivolts = 1990;
    press(lab::kLeftButton);
    EXPECT_EQ(currentReadout(), c.cap);
}

INSTANTIATE_TEST_SUITE_P(
    TenCurves, LightCurve,
    testing::Values(
        CurveCase{"Larger365", lab::form4::Label3, lab::form4::Label11, -172, "-1E-07", "0.0156"},
        CurveCase{"Smaller365", lab::form4::Label3, lab::form4::Label13, -172, "-1E-07", "0.0128"},
        CurveCase{"Larger405", lab::form4::Label1, lab::form4::Label11, -148, "-1E-07", "0.00156"},
        CurveCase{"Smaller405", lab::form4::Label1, lab::form4::Label13, -148, "-1E-07", "0.00128"},
        CurveCase{"Larger436", lab::form4::Label7, lab::form4::Label11, -126, "-5E-08", "0.00156"},
        CurveCase{"Smaller436", lab::form4::Label7, lab::form4::Label13, -126, "-5E-08", "0.00128"},
        CurveCase{"Larger546", lab::form4::Label5, lab::form4::Label11, -87, "-5E-08", "0.00156"},
        CurveCase{"Smaller546", lab::form4::Label5, lab::form4::Label13, -87, "-5E-08", "0.00128"},
        CurveCase{"Larger577", lab::form4::Label9, lab::form4::Label11, -53, "-5E-08", "0.00156"},
        CurveCase{"Smaller577", lab::form4::Label9, lab::form4::Label13, -53, "-5E-08", "0.00128"}),
    [](const testing::TestParamInfo<CurveCase>& param) { return std::string(param.param.name); });

TEST_F(VoltageKnob, AtTheLastDecadeThe365CurveAtZeroVoltsReads636) {
    boxClick(lab::form4::Label11);
    boxClick(lab::form4::Label3);
    click(Label1);
    click(Label5);
    turnKnobTo(9);  // ×10^-7
    lab.values().VoltageCentivolts = -10;
    press(lab::kLeftButton);
    EXPECT_EQ(currentReadout(), "636.056");
}

TEST_F(VoltageKnob, WithOnlyAnApertureFittedTheCurrentKeepsItsValue) {
    boxClick(lab::form4::Label11);  // larger aperture, no filter
    click(Label1);
    click(Label5);
    turnKnobTo(3);
    press(lab::kLeftButton);   // -186
    press(lab::kLeftButton);   // -176
    press(lab::kRightButton);  // -178
    EXPECT_EQ(voltageReadout(), "-1.78");
    EXPECT_EQ(currentReadout(), "-1.7E-07");  // the value from load
}

TEST_F(VoltageKnob, AChangeOfTheLightPathShowsOnlyAfterTheNextPress) {
    boxClick(lab::form4::Label11);
    boxClick(lab::form4::Label3);
    click(Label1);
    click(Label5);
    turnKnobTo(3);
    lab.values().VoltageCentivolts = -176;
    press(lab::kLeftButton);  // -173 on the 365 curve
    EXPECT_EQ(currentReadout(), "-5E-08");

    click(Label5);  // cover back on: no press, no change
    EXPECT_EQ(currentReadout(), "-5E-08");
    click(Label1);  // lamp off
    EXPECT_EQ(currentReadout(), "-5E-08");

    press(lab::kRightButton);  // -175: now the dark current, 1.7E-07 × 3 / 20
    EXPECT_EQ(voltageReadout(), "-1.75");
    EXPECT_EQ(currentReadout(), "2.55E-08");
}


// ---------------------------------------------------------------------------------------------
// The tester's handlers tell of a voltage step themselves: each press of the voltage knob is one
// step, whatever the button, and no other event on the bench that reaches a tester handler is.

class StepCounter : public lab::TesterListener {
public:
    void voltageStepped() override { ++steps; }
    int steps = 0;
};

class TesterSteps : public testing::Test {
protected:
    TesterSteps() { lab::addTesterRoutes(routes, tester); }

    // The steps told while the tester's handler for an event runs once, or -1 for no handler.
    int stepsOf(int element, lab::MouseEvent event, int button) {
        const lab::Handler* handler = routes.find(lab::WindowId::Form2, element, event);
        if (handler == nullptr) {
            return -1;
        }
        const int before = counter.steps;
        (*handler)(button);
        return counter.steps - before;
    }

    lab::Scene bench{lab::WindowId::Form2, lab::form2::catalogue()};
    lab::Measurements values;
    StepCounter counter;
    lab::Tester tester{bench, values, counter};
    lab::RoutingTable routes;
};

TEST_F(TesterSteps, EachPressOfTheVoltageKnobIsOneStep) {
    for (const int button : {lab::kLeftButton, lab::kRightButton, lab::kMiddleButton}) {
        EXPECT_EQ(stepsOf(Label22, lab::MouseEvent::MouseDown, button), 1) << "button " << button;
    }
    EXPECT_EQ(values.VoltageCentivolts, -10) << "up 10, down 10, down 10 from 0";
}

TEST_F(TesterSteps, NoOtherHandlerOfTheTesterIsAStep) {
    int handlersRun = 0;
    for (int element = 0; element < bench.size(); ++element) {
        for (const auto event :
             {lab::MouseEvent::Click, lab::MouseEvent::MouseDown, lab::MouseEvent::MouseMove}) {
            if (element == Label22 && event == lab::MouseEvent::MouseDown) {
                continue;
            }
            for (const int button : {lab::kLeftButton, lab::kRightButton}) {
                const int steps = stepsOf(element, event, button);
                if (steps >= 0) {
                    ++handlersRun;
                    EXPECT_EQ(steps, 0) << bench.row(element).name << " event "
                                        << static_cast<int>(event) << " button " << button;
                }
            }
        }
    }
    // The zero and calibrate knobs, the multiplier knob's hotspot and its eleven pictures, and the
    // power prompt's three parts, each with two buttons.
    EXPECT_EQ(handlersRun, 2 * 17);
}

}  // namespace
