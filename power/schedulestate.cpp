#include "power/schedulestate.h"

#include "core/globalvar.h"
#include "core/inital.h"

#include <QMutex>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

namespace {

// Guarded by ScheduleLock; counts up for the life of the program.
quint64 scheduleRevision = 0;

// Held by one writer of the store at a time, around its file writes; it
// guards the files and the revision stored in them, never Sched.
QMutex storeMutex;
quint64 storedRevision = 0;

} // namespace

ScheduleCopy copySchedule()
{
    QReadLocker locker(&ScheduleLock);
    return ScheduleCopy{Sched, scheduleRevision};
}

quint64 publishSchedule(const Schedule& sched, quint64 basedOn)
{
    QWriteLocker locker(&ScheduleLock);
    if (scheduleRevision != basedOn)
        return 0;
    Sched = sched;
    return ++scheduleRevision;
}

bool commitSchedule(const Schedule& sched, QString* error)
{
    quint64 revision;
    {
        QWriteLocker locker(&ScheduleLock);
        Sched = sched;
        revision = ++scheduleRevision;
    }
    return storeSchedule(sched, revision, error);
}

bool storeSchedule(const Schedule& sched, quint64 revision, QString* error)
{
    QMutexLocker locker(&storeMutex);
    if (revision < storedRevision)
        return true;
    if (!saveScheduleStore(sched, QStringLiteral("schedule_data"), error))
        return false;
    storedRevision = revision;
    return true;
}
