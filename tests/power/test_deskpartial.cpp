// The shutdown decision on what a real link reads from a UPS that leaves
// part of its replies unanswered: the simulator on a pseudo-terminal, the
// link driven tick by tick, and the decision stepped second by second on
// the snapshot the main window would take. A mains failure on a UPS that
// still answers its status ends in one queued shutdown at the limit,
// whatever readings are missing; a UPS whose status stops coming is lost.

#include "comm/serial.h"
#include "core/globalvar.h"
#include "power/shutdowncountdown.h"

#include "linkprobe.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QReadLocker>
#include <QTest>
#include <QWriteLocker>

namespace {

constexpr int MainsLimitSeconds = 60;
// The first desk step sees the failure, the next counts its first second.
constexpr int ShutdownSecond = MainsLimitSeconds + 1;

void setLink(const QString& port, int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.ComName = port;
    Com_Set.DeviceComMode = mode;
}

// What the desk step of the main window sees: the link state and the status.
template <class Live, class Snapshot> DeskReading readingOf(Live& live, Snapshot& snap)
{
    QReadLocker l(&live.lock);
    snap.comState = live.comState;
    snap.missingReplies = live.missingReplies;
    for (size_t i = 0; i < std::size(live.status); ++i) {
        snap.status[i].value = live.status[i].value;
        snap.status[i].stale = live.status[i].stale;
    }
    return DeskReading::of(snap);
}

DeskReading deskReading(bool threePhase)
{
    static SinglePhase_Temp single;
    static ThreePhase_Temp three;
    return threePhase ? readingOf(ThreePhUPS, three) : readingOf(SinglePhUPS, single);
}

QList<int> takeEventCodes()
{
    QList<int> codes;
    QWriteLocker l(&AlarmDbSavelock);
    for (const AlarmInfo& a : AlarmInfoDbSaveQueue)
        codes << a.code;
    AlarmInfoDbSaveQueue.clear();
    return codes;
}

} // namespace

class TestDeskPartial : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSharedState(); }
    void cleanup() { resetSharedState(); }
    void mainsFailure_data();
    void mainsFailure();
    void decisionInputStops_data();
    void decisionInputStops();
};

void TestDeskPartial::mainsFailure_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QStringList>("missing"); // simulator commands for the replies left out
    QTest::addColumn<QStringList>("failure"); // simulator commands that fail the mains
    QTest::addColumn<int>("mainsEvent");      // the event the failure raises, -1 none
    QTest::addColumn<int>("state");           // the link state once it settled
    QTest::addColumn<int>("shutdownAt");      // the desk second of the queued shutdown, -1 none

    const QStringList bit7{"bit 7 1"};
    // Bug: a three-phase UPS that left G3 unanswered never counted as
    // communicating, and its mains failure never shut anything down.
    QTest::newRow("three-phase, G3 unanswered")
        << true << QStringList{"answer G3 none"} << bit7 << 59 << int(ComOk) << ShutdownSecond;
    QTest::newRow("three-phase, G3 short")
        << true << QStringList{"answer G3 short"} << bit7 << 59 << int(ComOk) << ShutdownSecond;
    QTest::newRow("three-phase, G3 with letters")
        << true << QStringList{"answer G3 letters"} << bit7 << 59 << int(ComOk) << ShutdownSecond;
    QTest::newRow("three-phase, G1 unanswered")
        << true << QStringList{"answer G1 none"} << bit7 << 59 << int(ComOk) << ShutdownSecond;
    QTest::newRow("three-phase, GF and I unanswered")
        << true << QStringList{"answer GF none", "answer I none"} << bit7 << 59 << int(ComOk) << ShutdownSecond;
    // The mains status comes with Q1 as well as with G2; either does.
    QTest::newRow("three-phase, G2 unanswered")
        << true << QStringList{"answer G2 none"} << bit7 << 59 << int(ComOk) << ShutdownSecond;
    // Only Q1 says what the mains do: a UPS that leaves it unanswered is
    // lost, whatever G2 says. G2 "on backup" with its low battery still
    // shuts down (the load will soon drop); "on backup" alone, as during a
    // battery test, does not.
    // Bug: G2 said "on backup" and then "battery low" with Q1 silent, and
    // nothing shut down before the battery was empty.
    QTest::newRow("three-phase, Q1 unanswered, G2 on backup")
        << true << QStringList{"answer Q1 none"} << QStringList{"field G2 6 1"} << 25 << int(ComLost) << -1;
    QTest::newRow("three-phase, Q1 unanswered, G2 on backup with a low battery")
        << true << QStringList{"answer Q1 none"} << QStringList{"field G2 4 1", "field G2 6 1"} << 29 << int(ComLost)
        << ShutdownSecond;
    QTest::newRow("single-phase, F unanswered")
        << false << QStringList{"answer F none"} << bit7 << 15 << int(ComOk) << ShutdownSecond;
    QTest::newRow("single-phase, I with letters")
        << false << QStringList{"answer I letters"} << bit7 << 15 << int(ComOk) << ShutdownSecond;
    // No status at all: the link is lost, and no mains failure was ever seen.
    QTest::newRow("single-phase, Q1 unanswered")
        << false << QStringList{"answer Q1 none"} << bit7 << -1 << int(ComLost) << -1;
    QTest::newRow("three-phase, G2 and Q1 unanswered")
        << true << QStringList{"answer G2 none", "answer Q1 none"} << bit7 << -1 << int(ComLost) << -1;
}

