#ifndef SMS_THREAD_H
#define SMS_THREAD_H

// The worker that sends alarm SMS through a GSM, WCDMA or CDMA modem on a
// serial port, in PDU mode. Each cycle it reads the `sms` record; while SMS
// alarms are on it keeps the port open, initialises the modem, reads its
// identity for the status page and sends every queued event that the SMS
// mask selects to every phone number. Every SMS, sent or given up, gets a
// row in alarmLogdb/sms_log_s<yyyyMM>.db; every command and reply is traced
// in the in-memory store (table "sms").
//
// Events that come while the modem is not ready wait for it, at most
// WaitingMax of them and none longer than WaitingMaxMs; an event given up
// gets a row with flag 0 in the SMS log, as a failed send does. A modem that
// fails its initialisation or a write gets a freshly opened port: a USB modem
// that resets itself comes back as a new device under the same name.
//
// While SMS alarms are off, and while the modem is ready with nothing queued
// or waiting, the thread rests until a producer wakes it through the waker
// of EventQueue::Sms (a commit that changes the SMS settings wakes it the
// same way) or stop() ends it; a modem that is not ready is tried again
// every second. A ready modem at rest is still asked once a minute whether
// it is there ("AT", then the signal query): a modem unplugged or switched
// off while nothing is sent shows as failed within the minute, not when the
// next alarm finds it gone. That costs the thread a wake a minute, and one
// for each of the two replies.
//
// Every wait is measured on the program's steady clock: a sleep or a read
// time-out ends when the clock has moved on far enough, whatever the wall
// clock does meanwhile. While the clock is pinned it
// moves only when something moves it; a thread told to drive it (tests) moves
// it on itself, at once for a sleep and by 100 ms for every 5 ms a read poll
// really waits, so a whole cycle with its pauses and time-outs runs in a
// moment. The minute's rest of a ready modem is the exception: the test
// moves the clock to the check, or the thread would check over and over.

#include "core/StructOrClassDefine.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class QSerialPort;

class sms_thread : public QThread
{
    Q_OBJECT

public:
    // Bounds of the events waiting for a modem that is not ready.
    static constexpr int WaitingMax = 100;
    static constexpr qint64 WaitingMaxMs = 15 * 60 * 1000;
    // How long the modem may take to confirm a unit: a slow network answers
    // late, and a unit sent again would reach the phone twice.
    static constexpr int ConfirmReplyMs = 60000;
    // sms.signalQuality while the modem reports that it knows no signal.
    static constexpr int SignalUnknown = -1;
    // How long a ready modem rests between two checks.
    static constexpr qint64 CheckEveryMs = 60 * 1000;

    explicit sms_thread(QObject* parent = nullptr);
    ~sms_thread() override;

    // Asks the loop to end and returns at once; waits, reads and send attempts
    // end at their next step.
    void stop();

    // One pass of the loop: open or close the port as the settings say,
    // initialise, identify, drain the queue. Synchronous; the thread runs it
    // over and over.
    void tick();

    // While on and the clock is pinned, waits move the clock on themselves.
    void setDrivesPinnedClock(bool on) { drivesClock.store(on); }

    // Sleeps up to `n` ms in 1 ms steps and ends early when stopping.
    void thread_msleep(unsigned long n);

    bool OpenCom(const QString& name, int type);
    void CloseCom();
    bool isPortOpen() const;

    // Writes one command (CR appended) and traces it; false when it could not
    // be written.
    bool sWriteData(const QString& cmd);

    // How a reply ended: with one of the modem's final result codes, the
    // "> " prompt of AT+CMGS, "^SYSSTART" after a reset, or not at all (time-out
    // or stop).
    enum class Outcome
    {
        Ok,
        Error,
        Prompt,
        Started,
        TimedOut
    };
    struct Reply
    {
        QByteArray bytes;
        Outcome outcome = Outcome::TimedOut;
    };
    enum class Expect
    {
        Final,
        Prompt,
        Restart
    };
    // What the bytes read so far amount to (pure); TimedOut while incomplete.
    static Outcome classifyReply(const QByteArray& bytes, Expect expect);
    // Collects the reply until it is complete or `ms` have passed, and traces it.
    Reply sReadData(int ms, Expect expect = Expect::Final);

    // ATE0, AT+CMGF=0, AT+CPMS=SM, AT+CNMI=0,1,0,0,1; true when all said OK.
    bool gprs_modem_init();
    // The check of a ready modem at rest: "AT", then "AT+CSQ", whose answer
    // becomes the signal quality. True while the modem answers. A modem that
    // does not gets state 2 (1 when its port takes no command), so that the
    // next cycle opens its port afresh and sets it up again.
    bool checkModem();
    // The six identity queries; stores the identity fields together.
    void sSMS_Identify();
    // One SMS in up to three attempts, resetting the modem after each failed one.
    bool sms_package(const QString& number, const QString& text);
    // One row in this month's SMS log; false when nothing was written.
    bool insert_SMS_log(const QString& number, int code, int flag);
    // Takes every waiting and queued event, oldest first, and sends what the
    // mask selects.
    void drainQueue();

    static void sSMS_Debug_Write(bool receive, const QString& text);

    // Identity parsers (pure): the text between the first two line feeds,
    // the text between the first two double quotes, and the signal quality
    // in percent from "+CSQ: <rssi>,<ber>". An unaccepted reply gives "" or 0;
    // rssi 99 (not known or not detectable) gives SignalUnknown.
    static QString parseIdentityLine(const QByteArray& reply);
    static QString parseQuoted(const QByteArray& reply);
    static int parseSignalQuality(const QByteArray& reply);

protected:
    void run() override;

private:
    void setModemState(int state);
    void dropQueueAndIdentity(bool closed);
    // Moves the queued events to the waiting ones and clears the identity.
    void holdQueue();
    // Gives up the waiting events past the bounds.
    void pruneWaiting();
    void giveUpWaiting(const QString& why);
    // Sends the event to its numbers (or, when !send, logs it as failed).
    void deliver(const AlarmInfo& event, bool send);
    QString unsentReason; // why deliver() with send false does not send, for a test's answer
    // Opens the port last opened again.
    bool reopenPort();
    // Waits until the port has bytes or one poll step is over.
    void pollStep(bool driving);
    bool drivingClock() const;
    // Sleeps up to `ms` of real time; stop() ends the sleep at once.
    void waitUnlessStopped(qint64 ms);
    // The pause at the end of a cycle. In the thread's own loop a cycle that
    // leaves nothing owed rests until an event, a setting or stop() wakes it,
    // a ready modem at most until its next check is due; otherwise, and in a
    // tick() that a test calls, the pause is one second.
    enum class Rest
    {
        Second,
        UntilWoken,
        UntilCheck
    };
    void endCycle(Rest rest);
    // Nothing waits for the modem and nothing is queued.
    bool nothingOwed();

    std::atomic<bool> stopFlag{false};
    QMutex sleepMutex;
    QWaitCondition sleepWake;
    bool wakePending = false; // under sleepMutex: the queue's waker was called
    bool ownLoop = false;     // tick() runs in run(), which may rest until woken
    bool checkDue = false;    // a rest of a ready modem ran its full minute
    std::atomic<bool> drivesClock{false};
    QSerialPort* port = nullptr;
    QString lastName;
    int lastType = 100; // no modem type has it, so the first enabled cycle opens the port
    bool writeFailed = false;

    struct Waiting
    {
        AlarmInfo event;
        qint64 since = 0; // steady clock, when the thread took it
    };
    QList<Waiting> waiting; // oldest first
};

#endif // SMS_THREAD_H
