// The shutdown countdown second by second, on plain values: what the UPS
// reports, the link state, the steady clock and the link thread's OS
// shutdown record, with no window and no application object.

#include "power/shutdowncountdown.h"

#include <QTest>

namespace {

void setCell(DigitalClass& cell, bool set, bool fresh)
{
    cell.SetValue(set ? 1 : 0);
    if (!fresh)
        cell.markStale();
}

// The status bits a segment's letters stand for: M mains failed, B battery
// low, R (three-phase) rectifier rotation error, S (three-phase) low-battery
// shutdown, K (three-phase) the system on backup. They are fresh while the
// link is up (state 2) and stale otherwise, as after a lost link, but for
// what these say: q the mains reply (Q1) stopped, its bits stale; g
// (three-phase) G2 stopped, its bits stale; A or K (three-phase) G2 still
// answers with the link lost, the system on AC (A) or on backup (K).
DeskReading readingOf(Family family, int link, const QString& letters)
{
    const auto has = [&letters](char c) { return letters.contains(QLatin1Char(c)); };
    const bool q1Fresh = link == ComOk && !has('q');
    if (family == Family::SinglePhase) {
        SinglePhase_Temp snapshot;
        snapshot.comState = link;
        for (DigitalClass& cell : snapshot.status)
            setCell(cell, false, q1Fresh);
        setCell(snapshot.status[SinglePhaseStatus::UtilityFail], has('M'), q1Fresh);
        setCell(snapshot.status[SinglePhaseStatus::BatteryLow], has('B'), q1Fresh);
        return DeskReading::of(snapshot);
    }
    const bool g2Fresh = (link == ComOk && !has('g')) || has('A') || has('K');
    ThreePhase_Temp snapshot;
    snapshot.comState = link;
    setCell(snapshot.status[ThreePhaseStatus::UtilityFail], has('M'), q1Fresh);
    setCell(snapshot.status[ThreePhaseStatus::TestInProgress], false, q1Fresh);
    setCell(snapshot.status[ThreePhaseStatus::RectifierRotationError], has('R'), g2Fresh);
    setCell(snapshot.status[ThreePhaseStatus::LowBatteryShutdown], has('S'), g2Fresh);
    setCell(snapshot.status[ThreePhaseStatus::OnBackup], has('K'), g2Fresh);
    // Either reply's low-battery bit.
    setCell(snapshot.status[ThreePhaseStatus::LowBattery], has('B'), g2Fresh || q1Fresh);
    return DeskReading::of(snapshot);
}

QList<int> numbers(const QString& text)
{
    QList<int> out;
    for (const QString& n : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << n.trimmed().toInt();
    return out;
}

// What a run of a scenario did, step by step (steps count from 1).
struct Run
{
    QList<int> shutdowns;
    QList<int> externals;
    QMap<int, int> shown; // step -> seconds left shown (counting steps only)
    int attempts = 0;
    QList<int> attemptSteps; // steps at which the link thread tried the OS shutdown
    int stayedUp = 0;        // "it succeeded, yet the computer is still up" verdicts
    int drops = 0;           // queued shutdowns taken back before the link thread took them
    int forgets = 0;
    int ended = 0; // countdowns or queued shutdowns a port change ended
    bool queuedAtEnd = false;
};

// Runs `script`: segments separated by ',', each one of
//   "<n> <link> [letters]"  n steps, one second apart, with that link state
//                           and status ("-" or nothing: no bit set)
//   "+<ms>"                 the next step comes that much later (or earlier)
//   "L<minutes>"            both limits set to that many minutes
//   "off", "on"             the OS shutdown switched off or on
//   "restart"               the program starts again: a new countdown and
//                           the desk values reset, the external program's
//                           run forgotten
//   "port"                  the link restarts on another port: the desk
//                           alarms forget the old UPS
// The link thread is played too: one second after the shutdown is queued, or
// a retry asked, it tries the OS shutdown with the next outcome of `outcomes`
// (the last one repeats): "fail" the command failed, "ok" it succeeded and
// the computer went down (the run ends there), "up" it succeeded and the
// computer stayed up (a cancelled or refused shutdown), "dropped" the UPS
// said the mains were on as the link thread took the queued shutdown, which
// it did not carry out. With the OS shutdown switched off it sends the
// command and runs no OS shutdown.
Run run(Family family, const QString& script, DeskCountdownLimits limits, const QStringList& outcomes)
{
    Run r;
    auto countdown = std::make_unique<ShutdownCountdown>();
    DeskCountdownState state;
    OsShutdownRecord os;
    qint64 now = 1000000;
    qint64 extra = 0;
    int step = 0;
    bool attemptDue = false;
    int takes = 0; // the link thread's takes of a queued shutdown or retry
    bool wentDown = false;
    for (const QString& rawSegment : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (wentDown)
            break;
        const QString segment = rawSegment.trimmed();
        if (segment.startsWith(QLatin1Char('+'))) {
            extra += segment.mid(1).toLongLong();
            continue;
        }
        if (segment.startsWith(QLatin1Char('L'))) {
            limits.mainsLimit = limits.batteryLimit = DeskCountdownLimits::minutesAsSeconds(segment.mid(1).toInt());
            continue;
        }
        if (segment == QLatin1String("off") || segment == QLatin1String("on")) {
            limits.shutdown = segment == QLatin1String("on");
            continue;
        }
        if (segment == QLatin1String("restart")) {
            countdown = std::make_unique<ShutdownCountdown>(os.attempts);
            state = DeskCountdownState();
            continue;
        }
        if (segment == QLatin1String("port")) {
            if (countdown->forgetUps(state, os.attempts))
                ++r.ended;
            attemptDue = false; // the link thread was stopped before it tried
            continue;
        }
        const QStringList f = segment.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int n = f.value(0).toInt();
        const int link = f.value(1).toInt();
        const DeskReading reading = readingOf(family, link, f.value(2));
        for (int i = 0; i < n; ++i) {
            ++step;
            now += 1000 + extra;
            extra = 0;
            if (attemptDue && !limits.shutdown) {
                attemptDue = false; // the link thread reads the setting before it runs the OS shutdown
            } else if (attemptDue) {
                attemptDue = false;
                const QString outcome = outcomes.value(takes++, outcomes.isEmpty() ? "ok" : outcomes.last());
                if (outcome == QLatin1String("dropped")) {
                    ++os.deskDrops;
                } else {
                    ++os.attempts;
                    os.lastFailed = outcome == QLatin1String("fail");
                    os.lastFailure = os.lastFailed ? QStringLiteral("told to fail") : QString();
                    os.lastAtMs = now;
                    ++r.attempts;
                    r.attemptSteps << step;
                    if (outcome == QLatin1String("ok")) {
                        wentDown = true;
                        break;
                    }
                }
            }
            const DeskVerdict v = countdown->step(state, reading, limits, os, now);
            if (v.counting && !v.queueShutdown)
                r.shown.insert(step, v.secondsLeft);
            if (v.runExternal)
                r.externals << step;
            if (v.queueShutdown) {
                r.shutdowns << step;
                attemptDue = true;
            }
            if (v.retryOsShutdown)
                attemptDue = true;
            if (v.forget)
                ++r.forgets;
            r.stayedUp += v.osShutdownStayedUp ? 1 : 0;
            r.drops += v.dropQueuedShutdown ? 1 : 0;
        }
    }
    r.queuedAtEnd = countdown->shutdownIsQueued();
    return r;
}

} // namespace

class TestShutdownCountdown : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void osShutdownFollowUp_data();
    void osShutdownFollowUp();
    void portChange_data();
    void portChange();
    void eitherFamilysStatus_data();
    void eitherFamilysStatus();
    void flagsFollowEventsAndStatus();
    void stepsRestOnlyWhenNothingCounts();
};

