// Nothing a student writes down is lost: each reading is on the disk the moment it is recorded
// (a program killed then finds it again at the next start), a save that cannot be completed
// leaves the file as it was and tells the student once, and the readings are stored as soon as
// the disk takes them again. Each test has a data folder of its own; the full and the read-only
// disk run inside a small filesystem of their own (notebook_small_disk_test.sh).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "keeping/notebook_keeper.h"
#include "notebook/csv.h"
#include "notebook/file_format.h"
#include "notes/notebook_desk.h"
#include "program/lab_app.h"
#include "tests/app/bench_driver.h"
#include "tests/app/data_home.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Notebook;
using lab::notebook::Row;
using lab::notebook::RowKind;

constexpr std::int64_t kClock = 1'765'000'000;

Row reading(double volts, RowKind kind = RowKind::Measurement) {
    return Row{.time = kClock,
               .filter = Filter::Line546,
               .aperture = Aperture::Smaller,
               .decade = 7,
               .voltageText = QString::number(volts).toStdString(),
               .volts = volts,
               .currentText = "读",
               .amperes = volts * 1e-9,
               .kind = kind};
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::variant<Notebook, lab::notebook::ReadError> fileNotebook(const QString& path) {
    return lab::notebook::parseNotebook(contentOf(path).toStdString());
}

// What a program killed at this moment leaves behind: every file in the folder as it is now. Its
// lock names a process that is gone, which the next start takes over: it is left out here, where
// the process is still this one.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QStringLiteral(".lock"))) {
            continue;
        }
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            << name.toStdString();
    }
}

QStringList setAside(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files | QDir::Hidden);
}

// ---------------------------------------------------------------------------------------------

// A sequence of the student's edits, after which the program is killed.
struct KilledCase {
    const char* name;
    std::function<void(NotebookKeeper&)> edits;
};
void PrintTo(const KilledCase& c, std::ostream* os) { *os << c.name; }

class KilledAfter : public testing::TestWithParam<KilledCase> {
protected:
    QTemporaryDir m_home;
};

TEST_P(KilledAfter, TheNextStartFindsEveryReadingAndWritesItIntoTheFile) {
    const QString running = QDir(m_home.path()).filePath(QStringLiteral("running"));
    const QString restarted = QDir(m_home.path()).filePath(QStringLiteral("restarted"));
    NotebookKeeper keeper(running);
    keeper.setClock([] { return kClock; });
    GetParam().edits(keeper);
    copyFolder(running, restarted);

    const NotebookKeeper next(restarted);
    EXPECT_EQ(next.notebook(), keeper.notebook());
    EXPECT_TRUE(next.message().isEmpty()) << next.message().toStdString();
    EXPECT_FALSE(next.unsaved()) << "the journal's readings are written into the file at once";
    const auto file = fileNotebook(QDir(restarted).filePath(QStringLiteral("notebook.txt")));
    ASSERT_TRUE(std::holds_alternative<Notebook>(file));
    EXPECT_EQ(std::get<Notebook>(file), keeper.notebook());
    EXPECT_TRUE(setAside(restarted).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Notebook, KilledAfter,
    testing::Values(
        KilledCase{"ReadingsNeverSaved",
                   [](NotebookKeeper& k) {
                       k.automaticReading(reading(-1.0));
                       k.automaticReading(reading(-0.5));
                       k.automaticReading(reading(-1.0));  // takes the first one's place
                       k.recordByHand(reading(0.0, RowKind::ManualMeasurement));
                   }},
        KilledCase{"ReadingsAfterASave",
                   [](NotebookKeeper& k) {
                       k.automaticReading(reading(-1.0));
                       k.flush();
                       k.automaticReading(reading(-0.5));
                       k.recordByHand(reading(-0.5, RowKind::ManualMeasurement));
                   }},
        KilledCase{"ReadingsAfterANewRun",
                   [](NotebookKeeper& k) {
                       k.automaticReading(reading(-1.0));
                       k.startRun();
                       k.automaticReading(reading(-1.0));
                   }},
        KilledCase{"ReadingsAfterADeletedRow",
                   [](NotebookKeeper& k) {
                       k.automaticReading(reading(-1.0));
                       k.automaticReading(reading(-0.5));
                       const std::vector<std::size_t> first = {0};
                       k.removeRows(0, first);
                       k.recordByHand(reading(-1.0, RowKind::ManualMeasurement));
                   }},
        KilledCase{"AutomaticRecordingSwitchedOff",
                   [](NotebookKeeper& k) {
                       k.automaticReading(reading(-1.0));
                       k.setAutoRecord(false);
                       k.automaticReading(reading(-0.5));  // not kept
                       k.recordByHand(reading(-0.5, RowKind::ManualMeasurement));
                   }}),
    [](const testing::TestParamInfo<KilledCase>& p) { return std::string(p.param.name); });

TEST(NotebookJournal, ALastReadingCutShortIsPassedOverAndNothingIsSetAside) {
    QTemporaryDir home;
    Notebook kept;
    {
        NotebookKeeper keeper(home.path());
        keeper.automaticReading(reading(-1.0));
        keeper.flush();
        keeper.automaticReading(reading(-0.5));
        kept = keeper.notebook();
        keeper.automaticReading(reading(0.0));
        // Killed while the last line went out: it is there only in part.
        const QString journal = keeper.path() + QStringLiteral(".journal");
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() - 7));
        copyFolder(home.path(), home.filePath(QStringLiteral("after")));
    }
    const NotebookKeeper next(home.filePath(QStringLiteral("after")));
    EXPECT_EQ(next.notebook(), kept);
    EXPECT_TRUE(next.message().isEmpty()) << next.message().toStdString();
    EXPECT_TRUE(setAside(home.filePath(QStringLiteral("after"))).isEmpty());
}

