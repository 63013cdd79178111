#include "core/flowpicture.h"

namespace FlowPicture {
const QString SingleInit = QStringLiteral(":/image/gif/On_init.gif");
const QString ThreeInit = QStringLiteral(":/image/gif/three/On_init.gif");
} // namespace FlowPicture

namespace {

QString singleGif(const char* name)
{
    return QStringLiteral(":/image/gif/%1.gif").arg(QLatin1String(name));
}

QString threeGif(const char* name)
{
    return QStringLiteral(":/image/gif/three/%1.gif").arg(QLatin1String(name));
}

// A picture drawn from a stale status would claim a power path the UPS has
// not reported: until every status value is fresh the picture is the one
// of no link.
template <int N> bool statusKnown(const DigitalClass (&status)[N])
{
    for (const DigitalClass& cell : status) {
        if (!cell.isKnown())
            return false;
    }
    return true;
}

} // namespace

SinglePhaseFlow singlePhaseFlow(const SinglePhase_Temp& snapshot)
{
    using namespace SinglePhaseStatus;
    const auto is = [&](Slot k) { return snapshot.status[k].value == 1; };
    SinglePhaseFlow flow;
    if (snapshot.comState != ComOk || !statusKnown(snapshot.status)) {
        flow.picture = FlowPicture::SingleInit;
        flow.battery = QStringLiteral("batt/gray");
        return flow;
    }
    if (is(BackupUps)) {
        flow.backupLayout = true;
        if (onBattery(snapshot.status))
            flow.picture = singleGif("BU_batt");
        else if (is(BypassActive)) // boost or buck
            flow.picture = singleGif("BU_avr");
        else
            flow.picture = singleGif("BU_norm");
    } else {
        flow.captions = true;
        // An on-line UPS whose mains failed while it is on bypass carries
        // no power on any path it can draw.
        if (is(TestInProgress))
            flow.picture = singleGif("On_batt");
        else if (mainsFailed(snapshot.status) && is(BypassActive))
            flow.picture = FlowPicture::SingleInit;
        else if (mainsFailed(snapshot.status))
            flow.picture = singleGif("On_batt");
        else if (is(BypassActive))
            flow.picture = singleGif("On_pass");
        else
            flow.picture = singleGif("On_inv");
    }
    flow.battery = batteryLow(snapshot.status) ? QStringLiteral("batt/low") : QStringLiteral("batt/green");
    return flow;
}

ThreePhaseFlow threePhaseFlow(const ThreePhase_Temp& snapshot)
{
    using namespace ThreePhaseStatus;
    const auto value = [&](Slot j) { return snapshot.status[j].value; };
    const auto is = [&](Slot j) { return value(j) == 1; };
    ThreePhaseFlow flow;
    if (snapshot.comState != ComOk || !statusKnown(snapshot.status)) {
        flow.picture = FlowPicture::ThreeInit;
        flow.inverter = QStringLiteral("inv/normal");
        flow.rectifier = QStringLiteral("rec/normal");
        flow.bypass = QStringLiteral("by/normal");
        flow.battery = QStringLiteral("batt/gray");
        return flow;
    }
    flow.captions = true;
    // Output voltages the UPS did not give say nothing of a dead output: the
    // status alone draws the path then.
    const auto zeroVolts = [&](ThreePhaseAnalog::Slot k) {
        return snapshot.analog[k].isAvailable() && snapshot.analog[k].value == 0;
    };
    const bool outputDead = zeroVolts(ThreePhaseAnalog::OutputVoltageR) &&
                            zeroVolts(ThreePhaseAnalog::OutputVoltageS) && zeroVolts(ThreePhaseAnalog::OutputVoltageT);
    const char* fromBattery = is(InverterOperating) ? "On_batt" : "On_batt_fail";
    bool epo = false;
    if (is(EmergencyPowerOff)) {
        epo = true;
        flow.picture = FlowPicture::ThreeInit;
    } else if (is(TestInProgress)) {
        flow.picture = threeGif(fromBattery);
    } else if (value(StaticSwitchOnInverter) != 0 && !is(BypassActive)) {
        // Past the test rule, on battery means the UPS says it runs on back-up.
        if (is(UtilityFail) || onBattery(snapshot.status))
            flow.picture = threeGif(fromBattery);
        else if (value(UtilityFail) == 0 && value(OnBackup) == 0)
            flow.picture = threeGif(outputDead ? "On_standby" : "On_norm");
    } else if (outputDead) {
        flow.picture = threeGif("On_pass_standby");
    } else if (is(BypassAcNormal)) {
        flow.picture = threeGif(is(RectifierOperating) ? "On_pass_charge" : "On_pass");
    } else {
        flow.picture = threeGif(is(RectifierOperating) ? "On_pass_fail_charge" : "On_pass_fail");
    }
    if (epo) {
        flow.inverter = QStringLiteral("inv/gray");
        flow.rectifier = QStringLiteral("rec/gray");
        flow.bypass = QStringLiteral("by/gray");
    } else {
        flow.inverter = is(InverterOperating) ? QStringLiteral("inv/normal") : QStringLiteral("inv/gray");
        flow.rectifier = is(RectifierOperating) ? QStringLiteral("rec/normal") : QStringLiteral("rec/gray");
        flow.bypass = is(BypassAcNormal) ? QStringLiteral("by/normal") : QStringLiteral("by/red");
    }
    flow.battery = is(LowBattery)           ? QStringLiteral("batt/low")
                   : is(LowBatteryShutdown) ? QStringLiteral("batt/off")
                                            : QStringLiteral("batt/green");
    return flow;
}
