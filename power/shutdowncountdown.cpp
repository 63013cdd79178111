#include "power/shutdowncountdown.h"

#include <limits>

int DeskCountdownLimits::minutesAsSeconds(int minutes)
{
    // An absurdly large stored value saturates instead of overflowing into a
    // negative (immediate) limit.
    constexpr int most = std::numeric_limits<int>::max() / 60;
    return qBound(-most, minutes, most) * 60;
}

namespace {

// Either family's snapshot: the predicates pick the family by the status array.
template <typename Snapshot> DeskReading readingOf(const Snapshot& snapshot)
{
    DeskReading r;
    r.linkState = snapshot.comState;
    r.mainsFailed = mainsFailed(snapshot.status);
    r.batteryLow = batteryLow(snapshot.status);
    r.onMains = runsOnMains(snapshot.status);
    r.onBatteryLow = onBattery(snapshot.status) && r.batteryLow;
    return r;
}

} // namespace

DeskReading DeskReading::of(const SinglePhase_Temp& snapshot)
{
    return readingOf(snapshot);
}

DeskReading DeskReading::of(const ThreePhase_Temp& snapshot)
{
    return readingOf(snapshot);
}

DeskReading DeskReading::of(const SinglePhaseUPSInfo& record)
{
    return readingOf(record);
}

DeskReading DeskReading::of(const ThreePhaseUPSRTInfo& record)
{
    return readingOf(record);
}

ShutdownCountdown::ShutdownCountdown(int seenOsShutdowns) : m_seenOsShutdowns(seenOsShutdowns) {}

bool ShutdownCountdown::takesEvents(int linkState) const
{
    return !m_shutdownQueued && linkState == ComOk;
}

void ShutdownCountdown::noteEvent(DeskCountdownState& state, const AlarmInfo& event)
{
    // The flags say what the last events said; the countdowns themselves
    // follow the status the UPS reports, which came with the same events.
    if (event.flag != 0 && event.flag != 1)
        return;
    if (event.kind == AlarmKind::SingleUtilityFail || event.kind == AlarmKind::ThreeUtilityFail)
        state.utilityFail = event.flag;
    else if (event.kind == AlarmKind::SingleBatteryLow || event.kind == AlarmKind::ThreeBatteryLow)
        state.batteryLow = event.flag;
}

int ShutdownCountdown::secondsSince(qint64 steadyMs)
{
    // The countdowns count the seconds that really passed, on the steady
    // clock: a step that comes late (the GUI thread was busy) makes up the
    // seconds it missed, a wall clock set forward or back moves nothing, and
    // a step never counts less than one second (the timer's jitter).
    const qint64 msecs = m_lastStepMs >= 0 ? steadyMs - m_lastStepMs : 1000;
    m_lastStepMs = steadyMs;
    if (msecs < 0) {
        m_carryMsecs = 0;
        return 1;
    }
    m_carryMsecs += msecs;
    const qint64 seconds = m_carryMsecs / 1000;
    m_carryMsecs %= 1000;
    if (seconds < 1) {
        m_carryMsecs = 0;
        return 1;
    }
    // Far more than any countdown limit, and small enough to add to a counter.
    constexpr qint64 longestStep = 366LL * 24 * 3600;
    return static_cast<int>(seconds > longestStep ? longestStep : seconds);
}

void ShutdownCountdown::resume()
{
    m_lastStepMs = -1;
    m_carryMsecs = 0;
}

bool ShutdownCountdown::forgetUps(DeskCountdownState& state, int seenOsShutdowns)
{
    m_seenOsShutdowns = seenOsShutdowns;
    const bool ran = m_shutdownQueued || countdownRunning(state);
    forgetAlarm(state);
    resetShutdown();
    return ran;
}

void ShutdownCountdown::resetAlarm(DeskCountdownState& state)
{
    // The external program runs once in a run: whether it has run is kept,
    // whatever happens to the alarm.
    const bool keep = state.externalPending;
    state = DeskCountdownState();
    state.externalPending = keep;
    m_lastAlarm = DeskVerdict::Alarm::None;
}

void ShutdownCountdown::forgetAlarm(DeskCountdownState& state)
{
    resetAlarm(state);
    m_mainsFailed = false;
    m_batteryLow = false;
}