TEST(NotebookJournal, ASecondStartAfterTheFoldTakesNoReadingTwice) {
    QTemporaryDir home;
    const QString killed = home.filePath(QStringLiteral("killed"));
    Notebook expected;
    {
        NotebookKeeper keeper(home.filePath(QStringLiteral("running")));
        keeper.recordByHand(reading(-1.0, RowKind::ManualMeasurement));
        keeper.recordByHand(reading(-1.0, RowKind::ManualMeasurement));
        expected = keeper.notebook();
        copyFolder(home.filePath(QStringLiteral("running")), killed);
    }
    { const NotebookKeeper first(killed); }
    const NotebookKeeper second(killed);
    EXPECT_EQ(second.notebook(), expected);
}

// ---------------------------------------------------------------------------------------------

// Inside a filesystem of 64 KB of its own (LAB_SMALL_DISK names it), which the test fills up or
// turns read-only; elsewhere skipped.
class SmallDisk : public testing::Test {
protected:
    void SetUp() override {
        m_disk = qEnvironmentVariable("LAB_SMALL_DISK");
        if (m_disk.isEmpty()) {
            GTEST_SKIP() << "runs inside notebook_small_disk_test.sh";
        }
        m_folder = QDir(m_disk).filePath(QStringLiteral("notebook"));
    }
    void TearDown() override {
        if (!m_disk.isEmpty()) {
            QProcess::execute(QStringLiteral("umount"), {m_folder});
            QFile::remove(filler());
            QDir(m_folder).removeRecursively();
        }
    }
    [[nodiscard]] QString filler() const {
        return QDir(m_disk).filePath(QStringLiteral("filler"));
    }
    // Takes every byte the disk has left.
    void fill() const {
        QFile file(filler());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
        file.close();
        QFile probe(QDir(m_disk).filePath(QStringLiteral("probe")));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        EXPECT_FALSE(probe.write(block) == block.size() && probe.flush()) << "the disk is not full";
        probe.close();
        probe.remove();
    }
    // The notebook's folder turned read-only where it is (a read-only view mounted over it, which
    // holds for root as well), and back.
    void makeReadOnly() const {
        const QString mount = QStringLiteral("mount");
        ASSERT_EQ(QProcess::execute(mount, {QStringLiteral("--bind"), m_folder, m_folder}), 0);
        ASSERT_EQ(QProcess::execute(
                      mount, {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_folder}),
                  0);
        QFile probe(QDir(m_folder).filePath(QStringLiteral("probe")));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is still writable";
    }
    void makeWritable() const {
        ASSERT_EQ(QProcess::execute(QStringLiteral("umount"), {m_folder}), 0);
    }

