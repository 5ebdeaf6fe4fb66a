// The results under the charts as a student reads them: the stopping voltages to the millivolt,
// "未达到" for a curve that never stops, and what the fitted line says once there is one.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "notebook/fit.h"
#include "notebook/results_text.h"
#include "sample_runs.h"

namespace {

using lab::notebook::ApertureAnalysis;
using lab::notebook::ResultsRow;
using lab::notebook::ResultsTable;
using lab::notebook::Run;
namespace samples = lab::notebook::samples;

using Texts = std::vector<std::string>;

// Analyses the larger aperture first and then the smaller one, which is why rows[0] is the larger
// aperture and rows[1] the smaller.
ResultsTable resultsOf(const Run& run) {
    const std::array<ApertureAnalysis, 2> apertures = {
        lab::notebook::analyseAperture(run, lab::notebook::Aperture::Larger),
        lab::notebook::analyseAperture(run, lab::notebook::Aperture::Smaller)};
    return lab::notebook::resultsTable(apertures);
}

// The noLine text of an aperture that has no fitted line, as with no stopping voltage or just one.
// A row with a line leaves noLine empty.
constexpr const char* kNoLine = "需要两条达到截止电压的曲线";

struct ResultsCase {
    const char* name;
    std::function<Run()> run;
    ResultsRow larger;
    ResultsRow smaller;
};
// Prints only the case name, so gtest does not fall back to dumping the case's bytes,
// std::function included.
void PrintTo(const ResultsCase& c, std::ostream* os) { *os << c.name; }

class Results : public testing::TestWithParam<ResultsCase> {};

TEST_P(Results, ReadAsTheStudentWouldWriteThem) {
    const ResultsTable table = resultsOf(GetParam().run());
    EXPECT_EQ(table.headers,
              (Texts{"光阑", "U₀ 365 nm", "U₀ 405 nm", "U₀ 436 nm", "U₀ 546 nm", "U₀ 577 nm",
                     "普朗克常数 h", "逸出功 W", "截止频率 ν₀", "与 6.626 × 10⁻³⁴ J s 相差"}));
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[0], GetParam().larger);
    EXPECT_EQ(table.rows[1], GetParam().smaller);
}

// An aperture with no readings: a dash for each of the five filters and no fit cells at all.
const ResultsRow kLargerUnmeasured{"大光阑", {"—", "—", "—", "—", "—"}, kNoLine};
const ResultsRow kSmallerUnmeasured{"小光阑", {"—", "—", "—", "—", "—"}, kNoLine};

// In TwoStops h comes out as 5.31 × 10⁻³⁴ J s, and (5.31 − 6.626) / 6.626 ≈ -19.9 %, shown as -20
// %. With only two points the h cell carries a note where an error would go.
INSTANTIATE_TEST_SUITE_P(
    Notebooks, Results,
    testing::Values(
        ResultsCase{"Empty", [] { return Run{}; }, kLargerUnmeasured, kSmallerUnmeasured},
        ResultsCase{"OnePoint",
                    samples::onePoint,
                    {"大光阑", {"—", "—", "未达到", "—", "—"}, kNoLine},
                    kSmallerUnmeasured},
        // h = e × 1 V / (ν₃₆₅ − ν₅₇₇); W = 1.5 V − h ν₃₆₅ / e; ν₀ = W / h.
        ResultsCase{"TwoStops",
                    samples::twoStops,
                    {"大光阑",
                     {"−1.500 V", "—", "—", "—", "−0.500 V",
                      "5.31 × 10⁻³⁴ J s（三点起给出误差）", "1.22 eV", "3.69 × 10¹⁴ Hz", "-20 %"},
                     ""},
                    {"小光阑", {"—", "—", "未达到", "—", "—"}, kNoLine}}),
    [](const testing::TestParamInfo<ResultsCase>& p) { return std::string(p.param.name); });

// cells[2] is the 436 nm stop, halfway between -1.5 V at -1e-9 A and -0.5 V at 1e-9 A. From three
// stops, h (cell 5) and W (cell 6) gain a ± error and drop the note, while ν₀ (cell 7) has no
// error.
TEST(Results, FromThreeStopsHAndTheWorkFunctionCarryTheirErrors) {
    const ResultsTable table = resultsOf(samples::threeStops());
    ASSERT_EQ(table.rows.size(), 2U);
    const ResultsRow& larger = table.rows[0];
    EXPECT_TRUE(larger.noLine.empty());
    ASSERT_EQ(larger.cells.size(), 9U);
    EXPECT_EQ(larger.cells[2], "−1.000 V");
    for (const std::size_t withError : {5U, 6U}) {
        EXPECT_NE(larger.cells[withError].find(" ± "), std::string::npos) << larger.cells[withError];
    }
    EXPECT_EQ(larger.cells[5].find("三点起"), std::string::npos) << "no note once there is an error";
    EXPECT_EQ(larger.cells[7].find(" ± "), std::string::npos) << "ν₀ without an error";
}

}  // namespace
