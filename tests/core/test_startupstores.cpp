/*
 * Checks what sche_init(), ctrl_init() and prepareApplicationData() leave in the process-wide
 * Sched, DevControl, path and Com_Set when the stored files are absent, partial or filled. Each
 * test makes its own TestAppDir, writes its fixtures to the locations in `path`, runs the loader
 * and compares the globals. As those globals outlive a single load, some tests put stale values in
 * them first, so that a loader which merely adds to them fails. One test goes the whole way round,
 * from saveScheduleStore() back through sche_init().
 */
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/initinfo.h"
#include "core/sqlhelper.h"

#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Builds a small SQLite fixture file from a list of statements.
void makeDb(const QString& file, const QStringList& statements)
{
    // SQLite creates a missing file but not a missing folder, so the folder has to exist before
    // the database is opened.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const bool ok = Sql::withDatabase(QStringLiteral("fixture"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const QString& s : statements) {
            if (!q.exec(s)) {
                qWarning() << "fixture statement failed:" << s;
                return false;
            }
        }
        return true;
    });
    // QVERIFY in its usual form returns from makeDb() alone: the test is marked as failed, but the
    // caller's next lines still run.
    QVERIFY(ok);
}

// SQLite accepts type names it does not know. `varcar` and `varchr` give numeric affinity, yet a
// text such as '2026-12-20 08:00 Sunday' does not read as a number and is kept as text.
const QString createSchedule =
    QStringLiteral("create table schedule(nowtime varchar,nextStartupTime varcar,nextShutdownTime varchar, "
                   "nextSelftestTime varchar,Frequency int,SchelTast int,testTime varchr,weekday int)");

} // namespace

class TestStartupStores : public QObject
{
    Q_OBJECT

private slots:
    void emptyScheduleWithoutFiles();
    void scheduleRowsSortIntoTheirLists();
    void shortScheduleRowFilesAsWeekly();
    void scheduleKeysComeFromTheSettingsFile();
    void scheduleSurvivesSaveAndLoad();
    void pendingCommandsAreQueued_data();
    void pendingCommandsAreQueued();
    void missingCommandFileIsNotCreated();
    void startupCreatesAPrivateDbFolder();
};

// The stale time and list entry must be gone after a load that finds no file. The empty value of
// NextTType and of the two flags is -1, because 0 is a value they can hold:
// scheduleSurvivesSaveAndLoad() stores it.
void TestStartupStores::emptyScheduleWithoutFiles()
{
    TestAppDir app;
    Sched.NextSD_Time = QStringLiteral("stale");
    Sched.specialSchedules.append(_SCHEDULE());
    sche_init();
    QVERIFY(Sched.NextSD_Time.isEmpty());
    QVERIFY(Sched.NextST_Time.isEmpty());
    QVERIFY(Sched.NextSU_Time.isEmpty());
    QCOMPARE(Sched.NextTType, -1);
    QCOMPARE(Sched.TestTime, 0);
    QCOMPARE(Sched.listorlist1ShutdownFlag, -1);
    QCOMPARE(Sched.listorlist1StartupFlag, -1);
    QVERIFY(Sched.specialSchedules.isEmpty());
    QVERIFY(Sched.weeklySchedules.isEmpty());
    QVERIFY(!QFileInfo::exists(path.scheduleDb));
}

void TestStartupStores::scheduleRowsSortIntoTheirLists()
{
    TestAppDir app;
    // The weekday column sorts the rows: -1 marks a dated entry, here the first row, and 3 a
    // weekly one. Frequency does not decide, as the dated entry with Frequency 3 in
    // scheduleSurvivesSaveAndLoad() shows.
    makeDb(path.scheduleDb,
           {createSchedule,
            "insert into schedule values('2026-12-20 08:00 Sunday','2026-12-20 08:00 Sunday','','',0,0,0,-1)",
            "insert into schedule values('22:30','','2026-12-16 22:30 Wednesday','',2,1,0,3)"});
    sche_init();
    QCOMPARE(Sched.specialSchedules.size(), 1);
    QCOMPARE(Sched.weeklySchedules.size(), 1);
    const _SCHEDULE& dated = Sched.specialSchedules.first();
    QCOMPARE(dated.nextStartupTime, QStringLiteral("2026-12-20 08:00 Sunday"));
    QVERIFY(dated.nextShutdownTime.isEmpty());
    QCOMPARE(dated.Frequency, 0);
    QCOMPARE(dated.weekday, -1);
    const _SCHEDULE& weekly = Sched.weeklySchedules.first();
    QCOMPARE(weekly.nowtime, QStringLiteral("22:30"));
    QVERIFY(weekly.nextStartupTime.isEmpty());
    QCOMPARE(weekly.nextShutdownTime, QStringLiteral("2026-12-16 22:30 Wednesday"));
    QCOMPARE(weekly.Frequency, 2);
    QCOMPARE(weekly.SchelTast, 1);
    QCOMPARE(weekly.weekday, 3);
}

