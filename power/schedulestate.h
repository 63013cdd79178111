#ifndef SCHEDULESTATE_H
#define SCHEDULESTATE_H

// Changes of the schedule in force (Sched), from the GUI's editors and from
// the logging thread's schedule step, and their storage in db/param.ini and
// db/schedule.db.
//
// A writer copies Sched, works on the copy with no lock held, and publishes
// its result under ScheduleLock; then it stores the published copy, again
// with no schedule lock held. Every published change counts one revision, so
// that a writer can tell whether Sched moved on while it worked on its copy,
// and so that a slower store of an older copy never overwrites a newer one.

#include "core/StructOrClassDefine.h"

#include <QString>
#include <QtGlobal>

#include <functional>

struct ScheduleCopy
{
    Schedule sched;
    quint64 revision = 0;
};

// Sched and its revision, copied under ScheduleLock (read).
ScheduleCopy copySchedule();

// Publishes `sched`, computed from the copy of revision `basedOn`, only if
// Sched has not changed since that copy. Returns the new revision, or 0 when
// Sched moved on meanwhile and nothing was written.
quint64 publishSchedule(const Schedule& sched, quint64 basedOn);

// The editors' commit: replaces Sched with `sched` whatever changed meanwhile
// (the user's plan wins over a step's advance) and stores it. The files are
// written first; when they cannot be, Sched is left as it was and false
// returned, so that the plan in force is always the one in the files.
bool commitSchedule(const Schedule& sched, QString* error = nullptr);

// The same with the plan made from the schedule in force at the moment of
// the commit (`make` may run more than once, should the step move Sched on
// while the files are written).
using ScheduleMaker = std::function<Schedule(const Schedule& inForce)>;
bool commitScheduleWith(const ScheduleMaker& make, QString* error = nullptr);

// Stores the copy published as `revision`. Writers of the store take turns;
// a copy older than the one stored last is not written, since the newer
// schedule is already in the files.
bool storeSchedule(const Schedule& sched, quint64 revision, QString* error = nullptr);

#endif // SCHEDULESTATE_H
