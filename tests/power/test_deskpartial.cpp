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
    for (size_t i = 0; i < std::size(live.status); ++i)
        snap.status[i].value = live.status[i].value;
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
    QTest::newRow("three-phase, Q1 unanswered, rotation error in G2")
        << true << QStringList{"answer Q1 none"} << QStringList{"field G2 2 1"} << 33 << int(ComOk) << ShutdownSecond;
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

QTEST_GUILESS_MAIN(TestDeskPartial)
#include "test_deskpartial.moc"
