// The link's poll cycle, failure counting and state changes, driven tick by
// tick over a scripted serial line.

#include "comm/serial.h"
#include "core/curverecord.h"
#include "core/globalvar.h"
#include "core/liverecords.h"
#include "replayline.h"

#include "linkhelpers.h"
#include "linkprobe.h"
#include "testsupport.h"

#include <QTest>

#include <limits>

namespace {

const QByteArray Q1Reply = "(230.0 230.0 230.0 020 50.0 27.4 25.0 00000000\r";

QByteArray q1WithStatus(const char* bits)
{
    QByteArray r = Q1Reply;
    r.replace(38, 8, bits);
    return r;
}

std::shared_ptr<ReplayScript> singlePhaseUps()
{
    auto s = std::make_shared<ReplayScript>();
    s->replies["Q1\r"] = Q1Reply;
    s->replies["F\r"] = "#220.0 005 024.0 50.0\r";
    s->replies["I\r"] = "#Vantrel Power   VT-3000    V2.10     \r";
    return s;
}

std::shared_ptr<ReplayScript> threePhaseUps()
{
    auto s = std::make_shared<ReplayScript>();
    s->replies["Q1\r"] = "(220.0 220.0 220.0 030 50.0 2.25 25.0 00000000\r";
    s->replies["G1\r"] = "!220 100 0030 000.0 +025  50.0 50.0 50.0\r";
    s->replies["G2\r"] = "!00000011 00001111 00000000\r";
    s->replies["G3\r"] = "!220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 030.0 030.0 030.0\r";
    s->replies["GF\r"] = "!220V/380V 3P4W 050 220V/380V 3P4W 050 220V/380V 3P4W 050 220 10000VA   \r";
    s->replies["I\r"] = "#Vantrel Power   VT-3000    V2.10     \r";
    return s;
}

// The newest sample the link left for the curves.
CurveRecord::Sample newestSample()
{
    const QVector<CurveRecord::Sample> samples = CurveRecord::since(std::numeric_limits<qint64>::max());
    return samples.isEmpty() ? CurveRecord::Sample() : samples.last();
}

QStringList frames(const QList<QByteArray>& sent)
{
    QStringList out;
    for (const QByteArray& f : sent)
        out << QString::fromLatin1(f).remove(QLatin1Char('\r'));
    return out;
}

} // namespace

class TestLinkCycle : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSharedState(); }
    void cleanup() { resetSharedState(); }

    void cycleOrder_data();
    void cycleOrder();
    void lostLinkRestartsAtStepZero();
    void startedAgainCountsAfresh();
    void portChangeInAnUnknownModeRestartsNoRecord();
    void openFailure_data();
    void openFailure();
    void writeErrorClosesAndNextSendReopens();
    void replyIsJudgedWhole_data();
    void replyIsJudgedWhole();
    void replyPaceIsLearnt_data();
    void replyPaceIsLearnt();
    void learntPaceIsCheckedAndForgotten();
    void portNameChange_data();
    void portNameChange();
    void modeChangeSwitchesRecordAndCycle();
    void backOnStatusOrFirstReadings_data();
    void backOnStatusOrFirstReadings();
    void onlyWhatIsNotStatusIsLost_data();
    void onlyWhatIsNotStatusIsLost();
    void staleRepliesAreUnavailable_data();
    void staleRepliesAreUnavailable();
    void lowBatteryOfAStoppedReplyDoesNotStay();
    void lowBatteryFollowsTheFreshReplyAtOnce();
    void mainsReplyStops();
    void everyStatusIsStaleAfterALoss();
    void unknownModeCountsFailuresWithoutEvents();
    void firstReplyOnBatteryWithLowBattery();
    void statusEvents_data();
    void statusEvents();
    void threePhaseStatusEvents_data();
    void threePhaseStatusEvents();
    void threePhaseStateComesFromItsOwnSteps();
    void everyTickLeavesACurveSample();
};

void TestLinkCycle::cycleOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("single-phase") << 1
                                  << QStringList{"Q1", "F", "I", "Q1", "Q1", "Q1", "Q1", "F", "I", "Q1", "Q1", "Q1"};
    QTest::newRow("three-phase") << 2
                                 << QStringList{"G1", "G2", "Q1", "G3", "GF", "I", "G1", "G2", "Q1", "G3", "GF", "I"};
}

void TestLinkCycle::cycleOrder()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);

    auto script = mode == ModeSinglePhaseSerial ? singlePhaseUps() : threePhaseUps();
    setLink("/dev/ttyUPS", mode);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    for (int i = 0; i < expected.size(); ++i)
        link.threadTimer();
    QCOMPARE(frames(script->sent), expected);
    QCOMPARE(LinkProbe::failCount(link), 0);
    QCOMPARE(mode == ModeSinglePhaseSerial ? singleState() : threeState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
}

void TestLinkCycle::lostLinkRestartsAtStepZero()
{
    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1 answered
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), 230.0f);

    const auto replies = script->replies;
    script->replies.clear();
    link.threadTimer(); // F: first failure
    link.threadTimer(); // I: second failure
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{});
    link.threadTimer(); // Q1: third failure, the link is lost
    QCOMPARE(singleState(), int(ComLost));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsUnconnected});
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), 0.0f);
    QCOMPARE(LinkProbe::pollIndex(link), 0);

    // Three more failures in the same state raise nothing.
    for (int i = 0; i < 3; ++i)
        link.threadTimer();
    QCOMPARE(takeEvents(), QList<int>{});

    script->replies = replies;
    link.threadTimer();
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
    // After each third failure the cycle starts again at Q1.
    QCOMPARE(frames(script->sent), (QStringList{"Q1", "F", "I", "Q1", "Q1", "F", "I", "Q1"}));
}

