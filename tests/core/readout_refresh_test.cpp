// The tester's measurement values at load and the 100 ms refresh of the two readouts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using labtest::Bench;

TEST(Load, SetsTheStartValuesAndTheFirstReadoutTexts) {
    lab::Laboratory fresh;
    // Texts the readouts carry when the window is created.
    EXPECT_EQ(fresh.bench().text(Text1), "-0.01");
    EXPECT_EQ(fresh.bench().text(Text2), "-1.92");

    fresh.load();
    EXPECT_EQ(fresh.values().ZeroDrift, 4);
    EXPECT_EQ(fresh.values().CalibrationReading, -99.3);
    EXPECT_EQ(fresh.values().PhotoCurrent, -1.7e-7);
    EXPECT_EQ(fresh.values().VoltageCentivolts, -196);
    EXPECT_EQ(fresh.bench().text(Text1), "-0.01");
    EXPECT_EQ(fresh.bench().text(Text2), "-1.98");
    EXPECT_FALSE(fresh.bench().isVisible(Text1));
    EXPECT_FALSE(fresh.bench().isVisible(Text2));

    // The first tick puts the voltage readout right; the current readout, with the knob
    // close-up closed, keeps its text.
    fresh.tick();
    EXPECT_EQ(fresh.bench().text(Text1), "-0.01");
    EXPECT_EQ(fresh.bench().text(Text2), "-1.96");
}

// Which knob pictures are visible decides what the current readout shows; the last matching
// step of the refresh wins.
struct RefreshCase {
    const char* name;
    std::vector<int> visible;
    const char* current;
};
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class Refresh : public Bench, public testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, WritesTheReadingOfTheKnobPictures) {
    for (const int picture : GetParam().visible) {
        bench().show(picture);
    }
    lab.tick();
    EXPECT_EQ(bench().text(Text1), GetParam().current);
    EXPECT_EQ(bench().text(Text2), "-1.96");
}

INSTANTIATE_TEST_SUITE_P(
    StartValues, Refresh,
    testing::Values(
        RefreshCase{"NoKnobPicture", {}, "-0.01"},
        RefreshCase{"LeftCalibrate", {Image14}, "-99.3"},
        RefreshCase{"RightCalibrateAlone", {Image25}, "-99.3"},
        RefreshCase{"RightCalibrateOverBase", {Image14, Image25}, "-99.3"},
        RefreshCase{"LeftZero", {Image14, Image15}, "0.04"},
        RefreshCase{"RightZero", {Image14, Image24}, "0.04"},
        RefreshCase{"RightZeroAlone", {Image24}, "0.04"},
        RefreshCase{"Decade1", {Image14, Image16}, "-1.7E-07"},
        RefreshCase{"Decade2", {Image14, Image17}, "-1.7E-06"},
        RefreshCase{"Decade3", {Image14, Image19}, "-1.7E-05"},
        RefreshCase{"Decade4", {Image14, Image20}, "-0.00017"},
        RefreshCase{"Decade5", {Image14, Image21}, "-0.0017"},
        RefreshCase{"Decade6", {Image14, Image22}, "-0.017"},
        RefreshCase{"Decade7", {Image14, Image23}, "-0.17"},
        RefreshCase{"Decade7Alone", {Image23}, "-0.17"},
        // Two positions at once: the later step of the refresh decides.
        RefreshCase{"ZeroAfterCalibrate", {Image25, Image24}, "0.04"},
        RefreshCase{"DecadeAfterZero", {Image15, Image16}, "-1.7E-07"},
        RefreshCase{"HigherDecadeAfterLower", {Image16, Image23}, "-0.17"}),
    [](const testing::TestParamInfo<RefreshCase>& param) { return std::string(param.param.name); });

// The zero reading is ZeroDrift hundredths, and ".00" when that reads back as zero.
struct ZeroCase {
    const char* name;
    int zeroDrift;
    const char* current;
};
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }

class ZeroReading : public Bench, public testing::WithParamInterface<ZeroCase> {
protected:
    void expectTheReadingAtEitherZeroMark() {
        lab.values().ZeroDrift = GetParam().zeroDrift;
        for (const int zero : {Image15, Image24}) {
            SCOPED_TRACE(std::string(bench().row(zero).name));
            bench().show(Image14);
            bench().show(zero);
            EXPECT_EQ(currentReadout(), GetParam().current);
            bench().hide(zero);
        }
    }
};

TEST_P(ZeroReading, AtEitherZeroMark) { expectTheReadingAtEitherZeroMark(); }

const ZeroCase kZeroCases[] = {ZeroCase{"Start", 4, "0.04"}, ZeroCase{"Zeroed", 0, ".00"},
                               ZeroCase{"OneUp", 1, "0.01"}, ZeroCase{"OneDown", -1, "-0.01"},
                               ZeroCase{"ThreeDown", -3, "-0.03"}};

