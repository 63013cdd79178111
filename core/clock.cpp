#include "core/clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex clockMutex;
bool pinned = false;
QDateTime pinnedMoment;
} // namespace

namespace AppClock {

QDateTime now()
{
    QMutexLocker locker(&clockMutex);
    if (pinned)
        return pinnedMoment;
    locker.unlock();
    return QDateTime::currentDateTime();
}

qint64 secsSinceEpoch() { return now().toSecsSinceEpoch(); }

void pin(const QDateTime& moment)
{
    QMutexLocker locker(&clockMutex);
    pinned = true;
    pinnedMoment = moment;
}

void advance(qint64 msecs)
{
    QMutexLocker locker(&clockMutex);
    if (pinned)
        pinnedMoment = pinnedMoment.addMSecs(msecs);
}

void release()
{
    QMutexLocker locker(&clockMutex);
    pinned = false;
}

bool isPinned()
{
    QMutexLocker locker(&clockMutex);
    return pinned;
}

} // namespace AppClock
