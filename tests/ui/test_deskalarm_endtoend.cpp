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

bool mainsFailedInTheRecord()
{
    QReadLocker locker(&SinglePhUPS.lock);
    return SinglePhUPS.status[SinglePhaseStatus::UtilityFail].value == 1;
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

void TestDeskAlarmEndToEnd::shutdownThatLeftTheComputerUp()
{
    // Once the shutdown command had exited 0 the program protected nothing for
    // the rest of its run: the pop-up kept 00:00:00 and a second outage got no
    // countdown and no call. The stand-in exits 0 and the program runs on, as
    // after a cancelled or refused shutdown.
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
    QTest::qWait(2000);

    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    QTRY_VERIFY_WITH_TIMEOUT(mainsCountdownRunning(), 15000);
    clock.setSpeed(FastSpeed);
    QTRY_VERIFY_WITH_TIMEOUT(shutdownStandInCalls() > 0, 30000);
    const qint64 calledAt = AppClock::monotonicMs();
    clock.setSpeed(1);
    QVERIFY(ups.waitForFrame(QStringLiteral("S01"), 10000));

    // The mains come back; the computer is still up three minutes on.
    QVERIFY(ups.command(QStringLiteral("bit 7 0")));
    QTRY_VERIFY_WITH_TIMEOUT(!mainsFailedInTheRecord(), 15000);
    clock.runFor(ShutdownCountdown::OsShutdownGoneMsecs - 20000 - (AppClock::monotonicMs() - calledAt), FastSpeed);
    clock.setSpeed(1);
    QVERIFY2(!popupText().contains(QLatin1String("could not")), qPrintable(popupText()));
    clock.runFor(20000 + FastStepMsecs, FastSpeed);
    clock.setSpeed(1);
    QTRY_VERIFY_WITH_TIMEOUT(popupText().contains(QLatin1String("still running 3 minutes")), 30000);
    QCOMPARE(shutdownStandInCalls(), 1);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));

    // A second outage: its own countdown and its own call.
    ups.clearFrames();
    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    const qint64 failedAt = AppClock::monotonicMs();
    const auto sinceFailure = [failedAt] { return AppClock::monotonicMs() - failedAt; };
    QTRY_VERIFY_WITH_TIMEOUT(mainsCountdownRunning(), 15000);
    QVERIFY2(popupText().contains(QLatin1String("Shutdown the OS Countdown:00:0")), qPrintable(popupText()));
    clock.setSpeed(FastSpeed);
    const qint64 latest = MainsMinutes * 60000 + SlackMsecs + FastStepMsecs;
    QTRY_VERIFY_WITH_TIMEOUT(shutdownStandInCalls() > 1 || sinceFailure() > latest, 30000);
    QVERIFY2(shutdownStandInCalls() > 1, qPrintable(QString::number(sinceFailure())));
    QVERIFY2(sinceFailure() >= MainsMinutes * 60000 - 2000, qPrintable(QString::number(sinceFailure())));
    clock.setSpeed(1);
    QVERIFY(ups.waitForFrame(QStringLiteral("S01"), 10000));
    clock.runFor(5000, 2);
    QCOMPARE(shutdownStandInCalls(), 2);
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
