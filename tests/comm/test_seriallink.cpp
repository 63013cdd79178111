// The link over a real pseudo-terminal, against the UPS simulator.

#include "comm/serial.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"

#include "linkhelpers.h"
#include "linkprobe.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QScopeGuard>
#include <QTest>

#include <sys/resource.h>

namespace {

struct Event
{
    int code, kind, flag;
    bool operator==(const Event& o) const { return code == o.code && kind == o.kind && flag == o.flag; }
};

char* toString(const Event& e)
{
    return QTest::toString(QString("%1/%2/%3").arg(e.code).arg(e.kind).arg(e.flag));
}

// The events on each of the four queues; the test fails unless all four agree.
QList<Event> queuedEvents()
{
    QList<QList<Event>> perQueue;
    for (const QList<AlarmInfo>* queue :
         {&AlarmInfoDbSaveQueue, &AlarmInfoMailQueue, &sms.alarmQueue, &AlarmInfoDeskShowQueue}) {
        QList<Event> events;
        for (const AlarmInfo& a : *queue)
            events << Event{a.code, a.kind, a.flag};
        perQueue << events;
    }
    for (int i = 1; i < perQueue.size(); ++i) {
        if (perQueue[i] != perQueue[0])
            return {Event{-1, -1, -1}};
    }
    return perQueue[0];
}

// CPU time of the whole test process, every thread included.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

float singleAnalog(SinglePhaseAnalog::Slot i)
{
    QReadLocker l(&SinglePhUPS.lock);
    return SinglePhUPS.analog[i].GetValue();
}

// Stands for a reading that is not available.
constexpr float Gone = -9999;

float singleReading(SinglePhaseAnalog::Slot i)
{
    QReadLocker l(&SinglePhUPS.lock);
    return SinglePhUPS.analog[i].isAvailable() ? SinglePhUPS.analog[i].GetValue() : Gone;
}

} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void singlePhaseCycle();
    void mainsFailureAndReturn();
    void threePhaseCycle();
    void silentUpsIsLostThenFound();
    void portThatCannotBeOpened();
    void portNameChangeReopensAndRestarts();
    void badReplies_data();
    void badReplies();
    void longerReplyAtLineSpeed();
    void traceRowsArePruned();
    void threadStartsPollsAndStops();
    void hungUpLineIsReopenedByTheNextTick();
    void hungUpLineIsLostAndFoundWithoutBusyLoop();
    void portGoneWhileAnsweringIsLost();
    void oneReplyMissing_data();
    void oneReplyMissing();
    void strayBytesBetweenPollsNeverReachAReply();

private:
    UpsSimClient sim;
};

void TestSerialLink::init()
{
    resetSharedState();
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    QVERIFY(DebugStore::create());
}

void TestSerialLink::cleanup()
{
    DebugStore::remove();
    sim.stop();
    AppClock::release();
    resetSharedState();
}

