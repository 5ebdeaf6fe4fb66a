/*
 * Builds the notebook's results table from each aperture's analysis. The headers are the aperture
 * column, one stopping-voltage column per filter in kFilters order, then the four fit columns.
 * Each row gets one stopping-voltage cell per filter, then either the four fit cells or, when the
 * aperture has no fit, the noLine text in their place. All numbers are turned into text through
 * the value_text helpers.
 */
#include "notebook/results_text.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "notebook/plain_numbers.h"
#include "notebook/value_text.h"
#include "numbers/numbers.h"

namespace lab::notebook {
namespace {

// Both the header loop and each row's cell loop walk this same array, which is what keeps every
// cell under its own filter's column.
constexpr std::array<Filter, 5> kFilters = {Filter::Line365, Filter::Line405, Filter::Line436,
                                            Filter::Line546, Filter::Line577};
// Stopping voltages to the millivolt: the readings step by 10 mV, the crossing lies between two.
constexpr int kVoltDecimals = 3;
constexpr int kDigitsWithoutError = 3;
constexpr int kDeviationDigits = 2;
constexpr std::size_t kVoltsRoom = 64;

constexpr std::string_view kApertureHeader = "光阑";
constexpr std::string_view kStopHeader = "U₀ ";
constexpr std::array<std::string_view, 4> kFitHeaders = {"普朗克常数 h", "逸出功 W", "截止频率 ν₀",
                                                         "与 6.626 × 10⁻³⁴ J s 相差"};
constexpr std::string_view kNotMeasured = "—";
constexpr std::string_view kNotReached = "未达到";
constexpr std::string_view kNeedsTwoLines = "需要两条达到截止电压的曲线";
constexpr std::string_view kNoErrorYet = "（三点起给出误差）";

// When fixedText gives no text, the not-measured dash is shown instead. withMinusSign turns a
// leading '-' into a typographic minus, so -1.72 becomes "−1.720 V".
std::string volts(double value) {
    return withMinusSign(numbers::fixedText(value, kVoltDecimals, kVoltsRoom)
                             .value_or(std::string(kNotMeasured))) +
           " V";
}

// Takes the first line for the filter. A line with no stopping voltage reads as not reached, while
// a filter with no line at all reads as not measured, so the two cases stay apart.
std::string stoppingCell(const ApertureAnalysis& a, Filter filter) {
    for (const StoppingLine& line : a.lines) {
        if (line.filter == filter) {
            return line.stoppingVolts ? volts(*line.stoppingVolts) : std::string(kNotReached);
        }
    }
    return std::string(kNotMeasured);
}

// With an error, withUncertainty rounds the value to the error's last digit. Without one, the
// value keeps kDigitsWithoutError significant digits.
std::string valueCell(double value, const std::optional<double>& error, std::string_view unit) {
    return error ? withUncertainty(value, *error, unit)
                 : withSignificantDigits(value, kDigitsWithoutError, unit);
}

}  // namespace

ResultsTable resultsTable(std::span<const ApertureAnalysis> apertures) {
    ResultsTable table;
    table.headers.emplace_back(kApertureHeader);
    for (const Filter f : kFilters) {
        table.headers.push_back(std::string(kStopHeader) + integerText(*wavelengthNm(f)) + " nm");
    }
    table.headers.insert(table.headers.end(), kFitHeaders.begin(), kFitHeaders.end());
    for (const ApertureAnalysis& a : apertures) {
        ResultsRow row;
        row.aperture = apertureName(a.aperture);
        for (const Filter f : kFilters) {
            row.cells.push_back(stoppingCell(a, f));
        }
        // A row without a fit keeps only its five stopping-voltage cells, and noLine stands for
        // the last four.
        if (!a.fit) {
            row.noLine = kNeedsTwoLines;
            table.rows.push_back(std::move(row));
            continue;
        }
        const PlanckFit& fit = *a.fit;
        // When h has no standard error yet, a note is appended to the same cell.
        row.cells.push_back(valueCell(fit.planck, fit.planckError, "J s") +
                            (fit.planckError ? std::string() : std::string(kNoErrorYet)));
        row.cells.push_back(valueCell(fit.workFunctionEv, fit.workFunctionEvError, "eV"));
        // The threshold frequency is optional and is never shown with an error.
        row.cells.push_back(fit.thresholdHz ? valueCell(*fit.thresholdHz, std::nullopt, "Hz")
                                            : std::string(kNotMeasured));
        row.cells.push_back(withSignificantDigits(fit.deviationPercent, kDeviationDigits, "%"));
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace lab::notebook
