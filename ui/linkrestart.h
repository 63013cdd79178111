#ifndef LINKRESTART_H
#define LINKRESTART_H

// The move of the link thread to another UPS after the monitor mode or the
// port changed: the thread stopped, nothing the old UPS reported kept in the
// live records or the desk alarms, the thread started again on the new
// settings. It remembers which UPS the thread last started on, the one whose
// leftovers the next restart clears. What the window shows or counts of the
// old UPS is the window's to forget; it is called back for that while the
// thread is stopped.

#include <QString>

#include <functional>

class DeskAlarmLogic;
class serial;

class LinkRestart
{
public:
    LinkRestart(serial& link, DeskAlarmLogic& deskAlarms);

    // The link thread starts on `mode` and `port` (the window's start-up).
    void startsOn(int mode, const QString& port);

    // Stops the link thread, forgets the old UPS (`forgetOnScreen` the
    // window's part) and starts the thread on `mode` and `port`.
    void restart(int mode, const QString& port, const std::function<void()>& forgetOnScreen);

private:
    serial& link;
    DeskAlarmLogic& deskAlarms;
    // The monitor mode and port the link thread last started on.
    int linkMode = 0;
    QString linkPort;
};

#endif // LINKRESTART_H
