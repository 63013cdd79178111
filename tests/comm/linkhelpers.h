#ifndef LINKHELPERS_H
#define LINKHELPERS_H

// Small helpers the link tests share: the monitor settings, the queues and
// the communication states.

#include "core/globalvar.h"

#include <QReadLocker>
#include <QWriteLocker>

inline void setLink(const QString& port, int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.ComName = port;
    Com_Set.DeviceComMode = mode;
}

inline void clearQueues()
{
    QWriteLocker a(&AlarmDbSavelock);
    AlarmInfoDbSaveQueue.clear();
    QWriteLocker b(&AlarmMaillock);
    AlarmInfoMailQueue.clear();
    QWriteLocker c(&sms.lock);
    sms.alarmQueue.clear();
    QWriteLocker d(&AlarmDeskShowlock);
    AlarmInfoDeskShowQueue.clear();
}

// The codes on the logging queue, taken off it.
inline QList<int> takeEvents()
{
    QList<int> codes;
    QWriteLocker l(&AlarmDbSavelock);
    for (const AlarmInfo& a : AlarmInfoDbSaveQueue)
        codes << a.code;
    AlarmInfoDbSaveQueue.clear();
    return codes;
}

inline int singleState()
{
    QReadLocker l(&SinglePhUPS.lock);
    return SinglePhUPS.comState;
}

inline int threeState()
{
    QReadLocker l(&ThreePhUPS.lock);
    return ThreePhUPS.comState;
}

#endif // LINKHELPERS_H
