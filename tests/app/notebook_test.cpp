// The lab notebook's window on the real bench: opened with Ctrl+L, filled by a run through the
// mouse, exported, kept in its file, and careful with a file it cannot take. Each test has a data
// folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "charts/chart_painter.h"
#include "notebook/file_format.h"
#include "notebook/fit.h"
#include "notes/notebook_desk.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tester/tester_controls.h"
#include "tests/app/bench_driver.h"
#include "tests/app/data_home.h"
#include "tests/app/paper_arithmetic.h"
#include "tests/app/window_waits.h"

namespace {

using lab::WindowId;
namespace b = lab::form2;
namespace box = lab::form4;
using Chart = NotebookWindow::Chart;

constexpr std::int64_t kClock = 1'765'000'000;  // 2025-12-06 05:46:40 UTC

// The knob close-up's pictures by mark, clockwise from the left calibrate mark.
constexpr std::array<int, 11> kKnobPictures = {b::Image14, b::Image15, b::Image16, b::Image17,
                                               b::Image19, b::Image20, b::Image21, b::Image22,
                                               b::Image23, b::Image24, b::Image25};

// Every file and folder under a folder, hidden ones too.
QStringList everythingIn(const QString& folder) {
    // Each entry is a full path, files and folders alike, in the order the iterator walks them.
    QStringList found;
    // Hidden and System are needed so dot-named or system-flagged entries are counted;
    // NoDotAndDotDot keeps "." and ".." out, and Subdirectories makes the walk recurse into every
    // level.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << it.next();
    }
    return found;
}

