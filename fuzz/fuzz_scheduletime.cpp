// The schedule's stored time texts ("2026-12-16 22:00 Wednesday"): their
// reading, the moment they run at, the next occurrence of an entry, and the
// choice of the next times from lists of such texts, on texts made of the
// input. The time zone is the environment's TZ (Europe/Berlin when unset);
// README.md tells how to run it under others.
//
// Invariants (a broken one aborts):
// - A text that reads names a valid date and minute, and its first sixteen
//   characters, by which texts are ordered and matched, are that date and
//   minute as the program writes them: texts order as the times they name.
// - A text the program writes for a date and minute reads back as them.
// - The moment of a text that reads is valid and shows the text's minute on
//   the wall clock, or, for a minute a daylight-saving change skips, the
//   first minute after it that exists; a text that does not read has none.
// - The next occurrence of an entry is empty or a text that reads, at the
//   same minute of a later day.
// - The time chosen for each action is one of the list's texts and comes
//   before or with every other of them; moving an entry on changes the
//   matched entry only.
// - No crash, no undefined behaviour, no leak.

#include "fuzzsupport.h"
#include "power/schedulemodel.h"

#include <QTimeZone>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString canonicalKey(const QDate& d, const QTime& t)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm"));
}

// Wall-clock reading of a moment, to the minute, as comparable seconds.
qint64 wall(const QDateTime& m)
{
    const QDateTime local = m.toLocalTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()), Qt::UTC).toSecsSinceEpoch();
}

void checkText(const QString& text)
{
    QDate d;
    QTime t;
    const bool reads = parseScheduleTime(text, &d, &t);
    const QDateTime m = scheduleMoment(text);
    if (!reads) {
        FUZZ_CHECK(!m.isValid());
        return;
    }
    FUZZ_CHECK(d.isValid() && t.isValid() && t.second() == 0 && t.msec() == 0);
    FUZZ_CHECK(scheduleMinuteKey(text) == canonicalKey(d, t));

    FUZZ_CHECK(m.isValid());
    const qint64 named = QDateTime(d, t, Qt::UTC).toSecsSinceEpoch();
    const qint64 shown = wall(m);
    FUZZ_CHECK(shown >= named);
    if (shown != named) {
        // A skipped minute: the minute before the moment reads earlier than the text.
        FUZZ_CHECK(wall(m.addSecs(-60)) < named);
    }

    // Written again, it reads back as the same date and minute.
    const QString written = scheduleTimeText(d, t);
    QDate d2;
    QTime t2;
    FUZZ_CHECK(parseScheduleTime(written, &d2, &t2) && d2 == d && t2 == t);
}

void checkNext(const _SCHEDULE& entry, int list, const QString& fired)
{
    const QString next = nextOccurrence(entry, list, fired);
    if (next.isEmpty())
        return;
    QDate d, nd;
    QTime t, nt;
    FUZZ_CHECK(parseScheduleTime(fired, &d, &t));
    FUZZ_CHECK(parseScheduleTime(next, &nd, &nt));
    FUZZ_CHECK(nd > d && nt == QTime(t.hour(), t.minute()));
}

QString someText(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return QString::fromStdString(in.ConsumeRandomLengthString(40));
    case 1: {
        // A text the program could have written, near a date the input picks.
        const QDate d = QDate(1, 1, 1).addDays(in.ConsumeIntegralInRange<qint64>(0, 3652058));
        const QTime t(in.ConsumeIntegralInRange(0, 23), in.ConsumeIntegralInRange(0, 59));
        return scheduleTimeText(d, t);
    }
    default: {
        // A written text with some characters put in from the input.
        const QDate d = QDate(2000, 1, 1).addDays(in.ConsumeIntegralInRange(0, 20000));
        const QTime t(in.ConsumeIntegralInRange(0, 23), in.ConsumeIntegralInRange(0, 59));
        QString s = scheduleTimeText(d, t);
        const int edits = in.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < edits && !s.isEmpty(); ++i) {
            const int at = in.ConsumeIntegralInRange(0, int(s.size()) - 1);
            s[at] = QChar(in.ConsumeIntegralInRange<ushort>(0x20, 0x7e));
        }
        return s;
    }
    }
}

