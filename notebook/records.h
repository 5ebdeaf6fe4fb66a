// The lab notebook: the student's runs of readings, and whether the bench writes them itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lab::notebook {

// The colour filter in front of the phototube, named by its mercury line.
enum class Filter { None, Line365, Line405, Line436, Line546, Line577 };

// The aperture fitted to the dark box's window.
enum class Aperture { None, Larger, Smaller };

// How a row came into the notebook.
enum class RowKind {
    Measurement,        // written by the bench itself while automatic recording is on
    ManualDark,         // the dark current, written by the student
    ManualZero,         // the current readout at the knob's zero mark
    ManualCalibrate,    // the current readout at the knob's calibrate mark
    ManualMeasurement,  // a measurement the student wrote down
};

// The current multiplier's decades: the knob at k multiplies the readout by 10^-k.
inline constexpr int kFirstDecade = 1;
inline constexpr int kLastDecade = 7;

// The filter's nominal wavelength in nanometres (365 for Line365); none for Filter::None.
[[nodiscard]] std::optional<int> wavelengthNm(Filter filter);
// The filter for a nominal wavelength; none when no filter has it.
[[nodiscard]] std::optional<Filter> filterForWavelength(int nanometres);

// The aperture's name as the notebook shows it: "大光阑", "小光阑"; nothing for Aperture::None.
[[nodiscard]] std::string_view apertureName(Aperture aperture);

// A measurement is a reading of the tube's current: written automatically or by hand.
[[nodiscard]] bool isMeasurement(RowKind kind);

// One reading. Times are whole seconds since 1970-01-01T00:00:00Z (UTC).
struct Row {
    std::int64_t time = 0;
    Filter filter = Filter::None;
    Aperture aperture = Aperture::None;
    std::optional<int> decade;  // k of ×10^-k; none when the knob is at its zero or calibrate mark
    std::string voltageText;    // the voltage readout as shown, e.g. "-1.7"
    double volts = 0.0;         // the same voltage as a number
    std::string currentText;    // the current readout as shown, e.g. "-0.0017"
    std::optional<double> amperes;  // the readout's number × 10^-k; none exactly when the decade is
    RowKind kind = RowKind::Measurement;

    bool operator==(const Row&) const = default;
};

// A row the notebook accepts: known filter, aperture and kind; a decade from 1 to 7 with a current
// in amperes, or neither; finite numbers; readout texts of valid UTF-8 without control characters,
// and where a text is a number with a power of ten ("-1.7E-07"), a finite one whose power lies
// within ±1000 (not "0E-2000", not "1E+400").
[[nodiscard]] bool isValidRow(const Row& row);

// The row with its numbers taken from its readout texts: the volts from the voltage text, and
// with a decade the amperes from the current text divided by 10^k. None when a text that is
// needed does not read as a finite number, or the row is not valid.
[[nodiscard]] std::optional<Row> withReadoutNumbers(Row row);

// A voltage rounded to whole centivolts: two readings are at the same voltage exactly when these
// are equal.
[[nodiscard]] std::int64_t centivolts(double volts);

// One run of the experiment ("新实验" starts the next): its start time and its rows in order.
struct Run {
    std::int64_t start = 0;
    std::vector<Row> rows;

    bool operator==(const Run&) const = default;
};

// Where a recorded reading went in the latest run.
struct Recorded {
    std::size_t row = 0;    // its index among the run's rows
    bool replaced = false;  // it took the place of an earlier reading at the same voltage
};

class Notebook {
public:
    // The runs in the order they were started; the last one takes new readings.
    [[nodiscard]] const std::vector<Run>& runs() const { return m_runs; }

    // Whether the bench writes measurements into the notebook by itself. On in a new notebook: the
    // student switches it off.
    [[nodiscard]] bool autoRecord() const { return m_autoRecord; }
    void setAutoRecord(bool on) { m_autoRecord = on; }

    // "新实验": a new, empty run starting at `time`; the earlier runs stay as they are.
    void startRun(std::int64_t time);

    // Writes a reading into the latest run, starting a run at the reading's time when there is
    // none. An automatic measurement at a voltage (in centivolts) that a measurement of the same
    // filter and aperture in this run already has takes the latest such row's place; every other
    // reading goes at the end. Nothing is written, and none returned, for a row that is not valid.
    std::optional<Recorded> record(const Row& row);

    // Puts a row at the end of the latest run as it is, replacing nothing (how a notebook file is
    // read back), starting a run at the row's time when there is none. False for a row that is
    // not valid.
    bool append(const Row& row);

    // Deletes one row; false when there is no such run or row.
    bool removeRow(std::size_t run, std::size_t row);

    // Empties the notebook of every run. The automatic recording setting stays.
    void clear();

    // The runs and the recording setting; where the readings stand is not compared.
    bool operator==(const Notebook& other) const;

private:
    // A measurement's curve and voltage: an automatic reading takes the place of the latest
    // measurement in the run with the same.
    struct Place {
        Filter filter = Filter::None;
        Aperture aperture = Aperture::None;
        std::int64_t centivolts = 0;

        auto operator<=>(const Place&) const = default;
    };
    // The row's place; none for a row that is no measurement.
    static std::optional<Place> placeOf(const Row& row);

    Run& latestRun(std::int64_t timeIfNone);
    // The latest run's latest measurement at each place, gathered again from the run when a row
    // of it was deleted.
    std::map<Place, std::size_t>& placesInLatestRun();
    // Notes where a row just put at the end of the latest run stands.
    void placed(const Row& row);

    std::vector<Run> m_runs;
    bool m_autoRecord = true;
    // The latest run's rows by place, each the index of the latest; none until gathered again.
    std::optional<std::map<Place, std::size_t>> m_places;
};

}  // namespace lab::notebook
