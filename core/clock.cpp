#include "core/clock.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <chrono>

namespace {
QMutex clockMutex;
// Written under clockMutex; read without it by the clock's users, which take
// the mutex only while the clock is pinned (the link reads it a few times a
// poll).
std::atomic<bool> pinned{false};
QDateTime pinnedMoment;
qint64 pinnedMonotonic = 0;

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 systemMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// What `pinnedValue` gives while the clock is pinned, else `free`.
template <class Pinned, class Free> qint64 reading(Pinned pinnedValue, Free free)
{
    if (pinned.load(std::memory_order_acquire)) {
        QMutexLocker locker(&clockMutex);
        if (pinned)
            return pinnedValue();
    }
    return free();
}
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

qint64 secsSinceEpoch()
{
    // Straight from the system clock: a trip through local time and back
    // costs two looks at the zone file (/etc/localtime), and the link thread
    // asks twice a poll.
    return reading([] { return pinnedMoment.toSecsSinceEpoch(); },
                   [] {
                       const qint64 ms = systemMs();
                       return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
                   });
}

qint64 msecsSinceEpoch()
{
    return reading([] { return pinnedMoment.toMSecsSinceEpoch(); }, systemMs);
}

qint64 monotonicMs()
{
    return reading([] { return pinnedMonotonic; }, steadyMs);
}

void pin(const QDateTime& moment)
{
    QMutexLocker locker(&clockMutex);
    if (!pinned)
        pinnedMonotonic = steadyMs();
    pinned = true;
    pinnedMoment = moment;
}

void advance(qint64 msecs)
{
    QMutexLocker locker(&clockMutex);
    if (pinned) {
        pinnedMoment = pinnedMoment.addMSecs(msecs);
        if (msecs > 0)
            pinnedMonotonic += msecs;
    }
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
