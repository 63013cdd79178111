// The flow picture and its blocks chosen from a snapshot, without widgets:
// one row per power path the status values describe.

#include "core/flowpicture.h"

#include <QTest>

// Lets QTest keep whole snapshots in a table column and hand copies back through QFETCH.
Q_DECLARE_METATYPE(SinglePhase_Temp)
Q_DECLARE_METATYPE(ThreePhase_Temp)

namespace {

using Status = std::initializer_list<int>;

// Builds a snapshot with the given link state and the listed status slots at 1. Slots that are not
// listed keep the value a new snapshot gives them.
SinglePhase_Temp singleSnapshot(int link, Status raised)
{
    SinglePhase_Temp snapshot;
    snapshot.comState = link;
    for (int k : raised)
        snapshot.status[k].value = 1;
    return snapshot;
}

// The single-phase helper's counterpart, with output voltages added. One live phase out of three
// is used on purpose: the rows that expect a picture with output then show that a single phase is
// enough.
ThreePhase_Temp threeSnapshot(int link, Status raised, bool outputLive)
{
    ThreePhase_Temp snapshot;
    snapshot.comState = link;
    for (int j : raised)
        snapshot.status[j].value = 1;
    // The output voltages as measured: 0 on every phase but S when it is live.
    for (int k : {ThreePhaseAnalog::OutputVoltageR, ThreePhaseAnalog::OutputVoltageS, ThreePhaseAnalog::OutputVoltageT})
        snapshot.analog[k].SetValue(0);
    if (outputLive)
        snapshot.analog[ThreePhaseAnalog::OutputVoltageS].SetValue(230);
    return snapshot;
}

// Turns a short name into the Qt resource path the chooser returns: "On_inv" becomes
// ":/image/gif/On_inv.gif". Three-phase pictures have a folder of their own, see three().
QString single(const char* name)
{
    return QStringLiteral(":/image/gif/%1.gif").arg(QLatin1String(name));
}

QString three(const char* name)
{
    return QStringLiteral(":/image/gif/three/%1.gif").arg(QLatin1String(name));
}

} // namespace

// Each row holds a complete snapshot. The test passes it to one choosing function and compares
// every field of the result, so a row reads as one rule from status values to picture and blocks.
class TestFlowChoice : public QObject
{
    Q_OBJECT

private slots:
    void singlePhase_data();
    void singlePhase();
    void threePhase_data();
    void threePhase();
    void threePhaseUnknownValuesKeepPicture();
};

void TestFlowChoice::singlePhase_data()
{
    using namespace SinglePhaseStatus;
    QTest::addColumn<SinglePhase_Temp>("snapshot");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("battery");
    // True for the rows with BackupUps raised while the link works. In those rows the captions are
    // off.
    QTest::addColumn<bool>("backupLayout");
    QTest::addColumn<bool>("captions");

    // Without a working link the status values are ignored: BatteryLow is raised, yet the battery
    // is gray and not low.
    QTest::newRow("not communicating") << singleSnapshot(ComLost, {UtilityFail, BatteryLow}) << single("On_init")
                                       << "batt/gray" << false << false;
    QTest::newRow("online on inverter") << singleSnapshot(ComOk, {}) << single("On_inv") << "batt/green" << false
                                        << true;
    QTest::newRow("online on bypass") << singleSnapshot(ComOk, {BypassActive}) << single("On_pass") << "batt/green"
                                      << false << true;
    // The battery block is chosen apart from the picture: BatteryLow changes the block to
    // batt/low, and UtilityFail decides on the battery picture.
    QTest::newRow("online mains failed") << singleSnapshot(ComOk, {UtilityFail, BatteryLow}) << single("On_batt")
                                         << "batt/low" << false << true;
    // With the mains failed and the bypass active, neither the battery nor the bypass picture
    // fits, so the neutral one is used. The captions stay, because the link is fine.
    QTest::newRow("online mains failed on bypass")
        << singleSnapshot(ComOk, {UtilityFail, BypassActive}) << single("On_init") << "batt/green" << false << true;
    // A running test outranks the bypass, where a mains failure in the row above did not.
    QTest::newRow("online test on bypass")
        << singleSnapshot(ComOk, {TestInProgress, BypassActive}) << single("On_batt") << "batt/green" << false << true;
    QTest::newRow("backup normal") << singleSnapshot(ComOk, {BackupUps}) << single("BU_norm") << "batt/green" << true
                                   << false;
    // On a backup unit the same BypassActive slot stands for boost or buck and has its own
    // picture. A mains failure or a test takes precedence over it, as the rows below show.
    QTest::newRow("backup boost or buck")
        << singleSnapshot(ComOk, {BackupUps, BypassActive}) << single("BU_avr") << "batt/green" << true << false;
    QTest::newRow("backup mains failed on boost") << singleSnapshot(ComOk, {BackupUps, UtilityFail, BypassActive})
                                                  << single("BU_batt") << "batt/green" << true << false;
    QTest::newRow("backup test, battery low") << singleSnapshot(ComOk, {BackupUps, TestInProgress, BatteryLow})
                                              << single("BU_batt") << "batt/low" << true << false;
}

