/*
 * Builds an HTML table of the notebook's analysis, one row per aperture. Each row gives the
 * stopping voltage for each of five filter lines in a fixed column order. It then gives the fitted
 * Planck constant, work function, threshold frequency and deviation in percent. A row without a
 * fit fills the four result columns with one note. Values come from the notebook's formatters and
 * are escaped before going into the HTML.
 */
#include "app/analysis_text.h"

#include <array>
#include <optional>
#include <string>

#include "notebook/value_text.h"

namespace {

using lab::notebook::Filter;

// Column order of the table; the header and each row walk this same array, so the cells line up.
constexpr std::array<Filter, 5> kFilters = {Filter::Line365, Filter::Line405, Filter::Line436,
                                            Filter::Line546, Filter::Line577};
// Stopping voltages to the millivolt: the readings step by 10 mV, the crossing lies between two.
constexpr int kVoltDecimals = 3;
constexpr int kDigitsWithoutError = 3;
constexpr int kDeviationDigits = 2;

const QString kNotMeasured = QStringLiteral("—");
const QString kNotReached = QStringLiteral("未达到");
const QString kNeedsTwoLines = QStringLiteral("需要两条达到截止电压的曲线");
const QString kNoErrorYet = QStringLiteral("（三点起给出误差）");

// Escaping keeps formatted values from being read as markup.
QString text(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

QString apertureName(lab::notebook::Aperture aperture) {
    return aperture == lab::notebook::Aperture::Smaller ? QStringLiteral("小光阑")
                                                        : QStringLiteral("大光阑");
}

// Three decimals with a typographic minus sign: -0.4567 becomes "−0.457 V".
QString volts(double value) {
    QString number = QString::number(value, 'f', kVoltDecimals);
    if (number.startsWith(QLatin1Char('-'))) {
        number.replace(0, 1, QStringLiteral("−"));
    }
    return number + QStringLiteral(" V");
}

// A filter absent from the aperture's lines shows the not-measured mark; a line present without a
// stopping voltage shows the not-reached text.
QString stoppingCell(const lab::notebook::ApertureAnalysis& a, Filter filter) {
    for (const lab::notebook::StoppingLine& line : a.lines) {
        if (line.filter == filter) {
            return line.stoppingVolts ? volts(*line.stoppingVolts) : kNotReached;
        }
    }
    return kNotMeasured;
}

// With an error the notebook's value-with-uncertainty form is used; without one, three significant
// digits.
QString valueCell(double value, const std::optional<double>& error, const char* unit) {
    if (error) {
        return text(lab::notebook::withUncertainty(value, *error, unit));
    }
    return text(lab::notebook::withSignificantDigits(value, kDigitsWithoutError, unit));
}

QString cell(const QString& content) { return QStringLiteral("<td>%1</td>").arg(content); }

}  // namespace

QString analysisHtml(std::span<const lab::notebook::ApertureAnalysis> apertures) {
    QString html = QStringLiteral(
        "<table cellspacing='0' cellpadding='3' border='0'><tr>"
        "<th align='left'>光阑</th>");
    for (const Filter f : kFilters) {
        html += QStringLiteral("<th>U₀ %1 nm</th>").arg(*lab::notebook::wavelengthNm(f));
    }
    html += QStringLiteral(
        "<th>普朗克常数 h</th><th>逸出功 W</th><th>截止频率 ν₀</th>"
        "<th>与 6.626 × 10⁻³⁴ J s 相差</th></tr>");
    for (const lab::notebook::ApertureAnalysis& a : apertures) {
        html += QStringLiteral("<tr><td><b>%1</b></td>").arg(apertureName(a.aperture));
        for (const Filter f : kFilters) {
            html += cell(stoppingCell(a, f));
        }
        // Without a fit, one cell spans the four result columns and the row ends early.
        if (!a.fit) {
            html += QStringLiteral("<td colspan='4'>%1</td></tr>").arg(kNeedsTwoLines);
            continue;
        }
        const lab::notebook::PlanckFit& fit = *a.fit;
        // The note follows the Planck constant only while it has no error.
        html += cell(valueCell(fit.planck, fit.planckError, "J s") +
                     (fit.planckError ? QString() : kNoErrorYet));
        html += cell(valueCell(fit.workFunctionEv, fit.workFunctionEvError, "eV"));
        // A fit without a threshold frequency shows the not-measured mark.
        html += cell(fit.thresholdHz ? valueCell(*fit.thresholdHz, std::nullopt, "Hz")
                                     : kNotMeasured);
        html += cell(text(lab::notebook::withSignificantDigits(fit.deviationPercent,
                                                               kDeviationDigits, "%")));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}
