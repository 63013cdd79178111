// The desk alarms tick by tick: the desk queue, the pop-up, the mains-failure
// and battery-low countdowns, the external program and the shutdown command.
// Each tick moves the program clock on by one second, as the desk timer does.
// The OS shutdown is run by the link thread's own command step with the
// recording stand-in first on PATH; where what the UPS says at that step
// decides, the link polls the UPS simulator on a pseudo-terminal.

#include "comm/serial.h"
#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/guisnapshot.h"
#include "core/inital.h"
#include "linkprobe.h"
#include "power/poweractions.h"
#include "testsupport.h"
#include "ui/base/messagebox.h"
#include "ui/deskalarm.h"
#include "ui/smarthomemsg_1.h"
#include "upssimclient.h"

#include <QFile>
#include <QPointer>
#include <QReadLocker>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWriteLocker>

#include <memory>

namespace {

namespace S = SinglePhaseStatus;
namespace T = ThreePhaseStatus;

struct DeskSettings
{
    bool popups = true;
    bool shutdown = true;
    int mainsMinutes = 5;
    int batteryMinutes = 5;
    int popupInterval = 10;
    bool external = false;
    int externalMinutes = 1;
    QString externalCommand;
};

void apply(const DeskSettings& s)
{
    QWriteLocker locker(&SysParam.lock);
    SysParam.PopupAlarmFlag = s.popups;
    SysParam.ShutDownFlag = s.shutdown;
    SysParam.MainFaileTime = s.mainsMinutes;
    SysParam.BatLowTime = s.batteryMinutes;
    SysParam.PInterval = s.popupInterval;
    SysParam.ExternalFlag = s.external;
    SysParam.ExternalTime = s.externalMinutes;
    SysParam.ExternalParam = s.externalCommand;
}

void setMinutes(int mains, int battery)
{
    QWriteLocker locker(&SysParam.lock);
    SysParam.MainFaileTime = mains;
    SysParam.BatLowTime = battery;
}

// Events as the link thread queues them, "code:kind:flag" separated by commas.
QList<AlarmInfo> parseEvents(const QString& text)
{
    QList<AlarmInfo> events;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(':'));
        events.append(AlarmInfo(f.value(0).toInt(), f.value(1).toInt(), f.value(2).toInt()));
    }
    return events;
}

void setStatus(int mode, int index, short value);

// The link thread stores the status it read, then queues the events of its
// changes: the snapshot of the step that drains a mains or battery event
// holds the bit that raised it.
void push(const QString& events, int mode = -1)
{
    const QList<AlarmInfo> parsed = parseEvents(events);
    for (const AlarmInfo& a : parsed) {
        const bool single = a.kind == AlarmKind::SingleUtilityFail || a.kind == AlarmKind::SingleBatteryLow;
        const bool three = a.kind == AlarmKind::ThreeUtilityFail || a.kind == AlarmKind::ThreeBatteryLow;
        if (single && mode != 0)
            setStatus(ModeSinglePhaseSerial, a.code / 2, short(a.code % 2));
        else if (three && mode != 0)
            setStatus(ModeThreePhaseSerial, (a.code - 20) / 2, short(a.code % 2));
    }
    QWriteLocker locker(&AlarmDeskShowlock);
    AlarmInfoDeskShowQueue.append(parsed);
}

int queuedDeskEvents()
{
    QReadLocker locker(&AlarmDeskShowlock);
    return AlarmInfoDeskShowQueue.size();
}

int shutdownCommands()
{
    QReadLocker locker(&DevControlLock);
    int n = 0;
    for (const _DEVCONTROL& c : DevControl) {
        if (c.cmd == ControlCode::Shutdown && c.param == 0)
            ++n;
    }
    return n;
}

int allCommands()
{
    QReadLocker locker(&DevControlLock);
    return DevControl.size();
}

// The link state, with the status as the link leaves it: what the UPS says
// while the link is up, stale (unknown) otherwise, as after a loss.
template <class Snapshot> void setLinkOf(Snapshot& snapshot, int state)
{
    snapshot.comState = state;
    for (DigitalClass& cell : snapshot.status)
        cell.stale = state != ComOk;
}

void setLink(int mode, int state)
{
    if (isThreePhaseMode(mode))
        setLinkOf(UI_ThreePhTemp, state);
    else
        setLinkOf(UI_SinglePhTemp, state);
}

void setStatus(int mode, int index, short value)
{
    if (isThreePhaseMode(mode))
        UI_ThreePhTemp.status[index].value = value;
    else
        UI_SinglePhTemp.status[index].value = value;
}

QTime secondsAsTime(int s)
{
    return QTime(s / 3600, s % 3600 / 60, s % 60);
}

QString countdownCaption(const QString& text, int seconds)
{
    return text + QStringLiteral("\nShutdown the OS Countdown:") +
           secondsAsTime(seconds).toString(QStringLiteral("HH:mm:ss"));
}

QString popupText()
{
    SmartHomeMsg* p = DeskAlarmLogic::popup();
    return p ? p->messageText() : QString();
}

int lineCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

int eventsOnLogQueue(int code)
{
    QReadLocker locker(&AlarmDbSavelock);
    int n = 0;
    for (const AlarmInfo& a : AlarmInfoDbSaveQueue)
        n += a.code == code ? 1 : 0;
    return n;
}

int eventsOnMailQueue(int code)
{
    QReadLocker locker(&AlarmMaillock);
    int n = 0;
    for (const AlarmInfo& a : AlarmInfoMailQueue)
        n += a.code == code ? 1 : 0;
    return n;
}

void forgetOsShutdowns()
{
    QWriteLocker locker(&OsShutdownLock);
    OsShutdown = OsShutdownRecord();
}

// Presses Escape on the pop-up, or its "Close" button.
void closePopup(SmartHomeMsg* p, const QString& how)
{
    if (how == QLatin1String("Escape"))
        QTest::keyClick(p, Qt::Key_Escape);
    else
        QTest::mouseClick(p->findChild<QToolButton*>(QStringLiteral("tb_ignore")), Qt::LeftButton);
}

int liveLinkState(int mode)
{
    if (isThreePhaseMode(mode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.comState;
    }
    QReadLocker locker(&SinglePhUPS.lock);
    return SinglePhUPS.comState;
}

int traceRows(const QString& row)
{
    int n = 0;
    for (const DebugStore::Row& r : DebugStore::read(QStringLiteral("uart")))
        n += r.type + QLatin1Char(' ') + r.text == row ? 1 : 0;
    return n;
}

// The UPS shutdowns ("S01", "S01R0120") among the frames the simulator received.
int upsShutdownFrames(const QStringList& frames)
{
    int n = 0;
    for (const QString& f : frames)
        n += f.startsWith(QLatin1Char('S')) ? 1 : 0;
    return n;
}

const QString MainsText = QStringLiteral("Utility supply fault");
const QString BatteryText = QStringLiteral("Battery voltage low");
const QString BothText = MainsText + QLatin1Char(' ') + BatteryText;

} // namespace

class TestDeskAlarm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drainSetsFlags_data();
    void drainSetsFlags();
    void countdownQueuesShutdownOnce_data();
    void countdownQueuesShutdownOnce();
    void externalProgramAtLeadTime_data();
    void externalProgramAtLeadTime();
    void programThatFailsDoesNotStopCountdown();
    void combinedCountdownTakesSmaller_data();
    void combinedCountdownTakesSmaller();
    void clearedConditionEndsCountdown_data();
    void clearedConditionEndsCountdown();
    void closedPopupReturns_data();
    void closedPopupReturns();
    void changedSettingRenewsPopup_data();
    void changedSettingRenewsPopup();
    void loweredLimitShutsDownAtOnce_data();
    void loweredLimitShutsDownAtOnce();
    void linkLossKeepsCountdown_data();
    void linkLossKeepsCountdown();
    void linkBackOnMainsEndsCountdown_data();
    void linkBackOnMainsEndsCountdown();
    void mainsBackEndsBatteryCountdown_data();
    void mainsBackEndsBatteryCountdown();
    void batteryLowOnMainsShutsNothingDown_data();
    void batteryLowOnMainsShutsNothingDown();
    void eventsWaitForTheLink_data();
    void eventsWaitForTheLink();
    void switchedOff_data();
    void switchedOff();
    void popupsTurnedOffMidCountdown();
    void hugeStoredLimitDoesNotShutDownAtOnce();
    void stepsFollowTheClock_data();
    void stepsFollowTheClock();
    void wallClockStepMovesNothing_data();
    void wallClockStepMovesNothing();
    void failedOsShutdownShownAndRetried_data();
    void failedOsShutdownShownAndRetried();
    void storedLimitsHeldToThePage_data();
    void storedLimitsHeldToThePage();
    void succeededShutdownThatStayedUp_data();
    void succeededShutdownThatStayedUp();
    void osShutdownSwitchedOffWhileQueued_data();
    void osShutdownSwitchedOffWhileQueued();
    void portChangeForgetsTheOldUps_data();
    void portChangeForgetsTheOldUps();
    void mainsAtTheLinksShutdownStep_data();
    void mainsAtTheLinksShutdownStep();

