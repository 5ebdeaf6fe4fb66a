/*
 * Checks the notebook file round trip. serialize writes a Notebook as LF-ended, tab-separated
 * lines: a version header, the auto-record setting, each run and its rows, then an end line with
 * two counts. parseNotebook gives back either an equal Notebook or a ReadError, which carries a
 * one-line message naming the line at fault and a ReadProblem kind. Most refused cases are
 * kGoodFile edited in one place through replaced. A file over kMaxNotebookFileBytes is refused for
 * its size whatever it holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "notebook/file_format.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::kMaxNotebookFileBytes;
using lab::notebook::Notebook;
using lab::notebook::parseNotebook;
using lab::notebook::ReadError;
using lab::notebook::ReadProblem;
using lab::notebook::Row;
using lab::notebook::RowKind;
using lab::notebook::serialize;

// Every kind of reading, every optional field missing somewhere, and numbers that only an exact
// writer brings back: 0.1 + 0.2, minus zero, the smallest subnormal, a huge current.
Notebook sampleNotebook() {
    Notebook notebook;
    // Off differs from the default that an empty notebook reads back with, so the setting must
    // really be written and read.
    notebook.setAutoRecord(false);
    // Rows appended from here go into this run, and append returns whether the notebook took the
    // row.
    notebook.startRun(1'714'543'387);
    // The shown texts differ from the numbers on purpose (".00", "", "-" beside real values),
    // since both are stored. The third row's -0.0 amperes is read back later through
    // runs()[0].rows[2].
    const Row rows[] = {
        {1'714'543'390, Filter::Line365, Aperture::Larger, 5, "-1.7", -1.7, "-0.0017", -1.7e-8,
         RowKind::Measurement},
        {1'714'543'391, Filter::None, Aperture::None, std::nullopt, "-2", -2.0, "-100",
         std::nullopt, RowKind::ManualCalibrate},
        {1'714'543'392, Filter::Line577, Aperture::Smaller, 7, "0.3", 0.1 + 0.2, ".00", -0.0,
         RowKind::ManualMeasurement},
        {-1, Filter::Line436, Aperture::Larger, 1, "1,5 \"光\" -", 5e-324, "", 1e300,
         RowKind::ManualDark},
        {0, Filter::Line405, Aperture::None, 3, "-", -0.0, "-", 0.0, RowKind::ManualZero},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(notebook.append(row));
    }
    // No row lies between these two starts, so writer and reader must agree on whatever a run
    // without rows becomes.
    notebook.startRun(1'714'600'000);
    notebook.startRun(1'714'700'000);
    EXPECT_TRUE(notebook.append({1'714'700'001, Filter::Line546, Aperture::Smaller, 2, "-0.87",
                                 -0.87, "12.5", 0.125, RowKind::Measurement}));
    EXPECT_TRUE(notebook.append({1'714'700'002, Filter::Line546, Aperture::Smaller, 2, "-0.87",
                                 -0.87, "13", 0.13, RowKind::Measurement}));
    return notebook;
}

TEST(NotebookFile, ReadsBackExactlyWhatWasWritten) {
    const Notebook notebook = sampleNotebook();
    const std::string bytes = serialize(notebook);
    const auto read = parseNotebook(bytes);
    // get_if gives null on a ReadError, and the assertion then prints that error's message.
    const auto* back = std::get_if<Notebook>(&read);
    ASSERT_NE(back, nullptr) << std::get<ReadError>(read).message;
    EXPECT_EQ(*back, notebook);
    // == takes -0.0 for 0.0; the bytes do not.
    EXPECT_EQ(serialize(*back), bytes);
    EXPECT_TRUE(std::signbit(*back->runs()[0].rows[2].amperes));
}

TEST(NotebookFile, AnEmptyNotebookReadsBack) {
    // A default Notebook has no runs and auto-record on; the check below requires that the setting
    // comes back on from its bytes.
    const auto read = parseNotebook(serialize(Notebook{}));
    const auto* back = std::get_if<Notebook>(&read);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, Notebook{});
    EXPECT_TRUE(back->autoRecord());
}

// Version 1, auto-record off, the run's start in seconds, the nine row fields from time to kind,
// then the end line, whose two counts (here both 1) must match what was read.
constexpr std::string_view kGoodFile =
    "photoelectric-lab-notebook\t1\n"
    "auto-record\toff\n"
    "run\t1714543387\n"
    "row\t1714543390\t365\tlarger\t5\t-1.7\t-1.7\t-0.0017\t-1.7e-08\tmeasurement\n"
    "end\t1\t1\n";

TEST(NotebookFile, IsTheDocumentedText) {
    Notebook notebook;
    notebook.setAutoRecord(false);
    notebook.startRun(1'714'543'387);
    ASSERT_TRUE(notebook.append({1'714'543'390, Filter::Line365, Aperture::Larger, 5, "-1.7", -1.7,
                                 "-0.0017", -1.7e-8, RowKind::Measurement}));
    // Writer and reader are pinned to the same text in both directions.
    EXPECT_EQ(serialize(notebook), kGoodFile);
    const auto read = parseNotebook(kGoodFile);
    ASSERT_TRUE(std::holds_alternative<Notebook>(read));
    EXPECT_EQ(std::get<Notebook>(read), notebook);
}

TEST(NotebookFile, EveryCutShortCopyIsRefused) {
    const std::string bytes = serialize(sampleNotebook());
    // Every prefix shorter than the whole file must fail. The end line and its final LF are
    // required, so no cut, not even one at a line boundary, leaves a complete file.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto read = parseNotebook(std::string_view(bytes).substr(0, length));
        EXPECT_TRUE(std::holds_alternative<ReadError>(read)) << "cut after " << length << " bytes";
    }
}

// Replaces only the first match. A pattern that is not found is reported with its text, and the
// text comes back unchanged.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    const std::size_t at = result.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        result.replace(at, from.size(), to);
    }
    return result;
}

struct BadFileCase {
    const char* name;
    std::string bytes;
    const char* says;
};

class BadFile : public testing::TestWithParam<BadFileCase> {};

// A case passes when the message contains its phrase anywhere and holds no LF.
TEST_P(BadFile, IsRefusedWithALineSayingWhy) {
    const auto read = parseNotebook(GetParam().bytes);
    const auto* error = std::get_if<ReadError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find(GetParam().says), std::string::npos) << error->message;
    EXPECT_EQ(error->message.find('\n'), std::string::npos) << error->message;
}

// The row line's shown voltage text and its volts, both -1.7. inVoltageText swaps only the shown
// text and keeps the volts, so the row is otherwise valid.
const std::string_view kRowVoltageText = "\t-1.7\t-1.7\t";

BadFileCase inVoltageText(const char* name, std::string_view text, const char* says) {
    return {name, replaced(kGoodFile, kRowVoltageText, "\t" + std::string(text) + "\t-1.7\t"),
            says};
}

// A CSV export, a picture, and a first line with the right name but a space before the version are
// all "not a notebook", while no bytes at all give "empty". The picture is built with an explicit
// length of 16 so that its NUL bytes stay in the string.
INSTANTIATE_TEST_SUITE_P(
    Foreign, BadFile,
    testing::Values(BadFileCase{"Csv", "\xEF\xBB\xBF时间,滤色片 (nm)\r\n", "not a notebook"},
                    BadFileCase{"Picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                                "not a notebook"},
                    BadFileCase{"SameNameOtherLayout", "photoelectric-lab-notebook version 1\n",
                                "not a notebook"},
                    BadFileCase{"Empty", "", "empty"}),
    [](const testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Newer, BadFile,
    testing::Values(BadFileCase{"Version2", replaced(kGoodFile, "notebook\t1\n", "notebook\t2\n"),
                                "newer version of the program (file format 2)"},
                    BadFileCase{"Version2WithRowsThisVersionCannotRead",
                                "photoelectric-lab-notebook\t2\nnew-things\t\x01\xFF\n",
                                "newer version"}),
    [](const testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Damaged, BadFile,
    testing::Values(
        BadFileCase{"VersionNotANumber", replaced(kGoodFile, "notebook\t1\n", "notebook\tone\n"),
                    "line 1"},
        BadFileCase{"VersionZero", replaced(kGoodFile, "notebook\t1\n", "notebook\t0\n"), "line 1"},
        BadFileCase{"WindowsLineEnds", "photoelectric-lab-notebook\t1\r\nauto-record\toff\r\n",
                    "line 1"},
        BadFileCase{"SettingMissing", replaced(kGoodFile, "auto-record\toff\n", ""), "line 2"},
        BadFileCase{"SettingNeitherOnNorOff", replaced(kGoodFile, "\toff\n", "\tyes\n"), "line 2"},
        BadFileCase{"SettingWithAFieldTooMany",
                    replaced(kGoodFile, "auto-record\toff\n", "auto-record\toff\ton\n"), "line 2"},
        BadFileCase{"SettingWithoutItsValue", replaced(kGoodFile, "auto-record\toff\n", "auto-record\n"),
                    "line 2"},
        BadFileCase{"SettingWithAnEmptyField",
                    replaced(kGoodFile, "auto-record\toff\n", "auto-record\toff\t\n"), "line 2"},
        BadFileCase{"VoltsNotANumber", replaced(kGoodFile, "\t-1.7\t-0.0017", "\t-1.7.0\t-0.0017"),
                    "line 4: the voltage in volts is not a number"},
        BadFileCase{"VoltsDecimalComma", replaced(kGoodFile, "\t-1.7\t-0.0017", "\t-1,7\t-0.0017"),
                    "line 4: the voltage in volts"},
        BadFileCase{"VoltsNotFinite", replaced(kGoodFile, "\t-1.7\t-0.0017", "\tinf\t-0.0017"),
                    "line 4: the voltage in volts"},
        BadFileCase{"VoltsOutOfRange", replaced(kGoodFile, "\t-1.7\t-0.0017", "\t1e999\t-0.0017"),
                    "line 4: the voltage in volts"},
        BadFileCase{"AmperesNotANumber", replaced(kGoodFile, "-1.7e-08", "nan"),
                    "line 4: the current in amperes"},
        BadFileCase{"TimeAsText", replaced(kGoodFile, "row\t1714543390", "row\t2024-05-01"),
                    "line 4: the time"},
        BadFileCase{"RunStartAsText", replaced(kGoodFile, "run\t1714543387", "run\tMay"), "line 3"},
        BadFileCase{"NoSuchFilter", replaced(kGoodFile, "\t365\t", "\t400\t"), "filter"},
        BadFileCase{"NoSuchAperture", replaced(kGoodFile, "\tlarger\t", "\tlarge\t"), "aperture"},
        BadFileCase{"DecadeEight", replaced(kGoodFile, "\t5\t", "\t8\t"), "multiplier"},
        BadFileCase{"AmperesWithoutDecade", replaced(kGoodFile, "\t5\t", "\t-\t"),
                    "not a reading the notebook can hold"},
        BadFileCase{"NoSuchKind", replaced(kGoodFile, "\tmeasurement\n", "\tauto\n"), "kind"},
        BadFileCase{"FieldMissing", replaced(kGoodFile, "\tmeasurement\n", "\n"),
                    "wrong number of fields"},
        BadFileCase{"ControlCharacterInText", replaced(kGoodFile, "\t-0.0017\t", "\t-0.0\x01\t"),
                    "line 4"},
        BadFileCase{"RowBeforeAnyRun", replaced(kGoodFile, "run\t1714543387\n", ""),
                    "line 3: a row comes before any run"},
        BadFileCase{"UnknownLine", replaced(kGoodFile, "end", "note\thello\nend"),
                    "line 5: the line is neither"},
        BadFileCase{"CountsDoNotMatch", replaced(kGoodFile, "end\t1\t1", "end\t1\t2"),
                    "line 5: the end line"},
        BadFileCase{"MoreAfterTheEnd", std::string(kGoodFile) + "run\t5\n",
                    "line 6: there is more after the end line"},
        BadFileCase{"EndLineMissing", replaced(kGoodFile, "end\t1\t1\n", ""), "cut short"},
        BadFileCase{"LastLineBreakMissing", replaced(kGoodFile, "end\t1\t1\n", "end\t1\t1"),
                    "cut short"},
        BadFileCase{"FirstLineCut", "photoelectric-lab-note", "cut short"}),
    [](const testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

// Each case puts bytes that break UTF-8 in a different way into the row's shown voltage text. In
// the cut case the following tab ends the text before its sequence is complete.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, BadFile,
    testing::Values(inVoltageText("StrayContinuation", "\x80", "UTF-8"),
                    inVoltageText("LeadWithoutContinuation", "\xC3(", "UTF-8"),
                    inVoltageText("SequenceCutByATab", "\xE5\x85", "UTF-8"),
                    inVoltageText("OverlongSlash", "\xC0\xAF", "UTF-8"),
                    inVoltageText("OverlongThreeBytes", "\xE0\x80\xAF", "UTF-8"),
                    inVoltageText("Surrogate", "\xED\xA0\x80", "UTF-8"),
                    inVoltageText("AboveTheLastCodePoint", "\xF4\x90\x80\x80", "UTF-8"),
                    inVoltageText("Latin1", "\xE9t\xE9", "UTF-8")),
    [](const testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

// Four-byte sequences are valid text and are kept byte for byte.
TEST(NotebookFile, FourByteCharactersAreValidText) {
    const auto read = parseNotebook(
        replaced(kGoodFile, kRowVoltageText, "\t\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\t-1.7\t"));
    ASSERT_TRUE(std::holds_alternative<Notebook>(read)) << std::get<ReadError>(read).message;
    EXPECT_EQ(std::get<Notebook>(read).runs()[0].rows[0].voltageText,
              "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
}

// A notebook file's own start, then filler: whether the size alone refuses it.
std::string fileOfSize(std::size_t size) {
    // 'x' filler after a whole good file, so a file that passes the size check is still refused,
    // for the text after its end line.
    std::string bytes(kGoodFile);
    bytes.resize(size, 'x');
    return bytes;
}

struct ProblemCase {
    const char* name;
    std::string bytes;
    ReadProblem problem;
};

class Problem : public testing::TestWithParam<ProblemCase> {};

// Checks the kind of refusal rather than the wording; a cut first line counts as Damaged, not
// Foreign.
TEST_P(Problem, NamesWhatKindOfFileWasRefused) {
    const auto read = parseNotebook(GetParam().bytes);
    const auto* error = std::get_if<ReadError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->problem, GetParam().problem) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Problem,
    testing::Values(
        ProblemCase{"TooLarge", fileOfSize(kMaxNotebookFileBytes + 1), ReadProblem::TooLarge},
        ProblemCase{"Empty", "", ReadProblem::Empty},
        ProblemCase{"Foreign", "\xEF\xBB\xBF时间,滤色片 (nm)\r\n", ReadProblem::Foreign},
        ProblemCase{"Newer", replaced(kGoodFile, "notebook\t1\n", "notebook\t2\n"),
                    ReadProblem::Newer},
        ProblemCase{"FirstLineCut", "photoelectric-lab-note", ReadProblem::Damaged},
        ProblemCase{"LineThatDoesNotRead", replaced(kGoodFile, "\tlarger\t", "\tlarge\t"),
                    ReadProblem::Damaged},
        ProblemCase{"NotUtf8", replaced(kGoodFile, kRowVoltageText, "\t\x80\t-1.7\t"),
                    ReadProblem::Damaged}),
    [](const testing::TestParamInfo<ProblemCase>& param) { return std::string(param.param.name); });

// Over the limit the message names the size. At exactly kMaxNotebookFileBytes the file is read and
// refused for its filler, with no word about size, so the limit itself is allowed.
TEST(NotebookFile, OnlyTheSizeRefusesAFileOver16MiB) {
    const auto over = parseNotebook(fileOfSize(kMaxNotebookFileBytes + 1));
    ASSERT_TRUE(std::holds_alternative<ReadError>(over));
    EXPECT_NE(std::get<ReadError>(over).message.find("16 MiB"), std::string::npos);

    const auto atLimit = parseNotebook(fileOfSize(kMaxNotebookFileBytes));
    ASSERT_TRUE(std::holds_alternative<ReadError>(atLimit));
    EXPECT_EQ(std::get<ReadError>(atLimit).message.find("16 MiB"), std::string::npos)
        << "a file of 16 MiB is read, and refused for what it holds";
}

}  // namespace
