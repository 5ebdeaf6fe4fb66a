#include "keeping/notebook_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string_view>
#include <utility>
#include <variant>

#include "notebook/file_format.h"
#include "notebook/journal.h"

namespace {

using lab::notebook::ReadProblem;

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kSetAsideSuffix = ".damaged-";
constexpr const char* kSetAsideTimeFormat = "yyyyMMdd-HHmmss";
constexpr int kSetAsideNames = 100;

const QString kHeldByAnother = QStringLiteral(
    "另一个正在运行的光电效应实验程序正在使用这本实验记录：这里记下的读数先另外保存，"
    "等它关闭后立即写入这本实验记录。");
const QString kCannotLock =
    QStringLiteral("无法锁定实验记录文件 %1：这里只能查看，不会记录。");
const QString kCannotRead =
    QStringLiteral("无法读取实验记录文件 %1：这里只能查看，不会记录，以免覆盖它。");
const QString kTooLarge = QStringLiteral("文件大于 16 MB");
const QString kOutOfMemory =
    QStringLiteral("内存不足，无法读取实验记录文件：这里只能查看，不会记录。");
const QString kSetAside =
    QStringLiteral("实验记录文件无法读取（%1），已改名为 %2 保存；新的记录从空白开始。");
const QString kNotSetAside = QStringLiteral(
    "实验记录文件无法读取（%1），也无法改名保存：这里只能查看，不会记录，以免覆盖它。");
const QString kLeftAlone =
    QStringLiteral("实验记录文件无法读取（%1）；另一个程序正在使用它，这里不作改动。");
const QString kCannotWrite = QStringLiteral(
    "无法保存实验记录到 %1（%2）：读数仍在程序中，一旦能够保存就会立即保存。");
const QString kDiskFull = QStringLiteral("磁盘已满");
const QString kNotWritable = QStringLiteral("文件夹或文件是只读的");
const QString kGone = QStringLiteral("文件夹已不存在");
const QString kWriteFailed = QStringLiteral("写入出错");
constexpr mode_t kFileMode = 0644;
constexpr int kRetries = 100;  // a write interrupted by a signal is tried again, up to so often
const QString kNoFolder =
    QStringLiteral("找不到保存实验记录的文件夹：这里只能查看，不会记录。");

// Why a file is not taken, as the student reads it.
QString reasonFor(ReadProblem problem) {
    switch (problem) {
        case ReadProblem::TooLarge: return kTooLarge;
        case ReadProblem::Empty: return QStringLiteral("文件是空的");
        case ReadProblem::Foreign: return QStringLiteral("它不是本程序的实验记录");
        case ReadProblem::Newer: return QStringLiteral("它由更新版本的程序写成");
        case ReadProblem::Damaged:
        case ReadProblem::OutOfMemory: break;
    }
    return QStringLiteral("文件已损坏");
}

// Why a write failed, as the student reads it.
QString reasonForErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return kDiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return kNotWritable;
        case ENOENT:
        case ENOTDIR: return kGone;
        default: break;
    }
    return kWriteFailed;
}

// Writes all of the bytes, or fails with errno set.
bool writeAll(int fd, const char* data, std::size_t size) {
    int interrupted = 0;
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR && ++interrupted < kRetries) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Puts a rename in the folder on the disk too.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