void TestShutdownCountdown::scenarios_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("mains");     // minutes
    QTest::addColumn<int>("battery");   // minutes
    QTest::addColumn<int>("lead");      // external program's lead, minutes; -1 none
    QTest::addColumn<bool>("shutdown"); // ShutDownFlag
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<QString>("shutdowns"); // steps that queue command 6
    QTest::addColumn<QString>("externals"); // steps that run the external program
    QTest::addColumn<QString>("shown");     // "step=seconds left" the countdown shows
    QTest::addColumn<int>("attempts");      // OS shutdowns the link thread tried

    // clang-format off

    // ---- a low battery on mains: the battery recharges, nothing counts.
    // These shut the computer down BatLowTime after a start on mains.
    QTest::newRow("low battery before the start, on mains")
        << Family::SinglePhase << "600 2 B" << 5 << 1 << -1 << true << "" << "" << "" << "" << 0;
    QTest::newRow("low battery while running on mains")
        << Family::SinglePhase << "10 2 -, 600 2 B" << 5 << 1 << -1 << true << "" << "" << "" << "" << 0;
    QTest::newRow("mains back with the bit kept, then a restart")
        << Family::SinglePhase << "30 2 M, 20 2 MB, 10 2 B, restart, 600 2 B" << 5 << 1 << -1 << true << "" << "" << ""
        << "1=300,31=60,50=41" << 0;
    QTest::newRow("three-phase low battery on mains")
        << Family::ThreePhase << "600 2 B" << 5 << 1 << -1 << true << "" << "" << "" << "" << 0;
    QTest::newRow("three-phase low-battery shutdown bit on mains")
        << Family::ThreePhase << "600 2 S" << 5 << 1 << -1 << true << "" << "" << "" << "" << 0;
    QTest::newRow("low battery on mains, then the mains fail: the battery limit")
        << Family::SinglePhase << "100 2 B, 200 2 MB" << 5 << 1 << -1 << true << "ok" << "161" << "" << "101=60,160=1" << 1;
    QTest::newRow("battery low on battery: one shutdown")
        << Family::SinglePhase << "10 2 M, 200 2 MB" << 5 << 1 << -1 << true << "ok" << "71" << "" << "1=300,10=291,11=60" << 1;
    QTest::newRow("three-phase battery low on battery: one shutdown")
        << Family::ThreePhase << "10 2 M, 200 2 MB" << 5 << 1 << -1 << true << "ok" << "71" << "" << "11=60" << 1;

    // ---- the countdowns
    QTest::newRow("mains failure, 5 minutes")
        << Family::SinglePhase << "400 2 M" << 5 << 5 << -1 << true << "ok" << "301" << "" << "1=300,2=299,300=1" << 1;
    QTest::newRow("three-phase mains failure, 2 minutes")
        << Family::ThreePhase << "400 2 M" << 2 << 5 << -1 << true << "ok" << "121" << "" << "1=120" << 1;
    QTest::newRow("three-phase rotation error counts as mains")
        << Family::ThreePhase << "100 2 R" << 1 << 5 << -1 << true << "ok" << "61" << "" << "1=60" << 1;
    QTest::newRow("combined, equal limits: 180 s of mains left")
        << Family::SinglePhase << "120 2 M, 400 2 MB" << 5 << 5 << -1 << true << "ok" << "301" << "" << "121=180" << 1;
    QTest::newRow("combined, battery limit shorter")
        << Family::SinglePhase << "120 2 M, 400 2 MB" << 5 << 1 << -1 << true << "ok" << "181" << "" << "121=60" << 1;
    QTest::newRow("combined, battery recovers: the mains countdown goes on")
        << Family::SinglePhase << "120 2 M, 30 2 MB, 400 2 M" << 5 << 5 << -1 << true << "ok" << "301" << "" << "151=150" << 1;
    QTest::newRow("shutdown off: nothing counts")
        << Family::SinglePhase << "400 2 MB" << 5 << 1 << 1 << false << "" << "" << "" << "" << 0;
    QTest::newRow("a stored limit past the int range does not shut down at once")
        << Family::SinglePhase << "100 2 M" << 40000000 << 5 << -1 << true << "" << "" << "" << "100=2147483541" << 0;

    // ---- mains back
    QTest::newRow("mains back ends the countdown")
        << Family::SinglePhase << "100 2 M, 400 2 -" << 5 << 5 << -1 << true << "" << "" << "" << "100=201" << 0;
    QTest::newRow("mains back ends the battery countdown too")
        << Family::SinglePhase << "30 2 M, 30 2 MB, 400 2 B" << 5 << 3 << -1 << true << "" << "" << "" << "60=151" << 0;
    QTest::newRow("on battery again: counts afresh")
        << Family::SinglePhase << "100 2 M, 5 2 -, 400 2 M" << 5 << 5 << -1 << true << "ok" << "406" << "" << "106=300" << 1;

    // ---- the external program
    QTest::newRow("external program a minute ahead")
        << Family::SinglePhase << "400 2 M" << 5 << 5 << 1 << true << "ok" << "301" << "241" << "241=60" << 1;
    QTest::newRow("external lead longer than the countdown: at once")
        << Family::SinglePhase << "400 2 M" << 2 << 5 << 3 << true << "ok" << "121" << "1" << "1=120" << 1;
    QTest::newRow("external program on the combined countdown")
        << Family::SinglePhase << "60 2 M, 400 2 MB" << 5 << 2 << 3 << true << "ok" << "181" << "61" << "61=120" << 1;
    QTest::newRow("a second countdown does not run it again")
        << Family::SinglePhase << "250 2 M, 2 2 -, 400 2 M" << 5 << 5 << 1 << true << "ok" << "553" << "241" << "253=300" << 1;

    // ---- limits lowered under the seconds counted
    QTest::newRow("limit lowered below the counted time: at once, program first")
        << Family::SinglePhase << "120 2 M, L1, 5 2 M" << 5 << 5 << 1 << true << "ok" << "121" << "121" << "" << 1;
    QTest::newRow("limit lowered to exactly the counted time")
        << Family::SinglePhase << "120 2 M, L2, 5 2 M" << 5 << 5 << -1 << true << "ok" << "121" << "" << "" << 1;
    QTest::newRow("limit lowered, still above the counted time: counts on")
        << Family::SinglePhase << "120 2 M, L3, 100 2 M" << 5 << 5 << -1 << true << "ok" << "181" << "" << "121=60" << 1;

    // ---- the steady clock
    QTest::newRow("a step 5 s late makes up the seconds")
        << Family::SinglePhase << "10 2 M, +5000, 400 2 M" << 5 << 5 << -1 << true << "ok" << "296" << "" << "10=291,11=285" << 1;
    QTest::newRow("an early step still counts one second")
        << Family::SinglePhase << "10 2 M, +-800, 400 2 M" << 5 << 5 << -1 << true << "ok" << "301" << "" << "11=290" << 1;
    QTest::newRow("a clock stepped back counts one second")
        << Family::SinglePhase << "10 2 M, +-3601000, 400 2 M" << 5 << 5 << -1 << true << "ok" << "301" << "" << "11=290" << 1;
    QTest::newRow("two days suspended on battery: shut down at once")
        << Family::SinglePhase << "10 2 M, +172800000, 5 2 M" << 5 << 5 << -1 << true << "ok" << "11" << "" << "10=291" << 1;

    // ---- link states
    QTest::newRow("state 3 mid-countdown, lost for good")
        << Family::SinglePhase << "100 2 M, 400 3" << 5 << 5 << -1 << true << "ok" << "301" << "" << "101=200,300=1" << 1;
    QTest::newRow("state 4 mid-countdown, lost for good")
        << Family::SinglePhase << "100 2 M, 400 4" << 5 << 5 << -1 << true << "ok" << "301" << "" << "101=200,300=1" << 1;
    QTest::newRow("state 3, back still on battery")
        << Family::SinglePhase << "100 2 M, 30 3, 400 2 M" << 5 << 5 << -1 << true << "ok" << "301" << "" << "131=170" << 1;
    QTest::newRow("state 3, back on mains: the countdown ends")
        << Family::SinglePhase << "100 2 M, 20 3, 400 2 -" << 5 << 5 << -1 << true << "" << "" << "" << "120=181" << 0;
    QTest::newRow("state 3, back on mains with the battery low: nothing counts")
        << Family::SinglePhase << "100 2 MB, 20 3, 400 2 B" << 5 << 5 << -1 << true << "" << "" << "" << "100=201" << 0;
    QTest::newRow("three-phase battery low on battery, state 4 for good")
        << Family::ThreePhase << "100 2 MB, 400 4" << 5 << 5 << -1 << true << "ok" << "301" << "" << "200=101" << 1;
    QTest::newRow("flapping on battery: 10 s lost every 4 minutes")
        << Family::SinglePhase << "230 2 M, 10 3, 230 2 M, 10 3, 230 2 M, 10 3, 400 2 M" << 10 << 10 << -1 << true << "ok" << "601"
        << "" << "240=361" << 1;
    QTest::newRow("flapping, port cannot be opened")
        << Family::SinglePhase << "230 2 M, 10 4, 230 2 M, 10 4, 230 2 M, 10 4, 400 2 M" << 10 << 10 << -1 << true << "ok" << "601"
        << "" << "240=361" << 1;
    QTest::newRow("lost on mains, back on battery: counts from the full limit")
        << Family::SinglePhase << "50 2 -, 20 3, 400 2 M" << 5 << 5 << -1 << true << "ok" << "371" << "" << "71=300" << 1;
    // Bug: the mains failed in Q1, Q1 stopped and G2 said the system ran from
    // the mains again; the stale Q1 bit kept the countdown going to a shutdown.
    QTest::newRow("three-phase, mains status stopped, G2 on AC: the countdown ends")
        << Family::ThreePhase << "100 2 M, 10 3, 400 3 A" << 5 << 5 << -1 << true << "" << "" << "" << "110=191" << 0;
    QTest::newRow("three-phase, mains status stopped, G2 on backup: the countdown runs on")
        << Family::ThreePhase << "100 2 M, 10 3, 400 3 K" << 5 << 5 << -1 << true << "ok" << "301" << "" << "300=1" << 1;
    // Bug: Q1 stopped, G2 went on answering "on backup" and then "battery
    // low", and the computer ran until the battery was empty.
    QTest::newRow("three-phase, mains status stopped, G2 on backup with a low battery: the battery limit")
        << Family::ThreePhase << "20 2 -, 10 3, 200 3 KB" << 5 << 1 << -1 << true << "ok" << "91" << "" << "31=60" << 1;
    QTest::newRow("three-phase, mains status stopped, G2's low-battery shutdown on backup: the battery limit")
        << Family::ThreePhase << "20 2 -, 10 3, 200 3 KS" << 5 << 1 << -1 << true << "ok" << "91" << "" << "31=60" << 1;
    QTest::newRow("three-phase, mains countdown, then G2 on backup with a low battery: the battery limit")
        << Family::ThreePhase << "100 2 M, 400 3 KB" << 5 << 1 << -1 << true << "ok" << "161" << "" << "101=60" << 1;
    QTest::newRow("three-phase, mains status stopped, OS shutdown failed, then G2 on AC: no retry")
        << Family::ThreePhase << "20 2 -, 10 3, 61 3 KB, 200 3 A" << 5 << 1 << -1 << true << "fail" << "91" << ""
        << "31=60" << 1;
    QTest::newRow("three-phase, mains status stopped, OS shutdown failed, G2 still on backup: retried")
        << Family::ThreePhase << "20 2 -, 10 3, 61 3 KB, 200 3 K" << 5 << 1 << -1 << true << "fail,ok" << "91" << ""
        << "31=60" << 2;
    // A battery test looks the same.
    QTest::newRow("three-phase, mains status stopped, G2 on backup alone: nothing counts")
        << Family::ThreePhase << "20 2 -, 400 3 K" << 5 << 1 << -1 << true << "" << "" << "" << "" << 0;
    QTest::newRow("three-phase, mains status stopped, G2's low battery on AC: nothing counts")
        << Family::ThreePhase << "20 2 -, 400 3 AB" << 5 << 1 << -1 << true << "" << "" << "" << "" << 0;
    QTest::newRow("three-phase, G2 on backup with a low battery, shutdown off: nothing counts")
        << Family::ThreePhase << "20 2 -, 400 3 KB" << 5 << 1 << -1 << false << "" << "" << "" << "" << 0;
    // Bug: G2 stopped while Q1 answered, and its last rotation error went on
    // counting as a mains failure.
    QTest::newRow("three-phase, G2 stops with its rotation error set: the countdown ends")
        << Family::ThreePhase << "100 2 R, 400 2 Rg" << 5 << 5 << -1 << true << "" << "" << "" << "100=201" << 0;
    QTest::newRow("three-phase, G2 stops with its low-battery shutdown set: the battery countdown ends")
        << Family::ThreePhase << "30 2 M, 30 2 MS, 400 2 MSg" << 5 << 1 << -1 << true << "ok" << "301" << "" << "60=31,61=240" << 1;
    QTest::newRow("connecting: nothing counts until the link is up")
        << Family::SinglePhase << "100 1 M, 400 2 M" << 5 << 5 << -1 << true << "ok" << "401" << "" << "101=300" << 1;

    // ---- a failed OS shutdown
    QTest::newRow("OS shutdown fails: tried again once a minute")
        << Family::SinglePhase << "61 2 M, 300 2 M" << 1 << 5 << -1 << true << "fail" << "61" << "" << "" << 5;
    QTest::newRow("OS shutdown fails, the retry succeeds")
        << Family::SinglePhase << "61 2 M, 300 2 M" << 1 << 5 << -1 << true << "fail,ok" << "61" << "" << "" << 2;
    QTest::newRow("OS shutdown fails, link lost: still retried")
        << Family::SinglePhase << "61 2 M, 300 3" << 1 << 5 << -1 << true << "fail,ok" << "61" << "" << "" << 2;
    QTest::newRow("OS shutdown fails, mains back: no retry, then protects again")
        << Family::SinglePhase << "61 2 M, 30 2 -, 100 2 M" << 1 << 5 << -1 << true << "fail,ok" << "61,152" << "" << "92=60" << 2;
    // clang-format on
}

