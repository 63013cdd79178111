#ifndef CURVERECORD_H
#define CURVERECORD_H

#include "core/StructOrClassDefine.h"

#include <QVector>
#include <QtGlobal>

#include <functional>

// The readings the Curve View draws, as the link stored them. The link
// thread takes a sample after each tick, so a window off the screen needs
// no wake of its own to keep its curves: when it comes back it draws, for
// each second it was away, the sample that was in force then.
namespace CurveRecord {

// The analog slots of the live record that the curves draw, by family.
constexpr int SinglePhaseSlotCount = 3;
constexpr int ThreePhaseSlotCount = 15;
constexpr int MaxSlots = ThreePhaseSlotCount;
extern const int SinglePhaseSlots[SinglePhaseSlotCount];
extern const int ThreePhaseSlots[ThreePhaseSlotCount];

// At a sample a poll, more than half an hour: longer than the widest
// curve reaches back.
constexpr int Capacity = 1024;

struct Sample
{
    qint64 atMs = 0; // AppClock::monotonicMs()
    Family family = Family::None;
    bool communicating = false;
    float values[MaxSlots] = {}; // in the order of the family's slot table
    bool available[MaxSlots] = {}; // false: the UPS did not give that reading
};

// The reading of analog slot `slot` in `sample`: NaN (a gap in the curve)
// where the UPS did not give it, 0 for a slot its family's curves do not
// draw.
double valueOf(const Sample& sample, int slot);

// Link thread: takes the live record of `family` as it stands now.
void take(Family family);

// The sample in force at `fromMs` (the last one taken at or before it) and
// every one taken after it, oldest first; all that are kept when the oldest
// is later than `fromMs`, none when none is.
QVector<Sample> since(qint64 fromMs);

// Called on the thread that takes the sample, when the link starts or stops
// communicating or changes family: a window off the screen still shows the
// link state in the tray. The waker only posts; it must not take a sample.
void setWaker(std::function<void()> waker);

// Forgets every sample (tests).
void clear();

} // namespace CurveRecord

#endif // CURVERECORD_H
