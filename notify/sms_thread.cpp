#include "notify/sms_thread.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/logfiles.h"
#include "core/sqlhelper.h"
#include "notify/notifyoutcome.h"
#include "notify/pdu.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QReadLocker>
#include <QSerialPort>
#include <QSqlQuery>
#include <QWriteLocker>

namespace {

constexpr int InitReplyMs = 2000;
constexpr int IdentityReplyMs = 2000;
constexpr int PromptReplyMs = 10000;
constexpr int RestartReplyMs = 2000;
constexpr int RestartReads = 10;
constexpr int SendAttempts = 3;
constexpr int WriteTries = 3;

// A read polls the port every 100 ms. A thread that drives a pinned clock
// waits at most 5 ms of real time per poll and then moves the clock on by the
// 100 ms the poll stands for.
constexpr int PollMs = 100;
constexpr int DrivenPollRealMs = 5;

// "\r\nSM-900\r\n\r\nOK\r\n": the reply of an identity query counts only
// when it is framed like that.
bool acceptedIdentity(const QByteArray& reply)
{
    return reply.startsWith("\r\n") && reply.endsWith("OK\r\n");
}

// A line that ends a reply: the modem's final result codes.
bool isFinalCode(const QByteArray& line)
{
    return line == "OK" || line == "ERROR" || line.startsWith("+CMS ERROR") || line.startsWith("+CME ERROR");
}

// The lines of a reply, each without its CR and blanks; the last one may
// still be incomplete.
QList<QByteArray> replyLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (const QByteArray& piece : bytes.split('\n'))
        lines.append(piece.trimmed());
    return lines;
}

} // namespace

sms_thread::Outcome sms_thread::classifyReply(const QByteArray& bytes, Expect expect)
{
    if (expect == Expect::Restart)
        return bytes.contains("^SYSSTART") ? Outcome::Started : Outcome::TimedOut;
    const QList<QByteArray> lines = replyLines(bytes);
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const bool complete = i + 1 < lines.size();
        // "\r\n> " has no line end: the modem waits for the unit on that line.
        if (expect == Expect::Prompt && line.startsWith('>'))
            return Outcome::Prompt;
        if (!complete)
            break;
        if (isFinalCode(line))
            return line == "OK" ? Outcome::Ok : Outcome::Error;
    }
    return Outcome::TimedOut;
}

namespace {

void clearIdentity(_SMS& record)
{
    record.manufacturer.clear();
    record.model.clear();
    record.revision.clear();
    record.operatorName.clear();
    record.smsCenter.clear();
    record.signalQuality = 0;
}

} // namespace

sms_thread::sms_thread(QObject* /*parent*/) : QThread(nullptr) {}

sms_thread::~sms_thread()
{
    delete port;
}

void sms_thread::stop()
{
    stopFlag.store(true);
    QMutexLocker locker(&sleepMutex);
    sleepWake.wakeAll();
}

void sms_thread::waitUnlessStopped(qint64 ms)
{
    if (ms <= 0)
        return;
    QDeadlineTimer deadline(ms);
    QMutexLocker locker(&sleepMutex);
    while (!stopFlag.load() && !deadline.hasExpired())
        sleepWake.wait(&sleepMutex, deadline);
}

void sms_thread::run()
{
    setQueueWaker(EventQueue::Sms, [this] {
        QMutexLocker locker(&sleepMutex);
        wakePending = true;
        sleepWake.wakeAll();
    });
    ownLoop = true;
    while (!stopFlag.load())
        tick();
    ownLoop = false;
    setQueueWaker(EventQueue::Sms, nullptr);
    CloseCom();
    giveUpWaiting(tr("the program is closing."));
}