void TestShutdownCountdown::osShutdownFollowUp_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<QString>("shutdowns");    // steps that queue command 6 (the UPS's S..)
    QTest::addColumn<QString>("attemptSteps"); // steps at which the OS shutdown is tried
    QTest::addColumn<QString>("shown");        // "step=seconds left" the countdown shows
    QTest::addColumn<int>("stayedUp");         // verdicts that a command that succeeded left it up
    QTest::addColumn<int>("drops");            // queued shutdowns taken back
    QTest::addColumn<bool>("queuedAtEnd");

    // A 1-minute mains limit. The link thread tries one step after it is
    // asked: the call of a shutdown queued at step 61 is at step 62, the
    // "stayed up" verdict three minutes later at 242, its retry at 243.
    // clang-format off

    // ---- a shutdown command that succeeded, and the computer stayed up
    // (cancelled with shutdown -c, or refused by the system). Each retry that
    // succeeded counted as a new success and waited three minutes again, and
    // a second outage within those minutes got no countdown of its own.
    QTest::newRow("stays up, mains still out: tried again 3 minutes later")
        << Family::SinglePhase << "61 2 M, 400 2 M" << "up,ok" << "61" << "62,243" << "" << 1 << 0 << true;
    QTest::newRow("stays up every time: at 3 minutes, then once a minute")
        << Family::SinglePhase << "61 2 M, 600 2 M" << "up" << "61" << "62,243,304,365,426,487,548,609" << "" << 1
        << 0 << true;
    QTest::newRow("stays up, then the retries fail: once a minute")
        << Family::SinglePhase << "61 2 M, 400 2 M" << "up,fail" << "61" << "62,243,304,365,426" << "" << 1 << 0
        << true;
    QTest::newRow("stays up with the link lost on battery: at 3 minutes, then once a minute")
        << Family::SinglePhase << "61 2 M, 400 3" << "up" << "61" << "62,243,304,365,426" << "" << 1 << 0 << true;
    QTest::newRow("a shutdown under way is not tried again before 3 minutes")
        << Family::SinglePhase << "61 2 M, 179 2 M" << "up" << "61" << "62" << "" << 0 << 0 << true;
    QTest::newRow("mains back during a shutdown under way: armed again, nothing more")
        << Family::SinglePhase << "61 2 M, 300 2 -" << "up" << "61" << "62" << "" << 0 << 0 << false;
    QTest::newRow("mains back 30 s after the call, out 30 s later: that outage's own call at its limit")
        << Family::SinglePhase << "61 2 M, 30 2 M, 30 2 -, 100 2 M" << "up,ok" << "61,182" << "62,183"
        << "122=60,181=1" << 0 << 0 << true;
    QTest::newRow("mains back right after the call: a later outage gets its own countdown and call")
        << Family::SinglePhase << "61 2 M, 30 2 -, 200 2 -, 100 2 M" << "up,ok" << "61,352" << "62,353"
        << "292=60,351=1" << 0 << 0 << true;
    QTest::newRow("three-phase: mains back, a second outage")
        << Family::ThreePhase << "61 2 M, 200 2 -, 100 2 M" << "up,ok" << "61,322" << "62,323" << "262=60" << 0 << 0
        << true;
    QTest::newRow("mains back after the verdict: armed again, the next outage its own")
        << Family::SinglePhase << "61 2 M, 200 2 M, 30 2 -, 100 2 M" << "up,up,ok" << "61,352" << "62,243,353"
        << "292=60" << 1 << 0 << true;
    QTest::newRow("a failed call, mains back and out again: that outage's own call")
        << Family::SinglePhase << "61 2 M, 30 2 M, 30 2 -, 100 2 M" << "fail,ok" << "61,182" << "62,183"
        << "122=60" << 0 << 0 << true;

    // ---- the OS shutdown switched off while the shutdown is queued. The
    // desk waited for the rest of the run for a call that never came.
    QTest::newRow("switched off before the link took it: dropped, later outages protected")
        << Family::SinglePhase << "61 2 M, off, 100 2 M, 30 2 -, on, 100 2 M" << "ok" << "61,252" << "253"
        << "192=60" << 0 << 1 << true;
    QTest::newRow("switched off and on again during the outage: a countdown of its own")
        << Family::SinglePhase << "61 2 M, off, 10 2 M, on, 100 2 M" << "ok" << "61,132" << "133" << "72=60" << 0 << 1
        << true;
    QTest::newRow("switched off after a failed call: given up, nothing dropped")
        << Family::SinglePhase << "62 2 M, off, 100 2 M" << "fail" << "61" << "62" << "" << 0 << 0 << false;
    QTest::newRow("switched off with the link lost: dropped")
        << Family::SinglePhase << "61 2 M, off, 100 3" << "ok" << "61" << "" << "" << 0 << 1 << false;

    // ---- the mains back by the time the link thread takes the queued
    // shutdown: it sent the UPS its S.. and shut the computer down anyway.
    QTest::newRow("the link found the mains on: dropped, the next outage its own")
        << Family::SinglePhase << "61 2 M, 30 2 -, 100 2 M" << "dropped,ok" << "61,152" << "153"
        << "92=60,151=1" << 0 << 1 << true;
    QTest::newRow("the link found the mains on, the desk's copy a step behind: a countdown from the full limit")
        << Family::SinglePhase << "62 2 M, 30 2 -, 100 2 M" << "dropped,ok" << "61,153" << "154"
        << "62=60,93=60,152=1" << 0 << 1 << true;
    QTest::newRow("three-phase, the link found the mains on: dropped, the next outage its own")
        << Family::ThreePhase << "61 2 M, 30 2 -, 100 2 M" << "dropped,ok" << "61,152" << "153" << "92=60" << 0 << 1
        << true;
    // clang-format on
}