void TestSerialLink::singlePhaseCycle()
{
    {
        QWriteLocker l(&BatManagelock);
        BatManage.CellSingle = 6;
        BatManage.CellCount = 4;
    }
    QVERIFY(sim.command("field Q1 28 2.25"));
    QVERIFY(sim.command("bit 0 1")); // beeper on
    QVERIFY(sim.command("bit 3 1")); // standby UPS
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    for (int i = 0; i < 7; ++i)
        link.threadTimer();

    QCOMPARE(sim.frames(), (QStringList{"Q1", "F", "I", "Q1", "Q1", "Q1", "Q1"}));
    QCOMPARE(singleState(), int(ComOk));
    QReadLocker l(&SinglePhUPS.lock);
    const QList<float> expected{230, 230, 230, 20, 50, 54, 25, 0, 0};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(SinglePhUPS.analog[i].GetValue(), expected[i]);
    const QList<short> status{1, 0, 0, 1, 0, 0, 0, 0};
    for (int k = 0; k < SinglePhaseStatus::Count; ++k)
        QCOMPARE(SinglePhUPS.status[k].GetValue(), status[k]);
    QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].GetValue(), 220.0f);
    QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedFrequency].GetValue(), 50.0f);
    QCOMPARE(SinglePhUPS.info[IdentitySlot::Manufacturer].GetValue(), QString("Vantrel Power  "));
    QCOMPARE(SinglePhUPS.info[IdentitySlot::Model].GetValue(), QString("VT-3000   "));
    l.unlock();

    // Every frame out and every reply in, with its CR.
    const QList<DebugStore::Row> rows = DebugStore::read("uart");
    QCOMPARE(rows.size(), 14);
    QStringList sent, received;
    for (const DebugStore::Row& r : rows)
        (r.type == "Send" ? sent : received) << r.text;
    QCOMPARE(sent.count("Q1\r"), 5);
    QCOMPARE(sent.count("F\r"), 1);
    QCOMPARE(sent.count("I\r"), 1);
    QVERIFY(received.contains("#220.0 005 024.0 50.0\r"));
    QVERIFY(received.contains("(230.0 230.0 230.0 020 50.0 2.25 25.0 00001001\r"));
    QVERIFY(DebugStore::read("usb").isEmpty());
}

void TestSerialLink::mainsFailureAndReturn()
{
    serial link;
    LinkProbe::startLink(link);
    for (int i = 0; i < 3; ++i) // Q1, F, I
        link.threadTimer();
    QCOMPARE((queuedEvents()), (QList<Event>{{EventCode::UpsConnected, 1, -1}}));
    clearQueues();

    QVERIFY(sim.command("bit 7 1"));
    link.threadTimer();
    QCOMPARE(queuedEvents(), (QList<Event>{{EventCode::SinglePhaseUtilityFail, AlarmKind::SingleUtilityFail, 1}}));
    clearQueues();

    link.threadTimer(); // still on battery: nothing new
    QCOMPARE(queuedEvents(), QList<Event>{});

    QVERIFY(sim.command("bit 7 0"));
    link.threadTimer();
    QCOMPARE(queuedEvents(), (QList<Event>{{EventCode::SinglePhaseUtilityNormal, AlarmKind::SingleUtilityFail, 0}}));
    clearQueues();

    // The beeper bit alone raises nothing.
    QVERIFY(sim.command("bit 0 1"));
    link.threadTimer(); // Q1 of the next cycle
    QCOMPARE(sim.frames().last(), QString("Q1"));
    QCOMPARE(queuedEvents(), QList<Event>{});
    QCOMPARE(SinglePhUPS.status[SinglePhaseStatus::BeeperOn].GetValue(), short(1));
}

void TestSerialLink::threePhaseCycle()
{
    sim.stop();
    QString error;
    QVERIFY2(sim.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeThreePhaseSerial);
    serial link;
    LinkProbe::startLink(link);
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QCOMPARE(sim.frames(), (QStringList{"G1", "G2", "Q1", "G3", "GF", "I"}));
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(queuedEvents(), (QList<Event>{{EventCode::UpsConnected, 1, -1}}));
    {
        QReadLocker l(&ThreePhUPS.lock);
        QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].GetValue(), 220.0f);
        QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::LoadT].GetValue(), 30.0f);
        QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::BatteryVoltage].GetValue(), 220.0f);
        QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::Temperature].GetValue(), 25.0f);
        QCOMPARE(ThreePhUPS.rating[ThreePhaseRating::RectifierVoltage].GetValue(), QString("220V/380V 3P4W"));
        QCOMPARE(ThreePhUPS.rating[ThreePhaseRating::PowerRating].GetValue(), QString("10000VA   "));
        QCOMPARE(ThreePhUPS.info[IdentitySlot::Version].GetValue(), QString("V2.10     "));
    }
    clearQueues();

    // Mains fail and low battery in Q1, an inverter fault in G2: each comes
    // with the reply that carries it, so that a UPS that leaves G2
    // unanswered still reports its mains.
    QVERIFY(sim.command("bit 7 1"));
    QVERIFY(sim.command("bit 6 1"));
    QVERIFY(sim.command("field G2 26 1"));
    link.threadTimer(); // G1
    link.threadTimer(); // G2: the fault only, Q1 has not been asked yet
    QCOMPARE(queuedEvents(), (QList<Event>{{45, AlarmKind::FaultOrShutdown, 1}}));
    clearQueues();
    link.threadTimer(); // Q1
    QCOMPARE(queuedEvents(), (QList<Event>{{59, AlarmKind::ThreeUtilityFail, 1}, {29, AlarmKind::ThreeBatteryLow, 1}}));
    clearQueues();
    for (int i = 0; i < 4; ++i) // G3, GF, I, G1
        link.threadTimer();
    link.threadTimer(); // G2
    QCOMPARE(queuedEvents(), QList<Event>{});
}

