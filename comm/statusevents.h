#ifndef STATUSEVENTS_H
#define STATUSEVENTS_H

// Which status changes and link states become events, with which kind.

#include "core/StructOrClassDefine.h"

#include <QList>

namespace StatusEvents {

struct Row
{
    int index; // status slot of the family (SinglePhaseStatus, ThreePhaseStatus)
    int kind;  // AlarmKind
};

// Single-phase statuses that raise events (BeeperOn and BackupUps, the UPS type, never do).
extern const Row singlePhase[6];
// Three-phase statuses RectifierOperating to ShutdownActive (BypassActive, bypass or boost/buck, never
// raises events).
extern const Row threePhase[22];

// Event code of a new communication state (2 → 73, 3 → 74, 4 → 78), or -1.
int communicationCode(int state);

// 1 raised / 0 cleared for the kinds that carry a flag, -1 for plain events.
int flagFor(int kind, short value);

// Consumes every change of the listed statuses that are fresh (GetAlarm) and
// returns their events, highest index first (each new event goes to the
// front). A stale status raises nothing and keeps its change for later.
QList<AlarmInfo> detectSinglePhase(DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount]);
QList<AlarmInfo> detectThreePhase(DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount]);

} // namespace StatusEvents

#endif // STATUSEVENTS_H
