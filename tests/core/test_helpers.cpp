/*
 * Checks the shared helper functions: which events a mask selects, which alarm queues an event
 * enters, how pop-up state is cleared, how the shutdown command is run and how the application
 * clock moves. The helpers work on globals such as Com_Set, sms, dlg and the queues, so a typical
 * test makes a TestAppDir, sets the globals a helper reads, calls it and compares the globals
 * afterwards. The environment, the shutdown fallback directories and a pinned clock outlive a test
 * function, so a test that changes them has to put them back.
 */
#include "core/api.h"
#include "core/clock.h"
#include "core/globalvar.h"

#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs these slots in declaration order. A slot ending in _data fills a table first, and
// its namesake is then called once per row.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void eventMask_data();
    void eventMask();
    void eventMaskCarriedToAnotherFamily_data();
    void eventMaskCarriedToAnotherFamily();
    void noticesSkipTheDeskQueue_data();
    void noticesSkipTheDeskQueue();
    void statusBatchReachesAllFourQueues();
    void testEmailOnlyWhenEnabled();
    void testSmsOnlyWhenEnabled();
    void resetPopupRestoresTheDeskState_data();
    void resetPopupRestoresTheDeskState();
    void shutdownRunsTheCommandWithoutShell();
    void shutdownReportsFailure_data();
    void shutdownReportsFailure();
    void shutdownFoundOutsidePath();
    void testEnvironmentReachesOnlyTheStandIn();
    void clockCanBePinnedAndAdvanced();
    void steadyClockIgnoresWallClockSteps();
};

// Modes 1, 3 and 5 are single-phase: code n is bit n / 2, so 14 and 15 share bit 7. Modes 2 and 4
// are three-phase and start at code 20: bit (n - 20) / 2, so 35 gives 7 and 63 gives 21. Codes 64
// and 78 are selected even by an empty mask, and an unknown mode looks at bit 0 alone.
void TestHelpers::eventMask_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("selected");

    QTest::newRow("mask 0 selects notices") << 1 << 0 << 64 << 1;
    QTest::newRow("mask 0 selects the last code") << 2 << 0 << 78 << 1;
    QTest::newRow("mask 0 drops status events") << 1 << 0 << 15 << 0;
    QTest::newRow("mask 0 drops the last status code") << 2 << 0 << 63 << 0;
    QTest::newRow("single: utility fail is bit 7") << 1 << (1 << 7) << 15 << 1;
    QTest::newRow("single: utility normal is bit 7") << 1 << (1 << 7) << 14 << 1;
    QTest::newRow("single: other bit") << 1 << (1 << 6) << 15 << 0;
    QTest::newRow("single usb mode") << 3 << (1 << 3) << 6 << 1;
    QTest::newRow("string descriptor mode") << 5 << 1 << 1 << 1;
    QTest::newRow("three: code 35 is bit 7") << 2 << (1 << 7) << 35 << 1;
    QTest::newRow("three usb: code 20 is bit 0") << 4 << 1 << 20 << 1;
    QTest::newRow("three: code 63 is bit 21") << 2 << (1 << 21) << 63 << 1;
    // A mask of -1 has every bit set, so a result of 0 shows that the code itself is refused: 10
    // lies below 20, where the three-phase rows begin.
    QTest::newRow("three: single-phase code selects nothing") << 2 << -1 << 10 << 0;
    QTest::newRow("three: code 19 selects nothing") << 4 << -1 << 19 << 0;
    QTest::newRow("unknown mode: bit 0") << 9 << 1 << 40 << 1;
    QTest::newRow("unknown mode: other bits ignored") << 0 << ~1 << 3 << 0;
    QTest::newRow("negative code selects nothing") << 1 << -1 << -6 << 0;
    // Bit 31 is the sign bit, hence the unsigned constant: the mask is negative as an int and must
    // still count as having that bit set.
    QTest::newRow("single: code 63 is bit 31") << 1 << int(0x80000000u) << 63 << 1;
}

