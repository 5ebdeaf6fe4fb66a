// The notebook's rules while the program runs: which edits a read-only notebook refuses, which
// readings automatic recording keeps, and how several rows go at once.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "notebook/session.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Notebook;
using lab::notebook::NotebookSession;
using lab::notebook::Row;
using lab::notebook::RowKind;

// One time stamp for every row built here, so rows differ only in volts and kind; startRun takes
// it plus 60 as a later time.
constexpr std::int64_t kTime = 1'714'543'387;

// Amperes follow the volts (volts × 1e-8), so one number sets both values; decade 6 and the texts
// "v" and "i" are the same for every row, and the kind defaults to Measurement.
Row reading(double volts, RowKind kind = RowKind::Measurement) {
    return Row{.time = kTime,
               .filter = Filter::Line405,
               .aperture = Aperture::Smaller,
               .decade = 6,
               .voltageText = "v",
               .volts = volts,
               .currentText = "i",
               .amperes = volts * 1e-8,
               .kind = kind};
}

// A notebook of one run with `readings` readings at 0.0, 0.1, 0.2, ... volts.
Notebook notebookOf(int readings, bool autoRecord = true) {
    Notebook notebook;
    for (int i = 0; i < readings; ++i) {
        notebook.append(reading(0.1 * i));
    }
    // The flag is set only after every reading is appended; tests pass false to check that
    // automatic readings are refused afterwards.
    notebook.setAutoRecord(autoRecord);
    return notebook;
}

// runs().at(0) throws std::out_of_range when the notebook holds no run, so this is only called on
// sessions built from notebookOf with at least one reading.
std::vector<double> voltsOfFirstRun(const NotebookSession& session) {
    std::vector<double> volts;
    for (const Row& row : session.notebook().runs().at(0).rows) {
        volts.push_back(row.volts);
    }
    return volts;
}

// changesWhenWritable is both what edit must return and whether the notebook must differ
// afterwards on a writable session; on a read-only one every case expects false.
struct EditCase {
    const char* name;
    std::function<bool(NotebookSession&)> edit;
    bool changesWhenWritable;
};
// Makes gtest print only the case's name rather than the raw bytes of a struct that holds a
// std::function.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class Edit : public testing::TestWithParam<EditCase> {};

// A second argument of false opens the notebook writable. The edit's return value, a real
// difference from the copy taken before, and unsaved() must all agree. written() then marks the
// state as stored, so unsaved() goes back to false.
TEST_P(Edit, ChangesAWritableNotebookAndWaitsToBeWritten) {
    NotebookSession session(notebookOf(3), false);
    const Notebook before = session.notebook();
    EXPECT_EQ(GetParam().edit(session), GetParam().changesWhenWritable);
    EXPECT_EQ(session.notebook() != before, GetParam().changesWhenWritable);
    EXPECT_EQ(session.unsaved(), GetParam().changesWhenWritable);
    session.written();
    EXPECT_FALSE(session.unsaved());
}

// With true the session is read-only: every edit, even one that changes a writable notebook, must
// return false, match the copy exactly and leave nothing waiting to be written.
TEST_P(Edit, LeavesAReadOnlyNotebookAsItWas) {
    NotebookSession session(notebookOf(3), true);
    const Notebook before = session.notebook();
    EXPECT_FALSE(GetParam().edit(session));
    EXPECT_EQ(session.notebook(), before);
    EXPECT_FALSE(session.unsaved()) << "nothing waits to be written over another program's file";
}