// Columns the table lacks read as 0 or empty. The weekday is then 0 and not -1, which puts the row
// among the weekly entries.
void TestStartupStores::shortScheduleRowFilesAsWeekly()
{
    TestAppDir app;
    makeDb(path.scheduleDb, {"create table schedule(nowtime varchar, nextStartupTime varchar)",
                             "insert into schedule values('07:00','2026-12-17 07:00 Thursday')"});
    sche_init();
    QVERIFY(Sched.specialSchedules.isEmpty());
    QCOMPARE(Sched.weeklySchedules.size(), 1);
    QCOMPARE(Sched.weeklySchedules.first().nextStartupTime, QStringLiteral("2026-12-17 07:00 Thursday"));
    QCOMPARE(Sched.weeklySchedules.first().weekday, 0);
    QCOMPARE(Sched.weeklySchedules.first().Frequency, 0);
}

void TestStartupStores::scheduleKeysComeFromTheSettingsFile()
{
    TestAppDir app;
    // A schedule file without its table: lists empty, times still from the keys.
    makeDb(path.scheduleDb, {"create table other(x int)"});
    app.writeIni(QStringLiteral("[General]\nNextSD_Time=2026-12-18 23:00 Friday\nNextTType=5\nTestTime=12\n"
                                "listorlist1ShutdownFlag=1\n"));
    sche_init();
    QCOMPARE(Sched.NextSD_Time, QStringLiteral("2026-12-18 23:00 Friday"));
    QCOMPARE(Sched.NextTType, 5);
    QCOMPARE(Sched.TestTime, 12);
    QCOMPARE(Sched.listorlist1ShutdownFlag, 1);
    // This key is left out of the settings text, so the flag keeps its unset value of -1 while its
    // neighbour becomes 1.
    QCOMPARE(Sched.listorlist1StartupFlag, -1);
    QVERIFY(Sched.specialSchedules.isEmpty());
}

void TestStartupStores::scheduleSurvivesSaveAndLoad()
{
    TestAppDir app;
    Schedule s;
    s.NextSD_Time = QStringLiteral("2026-12-18 23:00 Friday");
    s.NextSU_Time = QStringLiteral("2026-12-19 07:00 Saturday");
    s.NextTType = 0;
    s.listorlist1StartupFlag = 0;
    s.listorlist1ShutdownFlag = 1;
    _SCHEDULE weekly;
    weekly.nowtime = QStringLiteral("23:00");
    weekly.nextShutdownTime = s.NextSD_Time;
    weekly.Frequency = 2;
    weekly.SchelTast = 1;
    weekly.weekday = 5;
    _SCHEDULE dated;
    dated.nowtime = QStringLiteral("2026-12-19 07:00 Saturday");
    // Quotes and SQL inside a value must come back unchanged, which holds only if the store treats
    // them as data and not as part of the statement.
    dated.nextStartupTime = QStringLiteral("it's a quote'); drop table schedule; --");
    dated.Frequency = 0;
    dated.SchelTast = 0;
    dated.weekday = -1;
    _SCHEDULE test;
    test.nowtime = QStringLiteral("2026-12-19 09:00 Saturday");
    test.nextSelftestTime = test.nowtime;
    test.Frequency = 3;
    test.SchelTast = 4;
    test.testTime = 15;
    test.weekday = -1;
    s.weeklySchedules = {weekly};
    s.specialSchedules = {dated, test};

    QString error;
    QVERIFY2(saveScheduleStore(s, QStringLiteral("schedule_data"), &error), qPrintable(error));
    // The dated entries come first in the file, then the weekly ones.
    QStringList order;
    // The weekday tells the entries apart: -1 for the two dated ones and 5 for the weekly one.
    Sql::withDatabase(QStringLiteral("check"), path.scheduleDb, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select weekday from schedule"));
        while (q.next())
            order << q.value(0).toString();
        return true;
    });
    QCOMPARE(order, QStringList({"-1", "-1", "5"}));

    sche_init();
    QCOMPARE(Sched.NextSD_Time, s.NextSD_Time);
    QCOMPARE(Sched.NextSU_Time, s.NextSU_Time);
    QCOMPARE(Sched.NextTType, 0);
    QCOMPARE(Sched.listorlist1ShutdownFlag, 1);
    QCOMPARE(Sched.listorlist1StartupFlag, 0);
    QCOMPARE(Sched.specialSchedules.size(), 2);
    QCOMPARE(Sched.specialSchedules[0].nextStartupTime, dated.nextStartupTime);
    QCOMPARE(Sched.specialSchedules[1].testTime, 15);
    QCOMPARE(Sched.specialSchedules[1].Frequency, 3);
    QCOMPARE(Sched.weeklySchedules.size(), 1);
    QCOMPARE(Sched.weeklySchedules[0].nextShutdownTime, s.NextSD_Time);
    QCOMPARE(Sched.weeklySchedules[0].weekday, 5);
}

