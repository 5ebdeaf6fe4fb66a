// Nothing a student writes down is lost: each reading is on the disk the moment it is recorded
// (a program killed then finds it again at the next start), a save that cannot be completed
// leaves the file as it was and tells the student once, and the readings are stored as soon as
// the disk takes them again. Each test has a data folder of its own; the full and the read-only
// disk run inside a small filesystem of their own (notebook_small_disk_test.sh).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "keeping/notebook_keeper.h"
#include "notebook/file_format.h"
#include "notes/notebook_desk.h"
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

}  // namespace
