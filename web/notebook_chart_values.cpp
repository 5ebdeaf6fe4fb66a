/*
 * Turns the notebook's chart data into plain JavaScript objects through emscripten::val, and
 * writes the stops chart as text with one sentence per aperture. figureOf builds the axes, series,
 * lines and legend in that order. Small anonymous helpers each convert one piece: enums become
 * lowercase names, and colours become hex text through colourHex. stopsAlternative pairs analysis
 * i with results row i.
 */
#include "notebook_chart_values.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "notebook/value_text.h"

namespace labweb {
namespace {

using emscripten::val;

val text(std::string_view s) { return val(std::string(s)); }

// The switch covers each listed style; any other value falls through to "solid".
const char* lineStyleName(lab::notebook::LineStyle style) {
    switch (style) {
        case lab::notebook::LineStyle::None: return "none";
        case lab::notebook::LineStyle::Solid: return "solid";
        case lab::notebook::LineStyle::Dashed: return "dashed";
    }
    return "solid";
}

// Every marker other than Square is named "circle".
const char* markerName(lab::notebook::Marker marker) {
    return marker == lab::notebook::Marker::Square ? "square" : "circle";
}

val colourOf(lab::notebook::ChartColour colour) { return text(lab::notebook::colourHex(colour)); }

val chartPoint(const lab::notebook::ChartPoint& p) {
    val o = val::object();
    o.set("x", p.x);
    o.set("y", p.y);
    return o;
}

// The ticks and their labels come from axis.ticks() and axis.label, so the page draws the values
// and texts the laboratory chose instead of computing its own.
val axisOf(const lab::notebook::AxisScale& axis, const std::string& title) {
    val o = val::object();
    o.set("min", axis.min);
    o.set("max", axis.max);
    o.set("title", text(title));
    val ticks = val::array();
    for (const double t : axis.ticks()) {
        val tick = val::object();
        tick.set("value", t);
        tick.set("label", text(axis.label(t)));
        ticks.call<void>("push", tick);
    }
    o.set("ticks", ticks);
    return o;
}

}  // namespace

val figureOf(const lab::notebook::ChartFigure& figure) {
    val o = val::object();
    o.set("title", text(figure.title));
    o.set("x", axisOf(figure.x, figure.xTitle));
    o.set("y", axisOf(figure.y, figure.yTitle));
    // The empty text is sent only when figure.empty() holds; otherwise an empty string goes
    // across.
    o.set("emptyText", text(figure.empty() ? figure.emptyText : std::string()));
    val series = val::array();
    for (const lab::notebook::ChartSeries& s : figure.series) {
        val one = val::object();
        one.set("name", text(s.name));
        one.set("colour", colourOf(s.colour));
        one.set("marker", val(markerName(s.marker)));
        one.set("filled", s.filled);
        one.set("line", val(lineStyleName(s.line)));
        val points = val::array();
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            val p = chartPoint(s.points[i]);
            // pointColours may be shorter than points, and points past its end take the series
            // colour: with 5 points and 3 point colours, points 3 and 4 use s.colour.
            p.set("colour", colourOf(i < s.pointColours.size() ? s.pointColours[i] : s.colour));
            points.call<void>("push", p);
        }
        one.set("points", points);
        series.call<void>("push", one);
    }
    o.set("series", series);
    val lines = val::array();
    for (const lab::notebook::ChartLine& l : figure.lines) {
        val one = val::object();
        one.set("name", text(l.name));
        one.set("colour", colourOf(l.colour));
        one.set("style", val(lineStyleName(l.style)));
        one.set("from", chartPoint(l.from));
        one.set("to", chartPoint(l.to));
        lines.call<void>("push", one);
    }
    o.set("lines", lines);
    val legend = val::array();
    for (const lab::notebook::LegendEntry& e : figure.legend()) {
        val one = val::object();
        one.set("name", text(e.name));
        one.set("colour", colourOf(e.colour));
        one.set("line", val(lineStyleName(e.line)));
        // An entry without a marker sends "" and never consults e.shape.
        one.set("marker", e.marker ? val(markerName(e.shape)) : val(""));
        one.set("filled", e.filled);
        legend.call<void>("push", one);
    }
    o.set("legend", legend);
    return o;
}

std::string stopsAlternative(std::span<const lab::notebook::ApertureAnalysis> analyses,
                             const lab::notebook::ResultsTable& results) {
    // Slope and intercept are both written to this many significant digits.
    constexpr int kLineDigits = 4;
    constexpr std::size_t kPlanckCell = 5;  // after the five stopping voltages
    std::string said;
    // The loop stops at the shorter of the two sequences, so extra analyses or extra rows are
    // ignored.
    for (std::size_t i = 0; i < analyses.size() && i < results.rows.size(); ++i) {
        const lab::notebook::ResultsRow& row = results.rows[i];
        said += row.aperture + "：";
        // A line is written only when there is a fit and the row has a cell at kPlanckCell. The
        // intercept's sign is written apart from its absolute value, so an intercept of −1.5
        // becomes "− " followed by the text for 1.5.
        if (const auto& fit = analyses[i].fit; fit && row.cells.size() > kPlanckCell) {
            said += "拟合直线 |U₀| = " +
                    lab::notebook::withSignificantDigits(fit->line.slope, kLineDigits, "V/Hz") +
                    " × ν " + (fit->line.intercept < 0 ? "− " : "+ ") +
                    lab::notebook::withSignificantDigits(std::abs(fit->line.intercept), kLineDigits,
                                                         "V") +
                    "，h = " + row.cells[kPlanckCell] + "。";
        } else {
            // Without a fit or that cell, the row's own noLine text stands in its place.
            said += row.noLine + "。";
        }
    }
    return said;
}

}  // namespace labweb