// Writes the bytes as the file at `path` through a temporary file beside it that takes its place
// only once all of it is on the disk; 0, or the errno of what failed (the old file then stays as
// it was).
int replaceChecked(const QString& path, const std::string& bytes) {
    const QByteArray saving = nativeName(path + QLatin1String(NotebookFile::kSavingSuffix));
    const int fd = ::open(saving.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        return errno;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(saving.constData(), nativeName(path).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(saving.constData());
        return error != 0 ? error : EIO;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return 0;
}

}  // namespace

NotebookFile::NotebookFile(const QString& folder)
    : m_folder(folder),
      m_path(QDir(folder).filePath(QString::fromLatin1(kFileName))),
      m_lock(m_path + QLatin1String(kLockSuffix)) {
    // The lock lasts as long as the program holding it runs, however long that is.
    m_lock.setStaleLockTime(0);
}

NotebookFile::~NotebookFile() {
    closeJournal();
    // A journal kept aside that no write holds stays for the next program that takes the file.
    for (const auto& [path, fd] : m_foldedWaiting) {
        ::close(fd);
    }
    if (m_waitingFd >= 0) {
        ::close(m_waitingFd);
    }
}

NotebookFile::Opened NotebookFile::open() {
    Opened opened;
    if (m_folder.isEmpty()) {
        // No data folder: the notebook would land wherever the program was started from.
        opened.readOnly = true;
        opened.message = kNoFolder;
        return opened;
    }
    QDir().mkpath(m_folder);
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError) {
            opened.waiting = true;
            opened.message = kHeldByAnother;
        } else {
            opened.readOnly = true;
            opened.message = kCannotLock.arg(QDir::toNativeSeparators(m_path));
        }
    }
    read(opened);
    if (opened.waiting) {
        m_followedState = stateOnDisk();
    }
    return opened;
}

std::optional<NotebookFile::Opened> NotebookFile::takeOver() {
    if (!m_lock.tryLock(0)) {
        return std::nullopt;
    }
    Opened opened;
    read(opened);
    // This program's own journal goes, as the others did, once a write holds its readings.
    if (m_waitingFd >= 0) {
        m_foldedWaiting.emplace_back(m_waitingPath, m_waitingFd);
        m_waitingFd = -1;
        m_waitingPath.clear();
    }
    return opened;
}

std::optional<lab::notebook::Notebook> NotebookFile::followed() {
    const QString state = stateOnDisk();
    if (state == m_followedState) {
        return std::nullopt;
    }
    m_followedState = state;
    Opened opened;
    opened.waiting = true;
    read(opened);
    if (!opened.message.isEmpty()) {
        return std::nullopt;
    }
    return std::move(opened.notebook);
}

QString NotebookFile::stateOnDisk() const {
    QString state;
    for (const QString& path : {m_path, m_path + QLatin1String(kJournalSuffix)}) {
        struct stat status {};
        if (::stat(nativeName(path).constData(), &status) == 0) {
            state += QStringLiteral("%1:%2:%3.%4;")
                         .arg(status.st_ino)
                         .arg(status.st_size)
                         .arg(status.st_mtim.tv_sec)
                         .arg(status.st_mtim.tv_nsec);
        } else {
            state += QLatin1Char('-');
        }
    }
    return state;
}