QList<_SCHEDULE> someEntries(FuzzedDataProvider& in, bool weekly)
{
    QList<_SCHEDULE> list;
    const int n = in.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < n; ++i) {
        _SCHEDULE e;
        e.nextShutdownTime = in.ConsumeBool() ? someText(in) : QString();
        e.nextStartupTime = in.ConsumeBool() ? someText(in) : QString();
        e.nextSelftestTime = weekly || !in.ConsumeBool() ? QString() : someText(in);
        e.Frequency = in.ConsumeIntegralInRange(-1, 4);
        e.SchelTast = in.ConsumeIntegralInRange(0, 5);
        e.testTime = in.ConsumeIntegralInRange(0, 99);
        e.weekday = weekly ? in.ConsumeIntegralInRange(0, 6) : -1;
        list << e;
    }
    return list;
}

void checkChoice(const Schedule& s, ScheduleAction action, const ScheduleChoice& c)
{
    QStringList all;
    for (const _SCHEDULE& e : s.specialSchedules)
        all << scheduleField(e, action);
    if (action != ScheduleAction::Selftest)
        for (const _SCHEDULE& e : s.weeklySchedules)
            all << scheduleField(e, action);
    all.removeAll(QString());
    if (all.isEmpty()) {
        FUZZ_CHECK(c.list == ScheduleList::None && c.index == -1 && c.time.isEmpty());
        return;
    }
    const QList<_SCHEDULE>& from = c.list == ScheduleList::Weekly ? s.weeklySchedules : s.specialSchedules;
    FUZZ_CHECK(c.list != ScheduleList::None && c.index >= 0 && c.index < from.size());
    FUZZ_CHECK(scheduleField(from.at(c.index), action) == c.time);
    for (const QString& t : all)
        FUZZ_CHECK(!scheduleTimeLess(t, c.time));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    FuzzSupport::app();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const QString text = someText(in);
        checkText(text);
        _SCHEDULE entry;
        entry.Frequency = in.ConsumeIntegralInRange(-1, 4);
        checkNext(entry, in.ConsumeBool() ? ScheduleList::Weekly : ScheduleList::Special, text);
        return 0;
    }

    Schedule s;
    s.specialSchedules = someEntries(in, false);
    s.weeklySchedules = someEntries(in, true);
    for (const QList<_SCHEDULE>* list : {&s.specialSchedules, &s.weeklySchedules})
        for (const _SCHEDULE& e : *list)
            for (const QString& t : {e.nextShutdownTime, e.nextStartupTime, e.nextSelftestTime})
                if (!t.isEmpty())
                    checkText(t);

    ScanLink(true, s);
    for (ScheduleAction a : {ScheduleAction::Shutdown, ScheduleAction::Startup, ScheduleAction::Selftest})
        checkChoice(s, a, chooseNext(s, a, true, nullptr));
    FUZZ_CHECK(s.NextTType == -1 || s.NextTType == 0 || s.NextTType == 1 || s.NextTType == 5);

    // Move on the entry of the next shutdown, as the schedule step does when it fires.
    const ScheduleChoice shutdown = chooseNext(s, ScheduleAction::Shutdown, true, nullptr);
    if (shutdown.index >= 0) {
        const Schedule before = s;
        const QList<_SCHEDULE>& list =
            shutdown.list == ScheduleList::Weekly ? before.weeklySchedules : before.specialSchedules;
        int matched = -1;
        for (int i = 0; i < list.size() && matched < 0; ++i)
            if (!list.at(i).nextShutdownTime.isEmpty() && scheduleTimeEqual(list.at(i).nextShutdownTime, shutdown.time))
                matched = i;
        FUZZ_CHECK(matched >= 0);
        checkNext(list.at(matched), shutdown.list, list.at(matched).nextShutdownTime);
        FUZZ_CHECK(advanceSchedule(s, ScheduleAction::Shutdown, shutdown.list, shutdown.time));
        const QList<_SCHEDULE>& after = shutdown.list == ScheduleList::Weekly ? s.weeklySchedules : s.specialSchedules;
        FUZZ_CHECK(after.size() == list.size());
        for (int i = 0; i < list.size(); ++i) {
            const QString expected = i == matched
                                         ? nextOccurrence(list.at(i), shutdown.list, list.at(i).nextShutdownTime)
                                         : list.at(i).nextShutdownTime;
            FUZZ_CHECK(after.at(i).nextShutdownTime == expected);
        }
    }
    return 0;
}