void TestStartupStores::pendingCommandsAreQueued_data()
{
    QTest::addColumn<QStringList>("rows");
    // The pairs lie flat in one list: {3, 0, 5, 2} means command 3 with parameter 0, then command
    // 5 with parameter 2.
    QTest::addColumn<QList<int>>("expected"); // cmd, param pairs

    QTest::newRow("cancel test then a 2-minute test") << QStringList{"(3, 0)", "(5, 2)"} << QList<int>{3, 0, 5, 2};
    QTest::newRow("values that do not convert") << QStringList{"('x', 'y')"} << QList<int>{0, 0};
    QTest::newRow("empty table") << QStringList{} << QList<int>{};
}

void TestStartupStores::pendingCommandsAreQueued()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, expected);
    TestAppDir app;
    QStringList statements{"create table control(cmd int, param int, note varchar)"};
    for (QString row : rows)
        statements << QStringLiteral("insert into control(cmd, param) values%1").arg(row);
    makeDb(path.controlDb, statements);

    DevControl = {_DEVCONTROL{6, 0}}; // anything queued before is dropped
    // The second round catches two mistakes: were ctrl_init() to delete the rows it read, it would
    // find none now, and were it to append to the queue, two commands would become four.
    for (int round = 0; round < 2; ++round) {
        ctrl_init(); // every start queues the same commands again
        QCOMPARE(DevControl.size(), expected.size() / 2);
        for (int i = 0; i < DevControl.size(); ++i) {
            QCOMPARE(DevControl[i].cmd, expected[2 * i]);
            QCOMPARE(DevControl[i].param, expected[2 * i + 1]);
        }
    }
}

// A missing file still empties the queue: the command left in DevControl must not survive the
// load, and looking for the file must not create it.
void TestStartupStores::missingCommandFileIsNotCreated()
{
    TestAppDir app;
    DevControl = {_DEVCONTROL{2, 0}};
    ctrl_init();
    QVERIFY(DevControl.isEmpty());
    QVERIFY(!QFileInfo::exists(path.controlDb));
}

void TestStartupStores::startupCreatesAPrivateDbFolder()
{
    TestAppDir app;
    makeDb(app.file(QStringLiteral("db/control.db")),
           {"create table control(a int, b int)", "insert into control values(1, 0)"});
    QFile::remove(app.file(QStringLiteral("db/control.db")));
    // The whole folder goes, so prepareApplicationData() has to make it itself and the permissions
    // checked below are the ones it sets.
    QDir(app.file(QStringLiteral("db"))).removeRecursively();

    prepareApplicationData(app.root());
    QCOMPARE(path.dbDir, app.file(QStringLiteral("db")));
    QVERIFY(QFileInfo(path.dbDir).isDir());
    // The mask joins the two read bits, so the check fails if either the group or other users may
    // read the folder.
    QVERIFY(!(QFileInfo(path.dbDir).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    // Preparing the folder must not leave files in it: neither a settings file nor an empty
    // database.
    QCOMPARE(QDir(path.dbDir).entryList(QDir::Files), QStringList());
    QCOMPARE(Com_Set.DeviceComMode, 1);
    QCOMPARE(path.analogLogDir, app.file(QStringLiteral("analogLogdb")));
    QCOMPARE(path.alarmLogDir, app.file(QStringLiteral("alarmLogdb")));
    QCOMPARE(path.iniFile, app.file(QStringLiteral("db/param.ini")));
}

QTEST_GUILESS_MAIN(TestStartupStores)
#include "test_startupstores.moc"