    // What stopping the disk does to a notebook with readings: the file stays as it was, the
    // student is told once, and everything is stored once the disk works again.
    void expectNothingLost(const std::function<void()>& stop, const std::function<void()>& start,
                           const QString& says) {
        NotebookKeeper keeper(m_folder);
        QSignalSpy failed(&keeper, &NotebookKeeper::storingFailed);
        keeper.automaticReading(reading(-1.0));
        keeper.flush();
        const QByteArray before = contentOf(keeper.path());
        ASSERT_FALSE(before.isEmpty());

        stop();
        for (int i = 0; i < 20; ++i) {
            keeper.automaticReading(reading(-0.9 + 0.1 * i));
        }
        keeper.flush();
        keeper.flush();
        EXPECT_EQ(failed.count(), 1) << "told once, not at every reading";
        EXPECT_TRUE(keeper.troubled());
        EXPECT_TRUE(keeper.message().contains(says)) << keeper.message().toStdString();
        EXPECT_EQ(contentOf(keeper.path()), before) << "the file stays as it was";
        EXPECT_FALSE(QFile::exists(keeper.path() + QStringLiteral(".saving")));
        EXPECT_EQ(keeper.notebook().runs().at(0).rows.size(), 21U) << "kept in memory";

        start();
        // Tried again by itself a little later.
        QTRY_VERIFY_WITH_TIMEOUT(!keeper.unsaved(), 3 * NotebookKeeper::kSaveDelayMs);
        EXPECT_FALSE(keeper.troubled());
        EXPECT_TRUE(keeper.message().isEmpty());
        const auto file = fileNotebook(keeper.path());
        ASSERT_TRUE(std::holds_alternative<Notebook>(file));
        EXPECT_EQ(std::get<Notebook>(file), keeper.notebook());
        EXPECT_TRUE(setAside(m_folder).isEmpty());
    }

    QString m_disk;
    QString m_folder;
};

TEST_F(SmallDisk, AFullDiskLosesNoReading) {
    expectNothingLost([this] { fill(); }, [this] { QFile::remove(filler()); },
                      QStringLiteral("磁盘已满"));
}

TEST_F(SmallDisk, AReadOnlyDiskLosesNoReading) {
    expectNothingLost([this] { makeReadOnly(); }, [this] { makeWritable(); },
                      QStringLiteral("只读"));
}

TEST_F(SmallDisk, AFullDiskAtStartFoldsNothingAwayAndLosesNoReading) {
    // Killed with readings in the journal, then started on a full disk: the readings are shown,
    // the student is told that nothing can be stored (the lock or the fold cannot be written),
    // and the journal stays for the next start.
    Notebook expected;
    {
        NotebookKeeper keeper(m_folder);
        keeper.automaticReading(reading(-1.0));
        keeper.flush();
        keeper.automaticReading(reading(-0.5));
        expected = keeper.notebook();
        copyFolder(m_folder, m_folder + QStringLiteral("-killed"));
    }
    const QString killed = m_folder + QStringLiteral("-killed");
    fill();
    {
        const NotebookKeeper full(killed);
        EXPECT_EQ(full.notebook(), expected);
        EXPECT_FALSE(full.message().isEmpty());
    }
    QFile::remove(filler());
    {
        const NotebookKeeper next(killed);
        EXPECT_EQ(next.notebook(), expected);
    }
    QDir(killed).removeRecursively();
}

// ---------------------------------------------------------------------------------------------

