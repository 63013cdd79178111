// Battery estimation inside the link thread's tick. The estimate itself is
// Battery::BatteryModel, a step on plain values; here the link's step copies
// its inputs out of the shared records and stores what the model learnt.

#include "battery/batterylink.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/sqlhelper.h"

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

// Writes what the step asked to save. Learning a quality stores the quality
// alone; a clear or the disconnect save stores both learnt values.
void saveLearnt(const Battery::Learnt& learnt)
{
    switch (learnt.save) {
    case Battery::LearntSave::None:
        return;
    case Battery::LearntSave::Quality:
        writeSettingTexts({{QStringLiteral("CellQuality"), QString::number(learnt.savedQuality)}});
        return;
    case Battery::LearntSave::Both: {
        _BAT_MANAGE values;
        values.CellQuality = learnt.savedQuality;
        values.BadCapacity = learnt.savedConsumed;
        SettingsRecords records;
        records.bat = &values;
        writeSettings(SettingWriter::BatteryEstimate, records);
        return;
    }
    }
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
    saveLearnt(result.learnt);
    return result.estimate;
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
