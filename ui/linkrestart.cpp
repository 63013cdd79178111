#include "ui/linkrestart.h"

#include "comm/serial.h"
#include "core/liverecords.h"
#include "ui/deskalarm.h"

LinkRestart::LinkRestart(serial& link, DeskAlarmLogic& deskAlarms) : link(link), deskAlarms(deskAlarms) {}

void LinkRestart::startsOn(const LinkChoice& choice)
{
    current = choice;
}

void LinkRestart::moveTo(const LinkChoice& to, const std::function<void()>& forgetOnScreen)
{
    const LinkChoice from = current;
    current = to;
    if (to.family() == Family::None)
        return;
    // The thread reads the new mode and port when it starts; its record
    // is not written while it runs.
    if (link.isRunning()) {
        link.exit(0);
        link.wait();
    }
    LiveRecords::forget();
    deskAlarms.forgetUps(from.mode, from.port);
    forgetOnScreen();
    // Also a thread that never ran: the link is to watch the new settings.
    if (!link.isRunning())
        link.start(QThread::InheritPriority);
}
