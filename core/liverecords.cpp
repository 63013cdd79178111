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
        SinglePhUPS.restart(LinkStart::Anew);
    }
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.restart(LinkStart::Anew);
    }
}

} // namespace LiveRecords
