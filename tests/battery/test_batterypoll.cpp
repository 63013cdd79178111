// The battery estimate through the real poll cycle: the link thread's tick
// against the UPS simulator on a pseudo-terminal, with the program clock
// moved 2 s per tick, so that an estimate runs every 30 ticks. What the
// model learns goes into BatManage and into db/param.ini of a temporary
// application directory.

#include "comm/serial.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"

#include "linkprobe.h"
#include "nolocks.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QReadLocker>
#include <QSettings>
#include <QTest>
#include <QWriteLocker>

#include <cerrno>
#include <thread>

namespace {

void setLink(const QString& port, int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.ComName = port;
    Com_Set.DeviceComMode = mode;
}

int liveQuality()
{
    QReadLocker l(&BatManagelock);
    return BatManage.CellQuality;
}

float liveBadCapacity()
{
    QReadLocker l(&BatManagelock);
    return BatManage.BadCapacity;
}

QString rawIniValue(const TestAppDir& app, const QString& key)
{
    for (const QString& line : app.readIni().split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QStringLiteral("<missing>");
}

struct Shown
{
    float percent;
    float minutes;
};

Shown singleShown()
{
    QReadLocker l(&SinglePhUPS.lock);
    return {SinglePhUPS.analog[SinglePhaseAnalog::BatteryCapacity].GetValue(),
            SinglePhUPS.analog[SinglePhaseAnalog::BatteryRemainingTime].GetValue()};
}

Shown threeShown()
{
    QReadLocker l(&ThreePhUPS.lock);
    return {ThreePhUPS.analog[ThreePhaseAnalog::BatteryCapacity].GetValue(),
            ThreePhUPS.analog[ThreePhaseAnalog::BatteryRemainingTime].GetValue()};
}

// The link's battery step, run while `refused` on a thread of its own that
// keeps no locks, as on an application folder without lock support; the
// step is the program's own.
class LocklessBattery : public LinkBattery
{
public:
    explicit LocklessBattery(std::unique_ptr<LinkBattery> step) : step(std::move(step)) {}
    BatteryEstimate init() override { return step->init(); }
    BatteryEstimate judge(Family family) override
    {
        if (!refused)
            return step->judge(family);
        BatteryEstimate estimate;
        std::thread thread([&] {
            threadRefused = refuseLocksInThisThread();
            estimate = step->judge(family);
        });
        thread.join();
        return estimate;
    }
    float voltage(QByteArrayView field) override { return step->voltage(field); }
    Battery::BatteryModel& model() { return static_cast<Battery::BatteryLink&>(*step).model; }

    bool refused = true;
    bool threadRefused = true; // whether the last such thread really kept no locks

private:
    std::unique_ptr<LinkBattery> step;
};

// Whether a thread of this process can be made to keep no locks here.
bool locksCanBeRefused()
{
    bool refused = false;
    std::thread([&refused] { refused = refuseLocksInThisThread(); }).join();
    return refused;
}

} // namespace

class TestBatteryPoll : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void singlePhaseDischargeByVoltage();
    void threePhaseDischargeByAmpereMinutes();
    void threePhaseDischargeOnFreshStatusOnly_data();
    void threePhaseDischargeOnFreshStatusOnly();
    void qualityLearningWritesOnlyQuality_data();
    void qualityLearningWritesOnlyQuality();
    void learntQualityWaitsForTheRestart();
    void installationDateClearWritesIntegers_data();
    void installationDateClearWritesIntegers();
    void epoSavesLearntValues();
    void refusedSaveGoesWithTheNextSave();

private:
    // One 2 s tick of the link.
    void tick(serial& link)
    {
        AppClock::advance(2000);
        link.threadTimer();
    }
    // Ticks until the next estimate has run; the number of ticks it took.
    int runToEstimate(serial& link)
    {
        const quint32 before = LinkProbe::battModel(link).previousTime;
        int ticks = 0;
        while (LinkProbe::battModel(link).previousTime == before && ticks < 100) {
            tick(link);
            ++ticks;
        }
        sim.clearFrames(); // keeps the simulator's log pipe drained
        return ticks;
    }
    // One full poll cycle, so that the parsers have stored the estimate.
    void runCycle(serial& link)
    {
        for (int k = 0; k < 6; ++k)
            tick(link);
    }