// Bug: a link thread started again (another UPS, chosen in the window)
// went on with the old link's failed exchanges and its place in the cycle:
// the new UPS was lost at its first unanswered poll.
void TestLinkCycle::startedAgainCountsAfresh()
{
    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1 answered
    QCOMPARE(singleState(), int(ComOk));
    const auto replies = script->replies;
    script->replies.clear();
    link.threadTimer(); // F: first failure
    link.threadTimer(); // I: second failure
    QCOMPARE(LinkProbe::failCount(link), 2);
    QCOMPARE(singleState(), int(ComOk));

    // As the window restarts the thread: the records back to the start.
    LiveRecords::forget();
    LinkProbe::startLink(link);
    script->sent.clear();
    link.threadTimer();                                // one failure of the new link
    QCOMPARE(frames(script->sent), QStringList{"Q1"}); // its cycle from the start
    QCOMPARE(LinkProbe::failCount(link), 1);
    QVERIFY(singleState() != int(ComLost));
    script->replies = replies;
    link.threadTimer(); // F answered
    QCOMPARE(LinkProbe::failCount(link), 0);
}

// A port changed while the mode is none the link knows: there is no link,
// and neither family's record is another link's start.
void TestLinkCycle::portChangeInAnUnknownModeRestartsNoRecord()
{
    auto script = threePhaseUps();
    setLink("/dev/ttyA", 9);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    {
        QWriteLocker a(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
        SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].SetValue(230);
    }
    {
        QWriteLocker b(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOk;
        ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].SetValue(231);
    }
    setLink("/dev/ttyB", 9);
    link.threadTimer();
    QCOMPARE(LinkProbe::activePortName(link), QString("/dev/ttyB"));
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), 230.0f);
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].GetValue(), 231.0f);
}

void TestLinkCycle::openFailure_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("single"); // the records' states once the port failed to open
    QTest::addColumn<int>("three");
    QTest::addColumn<QList<int>>("events"); // by the third tick

    const int connecting = ComConnecting;
    const int failed = ComOpenFailed;
    const QList<int> openFailed{EventCode::OpenFailed};
    QTest::newRow("single-phase") << 1 << failed << connecting << openFailed;
    QTest::newRow("three-phase") << 2 << connecting << failed << openFailed;
    // Bug: a mode of no family wrote "cannot be opened" into the three-phase record.
    QTest::newRow("a mode of no family: no record") << 9 << connecting << connecting << QList<int>{};
}

void TestLinkCycle::openFailure()
{
    QFETCH(int, mode);
    QFETCH(int, single);
    QFETCH(int, three);
    QFETCH(QList<int>, events);

    auto script = mode == ModeThreePhaseSerial ? threePhaseUps() : singlePhaseUps();
    script->badPorts << "/dev/ttyGone";
    setLink("/dev/ttyGone", mode);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    QCOMPARE(singleState(), single);
    QCOMPARE(threeState(), three);
    QVERIFY(!LinkProbe::transportOpen(link));

    link.threadTimer();
    link.threadTimer();
    QCOMPARE(takeEvents(), QList<int>{}); // stored directly, no event yet
    link.threadTimer();
    QCOMPARE(singleState(), single);
    QCOMPARE(threeState(), three);
    QCOMPARE(takeEvents(), events);
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QCOMPARE(takeEvents(), QList<int>{});
    QVERIFY(script->sent.isEmpty());
}

void TestLinkCycle::writeErrorClosesAndNextSendReopens()
{
    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    QCOMPARE(script->opened.size(), 1);

    script->writeFails = true;
    link.threadTimer();
    QVERIFY(!LinkProbe::comPort(link)); // closed on the write error
    script->writeFails = false;
    link.threadTimer(); // the next send opens it again
    QCOMPARE(script->opened.size(), 2);
    QCOMPARE(frames(script->sent), QStringList{"F"});
    QCOMPARE(LinkProbe::failCount(link), 0);
}

void TestLinkCycle::replyIsJudgedWhole_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("bytePeriodUs"); // 0: the whole reply at once
    QTest::addColumn<qint64>("replyDelayUs");
    QTest::addColumn<bool>("accepted");

    const QByteArray longer = QByteArray(Q1Reply).insert(46, '0');
    const qint64 halfSpeed = 2 * LineSpeedByteUs;
    QTest::newRow("47 bytes at once") << Q1Reply << qint64(0) << qint64(0) << true;
    QTest::newRow("47 bytes byte by byte") << Q1Reply << LineSpeedByteUs << qint64(0) << true;
    QTest::newRow("48 bytes at once") << longer << qint64(0) << qint64(0) << false;
    // Bug: the 48th byte came after the 47th had been counted, and the first
    // 47 were taken as the reply.
    QTest::newRow("48 bytes byte by byte") << longer << LineSpeedByteUs << qint64(0) << false;
    QTest::newRow("47 bytes byte by byte, 100 ms late") << Q1Reply << LineSpeedByteUs << qint64(100000) << true;
    QTest::newRow("48 bytes byte by byte, 100 ms late") << longer << LineSpeedByteUs << qint64(100000) << false;
    // Slower than the line: the rest is not in when the line speed says it
    // could be, and the reply is followed as it comes.
    QTest::newRow("47 bytes at half the line speed") << Q1Reply << halfSpeed << qint64(0) << true;
    QTest::newRow("48 bytes at half the line speed") << longer << halfSpeed << qint64(0) << false;
}

void TestLinkCycle::replyIsJudgedWhole()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, bytePeriodUs);
    QFETCH(qint64, replyDelayUs);
    QFETCH(bool, accepted);

    auto script = singlePhaseUps();
    script->replies["Q1\r"] = reply;
    script->bytePeriodUs = bytePeriodUs;
    script->replyDelayUs = replyDelayUs;
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer();
    QCOMPARE(frames(script->sent), QStringList{"Q1"});
    QCOMPARE(LinkProbe::failCount(link), accepted ? 0 : 1);
    QCOMPARE(singleState(), accepted ? int(ComOk) : int(ComConnecting));
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), accepted ? 230.0f : 0.0f);
}

struct Pace
{
    QByteArray reply;
    qint64 bytePeriodUs = 0;
    qint64 replyDelayUs = 0;
    qint64 lastByteDelayUs = 0;
    // When set (>= 0), the last byte comes this long after the look the
    // learnt pace chooses, whatever lastByteDelayUs says.
    qint64 lastByteAfterLookMs = -1;
};
Q_DECLARE_METATYPE(Pace)

