/*
 * Formats seconds since the epoch as local time, in three fixed patterns.
 */
#include "notes/local_time.h"

#include <QDateTime>

namespace {

// fromSecsSinceEpoch gives a local-time QDateTime, so the text follows the system's time zone.
QString local(std::int64_t seconds, const char* format) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QString::fromLatin1(format));
}

}  // namespace

std::string localDateTimeText(std::int64_t seconds) {
    return local(seconds, "yyyy-MM-dd HH:mm:ss").toStdString();
}

QString localClockText(std::int64_t seconds) { return local(seconds, "HH:mm:ss"); }

QString localRunText(std::int64_t seconds) { return local(seconds, "yyyy-MM-dd HH:mm"); }