void TestShutdownCountdown::osShutdownFollowUp()
{
    QFETCH(Family, family);
    QFETCH(QString, script);
    QFETCH(QString, outcomes);
    QFETCH(QString, shutdowns);
    QFETCH(QString, attemptSteps);
    QFETCH(QString, shown);
    QFETCH(int, stayedUp);
    QFETCH(int, drops);
    QFETCH(bool, queuedAtEnd);

    DeskCountdownLimits limits;
    limits.shutdown = true;
    limits.mainsLimit = limits.batteryLimit = DeskCountdownLimits::minutesAsSeconds(1);
    const Run r = run(family, script, limits, outcomes.split(QLatin1Char(','), Qt::SkipEmptyParts));

    QCOMPARE(r.shutdowns, numbers(shutdowns));
    QCOMPARE(r.attemptSteps, numbers(attemptSteps));
    QCOMPARE(r.stayedUp, stayedUp);
    QCOMPARE(r.drops, drops);
    QCOMPARE(r.queuedAtEnd, queuedAtEnd);
    for (const QString& check : shown.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int step = check.section(QLatin1Char('='), 0, 0).toInt();
        const int left = check.section(QLatin1Char('='), 1).toInt();
        QVERIFY2(r.shown.contains(step), qPrintable(QStringLiteral("no countdown at step %1").arg(step)));
        QCOMPARE(r.shown.value(step), left);
    }
}