private:
    void tick(int n = 1);
    void start(int mode, const DeskSettings& s);

    std::unique_ptr<TestAppDir> app;
    std::unique_ptr<DeskAlarmLogic> logic;
    int mode = ModeSinglePhaseSerial;
};

void TestDeskAlarm::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    UI_SinglePhTemp = SinglePhase_Temp();
    UI_ThreePhTemp = ThreePhase_Temp();
    DeskAlarm = _ALARM_STR();
    event_log.clear();
    for (int code = 0; code < EventCode::Count; ++code)
        event_log.append(QStringLiteral("event %1").arg(code));
    AppClock::pin(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)));
    forgetOsShutdowns();
}

void TestDeskAlarm::cleanup()
{
    logic.reset();
    resetPopup();
    app.reset();
    AppClock::release();
    forgetOsShutdowns();
    MessageBox::setAnswerer(nullptr);
    qunsetenv("VANTREL_SHUTDOWN_EXIT");
}

void TestDeskAlarm::start(int m, const DeskSettings& s)
{
    mode = m;
    apply(s);
    setLink(mode, ComOk);
    logic = std::make_unique<DeskAlarmLogic>();
}

void TestDeskAlarm::tick(int n)
{
    for (int i = 0; i < n; ++i) {
        AppClock::advance(1000);
        logic->sDeskAlarm_Parsing(mode);
    }
}

// ------------------------------------------------------------------ the drain

void TestDeskAlarm::drainSetsFlags_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("mains");
    QTest::addColumn<int>("battery");
    QTest::addColumn<int>("normal");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("mains failure") << "15:2:1" << 1 << -1 << 0 << QList<int>{};
    QTest::newRow("mains back") << "14:2:0" << 0 << -1 << 0 << QList<int>{14};
    QTest::newRow("battery low") << "13:3:1" << -1 << 1 << 0 << QList<int>{};
    QTest::newRow("three-phase low battery back") << "28:5:0" << -1 << 0 << 0 << QList<int>{28};
    QTest::newRow("listed plain event last") << "15:2:1,5:1:-1" << 1 << -1 << 1 << QList<int>{5};
    QTest::newRow("listed plain event not last") << "5:1:-1,15:2:1" << 1 << -1 << 0 << QList<int>{};
    QTest::newRow("only the last plain event shows") << "3:1:-1,41:1:-1" << -1 << -1 << 1 << QList<int>{41};
    QTest::newRow("unlisted plain event") << "11:1:-1" << -1 << -1 << 0 << QList<int>{};
    QTest::newRow("link event") << "73:1:-1" << -1 << -1 << 0 << QList<int>{};
    QTest::newRow("UPS fault") << "9:6:1" << -1 << -1 << 1 << QList<int>{9};
    QTest::newRow("three-phase shutdown state") << "57:6:1" << -1 << -1 << 1 << QList<int>{57};
    QTest::newRow("code 44 is not a listed plain event") << "44:1:-1" << -1 << -1 << 0 << QList<int>{};
    QTest::newRow("flags follow every event in order") << "15:2:1,14:2:0,13:3:1" << 0 << 1 << 0 << QList<int>{};
    QTest::newRow("cleared event then plain event") << "14:2:0,60:1:-1" << 0 << -1 << 1 << QList<int>{60};
}

void TestDeskAlarm::drainSetsFlags()
{
    QFETCH(QString, events);
    QFETCH(int, mains);
    QFETCH(int, battery);
    QFETCH(int, normal);
    QFETCH(QList<int>, shown);

    start(ModeSinglePhaseSerial, DeskSettings());
    push(events);
    logic->handleQueue();
    QCOMPARE(queuedDeskEvents(), 0);
    QCOMPARE(bUtility_Fail, mains);
    QCOMPARE(bBattery_Low, battery);
    QCOMPARE(bNormal, normal);
    QCOMPARE(list, shown);
    QCOMPARE(logic->currentEvent().code, parseEvents(events).last().code);
}

// ----------------------------------------------------------- the countdowns

void TestDeskAlarm::countdownQueuesShutdownOnce_data()
{
    QTest::addColumn<int>("monitorMode");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("mainsMinutes");
    QTest::addColumn<int>("batteryMinutes");
    QTest::addColumn<bool>("popups");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("limit");

    QTest::newRow("mains failure, 5 minutes") << 1 << "15:2:1" << 5 << 5 << true << MainsText << 300;
    QTest::newRow("battery low on battery, 3 minutes") << 1 << "15:2:1,13:3:1" << 5 << 3 << true << BothText << 180;
    QTest::newRow("three-phase mains failure, 2 minutes") << 2 << "59:4:1" << 2 << 5 << true << MainsText << 120;
    QTest::newRow("three-phase rotation error counts as mains") << 4 << "33:4:1" << 1 << 5 << true << MainsText << 60;
    QTest::newRow("three-phase low battery on battery, 1 minute")
        << 4 << "59:4:1,29:5:1" << 5 << 1 << true << BothText << 60;
    QTest::newRow("USB string descriptors, mains") << 5 << "15:2:1" << 1 << 5 << true << MainsText << 60;
    QTest::newRow("pop-ups off still shut down") << 1 << "15:2:1" << 5 << 5 << false << MainsText << 300;
}

void TestDeskAlarm::countdownQueuesShutdownOnce()
{
    QFETCH(int, monitorMode);
    QFETCH(QString, event);
    QFETCH(int, mainsMinutes);
    QFETCH(int, batteryMinutes);
    QFETCH(bool, popups);
    QFETCH(QString, caption);
    QFETCH(int, limit);

    DeskSettings s;
    s.popups = popups;
    s.mainsMinutes = mainsMinutes;
    s.batteryMinutes = batteryMinutes;
    start(monitorMode, s);
    QSignalSpy queued(logic.get(), &DeskAlarmLogic::shutdownQueued);
    push(event);

    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, secondsAsTime(limit));
    if (popups) {
        QVERIFY(DeskAlarmLogic::popup());
        QVERIFY(DeskAlarmLogic::popup()->isVisible());
        QCOMPARE(popupText(), countdownCaption(caption, limit));
    } else {
        QVERIFY(!dlg);
    }
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, secondsAsTime(limit - 1));

    tick(limit - 2); // the last tick before zero
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 1));
    QCOMPARE(allCommands(), 0);
    QCOMPARE(queued.count(), 0);

    tick(); // finds 00:00:00, `limit` seconds after the first
    QCOMPARE(shutdownCommands(), 1);
    QCOMPARE(allCommands(), 1);
    QCOMPARE(queued.count(), 1);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QVERIFY(logic->shutdownIsQueued());
    if (popups)
        QCOMPARE(popupText(), countdownCaption(caption, 0));

    // Nothing more happens in this run, even if the timer were not stopped.
    push(event);
    tick(5);
    QCOMPARE(allCommands(), 1);
    QCOMPARE(queued.count(), 1);
    QCOMPARE(queuedDeskEvents(), parseEvents(event).size());
}

void TestDeskAlarm::externalProgramAtLeadTime_data()
{
    QTest::addColumn<QString>("script"); // tick=events;tick=events...
    QTest::addColumn<int>("mainsMinutes");
    QTest::addColumn<int>("batteryMinutes");
    QTest::addColumn<int>("externalMinutes");
    QTest::addColumn<int>("runTick");
    QTest::addColumn<QTime>("countdownAtRun");
    QTest::addColumn<int>("ticks");

    QTest::newRow("mains, 1 minute ahead") << "1=15:2:1" << 5 << 5 << 1 << 241 << QTime(0, 1, 0) << 300;
    QTest::newRow("battery low on battery, 2 minutes ahead")
        << "1=15:2:1,13:3:1" << 5 << 4 << 2 << 121 << QTime(0, 2, 0) << 240;
    QTest::newRow("lead longer than the countdown runs at once")
        << "1=15:2:1" << 2 << 5 << 3 << 1 << QTime(0, 2, 0) << 120;
    // MainsText counted 60 s, then the battery runs low with only 2 minutes to go:
    // the combined countdown takes the smaller one, 120 s, which is inside 3.
    QTest::newRow("combined, the smaller countdown")
        << "1=15:2:1;61=13:3:1" << 5 << 2 << 3 << 61 << QTime(0, 2, 0) << 180;
    QTest::newRow("a second countdown does not run it again")
        << "1=15:2:1;250=14:2:0;252=15:2:1" << 5 << 5 << 1 << 241 << QTime(0, 1, 0) << 540;
}