void TestHelpers::eventMask()
{
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(int, code);
    QFETCH(int, selected);
    TestAppDir app;
    // sEvent_Judge() takes no mode argument, so the mode has to stand in Com_Set before the call.
    Com_Set.DeviceComMode = mode;
    QCOMPARE(sEvent_Judge(mask, code), selected);
}

// "Battery Low" and "Utility Status" ticked on a single-phase UPS became
// "Rectifier Rotation Error" and "Inverter Status" on a three-phase one: its
// mains failure (event 59) went unmailed. Each row names the events selected
// before and after, which is what a mask means.
void TestHelpers::eventMaskCarriedToAnotherFamily_data()
{
    QTest::addColumn<int>("fromMode");
    QTest::addColumn<int>("toMode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("codes"); // every status code the carried mask selects in toMode

    // 192 is bits 6 and 7, single-phase codes 12 to 15. The carried mask needs bits 4 and 19
    // instead: (28 - 20) / 2 = 4 and (58 - 20) / 2 = 19.
    QTest::newRow("single to three: battery low and utility") << 1 << 2 << 192 << QList<int>{28, 29, 58, 59};
    QTest::newRow("single USB to three USB: battery low and utility") << 3 << 4 << 192 << QList<int>{28, 29, 58, 59};
    QTest::newRow("three to single: low battery and utility")
        << 2 << 1 << ((1 << 4) | (1 << 19)) << QList<int>{12, 13, 14, 15};
    // Two three-phase choices can end in one single-phase choice: bit 2 here and bit 19 in the row
    // above both become codes 14 and 15.
    QTest::newRow("three to single: system on backup is a utility failure") << 4 << 5 << (1 << 2)
                                                                            << QList<int>{14, 15};
    QTest::newRow("three to single: low-battery shutdown is a low battery") << 2 << 1 << (1 << 5)
                                                                            << QList<int>{12, 13};
    QTest::newRow("single to three: shutdown, test, type, operating mode")
        << 1 << 2 << ((1 << 1) | (1 << 2) | (1 << 3) | (1 << 5)) << QList<int>{26, 27, 36, 37, 60, 61, 62, 63};
    QTest::newRow("single: beeper and UPS status have no counterpart") << 1 << 2 << ((1 << 0) | (1 << 4))
                                                                       << QList<int>{};
    QTest::newRow("three: EPO and bypass have no counterpart")
        << 2 << 1 << ((1 << 18) | (1 << 9) | (1 << 10)) << QList<int>{};
    QTest::newRow("bits past the family's rows are dropped") << 1 << 2 << (1 << 12) << QList<int>{};
    QTest::newRow("same family: kept as it is") << 1 << 5 << 0xFF << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                                              10, 11, 12, 13, 14, 15};
}

void TestHelpers::eventMaskCarriedToAnotherFamily()
{
    QFETCH(int, fromMode);
    QFETCH(int, toMode);
    QFETCH(int, mask);
    QFETCH(QList<int>, codes);
    TestAppDir app;
    const int carried = carryEventMask(mask, fromMode, toMode);
    Com_Set.DeviceComMode = toMode;
    QList<int> selected;
    // Codes from the limit on are selected under any mask; without it they would turn up in every
    // row, even where an empty list is expected.
    for (int code = 0; code < EventCode::FirstAlwaysSelected; ++code)
        if (sEvent_Judge(carried, code))
            selected.append(code);
    // A single-phase mask is then also carried back: 192 becomes bits 4 and 19 and must return as
    // 192. This is not asked of three-phase masks, since several of their bits share one
    // single-phase bit.
    QCOMPARE(selected, codes);
    // The other way round, a choice that has a counterpart both ways comes back.
    if (!sameUpsFamily(fromMode, toMode) && isSinglePhaseMode(fromMode) && !codes.isEmpty())
        QCOMPARE(carryEventMask(carried, toMode, fromMode), mask & ~((1 << 0) | (1 << 4)));
}

