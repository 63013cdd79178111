#include "ui/deskalarm.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "ui/base/messagebox.h"
#include "ui/smarthomemsg_1.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>
#include <QtGlobal>

namespace {

// The alarm texts belong to the main window's translations.
QString windowText(const char* source)
{
    return QCoreApplication::translate("MainWindow", source);
}

QTime countdownTime(int seconds)
{
    return QTime(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// Plain events that are shown on the desk: the last one of a drain is.
bool isShownPlainEvent(int kind, int code)
{
    if (kind == AlarmKind::Plain)
        return (code >= 2 && code <= 5) || (code >= 20 && code <= 27) || (code >= 34 && code <= 43) ||
               (code >= 60 && code <= 63);
    if (kind == AlarmKind::FaultOrShutdown)
        return code == 8 || code == 9 || (code >= 44 && code <= 57);
    return false;
}

struct CountdownSettings
{
    bool popups = false;
    int popupInterval = 0;
    DeskCountdownLimits limits;
};

CountdownSettings readCountdownSettings()
{
    CountdownSettings s;
    QReadLocker locker(&SysParam.lock);
    s.popups = SysParam.PopupAlarmFlag;
    s.popupInterval = SysParam.PInterval;
    s.limits.shutdown = SysParam.ShutDownFlag;
    s.limits.mainsLimit = DeskCountdownLimits::minutesAsSeconds(SysParam.MainFaileTime);
    s.limits.batteryLimit = DeskCountdownLimits::minutesAsSeconds(SysParam.BatLowTime);
    s.limits.external = SysParam.ExternalFlag;
    s.limits.externalLead = DeskCountdownLimits::minutesAsSeconds(SysParam.ExternalTime);
    return s;
}

// The countdown's values live in the desk globals, where resetPopup() and
// the views find them.
DeskCountdownState stateFromGlobals()
{
    DeskCountdownState state;
    state.utilityFail = bUtility_Fail;
    state.batteryLow = bBattery_Low;
    state.utiCounter = UtiCounter;
    state.batCounter = BatCounter;
    state.utiCountdown = UtiCountdown;
    state.batCountdown = BatCountdown;
    state.minCountdown = MinUtiBatCountdown;
    state.externalPending = EFault_flag;
    return state;
}

void stateToGlobals(const DeskCountdownState& state)
{
    bUtility_Fail = state.utilityFail;
    bBattery_Low = state.batteryLow;
    UtiCounter = state.utiCounter;
    BatCounter = state.batCounter;
    UtiCountdown = state.utiCountdown;
    BatCountdown = state.batCountdown;
    MinUtiBatCountdown = state.minCountdown;
    EFault_flag = state.externalPending;
}

// The desk's own trace rows go beside the frames of the link they concern.
DebugStore::Table traceTable(int comMode)
{
    const bool usb = isUsbMode(comMode);
    return usb ? DebugStore::Table::Usb : DebugStore::Table::Uart;
}

// Removes the desk's command 6 from DevControl, unless the link thread has
// taken it already; a shutdown the user or a schedule queued stays.
bool takeBackDeskShutdown()
{
    QWriteLocker locker(&DevControlLock);
    for (qsizetype i = DevControl.size() - 1; i >= 0; --i) {
        if (DevControl.at(i).fromDesk) {
            DevControl.removeAt(i);
            return true;
        }
    }
    return false;
}

int seenOsShutdowns()
{
    QReadLocker locker(&OsShutdownLock);
    return OsShutdown.attempts;
}

} // namespace

DeskAlarmLogic::DeskAlarmLogic(QObject* parent) : QObject(parent), m_countdown(seenOsShutdowns())
{
    const CountdownSettings s = readCountdownSettings();
    m_utiLimit = s.limits.mainsLimit;
    m_batLimit = s.limits.batteryLimit;
    m_popupLimit = s.popupInterval;
}

DeskAlarmLogic::~DeskAlarmLogic() = default;

SmartHomeMsg* DeskAlarmLogic::popup()
{
    return qobject_cast<SmartHomeMsg*>(dlg);
}

void DeskAlarmLogic::deletePopup()
{
    delete dlg;
    dlg = nullptr;
}

void DeskAlarmLogic::sDeskAlarm_Parsing(int comMode)
{
    DeskReading reading;
    if (isSinglePhaseMode(comMode))
        reading = DeskReading::of(UI_SinglePhTemp);
    else if (isThreePhaseMode(comMode))
        reading = DeskReading::of(UI_ThreePhTemp);
    OsShutdownRecord osShutdown;
    {
        QReadLocker locker(&OsShutdownLock);
        osShutdown = OsShutdown;
    }
    const CountdownSettings s = readCountdownSettings();

    // Events wait in the queue while the link is not up.
    if (m_countdown.takesEvents(reading.linkState))
        handleQueue();
    DeskCountdownState state = stateFromGlobals();
    m_verdict = m_countdown.step(state, reading, s.limits, osShutdown, AppClock::monotonicMs());
    stateToGlobals(state);
    const DeskVerdict& v = m_verdict;

    if (v.osShutdownStayedUp)
        showShutdownStayedUp(comMode);
    else if (v.osShutdownFailed)
        showShutdownFailure(v.osShutdownFailure);
    if (v.retryOsShutdown || v.releaseShutdown) {
        QWriteLocker locker(&OsShutdownLock);
        OsShutdown.retryWanted = v.retryOsShutdown;
    }
    if (v.dropQueuedShutdown)
        dropQueuedShutdown(comMode);
    if (v.shutdownQueued && !v.queueShutdown)
        return; // only the OS shutdown is watched now
    if (v.releaseShutdown && v.alarm == DeskVerdict::Alarm::None) {
        // No mains failure to show (the mains are back, or the link is not
        // up): what the pop-up said of the shutdown (00:00:00, or that the OS
        // could not be shut down) is over. The events that waited meanwhile
        // are shown from the next step on.
        Popupinterval = 0;
        deletePopup();
    }
    if (v.forget) {
        resetPopup();
        return;
    }
    if (v.shownCountdown >= 0)
        DeskAlarm.shutdownCountdown = countdownTime(v.shownCountdown);
    if (v.alarmEnded) {
        // What the pop-up showed is over; an event in the same drain says what is new.
        Popupinterval = 0;
        if (list.isEmpty())
            deletePopup();
    }
    if (v.runExternal)
        runExternalProgram();
    if (reading.linkState == ComOk || v.counting)
        handleUtiBat();
    if (v.queueShutdown)
        queueShutdown();
}

bool DeskAlarmLogic::needsSteps() const
{
    return m_countdown.needsSteps(stateFromGlobals());
}

void DeskAlarmLogic::resumeSteps()
{
    m_countdown.resume();
}

void DeskAlarmLogic::forgetUps(int oldMode, const QString& oldPort)
{
    const bool queued = m_countdown.shutdownIsQueued();
    DeskCountdownState state = stateFromGlobals();
    int seen;
    {
        // A retry of the old UPS's OS shutdown is no longer wanted either.
        QWriteLocker locker(&OsShutdownLock);
        OsShutdown.retryWanted = false;
        seen = OsShutdown.attempts;
    }
    const bool ran = m_countdown.forgetUps(state, seen);
    stateToGlobals(state);
    {
        // Events of the old UPS that no desk step has seen: the link thread is
        // stopped, so nothing of the new one is among them. The other queues
        // keep theirs: they were logged and sent as they happened.
        QWriteLocker locker(&AlarmDeskShowlock);
        AlarmInfoDeskShowQueue.clear();
    }
    if (queued) {
        // Command 6 of the old UPS's countdown, unless the link thread has
        // already sent it: it would shut the new UPS down.
        takeBackDeskShutdown();
    }
    // What the user or a schedule asked of the old UPS (a test, a shutdown)
    // is not sent to the new one. A command queued after the restart stays.
    const QList<_DEVCONTROL> dropped = takeControlCommands();
    resetPopup();
    DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
    m_verdict = DeskVerdict();
    const QString link = isSerialMode(oldMode) ? oldPort : QStringLiteral("USB");
    if (ran) {
        DebugStore::note(
            traceTable(oldMode),
            windowText("The shutdown countdown of the UPS on %1 ended: the link was restarted.").arg(link));
    }
    if (!dropped.isEmpty()) {
        QStringList names;
        for (const _DEVCONTROL& command : dropped) {
            const int code = controlEventCode(command.cmd);
            names << (code >= 0 ? DisplayTexts::translate(DisplayTexts::Events[code]) : QString::number(command.cmd));
        }
        DebugStore::note(traceTable(oldMode), windowText("Not sent to the UPS on %1, as the link was restarted: %2.")
                                                  .arg(link, names.join(QStringLiteral(", "))));
    }
}

void DeskAlarmLogic::handleQueue()
{
    DeskCountdownState state = stateFromGlobals();
    for (;;) {
        bool wasLast;
        {
            QWriteLocker locker(&AlarmDeskShowlock);
            if (AlarmInfoDeskShowQueue.isEmpty())
                break;
            list.clear();
            trigerFlag = false;
            bNormal = 0;
            m_currentEvent = AlarmInfoDeskShowQueue.takeFirst();
            wasLast = AlarmInfoDeskShowQueue.isEmpty();
        }
        const int kind = m_currentEvent.kind;
        const int code = m_currentEvent.code;
        const bool conditional = kind == AlarmKind::SingleUtilityFail || kind == AlarmKind::ThreeUtilityFail ||
                                 kind == AlarmKind::SingleBatteryLow || kind == AlarmKind::ThreeBatteryLow;
        if (conditional) {
            ShutdownCountdown::noteEvent(state, m_currentEvent);
            if (m_currentEvent.flag == 0) {
                list.append(code);
                Popupinterval = 0;
            }
        } else if (isShownPlainEvent(kind, code) && wasLast) {
            bNormal = 1;
            list.append(code);
        }
    }
    stateToGlobals(state);
}

void DeskAlarmLogic::handleUtiBat()
{
    const QString mains = windowText("Utility supply fault");
    const QString battery = windowText("Battery voltage low");
    const bool hasCode = !list.isEmpty();
    const QString last = hasCode ? eventText(list.first()) : QString();
    const auto withLast = [&](const QString& text) { return hasCode ? text + QLatin1Char(' ') + last : text; };

    switch (m_verdict.alarm) {
    case DeskVerdict::Alarm::MainsAndBattery:
        handleUtiBatWarningBox(withLast(mains + QLatin1Char(' ') + battery));
        break;
    case DeskVerdict::Alarm::Mains:
        handleUtiWarningBox(withLast(mains));
        break;
    case DeskVerdict::Alarm::BatteryOnMains:
        // A warning without a countdown: on mains a low battery recharges.
        handleBox(hasCode ? last : battery);
        break;
    case DeskVerdict::Alarm::None:
        if (hasCode && (bUtility_Fail == 0 || bBattery_Low == 0 || bNormal == 1))
            handleBox(last);
        break;
    }
}

void DeskAlarmLogic::popUp(const QString& text, const QTime* countdown)
{
    // A top-level window of its own; it is given its text, then shown.
    auto* p = new SmartHomeMsg(windowText("Alarm Prompt Dialog"), QString(), nullptr);
    dlg = p;
    connect(p, &SmartHomeMsg::CloseBtn_clicked, this, &DeskAlarmLogic::ShowMessageClicked);
    if (countdown)
        p->showAlarmStr(text, *countdown);
    else
        p->showNoShutdown(text);
    p->show();
}

void DeskAlarmLogic::handleBox(const QString& text)
{
    bool popups;
    {
        QReadLocker locker(&SysParam.lock);
        popups = SysParam.PopupAlarmFlag;
    }
    if (!popups) {
        deletePopup();
        return;
    }
    if (SmartHomeMsg* p = popup()) {
        Popupinterval = 0;
        p->showNoShutdown(text);
        p->show();
    } else if (!trigerFlag) {
        popUp(text);
    }
}

void DeskAlarmLogic::handleUtiWarningBox(const QString& text)
{
    countdownBox(Variant::Mains, text);
}

void DeskAlarmLogic::handleBatWarningBox(const QString& text)
{
    countdownBox(Variant::Battery, text);
}

void DeskAlarmLogic::handleUtiBatWarningBox(const QString& text)
{
    countdownBox(Variant::Both, text);
}

void DeskAlarmLogic::countdownBox(Variant variant, const QString& text)
{
    // The countdown itself was decided by this step; this is its pop-up.
    const CountdownSettings s = readCountdownSettings();
    const DeskVerdict& v = m_verdict;
    const bool mains = variant != Variant::Battery;
    const bool battery = variant != Variant::Mains;

    if (!s.popups) {
        deletePopup();
        Popupinterval = 0;
        return;
    }
    if (!s.limits.shutdown || !v.counting) {
        if (SmartHomeMsg* p = popup()) {
            p->showNoShutdown(text);
            Popupinterval = 0;
        } else if (!trigerFlag) {
            popUp(text);
        }
        return;
    }
    if (v.queueShutdown) {
        if (SmartHomeMsg* p = popup())
            p->showAlarmStr(text, QTime(0, 0, 0));
        return;
    }

    const QTime shown = countdownTime(v.secondsLeft);
    // A changed limit starts the pop-up afresh.
    const auto takeLimit = [&](int& cached, int limit, bool resetIntervalAlways) {
        if (cached == limit)
            return;
        cached = limit;
        if (dlg) {
            deletePopup();
            Popupinterval = 0;
        } else if (resetIntervalAlways) {
            Popupinterval = 0;
        }
    };
    if (mains)
        takeLimit(m_utiLimit, s.limits.mainsLimit, variant == Variant::Mains);
    if (battery)
        takeLimit(m_batLimit, s.limits.batteryLimit, false);

    bool popupWasDropped = false;
    if (s.popupInterval != m_popupLimit) {
        Popupinterval = 0;
        m_popupLimit = s.popupInterval;
        if (dlg) {
            deletePopup();
            if (variant == Variant::Both)
                trigerFlag = false;
            popupWasDropped = true;
        } else {
            popUp(text, &shown);
        }
    }

    if (!popupWasDropped) {
        if (SmartHomeMsg* p = popup()) {
            p->showAlarmStr(text, shown);
            Popupinterval = 0;
            return;
        }
    }

    if (!trigerFlag) {
        popUp(text, &shown);
        return;
    }
    // The user closed it: it comes back once PInterval seconds have gone by.
    const int before = Popupinterval;
    Popupinterval += v.seconds;
    if (before < s.popupInterval && Popupinterval >= s.popupInterval) {
        popUp(text, &shown);
    }
}

void DeskAlarmLogic::queueShutdown()
{
    DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
    {
        _DEVCONTROL command;
        command.cmd = ControlCode::Shutdown;
        command.param = 0;
        command.fromDesk = true;
        queueControlCommand(command);
    }
    emit shutdownQueued();
}

void DeskAlarmLogic::dropQueuedShutdown(int comMode)
{
    const bool dropped = takeBackDeskShutdown();
    // Taken by the link thread meanwhile: it sees the setting and runs no
    // OS shutdown, and what it sent is logged as sent; or it found the mains
    // on, carried nothing out and left its own trace row.
    if (dropped) {
        DebugStore::note(traceTable(comMode),
                         windowText("The queued shutdown was dropped: the OS shutdown was switched off."));
    }
}

void DeskAlarmLogic::runExternalProgram()
{
    QString commandLine;
    {
        QReadLocker locker(&SysParam.lock);
        commandLine = SysParam.ExternalParam;
    }
    // The stored command line is the user's own and runs through the shell,
    // detached: the countdown never waits for it, and a program that cannot be
    // started does not hold the shutdown up.
    const bool started = QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
    emit externalProgramStarted(commandLine, started);
}

void DeskAlarmLogic::ShowMessageClicked()
{
    // A pop-up already replaced may still report its close before it is gone.
    auto* closing = qobject_cast<SmartHomeMsg*>(sender());
    if (closing && closing != dlg)
        return;
    if (SmartHomeMsg* p = popup()) {
        disconnect(p, nullptr, this, nullptr);
        p->deleteLater();
    }
    dlg = nullptr;
    Popupinterval = 0;
    trigerFlag = true;
}

void DeskAlarmLogic::showShutdownStayedUp(int comMode)
{
    const QString why = windowText("the computer was still running %1 minutes after the shutdown command had succeeded")
                            .arg(ShutdownCountdown::OsShutdownGoneMsecs / 60000);
    DebugStore::note(traceTable(comMode), why);
    showShutdownFailure(why);
}

void DeskAlarmLogic::showShutdownFailure(const QString& why)
{
    const QString text = windowText("The OS could not be shut down: %1").arg(why);
    emit osShutdownFailed(why);
    bool popups;
    {
        QReadLocker locker(&SysParam.lock);
        popups = SysParam.PopupAlarmFlag;
    }
    if (popups) {
        if (SmartHomeMsg* p = popup()) {
            p->showNoShutdown(text);
            p->show();
        } else {
            popUp(text);
        }
        return;
    }
    // The box runs an event loop of its own, in which the desk steps go on:
    // it is opened once this step is over, and a later failure while it is
    // open adds no second box.
    if (m_failureBoxOpen)
        return;
    m_failureBoxOpen = true;
    QTimer::singleShot(0, this, [this, text] {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(windowText("Warning"));
        box.setText(text);
        box.addButton(windowText("OK"), QMessageBox::AcceptRole);
        QPointer<DeskAlarmLogic> self(this);
        MessageBox::exec(box);
        if (self)
            m_failureBoxOpen = false;
    });
}
