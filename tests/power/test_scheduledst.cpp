/*
 * Takes the schedule step through both clock changes of 2027 in Europe/Berlin and compares what it
 * does by instant, not by wall time. A run fills a Schedule, lets ScanLink choose its next times,
 * puts it in force, pins the program clock and then ticks once a second. Expected moments are
 * written in UTC, since local minutes around the changes are missing or come twice. The zone has
 * to be set before any conversion, so initTestCase does that first and checks it.
 */
#include "schedulefixtures.h"
#include "schedulerun.h"
#include "testsupport.h"

#include "power/schedulemodel.h"

#include <QTest>

#include <ctime>

// Under Europe/Berlin: on 2027-03-28 the clocks jump from 02:00 to 03:00,
// on 2027-10-31 they go back from 03:00 to 02:00.
class TestScheduleDst : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { resetScheduleStep(); }
    void cleanup() { AppClock::release(); }

    void momentsAroundTheChanges_data();
    void momentsAroundTheChanges();
    void skippedMinuteRunsAtTheFirstThatExists();
    void repeatedHourRunsEachActionOnce();
};

namespace {

// Parsing gives a local time; setTimeSpec then relabels the same clock reading as UTC without
// converting it. "2027-03-28 00:57" so means 00:57 UTC, which is 01:57 in Berlin.
QDateTime utc(const QString& minute, int second = 0)
{
    QDateTime t = QDateTime::fromString(minute, QStringLiteral("yyyy-MM-dd hh:mm"));
    t.setTimeSpec(Qt::UTC);
    return t.addSecs(second);
}

void pinUtc(const QString& minute)
{
    AppClock::pin(utc(minute).toLocalTime());
}

} // namespace

void TestScheduleDst::initTestCase()
{
    // ctest sets the zone; set it here too so the program also runs on its own.
    if (qgetenv("TZ") != "Europe/Berlin") {
        // The C library keeps the zone it has read, so tzset() must follow the change of TZ.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // One hour in winter and two in summer show that the zone rules are really loaded; under plain
    // UTC both would be 0.
    QCOMPARE(QDateTime(QDate(2027, 1, 15), QTime(12, 0)).offsetFromUtc(), 3600);
    QCOMPARE(QDateTime(QDate(2027, 7, 15), QTime(12, 0)).offsetFromUtc(), 7200);
}

void TestScheduleDst::momentsAroundTheChanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("runsAt");

    QTest::newRow("ordinary minute the day before") << at("2027-03-27 02:30") << utc("2027-03-27 01:30");
    QTest::newRow("minute before the gap") << at("2027-03-28 01:59") << utc("2027-03-28 00:59");
    QTest::newRow("first skipped minute") << at("2027-03-28 02:00") << utc("2027-03-28 01:00");
    // The skipped hour has no instants of its own: 02:00, 02:30 and 02:59 all fall on 01:00 UTC,
    // the same moment as 03:00 local.
    QTest::newRow("skipped minute") << at("2027-03-28 02:30") << utc("2027-03-28 01:00");
    QTest::newRow("last skipped minute") << at("2027-03-28 02:59") << utc("2027-03-28 01:00");
    QTest::newRow("first minute after the gap") << at("2027-03-28 03:00") << utc("2027-03-28 01:00");
    QTest::newRow("before the repeated hour") << at("2027-10-31 01:59") << utc("2027-10-30 23:59");
    // Summer time is two hours ahead, so the first 02:30 is 00:30 UTC; the second one would be
    // 01:30 UTC.
    QTest::newRow("repeated minute: first occurrence") << at("2027-10-31 02:30") << utc("2027-10-31 00:30");
    QTest::newRow("after the repeated hour") << at("2027-10-31 03:00") << utc("2027-10-31 02:00");
}

void TestScheduleDst::momentsAroundTheChanges()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, runsAt);
    QCOMPARE(scheduleMoment(text).toSecsSinceEpoch(), runsAt.toSecsSinceEpoch());
}

