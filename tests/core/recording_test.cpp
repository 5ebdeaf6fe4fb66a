// The bench writing into the lab notebook: after a voltage step, at the next tick, the readings
// on show, when they make a measurement; and a reading taken by hand in any state, as its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab/recording.h"
#include "lab_fixture.h"
#include "notebook/records.h"
#include "tester/tester_controls.h"

namespace {

using namespace lab::form2;
using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Row;
using lab::notebook::RowKind;
namespace at = labtest::at;

constexpr std::int64_t kNow = 1'765'000'000;
constexpr int kRightButton = lab::kRightButton;

// The notebook as the bench sees it: every automatic reading goes into a real notebook.
class NotebookOnTheTable : public lab::ReadingSink {
public:
    [[nodiscard]] std::int64_t now() const override { return kNow; }
    void automaticReading(const Row& row) override {
        ++readings;
        notebook.record(row);
    }
    [[nodiscard]] std::vector<Row> rows() const {
        return notebook.runs().empty() ? std::vector<Row>{} : notebook.runs().back().rows;
    }

    lab::notebook::Notebook notebook;
    int readings = 0;
};

// Steps on a laboratory, through its routing and its input rule as the windows pass them on.
void clickBench(lab::Laboratory& l, int element) {
    l.handle(lab::WindowId::Form2, element, lab::MouseEvent::Click, lab::kLeftButton);
}
void clickBox(lab::Laboratory& l, int element) {
    l.handle(lab::WindowId::Form4, element, lab::MouseEvent::Click, lab::kLeftButton);
}
void step(lab::Laboratory& l, int button = lab::kLeftButton) {
    l.handle(lab::WindowId::Form2, Label22, lab::MouseEvent::MouseDown, button);
}
// Turns the open close-up to a mark, one press at a time.
void knobTo(lab::Laboratory& l, int mark) {
    for (int guard = 0; guard < 12; ++guard) {
        const int now = lab::knobPosition(l.bench()).value_or(0);
        if (now == mark) {
            return;
        }
        const int button = now < mark ? lab::kLeftButton : kRightButton;
        l.press(lab::WindowId::Form2, at::kKnobCloseUp, button);
        l.release(lab::WindowId::Form2, at::kKnobCloseUp, button);
    }
    FAIL() << "the knob does not reach mark " << mark;
}
// The bench ready to measure: tester on, knob at ×10^-7, the larger aperture and the 365 nm filter
// fitted, the lamp lit and its cover off.
void makeReady(lab::Laboratory& l) {
    clickBench(l, Label11);
    clickBench(l, Label17);
    clickBench(l, Label15);
    knobTo(l, 9);
    clickBench(l, Label9);
    clickBench(l, Image4);
    clickBench(l, Label13);
    clickBox(l, lab::form4::Label3);
    clickBench(l, Label1);
    clickBench(l, Label5);
    ASSERT_TRUE(l.bench().isVisible(Image11)) << "365 nm filter fitted";
    ASSERT_TRUE(l.bench().isVisible(Image5)) << "larger aperture fitted";
    ASSERT_TRUE(l.bench().isVisible(Shape1)) << "the beam runs";
}

class RecordingBench : public labtest::Bench {
protected:
    NotebookOnTheTable sink;
};

// ---------------------------------------------------------------------------------------------
// The states of the bench: what the bench writes by itself after a step, and what the student's
// own "记录" writes.

struct StateCase {
    const char* name;
    std::function<void(lab::Laboratory&)> change;  // from the ready bench
    bool recordsItself;
    std::optional<RowKind> byHand;  // none: nothing to write, the readouts are dark
    std::optional<int> decade;
    Filter filter;
    Aperture aperture;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class BenchStates : public RecordingBench, public testing::WithParamInterface<StateCase> {};

TEST_P(BenchStates, DecideWhatIsWrittenDown) {
    const StateCase& c = GetParam();
    makeReady(lab);
    c.change(lab);
    lab.setReadingSink(&sink);

    step(lab);
    lab.tick();
    EXPECT_EQ(sink.readings, c.recordsItself ? 1 : 0);
    if (c.recordsItself && sink.readings == 1) {
        const Row row = sink.rows().front();
        EXPECT_EQ(row.kind, RowKind::Measurement);
        EXPECT_EQ(row.decade, c.decade);
        EXPECT_EQ(row.filter, c.filter);
        EXPECT_EQ(row.aperture, c.aperture);
        EXPECT_EQ(row.time, kNow);
    }

    const std::optional<Row> byHand = lab.readingOnShow(kNow);
    ASSERT_EQ(byHand.has_value(), c.byHand.has_value());
    if (byHand) {
        EXPECT_EQ(byHand->kind, *c.byHand);
        EXPECT_EQ(byHand->decade, c.decade);
        EXPECT_EQ(byHand->amperes.has_value(), c.decade.has_value());
        EXPECT_EQ(byHand->filter, c.filter);
        EXPECT_EQ(byHand->aperture, c.aperture);
        EXPECT_EQ(byHand->voltageText, bench().text(Text2));
        EXPECT_EQ(byHand->currentText, bench().text(Text1));
    }
}

const auto L365 = Filter::Line365;
const auto Larger = Aperture::Larger;

INSTANTIATE_TEST_SUITE_P(
    Recording, BenchStates,
    testing::Values(
        StateCase{"Ready", [](lab::Laboratory&) {}, true, RowKind::ManualMeasurement, 7, L365, Larger},
        StateCase{"AtTheFirstDecade", [](lab::Laboratory& l) { knobTo(l, 3); }, true,
                  RowKind::ManualMeasurement, 1, L365, Larger},
        StateCase{"OtherFilterAndAperture",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label5);   // cover on before a fitting changes
                      clickBench(l, Image11);  // the filter out
                      clickBench(l, Image5);   // the aperture out
                      clickBox(l, lab::form4::Label13);  // smaller aperture
                      clickBox(l, lab::form4::Label9);   // 577 nm
                      clickBench(l, Label5);
                  },
                  true, RowKind::ManualMeasurement, 7, Filter::Line577, Aperture::Smaller},
        StateCase{"LampOff", [](lab::Laboratory& l) { clickBench(l, Label1); }, false,
                  RowKind::ManualDark, 7, L365, Larger},
        StateCase{"CoverOn", [](lab::Laboratory& l) { clickBench(l, Label5); }, false,
                  RowKind::ManualDark, 7, L365, Larger},
        StateCase{"NoFilter",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label5);
                      clickBench(l, Image11);
                      clickBench(l, Label5);
                  },
                  false, RowKind::ManualDark, 7, Filter::None, Larger},
        StateCase{"TesterOff",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label11);
                      clickBench(l, Label18);
                  },
                  false, std::nullopt, std::nullopt, L365, Larger},
        StateCase{"CloseUpShut", [](lab::Laboratory& l) { clickBench(l, Label15); }, false,
                  RowKind::ManualMeasurement, std::nullopt, L365, Larger},
        // Without a decade on show the current readout keeps an older reading: no dark current.
        StateCase{"CloseUpShutLampOff",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label15);
                      clickBench(l, Label1);
                  },
                  false, RowKind::ManualMeasurement, std::nullopt, L365, Larger},
        StateCase{"CloseUpShutNoFilter",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label5);
                      clickBench(l, Image11);
                      clickBench(l, Label15);
                  },
                  false, RowKind::ManualMeasurement, std::nullopt, Filter::None, Larger},
        // The cap back on the window: no aperture, no filter.
        StateCase{"WindowCappedAgain",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label5);
                      clickBench(l, Image13);
                      ASSERT_TRUE(l.bench().isVisible(Image4));
                  },
                  false, RowKind::ManualDark, 7, Filter::None, Aperture::None},
        // The smaller aperture taken out again: the cap lies on the table, and nothing is fitted.
        StateCase{"SmallerApertureTakenOut",
                  [](lab::Laboratory& l) {
                      clickBench(l, Label5);
                      clickBench(l, Image11);
                      clickBox(l, lab::form4::Label13);
                      ASSERT_TRUE(l.bench().isVisible(Image6));
                      clickBench(l, Image6);
                      ASSERT_TRUE(l.bench().isVisible(Image13)) << "the cap lies on the table";
                  },
                  false, RowKind::ManualDark, 7, Filter::None, Aperture::None},
        StateCase{"LeftZeroMark", [](lab::Laboratory& l) { knobTo(l, 2); }, false, RowKind::ManualZero,
                  std::nullopt, L365, Larger},
        StateCase{"RightZeroMark", [](lab::Laboratory& l) { knobTo(l, 10); }, false, RowKind::ManualZero,
                  std::nullopt, L365, Larger},
        StateCase{"LeftCalibrateMark", [](lab::Laboratory& l) { knobTo(l, 1); }, false,
                  RowKind::ManualCalibrate, std::nullopt, L365, Larger},
        StateCase{"RightCalibrateMark", [](lab::Laboratory& l) { knobTo(l, 11); }, false,
                  RowKind::ManualCalibrate, std::nullopt, L365, Larger}),
    [](const testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------
// When the bench writes, and what.

TEST_F(RecordingBench, WritesTheReadingsTheTickPutsOnTheReadouts) {
    makeReady(lab);
    lab.setReadingSink(&sink);
    step(lab);  // -1.96 V to -1.86 V, 0.14 V below the 365 nm line's stop
    EXPECT_EQ(sink.readings, 0) << "the readouts still show the last tick's readings";
    lab.tick();
    ASSERT_EQ(sink.rows().size(), 1U);
    const Row row = sink.rows().front();
    EXPECT_EQ(row.voltageText, "-1.86");
    EXPECT_DOUBLE_EQ(row.volts, -1.86);
    EXPECT_EQ(row.currentText, "-0.7");
    ASSERT_TRUE(row.amperes.has_value());
    EXPECT_DOUBLE_EQ(*row.amperes, -0.7e-7) << "the readout's number times 10^-7";

    lab.tick();
    EXPECT_EQ(sink.readings, 1) << "a tick without a step writes nothing";

    step(lab);
    step(lab);
    lab.tick();
    EXPECT_EQ(sink.readings, 2) << "two steps before a tick make one reading";
    EXPECT_EQ(sink.rows().back().voltageText, "-1.73");
}

TEST_F(RecordingBench, AReadingAtAVoltageAlreadyMeasuredTakesItsPlace) {
    makeReady(lab);
    lab.values().VoltageCentivolts = 0;  // above the fine band: steps of 0.1 V both ways
    lab.setReadingSink(&sink);
    step(lab);
    lab.tick();
    knobTo(lab, 8);  // ×10^-6 from here on
    step(lab);
    lab.tick();
    step(lab, kRightButton);
    lab.tick();

    EXPECT_EQ(sink.readings, 3);
    const std::vector<Row> rows = sink.rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].voltageText, "0.1");
    EXPECT_EQ(rows[0].decade, 6) << "the second reading at 0.1 V took the first one's place";
    EXPECT_EQ(rows[1].voltageText, "0.2");
}

