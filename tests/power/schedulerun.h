#ifndef SCHEDULERUN_H
#define SCHEDULERUN_H

// Runs the schedule step second by second on the pinned program clock and
// records, with the clock's time, every command it queues and every notice it
// raises (both taken off their queues as they come).

#include "core/clock.h"
#include "core/globalvar.h"
#include "power/schedulestep.h"

#include <QList>
#include <QReadLocker>
#include <QWriteLocker>

struct ScheduleRun
{
    struct Command
    {
        QDateTime at;
        int cmd;
        int param;
    };
    struct Notice
    {
        QDateTime at;
        int code;
    };
    QList<Command> commands;
    QList<Notice> notices;

    void tick()
    {
        const QDateTime now = AppClock::now();
        runScheduleStep();
        {
            QWriteLocker locker(&DevControlLock);
            for (const _DEVCONTROL& c : DevControl)
                commands.append({now, c.cmd, c.param});
            DevControl.clear();
        }
        QWriteLocker locker(&AlarmDbSavelock);
        for (const AlarmInfo& a : AlarmInfoDbSaveQueue)
            notices.append({now, a.code});
        AlarmInfoDbSaveQueue.clear();
    }

    // One step each second from the clock's current time up to and including `last`.
    void runUntil(const QDateTime& last)
    {
        while (AppClock::now() <= last) {
            tick();
            AppClock::advance(1000);
        }
    }

    QList<Notice> noticesOf(int code) const
    {
        QList<Notice> found;
        for (const Notice& n : notices)
            if (n.code == code)
                found.append(n);
        return found;
    }
};

inline void setLeadTimes(int alarmMinutes, int delayOffMinutes)
{
    QWriteLocker locker(&SysParam.lock);
    SysParam.AlarmTime = alarmMinutes;
    SysParam.DelayOFFTime = delayOffMinutes;
}

// The settings of a run against the UPS simulator on `port`: single-phase
// serial, a readings row every 30 s, one minute's warning and switch-off
// delay, and the two shutdown switches.
inline void watchSimulator(const QString& port, bool offOutput, bool shutDownOs)
{
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = port;
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    QWriteLocker locker(&SysParam.lock);
    SysParam.RInterval = 30;
    SysParam.AlarmTime = 1;
    SysParam.DelayOFFTime = 1;
    SysParam.OFFOutputFlag = offOutput;
    SysParam.ShutDownFlag = shutDownOs;
}

inline Schedule scheduleInForce()
{
    QReadLocker locker(&ScheduleLock);
    return Sched;
}

inline void putInForce(const Schedule& sched)
{
    QWriteLocker locker(&ScheduleLock);
    Sched = sched;
}

#endif // SCHEDULERUN_H
