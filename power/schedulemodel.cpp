/*
 * Turns stored schedule texts into dates, minutes and instants, picks the earliest time for each
 * kind of action, and moves entries on after they have run. Texts are compared by their minute key
 * alone, while scheduleMoment() works out the real instant on days when the clocks change. Control
 * runs from advanceSchedule(), which finds the matching entry and rewrites its time through
 * nextOccurrence(), to ScanLink(), which refreshes the summary fields through chooseNext(). Those
 * summary fields are derived from the two lists, so code that edits a list has to call ScanLink()
 * afterwards or they go stale. Nothing here locks; the functions work on the Schedule the caller
 * hands in.
 */
#include "power/schedulemodel.h"

#include <QLocale>

namespace {

constexpr int KeyLength = 16; // "2026-12-16 22:00"

// Seconds since the epoch of a wall-clock reading taken as if it were UTC,
// so that wall-clock readings can be compared and subtracted as numbers.
qint64 wallSeconds(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

// The inverse check for scheduleMoment(): what the local clock shows at a real instant, on the
// same scale as wallSeconds(), so the two can be compared directly.
qint64 wallSecondsAt(qint64 instant)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(instant);
    return wallSeconds(local.date(), local.time());
}

} // namespace

QString scheduleTimeText(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")), time.toString(QStringLiteral("hh:mm")),
             QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat));
}

QString scheduleTimeText(const QDateTime& moment)
{
    if (!moment.isValid())
        return QString();
    // The text holds local wall-clock time, so a moment given in UTC or another zone is converted
    // before its date is taken; the day itself may change.
    const QDateTime local = moment.toLocalTime();
    return scheduleTimeText(local.date(), local.time());
}

QString scheduleTimeShown(const QString& text)
{
    QDate date;
    // A successful parse of a text longer than the key guarantees a space at index 16, so the day
    // name starts at index 17.
    if (!parseScheduleTime(text, &date, nullptr) || text.size() <= KeyLength)
        return text;
    const QString stored = QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat);
    // A day name that is not the English one for this date, as in older files, is left alone: its
    // length is unknown, so the cut below could fall in the wrong place.
    if (QStringView(text).mid(KeyLength + 1).left(stored.size()) != stored)
        return text;
    return text.left(KeyLength + 1) + QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) +
           text.mid(KeyLength + 1 + stored.size());
}

QString scheduleMinuteKey(const QString& text)
{
    return text.left(KeyLength);
}

bool scheduleTimeLess(const QString& a, const QString& b)
{
    // Plain string order is time order here because the fields run from year to minute,
    // zero-padded to fixed widths: "2026-09-30 22:00" sorts before "2026-10-01 06:00". An empty
    // text sorts before every time, so callers skip empty ones first.
    return scheduleMinuteKey(a) < scheduleMinuteKey(b);
}

bool scheduleTimeEqual(const QString& a, const QString& b)
{
    return scheduleMinuteKey(a) == scheduleMinuteKey(b);
}

bool parseScheduleTime(const QString& text, QDate* date, QTime* time)
{
    // The length test must come first, since at(10) needs that character to exist.
    if (text.size() < KeyLength || text.at(10) != QLatin1Char(' '))
        return false;
    if (text.size() > KeyLength && text.at(KeyLength) != QLatin1Char(' '))
        return false;
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime t = QTime::fromString(text.mid(11, 5), QStringLiteral("hh:mm"));
    if (!d.isValid() || !t.isValid())
        return false;
    // Outputs are written only after both parts have been read, so a failed parse leaves the
    // caller's variables untouched; either pointer may be null.
    if (date)
        *date = d;
    if (time)
        *time = t;
    return true;
}

