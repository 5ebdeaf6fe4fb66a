// A few runs as a student's notebook may hold them, for the charts', the results' and the
// spreadsheets' tests.
#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

#include "notebook/records.h"

namespace lab::notebook::samples {

inline Row reading(Filter filter, Aperture aperture, double volts, double amperes) {
    return Row{.time = 1'765'000'000,
               .filter = filter,
               .aperture = aperture,
               .decade = 7,
               .voltageText = "v",
               .volts = volts,
               .currentText = "i",
               .amperes = amperes,
               .kind = RowKind::Measurement};
}

inline Run runOf(std::initializer_list<Row> rows) { return Run{.start = 1'765'000'000, .rows = rows}; }

// One reading, the 436 nm line through the larger aperture below its stopping voltage.
inline Run onePoint() { return runOf({reading(Filter::Line436, Aperture::Larger, -1.2, -3e-9)}); }

// Through the larger aperture the 365 nm curve crosses zero at -1.5 V and the 577 nm curve at
// -0.5 V; through the smaller one the 436 nm curve never does.
inline Run twoStops() {
    return runOf({reading(Filter::Line365, Aperture::Larger, -2.0, -1e-9),
                  reading(Filter::Line365, Aperture::Larger, -1.0, 1e-9),
                  reading(Filter::Line577, Aperture::Larger, -1.0, -1e-9),
                  reading(Filter::Line577, Aperture::Larger, 0.0, 1e-9),
                  reading(Filter::Line436, Aperture::Smaller, -1.0, -2e-9),
                  reading(Filter::Line436, Aperture::Smaller, -0.5, -1e-9)});
}

// twoStops with a third stop through the larger aperture, 436 nm at -1.0 V: a fit with errors.
inline Run threeStops() {
    Run run = twoStops();
    run.rows.push_back(reading(Filter::Line436, Aperture::Larger, -1.5, -1e-9));
    run.rows.push_back(reading(Filter::Line436, Aperture::Larger, -0.5, 1e-9));
    return run;
}

// Three readings of three kinds, as a spreadsheet receives them: a measurement, a calibration
// without filter, aperture or multiplier (no current in amperes), a dark reading.
inline Run threeKinds() {
    return Run{.start = 1'714'543'380,
               .rows = {
                   {1'714'543'387, Filter::Line365, Aperture::Larger, 5, "-1.7", -1.7, "-0.0017",
                    -1.7e-8, RowKind::Measurement},
                   {1'714'543'400, Filter::None, Aperture::None, std::nullopt, ".00", 0.0, "-100",
                    std::nullopt, RowKind::ManualCalibrate},
                   {1'714'543'401, Filter::Line577, Aperture::Smaller, 7, "1.5", 1.5, "2.5E-08",
                    2.5e-15, RowKind::ManualDark},
               }};
}

}  // namespace lab::notebook::samples
