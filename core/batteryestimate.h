#ifndef BATTERYESTIMATE_H
#define BATTERYESTIMATE_H

// What the battery model tells the link thread after each step: the link's
// parsers store the capacity and run time into the live record beside the
// UPS's own readings.

#include <QtGlobal>

struct BatteryEstimate
{
    qint32 chargeStatus = 0;
    qint32 onBattery = 0;
    float battCurrent = 0;
    quint32 remainMinutes = 0;
    qint32 capacityPercent = 0;
    qint32 battVolt10 = 0;
    // True once the model has an estimate the record may show.
    bool battFlag = false;
};

#endif // BATTERYESTIMATE_H