void TestSerialLink::silentUpsIsLostThenFound()
{
    serial link;
    LinkProbe::startLink(link);
    link.threadTimer();
    QCOMPARE(singleState(), int(ComOk));
    clearQueues();

    QVERIFY(sim.command("silent on"));
    link.threadTimer();
    link.threadTimer();
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 230.0f);
    link.threadTimer();
    QCOMPARE(singleState(), int(ComLost));
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 0.0f);
    QCOMPARE(queuedEvents(), (QList<Event>{{EventCode::UpsUnconnected, 1, -1}}));
    clearQueues();

    QVERIFY(sim.command("silent off"));
    sim.clearFrames();
    link.threadTimer();
    QCOMPARE(sim.frames(), QStringList{"Q1"});
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 230.0f);
    QCOMPARE(queuedEvents(), (QList<Event>{{EventCode::UpsConnected, 1, -1}}));
}

void TestSerialLink::portThatCannotBeOpened()
{
    setLink(QDir::temp().filePath("vantrel-no-such-port"), ModeSinglePhaseSerial);
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(!LinkProbe::transportOpen(link));
    QCOMPARE(singleState(), int(ComOpenFailed));
    link.threadTimer();
    link.threadTimer();
    QCOMPARE(queuedEvents(), QList<Event>{});
    link.threadTimer();
    QCOMPARE(queuedEvents(), (QList<Event>{{EventCode::OpenFailed, 1, -1}}));
    clearQueues();
    for (int i = 0; i < 3; ++i)
        link.threadTimer();
    QCOMPARE(queuedEvents(), QList<Event>{});
    QCOMPARE(singleState(), int(ComOpenFailed));
}

void TestSerialLink::portNameChangeReopensAndRestarts()
{
    UpsSimClient other;
    QString error;
    QVERIFY2(other.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY(other.command("field Q1 1 199.0"));

    serial link;
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1
    link.threadTimer(); // F
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 230.0f);

    setLink(other.portName(), ModeSinglePhaseSerial);
    QVERIFY(other.command("silent on"));
    link.threadTimer();
    QCOMPARE(other.frames(), QStringList{"Q1"});                   // the cycle restarts on the new port
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 0.0f); // cleared readings
    {
        QReadLocker l(&SinglePhUPS.lock);
        QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].GetValue(), 0.0f);
    }
    QVERIFY(other.command("silent off"));
    link.threadTimer(); // F
    link.threadTimer(); // I
    link.threadTimer(); // Q1
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 199.0f);
    QCOMPARE(sim.frames(), (QStringList{"Q1", "F"}));
}

