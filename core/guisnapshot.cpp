/*
 * Copies a live UPS record into the GUI thread's snapshot under the record's read lock, so that
 * drawing works on values that hold still while the link thread goes on writing. Both entry points
 * go through copySnapshot(), whose loops run over the live arrays, so the snapshot's arrays must
 * be at least as long.
 */
#include "core/guisnapshot.h"

#include "core/globalvar.h"

#include <QReadLocker>

#include <iterator>

namespace GuiSnapshot {

namespace {
// The current value of every cell and the link state; the previous values
// stay behind. The caller holds the live record's read lock.
template <class Live, class Snapshot> int copySnapshot(const Live& live, Snapshot& snap)
{
    snap.comState = live.comState;
    snap.missingReplies = live.missingReplies;
    for (size_t i = 0; i < std::size(live.status); ++i) {
        snap.status[i].value = live.status[i].value;
        snap.status[i].stale = live.status[i].stale;
    }
    for (size_t i = 0; i < std::size(live.analog); ++i) {
        snap.analog[i].value = live.analog[i].value;
        snap.analog[i].available = live.analog[i].available;
    }
    for (size_t i = 0; i < std::size(live.rating); ++i)
        snap.rating[i] = live.rating[i];
    for (size_t i = 0; i < std::size(live.info); ++i)
        snap.info[i].value = live.info[i].value;
    return snap.comState;
}
} // namespace

int take(int mode)
{
    if (isSinglePhaseMode(mode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        return copySnapshot(SinglePhUPS, UI_SinglePhTemp);
    }
    if (isThreePhaseMode(mode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        return copySnapshot(ThreePhUPS, UI_ThreePhTemp);
    }
    return -1;
}

void takeBoth()
{
    {
        // The inner block ends this lock before the next one is taken, so the two records' locks
        // are not held together.
        QReadLocker locker(&SinglePhUPS.lock);
        copySnapshot(SinglePhUPS, UI_SinglePhTemp);
    }
    QReadLocker locker(&ThreePhUPS.lock);
    copySnapshot(ThreePhUPS, UI_ThreePhTemp);
}

} // namespace GuiSnapshot
