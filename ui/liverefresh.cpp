#include "ui/liverefresh.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/guisnapshot.h"
#include "ui/mainstatusbar.h"
#include "ui/viewtabs.h"

#include <QReadLocker>

#include <limits>
#include <utility>

LiveRefresh::LiveRefresh(std::function<void(bool communicating)> showLinkInTray)
    : showLinkInTray(std::move(showLinkInTray))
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

void LiveRefresh::tick(const LinkChoice& link)
{
    ++time_count;
    refreshStatus(link);
    refreshViews(link.mode);
}

void LiveRefresh::drawHiddenCurves(Family family, qint64 hiddenMs, qint64 shownMs, int seconds)
{
    if (viewTabs && seconds > 0 && family != Family::None)
        viewTabs->drawMissedCurves(family, hiddenMs, shownMs, seconds);
}

int LiveRefresh::takeSnapshot(int mode)
{
    const int state = GuiSnapshot::take(mode);
    if (state != -1)
        showLinkInTray(state == ComOk);
    return state;
}

void LiveRefresh::refreshStatus(const LinkChoice& link)
{
    if (!statusFields)
        return;
    const int comMode = link.mode;
    statusFields->showPort(comMode, link.port);
    statusFields->showRunTime(unsigned(time_count));

    const int state = takeSnapshot(comMode);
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

void LiveRefresh::refreshViews(int mode)
{
    if (viewTabs)
        viewTabs->refresh(mode);
}

void LiveRefresh::windowHidden()
{
    hiddenSinceMs = AppClock::monotonicMs();
}

void LiveRefresh::windowShown(const LinkChoice& link)
{
    // The run time goes on while the window is hidden, and so do the curves.
    const qint64 shownMs = AppClock::monotonicMs();
    const qint64 hidden = qMax<qint64>(0, shownMs - hiddenSinceMs) + hiddenCarryMs;
    const int seconds = int(qMin<qint64>(hidden / 1000, std::numeric_limits<int>::max() - time_count));
    time_count += seconds;
    hiddenCarryMs = hidden % 1000;
    drawHiddenCurves(link.family(), hiddenSinceMs, shownMs, seconds);
    // What the status bar and the views show is hours old; the first tick
    // is a second away.
    refreshStatus(link);
    refreshViews(link.mode);
}
