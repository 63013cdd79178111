/*
 * Drives the schedule step second by second against a pinned clock and checks what it sends, what
 * it announces and what it leaves behind. A test puts a plan in force, sets the lead times, pins
 * the clock and ticks. It then compares the recorded commands and notices with the schedule in
 * memory and with the one loaded back from the files. The last tests interleave other threads
 * through the step's phase hook, or make the table impossible to write. The plan in force, the
 * clock and the hook are process-wide, so each test sets up its own and cleanup drops the hook and
 * the pinned time.
 */
#include "schedulefixtures.h"
#include "schedulerun.h"
#include "testsupport.h"

#include "core/inital.h"
#include "core/sqlhelper.h"
#include "power/schedulemodel.h"
#include "power/schedulestate.h"
#include "power/schedulestep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <memory>

using Entries = QList<_SCHEDULE>;

namespace {

// Both lists must be filled before ScanLink runs, since it works on the schedule it is handed. The
// editor test keeps the same order when it changes a plan.
Schedule scheduleOf(const Entries& special, const Entries& weekly = Entries())
{
    Schedule s;
    s.specialSchedules = special;
    s.weeklySchedules = weekly;
    ScanLink(true, s);
    return s;
}

// What start-up would load from the store the step left behind.
Schedule reloaded()
{
    // sche_init() replaces the schedule in force with what the files hold, so the current one is
    // set aside first and put back afterwards. That lets a test call this between ticks without
    // disturbing the run.
    const Schedule inForce = scheduleInForce();
    sche_init();
    Schedule loaded = scheduleInForce();
    putInForce(inForce);
    return loaded;
}

// The next shutdown of every dated entry, as db/schedule.db holds them; read
// straight from the file, without the schedule lock.
QStringList storedShutdowns()
{
    // Filled by reference from inside the callback, so a query that fails leaves it empty. Both
    // callers expect at least one time, so that failure shows up as a mismatch. The query has no
    // ordering: the times come in the order the table yields them, and callers compare them with
    // the order of the entries.
    QStringList times;
    Sql::withDatabase(QStringLiteral("schedule_check"), path.scheduleDb, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select nextShutdownTime from schedule where weekday = -1")))
            return false;
        while (query.next())
            times.append(query.value(0).toString());
        return true;
    });
    return times;
}

// A key that is missing from the ini file comes back as an empty string.
QString storedKey(const QString& key)
{
    return QSettings(path.iniFile, QSettings::IniFormat).value(key).toString();
}

// Takes the times in list order from the dated entries alone, to be set against storedShutdowns(),
// which selects the same kind of entry from the table.
QStringList shutdownsOf(const Schedule& s)
{
    QStringList times;
    for (const _SCHEDULE& e : s.specialSchedules)
        times.append(e.nextShutdownTime);
    return times;
}

} // namespace

// Qt Test calls each private slot in turn; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestScheduleStep : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every data row, not just once per test function.
    void init() { resetScheduleStep(); }
    void cleanup()
    {
        // The hooks capture locals of the test by reference, so one left installed would reach
        // into a dead stack frame at the next step. cleanup() also runs after a failed check,
        // which returns from the test early.
        setScheduleStepHook(nullptr);
        AppClock::release();
    }

    void shutdownIsAnnouncedThenCommandedOnce_data();
    void shutdownIsAnnouncedThenCommandedOnce();
    void staleEntryMovesOnOnePeriodPerTick();
    void dueShutdownFiresWhileStaleEntryMovesOn();
    void sameMinuteInBothListsGivesTwoCommands();
    void selftestCommands_data();
    void selftestCommands();
    void startupsMoveOnWithoutCommand();
    void storeIsRewrittenOnlyWhenChanged();
    void storeIsWrittenWhileTheScheduleLockIsHeldElsewhere();
    void editorCommitDuringTheStepIsKept_data();
    void editorCommitDuringTheStepIsKept();
    void failedStoreLeavesBothFilesAsTheyWere();
};