void TestSerialLink::badReplies_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("inputVoltage"); // InputVoltage after the tick (single-phase), Gone: unavailable

    const float untouched = 111;
    QTest::newRow("one byte short") << false << QStringList{"short on"} << false << untouched;
    QTest::newRow("one byte long") << false << QStringList{"long on"} << false << untouched;
    QTest::newRow("silence") << false << QStringList{"silent on"} << false << untouched;
    QTest::newRow("reply after the wait") << false << QStringList{"delay 900"} << false << untouched;
    // The UPS only streams noise: were its real reply to slip in between two
    // bursts, taking it would be right, so the row keeps it out.
    QTest::newRow("endless stream") << false << QStringList{"stream on", "noreply Q1"} << false << untouched;
    QTest::newRow("wrong lead character") << false << QStringList{"lead #"} << false << untouched;
    QTest::newRow("three-phase Q1 with a wrong lead character") << true << QStringList{"lead !"} << false << untouched;
    QTest::newRow("stale bytes before the request") << false << QStringList{"stale (999.9 junk\\r"} << true << 230.0f;
    QTest::newRow("somewhat late reply") << false << QStringList{"delay 200"} << true << 230.0f;
    QTest::newRow("non-numeric field") << false << QStringList{"field Q1 1 2x0.0"} << true << Gone;
    // Bug: the digits before a NUL were taken as the reading (23 V, 2 V).
    QTest::newRow("embedded NUL") << false << QStringList{"field Q1 3 \\0"} << true << Gone;
    QTest::newRow("a digit, then NULs") << false << QStringList{"field Q1 2 \\0\\0\\0\\0"} << true << Gone;
    // A reply of the right length but not the shape of its layout is not
    // read at all (it once was, at its layout's positions).
    QTest::newRow("no final CR") << false << QStringList{"field Q1 46 X"} << false << untouched;
    QTest::newRow("blank missing") << false << QStringList{"field Q1 6 0"} << false << untouched;
    // Bug: a Q1 with one extra digit in its first field was taken at its
    // first 47 bytes, its utility-fail bit read as battery low.
    const QString extraDigit = "reply Q1 (230.00 230.0 230.0 020 50.0 27.4 25.0 10000000";
    QTest::newRow("extra digit in the first field") << false << QStringList{extraDigit} << false << untouched;
    QTest::newRow("extra digit in the first field, byte by byte")
        << false << QStringList{extraDigit, "pace on"} << false << untouched;
    QTest::newRow("extra digit in the first field, late and byte by byte")
        << false << QStringList{extraDigit, "pace on", "delay 200"} << false << untouched;
    QTest::newRow("reply byte by byte") << false << QStringList{"pace on"} << true << 230.0f;
    QTest::newRow("one byte long, byte by byte") << false << QStringList{"pace on", "long on"} << false << untouched;
    QTest::newRow("late reply byte by byte") << false << QStringList{"delay 200", "pace on"} << true << 230.0f;
    QTest::newRow("one byte long, late and byte by byte")
        << false << QStringList{"delay 200", "pace on", "long on"} << false << untouched;
    QTest::newRow("exponent in a field") << false << QStringList{"field Q1 1 2.3e2"} << true << Gone;
}

void TestSerialLink::badReplies()
{
    QFETCH(bool, threePhase);
    QFETCH(QStringList, commands);
    QFETCH(bool, accepted);
    QFETCH(float, inputVoltage);

    if (threePhase) {
        sim.stop();
        QString error;
        QVERIFY2(sim.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
        setLink(sim.portName(), ModeThreePhaseSerial);
    }
    serial link;
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1 or G1
    QCOMPARE(LinkProbe::failCount(link), 0);
    {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].SetValue(111);
        SinglePhUPS.status[SinglePhaseStatus::UtilityFail].SetValue(1);
    }
    {
        QWriteLocker l(&ThreePhUPS.lock);
        ThreePhUPS.status[ThreePhaseStatus::UtilityFail].SetValue(1);
    }
    clearQueues();

    for (const QString& c : commands)
        QVERIFY2(sim.command(c), qPrintable(c));
    LinkProbe::pollIndex(link) = threePhase ? 2 : 0; // a Q1 step
    sim.clearFrames();
    link.threadTimer();
    QVERIFY(sim.waitForFrame("Q1"));
    QCOMPARE(LinkProbe::failCount(link), accepted ? 0 : 1);
    if (threePhase) {
        QCOMPARE(ThreePhUPS.status[ThreePhaseStatus::UtilityFail].GetValue(), short(accepted ? 0 : 1));
    } else {
        QCOMPARE(singleReading(SinglePhaseAnalog::InputVoltage), inputVoltage);
        QCOMPARE(SinglePhUPS.status[SinglePhaseStatus::UtilityFail].GetValue(), short(accepted ? 0 : 1));
        QCOMPARE(SinglePhUPS.status[SinglePhaseStatus::BatteryLow].GetValue(), short(0));
        if (!accepted)
            QCOMPARE(queuedEvents(), QList<Event>{});
    }

    // Whatever the line did, the next exchange with a sound UPS works.
    QVERIFY(sim.command("reset"));
    LinkProbe::pollIndex(link) = threePhase ? 2 : 0;
    link.threadTimer();
    QCOMPARE(LinkProbe::failCount(link), 0);
    if (!threePhase)
        QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 230.0f);
}

