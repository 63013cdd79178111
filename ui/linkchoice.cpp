/*
 * Copies mode and port under one lock, so they match.
 */
#include "ui/linkchoice.h"

#include "core/globalvar.h"

#include <QReadLocker>

LinkChoice LinkChoice::inSettings()
{
    QReadLocker locker(&Com_Set.lock);
    return {Com_Set.DeviceComMode, Com_Set.ComName};
}