void TestScheduleStep::shutdownIsAnnouncedThenCommandedOnce_data()
{
    QTest::addColumn<int>("alarmMinutes");
    QTest::addColumn<int>("delayOffMinutes");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("param");

    // From 22:00 to 06:30 is 510 minutes; less the switch-off delay of 1, the restore time is 509.
    QTest::newRow("restore next morning") << 1 << 1 << at("2026-12-17 06:30") << 7 << 509;
    // The gap is 0 minutes, and less the delay it would be negative; the parameter stops at 1.
    QTest::newRow("start-up in the same minute") << 1 << 1 << at("2026-12-16 22:00") << 7 << 1;
    // Eight days are 11520 minutes, 11519 after the delay, which is cut to the upper limit of
    // 9999.
    QTest::newRow("start-up eight days later") << 1 << 1 << at("2026-12-24 22:00") << 7 << 9999;
    // Without a start-up to restore at, the command is 6 with parameter 0 instead of 7.
    QTest::newRow("no start-up") << 1 << 1 << QString() << 6 << 0;
    // Only the delay counts towards the restore time: 60 minutes less 2 gives 58. The alarm time
    // of 5 moves the notice to 21:55 and nothing else.
    QTest::newRow("notice five minutes ahead") << 5 << 2 << at("2026-12-16 23:00") << 7 << 58;
    // 510 less 600 is -90, so the lower limit of 1 applies here too.
    QTest::newRow("switch-off delay longer than the night") << 1 << 600 << at("2026-12-17 06:30") << 7 << 1;
    // An entry whose time can't be read counts as no start-up, so the plain command 6 goes out.
    QTest::newRow("start-up that does not read") << 1 << 1 << "half past six" << 6 << 0;
    // The day name after the date and time doesn't matter for the reading: the result is the same
    // 509 as in the first row.
    QTest::newRow("start-up with a Chinese day name") << 1 << 1 << "2026-12-17 06:30 星期四" << 7 << 509;
}

void TestScheduleStep::shutdownIsAnnouncedThenCommandedOnce()
{
    QFETCH(int, alarmMinutes);
    QFETCH(int, delayOffMinutes);
    QFETCH(QString, startup);
    TestAppDir app;
    setLeadTimes(alarmMinutes, delayOffMinutes);
    Entries special{specialEntry(1, 1, at("2026-12-16 22:00"))};
    // An empty column means no start-up entry at all, which is a different case from the row whose
    // entry holds unreadable text.
    if (!startup.isEmpty())
        special.append(specialEntry(0, 0, startup));
    // The weekly shutdown on 19 December comes later than the daily one, so it must neither fire
    // nor become the next shutdown. It also gives the list flag checked at the end two lists to
    // choose between.
    putInForce(scheduleOf(special, {weeklyEntry(1, at("2026-12-19 23:00"))}));

    ScheduleRun run;
    // Starts one minute before the notice is due and runs two minutes past the shutdown, so an
    // early, late or repeated notice or command would be recorded.
    AppClock::pin(moment("2026-12-16 22:00", -(alarmMinutes + 1) * 60));
    run.runUntil(moment("2026-12-16 22:02"));

    const auto notices = run.noticesOf(EventCode::ScheduleShutdown);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0].at, moment("2026-12-16 22:00", -alarmMinutes * 60));
    QCOMPARE(run.notices.size(), 1);
    QCOMPARE(run.commands.size(), 1);
    QCOMPARE(run.commands[0].at, moment("2026-12-16 22:00"));
    QTEST(run.commands[0].cmd, "cmd");
    QTEST(run.commands[0].param, "param");

    const Schedule after = scheduleInForce();
    // Written out in full, unlike most times here, so that the English day name is pinned down as
    // text as well. The daily entry has moved on exactly one day.
    QCOMPARE(after.specialSchedules[0].nextShutdownTime, QStringLiteral("2026-12-17 22:00 Thursday"));
    QCOMPARE(after.NextSD_Time, QStringLiteral("2026-12-17 22:00 Thursday"));
    // Zero says that the next shutdown comes from the special list; the weekly list would give 1.
    QCOMPARE(after.listorlist1ShutdownFlag, 0);
    QVERIFY(sameSchedule(reloaded(), after));
}

