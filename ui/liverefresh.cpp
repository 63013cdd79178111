#include "ui/liverefresh.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/guisnapshot.h"
#include "core/liverecords.h"
#include "ui/mainstatusbar.h"
#include "ui/viewtabs.h"

#include <QReadLocker>
#include <QTime>

#include <limits>
#include <utility>

LiveRefresh::LiveRefresh(int& comMode, std::function<void(bool communicating)> showLinkInTray)
    : comMode(comMode), showLinkInTray(std::move(showLinkInTray))
{
    // While the window is off the screen nothing here wakes for the curves:
    // the link keeps a sample of each tick, and the window draws the points
    // it missed when it comes back (drawHiddenCurves).
    hiddenSinceMs = AppClock::monotonicMs();
}

void LiveRefresh::attach(MainStatusBar* statusFields, ViewTabs* viewTabs)
{
    this->statusFields = statusFields;
    this->viewTabs = viewTabs;
}

void LiveRefresh::tick()
{
    ++time_count;
    refreshStatus();
    refreshViews();
}

void LiveRefresh::drawHiddenCurves(qint64 hiddenMs, qint64 shownMs, int seconds)
{
    if (!viewTabs || seconds <= 0)
        return;
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
    }
    const Family family = familyOf(comMode);
    if (family != Family::None)
        viewTabs->drawMissedCurves(family, hiddenMs, shownMs, seconds);
}

int LiveRefresh::takeSnapshot()
{
    const int state = GuiSnapshot::take(comMode);
    if (state != -1)
        showLinkInTray(state == ComOk);
    return state;
}

void LiveRefresh::refreshStatus()
{
    if (!statusFields)
        return;
    QString port;
    {
        // The mode too: the battery counter that used to bring a changed
        // mode in every second runs only on battery now.
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
        comMode = Com_Set.DeviceComMode;
    }
    statusFields->showPort(comMode, port);
    statusFields->showRunTime(unsigned(time_count));

    const int state = takeSnapshot();
    // Which replies the UPS leaves unanswered (the status bar shows them
    // while the link is up, or lost with part of them still coming).
    const unsigned missing = isSinglePhaseMode(comMode)  ? UI_SinglePhTemp.missingReplies
                             : isThreePhaseMode(comMode) ? UI_ThreePhTemp.missingReplies
                                                         : 0u;
    statusFields->showLinkState(state, missing);

    bool smsOn = false;
    int modemState = 0;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
        modemState = sms.modemState;
    }
    statusFields->showModem(smsOn, modemState);
}

void LiveRefresh::refreshViews()
{
    if (viewTabs)
        viewTabs->refresh(comMode);
}

void LiveRefresh::windowHidden()
{
    hiddenSinceMs = AppClock::monotonicMs();
}

void LiveRefresh::windowShown()
{
    // The run time goes on while the window is hidden, and so do the curves.
    const qint64 shownMs = AppClock::monotonicMs();
    const qint64 hidden = qMax<qint64>(0, shownMs - hiddenSinceMs) + hiddenCarryMs;
    const int seconds = int(qMin<qint64>(hidden / 1000, std::numeric_limits<int>::max() - time_count));
    time_count += seconds;
    hiddenCarryMs = hidden % 1000;
    drawHiddenCurves(hiddenSinceMs, shownMs, seconds);
    // What the status bar and the views show is hours old; the first tick
    // is a second away.
    refreshStatus();
    refreshViews();
}

bool LiveRefresh::dischargeCounts()
{
    return LiveRecords::runsOnBattery(comMode);
}

bool LiveRefresh::countDischarge()
{
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
    }
    const bool count = dischargeCounts();
    if (count)
        ++batteryCountdown;
    // From 24 hours on this is no time of day and the views show nothing.
    DeskAlarm.dischargeTime = QTime(batteryCountdown / 3600, (batteryCountdown % 3600) / 60, batteryCountdown % 60);
    return count;
}

void LiveRefresh::forgetDischarge()
{
    batteryCountdown = 0;
    DeskAlarm.dischargeTime = QTime(0, 0, 0);
}