// A file that is missing or cannot be opened gives an empty array, so it compares equal to an
// empty file; tests that care whether the file exists check QFile::exists separately.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // The parent folders are made first so a path inside a data folder that does not exist yet can
    // still be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT in a void helper returns from the helper only; the calling test goes on with the
    // failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QFile::write returns the count of bytes written, so a short write fails here as well as an
    // error (-1).
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The first button in findChildren order whose text matches exactly is returned; with no match a
// non-fatal failure is recorded and null is returned.
QPushButton* button(QWidget* window, const QString& text) {
    for (QPushButton* candidate : window->findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// The offscreen platform cannot pass a dialog's size limits on to a desktop, and says so when the
// confirmation sizes itself; everything else still reaches the tests' handler.
QtMessageHandler previousHandler = nullptr;
// Installed only around the clear confirmation and replaced by the saved handler afterwards; it
// drops just this one exact message.
void allButOffscreenSizeHints(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    // With no previous handler saved, every message is dropped, this one and all others.
    if (message != QLatin1String("This plugin does not support propagateSizeHints()") &&
        previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

// A key pressed in a window, as the student does once the window is in front.
void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // If the window is not in front the helper returns before the key, with the failure recorded,
    // and the test continues.
    ASSERT_TRUE(windowwait::inFront(window));
    QTest::keyClick(window, key, modifiers);
}

// A data folder of the test's own: the notebook's file goes under it.
class NotebookTest : public testing::Test {
protected:
    // The temporary data home owned by m_home, alive as long as the fixture.
    [[nodiscard]] QString home() const { return m_home.path(); }
    [[nodiscard]] static QString folder() {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // The lock file and any set-aside copies are named by appending to this path, as the later
    // tests check.
    [[nodiscard]] static QString file() { return QDir(folder()).filePath(QStringLiteral("notebook.txt")); }

    // Opens the notebook as the student does: Ctrl+L in a window of the program.
    static NotebookDesk& open(BenchDriver& d, QWidget* in = nullptr) {
        // With no window given, the key goes to the bench window.
        QWidget* target = in != nullptr ? in : d.bench();
        EXPECT_TRUE(windowwait::inFront(target));
        QTest::keyClick(target, Qt::Key_L, Qt::ControlModifier);
        EXPECT_NE(d.app().notebook(), nullptr) << "Ctrl+L opened no notebook";
        NotebookDesk& desk = *d.app().notebook();
        // Every row the notebook records from here on carries kClock as its time, which the CSV
        // export test compares byte for byte.
        desk.keeper().setClock([] { return kClock; });
        return desk;
    }

    // The bench ready to measure the 365 nm line through the larger aperture at ×10^-7, the
    // lamp's cover still on.
    static void prepare(BenchDriver& d) {
        // The tester is switched on before the knob close-up is used, so the readouts show values.
        d.switchTester(true);
        d.click(b::Label15);
        // Mark 9 is the ×10^-7 range, as the comments on the other tests say.
        turnKnobTo(d, 9);
        d.click(b::Label9);   // the window's close-up
        d.click(b::Image4);   // the cap off: the larger aperture
        d.click(b::Label13);  // the filter box
        d.click(WindowId::Form4, box::Label3);  // 365 nm
        d.click(b::Label1);   // the lamp on
    }
    static void turnKnobTo(BenchDriver& d, int mark) {
        // Each pass presses once; 20 passes are more than the 10 steps between the first and the
        // last of the 11 marks, so a knob that gets no closer ends in FAIL instead of looping for
        // ever.
        for (int guard = 0; guard < 20; ++guard) {
            // With no position reported, value_or gives 0, which the next assertion takes as a
            // shut close-up.
            const int now = lab::knobPosition(d.scene(WindowId::Form2)).value_or(0);
            if (now == mark) {
                return;
            }
            ASSERT_GT(now, 0) << "the knob's close-up is shut";
            // Marks count from 1 and the array from 0, so mark now is pressed through picture
            // now-1; for example, now 3 and mark 9 press kKnobPictures[2] with the left button,
            // and a mark above the target is pressed with the right button.
            d.press(kKnobPictures[static_cast<std::size_t>(now - 1)],
                    now < mark ? Qt::LeftButton : Qt::RightButton);
        }
        FAIL() << "the knob does not reach mark " << mark;
    }
    // One press of the voltage knob and the tick after it; the voltage then on show.
    static QString step(BenchDriver& d, Qt::MouseButton button = Qt::LeftButton) {
        // The tick after the press lets the bench take the new setting before the voltage readout
        // is read back.
        d.press(b::Label22, button);
        d.tick();
        return d.readout(b::Text2);
    }

private:
    // Lives for the whole test, so files written by one driver stay readable by the next one
    // within the same test.
    ScopedDataHome m_home;
};

// ---------------------------------------------------------------------------------------------

TEST_F(NotebookTest, AMouseRunThatNeverOpensTheNotebookWritesNothing) {
    {
        BenchDriver d;
        prepare(d);
        d.click(b::Label5);
        for (int i = 0; i < 20; ++i) {
            step(d);
        }
        EXPECT_EQ(d.app().notebook(), nullptr);
        // Closing the bench and then flushing deferred deletes runs the program's whole shutdown
        // path inside the scope; without the flush, objects queued for deletion could still write
        // after the check below.
        d.bench()->close();
        BenchDriver::flushDeletes();
    }
    // An empty list means no file and no folder at all: hidden entries are listed too, so even a
    // lock file would fail this.
    EXPECT_EQ(everythingIn(home()), QStringList());
}

TEST_F(NotebookTest, CtrlLOpensOneResizableWindowFromAnyWindowOfTheProgram) {
    BenchDriver d;
    // The notebook is created lazily: before Ctrl+L the application holds none.
    EXPECT_EQ(d.app().notebook(), nullptr) << "nothing before it is asked for";
    NotebookDesk& desk = open(d);
    NotebookWindow& w = desk.window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("实验记录"));
    EXPECT_FALSE(w.windowIcon().isNull());
    // Different minimum and maximum sizes are the test's sign that the window can be resized.
    EXPECT_NE(w.minimumSize(), w.maximumSize()) << "resizable";
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Window));

    // Closed, it comes back from the filter box window: the same window, and the only one.
    w.close();
    EXPECT_FALSE(w.isVisible());
    // Label13 opens the filter box window, which then serves as the window that receives Ctrl+L.
    d.click(b::Label13);
    ASSERT_TRUE(d.onScreen(WindowId::Form4));
    open(d, d.window(WindowId::Form4));
    // The same address shows the closed window was reused, not made again.
    EXPECT_EQ(&d.app().notebook()->window(), &w);
    EXPECT_TRUE(w.isVisible());
    // And from the notebook itself, which it raises.
    open(d, &w);
    int notebooks = 0;
    // Counting NotebookWindow instances among all top-level widgets catches a second notebook even
    // when it is hidden.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        notebooks += qobject_cast<NotebookWindow*>(top) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(notebooks, 1);
}

TEST_F(NotebookTest, OneFilterRunThroughTheMouseFillsTheTableAndTheChart) {
    BenchDriver d;
    NotebookDesk& desk = open(d);
    prepare(d);
    d.click(b::Label5);  // the cover off: the beam runs
    std::vector<QString> voltages;
    // Right presses lower the voltage until it is at or below -192 centivolts; the 60 left presses
    // then bring it back up through the same values, so many voltages are read twice.
    while (d.lab().values().VoltageCentivolts > -192) {
        voltages.push_back(step(d, Qt::RightButton));
    }
    for (int i = 0; i < 60; ++i) {
        voltages.push_back(step(d));
    }
    // The voltages as first seen: a second reading at a voltage takes the first one's place.
    std::vector<QString> distinct;
    // First-seen order is kept: for readings -1.90, -1.91, -1.90 the list is -1.90, -1.91, so two
    // rows are expected, not three.
    for (const QString& v : voltages) {
        if (std::find(distinct.begin(), distinct.end(), v) == distinct.end()) {
            distinct.push_back(v);
        }
    }

    const QAbstractItemModel& table = *desk.window().table()->model();
    ASSERT_EQ(table.rowCount(), static_cast<int>(distinct.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        // Column 4 holds the voltage as displayed, column 1 the filter, column 2 the aperture and
        // column 8 the kind of row.
        EXPECT_EQ(table.index(row, 4).data().toString(), distinct[static_cast<std::size_t>(row)]);
        EXPECT_EQ(table.index(row, 1).data().toString(), QStringLiteral("365"));
        EXPECT_EQ(table.index(row, 2).data().toString(), QStringLiteral("大"));
        EXPECT_EQ(table.index(row, 8).data().toString(), QStringLiteral("自动测量"));
    }
    // Column 6 is the current as displayed; the last row must match the readout at the very end of
    // the run.
    EXPECT_EQ(table.index(table.rowCount() - 1, 6).data().toString(), d.readout(b::Text1))
        << "the last row is what the current readout shows";

    const lab::notebook::ChartFigure& iv = desk.window().chart(Chart::CurrentVoltage)->figure();
    // One filter through one aperture gives a single series.
    ASSERT_EQ(iv.series.size(), 1U);
    EXPECT_EQ(QString::fromStdString(iv.series[0].name), QStringLiteral("365 nm 大光阑"));
    EXPECT_EQ(chartColour(iv.series[0].colour), QColor(QStringLiteral("#1f1824")));
    ASSERT_EQ(iv.series[0].points.size(), distinct.size());
    // Strictly rising x shows the chart sorts points by voltage, even though the readings went
    // down and then up.
    for (std::size_t i = 1; i < iv.series[0].points.size(); ++i) {
        EXPECT_LT(iv.series[0].points[i - 1].x, iv.series[0].points[i].x) << "by voltage";
    }
    EXPECT_LE(iv.x.min, iv.series[0].points.front().x);
    EXPECT_GE(iv.x.max, iv.series[0].points.back().x);

    // The 365 nm line stops between its readings around -1.72 V; one line fits no straight line.
    const QString results = desk.window().results();
    // The expected minus is the typographic sign U+2212, not an ASCII hyphen, so a result written
    // with "-" would not match.
    EXPECT_TRUE(results.contains(QStringLiteral("−1.7"))) << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("需要两条达到截止电压的曲线")));
    EXPECT_TRUE(desk.window().chart(Chart::StoppingVoltage)->figure().lines.empty());
}