void TestDeskAlarm::externalProgramAtLeadTime()
{
    QFETCH(QString, script);
    QFETCH(int, mainsMinutes);
    QFETCH(int, batteryMinutes);
    QFETCH(int, externalMinutes);
    QFETCH(int, runTick);
    QFETCH(QTime, countdownAtRun);
    QFETCH(int, ticks);

    QTemporaryDir scratch;
    const QString ranLog = scratch.filePath(QStringLiteral("ran.log"));
    DeskSettings s;
    s.mainsMinutes = mainsMinutes;
    s.batteryMinutes = batteryMinutes;
    s.external = true;
    s.externalMinutes = externalMinutes;
    s.externalCommand = QStringLiteral("echo \"$0 ran\" >> '%1'").arg(ranLog);
    start(ModeSinglePhaseSerial, s);
    QSignalSpy ran(logic.get(), &DeskAlarmLogic::externalProgramStarted);

    QMap<int, QString> events;
    for (const QString& step : script.split(QLatin1Char(';'))) {
        const QStringList parts = step.split(QLatin1Char('='));
        events.insert(parts.at(0).toInt(), parts.at(1));
    }
    int ranAt = -1;
    QTime shownAtRun;
    for (int t = 1; t <= ticks; ++t) {
        if (events.contains(t))
            push(events.value(t));
        tick();
        if (ran.count() == 1 && ranAt < 0) {
            ranAt = t;
            shownAtRun = DeskAlarm.shutdownCountdown;
        }
    }
    QCOMPARE(ranAt, runTick);
    QCOMPARE(shownAtRun, countdownAtRun);
    QCOMPARE(ran.count(), 1);
    QCOMPARE(ran.at(0).at(0).toString(), s.externalCommand);
    QCOMPARE(ran.at(0).at(1).toBool(), true);
    QVERIFY(!EFault_flag);
    // The shell really ran the command line, once.
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(ranLog), 1, 20000);
    QFile f(ranLog);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("/bin/sh ran\n"));
}

void TestDeskAlarm::programThatFailsDoesNotStopCountdown()
{
    DeskSettings s;
    s.mainsMinutes = 2;
    s.external = true;
    s.externalMinutes = 1;
    s.externalCommand = QStringLiteral("/nonexistent/emergency-save --all");
    start(ModeSinglePhaseSerial, s);
    QSignalSpy ran(logic.get(), &DeskAlarmLogic::externalProgramStarted);
    push(QStringLiteral("15:2:1"));
    tick(120);
    QCOMPARE(ran.count(), 1);
    QCOMPARE(allCommands(), 0);
    tick();
    QCOMPARE(shutdownCommands(), 1);
}

void TestDeskAlarm::combinedCountdownTakesSmaller_data()
{
    QTest::addColumn<int>("mainsMinutes");
    QTest::addColumn<int>("batteryMinutes");
    QTest::addColumn<int>("expected");

    // The battery runs low after 120 s of mains countdown.
    QTest::newRow("equal limits: 180 s of mains left") << 5 << 5 << 180;
    QTest::newRow("battery limit shorter") << 5 << 1 << 60;
    QTest::newRow("mains limit shorter") << 3 << 5 << 60;
    QTest::newRow("tie takes the battery countdown") << 5 << 3 << 180;
}

void TestDeskAlarm::combinedCountdownTakesSmaller()
{
    QFETCH(int, mainsMinutes);
    QFETCH(int, batteryMinutes);
    QFETCH(int, expected);

    DeskSettings s;
    s.mainsMinutes = mainsMinutes;
    s.batteryMinutes = batteryMinutes;
    start(ModeSinglePhaseSerial, s);
    push(QStringLiteral("15:2:1"));
    tick(120);
    QCOMPARE(UtiCounter, 120);
    push(QStringLiteral("13:3:1"));
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, secondsAsTime(expected));
    QCOMPARE(MinUtiBatCountdown, expected);
    QCOMPARE(popupText(), countdownCaption(MainsText + QLatin1Char(' ') + BatteryText, expected));
    // Both counters move together.
    QCOMPARE(UtiCounter, 121);
    QCOMPARE(BatCounter, 1);
    tick(expected - 1);
    QCOMPARE(allCommands(), 0);
    tick();
    QCOMPARE(shutdownCommands(), 1);
}

void TestDeskAlarm::clearedConditionEndsCountdown_data()
{
    QTest::addColumn<int>("monitorMode");
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<int>("clearedCode");

    QTest::newRow("mains restored") << 1 << "15:2:1"
                                    << "14:2:0" << 14;
    QTest::newRow("mains and battery back") << 1 << "15:2:1,13:3:1"
                                            << "14:2:0,12:3:0" << 12;
    QTest::newRow("three-phase mains restored") << 2 << "59:4:1"
                                                << "58:4:0" << 58;
    QTest::newRow("three-phase mains and battery back") << 4 << "59:4:1,29:5:1"
                                                        << "58:4:0,28:5:0" << 28;
}

void TestDeskAlarm::clearedConditionEndsCountdown()
{
    QFETCH(int, monitorMode);
    QFETCH(QString, raised);
    QFETCH(QString, cleared);
    QFETCH(int, clearedCode);

    start(monitorMode, DeskSettings());
    push(raised);
    tick(30);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 4, 31));
    push(cleared);
    tick();
    QCOMPARE(UtiCounter, 0);
    QCOMPARE(BatCounter, 0);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    // A plain pop-up with the cleared event's own text.
    QCOMPARE(popupText(), eventText(clearedCode));
    tick(400);
    QCOMPARE(allCommands(), 0);
    QCOMPARE(popupText(), eventText(clearedCode));
}

// ----------------------------------------------------------------- the pop-up

void TestDeskAlarm::closedPopupReturns_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("popupInterval");
    QTest::addColumn<int>("returnsAfter"); // ticks; 0: stays closed
    QTest::addColumn<QString>("how");

    QTest::newRow("countdown pop-up, 10 s") << "15:2:1" << 10 << 10 << "Close";
    QTest::newRow("combined countdown pop-up, 3 s") << "15:2:1,13:3:1" << 3 << 3 << "Close";
    QTest::newRow("plain pop-up stays closed") << "5:1:-1" << 10 << 0 << "Close";
    QTest::newRow("cleared-event pop-up stays closed") << "14:2:0" << 3 << 0 << "Close";
    // Escape used to hide the pop-up without a word: it never came back.
    QTest::newRow("countdown pop-up closed with Escape, 10 s") << "15:2:1" << 10 << 10 << "Escape";
    QTest::newRow("combined pop-up closed with Escape, 3 s") << "15:2:1,13:3:1" << 3 << 3 << "Escape";
    QTest::newRow("plain pop-up closed with Escape stays closed") << "5:1:-1" << 10 << 0 << "Escape";
}

void TestDeskAlarm::closedPopupReturns()
{
    QFETCH(QString, event);
    QFETCH(int, popupInterval);
    QFETCH(int, returnsAfter);
    QFETCH(QString, how);

    DeskSettings s;
    s.popupInterval = popupInterval;
    start(ModeSinglePhaseSerial, s);
    push(event);
    tick(5);
    QPointer<SmartHomeMsg> first = DeskAlarmLogic::popup();
    QVERIFY(first);
    closePopup(first, how);
    QVERIFY(!dlg);
    QVERIFY(trigerFlag);
    QTRY_VERIFY(first.isNull()); // deleted once back in the event loop

    if (returnsAfter == 0) {
        tick(60);
        QVERIFY(!dlg);
        // The next desk event brings it back.
        push(QStringLiteral("3:1:-1"));
        tick();
        QCOMPARE(popupText(), eventText(3));
        return;
    }
    tick(returnsAfter - 1);
    QVERIFY(!dlg);
    tick();
    QVERIFY(DeskAlarmLogic::popup());
    QVERIFY(DeskAlarmLogic::popup()->isVisible());
    // Still counting: 5 ticks, then returnsAfter more.
    QCOMPARE(popupText(), countdownCaption(event.contains(QLatin1String("13:3:1")) ? BothText : MainsText,
                                           300 - 5 - returnsAfter + 1));
    QVERIFY(trigerFlag);
}

// ------------------------------------------------------------ mended faults

void TestDeskAlarm::changedSettingRenewsPopup_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("before"); // "open", "closed" or "re-shown"
    QTest::addColumn<QString>("change"); // "limit" or "interval"
    QTest::addColumn<bool>("popupAfter");

    QTest::newRow("limit raised: a new pop-up") << "15:2:1"
                                                << "open"
                                                << "limit" << true;
    QTest::newRow("battery limit raised: a new pop-up") << "15:2:1,13:3:1"
                                                        << "open"
                                                        << "limit" << true;
    QTest::newRow("interval changed: a new pop-up") << "15:2:1"
                                                    << "open"
                                                    << "interval" << true;
    QTest::newRow("interval changed after a close: back at once") << "15:2:1"
                                                                  << "closed"
                                                                  << "interval" << true;
    QTest::newRow("interval changed, re-shown mains pop-up: waits again") << "15:2:1"
                                                                          << "re-shown"
                                                                          << "interval" << false;
    QTest::newRow("interval changed, re-shown combined pop-up: at once") << "15:2:1,13:3:1"
                                                                         << "re-shown"
                                                                         << "interval" << true;
}

