// What the lab notebook costs at 100, 1,000 and 10,000 readings in one run, measured inside the
// program beside a floor taken in the same run, one after the other:
//   - opening the notebook: its file read (with its lock and journal) and its window shown and
//     painted; the floor reads the same file's bytes and shows an empty window of the same size.
//   - a reading: the bench's reading recorded (into the journal, put on the disk) with the table,
//     the charts and the results brought up to date and painted; the floor appends a line to a
//     file, puts it on the disk and paints the empty window.
//   - the journal's flush on its own: one reading appended and put on the disk; the floor writes
//     the same line with write() and fdatasync() to a file of its own.
//   - the core's part of a reading, as the window does it: the run's curves gathered, the fits of
//     both apertures, both charts' figures and the results table, nothing painted; the floor reads every row's current
//     once.
//
//   bench-notebook [--brief]
//
// Each line printed: figure, program, floor, ratio (the median of the ratios), unit. Times are
// medians in milliseconds; they are printed, never judged.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "keeping/notebook_file.h"
#include "keeping/notebook_keeper.h"
#include "notes/notebook_window.h"
#include "lab/laboratory.h"
#include "notebook/chart_data.h"
#include "notebook/file_format.h"
#include "notebook/fit.h"
#include "notebook/journal.h"
#include "notebook/records.h"
#include "notebook/results_text.h"
#include "notebook/series.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Row;
using lab::notebook::RowKind;

constexpr std::int64_t kStart = 1'765'000'000;
constexpr std::array<Filter, 5> kFilters = {Filter::Line365, Filter::Line405, Filter::Line436,
                                            Filter::Line546, Filter::Line577};
// A reading's voltage steps by 0.03 V, as the knob's smaller step does.
constexpr double kVoltStep = 0.03;

struct Sizes {
    int opens;     // openings per run length
    int readings;  // readings per run length
    int flushes;   // journal flushes
};
constexpr Sizes kFull{9, 41, 201};
constexpr Sizes kBrief{1, 3, 3};

double msSince(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The `index`th reading of a long run: the five filters through the larger aperture in turn, each
// at voltages of its own, so that every reading is a new row at the end.
Row reading(std::size_t index) {
    const std::size_t filter = index % kFilters.size();
    const double volts = -2.0 + kVoltStep * static_cast<double>(index / kFilters.size());
    const double amperes = (volts + 1.0 + 0.1 * static_cast<double>(filter)) * 1e-9;
    char voltage[32];
    char current[32];
    std::snprintf(voltage, sizeof voltage, "%.2f", volts);
    std::snprintf(current, sizeof current, "%.4f", amperes * 1e7);
    return Row{.time = kStart + static_cast<std::int64_t>(index),
               .filter = kFilters[filter],
               .aperture = Aperture::Larger,
               .decade = 7,
               .voltageText = voltage,
               .volts = volts,
               .currentText = current,
               .amperes = amperes,
               .kind = RowKind::Measurement};
}

// A data folder whose notebook holds one run of `count` readings.
void writeNotebook(const QString& folder, std::size_t count) {
    lab::notebook::Notebook notebook;
    notebook.startRun(kStart);
    for (std::size_t i = 0; i < count; ++i) {
        notebook.append(reading(i));
    }
    QFile file(QDir(folder).filePath(QString::fromLatin1(NotebookFile::kFileName)));
    const std::string text = lab::notebook::serialize(notebook);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "bench-notebook: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Lets the toolkit paint what is due.
void paintNow() { QApplication::processEvents(QEventLoop::AllEvents); }

// Shows a window and returns once the window system has had it painted.
class ShownAndPainted : public QObject {
public:
    explicit ShownAndPainted(QWidget& window) : m_window(window) {
        qApp->installEventFilter(this);
        window.show();
        QElapsedTimer waited;
        waited.start();
        while (!m_painted && waited.elapsed() < kLongestWaitMs) {
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        kLongestWaitMs);
        }
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            m_painted = true;
        }
        return false;
    }

private:
    static constexpr int kLongestWaitMs = 2000;
    QWidget& m_window;
    bool m_painted = false;
};

void report(const char* name, const std::vector<double>& program, const std::vector<double>& floor,
            const char* unit) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size() && i < floor.size(); ++i) {
        if (floor[i] > 0.0) {
            ratios.push_back(program[i] / floor[i]);
        }
    }
    std::printf("%s\t%.3f\t%.3f\t%.3f\t%s\n", name, median(program), median(floor),
                median(ratios), unit);
    std::fflush(stdout);
}

// Writes one line and puts it on the disk, as the floor of a journal flush.
class FloorFile {
public:
    explicit FloorFile(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                      0644)) {}
    ~FloorFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FloorFile(const FloorFile&) = delete;
    FloorFile& operator=(const FloorFile&) = delete;

    void append(const std::string& line) {
        if (m_fd < 0 || ::write(m_fd, line.data(), line.size()) !=
                            static_cast<ssize_t>(line.size()) || ::fdatasync(m_fd) != 0) {
            std::fprintf(stderr, "bench-notebook: the floor's file cannot be written\n");
            std::exit(1);
        }
    }

private:
    int m_fd;
};

