// A scheduled self-test travels the whole way: the logging thread's tick
// queues it at its minute, the link thread's tick sends it to the UPS
// simulator on a pseudo-terminal.

#include "schedulefixtures.h"
#include "schedulerun.h"
#include "testsupport.h"
#include "upssimclient.h"

#include "comm/serial.h"
#include "core/debugstore.h"
#include "linkprobe.h"
#include "log/data_thread.h"
#include "power/schedulemodel.h"

#include <QTest>

class TestScheduleUps : public QObject
{
    Q_OBJECT

private slots:
    void scheduledCommandReachesTheUpsAtItsMinute_data();
    void scheduledCommandReachesTheUpsAtItsMinute();
};

void TestScheduleUps::scheduledCommandReachesTheUpsAtItsMinute_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("startup"); // a start-up planned after it, or empty
    QTest::addColumn<bool>("offOutput");
    QTest::addColumn<bool>("shutDownOs");
    QTest::addColumn<QString>("frame"); // empty: nothing reaches the UPS
    QTest::addColumn<int>("osShutdowns");

    QTest::newRow("test for N minutes") << 4 << 2 << QString() << true << true << "T02" << 0;
    QTest::newRow("ten-second test") << 3 << 0 << QString() << true << true << "T" << 0;
    QTest::newRow("test until battery low") << 2 << 0 << QString() << true << true << "TL" << 0;
    QTest::newRow("shutdown with restore, UPS and OS")
        << 1 << 0 << at("2026-12-16 18:31") << true << true << "S01R0509" << 1;
    QTest::newRow("shutdown, UPS only") << 1 << 0 << QString() << true << false << "S01" << 0;
    QTest::newRow("shutdown, OS only") << 1 << 0 << QString() << false << true << QString() << 1;
}

void TestScheduleUps::scheduledCommandReachesTheUpsAtItsMinute()
{
    QFETCH(int, task);
    QFETCH(int, minutes);
    QFETCH(QString, startup);
    QFETCH(bool, offOutput);
    QFETCH(bool, shutDownOs);
    QFETCH(QString, frame);
    QFETCH(int, osShutdowns);

    TestAppDir app;
    resetScheduleStep();
    clearShutdownStandInCalls();
    UpsSimClient sim;
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    watchSimulator(sim.portName(), offOutput, shutDownOs);
    QVERIFY(DebugStore::create());

    // Seen at 10:00:50, the action is planned for the next minute.
    AppClock::pin(moment("2026-12-16 10:00", 50));
    Schedule planned;
    planned.specialSchedules = {specialEntry(task, 0, at("2026-12-16 10:01"), minutes)};
    if (!startup.isEmpty())
        planned.specialSchedules.append(specialEntry(0, 0, startup));
    ScanLink(true, planned);
    putInForce(planned);

    data_thread logger;
    logger.creat_path();
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));

    // The logging thread ticks every second, the link every other second,
    // as their timers do. Before 10:01 the link only polls.
    int linkTicks = 0;
    int linkTicksBefore = 0;
    for (int second = 50; second <= 70; ++second) {
        logger.threadTimer();
        if (second % 2 == 0) {
            ++linkTicks;
            if (second < 60)
                ++linkTicksBefore;
            link.threadTimer();
        }
        AppClock::advance(1000);
    }

    // One frame per link tick, but for a command that sends nothing.
    const int expectedFrames = frame.isEmpty() ? linkTicks - 1 : linkTicks;
    QTRY_COMPARE_WITH_TIMEOUT(sim.frames().size(), expectedFrames, 10000);
    const QStringList frames = sim.frames();
    if (frame.isEmpty()) {
        for (const QString& f : frames)
            QVERIFY2(!f.startsWith(QLatin1Char('S')) && !f.startsWith(QLatin1Char('T')), qPrintable(f));
    } else {
        QCOMPARE(frames.count(frame), 1);
        // Sent by the first link tick of 10:01.
        QCOMPARE(frames.indexOf(frame), linkTicksBefore);
    }
    QCOMPARE(shutdownStandInCalls(), osShutdowns);

    const Schedule after = scheduleInForce();
    QCOMPARE(after.NextSD_Time, QString());
    QCOMPARE(after.NextST_Time, QString());

    DebugStore::remove();
    sim.stop();
    AppClock::release();
}

QTEST_GUILESS_MAIN(TestScheduleUps)
#include "test_scheduleups.moc"