void TestDeskAlarm::changedSettingRenewsPopup()
{
    QFETCH(QString, events);
    QFETCH(QString, before);
    QFETCH(QString, change);
    QFETCH(bool, popupAfter);

    DeskSettings s;
    s.popupInterval = 5;
    start(ModeSinglePhaseSerial, s);
    push(events);
    tick(10);
    if (before != QLatin1String("open")) {
        QPointer<SmartHomeMsg> closing = DeskAlarmLogic::popup();
        QTest::mouseClick(closing->findChild<QToolButton*>(QStringLiteral("tb_ignore")), Qt::LeftButton);
        QTRY_VERIFY(closing.isNull());
        tick(before == QLatin1String("re-shown") ? 5 : 2);
        QCOMPARE(bool(dlg), before == QLatin1String("re-shown"));
    }
    QPointer<SmartHomeMsg> old = DeskAlarmLogic::popup();
    {
        QWriteLocker locker(&SysParam.lock);
        if (change == QLatin1String("limit"))
            SysParam.MainFaileTime = SysParam.BatLowTime = 6;
        else
            SysParam.PInterval = 8;
    }
    tick();
    if (old)
        QVERIFY(old.isNull()); // deleted, not merely replaced
    QCOMPARE(bool(dlg), popupAfter);
    if (!popupAfter) {
        // The change tick counted the first of the new 8 seconds.
        tick(6);
        QVERIFY(!dlg);
        tick();
        QVERIFY(dlg);
    }
    // The countdown itself went on undisturbed.
    QVERIFY(popupText().endsWith(DeskAlarm.shutdownCountdown.toString(QStringLiteral("HH:mm:ss"))));
}

void TestDeskAlarm::loweredLimitShutsDownAtOnce_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("loweredTo"); // minutes, after 120 s counted of 5 minutes
    QTest::addColumn<bool>("external");
    QTest::addColumn<int>("externalMinutes");
    QTest::addColumn<int>("ticksToShutdown");
    QTest::addColumn<int>("externalRuns");

    QTest::newRow("mains, below the counted time, program first") << "15:2:1" << 1 << true << 1 << 1 << 1;
    QTest::newRow("battery on battery, below the counted time, program first")
        << "15:2:1,13:3:1" << 1 << true << 1 << 1 << 1;
    QTest::newRow("program already ran: not again") << "15:2:1" << 1 << true << 5 << 1 << 1;
    QTest::newRow("no program configured") << "15:2:1" << 1 << false << 1 << 1 << 0;
    QTest::newRow("down to exactly the counted time") << "15:2:1" << 2 << true << 1 << 1 << 1;
    QTest::newRow("still above the counted time: counts on") << "15:2:1" << 3 << true << 1 << 61 << 1;
}

void TestDeskAlarm::loweredLimitShutsDownAtOnce()
{
    // A limit lowered below the seconds already counted must not freeze the
    // countdown: the computer would never be shut down.
    QFETCH(QString, event);
    QFETCH(int, loweredTo);
    QFETCH(bool, external);
    QFETCH(int, externalMinutes);
    QFETCH(int, ticksToShutdown);
    QFETCH(int, externalRuns);

    DeskSettings s;
    s.external = external;
    s.externalMinutes = externalMinutes;
    s.externalCommand = QStringLiteral("true");
    start(ModeSinglePhaseSerial, s);
    QSignalSpy ran(logic.get(), &DeskAlarmLogic::externalProgramStarted);
    QSignalSpy queued(logic.get(), &DeskAlarmLogic::shutdownQueued);
    push(event);
    tick(120);
    setMinutes(loweredTo, loweredTo);
    tick(ticksToShutdown - 1);
    QCOMPARE(allCommands(), 0);
    tick();
    QCOMPARE(shutdownCommands(), 1);
    QCOMPARE(queued.count(), 1);
    QCOMPARE(ran.count(), externalRuns);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
}

void TestDeskAlarm::linkLossKeepsCountdown_data()
{
    QTest::addColumn<int>("monitorMode");
    QTest::addColumn<QString>("raised");
    QTest::addColumn<int>("statusIndex"); // the UPS's status bit of the condition, 1 throughout
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("link"); // "ticks:state,..." from the first tick on

    // A link lost while the UPS is on battery used to reset the countdown:
    // lost for good, the computer was never shut down.
    QTest::newRow("state 3 mid-countdown, lost for good") << 1 << "15:2:1" << int(S::UtilityFail) << 5 << "100:2,400:3";
    QTest::newRow("state 4 mid-countdown, lost for good") << 1 << "15:2:1" << int(S::UtilityFail) << 5 << "100:2,400:4";
    QTest::newRow("state 3, back still on battery") << 1 << "15:2:1" << int(S::UtilityFail) << 5 << "100:2,30:3,400:2";
    QTest::newRow("state 4, back still on battery") << 1 << "15:2:1" << int(S::UtilityFail) << 5 << "100:2,30:4,400:2";
    QTest::newRow("battery low, state 3, back still low")
        << 1 << "15:2:1,13:3:1" << int(S::BatteryLow) << 5 << "100:2,30:3,400:2";
    QTest::newRow("three-phase on battery, state 3, back")
        << 2 << "59:4:1" << int(T::UtilityFail) << 5 << "100:2,30:3,400:2";
    QTest::newRow("three-phase battery low, state 4 for good")
        << 4 << "59:4:1,29:5:1" << int(T::LowBattery) << 5 << "100:2,400:4";
    QTest::newRow("flapping on battery: 10 s lost every 4 minutes")
        << 1 << "15:2:1" << int(S::UtilityFail) << 10 << "230:2,10:3,230:2,10:3,230:2,10:3,400:2";
    QTest::newRow("flapping, port cannot be opened")
        << 1 << "15:2:1" << int(S::UtilityFail) << 10 << "230:2,10:4,230:2,10:4,230:2,10:4,400:2";
}

void TestDeskAlarm::linkLossKeepsCountdown()
{
    QFETCH(int, monitorMode);
    QFETCH(QString, raised);
    QFETCH(int, statusIndex);
    QFETCH(int, minutes);
    QFETCH(QString, link);

    DeskSettings s;
    s.mainsMinutes = s.batteryMinutes = minutes;
    start(monitorMode, s);
    setStatus(mode, statusIndex, 1);
    push(raised);
    const int limit = minutes * 60;
    int t = 0;
    int shutdownAt = -1;
    int state = ComOk;
    for (const QString& phase : link.split(QLatin1Char(','))) {
        const int ticks = phase.section(QLatin1Char(':'), 0, 0).toInt();
        const int next = phase.section(QLatin1Char(':'), 1, 1).toInt();
        if (next == ComOk && state != ComOk)
            push(QStringLiteral("73:1:-1")); // nothing changed but the link
        state = next;
        setLink(mode, state);
        for (int i = 0; i < ticks; ++i) {
            tick();
            ++t;
            if (t <= limit) {
                // Neither reset nor held up by the link.
                QCOMPARE(DeskAlarm.shutdownCountdown, secondsAsTime(limit - t + 1));
                QCOMPARE(popupText().right(8), secondsAsTime(limit - t + 1).toString(QStringLiteral("HH:mm:ss")));
            }
            if (shutdownAt < 0 && allCommands() > 0)
                shutdownAt = t;
        }
    }
    QCOMPARE(shutdownAt, limit + 1); // the tick that finds 00:00:00
    QCOMPARE(shutdownCommands(), 1);
    QCOMPARE(allCommands(), 1);
}

void TestDeskAlarm::linkBackOnMainsEndsCountdown_data()
{
    QTest::addColumn<int>("monitorMode");
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QList<int>>("onBattery"); // status bits set with the events
    QTest::addColumn<int>("mainsIndex");       // cleared while the link was down
    QTest::addColumn<QString>("eventsOnReturn");
    QTest::addColumn<int>("shownCode"); // -1: no pop-up, -2: the battery-low warning

    // The link event comes last in its batch, so its drain shows nothing.
    QTest::newRow("mains came back during the drop")
        << 1 << "15:2:1" << QList<int>{S::UtilityFail} << int(S::UtilityFail) << "14:2:0,73:1:-1" << -1;
    QTest::newRow("mains came back, only the link event")
        << 1 << "15:2:1" << QList<int>{S::UtilityFail} << int(S::UtilityFail) << "73:1:-1" << -1;
    QTest::newRow("mains came back, its event alone")
        << 1 << "15:2:1" << QList<int>{S::UtilityFail} << int(S::UtilityFail) << "14:2:0" << 14;
    QTest::newRow("three-phase mains came back")
        << 2 << "59:4:1" << QList<int>{T::UtilityFail} << int(T::UtilityFail) << "58:4:0" << 58;
    // Still low on mains: a warning without a countdown.
    QTest::newRow("mains back, battery still low")
        << 1 << "15:2:1,13:3:1" << QList<int>{S::UtilityFail, S::BatteryLow} << int(S::UtilityFail) << "73:1:-1" << -2;
}