QDateTime scheduleMoment(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // Seconds are dropped so that the result is the start of the minute.
    const QTime minute(time.hour(), time.minute());
    const qint64 wall = wallSeconds(date, minute);
    // The offsets from UTC a day before and a day after: on a day with a
    // daylight-saving change they differ, and the minute is read under both.
    const qint64 offBefore = QDateTime(date.addDays(-1), minute).offsetFromUtc();
    const qint64 offAfter = QDateTime(date.addDays(1), minute).offsetFromUtc();

    // A minute that exists once or twice: its earliest reading.
    bool found = false;
    qint64 best = 0;
    for (const qint64 off : {offBefore, offAfter}) {
        const qint64 instant = wall - off;
        // An offset counts only if the local clock really shows the wanted minute at that instant.
        // When clocks go back from 03:00 to 02:00, 02:30 passes under both offsets and the smaller
        // instant, its first occurrence, is kept.
        if (wallSecondsAt(instant) == wall && (!found || instant < best)) {
            best = instant;
            found = true;
        }
    }
    if (found)
        return QDateTime::fromSecsSinceEpoch(best);
    // With equal offsets there is no interval to search below, so the choice is left to Qt.
    if (offBefore == offAfter)
        return QDateTime(date, minute);

    // A skipped minute: the clock jumps from before it to after it somewhere
    // between these two instants; find the first minute that reads later.
    qint64 lo = (wall - qMax(offBefore, offAfter)) / 60; // reads earlier than the minute
    qint64 hi = (wall - qMin(offBefore, offAfter)) / 60; // reads later
    // Keeps lo reading before the minute and hi reading at or after it, until they are neighbours.
    // For 02:30 on a day that jumps from 02:00 to 03:00, lo starts where the clock shows 01:30 and
    // hi where it shows 03:30; the search ends with hi at 03:00.
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (wallSecondsAt(mid * 60) >= wall)
            hi = mid;
        else
            lo = mid;
    }
    return QDateTime::fromSecsSinceEpoch(hi * 60);
}

QDateTime scheduleMoment(const QString& text)
{
    QDate date;
    QTime time;
    if (!parseScheduleTime(text, &date, &time))
        return QDateTime();
    return scheduleMoment(date, time);
}

QString& scheduleField(_SCHEDULE& entry, ScheduleAction action)
{
    switch (action) {
    case ScheduleAction::Shutdown:
        return entry.nextShutdownTime;
    case ScheduleAction::Startup:
        return entry.nextStartupTime;
    case ScheduleAction::Selftest:
        break;
    }
    return entry.nextSelftestTime;
}

const QString& scheduleField(const _SCHEDULE& entry, ScheduleAction action)
{
    // The cast only lets both overloads share one switch; the result is const again and nothing is
    // written through it.
    return scheduleField(const_cast<_SCHEDULE&>(entry), action);
}

int selftestCommandCode(int task)
{
    switch (task) {
    case 2:
        return ControlCode::TestLowBattery;
    case 3:
        return ControlCode::Test10s;
    case 4:
        return ControlCode::TestMinutes;
    default:
        return -1;
    }
}

ScheduleChoice chooseNext(const Schedule& sched, ScheduleAction action, bool withWeekly,
                          const ScheduleTimeFilter& accept)
{
    auto earliest = [&](const QList<_SCHEDULE>& entries) {
        int best = -1;
        for (int i = 0; i < entries.size(); ++i) {
            const QString& t = scheduleField(entries.at(i), action);
            if (t.isEmpty() || (accept && !accept(t)))
                continue;
            // Strictly less, so the first of several equal times keeps its place.
            if (best < 0 || scheduleTimeLess(t, scheduleField(entries.at(best), action)))
                best = i;
        }
        return best;
    };
    const int special = earliest(sched.specialSchedules);
    const int weekly = withWeekly && action != ScheduleAction::Selftest ? earliest(sched.weeklySchedules) : -1;

    ScheduleChoice choice;
    // A weekly time must be strictly earlier to win: with 22:00 in both lists on the same day, the
    // special entry is chosen.
    if (weekly >= 0 && (special < 0 || scheduleTimeLess(scheduleField(sched.weeklySchedules.at(weekly), action),
                                                        scheduleField(sched.specialSchedules.at(special), action)))) {
        choice.list = ScheduleList::Weekly;
        choice.index = weekly;
        choice.time = scheduleField(sched.weeklySchedules.at(weekly), action);
    } else if (special >= 0) {
        choice.list = ScheduleList::Special;
        choice.index = special;
        choice.time = scheduleField(sched.specialSchedules.at(special), action);
    }
    return choice;
}