void TestHelpers::noticesSkipTheDeskQueue_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("shutdown os") << 77;
    QTest::newRow("battery test command") << 64;
    QTest::newRow("schedule shutdown") << 71;
}

void TestHelpers::noticesSkipTheDeskQueue()
{
    QFETCH(int, code);
    TestAppDir app;
    const QDateTime moment(QDate(2026, 12, 1), QTime(8, 30));
    AppClock::pin(moment);
    InsertIdToQueue(code);
    // Released before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave later tests with the pinned time.
    AppClock::release();

    for (const QList<AlarmInfo>* q : {&AlarmInfoDbSaveQueue, &AlarmInfoMailQueue, &sms.alarmQueue}) {
        QCOMPARE(q->size(), 1);
        QCOMPARE(q->first().code, code);
        QCOMPARE(q->first().kind, 1);
        QCOMPARE(q->first().flag, -1);
        QCOMPARE(q->first().dateTime, moment);
    }
    QVERIFY(AlarmInfoDeskShowQueue.isEmpty());
}

void TestHelpers::statusBatchReachesAllFourQueues()
{
    TestAppDir app;
    const QList<AlarmInfo> batch{AlarmInfo(15, AlarmKind::SingleUtilityFail, 1),
                                 AlarmInfo(9, AlarmKind::FaultOrShutdown, 1)};
    enqueueEvents(batch, true);
    enqueueEvents({}, true); // an empty batch adds nothing
    for (const QList<AlarmInfo>* q :
         {&AlarmInfoDbSaveQueue, &AlarmInfoMailQueue, &sms.alarmQueue, &AlarmInfoDeskShowQueue}) {
        QCOMPARE(q->size(), 2);
        QCOMPARE(q->at(0).code, 15);
        QCOMPARE(q->at(1).code, 9);
    }
}

// A request has two parts that belong together: the address in TestAddr and one code 76 entry in
// the mail queue. With Emailflag off neither may appear. With it on, the save and SMS queues still
// stay empty, unlike for the notices above.
void TestHelpers::testEmailOnlyWhenEnabled()
{
    TestAppDir app;
    EmailConfigInfo.Emailflag = false;
    sSend_Test_Email(QStringLiteral("ops@example.org"));
    QVERIFY(EmailConfigInfo.TestAddr.isEmpty());
    QVERIFY(AlarmInfoMailQueue.isEmpty());

    EmailConfigInfo.Emailflag = true;
    sSend_Test_Email(QStringLiteral("ops@example.org"));
    QCOMPARE(EmailConfigInfo.TestAddr, QStringLiteral("ops@example.org"));
    QCOMPARE(AlarmInfoMailQueue.size(), 1);
    QCOMPARE(AlarmInfoMailQueue.first().code, 76);
    QVERIFY(AlarmInfoDbSaveQueue.isEmpty());
    QVERIFY(sms.alarmQueue.isEmpty());
}

void TestHelpers::testSmsOnlyWhenEnabled()
{
    TestAppDir app;
    // No flag is set before this call, so the two checks after it rely on SMSflag being false at
    // this point.
    sSend_Test_SMS(QStringLiteral("13800000000"));
    QVERIFY(sms.testNumber.isEmpty());
    QVERIFY(sms.alarmQueue.isEmpty());

    sms.SMSflag = true;
    sSend_Test_SMS(QStringLiteral("13800000000"));
    QCOMPARE(sms.testNumber, QStringLiteral("13800000000"));
    QCOMPARE(sms.alarmQueue.size(), 1);
    QCOMPARE(sms.alarmQueue.first().code, 75);
    QVERIFY(AlarmInfoMailQueue.isEmpty());
    QVERIFY(AlarmInfoDbSaveQueue.isEmpty());
}