void TestDeskAlarm::linkBackOnMainsEndsCountdown()
{
    QFETCH(int, monitorMode);
    QFETCH(QString, raised);
    QFETCH(QList<int>, onBattery);
    QFETCH(int, mainsIndex);
    QFETCH(QString, eventsOnReturn);
    QFETCH(int, shownCode);

    start(monitorMode, DeskSettings());
    for (int index : onBattery)
        setStatus(mode, index, 1);
    push(raised);
    tick(100);
    setLink(mode, ComLost);
    tick(20);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 3, 1)); // still counting

    setLink(mode, ComOk);
    setStatus(mode, mainsIndex, 0);
    push(eventsOnReturn);
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QCOMPARE(UtiCounter, 0);
    QCOMPARE(BatCounter, 0);
    if (shownCode == -2)
        QCOMPARE(popupText(), BatteryText);
    else if (shownCode < 0)
        QVERIFY(!dlg);
    else
        QCOMPARE(popupText(), eventText(shownCode));
    tick(400);
    QCOMPARE(allCommands(), 0);
}

void TestDeskAlarm::mainsBackEndsBatteryCountdown_data()
{
    QTest::addColumn<int>("monitorMode");
    QTest::addColumn<QString>("mainsFail");
    QTest::addColumn<QString>("batteryLow");
    QTest::addColumn<QString>("mainsBack");

    QTest::newRow("single-phase, low-battery bit kept while recharging") << 1 << "15:2:1"
                                                                         << "13:3:1"
                                                                         << "14:2:0";
    QTest::newRow("three-phase, low-battery bit kept while recharging") << 2 << "59:4:1"
                                                                        << "29:5:1"
                                                                        << "58:4:0";
}

void TestDeskAlarm::mainsBackEndsBatteryCountdown()
{
    // The low-battery bit outlived the mains failure: the battery-low
    // countdown ran on and shut a computer on mains down.
    QFETCH(int, monitorMode);
    QFETCH(QString, mainsFail);
    QFETCH(QString, batteryLow);
    QFETCH(QString, mainsBack);

    DeskSettings s;
    s.batteryMinutes = 3;
    start(monitorMode, s);
    push(mainsFail);
    tick(30);
    push(batteryLow);
    tick(30);
    QCOMPARE(MinUtiBatCountdown, 180 - 29);
    push(mainsBack);
    tick();
    QCOMPARE(BatCounter, 0);
    QCOMPARE(UtiCounter, 0);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QCOMPARE(popupText(), eventText(parseEvents(mainsBack).first().code));
    tick(400);
    QCOMPARE(allCommands(), 0);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));

    // On battery again with the bit still set: both count afresh.
    push(mainsFail);
    tick();
    QCOMPARE(MinUtiBatCountdown, 180);
    QCOMPARE(popupText(), countdownCaption(MainsText + QLatin1Char(' ') + BatteryText, 180));
    tick(180);
    QCOMPARE(shutdownCommands(), 1);
}

void TestDeskAlarm::batteryLowOnMainsShutsNothingDown_data()
{
    QTest::addColumn<int>("monitorMode");
    QTest::addColumn<QString>("script"); // "tick=events" or "tick=restart", separated by ';'
    QTest::addColumn<QString>("mainsFail");

    // With no mains event seen since the start, a low battery on mains ran
    // the battery-low countdown: the computer booted on returning power was
    // shut down again while its UPS recharged.
    QTest::newRow("bit set before the start") << 1 << "1=13:3:1"
                                              << "15:2:1";
    QTest::newRow("bit set while running on mains") << 1 << "10=13:3:1"
                                                    << "15:2:1";
    QTest::newRow("mains back with the bit kept, then a restart")
        << 1 << "1=15:2:1;30=13:3:1;60=14:2:0;70=restart;71=13:3:1"
        << "15:2:1";
    QTest::newRow("three-phase low battery") << 2 << "1=29:5:1"
                                             << "59:4:1";
}

void TestDeskAlarm::batteryLowOnMainsShutsNothingDown()
{
    QFETCH(int, monitorMode);
    QFETCH(QString, script);
    QFETCH(QString, mainsFail);

    DeskSettings s;
    s.batteryMinutes = 1;
    start(monitorMode, s);
    QMap<int, QString> steps;
    for (const QString& step : script.split(QLatin1Char(';')))
        steps.insert(step.section(QLatin1Char('='), 0, 0).toInt(), step.section(QLatin1Char('='), 1));
    for (int t = 1; t <= 500; ++t) {
        const QString what = steps.value(t);
        if (what == QLatin1String("restart")) {
            logic.reset();
            resetPopup();
            logic = std::make_unique<DeskAlarmLogic>();
        } else if (!what.isEmpty()) {
            push(what);
        }
        tick();
    }
    QCOMPARE(allCommands(), 0);
    QCOMPARE(UtiCounter, 0);
    QCOMPARE(BatCounter, 0);
    QCOMPARE(popupText(), BatteryText); // a warning, with no countdown
    QVERIFY(!logic->needsSteps());

    // The mains fail with the battery still low: the battery-low limit counts.
    push(mainsFail);
    tick();
    QCOMPARE(popupText(), countdownCaption(BothText, 60));
    tick(59);
    QCOMPARE(allCommands(), 0);
    tick();
    QCOMPARE(shutdownCommands(), 1);
}

// -------------------------------------------------------------- link states

void TestDeskAlarm::eventsWaitForTheLink_data()
{
    QTest::addColumn<int>("state");

    QTest::newRow("connecting") << int(ComConnecting);
    QTest::newRow("port cannot be opened") << int(ComOpenFailed);
}

void TestDeskAlarm::eventsWaitForTheLink()
{
    QFETCH(int, state);

    start(ModeSinglePhaseSerial, DeskSettings());
    setLink(mode, state);
    push(QStringLiteral("15:2:1,13:3:1,5:1:-1"));
    tick(3);
    QCOMPARE(queuedDeskEvents(), 3);
    QVERIFY(!dlg);
    QCOMPARE(bUtility_Fail, -1);

    // Handled in one batch once the link is up.
    setLink(mode, ComOk);
    tick();
    QCOMPARE(queuedDeskEvents(), 0);
    QCOMPARE(bUtility_Fail, 1);
    QCOMPARE(bBattery_Low, 1);
    QCOMPARE(popupText(),
             countdownCaption(MainsText + QLatin1Char(' ') + BatteryText + QLatin1Char(' ') + eventText(5), 300));
}

void TestDeskAlarm::switchedOff_data()
{
    QTest::addColumn<bool>("popups");
    QTest::addColumn<QString>("shown");

    QTest::newRow("shutdown off, pop-ups on: text only") << true << MainsText;
    QTest::newRow("shutdown off, pop-ups off: nothing") << false << QString();
}

void TestDeskAlarm::switchedOff()
{
    QFETCH(bool, popups);
    QFETCH(QString, shown);

    DeskSettings s;
    s.popups = popups;
    s.shutdown = false;
    s.external = true;
    s.externalMinutes = 10;
    s.externalCommand = QStringLiteral("true");
    start(ModeSinglePhaseSerial, s);
    QSignalSpy ran(logic.get(), &DeskAlarmLogic::externalProgramStarted);
    push(QStringLiteral("15:2:1"));
    tick(400);
    QCOMPARE(popupText(), shown);
    QCOMPARE(UtiCounter, 0);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QCOMPARE(allCommands(), 0);
    QCOMPARE(ran.count(), 0);
}

void TestDeskAlarm::hugeStoredLimitDoesNotShutDownAtOnce()
{
    // A hand-edited settings file with a limit whose seconds do not fit an
    // int: the countdown runs on instead of taking the overflow as "passed".
    DeskSettings s;
    s.mainsMinutes = 40000000; // 2.4e9 s: past the int range
    start(ModeSinglePhaseSerial, s);
    push(QStringLiteral("15:2:1"));
    tick(10);
    QCOMPARE(allCommands(), 0);
    QVERIFY(UtiCounter > 0);
}

void TestDeskAlarm::popupsTurnedOffMidCountdown()
{
    start(ModeSinglePhaseSerial, DeskSettings());
    push(QStringLiteral("15:2:1"));
    tick(10);
    QVERIFY(dlg);
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.PopupAlarmFlag = false;
    }
    tick();
    QVERIFY(!dlg);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 4, 50));
    tick(289);
    QCOMPARE(allCommands(), 0);
    tick();
    QCOMPARE(shutdownCommands(), 1);
}

void TestDeskAlarm::stepsFollowTheClock_data()
{
    QTest::addColumn<qint64>("gapMsecs"); // before the 11th tick
    QTest::addColumn<QTime>("shown");

    // Ten ticks show 05:00 .. 04:51 and count 10 s.
    QTest::newRow("on time") << qint64(1000) << QTime(0, 4, 50);
    QTest::newRow("late by 5 s: the missed seconds count") << qint64(6000) << QTime(0, 4, 45);
    QTest::newRow("early tick still counts one second") << qint64(200) << QTime(0, 4, 50);
    QTest::newRow("clock set back counts one second") << qint64(-3600 * 1000) << QTime(0, 4, 50);
}

