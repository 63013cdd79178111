// The whole program against the UPS simulator: a mains failure that lasts
// runs the OS shutdown (the recording stand-in first on PATH) once, about a
// minute later, also when the UPS stops answering for a while on battery; a
// mains return within that minute runs nothing. The program's windows and
// threads run in this process, started for the tray as a start with an
// argument does, from a temporary application directory.
//
// The countdowns count the seconds of the program's steady clock, which the
// test pins and moves on itself: at the speed of real time while something
// has to cross the line (a status change, a silence, the link coming back),
// and ten times faster while only the countdown runs. Every time below is
// on that clock.

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/initinfo.h"
#include "power/shutdowncountdown.h"
#include "testsupport.h"
#include "ui/appstart.h"
#include "ui/mainwindow.h"
#include "ui/smarthomemsg_1.h"
#include "upssimclient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QReadLocker>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWriteLocker>

#include <memory>

namespace {

// The countdown limit the test sets, and how long after it a shutdown may
// still come (the event reaches the desk within a poll and a desk tick).
constexpr int MainsMinutes = 1;
constexpr int SlackMsecs = 30000;
// A countdown restarted after the silence would come 40 s late.
constexpr int SilentSlackMsecs = 15000;
constexpr int SilentMsecs = 30000;
// While only the countdown runs the clock goes this many times faster than
// real time; a desk step, once a real second, then counts as many seconds,
// so a shutdown may come up to one such step later than at real speed.
constexpr int FastSpeed = 10;
constexpr int FastStepMsecs = FastSpeed * 1000;
// While the OS shutdown is being tried again: slow enough that a desk step
// and a link tick stay a few seconds apart on the clock, and a retry a
// minute after the last try can be told from one three minutes after it.
constexpr int RetrySpeed = 4;
constexpr int RetrySlackMsecs = 40000;

QString settingsText(const QString& port, int mainsMinutes = MainsMinutes, int batteryMinutes = 5, int mode = 1)
{
    return QStringLiteral("[General]\n"
                          "ComName=%1\n"
                          "DeviceComMode=%4\n"
                          "ShutDownFlag=true\n"
                          "MainFaileTime=%2\n"
                          "BatLowTime=%3\n"
                          "OFFOutputFlag=true\n"
                          "DelayOFFTime=1\n"
                          "PopupAlarmFlag=true\n"
                          "PInterval=10\n"
                          "ExternalFlag=false\n"
                          "firststart=false\n")
        .arg(port)
        .arg(mainsMinutes)
        .arg(batteryMinutes)
        .arg(mode);
}

bool threePhaseRun = false;

int linkState()
{
    if (threePhaseRun) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.comState;
    }
    QReadLocker locker(&SinglePhUPS.lock);
    return SinglePhUPS.comState;
}

QString popupText()
{
    auto* p = qobject_cast<SmartHomeMsg*>(dlg);
    return p ? p->messageText() : QString();
}

bool mainsCountdownRunning()
{
    return bUtility_Fail == 1 && UtiCounter > 0;
}

// Moves the pinned clock on with real time, `speed` times as fast.
class ClockDrive
{
public:
    ClockDrive()
    {
        AppClock::pin(QDateTime::currentDateTime());
        real.start();
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [this] { step(); });
        ticker.start();
    }
    ~ClockDrive() { AppClock::release(); }

    void setSpeed(int s)
    {
        step();
        speed = s;
    }
    // Runs at `speed` until the clock shows `msecs` more.
    void runFor(qint64 msecs, int s)
    {
        const qint64 until = AppClock::monotonicMs() + msecs;
        setSpeed(s);
        while (AppClock::monotonicMs() < until)
            QTest::qWait(10);
    }

private:
    void step()
    {
        const qint64 passed = real.restart();
        AppClock::advance(passed * speed);
    }

    QTimer ticker;
    QElapsedTimer real;
    int speed = 1;
};

} // namespace

class TestDeskAlarmEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainsFailure_data();
    void mainsFailure();
    void lowBatteryOnMains();
    void mainsStatusStops_data();
    void mainsStatusStops();
    void shutdownThatLeftTheComputerUp();
    void portChangeMidCountdown();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestDeskAlarmEndToEnd::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
}

void TestDeskAlarmEndToEnd::cleanup()
{
    threePhaseRun = false;
    setSystemTrayCheck(nullptr);
    app.reset();
}