void TestScheduleStep::staleEntryMovesOnOnePeriodPerTick()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    putInForce(scheduleOf({specialEntry(1, 1, at("2026-12-13 22:00"))}));

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 10:00"));
    // The entry is three days behind, so three ticks bring it to tonight at 22:00. The fourth
    // value repeats the third: a time still ahead must stay put.
    const QStringList expected{at("2026-12-14 22:00"), at("2026-12-15 22:00"), at("2026-12-16 22:00"),
                               at("2026-12-16 22:00")};
    for (const QString& next : expected) {
        run.tick();
        // tick() runs the step at the pinned time and leaves the clock alone, so the test moves it
        // on by one second itself.
        AppClock::advance(1000);
        QCOMPARE(scheduleInForce().NextSD_Time, next);
        // Loading after each tick shows that every intermediate move reaches the files, not just
        // the final one.
        QCOMPARE(reloaded().NextSD_Time, next);
    }
    QVERIFY(run.commands.isEmpty());
    QVERIFY(run.notices.isEmpty());

    // Jumps to two seconds before the notice minute, then runs into the middle of the shutdown
    // minute. Having caught up, the entry must behave like one that was never behind.
    AppClock::pin(moment("2026-12-16 21:58", 58));
    run.runUntil(moment("2026-12-16 22:00", 30));
    QCOMPARE(run.notices.size(), 1);
    QCOMPARE(run.notices[0].at, moment("2026-12-16 21:59"));
    QCOMPARE(run.commands.size(), 1);
    QCOMPARE(run.commands[0].at, moment("2026-12-16 22:00"));
    QCOMPARE(run.commands[0].cmd, 6);
    QCOMPARE(scheduleInForce().NextSD_Time, at("2026-12-17 22:00"));
}

// Bug: a daily entry left days behind held the next shutdown while it moved
// on one day per tick, and the shutdown due that minute was passed over; a
// start-up left behind likewise turned the restore into one of a minute.
void TestScheduleStep::dueShutdownFiresWhileStaleEntryMovesOn()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    // The second argument is the repetition: 1 daily, 0 once. Each action has one entry left
    // behind in September and one that matters tonight, and the stale one sits at opposite ends of
    // the list for the two actions.
    putInForce(scheduleOf({specialEntry(1, 1, at("2026-09-01 21:00")), specialEntry(1, 0, at("2026-12-16 22:00")),
                           specialEntry(0, 0, at("2026-12-17 06:30")), specialEntry(0, 1, at("2026-09-01 06:30"))}));

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 22:00"));
    // The end is included, so this makes sixty ticks, from second 0 to second 59.
    run.runUntil(moment("2026-12-16 22:00", 59));

    QCOMPARE(run.commands.size(), 1);
    QCOMPARE(run.commands[0].at, moment("2026-12-16 22:00"));
    QCOMPARE(run.commands[0].cmd, 7);
    // The restore time is counted to 06:30 next morning, 510 less 1, and not to the stale
    // start-up.
    QCOMPARE(run.commands[0].param, 509);
    const Schedule after = scheduleInForce();
    // A one-time entry keeps its place in the list once it has fired, with its time emptied.
    QCOMPARE(after.specialSchedules[1].nextShutdownTime, QString());
    // Sixty ticks, one day each.
    QCOMPARE(after.specialSchedules[0].nextShutdownTime, at("2026-10-31 21:00"));
    QCOMPARE(after.specialSchedules[3].nextStartupTime, at("2026-10-31 06:30"));
    // The run starts at 22:00, after the notice minute of 21:59 has gone by, and no notice is sent
    // late.
    QVERIFY(run.noticesOf(EventCode::ScheduleShutdown).isEmpty());
}