    UpsSimClient sim;
    std::unique_ptr<TestAppDir> app;
};

void TestBatteryPoll::init()
{
    app = std::make_unique<TestAppDir>();
    loadSettings(); // a fresh installation
    {
        QWriteLocker l(&BatManagelock);
        BatManage.Battflag = true;
    }
    AppClock::pin(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)));
    QVERIFY(DebugStore::create());
}

void TestBatteryPoll::cleanup()
{
    DebugStore::remove();
    sim.stop();
    AppClock::release();
    app.reset();
}

// 4 batteries of 6 cells, 13.8 V full and 10.2 V empty a block, 1 kVA at
// 50 % load: the current is 50 x 1 x 60 / battery volt10. Every estimate
// sees one battery voltage in all three current samples.
void TestBatteryPoll::singlePhaseDischargeByVoltage()
{
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    QVERIFY(sim.command("field Q1 19 050"));
    QVERIFY(sim.command("field Q1 28 54.0"));

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    tick(link); // Q1: communicating from here on
    tick(link); // the model takes the time

    struct Step
    {
        const char* volts;
        bool utilityFail;
        int percent;
        uint minutes;
    };
    // How each figure comes about, at 52 V for one: 21.67 per cell x 10,
    // 13.0 V a block: 77 % by voltage; 5.77 A cut to 5.7: T 49 minutes;
    // 282 ampere-minutes expected, 5.77 consumed: 97 %; 77/3 + 2 x 97/3 = 89 %;
    // 49 x 89 / 100 = 43 minutes.
    const QList<Step> steps{
        {"54.0", false, 91, 46}, // on mains: 91 % by voltage, 5.56 A: T 51
        {"54.0", false, 92, 46}, // above 90 it climbs a point an estimate
        {"52.0", true, 89, 43},  {"52.0", true, 88, 43}, {"52.0", true, 87, 42}, {"50.0", true, 81, 37},
        {"50.0", true, 80, 36},  {"50.0", true, 78, 35}, {"48.0", true, 72, 31}, {"48.0", true, 70, 30},
        {"48.0", true, 69, 30},  {"46.0", true, 63, 25}, {"46.0", true, 61, 25}, {"46.0", true, 60, 24},
        {"44.0", true, 52, 19},  {"44.0", true, 51, 19}, {"44.0", true, 49, 18},
    };
    for (int k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        QVERIFY(sim.command(QStringLiteral("field Q1 28 %1").arg(s.volts)));
        QVERIFY(sim.command(QStringLiteral("bit 7 %1").arg(s.utilityFail ? 1 : 0)));
        QCOMPARE(runToEstimate(link), k == 0 ? 30 : 24); // a minute of 2 s ticks
        QVERIFY2(LinkProbe::capacityPercent(link) == s.percent && LinkProbe::remainMinutes(link) == s.minutes,
                 qPrintable(QStringLiteral("estimate %1: %2 % %3 min")
                                .arg(k)
                                .arg(LinkProbe::capacityPercent(link))
                                .arg(LinkProbe::remainMinutes(link))));
        runCycle(link);
        const Shown shown = singleShown();
        QCOMPARE(shown.percent, float(s.percent));
        QCOMPARE(shown.minutes, float(s.minutes));
    }
    // 15 minutes at 5.77 to 6.82 A: 94.08 ampere-minutes consumed.
    QCOMPARE(liveBadCapacity(), 94.0775f);
    QCOMPARE(liveQuality(), 100);
    QCOMPARE(LinkProbe::battModel(link).rBatt.startPercent, 77u);

    // 43.0 V is below 1.8 V a cell: quality from what the discharge delivered.
    // 15 % left by voltage, 94.08 of 259 ampere-minutes (36 %), start 77 %:
    // (15 + 36) x 100 / 77 = 66.
    QVERIFY(sim.command("field Q1 28 43.0"));
    QCOMPARE(runToEstimate(link), 24);
    QCOMPARE(liveQuality(), 66);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QStringLiteral("66"));
    // The same estimate already runs at quality 66: T 37 x 66 % = 24 minutes.
    QCOMPARE(LinkProbe::capacityPercent(link), 30);
    QCOMPARE(LinkProbe::remainMinutes(link), 7u);

    // Back on mains: the percentage follows the voltage, the consumed amount
    // is 0 again, and the learnt quality shortens the minutes (51 x 66 %).
    QVERIFY(sim.command("field Q1 28 54.0"));
    QVERIFY(sim.command("bit 7 0"));
    QCOMPARE(runToEstimate(link), 30);
    QCOMPARE(LinkProbe::capacityPercent(link), 91);
    QCOMPARE(LinkProbe::remainMinutes(link), 33u * 91 / 100);
    QCOMPARE(liveBadCapacity(), 0.0f);

    // What was learnt survives a restart.
    loadSettings();
    QCOMPARE(liveQuality(), 66);
}