void TestDeskAlarmEndToEnd::mainsFailure_data()
{
    QTest::addColumn<int>("mainsBackAfterMsecs"); // -1: stays off
    QTest::addColumn<int>("silentAfterMsecs");    // -1: the UPS always answers
    QTest::addColumn<int>("shutdowns");
    QTest::addColumn<int>("slackMsecs"); // how long after the limit the shutdown may come
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("unanswered"); // a reply the UPS never answers, or none

    QTest::newRow("mains stays off: one shutdown a minute later") << -1 << -1 << 1 << SlackMsecs << false << QString();
    QTest::newRow("mains back within the minute: no shutdown") << 15000 << -1 << 0 << SlackMsecs << false << QString();
    // The lost link used to reset the countdown: it started again from the
    // full minute once the UPS answered, some 40 s too late.
    QTest::newRow("UPS silent for 30 s on battery: one shutdown at the minute")
        << -1 << 10000 << 1 << SilentSlackMsecs << false << QString();
    // Bug: a three-phase UPS that left G3 unanswered was never protected:
    // no countdown, no shutdown, "Connecting" for ever.
    QTest::newRow("three-phase, G3 unanswered: one shutdown a minute later")
        << -1 << -1 << 1 << SlackMsecs << true << QStringLiteral("G3");
    QTest::newRow("single-phase, I unanswered: one shutdown a minute later")
        << -1 << -1 << 1 << SlackMsecs << false << QStringLiteral("I");
}

void TestDeskAlarmEndToEnd::mainsFailure()
{
    QFETCH(int, mainsBackAfterMsecs);
    QFETCH(int, silentAfterMsecs);
    QFETCH(int, shutdowns);
    QFETCH(int, slackMsecs);
    QFETCH(bool, threePhase);
    QFETCH(QString, unanswered);

    threePhaseRun = threePhase;
    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(threePhase ? UpsSimClient::ThreePhase : UpsSimClient::SinglePhase, &error), qPrintable(error));
    if (!unanswered.isEmpty())
        QVERIFY(ups.command(QStringLiteral("answer %1 none").arg(unanswered)));
    app->writeIni(settingsText(ups.portName(), MainsMinutes, 5, threePhase ? 2 : 1));
    clearShutdownStandInCalls();

    // What a start with an argument does once it holds the instance lock.
    prepareApplicationData(app->root());
    ClockDrive clock;
    setSystemTrayCheck([] { return true; });
    StartedWindows windows(2);
    QVERIFY(!windows.window().isVisible());

    // Link up: the program polls, and the desk alarms see the communicating
    // state (the connection event wakes them).
    QVERIFY2(ups.waitForFrame(QStringLiteral("Q1"), 30000), "the program never polled the UPS");
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 10000);
    QTest::qWait(2000);

    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    const qint64 failedAt = AppClock::monotonicMs();
    const auto sinceFailure = [failedAt] { return AppClock::monotonicMs() - failedAt; };
    // At real speed until the next Q1 has brought the failure to the desk.
    QTRY_VERIFY_WITH_TIMEOUT(mainsCountdownRunning(), 15000);
    if (mainsBackAfterMsecs >= 0) {
        clock.runFor(mainsBackAfterMsecs - sinceFailure(), FastSpeed);
        clock.setSpeed(1);
        QVERIFY(ups.command(QStringLiteral("bit 7 0")));
        QTRY_VERIFY_WITH_TIMEOUT(bUtility_Fail != 1, 15000);
    }
    if (silentAfterMsecs >= 0) {
        clock.runFor(silentAfterMsecs - sinceFailure(), FastSpeed);
        clock.setSpeed(1);
        QVERIFY(ups.command(QStringLiteral("silent on")));
        const qint64 silentAt = AppClock::monotonicMs();
        // The link is lost after three unanswered polls; the silence then
        // lasts its full time on the clock.
        QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComLost), 15000);
        QTest::qWait(1500); // a desk step sees it
        clock.runFor(SilentMsecs - (AppClock::monotonicMs() - silentAt), FastSpeed);
        clock.setSpeed(1);
        QVERIFY(ups.command(QStringLiteral("silent off")));
        QCOMPARE(shutdownStandInCalls(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 15000);
    }

    clock.setSpeed(FastSpeed);
    const qint64 latest = MainsMinutes * 60000 + slackMsecs + FastStepMsecs;
    if (shutdowns > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(shutdownStandInCalls() > 0 || sinceFailure() > latest, 30000);
        QVERIFY2(shutdownStandInCalls() > 0, qPrintable(QString::number(sinceFailure())));
        // Not before the countdown ran out.
        QVERIFY2(sinceFailure() >= MainsMinutes * 60000 - 2000, qPrintable(QString::number(sinceFailure())));
        clock.setSpeed(1);
        // The UPS got its shutdown command ("S" and DelayOFFTime 1) too.
        QVERIFY(ups.waitForFrame(QStringLiteral("S01"), 10000));
        clock.runFor(5000, 2);
        QCOMPARE(shutdownStandInCalls(), shutdowns);
    } else {
        clock.runFor(MainsMinutes * 60000 + 15000 - sinceFailure(), FastSpeed);
        QCOMPARE(shutdownStandInCalls(), 0);
        QVERIFY(!ups.frames().contains(QStringLiteral("S01")));
    }
    // The program runs on and keeps polling.
    clock.setSpeed(1);
    ups.clearFrames();
    QVERIFY(ups.waitForFrame(QStringLiteral("Q1"), 10000));
}