namespace {

// One extra digit in the first field of a reply on battery: every field
// after it is shifted, and read at the layout's positions its utility-fail
// bit would be the battery-low one.
const QByteArray ExtraDigit = q1WithStatus("10000000").insert(1, '2');
// A whole reply with a stray byte after its CR.
const QByteArray Trailing = QByteArray(Q1Reply) + '\n';

void setPace(serial& link, ReplayScript& script, Pace pace)
{
    if (pace.lastByteAfterLookMs >= 0) {
        const ReplyPacer::Timing t = LinkProbe::pacer(link).timing(int(qstrlen(Q1Reply)));
        const qint64 lookUs = (t.wholeMs + t.wholeMs / 8 + ReplyPacer::ReplyMarginMs) * 1000;
        // The last byte is due its byte period and its own delay after the one before it.
        const qint64 restUs = pace.replyDelayUs + pace.reply.size() * pace.bytePeriodUs;
        pace.lastByteDelayUs = qMax<qint64>(0, lookUs + pace.lastByteAfterLookMs * 1000 - restUs);
    }
    script.replies["Q1\r"] = pace.reply;
    script.bytePeriodUs = pace.bytePeriodUs;
    script.replyDelayUs = pace.replyDelayUs;
    script.lastByteDelayUs = pace.lastByteDelayUs;
}

// One Q1 exchange through the link: whether the reply was taken, and how
// the thread slept for it.
bool exchangeQ1(serial& link, ReplayScript& script, QByteArray* sleeps)
{
    script.sleeps.clear();
    const bool taken = link.GetQ1CommandData(ComTypeSerial);
    *sleeps = script.sleeps;
    return taken;
}

} // namespace

void TestLinkCycle::replyPaceIsLearnt_data()
{
    QTest::addColumn<Pace>("first");  // the reply followed as it came
    QTest::addColumn<Pace>("second"); // the next reply of that length
    QTest::addColumn<bool>("accepted");
    // How the thread slept for the second reply ('p' a pause, 'w' a wait
    // for bytes); not looked at when empty.
    QTest::addColumn<QByteArray>("sleeps");

    const QByteArray whole(Q1Reply);
    // A millisecond after the command, as the simulator answers.
    const Pace atOnce{whole, 0, 1000};
    const Pace byteByByte{whole, LineSpeedByteUs};
    // Judged on one look when it should be in and one at the end of the
    // quiet time after it.
    QTest::newRow("at once, again at once") << atOnce << atOnce << true << QByteArray("pp");
    QTest::newRow("byte by byte, again byte by byte") << byteByByte << byteByByte << true << QByteArray("pp");
    // Bug: with the machine busy, the 48th byte of a reply with one digit too
    // many came just after the look, and the first 47 were taken as the reply.
    QTest::newRow("at once, then 48 bytes at once") << atOnce << Pace{ExtraDigit, 0, 1000} << false << QByteArray("p");
    QTest::newRow("byte by byte, then 48 bytes byte by byte")
        << byteByByte << Pace{ExtraDigit, LineSpeedByteUs} << false << QByteArray("p");
    for (const qint64 afterMs : {5, 10, 40}) {
        const QByteArray late = QByteArray::number(afterMs) + " ms after the look";
        QTest::newRow("at once, then 48 bytes, the last " + late)
            << atOnce << Pace{ExtraDigit, 0, 1000, 0, afterMs} << false << QByteArray();
        QTest::newRow("byte by byte, then 48 bytes, the last " + late)
            << byteByByte << Pace{ExtraDigit, LineSpeedByteUs, 0, 0, afterMs} << false << QByteArray();
    }
    // A whole reply and a stray byte within the quiet time after the look:
    // only the quiet look tells it from a whole reply.
    for (const qint64 afterMs : {5, 10}) {
        const QByteArray late = QByteArray::number(afterMs) + " ms after the look";
        QTest::newRow("at once, then a stray byte after the CR " + late)
            << atOnce << Pace{Trailing, 0, 1000, 0, afterMs} << false << QByteArray();
        QTest::newRow("byte by byte, then a stray byte after the CR " + late)
            << byteByByte << Pace{Trailing, LineSpeedByteUs, 0, 0, afterMs} << false << QByteArray();
    }
    // Later than before: nothing at the look, and the reply is followed as it
    // comes (the wait for it and the quiet look after it).
    QTest::newRow("at once, then 300 ms late") << atOnce << Pace{whole, 0, 300000} << true << QByteArray("pwp");
    QTest::newRow("at once, then 48 bytes 300 ms late, the last 8 ms after the rest")
        << atOnce << Pace{ExtraDigit, 0, 300000, 8000} << false << QByteArray("pwp");
    // Slower: part of it at the look, the rest followed at line speed.
    QTest::newRow("at once, then byte by byte") << atOnce << byteByByte << true << QByteArray();
    QTest::newRow("byte by byte, then at half the line speed")
        << byteByByte << Pace{whole, 2 * LineSpeedByteUs} << true << QByteArray();
    QTest::newRow("byte by byte, then 48 bytes at half the line speed")
        << byteByByte << Pace{ExtraDigit, 2 * LineSpeedByteUs} << false << QByteArray();
}

void TestLinkCycle::replyPaceIsLearnt()
{
    QFETCH(Pace, first);
    QFETCH(Pace, second);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, sleeps);

    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    QByteArray slept;
    setPace(link, *script, first);
    QVERIFY(exchangeQ1(link, *script, &slept));
    QVERIFY(slept.size() >= 2); // followed: a wait for it, then the quiet look

    {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].SetValue(0);
    }
    setPace(link, *script, second);
    QCOMPARE(exchangeQ1(link, *script, &slept), accepted);
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), accepted ? 230.0f : 0.0f);
    QCOMPARE(SinglePhUPS.status[SinglePhaseStatus::BatteryLow].GetValue(), short(0));
    if (!sleeps.isEmpty())
        QCOMPARE(slept, sleeps);
    if (accepted && second.replyDelayUs > 0) {
        // Its new pace is what the next one is looked at by.
        QVERIFY(exchangeQ1(link, *script, &slept));
        QCOMPARE(slept, QByteArray("pp"));
    }
}

