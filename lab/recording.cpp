/*
 * Turns what the bench shows into notebook rows, and writes one down by itself after voltage
 * steps. readingOnShow and measurementOnShow both read the lit readouts, the knob's mark (markOf)
 * and the light on the tube, then build the row through rowOnShow. They differ in the row kind
 * they give and in which bench states give nothing. Recording keeps the sink and a pending-step
 * flag: voltageStepped raises the flag, and afterTick, called once the tick has refreshed the
 * readouts, lowers it and hands any measurement to the sink. setSink lowers the flag, so a step
 * taken before the sink changed is never written.
 */
#include "lab/recording.h"

#include <utility>

#include "scene/form2_catalogue.h"
#include "tester/knob_marks.h"
#include "tester/photocurrent.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

// The knob's mark as the bench shows it: a calibrate or zero mark, a decade, or none of them while
// the close-up is shut.
struct Mark {
    // markOf sets at most one of calibrate, zero and decade; all three unset means the close-up is
    // shut.
    bool calibrate = false;
    bool zero = false;
    std::optional<int> decade;  // k of ×10^-k
};

// With no knob position the Mark stays all unset, and kindOf then gives a manual measurement with
// no decade.
Mark markOf(const Scene& bench) {
    const std::optional<int> position = knobPosition(bench);
    Mark mark;
    if (!position) {
        return mark;
    }
    const KnobMark& shown = knobMark(*position);
    switch (shown.kind) {
        case MarkKind::Calibrate: mark.calibrate = true; break;
        case MarkKind::Zero: mark.zero = true; break;
        case MarkKind::Decade: mark.decade = shown.decade; break;
    }
    return mark;
}

// The aperture fitted, when exactly one is.
notebook::Aperture fittedAperture(const LightOnTube& light) {
    // Equal flags mean both apertures are fitted or neither is, and either case gives None.
    if (light.larger == light.smaller) {
        return notebook::Aperture::None;
    }
    return light.larger ? notebook::Aperture::Larger : notebook::Aperture::Smaller;
}

// The filter fitted, when exactly one is.
notebook::Filter fittedFilter(const LightOnTube& light) {
    struct Fitting {
        bool LightOnTube::*shown;
        notebook::Filter filter;
    };
    constexpr Fitting kFilters[] = {
        {&LightOnTube::nm365, notebook::Filter::Line365},
        {&LightOnTube::nm405, notebook::Filter::Line405},
        {&LightOnTube::nm436, notebook::Filter::Line436},
        {&LightOnTube::nm546, notebook::Filter::Line546},
        {&LightOnTube::nm577, notebook::Filter::Line577},
    };
    // Every shown filter is counted, so two fitted filters, say 365 and 405, give a count of 2 and
    // None, not the last one seen.
    notebook::Filter fitted = notebook::Filter::None;
    int count = 0;
    for (const Fitting& f : kFilters) {
        // Reads the flag through the member pointer stored in the table row.
        if (light.*(f.shown)) {
            fitted = f.filter;
            ++count;
        }
    }
    return count == 1 ? fitted : notebook::Filter::None;
}

// Light reaches the tube as the phototube sees it: through the lamp's open cover, one aperture
// and one filter.
bool reachesTube(const LightOnTube& light) {
    return light.lampLit && light.coverOff && fittedAperture(light) != notebook::Aperture::None &&
           fittedFilter(light) != notebook::Filter::None;
}

// Both readouts must be visible; if either is dark there is no row.
bool readoutsLit(const Scene& bench) {
    return bench.isVisible(form2::Text1) && bench.isVisible(form2::Text2);
}

// The order of checks matters: calibrate and zero come before decade, and with no decade the case
// falls through to a manual measurement even when no light reaches the tube.
notebook::RowKind kindOf(const Mark& mark, bool lightOnTube) {
    if (mark.calibrate) {
        return notebook::RowKind::ManualCalibrate;
    }
    if (mark.zero) {
        return notebook::RowKind::ManualZero;
    }
    if (mark.decade && !lightOnTube) {
        return notebook::RowKind::ManualDark;
    }
    return notebook::RowKind::ManualMeasurement;
}

// The readouts' texts in a row, with their numbers read from them.
std::optional<notebook::Row> rowOnShow(const Scene& bench, std::int64_t time,
                                       const LightOnTube& light, std::optional<int> decade,
                                       notebook::RowKind kind) {
    notebook::Row row;
    row.time = time;
    row.filter = fittedFilter(light);
    row.aperture = fittedAperture(light);
    row.decade = decade;
    // Text2 holds the voltage and Text1 the current.
    row.voltageText = bench.text(form2::Text2);
    row.currentText = bench.text(form2::Text1);
    row.kind = kind;
    // withReadoutNumbers returns an optional row, so a readout it cannot read as a number can
    // still leave no row.
    return notebook::withReadoutNumbers(std::move(row));
}

}  // namespace

std::optional<notebook::Row> readingOnShow(const Scene& bench, std::int64_t time) {
    if (!readoutsLit(bench)) {
        return std::nullopt;
    }
    const LightOnTube light = lightOnTube(bench);
    const Mark mark = markOf(bench);
    // The kind is chosen from the mark and from whether light reaches the tube; the decade is
    // passed on as shown.
    return rowOnShow(bench, time, light, mark.decade, kindOf(mark, reachesTube(light)));
}

std::optional<notebook::Row> measurementOnShow(const Scene& bench, std::int64_t time) {
    const LightOnTube light = lightOnTube(bench);
    const Mark mark = markOf(bench);
    // A measurement needs all three: lit readouts, a decade mark and light through one aperture
    // and one filter.
    if (!readoutsLit(bench) || !mark.decade || !reachesTube(light)) {
        return std::nullopt;
    }
    return rowOnShow(bench, time, light, mark.decade, notebook::RowKind::Measurement);
}

void Recording::setSink(ReadingSink* sink) {
    m_sink = sink;
    // Lowering the flag here means a step made under the old sink is not written to the new one.
    m_stepWaiting = false;
}

// Only raises the flag while there is a sink; several steps before a tick leave one flag, so they
// make one reading.
void Recording::voltageStepped() { m_stepWaiting = m_sink != nullptr; }

void Recording::afterTick(const Scene& bench) {
    if (!m_stepWaiting || m_sink == nullptr) {
        return;
    }
    // Lowered before reading, so each raised flag yields at most one row, whether or not the bench
    // shows a measurement.
    m_stepWaiting = false;
    // The row is stamped with the sink's own time, taken at the tick, not at the step.
    if (const std::optional<notebook::Row> row = measurementOnShow(bench, m_sink->now())) {
        m_sink->automaticReading(*row);
    }
}

}  // namespace lab