void TestSerialLink::longerReplyAtLineSpeed()
{
    // Bug: at line speed, with the machine busy, the 48th byte of a Q1 with
    // one digit too many came after the look that the learnt pace chose, and
    // the first 47 bytes were taken as the reply: event 13 on mains power.
    // The replies alternate, so every longer one meets a learnt pace.
    constexpr int Trials = 20;
    const QString good = "reply Q1 (230.0 230.0 230.0 020 50.0 27.4 25.0 10000000";
    const QString longer = "reply Q1 (230.00 230.0 230.0 020 50.0 27.4 25.0 10000000";
    QVERIFY(sim.command("pace on"));
    QVERIFY(sim.command(good));
    serial link;
    LinkProbe::startLink(link);
    // The pace is learnt from the first good reply; a busy machine may make
    // one of them too slow for the window.
    int learnt = 0;
    for (int i = 0; i < 10 && learnt < 3; ++i) {
        LinkProbe::pollIndex(link) = 0;
        LinkProbe::failCount(link) = 0;
        link.threadTimer();
        learnt += LinkProbe::failCount(link) == 0 ? 1 : 0;
    }
    QCOMPARE(learnt, 3);
    clearQueues();
    int refused = 0;
    int taken = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        QVERIFY(sim.command(longer));
        LinkProbe::pollIndex(link) = 0;
        LinkProbe::failCount(link) = 0;
        link.threadTimer();
        if (LinkProbe::failCount(link) == 1 && SinglePhUPS.status[SinglePhaseStatus::BatteryLow].GetValue() == 0)
            ++refused;
        // The ticks follow each other at once here, not 2 s apart: on a busy
        // machine the longer reply's last byte may still be on its way and
        // make the next reply one byte long. The try after it has a clean line.
        QVERIFY(sim.command(good));
        for (int attempt = 0; attempt < 2 && (attempt == 0 || LinkProbe::failCount(link) != 0); ++attempt) {
            LinkProbe::pollIndex(link) = 0;
            LinkProbe::failCount(link) = 0;
            link.threadTimer();
        }
        if (LinkProbe::failCount(link) == 0)
            ++taken;
    }
    qInfo("longer replies refused: %d of %d; good replies taken: %d of %d", refused, Trials, taken, Trials);
    QCOMPARE(refused, Trials);
    QCOMPARE(taken, Trials);
    // On battery all along, as the good replies say; never a low battery.
    QCOMPARE(queuedEvents(), QList<Event>{});
    QCOMPARE(SinglePhUPS.status[SinglePhaseStatus::UtilityFail].GetValue(), short(1));
}

