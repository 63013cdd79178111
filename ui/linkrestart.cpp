#include "ui/linkrestart.h"

#include "comm/serial.h"
#include "core/liverecords.h"
#include "ui/deskalarm.h"

LinkRestart::LinkRestart(serial& link, DeskAlarmLogic& deskAlarms) : link(link), deskAlarms(deskAlarms) {}

void LinkRestart::startsOn(int mode, const QString& port)
{
    linkMode = mode;
    linkPort = port;
}

void LinkRestart::restart(int mode, const QString& port, const std::function<void()>& forgetOnScreen)
{
    // The thread reads the new mode and port when it starts; its record
    // is not written while it runs.
    if (link.isRunning()) {
        link.exit(0);
        link.wait();
    }
    LiveRecords::forget();
    deskAlarms.forgetUps(linkMode, linkPort);
    forgetOnScreen();
    linkMode = mode;
    linkPort = port;
    // Also a thread that never ran: the link is to watch the new settings.
    if (!link.isRunning())
        link.start(QThread::InheritPriority);
}
