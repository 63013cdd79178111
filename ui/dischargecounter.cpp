#include "ui/dischargecounter.h"

#include "core/globalvar.h"
#include "core/liverecords.h"

#include <QTime>
#include <QTimer>

DischargeCounter::DischargeCounter(QObject* parent) : QObject(parent), timer(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("countdownTimer"));
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &DischargeCounter::tick);
}

void DischargeCounter::follow(int mode)
{
    this->mode = mode;
    if (!timer->isActive() && LiveRecords::runsOnBattery(mode))
        timer->start();
}

bool DischargeCounter::tick()
{
    const bool count = LiveRecords::runsOnBattery(mode);
    if (count)
        ++batteryCountdown;
    // From 24 hours on this is no time of day and the views show nothing.
    DeskAlarm.dischargeTime = QTime(batteryCountdown / 3600, (batteryCountdown % 3600) / 60, batteryCountdown % 60);
    if (!count)
        timer->stop(); // until a desk step starts it again
    return count;
}

void DischargeCounter::forget()
{
    timer->stop();
    batteryCountdown = 0;
    DeskAlarm.dischargeTime = QTime(0, 0, 0);
}