TEST(NotebookTable, ARecordedReadingKeepsTheStudentsSelection) {
    const ScopedDataHome home;
    BenchDriver d;
    d.app().openNotebookBesideBench();
    ASSERT_NE(d.app().notebook(), nullptr);
    NotebookKeeper& keeper = d.app().notebook()->keeper();
    keeper.automaticReading(reading(-1.0));
    keeper.automaticReading(reading(-0.5));
    keeper.automaticReading(reading(0.0));
    QTableView* table = d.app().notebook()->window().table();
    table->selectRow(1);
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 1);

    keeper.automaticReading(reading(0.5));                          // a new row
    keeper.automaticReading(reading(-1.0));                         // one taken over
    keeper.recordByHand(reading(0.5, RowKind::ManualMeasurement));  // by hand
    EXPECT_EQ(table->model()->rowCount(), 5);
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1) << "the selection stays";
    EXPECT_EQ(selected[0].row(), 1);
    EXPECT_EQ(table->model()->data(table->model()->index(4, 4)).toString(),
              QStringLiteral("0.5"));
}

// The columns are as wide as the table would measure them over every row: after a reading
// that needs a wider column, after one taken over by a wider one, after one removed, and afresh
// (narrower) for a new, empty run.
TEST(NotebookTable, ColumnsAreAsWideAsTheirWidestCell) {
    const ScopedDataHome home;
    BenchDriver d;
    d.app().openNotebookBesideBench();
    ASSERT_NE(d.app().notebook(), nullptr);
    NotebookKeeper& keeper = d.app().notebook()->keeper();
    QTableView* table = d.app().notebook()->window().table();
    const QHeaderView* header = table->horizontalHeader();
    const auto fitted = [&](const char* step) {
        SCOPED_TRACE(step);
        // What the table measures to fit a column: its cells, and its header's own text.
        const QAbstractItemView* view = table;
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            EXPECT_EQ(header->sectionSize(column),
                      std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)))
                << "column " << column;
        }
    };
    Row longer = reading(-0.5);
    longer.currentText = "-0.000123456789";
    Row longest = reading(-0.5);
    longest.currentText = "-0.000123456789012345";

    keeper.automaticReading(reading(-1.0));
    fitted("a first reading");
    keeper.automaticReading(longer);
    fitted("a reading with a longer current");
    keeper.automaticReading(longest);
    EXPECT_EQ(table->model()->rowCount(), 2);
    fitted("a reading taken over by a longer one");
    keeper.recordByHand(reading(-1.234567, RowKind::ManualMeasurement));
    fitted("a longer voltage by hand");
    const int widest = header->sectionSize(6);
    keeper.startRun();
    EXPECT_EQ(table->model()->rowCount(), 0);
    fitted("a new run");
    EXPECT_LT(header->sectionSize(6), widest);
}