TEST_F(NotebookTest, AStudentsWholeRunEndsWithPlancksConstantAndBothCharts) {
    BenchDriver d;
    NotebookDesk& desk = open(d);
    prepare(d);
    // Each line pairs the filter's click target with the picture that shows it in place and its
    // nominal stopping voltage.
    struct Line {
        int hotspot;     // in the filter box
        int picture;     // in the window's close-up
        int stop;        // centivolts, where the light curve reaches zero
        int nanometres;
    };
    constexpr std::array<Line, 5> kLines{{{box::Label3, b::Image11, -172, 365},
                                          {box::Label1, b::Image10, -148, 405},
                                          {box::Label7, b::Image9, -126, 436},
                                          {box::Label5, b::Image7, -87, 546},
                                          {box::Label9, b::Image8, -53, 577}}};
    // With the 365 nm filter left in from prepare, the first line's click would start from a
    // window already holding a filter.
    d.click(b::Image11);  // the 365 nm filter out again: each line starts from an empty window
    std::vector<double> planck;  // from the student's own readings, per aperture
    // planck[i] is compared with apertures[i] further down, so the order of this loop must match
    // that array.
    for (const int aperture : {box::Label11, box::Label13}) {
        // The filter box may have been closed since its last use and must be on screen before a
        // hotspot in it is clicked.
        if (!d.onScreen(WindowId::Form4)) {
            d.click(b::Label13);
        }
        d.click(WindowId::Form4, aperture);
        std::vector<double> nus;
        std::vector<double> stops;
        for (const Line& line : kLines) {
            d.click(b::Label13);
            d.click(WindowId::Form4, line.hotspot);
            ASSERT_TRUE(d.shown(line.picture));
            // Below the stop with the cover on, then up step by step in the light, reading
            // both readouts after each step.
            while (d.lab().values().VoltageCentivolts > line.stop - 20) {
                step(d, Qt::RightButton);
            }
            d.click(b::Label5);  // cover off
            std::vector<Reading> readings;
            // Stepping ends 40 centivolts above the nominal stop; each step's voltage and current
            // readouts are paired as one reading.
            while (d.lab().values().VoltageCentivolts < line.stop + 40) {
                const double volts = step(d).toDouble();
                readings.push_back({volts, d.readout(b::Text1).toDouble()});
            }
            d.click(b::Label5);  // cover on
            // ν = c / λ; for 365 nm that is about 2.998e8 / 3.65e-7 ≈ 8.21e14 Hz.
            nus.push_back(lab::notebook::kSpeedOfLight / (line.nanometres * 1e-9));
            const std::optional<double> stop = stoppingVoltage(readings);
            ASSERT_TRUE(stop.has_value()) << "the current never reaches zero at " << line.nanometres << " nm";
            // The stopping voltage is negative on the bench, so it is negated to give the positive
            // eU that rises with frequency.
            stops.push_back(-*stop);
        }
        d.click(b::Image8);  // the last filter out
        // From eU = hν − W, the slope of stopping voltage against frequency times the elementary
        // charge is h.
        planck.push_back(lab::notebook::kElementaryCharge * slope(nus, stops));
    }

    // All readings of this test went into one run, the last one in the notebook.
    const lab::notebook::Run& run = desk.keeper().notebook().runs().back();
    const std::array apertures = {lab::notebook::Aperture::Larger, lab::notebook::Aperture::Smaller};
    for (std::size_t i = 0; i < apertures.size(); ++i) {
        const lab::notebook::ApertureAnalysis a = lab::notebook::analyseAperture(run, apertures[i]);
        ASSERT_TRUE(a.fit.has_value());
        EXPECT_EQ(a.fit->line.points, 5U);
        // The program's fit uses the same readings as the hand calculation, so the two must agree
        // to about one part in a billion.
        EXPECT_NEAR(a.fit->planck / planck[i], 1.0, 1e-9) << "what the student works out by hand";
        EXPECT_NEAR(a.fit->planck, 5.78e-34, 0.03 * 5.78e-34) << "the laboratory's phototube";
        EXPECT_TRUE(a.fit->planckError.has_value());
    }
    const QString results = desk.window().results();
    EXPECT_EQ(results.count(QStringLiteral("× 10⁻³⁴ J s")), 2 + 1) << "h twice, and 6.626";
    EXPECT_EQ(results.count(QStringLiteral("±")), 4) << "h and W with their errors, twice";

    // Five lines through two apertures give ten current–voltage series.
    EXPECT_EQ(desk.window().chart(Chart::CurrentVoltage)->figure().series.size(), 10U);
    const lab::notebook::ChartFigure& stops = desk.window().chart(Chart::StoppingVoltage)->figure();
    ASSERT_EQ(stops.series.size(), 2U);
    EXPECT_EQ(stops.series[0].points.size(), 5U);
    EXPECT_EQ(stops.series[1].points.size(), 5U);
    ASSERT_EQ(stops.lines.size(), 2U);
    // The fitted line is drawn from the point where it crosses zero voltage, and the axis starts
    // before it.
    EXPECT_NEAR(stops.lines[0].from.y, 0.0, 1e-9) << "the fitted line meets the axis at ν₀";
    EXPECT_LT(stops.x.min, stops.lines[0].from.x);
}

