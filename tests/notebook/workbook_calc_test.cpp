// The workbook as LibreOffice Calc reads it: a real .xlsx written through libxlsxwriter, opened by
// Calc without a window and written out again as UTF-8 CSV (the texts as Calc read them) and as a
// flat OpenDocument sheet (what kind of cell each one is).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "notebook/workbook.h"
#include "sample_runs.h"
#include "notebook/xlsx_file.h"

namespace {

namespace fs = std::filesystem;
using lab::notebook::Run;

// Comma-separated, double-quoted, UTF-8 (76), the first line as any other.
constexpr const char* kCsvFilter = "csv:Text - txt - csv (StarCalc):44,34,76,1";

// The one sample run written by every test here; its row count sets how many CSV lines are
// expected.
const Run kRun = lab::notebook::samples::threeKinds();

// If the file cannot be opened, nothing is copied and an empty string is returned.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops a trailing '\r' so that lines ending in CRLF compare the same as lines ending in LF.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out.push_back(line);
    }
    return out;
}

// A CSV line without quoted commas, as Calc writes these cells: the quotes taken off.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
            field = field.substr(1, field.size() - 2);
        }
        out.push_back(field);
    }
    // getline yields no empty last field after a trailing comma, so one is added back: "a,b,"
    // gives a, b and "". A quoted empty field "" likewise becomes an empty string.
    if (!line.empty() && line.back() == ',') {
        out.emplace_back();
    }
    return out;
}

// Setup runs once per suite. It writes run.xlsx into a fresh temporary folder and has Calc convert
// it twice, then every test reads the shared s_csv and s_fods.
class CalcReadsTheWorkbook : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp fills in the XXXXXX in place, so the string's own buffer is passed and
        // afterwards holds the created folder's path.
        std::string pattern = (fs::temp_directory_path() / "workbook-calc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        s_folder = pattern;
        ASSERT_STRNE(LAB_SOFFICE, "")
            << "LibreOffice Calc is not installed (bash scripts/setup.sh test)";
        const auto sheet = lab::notebook::runWorksheet(&kRun, 1);
        ASSERT_TRUE(lab::notebook::writeXlsxFile((s_folder / "run.xlsx").string(),
                                                 std::span(&sheet, 1)));
        // A profile inside the temporary folder keeps Calc from using the user's own. Its output
        // goes to calc.log, which is printed if Calc exits nonzero, and each output file is named
        // run.csv or run.fods after the input.
        for (const char* format : {kCsvFilter, "fods"}) {
            const std::string command =
                std::string(LAB_SOFFICE) + " -env:UserInstallation=file://" +
                (s_folder / "profile").string() + " --headless --convert-to '" + format +
                "' --outdir " + s_folder.string() + " " + (s_folder / "run.xlsx").string() +
                " >" + (s_folder / "calc.log").string() + " 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << readFile(s_folder / "calc.log");
        }
        s_csv = readFile(s_folder / "run.csv");
        s_fods = readFile(s_folder / "run.fods");
    }
    // The error_code overload reports a failed removal instead of throwing from teardown.
    static void TearDownTestSuite() {
        std::error_code error;
        fs::remove_all(s_folder, error);
    }

    static inline fs::path s_folder;
    static inline std::string s_csv;
    static inline std::string s_fods;
};

TEST_F(CalcReadsTheWorkbook, TheChineseHeadersAndTheTextsAsTheTableShowsThem) {
    const std::vector<std::string> rows = lines(s_csv);
    // One header line plus one line per row of the run.
    ASSERT_EQ(rows.size(), 1 + kRun.rows.size()) << s_csv;
    const std::vector<std::string> headers = {"时间",     "滤色片 (nm)", "光阑",
                                              "倍率",     "电压 (显示)", "电压 (V)",
                                              "电流 (显示)", "电流 (A)",    "类型"};
    EXPECT_EQ(fields(rows[0]), headers);
    const std::vector<std::string> first = fields(rows[1]);
    ASSERT_EQ(first.size(), lab::notebook::kColumnCount) << rows[1];
    EXPECT_EQ(first[0], "2024-05-01T06:03:07Z");
    EXPECT_EQ(first[2], "大");
    EXPECT_EQ(first[3], "×10⁻⁵");
    EXPECT_EQ(first[4], "-1.7");
    EXPECT_EQ(first[8], "自动测量");
    const std::vector<std::string> second = fields(rows[2]);
    ASSERT_EQ(second.size(), lab::notebook::kColumnCount) << rows[2];
    EXPECT_EQ(second[1], "") << "no filter is an empty cell, not 0";
    EXPECT_EQ(second[4], ".00") << "the readout as it was shown, not read as a number";
    EXPECT_EQ(second[7], "") << "no amperes at the calibrate mark";
    EXPECT_EQ(second[8], "校准");
}

