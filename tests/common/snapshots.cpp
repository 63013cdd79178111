#include "snapshots.h"

#include <iterator>

namespace Snapshots {

namespace {
template <typename Snapshot>
Snapshot build(std::initializer_list<Reading> readings, std::initializer_list<Status> statuses, int comState)
{
    Snapshot s;
    s.comState = comState;
    constexpr int analogs = int(std::size(s.analog));
    constexpr int states = int(std::size(s.status));
    for (const Reading& r : readings) {
        Q_ASSERT(r.index >= 0 && r.index < analogs);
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
    return singlePhase({{0, 229.5}, {1, 229.5}, {2, 230}, {3, 37}, {4, 50}, {5, 13.65}, {6, 35}, {7, 100}, {8, 90}});
}

ThreePhase_Temp typicalThreePhase()
{
    return threePhase({{0, 229.5}, {1, 231},  {2, 228},  {3, 230}, {4, 230.5}, {5, 229},  {6, 220},
                       {7, 220.5}, {8, 219},  {9, 37.5}, {10, 42}, {11, 35},   {12, 272}, {13, 100},
                       {14, 45},   {15, 1.5}, {16, 31},  {17, 50}, {18, 50},   {19, 50}},
                      {{3, 0}});
}

} // namespace Snapshots