// What the table shows on the screen after each reading is what painting it whole shows: a row
// written at the end is painted, rows scrolled by are moved, a row taken over is painted again,
// the rows' numbers widen at a hundred; nothing is left as it was.
TEST(NotebookTable, OnTheScreenAsPaintedWholeAfterEachReading) {
    const ScopedDataHome home;
    BenchDriver d;
    d.app().openNotebookBesideBench();
    ASSERT_NE(d.app().notebook(), nullptr);
    NotebookKeeper& keeper = d.app().notebook()->keeper();
    QWidget& window = d.app().notebook()->window();
    QTableView* table = d.app().notebook()->window().table();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto onScreen = [&window](QWidget* part) {
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        const qreal ratio = screen.devicePixelRatio();
        const QRect where(part->mapTo(&window, QPoint(0, 0)) * ratio, part->size() * ratio);
        return screen.copy(where).convertToFormat(QImage::Format_RGB32);
    };
    const auto paintedWhole = [](QWidget* part) {
        return part->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    int differing = 0;
    for (int i = 0; i < 110; ++i) {
        keeper.automaticReading(reading(-2.0 + 0.02 * i));
        if (i % 9 == 8) {
            Row over = reading(-2.0 + 0.02 * (i - 1));
            over.currentText = "换";
            keeper.automaticReading(over);
        }
        // The columns widened on a timer, then painted.
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
        for (QWidget* part : {table->viewport(), table->verticalHeader()->viewport()}) {
            const bool same = onScreen(part) == paintedWhole(part);
            EXPECT_TRUE(same) << "after reading " << i + 1 << " in the "
                              << (part == table->viewport() ? "rows" : "rows' numbers");
            differing += same ? 0 : 1;
        }
        if (differing > 3) {
            break;
        }
    }
    // And every row says what the notebook holds, the readings taken over included.
    const std::vector<Row>& rows = keeper.notebook().runs().back().rows;
    ASSERT_EQ(table->model()->rowCount(), static_cast<int>(rows.size()));
    EXPECT_EQ(rows.size(), 110U);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::array<std::string, lab::notebook::kColumnCount> cells =
            lab::notebook::rowCells(rows[r]);
        for (int column = 1; column < table->model()->columnCount(); ++column) {
            EXPECT_EQ(table->model()->index(static_cast<int>(r), column).data().toString(),
                      QString::fromStdString(cells[static_cast<std::size_t>(column)]))
                << "row " << r + 1 << ", column " << column;
        }
    }
}

TEST(NotebookTrouble, OpensTheClosedNotebookWindowOnce) {
    const ScopedDataHome home;
    BenchDriver d;
    d.app().openNotebookBesideBench();
    NotebookDesk& desk = *d.app().notebook();
    desk.window().hide();
    // The notebook's folder taken away and a file put in its place: nothing can be stored.
    const QString folder = QFileInfo(desk.keeper().path()).absolutePath();
    const QString away = folder + QStringLiteral("-away");
    ASSERT_TRUE(QDir().rename(folder, away));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    desk.keeper().automaticReading(reading(-1.0));
    desk.keeper().flush();
    EXPECT_TRUE(desk.window().isVisible()) << "told where the student looks";
    EXPECT_TRUE(desk.window().message().contains(QStringLiteral("无法保存")));
    desk.window().hide();
    desk.keeper().automaticReading(reading(-0.5));
    desk.keeper().flush();
    EXPECT_FALSE(desk.window().isVisible()) << "once, not at every reading";

    ASSERT_TRUE(QFile::remove(folder));
    QTRY_VERIFY_WITH_TIMEOUT(!desk.keeper().unsaved(), 3 * NotebookKeeper::kSaveDelayMs);
    EXPECT_EQ(std::get<Notebook>(fileNotebook(desk.keeper().path())), desk.keeper().notebook());
    // The program's lock back where it ends it.
    const QString lock = QStringLiteral("/notebook.txt.lock");
    EXPECT_TRUE(QFile::rename(away + lock, folder + lock));
}


// ---------------------------------------------------------------------------------------------

// Two programs on one notebook: the second waits for the file and loses nothing.
QStringList waitingJournals(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("notebook.txt.waiting-*")},
                                  QDir::Files | QDir::Hidden);
}

std::vector<double> voltsOf(const Notebook& notebook) {
    std::vector<double> volts;
    for (const auto& run : notebook.runs()) {
        for (const Row& row : run.rows) {
            volts.push_back(row.volts);
        }
    }
    return volts;
}