void TestShutdownCountdown::portChange_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("mains"); // minutes; the battery-low limit is 1
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<int>("ended");         // port changes that ended a countdown or a queued shutdown
    QTest::addColumn<QString>("shutdowns"); // steps that queue command 6
    QTest::addColumn<QString>("shown");     // "step=seconds left"
    QTest::addColumn<int>("attempts");

    // clang-format off
    // The old UPS's countdown went on for the new one, and a new UPS that was
    // still connecting with the old status in the record shut down for it.
    QTest::newRow("mid-countdown, the new UPS on mains: no shutdown")
        << "100 2 M, port, 5 1 M, 400 2 -" << 5 << "ok" << 1 << "" << "100=201" << 0;
    QTest::newRow("mid-countdown, the new UPS on battery: its own full countdown")
        << "100 2 M, port, 3 1 -, 400 2 M" << 5 << "ok" << 1 << "404" << "104=300,403=1" << 1;
    QTest::newRow("shutdown queued, not yet sent: no OS shutdown for the old UPS")
        << "61 2 M, port, 300 2 -" << 1 << "ok" << 1 << "61" << "" << 0;
    QTest::newRow("shutdown queued for the old UPS: the new one is protected")
        << "61 2 M, port, 30 2 -, 100 2 M" << 1 << "ok" << 1 << "61,152" << "92=60" << 1;
    QTest::newRow("failed shutdown being retried: no more tries")
        << "61 2 M, 10 2 M, port, 200 2 -" << 1 << "fail" << 1 << "61" << "" << 1;
    QTest::newRow("on mains: nothing ended")
        << "100 2 -, port, 100 2 -" << 1 << "ok" << 0 << "" << "" << 0;
    QTest::newRow("battery low on mains: nothing ended")
        << "100 2 B, port, 100 2 -" << 1 << "ok" << 0 << "" << "" << 0;
    // clang-format on
}

