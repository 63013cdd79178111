#include "core/liverecords.h"

#include "core/globalvar.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace LiveRecords {

bool runsOnBattery(int mode)
{
    if (isSinglePhaseMode(mode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        return SinglePhUPS.comState == ComOk && onBattery(SinglePhUPS.status);
    }
    if (isThreePhaseMode(mode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.comState == ComOk && onBattery(ThreePhUPS.status);
    }
    return false;
}

void forget()
{
    // Both records: the old UPS may have been of the other family. Each is
    // as at the start, connecting; its first good reply raises event 73.
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComConnecting;
        SinglePhUPS.lastComState = ComConnecting;
        for (auto& cell : SinglePhUPS.analog)
            cell.reset();
        for (auto& cell : SinglePhUPS.rating)
            cell.reset();
        for (auto& cell : SinglePhUPS.info)
            cell.reset();
        SinglePhUPS.resetStatus();
    }
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComConnecting;
        ThreePhUPS.lastComState = ComConnecting;
        for (auto& cell : ThreePhUPS.analog)
            cell.reset();
        for (auto& cell : ThreePhUPS.rating)
            cell.reset();
        for (auto& cell : ThreePhUPS.info)
            cell.reset();
        ThreePhUPS.resetStatus();
    }
}

} // namespace LiveRecords
