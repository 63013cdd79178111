// Battery estimation inside the link thread's tick. The estimate itself is
// Battery::BatteryModel; the link keeps the values its parsers read
// (battFlag, capacityPercent, remainMinutes) as members of its own, so they
// go into the model before each call and come back out after it.

#include "battery/batterymodel.h"
#include "comm/serial.h"
#include "core/globalvar.h"

#include <QReadLocker>

namespace {

void shareWithModel(const serial& link, Battery::BatteryModel& model)
{
    model.chargeStatus = link.chargeStatus;
    model.onBattery = link.onBattery;
    model.battCurrent = link.battCurrent;
    model.remainMinutes = link.remainMinutes;
    model.capacityPercent = link.capacityPercent;
    model.battVolt10 = link.battVolt10;
    model.battFlag = link.battFlag;
    model.phaseKind = link.phaseKind;
}

void takeFromModel(serial& link, const Battery::BatteryModel& model)
{
    link.chargeStatus = model.chargeStatus;
    link.onBattery = model.onBattery;
    link.battCurrent = model.battCurrent;
    link.remainMinutes = model.remainMinutes;
    link.capacityPercent = model.capacityPercent;
    link.battVolt10 = model.battVolt10;
    link.battFlag = model.battFlag;
}

} // namespace

void serial::sBattery_Manage_Init()
{
    shareWithModel(*this, battModel);
    battModel.sBattery_Manage_Init();
    takeFromModel(*this, battModel);
}

void serial::sBattery_Manage_Judge()
{
    shareWithModel(*this, battModel);
    battModel.sBattery_Manage_Judge();
    takeFromModel(*this, battModel);
}

float serial::sBattery_Voltage_Calculate(const QByteArray& field)
{
    int cellSingle = 0;
    int cellCount = 0;
    {
        QReadLocker locker(&BatManagelock);
        cellSingle = BatManage.CellSingle;
        cellCount = BatManage.CellCount;
    }
    return Battery::batteryVoltageFromField(field, cellCount, cellSingle);
}
