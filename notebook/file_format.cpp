/*
 * Writes a notebook as tab-separated lines and reads it back with checks. serialize emits a line
 * with the magic word and format version, then the auto-record setting, then each run's line
 * followed by its row lines, and finally an end line with the counts of runs and rows.
 * parseNotebook hands the bytes to readChecked, which checks size, magic, version, UTF-8 and the
 * closing line feed. It then replays the run and row lines into a fresh Notebook through startRun
 * and append, and requires the end line's counts to match. rowLine and readRowLine handle one row
 * line in the same form. Running out of memory while reading becomes a ReadError.
 */
#include "notebook/file_format.h"

#include <initializer_list>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "notebook/plain_numbers.h"
#include "notebook/utf8.h"

namespace lab::notebook {
namespace {

constexpr std::string_view kMagic = "photoelectric-lab-notebook";
constexpr char kSeparator = '\t';
constexpr char kLineEnd = '\n';
// Marks an absent optional field; it is also the word for Aperture::None.
constexpr std::string_view kNone = "-";
constexpr std::string_view kAutoRecordTag = "auto-record";
constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";
constexpr std::string_view kRunTag = "run";
constexpr std::string_view kRowTag = "row";
constexpr std::string_view kEndTag = "end";
// The row tag plus nine values.
constexpr std::size_t kRowFields = 10;

constexpr std::string_view kTooLarge = "The file is larger than 16 MiB: too large for a notebook.";
constexpr std::string_view kEmpty = "The file is empty: it holds no notebook.";
constexpr std::string_view kForeign = "The file is not a notebook of this laboratory.";
constexpr std::string_view kCutShort = "The notebook file is damaged: it was cut short.";
constexpr std::string_view kNotUtf8 = "The notebook file is damaged: it is not valid UTF-8 text.";
constexpr std::string_view kDamagedAtLine = "The notebook file is damaged: line ";
constexpr std::string_view kOutOfMemory = "The notebook file could not be read: out of memory.";

struct KindName {
    RowKind kind;
    std::string_view name;
};

// Used both ways: writing looks up a name by kind, reading looks up a kind by name. Renaming an
// entry changes what files must contain.
constexpr KindName kKindNames[] = {
    {RowKind::Measurement, "measurement"},
    {RowKind::ManualDark, "manual-dark"},
    {RowKind::ManualZero, "manual-zero"},
    {RowKind::ManualCalibrate, "manual-calibrate"},
    {RowKind::ManualMeasurement, "manual-measurement"},
};

struct ApertureName {
    Aperture aperture;
    std::string_view name;
};

constexpr ApertureName kApertureNames[] = {
    {Aperture::None, kNone},
    {Aperture::Larger, "larger"},
    {Aperture::Smaller, "smaller"},
};

// ---- writing ----

std::string_view kindName(RowKind kind) {
    // A kind missing from the table gets an empty name, which readRow rejects.
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return {};
}

std::string_view apertureWord(Aperture aperture) {
    for (const ApertureName& entry : kApertureNames) {
        if (entry.aperture == aperture) {
            return entry.name;
        }
    }
    return {};
}

// Fields are written as they are, with no quoting or escaping.
void writeLine(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) {
            out += kSeparator;
        }
        out += field;
        first = false;
    }
    out += kLineEnd;
}

// The field order here fixes the indices readRow uses: 1 time, 2 nm, 3 aperture, 4 decade, 5 and 6
// voltage, 7 and 8 current, 9 kind.
void writeRow(std::string& out, const Row& row) {
    const std::optional<int> nanometres = wavelengthNm(row.filter);
    const std::string filter = nanometres ? integerText(*nanometres) : std::string(kNone);
    const std::string decade = row.decade ? integerText(*row.decade) : std::string(kNone);
    const std::string amperes = row.amperes ? shortestText(*row.amperes) : std::string(kNone);
    writeLine(out, {kRowTag, integerText(row.time), filter, apertureWord(row.aperture), decade,
                    row.voltageText, shortestText(row.volts), row.currentText, amperes,
                    kindName(row.kind)});
}

// ---- reading ----

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(begin));
            return pieces;
        }
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

ReadError damagedAt(std::size_t lineNumber, std::string_view what) {
    return ReadError{std::string(kDamagedAtLine) +
                     integerText(static_cast<std::int64_t>(lineNumber)) + ": " + std::string(what) +
                     "."};
}