TEST_F(CalcReadsTheWorkbook, TheNumbersAreNumberCellsWithTheReadingsValues) {
    EXPECT_NE(s_fods.find("table:name=\"第 1 次\""), std::string::npos) << "the sheet's name";
    // The regex picks the office:value of each float cell in document order, row by row and left
    // to right; text cells such as the readouts and empty cells never match.
    const std::regex floatCell(R"re(office:value-type="float"[^>]*office:value="([^"]+)")re");
    std::vector<double> numbers;
    for (auto it = std::sregex_iterator(s_fods.begin(), s_fods.end(), floatCell);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stod((*it)[1].str()));
    }
    // Row by row: 365 nm, -1.7 V, -1.7e-8 A; 0 V; 577 nm, 1.5 V, 2.5e-15 A.
    const std::vector<double> expected = {365, -1.7, -1.7e-8, 0, 577, 1.5, 2.5e-15};
    EXPECT_EQ(numbers, expected) << s_fods.substr(0, 200);
    // The readout texts stay texts: ".00" is a string cell.
    EXPECT_NE(s_fods.find("<text:p>.00</text:p>"), std::string::npos);
}

// The columns' widths as Calc holds them, in inches, column by column.
std::vector<double> calcColumnWidths(const std::string& fods) {
    // First maps each table-column style name to its width in inches; styles.at below throws if a
    // column names a style not found here.
    std::map<std::string, double> styles;
    const std::regex style(
        R"re(<style:style style:name="([^"]+)" style:family="table-column">\s*<style:table-column-properties[^>]*style:column-width="([0-9.]+)in")re");
    for (auto it = std::sregex_iterator(fods.begin(), fods.end(), style);
         it != std::sregex_iterator(); ++it) {
        styles[(*it)[1].str()] = std::stod((*it)[2].str());
    }
    std::vector<double> widths;
    const std::regex column(
        R"re(<table:table-column table:style-name="([^"]+)"(?: table:number-columns-repeated="([0-9]+)")?)re");
    // Expands number-columns-repeated, so a style repeated three times adds its width three times,
    // and stops at kColumnCount + 1 widths: the sheet's columns plus the first column given no
    // width.
    for (auto it = std::sregex_iterator(fods.begin(), fods.end(), column);
         it != std::sregex_iterator() && widths.size() <= lab::notebook::kColumnCount; ++it) {
        const int repeated = (*it)[2].matched ? std::stoi((*it)[2].str()) : 1;
        for (int i = 0; i < repeated && widths.size() <= lab::notebook::kColumnCount; ++i) {
            widths.push_back(styles.at((*it)[1].str()));
        }
    }
    return widths;
}

// Only the order of widths is compared, not exact inches: whenever the sheet asks for column i to
// be wider than column j, Calc must hold it wider.
TEST_F(CalcReadsTheWorkbook, EachColumnIsAsWideAsTheSheetAsks) {
    const auto sheet = lab::notebook::runWorksheet(&kRun, 1);
    const std::vector<double> widths = calcColumnWidths(s_fods);
    // The sheet's columns, then one that was given no width.
    ASSERT_EQ(widths.size(), lab::notebook::kColumnCount + 1) << s_fods.substr(0, 4000);
    const double unset = widths.back();
    EXPECT_GT(widths[0], 2 * unset) << "the date and time need twice a plain column";
    for (std::size_t i = 0; i < lab::notebook::kColumnCount; ++i) {
        for (std::size_t j = 0; j < lab::notebook::kColumnCount; ++j) {
            if (sheet.columnWidths[i] > sheet.columnWidths[j]) {
                EXPECT_GT(widths[i], widths[j]) << sheet.headers[i] << " against " << sheet.headers[j];
            }
        }
    }
}

// Two failing writes: a sheet name with ':', which workbooks do not allow, must leave the existing
// file's bytes as they were, and a path through a missing folder must fail. The folder must then
// hold only run.xlsx.
TEST(WorkbookFile, AFailedWriteLeavesTheFileThereAsItWasAndNothingBeside) {
    std::string pattern = (fs::temp_directory_path() / "workbook-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path path = folder / "run.xlsx";
    std::ofstream(path) << "the student's earlier file";

    auto sheet = lab::notebook::runWorksheet(&kRun, 1);
    sheet.name = "a:b";  // a name no workbook may give a sheet
    EXPECT_FALSE(lab::notebook::writeXlsxFile(path.string(), std::span(&sheet, 1)));
    EXPECT_EQ(readFile(path), "the student's earlier file");
    EXPECT_FALSE(lab::notebook::writeXlsxFile((folder / "no" / "run.xlsx").string(),
                                              std::span(&sheet, 1)));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no half-written workbook is left";
    fs::remove_all(folder);
}

}  // namespace
