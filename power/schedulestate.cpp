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
    return commitScheduleWith([&sched](const Schedule&) { return sched; }, error);
}

bool commitScheduleWith(const ScheduleMaker& make, QString* error)
{
    // The store's turn is held from the plan to its publication: a step that
    // publishes meanwhile stores after us, and its older copy is then skipped.
    QMutexLocker storeLocker(&storeMutex);
    for (;;) {
        const ScheduleCopy copy = copySchedule();
        const Schedule plan = make(copy.sched);
        // The editors' own connection: "schedule_data" is the logging
        // thread's, and a second one of that name would close it.
        if (!saveScheduleStore(plan, QStringLiteral("schedule_next"), error))
            return false;
        QWriteLocker locker(&ScheduleLock);
        // Made from a schedule the step has since moved on: make it again
        // from the new one, or a time the step has just run comes back.
        if (scheduleRevision != copy.revision)
            continue;
        Sched = plan;
        storedRevision = ++scheduleRevision;
        return true;
    }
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