void TestFlowChoice::singlePhase()
{
    QFETCH(SinglePhase_Temp, snapshot);
    QFETCH(QString, picture);
    QFETCH(QString, battery);
    QFETCH(bool, backupLayout);
    QFETCH(bool, captions);
    // The chooser returns names and flags and touches no widget, so the result can be compared
    // field by field.
    const SinglePhaseFlow flow = singlePhaseFlow(snapshot);
    QCOMPARE(flow.picture, picture);
    QCOMPARE(flow.battery, battery);
    QCOMPARE(flow.backupLayout, backupLayout);
    QCOMPARE(flow.captions, captions);
}

void TestFlowChoice::threePhase_data()
{
    using namespace ThreePhaseStatus;
    QTest::addColumn<ThreePhase_Temp>("snapshot");
    QTest::addColumn<QString>("picture");
    // inverter, rectifier, bypass and battery blocks, space-separated
    QTest::addColumn<QString>("blocks");

    // The healthy state that most inverter rows start from. Inverter and rectifier blocks are
    // normal while their operating slot is 1 and gray otherwise; the bypass block turns red when
    // BypassAcNormal is missing.
    const Status normal = {RectifierOperating, InverterOperating, StaticSwitchOnInverter, BypassAcNormal};
    // Returns a QList because an initializer_list does not own its elements, so a joined one could
    // not be returned.
    const auto with = [](Status base, Status more) {
        QList<int> all(base);
        all.append(QList<int>(more));
        return all;
    };
    // Raises the slots itself, since threeSnapshot() takes an initializer_list and cannot be given
    // the QList that with() returns.
    const auto snap = [](const QList<int>& raised, bool live) {
        ThreePhase_Temp snapshot = threeSnapshot(ComOk, {}, live);
        for (int j : raised)
            snapshot.status[j].value = 1;
        return snapshot;
    };

    // As for single-phase, a failed link hides the status values: neither the emergency power off
    // nor the low battery shows. The blocks keep their normal look and the battery turns gray.
    QTest::newRow("not communicating") << threeSnapshot(ComOpenFailed, {EmergencyPowerOff, LowBattery}, true)
                                       << three("On_init") << "inv/normal rec/normal by/normal batt/gray";
    QTest::newRow("on inverter") << snap(with(normal, {}), true) << three("On_norm")
                                 << "inv/normal rec/normal by/normal batt/green";
    // Same status values as the row above. The output voltages alone change On_norm to On_standby.
    QTest::newRow("on inverter, no output")
        << snap(with(normal, {}), false) << three("On_standby") << "inv/normal rec/normal by/normal batt/green";
    QTest::newRow("mains failed") << snap(with(normal, {UtilityFail}), true) << three("On_batt")
                                  << "inv/normal rec/normal by/normal batt/green";
    // OnBackup without InverterOperating gives the failed variant of the battery picture. With the
    // inverter running, a mains failure or a test gives plain On_batt.
    QTest::newRow("on back-up, inverter stopped") << snap({StaticSwitchOnInverter, OnBackup, LowBattery}, true)
                                                  << three("On_batt_fail") << "inv/gray rec/gray by/red batt/low";
    QTest::newRow("test") << snap(with(normal, {TestInProgress}), true) << three("On_batt")
                          << "inv/normal rec/normal by/normal batt/green";
    // LowBatteryShutdown chooses batt/off, a third battery state beside green and low.
    QTest::newRow("test, inverter stopped") << snap({TestInProgress, LowBatteryShutdown}, true) << three("On_batt_fail")
                                            << "inv/gray rec/gray by/red batt/off";
    // Emergency power off outranks the healthy values underneath: the neutral picture, with three
    // gray blocks. The battery block still follows LowBattery.
    QTest::newRow("emergency power off") << snap(with(normal, {EmergencyPowerOff, LowBattery}), true)
                                         << three("On_init") << "inv/gray rec/gray by/gray batt/low";
    // Switch on the inverter but the operating mode says bypass: the bypass rules apply.
    QTest::newRow("operating mode bypass") << snap(with(normal, {BypassActive}), true) << three("On_pass_charge")
                                           << "inv/normal rec/normal by/normal batt/green";
    // With the static switch not on the inverter, the bypass rules decide. In this row and the
    // three below, no live output gives the standby picture, a missing BypassAcNormal the fail
    // pictures, and a working rectifier the charge variant.
    QTest::newRow("bypass, no output") << snap({BypassAcNormal}, false) << three("On_pass_standby")
                                       << "inv/gray rec/gray by/normal batt/green";
    QTest::newRow("bypass, rectifier stopped")
        << snap({BypassAcNormal}, true) << three("On_pass") << "inv/gray rec/gray by/normal batt/green";
    QTest::newRow("bypass abnormal, charging")
        << snap({RectifierOperating}, true) << three("On_pass_fail_charge") << "inv/gray rec/normal by/red batt/green";
    QTest::newRow("bypass abnormal") << snap({}, true) << three("On_pass_fail")
                                     << "inv/gray rec/gray by/red batt/green";
}