void ShutdownCountdown::resetShutdown()
{
    m_shutdownQueued = false;
    m_osShutdownFailed = false;
    m_osShutdownSucceeded = false;
    m_stayedUp = false;
    m_retryAsked = false;
}

bool ShutdownCountdown::countdownRunning(const DeskCountdownState& state) const
{
    return m_mainsFailed && (state.utiCounter > 0 || state.batCounter > 0);
}

bool ShutdownCountdown::needsSteps(const DeskCountdownState& state) const
{
    // A battery low on mains shows the same text at every step, and a lost
    // link forgets what is already forgotten: neither needs the next second.
    return m_shutdownQueued || m_mainsFailed || countdownRunning(state);
}

DeskVerdict ShutdownCountdown::step(DeskCountdownState& state, const DeskReading& reading,
                                    const DeskCountdownLimits& limits, const OsShutdownRecord& osShutdown,
                                    qint64 steadyMs)
{
    using Alarm = DeskVerdict::Alarm;
    DeskVerdict v;
    v.seconds = secondsSince(steadyMs);
    watchOsShutdown(state, reading, limits, osShutdown, steadyMs, v);
    if (m_shutdownQueued) {
        v.shutdownQueued = true;
        return v;
    }

    const int link = reading.linkState;
    if ((link == ComLost || link == ComOpenFailed) && reading.onBatteryLow) {
        // The mains status stopped coming, but the UPS still says it runs
        // from a battery that is low: it will drop its load soon.
        m_mainsFailed = true;
        m_batteryLow = true;
        state.utilityFail = 1;
        state.batteryLow = 1;
    } else if ((link == ComLost || link == ComOpenFailed) && reading.onMains && m_mainsFailed) {
        // The UPS says itself that it runs from the mains again: what the
        // countdown was for is over.
        m_mainsFailed = false;
        m_batteryLow = false;
        if (state.utilityFail == 1)
            state.utilityFail = 0;
        if (state.batteryLow == 1)
            state.batteryLow = 0;
    } else if (link == ComLost || link == ComOpenFailed) {
        if (!limits.shutdown || !countdownRunning(state)) {
            if (link == ComLost) {
                // Nothing to finish: the alarm is forgotten, and the status
                // the UPS reports once it answers again decides afresh.
                forgetAlarm(state);
                v.forget = true;
            }
            return v;
        }
        // The countdown runs on, on what the UPS reported last.
    } else if (link != ComOk) {
        return v; // connecting, or no family: the events wait for the link
    } else {
        m_mainsFailed = reading.mainsFailed;
        m_batteryLow = reading.batteryLow;
        // A flag raised by an event follows the status it came with; a
        // status seen set raises its flag even when its event was missed
        // (the alarms were reset meanwhile).
        if (m_mainsFailed)
            state.utilityFail = 1;
        else if (state.utilityFail == 1)
            state.utilityFail = 0;
        if (m_batteryLow)
            state.batteryLow = 1;
        else if (state.batteryLow == 1)
            state.batteryLow = 0;
    }

    const Alarm alarm = m_mainsFailed ? (m_batteryLow ? Alarm::MainsAndBattery : Alarm::Mains)
                                      : (m_batteryLow ? Alarm::BatteryOnMains : Alarm::None);
    const bool wasMains = m_lastAlarm == Alarm::Mains || m_lastAlarm == Alarm::MainsAndBattery;
    m_lastAlarm = alarm;
    v.alarm = alarm;
    if (!m_mainsFailed) {
        // On mains nothing counts: a battery that stays low while it
        // recharges is no reason to shut down.
        state.utiCounter = 0;
        state.batCounter = 0;
        if (wasMains) {
            v.alarmEnded = true;
            v.shownCountdown = 0;
        }
        return v;
    }
    if (!m_batteryLow)
        state.batCounter = 0;
    if (!limits.shutdown) {
        state.utiCounter = 0;
        state.batCounter = 0;
        v.shownCountdown = 0;
        return v;
    }
    count(state, limits, v);
    return v;
}