TEST(SecondCopy, FollowsTheFileAndWritesItsReadingsInOnceTheFirstEnds) {
    QTemporaryDir home;
    auto first = std::make_unique<NotebookKeeper>(home.path());
    first->automaticReading(reading(-1.0));
    first->flush();

    NotebookKeeper second(home.path());
    QSignalSpy told(&second, &NotebookKeeper::firstReadingKeptAside);
    ASSERT_TRUE(second.waiting());
    EXPECT_TRUE(second.message().contains(QStringLiteral("另一个"))) << second.message().toStdString();
    second.automaticReading(reading(-0.5));
    second.recordByHand(reading(-0.5, RowKind::ManualMeasurement));
    EXPECT_EQ(told.count(), 1) << "told at the first reading kept aside, not at every one";
    EXPECT_EQ(voltsOf(second.notebook()), (std::vector<double>{-1.0, -0.5, -0.5}));
    EXPECT_EQ(waitingJournals(home.path()).size(), 1);
    second.startRun();
    EXPECT_EQ(second.notebook().runs().size(), 1U) << "nothing but readings while waiting";

    // The first program takes readings too: the second one's table follows, its own kept.
    first->automaticReading(reading(0.0));
    QTRY_COMPARE_WITH_TIMEOUT(voltsOf(second.notebook()),
                              (std::vector<double>{-1.0, 0.0, -0.5, -0.5}),
                              3 * NotebookKeeper::kFollowIntervalMs);
    first->automaticReading(reading(0.5));
    first->flush();
    QTRY_COMPARE_WITH_TIMEOUT(voltsOf(second.notebook()),
                              (std::vector<double>{-1.0, 0.0, 0.5, -0.5, -0.5}),
                              3 * NotebookKeeper::kFollowIntervalMs);
    EXPECT_FALSE(voltsOf(std::get<Notebook>(fileNotebook(second.path()))).size() > 3U)
        << "the second program writes nothing into the first one's file";

    first.reset();  // the first program ends
    QTRY_VERIFY_WITH_TIMEOUT(!second.waiting(), 3 * NotebookKeeper::kFollowIntervalMs);
    EXPECT_FALSE(second.readOnly());
    EXPECT_FALSE(second.unsaved());
    const auto file = fileNotebook(second.path());
    ASSERT_TRUE(std::holds_alternative<Notebook>(file));
    EXPECT_EQ(voltsOf(std::get<Notebook>(file)), (std::vector<double>{-1.0, 0.0, 0.5, -0.5, -0.5}));
    EXPECT_EQ(std::get<Notebook>(file), second.notebook());
    EXPECT_TRUE(waitingJournals(home.path()).isEmpty()) << "its journal goes once it is written";
    second.startRun();
    EXPECT_EQ(second.notebook().runs().size(), 2U) << "every edit goes in now";
}

TEST(SecondCopy, ThatEndsFirstHasItsReadingsWrittenInByTheNextProgramToOpenTheNotebook) {
    QTemporaryDir home;
    auto first = std::make_unique<NotebookKeeper>(home.path());
    first->automaticReading(reading(-1.0));
    {
        NotebookKeeper second(home.path());
        second.automaticReading(reading(-0.5));
        second.recordByHand(reading(0.0, RowKind::ManualZero));
    }
    EXPECT_EQ(waitingJournals(home.path()).size(), 1) << "kept on the disk after the second ends";
    first->automaticReading(reading(0.5));
    {
        // A third program while the first still runs sees the second one's readings nowhere yet,
        // and leaves its journal alone.
        const NotebookKeeper third(home.path());
        EXPECT_EQ(voltsOf(third.notebook()), (std::vector<double>{-1.0, 0.5}));
    }
    first.reset();
    EXPECT_EQ(waitingJournals(home.path()).size(), 1);

    const NotebookKeeper next(home.path());
    EXPECT_FALSE(next.waiting());
    EXPECT_EQ(voltsOf(next.notebook()), (std::vector<double>{-1.0, 0.5, -0.5, 0.0}));
    EXPECT_FALSE(next.unsaved()) << "written at once";
    EXPECT_EQ(std::get<Notebook>(fileNotebook(next.path())), next.notebook());
    EXPECT_TRUE(waitingJournals(home.path()).isEmpty());
    EXPECT_TRUE(setAside(home.path()).isEmpty());
}

// ---------------------------------------------------------------------------------------------

// Closing the bench while readings are on the disk nowhere: the question, and what each answer
// does.
struct EndingCase {
    const char* name;
    QString answer;      // the question's button the student presses
    bool choosesFile;    // and then a file to export to
    bool ends;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

// The offscreen platform cannot pass a dialog's size limits on to a desktop, and says so when the
// question sizes itself; everything else still reaches the tests' handler.
QtMessageHandler everyMessage = nullptr;
void allButOffscreenSizeHints(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()") &&
        everyMessage != nullptr) {
        everyMessage(type, context, message);
    }
}

