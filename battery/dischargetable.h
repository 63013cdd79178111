#ifndef DISCHARGETABLE_H
#define DISCHARGETABLE_H

// The built-in constant-current discharge table of common battery sizes.
// Entering a rated capacity on the battery page copies the nearest row into
// the battery settings, so a user with a standard battery never types a table.

#include "core/StructOrClassDefine.h"

// One battery size. A row lists its currents from the 15-minute to the
// 20-hour discharge; HighCur / TerminateCur of _BAT_MANAGE run the other way.
struct _BAT_DISCHARGE
{
    int Ah;                                         // rated capacity
    float highVoltage;                              // cell end voltage of highCurrent
    float terminateVoltage;                         // cell end voltage of terminateCurrent
    float unused[2];                                // kept for the row layout; nothing reads them
    float highCurrent[_BAT_MANAGE::TableSize];      // 15min, 30min, 60min, 90min, 2, 3, 4, 5, 6, 8, 10, 20 hrs
    float terminateCurrent[_BAT_MANAGE::TableSize]; // the same times
};

constexpr int DischargeRowCount = 13;

// Ordered by capacity: 7, 9, 12, 18, 26, 40, 54, 65, 76, 88, 100, 127, 211 Ah.
extern const _BAT_DISCHARGE batt_struct[DischargeRowCount];

// The row for a rated capacity: above the largest the last row, below the
// smallest the first, an exact match, else the nearer neighbour (a tie takes
// the smaller one).
//   10 -> 9 Ah, 15 -> 12 Ah, 16 -> 18 Ah, 1000 -> 211 Ah, 3 -> 7 Ah
const _BAT_DISCHARGE& dischargeRowFor(int capacity);

// Copies a row's end voltages and both current tables (reversed, so that
// index 0 is the 20-hour current) into the settings; nothing else changes.
void applyDischargeRow(const _BAT_DISCHARGE& row, _BAT_MANAGE& into);

#endif // DISCHARGETABLE_H