void TestDeskAlarm::stepsFollowTheClock()
{
    QFETCH(qint64, gapMsecs);
    QFETCH(QTime, shown);

    start(ModeSinglePhaseSerial, DeskSettings());
    push(QStringLiteral("15:2:1"));
    tick(10);
    AppClock::advance(gapMsecs);
    logic->sDeskAlarm_Parsing(mode);
    QCOMPARE(DeskAlarm.shutdownCountdown, shown);
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, shown.addSecs(-1));
}

void TestDeskAlarm::wallClockStepMovesNothing_data()
{
    QTest::addColumn<qint64>("stepSecs");

    // The wall clock used to be the measure: an hour forward shut down at once.
    QTest::newRow("wall clock an hour forward") << qint64(3600);
    QTest::newRow("wall clock an hour back") << qint64(-3600);
    QTest::newRow("wall clock a day forward") << qint64(86400);
}

void TestDeskAlarm::wallClockStepMovesNothing()
{
    QFETCH(qint64, stepSecs);

    start(ModeSinglePhaseSerial, DeskSettings());
    push(QStringLiteral("15:2:1"));
    tick(100);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 3, 21));
    AppClock::pin(AppClock::now().addSecs(stepSecs)); // the steady clock does not move
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 3, 20));
    tick(199);
    QCOMPARE(allCommands(), 0);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 1));
    tick();
    QCOMPARE(shutdownCommands(), 1);
}

void TestDeskAlarm::failedOsShutdownShownAndRetried_data()
{
    QTest::addColumn<bool>("popups");
    QTest::addColumn<int>("retryExit");      // the stand-in's exit status from the retry on
    QTest::addColumn<QString>("meanwhile");  // "", "link lost" or "mains back"
    QTest::addColumn<int>("calls");          // stand-in runs in the first four minutes
    QTest::addColumn<int>("shutdownEvents"); // event 77

    QTest::newRow("fails, retried once a minute") << true << 1 << "" << 4 << 0;
    QTest::newRow("fails, then the retry succeeds") << true << 0 << "" << 2 << 1;
    QTest::newRow("pop-ups off: a message box, retry succeeds") << false << 0 << "" << 2 << 1;
    QTest::newRow("link lost after the failure: still retried") << true << 0 << "link lost" << 2 << 1;
    QTest::newRow("mains back before the retry: no retry") << true << 0 << "mains back" << 1 << 0;
}

void TestDeskAlarm::failedOsShutdownShownAndRetried()
{
    // A failed OS shutdown was reported as done (event 77) and never tried again.
    QFETCH(bool, popups);
    QFETCH(int, retryExit);
    QFETCH(QString, meanwhile);
    QFETCH(int, calls);
    QFETCH(int, shutdownEvents);

    QVERIFY(DebugStore::create());
    const auto dropStore = qScopeGuard([] { DebugStore::remove(); });
    clearShutdownStandInCalls();
    QStringList boxes;
    MessageBox::setAnswerer([&boxes](QMessageBox& box) {
        boxes << box.text();
        return MessageBox::press(box, QMessageBox::AcceptRole);
    });

    DeskSettings s;
    s.popups = popups;
    s.mainsMinutes = 1;
    start(ModeSinglePhaseSerial, s);
    QSignalSpy failed(logic.get(), &DeskAlarmLogic::osShutdownFailed);
    serial linkThread; // its command step only: OFFOutputFlag is off, nothing goes to a port
    setStatus(mode, SinglePhaseStatus::UtilityFail, 1);
    push(QStringLiteral("15:2:1"));
    qputenv("VANTREL_SHUTDOWN_EXIT", "1");
    const auto second = [&] {
        tick();
        linkThread.sControl_Parsing(mode);
    };
    for (int t = 0; t < 61; ++t)
        second();
    QVERIFY(logic->shutdownIsQueued());
    QCOMPARE(shutdownStandInCalls(), 1);
    QCOMPARE(eventsOnLogQueue(EventCode::ShutdownOs), 0);
    // The failure, with the command's own words, in the link's trace.
    QStringList trace;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart")))
        trace << row.type + QLatin1Char(' ') + row.text;
    QVERIFY2(trace.contains(QStringLiteral("Note shutdown -h now")), qPrintable(trace.join('|')));
    QVERIFY2(trace.contains(QStringLiteral("Note the shutdown command exited with status 1: "
                                           "Failed to power off system: stand-in told to fail")),
             qPrintable(trace.join('|')));

    second(); // the desk step sees it
    QCOMPARE(failed.count(), 1);
    const QString shown = QStringLiteral("The OS could not be shut down: ") + failed.at(0).at(0).toString();
    QVERIFY(failed.at(0).at(0).toString().contains(QLatin1String("stand-in told to fail")));
    if (popups) {
        QCOMPARE(popupText(), shown);
        QVERIFY(boxes.isEmpty());
    } else {
        QVERIFY(!dlg);
        QTRY_COMPARE(boxes, QStringList{shown}); // opened once the desk step is over
    }

    qputenv("VANTREL_SHUTDOWN_EXIT", QByteArray::number(retryExit));
    if (meanwhile == QLatin1String("link lost"))
        setLink(mode, ComLost);
    else if (meanwhile == QLatin1String("mains back"))
        setStatus(mode, SinglePhaseStatus::UtilityFail, 0);
    for (int t = 0; t < 58; ++t)
        second();
    QCOMPARE(shutdownStandInCalls(), 1);
    second(); // a minute after the failed try
    QCOMPARE(shutdownStandInCalls(), meanwhile == QLatin1String("mains back") ? 1 : 2);
    // Less than the three minutes after which a command that succeeded, with
    // the program still running, counts as failed.
    for (int t = 0; t < 120; ++t)
        second();
    QCOMPARE(shutdownStandInCalls(), calls);
    QCOMPARE(eventsOnLogQueue(EventCode::ShutdownOs), shutdownEvents);
    QCOMPARE(failed.count(), retryExit == 0 ? 1 : calls - 1); // the last one is seen at the next step
    QCOMPARE(allCommands(), 0);                               // a retry queues no second UPS command

    if (meanwhile == QLatin1String("mains back")) {
        // The computer stayed up: the desk alarms protect it again, and the
        // pop-up no longer says it could not be shut down.
        QVERIFY(!logic->shutdownIsQueued());
        QVERIFY2(!popupText().contains(QLatin1String("could not")), qPrintable(popupText()));
        push(QStringLiteral("15:2:1"));
        setStatus(mode, SinglePhaseStatus::UtilityFail, 1);
        tick();
        QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 1, 0));
    } else {
        QVERIFY(logic->shutdownIsQueued());
    }
}

void TestDeskAlarm::storedLimitsHeldToThePage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("event");

    // A limit of 0 or below (or unreadable) used to shut down at the first tick.
    QTest::newRow("mains limit -1") << "MainFaileTime=-1"
                                    << "15:2:1";
    QTest::newRow("mains limit 0") << "MainFaileTime=0"
                                   << "15:2:1";
    QTest::newRow("mains limit not a number") << "MainFaileTime=five"
                                              << "15:2:1";
    QTest::newRow("battery limit 0") << "BatLowTime=0"
                                     << "15:2:1,13:3:1";
    QTest::newRow("battery limit -7") << "BatLowTime=-7"
                                      << "15:2:1,13:3:1";
}

void TestDeskAlarm::storedLimitsHeldToThePage()
{
    QFETCH(QString, stored);
    QFETCH(QString, event);

    QStringList lines{QStringLiteral("[General]"), QStringLiteral("ShutDownFlag=true"),
                      QStringLiteral("PopupAlarmFlag=true"), QStringLiteral("PInterval=10"),
                      QStringLiteral("DelayOFFTime=-3")};
    for (const QString& other : {QStringLiteral("MainFaileTime=1"), QStringLiteral("BatLowTime=1")}) {
        if (other.section(QLatin1Char('='), 0, 0) != stored.section(QLatin1Char('='), 0, 0))
            lines << other;
    }
    lines << stored;
    app->writeIni(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    loadSettings();
    {
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.DelayOFFTime, 1);
        QCOMPARE(SysParam.MainFaileTime, 1);
        QCOMPARE(SysParam.BatLowTime, 1);
    }
    mode = ModeSinglePhaseSerial;
    setLink(mode, ComOk);
    logic = std::make_unique<DeskAlarmLogic>();
    push(event);
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 1, 0));
    QCOMPARE(allCommands(), 0);
    tick(59);
    QCOMPARE(allCommands(), 0);
    tick();
    QCOMPARE(shutdownCommands(), 1);
}

void TestDeskAlarm::succeededShutdownThatStayedUp_data()
{
    QTest::addColumn<bool>("mainsBack"); // the mains return 30 s after the shutdown, and fail again 30 s later

    QTest::newRow("mains still out: shown, tried again at 3 minutes, then once a minute") << false;
    QTest::newRow("mains back and out again: that outage's own countdown and call") << true;
}