void TestDeskAlarmEndToEnd::lowBatteryOnMains()
{
    // A low battery on mains, seen from the start with no mains event before
    // it, ran the battery-low countdown: a computer booted on returning power
    // was shut down (and the UPS output cut) BatLowTime later.
    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY(ups.command(QStringLiteral("bit 6 1")));
    app->writeIni(settingsText(ups.portName(), 5, 1));
    clearShutdownStandInCalls();

    prepareApplicationData(app->root());
    ClockDrive clock;
    setSystemTrayCheck([] { return true; });
    StartedWindows windows(2);
    QVERIFY2(ups.waitForFrame(QStringLiteral("Q1"), 30000), "the program never polled the UPS");
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(bBattery_Low, 1, 15000);

    // Ninety seconds on mains with the battery low: no shutdown, no S<nn>.
    clock.runFor(90000, FastSpeed);
    clock.setSpeed(1);
    QTest::qWait(2500); // a poll and a desk step at real speed
    QCOMPARE(shutdownStandInCalls(), 0);
    QCOMPARE(UtiCounter + BatCounter, 0);
    for (const QString& frame : ups.frames())
        QVERIFY2(!frame.startsWith(QLatin1Char('S')), qPrintable(frame));

    // The mains fail with the battery still low: one shutdown at the
    // battery-low minute.
    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    const qint64 failedAt = AppClock::monotonicMs();
    const auto sinceFailure = [failedAt] { return AppClock::monotonicMs() - failedAt; };
    QTRY_VERIFY_WITH_TIMEOUT(BatCounter > 0, 15000);
    clock.setSpeed(FastSpeed);
    const qint64 latest = 60000 + SlackMsecs + FastStepMsecs;
    QTRY_VERIFY_WITH_TIMEOUT(shutdownStandInCalls() > 0 || sinceFailure() > latest, 30000);
    QVERIFY2(shutdownStandInCalls() > 0, qPrintable(QString::number(sinceFailure())));
    QVERIFY2(sinceFailure() >= 60000 - 2000, qPrintable(QString::number(sinceFailure())));
    clock.setSpeed(1);
    QVERIFY(ups.waitForFrame(QStringLiteral("S01"), 10000));
    clock.runFor(5000, 2);
    QCOMPARE(shutdownStandInCalls(), 1);
}

void TestDeskAlarmEndToEnd::mainsStatusStops_data()
{
    QTest::addColumn<bool>("mainsFailFirst"); // the mains fail in Q1 before it stops
    QTest::addColumn<QStringList>("g2");      // what G2 says once the link is lost
    QTest::addColumn<int>("shutdowns");

    // A three-phase UPS stops answering Q1, the one reply with the mains
    // status, and goes on answering G2 as a real unit on battery does.
    // Bug: G2 said "on backup" and then "battery low", the window showed
    // "Successful Communication", and nothing shut down.
    QTest::newRow("G2 on backup with a low battery: one shutdown at the battery minute")
        << false << QStringList{"field G2 6 1", "field G2 4 1"} << 1;
    QTest::newRow("G2 on backup alone: no shutdown") << false << QStringList{"field G2 6 1"} << 0;
    // Bug: the stale Q1 bit kept the countdown going after G2 said the mains
    // were back, and the computer was shut down.
    QTest::newRow("mains failed, then G2 on AC: no shutdown") << true << QStringList{} << 0;
}