void TestDeskPartial::mainsFailure()
{
    QFETCH(bool, threePhase);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, failure);
    QFETCH(int, mainsEvent);
    QFETCH(int, state);
    QFETCH(int, shutdownAt);

    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(threePhase ? UpsSimClient::ThreePhase : UpsSimClient::SinglePhase, &error), qPrintable(error));
    for (const QString& c : missing)
        QVERIFY2(ups.command(c), qPrintable(c));
    setLink(ups.portName(), threePhase ? ModeThreePhaseSerial : ModeSinglePhaseSerial);
    serial link;
    LinkProbe::startLink(link);
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    takeEventCodes();

    for (const QString& c : failure)
        QVERIFY2(ups.command(c), qPrintable(c));
    for (int i = 0; i < 12; ++i)
        link.threadTimer();
    const DeskReading reading = deskReading(threePhase);
    QCOMPARE(reading.linkState, state);
    QCOMPARE(takeEventCodes().contains(mainsEvent), mainsEvent >= 0);

    DeskCountdownLimits limits;
    limits.shutdown = true;
    limits.mainsLimit = MainsLimitSeconds;
    limits.batteryLimit = 5 * 60;
    ShutdownCountdown countdown;
    DeskCountdownState desk;
    const OsShutdownRecord os;
    QList<int> queuedAt;
    for (int second = 1; second <= 2 * MainsLimitSeconds; ++second) {
        // The link goes on polling meanwhile, now and then: its state holds.
        if (second % 20 == 0)
            link.threadTimer();
        const DeskVerdict v = countdown.step(desk, deskReading(threePhase), limits, os, qint64(second) * 1000);
        if (v.queueShutdown)
            queuedAt << second;
    }
    QCOMPARE(queuedAt, shutdownAt < 0 ? QList<int>{} : QList<int>{shutdownAt});
}

void TestDeskPartial::decisionInputStops_data()
{
    QTest::addColumn<QStringList>("failure"); // simulator commands while all is answered
    QTest::addColumn<QStringList>("stops");   // then these, once the failure counts
    QTest::addColumn<int>("state");           // the link state it comes to
    QTest::addColumn<unsigned>("missing");    // what the record names as unanswered
    QTest::addColumn<bool>("shutdown");

    // Bug: G2 stopped with its rotation error set, Q1 went on answering, and
    // the last G2 bit counted on as a mains failure.
    QTest::newRow("G2 stops with its rotation error set: the countdown ends")
        << QStringList{"field G2 2 1"} << QStringList{"answer G2 none"} << int(ComOk)
        << unsigned(MissingReply::ThreePhaseG2) << false;
    // Bug: the stale Q1 bit kept the countdown going, and the computer was
    // shut down 52 s after G2 said the mains were back.
    QTest::newRow("mains failed in Q1, Q1 stops, G2 on AC: the countdown ends")
        << QStringList{"bit 7 1"} << QStringList{"answer Q1 none"} << int(ComLost)
        << unsigned(MissingReply::ThreePhaseQ1) << false;
    QTest::newRow("mains failed in Q1, Q1 stops, G2 on backup: the countdown runs on")
        << QStringList{"bit 7 1", "field G2 6 1"} << QStringList{"answer Q1 none"} << int(ComLost)
        << unsigned(MissingReply::ThreePhaseQ1) << true;
}

// A decision input that stopped coming is unknown, never its last value: the
// desk decision steps a second at a time on what the link reads, with a poll
// every two seconds until the link has settled.
void TestDeskPartial::decisionInputStops()
{
    QFETCH(QStringList, failure);
    QFETCH(QStringList, stops);
    QFETCH(int, state);
    QFETCH(unsigned, missing);
    QFETCH(bool, shutdown);

    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    setLink(ups.portName(), ModeThreePhaseSerial);
    serial link;
    LinkProbe::startLink(link);
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QCOMPARE(deskReading(true).linkState, int(ComOk));

    DeskCountdownLimits limits;
    limits.shutdown = true;
    limits.mainsLimit = 5 * 60;
    limits.batteryLimit = 5 * 60;
    ShutdownCountdown countdown;
    DeskCountdownState desk;
    const OsShutdownRecord os;
    int second = 0;
    QList<int> queuedAt;
    bool ended = false;
    const auto run = [&](int seconds, int pollEvery) {
        for (int i = 0; i < seconds; ++i) {
            ++second;
            if (second % pollEvery == 0)
                link.threadTimer();
            const DeskVerdict v = countdown.step(desk, deskReading(true), limits, os, qint64(second) * 1000);
            if (v.queueShutdown)
                queuedAt << second;
            ended = ended || v.alarmEnded;
        }
    };

    for (const QString& c : failure)
        QVERIFY2(ups.command(c), qPrintable(c));
    // A cycle, for the failure to come in and count.
    run(12, 2);
    QVERIFY(desk.utiCounter > 0);
    for (const QString& c : stops)
        QVERIFY2(ups.command(c), qPrintable(c));
    // Three cycles: the reply is stale after one, the link settled after two.
    run(36, 2);
    const DeskReading reading = deskReading(true);
    QCOMPARE(reading.linkState, state);
    {
        QReadLocker l(&ThreePhUPS.lock);
        QCOMPARE(ThreePhUPS.missingReplies, missing);
    }
    QCOMPARE(ended, !shutdown);
    // The link goes on polling meanwhile, now and then: its state holds.
    run(5 * 60, 20);
    QCOMPARE(queuedAt.size(), shutdown ? 1 : 0);
    // Five minutes after the first counted second, which came within the
    // first cycle.
    if (shutdown)
        QVERIFY2(queuedAt.first() > 5 * 60 && queuedAt.first() <= 12 + 5 * 60 + 1,
                 qPrintable(QString::number(queuedAt.first())));
}

QTEST_GUILESS_MAIN(TestDeskPartial)
#include "test_deskpartial.moc"