void TestDeskAlarm::succeededShutdownThatStayedUp()
{
    // Once a shutdown command had exited 0 the desk alarms only waited: each
    // retry that exited 0 waited three minutes again, and an outage that
    // began within those minutes got no countdown of its own.
    QFETCH(bool, mainsBack);

    QVERIFY(DebugStore::create());
    const auto dropStore = qScopeGuard([] { DebugStore::remove(); });
    clearShutdownStandInCalls();
    DeskSettings s;
    s.mainsMinutes = 1;
    start(ModeSinglePhaseSerial, s);
    QSignalSpy failed(logic.get(), &DeskAlarmLogic::osShutdownFailed);
    serial linkThread; // its command step only: OFFOutputFlag is off, nothing goes to a port
    const auto second = [&] {
        tick();
        linkThread.sControl_Parsing(mode);
    };
    setStatus(mode, SinglePhaseStatus::UtilityFail, 1);
    push(QStringLiteral("15:2:1"));
    for (int t = 0; t < 61; ++t)
        second();
    QCOMPARE(shutdownStandInCalls(), 1);
    QCOMPARE(eventsOnLogQueue(EventCode::ShutdownOs), 1);

    if (mainsBack) {
        for (int t = 0; t < 29; ++t)
            second();
        QVERIFY(logic->shutdownIsQueued());
        push(QStringLiteral("14:2:0"));
        second();
        // Armed again at once; nothing of the shutdown stays on the pop-up.
        QVERIFY(!logic->shutdownIsQueued());
        QVERIFY2(!popupText().contains(QLatin1String("Countdown")), qPrintable(popupText()));
        second(); // the waiting events are drained
        QCOMPARE(popupText(), QStringLiteral("event 14"));
        for (int t = 0; t < 28; ++t)
            second();
        // A new outage: its own countdown, command and call at its own limit.
        push(QStringLiteral("15:2:1"));
        second();
        QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 1, 0));
        QCOMPARE(popupText(), countdownCaption(MainsText, 60));
        for (int t = 0; t < 59; ++t)
            second();
        QCOMPARE(shutdownStandInCalls(), 1);
        second();
        QCOMPARE(shutdownStandInCalls(), 2);
        QCOMPARE(eventsOnLogQueue(EventCode::ShutdownOs), 2);
        // The first call, three minutes on, is no news: this outage's own is
        // under way.
        for (int t = 0; t < 120; ++t)
            second();
        QCOMPARE(failed.count(), 0);
        QCOMPARE(shutdownStandInCalls(), 2);
        return;
    }

    // The computer may take its time to go down.
    for (int t = 0; t < 179; ++t)
        second();
    QCOMPARE(failed.count(), 0);
    QVERIFY(logic->shutdownIsQueued());
    QCOMPARE(popupText(), countdownCaption(MainsText, 0));

    // Three minutes after it: it did not take the computer down.
    second();
    QCOMPARE(failed.count(), 1);
    const QString why = failed.at(0).at(0).toString();
    QVERIFY2(why.contains(QLatin1String("still running 3 minutes")), qPrintable(why));
    QCOMPARE(popupText(), QStringLiteral("The OS could not be shut down: ") + why);
    QStringList trace;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart")))
        trace << row.type + QLatin1Char(' ') + row.text;
    QVERIFY2(trace.contains(QStringLiteral("Note ") + why), qPrintable(trace.join('|')));

    // Still due: the OS shutdown is run again at once, the UPS command is not;
    // a retry that exits 0 is tried again a minute later, not three.
    QCOMPARE(shutdownStandInCalls(), 2);
    for (int round = 3; round <= 5; ++round) {
        for (int t = 0; t < 59; ++t)
            second();
        QCOMPARE(shutdownStandInCalls(), round - 1);
        second();
        QCOMPARE(shutdownStandInCalls(), round);
    }
    QCOMPARE(allCommands(), 0);
    QVERIFY(logic->shutdownIsQueued());
    QCOMPARE(failed.count(), 1);

    // The mains come back: the pop-up no longer says the OS could not be shut down.
    push(QStringLiteral("14:2:0"));
    second();
    QVERIFY(!logic->shutdownIsQueued());
    QVERIFY2(!popupText().contains(QLatin1String("could not")), qPrintable(popupText()));
    for (int t = 0; t < 120; ++t)
        second();
    QCOMPARE(shutdownStandInCalls(), 5);
    QVERIFY2(!popupText().contains(QLatin1String("could not")), qPrintable(popupText()));
}

void TestDeskAlarm::osShutdownSwitchedOffWhileQueued_data()
{
    QTest::addColumn<bool>("taken"); // the link thread took the command before the next desk step

    QTest::newRow("command still queued: dropped with a trace row") << false;
    QTest::newRow("command just taken by the link: no OS shutdown, nothing to drop") << true;
}

void TestDeskAlarm::osShutdownSwitchedOffWhileQueued()
{
    // "Shutdown Operation System" switched off while command 6 waited for the
    // link thread left the desk waiting for the rest of the run: the pop-up
    // at 00:00:00, and no later outage protected, even once it was ticked again.
    QFETCH(bool, taken);

    QVERIFY(DebugStore::create());
    const auto dropStore = qScopeGuard([] { DebugStore::remove(); });
    clearShutdownStandInCalls();
    DeskSettings s;
    s.mainsMinutes = 1;
    start(ModeSinglePhaseSerial, s);
    serial linkThread; // its command step only: OFFOutputFlag is off, nothing goes to a port
    setStatus(mode, SinglePhaseStatus::UtilityFail, 1);
    push(QStringLiteral("15:2:1"));
    tick(61);
    QVERIFY(logic->shutdownIsQueued());
    QCOMPARE(shutdownCommands(), 1);

    s.shutdown = false;
    apply(s);
    if (taken)
        linkThread.sControl_Parsing(mode);
    tick();
    QVERIFY(!logic->shutdownIsQueued());
    QCOMPARE(allCommands(), 0);
    QCOMPARE(popupText(), MainsText);
    const QString row = QStringLiteral("Note The queued shutdown was dropped: the OS shutdown was switched off.");
    const auto rowsFound = [&row] {
        int n = 0;
        for (const DebugStore::Row& r : DebugStore::read(QStringLiteral("uart")))
            n += r.type + QLatin1Char(' ') + r.text == row ? 1 : 0;
        return n;
    };
    QCOMPARE(rowsFound(), taken ? 0 : 1);
    for (int t = 0; t < 30; ++t) {
        tick();
        linkThread.sControl_Parsing(mode);
    }
    QCOMPARE(shutdownStandInCalls(), 0);
    QCOMPARE(rowsFound(), taken ? 0 : 1);
    QCOMPARE(popupText(), MainsText);

    // Ticked again, the mains still out: a countdown of its own, and its call.
    s.shutdown = true;
    apply(s);
    tick();
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 1, 0));
    QCOMPARE(popupText(), countdownCaption(MainsText, 60));
    for (int t = 0; t < 61; ++t) {
        tick();
        linkThread.sControl_Parsing(mode);
    }
    QCOMPARE(shutdownStandInCalls(), 1);
}

void TestDeskAlarm::portChangeForgetsTheOldUps_data()
{
    QTest::addColumn<int>("seconds"); // on battery before the port change, 1-minute limit
    QTest::addColumn<bool>("ended");  // a countdown or a queued shutdown ended

    QTest::newRow("countdown running") << 30 << true;
    QTest::newRow("shutdown queued, not yet taken by the link") << 61 << true;
    QTest::newRow("nothing running") << 0 << false;
}

void TestDeskAlarm::portChangeForgetsTheOldUps()
{
    // After a port change mid-countdown the old UPS's countdown stayed on
    // screen, and went on for the new UPS.
    QFETCH(int, seconds);
    QFETCH(bool, ended);

    QVERIFY(DebugStore::create());
    const auto dropStore = qScopeGuard([] { DebugStore::remove(); });
    clearShutdownStandInCalls();
    DeskSettings s;
    s.mainsMinutes = 1;
    start(ModeSinglePhaseSerial, s);
    if (seconds > 0) {
        setStatus(mode, SinglePhaseStatus::UtilityFail, 1);
        push(QStringLiteral("15:2:1"));
        tick(seconds);
        QVERIFY(dlg);
    }
    QCOMPARE(shutdownCommands(), seconds > 60 ? 1 : 0);
    push(QStringLiteral("5:1:-1")); // not yet drained when the link stopped

    logic->forgetUps(ModeSinglePhaseSerial, QStringLiteral("/dev/ttyS7"));
    QVERIFY(!dlg);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QCOMPARE(queuedDeskEvents(), 0);
    QCOMPARE(shutdownCommands(), 0);
    QCOMPARE(bUtility_Fail, -1);
    QCOMPARE(UtiCounter, 0);
    QVERIFY(!logic->shutdownIsQueued());
    QStringList trace;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart")))
        trace << row.type + QLatin1Char(' ') + row.text;
    const QString row =
        QStringLiteral("Note The shutdown countdown of the UPS on /dev/ttyS7 ended: the link was restarted.");
    QCOMPARE(trace.contains(row), ended);

    // The new UPS connects on mains: nothing of the old one comes back.
    setLink(mode, ComConnecting);
    setStatus(mode, SinglePhaseStatus::UtilityFail, 0);
    tick(3);
    setLink(mode, ComOk);
    serial linkThread;
    for (int t = 0; t < 120; ++t) {
        tick();
        linkThread.sControl_Parsing(mode);
    }
    QCOMPARE(shutdownStandInCalls(), 0);
    QVERIFY(!dlg);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
}