void TestDeskAlarmEndToEnd::mainsStatusStops()
{
    QFETCH(bool, mainsFailFirst);
    QFETCH(QStringList, g2);
    QFETCH(int, shutdowns);

    threePhaseRun = true;
    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    // The battery limit is the shorter: a shutdown at the mains limit would
    // come four minutes late.
    constexpr int BatteryMinutes = 1;
    app->writeIni(settingsText(ups.portName(), 5, BatteryMinutes, 2));
    clearShutdownStandInCalls();

    prepareApplicationData(app->root());
    ClockDrive clock;
    setSystemTrayCheck([] { return true; });
    StartedWindows windows(2);
    MainWindow& w = windows.window();
    // Shown, as a user looking at the status bar sees it.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(ups.waitForFrame(QStringLiteral("Q1"), 30000), "the program never polled the UPS");
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 10000);
    if (mainsFailFirst) {
        QVERIFY(ups.command(QStringLiteral("bit 7 1")));
        QTRY_VERIFY_WITH_TIMEOUT(mainsCountdownRunning(), 15000);
    }

    QVERIFY(ups.command(QStringLiteral("answer Q1 none")));
    // Lost once Q1 has missed a whole cycle (a cycle is six polls, 12 s).
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComLost), 30000);
    for (const QString& c : g2)
        QVERIFY2(ups.command(c), qPrintable(c));
    const qint64 saidAt = AppClock::monotonicMs();
    const auto sinceSaid = [saidAt] { return AppClock::monotonicMs() - saidAt; };
    // G2 asked again since it said so: a loaded machine's late poll does not
    // start the countdown after the clock has been sped up.
    ups.clearFrames();
    QVERIFY(ups.waitForFrame(QStringLiteral("G2"), 30000));
    // The status bar says the link is lost and what the UPS leaves unanswered.
    auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    auto* repliesLabel = w.findChild<QLabel*>(QStringLiteral("repliesLabel"));
    QVERIFY(commLabel && repliesLabel);
    QTRY_VERIFY_WITH_TIMEOUT(commLabel->text().contains(QLatin1String("Communication Failure")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(repliesLabel->text().contains(QLatin1String("mains status")), 15000);
    if (mainsFailFirst) {
        // G2 says the system runs from the mains: the countdown is over.
        QTRY_VERIFY_WITH_TIMEOUT(UtiCounter == 0 && BatCounter == 0, 15000);
        QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    }

    qint64 countingFrom = 0;
    if (shutdowns > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(UtiCounter > 0 || BatCounter > 0, 30000);
        countingFrom = sinceSaid();
    }
    clock.setSpeed(FastSpeed);
    const qint64 latest = countingFrom + BatteryMinutes * 60000 + 15000 + FastStepMsecs;
    if (shutdowns > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(shutdownStandInCalls() > 0 || sinceSaid() > latest, 30000);
        QVERIFY2(shutdownStandInCalls() > 0, qPrintable(QString::number(sinceSaid())));
        QVERIFY2(sinceSaid() >= BatteryMinutes * 60000 - 2000, qPrintable(QString::number(sinceSaid())));
        clock.setSpeed(1);
        QVERIFY(ups.waitForFrame(QStringLiteral("S01"), 10000));
        clock.runFor(5000, 2);
        QCOMPARE(shutdownStandInCalls(), shutdowns);
        QCOMPARE(ups.frames().count(QStringLiteral("S01")), 1);
    } else {
        // Past both limits.
        clock.runFor(5 * 60000 + 15000, FastSpeed);
        clock.setSpeed(1);
        QCOMPARE(shutdownStandInCalls(), 0);
        for (const QString& frame : ups.frames())
            QVERIFY2(!frame.startsWith(QLatin1Char('S')), qPrintable(frame));
        QCOMPARE(linkState(), int(ComLost));
    }
}

void TestDeskAlarmEndToEnd::shutdownThatLeftTheComputerUp()
{
    // Once the shutdown command had exited 0 it was tried again only every
    // three minutes (each retry that exited 0 waited three minutes again), and
    // an outage that began within those minutes got its call some two minutes
    // late. The stand-in exits 0 and the program runs on, as after a
    // cancelled or refused shutdown.
    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    app->writeIni(settingsText(ups.portName()));
    clearShutdownStandInCalls();

    prepareApplicationData(app->root());
    ClockDrive clock;
    setSystemTrayCheck([] { return true; });
    StartedWindows windows(2);
    QVERIFY2(ups.waitForFrame(QStringLiteral("Q1"), 30000), "the program never polled the UPS");
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 10000);
    // A poll on mains after the link came up: the mains fail after it.
    ups.clearFrames();
    QVERIFY(ups.waitForFrame(QStringLiteral("Q1"), 10000));

    // Waits, at `speed`, for call `n` of the stand-in and returns when the
    // program made it, on the clock; a call later than `latest` (or none)
    // gives -1.
    const int attemptsBefore = [] {
        QReadLocker locker(&OsShutdownLock);
        return OsShutdown.attempts;
    }();
    const auto calledAtMs = [attemptsBefore](int n) -> qint64 {
        QReadLocker locker(&OsShutdownLock);
        return OsShutdown.attempts >= attemptsBefore + n ? OsShutdown.lastAtMs : -1;
    };
    const auto waitForCall = [&clock, &calledAtMs](int n, int speed, qint64 latest) -> qint64 {
        clock.setSpeed(speed);
        const bool ended = QTest::qWaitFor(
            [&] { return (shutdownStandInCalls() >= n && calledAtMs(n) >= 0) || AppClock::monotonicMs() > latest; },
            120000);
        Q_UNUSED(ended); // a call that never came is told by what is returned
        clock.setSpeed(1);
        const qint64 at = shutdownStandInCalls() >= n ? calledAtMs(n) : -1;
        return at >= 0 && at <= latest ? at : -1;
    };
    const auto sFrames = [&ups] {
        int n = 0;
        for (const QString& frame : ups.frames())
            n += frame.startsWith(QLatin1Char('S')) ? 1 : 0;
        return n;
    };
    // The mains fail; the countdown's own call comes at its limit.
    const auto outage = [&](int call) -> qint64 {
        ups.clearFrames();
        if (!ups.command(QStringLiteral("bit 7 1")))
            return -1;
        const qint64 failedAt = AppClock::monotonicMs();
        if (!QTest::qWaitFor(mainsCountdownRunning, 15000))
            return -1;
        const qint64 at = waitForCall(call, FastSpeed, failedAt + MainsMinutes * 60000 + SlackMsecs + FastStepMsecs);
        if (at < 0 || at - failedAt < MainsMinutes * 60000 - 2000) {
            qWarning("call %d came %lld ms into the outage", call, at < 0 ? -1LL : at - failedAt);
            return -1;
        }
        if (!ups.waitForFrame(QStringLiteral("S01"), 10000))
            return -1;
        return at;
    };
    // The mains come back 30 s after a call and fail again 30 s later.
    const auto mainsBackAndOut = [&](qint64 calledAt) -> bool {
        clock.runFor(30000 - (AppClock::monotonicMs() - calledAt), FastSpeed);
        clock.setSpeed(1);
        if (!ups.command(QStringLiteral("bit 7 0")))
            return false;
        // Armed again: the mains event that waited is drained.
        if (!QTest::qWaitFor([] { return bUtility_Fail == 0; }, 15000))
            return false;
        if (popupText().contains(QLatin1String("could not")) || popupText().contains(QLatin1String("Countdown"))) {
            qWarning("the pop-up still says: %s", qPrintable(popupText()));
            return false;
        }
        clock.runFor(30000, FastSpeed);
        clock.setSpeed(1);
        return true;
    };

    // The first outage: its call at the limit, then three minutes later,
    // then once a minute; the UPS is sent its S01 once.
    qint64 calledAt = outage(1);
    QVERIFY(calledAt >= 0);
    clock.runFor(ShutdownCountdown::OsShutdownGoneMsecs - 20000 - (AppClock::monotonicMs() - calledAt), FastSpeed);
    clock.setSpeed(1);
    QCOMPARE(shutdownStandInCalls(), 1);
    qint64 at = waitForCall(2, RetrySpeed, calledAt + ShutdownCountdown::OsShutdownGoneMsecs + RetrySlackMsecs);
    QVERIFY2(at >= 0, "not tried again three minutes after the call");
    QVERIFY2(at - calledAt >= ShutdownCountdown::OsShutdownGoneMsecs - 1000,
             qPrintable(QString::number(at - calledAt)));
    QVERIFY2(popupText().contains(QLatin1String("still running 3 minutes")), qPrintable(popupText()));
    for (int call = 3; call <= 4; ++call) {
        const qint64 last = at;
        at = waitForCall(call, RetrySpeed, last + ShutdownCountdown::OsShutdownRetryMsecs + RetrySlackMsecs);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("call %1 not a minute after the last").arg(call)));
        QVERIFY2(at - last >= ShutdownCountdown::OsShutdownRetryMsecs - 2000, qPrintable(QString::number(at - last)));
    }
    QCOMPARE(sFrames(), 1);

    // The mains back 30 s after the last retry and out 30 s later: that
    // outage's own countdown and call at its limit, and its own S01.
    QVERIFY(mainsBackAndOut(at));
    calledAt = outage(5);
    QVERIFY(calledAt >= 0);
    // The same within the three minutes after a call that exited 0.
    QVERIFY(mainsBackAndOut(calledAt));
    calledAt = outage(6);
    QVERIFY(calledAt >= 0);
    clock.runFor(5000, 2);
    QCOMPARE(shutdownStandInCalls(), 6);
    QCOMPARE(sFrames(), 1);
}