void TestScheduleStep::sameMinuteInBothListsGivesTwoCommands()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    putInForce(scheduleOf({specialEntry(1, 0, at("2026-12-19 23:00"))}, {weeklyEntry(1, at("2026-12-19 23:00"))}));

    ScheduleRun run;
    AppClock::pin(moment("2026-12-19 22:58"));
    run.runUntil(moment("2026-12-19 23:01"));

    QCOMPARE(run.commands.size(), 2);
    QCOMPARE(run.commands[0].at, moment("2026-12-19 23:00"));
    // One tick deals with one of the two entries, and the other follows on the next tick, a second
    // later. The notice is shared: there is one for the minute, not one per entry.
    QCOMPARE(run.commands[1].at, moment("2026-12-19 23:00", 1));
    QCOMPARE(run.commands[0].cmd, 6);
    QCOMPARE(run.commands[1].cmd, 6);
    QCOMPARE(run.noticesOf(EventCode::ScheduleShutdown).size(), 1);
    const Schedule after = scheduleInForce();
    QCOMPARE(after.specialSchedules[0].nextShutdownTime, QString());
    // The one-time entry is used up while the weekly one moves on seven days, so the next shutdown
    // now comes from the weekly list and the flag is 1.
    QCOMPARE(after.weeklySchedules[0].nextShutdownTime, QStringLiteral("2026-12-26 23:00 Saturday"));
    QCOMPARE(after.listorlist1ShutdownFlag, 1);
    QVERIFY(sameSchedule(reloaded(), after));
}

void TestScheduleStep::selftestCommands_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("minutes");
    // Holds the command number and its parameter, in that order.
    QTest::addColumn<QList<int>>("command"); // empty: none sent

    QTest::newRow("test for N minutes") << 4 << 5 << QList<int>{5, 5};
    QTest::newRow("test until battery low") << 2 << 0 << QList<int>{1, 0};
    QTest::newRow("ten-second test") << 3 << 0 << QList<int>{0, 0};
    // An unknown task is still announced and still moves on a week; it just queues nothing.
    QTest::newRow("task that is no self-test") << 9 << 0 << QList<int>();
}

void TestScheduleStep::selftestCommands()
{
    QFETCH(int, task);
    QFETCH(int, minutes);
    QFETCH(QList<int>, command);
    TestAppDir app;
    setLeadTimes(2, 1);
    // Repetition 2 is weekly, which is why the next test falls on 23 December.
    putInForce(scheduleOf({specialEntry(task, 2, at("2026-12-16 10:00"), minutes)}));

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 09:57"));
    run.runUntil(moment("2026-12-16 10:01"));

    const auto notices = run.noticesOf(EventCode::ScheduleTest);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0].at, moment("2026-12-16 09:58"));
    if (command.isEmpty()) {
        QVERIFY(run.commands.isEmpty());
    } else {
        QCOMPARE(run.commands.size(), 1);
        QCOMPARE(run.commands[0].at, moment("2026-12-16 10:00"));
        QCOMPARE(run.commands[0].cmd, command[0]);
        QCOMPARE(run.commands[0].param, command[1]);
    }
    QCOMPARE(scheduleInForce().NextST_Time, at("2026-12-23 10:00"));
    QVERIFY(sameSchedule(reloaded(), scheduleInForce()));
}

void TestScheduleStep::startupsMoveOnWithoutCommand()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    // A daily start-up, a one-time start-up six days old and a weekly one half an hour after the
    // daily one, so the next start-up has to switch between the lists and back.
    putInForce(scheduleOf({specialEntry(0, 1, at("2026-12-16 06:30")), specialEntry(0, 0, at("2026-12-10 05:00"))},
                          {weeklyEntry(0, at("2026-12-16 07:00"))}));

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 06:29"));
    run.tick();
    AppClock::advance(1000);
    // The start-up of last week is gone at once.
    QCOMPARE(scheduleInForce().specialSchedules[1].nextStartupTime, QString());
    QCOMPARE(scheduleInForce().NextSU_Time, at("2026-12-16 06:30"));

    run.runUntil(moment("2026-12-16 06:30"));
    QCOMPARE(scheduleInForce().NextSU_Time, at("2026-12-16 07:00"));
    // The daily entry has gone to tomorrow, which leaves the weekly one at 07:00 as the earliest.
    QCOMPARE(scheduleInForce().listorlist1StartupFlag, 1);
    run.runUntil(moment("2026-12-16 07:00"));
    QCOMPARE(scheduleInForce().NextSU_Time, at("2026-12-17 06:30"));
    QCOMPARE(scheduleInForce().weeklySchedules[0].nextStartupTime, at("2026-12-23 07:00"));

    QVERIFY(run.commands.isEmpty());
    QVERIFY(run.notices.isEmpty());
    QVERIFY(sameSchedule(reloaded(), scheduleInForce()));
}