void TestShutdownCountdown::portChange()
{
    QFETCH(QString, script);
    QFETCH(int, mains);
    QFETCH(QString, outcomes);
    QFETCH(int, ended);
    QFETCH(QString, shutdowns);
    QFETCH(QString, shown);
    QFETCH(int, attempts);

    DeskCountdownLimits limits;
    limits.shutdown = true;
    limits.mainsLimit = DeskCountdownLimits::minutesAsSeconds(mains);
    limits.batteryLimit = DeskCountdownLimits::minutesAsSeconds(1);
    const Run r = run(Family::SinglePhase, script, limits, outcomes.split(QLatin1Char(','), Qt::SkipEmptyParts));

    QCOMPARE(r.ended, ended);
    QCOMPARE(r.shutdowns, numbers(shutdowns));
    QCOMPARE(r.attempts, attempts);
    for (const QString& check : shown.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int step = check.section(QLatin1Char('='), 0, 0).toInt();
        const int left = check.section(QLatin1Char('='), 1).toInt();
        QVERIFY2(r.shown.contains(step), qPrintable(QStringLiteral("no countdown at step %1").arg(step)));
        QCOMPARE(r.shown.value(step), left);
    }
    if (shown.isEmpty())
        QVERIFY2(r.shown.isEmpty() || !shutdowns.isEmpty(), "a countdown ran that no check expects");
}

