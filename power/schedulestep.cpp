#include "power/schedulestep.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "power/schedulemodel.h"
#include "power/schedulestate.h"

#include <QReadLocker>

bool shutdownIdFlag = false;
bool selftestIdFlag = false;

void resetScheduleStep()
{
    shutdownIdFlag = false;
    selftestIdFlag = false;
}

namespace {

// A scheduled time owns the whole minute that starts at its moment.
bool inMinuteOf(const QDateTime& moment, const QDateTime& instant)
{
    return moment.isValid() && moment <= instant && instant < moment.addSecs(60);
}

// Gone by without being seen (or never readable, so it can never run).
bool hasPassed(const QString& time, const QDateTime& now)
{
    if (time.isEmpty())
        return false;
    const QDateTime moment = scheduleMoment(time);
    return !moment.isValid() || moment.addSecs(60) <= now;
}

// One notice per next time, in the first tick of the minute `AlarmTime`
// minutes ahead of it; the flag drops once the look-ahead has moved past it.
void announce(const QString& time, const QDateTime& warn, bool& announced, int code, QList<int>& notices)
{
    if (!inMinuteOf(scheduleMoment(time), warn)) {
        announced = false;
        return;
    }
    if (!announced) {
        announced = true;
        notices.append(code);
    }
}

// {6, 0} without a start-up to come back at; otherwise {7, m} with m the
// minutes from the shutdown to the start-up less the UPS's own switch-off
// delay, kept within 1..9999 (the width of the "S<nn>R<mmmm>" field).
_DEVCONTROL shutdownCommand(const QString& shutdown, const QString& startup, int delayOffMinutes)
{
    _DEVCONTROL command;
    command.cmd = ControlCode::Shutdown;
    command.param = 0;
    const QDateTime from = scheduleMoment(shutdown);
    const QDateTime to = scheduleMoment(startup);
    if (startup.isEmpty() || !from.isValid() || !to.isValid())
        return command;
    const qint64 minutes = from.secsTo(to) / 60 - delayOffMinutes;
    command.cmd = ControlCode::ShutdownRestore;
    command.param = int(qBound(qint64(1), minutes, qint64(9999)));
    return command;
}

// What one step makes of a copy of the schedule: the copy moved on, and the
// notices, commands and warning flags that go with it.
struct StepResult
{
    Schedule sched;
    QList<int> notices;
    QList<_DEVCONTROL> commands;
    bool shutdownAnnounced = false;
    bool selftestAnnounced = false;
};

StepResult computeStep(const Schedule& before, const QDateTime& now, const QDateTime& warn, int delayOffMinutes)
{
    StepResult r;
    r.sched = before;
    r.shutdownAnnounced = shutdownIdFlag;
    r.selftestAnnounced = selftestIdFlag;
    Schedule& sched = r.sched;

    // What is due is chosen among the times still to come, so that an entry
    // left behind while the program was not running (and moved on one period
    // per tick below) does not hold back another that is due this minute.
    const auto toCome = [&now](const QString& time) { return !hasPassed(time, now); };
    const ScheduleChoice shutdown = chooseNext(before, ScheduleAction::Shutdown, true, toCome);
    const ScheduleChoice startup = chooseNext(before, ScheduleAction::Startup, true, toCome);
    const ScheduleChoice selftest = chooseNext(before, ScheduleAction::Selftest, true, toCome);

    if (!shutdown.time.isEmpty()) {
        announce(shutdown.time, warn, r.shutdownAnnounced, EventCode::ScheduleShutdown, r.notices);
        if (inMinuteOf(scheduleMoment(shutdown.time), now)) {
            r.commands.append(shutdownCommand(shutdown.time, startup.time, delayOffMinutes));
            advanceSchedule(sched, ScheduleAction::Shutdown, shutdown.list, shutdown.time);
        }
    }
    if (hasPassed(before.NextSD_Time, now))
        advanceSchedule(sched, ScheduleAction::Shutdown, before.listorlist1ShutdownFlag, before.NextSD_Time);

    // A start-up is never commanded: it only comes back as the restore time
    // of the shutdown before it.
    if (!startup.time.isEmpty() && inMinuteOf(scheduleMoment(startup.time), now))
        advanceSchedule(sched, ScheduleAction::Startup, startup.list, startup.time);
    if (hasPassed(before.NextSU_Time, now))
        advanceSchedule(sched, ScheduleAction::Startup, before.listorlist1StartupFlag, before.NextSU_Time);

    if (!selftest.time.isEmpty()) {
        announce(selftest.time, warn, r.selftestAnnounced, EventCode::ScheduleTest, r.notices);
        if (inMinuteOf(scheduleMoment(selftest.time), now)) {
            const _SCHEDULE& entry = before.specialSchedules.at(selftest.index);
            _DEVCONTROL command;
            command.cmd = selftestCommandCode(entry.SchelTast);
            command.param = entry.testTime;
            // A task that is no self-test has no command to send.
            if (command.cmd >= 0)
                r.commands.append(command);
            advanceSchedule(sched, ScheduleAction::Selftest, ScheduleList::Special, selftest.time);
        }
    }
    if (hasPassed(before.NextST_Time, now))
        advanceSchedule(sched, ScheduleAction::Selftest, ScheduleList::Special, before.NextST_Time);
    return r;
}

// An editor's commit between the copy and the publish makes the step start
// over on the new schedule; a user cannot commit this often in a row, and
// should it happen the next tick (still in the same minute) tries again.
constexpr int PublishAttempts = 3;

ScheduleStepHook stepHook;

void reachPhase(ScheduleStepPhase phase)
{
    if (stepHook)
        stepHook(phase);
}

} // namespace

void setScheduleStepHook(ScheduleStepHook hook)
{
    stepHook = std::move(hook);
}

void runScheduleStep()
{
    const QDateTime now = AppClock::now();
    int alarmMinutes = 0;
    int delayOffMinutes = 0;
    {
        QReadLocker locker(&SysParam.lock);
        alarmMinutes = SysParam.AlarmTime;
        delayOffMinutes = SysParam.DelayOFFTime;
    }
    const QDateTime warn = now.addSecs(qint64(alarmMinutes) * 60);

    // Copy, compute on the copy, publish only onto the schedule the copy was
    // taken from: an editor's commit in between is never overwritten.
    StepResult result;
    bool changed = false;
    quint64 revision = 0;
    for (int attempt = 1;; ++attempt) {
        const ScheduleCopy copy = copySchedule();
        result = computeStep(copy.sched, now, warn, delayOffMinutes);
        reachPhase(ScheduleStepPhase::Computed);
        changed = !sameSchedule(copy.sched, result.sched);
        if (!changed)
            break;
        revision = publishSchedule(result.sched, copy.revision);
        if (revision != 0)
            break;
        if (attempt == PublishAttempts)
            return;
    }
    reachPhase(ScheduleStepPhase::Published);

    // No schedule lock from here on: the queues and the files.
    shutdownIdFlag = result.shutdownAnnounced;
    selftestIdFlag = result.selftestAnnounced;
    for (const int code : result.notices)
        InsertIdToQueue(code);
    for (const _DEVCONTROL& command : result.commands)
        queueControlCommand(command);
    // Failures leave the old store in place; the schedule in memory goes on.
    if (changed)
        storeSchedule(result.sched, revision);
}
