#ifndef CLOCK_H
#define CLOCK_H

#include <QDateTime>

// Every "now" of the program comes from here: day and month file names,
// reports, schedules, countdowns and event times. Tests pin the clock to a
// moment and advance it by hand; otherwise it is the system's local time.
namespace AppClock {

QDateTime now();
qint64 secsSinceEpoch();

// Test hooks. pin() freezes the clock at `moment`; advance() moves a pinned
// clock forward; release() returns to the system clock.
void pin(const QDateTime& moment);
void advance(qint64 msecs);
void release();
bool isPinned();

} // namespace AppClock

#endif // CLOCK_H
