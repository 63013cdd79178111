/*
 * Stores a schedule whose day names are Chinese or Japanese in the ini file and the database,
 * loads it with sche_init and runs the clock over one evening. The actions must come at their
 * minutes, whatever the day name says. Locale and LANG are process-wide, so they are set before
 * the load and put back after each row.
 */
#include "schedulefixtures.h"
#include "schedulerun.h"
#include "testsupport.h"

#include "core/inital.h"
#include "core/sqlhelper.h"
#include "power/schedulemodel.h"

#include <QLocale>
#include <QSqlQuery>
#include <QTest>

// Schedules stored by an earlier build that wrote the day name in the
// user's language ("2026-12-16 22:00 星期三") still run at their minute.
class TestScheduleLocale : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetScheduleStep(); }
    // QtTest calls this even when a check failed, so the next row does not start with this row's
    // clock or language.
    void cleanup()
    {
        AppClock::release();
        QLocale::setDefault(QLocale::c());
        qputenv("LANG", savedLang);
    }

    void localisedTextsRunAtTheirMinute_data();
    void localisedTextsRunAtTheirMinute();

private:
    // Read when the test object is made, before a row changes LANG.
    QByteArray savedLang = qgetenv("LANG");
};

namespace {

bool writeStoredRows(const QString& file, const QList<_SCHEDULE>& rows)
{
    return Sql::withDatabase(QStringLiteral("older_build"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("create table schedule(nowtime varchar,nextStartupTime varcar,"
                                   "nextShutdownTime varchar, nextSelftestTime varchar,Frequency int,"
                                   "SchelTast int,testTime varchr,weekday int)")))
            return false;
        // The placeholders are filled by position, so the bind calls below must keep the order of
        // the columns.
        q.prepare(QStringLiteral("insert into schedule values(?,?,?,?,?,?,?,?)"));
        for (const _SCHEDULE& e : rows) {
            q.addBindValue(e.nowtime);
            q.addBindValue(e.nextStartupTime);
            q.addBindValue(e.nextShutdownTime);
            q.addBindValue(e.nextSelftestTime);
            q.addBindValue(e.Frequency);
            q.addBindValue(e.SchelTast);
            q.addBindValue(e.testTime);
            q.addBindValue(e.weekday);
            if (!q.exec())
                return false;
        }
        return true;
    });
}

} // namespace

void TestScheduleLocale::localisedTextsRunAtTheirMinute_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("Simplified Chinese") << "zh_CN";
    QTest::newRow("Japanese") << "ja_JP";
}

void TestScheduleLocale::localisedTextsRunAtTheirMinute()
{
    QFETCH(QString, locale);
    TestAppDir app;
    qputenv("LANG", (locale + QStringLiteral(".UTF-8")).toLatin1());
    QLocale::setDefault(QLocale(locale));
    const QLocale written(locale);
    auto localised = [&](const QString& minute) {
        return written.toString(moment(minute), QStringLiteral("yyyy-MM-dd hh:mm dddd"));
    };
    const QString shutdown = localised("2026-12-16 22:00");
    const QString startup = localised("2026-12-17 06:30");
    const QString selftest = localised("2026-12-16 22:30");
    // If the locale gave the English name, the rest of the test would pass without testing
    // anything.
    QVERIFY2(shutdown != at("2026-12-16 22:00"), qPrintable(shutdown));

    // The stored next times agree with the rows written below: command 5 with 3 minutes belongs to
    // the self-test of task 4, and list 0 is the special list.
    app.writeIni(QStringLiteral("NextSD_Time=%1\nNextSU_Time=%2\nNextST_Time=%3\nNextTType=5\nTestTime=3\n"
                                "listorlist1ShutdownFlag=0\nlistorlist1StartupFlag=0\n")
                     .arg(shutdown, startup, selftest));
    // The checks at the end use the order of the special entries: 0 shutdown, 1 start-up, 2
    // self-test. The weekly cell lies three days on, outside the run.
    QVERIFY(writeStoredRows(app.file(QStringLiteral("db/schedule.db")),
                            {specialEntry(1, 1, shutdown), specialEntry(0, 0, startup), specialEntry(4, 0, selftest, 3),
                             weeklyEntry(1, at("2026-12-19 23:00"))}));
    sche_init();
    // Loading leaves the stored text as it is, foreign day name included.
    QCOMPARE(scheduleInForce().NextSD_Time, shutdown);
    setLeadTimes(1, 1);

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 21:58"));
    run.runUntil(moment("2026-12-16 22:31"));

    const auto shutdownNotices = run.noticesOf(EventCode::ScheduleShutdown);
    QCOMPARE(shutdownNotices.size(), 1);
    QCOMPARE(shutdownNotices[0].at, moment("2026-12-16 21:59"));
    const auto testNotices = run.noticesOf(EventCode::ScheduleTest);
    QCOMPARE(testNotices.size(), 1);
    QCOMPARE(testNotices[0].at, moment("2026-12-16 22:29"));

    QCOMPARE(run.commands.size(), 2);
    QCOMPARE(run.commands[0].at, moment("2026-12-16 22:00"));
    // With a start-up planned, the shutdown is command 7 with minutes as its parameter: 22:00 to
    // 06:30 is 510 minutes, and one less is sent.
    QCOMPARE(run.commands[0].cmd, 7);
    QCOMPARE(run.commands[0].param, 509);
    QCOMPARE(run.commands[1].at, moment("2026-12-16 22:30"));
    QCOMPARE(run.commands[1].cmd, 5);
    QCOMPARE(run.commands[1].param, 3);

    // Times the program writes carry the English name; the untouched start-up
    // keeps the text it was stored with.
    const Schedule after = scheduleInForce();
    QCOMPARE(after.specialSchedules[0].nextShutdownTime, QStringLiteral("2026-12-17 22:00 Thursday"));
    QCOMPARE(after.specialSchedules[1].nextStartupTime, startup);
    QCOMPARE(after.specialSchedules[2].nextSelftestTime, QString());
    QCOMPARE(after.NextSU_Time, startup);

    // A second load must give the schedule as the run left it, with the moved and the emptied
    // times.
    sche_init();
    QVERIFY(sameSchedule(scheduleInForce(), after));
}

QTEST_GUILESS_MAIN(TestScheduleLocale)
#include "test_schedulelocale.moc"