// ---------------------------------------------------------------------------------------------
// The student's own keys and buttons.

TEST_F(NotebookTest, RecordDeleteCopyAndClearFromTheKeyboardAndTheButtons) {
    BenchDriver d;
    NotebookDesk& desk = open(d);
    NotebookWindow& w = desk.window();
    // The lambda reads the model afresh at each call, so it follows rows added or deleted after it
    // is made.
    const auto rows = [&] { return w.table()->model()->rowCount(); };

    // The tester is off: nothing to write down.
    pressKey(&w, Qt::Key_Return);
    // With the tester off a key press records no row and only sets a message.
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(w.message().isEmpty());

    d.switchTester(true);
    d.click(b::Label15);  // the close-up at the calibrate mark
    d.tick();
    // The keypad Enter records as Return does.
    pressKey(&w, Qt::Key_Enter);
    turnKnobTo(d, 2);  // zero
    d.tick();
    QTest::mouseClick(button(&w, QStringLiteral("记录")), Qt::LeftButton);
    turnKnobTo(d, 9);  // ×10^-7, no light: the dark current
    d.tick();
    pressKey(&w, Qt::Key_Return);
    ASSERT_EQ(rows(), 3);
    const QAbstractItemModel& table = *w.table()->model();
    EXPECT_EQ(table.index(0, 8).data().toString(), QStringLiteral("校准"));
    EXPECT_EQ(table.index(1, 8).data().toString(), QStringLiteral("调零"));
    EXPECT_EQ(table.index(2, 8).data().toString(), QStringLiteral("暗电流"));

    // Ctrl+C copies the selected rows; Delete deletes them.
    w.table()->setFocus();
    w.table()->selectRow(0);
    // Shift+Down extends the selection from row 0 to row 1.
    QTest::keyClick(w.table(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // The copied text ends with a newline, so two rows split into three parts, the last one empty.
    ASSERT_EQ(copied.size(), 3) << "two lines and the end";
    EXPECT_TRUE(copied[0].endsWith(QStringLiteral("\t校准")));
    EXPECT_TRUE(copied[1].endsWith(QStringLiteral("\t调零")));
    // Both selected rows go, leaving only the dark-current row.
    QTest::keyClick(w.table(), Qt::Key_Delete);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(table.index(0, 8).data().toString(), QStringLiteral("暗电流"));

    // Clearing asks first: "取消" keeps everything, "清空" empties the notebook.
    const QtMessageHandler everyMessage = qInstallMessageHandler(allButOffscreenSizeHints);
    previousHandler = everyMessage;
    const auto answer = [&](const QString& choice) {
        // The confirmation is modal and runs its own event loop inside the click below; the zero
        // timer is queued first so it fires inside that loop and answers the dialog, and without
        // it the click would never return.
        QTimer::singleShot(0, [choice] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            QTest::mouseClick(button(question, choice), Qt::LeftButton);
        });
        QTest::mouseClick(button(&w, QStringLiteral("清空…")), Qt::LeftButton);
    };
    answer(QStringLiteral("取消"));
    EXPECT_EQ(rows(), 1);
    answer(QStringLiteral("清空"));
    qInstallMessageHandler(everyMessage);
    // Clearing removes whole runs, not just the rows shown in the table.
    EXPECT_TRUE(desk.keeper().notebook().runs().empty());
    EXPECT_EQ(rows(), 0);
}

TEST_F(NotebookTest, ANewRunStartsEmptyAndEarlierRunsStayListed) {
    BenchDriver d;
    NotebookDesk& desk = open(d);
    NotebookWindow& w = desk.window();
    d.switchTester(true);
    d.tick();
    pressKey(&w, Qt::Key_Return);
    // Two rows go into the first run before the new-run button starts the second.
    pressKey(&w, Qt::Key_Return);
    QTest::mouseClick(button(&w, QStringLiteral("新实验")), Qt::LeftButton);
    pressKey(&w, Qt::Key_Return);

    auto* runs = w.findChild<QComboBox*>();
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->count(), 2);
    // Each entry names its run's row count; the first run has two rows and the new one has one.
    EXPECT_TRUE(runs->itemText(0).contains(QStringLiteral("（2 条）")));
    EXPECT_TRUE(runs->itemText(1).contains(QStringLiteral("（1 条）")));
    // After a new run is started the window shows it, at index 1.
    EXPECT_EQ(w.shownRun(), 1U) << "the new run is shown";
    EXPECT_EQ(w.table()->model()->rowCount(), 1);
    w.showRun(0);
    EXPECT_EQ(w.table()->model()->rowCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Files.

TEST_F(NotebookTest, ExportWritesTheRunAsCsvAndTheChartsAsPngAndSvg) {
    // The previous TZ is saved so it can be put back; UTC makes the time formatted from kClock the
    // same on every machine, and tzset makes the C library read TZ again.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    {
        BenchDriver d;
        NotebookDesk& desk = open(d);
        NotebookWindow& w = desk.window();
        d.switchTester(true);
        d.click(b::Label15);
        d.tick();
        pressKey(&w, Qt::Key_Return);  // the calibrate mark
        turnKnobTo(d, 9);
        d.tick();
        pressKey(&w, Qt::Key_Return);  // the dark current at ×10^-7

        const QString csv = QDir(home()).filePath(QStringLiteral("run.csv"));
        ASSERT_TRUE(w.exportCsv(csv));
        // Display values are quoted and numbers plain, lines end in CRLF, and the calibration row
        // leaves the filter, aperture, range and ampere columns empty.
        EXPECT_EQ(contentOf(csv).toStdString(),
                  QByteArray("\xEF\xBB\xBF"
                             "时间,滤色片 (nm),光阑,倍率,电压 (显示),电压 (V),电流 (显示),电流 (A),类型\r\n"
                             "2025-12-06 05:46:40,,,,\"-1.96\",-1.96,\"-99.3\",,校准\r\n"
                             "2025-12-06 05:46:40,,,×10⁻⁷,\"-1.96\",-1.96,\"-0.17\",-1.7e-08,暗电流\r\n")
                      .toStdString());
        EXPECT_TRUE(w.message().contains(QStringLiteral("已导出")));

        const QString png = QDir(home()).filePath(QStringLiteral("iv.png"));
        const QString svg = QDir(home()).filePath(QStringLiteral("stops.svg"));
        ASSERT_TRUE(w.exportChart(Chart::CurrentVoltage, png));
        ASSERT_TRUE(w.exportChart(Chart::StoppingVoltage, svg));
        const QImage picture(png);
        // The PNG is drawn at twice kExportSize in each direction.
        EXPECT_EQ(picture.size(), NotebookWindow::kExportSize * 2) << "twice the pixels";
        EXPECT_TRUE(contentOf(svg).contains("<svg"));
        EXPECT_TRUE(contentOf(svg).contains("截止电压与频率"));

        // Export does not create missing folders, so this path fails and a message says so.
        EXPECT_FALSE(w.exportCsv(QDir(home()).filePath(QStringLiteral("no/such/folder/x.csv"))));
        EXPECT_TRUE(w.message().contains(QStringLiteral("无法写入")));
    }
    // isNull tells an unset TZ from one set to an empty string, so the environment is restored as
    // it was.
    if (zone.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", zone);
    }
    tzset();
}

TEST_F(NotebookTest, WrittenAFewSecondsAfterAChangeAtTheEndAndFoundAgainNextTime) {
    {
        BenchDriver d;
        NotebookDesk& desk = open(d);
        prepare(d);
        d.click(b::Label5);
        step(d);
        // Writing is delayed after a change, so the file does not exist right after the first
        // reading.
        EXPECT_FALSE(QFile::exists(file())) << "not written at every reading";
        EXPECT_TRUE(desk.keeper().unsaved());
        // The wait allows twice the save delay before failing.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file()), 2 * NotebookKeeper::kSaveDelayMs);
        EXPECT_FALSE(desk.keeper().unsaved());

        // The first checkbox in the window is the automatic recording switch.
        QCheckBox* automatic = desk.window().findChild<QCheckBox*>();
        ASSERT_NE(automatic, nullptr);
        EXPECT_TRUE(automatic->isChecked()) << "on in a new notebook";
        step(d);
        automatic->click();  // off: this step is not written down
        step(d);
        // The readings from the two steps taken while recording was on are kept; the step after
        // the switch was turned off is not.
        EXPECT_EQ(desk.keeper().notebook().runs().back().rows.size(), 2U);
        // Closing the bench writes what is still pending without waiting for the delay.
        d.bench()->close();  // the program ends: what waits is written at once
        EXPECT_FALSE(desk.window().isVisible());
        const auto read = lab::notebook::parseNotebook(contentOf(file()).toStdString());
        ASSERT_TRUE(std::holds_alternative<lab::notebook::Notebook>(read));
        EXPECT_EQ(std::get<lab::notebook::Notebook>(read), desk.keeper().notebook());
    }
    // The lock file is removed when the deferred deletes run, hence the flush before checking it.
    BenchDriver::flushDeletes();
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral(".lock"))) << "the lock goes at the end";

    // The second driver uses the same data home, so it reads the file the first one wrote.
    BenchDriver next;
    NotebookDesk& desk = open(next);
    EXPECT_EQ(desk.window().table()->model()->rowCount(), 2);
    EXPECT_FALSE(desk.window().findChild<QCheckBox*>()->isChecked()) << "the setting is kept";
    EXPECT_TRUE(desk.window().message().isEmpty());
}