// The cases that report false do nothing even when writable. Auto-record is already on because
// notebookOf defaults it to true, rows 3 and 7 do not exist in a run of rows 0 to 2, and the last
// case is a hand reading the notebook rejects.
INSTANTIATE_TEST_SUITE_P(
    Session, Edit,
    testing::Values(
        EditCase{"AutomaticReading", [](NotebookSession& s) { return s.automaticReading(reading(5.0)); },
                 true},
        EditCase{"ReadingByHand",
                 [](NotebookSession& s) { return s.recordByHand(reading(5.0, RowKind::ManualZero)); },
                 true},
        EditCase{"AutoRecordOff", [](NotebookSession& s) { return s.setAutoRecord(false); }, true},
        EditCase{"AutoRecordAlreadyOn", [](NotebookSession& s) { return s.setAutoRecord(true); },
                 false},
        EditCase{"NewRun", [](NotebookSession& s) { return s.startRun(kTime + 60); }, true},
        EditCase{"DeleteRows",
                 [](NotebookSession& s) {
                     // Both indices exist among the three readings, so the run loses its first and
                     // last rows.
                     const std::vector<std::size_t> rows = {0, 2};
                     return s.removeRows(0, rows);
                 },
                 true},
        EditCase{"DeleteNoRowThere",
                 [](NotebookSession& s) {
                     // Three readings give indices 0 to 2, so neither index names a row and the
                     // run stays as it was.
                     const std::vector<std::size_t> rows = {3, 7};
                     return s.removeRows(0, rows);
                 },
                 false},
        EditCase{"Clear", [](NotebookSession& s) { return s.clear(); }, true},
        EditCase{"InvalidReading",
                 [](NotebookSession& s) {
                     Row row = reading(1.0);
                     row.decade.reset();  // a current in amperes without a decade
                     // An invalid row is refused: recordByHand returns false and the notebook
                     // stays equal to the copy taken before.
                     return s.recordByHand(row);
                 },
                 false}),
    [](const testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

// With auto-record off, automaticReading returns false and leaves nothing unsaved, while
// recordByHand still appends. Once the flag is on again, the automatic 0.7 lands after 0.0 and
// 0.5.
TEST(Session, AutomaticRecordingOffKeepsOnlyReadingsTakenByHand) {
    NotebookSession session(notebookOf(1, false), false);
    EXPECT_FALSE(session.automaticReading(reading(0.5)));
    EXPECT_FALSE(session.unsaved());
    EXPECT_TRUE(session.recordByHand(reading(0.5, RowKind::ManualMeasurement)));
    EXPECT_EQ(voltsOfFirstRun(session), (std::vector<double>{0.0, 0.5}));

    EXPECT_TRUE(session.setAutoRecord(true));
    EXPECT_TRUE(session.automaticReading(reading(0.7)));
    EXPECT_EQ(voltsOfFirstRun(session), (std::vector<double>{0.0, 0.5, 0.7}));
}

// selected indexes run 0 of a five-reading notebook (0.0 to 0.4 V); left lists the volts expected
// to remain, in order.
struct DeleteCase {
    const char* name;
    std::vector<std::size_t> selected;
    std::vector<double> left;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteSeveral : public testing::TestWithParam<DeleteCase> {};

// EXPECT_NEAR is used because the stored volts are products such as 0.1 × 3, which differ from the
// literal 0.3 in the last bits.
TEST_P(DeleteSeveral, TakesEachSelectedRowAndNoOther) {
    NotebookSession session(notebookOf(5), false);
    session.removeRows(0, GetParam().selected);
    const std::vector<double> left = voltsOfFirstRun(session);
    // ASSERT stops the test on a size mismatch before the loop can index past the shorter vector.
    ASSERT_EQ(left.size(), GetParam().left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(left[i], GetParam().left[i], 1e-12) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Session, DeleteSeveral,
    testing::Values(DeleteCase{"InOrder", {1, 3}, {0.0, 0.2, 0.4}},
                    // As a selection made from the bottom up gives them.
                    DeleteCase{"BottomUp", {4, 0, 2}, {0.1, 0.3}},
                    DeleteCase{"TwiceTheSameRow", {1, 1, 2}, {0.0, 0.3, 0.4}},
                    DeleteCase{"PastTheEnd", {9, 4}, {0.0, 0.1, 0.2, 0.3}},
                    DeleteCase{"Every", {0, 1, 2, 3, 4}, {}}),
    [](const testing::TestParamInfo<DeleteCase>& p) { return std::string(p.param.name); });

// The notebook has only run 0, so run 1 names nothing and removeRows reports no change.
TEST(Session, DeletingFromARunThatIsNotThereChangesNothing) {
    NotebookSession session(notebookOf(2), false);
    const std::vector<std::size_t> rows = {0};
    EXPECT_FALSE(session.removeRows(1, rows));
    EXPECT_FALSE(session.unsaved());
}

// There is nothing to remove, so clear() returns false and no write is due.
TEST(Session, ClearingAnEmptyNotebookChangesNothing) {
    NotebookSession session(Notebook{}, false);
    EXPECT_FALSE(session.clear());
    EXPECT_FALSE(session.unsaved());
}

}  // namespace

// A second program on the notebook waits for the file: it takes readings and nothing else, shows
// them in the file's notebook however the other program changes it, and hands them over once.
TEST(Session, WaitingForTheFileKeepsItsReadingsThroughEveryChangeOfTheFileAndHandsThemOverOnce) {
    // A Waiting session accepts readings, but startRun, removeRows, setAutoRecord and clear all
    // return false. Three readings go into keptAside, yet run 0 shows only four rows: the file's
    // 0.0 and 0.1, then 5.0 and 6.0.
    NotebookSession session(notebookOf(2), NotebookSession::Access::Waiting);
    EXPECT_TRUE(session.automaticReading(reading(5.0)));
    EXPECT_TRUE(session.recordByHand(reading(6.0, RowKind::ManualMeasurement)));
    EXPECT_TRUE(session.automaticReading(reading(5.0)));  // takes the first one's place
    const std::vector<std::size_t> first = {0};
    EXPECT_FALSE(session.removeRows(0, first));
    EXPECT_FALSE(session.startRun(kTime + 60));
    EXPECT_FALSE(session.setAutoRecord(false));
    EXPECT_FALSE(session.clear());
    EXPECT_FALSE(session.unsaved()) << "nothing is written over the other program's file";
    EXPECT_EQ(session.keptAside().size(), 3U);
    EXPECT_EQ(voltsOfFirstRun(session), (std::vector<double>{0.0, 0.1, 5.0, 6.0}));

    // storingFailed marks the kept readings as at risk; keptAsideStored clears that mark.
    session.storingFailed();
    EXPECT_TRUE(session.readingsAtRisk());
    session.keptAsideStored();
    EXPECT_FALSE(session.readingsAtRisk());

    // follow swaps in the other program's newer notebook and shows the kept readings after its
    // rows: four file rows, then 5.0 and 6.0.
    session.follow(notebookOf(4));  // the other program wrote two readings more
    EXPECT_EQ(voltsOfFirstRun(session), (std::vector<double>{0.0, 0.1, 0.1 * 2, 0.1 * 3, 5.0, 6.0}));

    // takeOver makes the session Own, appends the kept readings after the given notebook's five
    // rows, empties keptAside and leaves the result unsaved. Later takeOver or follow calls leave
    // that result as it is, and startRun works again.
    session.takeOver(notebookOf(5));
    EXPECT_EQ(session.access(), NotebookSession::Access::Own);
    EXPECT_TRUE(session.unsaved()) << "the readings kept aside are due to be written";
    EXPECT_TRUE(session.keptAside().empty());
    const std::vector<double> handedOver = {0.0, 0.1, 0.1 * 2, 0.1 * 3, 0.1 * 4, 5.0, 6.0};
    EXPECT_EQ(voltsOfFirstRun(session), handedOver);
    session.takeOver(notebookOf(1));
    session.follow(notebookOf(1));
    EXPECT_EQ(voltsOfFirstRun(session), handedOver) << "handed over once; the file is its own now";
    EXPECT_TRUE(session.startRun(kTime + 60));
}

// At risk requires both a failed write and something waiting. A failure with nothing unsaved is
// not at risk, written() clears the risk, and a reading added after that write is not at risk
// either.
TEST(Session, ReadingsAreAtRiskOnlyWhileAWriteOfThemHasFailed) {
    NotebookSession session(notebookOf(1), false);
    session.storingFailed();
    EXPECT_FALSE(session.readingsAtRisk()) << "nothing waits to be written";
    session.automaticReading(reading(5.0));
    EXPECT_TRUE(session.readingsAtRisk());
    session.written();
    EXPECT_FALSE(session.readingsAtRisk());
    session.automaticReading(reading(6.0));
    EXPECT_FALSE(session.readingsAtRisk()) << "the next write may well work";
}
