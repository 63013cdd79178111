#ifndef LIVEREFRESH_H
#define LIVEREFRESH_H

// What the main window's one-second refresh does, apart from its timer:
// the snapshot of the live record of the monitor mode's family, the status
// bar and the views drawn from it, the run time, the points of the curves a
// hidden window did not draw, and the time the UPS has spent on battery.
// The window keeps the timers and the tray; it calls in here from them.

#include <QtGlobal>

#include <functional>

class MainStatusBar;
class ViewTabs;

class LiveRefresh
{
public:
    // `comMode` is the window's monitor mode, which the refresh brings in
    // from the settings as it goes; `showLinkInTray` gets whether the link
    // communicates, for the tray icon, at each snapshot.
    LiveRefresh(int& comMode, std::function<void(bool communicating)> showLinkInTray);

    // The status bar and the view tabs, once the window has built them;
    // until then the refresh leaves them alone.
    void attach(MainStatusBar* statusFields, ViewTabs* viewTabs);

    // Seconds the window has been up.
    unsigned runSeconds() const { return unsigned(time_count); }

    // A refresh tick: one second more of run time, then the status bar, the
    // tray and the views.
    void tick();
    // The status bar and the tray from a fresh snapshot (a refresh tick
    // without its count).
    void refreshStatus();
    // Copies the live record of comMode's family into its GUI snapshot and
    // hands the tray its link state; -1 when the mode has no family.
    int takeSnapshot();
    // Every view of the shown family and the flow picture from the snapshot.
    void refreshViews();

    // The window left the screen: the refresh stops until it comes back.
    void windowHidden();
    // The window is back: the run time and the curves take the time it was
    // away, and the status bar and the views show now, not hours ago.
    void windowShown();

    // Whether the UPS runs on battery (or in a test), from the live record.
    bool dischargeCounts();
    // A tick of the battery counter; false once the UPS is off battery, when
    // the counter is to stop until a desk event starts it again.
    bool countDischarge();
    // The time on battery was the old UPS's.
    void forgetDischarge();

private:
    // Draws on the curves of comMode's family the `seconds` points a window
    // hidden from `hiddenMs` to `shownMs` (steady clock) did not draw, each
    // from the link's sample in force at its second.
    void drawHiddenCurves(qint64 hiddenMs, qint64 shownMs, int seconds);

    int& comMode;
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