void TestLinkCycle::learntPaceIsCheckedAndForgotten()
{
    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    setPace(link, *script, Pace{QByteArray(Q1Reply), 0, 1000});
    QByteArray slept;
    QVERIFY(exchangeQ1(link, *script, &slept));
    QCOMPARE(slept, QByteArray("wp"));
    // Every so often a reply is followed again, for a UPS that got faster.
    QList<QByteArray> sleeps;
    for (int i = 0; i <= ReplyPacer::ReplyLooksBeforeFollow; ++i) {
        QVERIFY(exchangeQ1(link, *script, &slept));
        sleeps << slept;
    }
    QCOMPARE(sleeps.count("pp"), ReplyPacer::ReplyLooksBeforeFollow);
    QCOMPARE(sleeps.last(), QByteArray("wp"));
    // A port opened anew may have another UPS behind it.
    QVERIFY(exchangeQ1(link, *script, &slept));
    QCOMPARE(slept, QByteArray("pp"));
    QVERIFY(link.OpenCom());
    QVERIFY(exchangeQ1(link, *script, &slept));
    QCOMPARE(slept, QByteArray("wp"));
}

void TestLinkCycle::portNameChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("serial mode reopens under the new name") << 1 << QStringList{"/dev/ttyA", "/dev/ttyB"};
    QTest::newRow("USB mode leaves the serial port alone") << 3 << QStringList{};
}

void TestLinkCycle::portNameChange()
{
    QFETCH(int, mode);
    QFETCH(QStringList, opened);

    auto script = singlePhaseUps();
    setLink("/dev/ttyA", mode);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer();
    link.threadTimer();
    {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.analog[SinglePhaseAnalog::OutputVoltage].SetValue(99);
        SinglePhUPS.info[IdentitySlot::Manufacturer].SetValue("old");
    }
    LinkProbe::failCount(link) = 2;
    const auto replies = script->replies;
    takeEvents();

    setLink("/dev/ttyB", mode);
    script->sent.clear();
    script->replies.clear(); // nothing answers: the tick's own exchange must not refill the record
    link.threadTimer();
    QCOMPARE(script->opened, opened);
    QCOMPARE(LinkProbe::activePortName(link), QString("/dev/ttyB"));
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::OutputVoltage].GetValue(), 0.0f);
    QCOMPARE(SinglePhUPS.info[IdentitySlot::Manufacturer].GetValue(), QString());
    QCOMPARE(LinkProbe::failCount(link), 1); // counted afresh
    if (mode != ModeSinglePhaseSerial)
        return;
    QCOMPARE(frames(script->sent), QStringList{"Q1"}); // the cycle restarts
    // Another port is another link: connecting, without an event, until its
    // readings are in.
    QCOMPARE(singleState(), int(ComConnecting));
    script->replies = replies;
    link.threadTimer(); // F
    link.threadTimer(); // I
    QCOMPARE(singleState(), int(ComConnecting));
    link.threadTimer(); // Q1
    QCOMPARE(singleState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{});
}

void TestLinkCycle::modeChangeSwitchesRecordAndCycle()
{
    auto script = singlePhaseUps();
    const auto three = threePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer();
    link.threadTimer();
    QCOMPARE(LinkProbe::family(link), Family::SinglePhase);

    script->replies = three->replies;
    {
        QWriteLocker l(&ThreePhUPS.lock);
        ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].SetValue(5);
    }
    script->sent.clear();
    setLink("/dev/ttyUPS", 2);
    link.threadTimer();
    QCOMPARE(LinkProbe::family(link), Family::ThreePhase);
    QCOMPARE(LinkProbe::activeMode(link), 2);
    QCOMPARE(frames(script->sent), QStringList{"G1"});
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].GetValue(), 0.0f);
    QVERIFY(!ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].isAvailable());
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::BatteryVoltage].GetValue(), 220.0f);
    // Communicating at Q1, the mains status; the voltages come with G3, the
    // step after, and are not available until then.
    QCOMPARE(threeState(), int(ComConnecting));
    link.threadTimer(); // G2
    link.threadTimer(); // Q1
    QCOMPARE(threeState(), int(ComOk));
    QVERIFY(!ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].isAvailable());
    link.threadTimer(); // G3
    QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].GetValue(), 220.0f);
    QVERIFY(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].isAvailable());
}

void TestLinkCycle::backOnStatusOrFirstReadings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("lostFirst");      // false: the UPS is silent from the start
    QTest::addColumn<int>("silentTicks");     // ticks after the loss (or the start) without an answer
    QTest::addColumn<QStringList>("untilUp"); // the frames from the first answer to the state 2

    // After a loss the cycle starts again at step 0, and a UPS that is still
    // silent is lost again at step 2, so it comes back at one of steps 0 to 2.
    // Bug: a link back at F or I counted as communicating with the readings
    // cleared by the loss, and rows of 0.0 V were logged until the next Q1.
    QTest::newRow("single-phase, back at Q1") << 1 << true << 0 << QStringList{"Q1"};
    QTest::newRow("single-phase, back at F") << 1 << true << 1 << QStringList{"F", "I", "Q1"};
    QTest::newRow("single-phase, back at I") << 1 << true << 2 << QStringList{"I", "Q1"};
    QTest::newRow("single-phase, first answer at F after the start") << 1 << false << 1 << QStringList{"F", "I", "Q1"};
    // Three-phase: at the first Q1, the one reply that says what the mains
    // do; readings that have not come yet are unavailable, never 0.
    // Bug: the link counted as communicating only once G1 and G3 were both
    // in, and a UPS that left G3 unanswered was never protected.
    // Bug: a link back at G2 was taken as up while Q1, the mains status, was
    // still missing, and decided on the Q1 bits from before the loss.
    QTest::newRow("three-phase, back at G1") << 2 << true << 0 << QStringList{"G1", "G2", "Q1"};
    QTest::newRow("three-phase, back at G2") << 2 << true << 1 << QStringList{"G2", "Q1"};
    QTest::newRow("three-phase, back at Q1") << 2 << true << 2 << QStringList{"Q1"};
    QTest::newRow("three-phase, first answer at G1 after the start")
        << 2 << false << 0 << QStringList{"G1", "G2", "Q1"};
    QTest::newRow("three-phase, first answer at G2 after the start") << 2 << false << 1 << QStringList{"G2", "Q1"};
}

