/*
 * Turns changes in UPS status slots into alarm events, and link states into event codes. Two
 * constant tables choose which slots of each UPS family count and what kind of alarm each one
 * raises. Both public detectors pass their table to one shared loop, which takes each known slot's
 * pending change, shifts its code by a family offset and attaches a raised or cleared flag.
 * Detection uses up the changes it reports, so a second pass over unchanged slots has nothing to
 * add.
 */
#include "comm/statusevents.h"

namespace StatusEvents {

// Code 2k + value.
const Row singlePhase[6] = {
    {SinglePhaseStatus::ShutdownActive, AlarmKind::Plain},          // 2, 3
    {SinglePhaseStatus::TestInProgress, AlarmKind::Plain},          // 4, 5
    {SinglePhaseStatus::UpsFault, AlarmKind::FaultOrShutdown},      // 8, 9
    {SinglePhaseStatus::BypassActive, AlarmKind::Plain},            // 10, 11
    {SinglePhaseStatus::BatteryLow, AlarmKind::SingleBatteryLow},   // 12, 13
    {SinglePhaseStatus::UtilityFail, AlarmKind::SingleUtilityFail}, // 14, 15
};

// Code 20 + 2j + value.
const Row threePhase[22] = {
    {ThreePhaseStatus::RectifierOperating, AlarmKind::Plain},
    {ThreePhaseStatus::BoostCharge, AlarmKind::Plain},
    {ThreePhaseStatus::OnBackup, AlarmKind::Plain},
    {ThreePhaseStatus::ThreeInOneOut, AlarmKind::Plain},
    {ThreePhaseStatus::LowBattery, AlarmKind::ThreeBatteryLow},
    {ThreePhaseStatus::LowBatteryShutdown, AlarmKind::ThreeBatteryLow},
    {ThreePhaseStatus::RectifierRotationError, AlarmKind::ThreeUtilityFail},
    {ThreePhaseStatus::InverterOperating, AlarmKind::Plain},
    {ThreePhaseStatus::StaticSwitchOnInverter, AlarmKind::Plain},
    {ThreePhaseStatus::BypassAcNormal, AlarmKind::Plain},
    {ThreePhaseStatus::BypassBreakerOn, AlarmKind::Plain},
    {ThreePhaseStatus::BypassFrequencyAbnormal, AlarmKind::Plain},
    {ThreePhaseStatus::ShortCircuitShutdown, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::OverTemperatureShutdown, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::FailShutdown, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::OverloadShutdown, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::BypassBreakerOnShutdown, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::HighDc, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::EmergencyPowerOff, AlarmKind::FaultOrShutdown},
    {ThreePhaseStatus::UtilityFail, AlarmKind::ThreeUtilityFail},
    {ThreePhaseStatus::TestInProgress, AlarmKind::Plain},
    {ThreePhaseStatus::ShutdownActive, AlarmKind::Plain},
};

int communicationCode(int state)
{
    switch (state) {
    case ComOk:
        return EventCode::UpsConnected;
    case ComLost:
        return EventCode::UpsUnconnected;
    case ComOpenFailed:
        return EventCode::OpenFailed;
    default:
        // No event belongs to this state, so callers must test for -1 before using the result as a
        // code.
        return -1;
    }
}

int flagFor(int kind, short value)
{
    if (kind == AlarmKind::Plain)
        return -1;
    // Only exactly 1 counts as raised; any other value gives 0, which stays distinct from the -1
    // of plain events.
    return value == 1 ? 1 : 0;
}

namespace {
// Both array sizes are deduced from the arguments. Each row's index is used directly as a
// subscript, so it must be below N.
template <int N, int R> QList<AlarmInfo> detect(DigitalClass (&status)[N], const Row (&rows)[R], int codeOffset)
{
    QList<AlarmInfo> events;
    for (const Row& row : rows) {
        // A stale status is unknown: its change waits until its reply
        // answers again, and is compared then with what the last event said.
        if (!status[row.index].isKnown())
            continue;
        // Called once and kept, because the call consumes the change.
        const int result = status[row.index].GetAlarm(row.index);
        // Tested before the offset is added, since a shifted None would no longer match.
        if (result == EventCode::None)
            continue;
        // Table order decides event order: if BatteryLow and UtilityFail both turn 1, 13 goes in
        // first and 15 lands ahead of it.
        events.prepend(AlarmInfo(result + codeOffset, row.kind, flagFor(row.kind, status[row.index].GetValue())));
    }
    return events;
}
} // namespace

QList<AlarmInfo> detectSinglePhase(DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    return detect(status, singlePhase, 0);
}

QList<AlarmInfo> detectThreePhase(DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    // The offset keeps these codes clear of the single-phase ones, which end at 15.
    return detect(status, threePhase, EventCode::FirstThreePhase);
}

} // namespace StatusEvents