void TestSerialLink::traceRowsArePruned()
{
    AppClock::pin(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    serial link;
    LinkProbe::startLink(link);
    link.threadTimer();
    QCOMPARE(DebugStore::read("uart").size(), 2);
    AppClock::advance(60 * 1000);
    link.threadTimer();
    QCOMPARE(DebugStore::read("uart").size(), 4);
    AppClock::advance(41 * 1000); // the first pair is now 101 s old
    link.threadTimer();
    const QList<DebugStore::Row> rows = DebugStore::read("uart");
    QCOMPARE(rows.size(), 4);
    QStringList texts;
    for (const DebugStore::Row& r : rows)
        texts << r.text;
    QVERIFY2(!texts.contains("Q1\r"), qPrintable(texts.join('|'))); // the first exchange is gone
    QVERIFY(texts.contains("F\r"));
    QVERIFY(texts.contains("I\r"));
}

void TestSerialLink::threadStartsPollsAndStops()
{
    serial link;
    link.start();
    QTRY_COMPARE_WITH_TIMEOUT(singleState(), int(ComOk), 15000);
    QVERIFY(sim.waitForFrame("Q1"));
    link.exit(0);
    QVERIFY(link.wait(10000));
    QCOMPARE(sim.frames().first(), QString("Q1"));
    QVERIFY(!LinkProbe::comPort(link)); // the port went with the thread
}

void TestSerialLink::hungUpLineIsReopenedByTheNextTick()
{
    // The monitor knows the UPS by a name that follows the device, as a
    // udev link does; the simulator points it at its new terminal.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ttyUPS"));
    QVERIFY(QFile::link(sim.portName(), name));
    setLink(name, ModeSinglePhaseSerial);
    serial link;
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1
    QCOMPARE(singleState(), int(ComOk));

    QVERIFY(sim.command("hangup 0 " + name));
    // The line closes itself as soon as the hang-up shows in the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!LinkProbe::comPort(link)->isOpen(), 30000);
    QVERIFY(LinkProbe::comPort(link)->hungUp());

    sim.clearFrames();
    link.threadTimer(); // F, on the reopened line
    QCOMPARE(sim.frames(), QStringList{"F"});
    QCOMPARE(LinkProbe::failCount(link), 0);
    QVERIFY(LinkProbe::comPort(link) && LinkProbe::comPort(link)->isOpen());
}

void TestSerialLink::hungUpLineIsLostAndFoundWithoutBusyLoop()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ttyUPS"));
    QVERIFY(QFile::link(sim.portName(), name));
    setLink(name, ModeSinglePhaseSerial);
    serial link;
    link.start();
    const auto stop = qScopeGuard([&link] {
        link.exit(0);
        link.wait(10000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(singleState(), int(ComOk), 15000);
    QList<int> events = takeEvents();
    QCOMPARE(events, QList<int>{EventCode::UpsConnected});

    // Bug: a hung-up line kept the link thread busy at a full core until the
    // next tick's write failed. The hang-up comes just after a tick, so that
    // nearly a whole tick passes before the next write; unanswered for 9 s,
    // three ticks fail on the new terminal.
    sim.clearFrames();
    QTRY_VERIFY_WITH_TIMEOUT(!sim.frames().isEmpty(), 30000);
    const double cpuBefore = processCpuSeconds();
    QVERIFY(sim.command("hangup 9000 " + name));
    events.clear();
    QTRY_VERIFY_WITH_TIMEOUT((events += takeEvents()).contains(EventCode::UpsUnconnected), 20000);
    const double cpuSpent = processCpuSeconds() - cpuBefore;
    QCOMPARE(singleState(), int(ComLost));
    // Those three ticks take at least 4 s; a busy loop would spend about as
    // much CPU time, an idle link a few milliseconds.
    QVERIFY2(cpuSpent < 0.5, qPrintable(QStringLiteral("%1 s of CPU").arg(cpuSpent)));

    QTRY_VERIFY_WITH_TIMEOUT((events += takeEvents()).contains(EventCode::UpsConnected), 20000);
    QCOMPARE(events, (QList<int>{EventCode::UpsUnconnected, EventCode::UpsConnected}));
    QCOMPARE(singleState(), int(ComOk));
}

// Bug: a terminal that went away while it was answering was reported as a
// port that cannot be opened (78), not as the lost link it is (74).
void TestSerialLink::portGoneWhileAnsweringIsLost()
{
    serial link;
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});

    // The terminal the link opened by its name is gone for good: the name
    // goes first, and the new terminal is named elsewhere.
    QVERIFY(QFile::remove(sim.portName()));
    QTemporaryDir elsewhere;
    QVERIFY(sim.command("hangup 0 " + elsewhere.filePath(QStringLiteral("ttyUPS"))));
    QTRY_VERIFY_WITH_TIMEOUT(!LinkProbe::comPort(link) || !LinkProbe::comPort(link)->isOpen(), 30000);
    for (int i = 0; i < 9; ++i) {
        link.threadTimer();
        QVERIFY(singleState() != ComOpenFailed);
    }
    QCOMPARE(singleState(), int(ComLost));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsUnconnected});
}