// 18 batteries of 6 cells, 7 Ah: 420 ampere-minutes. The UPS reports its
// battery current, so the model counts ampere-minutes.
void TestBatteryPoll::threePhaseDischargeByAmpereMinutes()
{
    {
        QWriteLocker l(&BatManagelock);
        BatManage.CellCount = 18;
    }
    QString error;
    QVERIFY2(sim.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeThreePhaseSerial);
    QVERIFY(sim.command("field G1 1 220"));
    QVERIFY(sim.command("field G1 14 001.5")); // charging at 1.5 A on mains

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    for (int i = 0; i < 4; ++i) // G1, G2, Q1 (communicating from here on), G3: the readings all in
        tick(link);
    tick(link); // a current on mains: the ampere-hour method
    QCOMPARE(int(LinkProbe::battModel(link).rBatt.method), int(Battery::AmpHourMethod));

    // Charged: 420 ampere-minutes at the 10-hour rate of 0.7 A are 600 minutes.
    // A minute of 2 s ticks from the first communicating one, Q1, two ticks ago.
    QCOMPARE(runToEstimate(link), 29);
    QCOMPARE(LinkProbe::battModel(link).rBatt.battState, Battery::NotDischarging);
    QCOMPARE(LinkProbe::capacityPercent(link), 100);
    QCOMPARE(LinkProbe::remainMinutes(link), 600u);
    runCycle(link);
    QCOMPARE(threeShown().percent, 100.0f);
    QCOMPARE(threeShown().minutes, 600.0f);

    // Mains fail: on backup, on the inverter, 7 A out of the battery. The
    // table gives 36 minutes at 7 A; each estimate counts one minute.
    QVERIFY(sim.command("field G2 6 1"));
    QVERIFY(sim.command("field G1 14 007.0"));
    for (int k = 1; k <= 25; ++k) {
        QCOMPARE(runToEstimate(link), k == 1 ? 24 : 30);
        QCOMPARE(LinkProbe::battModel(link).rBatt.battState, Battery::Discharging);
        QCOMPARE(LinkProbe::battModel(link).rBatt.dischargeMinutes, quint32(k));
        QVERIFY2(LinkProbe::remainMinutes(link) == quint32(36 - k) &&
                     LinkProbe::capacityPercent(link) == (36 - k) * 100 / 36,
                 qPrintable(QStringLiteral("estimate %1: %2 % %3 min")
                                .arg(k)
                                .arg(LinkProbe::capacityPercent(link))
                                .arg(LinkProbe::remainMinutes(link))));
    }
    runCycle(link);
    QCOMPARE(threeShown().percent, float(11 * 100 / 36));
    QCOMPARE(threeShown().minutes, 11.0f);
    QCOMPARE(liveBadCapacity(), 25 * 7.0f);
    QCOMPARE(liveQuality(), 100);

    // 190 V is 1.76 V a cell: 25 minutes against the high table's 33 at 7 A.
    QVERIFY(sim.command("field G1 1 190"));
    QCOMPARE(runToEstimate(link), 24);
    QCOMPARE(liveQuality(), 25 * 100 / 33);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QString::number(25 * 100 / 33));
    // The quality alone: the consumed amount was never saved.
    QCOMPARE(app->iniKeys(), QStringList{QStringLiteral("CellQuality")});
    // The estimate after it runs at the new quality: 36 x 75 % = 27 minutes.
    QCOMPARE(LinkProbe::battModel(link).rBatt.totalCapacity, 420u * 75 / 100);
    QCOMPARE(LinkProbe::remainMinutes(link), 27u - 26);

    // EPO saves what was learnt, the consumed amount with it.
    QVERIFY(sim.command("field G2 20 1"));
    runCycle(link); // G2 brings the EPO bit
    tick(link);     // the judge sees it
    QCOMPARE(LinkProbe::chargeStatus(link), 0);
    QSettings settings(path.iniFile, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("BadCapacity")).toFloat(), 26 * 7.0f);
    QCOMPARE(settings.value(QStringLiteral("CellQuality")).toInt(), 75);
}

