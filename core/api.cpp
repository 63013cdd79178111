#include "core/api.h"

#include "core/globalvar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QProcess>
#include <QReadLocker>
#include <QStandardPaths>
#include <QWriteLocker>

namespace {

// The command only asks the init system to power off and returns; a command
// that takes longer is stuck (a bus that does not answer), not shutting down.
constexpr int ShutdownWaitMsecs = 5000;
// Enough of the command's output to say why; the rest is noise.
constexpr int ShutdownOutputChars = 500;

QString shutdownText(const char* source)
{
    return QCoreApplication::translate("ShutDownSystem", source);
}

QStringList& shutdownFallbackDirs()
{
    static QStringList dirs{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
    return dirs;
}

// A normal user's PATH on Debian has no /usr/sbin, where the command lives;
// a user allowed to power the machine off must still reach it.
QString shutdownProgram()
{
    const QString name = QStringLiteral("shutdown");
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty() && !shutdownFallbackDirs().isEmpty())
        path = QStandardPaths::findExecutable(name, shutdownFallbackDirs());
    return path.isEmpty() ? name : path;
}

} // namespace

void setShutdownFallbackDirs(const QStringList& dirs)
{
    shutdownFallbackDirs() = dirs;
}

int ShutDownSystem_API(QString* failure)
{
    const QDeadlineTimer deadline(ShutdownWaitMsecs);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(shutdownProgram(), {QStringLiteral("-h"), QStringLiteral("now")});
    QString why;
    if (!process.waitForStarted(int(qMax<qint64>(deadline.remainingTime(), 0)))) {
        why = shutdownText("the shutdown command could not be run (%1)").arg(process.errorString());
    } else if (!process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 0)))) {
        process.kill();
        process.waitForFinished(1000);
        why = shutdownText("the shutdown command did not finish within %1 s").arg(ShutdownWaitMsecs / 1000);
    } else if (process.exitStatus() != QProcess::NormalExit) {
        why = shutdownText("the shutdown command crashed");
    } else if (process.exitCode() != 0) {
        why = shutdownText("the shutdown command exited with status %1").arg(process.exitCode());
    } else {
        return 1;
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed().left(ShutdownOutputChars);
    if (!output.isEmpty())
        why += QStringLiteral(": ") + output;
    if (failure)
        *failure = why;
    return 0;
}

int sEvent_Judge(int mask, int code)
{
    int mode;
    {
        QReadLocker locker(&Com_Set.lock);
        mode = Com_Set.DeviceComMode;
    }
    if (code >= EventCode::FirstAlwaysSelected)
        return 1;
    int bit;
    if (isSinglePhaseMode(mode))
        bit = code / 2;
    else if (isThreePhaseMode(mode))
        bit = code / 2 - 10;
    else
        bit = 0;
    // Codes outside the family select nothing (and never make a shift of a
    // negative or too large count).
    if (bit < 0 || bit >= 32)
        return 0;
    return (static_cast<unsigned>(mask) >> bit) & 1u;
}

namespace {

// Which single-phase row means what in the three-phase family. Rows in
// both directions pair up; the one-way rows carry a three-phase event that
// has only a near kin in the single-phase family ("system on backup" is the
// mains gone, a low-battery shutdown a low battery).
struct EventRowPair
{
    int single;
    int three;
    bool bothWays;
};
constexpr EventRowPair eventRowPairs[] = {
    {1, 21, true},  // Shutdown Active
    {2, 20, true},  // Test in Progress
    {3, 3, true},   // UPS Type
    {5, 8, true},   // UPS Operating Mode (inverter, bypass) / Static Switch Status
    {6, 4, true},   // Battery Low / Low Battery
    {7, 19, true},  // Utility Status
    {7, 2, false},  // Utility Status <- System Status (AC normal, on backup)
    {6, 5, false},  // Battery Low <- Low Battery Shutdown
};
// Single-phase rows 0 (Beeper Alarm) and 4 (UPS Status), and three-phase
// rows such as the bypass, EPO or over-temperature ones, have no counterpart.

bool bitSet(int mask, int bit)
{
    return (static_cast<unsigned>(mask) >> bit) & 1u;
}

} // namespace

bool sameUpsFamily(int modeA, int modeB)
{
    return isSinglePhaseMode(modeA) == isSinglePhaseMode(modeB) &&
           isThreePhaseMode(modeA) == isThreePhaseMode(modeB);
}

int carryEventMask(int mask, int fromMode, int toMode)
{
    const bool fromSingle = isSinglePhaseMode(fromMode);
    const bool toSingle = isSinglePhaseMode(toMode);
    if (sameUpsFamily(fromMode, toMode) || (!fromSingle && !isThreePhaseMode(fromMode)) ||
        (!toSingle && !isThreePhaseMode(toMode)))
        return mask;
    unsigned carried = 0;
    for (const EventRowPair& pair : eventRowPairs) {
        if (fromSingle && pair.bothWays && bitSet(mask, pair.single))
            carried |= 1u << pair.three;
        else if (!fromSingle && bitSet(mask, pair.three))
            carried |= 1u << pair.single;
    }
    return static_cast<int>(carried);
}

QByteArray qstringToByte(const QString& text)
{
    return text.toUtf8();
}

