/*
 * Checks the three text forms a list of notebook rows takes: the CSV export from csvText, the
 * unquoted cells a table shows from rowCells and columnHeaders, and the tab-separated clipboard
 * copy from clipboardText. All of them share kRows and one header. The time column comes from
 * isoUtcText unless a test passes its own formatter, which takes the seconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "notebook/csv.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Row;
using lab::notebook::RowKind;

// The rows are a full measurement, a calibrate mark with no filter, aperture, multiplier or
// current, and a manual reading whose texts hold a comma and quotes.
const std::vector<Row> kRows = {
    {1'714'543'387, Filter::Line365, Aperture::Larger, 5, "-1.7", -1.7, "-0.0017", -1.7e-8,
     RowKind::Measurement},
    {1'714'543'400, Filter::None, Aperture::None, std::nullopt, "-2", -2.0, "-100", std::nullopt,
     RowKind::ManualCalibrate},
    {1'714'543'401, Filter::Line577, Aperture::Smaller, 7, "1,5", 1.5, "say \"hi\"", 0.25,
     RowKind::ManualDark},
};

// The UTF-8 byte order mark, then the nine column names joined by commas and ended by CRLF;
// csvText writes it even when there are no rows.
constexpr const char* kHeader =
    "\xEF\xBB\xBF时间,滤色片 (nm),光阑,倍率,电压 (显示),电压 (V),电流 (显示),电流 (A),类型\r\n";

TEST(Csv, IsUtf8WithAByteOrderMarkCrLfAndQuotedReadoutTexts) {
    // Each shown readout text is quoted even when it needs no quotes, and inner quotes are
    // doubled, so "1,5" stays one cell. Numbers, the multiplier as ×10⁻ⁿ from decade n, and the
    // empty cells of missing values go unquoted.
    const std::string expected =
        std::string(kHeader) +
        "2024-05-01T06:03:07Z,365,大,×10⁻⁵,\"-1.7\",-1.7,\"-0.0017\",-1.7e-08,自动测量\r\n"
        "2024-05-01T06:03:20Z,,,,\"-2\",-2,\"-100\",,校准\r\n"
        "2024-05-01T06:03:21Z,577,小,×10⁻⁷,\"1,5\",1.5,\"say \"\"hi\"\"\",0.25,暗电流\r\n";
    EXPECT_EQ(lab::notebook::csvText(kRows), expected);
}

TEST(Csv, TheTableShowsTheSameCellsUnquoted) {
    const auto cells = lab::notebook::rowCells(kRows[2]);
    EXPECT_EQ(cells[0], "2024-05-01T06:03:21Z");
    EXPECT_EQ(cells[3], "×10⁻⁷");
    EXPECT_EQ(cells[6], "say \"hi\"") << "a readout text as shown";
    EXPECT_EQ(cells[8], "暗电流");
    EXPECT_EQ(lab::notebook::rowCells(kRows[1])[7], "") << "no amperes at the calibrate mark";
    EXPECT_EQ(lab::notebook::columnHeaders()[4], "电压 (显示)");
}

TEST(Csv, NoRowsIsTheHeaderAlone) { EXPECT_EQ(lab::notebook::csvText({}), kHeader); }

TEST(Csv, ATimeTextWithACommaOrQuoteIsQuoted) {
    // Only the first row, with a time text holding a comma and quotes: that cell is then quoted
    // and its quotes doubled, unlike the default ISO time.
    const std::vector<Row> one(kRows.begin(), kRows.begin() + 1);
    const std::string csv = lab::notebook::csvText(
        one, [](std::int64_t) { return std::string("1 May 2024, \"14:03\""); });
    EXPECT_EQ(csv.substr(std::string(kHeader).size()),
              "\"1 May 2024, \"\"14:03\"\"\",365,大,×10⁻⁵,\"-1.7\",-1.7,\"-0.0017\",-1.7e-08,"
              "自动测量\r\n");
}

TEST(Clipboard, SelectedRowsInTheirOwnOrderOncePerRowTabSeparated) {
    // Indexes 2 and 0 come out as rows 0 then 2, the repeated 2 once, and 9, past the three rows,
    // adds nothing. Each line ends in a bare LF and no cell is quoted.
    const std::vector<std::size_t> selected = {2, 0, 2, 9};
    EXPECT_EQ(lab::notebook::clipboardText(kRows, selected),
              "2024-05-01T06:03:07Z\t365\t大\t×10⁻⁵\t-1.7\t-1.7\t-0.0017\t-1.7e-08\t自动测量\n"
              "2024-05-01T06:03:21Z\t577\t小\t×10⁻⁷\t1,5\t1.5\tsay \"hi\"\t0.25\t暗电流\n");
    EXPECT_EQ(lab::notebook::clipboardText(kRows, {}), "");
}

TEST(Clipboard, ATabOrLineBreakInsideAFieldBecomesASpace) {
    const std::vector<std::size_t> first = {0};
    const std::string text = lab::notebook::clipboardText(
        kRows, first, [](std::int64_t) { return std::string("a\tb\r\nc"); });
    // Tab, CR and LF each become one space, so "a\tb\r\nc" gives "a b  c", with two spaces from
    // the CRLF.
    EXPECT_EQ(text.substr(0, text.find('\t')), "a b  c");
}

struct TimeCase {
    const char* name;
    std::int64_t seconds;
    const char* text;
};

class IsoUtcText : public testing::TestWithParam<TimeCase> {};

TEST_P(IsoUtcText, WritesTheUtcDateAndTime) {
    EXPECT_EQ(lab::notebook::isoUtcText(GetParam().seconds), GetParam().text);
}

// Outside years 1 to 9999, as one second past the last second of 9999 or the int64 minimum, the
// text is the plain decimal count of seconds. 951'782'400 is the leap day's midnight, and 3'661
// adds one hour, one minute and one second.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoUtcText,
    testing::Values(TimeCase{"Epoch", 0, "1970-01-01T00:00:00Z"},
                    TimeCase{"SecondBeforeTheEpoch", -1, "1969-12-31T23:59:59Z"},
                    TimeCase{"LeapDay", 951'782'400 + 3'661, "2000-02-29T01:01:01Z"},
                    TimeCase{"AfternoonInBeijing", 1'714'543'387, "2024-05-01T06:03:07Z"},
                    TimeCase{"LastSecondOfYear9999", 253'402'300'799, "9999-12-31T23:59:59Z"},
                    TimeCase{"FirstSecondOfYear1", -62'135'596'800, "0001-01-01T00:00:00Z"},
                    TimeCase{"PastYear9999", 253'402'300'800, "253402300800"},
                    TimeCase{"FarPast", std::numeric_limits<std::int64_t>::min(),
                             "-9223372036854775808"}),
    [](const testing::TestParamInfo<TimeCase>& param) { return std::string(param.param.name); });

}  // namespace