class EndingWithUnstoredReadings : public testing::TestWithParam<EndingCase> {
protected:
    void SetUp() override { everyMessage = qInstallMessageHandler(allButOffscreenSizeHints); }
    void TearDown() override { qInstallMessageHandler(everyMessage); }
};

// Answers the modal window on show once `answer` takes it, looking for ten seconds at most.
void answerWhenAsked(const std::function<bool(QWidget*)>& answer, int* answered, int looks = 200) {
    QTimer::singleShot(50, [answer, answered, looks] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && answer(modal)) {
            ++*answered;
        } else if (looks > 1) {
            answerWhenAsked(answer, answered, looks - 1);
        }
    });
}

TEST_P(EndingWithUnstoredReadings, AsksAndOffersToExportTheNotebookElsewhere) {
    const ScopedDataHome home;
    const QString exported = QDir(home.path()).filePath(QStringLiteral("u-disk/实验记录.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(exported).absolutePath()));
    QString folder;
    QString away;
    Notebook held;
    bool ended = false;
    int answered = 0;
    {
        BenchDriver d;
        QObject::connect(&d.app(), &LabApp::finished, [&ended] { ended = true; });
        d.app().openNotebookBesideBench();
        NotebookKeeper& keeper = d.app().notebook()->keeper();
        keeper.automaticReading(reading(-1.0));
        keeper.flush();
        // The folder taken away and a file put in its place: nothing can be stored.
        folder = QFileInfo(keeper.path()).absolutePath();
        away = folder + QStringLiteral("-away");
        ASSERT_TRUE(QDir().rename(folder, away));
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        keeper.automaticReading(reading(-0.5));
        keeper.flush();
        ASSERT_TRUE(keeper.readingsAtRisk());
        held = keeper.notebook();

        const QString button = GetParam().answer;
        answerWhenAsked(
            [button](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr) {
                    return false;
                }
                EXPECT_EQ(box->windowTitle(), QStringLiteral("读数尚未保存"));
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == button) {
                        b->click();
                        return true;
                    }
                }
                ADD_FAILURE() << "no button " << button.toStdString();
                box->reject();
                return true;
            },
            &answered);
        if (GetParam().choosesFile) {
            answerWhenAsked(
                [exported](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    if (dialog == nullptr) {
                        return false;
                    }
                    dialog->selectFile(exported);
                    QMetaObject::invokeMethod(dialog, "accept");  // its Save button
                    return true;
                },
                &answered);
        }
        d.bench()->close();
        EXPECT_EQ(answered, GetParam().choosesFile ? 2 : 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(ended, GetParam().ends);
        EXPECT_EQ(d.bench() != nullptr && d.bench()->isVisible(), !GetParam().ends);
        // The disk back, so that the program's own lock goes at its end.
        ASSERT_TRUE(QFile::remove(folder));
        ASSERT_TRUE(QDir().rename(away, folder));
    }
    BenchDriver::flushDeletes();
    if (GetParam().choosesFile) {
        const auto copy = fileNotebook(exported);
        ASSERT_TRUE(std::holds_alternative<Notebook>(copy)) << "the export reads as a notebook";
        EXPECT_EQ(std::get<Notebook>(copy), held);
    } else {
        EXPECT_FALSE(QFile::exists(exported));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notebook, EndingWithUnstoredReadings,
    testing::Values(EndingCase{"GoesOn", QStringLiteral("取消"), false, false},
                    EndingCase{"EndsAnyway", QStringLiteral("不保存，退出"), false, true},
                    EndingCase{"ExportsThenEnds", QStringLiteral("导出…"), true, true}),
    [](const testing::TestParamInfo<EndingCase>& p) { return std::string(p.param.name); });

}  // namespace
