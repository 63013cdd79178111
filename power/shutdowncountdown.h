#ifndef SHUTDOWNCOUNTDOWN_H
#define SHUTDOWNCOUNTDOWN_H

#include "core/StructOrClassDefine.h"
#include "core/globalvar.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// What protects the computer when the mains fail: which shutdown countdown
// runs, how many seconds it has left, and when to run the external program,
// queue the shutdown or try a failed OS shutdown again. It decides on what
// the UPS reports now (the GUI snapshot's status bits), on the link state and
// on the seconds that passed on the steady clock; the desk alarms of the main
// window only show what it says. No widgets, no locks, no globals: a test
// drives it second by second with plain values.
//
// The rules:
// - The mains countdown runs while the UPS reports a mains failure.
// - The battery-low countdown runs only while the battery is low and the UPS
//   is on battery by its own status, never because no mains event was seen:
//   a battery that is low while it recharges on mains shuts nothing down.
//   Both together count down to the smaller of the two.
// - A countdown that runs when the link is lost (state 3 or 4) runs on to its
//   end on what the UPS last reported; a UPS on battery that stops answering
//   is the one that most needs the shutdown. A lost link with no countdown
//   running forgets the alarm.
// - A UPS that is lost because its mains status stopped, while another of
//   its replies still answers, is heard for what that reply says itself:
//   that it runs from the mains ends a running countdown; that it runs from
//   the battery with the battery low starts the countdowns as a mains failure
//   with a low battery does (the load will soon drop). On battery alone
//   starts nothing: a battery test looks the same.
// - Every status counts only while its reply is fresh: one that stopped
//   coming is unknown, never its last value.
// - At zero (or below, when a limit was lowered under the seconds counted)
//   the shutdown is queued once; the external program runs first, once a
//   run, when the countdown reaches its lead time.
// - An OS shutdown that failed is tried again a minute after the last try
//   while the mains are still out (or the link is down).
// - A shutdown command that succeeded while the program still runs three
//   minutes later did not take the computer down (it was cancelled, or the
//   system refused it): it counts as failed from then on, and so does every
//   later try of the same outage, which is made once a minute.
// - Once the OS shutdown has been tried, the mains coming back (or the OS
//   shutdown switched off) arm the countdowns again at once, whether or not
//   the command succeeded: the next outage gets its own countdown and its
//   own shutdown, UPS command included.
// - The OS shutdown switched off while the shutdown is still queued drops
//   it: nothing is left waiting for a call that will never come. So does
//   the link thread when the UPS says the mains are on as it takes the
//   queued shutdown (the mains came back after the countdown's last step).
//   The shutdowns of a schedule and of the user's own commands are carried
//   out whatever the mains do.
// - Another UPS (the link restarted on another port or monitor mode) ends
//   whatever ran for the old one; the new UPS's own status decides afresh.

// The desk-alarm values the decision keeps: the main window mirrors them in
// the desk globals (bUtility_Fail, UtiCounter, ...), which resetPopup() and
// the data views see.
struct DeskCountdownState
{
    int utilityFail = -1; // -1 not seen since the reset, 0 cleared, 1 raised
    int batteryLow = -1;
    int utiCounter = 0; // seconds counted in the mains countdown
    int batCounter = 0; // seconds counted in the battery-low countdown
    int utiCountdown = 0;
    int batCountdown = 0;
    int minCountdown = 0;        // the combined countdown's seconds left
    bool externalPending = true; // the external program has not run in this run
};

// The countdown settings in force, in seconds.
struct DeskCountdownLimits
{
    bool shutdown = false; // ShutDownFlag
    int mainsLimit = 0;    // MainFaileTime x 60
    int batteryLimit = 0;  // BatLowTime x 60
    bool external = false; // ExternalFlag
    int externalLead = 0;  // ExternalTime x 60

    // From SysParam's minutes, saturating instead of overflowing.
    static int minutesAsSeconds(int minutes);
};

// What the UPS reports now, from the GUI snapshot of the monitor mode's family:
// only its fresh status counts.
struct DeskReading
{
    int linkState = ComNone; // ComNone: a monitor mode of no family
    bool mainsFailed = false;
    bool batteryLow = false;
    // The UPS says it runs from the mains; it says it runs from its battery
    // with the battery low. What a lost link still hears counts by these.
    bool onMains = false;
    bool onBatteryLow = false;

    // The mains are on by what the UPS says: the link is up and reports no
    // mains failure, or what still answers of a lost link says it runs from
    // the mains. Unknown is not on.
    bool mainsOn() const { return (linkState == ComOk || onMains) && !mainsFailed; }

    static DeskReading of(const SinglePhase_Temp& snapshot);
    static DeskReading of(const ThreePhase_Temp& snapshot);
    // A live record, its lock held by the caller.
    static DeskReading of(const SinglePhaseUPSInfo& record);
    static DeskReading of(const ThreePhaseUPSRTInfo& record);
};