void NotebookFile::read(Opened& opened) {
    // Another program's notebook is shown as it stands and never changed from here.
    const bool own = !opened.readOnly && !opened.waiting;
    const QFileInfo info(m_path);
    m_mark = lab::notebook::notebookMark({});
    if (!info.exists()) {
        opened.journalReadings = foldJournal(opened.notebook, own);
        if (own) {
            opened.journalReadings += foldEndedWaiting(opened.notebook);
        }
        return;
    }
    QString refusal;
    if (static_cast<std::size_t>(info.size()) > lab::notebook::kMaxNotebookFileBytes) {
        refusal = kTooLarge;
    } else {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            opened.readOnly = true;
            opened.waiting = false;
            opened.message = kCannotRead.arg(QDir::toNativeSeparators(m_path));
            return;
        }
        // One byte past the largest notebook, should the file have grown since it was measured.
        const QByteArray bytes =
            file.read(static_cast<qint64>(lab::notebook::kMaxNotebookFileBytes) + 1);
        lab::notebook::ReadResult read = lab::notebook::parseNotebook(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (auto* notebook = std::get_if<lab::notebook::Notebook>(&read)) {
            opened.notebook = std::move(*notebook);
            m_mark = lab::notebook::notebookMark(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            opened.journalReadings = foldJournal(opened.notebook, own);
            if (own) {
                opened.journalReadings += foldEndedWaiting(opened.notebook);
            }
            return;
        }
        const ReadProblem problem = std::get<lab::notebook::ReadError>(read).problem;
        if (problem == ReadProblem::OutOfMemory) {
            // Nothing is wrong with the file: it stays, and nothing writes over it.
            opened.readOnly = true;
            opened.waiting = false;
            opened.message = kOutOfMemory;
            return;
        }
        refusal = reasonFor(problem);
    }

    if (!own) {
        opened.message = kLeftAlone.arg(refusal);
        return;
    }
    const QString asideName = setAside();
    if (asideName.isEmpty()) {
        opened.readOnly = true;
        opened.message = kNotSetAside.arg(refusal);
        return;
    }
    opened.message = kSetAside.arg(refusal, QFileInfo(asideName).fileName());
    opened.journalReadings = foldEndedWaiting(opened.notebook);
}

std::size_t NotebookFile::foldEndedWaiting(lab::notebook::Notebook& notebook) {
    const QString prefix = QFileInfo(m_path).fileName() + QLatin1String(kWaitingSuffix);
    std::size_t taken = 0;
    for (const QString& name :
         QDir(m_folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden,
                                  QDir::Name)) {
        const QString path = QDir(m_folder).filePath(name);
        bool known = path == m_waitingPath;
        for (const auto& folded : m_foldedWaiting) {
            known = known || folded.first == path;
        }
        if (known) {
            continue;
        }
        const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // A program that still waits holds its journal locked; one that has ended, however it
        // ended, holds nothing.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QFile file;
        const QByteArray bytes =
            file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                ? file.read(static_cast<qint64>(lab::notebook::kMaxNotebookFileBytes))
                : QByteArray();
        taken += lab::notebook::foldJournal(
            notebook, lab::notebook::readWaitingJournal(std::string_view(
                          bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        m_foldedWaiting.emplace_back(path, fd);
    }
    return taken;
}

bool NotebookFile::keepAside(std::span<const lab::notebook::Row> rows, QString* problem) {
    const auto fail = [&](int error) {
        if (problem != nullptr) {
            *problem = kCannotWrite.arg(QDir::toNativeSeparators(m_path), reasonForErrno(error));
        }
        return false;
    };
    if (m_waitingFd < 0) {
        // Made with the first reading: a program that only looks leaves nothing behind.
        const QString base =
            m_path + QLatin1String(kWaitingSuffix) + QString::number(::getpid());
        for (int n = 1; n <= kSetAsideNames && m_waitingFd < 0; ++n) {
            const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
            const int fd = ::open(nativeName(name).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, kFileMode);
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
            if (fd < 0) {
                return fail(errno);
            }
            const std::string header = lab::notebook::waitingJournalHeader();
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
                !writeAll(fd, header.data(), header.size()) || ::fdatasync(fd) != 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(nativeName(name).constData());
                return fail(error);
            }
            syncFolder(m_folder);
            m_waitingFd = fd;
            m_waitingPath = name;
        }
        if (m_waitingFd < 0) {
            return fail(EEXIST);
        }
    }
    std::string lines;
    for (const lab::notebook::Row& row : rows) {
        lines += lab::notebook::journalLine(row);
    }
    const off_t before = ::lseek(m_waitingFd, 0, SEEK_END);
    if (writeAll(m_waitingFd, lines.data(), lines.size()) && ::fdatasync(m_waitingFd) == 0) {
        return true;
    }
    const int error = errno;
    // A line cut short would end the journal there: the next reading tries again from here.
    if (before >= 0) {
        const int undone = ::ftruncate(m_waitingFd, before);
        static_cast<void>(undone);
    }
    return fail(error);
}

QString NotebookFile::setAside() {
    const QString stamp =
        QDateTime::currentDateTime().toString(QString::fromLatin1(kSetAsideTimeFormat));
    const QString base = m_path + QLatin1String(kSetAsideSuffix) + stamp;
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(name)) {
            continue;
        }
        // A rename never replaces a file that is already there.
        return QFile::rename(m_path, name) ? name : QString();
    }
    return {};
}

bool NotebookFile::write(const lab::notebook::Notebook& notebook, QString* problem) {
    const auto fail = [&](int error) {
        if (problem != nullptr) {
            *problem = m_folder.isEmpty() ? kNoFolder
                                          : kCannotWrite.arg(QDir::toNativeSeparators(m_path),
                                                             reasonForErrno(error));
        }
        return false;
    };
    if (m_folder.isEmpty()) {
        return fail(0);
    }
    QDir().mkpath(m_folder);
    const std::string bytes = lab::notebook::serialize(notebook);
    if (const int error = replaceChecked(m_path, bytes); error != 0) {
        return fail(error);
    }
    m_mark = lab::notebook::notebookMark(bytes);
    // The readings kept aside here or by programs that have ended are in the file now.
    for (const auto& [path, fd] : m_foldedWaiting) {
        ::unlink(nativeName(path).constData());
        ::close(fd);
    }
    m_foldedWaiting.clear();
    // The readings in the journal are in the file now. Should the journal not begin again, the
    // old one follows a file that is gone and is passed over; the next reading waits for a write.
    m_journalFollows = beginJournal();
    return true;
}

QString NotebookFile::heldByAnother() { return kHeldByAnother; }

bool NotebookFile::writeCopy(const lab::notebook::Notebook& notebook, const QString& path) {
    return replaceChecked(path, lab::notebook::serialize(notebook)) == 0;
}

bool NotebookFile::journal(const lab::notebook::Row& row, QString* problem) {
    if (!m_journalFollows || m_journalFd < 0) {
        return false;
    }
    const std::string line = lab::notebook::journalLine(row);
    const off_t before = ::lseek(m_journalFd, 0, SEEK_END);
    struct stat status {};
    if (writeAll(m_journalFd, line.data(), line.size()) && ::fdatasync(m_journalFd) == 0) {
        // A journal whose folder was taken away holds the reading nowhere anyone will look.
        if (::fstat(m_journalFd, &status) == 0 && status.st_nlink > 0) {
            return true;
        }
        errno = ENOENT;
    }
    const int error = errno;
    // Whatever part of the line went in is taken back where it can be; a line cut short ends the
    // journal when read anyway.
    if (before >= 0) {
        const int undone = ::ftruncate(m_journalFd, before);
        static_cast<void>(undone);
    }
    m_journalFollows = false;
    if (problem != nullptr) {
        *problem = kCannotWrite.arg(QDir::toNativeSeparators(m_path), reasonForErrno(error));
    }
    return false;
}

std::size_t NotebookFile::foldJournal(lab::notebook::Notebook& notebook, bool writable) {
    QFile file(m_path + QLatin1String(kJournalSuffix));
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly)
            ? file.read(static_cast<qint64>(lab::notebook::kMaxNotebookFileBytes))
            : QByteArray();
    const lab::notebook::JournalReadings readings = lab::notebook::readJournal(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), m_mark);
    if (readings.rows.empty() && writable) {
        // Nothing to fold: the journal begins again from this file. With readings, it stays as
        // it is until the notebook holding them is written.
        m_journalFollows = beginJournal();
        return 0;
    }
    return lab::notebook::foldJournal(notebook, readings.rows);
}

bool NotebookFile::beginJournal() {
    // Opened anew each time: the folder may have been taken away and made again since.
    closeJournal();
    m_journalFd = ::open(nativeName(m_path + QLatin1String(kJournalSuffix)).constData(),
                         O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kFileMode);
    if (m_journalFd < 0) {
        return false;
    }
    const std::string header = lab::notebook::journalHeader(m_mark);
    if (::ftruncate(m_journalFd, 0) != 0 || !writeAll(m_journalFd, header.data(), header.size()) ||
        ::fdatasync(m_journalFd) != 0) {
        // Begun again at the next write; an empty or cut header is passed over when read.
        closeJournal();
        return false;
    }
    return true;
}

void NotebookFile::closeJournal() {
    if (m_journalFd >= 0) {
        ::close(m_journalFd);
        m_journalFd = -1;
    }
}
