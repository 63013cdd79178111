/*
 * Turns short lists of index and value pairs into the snapshot structures the views read. Both
 * families go through one template, which sets the connection state and then fills the named
 * slots. The two typical snapshots are ordinary calls of the same functions with fixed values, so
 * a view test can use either as its baseline.
 */
#include "snapshots.h"

#include <iterator>

namespace Snapshots {

namespace {
// Works for any type with `comState` and the arrays `analog` and `status`, whose sizes give the
// limits. When an index is listed twice, the later value wins.
template <typename Snapshot>
Snapshot build(std::initializer_list<Reading> readings, std::initializer_list<Status> statuses, int comState)
{
    Snapshot s;
    s.comState = comState;
    constexpr int analogs = int(std::size(s.analog));
    constexpr int states = int(std::size(s.status));
    for (const Reading& r : readings) {
        Q_ASSERT(r.index >= 0 && r.index < analogs);
        // Q_ASSERT is compiled out of release builds; this check then skips a bad index instead of
        // writing outside the array.
        if (r.index >= 0 && r.index < analogs)
            s.analog[r.index].SetValue(float(r.value));
    }
    for (const Status& st : statuses) {
        Q_ASSERT(st.index >= 0 && st.index < states);
        if (st.index >= 0 && st.index < states)
            s.status[st.index].SetValue(st.value);
    }
    return s;
}
} // namespace

SinglePhase_Temp singlePhase(std::initializer_list<Reading> readings, std::initializer_list<Status> statuses,
                             int comState)
{
    return build<SinglePhase_Temp>(readings, statuses, comState);
}

ThreePhase_Temp threePhase(std::initializer_list<Reading> readings, std::initializer_list<Status> statuses,
                           int comState)
{
    return build<ThreePhase_Temp>(readings, statuses, comState);
}

SinglePhase_Temp typicalSinglePhase()
{
    using namespace SinglePhaseAnalog;
    return singlePhase({{InputVoltage, 229.5},
                        {InputFaultVoltage, 229.5},
                        {OutputVoltage, 230},
                        {LoadLevel, 37},
                        {InputFrequency, 50},
                        {BatteryVoltage, 13.65},
                        {Temperature, 35},
                        {BatteryCapacity, 100},
                        {BatteryRemainingTime, 90}});
}

// The using directive stays inside the function because both families have names such as
// BatteryVoltage and Temperature, which would otherwise clash.
ThreePhase_Temp typicalThreePhase()
{
    using namespace ThreePhaseAnalog;
    return threePhase({{InputVoltageR, 229.5},
                       {InputVoltageS, 231},
                       {InputVoltageT, 228},
                       {BypassVoltageR, 230},
                       {BypassVoltageS, 230.5},
                       {BypassVoltageT, 229},
                       {OutputVoltageR, 220},
                       {OutputVoltageS, 220.5},
                       {OutputVoltageT, 219},
                       {LoadR, 37.5},
                       {LoadS, 42},
                       {LoadT, 35},
                       {BatteryVoltage, 272},
                       {BatteryCapacity, 100},
                       {BatteryRemainingTime, 45},
                       {BatteryCurrent, 1.5},
                       {Temperature, 31},
                       {InputFrequency, 50},
                       {BypassFrequency, 50},
                       {OutputFrequency, 50}},
                      {{ThreePhaseStatus::ThreeInOneOut, 0}});
}

} // namespace Snapshots