void TestBatteryPoll::threePhaseDischargeOnFreshStatusOnly_data()
{
    QTest::addColumn<bool>("g2Stops");

    QTest::newRow("G2 answers: the discharge goes on") << false;
    // The estimate read G2's last "on backup" once G2 had stopped while Q1
    // kept the link up, and went on counting a discharge.
    QTest::newRow("G2 stops while Q1 answers, its on-backup bit stale: no discharge") << true;
}

void TestBatteryPoll::threePhaseDischargeOnFreshStatusOnly()
{
    QFETCH(bool, g2Stops);
    {
        QWriteLocker l(&BatManagelock);
        BatManage.CellCount = 18;
    }
    QString error;
    QVERIFY2(sim.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeThreePhaseSerial);
    QVERIFY(sim.command("field G1 1 220"));
    QVERIFY(sim.command("field G1 14 007.0"));
    QVERIFY(sim.command("field G2 6 1")); // on backup, on the inverter

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    for (int i = 0; i < 4; ++i) // G1, G2, Q1 (communicating from here on), G3
        tick(link);
    runToEstimate(link);
    QCOMPARE(LinkProbe::battModel(link).rBatt.battState, Battery::Discharging);

    if (g2Stops)
        QVERIFY(sim.command("noreply G2"));
    // Two cycles on, G2's status is stale; the next estimates see it so.
    runToEstimate(link);
    runToEstimate(link);
    QCOMPARE(LinkProbe::battModel(link).rBatt.battState, g2Stops ? Battery::NotDischarging : Battery::Discharging);
    QReadLocker l(&ThreePhUPS.lock);
    QCOMPARE(ThreePhUPS.comState, int(ComOk));
}

// Learning a quality writes the quality alone: the consumed amount goes into
// the file only when the learnt values are cleared or saved on EPO.
void TestBatteryPoll::qualityLearningWritesOnlyQuality_data()
{
    QTest::addColumn<QString>("ini");

    QTest::newRow("no settings file") << QString();
    QTest::newRow("stored consumed amount") << QStringLiteral("BadCapacity=7\nCellCount=4\n");
}

void TestBatteryPoll::qualityLearningWritesOnlyQuality()
{
    QFETCH(QString, ini);

    if (!ini.isEmpty())
        app->writeIni(ini);
    loadSettings();
    const QStringList keysBefore = app->iniKeys();
    const QString consumedBefore = rawIniValue(*app, QStringLiteral("BadCapacity"));
    {
        QWriteLocker l(&BatManagelock);
        BatManage.Battflag = true;
        BatManage.BadCapacity = 33.5f; // counted since the last save
    }
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    QVERIFY(sim.command("field Q1 19 050"));
    QVERIFY(sim.command("field Q1 28 52.0"));
    QVERIFY(sim.command("bit 7 1"));

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    tick(link);                        // Q1: communicating from here on
    tick(link);                        // the model takes the time
    QCOMPARE(runToEstimate(link), 30); // the discharge starts at 77 % by voltage
    QCOMPARE(LinkProbe::battModel(link).rBatt.battState, Battery::Discharging);
    const float consumed = liveBadCapacity();
    QVERIFY(consumed > 33.5f);

    // 43.0 V is below 1.8 V a cell: the quality is learnt on the next tick.
    QVERIFY(sim.command("field Q1 28 43.0"));
    runCycle(link);
    QVERIFY(LinkProbe::battModel(link).rBatt.flags & Battery::qualityDone);
    const int learnt = liveQuality();
    QVERIFY(learnt != 100);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QString::number(learnt));
    QCOMPARE(rawIniValue(*app, QStringLiteral("BadCapacity")), consumedBefore);
    QStringList expectedKeys = keysBefore;
    if (!expectedKeys.contains(QStringLiteral("CellQuality")))
        expectedKeys.append(QStringLiteral("CellQuality"));
    QStringList keysAfter = app->iniKeys();
    expectedKeys.sort();
    keysAfter.sort();
    QCOMPARE(keysAfter, expectedKeys);
    QCOMPARE(liveBadCapacity(), consumed); // the live consumed amount is the model's own
}