QString byteToQString(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

namespace {

// One mask value per position, all below 0x20: combined with a character it
// changes only the low five bits, so ASCII stays ASCII, a non-ASCII character
// stays non-ASCII of the same UTF-8 length, and no character becomes a
// surrogate.
const unsigned char passwordMask[16] = {0x13, 0x05, 0x1a, 0x0e, 0x17, 0x02, 0x1c, 0x09,
                                        0x11, 0x1e, 0x06, 0x15, 0x0b, 0x19, 0x03, 0x0d};

char32_t maskAt(qsizetype position)
{
    return passwordMask[position % 16];
}

} // namespace

QString getXorEncryptDecrypt(const QString& text, int direction)
{
    // For ASCII text the code points are the UTF-8 bytes, so this is the
    // byte-wise scrambling; working on code points keeps every other text valid.
    const QList<uint> in = text.toUcs4();
    const qsizetype n = in.size();
    QList<uint> out(n);
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype mirrored = n - 1 - k;
        const char32_t mask = direction == 0 ? maskAt(k) : maskAt(mirrored);
        out[mirrored] = in[k] ^ mask;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), n);
}

void resetPopup()
{
    if (dlg) {
        delete dlg;
        dlg = nullptr;
    }
    Popupinterval = 0;
    BatCountdown = 0;
    UtiCountdown = 0;
    BatCounter = 0;
    UtiCounter = 0;
    MinUtiBatCountdown = 0;
    bBattery_Low = -1;
    bUtility_Fail = -1;
    bNormal = -1;
    trigerFlag = false;
    list.clear();
}

namespace {

// The wakers are called under this mutex, so that a consumer that takes its
// waker away (its thread is ending) is never called once it has.
QMutex wakerMutex;
std::function<void()> queueWakers[4];

} // namespace

void setQueueWaker(EventQueue queue, std::function<void()> waker)
{
    QMutexLocker locker(&wakerMutex);
    queueWakers[int(queue)] = std::move(waker);
}

void wakeQueueConsumer(EventQueue queue)
{
    QMutexLocker locker(&wakerMutex);
    if (const std::function<void()>& waker = queueWakers[int(queue)])
        waker();
}

void enqueueEvents(const QList<AlarmInfo>& batch, bool deskToo)
{
    if (batch.isEmpty())
        return;
    {
        QWriteLocker locker(&AlarmDbSavelock);
        AlarmInfoDbSaveQueue.append(batch);
    }
    {
        QWriteLocker locker(&AlarmMaillock);
        AlarmInfoMailQueue.append(batch);
    }
    {
        QWriteLocker locker(&sms.lock);
        sms.alarmQueue.append(batch);
    }
    if (deskToo) {
        QWriteLocker locker(&AlarmDeskShowlock);
        AlarmInfoDeskShowQueue.append(batch);
    }
    wakeQueueConsumer(EventQueue::Log);
    wakeQueueConsumer(EventQueue::Mail);
    wakeQueueConsumer(EventQueue::Sms);
    if (deskToo)
        wakeQueueConsumer(EventQueue::Desk);
}

void queueControlCommand(const _DEVCONTROL& command)
{
    QWriteLocker locker(&DevControlLock);
    DevControl.append(command);
}

QList<_DEVCONTROL> takeControlCommands()
{
    QList<_DEVCONTROL> taken;
    QWriteLocker locker(&DevControlLock);
    taken.swap(DevControl);
    return taken;
}

int controlEventCode(int cmd)
{
    switch (cmd) {
    case ControlCode::Test10s:
    case ControlCode::TestLowBattery:
    case ControlCode::TestMinutes:
        return EventCode::BatteryTestCommand;
    case ControlCode::SwitchBuzzer:
        return EventCode::BuzzerCommand;
    case ControlCode::CancelTest:
        return EventCode::CancelTestCommand;
    case ControlCode::CancelShutdown:
        return EventCode::CancelShutdownCommand;
    case ControlCode::Shutdown:
        return EventCode::UpsShutdownCommand;
    case ControlCode::ShutdownRestore:
        return EventCode::UpsStandbyCommand;
    default:
        return -1;
    }
}

void InsertIdToQueue(int code)
{
    enqueueEvents({AlarmInfo(code, AlarmKind::Plain, -1)}, false);
}

void sSend_Test_Email(const QString& address)
{
    {
        QReadLocker locker(&EmailConfigInfo.lock);
        if (!EmailConfigInfo.Emailflag)
            return;
    }
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.TestAddr = address;
    }
    {
        QWriteLocker locker(&AlarmMaillock);
        AlarmInfoMailQueue.append(AlarmInfo(EventCode::TestEmail, AlarmKind::Plain, -1));
    }
    wakeQueueConsumer(EventQueue::Mail);
}

void sSend_Test_SMS(const QString& number)
{
    {
        QReadLocker locker(&sms.lock);
        if (!sms.SMSflag)
            return;
    }
    {
        QWriteLocker locker(&sms.lock);
        sms.testNumber = number;
        sms.alarmQueue.append(AlarmInfo(EventCode::TestSms, AlarmKind::Plain, -1));
    }
    wakeQueueConsumer(EventQueue::Sms);
}
