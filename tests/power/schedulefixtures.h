#ifndef SCHEDULEFIXTURES_H
#define SCHEDULEFIXTURES_H

// Small builders for schedule entries as the editors make them.

#include "core/StructOrClassDefine.h"
#include "power/schedulemodel.h"

#include <QMetaType>

Q_DECLARE_METATYPE(_SCHEDULE)

// A dated entry: task 0 start-up, 1 shutdown, 2..4 self-tests; its time in
// the field of its task.
inline _SCHEDULE specialEntry(int task, int frequency, const QString& time, int testMinutes = 0)
{
    _SCHEDULE e;
    e.nowtime = time;
    e.Frequency = frequency;
    e.SchelTast = task;
    e.testTime = testMinutes;
    e.weekday = -1;
    if (task == 0)
        e.nextStartupTime = time;
    else if (task == 1)
        e.nextShutdownTime = time;
    else
        e.nextSelftestTime = time;
    return e;
}

// A cell of the weekly table: a shutdown (task 1) or start-up (task 0) cell
// whose next occurrence is `time`.
inline _SCHEDULE weeklyEntry(int task, const QString& time)
{
    _SCHEDULE e;
    QDate date;
    QTime minute;
    parseScheduleTime(time, &date, &minute);
    e.nowtime = minute.toString(QStringLiteral("hh:mm"));
    e.Frequency = 2;
    e.SchelTast = task;
    e.weekday = date.dayOfWeek() % 7; // 0 Sunday .. 6 Saturday
    if (task == 0)
        e.nextStartupTime = time;
    else
        e.nextShutdownTime = time;
    return e;
}

// "yyyy-MM-dd hh:mm" plus the English day name.
inline QString at(const QString& minute)
{
    return scheduleTimeText(QDate::fromString(minute.left(10), QStringLiteral("yyyy-MM-dd")),
                            QTime::fromString(minute.mid(11), QStringLiteral("hh:mm")));
}

// The local moment of a "yyyy-MM-dd hh:mm" minute, plus some seconds.
inline QDateTime moment(const QString& minute, int second = 0)
{
    return QDateTime::fromString(minute, QStringLiteral("yyyy-MM-dd hh:mm")).addSecs(second);
}

#endif // SCHEDULEFIXTURES_H
