#include "comm/statusevents.h"

namespace StatusEvents {

const Row singlePhase[6] = {
    {1, AlarmKind::Plain},             // shutdown active: 2, 3
    {2, AlarmKind::Plain},             // test in progress: 4, 5
    {4, AlarmKind::FaultOrShutdown},   // UPS fault: 8, 9
    {5, AlarmKind::Plain},             // bypass or boost/buck: 10, 11
    {6, AlarmKind::SingleBatteryLow},  // battery low: 12, 13
    {7, AlarmKind::SingleUtilityFail}, // utility fail: 14, 15
};

// Code 20 + 2j + value.
const Row threePhase[22] = {
    {0, AlarmKind::Plain},
    {1, AlarmKind::Plain},
    {2, AlarmKind::Plain},
    {3, AlarmKind::Plain},
    {4, AlarmKind::ThreeBatteryLow},
    {5, AlarmKind::ThreeBatteryLow},
    {6, AlarmKind::ThreeUtilityFail},
    {7, AlarmKind::Plain},
    {8, AlarmKind::Plain},
    {9, AlarmKind::Plain},
    {10, AlarmKind::Plain},
    {11, AlarmKind::Plain},
    {12, AlarmKind::FaultOrShutdown},
    {13, AlarmKind::FaultOrShutdown},
    {14, AlarmKind::FaultOrShutdown},
    {15, AlarmKind::FaultOrShutdown},
    {16, AlarmKind::FaultOrShutdown},
    {17, AlarmKind::FaultOrShutdown},
    {18, AlarmKind::FaultOrShutdown},
    {19, AlarmKind::ThreeUtilityFail},
    {20, AlarmKind::Plain},
    {21, AlarmKind::Plain},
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
        return -1;
    }
}

int flagFor(int kind, short value)
{
    if (kind == AlarmKind::Plain)
        return -1;
    return value == 1 ? 1 : 0;
}

namespace {
template <int N, int R> QList<AlarmInfo> detect(DigitalClass (&status)[N], const Row (&rows)[R], int codeOffset)
{
    QList<AlarmInfo> events;
    for (const Row& row : rows) {
        const int result = status[row.index].GetAlarm(row.index);
        if (result == EventCode::None)
            continue;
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
    return detect(status, threePhase, EventCode::FirstThreePhase);
}

} // namespace StatusEvents
