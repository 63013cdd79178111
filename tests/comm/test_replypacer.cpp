// The reply pacing of the serial link, on a real pseudo-terminal against the
// UPS simulator: what it takes as a reply, and what it learns of the UPS's pace.

#include "comm/linktransport.h"
#include "comm/replypacer.h"

#include "upssimclient.h"

#include <QTest>

namespace {

const QByteArray Q1Reply = "(230.0 230.0 230.0 020 50.0 27.4 25.0 00000000\r";

} // namespace

class TestReplyPacer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replyIsTakenWhole_data();
    void replyIsTakenWhole();
    void paceIsLearntAndFollowedAgainWhenLate();
    void learntPaceStillRefusesLongerReply_data();
    void learntPaceStillRefusesLongerReply();
    void forgetStartsOver();

private:
    // Writes Q1 and reads its reply through `pacer`.
    QByteArray askQ1(ReplyPacer& pacer);

    UpsSimClient sim;
    std::unique_ptr<SerialLine> line;
};

void TestReplyPacer::init()
{
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY(sim.command("reply Q1 " + QString::fromLatin1(Q1Reply.chopped(1))));
    line = systemLinkDevices()->newSerialLine();
    QVERIFY(line->open(sim.portName()));
}

void TestReplyPacer::cleanup()
{
    if (line)
        line->close();
    line.reset();
    sim.stop();
}

QByteArray TestReplyPacer::askQ1(ReplyPacer& pacer)
{
    line->discardInput();
    if (line->write("Q1\r") != 3)
        return "write failed";
    QByteArray reply;
    pacer.read(*line, int(Q1Reply.size()), &reply);
    return reply;
}

void TestReplyPacer::replyIsTakenWhole_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QByteArray>("expected"); // empty: nothing taken

    QTest::newRow("at once") << QStringList{} << Q1Reply;
    QTest::newRow("byte by byte at line speed") << QStringList{"pace on"} << Q1Reply;
    QTest::newRow("200 ms late") << QStringList{"delay 200"} << Q1Reply;
    // A byte more is a longer reply, taken as it came for the caller to refuse.
    QTest::newRow("one byte longer") << QStringList{"long on"} << QByteArray(Q1Reply).insert(46, 'x');
    QTest::newRow("one byte longer, byte by byte")
        << QStringList{"long on", "pace on"} << QByteArray(Q1Reply).insert(46, 'x');
    QTest::newRow("one byte short") << QStringList{"short on"} << QByteArray();
    QTest::newRow("silent") << QStringList{"silent on"} << QByteArray();
    QTest::newRow("later than the checks last") << QStringList{"delay 800"} << QByteArray();
}

void TestReplyPacer::replyIsTakenWhole()
{
    QFETCH(QStringList, commands);
    QFETCH(QByteArray, expected);

    for (const QString& c : commands)
        QVERIFY(sim.command(c));
    ReplyPacer pacer;
    const QByteArray got = askQ1(pacer);
    if (expected.size() == Q1Reply.size() + 1) {
        // The simulator's extra byte is its own; the length is what counts.
        QCOMPARE(got.size(), expected.size());
        QVERIFY(got.startsWith(Q1Reply.left(46)));
    } else {
        QCOMPARE(got, expected);
    }
    // Only a whole reply teaches the pace.
    QCOMPARE(pacer.timing(int(Q1Reply.size())).wholeMs >= 0, got == Q1Reply);
}

void TestReplyPacer::paceIsLearntAndFollowedAgainWhenLate()
{
    ReplyPacer pacer;
    QCOMPARE(askQ1(pacer), Q1Reply);
    const ReplyPacer::Timing learnt = pacer.timing(int(Q1Reply.size()));
    QVERIFY(learnt.wholeMs >= 0);
    QVERIFY(learnt.wholeMs < 200);
    QCOMPARE(learnt.looks, 0);

    // At the learnt pace: looked at once, nothing new learnt.
    QCOMPARE(askQ1(pacer), Q1Reply);
    QCOMPARE(pacer.timing(int(Q1Reply.size())).looks, 1);

    // Late by more than the margin: followed as it comes, and its new pace learnt.
    QVERIFY(sim.command("delay 250"));
    QCOMPARE(askQ1(pacer), Q1Reply);
    const ReplyPacer::Timing later = pacer.timing(int(Q1Reply.size()));
    QCOMPARE(later.looks, 0);
    QVERIFY2(later.wholeMs >= 250, qPrintable(QString::number(later.wholeMs)));
    QCOMPARE(askQ1(pacer), Q1Reply);
    QCOMPARE(pacer.timing(int(Q1Reply.size())).looks, 1);
}

void TestReplyPacer::learntPaceStillRefusesLongerReply_data()
{
    QTest::addColumn<bool>("byteByByte");
    QTest::newRow("at once") << false;
    QTest::newRow("byte by byte at line speed") << true;
}

void TestReplyPacer::learntPaceStillRefusesLongerReply()
{
    QFETCH(bool, byteByByte);

    if (byteByByte)
        QVERIFY(sim.command("pace on"));
    ReplyPacer pacer;
    QCOMPARE(askQ1(pacer), Q1Reply);
    // Bug: once the pace was learnt, the 48th byte came after the look and
    // the first 47 were taken as the reply.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(sim.command("long on"));
        QCOMPARE(askQ1(pacer).size(), Q1Reply.size() + 1);
        QVERIFY(sim.command("long off"));
        QCOMPARE(askQ1(pacer), Q1Reply);
    }
}

void TestReplyPacer::forgetStartsOver()
{
    ReplyPacer pacer;
    QCOMPARE(askQ1(pacer), Q1Reply);
    QVERIFY(pacer.timing(int(Q1Reply.size())).wholeMs >= 0);
    pacer.forget();
    QCOMPARE(pacer.timing(int(Q1Reply.size())).wholeMs, qint64(-1));
    QCOMPARE(askQ1(pacer), Q1Reply);
    QVERIFY(pacer.timing(int(Q1Reply.size())).wholeMs >= 0);
}

QTEST_GUILESS_MAIN(TestReplyPacer)
#include "test_replypacer.moc"
