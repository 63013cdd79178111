#ifndef DESKALARM_H
#define DESKALARM_H

#include "core/StructOrClassDefine.h"
#include "power/shutdowncountdown.h"

#include <QObject>
#include <QString>
#include <QTime>

class SmartHomeMsg;

// The desk alarms of the main window: once a second it drains the desk event
// queue, asks the shutdown countdown what the UPS's status means now, and
// shows it: the alarm pop-up, the countdown in the data views, the external
// program, command 6 on DevControl (which the link thread sends and follows
// with the OS shutdown), and an OS shutdown that failed. What runs and when is
// the countdown's decision (power/shutdowncountdown.h); this class only shows
// it and keeps the pop-up's own state (closed by the user, shown again after
// PInterval seconds, renewed when a setting changes).
//
// The state lives in the desk-alarm globals of globalvar.h (dlg holds the
// SmartHomeMsg on screen), so resetPopup() and the settings commit see it too.
// GUI thread only.
//
// The main window owns one of these and calls sDeskAlarm_Parsing(comMode) from
// its one-second desk timer while needsSteps() or desk events wait; the timer
// keeps running after the shutdown is queued: the step then only watches the
// OS shutdown's outcome.
class DeskAlarmLogic : public QObject
{
    Q_OBJECT

public:
    // Takes the countdown limits in force from SysParam, as the window does
    // when it is built.
    explicit DeskAlarmLogic(QObject* parent = nullptr);
    ~DeskAlarmLogic() override;

    // One desk step. `comMode` is the monitor mode the window works with; it
    // picks the snapshot (UI_SinglePhTemp or UI_ThreePhTemp) whose link state
    // and status decide what happens. Once the shutdown has been queued it only
    // watches the OS shutdown: a failure is shown and retried a minute after
    // the last try while the mains are out; when they are back (or the OS
    // shutdown is switched off), the desk alarms take up their work again at
    // once.
    void sDeskAlarm_Parsing(int comMode);

    // The parts of a step, public so that the window and the tests can run
    // them on their own.
    void handleQueue();
    void handleUtiBat();
    void handleBox(const QString& text);
    void handleUtiWarningBox(const QString& text);
    void handleBatWarningBox(const QString& text);
    void handleUtiBatWarningBox(const QString& text);

    // True once command 6 has been queued: no later step counts or drains.
    bool shutdownIsQueued() const { return m_countdown.shutdownIsQueued(); }

    // The link is being restarted for another UPS (the link thread stopped);
    // `oldMode` and `oldPort` name the link it watched. Everything the desk
    // alarms hold of the old UPS goes: its waiting desk events, the alarm and
    // its pop-up, a running countdown and its display, and a command 6 of
    // theirs the link thread has not taken yet. A countdown or a queued
    // shutdown that ends so leaves a trace row.
    void forgetUps(int oldMode, const QString& oldPort);

    // Whether a step with the desk queue empty could do anything the last
    // one did not: an alarm or a countdown is on, or the queued shutdown is
    // being watched. Otherwise the steps may rest until the next desk event
    // (or an OS shutdown's outcome) wakes them.
    bool needsSteps() const;
    // The steps rested: the next one counts one second, not the rest.
    void resumeSteps();

    // What the last step decided.
    const DeskVerdict& verdict() const { return m_verdict; }

    // The event being handled by the last drain.
    const AlarmInfo& currentEvent() const { return m_currentEvent; }

    // The limits seen at the last countdown step: MainFaileTime x 60,
    // BatLowTime x 60 (seconds) and PInterval.
    int utiLimit() const { return m_utiLimit; }
    int batLimit() const { return m_batLimit; }
    int popupLimit() const { return m_popupLimit; }

    // The pop-up on screen (the SmartHomeMsg in dlg), or null.
    static SmartHomeMsg* popup();
    // Deletes the pop-up on screen at once, if there is one (window close).
    static void deletePopup();

public slots:
    // The user closed the pop-up: it goes once control is back in the event
    // loop, and a countdown pop-up returns after PInterval seconds.
    void ShowMessageClicked();

signals:
    // Command 6 is on DevControl; the window stops its desk timer.
    void shutdownQueued();
    // The external program was handed to the shell (`started` false: it could
    // not be started; the countdown goes on regardless).
    void externalProgramStarted(const QString& commandLine, bool started);
    // The link thread reported an OS shutdown that did not happen; `why` is
    // shown in the pop-up, or in a message box with pop-ups off.
    void osShutdownFailed(const QString& why);

private:
    enum class Variant
    {
        Mains,
        Battery,
        Both
    };

    void countdownBox(Variant variant, const QString& text);
    // A new pop-up with `text` and, when given, the countdown.
    void popUp(const QString& text, const QTime* countdown = nullptr);
    void queueShutdown();
    // Takes the desk's command 6 back from DevControl, unless the link thread
    // has taken it already (and sent it, or dropped it with the mains on).
    void dropQueuedShutdown(int comMode);
    void runExternalProgram();
    void showShutdownFailure(const QString& why);
    // The OS shutdown command succeeded, but the computer is still running.
    void showShutdownStayedUp(int comMode);

    ShutdownCountdown m_countdown;
    DeskVerdict m_verdict;
    AlarmInfo m_currentEvent;
    int m_utiLimit = 0;
    int m_batLimit = 0;
    int m_popupLimit = 0;
    bool m_failureBoxOpen = false;
};

#endif // DESKALARM_H