void sms_thread::endCycle(Rest rest)
{
    if (!ownLoop || rest == Rest::Second) {
        thread_msleep(1000);
        return;
    }
    if (rest == Rest::UntilCheck) {
        // The check is due a minute of the steady clock from now. A pinned
        // clock is moved by the test, also for a thread that drives it
        // otherwise: one that ran its rest out at once would check over and
        // over.
        const bool pinned = AppClock::isPinned();
        const qint64 due = AppClock::monotonicMs() + CheckEveryMs;
        QMutexLocker locker(&sleepMutex);
        while (!stopFlag.load() && !wakePending) {
            const qint64 left = due - AppClock::monotonicMs();
            if (left <= 0) {
                checkDue = true;
                break;
            }
            sleepWake.wait(&sleepMutex, QDeadlineTimer(pinned ? 5 : left));
        }
        return;
    }
    // Nothing to send and nothing to try again: the next cycle waits for an
    // event (or a changed setting, whose commit wakes the queue's consumer)
    // instead of coming round every second. On a pinned clock that the thread
    // does not drive the pause stays one of the clock's seconds, which a test
    // moves on by hand.
    const bool holdByClock = AppClock::isPinned() && !drivingClock();
    const qint64 end = holdByClock ? AppClock::monotonicMs() + 1000 : 0;
    QMutexLocker locker(&sleepMutex);
    while (!stopFlag.load() && !wakePending) {
        if (holdByClock && AppClock::monotonicMs() >= end)
            break;
        if (holdByClock)
            sleepWake.wait(&sleepMutex, 5);
        else
            sleepWake.wait(&sleepMutex);
    }
}

bool sms_thread::nothingOwed()
{
    if (!waiting.isEmpty())
        return false;
    QReadLocker locker(&sms.lock);
    return sms.alarmQueue.isEmpty();
}

void sms_thread::tick()
{
    if (stopFlag.load())
        return;
    {
        // What is queued from here on is seen by this cycle or wakes the next.
        QMutexLocker locker(&sleepMutex);
        wakePending = false;
    }
    bool enabled;
    QString name;
    int type;
    int state;
    {
        QReadLocker locker(&sms.lock);
        enabled = sms.SMSflag;
        name = sms.SMScomName;
        type = sms.smsType;
        state = sms.modemState;
    }

    if (!enabled) {
        if (port) {
            CloseCom();
            dropQueueAndIdentity(true);
        } else {
            QWriteLocker locker(&sms.lock);
            sms.alarmQueue.clear();
        }
        giveUpWaiting(tr("SMS alarms were switched off."));
        endCycle(Rest::UntilWoken);
        return;
    }

    // A ready modem whose rest ran out with nothing to send: the check alone,
    // not the whole set-up and identity.
    const bool check = checkDue;
    checkDue = false;
    if (check && state == 3 && name == lastName && type == lastType && nothingOwed()) {
        endCycle(checkModem() ? Rest::UntilCheck : Rest::Second);
        return;
    }

    // A modem that is not ready gets a fresh port every cycle: after a reset
    // of its own a USB modem is a new device, and the old port stays dead.
    if (name != lastName || type != lastType || state != 3) {
        state = OpenCom(name, type) ? 2 : 1;
        setModemState(state);
    }
    if (!port) {
        thread_msleep(1000);
        return;
    }
    if (state == 1) {
        holdQueue();
        thread_msleep(1000);
        return;
    }

    writeFailed = false;
    if (gprs_modem_init()) {
        setModemState(3);
    } else {
        {
            QReadLocker locker(&sms.lock);
            state = sms.modemState;
        }
        // A port that takes no command is dead; the next cycle opens it anew.
        if (writeFailed) {
            state = 1;
            setModemState(state);
        }
        // A modem that answered before keeps its state through one bad
        // answer; one that never answered gets nothing to send.
        if (state != 3) {
            holdQueue();
            thread_msleep(1000);
            return;
        }
    }
    thread_msleep(1000);
    if (stopFlag.load())
        return;
    sSMS_Identify();
    thread_msleep(1000);
    if (stopFlag.load())
        return;
    drainQueue();
    {
        // An event the drain has already taken need not start another cycle.
        QMutexLocker locker(&sleepMutex);
        wakePending = false;
    }
    endCycle(nothingOwed() ? Rest::UntilCheck : Rest::Second);
}

void sms_thread::drainQueue()
{
    for (;;) {
        pruneWaiting();
        AlarmInfo event;
        if (!waiting.isEmpty()) {
            event = waiting.takeFirst().event;
        } else {
            QWriteLocker locker(&sms.lock);
            if (sms.alarmQueue.isEmpty())
                return;
            event = sms.alarmQueue.takeFirst();
        }
        deliver(event, true);
    }
}