void TestDeskAlarm::mainsAtTheLinksShutdownStep_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("origin"); // "desk", "schedule" or "user"
    // After the desk's last step: "mains back", "mains out", "link lost", or
    // at the link's extra mains question "no answer", "letters" (a reply it
    // refuses) or "UPS gone" (the simulator ended, its port with it).
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("carriedOut");

    // clang-format off
    QTest::newRow("desk's, mains back before the link's step: dropped, the next outage its own")
        << false << "desk" << "mains back" << false;
    QTest::newRow("three-phase desk's, mains back before the link's step: dropped, the next outage its own")
        << true << "desk" << "mains back" << false;
    QTest::newRow("desk's, mains still out: carried out") << false << "desk" << "mains out" << true;
    QTest::newRow("desk's, link lost on battery: carried out") << false << "desk" << "link lost" << true;
    // A build that dropped these shut down a countdown later, 124 s after the failure instead of 62 s.
    QTest::newRow("desk's, extra mains question unanswered: carried out at once")
        << false << "desk" << "no answer" << true;
    QTest::newRow("three-phase desk's, extra mains question unanswered: carried out at once")
        << true << "desk" << "no answer" << true;
    QTest::newRow("desk's, extra mains question refused: carried out at once") << false << "desk" << "letters" << true;
    QTest::newRow("three-phase desk's, extra mains question refused: carried out at once")
        << true << "desk" << "letters" << true;
    // Bug: the log and the mail said 68 "UPS shutdown command", which never reached the UPS.
    QTest::newRow("three-phase desk's, UPS gone at the extra mains question: the OS shut down, no 68")
        << true << "desk" << "UPS gone" << true;
    QTest::newRow("desk's, UPS gone at the extra mains question: the OS shut down, no 68")
        << false << "desk" << "UPS gone" << true;
    QTest::newRow("a schedule's shutdown with the mains on: carried out") << false << "schedule" << "" << true;
    QTest::newRow("UPS Control's shutdown with the mains on: carried out") << false << "user" << "" << true;
    // clang-format on
}

void TestDeskAlarm::mainsAtTheLinksShutdownStep()
{
    // The mains back between the desk queueing its shutdown and the link
    // thread taking it: the link still sent the UPS its S.. and shut the
    // computer down with the mains on.
    QFETCH(bool, threePhase);
    QFETCH(QString, origin);
    QFETCH(QString, meanwhile);
    QFETCH(bool, carriedOut);

    QVERIFY(DebugStore::create());
    const auto dropStore = qScopeGuard([] { DebugStore::remove(); });
    clearShutdownStandInCalls();
    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(threePhase ? UpsSimClient::ThreePhase : UpsSimClient::SinglePhase, &error), qPrintable(error));
    mode = threePhase ? ModeThreePhaseSerial : ModeSinglePhaseSerial;
    DeskSettings s;
    s.mainsMinutes = 1;
    apply(s);
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.OFFOutputFlag = true;
        SysParam.DelayOFFTime = 1;
    }
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = ups.portName();
        Com_Set.DeviceComMode = mode;
    }
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    for (int t = 0; t < 20 && liveLinkState(mode) != ComOk; ++t)
        link.threadTimer();
    QCOMPARE(liveLinkState(mode), int(ComOk));
    logic = std::make_unique<DeskAlarmLogic>();

    // A second of the program: the window's copy of the record, then the
    // desk step; the link ticks every other second.
    int second = 0;
    const auto deskStep = [&] {
        AppClock::advance(1000);
        GuiSnapshot::take(mode);
        logic->sDeskAlarm_Parsing(mode);
    };
    // Runs the seconds until the desk has queued its shutdown, and counts
    // those of its countdown: the first shows the full minute, the one a
    // minute later queues. The link's tick of that second is left out.
    const auto untilQueued = [&](int silentAfter = -1) {
        int counted = 0;
        for (int t = 0; t < 300 && !logic->shutdownIsQueued(); ++t) {
            deskStep();
            if (UtiCounter > 0)
                ++counted;
            if (counted == silentAfter)
                ups.command(QStringLiteral("silent on"));
            if (!logic->shutdownIsQueued() && ++second % 2 == 0)
                link.threadTimer();
        }
        return counted;
    };
    const QString dropRow = QStringLiteral("Note The queued shutdown was dropped: the UPS says the mains are on.");

    if (origin != QLatin1String("desk")) {
        _DEVCONTROL command{ControlCode::Shutdown, 0};
        if (origin == QLatin1String("user"))
            QVERIFY(controlCommand(6, 0, true, true, &command));
        queueControlCommand(command);
        deskStep();
        ups.clearFrames();
        link.threadTimer();
        QVERIFY(ups.waitForFrame(QStringLiteral("S01")));
        QCOMPARE(shutdownStandInCalls(), 1);
        QCOMPARE(traceRows(dropRow), 0);
        return;
    }

    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    const int counted = untilQueued(meanwhile == QLatin1String("link lost") ? 20 : -1);
    QVERIFY(logic->shutdownIsQueued());
    QCOMPARE(counted, 61);
    QCOMPARE(shutdownCommands(), 1);
    if (meanwhile == QLatin1String("link lost"))
        QCOMPARE(liveLinkState(mode), int(ComLost));
    ups.clearFrames();
    if (meanwhile == QLatin1String("mains back"))
        QVERIFY(ups.command(QStringLiteral("bit 7 0")));
    const bool askedInVain = meanwhile == QLatin1String("no answer") || meanwhile == QLatin1String("letters");
    if (askedInVain)
        QVERIFY(ups.command(meanwhile == QLatin1String("letters") ? "answer Q1 letters" : "answer Q1 none"));
    const bool gone = meanwhile == QLatin1String("UPS gone");
    if (gone) {
        ups.stop();
        QVERIFY(!ups.isRunning());
    }

    link.threadTimer(); // takes the desk's command 6
    QCOMPARE(allCommands(), 0);
    const QString notSentRow = QStringLiteral("Note The UPS could not be sent its command: the port cannot be opened "
                                              "(check the cable and the port in the settings)");
    if (carriedOut && gone) {
        // At its limit all the same, with no word of a UPS shutdown.
        QCOMPARE(shutdownStandInCalls(), 1);
        QCOMPARE(eventsOnLogQueue(EventCode::ShutdownOs), 1);
        QCOMPARE(eventsOnLogQueue(EventCode::UpsShutdownCommand), 0);
        QCOMPARE(eventsOnMailQueue(EventCode::UpsShutdownCommand), 0);
        QCOMPARE(traceRows(notSentRow), 1);
        QCOMPARE(traceRows(dropRow), 0);
        return;
    }
    if (carriedOut) {
        QVERIFY(ups.waitForFrame(QStringLiteral("S01")));
        if (askedInVain)
            QCOMPARE(ups.frames(), (QStringList{QStringLiteral("Q1"), QStringLiteral("S01")})); // asked, then sent
        QCOMPARE(shutdownStandInCalls(), 1);
        QCOMPARE(eventsOnLogQueue(EventCode::UpsShutdownCommand), 1);
        QCOMPARE(eventsOnMailQueue(EventCode::UpsShutdownCommand), 1);
        QCOMPARE(traceRows(dropRow), 0);
        QCOMPARE(traceRows(notSentRow), 0);
        return;
    }
    // The UPS was asked, said the mains are on, and got no shutdown.
    QCOMPARE(ups.frames(), QStringList{QStringLiteral("Q1")});
    QCOMPARE(shutdownStandInCalls(), 0);
    QCOMPARE(traceRows(dropRow), 1);

    // Armed again at the next step; half a minute on the mains shuts nothing down.
    deskStep();
    QVERIFY(!logic->shutdownIsQueued());
    for (int t = 0; t < 30; ++t) {
        deskStep();
        if (++second % 2 == 0)
            link.threadTimer();
    }
    QVERIFY(!logic->shutdownIsQueued());
    QVERIFY2(!popupText().contains(QLatin1String("Countdown")), qPrintable(popupText()));
    QCOMPARE(shutdownStandInCalls(), 0);
    QCOMPARE(upsShutdownFrames(ups.frames()), 0);

    // A new outage: a countdown of its own, from its start, and its shutdown.
    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    QCOMPARE(untilQueued(), 61);
    link.threadTimer();
    QVERIFY(ups.waitForFrame(QStringLiteral("S01")));
    QCOMPARE(upsShutdownFrames(ups.frames()), 1);
    QCOMPARE(shutdownStandInCalls(), 1);
    QCOMPARE(traceRows(dropRow), 1);
}

QTEST_MAIN(TestDeskAlarm)
#include "test_deskalarm.moc"