void measureLength(std::size_t count, const Sizes& sizes, lab::Laboratory& lab) {
    QTemporaryDir folder;
    writeNotebook(folder.path(), count);
    const QString notebookPath = QDir(folder.path()).filePath(QString::fromLatin1(NotebookFile::kFileName));
    const std::string label = std::to_string(count);

    // Opening.
    std::vector<double> open, openFloor;
    QSize windowSize;
    for (int i = 0; i < sizes.opens; ++i) {
        {
            QElapsedTimer timer;
            timer.start();
            NotebookKeeper keeper(folder.path());
            NotebookWindow window(keeper, lab);
            const ShownAndPainted shown(window);
            open.push_back(msSince(timer));
            windowSize = window.size();
        }
        {
            QElapsedTimer timer;
            timer.start();
            QFile file(notebookPath);
            const bool read = file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty();
            QWidget window;
            window.resize(windowSize);
            const ShownAndPainted shown(window);
            openFloor.push_back(read ? msSince(timer) : 0.0);
        }
    }
    report(("opening the notebook, " + label + " readings").c_str(), open, openFloor, "ms");

    // Readings, each a new row at the end of the run shown, with the window open.
    std::vector<double> readings, readingFloor;
    {
        NotebookKeeper keeper(folder.path());
        keeper.setClock([] { return kStart; });
        NotebookWindow window(keeper, lab);
        const ShownAndPainted shown(window);
        QWidget empty;
        empty.resize(window.size());
        const ShownAndPainted emptyShown(empty);
        FloorFile floorFile(folder.filePath(QStringLiteral("floor.journal")));
        for (int i = 0; i < sizes.readings; ++i) {
            const Row row = reading(count + static_cast<std::size_t>(i));
            QElapsedTimer timer;
            timer.start();
            keeper.automaticReading(row);
            paintNow();
            readings.push_back(msSince(timer));

            timer.restart();
            floorFile.append(lab::notebook::journalLine(row));
            empty.update();
            paintNow();
            readingFloor.push_back(msSince(timer));
        }
    }
    report(("a reading with table and charts, " + label + " readings").c_str(), readings,
           readingFloor, "ms");

    // The core's part of a reading, on the run as it now is.
    std::vector<double> core, coreFloor;
    {
        NotebookKeeper keeper(folder.path());
        const lab::notebook::Run& run = keeper.notebook().runs().back();
        double seen = 0.0;
        for (int i = 0; i < sizes.readings; ++i) {
            QElapsedTimer timer;
            timer.start();
            const std::vector<lab::notebook::Series> series = lab::notebook::seriesOf(run);
            const std::array<lab::notebook::ApertureAnalysis, 2> apertures = {
                lab::notebook::analyseAperture(series, Aperture::Larger),
                lab::notebook::analyseAperture(series, Aperture::Smaller)};
            const lab::notebook::ChartFigure curves = lab::notebook::currentVoltageChart(series);
            const lab::notebook::ChartFigure stops = lab::notebook::stoppingVoltageChart(apertures);
            const lab::notebook::ResultsTable results = lab::notebook::resultsTable(apertures);
            core.push_back(msSince(timer));
            seen += static_cast<double>(curves.series.size() + stops.series.size()) +
                    static_cast<double>(results.rows.size());

            timer.restart();
            for (const Row& row : run.rows) {
                seen += row.amperes.value_or(0.0);
            }
            coreFloor.push_back(msSince(timer));
        }
        // Kept in sight so that none of the work above is left out by the compiler.
        if (seen == -1.0) {
            std::printf("\n");
        }
    }
    report(("the fits, charts and results of a run, " + label + " readings").c_str(), core,
           coreFloor, "ms");
}

void measureFlush(const Sizes& sizes) {
    QTemporaryDir folder;
    NotebookFile file(folder.path());
    const NotebookFile::Opened opened = file.open();
    QString problem;
    if (opened.readOnly || !file.write(opened.notebook, &problem)) {
        std::fprintf(stderr, "bench-notebook: cannot write the notebook: %s\n", qPrintable(problem));
        std::exit(1);
    }
    FloorFile floorFile(folder.filePath(QStringLiteral("floor.journal")));
    std::vector<double> flushes, floor;
    for (int i = 0; i < sizes.flushes; ++i) {
        const Row row = reading(static_cast<std::size_t>(i));
        QElapsedTimer timer;
        timer.start();
        const bool kept = file.journal(row, &problem);
        flushes.push_back(msSince(timer));
        if (!kept) {
            std::fprintf(stderr, "bench-notebook: the journal failed: %s\n", qPrintable(problem));
            std::exit(1);
        }
        timer.restart();
        floorFile.append(lab::notebook::journalLine(row));
        floor.push_back(msSince(timer));
    }
    report("the journal's flush of a reading", flushes, floor, "ms");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool brief = argc > 1 && std::strcmp(argv[1], "--brief") == 0;
    const Sizes& sizes = brief ? kBrief : kFull;
    lab::Laboratory lab;
    measureFlush(sizes);
    for (const std::size_t count : {std::size_t{100}, std::size_t{1000}, std::size_t{10000}}) {
        measureLength(count, sizes, lab);
    }
    return 0;
}
