// UPS control commands: one queued command per tick instead of a poll, in the
// encoding of the monitor mode, then its event once the UPS was sent it, and
// after a UPS shutdown the OS shutdown when the settings ask for it.

#include "comm/serial.h"
#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "power/shutdowncountdown.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {

struct ShutdownParams
{
    bool offOutput = false;
    int delay = 0; // D, minutes
};

ShutdownParams shutdownParams()
{
    QReadLocker locker(&SysParam.lock);
    return {SysParam.OFFOutputFlag, SysParam.DelayOFFTime};
}

// N and D travel as two digits; a hand-edited file could hold anything.
int twoDigits(int v)
{
    return qBound(0, v, 99);
}
// D of 0 ("S00") would cut the output while the OS is still going down.
int shutdownDelay(int v)
{
    return qBound(1, v, 99);
}
// M travels as four digits; above 9999 it is sent as 9999.
int fourDigits(int v)
{
    return qBound(0, v, 9999);
}

// A command that did not reach the UPS is not logged, mailed or texted as
// sent: the log would tell of a UPS shutting down that never heard of it.
// The trace says why, after the frame it shows as sent; the OS shutdown
// that follows a UPS shutdown comes all the same.
void traceNotSent(const QString& table, const QString& why)
{
    DebugStore::note(table, serial::tr("The UPS could not be sent its command: %1").arg(why));
}

QByteArray digits(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

bool isUpsShutdown(int cmd)
{
    return cmd == ControlCode::Shutdown || cmd == ControlCode::ShutdownRestore;
}

bool shutDownOsWanted()
{
    QReadLocker locker(&SysParam.lock);
    return SysParam.ShutDownFlag;
}

// Runs the OS shutdown and publishes its outcome for the desk alarms. Only a
// command that ran successfully counts as "the OS is being shut down"; a
// failure goes into the link's trace with the command's output.
void shutDownOs(int mode)
{
    const bool usb = isUsbMode(mode);
    const QString table = usb ? QStringLiteral("usb") : QStringLiteral("uart");
    DebugStore::note(table, QStringLiteral("shutdown -h now"));
    QString why;
    const bool ok = ShutDownSystem_API(&why) == 1;
    if (ok)
        InsertIdToQueue(EventCode::ShutdownOs);
    else
        DebugStore::note(table, why);
    {
        QWriteLocker locker(&OsShutdownLock);
        ++OsShutdown.attempts;
        OsShutdown.lastFailed = !ok;
        OsShutdown.lastFailure = ok ? QString() : why;
        OsShutdown.lastAtMs = AppClock::monotonicMs();
    }
    // The desk alarms show a failure; they may be resting with no desk event.
    wakeQueueConsumer(EventQueue::Desk);
}

// What the live record of `plan`'s family says of the mains, by the same
// rule the desk alarms follow: only its fresh status counts.
DeskReading liveReading(const UpsProtocol::PollPlan& plan)
{
    if (plan.family == Family::SinglePhase) {
        QReadLocker locker(&SinglePhUPS.lock);
        return DeskReading::of(SinglePhUPS);
    }
    QReadLocker locker(&ThreePhUPS.lock);
    return DeskReading::of(ThreePhUPS);
}

// The desk's shutdown is not carried out: the desk alarms learn it and
// protect the computer again.
void dropDeskShutdown(int mode)
{
    const QString table = isUsbMode(mode) ? QStringLiteral("usb") : QStringLiteral("uart");
    DebugStore::note(table, serial::tr("The queued shutdown was dropped: the UPS says the mains are on."));
    {
        QWriteLocker locker(&OsShutdownLock);
        ++OsShutdown.deskDrops;
    }
    wakeQueueConsumer(EventQueue::Desk);
}

} // namespace

bool serial::sControl_Parsing(int mode)
{
    // A failed OS shutdown that the desk alarms want tried again takes the
    // tick as a command would; the UPS is not sent its shutdown a second time.
    bool retry = false;
    {
        QWriteLocker locker(&OsShutdownLock);
        retry = OsShutdown.retryWanted;
        OsShutdown.retryWanted = false;
    }
    if (retry) {
        if (shutDownOsWanted())
            shutDownOs(mode);
        return true;
    }

    _DEVCONTROL command;
    {
        QWriteLocker locker(&DevControlLock);
        if (DevControl.isEmpty())
            return false;
        command = DevControl.takeFirst();
    }
    if (command.cmd < ControlCode::Test10s || command.cmd > ControlCode::ShutdownRestore)
        return true; // unknown: dropped

    const UpsProtocol::PollPlan* plan = UpsProtocol::planOf(mode);
    if (command.fromDesk && isUpsShutdown(command.cmd) && plan) {
        // The desk decided on a status that may be a tick or more old, and
        // the mains may have come back since: while the link is up the UPS
        // is asked once more, and what it says now decides. A lost link
        // that hears nothing is on battery as far as anyone knows.
        if (comStateOf(plan->family) == ComOk) {
            for (int i = 0; i < plan->count; ++i) {
                if (plan->steps[i].then == UpsProtocol::Then::Events) {
                    runStep(*plan, i, isSerialMode(mode) ? ComTypeSerial : ComTypeHid);
                    break;
                }
            }
        }
        if (liveReading(*plan).mainsOn()) {
            dropDeskShutdown(mode);
            return true;
        }
    }

    switch (mode) {
    case ModeSinglePhaseSerial:
    case ModeThreePhaseSerial:
        sControl_COM_Send(command);
        break;
    case ModeSinglePhaseHid:
    case ModeThreePhaseHid:
        sControl_USB_Send(command);
        break;
    case ModeSinglePhaseString:
        sControl_Mega_Send(command);
        break;
    default:
        break;
    }

    if (isUpsShutdown(command.cmd) && shutDownOsWanted())
        shutDownOs(mode);
    return true;
}