// A row's fields, or what is wrong with them.
std::variant<Row, std::string_view> readRow(const std::vector<std::string_view>& fields) {
    // Fields are checked in order and the first problem is returned. The caller has already
    // matched the tag in field 0.
    if (fields.size() != kRowFields) {
        return "a row has the wrong number of fields";
    }
    Row row;
    const std::optional<std::int64_t> time = wholeNumber(fields[1]);
    if (!time) {
        return "the time is not a whole number";
    }
    row.time = *time;

    if (fields[2] != kNone) {
        const std::optional<std::int64_t> nanometres = wholeNumber(fields[2]);
        // The range check comes before the narrowing to int; filterForWavelength then decides
        // whether the number names a filter.
        const std::optional<Filter> filter =
            nanometres && *nanometres >= 0 && *nanometres <= 1000
                ? filterForWavelength(static_cast<int>(*nanometres))
                : std::nullopt;
        if (!filter) {
            return "there is no such filter";
        }
        row.filter = *filter;
    }

    bool apertureKnown = false;
    // The names are distinct, so at most one entry matches even without a break.
    for (const ApertureName& entry : kApertureNames) {
        if (entry.name == fields[3]) {
            row.aperture = entry.aperture;
            apertureKnown = true;
        }
    }
    if (!apertureKnown) {
        return "there is no such aperture";
    }

    if (fields[4] != kNone) {
        const std::optional<std::int64_t> decade = wholeNumber(fields[4]);
        if (!decade || *decade < kFirstDecade || *decade > kLastDecade) {
            return "the multiplier is not a decade from 1 to 7";
        }
        row.decade = static_cast<int>(*decade);
    }

    // Readout texts are kept as written; isValidRow at the end judges the row as a whole.
    row.voltageText = std::string(fields[5]);
    const std::optional<double> volts = finiteNumber(fields[6]);
    if (!volts) {
        return "the voltage in volts is not a number";
    }
    row.volts = *volts;

    row.currentText = std::string(fields[7]);
    if (fields[8] != kNone) {
        const std::optional<double> amperes = finiteNumber(fields[8]);
        if (!amperes) {
            return "the current in amperes is not a number";
        }
        row.amperes = *amperes;
    }

    bool kindKnown = false;
    for (const KindName& entry : kKindNames) {
        if (entry.name == fields[9]) {
            row.kind = entry.kind;
            kindKnown = true;
        }
    }
    if (!kindKnown) {
        return "there is no such kind of reading";
    }
    if (!isValidRow(row)) {
        return "the row is not a reading the notebook can hold";
    }
    return row;
}