void TestHelpers::resetPopupRestoresTheDeskState_data()
{
    QTest::addColumn<bool>("popupOpen");
    QTest::newRow("pop-up on screen") << true;
    QTest::newRow("no pop-up") << false;
}

void TestHelpers::resetPopupRestoresTheDeskState()
{
    QFETCH(bool, popupOpen);
    // A QPointer turns null when its object is deleted, which shows that resetPopup() destroyed
    // the pop-up and did not just clear dlg. No event loop runs before the check, so a deletion
    // put off until later would fail it.
    QPointer<QObject> popup;
    if (popupOpen) {
        popup = new QObject;
        dlg = popup;
    }
    // The counters get different non-zero values and the state variables 0 or 1, because their
    // reset value is -1. One that resetPopup() left out therefore shows up.
    Popupinterval = 3;
    BatCountdown = 4;
    UtiCountdown = 5;
    BatCounter = 6;
    UtiCounter = 7;
    MinUtiBatCountdown = 8;
    bBattery_Low = 1;
    bUtility_Fail = 0;
    bNormal = 1;
    trigerFlag = true;
    list = {15};
    EFault_flag = false;

    resetPopup();

    QVERIFY(popup.isNull());
    QCOMPARE(dlg, nullptr);
    for (int v : {Popupinterval, BatCountdown, UtiCountdown, BatCounter, UtiCounter, MinUtiBatCountdown})
        QCOMPARE(v, 0);
    QCOMPARE(bBattery_Low, -1);
    QCOMPARE(bUtility_Fail, -1);
    QCOMPARE(bNormal, -1);
    QVERIFY(!trigerFlag);
    QVERIFY(list.isEmpty());
    QVERIFY(!EFault_flag); // the external program runs once per run, whatever resets the pop-up
    EFault_flag = true;
}

