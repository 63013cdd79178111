#ifndef LIVERECORDS_H
#define LIVERECORDS_H

// What the GUI thread asks of and does to the live records of globalvar.h,
// each under the record's own lock, held for that alone.
namespace LiveRecords {

// Whether the UPS of `mode`'s family communicates and runs on battery (or
// in a test); false for a mode with no family.
bool runsOnBattery(int mode);

// Both records as at the start, connecting, with no reading, rating,
// identity or status of the UPS before (the link thread stopped: it is the
// records' writer).
void forget();

} // namespace LiveRecords

#endif // LIVERECORDS_H
