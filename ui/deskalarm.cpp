#include "ui/deskalarm.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "ui/messagebox.h"
#include "ui/smarthomemsg_1.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>
#include <QtGlobal>

#include <limits>

namespace {

// The alarm texts belong to the main window's translations.
QString windowText(const char* source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// Minutes from the settings file as seconds; an absurdly large stored value
// saturates instead of overflowing into a negative (immediate) limit.
int minutesAsSeconds(int minutes)
{
    constexpr int most = std::numeric_limits<int>::max() / 60;
    return qBound(-most, minutes, most) * 60;
}

// A failed OS shutdown is tried again this long after the last try.
constexpr qint64 OsShutdownRetryMsecs = 60000;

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
    bool shutdown = false;
    int mainsLimit = 0;   // seconds
    int batteryLimit = 0; // seconds
    int popupInterval = 0;
    bool external = false;
    int externalLead = 0; // seconds
};

CountdownSettings readCountdownSettings()
{
    CountdownSettings s;
    QReadLocker locker(&SysParam.lock);
    s.popups = SysParam.PopupAlarmFlag;
    s.shutdown = SysParam.ShutDownFlag;
    s.mainsLimit = minutesAsSeconds(SysParam.MainFaileTime);
    s.batteryLimit = minutesAsSeconds(SysParam.BatLowTime);
    s.popupInterval = SysParam.PInterval;
    s.external = SysParam.ExternalFlag;
    s.externalLead = minutesAsSeconds(SysParam.ExternalTime);
    return s;
}

} // namespace

