#ifndef LINKCHOICE_H
#define LINKCHOICE_H

// Which UPS, on which port: the monitor mode and the port of a link. The
// window keeps the one in force (LinkRestart) and hands copies of it on.

#include "core/StructOrClassDefine.h"

#include <QString>

struct LinkChoice
{
    int mode = 0;
    QString port;

    Family family() const { return familyOf(mode); }
    // The monitor mode and port of the settings, under their lock.
    static LinkChoice inSettings();
};

#endif // LINKCHOICE_H
