// The road of one event on a real link: the UPS simulator on a
// pseudo-terminal, the link thread polling it and the logging thread
// writing the month's event file. Once with both ticks driven by hand, once
// with both threads really running.

#include "logtestutil.h"
#include "testsupport.h"
#include "upssimclient.h"

#include "comm/serial.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "linkprobe.h"
#include "log/data_thread.h"

#include <QTest>

using namespace LogTest;

namespace {

// The program clock stays on 2026-12-16 (see init()).
QString eventFile()
{
    return path.alarmLogDir + QStringLiteral("/SphUPSAlarm202612.db");
}

QList<int> loggedCodes()
{
    QList<int> codes;
    for (const QString& c : column(eventFile(), QStringLiteral("select AlarmString from data order by rowid")))
        codes.append(c.toInt());
    return codes;
}

int utilityBit()
{
    QReadLocker l(&SinglePhUPS.lock);
    return SinglePhUPS.status[SinglePhaseStatus::UtilityFail].GetValue();
}

int comState()
{
    QReadLocker l(&SinglePhUPS.lock);
    return SinglePhUPS.GetComState();
}

void useSimulator(const UpsSimClient& sim, int mode = ModeSinglePhaseSerial)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.ComName = sim.portName();
    Com_Set.DeviceComMode = mode;
}

int comStateOf(int mode)
{
    if (mode == ModeSinglePhaseSerial)
        return comState();
    QReadLocker l(&ThreePhUPS.lock);
    return ThreePhUPS.GetComState();
}

} // namespace

class TestLogRoad : public QObject
{
    Q_OBJECT

private slots:
    // A fixed month and day, so the files are known whatever the hour.
    void init() { AppClock::pin(QDateTime(QDate(2026, 12, 16), QTime(8, 0, 0))); }
    void cleanup() { AppClock::release(); }

    // Each row switches the utility-fail bit in turn from what the row
    // before left.
    void utilityBitByHand_data()
    {
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("utility fails") << QList<int>{1} << QList<int>{15};
        QTest::newRow("utility fails and returns") << QList<int>{1, 0} << QList<int>{15, 14};
        QTest::newRow("fails twice") << QList<int>{1, 0, 1} << QList<int>{15, 14, 15};
    }
    void utilityBitByHand()
    {
        QFETCH(QList<int>, bits);
        QFETCH(QList<int>, codes);
        TestAppDir app;
        UpsSimClient sim;
        QString error;
        QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
        useSimulator(sim);
        serial link;
        LinkProbe::startLink(link);
        data_thread logger;
        for (int i = 0; i < 6 && comState() != ComOk; ++i)
            link.threadTimer();
        QCOMPARE(comState(), int(ComOk));
        logger.threadTimer();
        QCOMPARE(queuedEvents(), 0);
        const QList<int> before = loggedCodes();

        QList<int> expected = before;
        for (int k = 0; k < bits.size(); ++k) {
            QVERIFY(sim.command(QStringLiteral("bit 7 %1").arg(bits[k])));
            // The single-phase cycle asks Q1 at steps 0, 3, 4 and 5, so the
            // change is read within three ticks, whatever the step.
            int ticks = 0;
            while (utilityBit() != bits[k] && ticks < 6) {
                link.threadTimer();
                ++ticks;
            }
            QCOMPARE(utilityBit(), bits[k]);
            QVERIFY2(ticks <= 3, qPrintable(QString::number(ticks)));
            QCOMPARE(loggedCodes(), expected);
            // The next logging tick writes it.
            AppClock::advance(1000);
            logger.threadTimer();
            expected.append(codes[k]);
            QCOMPARE(loggedCodes(), expected);
        }
        link.CloseCom();
    }

