#include <gtest/gtest.h>

#include "scene/form2_catalogue.h"
#include "tests/app/bench_driver.h"

using namespace lab::form2;

TEST(BenchWindow, StartsWithTheLoadedValuesAndCorrectsTheVoltageAtTheFirstTick) {
    BenchDriver d;
    EXPECT_FALSE(d.readoutVisible(Text1));
    EXPECT_EQ(d.readout(Text1), "-0.01");
    EXPECT_EQ(d.readout(Text2), "-1.98");
    d.waitForTick();
    EXPECT_EQ(d.readout(Text2), "-1.96");
    EXPECT_EQ(d.readout(Text1), "-0.01");
}