// The order of the checks sets which problem is reported. Size and emptiness come first, then the
// magic, then the version. Because the version is read before the UTF-8 check, a newer file is
// reported as Newer even if its later bytes do not read.
ReadResult readChecked(std::string_view bytes) {
    if (bytes.size() > kMaxNotebookFileBytes) {
        return ReadError{std::string(kTooLarge), ReadProblem::TooLarge};
    }
    if (bytes.empty()) {
        return ReadError{std::string(kEmpty), ReadProblem::Empty};
    }
    const std::string magic = std::string(kMagic) + kSeparator;
    if (!bytes.starts_with(magic)) {
        // The start of our own first line, and nothing after it: a notebook cut short.
        return std::string_view(magic).starts_with(bytes)
                   ? ReadError{std::string(kCutShort), ReadProblem::Damaged}
                   : ReadError{std::string(kForeign), ReadProblem::Foreign};
    }
    const std::size_t firstLineEnd = bytes.find(kLineEnd);
    if (firstLineEnd == std::string_view::npos) {
        return ReadError{std::string(kCutShort)};
    }
    // The version sits between the magic's tab and the first line feed:
    // "photoelectric-lab-notebook\t1\n" gives 1.
    const std::optional<std::int64_t> version =
        wholeNumber(bytes.substr(magic.size(), firstLineEnd - magic.size()));
    if (!version || *version < 1) {
        return damagedAt(1, "the format version does not read");
    }
    if (*version > kNotebookFormatVersion) {
        return ReadError{
            "The notebook was written by a newer version of the program (file format " +
            integerText(*version) + "); this version reads up to format " +
            integerText(kNotebookFormatVersion) + ".",
            ReadProblem::Newer};
    }
    if (!isValidUtf8(bytes)) {
        return ReadError{std::string(kNotUtf8)};
    }
    if (bytes.back() != kLineEnd) {
        return ReadError{std::string(kCutShort)};
    }

    // The closing line feed is dropped before splitting, so no empty last line appears.
    const std::vector<std::string_view> lines = split(bytes.substr(0, bytes.size() - 1), kLineEnd);
    // At least the magic line and the setting line are needed.
    if (lines.size() < 2) {
        return ReadError{std::string(kCutShort)};
    }
    Notebook notebook;
    const std::vector<std::string_view> setting = split(lines[1], kSeparator);
    if (setting.size() != 2 || setting[0] != kAutoRecordTag ||
        (setting[1] != kOn && setting[1] != kOff)) {
        return damagedAt(2, "the automatic recording setting does not read");
    }
    notebook.setAutoRecord(setting[1] == kOn);

    std::size_t rowCount = 0;
    bool ended = false;
    // Lines after the second; lineNumber is one-based for the messages.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        if (ended) {
            return damagedAt(lineNumber, "there is more after the end line");
        }
        const std::vector<std::string_view> fields = split(lines[i], kSeparator);
        // A run line has exactly two fields, the tag and the start time.
        if (fields[0] == kRunTag) {
            const std::optional<std::int64_t> start =
                fields.size() == 2 ? wholeNumber(fields[1]) : std::nullopt;
            if (!start) {
                return damagedAt(lineNumber, "the run's start time does not read");
            }
            notebook.startRun(*start);
        } else if (fields[0] == kRowTag) {
            // Each row goes into the latest run started, so a row needs a run before it.
            if (notebook.runs().empty()) {
                return damagedAt(lineNumber, "a row comes before any run");
            }
            const std::variant<Row, std::string_view> row = readRow(fields);
            if (const auto* problem = std::get_if<std::string_view>(&row)) {
                return damagedAt(lineNumber, *problem);
            }
            notebook.append(std::get<Row>(row));
            ++rowCount;
        } else if (fields[0] == kEndTag) {
            // The end line has three fields, and its counts must equal the runs and rows read so
            // far.
            const std::optional<std::int64_t> runs =
                fields.size() == 3 ? wholeNumber(fields[1]) : std::nullopt;
            const std::optional<std::int64_t> rows =
                fields.size() == 3 ? wholeNumber(fields[2]) : std::nullopt;
            if (!runs || !rows || *runs != static_cast<std::int64_t>(notebook.runs().size()) ||
                *rows != static_cast<std::int64_t>(rowCount)) {
                return damagedAt(lineNumber, "the end line does not match the runs and rows");
            }
            ended = true;
        } else {
            return damagedAt(lineNumber, "the line is neither a run, a row nor the end");
        }
    }
    // A file that ends on a whole line but has no end line is reported as cut short.
    if (!ended) {
        return ReadError{std::string(kCutShort)};
    }
    return notebook;
}

}  // namespace

// Every line ends in a line feed, which readChecked requires of the last byte.
std::string serialize(const Notebook& notebook) {
    std::string out;
    std::size_t rowCount = 0;
    writeLine(out, {kMagic, integerText(kNotebookFormatVersion)});
    writeLine(out, {kAutoRecordTag, notebook.autoRecord() ? kOn : kOff});
    for (const Run& run : notebook.runs()) {
        writeLine(out, {kRunTag, integerText(run.start)});
        for (const Row& row : run.rows) {
            writeRow(out, row);
        }
        rowCount += run.rows.size();
    }
    writeLine(out, {kEndTag, integerText(static_cast<std::int64_t>(notebook.runs().size())),
                    integerText(static_cast<std::int64_t>(rowCount))});
    return out;
}

std::string rowLine(const Row& row) {
    std::string out;
    writeRow(out, row);
    return out;
}

// The line is taken without its line feed: one left on stays in the kind field, which then matches
// no name. Any failure, including running out of memory, gives nullopt.
std::optional<Row> readRowLine(std::string_view line) {
    try {
        const std::vector<std::string_view> fields = split(line, kSeparator);
        // UTF-8 is checked here because the readout texts are copied into the row as they stand.
        if (fields[0] != kRowTag || !isValidUtf8(line)) {
            return std::nullopt;
        }
        std::variant<Row, std::string_view> row = readRow(fields);
        if (auto* read = std::get_if<Row>(&row)) {
            return std::move(*read);
        }
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

// The vectors and strings built while reading can throw bad_alloc; it is turned into an
// OutOfMemory error.
ReadResult parseNotebook(std::string_view bytes) {
    try {
        return readChecked(bytes);
    } catch (const std::bad_alloc&) {
        return ReadError{std::string(kOutOfMemory), ReadProblem::OutOfMemory};
    }
}

}  // namespace lab::notebook
