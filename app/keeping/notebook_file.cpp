#include "keeping/notebook_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <string>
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
    "另一个正在运行的光电效应实验程序正在使用这本实验记录：这里只能查看，不会记录。");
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

}  // namespace

NotebookFile::NotebookFile(const QString& folder)
    : m_folder(folder),
      m_path(QDir(folder).filePath(QString::fromLatin1(kFileName))),
      m_lock(m_path + QLatin1String(kLockSuffix)) {
    // The lock lasts as long as the program holding it runs, however long that is.
    m_lock.setStaleLockTime(0);
}

NotebookFile::~NotebookFile() { closeJournal(); }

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
        opened.readOnly = true;
        opened.message = m_lock.error() == QLockFile::LockFailedError
                             ? kHeldByAnother
                             : kCannotLock.arg(QDir::toNativeSeparators(m_path));
    }

    const QFileInfo info(m_path);
    m_mark = lab::notebook::notebookMark({});
    if (!info.exists()) {
        opened.journalReadings = foldJournal(opened.notebook, !opened.readOnly);
        return opened;
    }
    QString refusal;
    if (static_cast<std::size_t>(info.size()) > lab::notebook::kMaxNotebookFileBytes) {
        refusal = kTooLarge;
    } else {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            opened.readOnly = true;
            opened.message = kCannotRead.arg(QDir::toNativeSeparators(m_path));
            return opened;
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
            opened.journalReadings = foldJournal(opened.notebook, !opened.readOnly);
            return opened;
        }
        const ReadProblem problem = std::get<lab::notebook::ReadError>(read).problem;
        if (problem == ReadProblem::OutOfMemory) {
            // Nothing is wrong with the file: it stays, and nothing writes over it.
            opened.readOnly = true;
            opened.message = kOutOfMemory;
            return opened;
        }
        refusal = reasonFor(problem);
    }

    if (opened.readOnly) {
        opened.message = kLeftAlone.arg(refusal);
        return opened;
    }
    const QString asideName = setAside();
    if (asideName.isEmpty()) {
        opened.readOnly = true;
        opened.message = kNotSetAside.arg(refusal);
        return opened;
    }
    opened.message = kSetAside.arg(refusal, QFileInfo(asideName).fileName());
    return opened;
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
    const QByteArray saving = nativeName(m_path + QLatin1String(kSavingSuffix));
    const int fd = ::open(saving.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        return fail(errno);
    }
    // All of it written and on the disk before it takes the old file's place.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(saving.constData(), nativeName(m_path).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(saving.constData());
        return fail(error);
    }
    syncFolder(m_folder);
    m_mark = lab::notebook::notebookMark(bytes);
    // The readings in the journal are in the file now. Should the journal not begin again, the
    // old one follows a file that is gone and is passed over; the next reading waits for a write.
    m_journalFollows = beginJournal();
    return true;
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
