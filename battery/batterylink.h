#ifndef BATTERYLINK_H
#define BATTERYLINK_H

// The battery model as the link thread runs it: each step copies its inputs
// out of the shared records, runs the model on them, stores what the model
// learnt into BatManage and then writes db/param.ini with no lock held.

#include "battery/batterymodel.h"
#include "comm/linkbattery.h"

namespace Battery {

class BatteryLink : public LinkBattery
{
public:
    BatteryEstimate init() override;
    BatteryEstimate judge(Family family) override;
    float voltage(QByteArrayView field) override;

    // The model's running state; the link thread alone touches it.
    BatteryModel model;
};

} // namespace Battery

#endif // BATTERYLINK_H