void sms_thread::deliver(const AlarmInfo& event, bool send)
{
    // "2026-12-16 09:30:00,Utility supply fault"
    const QString text =
        event.dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(',') + eventText(event.code);
    if (event.code == EventCode::TestSms) {
        QString number;
        {
            QReadLocker locker(&sms.lock);
            number = sms.testNumber;
        }
        const bool sent = send && sms_package(number, text);
        insert_SMS_log(number, event.code, sent ? 1 : 0);
        QString said;
        if (sent)
            said = tr("The test SMS was sent to %1.").arg(number);
        else if (!send)
            said = tr("The test SMS to %1 was not sent: %2").arg(number, unsentReason);
        else
            said = tr("The test SMS to %1 was not sent: the modem did not take it.").arg(number);
        emit NotifyOutcome::instance()->testSmsDone(sent, said);
        return;
    }
    int mask;
    {
        QReadLocker locker(&sms.lock);
        mask = sms.SMSlog_choose;
    }
    if (!sEvent_Judge(mask, event.code))
        return;
    QStringList numbers;
    {
        QReadLocker locker(&sms.lock);
        numbers = sms.phoneList;
    }
    for (const QString& number : numbers) {
        const bool sent = send && sms_package(number, text);
        insert_SMS_log(number, event.code, sent ? 1 : 0);
    }
}

void sms_thread::holdQueue()
{
    QList<AlarmInfo> taken;
    {
        QWriteLocker locker(&sms.lock);
        taken.swap(sms.alarmQueue);
        clearIdentity(sms);
    }
    const qint64 now = AppClock::monotonicMs();
    for (const AlarmInfo& event : std::as_const(taken)) {
        // Someone pressed Send and waits for the answer: a test does not
        // wait for the modem, it says at once that the modem is not ready.
        if (event.code == EventCode::TestSms) {
            unsentReason = tr("the modem is not ready (its port cannot be opened or it does not answer).");
            deliver(event, false);
            continue;
        }
        waiting.append(Waiting{event, now});
    }
    pruneWaiting();
}

void sms_thread::pruneWaiting()
{
    // Oldest first: the first one is the one past a bound, if any is.
    const qint64 now = AppClock::monotonicMs();
    unsentReason = tr("the modem was not ready in time.");
    while (!waiting.isEmpty() && (waiting.size() > WaitingMax || now - waiting.first().since > WaitingMaxMs))
        deliver(waiting.takeFirst().event, false);
}

void sms_thread::giveUpWaiting(const QString& why)
{
    unsentReason = why;
    while (!waiting.isEmpty())
        deliver(waiting.takeFirst().event, false);
}

void sms_thread::thread_msleep(unsigned long n)
{
    if (stopFlag.load())
        return;
    if (drivingClock()) {
        AppClock::advance(static_cast<qint64>(n));
        return;
    }
    if (!AppClock::isPinned()) {
        // A real sleep that stop() cuts short: an idle modem thread costs no wake-ups.
        waitUnlessStopped(static_cast<qint64>(n));
        return;
    }
    // A pinned clock that the thread does not drive: wait for whoever moves it.
    const qint64 end = AppClock::monotonicMs() + static_cast<qint64>(n);
    while (!stopFlag.load() && AppClock::monotonicMs() < end)
        waitUnlessStopped(5);
}