void TestScheduleStep::storeIsRewrittenOnlyWhenChanged()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    const Schedule planned = scheduleOf({specialEntry(1, 1, at("2026-12-16 22:00"))});
    putInForce(planned);
    QVERIFY(saveScheduleStore(planned, QStringLiteral("schedule_test")));
    // With the table deleted, its reappearance is the sign of a write. It must stay away through
    // the whole notice minute, when nothing in the plan changes.
    QVERIFY(QFile::remove(app.file(QStringLiteral("db/schedule.db"))));

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 21:58"));
    run.runUntil(moment("2026-12-16 21:59", 59));
    QVERIFY(!QFile::exists(app.file(QStringLiteral("db/schedule.db"))));

    // The run above stopped after 21:59:59, so this tick falls on 22:00:00. The shutdown moves the
    // entry on, and that change brings the table back with its single entry.
    run.tick();
    QCOMPARE(run.commands.size(), 1);
    QVERIFY(QFile::exists(app.file(QStringLiteral("db/schedule.db"))));
    const Schedule loaded = reloaded();
    QCOMPARE(loaded.specialSchedules.size(), 1);
    QCOMPARE(loaded.specialSchedules[0].nextShutdownTime, at("2026-12-17 22:00"));
    QCOMPARE(loaded.NextSD_Time, at("2026-12-17 22:00"));
}

// The step's file writes and queueing need no schedule lock: another thread
// takes ScheduleLock for writing once the step has published its result and
// keeps it until the test has seen the files the step wrote meanwhile.
void TestScheduleStep::storeIsWrittenWhileTheScheduleLockIsHeldElsewhere()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    putInForce(scheduleOf({specialEntry(1, 1, at("2026-12-16 22:00"))}));

    QSemaphore takeLock;
    QSemaphore lockHeld;
    QSemaphore letGo;
    bool letGoByTest = false;
    std::unique_ptr<QThread> holder(QThread::create([&] {
        takeLock.acquire();
        QWriteLocker locker(&ScheduleLock);
        lockHeld.release();
        // Only a step that waits on the lock makes this run out; it then
        // lets go so that the test fails instead of hanging.
        letGoByTest = letGo.tryAcquire(1, 60000);
    }));
    holder->start();
    setScheduleStepHook([&](ScheduleStepPhase phase) {
        if (phase != ScheduleStepPhase::Published)
            return;
        takeLock.release();
        // Holds the step back until the other thread really owns the lock; otherwise the step
        // could finish its writes before the lock was taken and the test would prove nothing.
        lockHeld.acquire();
    });

    AppClock::pin(moment("2026-12-16 22:00"));
    runScheduleStep();

    // Still held by the other thread: everything below was done under it.
    const bool stillHeld = !ScheduleLock.tryLockForRead();
    // Getting here means the read attempt succeeded and took the lock, so it has to be given back.
    if (!stillHeld)
        ScheduleLock.unlock();
    const QStringList stored = storedShutdowns();
    const QString storedNext = storedKey(QStringLiteral("NextSD_Time"));
    QList<_DEVCONTROL> queued;
    {
        QReadLocker locker(&DevControlLock);
        queued = DevControl;
    }
    // The thread is released and joined before the first check: a failing check returns at once,
    // and destroying a QThread that still runs aborts the program. Joining also makes letGoByTest
    // readable without a race.
    letGo.release();
    holder->wait();

    QVERIFY(letGoByTest);
    QVERIFY(stillHeld);
    QCOMPARE(stored, QStringList{at("2026-12-17 22:00")});
    QCOMPARE(storedNext, at("2026-12-17 22:00"));
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued[0].cmd, 6);
}