struct BadFileCase {
    const char* name;
    QByteArray bytes;
    qint64 size;  // > 0: the file is made this large instead (sparse, no bytes written)
    const char* says;
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadNotebookFile : public NotebookTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadNotebookFile, IsSetAsideUnderANewNameAndTheNotebookStartsEmpty) {
    const BadFileCase& c = GetParam();
    // resize extends the file without writing any bytes, so an oversized file costs no time to
    // make.
    if (c.size > 0) {
        QDir().mkpath(folder());
        QFile big(file());
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(c.size));
    } else {
        writeFile(file(), c.bytes);
    }
    BenchDriver d;
    NotebookDesk& desk = open(d);
    // A bad file is set aside rather than leaving the notebook read-only.
    EXPECT_FALSE(desk.keeper().readOnly());
    EXPECT_TRUE(desk.keeper().notebook().runs().empty());
    const QString message = desk.window().message();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("已改名为 notebook.txt.damaged-")));
    EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << "one line";

    // Exactly one set-aside copy is expected, and its name is quoted in the message.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("notebook.txt.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(message.contains(aside[0]));
    const QString asidePath = QDir(folder()).filePath(aside[0]);
    EXPECT_EQ(QFileInfo(asidePath).size(), c.size > 0 ? c.size : c.bytes.size());
    if (c.size == 0) {
        EXPECT_EQ(contentOf(asidePath), c.bytes) << "kept as it was";
    }

    // The new notebook is written beside it; the file set aside stays as it was.
    d.switchTester(true);
    d.tick();
    pressKey(&desk.window(), Qt::Key_Return);
    // flush writes at once, so the file can be parsed without waiting for the save delay.
    desk.keeper().flush();
    EXPECT_TRUE(std::holds_alternative<lab::notebook::Notebook>(
        lab::notebook::parseNotebook(contentOf(file()).toStdString())));
    // Writing the new notebook leaves the set-aside copy's size unchanged.
    EXPECT_EQ(QFileInfo(asidePath).size(), c.size > 0 ? c.size : c.bytes.size());
}

