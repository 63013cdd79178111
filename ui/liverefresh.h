#ifndef LIVEREFRESH_H
#define LIVEREFRESH_H

// What the main window's one-second refresh does, apart from its timer:
// the snapshot of the live record of the monitor mode's family, the status
// bar and the views drawn from it, the run time and the points of the
// curves a hidden window did not draw. The window keeps the timer, the tray
// and the link's choice; it calls in here from them with the choice in force.

#include "ui/linkchoice.h"

#include <QtGlobal>

#include <functional>

class MainStatusBar;
class ViewTabs;

class LiveRefresh
{
public:
    // `showLinkInTray` gets whether the link communicates, for the tray
    // icon, at each snapshot.
    explicit LiveRefresh(std::function<void(bool communicating)> showLinkInTray);

    // The status bar and the view tabs, once the window has built them;
    // until then the refresh leaves them alone.
    void attach(MainStatusBar* statusFields, ViewTabs* viewTabs);

    // Seconds the window has been up.
    unsigned runSeconds() const { return unsigned(time_count); }

    // A refresh tick: one second more of run time, then the status bar, the
    // tray and the views.
    void tick(const LinkChoice& link);
    // The status bar and the tray from a fresh snapshot (a refresh tick
    // without its count).
    void refreshStatus(const LinkChoice& link);
    // Copies the live record of `mode`'s family into its GUI snapshot and
    // hands the tray its link state; -1 when the mode has no family.
    int takeSnapshot(int mode);
    // Every view of the shown family and the flow picture from the snapshot.
    void refreshViews(int mode);

    // The window left the screen: the refresh stops until it comes back.
    void windowHidden();
    // The window is back: the run time and the curves take the time it was
    // away, and the status bar and the views show now, not hours ago.
    void windowShown(const LinkChoice& link);

private:
    // Draws on the curves of `family` the `seconds` points a window hidden
    // from `hiddenMs` to `shownMs` (steady clock) did not draw, each from the
    // link's sample in force at its second.
    void drawHiddenCurves(Family family, qint64 hiddenMs, qint64 shownMs, int seconds);

    std::function<void(bool)> showLinkInTray;
    MainStatusBar* statusFields = nullptr;
    ViewTabs* viewTabs = nullptr;
    // Seconds the window has been up, one per refresh tick (a tick missed
    // while the GUI thread was busy is not made up); the time spent hidden,
    // when no refresh ticks, is added when the window shows again.
    int time_count = 0;
    // The steady clock when the window was last hidden, and the milliseconds
    // of a second not yet counted into the run time.
    qint64 hiddenSinceMs = 0;
    qint64 hiddenCarryMs = 0;
};

#endif // LIVEREFRESH_H
