// Battery estimation inside the link thread's tick. The estimate itself is
// Battery::BatteryModel, a step on plain values; here the link's step copies
// its inputs out of the shared records and stores what the model learnt,
// keeping what the settings files refused for the next save.

#include "battery/batterylink.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QReadLocker>
#include <QWriteLocker>

namespace {

_BAT_MANAGE batterySettings()
{
    QReadLocker locker(&BatManagelock);
    return BatManage;
}

// A status bit counts only while its reply is fresh: a three-phase UPS
// whose G2 stopped while Q1 answers is still communicating, and G2's last
// "on backup" is no discharge.
int bit(const DigitalClass& cell)
{
    return isSet(cell) ? 1 : 0;
}

Battery::Sample takeSample(Family family)
{
    Battery::Sample s;
    s.phaseKind = family == Family::SinglePhase ? Battery::SinglePhaseKind : Battery::ThreePhaseKind;
    if (family == Family::SinglePhase) {
        using namespace SinglePhaseStatus;
        QReadLocker record(&SinglePhUPS.lock);
        s.comState = SinglePhUPS.GetComState();
        s.batteryVolts = SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].GetValue();
        s.loadLevel = SinglePhUPS.analog[SinglePhaseAnalog::LoadLevel].GetValue();
        s.testInProgress = bit(SinglePhUPS.status[TestInProgress]);
        s.utilityFault = mainsFailed(SinglePhUPS.status) ? 1 : 0;
        s.operatingMode = bit(SinglePhUPS.status[BypassActive]);
    } else {
        using namespace ThreePhaseStatus;
        QReadLocker record(&ThreePhUPS.lock);
        s.comState = ThreePhUPS.GetComState();
        s.batteryVolts = ThreePhUPS.analog[ThreePhaseAnalog::BatteryVoltage].GetValue();
        s.chargeCurrent = ThreePhUPS.analog[ThreePhaseAnalog::BatteryCurrent].GetValue();
        for (int k = 0; k < 3; ++k)
            s.phaseLoad[k] = ThreePhUPS.analog[ThreePhaseAnalog::LoadR + k].GetValue();
        s.systemStatus = bit(ThreePhUPS.status[OnBackup]);
        s.staticSwitch = bit(ThreePhUPS.status[StaticSwitchOnInverter]);
        s.epo = bit(ThreePhUPS.status[EmergencyPowerOff]);
    }
    return s;
}

// A save refused, for the link's trace: what waits for the next save, and why.
void traceUnsaved(int quality, const float* consumed, const QString& why)
{
    int mode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        mode = Com_Set.DeviceComMode;
    }
    const QString text =
        consumed ? QCoreApplication::translate("BatteryLink", "The learnt battery quality (%1 %) and consumed capacity "
                                                              "(%2 ampere-minutes) were not saved; they go with the "
                                                              "next save: %3")
                       .arg(quality)
                       .arg(double(*consumed))
                       .arg(why)
                 : QCoreApplication::translate(
                       "BatteryLink", "The learnt battery quality (%1 %) was not saved; it goes with the next save: %2")
                       .arg(quality)
                       .arg(why);
    DebugStore::note(isUsbMode(mode) ? DebugStore::Table::Usb : DebugStore::Table::Uart, text);
}

} // namespace

namespace Battery {

BatteryEstimate BatteryLink::init()
{
    return model.sBattery_Manage_Init(batterySettings());
}

BatteryEstimate BatteryLink::judge(Family family)
{
    const Sample sample = takeSample(family);
    // A count: the step needs its local date once a minute, and each
    // conversion to local time costs a look at the zone file.
    const StepTime time{AppClock::msecsSinceEpoch(), AppClock::monotonicMs()};
    const StepResult result = model.sBattery_Manage_Judge(sample, batterySettings(), time);
    if (result.learnt.storeQuality || result.learnt.storeConsumed) {
        QWriteLocker locker(&BatManagelock);
        applyLearnt(result.learnt, BatManage);
    }
    save(result.learnt);
    return result.estimate;
}

// Learning a quality stores the quality alone; a clear or the disconnect
// save stores both learnt values. A newer value of a key takes the place of
// one a refused save left, and a consumed amount left unsaved goes with a
// quality stored later.
void BatteryLink::save(const Learnt& learnt)
{
    if (learnt.save == LearntSave::None)
        return;
    Unsaved next = unsaved;
    next.quality = true;
    next.cellQuality = learnt.savedQuality;
    if (learnt.save == LearntSave::Both) {
        next.consumed = true;
        next.badCapacity = learnt.savedConsumed;
    }
    QString why;
    bool saved = false;
    if (next.consumed) {
        _BAT_MANAGE values;
        values.CellQuality = next.cellQuality;
        values.BadCapacity = next.badCapacity;
        SettingsRecords records;
        records.bat = &values;
        saved = writeSettings(SettingWriter::BatteryEstimate, records, &why);
    } else {
        saved = writeSettingTexts({{QStringLiteral("CellQuality"), QString::number(next.cellQuality)}}, &why);
    }
    if (saved) {
        unsaved = Unsaved();
        return;
    }
    unsaved = next;
    traceUnsaved(next.cellQuality, next.consumed ? &next.badCapacity : nullptr, why);
}

float BatteryLink::voltage(QByteArrayView field)
{
    int cellSingle = 0;
    int cellCount = 0;
    {
        QReadLocker locker(&BatManagelock);
        cellSingle = BatManage.CellSingle;
        cellCount = BatManage.CellCount;
    }
    return batteryVoltageFromField(field, cellCount, cellSingle);
}

} // namespace Battery

std::unique_ptr<LinkBattery> newLinkBattery()
{
    return std::make_unique<Battery::BatteryLink>();
}