void TestLinkCycle::backOnStatusOrFirstReadings()
{
    QFETCH(int, mode);
    QFETCH(bool, lostFirst);
    QFETCH(int, silentTicks);
    QFETCH(QStringList, untilUp);

    auto script = mode == ModeSinglePhaseSerial ? singlePhaseUps() : threePhaseUps();
    const auto replies = script->replies;
    setLink("/dev/ttyUPS", mode);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto state = [mode] { return mode == ModeSinglePhaseSerial ? singleState() : threeState(); };
    // Two of the readings a row holds: single-phase both from Q1,
    // three-phase the voltages from G3 and the battery from G1.
    const auto inputVoltage = [mode] {
        QReadLocker l(mode == ModeSinglePhaseSerial ? &SinglePhUPS.lock : &ThreePhUPS.lock);
        return mode == ModeSinglePhaseSerial ? SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage]
                                             : ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR];
    };
    const auto batteryVoltage = [mode] {
        QReadLocker l(mode == ModeSinglePhaseSerial ? &SinglePhUPS.lock : &ThreePhUPS.lock);
        return mode == ModeSinglePhaseSerial ? SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage]
                                             : ThreePhUPS.analog[ThreePhaseAnalog::BatteryVoltage];
    };
    int expectedState = ComConnecting;
    if (lostFirst) {
        for (int i = 0; i < 6; ++i)
            link.threadTimer();
        QCOMPARE(state(), int(ComOk));
        script->replies.clear();
        while (state() != ComLost)
            link.threadTimer();
        QCOMPARE(inputVoltage().GetValue(), 0.0f);
        QVERIFY(!inputVoltage().isAvailable());
        expectedState = ComLost;
    } else {
        script->replies.clear();
    }
    QCOMPARE(takeEvents(), lostFirst ? (QList<int>{EventCode::UpsConnected, EventCode::UpsUnconnected}) : QList<int>{});
    for (int i = 0; i < silentTicks; ++i)
        link.threadTimer();

    script->replies = replies;
    script->sent.clear();
    for (int i = 0; i < untilUp.size(); ++i) {
        QCOMPARE(state(), expectedState);
        link.threadTimer();
        QCOMPARE(LinkProbe::failCount(link), 0);
    }
    QCOMPARE(frames(script->sent), untilUp);
    QCOMPARE(state(), int(ComOk));
    if (mode == ModeSinglePhaseSerial) {
        QCOMPARE(inputVoltage().GetValue(), 230.0f);
        QVERIFY(batteryVoltage().GetValue() > 0);
    } else {
        QVERIFY(!inputVoltage().isAvailable());
        QCOMPARE(batteryVoltage().isAvailable(), untilUp.contains("G1"));
    }
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
}

void TestLinkCycle::onlyWhatIsNotStatusIsLost_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("unanswered");
    QTest::addColumn<int>("ticksUntilLost");
    QTest::addColumn<QList<int>>("events");

    // Bug: every good reply reset the failure count, so a UPS that answered
    // only its ratings and identity was never lost.
    QTest::newRow("single-phase, Q1 unanswered")
        << 1 << QStringList{"Q1"} << 5 << QList<int>{EventCode::UpsUnconnected};
    // Three-phase: Q1 alone says what the mains do, three of its polls.
    QTest::newRow("three-phase, G2 and Q1 unanswered")
        << 2 << QStringList{"G2", "Q1"} << 15 << QList<int>{EventCode::UpsUnconnected};
    // Bug: G2 kept a link up whose Q1 never came, and its mains failure was
    // never seen.
    QTest::newRow("three-phase, Q1 unanswered")
        << 2 << QStringList{"Q1"} << 15 << QList<int>{EventCode::UpsUnconnected};
    QTest::newRow("three-phase, only the status answered: never lost")
        << 2 << QStringList{"G1", "G3", "GF", "I"} << -1 << QList<int>{EventCode::UpsConnected};
    QTest::newRow("three-phase, only G2 answered: lost")
        << 2 << QStringList{"G1", "Q1", "G3", "GF", "I"} << 5 << QList<int>{EventCode::UpsUnconnected};
    QTest::newRow("three-phase, only Q1 answered: never lost")
        << 2 << QStringList{"G1", "G2", "G3", "GF", "I"} << -1 << QList<int>{EventCode::UpsConnected};
    QTest::newRow("three-phase, silent: lost after three steps")
        << 2 << QStringList{"G1", "G2", "Q1", "G3", "GF", "I"} << 3 << QList<int>{EventCode::UpsUnconnected};
}

void TestLinkCycle::onlyWhatIsNotStatusIsLost()
{
    QFETCH(int, mode);
    QFETCH(QStringList, unanswered);
    QFETCH(int, ticksUntilLost);
    QFETCH(QList<int>, events);

    auto script = mode == ModeSinglePhaseSerial ? singlePhaseUps() : threePhaseUps();
    for (const QString& c : unanswered)
        script->replies.remove(c.toLatin1() + '\r');
    setLink("/dev/ttyUPS", mode);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto state = [mode] { return mode == ModeSinglePhaseSerial ? singleState() : threeState(); };
    int lostAt = -1;
    for (int tick = 1; tick <= 24; ++tick) {
        link.threadTimer();
        if (lostAt < 0 && state() == ComLost)
            lostAt = tick;
    }
    QCOMPARE(lostAt, ticksUntilLost);
    // Lost for good: a reply that carries no status does not bring it back
    // each cycle, to be lost again.
    QCOMPARE(takeEvents(), events);
    QCOMPARE(state(), ticksUntilLost < 0 ? int(ComOk) : int(ComLost));
}

