/*
 * Keeps the latest readings in a fixed ring that overwrites its oldest sample once full. take()
 * copies the live record under the record's own lock, lets go of it, and only then locks the ring,
 * so the two locks are never held together. since() hands out copies, which valueOf() reads
 * without a lock.
 */
#include "core/curverecord.h"

#include "core/clock.h"
#include "core/globalvar.h"

#include <QMutex>
#include <QMutexLocker>
#include <QReadLocker>

#include <limits>

namespace CurveRecord {

const int SinglePhaseSlots[SinglePhaseSlotCount] = {
    SinglePhaseAnalog::InputVoltage,
    SinglePhaseAnalog::OutputVoltage,
    SinglePhaseAnalog::BatteryVoltage,
};

// The Input, Output and Bypass pages (R, S, T and the frequency), then Load.
const int ThreePhaseSlots[ThreePhaseSlotCount] = {
    ThreePhaseAnalog::InputVoltageR,  ThreePhaseAnalog::InputVoltageS,   ThreePhaseAnalog::InputVoltageT,
    ThreePhaseAnalog::InputFrequency, ThreePhaseAnalog::OutputVoltageR,  ThreePhaseAnalog::OutputVoltageS,
    ThreePhaseAnalog::OutputVoltageT, ThreePhaseAnalog::OutputFrequency, ThreePhaseAnalog::BypassVoltageR,
    ThreePhaseAnalog::BypassVoltageS, ThreePhaseAnalog::BypassVoltageT,  ThreePhaseAnalog::BypassFrequency,
    ThreePhaseAnalog::LoadR,          ThreePhaseAnalog::LoadS,           ThreePhaseAnalog::LoadT,
};

namespace {

QMutex ringMutex;
Sample ring[Capacity];
int newest = -1; // index of the last sample taken; -1 none
// Grows to Capacity and stays there; the valid samples are the count ones ending at newest.
int count = 0;
std::function<void()> wake;

// N comes from the slot table, so the loop fits it; positions past N keep their defaults.
template <class Record, int N> void copyFrom(Record& record, const int (&slotTable)[N], Sample* sample)
{
    QReadLocker locker(&record.lock);
    sample->communicating = record.comState == ComOk;
    for (int i = 0; i < N; ++i) {
        sample->values[i] = record.analog[slotTable[i]].value;
        sample->available[i] = record.analog[slotTable[i]].isAvailable();
    }
}

} // namespace

// With no family the table is null and the count 0, so the loop never reads it.
double valueOf(const Sample& sample, int slot)
{
    const bool single = sample.family == Family::SinglePhase;
    const bool three = sample.family == Family::ThreePhase;
    const int* table = single ? SinglePhaseSlots : three ? ThreePhaseSlots : nullptr;
    const int count = single ? SinglePhaseSlotCount : three ? ThreePhaseSlotCount : 0;
    for (int i = 0; i < count; ++i) {
        if (table[i] == slot)
            return sample.available[i] ? double(sample.values[i]) : std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
}

void take(Family family)
{
    Sample sample;
    // Steady time, so setting the wall clock does not upset the order since() searches by.
    sample.atMs = AppClock::monotonicMs();
    sample.family = family;
    if (family == Family::SinglePhase)
        copyFrom(SinglePhUPS, SinglePhaseSlots, &sample);
    else if (family == Family::ThreePhase)
        copyFrom(ThreePhUPS, ThreePhaseSlots, &sample);

    QMutexLocker locker(&ringMutex);
    // Compared before newest moves on; the count test comes first because newest is -1 in an empty
    // ring.
    const bool changed =
        count == 0 || ring[newest].family != sample.family || ring[newest].communicating != sample.communicating;
    newest = (newest + 1) % Capacity;
    ring[newest] = sample;
    count = qMin(count + 1, Capacity);
    // Under the lock, so that a waker taken away is never called after.
    if (changed && wake)
        wake();
}

QVector<Sample> since(qint64 fromMs)
{
    QMutexLocker locker(&ringMutex);
    // Back from the newest to the one in force at fromMs.
    int first = 0;
    // With samples at 1000, 2000 and 3000 and fromMs 2500, this stops at 2000, and 2000 and 3000
    // are returned. Adding Capacity keeps the index from going negative after a wrap.
    while (first < count - 1 && ring[(newest - first + Capacity) % Capacity].atMs > fromMs)
        ++first;
    QVector<Sample> samples;
    samples.reserve(first + 1);
    // first is 0 for an empty ring too, so count has to be tested here.
    for (int i = first; i >= 0 && count > 0; --i)
        samples.append(ring[(newest - i + Capacity) % Capacity]);
    return samples;
}

// The mutex is not recursive: a waker that calls back into the ring would deadlock.
void setWaker(std::function<void()> waker)
{
    QMutexLocker locker(&ringMutex);
    wake = std::move(waker);
}

// The waker stays set, and the next sample counts as a change.
void clear()
{
    QMutexLocker locker(&ringMutex);
    newest = -1;
    count = 0;
}

} // namespace CurveRecord
