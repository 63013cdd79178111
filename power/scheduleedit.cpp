/*
 * Converts between the schedule editor's cells and lines and the _SCHEDULE entries behind them,
 * and merges the edited schedule with the one in force when it is committed. Weekly cells become
 * entries row by row, shutdown and startup alike, and weeklyEntryIndex() counts cells in that same
 * order. Special entries carry their next run in one of three time fields, and specialLines()
 * turns those fields into text. On commit, rearmList() brings over next times that have moved on
 * while the user was editing.
 */
#include "power/scheduleedit.h"

#include "power/schedulemodel.h"
#include "power/schedulestate.h"

#include <QCoreApplication>

namespace {

// Qt's day of week (1 Monday .. 7 Sunday) of a table row (0 Sunday .. 6 Saturday).
int dayOfWeekOfRow(int row)
{
    return row == 0 ? 7 : row;
}

// The context is part of the lookup key for translations, so these texts are found only under this
// exact name.
QString editorText(const char* text)
{
    return QCoreApplication::translate("NextSheduleDialog", text);
}

QString selftestMinutesText(int minutes)
{
    return editorText("<<UPS selftest ") + QString::number(minutes) + editorText("minute(s)>> ");
}

// The action text of a once-only entry whose time has gone; empty for none.
QString passedActionText(const _SCHEDULE& e)
{
    switch (e.SchelTast) {
    case 0:
        return editorText("<<Start up UPS >>");
    case 1:
        return editorText("<<Shut down UPS >>");
    case 2:
        return editorText("<<Low test >>");
    case 3:
        return editorText("<<UPS selftest 10s>> ");
    case 4:
        // A test of zero minutes has no text, and specialLines() then leaves the entry out.
        return e.testTime == 0 ? QString() : selftestMinutesText(e.testTime);
    default:
        return QString();
    }
}

// Start-up and shutdown are missing here because specialLines() words those from their own time
// fields.
QString selftestActionText(const _SCHEDULE& e)
{
    switch (e.SchelTast) {
    case 2:
        return editorText("<<Low test >>");
    case 3:
        return editorText("<<UPS selftest 10s>>");
    case 4:
        return e.testTime == 0 ? QString() : selftestMinutesText(e.testTime);
    default:
        return QString();
    }
}

QString frequencyText(int frequency)
{
    switch (frequency) {
    case 0:
        return editorText("Once");
    case 1:
        return editorText("Every day");
    case 2:
        return editorText("Every week");
    case 3:
        return editorText("Every month");
    default:
        return QString();
    }
}

// The next-run times are left out on purpose of the comparison: they differ once an entry has run,
// and they are what rearmList() carries over. A changed testTime does not stop two entries from
// pairing either.
bool sameEntry(const _SCHEDULE& a, const _SCHEDULE& b)
{
    return a.SchelTast == b.SchelTast && a.nowtime == b.nowtime && a.Frequency == b.Frequency && a.weekday == b.weekday;
}

// Each entry of `edited` paired with the same entry of `inForce`, in order:
// the k-th of several equal entries pairs with the k-th in force.
void rearmList(QList<_SCHEDULE>& edited, const QList<_SCHEDULE>& inForce, const QString& nowKey)
{
    // Marks entries in force already paired, so that two equal edited entries do not both take the
    // first one.
    QList<bool> used(inForce.size(), false);
    for (_SCHEDULE& e : edited) {
        int match = -1;
        for (int i = 0; i < inForce.size() && match < 0; ++i)
            if (!used.at(i) && sameEntry(e, inForce.at(i)))
                match = i;
        if (match < 0)
            continue;
        used[match] = true;
        const _SCHEDULE& current = inForce.at(match);
        for (const ScheduleAction action :
             {ScheduleAction::Shutdown, ScheduleAction::Startup, ScheduleAction::Selftest}) {
            QString& mine = scheduleField(e, action);
            const QString& theirs = scheduleField(current, action);
            // Only a time that is due or past can be stale; an empty field or a later minute stays
            // as edited. Say the edited copy still holds 10:00 today, it is 10:05, and the entry
            // in force has moved to 10:00 next week: the later time is taken over. If the one in
            // force is earlier, the edited time stays.
            if (mine.isEmpty() || scheduleMinuteKey(mine) > nowKey)
                continue;
            // None left in force: a once-only time that has run.
            if (theirs.isEmpty() || scheduleTimeLess(mine, theirs))
                mine = theirs;
        }
    }
}

} // namespace

// The next date on which the row's weekday comes round at this time, or an empty text for a row
// outside the table or an invalid time.
QString weeklyNextTime(int row, const QTime& time, const QDateTime& now)
{
    if (row < 0 || row >= WeeklyRows || !time.isValid())
        return QString();
    const QDate today = now.date();
    const int d = today.dayOfWeek();
    const int w = dayOfWeekOfRow(row);
    const QTime minute(time.hour(), time.minute());
    QDate date;
    // Today counts only while the minute is still ahead: at 10:00:00 an entry for 10:00 already
    // goes to next week. For other days the remainder is brought into 1..6. On a Wednesday (3),
    // row 0 is Sunday (7) and gives 4 days, while row 1 is Monday (1) and gives -2, hence 5 days.
    if (w == d)
        date = minute > now.time() ? today : today.addDays(7);
    else
        date = today.addDays(((w - d) % 7 + 7) % 7);
    return scheduleTimeText(date, minute);
}

