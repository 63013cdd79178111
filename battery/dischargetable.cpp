/*
 * Finds the built-in discharge currents for a rated capacity and writes them into a settings
 * record. A caller takes a row from dischargeRowFor() and passes it to applyDischargeRow(), which
 * turns the order of the currents round on the way. The lookup returns a reference into the
 * constant table, so nothing is copied before the second call and the reference stays valid as
 * long as the program runs.
 */
#include "battery/dischargetable.h"

// clang-format off
const _BAT_DISCHARGE batt_struct[DischargeRowCount] = {
    {7, 1.8f, 1.75f, {2.8f, 3.0f},
     {12, 7.3f, 4.7f, 3.5f, 2.7f, 1.9f, 1.5f, 1.2f, 1.1f, 0.8f, 0.7f, 0.3f},
     {12.7f, 7.6f, 4.7f, 3.5f, 2.8f, 1.9f, 1.5f, 1.3f, 1.1f, 0.8f, 0.7f, 0.4f}},
    {9, 1.8f, 1.75f, {2.8f, 3.0f},
     {15.4f, 9.5f, 5.8f, 4.3f, 3.4f, 2.3f, 1.9f, 1.6f, 1.3f, 1, 0.9f, 0.4f},
     {16.3f, 9.8f, 5.9f, 4.4f, 3.5f, 2.4f, 1.9f, 1.6f, 1.3f, 1, 0.9f, 0.5f}},
    {12, 1.8f, 1.75f, {2.8f, 3.0f},
     {20.6f, 12.6f, 7.8f, 5.8f, 4.6f, 3.1f, 2.5f, 2.1f, 1.8f, 1.3f, 1.1f, 0.6f},
     {21.8f, 13, 7.9f, 5.9f, 4.6f, 3.2f, 2.5f, 2.1f, 1.8f, 1.4f, 1.2f, 0.6f}},
    {18, 1.8f, 1.75f, {2.8f, 3.0f},
     {30.9f, 18.9f, 11.6f, 8.7f, 6.9f, 4.7f, 3.8f, 3.1f, 2.6f, 2, 1.7f, 0.9f},
     {32.7f, 19.5f, 11.9f, 8.8f, 6.9f, 4.7f, 3.8f, 3.1f, 2.7f, 2, 1.7f, 0.9f}},
    {26, 1.8f, 1.75f, {2.8f, 3.0f},
     {41.5f, 26, 16.6f, 12.4f, 9.8f, 6.8f, 5.5f, 4.4f, 3.7f, 2.9f, 2.5f, 1.3f},
     {44, 26.8f, 16.9f, 12.5f, 9.8f, 6.8f, 5.5f, 4.5f, 3.8f, 2.9f, 2.5f, 1.3f}},
    {40, 1.8f, 1.75f, {2.8f, 3.0f},
     {61.8f, 41.9f, 24.8f, 18.9f, 14.9f, 10.3f, 8.5f, 7.2f, 6.1f, 4.9f, 4.1f, 2.1f},
     {67.1f, 42.6f, 25.4f, 19.3f, 15.2f, 10.6f, 8.7f, 7.3f, 6.2f, 5, 4.1f, 2.1f}},
    {54, 1.8f, 1.75f, {2.8f, 3.0f},
     {78, 50.2f, 31.3f, 23.1f, 18.6f, 13.2f, 10.4f, 8.6f, 7.4f, 5.8f, 4.8f, 2.7f},
     {83, 52.6f, 32.1f, 23.5f, 18.8f, 13.4f, 10.5f, 8.7f, 7.5f, 5.9f, 4.9f, 2.7f}},
    {65, 1.8f, 1.75f, {2.8f, 3.0f},
     {99, 63, 38.3f, 28.4f, 22.6f, 16.4f, 13, 10.8f, 9.3f, 7.2f, 6, 3.2f},
     {104, 65.5f, 39.6f, 29.2f, 23.2f, 16.7f, 13.2f, 11, 9.4f, 7.4f, 6, 3.3f}},
    {76, 1.8f, 1.75f, {2.8f, 3.0f},
     {116.6f, 74, 44.3f, 32.2f, 25.7f, 18.5f, 14.6f, 12.2f, 10.4f, 8.2f, 6.8f, 3.8f},
     {122, 75.6f, 44.9f, 32.7f, 26.1f, 18.8f, 14.8f, 12.3f, 10.6f, 8.3f, 6.9f, 3.8f}},
    {88, 1.8f, 1.75f, {2.8f, 3.0f},
     {132, 85, 51.1f, 37, 29.8f, 21.6f, 17, 14, 12.2f, 9.6f, 7.9f, 4.3f},
     {142, 89, 53.8f, 39.3f, 31.5f, 22.6f, 17.5f, 14.5f, 12.5f, 9.9f, 8.1f, 4.4f}},
    {100, 1.8f, 1.75f, {2.8f, 3.0f},
     {153.3f, 101.6f, 60.7f, 44.6f, 35.8f, 25.3f, 19.7f, 16.3f, 13.9f, 10.8f, 8.9f, 4.9f},
     {162, 105, 62, 45.2f, 36, 25.5f, 19.9f, 16.4f, 14, 11, 9.1f, 5}},
    {127, 1.8f, 1.75f, {2.8f, 3.0f},
     {175, 116.7f, 74.4f, 57.1f, 44.8f, 30.9f, 25.3f, 20.7f, 17.8f, 14.3f, 12.1f, 6.3f},
     {189.8f, 122.1f, 76.2f, 57.7f, 45.6f, 31.8f, 25.9f, 21.1f, 18, 14.5f, 12.2f, 6.3f}},
    {211, 1.8f, 1.75f, {2.8f, 3.0f},
     {291.7f, 204.8f, 124, 96.5f, 74.7f, 51.5f, 42.2f, 34.6f, 29.7f, 23.8f, 20.2f, 10.4f},
     {316.4f, 214.2f, 127, 98.2f, 76, 52.9f, 43.2f, 35.2f, 30.2f, 24.2f, 20.4f, 10.6f}},
};
// clang-format on