// After a settings restore or import, db/param.ini is what the next start
// reads: a quality learnt in the meantime stays in memory only.
void TestBatteryPoll::learntQualityWaitsForTheRestart()
{
    app->writeIni(QStringLiteral("CellCount=4\n"));
    loadSettings();
    const QString before = app->readIni();
    {
        QWriteLocker l(&BatManagelock);
        BatManage.Battflag = true;
    }
    setSettingsRestartPending();
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    QVERIFY(sim.command("field Q1 19 050"));
    QVERIFY(sim.command("field Q1 28 52.0"));
    QVERIFY(sim.command("bit 7 1"));

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    tick(link);
    tick(link);
    QCOMPARE(runToEstimate(link), 30);
    QVERIFY(sim.command("field Q1 28 43.0"));
    runCycle(link);
    QVERIFY(LinkProbe::battModel(link).rBatt.flags & Battery::qualityDone);
    QVERIFY(liveQuality() != 100);
    QCOMPARE(app->readIni(), before);
}

void TestBatteryPoll::installationDateClearWritesIntegers_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("clears");

    QTest::newRow("no date") << QString() << false;
    QTest::newRow("yesterday") << QStringLiteral("2026/12/15") << false;
    QTest::newRow("today") << QStringLiteral("2026/12/16") << true;
    QTest::newRow("tomorrow") << QStringLiteral("2026/12/17") << true;
}

// On the installation day the first estimate clears what was learnt and
// writes both values as integers; the estimate after the clear does not
// bring the old consumed amount back.
void TestBatteryPoll::installationDateClearWritesIntegers()
{
    QFETCH(QString, installed);
    QFETCH(bool, clears);

    {
        QWriteLocker l(&BatManagelock);
        BatManage.ReplaceBatTime = installed;
        BatManage.CellQuality = 80;
        BatManage.BadCapacity = 50.0f;
    }
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    QVERIFY(sim.command("field Q1 19 050"));
    QVERIFY(sim.command("field Q1 28 48.0"));
    QVERIFY(sim.command("bit 7 1")); // discharging

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    tick(link);
    tick(link);
    QCOMPARE(runToEstimate(link), 30);

    QCOMPARE(liveQuality(), clears ? 100 : 80);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")),
             clears ? QStringLiteral("100") : QStringLiteral("<missing>"));
    QCOMPARE(rawIniValue(*app, QStringLiteral("BadCapacity")),
             clears ? QStringLiteral("0") : QStringLiteral("<missing>"));
    if (clears) {
        QCOMPARE(liveBadCapacity(), 0.0f);
        // The clear emptied the current samples: the discharge reads as no current.
        QCOMPARE(LinkProbe::capacityPercent(link), 100);
        QCOMPARE(LinkProbe::remainMinutes(link), 600u);
    } else {
        QVERIFY(liveBadCapacity() > 50.0f);
    }
}

// A three-phase UPS raising EPO saves the learnt values once; raising it
// again saves again, and start-up reads what was saved.
void TestBatteryPoll::epoSavesLearntValues()
{
    {
        QWriteLocker l(&BatManagelock);
        BatManage.CellCount = 18;
        BatManage.CellQuality = 90;
        BatManage.BadCapacity = 12.5f;
    }
    QString error;
    QVERIFY2(sim.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeThreePhaseSerial);
    QVERIFY(sim.command("field G1 1 220"));

    // All of it within the first minute: no estimate changes the consumed amount.
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    for (int i = 0; i < 4; ++i) // G1, G2, Q1, G3: communicating from here on, the readings all in
        tick(link);
    tick(link); // the model takes the time
    const quint32 started = LinkProbe::battModel(link).previousTime;
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QStringLiteral("<missing>"));

    QVERIFY(sim.command("field G2 20 1"));
    runCycle(link); // G2 brings the EPO bit
    tick(link);     // the judge sees it
    QCOMPARE(LinkProbe::chargeStatus(link), 0);
    QCOMPARE(LinkProbe::battModel(link).rBatt.battState, Battery::NoEstimate);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QStringLiteral("90"));
    // The consumed amount keeps its fraction (only a clear stores the integer 0).
    QCOMPARE(rawIniValue(*app, QStringLiteral("BadCapacity")), QStringLiteral("12.5"));
    {
        QSettings settings(path.iniFile, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("BadCapacity")).toFloat(), 12.5f);
    }

    // Still in EPO: no second save.
    {
        QWriteLocker l(&BatManagelock);
        BatManage.CellQuality = 85;
    }
    tick(link);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QStringLiteral("90"));

    // Leaving EPO and raising it again saves again.
    QVERIFY(sim.command("field G2 20 0"));
    runCycle(link);
    QCOMPARE(LinkProbe::chargeStatus(link), 4);
    QVERIFY(sim.command("field G2 20 1"));
    runCycle(link);
    tick(link);
    QCOMPARE(LinkProbe::chargeStatus(link), 0);
    QCOMPARE(LinkProbe::battModel(link).previousTime, started); // no estimate ran meanwhile
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QStringLiteral("85"));

    // Start-up reads what was saved.
    loadSettings();
    QCOMPARE(liveQuality(), 85);
    QCOMPARE(liveBadCapacity(), 12.5f);
}