// One entry for each filled cell, row by row and column by column; weeklyEntryIndex() relies on
// this order.
QList<_SCHEDULE> weeklyEntries(const WeeklyCells& cells, const QDateTime& now)
{
    QList<_SCHEDULE> entries;
    for (int row = 0; row < WeeklyRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QString& text = cells[row][column];
            if (text.isEmpty())
                continue;
            // Text that is not a time gives an invalid QTime and so an empty next time, but the
            // entry is still added, which keeps the positions in step with the filled cells.
            const QTime time = QTime::fromString(text, QStringLiteral("hh:mm"));
            _SCHEDULE e;
            e.nowtime = text;
            const QString next = weeklyNextTime(row, time, now);
            if (column == WeeklyShutdownColumn)
                e.nextShutdownTime = next;
            else
                e.nextStartupTime = next;
            e.Frequency = 2;
            e.SchelTast = column == WeeklyShutdownColumn ? 1 : 0;
            e.testTime = 0;
            e.weekday = row;
            entries.append(e);
        }
    }
    return entries;
}

// The way back from weeklyEntries(). If two entries fall on the same cell, the later one in the
// list wins; entries with another task or a weekday outside the table fill no cell.
WeeklyCells weeklyCells(const QList<_SCHEDULE>& weekly)
{
    WeeklyCells cells;
    for (const _SCHEDULE& e : weekly) {
        if (e.weekday < 0 || e.weekday >= WeeklyRows)
            continue;
        if (e.SchelTast == 1)
            cells[e.weekday][WeeklyShutdownColumn] = e.nowtime;
        else if (e.SchelTast == 0)
            cells[e.weekday][WeeklyStartupColumn] = e.nowtime;
    }
    return cells;
}

// The position in the weeklyEntries() list of the entry made from this cell, or -1 for an empty or
// unknown cell.
int weeklyEntryIndex(const WeeklyCells& cells, int row, int column)
{
    if (row < 0 || row >= WeeklyRows || column < 0 || column > 1 || cells[row][column].isEmpty())
        return -1;
    int count = 0;
    // Counts filled cells up to and including this one; the column limit applies in the last row
    // only. With both cells of row 0 and the second of row 2 filled, cell (2, 1) is the third, so
    // its index is 2.
    for (int r = 0; r <= row; ++r)
        for (int c = 0; c < 2 && (r < row || c <= column); ++c)
            if (!cells[r][c].isEmpty())
                ++count;
    return count - 1;
}

_SCHEDULE specialEntryFor(const QDate& date, const QTime& time, int frequency, int task, int testMinutes,
                          const QDateTime& now)
{
    _SCHEDULE e;
    // No table row: a special entry is tied to a date, not to a weekday.
    e.weekday = -1;
    e.testTime = 0;
    e.nowtime = scheduleTimeText(date, QTime(time.hour(), time.minute()));
    e.Frequency = frequency;
    e.SchelTast = task;
    const ScheduleAction action = task == 0   ? ScheduleAction::Startup
                                  : task == 1 ? ScheduleAction::Shutdown
                                              : ScheduleAction::Selftest;
    // A reference into e, so the assignments below set the one next-run field that belongs to the
    // task; the other two stay as they were constructed.
    QString& target = scheduleField(e, action);
    // Compared by the minute, so a time in the current minute counts as gone. A repeating entry
    // then moves to its next occurrence, while a once-only one gets no next time and is listed by
    // specialLines() as passed.
    if (scheduleMinuteKey(scheduleTimeText(now)) < scheduleMinuteKey(e.nowtime))
        target = e.nowtime;
    else if (frequency >= 1 && frequency <= 3)
        target = nextOccurrence(e, ScheduleList::Special, e.nowtime);
    if (task == 4)
        e.testTime = testMinutes;
    return e;
}

// Each line keeps the index of its entry, since an entry can give no line or several and line
// numbers therefore do not match list positions.
QList<SpecialLine> specialLines(const QList<_SCHEDULE>& special)
{
    QList<SpecialLine> lines;
    for (int j = 0; j < special.size(); ++j) {
        const _SCHEDULE& e = special.at(j);
        // With no next run left, the action can only be told from the task number.
        if (e.nextSelftestTime.isEmpty() && e.nextShutdownTime.isEmpty() && e.nextStartupTime.isEmpty()) {
            const QString action = passedActionText(e);
            if (!action.isEmpty())
                lines.append({j, e.nowtime + action + editorText("Once")});
            continue;
        }
        const QString frequency = frequencyText(e.Frequency);
        if (frequency.isEmpty())
            continue;
        if (!e.nextStartupTime.isEmpty())
            lines.append({j, e.nowtime + editorText("<<Start up UPS >>") + frequency});
        if (!e.nextShutdownTime.isEmpty())
            lines.append({j, e.nowtime + editorText("<<Shutdown UPS >>") + frequency});
        if (!e.nextSelftestTime.isEmpty()) {
            const QString action = selftestActionText(e);
            if (!action.isEmpty())
                lines.append({j, e.nowtime + action + frequency});
        }
    }
    return lines;
}

// Works on a copy, so the edited schedule stays as the user left it. Both lists are compared
// against one minute key, taken once, and ScanLink() runs after the merge so that it gets the
// final times.
Schedule rearmedSchedule(const Schedule& edited, const Schedule& inForce, const QDateTime& now)
{
    Schedule result = edited;
    const QString nowKey = scheduleMinuteKey(scheduleTimeText(now));
    rearmList(result.specialSchedules, inForce.specialSchedules, nowKey);
    rearmList(result.weeklySchedules, inForce.weeklySchedules, nowKey);
    ScanLink(true, result);
    return result;
}

bool commitEditedSchedule(const Schedule& edited, const QDateTime& now, QString* error)
{
    // The merge runs inside the commit, against the schedule that commitScheduleWith() hands to
    // the callback, rather than against a copy fetched beforehand.
    return commitScheduleWith([&](const Schedule& inForce) { return rearmedSchedule(edited, inForce, now); }, error);
}