void TestSerialLink::oneReplyMissing_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("command");  // for the simulator
    QTest::addColumn<int>("state");        // after two cycles
    QTest::addColumn<int>("gone");         // a reading the reply carries: not available (-1 none)
    QTest::addColumn<int>("kept");         // a reading of another reply: available
    QTest::addColumn<unsigned>("missing"); // the replies the record names

    const int V = SinglePhaseAnalog::InputVoltage;
    const unsigned F = MissingReply::SinglePhaseF;
    const unsigned I = MissingReply::SinglePhaseI;
    QTest::newRow("single-phase, F unanswered") << false << "answer F none" << int(ComOk) << -1 << V << F;
    QTest::newRow("single-phase, F short") << false << "answer F short" << int(ComOk) << -1 << V << F;
    QTest::newRow("single-phase, F with letters") << false << "answer F letters" << int(ComOk) << -1 << V << F;
    QTest::newRow("single-phase, I unanswered") << false << "answer I none" << int(ComOk) << -1 << V << I;
    // Letters in the status characters: the reply is refused, and Q1 is
    // the only one with the status.
    QTest::newRow("single-phase, Q1 with letters: lost")
        << false << "answer Q1 letters" << int(ComLost) << V << -1 << unsigned(MissingReply::SinglePhaseQ1);
    QTest::newRow("single-phase, Q1 short: lost")
        << false << "answer Q1 short" << int(ComLost) << V << -1 << unsigned(MissingReply::SinglePhaseQ1);

    const int Out = ThreePhaseAnalog::OutputVoltageR;
    const int Bat = ThreePhaseAnalog::BatteryVoltage;
    const unsigned G1 = MissingReply::ThreePhaseG1;
    const unsigned G3 = MissingReply::ThreePhaseG3;
    QTest::newRow("three-phase, G3 unanswered") << true << "answer G3 none" << int(ComOk) << Out << Bat << G3;
    QTest::newRow("three-phase, G3 short") << true << "answer G3 short" << int(ComOk) << Out << Bat << G3;
    QTest::newRow("three-phase, G3 with letters") << true << "answer G3 letters" << int(ComOk) << Out << Bat << G3;
    QTest::newRow("three-phase, G1 unanswered") << true << "answer G1 none" << int(ComOk) << Bat << Out << G1;
    QTest::newRow("three-phase, G1 short") << true << "answer G1 short" << int(ComOk) << Bat << Out << G1;
    QTest::newRow("three-phase, G1 with letters") << true << "answer G1 letters" << int(ComOk) << Bat << Out << G1;
    QTest::newRow("three-phase, GF unanswered")
        << true << "answer GF none" << int(ComOk) << -1 << Out << unsigned(MissingReply::ThreePhaseGF);
    QTest::newRow("three-phase, G2 with letters")
        << true << "answer G2 letters" << int(ComOk) << -1 << Out << unsigned(MissingReply::ThreePhaseG2);
    // Q1 alone says what the mains do: without it the UPS is lost, and named
    // as not answering it.
    QTest::newRow("three-phase, Q1 unanswered: lost")
        << true << "answer Q1 none" << int(ComLost) << -1 << Out << unsigned(MissingReply::ThreePhaseQ1);
}

