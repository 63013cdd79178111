#ifndef CLOCK_H
#define CLOCK_H

#include <QDateTime>

// Every "now" of the program comes from here: day and month file names,
// reports, schedules, countdowns and event times. Tests pin the clock to a
// moment and advance it by hand; otherwise it is the system's local time.
namespace AppClock {

QDateTime now();
qint64 secsSinceEpoch();
// The same moment as now() in milliseconds since the epoch, without the
// conversion to local time: for a worker that only needs to know whether a
// new minute has begun.
qint64 msecsSinceEpoch();

// Milliseconds of a steady clock that only moves forward with the time that
// really passed: a wall clock set forward or back, or a daylight-saving
// change, does not move it. Countdowns and intervals measure with it.
qint64 monotonicMs();

// Test hooks. pin() freezes the clock at `moment`; advance() moves a pinned
// clock forward, the wall clock and the steady clock together; release()
// returns to the system clock. Pinning a pinned clock at another moment is
// a step of the wall clock: the steady clock stays where it is.
void pin(const QDateTime& moment);
void advance(qint64 msecs);
void release();
bool isPinned();

} // namespace AppClock

#endif // CLOCK_H