void TestScheduleDst::skippedMinuteRunsAtTheFirstThatExists()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    Schedule s;
    // A daily shutdown and a once-only self-test, both inside the skipped hour, so both fall due
    // at 03:00 local.
    s.specialSchedules = {specialEntry(1, 1, at("2027-03-28 02:30")), specialEntry(3, 0, at("2027-03-28 02:15"))};
    ScanLink(true, s);
    putInForce(s);

    ScheduleRun run;
    pinUtc("2027-03-28 00:57"); // 01:57 local
    run.runUntil(utc("2027-03-28 01:03"));

    // 01:59 + 1 minute is 03:00: both notices come at 01:59.
    QCOMPARE(run.notices.size(), 2);
    for (const auto& n : run.notices)
        QCOMPARE(n.at.toSecsSinceEpoch(), utc("2027-03-28 00:59").toSecsSinceEpoch());
    QCOMPARE(run.commands.size(), 2);
    QCOMPARE(run.commands[0].cmd, 6);
    QCOMPARE(run.commands[1].cmd, 0);
    for (const auto& c : run.commands)
        QCOMPARE(c.at.toSecsSinceEpoch(), utc("2027-03-28 01:00").toSecsSinceEpoch());

    // The entry keeps its own time for the next day.
    QCOMPARE(scheduleInForce().NextSD_Time, QStringLiteral("2027-03-29 02:30 Monday"));
    // The self-test was once-only and no other is planned, so nothing is left to choose.
    QCOMPARE(scheduleInForce().NextST_Time, QString());
}

void TestScheduleDst::repeatedHourRunsEachActionOnce()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    Schedule s;
    s.specialSchedules = {specialEntry(1, 1, at("2027-10-31 02:30")), specialEntry(4, 0, at("2027-10-31 02:45"), 2)};
    ScanLink(true, s);
    putInForce(s);

    ScheduleRun run;
    pinUtc("2027-10-30 23:55"); // 01:55 summer time
    // Stops at the last second of summer time, 02:59:59 local, with both actions already past.
    run.runUntil(utc("2027-10-31 00:59", 59));

    // Back at 02:00, winter time: a once-only shutdown planned for 02:40 of
    // today has had its first occurrence already and is not run again.
    {
        // The block gives the lock back before the run goes on; scheduleInForce() takes the same
        // lock for reading.
        QWriteLocker locker(&ScheduleLock);
        Sched.specialSchedules.append(specialEntry(1, 0, at("2027-10-31 02:40")));
        ScanLink(true, Sched);
    }
    run.runUntil(utc("2027-10-31 02:05")); // 03:05 winter time
    // Entry 2 is the one just appended: its time is used up although it queued no command.
    QCOMPARE(scheduleInForce().specialSchedules[2].nextShutdownTime, QString());

    QCOMPARE(run.commands.size(), 2);
    QCOMPARE(run.commands[0].cmd, 6);
    QCOMPARE(run.commands[0].at.toSecsSinceEpoch(), utc("2027-10-31 00:30").toSecsSinceEpoch());
    // An offset of two hours places the shutdown in the first pass through 02:30, not the second.
    QCOMPARE(run.commands[0].at.offsetFromUtc(), 7200);
    QCOMPARE(run.commands[1].cmd, 5);
    QCOMPARE(run.commands[1].param, 2);
    QCOMPARE(run.commands[1].at.toSecsSinceEpoch(), utc("2027-10-31 00:45").toSecsSinceEpoch());

    const auto shutdownNotices = run.noticesOf(EventCode::ScheduleShutdown);
    QCOMPARE(shutdownNotices.size(), 1);
    QCOMPARE(shutdownNotices[0].at.toSecsSinceEpoch(), utc("2027-10-31 00:29").toSecsSinceEpoch());
    QCOMPARE(run.noticesOf(EventCode::ScheduleTest).size(), 1);

    QCOMPARE(scheduleInForce().NextSD_Time, QStringLiteral("2027-11-01 02:30 Monday"));
}

QTEST_GUILESS_MAIN(TestScheduleDst)
#include "test_scheduledst.moc"