void TestShutdownCountdown::scenarios()
{
    QFETCH(Family, family);
    QFETCH(QString, script);
    QFETCH(int, mains);
    QFETCH(int, battery);
    QFETCH(int, lead);
    QFETCH(bool, shutdown);
    QFETCH(QString, outcomes);
    QFETCH(QString, shutdowns);
    QFETCH(QString, externals);
    QFETCH(QString, shown);
    QFETCH(int, attempts);

    DeskCountdownLimits limits;
    limits.shutdown = shutdown;
    limits.mainsLimit = DeskCountdownLimits::minutesAsSeconds(mains);
    limits.batteryLimit = DeskCountdownLimits::minutesAsSeconds(battery);
    limits.external = lead >= 0;
    limits.externalLead = DeskCountdownLimits::minutesAsSeconds(qMax(lead, 0));
    const Run r = run(family, script, limits, outcomes.split(QLatin1Char(','), Qt::SkipEmptyParts));

    QCOMPARE(r.shutdowns, numbers(shutdowns));
    QCOMPARE(r.externals, numbers(externals));
    QCOMPARE(r.attempts, attempts);
    for (const QString& check : shown.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int step = check.section(QLatin1Char('='), 0, 0).toInt();
        const int left = check.section(QLatin1Char('='), 1).toInt();
        QVERIFY2(r.shown.contains(step), qPrintable(QStringLiteral("no countdown at step %1").arg(step)));
        QCOMPARE(r.shown.value(step), left);
    }
    if (shutdowns.isEmpty())
        QVERIFY2(r.shown.isEmpty() || !shown.isEmpty(), "a countdown ran that no check expects");
}