void TestDeskAlarmEndToEnd::portChangeMidCountdown()
{
    // After the port was changed during a countdown, UPS A's countdown and
    // discharge time stayed on screen for 20 s and more, next to UPS B's
    // readings.
    UpsSimClient a;
    UpsSimClient b;
    QString error;
    QVERIFY2(a.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY2(b.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    app->writeIni(settingsText(a.portName()));
    clearShutdownStandInCalls();

    prepareApplicationData(app->root());
    ClockDrive clock;
    setSystemTrayCheck([] { return true; });
    StartedWindows windows(2);
    MainWindow& w = windows.window();
    QVERIFY2(a.waitForFrame(QStringLiteral("Q1"), 30000), "the program never polled the UPS");
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 10000);
    QTest::qWait(2000);
    QVERIFY(a.command(QStringLiteral("bit 7 1")));
    QTRY_VERIFY_WITH_TIMEOUT(mainsCountdownRunning(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(DeskAlarm.dischargeTime > QTime(0, 0, 1), 30000);
    clock.runFor(20000, FastSpeed);
    clock.setSpeed(1);
    QVERIFY(dlg);

    // The port changed, as the wizard or the settings dialog change it.
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = b.portName();
    }
    w.handlewizard();
    const auto* dataView = w.findChild<QTabWidget*>(QStringLiteral("singleTabs"))->widget(0);
    const auto timeShown = [dataView](int k) {
        return dataView->findChild<QLineEdit*>(QStringLiteral("time_%1").arg(k))->text();
    };
    // Before the next refresh, let alone 2 s: nothing of UPS A.
    QVERIFY(!dlg);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QCOMPARE(DeskAlarm.dischargeTime, QTime(0, 0, 0));
    QCOMPARE(timeShown(0), QStringLiteral("00:00:00"));
    QCOMPARE(timeShown(1), QStringLiteral("00:00:00"));
    QCOMPARE(UI_SinglePhTemp.comState, int(ComConnecting));
    QCOMPARE(UI_SinglePhTemp.status[SinglePhaseStatus::UtilityFail].value, short(0));
    QCOMPARE(UI_SinglePhTemp.analog[SinglePhaseAnalog::InputVoltage].value, 0.0f);

    // UPS B, on mains, answers; A's minute runs out long before this ends.
    QVERIFY2(b.waitForFrame(QStringLiteral("Q1"), 15000), "the program never polled the new UPS");
    QTRY_COMPARE_WITH_TIMEOUT(linkState(), int(ComOk), 10000);
    clock.runFor(MainsMinutes * 60000 + SlackMsecs, FastSpeed);
    clock.setSpeed(1);
    QTest::qWait(2500); // a poll and a desk step at real speed
    QCOMPARE(shutdownStandInCalls(), 0);
    QVERIFY(!dlg);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QCOMPARE(timeShown(1), QStringLiteral("00:00:00"));
    QCOMPARE(UtiCounter, 0);
    for (const QString& frame : a.frames() + b.frames())
        QVERIFY2(!frame.startsWith(QLatin1Char('S')), qPrintable(frame));
}

QTEST_MAIN(TestDeskAlarmEndToEnd)
#include "test_deskalarm_endtoend.moc"