void ScanLink(bool withWeekly, Schedule& sched)
{
    // The null filter lets past times through too, so an overdue entry stays visible as the next
    // time until it is moved on.
    const ScheduleChoice shutdown = chooseNext(sched, ScheduleAction::Shutdown, withWeekly, nullptr);
    sched.NextSD_Time = shutdown.time;
    sched.listorlist1ShutdownFlag = shutdown.list;

    const ScheduleChoice startup = chooseNext(sched, ScheduleAction::Startup, withWeekly, nullptr);
    sched.NextSU_Time = startup.time;
    sched.listorlist1StartupFlag = startup.list;

    const ScheduleChoice selftest = chooseNext(sched, ScheduleAction::Selftest, withWeekly, nullptr);
    sched.NextST_Time = selftest.time;
    if (selftest.index >= 0) {
        const _SCHEDULE& entry = sched.specialSchedules.at(selftest.index);
        sched.NextTType = selftestCommandCode(entry.SchelTast);
        sched.TestTime = entry.testTime;
    } else {
        sched.NextTType = -1;
        sched.TestTime = 0;
    }
}

QString nextOccurrence(const _SCHEDULE& entry, int list, const QString& fired)
{
    QDate date;
    QTime time;
    if (!parseScheduleTime(fired, &date, &time))
        return QString();
    // Wall-clock arithmetic on the date alone: 22:00 stays 22:00 across a
    // daylight-saving change, and a minute that did not exist on one day
    // comes back as itself on the next.
    QDate nextDate;
    if (list == ScheduleList::Weekly) {
        // Entry.Frequency plays no part for the weekly list; the period is always seven days.
        nextDate = date.addDays(7);
    } else {
        switch (entry.Frequency) {
        case 1:
            nextDate = date.addDays(1);
            break;
        case 2:
            nextDate = date.addDays(7);
            break;
        case 3:
            nextDate = date.addMonths(1);
            break;
        default:
            return QString();
        }
    }
    // Past 9999-12-31 the year no longer fits the text's four digits, and
    // such a text would never read again: there is no further time.
    const QString next = scheduleTimeText(nextDate, time);
    return parseScheduleTime(next, nullptr, nullptr) ? next : QString();
}

bool advanceSchedule(Schedule& sched, ScheduleAction action, int list, const QString& time)
{
    QList<_SCHEDULE>* entries = nullptr;
    if (action == ScheduleAction::Selftest || list == ScheduleList::Special)
        entries = &sched.specialSchedules;
    else if (list == ScheduleList::Weekly)
        entries = &sched.weeklySchedules;
    // The caller's list is overridden for self-tests so that nextOccurrence() goes by the entry's
    // frequency and not by the weekly rule.
    if (action == ScheduleAction::Selftest)
        list = ScheduleList::Special;

    bool found = false;
    if (entries && !time.isEmpty()) {
        for (_SCHEDULE& entry : *entries) {
            QString& field = scheduleField(entry, action);
            if (!field.isEmpty() && scheduleTimeEqual(field, time)) {
                // An empty result retires the entry for this action: it stays in its list, but
                // chooseNext() passes over it.
                field = nextOccurrence(entry, list, field);
                found = true;
                break;
            }
        }
    }
    // Runs even without a match, so the summary fields agree with the lists on every return.
    ScanLink(true, sched);
    return found;
}

bool sameSchedule(const Schedule& a, const Schedule& b)
{
    auto sameEntries = [](const QList<_SCHEDULE>& x, const QList<_SCHEDULE>& y) {
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            const _SCHEDULE& p = x.at(i);
            const _SCHEDULE& q = y.at(i);
            // Texts are compared whole, unlike scheduleTimeEqual(), so a change in the day name
            // alone counts as a difference; so does a change in the order of entries.
            if (p.nowtime != q.nowtime || p.nextShutdownTime != q.nextShutdownTime ||
                p.nextStartupTime != q.nextStartupTime || p.nextSelftestTime != q.nextSelftestTime ||
                p.Frequency != q.Frequency || p.SchelTast != q.SchelTast || p.testTime != q.testTime ||
                p.weekday != q.weekday)
                return false;
        }
        return true;
    };
    return a.NextSD_Time == b.NextSD_Time && a.NextSU_Time == b.NextSU_Time && a.NextST_Time == b.NextST_Time &&
           a.NextTType == b.NextTType && a.TestTime == b.TestTime &&
           a.listorlist1StartupFlag == b.listorlist1StartupFlag &&
           a.listorlist1ShutdownFlag == b.listorlist1ShutdownFlag &&
           sameEntries(a.weeklySchedules, b.weeklySchedules) && sameEntries(a.specialSchedules, b.specialSchedules);
}