void TestLinkCycle::staleRepliesAreUnavailable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stops");    // the reply that stops coming
    QTest::addColumn<int>("slot");         // one of its readings
    QTest::addColumn<int>("otherSlot");    // a reading of another reply
    QTest::addColumn<unsigned>("missing"); // what the record names

    QTest::newRow("three-phase G3") << 2 << "G3" << int(ThreePhaseAnalog::OutputVoltageR)
                                    << int(ThreePhaseAnalog::BatteryVoltage) << unsigned(MissingReply::ThreePhaseG3);
    QTest::newRow("three-phase G1") << 2 << "G1" << int(ThreePhaseAnalog::BatteryVoltage)
                                    << int(ThreePhaseAnalog::LoadR) << unsigned(MissingReply::ThreePhaseG1);
}

// Bug: G3 answered, then stopped, and for two minutes the rows and views
// kept its last 220.0 V and 30 % as live readings.
void TestLinkCycle::staleRepliesAreUnavailable()
{
    QFETCH(int, mode);
    QFETCH(QString, stops);
    QFETCH(int, slot);
    QFETCH(int, otherSlot);
    QFETCH(unsigned, missing);

    auto script = threePhaseUps();
    setLink("/dev/ttyUPS", mode);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto cell = [](int k) {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.analog[k];
    };
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QVERIFY(cell(slot).isAvailable());
    script->replies.remove(stops.toLatin1() + '\r');
    // Answered in the last cycle, it stays through this one ...
    for (int i = 0; i < 5; ++i) {
        link.threadTimer();
        QVERIFY(cell(slot).isAvailable());
    }
    // ... and is gone as the next one starts, whatever else comes.
    link.threadTimer();
    QVERIFY(!cell(slot).isAvailable());
    QCOMPARE(ThreePhUPS.missingReplies, missing);
    for (int i = 0; i < 12; ++i) {
        link.threadTimer();
        QVERIFY(!cell(slot).isAvailable());
        QVERIFY(cell(otherSlot).isAvailable());
    }
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});

    script->replies = threePhaseUps()->replies;
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QVERIFY(cell(slot).isAvailable());
    QCOMPARE(ThreePhUPS.missingReplies, 0u);
}

void TestLinkCycle::lowBatteryOfAStoppedReplyDoesNotStay()
{
    // Bug: the battery-low bit of the last Q1 stayed in the merge with G2's,
    // so a UPS whose Q1 stopped kept reporting a low battery for ever.
    auto script = threePhaseUps();
    script->replies["Q1\r"] = "(220.0 220.0 220.0 030 50.0 2.25 25.0 01000000\r";
    setLink("/dev/ttyUPS", ModeThreePhaseSerial);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto lowBattery = [] {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.status[ThreePhaseStatus::LowBattery];
    };
    for (int i = 0; i < 12; ++i)
        link.threadTimer();
    QCOMPARE(lowBattery().value, short(1));
    script->replies.remove("Q1\r");
    for (int i = 0; i < 18; ++i)
        link.threadTimer();
    // G2 still answers, and says the battery is not low.
    QVERIFY(!lowBattery().stale);
    QCOMPARE(lowBattery().value, short(0));
}

void TestLinkCycle::lowBatteryFollowsTheFreshReplyAtOnce()
{
    // Bug: G2 said the battery was low and stopped; its bit left the merge,
    // but the status kept 1 for three more ticks while Q1 said 0.
    auto script = threePhaseUps();
    script->replies["G2\r"] = "!00010011 00001111 00000000\r";
    setLink("/dev/ttyUPS", ModeThreePhaseSerial);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto lowBattery = [] {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.status[ThreePhaseStatus::LowBattery];
    };
    const auto missing = [] {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.missingReplies;
    };
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QCOMPARE(lowBattery().value, short(1));
    script->replies.remove("G2\r");
    int ticks = 0;
    while (!(missing() & MissingReply::ThreePhaseG2) && ticks < 24) {
        link.threadTimer();
        ++ticks;
    }
    QVERIFY(missing() & MissingReply::ThreePhaseG2);
    // The tick G2 went missing: Q1 is fresh and says the battery is not low.
    QVERIFY(lowBattery().isKnown());
    QCOMPARE(lowBattery().value, short(0));
    QCOMPARE(threeState(), int(ComOk));
}

void TestLinkCycle::mainsReplyStops()
{
    // Bug: Q1 stopped while G2 went on answering; the link stayed
    // communicating on the last Q1 bits, and the mains failure G2 then
    // reported started no countdown.
    auto script = threePhaseUps();
    setLink("/dev/ttyUPS", ModeThreePhaseSerial);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto cell = [](int slot) {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.status[slot];
    };
    const auto missing = [] {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.missingReplies;
    };
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});

    script->replies.remove("Q1\r");
    // Stale as the cycle after the one it missed ends: lost then.
    int lostAfter = -1;
    for (int tick = 1; tick <= 12 && lostAfter < 0; ++tick) {
        link.threadTimer();
        if (threeState() == ComLost)
            lostAfter = tick;
    }
    QCOMPARE(lostAfter, 6);
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsUnconnected});
    QVERIFY(!cell(ThreePhaseStatus::UtilityFail).isKnown());

    // G2 goes on answering: its own status is fresh and raises its events,
    // the link stays lost, and the status bar is told what is missing.
    script->replies["G2\r"] = "!00000111 00001111 00000000\r"; // on backup
    for (int i = 0; i < 18; ++i)
        link.threadTimer();
    QCOMPARE(threeState(), int(ComLost));
    QVERIFY(cell(ThreePhaseStatus::OnBackup).isKnown());
    QCOMPARE(cell(ThreePhaseStatus::OnBackup).value, short(1));
    QVERIFY(!cell(ThreePhaseStatus::UtilityFail).isKnown());
    QCOMPARE(missing(), unsigned(MissingReply::ThreePhaseQ1));
    QCOMPARE(takeEvents(), QList<int>{25});

    // A fresh Q1 brings the link back.
    script->replies = threePhaseUps()->replies;
    script->replies["G2\r"] = "!00000111 00001111 00000000\r";
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(missing(), 0u);
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
}

