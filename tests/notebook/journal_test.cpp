// The journal of readings beside the notebook file: folded back it gives the notebook the
// readings made it while the program ran; a line cut short by a kill ends it quietly; a journal
// that follows another notebook file is passed over.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "notebook/file_format.h"
#include "notebook/journal.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::foldJournal;
using lab::notebook::journalHeader;
using lab::notebook::journalLine;
using lab::notebook::Notebook;
using lab::notebook::notebookMark;
using lab::notebook::readJournal;
using lab::notebook::Row;
using lab::notebook::RowKind;

constexpr std::int64_t kTime = 1'765'000'000;

Row reading(double volts, RowKind kind = RowKind::Measurement) {
    const bool measured = kind != RowKind::ManualZero && kind != RowKind::ManualCalibrate;
    return Row{.time = kTime,
               .filter = Filter::Line436,
               .aperture = Aperture::Larger,
               .decade = measured ? std::optional<int>(7) : std::nullopt,
               .voltageText = std::to_string(volts),
               .volts = volts,
               .currentText = "中",
               .amperes = measured ? std::optional<double>(volts * 1e-9) : std::nullopt,
               .kind = kind};
}

// Readings as a session makes them: a second automatic one at -1.0 V takes the first's place,
// the ones by hand go at the end.
const std::vector<Row> kSession = {reading(-1.0), reading(-0.5), reading(-1.0),
                                   reading(0.0, RowKind::ManualZero), reading(0.5),
                                   reading(-0.5, RowKind::ManualMeasurement)};

// A notebook file as it was last written: an earlier run with one reading.
Notebook written() {
    Notebook notebook;
    notebook.startRun(kTime - 100);
    notebook.record(reading(-2.0));
    return notebook;
}

struct Journal {
    std::string bytes;
    std::uint64_t mark = 0;
    Notebook live;  // the notebook as the program held it
};

Journal journalOf(const std::vector<Row>& rows) {
    Journal journal{.bytes = {}, .mark = 0, .live = written()};
    journal.mark = notebookMark(lab::notebook::serialize(journal.live));
    journal.bytes = journalHeader(journal.mark);
    for (const Row& row : rows) {
        journal.live.record(row);
        journal.bytes += journalLine(row);
    }
    return journal;
}

Notebook folded(const Journal& journal) {
    Notebook notebook = written();
    foldJournal(notebook, readJournal(journal.bytes, journal.mark).rows);
    return notebook;
}

TEST(Journal, FoldedIntoItsNotebookGivesTheNotebookAsTheProgramHeldIt) {
    const Journal journal = journalOf(kSession);
    EXPECT_EQ(readJournal(journal.bytes, journal.mark).rows, kSession);
    EXPECT_EQ(folded(journal), journal.live);
    ASSERT_EQ(journal.live.runs().size(), 1U);
    EXPECT_EQ(journal.live.runs()[0].rows.size(), 6U);
}

TEST(Journal, FollowingAnotherNotebookFileItIsPassedOver) {
    // The notebook was written with these readings after the journal was begun: folding them
    // again would write the readings by hand down twice.
    Journal journal = journalOf(kSession);
    const std::uint64_t newer = notebookMark(lab::notebook::serialize(journal.live));
    const auto readings = readJournal(journal.bytes, newer);
    EXPECT_FALSE(readings.followsNotebook);
    EXPECT_TRUE(readings.rows.empty());
    EXPECT_NE(newer, journal.mark);
}

TEST(Journal, NoJournalAndAHeaderAloneHoldNoReading) {
    const Journal journal = journalOf({});
    EXPECT_TRUE(readJournal("", journal.mark).rows.empty());
    EXPECT_FALSE(readJournal("", journal.mark).followsNotebook);
    const auto readings = readJournal(journal.bytes, journal.mark);
    EXPECT_TRUE(readings.followsNotebook);
    EXPECT_TRUE(readings.rows.empty());
    EXPECT_EQ(readings.ignoredBytes, 0U);
}

// How the end of a journal looks after the program stopped while appending its last reading.
struct EndCase {
    const char* name;
    std::string (*ending)(const std::string& lastLine);
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class JournalEnd : public testing::TestWithParam<EndCase> {};

TEST_P(JournalEnd, EndsTheJournalWithEveryEarlierReadingKept) {
    const std::vector<Row> before(kSession.begin(), kSession.end() - 1);
    Journal journal = journalOf(before);
    const std::string lastLine = journalLine(kSession.back());
    const std::string ending = GetParam().ending(lastLine);
    journal.bytes += ending;

    const auto readings = readJournal(journal.bytes, journal.mark);
    EXPECT_EQ(readings.rows, before);
    EXPECT_EQ(readings.ignoredBytes, ending.size());
    EXPECT_EQ(folded(journal), journalOf(before).live);
}

INSTANTIATE_TEST_SUITE_P(
    Journal, JournalEnd,
    testing::Values(
        EndCase{"LineWithoutItsLineFeed",
                [](const std::string& line) { return line.substr(0, line.size() - 1); }},
        EndCase{"CutInsideTheChineseReadout",
                [](const std::string& line) {
                    // The readout's first byte of "中" only: not UTF-8, and no line feed.
                    return line.substr(0, line.find("中") + 1);
                }},
        EndCase{"CutBeforeTheLastField",
                [](const std::string& line) { return line.substr(0, line.rfind('\t')) + "\n"; }},
        EndCase{"ZerosAfterAPowerCut",
                [](const std::string& line) { return std::string(line.size(), '\0'); }},
        EndCase{"AWholeLineThenGarbage",
                [](const std::string& line) { return "row\tx\n" + line; }}),
    [](const testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A second program's journal while it waits: its readings follow no file, a notebook journal is
// not taken for one, and a last line cut short is passed over as above.
TEST(WaitingJournal, HoldsItsReadingsWhateverTheFileAndEndsAtALineCutShort) {
    std::string bytes = lab::notebook::waitingJournalHeader();
    for (const Row& row : kSession) {
        bytes += journalLine(row);
    }
    EXPECT_EQ(lab::notebook::readWaitingJournal(bytes), kSession);
    const std::string cut = journalLine(reading(1.5));
    EXPECT_EQ(lab::notebook::readWaitingJournal(bytes + cut.substr(0, cut.size() / 2)), kSession);
    EXPECT_TRUE(lab::notebook::readWaitingJournal(journalOf(kSession).bytes).empty())
        << "a notebook's journal belongs to its file";
    EXPECT_TRUE(lab::notebook::readWaitingJournal("").empty());
}

}  // namespace