TEST_F(RecordingBench, NothingIsWrittenBeforeTheNotebookIsOpenedOrAfterItLetsGo) {
    makeReady(lab);
    step(lab);  // the notebook is not open yet
    lab.tick();
    lab.setReadingSink(&sink);
    lab.tick();
    EXPECT_EQ(sink.readings, 0) << "no step since the notebook was opened";

    step(lab);
    lab.setReadingSink(nullptr);
    lab.tick();
    EXPECT_EQ(sink.readings, 0) << "no sink, no reading";
}

// ---------------------------------------------------------------------------------------------
// A readout the student typed into, written down by hand: the notebook takes a text with a power
// of ten only where it reads as a number a readout could show.

struct TypedCase {
    const char* name;
    bool closeUpOpen;  // at ×10^-7 the current is read as a number; shut, as a kept text
    int readout;
    const char* text;
    bool written;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedReadout : public RecordingBench, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedReadout, IsWrittenDownOnlyAsANumberInRange) {
    const TypedCase& c = GetParam();
    makeReady(lab);
    if (!c.closeUpOpen) {
        clickBench(lab, Label15);
    }
    lab.type(lab::WindowId::Form2, c.readout, c.text);
    ASSERT_EQ(bench().text(c.readout), c.text) << "the typed text stands until the next refresh";

    const std::optional<Row> row = lab.readingOnShow(kNow);
    ASSERT_EQ(row.has_value(), c.written);
    if (row) {
        EXPECT_EQ(c.readout == Text1 ? row->currentText : row->voltageText, c.text);
        sink.notebook.record(*row);
        EXPECT_EQ(sink.rows().size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recording, TypedReadout,
    testing::Values(
        TypedCase{"CurrentAsAReadoutWritesIt", true, Text1, "-1.7E-07", true},
        TypedCase{"KeptCurrentAsAReadoutWritesIt", false, Text1, "-1.7E-07", true},
        TypedCase{"ZeroWithAPowerAtTheLimit", false, Text1, "0E-1000", true},
        TypedCase{"ZeroWithAPowerBeyondTheLimit", true, Text1, "0E-2000", false},
        TypedCase{"KeptZeroWithAPowerBeyondTheLimit", false, Text1, "0E-2000", false},
        TypedCase{"KeptZeroWithAHugePower", false, Text1, "0e99999999999999999999", false},
        TypedCase{"KeptZeroWithAHugeNegativePower", false, Text1, "0E-99999999999999999999", false},
        TypedCase{"KeptCurrentTooLarge", false, Text1, "1E+400", false},
        TypedCase{"KeptCurrentTooSmall", false, Text1, "1E-400", false},
        TypedCase{"VoltageWithAPowerBeyondTheLimit", true, Text2, "0E-2000", false}),
    [](const testing::TestParamInfo<TypedCase>& p) { return std::string(p.param.name); });

// Stepping the voltage up through the fine band and all the way back down: each voltage keeps a
// reading of its own, the second reading at a voltage takes the first one's place, and no
// reading at one voltage takes the place of its neighbour's (on the way up -1.13 V, on the way
// down -1.12 V: 100 times either is a hair off its whole number of centivolts).
TEST_F(RecordingBench, EveryVoltageOnTheWayUpAndBackDownKeepsItsOwnReading) {
    makeReady(lab);
    lab.setReadingSink(&sink);
    std::vector<std::string> shown;
    const auto stepAndRead = [&](int button) {
        step(lab, button);
        lab.tick();
        shown.emplace_back(bench().text(Text2));
    };
    while (lab.values().VoltageCentivolts < 50) {
        stepAndRead(lab::kLeftButton);
    }
    while (lab.values().VoltageCentivolts > -196) {
        stepAndRead(kRightButton);
    }
    ASSERT_NE(std::find(shown.begin(), shown.end(), "-1.13"), shown.end());
    ASSERT_NE(std::find(shown.begin(), shown.end(), "-1.12"), shown.end());

    EXPECT_EQ(sink.readings, static_cast<int>(shown.size()));
    std::vector<std::string> distinct = shown;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::string> written;
    for (const Row& row : sink.rows()) {
        written.push_back(row.voltageText);
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, distinct) << "one row for each voltage shown, and no other";
}

// Only a step of the voltage knob is a voltage step: the other knobs, and the pointer coming to
// rest on the voltage knob, write nothing at the next tick.
struct NotAStepCase {
    const char* name;
    std::function<void(lab::Laboratory&)> action;  // on the ready bench, the notebook open
};
void PrintTo(const NotAStepCase& c, std::ostream* os) { *os << c.name; }

class NotAVoltageStep : public RecordingBench, public testing::WithParamInterface<NotAStepCase> {};

TEST_P(NotAVoltageStep, WritesNothing) {
    makeReady(lab);
    lab.setReadingSink(&sink);
    GetParam().action(lab);
    lab.tick();
    lab.tick();
    EXPECT_EQ(sink.readings, 0);
    ASSERT_TRUE(lab.readingOnShow(kNow).has_value());
    EXPECT_TRUE(lab::notebook::isMeasurement(lab.readingOnShow(kNow)->kind))
        << "the bench was still measuring, so a step would have been written";

    step(lab);
    lab.tick();
    EXPECT_EQ(sink.readings, 1) << "a voltage step afterwards is written";
}

INSTANTIATE_TEST_SUITE_P(
    Recording, NotAVoltageStep,
    testing::Values(
        NotAStepCase{"ZeroKnob",
                     [](lab::Laboratory& l) {
                         l.handle(lab::WindowId::Form2, Label20, lab::MouseEvent::MouseDown,
                                  lab::kLeftButton);
                     }},
        NotAStepCase{"CalibrateKnob",
                     [](lab::Laboratory& l) {
                         l.handle(lab::WindowId::Form2, Label21, lab::MouseEvent::MouseDown,
                                  kRightButton);
                     }},
        NotAStepCase{"MultiplierCloseUpToTheNextDecade",
                     [](lab::Laboratory& l) {
                         knobTo(l, 8);
                         ASSERT_EQ(lab::knobPosition(l.bench()), 8);
                     }},
        NotAStepCase{"PointerOnTheVoltageKnob",
                     [](lab::Laboratory& l) {
                         l.handle(lab::WindowId::Form2, Label22, lab::MouseEvent::MouseMove, 0);
                         ASSERT_TRUE(l.bench().isVisible(Label25)) << "its caption shows";
                     }}),
    [](const testing::TestParamInfo<NotAStepCase>& p) { return std::string(p.param.name); });

// Everything the windows show and the tester keeps, to compare two laboratories.
struct LabState {
    std::vector<std::vector<bool>> flags;
    std::vector<std::vector<std::string>> texts;
    int zeroDrift = 0;
    double calibration = 0;
    double photoCurrent = 0;
    int voltage = 0;

    bool operator==(const LabState&) const = default;
};

LabState stateOf(const lab::Laboratory& l) {
    LabState state;
    for (const lab::WindowId window : lab::kWindows) {
        const lab::Scene& s = l.scene(window);
        state.flags.push_back(labtest::allFlags(s));
        std::vector<std::string> texts;
        for (int i = 0; i < s.size(); ++i) {
            texts.push_back(s.text(i));
        }
        state.texts.push_back(texts);
    }
    const lab::Measurements& v = l.values();
    state.zeroDrift = v.ZeroDrift;
    state.calibration = v.CalibrationReading;
    state.photoCurrent = v.PhotoCurrent;
    state.voltage = v.VoltageCentivolts;
    return state;
}

TEST_F(RecordingBench, ChangesNothingOnTheBench) {
    lab::Laboratory plain;  // the same steps, and no notebook
    plain.load();
    lab.setReadingSink(&sink);
    for (lab::Laboratory* l : {&lab, &plain}) {
        makeReady(*l);
        for (int i = 0; i < 30; ++i) {
            step(*l);
            l->tick();
            EXPECT_TRUE(l->readingOnShow(kNow).has_value());
        }
        knobTo(*l, 2);
        step(*l, kRightButton);
        l->tick();
    }
    EXPECT_EQ(sink.readings, 30);
    EXPECT_TRUE(stateOf(lab) == stateOf(plain));
}

}  // namespace
