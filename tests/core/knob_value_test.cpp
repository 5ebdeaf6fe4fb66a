// Where each knob stands as a number, for the sliders that stand for the knobs: the voltage in
// volts, the multiplier knob by its mark between its two stops, nothing for what is no knob.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "lab/accessible_names.h"
#include "lab/knob_value.h"
#include "lab/parts.h"
#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using labtest::Bench;

class KnobValues : public Bench {
protected:
    std::optional<lab::KnobValue> valueOf(std::string_view name) {
        for (const lab::Part& part : lab::partsOf(lab::WindowId::Form2)) {
            if (lab::partName(lab::WindowId::Form2, part) == name) {
                return lab::knobValue(lab, lab::WindowId::Form2, part);
            }
        }
        ADD_FAILURE() << "no part named " << name;
        return std::nullopt;
    }
};

TEST_F(KnobValues, VoltageKnobInVoltsWithoutStops) {
    for (int step = 0; step < 3; ++step) {
        down(Label22, lab::kRightButton);
    }
    const auto v = valueOf("电压调节");
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(v->now, -2.26);
    EXPECT_DOUBLE_EQ(v->least, v->now);
    EXPECT_DOUBLE_EQ(v->most, v->now);
}

TEST_F(KnobValues, MultiplierKnobByItsMarkBetweenTheStops) {
    EXPECT_FALSE(valueOf("电流倍率旋钮").has_value()) << "the close-up is closed";
    turnKnobTo(4);
    const auto v = valueOf("电流倍率旋钮");
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(v->now, 4);
    EXPECT_DOUBLE_EQ(v->least, 1);
    EXPECT_DOUBLE_EQ(v->most, 11);
}

TEST_F(KnobValues, NothingForOtherParts) {
    EXPECT_FALSE(valueOf("步骤提示").has_value());
    EXPECT_FALSE(valueOf("电流").has_value());
}

}  // namespace