// Oversized is 16 × 1024 × 1024 + 1 = 16,777,217 bytes, one byte past the stated limit; Damaged
// has a valid header but a row line that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Files, BadNotebookFile,
    testing::Values(
        BadFileCase{"Damaged",
                    "photoelectric-lab-notebook\t1\nauto-record\ton\nrun\t1\nrow\tbroken\n", 0,
                    "已损坏"},
        BadFileCase{"Foreign", "<html>a page saved under the wrong name</html>\n", 0,
                    "不是本程序的实验记录"},
        BadFileCase{"NewerFormat", "photoelectric-lab-notebook\t2\nsomething new\n", 0,
                    "更新版本"},
        BadFileCase{"Empty", "", 0, "空的"},
        BadFileCase{"Oversized", "", qint64{16} * 1024 * 1024 + 1, "大于 16 MB"}),
    [](const testing::TestParamInfo<BadFileCase>& p) { return std::string(p.param.name); });

TEST_F(NotebookTest, AFileLockedByAnotherProgramTakesReadingsAndWritesThemInOnceItIsFree) {
    // A notebook with one measurement is written as the other program's file, so its row must
    // appear while the file is locked.
    lab::notebook::Notebook earlier;
    earlier.startRun(kClock);
    ASSERT_TRUE(earlier.append({kClock, lab::notebook::Filter::Line405,
                                lab::notebook::Aperture::Larger, 7, "-1.5", -1.5, "-0.02", -2e-9,
                                lab::notebook::RowKind::Measurement}));
    const QByteArray bytes = QByteArray::fromStdString(lab::notebook::serialize(earlier));
    writeFile(file(), bytes);
    // The test holds the lock itself, standing for the other program; tryLock(0) does not wait.
    QLockFile other(file() + QStringLiteral(".lock"));  // the other program's lock
    ASSERT_TRUE(other.tryLock(0));

    {
        BenchDriver d;
        NotebookDesk& desk = open(d);
        NotebookWindow& w = desk.window();
        EXPECT_TRUE(desk.keeper().waiting());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("实验记录"));
        EXPECT_TRUE(w.message().contains(QStringLiteral("另一个")));
        EXPECT_FALSE(w.message().contains(QLatin1Char('\n')));
        EXPECT_EQ(w.table()->model()->rowCount(), 1) << "the other program's readings are shown";
        // While waiting, readings can still be recorded, but starting a run and deleting rows are
        // not offered.
        EXPECT_TRUE(button(&w, QStringLiteral("记录"))->isEnabled());
        EXPECT_FALSE(button(&w, QStringLiteral("新实验"))->isEnabled());
        EXPECT_FALSE(button(&w, QStringLiteral("删除所选"))->isEnabled());

        // The window closed: the first reading that waits for the file opens it, the next not.
        w.hide();
        prepare(d);
        d.click(b::Label5);
        // The first reading that has to wait for the file shows the hidden window again; the
        // second, after it is hidden once more, does not.
        step(d);
        EXPECT_TRUE(w.isVisible()) << "the student is told on the bench";
        EXPECT_EQ(w.table()->model()->rowCount(), 2);
        pressKey(&w, Qt::Key_Return);
        EXPECT_EQ(w.table()->model()->rowCount(), 3);
        w.hide();
        step(d);
        EXPECT_FALSE(w.isVisible()) << "once";
        EXPECT_EQ(w.table()->model()->rowCount(), 4);
        // Nothing is written into the locked file while waiting.
        EXPECT_EQ(contentOf(file()), bytes) << "the other program's file is left as it was";

        other.unlock();  // the other program ends
        // Once the lock is free the keeper takes the file within three follow intervals and writes
        // all four rows into it.
        QTRY_VERIFY_WITH_TIMEOUT(!desk.keeper().waiting(), 3 * NotebookKeeper::kFollowIntervalMs);
        EXPECT_TRUE(button(&w, QStringLiteral("新实验"))->isEnabled());
        EXPECT_EQ(w.table()->model()->rowCount(), 4);
        const auto written = lab::notebook::parseNotebook(contentOf(file()).toStdString());
        ASSERT_TRUE(std::holds_alternative<lab::notebook::Notebook>(written));
        EXPECT_EQ(std::get<lab::notebook::Notebook>(written), desk.keeper().notebook());
        d.bench()->close();
    }
    BenchDriver::flushDeletes();
    // Only these two files remain, hidden entries included, so the lock file is gone after
    // shutdown.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("notebook.txt"), QStringLiteral("notebook.txt.journal")}))
        << "the readings kept aside and the lock are gone";
}

}  // namespace