namespace {

// The command as the serial line and HID carry it ("T", "TL", "T15", "S02",
// "S02R0120"), or empty when nothing goes to the UPS.
QByteArray commandChars(const _DEVCONTROL& command)
{
    switch (command.cmd) {
    case ControlCode::Test10s:
        return "T";
    case ControlCode::TestLowBattery:
        return "TL";
    case ControlCode::SwitchBuzzer:
        return "Q";
    case ControlCode::CancelTest:
        return "CT";
    case ControlCode::CancelShutdown:
        return "C";
    case ControlCode::TestMinutes:
        return "T" + digits(twoDigits(command.param), 2);
    case ControlCode::Shutdown:
    case ControlCode::ShutdownRestore: {
        const ShutdownParams p = shutdownParams();
        if (!p.offOutput)
            return QByteArray();
        QByteArray chars = "S" + digits(shutdownDelay(p.delay), 2);
        if (command.cmd == ControlCode::ShutdownRestore)
            chars += "R" + digits(fourDigits(command.param), 4);
        return chars;
    }
    default:
        return QByteArray();
    }
}

} // namespace

void serial::sControl_COM_Send(const _DEVCONTROL& command)
{
    // "T\r", "TL\r", "Q\r", "CT\r", "C\r", "T15\r", "S02\r", "S02R0120\r"
    const QByteArray chars = commandChars(command);
    if (chars.isEmpty())
        return;
    QString why;
    // The UPS's answer, if any, goes with the next poll's drain.
    if (!SendData(chars + '\r', &why)) {
        traceNotSent(QStringLiteral("uart"), why);
        return;
    }
    InsertIdToQueue(controlEventCode(command.cmd));
}

void serial::sControl_USB_Send(const _DEVCONTROL& command)
{
    // 00 80 06 <characters + 1> 03 <characters, zero-padded>; shutdown with
    // restore drops the R into its own layout: 00 80 S d d m m m m.
    QByteArray chars = commandChars(command);
    if (chars.isEmpty())
        return;
    QByteArray report;
    if (command.cmd == ControlCode::ShutdownRestore) {
        report = QByteArray("\x00\x80", 2) + chars.remove(3, 1);
    } else {
        report = QByteArray("\x00\x80\x06", 3);
        report.append(char(chars.size() + 1)).append(char(0x03)).append(chars);
        report.append(QByteArray(9 - report.size(), '\0'));
    }
    QString why;
    if (!usbSendData(report, &why)) {
        traceNotSent(QStringLiteral("usb"), why);
        return;
    }
    InsertIdToQueue(controlEventCode(command.cmd));
}

void serial::sControl_Mega_Send(const _DEVCONTROL& command)
{
    int index = 0;
    int length = 102;
    switch (command.cmd) {
    case ControlCode::Test10s:
        index = 4;
        break;
    case ControlCode::TestLowBattery:
        index = 5;
        break;
    case ControlCode::SwitchBuzzer:
        index = 7;
        break;
    case ControlCode::CancelTest:
        index = 11;
        break;
    case ControlCode::CancelShutdown:
        return; // this protocol has no cancel of a shutdown
    case ControlCode::TestMinutes: {
        // N's two decimal digits as one byte, plus 100: 15 minutes is 100 + 0x15.
        const int n = twoDigits(command.param);
        index = 6;
        length = 100 + 16 * (n / 10) + n % 10;
        break;
    }
    case ControlCode::Shutdown:
    case ControlCode::ShutdownRestore: {
        const ShutdownParams p = shutdownParams();
        if (!p.offOutput)
            return;
        const int d = shutdownDelay(p.delay);
        if (command.cmd == ControlCode::Shutdown) {
            index = (16 * d + 0x58) % 256;
            break;
        }
        // The restore time rides in the length, its thousands in the index.
        const int m = command.param;
        if (m <= 0) {
            index = d % 256;
            length = m % 4000 + 4; // below 4 the read refuses it
        } else {
            const int sent = qMin(m, 9999);
            index = (16 * d + (sent < 4000 ? 0x50 : sent < 8000 ? 0x51 : 0x52)) % 256;
            length = sent % 4000 + 4;
        }
        break;
    }
    default:
        return;
    }
    // The reply is of no use: the UPS got the command once it got the request.
    QString notSent;
    usbMegaData(index, length, &notSent);
    if (!notSent.isEmpty()) {
        traceNotSent(QStringLiteral("usb"), notSent);
        return;
    }
    InsertIdToQueue(controlEventCode(command.cmd));
}