std::string zeroCaseName(const testing::TestParamInfo<ZeroCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Drifts, ZeroReading, testing::ValuesIn(kZeroCases), zeroCaseName);

// The reading is read back as a number to tell ".00": under a decimal-comma locale as well.
class ZeroReadingUnderACommaLocale : public ZeroReading, protected labtest::UnderACommaLocale {
protected:
    void SetUp() override { enterCommaLocale(); }
    void TearDown() override { leaveCommaLocale(); }
};

TEST_P(ZeroReadingUnderACommaLocale, AtEitherZeroMark) { expectTheReadingAtEitherZeroMark(); }

INSTANTIATE_TEST_SUITE_P(Drifts, ZeroReadingUnderACommaLocale, testing::ValuesIn(kZeroCases),
                         zeroCaseName);

struct VoltageCase {
    const char* name;
    int centivolts;
    const char* text;
};
void PrintTo(const VoltageCase& c, std::ostream* os) { *os << c.name; }

class VoltageReadout : public Bench, public testing::WithParamInterface<VoltageCase> {};

TEST_P(VoltageReadout, ShowsHundredthsOfAVolt) {
    lab.values().VoltageCentivolts = GetParam().centivolts;
    EXPECT_EQ(voltageReadout(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Voltages, VoltageReadout,
                         testing::Values(VoltageCase{"Start", -196, "-1.96"},
                                         VoltageCase{"FineBand", -173, "-1.73"},
                                         VoltageCase{"BandTop", -50, "-0.5"},
                                         VoltageCase{"Zero", 0, "0"},
                                         VoltageCase{"Tenth", 10, "0.1"},
                                         VoltageCase{"OneVolt", 100, "1"}),
                         [](const testing::TestParamInfo<VoltageCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Bench, CurrentReadoutFreezesWithoutAKnobPictureWhileTheVoltageReadoutFollows) {
    lab.values().PhotoCurrent = 0.0156;
    lab.values().CalibrationReading = 1.0;
    lab.values().ZeroDrift = 0;
    lab.values().VoltageCentivolts = 100;
    lab.tick();
    EXPECT_EQ(bench().text(Text1), "-0.01");
    EXPECT_EQ(bench().text(Text2), "1");

    // Text typed into the current readout stays; typed into the voltage readout it goes.
    bench().setText(Text1, "12.3");
    bench().setText(Text2, "abc");
    lab.tick();
    EXPECT_EQ(bench().text(Text1), "12.3");
    EXPECT_EQ(bench().text(Text2), "1");
}

TEST_F(Bench, CurrentReadoutKeepsItsLastTextWhenTheCloseUpClosesAtTheLastDecade) {
    turnKnobTo(9);  // ×10^-7
    EXPECT_EQ(currentReadout(), "-0.17");

    click(Label15);  // closes the close-up
    down(Label22);   // -196 up to -186, the dark current -6.8E-08
    down(Label22);   // -176
    EXPECT_EQ(currentReadout(), "-0.17");
    EXPECT_EQ(voltageReadout(), "-1.76");

    // Reopened, the knob stands at the left calibrate mark and the readout follows again.
    click(Label15);
    EXPECT_EQ(currentReadout(), "-99.3");
}

TEST_F(Bench, RefreshWritesTheReadoutsWhileTheyAreHidden) {
    turnKnobTo(5);  // ×10^-3
    ASSERT_FALSE(bench().isVisible(Text1));
    lab.tick();
    EXPECT_EQ(bench().text(Text1), "-1.7E-05");

    click(Label11);
    click(Label17);  // "Yes": shown with the text written while hidden
    EXPECT_TRUE(bench().isVisible(Text1));
    EXPECT_EQ(bench().text(Text1), "-1.7E-05");
    EXPECT_EQ(bench().text(Text2), "-1.96");
}

}  // namespace

// The readouts are rewritten ten times a second: a tick that leaves their texts as they were,
// knob open or closed, must not make the window redraw them, nor flash the calibration reading
// that lies beneath the knob's position.
TEST_F(Bench, ASteadyTickTellsTheWindowsNothing) {
    labtest::RecordingObserver observer;
    lab.setObserver(&observer);
    lab.tick();
    observer.changes.clear();
    lab.tick();
    EXPECT_TRUE(observer.changes.empty()) << "close-up closed";

    turnKnobTo(9);  // ×10^-7, over the calibrate picture beneath it
    lab.tick();
    observer.changes.clear();
    lab.tick();
    EXPECT_TRUE(observer.changes.empty()) << "close-up at x10^-7";
    lab.setObserver(nullptr);
}