const _BAT_DISCHARGE& dischargeRowFor(int capacity)
{
    // The lookup relies on the rows standing in ascending order of Ah: the first and last row are
    // then the limits, and neighbours in the table are neighbours in capacity.
    const _BAT_DISCHARGE* first = &batt_struct[0];
    const _BAT_DISCHARGE* last = &batt_struct[DischargeRowCount - 1];
    if (capacity > last->Ah)
        return *last;
    if (capacity < first->Ah)
        return *first;
    // The first row above the capacity and the one before it enclose it, and the smaller distance
    // wins. 33 lies 7 from both 26 and 40 and gets the 26 Ah row; 34 lies 8 from 26 and 6 from 40
    // and gets the 40 Ah row.
    for (int k = 0; k < DischargeRowCount; ++k) {
        const _BAT_DISCHARGE& row = batt_struct[k];
        if (row.Ah == capacity)
            return row;
        if (row.Ah > capacity) {
            // k > 0: the first row's capacity is not above `capacity`.
            const _BAT_DISCHARGE& below = batt_struct[k - 1];
            return capacity - below.Ah <= row.Ah - capacity ? below : row;
        }
    }
    // Not reached while the rows ascend: a capacity that passed the two limit tests is at most the
    // last row's, so the loop has returned by then.
    return *last;
}

// The row's Ah is deliberately left out of the copy: a 15 Ah battery keeps its entered capacity
// although its currents are those of the 12 Ah row.
void applyDischargeRow(const _BAT_DISCHARGE& row, _BAT_MANAGE& into)
{
    constexpr int n = _BAT_MANAGE::TableSize;
    into.HighVoltage = row.highVoltage;
    into.TerminateVoltage = row.terminateVoltage;
    for (int k = 0; k < n; ++k) {
        // k = 0 reads element 11 of the row. For the 100 Ah row HighCur[0] becomes 4.9 and
        // HighCur[11] becomes 153.3; TerminateCur runs from 5 to 162 in the same way.
        into.HighCur[k] = row.highCurrent[n - 1 - k];
        into.TerminateCur[k] = row.terminateCurrent[n - 1 - k];
    }
}
