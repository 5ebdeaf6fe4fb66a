#include "notebook/records.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "notebook/plain_numbers.h"
#include "notebook/utf8.h"

namespace lab::notebook {
namespace {

struct FilterLine {
    Filter filter;
    int nanometres;
};

constexpr FilterLine kFilterLines[] = {
    {Filter::Line365, 365}, {Filter::Line405, 405}, {Filter::Line436, 436},
    {Filter::Line546, 546}, {Filter::Line577, 577},
};

constexpr double kCentivoltsPerVolt = 100.0;
// The powers of ten a readout's text may carry, either way: beyond them only zero is finite.
constexpr std::int64_t kMaxReadoutExponent = 1000;

bool isKnown(Filter filter) { return filter == Filter::None || wavelengthNm(filter).has_value(); }

bool isKnown(Aperture aperture) {
    return aperture == Aperture::None || aperture == Aperture::Larger ||
           aperture == Aperture::Smaller;
}

bool isKnown(RowKind kind) {
    switch (kind) {
        case RowKind::Measurement:
        case RowKind::ManualDark:
        case RowKind::ManualZero:
        case RowKind::ManualCalibrate:
        case RowKind::ManualMeasurement:
            return true;
    }
    return false;
}

// The power of ten a readout text writes after its "E" ("-07", "+15"); none when it is no whole
// number or lies beyond what a readout can show. Read as a whole number first, so that no power
// is ever worked out from a huge exponent.
std::optional<std::int64_t> readoutPower(std::string_view power) {
    if (power.starts_with('+')) {
        power.remove_prefix(1);
    }
    const std::optional<std::int64_t> read = wholeNumber(power);
    if (!read || *read < -kMaxReadoutExponent || *read > kMaxReadoutExponent) {
        return std::nullopt;
    }
    return read;
}

// A text that starts as a number and goes on with a power of ten ("-1.7E-07") must read as a
// finite number whose power lies within the readout's range. "0E-2000" is zero to the C++
// library, but no readout shows it: the student typed it, and the notebook does not take it.
// A text that starts as no number at all has no power to judge.
bool hasAReadoutsPower(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos || !finiteNumber(text.substr(0, e))) {
        return true;
    }
    return readoutPower(text.substr(e + 1)).has_value() && finiteNumber(text).has_value();
}

// The decimal number a readout shows, times 10^-k, rounded once: the readout's own exponent,
// if it has one ("-1.7E-07"), less k, read together with its digits. "-0.7" at k = 7 reads as
// "-0.7e-7", the double nearest -7e-8, where -0.7 / 1e7 would land beside it.
std::optional<double> scaledReading(std::string_view text, int k) {
    const std::size_t e = text.find_first_of("eE");
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        const std::optional<std::int64_t> power = readoutPower(text.substr(e + 1));
        if (!power) {
            return std::nullopt;
        }
        exponent = *power;
    }
    return finiteNumber(std::string(text.substr(0, e)) + "e" + integerText(exponent - k));
}

}  // namespace

std::optional<int> wavelengthNm(Filter filter) {
    for (const FilterLine& line : kFilterLines) {
        if (line.filter == filter) {
            return line.nanometres;
        }
    }
    return std::nullopt;
}

std::optional<Filter> filterForWavelength(int nanometres) {
    for (const FilterLine& line : kFilterLines) {
        if (line.nanometres == nanometres) {
            return line.filter;
        }
    }
    return std::nullopt;
}

std::string_view apertureName(Aperture aperture) {
    switch (aperture) {
        case Aperture::Larger: return "大光阑";
        case Aperture::Smaller: return "小光阑";
        case Aperture::None: break;
    }
    return {};
}

bool isMeasurement(RowKind kind) {
    return kind == RowKind::Measurement || kind == RowKind::ManualMeasurement;
}