    void readingsRowsThroughLinkLosses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("voltages"); // the columns of the row that hold voltages
        QTest::newRow("single-phase") << int(ModeSinglePhaseSerial)
                                      << QStringList{"InputVolt", "InputUnnormalVolt", "OutputVolt", "BatteryVolt"};
        QTest::newRow("three-phase") << int(ModeThreePhaseSerial)
                                     << QStringList{"InputVoltR",  "InputVoltS",  "InputVoltT",  "BypassVoltR",
                                                    "BypassVoltS", "BypassVoltT", "OutputVoltR", "OutputVoltS",
                                                    "OutputVoltT", "BatteryVolt"};
    }
    // Bug: after a link loss the next good F or I reply marked the link up
    // before a Q1 had refilled the cleared readings, and rows of 0.0 V were
    // logged (and mailed in the reports) for mains dips that never happened.
    // Five losses, each with the UPS back at another step of the cycle, and a
    // readings row every second: the link ticks every 2 s, so two logging
    // ticks follow each link tick.
    void readingsRowsThroughLinkLosses()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, voltages);
        const bool single = mode == ModeSinglePhaseSerial;
        TestAppDir app;
        UpsSimClient sim;
        QString error;
        QVERIFY2(sim.start(single ? UpsSimClient::SinglePhase : UpsSimClient::ThreePhase, &error), qPrintable(error));
        useSimulator(sim, mode);
        setInterval(1);
        serial link;
        LinkProbe::startLink(link);
        data_thread logger;
        logger.creat_path();
        int ticks = 0;
        const auto tick = [&] {
            link.threadTimer();
            ++ticks;
            for (int i = 0; i < 2; ++i) {
                AppClock::advance(1000);
                logger.threadTimer();
            }
        };
        while (comStateOf(mode) != ComOk && ticks < 12)
            tick();
        QCOMPARE(comStateOf(mode), int(ComOk));

        QStringList backAt;
        for (int loss = 0; loss < 5; ++loss) {
            QVERIFY(sim.command(QStringLiteral("silent on")));
            const int before = ticks;
            while (comStateOf(mode) != ComLost && ticks - before < 6)
                tick();
            QCOMPARE(comStateOf(mode), int(ComLost));
            // The cycle starts again at step 0 after the loss; the UPS comes
            // back at step 0, 1 or 2.
            for (int i = 0; i < loss % 3; ++i)
                tick();
            QVERIFY(sim.command(QStringLiteral("silent off")));
            sim.clearFrames();
            const int back = ticks;
            while (comStateOf(mode) != ComOk && ticks - back < 8)
                tick();
            QCOMPARE(comStateOf(mode), int(ComOk));
            backAt << sim.frames().value(0);
            for (int i = 0; i < 2; ++i)
                tick();
        }
        // The losses did come back at the steps that once logged zeros.
        QCOMPARE(backAt,
                 single ? (QStringList{"Q1", "F", "I", "Q1", "F"}) : (QStringList{"G1", "G2", "Q1", "G1", "G2"}));
        link.CloseCom();

        const QString file = path.analogLogDir + (single ? QStringLiteral("/SphUPSAnalog20261216.db")
                                                         : QStringLiteral("/TphUPSAnalog20261216.db"));
        const int written = rows(file).size();
        // Two rows a tick while communicating: at least the ticks after each return.
        QVERIFY2(written >= 2 * 5 * 2, qPrintable(QString::number(written)));
        for (const QString& column : voltages) {
            const QStringList zeros =
                LogTest::column(file, QStringLiteral("select Time from data where %1 = '0.0'").arg(column));
            QVERIFY2(zeros.isEmpty(), qPrintable(QStringLiteral("%1 of %2 rows read 0.0 in %3, the first at %4")
                                                     .arg(zeros.size())
                                                     .arg(written)
                                                     .arg(column, zeros.value(0))));
        }
    }

    void utilityBitWithRunningThreads()
    {
        TestAppDir app;
        UpsSimClient sim;
        QString error;
        QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
        useSimulator(sim);
        {
            QWriteLocker l(&SysParam.lock);
            SysParam.RInterval = 1;
        }
        data_thread logger;
        serial link;
        // Both threads stop on every way out of the test, a failed check included.
        struct Stop
        {
            QThread* a;
            QThread* b;
            ~Stop()
            {
                for (QThread* t : {a, b}) {
                    t->exit(0);
                    t->wait();
                }
            }
        } stop{&logger, &link};
        logger.start();
        link.start();
        QTRY_COMPARE_WITH_TIMEOUT(comState(), int(ComOk), 30000);

        QVERIFY(sim.command(QStringLiteral("bit 7 1")));
        QTRY_VERIFY_WITH_TIMEOUT(loggedCodes().contains(EventCode::SinglePhaseUtilityFail), 30000);
        QVERIFY(sim.command(QStringLiteral("bit 7 0")));
        QTRY_VERIFY_WITH_TIMEOUT(loggedCodes().contains(EventCode::SinglePhaseUtilityNormal), 30000);
        const QList<int> codes = loggedCodes();
        QVERIFY(codes.indexOf(EventCode::SinglePhaseUtilityFail) < codes.indexOf(EventCode::SinglePhaseUtilityNormal));
        // Readings were logged too, with the simulator's values.
        const QString readings = path.analogLogDir + QStringLiteral("/SphUPSAnalog20261216.db");
        QTRY_VERIFY_WITH_TIMEOUT(!rows(readings).isEmpty(), 30000);

        logger.exit(0);
        QVERIFY(logger.wait(15000));
    }
};

QTEST_GUILESS_MAIN(TestLogRoad)
#include "test_logroad.moc"
