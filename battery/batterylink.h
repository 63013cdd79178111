#ifndef BATTERYLINK_H
#define BATTERYLINK_H

// The battery model as the link thread runs it: each step copies its inputs
// out of the shared records, runs the model on them, stores what the model
// learnt into BatManage and then writes db/param.ini with no lock held. A
// write refused leaves a row in the link's trace and is made again with the
// next one.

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

private:
    // What a save of the learnt values that the settings files refused (a
    // folder without locks, a full disk) left unsaved: it goes with the
    // next save, so that nothing learnt is lost while db/ takes no write.
    struct Unsaved
    {
        bool quality = false;
        bool consumed = false;
        int cellQuality = 0;
        float badCapacity = 0;
    };
    void save(const Learnt& learnt);

    Unsaved unsaved;
};

} // namespace Battery

#endif // BATTERYLINK_H