bool isValidRow(const Row& row) {
    const bool decadeInRange =
        !row.decade || (*row.decade >= kFirstDecade && *row.decade <= kLastDecade);
    return isKnown(row.filter) && isKnown(row.aperture) && isKnown(row.kind) && decadeInRange &&
           row.decade.has_value() == row.amperes.has_value() && std::isfinite(row.volts) &&
           (!row.amperes || std::isfinite(*row.amperes)) && isReadoutText(row.voltageText) &&
           isReadoutText(row.currentText) && hasAReadoutsPower(row.voltageText) &&
           hasAReadoutsPower(row.currentText);
}

std::optional<Row> withReadoutNumbers(Row row) {
    const std::optional<double> volts = finiteNumber(row.voltageText);
    if (!volts) {
        return std::nullopt;
    }
    row.volts = *volts;
    row.amperes.reset();
    if (row.decade) {
        const std::optional<double> reading = finiteNumber(row.currentText);
        if (!reading || *row.decade < kFirstDecade || *row.decade > kLastDecade) {
            return std::nullopt;
        }
        row.amperes = scaledReading(row.currentText, *row.decade);
        if (!row.amperes) {
            return std::nullopt;
        }
    }
    if (!isValidRow(row)) {
        return std::nullopt;
    }
    return row;
}

std::int64_t centivolts(double volts) {
    return static_cast<std::int64_t>(std::llround(volts * kCentivoltsPerVolt));
}

bool Notebook::operator==(const Notebook& other) const {
    return m_runs == other.m_runs && m_autoRecord == other.m_autoRecord;
}

void Notebook::startRun(std::int64_t time) {
    m_runs.push_back(Run{.start = time, .rows = {}});
    m_places.emplace();
}

void Notebook::clear() {
    m_runs.clear();
    m_places.emplace();
}

std::optional<Notebook::Place> Notebook::placeOf(const Row& row) {
    if (!isMeasurement(row.kind)) {
        return std::nullopt;
    }
    return Place{.filter = row.filter, .aperture = row.aperture, .centivolts = centivolts(row.volts)};
}

Run& Notebook::latestRun(std::int64_t timeIfNone) {
    if (m_runs.empty()) {
        startRun(timeIfNone);
    }
    return m_runs.back();
}

std::map<Notebook::Place, std::size_t>& Notebook::placesInLatestRun() {
    if (!m_places) {
        m_places.emplace();
        for (std::size_t i = 0; !m_runs.empty() && i < m_runs.back().rows.size(); ++i) {
            if (const std::optional<Place> place = placeOf(m_runs.back().rows[i])) {
                (*m_places)[*place] = i;
            }
        }
    }
    return *m_places;
}

void Notebook::placed(const Row& row) {
    if (const std::optional<Place> place = placeOf(row)) {
        placesInLatestRun()[*place] = m_runs.back().rows.size() - 1;
    }
}

std::optional<Recorded> Notebook::record(const Row& row) {
    if (!isValidRow(row)) {
        return std::nullopt;
    }
    Run& run = latestRun(row.time);
    if (row.kind == RowKind::Measurement) {
        const std::map<Place, std::size_t>& places = placesInLatestRun();
        const auto earlier = places.find(*placeOf(row));
        if (earlier != places.end()) {
            // The place stays the row's: the reading is a measurement at the same.
            run.rows[earlier->second] = row;
            return Recorded{.row = earlier->second, .replaced = true};
        }
    }
    run.rows.push_back(row);
    placed(row);
    return Recorded{.row = run.rows.size() - 1, .replaced = false};
}

bool Notebook::append(const Row& row) {
    if (!isValidRow(row)) {
        return false;
    }
    latestRun(row.time).rows.push_back(row);
    placed(row);
    return true;
}

bool Notebook::removeRow(std::size_t run, std::size_t row) {
    if (run >= m_runs.size() || row >= m_runs[run].rows.size()) {
        return false;
    }
    auto& rows = m_runs[run].rows;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
    if (run + 1 == m_runs.size()) {
        // The rows after it moved up: gathered again at the next reading.
        m_places.reset();
    }
    return true;
}

}  // namespace lab::notebook