void TestLinkCycle::everyStatusIsStaleAfterALoss()
{
    // Bug: after a lost link the Q1 bits stayed known until Q1 was asked
    // again, and a link that came back through G2 decided on them.
    auto script = threePhaseUps();
    script->replies["Q1\r"] = "(220.0 220.0 220.0 030 50.0 2.25 25.0 10000000\r";
    setLink("/dev/ttyUPS", ModeThreePhaseSerial);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    const auto known = [] {
        QReadLocker l(&ThreePhUPS.lock);
        QList<int> cells;
        for (int i = 0; i < ThreePhaseStatus::Count; ++i) {
            if (ThreePhUPS.status[i].isKnown())
                cells << i;
        }
        return cells;
    };
    for (int i = 0; i < 6; ++i)
        link.threadTimer();
    QVERIFY(known().contains(ThreePhaseStatus::UtilityFail));
    const auto replies = script->replies;
    script->replies.clear();
    while (threeState() != ComLost)
        link.threadTimer();
    QCOMPARE(known(), QList<int>{});
    takeEvents();

    // Back through G1 and G2: only what G2 says is known until Q1 answers.
    script->replies = replies;
    link.threadTimer(); // G1
    link.threadTimer(); // G2
    QVERIFY(!known().contains(ThreePhaseStatus::UtilityFail));
    QVERIFY(known().contains(ThreePhaseStatus::OnBackup));
    QCOMPARE(threeState(), int(ComLost));
    link.threadTimer(); // Q1
    QVERIFY(known().contains(ThreePhaseStatus::UtilityFail));
    QCOMPARE(threeState(), int(ComOk));
    // The mains were out before the loss and still are: no event of it again.
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
}

void TestLinkCycle::unknownModeCountsFailuresWithoutEvents()
{
    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 9);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    QCOMPARE(LinkProbe::family(link), Family::None);
    // Nothing opened, and no record of a family it does not have says so.
    QCOMPARE(singleState(), int(ComConnecting));
    QCOMPARE(threeState(), int(ComConnecting));
    for (int i = 0; i < 3; ++i)
        link.threadTimer();
    QCOMPARE(LinkProbe::pollIndex(link), 0);
    QCOMPARE(LinkProbe::failCount(link), 0);
    QCOMPARE(takeEvents(), QList<int>{});
    QVERIFY(script->sent.isEmpty());
}

void TestLinkCycle::firstReplyOnBatteryWithLowBattery()
{
    auto script = singlePhaseUps();
    script->replies["Q1\r"] = q1WithStatus("11000000");
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer();
    const QList<int> expected{EventCode::SinglePhaseUtilityFail, 13, EventCode::UpsConnected};
    const QList<QList<AlarmInfo>*> queues{&AlarmInfoDbSaveQueue, &AlarmInfoMailQueue, &sms.alarmQueue,
                                          &AlarmInfoDeskShowQueue};
    for (const QList<AlarmInfo>* queue : queues) {
        QList<int> codes;
        for (const AlarmInfo& a : *queue)
            codes << a.code;
        QCOMPARE(codes, expected);
    }
}

void TestLinkCycle::statusEvents_data()
{
    QTest::addColumn<QByteArray>("before"); // status bits 7..0 of the first reply
    QTest::addColumn<QByteArray>("after");  // ... and of the next
    QTest::addColumn<QList<int>>("codes");  // of the second reply's batch
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("flags");

    QTest::newRow("mains failure") << QByteArray("00000000") << QByteArray("10000000") << QList<int>{15}
                                   << QList<int>{2} << QList<int>{1};
    QTest::newRow("mains return") << QByteArray("10000000") << QByteArray("00000000") << QList<int>{14} << QList<int>{2}
                                  << QList<int>{0};
    QTest::newRow("battery low") << QByteArray("10000000") << QByteArray("11000000") << QList<int>{13} << QList<int>{3}
                                 << QList<int>{1};
    QTest::newRow("UPS fault") << QByteArray("00000000") << QByteArray("00010000") << QList<int>{9} << QList<int>{6}
                               << QList<int>{1};
    QTest::newRow("fault cleared") << QByteArray("00010000") << QByteArray("00000000") << QList<int>{8} << QList<int>{6}
                                   << QList<int>{0};
    QTest::newRow("bypass, test and shutdown at once")
        << QByteArray("00000000") << QByteArray("00100110") << QList<int>{11, 5, 3} << QList<int>{1, 1, 1}
        << QList<int>{-1, -1, -1};
    QTest::newRow("beeper alone") << QByteArray("00000000") << QByteArray("00000001") << QList<int>{} << QList<int>{}
                                  << QList<int>{};
    QTest::newRow("UPS type alone") << QByteArray("00001000") << QByteArray("00000000") << QList<int>{} << QList<int>{}
                                    << QList<int>{};
    QTest::newRow("no change") << QByteArray("10000000") << QByteArray("10000000") << QList<int>{} << QList<int>{}
                               << QList<int>{};
}

void TestLinkCycle::statusEvents()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, flags);

    auto script = singlePhaseUps();
    script->replies["Q1\r"] = q1WithStatus(before.constData());
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer();
    clearQueues();

    LinkProbe::pollIndex(link) = 3; // a Q1 step
    script->replies["Q1\r"] = q1WithStatus(after.constData());
    link.threadTimer();

    const QList<QList<AlarmInfo>*> queues{&AlarmInfoDbSaveQueue, &AlarmInfoMailQueue, &sms.alarmQueue,
                                          &AlarmInfoDeskShowQueue};
    for (const QList<AlarmInfo>* queue : queues) {
        QList<int> gotCodes, gotKinds, gotFlags;
        for (const AlarmInfo& a : *queue) {
            gotCodes << a.code;
            gotKinds << a.kind;
            gotFlags << a.flag;
        }
        QCOMPARE(gotCodes, codes);
        QCOMPARE(gotKinds, kinds);
        QCOMPARE(gotFlags, flags);
    }
}