DeskAlarmLogic::DeskAlarmLogic(QObject* parent) : QObject(parent)
{
    {
        QReadLocker locker(&OsShutdownLock);
        m_seenOsShutdowns = OsShutdown.attempts;
    }
    QReadLocker locker(&SysParam.lock);
    m_utiLimit = minutesAsSeconds(SysParam.MainFaileTime);
    m_batLimit = minutesAsSeconds(SysParam.BatLowTime);
    m_popupLimit = SysParam.PInterval;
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

int DeskAlarmLogic::secondsSinceLastStep()
{
    // The countdowns count the seconds that really passed, on the steady
    // clock: a step that comes late (the GUI thread was busy) makes up the
    // seconds it missed, a wall clock set forward or back moves nothing, and
    // a step never counts less than one second (the timer's jitter).
    const qint64 now = AppClock::monotonicMs();
    const qint64 msecs = m_lastStepMs >= 0 ? now - m_lastStepMs : 1000;
    m_lastStepMs = now;
    if (msecs < 0) {
        m_carryMsecs = 0;
        return 1;
    }
    m_carryMsecs += msecs;
    qint64 seconds = m_carryMsecs / 1000;
    m_carryMsecs %= 1000;
    if (seconds < 1) {
        m_carryMsecs = 0;
        return 1;
    }
    // Far more than any countdown limit, and small enough to add to a counter.
    constexpr qint64 longestStep = 366LL * 24 * 3600;
    return static_cast<int>(seconds > longestStep ? longestStep : seconds);
}

void DeskAlarmLogic::sDeskAlarm_Parsing(int comMode)
{
    m_step = secondsSinceLastStep();
    watchOsShutdown(comMode);
    if (m_shutdownQueued)
        return;

    int state;
    if (isSinglePhaseMode(comMode))
        state = UI_SinglePhTemp.comState;
    else if (isThreePhaseMode(comMode))
        state = UI_ThreePhTemp.comState;
    else
        return;

    if (state == ComLost || state == ComOpenFailed) {
        if (countdownRunning()) {
            // A UPS on battery that stops answering is the one that most
            // needs the shutdown: the countdown keeps the seconds it counted
            // and runs on to its end. The events wait in the queue.
            m_linkWasLost = true;
            handleUtiBat();
            return;
        }
        if (state == ComLost) {
            resetPopup();
            m_linkWasLost = true;
        }
        return;
    }
    if (state != ComOk)
        return; // the events wait in the queue until the link is up

    if (m_linkWasLost) {
        m_linkWasLost = false;
        restoreConditionsFromSnapshot(comMode);
    }
    handleQueue();
    handleUtiBat();
}

bool DeskAlarmLogic::needsSteps() const
{
    // A plain pop-up shows the same text at every step, and a lost link
    // resets what is already reset: neither needs the next second.
    return m_shutdownQueued || bUtility_Fail == 1 || (bBattery_Low == 1 && bUtility_Fail != 0) || countdownRunning();
}

void DeskAlarmLogic::resumeSteps()
{
    m_lastStepMs = -1;
    m_carryMsecs = 0;
}

bool DeskAlarmLogic::countdownRunning() const
{
    return (bUtility_Fail == 1 && UtiCounter > 0) || (bBattery_Low == 1 && bUtility_Fail != 0 && BatCounter > 0);
}

void DeskAlarmLogic::restoreConditionsFromSnapshot(int comMode)
{
    // A UPS whose status did not change while the link was down raises no
    // new event: the status values decide. A countdown kept through the loss
    // goes on where it was while its condition holds and ends when it is
    // over; after a loss that reset the conditions, a UPS still on battery
    // counts down again from the full limit.
    bool mains = false;
    bool battery = false;
    if (isSinglePhaseMode(comMode)) {
        mains = mainsFailed(UI_SinglePhTemp.status);
        battery = UI_SinglePhTemp.status[SinglePhaseStatus::BatteryLow].value == 1;
    } else {
        mains = mainsFailed(UI_ThreePhTemp.status);
        battery = UI_ThreePhTemp.status[ThreePhaseStatus::LowBattery].value == 1 ||
                  UI_ThreePhTemp.status[ThreePhaseStatus::LowBatteryShutdown].value == 1;
    }
    const bool wasCounting = countdownRunning();
    if (mains) {
        bUtility_Fail = 1;
    } else if (bUtility_Fail == 1) {
        // The mains came back: that ends the battery-low countdown too.
        bUtility_Fail = 0;
        UtiCounter = 0;
        BatCounter = 0;
    }
    if (battery) {
        bBattery_Low = 1;
    } else if (bBattery_Low == 1) {
        bBattery_Low = 0;
        BatCounter = 0;
    }
    if (wasCounting && !countdownRunning()) {
        // What the pop-up and the views showed is over; a later event says what is new.
        deletePopup();
        Popupinterval = 0;
        list.clear();
        DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
    }
}

void DeskAlarmLogic::handleQueue()
{
    for (;;) {
        bool wasLast;
        {
            QWriteLocker locker(&AlarmDeskShowlock);
            if (AlarmInfoDeskShowQueue.isEmpty())
                return;
            list.clear();
            trigerFlag = false;
            bNormal = 0;
            m_currentEvent = AlarmInfoDeskShowQueue.takeFirst();
            wasLast = AlarmInfoDeskShowQueue.isEmpty();
        }
        const int kind = m_currentEvent.kind;
        const int code = m_currentEvent.code;
        const int flag = m_currentEvent.flag;
        if (kind == AlarmKind::SingleUtilityFail || kind == AlarmKind::ThreeUtilityFail) {
            if (flag == 1) {
                bUtility_Fail = 1;
            } else if (flag == 0) {
                // Back on the mains: a battery that stays low while it
                // recharges is no reason to shut down, so its countdown ends too.
                list.append(code);
                bUtility_Fail = 0;
                UtiCounter = 0;
                BatCounter = 0;
                Popupinterval = 0;
                DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
            }
        } else if (kind == AlarmKind::SingleBatteryLow || kind == AlarmKind::ThreeBatteryLow) {
            if (flag == 1) {
                bBattery_Low = 1;
            } else if (flag == 0) {
                list.append(code);
                bBattery_Low = 0;
                BatCounter = 0;
                Popupinterval = 0;
                DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
            }
        } else if (isShownPlainEvent(kind, code) && wasLast) {
            bNormal = 1;
            list.append(code);
        }
    }
}

void DeskAlarmLogic::handleUtiBat()
{
    const QString mains = windowText("Utility supply fault");
    const QString battery = windowText("Battery voltage low");
    const bool hasCode = !list.isEmpty();
    const QString last = hasCode ? eventText(list.first()) : QString();
    const auto withLast = [&](const QString& text) { return hasCode ? text + QLatin1Char(' ') + last : text; };

    // The battery-low countdown runs only while the UPS is on battery: not
    // once the mains are known to be back.
    const bool batteryLow = bBattery_Low == 1 && bUtility_Fail != 0;
    if (bUtility_Fail == 1 && batteryLow)
        handleUtiBatWarningBox(withLast(mains + QLatin1Char(' ') + battery));
    else if (bUtility_Fail == 1)
        handleUtiWarningBox(withLast(mains));
    else if (batteryLow)
        handleBatWarningBox(withLast(battery));
    else if (hasCode && (bUtility_Fail == 0 || bBattery_Low == 0 || bNormal == 1))
        handleBox(last);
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
    const CountdownSettings s = readCountdownSettings();
    const bool mains = variant != Variant::Battery;
    const bool battery = variant != Variant::Mains;

    int left = 0;
    if (s.shutdown) {
        // A running countdown makes up the seconds a late step missed.
        if (mains && UtiCounter > 0)
            UtiCounter += m_step - 1;
        if (battery && BatCounter > 0)
            BatCounter += m_step - 1;
        if (mains)
            UtiCountdown = s.mainsLimit - UtiCounter;
        if (battery)
            BatCountdown = s.batteryLimit - BatCounter;
        if (variant == Variant::Both)
            MinUtiBatCountdown = BatCountdown <= UtiCountdown ? BatCountdown : UtiCountdown;
        left = variant == Variant::Mains     ? UtiCountdown
               : variant == Variant::Battery ? BatCountdown
                                             : MinUtiBatCountdown;
    }
    const auto clearCounters = [&] {
        if (mains)
            UtiCounter = 0;
        if (battery)
            BatCounter = 0;
    };

    if (!s.popups) {
        deletePopup();
        Popupinterval = 0;
        if (!s.shutdown) {
            clearCounters();
            DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
            return;
        }
    } else if (!s.shutdown) {
        clearCounters();
        DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
        if (SmartHomeMsg* p = popup()) {
            p->showNoShutdown(text);
            Popupinterval = 0;
        } else if (!trigerFlag) {
            popUp(text);
        }
        return;
    }

    if (left <= 0) {
        // Zero, or below it when a limit was lowered under the seconds already
        // counted (or a late step jumped past zero): shut down now. The
        // external program still gets its run when its lead time was skipped.
        if (s.external && EFault_flag && left < s.externalLead) {
            EFault_flag = false;
            runExternalProgram();
        }
        queueShutdown(variant, text, s.popups);
        return;
    }

    if (s.external && EFault_flag && left <= s.externalLead) {
        EFault_flag = false;
        runExternalProgram();
    }
    if (mains)
        ++UtiCounter;
    if (battery)
        ++BatCounter;
    const QTime shown = countdownTime(left);
    DeskAlarm.shutdownCountdown = shown;
    if (!s.popups)
        return;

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
        takeLimit(m_utiLimit, s.mainsLimit, variant == Variant::Mains);
    if (battery)
        takeLimit(m_batLimit, s.batteryLimit, false);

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
    Popupinterval += m_step;
    if (before < s.popupInterval && Popupinterval >= s.popupInterval) {
        popUp(text, &shown);
    }
}

void DeskAlarmLogic::queueShutdown(Variant variant, const QString& text, bool showsPopup)
{
    m_shutdownAskedBy = variant;
    m_osShutdownFailed = false;
    m_retryAsked = false;
    DeskAlarm.shutdownCountdown = QTime(0, 0, 0);
    if (showsPopup) {
        if (SmartHomeMsg* p = popup())
            p->showAlarmStr(text, QTime(0, 0, 0));
    }
    m_shutdownQueued = true;
    {
        _DEVCONTROL command;
        command.cmd = ControlCode::Shutdown;
        command.param = 0;
        queueControlCommand(command);
    }
    emit shutdownQueued();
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

void DeskAlarmLogic::watchOsShutdown(int comMode)
{
    OsShutdownRecord outcome;
    {
        QReadLocker locker(&OsShutdownLock);
        outcome = OsShutdown;
    }
    if (outcome.attempts != m_seenOsShutdowns) {
        m_seenOsShutdowns = outcome.attempts;
        m_retryAsked = false;
        m_osShutdownFailed = outcome.lastFailed;
        if (outcome.lastFailed) {
            showShutdownFailure(outcome.lastFailure);
            return; // a retry is a minute away
        }
    }
    if (!m_shutdownQueued || !m_osShutdownFailed)
        return;

    if (!shutdownConditionHolds(comMode)) {
        // The computer stayed up and the reason to shut it down is gone: the
        // desk alarms protect it again, starting from what the UPS reports.
        m_shutdownQueued = false;
        m_osShutdownFailed = false;
        UtiCounter = 0;
        BatCounter = 0;
        bUtility_Fail = -1;
        bBattery_Low = -1;
        m_linkWasLost = true;
        m_retryAsked = false;
        QWriteLocker locker(&OsShutdownLock);
        OsShutdown.retryWanted = false;
        return;
    }
    if (!m_retryAsked && AppClock::monotonicMs() - outcome.lastAtMs >= OsShutdownRetryMsecs) {
        QWriteLocker locker(&OsShutdownLock);
        OsShutdown.retryWanted = true;
        m_retryAsked = true;
    }
}

bool DeskAlarmLogic::shutdownConditionHolds(int comMode) const
{
    {
        QReadLocker locker(&SysParam.lock);
        if (!SysParam.ShutDownFlag)
            return false;
    }
    bool mains = false;
    bool battery = false;
    int state = ComNone;
    if (isSinglePhaseMode(comMode)) {
        state = UI_SinglePhTemp.comState;
        mains = mainsFailed(UI_SinglePhTemp.status);
        battery = UI_SinglePhTemp.status[SinglePhaseStatus::BatteryLow].value == 1;
    } else if (isThreePhaseMode(comMode)) {
        state = UI_ThreePhTemp.comState;
        mains = mainsFailed(UI_ThreePhTemp.status);
        battery = UI_ThreePhTemp.status[ThreePhaseStatus::LowBattery].value == 1 ||
                  UI_ThreePhTemp.status[ThreePhaseStatus::LowBatteryShutdown].value == 1;
    }
    // A UPS that does not answer may well still be on battery.
    if (state != ComOk)
        return true;
    return m_shutdownAskedBy == Variant::Battery ? battery : mains;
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