void TestShutdownCountdown::eitherFamilysStatus_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("mainsFailed");
    QTest::addColumn<bool>("batteryLow");

    QTest::newRow("single-phase, nothing") << Family::SinglePhase << "-" << false << false;
    QTest::newRow("single-phase, utility fail") << Family::SinglePhase << "M" << true << false;
    QTest::newRow("single-phase, battery low") << Family::SinglePhase << "B" << false << true;
    QTest::newRow("three-phase, utility fail") << Family::ThreePhase << "M" << true << false;
    QTest::newRow("three-phase, rotation error") << Family::ThreePhase << "R" << true << false;
    QTest::newRow("three-phase, low battery") << Family::ThreePhase << "B" << false << true;
    QTest::newRow("three-phase, low-battery shutdown") << Family::ThreePhase << "S" << false << true;
    // A stale status is unknown, never its last value.
    QTest::newRow("single-phase, utility fail of a Q1 that stopped") << Family::SinglePhase << "MBq" << false << false;
    QTest::newRow("three-phase, utility fail of a Q1 that stopped") << Family::ThreePhase << "Mq" << false << false;
    QTest::newRow("three-phase, rotation error of a G2 that stopped") << Family::ThreePhase << "Rg" << false << false;
    QTest::newRow("three-phase, low-battery shutdown of a G2 that stopped")
        << Family::ThreePhase << "Sg" << false << false;
    QTest::newRow("three-phase, low battery of one reply that stopped") << Family::ThreePhase << "Bg" << false << true;
    QTest::newRow("three-phase, low battery of both replies stopped") << Family::ThreePhase << "Bgq" << false << false;
}

void TestShutdownCountdown::eitherFamilysStatus()
{
    QFETCH(Family, family);
    QFETCH(QString, letters);
    QFETCH(bool, mainsFailed);
    QFETCH(bool, batteryLow);

    const DeskReading r = readingOf(family, ComOk, letters);
    QCOMPARE(r.linkState, int(ComOk));
    QCOMPARE(r.mainsFailed, mainsFailed);
    QCOMPARE(r.batteryLow, batteryLow);
}

void TestShutdownCountdown::flagsFollowEventsAndStatus()
{
    // The flags that choose the alarm text: events set them, the status seen
    // with the link up keeps them true to the UPS.
    ShutdownCountdown countdown;
    DeskCountdownState state;
    DeskCountdownLimits limits;
    limits.shutdown = true;
    limits.mainsLimit = limits.batteryLimit = 300;
    qint64 now = 0;
    const auto step = [&](int link, const QString& letters) {
        now += 1000;
        return countdown.step(state, readingOf(Family::SinglePhase, link, letters), limits, OsShutdownRecord(), now);
    };

    ShutdownCountdown::noteEvent(state, AlarmInfo(13, AlarmKind::SingleBatteryLow, 1));
    QCOMPARE(state.batteryLow, 1);
    QCOMPARE(state.utilityFail, -1);
    QCOMPARE(step(ComOk, QStringLiteral("B")).alarm, DeskVerdict::Alarm::BatteryOnMains);
    QCOMPARE(state.utilityFail, -1); // no mains event, and none in the status

    // A mains failure whose event was missed (the alarms were reset).
    DeskVerdict v = step(ComOk, QStringLiteral("MB"));
    QCOMPARE(v.alarm, DeskVerdict::Alarm::MainsAndBattery);
    QVERIFY(v.counting);
    QCOMPARE(state.utilityFail, 1);

    ShutdownCountdown::noteEvent(state, AlarmInfo(14, AlarmKind::SingleUtilityFail, 0));
    QCOMPARE(state.utilityFail, 0);
    v = step(ComOk, QStringLiteral("B"));
    QVERIFY(v.alarmEnded);
    QCOMPARE(v.shownCountdown, 0);
    QCOMPARE(state.utiCounter, 0);
    QCOMPARE(state.batCounter, 0);

    // A plain event moves no flag.
    ShutdownCountdown::noteEvent(state, AlarmInfo(5, AlarmKind::Plain, -1));
    QCOMPARE(state.utilityFail, 0);
    QCOMPARE(state.batteryLow, 1);

    // A lost link with nothing counting forgets everything but the external program's run.
    state.externalPending = false;
    v = step(ComLost, QString());
    QVERIFY(v.forget);
    QCOMPARE(state.utilityFail, -1);
    QCOMPARE(state.batteryLow, -1);
    QVERIFY(!state.externalPending);
}

void TestShutdownCountdown::stepsRestOnlyWhenNothingCounts()
{
    ShutdownCountdown countdown;
    DeskCountdownState state;
    DeskCountdownLimits limits;
    limits.shutdown = true;
    limits.mainsLimit = limits.batteryLimit = 60;
    qint64 now = 0;
    const auto step = [&](const QString& letters) {
        now += 1000;
        countdown.step(state, readingOf(Family::SinglePhase, ComOk, letters), limits, OsShutdownRecord(), now);
    };
    step(QStringLiteral("B"));
    QVERIFY(!countdown.needsSteps(state)); // a low battery on mains waits for the next event
    step(QStringLiteral("MB"));
    QVERIFY(countdown.needsSteps(state));
    for (int i = 0; i < 60; ++i)
        step(QStringLiteral("MB"));
    QVERIFY(countdown.shutdownIsQueued());
    QVERIFY(countdown.needsSteps(state)); // the OS shutdown is watched
    QVERIFY(!countdown.takesEvents(ComOk));
}

QTEST_APPLESS_MAIN(TestShutdownCountdown)
#include "test_shutdowncountdown.moc"