// The editor commits from the GUI thread while the step works on its copy
// (Computed) or after the step published and before it stores (Published).
// The editor's plan is never overwritten, in memory or in the files, and a
// command is queued only for a shutdown the schedule in force still had.
void TestScheduleStep::editorCommitDuringTheStepIsKept_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("keepsDueShutdown");
    QTest::addColumn<int>("commands");
    QTest::addColumn<QStringList>("shutdowns");

    const QString added = at("2026-12-18 08:00");
    // The commit lands on a plan whose shutdown is still due at 22:00, so the step has to work on
    // the committed plan for both the move to the 17th and the added entry to survive.
    QTest::newRow("entry added while the step computes")
        << int(ScheduleStepPhase::Computed) << true << 1 << QStringList{at("2026-12-17 22:00"), added};
    // The 22:00 entry has vanished by the time the step would publish, so no command may go out
    // although the step had already computed one.
    QTest::newRow("due shutdown removed while the step computes")
        << int(ScheduleStepPhase::Computed) << false << 0 << QStringList{added};
    // The plan the editor copies has already moved on to the 17th, and the command stands; the
    // files must end up with the added entry too.
    QTest::newRow("entry added before the step stores")
        << int(ScheduleStepPhase::Published) << true << 1 << QStringList{at("2026-12-17 22:00"), added};
}

void TestScheduleStep::editorCommitDuringTheStepIsKept()
{
    QFETCH(int, phase);
    QFETCH(bool, keepsDueShutdown);
    QFETCH(QStringList, shutdowns);
    TestAppDir app;
    setLeadTimes(1, 1);
    putInForce(scheduleOf({specialEntry(1, 1, at("2026-12-16 22:00"))}));

    bool committed = false;
    setScheduleStepHook([&](ScheduleStepPhase reached) {
        if (committed || int(reached) != phase)
            return;
        // Set before committing so that the editor acts once, even if the step comes through the
        // same phase again.
        committed = true;
        Schedule plan = scheduleInForce();
        if (!keepsDueShutdown)
            plan.specialSchedules.removeFirst();
        plan.specialSchedules.append(specialEntry(1, 0, at("2026-12-18 08:00")));
        ScanLink(true, plan);
        std::unique_ptr<QThread> editor(QThread::create([plan] { commitSchedule(plan); }));
        editor->start();
        // The step waits inside the hook until the commit is complete, which fixes the
        // interleaving instead of leaving it to timing.
        editor->wait();
    });

    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 22:00"));
    run.tick();

    QVERIFY(committed);
    QTEST(int(run.commands.size()), "commands");
    const Schedule after = scheduleInForce();
    QCOMPARE(shutdownsOf(after), shutdowns);
    // The expected times are in ascending order, so the first is also the next shutdown.
    QCOMPARE(after.NextSD_Time, shutdowns.first());
    QCOMPARE(storedShutdowns(), shutdowns);
    QVERIFY(sameSchedule(reloaded(), after));
}

// The keys used to be written before the table, unchecked: a table that
// could not be rewritten left keys that named times the table did not hold.
void TestScheduleStep::failedStoreLeavesBothFilesAsTheyWere()
{
    TestAppDir app;
    setLeadTimes(1, 1);
    const Schedule planned = scheduleOf({specialEntry(1, 1, at("2026-12-16 22:00"))});
    putInForce(planned);
    QVERIFY(saveScheduleStore(planned, QStringLiteral("schedule_test")));
    // Taken after a successful save, so it holds the keys that belong to the old plan.
    const QString ini = app.readIni();
    const QString table = app.file(QStringLiteral("db/schedule.db"));
    QVERIFY(QFile::remove(table));
    // A directory with the table's name can't be opened as a database file, nor can a new file be
    // created in its place, so each attempt to store fails.
    QVERIFY(QDir().mkpath(table));

    QString error;
    // Advances a copy by hand, so the save is given a plan that differs from the one in the ini
    // file; a key written too soon would show.
    Schedule advanced = planned;
    QVERIFY(advanceSchedule(advanced, ScheduleAction::Shutdown, ScheduleList::Special, at("2026-12-16 22:00")));
    QVERIFY(!saveScheduleStore(advanced, QStringLiteral("schedule_test"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(app.readIni(), ini);

    // The step goes on with the schedule in memory; the files keep the old plan.
    ScheduleRun run;
    AppClock::pin(moment("2026-12-16 22:00"));
    run.tick();
    QCOMPARE(run.commands.size(), 1);
    QCOMPARE(scheduleInForce().NextSD_Time, at("2026-12-17 22:00"));
    QCOMPARE(app.readIni(), ini);
    QVERIFY(QFileInfo(table).isDir());
}

// Runs the tests under QCoreApplication, with no display needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestScheduleStep)
#include "test_schedulestep.moc"