struct DeskVerdict
{
    enum class Alarm
    {
        None,
        Mains,           // a mains failure
        MainsAndBattery, // a mains failure with the battery low
        BatteryOnMains,  // the battery is low but the UPS is on mains: no countdown
    };

    int seconds = 1; // counted by this step
    Alarm alarm = Alarm::None;
    // A countdown runs (the shutdown is enabled and the alarm asks for one).
    bool counting = false;
    int secondsLeft = 0;         // shown by this step when counting
    int shownCountdown = -1;     // DeskAlarm.shutdownCountdown in seconds; -1 leaves it
    bool runExternal = false;    // run the external program now
    bool queueShutdown = false;  // queue command 6 now
    bool forget = false;         // the link was lost with no countdown: reset the desk alarms
    bool alarmEnded = false;     // the mains alarm shown by the last step is over
    bool shutdownQueued = false; // the shutdown is (still) queued: the desk alarms rest
    // The link thread reported a failed OS shutdown since the last step.
    bool osShutdownFailed = false;
    QString osShutdownFailure;
    // The OS shutdown command succeeded, yet the program still runs
    // OsShutdownGoneMsecs later (osShutdownFailed is set too).
    bool osShutdownStayedUp = false;
    bool retryOsShutdown = false; // ask the link thread for one more try
    bool releaseShutdown = false; // the reason to shut down is gone: protect again
    // The OS shutdown was switched off before the link thread took the queued
    // command, or the link thread did not carry it out as the UPS said the
    // mains were on: take it back, if it is still there (releaseShutdown is
    // set too).
    bool dropQueuedShutdown = false;
};

class ShutdownCountdown
{
public:
    // `seenOsShutdowns`: the OS shutdowns tried before this run of the desk
    // alarms, which are not news.
    explicit ShutdownCountdown(int seenOsShutdowns = 0);

    // Whether the step with this link state drains the desk queue: only while
    // the link is up and no shutdown has been queued.
    bool takesEvents(int linkState) const;
    // A drained desk event: the mains and battery flags follow it.
    static void noteEvent(DeskCountdownState& state, const AlarmInfo& event);

    // One desk step at `steadyMs` on the steady clock.
    DeskVerdict step(DeskCountdownState& state, const DeskReading& reading, const DeskCountdownLimits& limits,
                     const OsShutdownRecord& osShutdown, qint64 steadyMs);

    // Whether a step could do anything the last one did not: otherwise the
    // steps may rest until a desk event wakes them.
    bool needsSteps(const DeskCountdownState& state) const;
    // The steps rested: the next one counts one second, not the rest.
    void resume();

    // The link restarted for another UPS: the alarm, a running countdown and
    // a queued shutdown of the old one are over (`state` back to its reset
    // values; the external program's run in this run of the program is
    // kept). `seenOsShutdowns`: the OS shutdowns tried so far, none of them
    // news for the new UPS. True when a countdown ran or a shutdown was
    // queued.
    bool forgetUps(DeskCountdownState& state, int seenOsShutdowns);

    bool shutdownIsQueued() const { return m_shutdownQueued; }

    // A failed OS shutdown is tried again this long after the last try.
    static constexpr qint64 OsShutdownRetryMsecs = 60000;
    // A computer that still runs this long after a shutdown command that
    // succeeded is not going down.
    static constexpr qint64 OsShutdownGoneMsecs = 180000;

private:
    int secondsSince(qint64 steadyMs);
    bool countdownRunning(const DeskCountdownState& state) const;
    // No alarm shown and no countdown: both counters and the flags the
    // alarms raised cleared (whether the external program has run is kept).
    void resetAlarm(DeskCountdownState& state);
    // resetAlarm, and what the UPS reported forgotten too: its next status
    // decides afresh.
    void forgetAlarm(DeskCountdownState& state);
    // No shutdown queued, tried or retried.
    void resetShutdown();
    void count(DeskCountdownState& state, const DeskCountdownLimits& limits, DeskVerdict& v);
    void watchOsShutdown(DeskCountdownState& state, const DeskReading& reading, const DeskCountdownLimits& limits,
                         const OsShutdownRecord& osShutdown, qint64 steadyMs, DeskVerdict& v);

    // What the UPS reported at the last step with the link up.
    bool m_mainsFailed = false;
    bool m_batteryLow = false;
    DeskVerdict::Alarm m_lastAlarm = DeskVerdict::Alarm::None;
    bool m_shutdownQueued = false;
    qint64 m_lastStepMs = -1;
    qint64 m_carryMsecs = 0;
    int m_seenOsShutdowns = 0;
    // The desk shutdowns the link thread had dropped at the last step.
    int m_seenDeskDrops = 0;
    bool m_osShutdownFailed = false;
    // The last OS shutdown succeeded; the computer should be going down.
    bool m_osShutdownSucceeded = false;
    // A command that succeeded left the computer up in this outage: every
    // later try of it is retried once a minute, whatever it returns.
    bool m_stayedUp = false;
    bool m_retryAsked = false;
};

#endif // SHUTDOWNCOUNTDOWN_H