void TestHelpers::shutdownRunsTheCommandWithoutShell()
{
    TestAppDir app;
    clearShutdownStandInCalls();
    QCOMPARE(ShutDownSystem_API(), 1);
    QCOMPARE(shutdownStandInCalls(), 1);
    QFile log(qEnvironmentVariable("VANTREL_SHUTDOWN_LOG", QStringLiteral("/tmp/vantrel-shutdown-calls.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Comparing the whole log proves both the exact arguments and that there was a single call,
    // provided the log was cleared first.
    QCOMPARE(log.readAll(), QByteArray("shutdown -h now\n"));
}

void TestHelpers::shutdownReportsFailure_data()
{
    QTest::addColumn<QByteArray>("pathValue"); // "hanging": a command that never ends
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<QString>("why");
    QTest::newRow("command fails") << QByteArray() << QByteArray("1")
                                   << "the shutdown command exited with status 1: "
                                      "Failed to power off system: stand-in told to fail";
    QTest::newRow("command not found") << QByteArray("/nonexistent-dir") << QByteArray("0")
                                       << "the shutdown command could not be run";
    // The link thread waits for it: a stuck command may hold it a few seconds, not longer.
    QTest::newRow("command hangs") << QByteArray("hanging") << QByteArray("0")
                                   << "the shutdown command did not finish within 5 s";
}

void TestHelpers::shutdownReportsFailure()
{
    QFETCH(QByteArray, pathValue);
    QFETCH(QByteArray, exitCode);
    QFETCH(QString, why);
    TestAppDir app;
    QTemporaryDir bin;
    const QByteArray savedPath = qgetenv("PATH");
    if (pathValue == "hanging") {
        QFile script(bin.filePath(QStringLiteral("shutdown")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // exec replaces the shell by sleep, so killing the started process ends the sleep too. The
        // absolute path is needed because PATH will hold nothing but this directory.
        script.write("#!/bin/sh\nexec /bin/sleep 60\n");
        // Closing writes out the buffered text, and Linux refuses to run a file that is still open
        // for writing.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        pathValue = QFile::encodeName(bin.path());
    }
    if (!pathValue.isEmpty())
        qputenv("PATH", pathValue);
    qputenv("VANTREL_SHUTDOWN_EXIT", exitCode);
    setShutdownFallbackDirs({});
    QString failure;
    const int result = ShutDownSystem_API(&failure);
    // Everything is put back before the first check, since a failing check would return and leave
    // the changed environment to the tests that follow.
    qputenv("PATH", savedPath);
    qunsetenv("VANTREL_SHUTDOWN_EXIT");
    setShutdownFallbackDirs({shutdownStandInDir()});
    QCOMPARE(result, 0);
    QVERIFY2(failure.startsWith(why), qPrintable(failure));
}

// A normal user's PATH lacks /usr/sbin; the command there must still run.
void TestHelpers::shutdownFoundOutsidePath()
{
    TestAppDir app;
    clearShutdownStandInCalls();
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", "/nonexistent-dir");
    const int result = ShutDownSystem_API();
    qputenv("PATH", savedPath);
    QCOMPARE(result, 1);
    QCOMPARE(shutdownStandInCalls(), 1);
}

// The environment CTest gives every test: whatever a test or the program it
// starts runs by name, the only shutdown it can find is the stand-in, and
// the workers wait in the event loop the program gives them.
void TestHelpers::testEnvironmentReachesOnlyTheStandIn()
{
    if (qEnvironmentVariableIsEmpty("VANTREL_SHUTDOWN_LOG"))
        QSKIP("started outside CTest: the environment is the caller's");
    const QStringList dirs = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'));
    QCOMPARE(dirs.value(0), shutdownStandInDir());
    for (const QString& dir : dirs.mid(1))
        QVERIFY2(!QFileInfo::exists(dir + QStringLiteral("/shutdown")), qPrintable(dir));
    QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("shutdown")),
             shutdownStandInDir() + QStringLiteral("/shutdown"));
    // With this variable set, Qt gives threads other than the main one its own Unix event
    // dispatcher in place of the GLib one.
    QCOMPARE(qgetenv("QT_NO_THREADED_GLIB"), QByteArray("1"));
}

void TestHelpers::clockCanBePinnedAndAdvanced()
{
    const QDateTime moment(QDate(2026, 12, 31), QTime(23, 59, 59));
    // One second before the year ends: advance() takes milliseconds, so 1000 must carry through to
    // the date 1 January 2027.
    AppClock::pin(moment);
    QCOMPARE(AppClock::now(), moment);
    AppClock::advance(1000);
    QCOMPARE(AppClock::now().date(), QDate(2027, 1, 1));
    QCOMPARE(AppClock::secsSinceEpoch(), moment.toSecsSinceEpoch() + 1);
    AppClock::release();
    QVERIFY(qAbs(AppClock::now().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestHelpers::steadyClockIgnoresWallClockSteps()
{
    const QDateTime moment(QDate(2026, 12, 16), QTime(12, 0, 0));
    AppClock::pin(moment);
    // Only differences from this reading count. advance() moves the steady clock along with the
    // wall clock, while pin() sets the wall clock alone.
    const qint64 start = AppClock::monotonicMs();
    AppClock::advance(1500);
    QCOMPARE(AppClock::monotonicMs() - start, qint64(1500));
    // The wall clock set an hour forward, then an hour back: no time passed.
    AppClock::pin(moment.addSecs(3600));
    QCOMPARE(AppClock::monotonicMs() - start, qint64(1500));
    AppClock::pin(moment.addSecs(-3600));
    QCOMPARE(AppClock::monotonicMs() - start, qint64(1500));
    // A step backwards is ignored by the steady clock: the difference stays 1500 and does not fall
    // to 500.
    AppClock::advance(-1000);
    QCOMPARE(AppClock::monotonicMs() - start, qint64(1500));
    AppClock::release();
    const qint64 a = AppClock::monotonicMs();
    QVERIFY(AppClock::monotonicMs() >= a);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHelpers)
#include "test_helpers.moc"