void TestFlowChoice::threePhase()
{
    QFETCH(ThreePhase_Temp, snapshot);
    QFETCH(QString, picture);
    QFETCH(QString, blocks);
    const ThreePhaseFlow flow = threePhaseFlow(snapshot);
    QCOMPARE(flow.picture, picture);
    // Joined in the order the "blocks" column is written in: inverter, rectifier, bypass, battery.
    // One string covers four fields, and a mismatch prints all of them together.
    QCOMPARE(QStringList({flow.inverter, flow.rectifier, flow.bypass, flow.battery}).join(QLatin1Char(' ')), blocks);
    // Three-phase captions depend on the link alone, so the expected value comes from the snapshot
    // and needs no column.
    QCOMPARE(flow.captions, snapshot.comState == ComOk);
}

// A status value outside 0 and 1 on the inverter path chooses no picture:
// the one shown stays.
void TestFlowChoice::threePhaseUnknownValuesKeepPicture()
{
    ThreePhase_Temp snapshot = threeSnapshot(ComOk, {ThreePhaseStatus::StaticSwitchOnInverter}, true);
    // Written straight to the field, as the helper can only raise slots to 1.
    snapshot.status[ThreePhaseStatus::OnBackup].value = 2;
    // An empty name means that no choice was made. It is not a picture to load.
    QVERIFY(threePhaseFlow(snapshot).picture.isEmpty());
}

// Pictures are compared by resource path and never loaded, so an application without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestFlowChoice)
#include "test_flowchoice.moc"
