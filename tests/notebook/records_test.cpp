/*
 * Checks how a Notebook files rows into runs and how readout texts become numbers. record puts a
 * reading into the latest run. An automatic Measurement takes the place of the latest Measurement
 * or ManualMeasurement row with the same filter, aperture and voltage in whole centivolts; every
 * other row is added at the end. append always adds. Both return a false value and write nothing
 * for a row that fails validation. The parameterised suites cover which rows a reading may
 * replace, how that lookup follows deletions, new runs and clearing, which rows are refused, and
 * how withReadoutNumbers derives volts and amperes from the texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "notebook/records.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Notebook;
using lab::notebook::Row;
using lab::notebook::RowKind;

// Builds a row that passes validation, with a fixed time, decade 5 and placeholder texts. The
// volts and amperes are set directly rather than read from these texts. Tests compare whole rows,
// so every row built here differs only in the arguments.
Row reading(Filter filter, Aperture aperture, double volts, double amperes,
            RowKind kind = RowKind::Measurement) {
    return Row{.time = 1'714'543'387,
               .filter = filter,
               .aperture = aperture,
               .decade = 5,
               .voltageText = "v",
               .volts = volts,
               .currentText = "i",
               .amperes = amperes,
               .kind = kind};
}

// The index a reading gets counts from the start of the latest run, so the second reading is row 0
// of run 1 even though the notebook holds two rows.
TEST(Notebook, ReadingsGoIntoTheLatestRunAndEarlierRunsStay) {
    Notebook notebook;
    ASSERT_TRUE(notebook.record(reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9)));
    ASSERT_EQ(notebook.runs().size(), 1U);
    EXPECT_EQ(notebook.runs()[0].start, 1'714'543'387) << "the first reading starts a run";

    // Opens a second, empty run with a later start, and later readings go into it.
    notebook.startRun(1'714'600'000);
    const auto recorded = notebook.record(reading(Filter::Line365, Aperture::Larger, -1.7, 2e-9));
    ASSERT_TRUE(recorded);
    // The earlier reading has the same filter, aperture and voltage, but it lies in an earlier
    // run, so record adds a row instead of replacing it.
    EXPECT_FALSE(recorded->replaced) << "a reading in an earlier run is not replaced";
    EXPECT_EQ(recorded->row, 0U);

    ASSERT_EQ(notebook.runs().size(), 2U);
    EXPECT_EQ(notebook.runs()[1].start, 1'714'600'000);
    ASSERT_EQ(notebook.runs()[0].rows.size(), 1U);
    EXPECT_EQ(notebook.runs()[0].rows[0].amperes, -1e-9);
    ASSERT_EQ(notebook.runs()[1].rows.size(), 1U);
    EXPECT_EQ(notebook.runs()[1].rows[0].amperes, 2e-9);
}

// One replacement scenario. earlier is recorded between two fixed rows, later is recorded last,
// and replaces says whether later should take earlier's place.
struct ReplaceCase {
    const char* name;
    Row earlier;
    Row later;
    bool replaces;
};

class SameVoltage : public testing::TestWithParam<ReplaceCase> {};

// Two readings before the one under test, so that a replaced row must keep its own place.
TEST_P(SameVoltage, AutomaticReadingReplacesOnlyAMeasurementOfTheSameCurve) {
    const ReplaceCase& c = GetParam();
    Notebook notebook;
    // first and last lie on another filter and aperture at other voltages, so later can never
    // match them.
    const Row first = reading(Filter::Line577, Aperture::Smaller, 0.5, 3e-9);
    ASSERT_TRUE(notebook.record(first));
    ASSERT_TRUE(notebook.record(c.earlier));
    const Row last = reading(Filter::Line577, Aperture::Smaller, 0.6, 4e-9);
    ASSERT_TRUE(notebook.record(last));

    const auto recorded = notebook.record(c.later);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->replaced, c.replaces);
    const auto& rows = notebook.runs().back().rows;
    // A replacement writes later into earlier's slot and returns that index, so the other rows
    // keep their order. Otherwise later is appended as the fourth row, index 3.
    if (c.replaces) {
        EXPECT_EQ(recorded->row, 1U);
        EXPECT_EQ(rows, (std::vector<Row>{first, c.later, last}));
    } else {
        EXPECT_EQ(recorded->row, 3U);
        EXPECT_EQ(rows, (std::vector<Row>{first, c.earlier, last, c.later}));
    }
}

// Only an automatic Measurement replaces, and only a Measurement or ManualMeasurement row of the
// same curve at the same whole centivolt. The count of centivolts must come from rounding to the
// nearest one: cutting the fraction off toward zero would make 100 × -1.13 count as -112, the
// centivolt of -1.12. The case names become test names, so each must be a unique identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameVoltage,
    testing::Values(
        ReplaceCase{"SameCurveSameVoltage", reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9),
                    reading(Filter::Line365, Aperture::Larger, -1.7, 5e-10), true},
        // 17 × -0.1 is not the double -1.7, but it is the same -170 centivolts.
        ReplaceCase{"SameCentivoltsNotSameDouble",
                    reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9),
                    reading(Filter::Line365, Aperture::Larger, 17 * -0.1, 5e-10), true},
        ReplaceCase{
            "ReplacesAManualMeasurement",
            reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9, RowKind::ManualMeasurement),
            reading(Filter::Line365, Aperture::Larger, -1.7, 5e-10), true},
        ReplaceCase{"OneCentivoltApart", reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9),
                    reading(Filter::Line365, Aperture::Larger, -1.69, 5e-10), false},
        // 100 × -1.13 and 100 × 0.29 fall a hair short of their whole numbers of centivolts.
        ReplaceCase{"NeighboursBelowZero", reading(Filter::Line365, Aperture::Larger, -1.13, -1e-9),
                    reading(Filter::Line365, Aperture::Larger, -1.12, 5e-10), false},
        ReplaceCase{"NeighboursAboveZero", reading(Filter::Line365, Aperture::Larger, 0.29, 1e-9),
                    reading(Filter::Line365, Aperture::Larger, 0.28, 5e-10), false},
        ReplaceCase{"NeighboursAtZero", reading(Filter::Line365, Aperture::Larger, -0.01, -1e-9),
                    reading(Filter::Line365, Aperture::Larger, 0.0, 5e-10), false},
        ReplaceCase{"SameVoltageAHairBelowZero",
                    reading(Filter::Line365, Aperture::Larger, -1.13, -1e-9),
                    reading(Filter::Line365, Aperture::Larger, -113 * 0.01, 5e-10), true},
        ReplaceCase{"OtherFilter", reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9),
                    reading(Filter::Line405, Aperture::Larger, -1.7, 5e-10), false},
        ReplaceCase{"OtherAperture", reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9),
                    reading(Filter::Line365, Aperture::Smaller, -1.7, 5e-10), false},
        ReplaceCase{
            "ManualReadingIsAlwaysAdded", reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9),
            reading(Filter::Line365, Aperture::Larger, -1.7, 5e-10, RowKind::ManualMeasurement),
            false},
        ReplaceCase{"DarkCurrentIsNotACurvesReading",
                    reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9, RowKind::ManualDark),
                    reading(Filter::Line365, Aperture::Larger, -1.7, 5e-10), false}),
    [](const testing::TestParamInfo<ReplaceCase>& param) { return std::string(param.param.name); });

// setAutoRecord only changes this flag; the next test shows that clear leaves it as set.
TEST(Notebook, RecordsAutomaticallyUntilTheStudentSwitchesItOff) {
    Notebook notebook;
    EXPECT_TRUE(notebook.autoRecord()) << "a new notebook";
    notebook.setAutoRecord(false);
    EXPECT_FALSE(notebook.autoRecord());
}

// removeRow takes a run index, then a row index within that run. It returns false when either is
// out of range and changes nothing. A successful call shifts the later rows down, so b becomes row
// 0.
TEST(Notebook, RowsAreDeletedAndClearingKeepsTheRecordingSetting) {
    Notebook notebook;
    notebook.setAutoRecord(false);
    const Row a = reading(Filter::Line365, Aperture::Larger, -1.0, 1e-9);
    const Row b = reading(Filter::Line365, Aperture::Larger, -0.5, 2e-9);
    ASSERT_TRUE(notebook.append(a));
    ASSERT_TRUE(notebook.append(b));

    EXPECT_FALSE(notebook.removeRow(1, 0)) << "no such run";
    EXPECT_FALSE(notebook.removeRow(0, 2)) << "no such row";
    EXPECT_TRUE(notebook.removeRow(0, 0));
    EXPECT_EQ(notebook.runs()[0].rows, std::vector<Row>{b});

    // clear drops the runs themselves, not only their rows, so the next reading has to start a new
    // run.
    notebook.clear();
    EXPECT_TRUE(notebook.runs().empty());
    EXPECT_FALSE(notebook.autoRecord()) << "switched off, it stays off";
}

// append adds even where record would replace: both rows have the same filter, aperture and
// voltage, and both are kept in order.
TEST(Notebook, AppendKeepsEveryReadingAsItIs) {
    Notebook notebook;
    const Row a = reading(Filter::Line365, Aperture::Larger, -1.7, -1e-9);
    const Row b = reading(Filter::Line365, Aperture::Larger, -1.7, 5e-10);
    ASSERT_TRUE(notebook.append(a));
    ASSERT_TRUE(notebook.append(b));
    EXPECT_EQ(notebook.runs()[0].rows, (std::vector<Row>{a, b}));
}

// What the notebook went through before an automatic reading at -1.7 V of 365 nm through the
// larger aperture, and where that reading must go: the latest measurement at that voltage of
// that curve in the latest run is found after rows were read back, deleted or a run started.
struct HistoryCase {
    const char* name;
    // Any mix of append, record, removeRow, startRun and clear, applied to a fresh notebook. Their
    // return values are ignored.
    std::function<void(Notebook&)> history;
    bool replaces;
    std::size_t row;  // where the reading goes in the latest run
};

class AfterEditing : public testing::TestWithParam<HistoryCase> {};

// A row on the curve and at the voltage under test. kind lets a history put manual or dark rows
// there.
Row atTheVoltage(double amperes, RowKind kind = RowKind::Measurement) {
    return reading(Filter::Line365, Aperture::Larger, -1.7, amperes, kind);
}

// A row on the same curve at another voltage. It never matches and serves to move the indices of
// the rows after it.
Row elsewhere(double volts) { return reading(Filter::Line365, Aperture::Larger, volts, 1e-9); }

TEST_P(AfterEditing, AReadingFindsTheLatestMeasurementAtItsVoltage) {
    const HistoryCase& c = GetParam();
    Notebook notebook;
    c.history(notebook);
    // Copies the latest run's rows before recording. When the history left no run, as after clear,
    // it starts from no rows, and record then creates the run.
    const std::vector<Row> before = notebook.runs().empty() ? std::vector<Row>{}
                                                            : notebook.runs().back().rows;
    const Row later = atTheVoltage(7e-9);

    const auto recorded = notebook.record(later);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->replaced, c.replaces);
    EXPECT_EQ(recorded->row, c.row);
    // The expected rows are the earlier ones with later either written over row c.row or appended.
    // A replacement must therefore leave every other row as it was.
    std::vector<Row> expected = before;
    if (c.replaces) {
        ASSERT_LT(c.row, expected.size());
        expected[c.row] = later;
    } else {
        expected.push_back(later);
    }
    EXPECT_EQ(notebook.runs().back().rows, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterEditing,
    testing::Values(
        HistoryCase{"ReadBackTheLatestOfTwo",
                    [](Notebook& n) {
                        // Matches at rows 0 and 2; the latest one, row 2, is replaced.
                        n.append(atTheVoltage(1e-9));
                        n.append(elsewhere(-1.0));
                        n.append(atTheVoltage(2e-9));
                        n.append(elsewhere(-0.5));
                    },
                    true, 2},
        HistoryCase{"TheLatestDeleted",
                    [](Notebook& n) {
                        // Removing row 2 leaves row 0 as the only match, so row 0 is replaced.
                        n.append(atTheVoltage(1e-9));
                        n.append(elsewhere(-1.0));
                        n.append(atTheVoltage(2e-9));
                        n.removeRow(0, 2);
                    },
                    true, 0},
        HistoryCase{"ARowBeforeItDeleted",
                    [](Notebook& n) {
                        // The match sits at row 2 until row 0 is removed, then at row 1, where it
                        // is replaced.
                        n.append(elsewhere(-1.0));
                        n.append(elsewhere(-0.5));
                        n.record(atTheVoltage(1e-9));
                        n.removeRow(0, 0);
                    },
                    true, 1},
        HistoryCase{"TheOnlyOneDeleted",
                    [](Notebook& n) {
                        // With its only match removed, the reading is appended after the one
                        // remaining row, at index 1.
                        n.record(elsewhere(-1.0));
                        n.record(atTheVoltage(1e-9));
                        n.removeRow(0, 1);
                    },
                    false, 1},
        HistoryCase{"DeletedFromAnEarlierRun",
                    [](Notebook& n) {
                        // Removing row 0 of the first run does not move the second run's match,
                        // which stays at row 1.
                        n.record(elsewhere(-1.0));
                        n.startRun(1'714'600'000);
                        n.record(elsewhere(-0.5));
                        n.record(atTheVoltage(1e-9));
                        n.removeRow(0, 0);
                    },
                    true, 1},
        HistoryCase{"ANewRunStarted",
                    [](Notebook& n) {
                        // The match lies in the earlier run, so the reading is appended to the new
                        // run after its single row.
                        n.record(atTheVoltage(1e-9));
                        n.startRun(1'714'600'000);
                        n.record(elsewhere(-0.5));
                    },
                    false, 1},
        HistoryCase{"Cleared",
                    [](Notebook& n) {
                        // After clear no run is left; the reading starts one and lands at row 0.
                        n.record(atTheVoltage(1e-9));
                        n.clear();
                    },
                    false, 0},
        HistoryCase{"AManualReadingAfterAnAutomaticOne",
                    [](Notebook& n) {
                        // record adds the manual measurement at row 2 instead of replacing, and it
                        // becomes the latest match. The ManualDark row after it never counts as a
                        // match.
                        n.record(atTheVoltage(1e-9));
                        n.record(elsewhere(-1.0));
                        n.record(atTheVoltage(2e-9, RowKind::ManualMeasurement));
                        n.record(atTheVoltage(3e-9, RowKind::ManualDark));
                    },
                    true, 2}),
    [](const testing::TestParamInfo<HistoryCase>& param) { return std::string(param.param.name); });

// Equality goes by content: a notebook that appended two rows and deleted one equals a notebook
// that appended only the kept row.
TEST(Notebook, NotebooksOfTheSameRowsAreEqualHoweverTheyCameToThem) {
    Notebook edited;
    ASSERT_TRUE(edited.append(atTheVoltage(1e-9)));
    ASSERT_TRUE(edited.append(elsewhere(-1.0)));
    ASSERT_TRUE(edited.removeRow(0, 1));
    Notebook read;
    ASSERT_TRUE(read.append(atTheVoltage(1e-9)));
    EXPECT_EQ(edited, read);
}

struct InvalidCase {
    const char* name;
    Row row;
};

// Returns a valid row, 436 nm through the larger aperture at -1.25 V, with one field spoilt by
// change. The auto parameter makes this a function template, so each lambda gets its own
// instantiation.
Row changed(auto change) {
    Row row = reading(Filter::Line436, Aperture::Larger, -1.25, 1e-9);
    change(row);
    return row;
}

class InvalidRow : public testing::TestWithParam<InvalidCase> {};

// Both entry points validate before writing, so a refused row must not even create the first run.
TEST_P(InvalidRow, IsRefusedAndNothingIsWritten) {
    Notebook notebook;
    EXPECT_FALSE(notebook.record(GetParam().row));
    EXPECT_FALSE(notebook.append(GetParam().row));
    EXPECT_TRUE(notebook.runs().empty());
}

// A row is refused for decade 0 or 8, for having amperes without a decade or a decade without
// amperes, for non-finite volts or amperes, for an enum value cast from 9, and for a tab, a line
// break or bytes that are not UTF-8 in a text. A text whose exponent passes the limit is refused
// too, although amperes is stored directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidRow,
    testing::Values(
        InvalidCase{"DecadeZero", changed([](Row& r) { r.decade = 0; })},
        InvalidCase{"DecadeEight", changed([](Row& r) { r.decade = 8; })},
        InvalidCase{"AmperesWithoutDecade", changed([](Row& r) { r.decade.reset(); })},
        InvalidCase{"DecadeWithoutAmperes", changed([](Row& r) { r.amperes.reset(); })},
        InvalidCase{"VoltsNotFinite",
                    changed([](Row& r) { r.volts = std::numeric_limits<double>::quiet_NaN(); })},
        InvalidCase{"AmperesNotFinite",
                    changed([](Row& r) { r.amperes = std::numeric_limits<double>::infinity(); })},
        InvalidCase{"UnknownFilter", changed([](Row& r) { r.filter = static_cast<Filter>(9); })},
        InvalidCase{"UnknownKind", changed([](Row& r) { r.kind = static_cast<RowKind>(9); })},
        InvalidCase{"TabInText", changed([](Row& r) { r.voltageText = "-1\t7"; })},
        InvalidCase{"LineBreakInText", changed([](Row& r) { r.currentText = "1\n"; })},
        InvalidCase{"TextNotUtf8", changed([](Row& r) { r.currentText = "\xC3("; })},
        InvalidCase{"TextWithAPowerBeyondTheLimit",
                    changed([](Row& r) { r.currentText = "0E-2000"; })}),
    [](const testing::TestParamInfo<InvalidCase>& param) { return std::string(param.param.name); });

// One readout: the decade and the two texts that go in, whether they read, and if so the volts and
// amperes expected.
struct ReadoutCase {
    const char* name;
    std::optional<int> decade;
    const char* voltageText;
    const char* currentText;
    bool reads;
    double volts;
    std::optional<double> amperes;
};

class ReadoutNumbers : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutNumbers, CurrentIsTheReadoutTimesTheMultiplier) {
    const ReadoutCase& c = GetParam();
    // Only the fields that withReadoutNumbers reads or must carry through are set; time, filter
    // and aperture keep Row's defaults.
    Row texts;
    texts.decade = c.decade;
    texts.voltageText = c.voltageText;
    texts.currentText = c.currentText;
    texts.amperes = 1.0;  // whatever was there before is worked out afresh
    texts.kind = RowKind::ManualMeasurement;

    // Returns the row with volts and amperes worked out from the texts, or nothing when a text or
    // the decade cannot be read.
    const std::optional<Row> row = lab::notebook::withReadoutNumbers(texts);
    ASSERT_EQ(row.has_value(), c.reads);
    if (!row) {
        return;
    }
    // Volts must match exactly. Amperes, a product, is compared within four units in the last
    // place; the next test demands exactness.
    EXPECT_EQ(row->volts, c.volts);
    ASSERT_EQ(row->amperes.has_value(), c.amperes.has_value());
    if (c.amperes) {
        EXPECT_DOUBLE_EQ(*row->amperes, *c.amperes);
    }
    EXPECT_EQ(row->voltageText, c.voltageText);
    EXPECT_EQ(row->currentText, c.currentText);
    EXPECT_EQ(row->kind, RowKind::ManualMeasurement);
}

// Each amperes must be exactly the double nearest to the shown decimal times 10^-decade. For
// example, "-0.7" at decade 7 must be the literal -7e-8. Parsing -0.7 and then multiplying by 1e-7
// rounds twice and can land one unit away.
TEST(ReadoutAmperes, AreTheShownDecimalNumberRoundedOnce) {
    struct Shown {
        int decade;
        const char* current;
        double amperes;
    };
    // "-1.7E-07" at decade 7 combines the exponent and the decade into -1.7e-14. "1E+15" at decade
    // 1 gives 1e14, and ".00" reads as zero.
    for (const Shown& s : {Shown{7, "-0.7", -7e-8}, Shown{7, "0.3", 3e-8}, Shown{3, "1.1", 1.1e-3},
                           Shown{7, "-1.7E-07", -1.7e-14}, Shown{1, "1E+15", 1e14},
                           Shown{6, ".00", 0.0}}) {
        Row texts;
        texts.decade = s.decade;
        texts.voltageText = "0";
        texts.currentText = s.current;
        const std::optional<Row> row = lab::notebook::withReadoutNumbers(texts);
        ASSERT_TRUE(row.has_value()) << s.current;
        EXPECT_EQ(*row->amperes, s.amperes) << s.current << " at 10^-" << s.decade;
    }
}

// Worked values: "-0.0017" at decade 5 gives -1.7e-8 A, and "-100" at decade 7 gives -1e-5 A.
// Without a decade no amperes result, and the current text may be empty, but a current text that
// is given must still parse within the limits. An exponent of ±1000 reads and -2000 does not.
// Decade 9, a blank voltage, "-" or "inf" fail the whole row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutNumbers,
    testing::Values(ReadoutCase{"DecadeFive", 5, "-1.7", "-0.0017", true, -1.7, -1.7e-8},
                    ReadoutCase{"DecadeSeven", 7, "2", "-100", true, 2.0, -1e-5},
                    ReadoutCase{"DecadeOne", 1, "-0.5", "12.5", true, -0.5, 1.25},
                    ReadoutCase{"ZeroShownWithoutALeadingDigit", 1, "0", ".00", true, 0.0, 0.0},
                    ReadoutCase{"CalibrateMarkHasNoAmperes", std::nullopt, "-2", "-100", true, -2.0,
                                std::nullopt},
                    ReadoutCase{"CalibrateMarkNeedsNoCurrentNumber", std::nullopt, "-2", "", true,
                                -2.0, std::nullopt},
                    ReadoutCase{"VoltageBlank", 5, "", "1", false, 0.0, std::nullopt},
                    ReadoutCase{"CurrentADash", 5, "1", "-", false, 0.0, std::nullopt},
                    ReadoutCase{"CurrentInfinite", 5, "1", "inf", false, 0.0, std::nullopt},
                    ReadoutCase{"DecadeNine", 9, "1", "1", false, 0.0, std::nullopt},
                    ReadoutCase{"PowerAtTheLimit", 7, "0E+1000", "0E-1000", true, 0.0, 0.0},
                    ReadoutCase{"CurrentPowerBeyondTheLimit", 7, "1", "0E-2000", false, 0.0,
                                std::nullopt},
                    ReadoutCase{"CurrentPowerBeyondTheLimitWithoutADecade", std::nullopt, "1",
                                "0E-2000", false, 0.0, std::nullopt},
                    ReadoutCase{"CurrentHugePowerWithoutADecade", std::nullopt, "1",
                                "0e99999999999999999999", false, 0.0, std::nullopt},
                    ReadoutCase{"CurrentTooLargeWithoutADecade", std::nullopt, "1", "1e400", false,
                                0.0, std::nullopt},
                    ReadoutCase{"VoltagePowerBeyondTheLimit", 5, "0E-2000", "1", false, 0.0,
                                std::nullopt}),
    [](const testing::TestParamInfo<ReadoutCase>& param) { return std::string(param.param.name); });

}  // namespace
