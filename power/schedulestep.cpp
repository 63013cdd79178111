#include "power/schedulestep.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "power/schedulemodel.h"

#include <QReadLocker>
#include <QWriteLocker>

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
void announce(const QString& time, const QDateTime& warn, bool& announced, int code)
{
    if (!inMinuteOf(scheduleMoment(time), warn)) {
        announced = false;
        return;
    }
    if (!announced) {
        announced = true;
        InsertIdToQueue(code);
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

void queueCommand(const _DEVCONTROL& command)
{
    QWriteLocker locker(&DevControlLock);
    DevControl.append(command);
}

} // namespace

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

    QWriteLocker locker(&ScheduleLock);
    const Schedule before = Sched;

    // What is due is chosen among the times still to come, so that an entry
    // left behind while the program was not running (and moved on one period
    // per tick below) does not hold back another that is due this minute.
    const auto toCome = [&now](const QString& time) { return !hasPassed(time, now); };
    const ScheduleChoice shutdown = chooseNext(before, ScheduleAction::Shutdown, true, toCome);
    const ScheduleChoice startup = chooseNext(before, ScheduleAction::Startup, true, toCome);
    const ScheduleChoice selftest = chooseNext(before, ScheduleAction::Selftest, true, toCome);

    if (!shutdown.time.isEmpty()) {
        announce(shutdown.time, warn, shutdownIdFlag, EventCode::ScheduleShutdown);
        if (inMinuteOf(scheduleMoment(shutdown.time), now)) {
            const _DEVCONTROL command = shutdownCommand(shutdown.time, startup.time, delayOffMinutes);
            advanceSchedule(Sched, ScheduleAction::Shutdown, shutdown.list, shutdown.time);
            queueCommand(command);
        }
    }
    if (hasPassed(before.NextSD_Time, now))
        advanceSchedule(Sched, ScheduleAction::Shutdown, before.listorlist1ShutdownFlag, before.NextSD_Time);

    // A start-up is never commanded: it only comes back as the restore time
    // of the shutdown before it.
    if (!startup.time.isEmpty() && inMinuteOf(scheduleMoment(startup.time), now))
        advanceSchedule(Sched, ScheduleAction::Startup, startup.list, startup.time);
    if (hasPassed(before.NextSU_Time, now))
        advanceSchedule(Sched, ScheduleAction::Startup, before.listorlist1StartupFlag, before.NextSU_Time);

    if (!selftest.time.isEmpty()) {
        announce(selftest.time, warn, selftestIdFlag, EventCode::ScheduleTest);
        if (inMinuteOf(scheduleMoment(selftest.time), now)) {
            const _SCHEDULE& entry = before.specialSchedules.at(selftest.index);
            _DEVCONTROL command;
            command.cmd = selftestCommandCode(entry.SchelTast);
            command.param = entry.testTime;
            // A task that is no self-test has no command to send.
            if (command.cmd >= 0)
                queueCommand(command);
            advanceSchedule(Sched, ScheduleAction::Selftest, ScheduleList::Special, selftest.time);
        }
    }
    if (hasPassed(before.NextST_Time, now))
        advanceSchedule(Sched, ScheduleAction::Selftest, ScheduleList::Special, before.NextST_Time);

    // Failures leave the old store in place; the schedule in memory goes on.
    if (!sameSchedule(before, Sched))
        saveScheduleStore(Sched, QStringLiteral("schedule_data"));
}
