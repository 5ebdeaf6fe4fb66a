/*
 * Checks how a run becomes a worksheet: `runWorksheet` gives a sheet name, the shared
 * `columnHeaders`, one row of `WorkbookCell` variants per run row and a width per column. Each
 * cell is checked against the run's own row texts from `rowCells`: an empty text gives an empty
 * cell, a column whose header ends in a unit gives a number, and any other column gives the same
 * text. Column widths are measured with `displayWidth`, which counts wide characters as two and is
 * tested here on its own. A null run must still give the headers and their widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

#include "notebook/workbook.h"
#include "sample_runs.h"

namespace {

using lab::notebook::Run;
using lab::notebook::WorkbookCell;

// One sample run shared by every test here; the width test copies it before changing texts, so
// this constant stays as the sample gives it.
const Run kRun = lab::notebook::samples::threeKinds();

// `get_if` gives null when the cell holds another alternative, so one call both tells the kind and
// reaches the value; callers assert non-null before dereferencing.
const std::string* textOf(const WorkbookCell& cell) { return std::get_if<std::string>(&cell); }
const double* numberOf(const WorkbookCell& cell) { return std::get_if<double>(&cell); }

// A column counts as numeric only by its header ending in one of these three units, so a new unit
// column would be checked as text until its unit is added here.
bool hasUnit(std::string_view header) {
    return header.ends_with("(nm)") || header.ends_with("(V)") || header.ends_with("(A)");
}

TEST(Workbook, TheColumnsWithAUnitHoldNumbersAndTheOthersTheTablesTexts) {
    const auto sheet = lab::notebook::runWorksheet(&kRun, 2);
    EXPECT_EQ(sheet.name, "第 2 次");
    EXPECT_EQ(sheet.headers, lab::notebook::columnHeaders());
    // A fatal assertion, because the loop below indexes `sheet.rows` by the run's row count and
    // would read past a shorter sheet.
    ASSERT_EQ(sheet.rows.size(), kRun.rows.size());
    for (std::size_t r = 0; r < kRun.rows.size(); ++r) {
        const auto texts = lab::notebook::rowCells(kRun.rows[r]);
        for (std::size_t c = 0; c < lab::notebook::kColumnCount; ++c) {
            const WorkbookCell& cell = sheet.rows[r][c];
            SCOPED_TRACE("row " + std::to_string(r) + ", " + std::string(sheet.headers[c]));
            // Emptiness is tested first, so an empty text in a unit column must still give an
            // empty cell, never a number.
            if (texts[c].empty()) {
                EXPECT_TRUE(std::holds_alternative<std::monostate>(cell)) << "missing is empty";
            } else if (hasUnit(sheet.headers[c])) {
                EXPECT_NE(numberOf(cell), nullptr);
            } else {
                // Fatal, so the dereference on the next line never meets a null pointer.
                ASSERT_NE(textOf(cell), nullptr);
                EXPECT_EQ(*textOf(cell), texts[c]);
            }
        }
    }
    // The numbers are the readings' own, not their texts read back.
    EXPECT_EQ(*numberOf(sheet.rows[0][1]), 365.0);
    EXPECT_EQ(*numberOf(sheet.rows[0][5]), -1.7);
    EXPECT_EQ(*numberOf(sheet.rows[0][7]), -1.7e-8);
    // Zero is the case that tells "no reading" from "a reading of nothing": had it been taken for
    // missing, the empty check above would have wanted a `monostate` here.
    EXPECT_EQ(*numberOf(sheet.rows[1][5]), 0.0) << "a voltage of zero is a number, not empty";
    EXPECT_EQ(*numberOf(sheet.rows[2][7]), 2.5e-15);
    // Column 4 is a text column by its header, and ".00" would read as zero, yet the cell keeps
    // the three characters.
    EXPECT_EQ(*textOf(sheet.rows[1][4]), ".00") << "a readout stays as it was shown";
}

TEST(Workbook, WithoutARunTheSheetHasTheHeadersAlone) {
    // A null run with index 0 takes a fixed sheet name rather than a numbered one, and no rows.
    const auto sheet = lab::notebook::runWorksheet(nullptr, 0);
    EXPECT_EQ(sheet.name, "实验记录");
    EXPECT_EQ(sheet.headers, lab::notebook::columnHeaders());
    EXPECT_TRUE(sheet.rows.empty());
    for (std::size_t c = 0; c < lab::notebook::kColumnCount; ++c) {
        // Strictly greater, so even with no rows every column keeps some margin beyond its header.
        EXPECT_GT(sheet.columnWidths[c], static_cast<double>(
                                             lab::notebook::displayWidth(sheet.headers[c])))
            << sheet.headers[c];
    }
}

struct WidthCase {
    const char* name;
    const char* text;
    std::size_t width;
};

class DisplayWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidth, WideCharactersCountTwo) {
    EXPECT_EQ(lab::notebook::displayWidth(GetParam().text), GetParam().width);
}

// Width counts characters, not bytes: "×10⁻⁵" is several UTF-8 bytes but five narrow characters,
// so 5. Ideographs, fullwidth punctuation, Hangul and a four-byte ideograph count two each, and a
// precomposed "é" counts one.
INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayWidth,
    testing::Values(WidthCase{"Empty", "", 0}, WidthCase{"Digits", "-1.7E-08", 8},
                    WidthCase{"Chinese", "自动测量", 8}, WidthCase{"Mixed", "电压 (V)", 8},
                    WidthCase{"Multiplier", "×10⁻⁵", 5}, WidthCase{"FullwidthParenthesis", "（", 2},
                    WidthCase{"Hangul", "한", 2}, WidthCase{"RareIdeograph", "𠀀", 2},
                    WidthCase{"AccentedLatin", "é", 1}),
    [](const testing::TestParamInfo<WidthCase>& param) { return std::string(param.param.name); });

TEST(Workbook, EachColumnIsWiderThanItsHeaderAndEveryCellButNeverHuge) {
    lab::notebook::Run run = kRun;
    // Per the checks below, a 30-character current text lands in column 6 and a 500-character
    // voltage text in column 4.
    run.rows[2].currentText = std::string(30, '9');
    run.rows[1].voltageText = std::string(500, '8');
    const auto sheet = lab::notebook::runWorksheet(&run, 1);
    for (std::size_t c = 0; c < lab::notebook::kColumnCount; ++c) {
        // Only text cells can raise the width needed; number and empty cells give a null `textOf`,
        // so numeric columns are left to the explicit checks at the end.
        double needed = static_cast<double>(lab::notebook::displayWidth(sheet.headers[c]));
        for (const auto& row : sheet.rows) {
            if (const std::string* text = textOf(row[c])) {
                needed = std::max(needed, static_cast<double>(lab::notebook::displayWidth(*text)));
            }
        }
        // Column 4 is skipped, because its 500-character text needs more than the cap checked
        // after the loop.
        if (c != 4) {
            EXPECT_GT(sheet.columnWidths[c], needed) << sheet.headers[c];
        }
    }
    EXPECT_GT(sheet.columnWidths[6], 30.0) << "a long readout widens its column";
    EXPECT_LE(sheet.columnWidths[4], 60.0) << "a very long text does not make a page-wide column";
    // Column 7 holds numbers, which the loop skips, so its fit is checked here: "-1.7E-08" is 8
    // columns wide.
    EXPECT_GT(sheet.columnWidths[7], 8.0) << "-1.7E-08 fits";
    EXPECT_GT(sheet.columnWidths[8], 8.0) << "自动测量 is eight zeros wide";
}

}  // namespace
