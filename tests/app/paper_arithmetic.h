// A student's own arithmetic on the readings, done as on paper: the results the program works out
// are checked against it, never against the program's own sums.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct Reading {
    double volts;
    double current;  // the readout as shown, or times its decade
};

// The voltage where the current, read in rising voltage, first reaches zero: between the two
// readings around it, on the straight line through them. None when it never does.
inline std::optional<double> stoppingVoltage(const std::vector<Reading>& readings) {
    for (std::size_t i = 1; i < readings.size(); ++i) {
        const Reading& below = readings[i - 1];
        const Reading& above = readings[i];
        if (below.current < 0 && above.current >= 0) {
            return below.volts +
                   (above.volts - below.volts) * (-below.current) / (above.current - below.current);
        }
    }
    return std::nullopt;
}

// Least-squares slope of y against x.
inline double slope(const std::vector<double>& x, const std::vector<double>& y) {
    const auto n = static_cast<double>(x.size());
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}