// A UPS that answers all but one reply, from the start: the link is up on
// the rest (unless the one is the only status), the readings of the one are
// not available, those of the others are, and the record names the one.
void TestSerialLink::oneReplyMissing()
{
    QFETCH(bool, threePhase);
    QFETCH(QString, command);
    QFETCH(int, state);
    QFETCH(int, gone);
    QFETCH(int, kept);
    QFETCH(unsigned, missing);

    if (threePhase) {
        sim.stop();
        QString error;
        QVERIFY2(sim.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
        setLink(sim.portName(), ModeThreePhaseSerial);
    }
    QVERIFY2(sim.command(command), qPrintable(command));
    serial link;
    LinkProbe::startLink(link);
    // Each step once the UPS has had its say on the last, as the two seconds
    // between polls let it: a reply a loaded machine made late is then not
    // read as the answer to the next request, failing two steps for one.
    for (int i = 0; i < 12; ++i) {
        link.threadTimer();
        QVERIFY(sim.waitUntilAnswered(i + 1));
    }
    // A three-phase UPS that never answers Q1 is lost after three of its
    // polls, one a cycle; the cycle after the loss names what it misses.
    // These steps too wait for the UPS to have its say on each poll.
    const auto step = [this, &link] {
        const int before = int(sim.frames().size());
        link.threadTimer();
        sim.waitUntilAnswered(before + 1, 5000);
    };
    const auto current = [threePhase] { return threePhase ? threeState() : singleState(); };
    int extra = 0;
    for (; current() != state && extra < 12; ++extra)
        step();
    for (int i = 0; extra > 0 && i < 6; ++i)
        step();
    const auto cell = [threePhase](int k) {
        QReadLocker l(threePhase ? &ThreePhUPS.lock : &SinglePhUPS.lock);
        return threePhase ? ThreePhUPS.analog[k] : SinglePhUPS.analog[k];
    };
    QCOMPARE(threePhase ? threeState() : singleState(), state);
    if (gone >= 0)
        QVERIFY(!cell(gone).isAvailable());
    if (kept >= 0)
        QVERIFY(cell(kept).isAvailable());
    {
        QReadLocker l(threePhase ? &ThreePhUPS.lock : &SinglePhUPS.lock);
        QCOMPARE(threePhase ? ThreePhUPS.missingReplies : SinglePhUPS.missingReplies, missing);
    }
    QCOMPARE(takeEvents(),
             state == ComOk ? QList<int>{EventCode::UpsConnected} : QList<int>{EventCode::UpsUnconnected});
}

namespace {
int tracedReplies()
{
    int n = 0;
    for (const DebugStore::Row& r : DebugStore::read("uart"))
        n += r.type == QLatin1String("Receive") ? 1 : 0;
    return n;
}
} // namespace

void TestSerialLink::strayBytesBetweenPollsNeverReachAReply()
{
    // The running link throws away what the UPS says between two polls
    // without flushing the line before each one: its event loop reads the
    // line while it waits, so what came is in hand. Each time the bytes come
    // just after a reply was taken, so that a whole tick's wait lies between
    // them and the next request.
    serial link;
    link.start();
    const auto stop = qScopeGuard([&link] {
        link.exit(0);
        link.wait(10000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(singleState(), int(ComOk), 15000);
    for (int i = 0; i < 3; ++i) {
        const int replies = tracedReplies();
        QTRY_VERIFY_WITH_TIMEOUT(tracedReplies() > replies, 30000);
        QVERIFY(sim.command("stale (999.9 junk\\r"));
    }
    const int replies = tracedReplies();
    QTRY_VERIFY_WITH_TIMEOUT(tracedReplies() >= replies + 2, 10000);
    for (const DebugStore::Row& r : DebugStore::read("uart"))
        QVERIFY2(!r.text.contains("junk"), qPrintable(r.text));
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(singleAnalog(SinglePhaseAnalog::InputVoltage), 230.0f);
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "test_seriallink.moc"
