// Battery estimation inside the link thread's tick. The link needs the
// start state, the enable flag and the battery-voltage rule; the estimate
// itself runs in sBattery_Manage_Judge.

#include "comm/serial.h"
#include "comm/upsprotocol.h"
#include "core/globalvar.h"

#include <QReadLocker>

void serial::sBattery_Manage_Init()
{
    chargeStatus = 4;
    onBattery = 0;
    battCurrent = 0;
    int groups = 0;
    int capacity = 0;
    {
        QReadLocker locker(&BatManagelock);
        battFlag = BatManage.Battflag;
        groups = BatManage.CellGroup;
        capacity = BatManage.CellCapacity;
    }
    capacityPercent = 0;
    remainMinutes = 0;
    battVolt10 = 0;
    battRemainCharge = double(groups) * double(capacity) * 60.0;
}

void serial::sBattery_Manage_Judge()
{
    QReadLocker locker(&BatManagelock);
    battFlag = BatManage.Battflag;
}

float serial::sBattery_Voltage_Calculate(const QByteArray& field)
{
    const float v = UpsProtocol::ConverttoFloat(field, 0, int(field.size()));
    if (v <= 0 || v >= 6)
        return v;
    // A per-cell reading: scale it to the whole battery.
    int cellSingle = 0;
    int cellCount = 0;
    {
        QReadLocker locker(&BatManagelock);
        cellSingle = BatManage.CellSingle;
        cellCount = BatManage.CellCount;
    }
    return v * float(cellSingle) * float(cellCount);
}
