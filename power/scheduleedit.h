#ifndef SCHEDULEEDIT_H
#define SCHEDULEEDIT_H

// What the schedule editor and its special-entry dialog make of the user's
// input, without any widget: the weekly table's entries and their first due
// times, a dated entry's first due time, the lines of the dated list, and the
// editor's commit.
//
// Every text the editor stores is written by scheduleTimeText(), in English
// whatever the language of the program, so that the schedule step can read
// and order it (a date edit's own text carries a translated day name).

#include "core/StructOrClassDefine.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <array>

// The weekly table: row 0 Sunday .. 6 Saturday; column 0 the shutdown cell,
// column 1 the start-up cell; each cell "hh:mm" or empty.
constexpr int WeeklyRows = 7;
constexpr int WeeklyShutdownColumn = 0;
constexpr int WeeklyStartupColumn = 1;
using WeeklyCells = std::array<std::array<QString, 2>, WeeklyRows>;

// The next time a weekly cell of `row` at `time` comes after `now`: today
// when its time of day is still ahead, else the same weekday next week.
QString weeklyNextTime(int row, const QTime& time, const QDateTime& now);

// The weekly entries of the table, in reading order (row by row from Sunday,
// the shutdown cell before the start-up cell), each with its next time.
QList<_SCHEDULE> weeklyEntries(const WeeklyCells& cells, const QDateTime& now);

// The table as the weekly entries draw it; entries of no cell draw nothing.
WeeklyCells weeklyCells(const QList<_SCHEDULE>& weekly);

// The index in the weekly list of the entry of a filled cell, or -1 for an
// empty cell or one outside the table.
int weeklyEntryIndex(const WeeklyCells& cells, int row, int column);

// A dated entry as entered: `date` and `time` the minute entered, `frequency`
// 0 once .. 3 every month, `task` 0 start-up .. 4 N-minute self-test. Its
// time goes into the field of its task when the minute lies after `now`'s
// minute; otherwise it is moved on once by its frequency (a once-only entry
// then has no time at all).
_SCHEDULE specialEntryFor(const QDate& date, const QTime& time, int frequency, int task, int testMinutes,
                          const QDateTime& now);

// One line of the dated list and the entry it was drawn from.
struct SpecialLine
{
    int entry;
    QString text;
};
// The lines of the dated list in the order they are drawn (each one goes in at
// the row of its entry's index). The texts are translated in the context
// NextSheduleDialog.
QList<SpecialLine> specialLines(const QList<_SCHEDULE>& special);

// The edited schedule made safe to put in force at `now`: a time that is
// due or past in the edited copy, while the schedule in force holds a later
// time (or none) for the same entry (same task, entered time, frequency and
// weekday), takes what the schedule in force holds. The step has run the entry while the editor was
// open; putting its old time back would run it a second time. The next
// times are recomputed.
Schedule rearmedSchedule(const Schedule& edited, const Schedule& inForce, const QDateTime& now);

// The editor's OK: puts `edited` in force (rearmedSchedule() against the
// schedule in force at that moment) and stores it, or, when the store
// fails, changes neither Sched nor the files, and says why in `error`.
bool commitEditedSchedule(const Schedule& edited, const QDateTime& now, QString* error = nullptr);

#endif // SCHEDULEEDIT_H