void ShutdownCountdown::count(DeskCountdownState& state, const DeskCountdownLimits& limits, DeskVerdict& v)
{
    const bool both = v.alarm == DeskVerdict::Alarm::MainsAndBattery;
    // A running countdown makes up the seconds a late step missed.
    if (state.utiCounter > 0)
        state.utiCounter += v.seconds - 1;
    if (both && state.batCounter > 0)
        state.batCounter += v.seconds - 1;
    state.utiCountdown = limits.mainsLimit - state.utiCounter;
    int left = state.utiCountdown;
    if (both) {
        state.batCountdown = limits.batteryLimit - state.batCounter;
        state.minCountdown = state.batCountdown <= state.utiCountdown ? state.batCountdown : state.utiCountdown;
        left = state.minCountdown;
    }
    v.counting = true;
    v.secondsLeft = left;

    if (left <= 0) {
        // Zero, or below it when a limit was lowered under the seconds already
        // counted (or a late step jumped past zero): shut down now. The
        // external program still gets its run when its lead time was skipped.
        if (limits.external && state.externalPending && left < limits.externalLead) {
            state.externalPending = false;
            v.runExternal = true;
        }
        v.secondsLeft = 0;
        v.shownCountdown = 0;
        v.queueShutdown = true;
        v.shutdownQueued = true;
        resetShutdown();
        m_shutdownQueued = true;
        return;
    }
    if (limits.external && state.externalPending && left <= limits.externalLead) {
        state.externalPending = false;
        v.runExternal = true;
    }
    ++state.utiCounter;
    if (both)
        ++state.batCounter;
    v.shownCountdown = left;
}

void ShutdownCountdown::watchOsShutdown(DeskCountdownState& state, const DeskReading& reading,
                                        const DeskCountdownLimits& limits, const OsShutdownRecord& osShutdown,
                                        qint64 steadyMs, DeskVerdict& v)
{
    // Only one desk shutdown is queued at a time: a drop since the last
    // step is that of the one queued now.
    const bool droppedByLink = osShutdown.deskDrops != m_seenDeskDrops;
    m_seenDeskDrops = osShutdown.deskDrops;
    if (osShutdown.attempts != m_seenOsShutdowns) {
        m_seenOsShutdowns = osShutdown.attempts;
        m_retryAsked = false;
        // Once a command that succeeded has left the computer up, one more
        // that succeeds is no sign that it goes down this time: it is tried
        // again a minute on, as a failed one is.
        m_osShutdownFailed = osShutdown.lastFailed || m_stayedUp;
        m_osShutdownSucceeded = !m_osShutdownFailed;
        if (osShutdown.lastFailed) {
            v.osShutdownFailed = true;
            v.osShutdownFailure = osShutdown.lastFailure;
            return; // a retry is a minute away
        }
    }
    if (m_shutdownQueued && m_osShutdownSucceeded && steadyMs - osShutdown.lastAtMs >= OsShutdownGoneMsecs) {
        // Still here: the command was cancelled or refused after it
        // returned. From now on it is a failed one, retried at once while
        // the reason holds (its last try is well over a minute ago).
        m_osShutdownSucceeded = false;
        m_osShutdownFailed = true;
        m_stayedUp = true;
        v.osShutdownFailed = true;
        v.osShutdownStayedUp = true;
    }
    if (!m_shutdownQueued)
        return;

    // A UPS that does not answer may well still be on battery, unless what
    // still answers says it runs from the mains.
    const bool holds = limits.shutdown && !reading.mainsOn();
    // Whether the link thread has run the OS shutdown for this queued one.
    const bool called = m_osShutdownFailed || m_osShutdownSucceeded;
    if (!called) {
        if (limits.shutdown && !droppedByLink)
            return; // the link thread takes the command at its next tick
        // Switched off before the link thread took the command: it would
        // send the UPS its shutdown and then wait for an OS shutdown that
        // never comes. Or the link thread found the mains on and did not
        // carry it out: nothing more will come of it either.
        v.dropQueuedShutdown = true;
    } else if (holds) {
        if (m_osShutdownFailed && !m_retryAsked && steadyMs - osShutdown.lastAtMs >= OsShutdownRetryMsecs) {
            v.retryOsShutdown = true;
            m_retryAsked = true;
        }
        return;
    }
    // The reason to shut down is gone while the computer still runs (a
    // command that succeeded may be taking it down, or may have been
    // cancelled): the countdowns protect it again at once, starting from
    // what the UPS reports, so a new outage gets its own shutdown.
    resetShutdown();
    resetAlarm(state);
    v.releaseShutdown = true;
}