// Bug: on a folder without lock support the estimator's writes were refused
// and their result dropped: the learnt values were gone at the next start,
// with no word anywhere.
void TestBatteryPoll::refusedSaveGoesWithTheNextSave()
{
    if (!locksCanBeRefused())
        QSKIP("the system's locks cannot be refused on this architecture");
    // The installation day: the first estimate clears what was learnt and
    // saves both values, which the folder refuses.
    app->writeIni(QStringLiteral("Battflag=true\nCellCount=4\nCellQuality=80\nBadCapacity=50\n"
                                 "ReplaceBatTime=2026/12/16\n"));
    loadSettings();
    const QString before = app->readIni();
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    QVERIFY(sim.command("field Q1 19 050"));
    QVERIFY(sim.command("field Q1 28 52.0"));
    QVERIFY(sim.command("bit 7 1")); // discharging

    serial link;
    auto* battery = new LocklessBattery(std::move(LinkProbe::battery(link)));
    LinkProbe::battery(link).reset(battery);
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    auto toEstimate = [&] {
        const quint32 at = battery->model().previousTime;
        for (int ticks = 0; battery->model().previousTime == at && ticks < 100; ++ticks)
            tick(link);
        sim.clearFrames();
    };
    tick(link);
    tick(link);
    toEstimate();
    QVERIFY(battery->threadRefused);
    QCOMPARE(liveQuality(), 100);
    QCOMPARE(liveBadCapacity(), 0.0f);
    QCOMPARE(app->readIni(), before);
    // The trace says what waits for the next save, and why, in the words
    // every writer of the settings uses for this folder.
    const QString why = SettingsFiles::lockRefusalMessage(path.dbDir, ENOLCK);
    QStringList refusals;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart"))) {
        if (row.text.contains(why))
            refusals << row.text;
    }
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.first().contains(QLatin1String("(100 %)")) &&
                 refusals.first().contains(QLatin1String("(0 ampere-minutes)")),
             qPrintable(refusals.first()));

    // The folder takes writes again. The next save learns a quality at
    // 43.0 V, below 1.8 V a cell, and stores the consumed amount the clear
    // left unsaved with it.
    battery->refused = false;
    toEstimate();
    QVERIFY(sim.command("field Q1 28 43.0"));
    runCycle(link);
    QVERIFY(battery->model().rBatt.flags & Battery::qualityDone);
    const int learnt = liveQuality();
    QVERIFY(learnt != 100 && learnt != 80);
    QCOMPARE(rawIniValue(*app, QStringLiteral("CellQuality")), QString::number(learnt));
    QCOMPARE(rawIniValue(*app, QStringLiteral("BadCapacity")), QStringLiteral("0"));
    int rows = 0;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart")))
        rows += row.text.contains(QLatin1String("not saved")) && row.type == QLatin1String("Note") ? 1 : 0;
    QCOMPARE(rows, 1);

    // Start-up reads what was saved.
    loadSettings();
    QCOMPARE(liveQuality(), learnt);
    QCOMPARE(liveBadCapacity(), 0.0f);
}

QTEST_GUILESS_MAIN(TestBatteryPoll)
#include "test_batterypoll.moc"
