#ifndef LINKBATTERY_H
#define LINKBATTERY_H

// The battery estimation the link thread runs in its tick. The link knows it
// only through this interface; the battery model behind it (battery/) copies
// its inputs out of the live records itself and stores what it learns into
// the battery settings and db/param.ini.

#include "core/batteryestimate.h"

#include <QByteArrayView>

#include <memory>

class LinkBattery
{
public:
    virtual ~LinkBattery() = default;
    // At the start of the link, from the battery settings.
    virtual BatteryEstimate init() = 0;
    // One step on the live record of `family`.
    virtual BatteryEstimate judge(Family family) = 0;
    // The battery voltage of the single-phase Q1 battery field.
    virtual float voltage(QByteArrayView field) = 0;
};

// The battery model of battery/, as the program runs it.
std::unique_ptr<LinkBattery> newLinkBattery();

#endif // LINKBATTERY_H