bool sms_thread::OpenCom(const QString& name, int type)
{
    if (port)
        CloseCom();
    lastName = name;
    lastType = type;
    port = new QSerialPort;
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    port->setBaudRate(type == 0 ? QSerialPort::Baud9600 : QSerialPort::Baud115200);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void sms_thread::CloseCom()
{
    if (!port)
        return;
    if (port->isOpen())
        port->close();
    delete port;
    port = nullptr;
}

bool sms_thread::reopenPort()
{
    return OpenCom(lastName, lastType);
}

bool sms_thread::isPortOpen() const
{
    return port && port->isOpen();
}

bool sms_thread::sWriteData(const QString& cmd)
{
    sSMS_Debug_Write(false, cmd);
    if (!isPortOpen()) {
        writeFailed = true;
        return false;
    }
    // What a modem said after an earlier read gave up belongs to that
    // command, not to this one.
    port->readAll();
    const QByteArray bytes = cmd.toLatin1() + '\r';
    for (int i = 0; i < WriteTries; ++i) {
        if (port->write(bytes) == bytes.size()) {
            while (port->bytesToWrite() > 0 && port->waitForBytesWritten(1000)) {
            }
            if (port->bytesToWrite() == 0)
                return true;
        }
        port->clearError();
        thread_msleep(100);
        if (stopFlag.load())
            break;
    }
    writeFailed = true;
    return false;
}

bool sms_thread::drivingClock() const
{
    return drivesClock.load() && AppClock::isPinned();
}

void sms_thread::pollStep(bool driving)
{
    const int realMs = driving ? DrivenPollRealMs : PollMs;
    QElapsedTimer waited;
    waited.start();
    if (isPortOpen() && port->bytesAvailable() == 0)
        port->waitForReadyRead(realMs);
    // A port in error returns at once; the poll still lasts its time.
    if (!isPortOpen() || port->bytesAvailable() == 0)
        waitUnlessStopped(realMs - waited.elapsed());
    if (driving)
        AppClock::advance(PollMs);
}

sms_thread::Reply sms_thread::sReadData(int ms, Expect expect)
{
    Reply reply;
    const bool driving = drivingClock();
    const qint64 deadline = AppClock::monotonicMs() + ms;
    while (!stopFlag.load()) {
        if (isPortOpen())
            reply.bytes += port->readAll();
        reply.outcome = classifyReply(reply.bytes, expect);
        if (reply.outcome != Outcome::TimedOut || AppClock::monotonicMs() >= deadline)
            break;
        pollStep(driving);
    }
    const int nul = reply.bytes.indexOf('\0');
    sSMS_Debug_Write(true, QString::fromLatin1(nul < 0 ? reply.bytes : reply.bytes.left(nul)));
    return reply;
}

bool sms_thread::gprs_modem_init()
{
    static const char* const commands[] = {"ATE0", "AT+CMGF=0", "AT+CPMS=SM", "AT+CNMI=0,1,0,0,1"};
    constexpr int count = sizeof(commands) / sizeof(commands[0]);
    bool answered = true;
    for (int i = 0; i < count; ++i) {
        const bool ok = sWriteData(QString::fromLatin1(commands[i])) && sReadData(InitReplyMs).outcome == Outcome::Ok;
        answered = answered && ok;
        if (i + 1 < count)
            thread_msleep(2000);
        if (stopFlag.load())
            return false;
    }
    return answered;
}

bool sms_thread::checkModem()
{
    writeFailed = false;
    bool answered = sWriteData(QStringLiteral("AT")) && sReadData(InitReplyMs).outcome == Outcome::Ok;
    QByteArray signalReply;
    if (answered && sWriteData(QStringLiteral("AT+CSQ")))
        signalReply = sReadData(IdentityReplyMs).bytes;
    if (stopFlag.load())
        return true; // cut short: no verdict on the modem
    answered = answered && !writeFailed;
    if (!answered) {
        setModemState(writeFailed ? 1 : 2);
        return false;
    }
    const int signal = parseSignalQuality(signalReply);
    QWriteLocker locker(&sms.lock);
    sms.signalQuality = signal;
    return true;
}

QString sms_thread::parseIdentityLine(const QByteArray& reply)
{
    if (!acceptedIdentity(reply))
        return QString();
    QList<QByteArray> pieces = reply.split('\n');
    // The piece after the last line feed is empty. What is left must hold a
    // line before the final "OK": a bare "\r\nOK\r\n" names nothing.
    pieces.removeLast();
    if (pieces.size() < 3)
        return QString();
    // "\r\nERROR\r\n\r\nOK\r\n": a final code where the name belongs is an
    // answer without a name (a late OK after it gets the reply accepted).
    const QString line = QString::fromLatin1(pieces.at(1)).remove(QLatin1Char('\r')).trimmed();
    return isFinalCode(line.toLatin1()) ? QString() : line;
}

QString sms_thread::parseQuoted(const QByteArray& reply)
{
    if (!acceptedIdentity(reply))
        return QString();
    const QList<QByteArray> pieces = reply.split('"');
    if (pieces.size() < 3)
        return QString();
    // The status page shows one line.
    QString text = QString::fromLatin1(pieces.at(1));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

int sms_thread::parseSignalQuality(const QByteArray& reply)
{
    // "\r\n+CSQ: 15,99\r\n\r\nOK\r\n" gives 15 * 100 / 31 = 48.
    if (!acceptedIdentity(reply))
        return 0;
    const QList<QByteArray> pieces = reply.split(' ');
    if (pieces.size() != 2)
        return 0;
    const QByteArray& tail = pieces.at(1);
    const int comma = tail.indexOf(',');
    bool ok = false;
    const int rssi = (comma < 0 ? tail : tail.left(comma)).trimmed().toInt(&ok);
    // 99 means "not known or not detectable": kept apart from a real 0 so
    // that the status page can say so instead of showing a number.
    if (ok && rssi == 99)
        return SignalUnknown;
    if (!ok || rssi < 0 || rssi > 31)
        return 0;
    return rssi * 100 / 31;
}

void sms_thread::sSMS_Identify()
{
    struct Query
    {
        const char* command;
        int kind; // 0 line, 1 quoted, 2 signal
    };
    static const Query queries[] = {
        {"AT+GMI", 0}, {"AT+GMM", 0}, {"AT+GMR", 0}, {"AT+COPS?", 1}, {"AT+CSCA?", 1}, {"AT+CSQ", 2},
    };
    constexpr int count = sizeof(queries) / sizeof(queries[0]);
    QString texts[5];
    int signal = 0;
    for (int i = 0; i < count; ++i) {
        QByteArray reply;
        if (sWriteData(QString::fromLatin1(queries[i].command)))
            reply = sReadData(IdentityReplyMs).bytes;
        if (queries[i].kind == 0)
            texts[i] = parseIdentityLine(reply);
        else if (queries[i].kind == 1)
            texts[i] = parseQuoted(reply);
        else
            signal = parseSignalQuality(reply);
        if (i + 1 < count)
            thread_msleep(1000);
        if (stopFlag.load())
            return;
    }
    QWriteLocker locker(&sms.lock);
    sms.manufacturer = texts[0];
    sms.model = texts[1];
    sms.revision = texts[2];
    sms.operatorName = texts[3];
    sms.smsCenter = texts[4];
    sms.signalQuality = signal;
}

bool sms_thread::sms_package(const QString& number, const QString& text)
{
    // A number is written into the unit as it is; only digits may get there.
    if (!Pdu::isDialableNumber(number))
        return false;
    const Pdu::Submit submit = Pdu::buildSubmit(number, text, Pdu::alphabetFor(language));
    for (int attempt = 0; attempt < SendAttempts; ++attempt) {
        if (stopFlag.load())
            return false;
        if (!sWriteData(QString::fromLatin1(submit.command))) {
            setModemState(1);
        } else if (sReadData(PromptReplyMs, Expect::Prompt).outcome == Outcome::Prompt) {
            const bool written = port->write(submit.body) == submit.body.size() && port->waitForBytesWritten(1000);
            // "+CMGS: 7" and the "OK" may come apart; only the final code counts.
            if (written && sReadData(ConfirmReplyMs).outcome == Outcome::Ok)
                return true;
        }
        if (stopFlag.load())
            return false;
        sWriteData(QStringLiteral("AT+CFUN=1,1"));
        for (int i = 0; i < RestartReads && !stopFlag.load(); ++i) {
            if (sReadData(RestartReplyMs, Expect::Restart).outcome == Outcome::Started)
                break;
        }
        thread_msleep(1000);
        // A USB modem comes back from its reset as a new device under the
        // same name; the port opened before the reset is dead.
        if (stopFlag.load())
            return false;
        setModemState(!reopenPort() ? 1 : gprs_modem_init() ? 3 : 2);
    }
    return false;
}

bool sms_thread::insert_SMS_log(const QString& number, int code, int flag)
{
    if (!EventCode::isValid(code))
        return false;
    const QDateTime now = AppClock::now();
    const QString file = logFileName(LogFile::SentSms, now);
    return Sql::withDatabase(QStringLiteral("sms_log_s"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("create table sms(time varchar,user varchar,event INTEGER,flag INTEGER)"));
        query.prepare(QStringLiteral("insert into sms values(?,?,?,?)"));
        query.addBindValue(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        query.addBindValue(number);
        query.addBindValue(code);
        query.addBindValue(flag);
        return query.exec();
    });
}

void sms_thread::sSMS_Debug_Write(bool receive, const QString& text)
{
    DebugStore::write(QStringLiteral("sms"), receive, text);
}

void sms_thread::setModemState(int state)
{
    QWriteLocker locker(&sms.lock);
    sms.modemState = state;
}

void sms_thread::dropQueueAndIdentity(bool closed)
{
    QWriteLocker locker(&sms.lock);
    if (closed)
        sms.modemState = 0;
    sms.alarmQueue.clear();
    clearIdentity(sms);
}
