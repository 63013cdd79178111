#ifndef DISCHARGECOUNTER_H
#define DISCHARGECOUNTER_H

// The time the UPS has spent on battery (or in a test), counted a second at
// a time into batteryCountdown and shown as DeskAlarm.dischargeTime. Its
// one-second timer runs only while the UPS runs on battery: the link state
// and the status values that start a count all come with a desk event, so
// each desk step looks whether the count is to run.

#include <QObject>

class QTimer;

class DischargeCounter : public QObject
{
    Q_OBJECT

public:
    explicit DischargeCounter(QObject* parent = nullptr);

    // A desk step for the UPS of monitor mode `mode`: the count starts if
    // that UPS runs on battery and it is not counting yet.
    void follow(int mode);
    // A second of the count: one more while the UPS of the mode last
    // followed runs on battery. False once it is off battery; the timer then
    // stops until a desk step starts it again.
    bool tick();
    // The time on battery was the old UPS's: nothing counted, no count running.
    void forget();

private:
    QTimer* timer;
    int mode = 0;
};

#endif // DISCHARGECOUNTER_H
