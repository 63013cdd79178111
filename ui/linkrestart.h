#ifndef LINKRESTART_H
#define LINKRESTART_H

// Which UPS the window watches, on which port, and the move of the link
// thread to another one. This is the one record of the link's choice in the
// window: the monitor mode and port the thread last started on, read from
// the settings (Com_Set) at start and again only where the window follows a
// change of them. The window and its parts get copies of it.
//
// A move to a UPS of a known family stops the thread, forgets everything
// the old UPS reported in the live records and the desk alarms and starts
// the thread again on the new choice. What the window shows or counts of
// the old UPS is the window's to forget; it is called back for that while
// the thread is stopped.

#include "ui/linkchoice.h"

#include <functional>

class DeskAlarmLogic;
class serial;

class LinkRestart
{
public:
    LinkRestart(serial& link, DeskAlarmLogic& deskAlarms);

    // The link thread starts on `choice` (the window's start-up).
    void startsOn(const LinkChoice& choice);

    const LinkChoice& choice() const { return current; }

    // The window goes on with `to`; for a mode of a known family the link
    // thread is stopped, the old UPS forgotten (`forgetOnScreen` the
    // window's part) and the thread started on `to`.
    void moveTo(const LinkChoice& to, const std::function<void()>& forgetOnScreen);

private:
    serial& link;
    DeskAlarmLogic& deskAlarms;
    LinkChoice current;
};

#endif // LINKRESTART_H
