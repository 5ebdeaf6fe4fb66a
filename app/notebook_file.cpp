/*
 * Opens, reads and writes the notebook's file, which sits beside a lock file in the data folder.
 * open takes the lock without waiting, reads at most one byte past the size limit and parses what
 * it read. A file that will not parse is moved aside by setAside when this program holds the lock;
 * otherwise it is left alone and the notebook is read-only. write serializes the whole notebook
 * and replaces the file through QSaveFile. Each failure ends as one line of text for the student
 * rather than an error code.
 */
#include "app/notebook_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "notebook/file_format.h"

namespace {

using lab::notebook::ReadProblem;

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kSetAsideSuffix = ".damaged-";
constexpr const char* kSetAsideTimeFormat = "yyyyMMdd-HHmmss";
// How many names setAside tries for a single timestamp before it gives up.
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
const QString kCannotWrite = QStringLiteral("无法保存实验记录到 %1。");
const QString kNoFolder =
    QStringLiteral("找不到保存实验记录的文件夹：这里只能查看，不会记录。");

// Why a file is not taken, as the student reads it.
QString reasonFor(ReadProblem problem) {
    // Damaged and OutOfMemory both fall through to the damaged-file text; open deals with
    // OutOfMemory itself before it asks here.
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

}  // namespace

// The lock file's path is the notebook's path with the lock suffix added.
NotebookFile::NotebookFile(const QString& folder)
    : m_folder(folder),
      m_path(QDir(folder).filePath(QString::fromLatin1(kFileName))),
      m_lock(m_path + QLatin1String(kLockSuffix)) {
    // The lock lasts as long as the program holding it runs, however long that is.
    m_lock.setStaleLockTime(0);
}

NotebookFile::Opened NotebookFile::open() {
    Opened opened;
    if (m_folder.isEmpty()) {
        // No data folder: the notebook would land wherever the program was started from.
        opened.readOnly = true;
        opened.message = kNoFolder;
        return opened;
    }
    // The folder is made before the lock is tried, since the lock file lives inside it.
    QDir().mkpath(m_folder);
    // A zero timeout returns at once. A failed lock makes the notebook read-only, but the file is
    // still read below so that it can be shown.
    if (!m_lock.tryLock(0)) {
        opened.readOnly = true;
        // LockFailedError means another process holds the lock; any other lock error gets the
        // message that names the path.
        opened.message = m_lock.error() == QLockFile::LockFailedError
                             ? kHeldByAnother
                             : kCannotLock.arg(QDir::toNativeSeparators(m_path));
    }

    const QFileInfo info(m_path);
    // No file yet: the notebook starts empty, and it is read-only only if the lock was not taken.
    if (!info.exists()) {
        return opened;
    }
    QString refusal;
    // A file over the limit is refused without being read.
    if (static_cast<std::size_t>(info.size()) > lab::notebook::kMaxNotebookFileBytes) {
        refusal = kTooLarge;
    } else {
        QFile file(m_path);
        // An unreadable file is never set aside, so nothing can take its place.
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
        // A notebook that parses is taken as it is, even when the lock failed, in which case it
        // stays read-only.
        if (auto* notebook = std::get_if<lab::notebook::Notebook>(&read)) {
            opened.notebook = std::move(*notebook);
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

    // While another program holds the lock, a bad file is neither moved nor written, and the lock
    // message is replaced by one that gives the reason.
    if (opened.readOnly) {
        opened.message = kLeftAlone.arg(refusal);
        return opened;
    }
    // Once the bad file is moved out of the way, the empty notebook can be written later without
    // losing the old bytes.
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
    // Names run from the base through base-2 up to base-100 for one second's stamp, e.g.
    // notebook.txt.damaged-<stamp>-2 when the first name is taken.
    const QString base = m_path + QLatin1String(kSetAsideSuffix) + stamp;
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(name)) {
            continue;
        }
        // A rename never replaces a file that is already there.
        return QFile::rename(m_path, name) ? name : QString();
    }
    // Every name is taken: the empty result makes open leave the notebook read-only.
    return {};
}

bool NotebookFile::write(const lab::notebook::Notebook& notebook, QString* problem) {
    // Without a folder the write is refused rather than landing in the working directory.
    if (m_folder.isEmpty()) {
        if (problem != nullptr) {
            *problem = kNoFolder;
        }
        return false;
    }
    QDir().mkpath(m_folder);
    const std::string bytes = lab::notebook::serialize(notebook);
    QSaveFile file(m_path);
    const auto size = static_cast<qint64>(bytes.size());
    // A failed open, a short write or a failed commit all count as failure; a QSaveFile that was
    // never committed is discarded, so the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size ||
        !file.commit()) {
        if (problem != nullptr) {
            *problem = kCannotWrite.arg(QDir::toNativeSeparators(m_path));
        }
        return false;
    }
    return true;
}