void TestLinkCycle::threePhaseStatusEvents_data()
{
    QTest::addColumn<QByteArray>("q1Bits");
    QTest::addColumn<QByteArray>("g2");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("kinds");

    // The first G2 of a healthy unit raises nothing; then the reply of the row.
    QTest::newRow("healthy") << QByteArray("00000000") << QByteArray("!00000011 00001111 00000000\r") << QList<int>{}
                             << QList<int>{};
    QTest::newRow("utility fail bit") << QByteArray("10000000") << QByteArray("!00000011 00001111 00000000\r")
                                      << QList<int>{59} << QList<int>{4};
    QTest::newRow("bypass or boost bit never raises")
        << QByteArray("00100000") << QByteArray("!00000011 00001111 00000000\r") << QList<int>{} << QList<int>{};
    QTest::newRow("low battery from Q1 reaches status 4")
        << QByteArray("01000000") << QByteArray("!00000011 00001111 00000000\r") << QList<int>{29} << QList<int>{5};
    QTest::newRow("rectifier rotation error and a fault")
        << QByteArray("00000000") << QByteArray("!01000011 00001111 00000001\r") << QList<int>{45, 33}
        << QList<int>{6, 4};
    QTest::newRow("rectifier stops") << QByteArray("00000000") << QByteArray("!00000010 00001111 00000000\r")
                                     << QList<int>{20} << QList<int>{1};
}

void TestLinkCycle::threePhaseStatusEvents()
{
    QFETCH(QByteArray, q1Bits);
    QFETCH(QByteArray, g2);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, kinds);

    auto script = threePhaseUps();
    setLink("/dev/ttyUPS", 2);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer(); // G1
    link.threadTimer(); // G2, healthy
    link.threadTimer(); // Q1
    link.threadTimer(); // G3
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});

    QByteArray q1 = script->replies["Q1\r"];
    q1.replace(38, 8, q1Bits);
    script->replies["Q1\r"] = q1;
    script->replies["G2\r"] = g2;
    // Each status comes with the reply that carries it: Q1 first, then G2.
    clearQueues();
    LinkProbe::pollIndex(link) = 2;
    link.threadTimer(); // Q1
    LinkProbe::pollIndex(link) = 1;
    link.threadTimer(); // G2
    QList<int> gotCodes, gotKinds;
    for (const AlarmInfo& a : AlarmInfoDeskShowQueue) {
        gotCodes << a.code;
        gotKinds << a.kind;
        QCOMPARE(a.flag, a.kind == AlarmKind::Plain ? -1 : (a.code % 2));
    }
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotKinds, kinds);
}

void TestLinkCycle::threePhaseStateComesFromItsOwnSteps()
{
    // Q1 answers, nothing else: it carries the mains status, so the link is
    // up and stays up, and the record names every other reply as missing.
    auto script = std::make_shared<ReplayScript>();
    script->replies["Q1\r"] = threePhaseUps()->replies["Q1\r"];
    setLink("/dev/ttyUPS", 2);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer(); // G1 fails
    link.threadTimer(); // G2 fails
    QCOMPARE(threeState(), int(ComConnecting));
    link.threadTimer(); // Q1 succeeds
    QCOMPARE(LinkProbe::failCount(link), 0);
    QCOMPARE(threeState(), int(ComOk));
    for (int i = 0; i < 12; ++i)
        link.threadTimer();
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(takeEvents(), QList<int>{EventCode::UpsConnected});
    QCOMPARE(ThreePhUPS.missingReplies,
             unsigned(MissingReply::ThreePhaseG1 | MissingReply::ThreePhaseG2 | MissingReply::ThreePhaseG3 |
                      MissingReply::ThreePhaseGF | MissingReply::ThreePhaseI));
    for (int k = 0; k < ThreePhaseAnalog::Count; ++k)
        QVERIFY(!ThreePhUPS.analog[k].isAvailable());
}

QTEST_GUILESS_MAIN(TestLinkCycle)
#include "test_linkcycle.moc"

// A window off the screen draws its curves from what the link left after
// each tick: the readings of the family it polls, as stored, and whether it
// communicated. A change of either wakes the window, for its tray icon;
// a tick that changes neither does not.
void TestLinkCycle::everyTickLeavesACurveSample()
{
    int wakes = 0;
    CurveRecord::setWaker([&wakes] { ++wakes; });
    auto script = singlePhaseUps();
    setLink("/dev/ttyUPS", 1);
    serial link(std::make_unique<ReplayDevices>(script));
    LinkProbe::startLink(link);
    link.threadTimer(); // Q1
    CurveRecord::Sample s = newestSample();
    QCOMPARE(s.family, Family::SinglePhase);
    QVERIFY(s.communicating);
    for (int i = 0; i < CurveRecord::SinglePhaseSlotCount; ++i)
        QCOMPARE(s.values[i], SinglePhUPS.analog[CurveRecord::SinglePhaseSlots[i]].GetValue());
    QCOMPARE(s.values[0], 230.0f);
    link.threadTimer(); // F
    link.threadTimer(); // I
    QCOMPARE(wakes, 1);

    script->replies.clear();
    for (int i = 0; i < 3; ++i)
        link.threadTimer();
    QVERIFY(!newestSample().communicating);
    QCOMPARE(wakes, 2);

    script->replies = threePhaseUps()->replies;
    setLink("/dev/ttyUPS", 2);
    for (int i = 0; i < 4; ++i) // G1, G2, Q1, G3
        link.threadTimer();
    s = newestSample();
    QCOMPARE(s.family, Family::ThreePhase);
    QVERIFY(s.communicating);
    for (int i = 0; i < CurveRecord::ThreePhaseSlotCount; ++i)
        QCOMPARE(s.values[i], ThreePhUPS.analog[CurveRecord::ThreePhaseSlots[i]].GetValue());
    QCOMPARE(s.values[0], 220.0f);
    // Another family, not yet communicating at G1 and G2, then communicating
    // at its first Q1: two changes.
    QCOMPARE(wakes, 4);
    QCOMPARE(CurveRecord::since(0).size(), 10);
    CurveRecord::setWaker(nullptr);
}
