#ifndef SCHEDULEMODEL_H
#define SCHEDULEMODEL_H

// The schedule's time texts, the choice of the next shutdown, start-up and
// self-test from the two entry lists, and the move of an entry to its next
// occurrence.
//
// A stored time reads "2026-12-16 22:00 Wednesday": local wall-clock time to
// the minute, then the day name. The day name is only for people reading the
// file; older files may carry it in another language ("2026-12-16 22:00 星期三"),
// so times are compared, ordered and matched by their first sixteen
// characters, "2026-12-16 22:00", alone.

#include "core/StructOrClassDefine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

// The three kinds of scheduled action, by the entry field that holds their time.
enum class ScheduleAction
{
    Shutdown,
    Startup,
    Selftest
};

// Which list a next time comes from (the values of the listorlist1* flags).
namespace ScheduleList {
constexpr int None = -1;
constexpr int Special = 0;
constexpr int Weekly = 1;
} // namespace ScheduleList

// "yyyy-MM-dd hh:mm dddd" with the English day name, whatever the locale.
QString scheduleTimeText(const QDate& date, const QTime& time);
QString scheduleTimeText(const QDateTime& moment);

// A stored time text as it is shown: its English day name replaced by the
// name in the default locale's language (the interface's), the rest as it
// stands ("2026-12-17 18:24 Thursday<<UPS start-up>>..." reads
// "2026-12-17 18:24 木曜日<<...>>..." in Japanese). Text that does not begin
// with a time text is returned unchanged.
QString scheduleTimeShown(const QString& text);

// "yyyy-MM-dd hh:mm", the part that orders and matches; empty for an empty text.
QString scheduleMinuteKey(const QString& text);

// True when a.key < b.key; the day names play no part.
bool scheduleTimeLess(const QString& a, const QString& b);
bool scheduleTimeEqual(const QString& a, const QString& b);

// The wall-clock date and minute of a time text; false when it does not read.
bool parseScheduleTime(const QString& text, QDate* date, QTime* time);

// The moment a time text runs at. A wall-clock minute skipped by a
// daylight-saving change runs at the first minute after it that exists; a
// minute that occurs twice runs at its first occurrence. Invalid when the
// text does not read.
QDateTime scheduleMoment(const QString& text);
QDateTime scheduleMoment(const QDate& date, const QTime& time);

// The field of `entry` that holds the time of `action`.
QString& scheduleField(_SCHEDULE& entry, ScheduleAction action);
const QString& scheduleField(const _SCHEDULE& entry, ScheduleAction action);

// The command code of a self-test task: 2 -> 1 (until battery low), 3 -> 0
// (10 seconds), 4 -> 5 (N minutes), anything else -1.
int selftestCommandCode(int task);

// The earliest time of `action` over the lists, among the times `accept`
// lets through. Within a list the first of equal times wins; between the
// lists a tie goes to the special list. Self-tests come from the special
// list only.
struct ScheduleChoice
{
    int list = ScheduleList::None;
    int index = -1;
    QString time;
};
using ScheduleTimeFilter = std::function<bool(const QString&)>;
ScheduleChoice chooseNext(const Schedule& sched, ScheduleAction action, bool withWeekly,
                          const ScheduleTimeFilter& accept);

// Recomputes the three next times, the self-test command and minutes, and
// the two list flags from the lists. `withWeekly` false leaves the weekly list
// out. Takes no lock.
void ScanLink(bool withWeekly, Schedule& sched);

// The time that follows `fired` for an entry of the list `list`: a weekly
// entry one week on; a special entry by its frequency (once: none, daily,
// weekly, or monthly with the day moved back to the end of a shorter month).
// The entry keeps its own wall-clock minute across daylight-saving changes.
// Empty when there is no further time, or when `fired` does not read or the
// frequency is unknown (such a time could never be moved on and would stand
// in the way of the others).
QString nextOccurrence(const _SCHEDULE& entry, int list, const QString& fired);

// Moves the first entry of the list `list` whose time of `action` matches
// `time` to its next occurrence, then recomputes with ScanLink. False when
// no entry matched (ScanLink runs all the same).
bool advanceSchedule(Schedule& sched, ScheduleAction action, int list, const QString& time);

// Field-by-field equality, used to store the schedule only when it changed.
bool sameSchedule(const Schedule& a, const Schedule& b);

#endif // SCHEDULEMODEL_H
