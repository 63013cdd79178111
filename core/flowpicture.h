#ifndef FLOWPICTURE_H
#define FLOWPICTURE_H

#include "core/StructOrClassDefine.h"

#include <QString>

// Which flow picture and which block images the main window shows for a
// snapshot: the power path drawn from the status values alone. No widgets:
// the window places and sets what these say, and a test reads them from a
// table of snapshots.

// Pictures are resource paths (":/image/gif/On_inv.gif"); blocks are names
// under ":/image/" without the extension ("batt/green").
struct SinglePhaseFlow
{
    QString picture;
    QString battery;
    bool backupLayout = false; // the battery block sits where a backup UPS draws it
    bool captions = false;     // the battery captions are shown
};

struct ThreePhaseFlow
{
    QString picture; // empty: the picture stays as it is
    QString inverter;
    QString rectifier;
    QString bypass;
    QString battery;
    bool captions = false;
};

SinglePhaseFlow singlePhaseFlow(const SinglePhase_Temp& snapshot);
ThreePhaseFlow threePhaseFlow(const ThreePhase_Temp& snapshot);

namespace FlowPicture {
extern const QString SingleInit;
extern const QString ThreeInit;
} // namespace FlowPicture

#endif // FLOWPICTURE_H
