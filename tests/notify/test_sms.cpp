// The SMS thread against the modem simulator on a real pseudo-terminal, with
// the month's SMS log in a real SQLite file. The program clock is pinned, so
// the thread's pauses and time-outs pass in a moment.

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "notify/sms_thread.h"
#include "test_sms_modem.h"
#include "testsupport.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Runs sms_thread against ModemSim and compares three things: the commands and units the modem
// saw, the state in the shared sms object, and the rows of the month's log. A test writes port,
// phones and mask into sms under its lock, queues events, and then calls tick() itself, starts the
// thread, or runs single steps in a Worker. With setDrivesPinnedClock(true) the thread moves the
// pinned clock through its own pauses; without it the pauses hold until the test calls
// AppClock::advance().
const QDateTime startMoment(QDate(2026, 3, 10), QTime(10, 0, 0));
constexpr int UtilityFail = EventCode::SinglePhaseUtilityFail; // status bit 7 of a single-phase UPS
// Code 15 is selected by bit 7, so the mask is 128; the tests use its complement to select
// everything else.
constexpr int UtilityFailMask = 1 << 7;

// Compared as an exact sequence, so the order counts. AT+CMGF=0 selects PDU mode, without which
// the modem would not take the hex units.
const QStringList initSequence = {"ATE0", "AT+CMGF=0", "AT+CPMS=SM", "AT+CNMI=0,1,0,0,1"};
// Asked after the set-up. Together with its four commands a quiet first cycle sends ten, which is
// the offset used where a second cycle is compared.
const QStringList identitySequence = {"AT+GMI", "AT+GMM", "AT+GMR", "AT+COPS?", "AT+CSCA?", "AT+CSQ"};

void fillEventTexts()
{
    event_log.clear();
    for (int i = 0; i < EventCode::Count; ++i)
        event_log.append(QStringLiteral("Event %1").arg(i));
    event_log[UtilityFail] = QStringLiteral("Utility supply fault");
    event_log[EventCode::TestSms] = QStringLiteral("Test SMS");
}

// Can be called again in the middle of a test to change the port; the queue and testNumber are
// left as they are. By default there are no phones and no mask bits, so the modem is set up but no
// SMS goes out.
void enableSms(const QString& port, const QStringList& phones = {}, int mask = 0)
{
    QWriteLocker locker(&sms.lock);
    sms.SMSflag = true;
    sms.SMScomName = port;
    sms.smsType = 0;
    sms.phoneList = phones;
    sms.SMSlog_choose = mask;
}

const QStringList onePhone{"8613800000001"};

// Starts the modem simulator and switches SMS alarms on for it.
bool startModem(ModemSim& modem, const QStringList& phones = onePhone, int mask = UtilityFailMask)
{
    QString error;
    if (!modem.start(&error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    enableSms(modem.port(), phones, mask);
    return true;
}

// The event carries startMoment whatever the clock says, so the expected texts can name 10:00:00.
// It is just appended: a resting thread learns of it through wakeQueueConsumer().
void queueEvent(int code)
{
    AlarmInfo event(code, AlarmKind::Plain, -1);
    event.dateTime = startMoment;
    QWriteLocker locker(&sms.lock);
    sms.alarmQueue.append(event);
}

// The tests see four values: 0 with SMS alarms off, 1 when the port cannot be opened or is gone, 2
// when the port is open but the modem does not answer, and 3 when it is set up.
int modemState()
{
    QReadLocker locker(&sms.lock);
    return sms.modemState;
}

// Counts the shared queue alone. Events the thread has taken and holds for a modem are no longer
// in it, so 0 does not mean that they were sent.
int queued()
{
    QReadLocker locker(&sms.lock);
    return sms.alarmQueue.size();
}

// The rows of one month's SMS log as "user|event|flag", in file order.
QStringList logRows(const QString& month = QStringLiteral("202603"))
{
    QStringList rows;
    const QString file = QStringLiteral("%1/sms_log_s%2.db").arg(path.alarmLogDir, month);
    // Rows are added inside the callback alone, so a month without a log file and one with an
    // empty table both give an empty list.
    Sql::withDatabase(QStringLiteral("test_sms_read"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select time,user,event,flag from sms order by rowid")))
            return false;
        while (q.next())
            rows.append(
                QStringLiteral("%1|%2|%3").arg(q.value(1).toString()).arg(q.value(2).toInt()).arg(q.value(3).toInt()));
        return true;
    });
    return rows;
}

// Reads the time column that logRows() leaves out of its text, so that tests which do not care
// about the clock need not name it.
QStringList logTimes(const QString& month)
{
    QStringList times;
    const QString file = QStringLiteral("%1/sms_log_s%2.db").arg(path.alarmLogDir, month);
    Sql::withDatabase(QStringLiteral("test_sms_read"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select time from sms order by rowid"));
        while (q.next())
            times.append(q.value(0).toString());
        return true;
    });
    return times;
}

int signalQuality()
{
    QReadLocker locker(&sms.lock);
    return sms.signalQuality;
}

// An entry of ModemSim::sent() is separated by blanks: the number comes first, and the unit starts
// at the third field.
QStringList sentNumbers(const QStringList& sent)
{
    QStringList numbers;
    for (const QString& s : sent)
        numbers.append(s.section(QLatin1Char(' '), 0, 0));
    return numbers;
}

// Runs `work` on a thread of its own, as the program runs the modem thread;
// the port is opened and used there only. However the test ends, the work
// is stopped and waited for.
class Worker
{
public:
    // The sms_thread is kept by reference and used by the destructor, so it has to be declared
    // before the Worker and outlive it.
    Worker(sms_thread& smsThread, std::function<void()> work)
        : smsThread(smsThread), thread(QThread::create(std::move(work)))
    {
        thread->start();
    }
    ~Worker()
    {
        // wait(0) just asks whether the work has ended. If not, stop() is requested and waited
        // for, because destroying a QThread that still runs aborts the program.
        if (!thread->wait(0)) {
            smsThread.stop();
            thread->wait();
        }
    }
    // Gives false when the time runs out; the work then goes on until the destructor ends it.
    bool wait(int ms) { return thread->wait(ms); }
    bool isFinished() const { return thread->isFinished(); }

private:
    sms_thread& smsThread;
    std::unique_ptr<QThread> thread;
};

} // namespace

// QTest runs init() and cleanup() around every data row, so each row starts with a new directory,
// the first language and the clock back at startMoment.
class TestSms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replyCompletion_data();
    void replyCompletion();
    void initialisesAndIdentifies();
    void identityReplies_data();
    void identityReplies();
    void sendsSelectedEvents_data();
    void sendsSelectedEvents();
    void attemptsAndResets_data();
    void attemptsAndResets();
    void resetWithoutRestartNotice();
    void lateFinalOkOnRealClock();
    void tracesCommandsAndReplies();
    void smsAlarmsOff();
    void switchedOffWhileOpen();
    void portThatCannotOpen();
    void modemThatNeverAnswers();
    void answeredModemKeepsItsState();
    void changedPortIsReopened();
    void stopDuringDrain();
    void monthLog_data();
    void monthLog();
    void threadStartsAndStops();
    void frozenClockHoldsTheThread();
    void readyModemRestsUntilAnEventComes();
    void restingModemIsChecked_data();
    void restingModemIsChecked();
    void restingModemIsCheckedOnceAMinute();
    void offThreadDropsWhatWakesIt();
    void modemComesBack_data();
    void modemComesBack();
    void modemGoneBeforeASend();
    void lateConfirmation_data();
    void lateConfirmation();
    void readDeadlineOnSteadyClock_data();
    void readDeadlineOnSteadyClock();
    void waitingEventsAreBounded();
    void waitingEventAge_data();
    void waitingEventAge();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestSms::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(app->isValid());
    // The thread's log needs this directory: insert_SMS_log() returns false without it, as
    // monthLog() checks.
    QVERIFY(QDir().mkpath(path.alarmLogDir));
    fillEventTexts();
    language = 0;
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    QVERIFY(DebugStore::create());
    // The month of this moment is also the default of logRows(), so tests that stay in March need
    // not name a file.
    AppClock::pin(startMoment);
}

void TestSms::cleanup()
{
    AppClock::release();
    DebugStore::remove();
    // One row switches to language 1, which would turn the units of later tests into UCS2.
    language = 0;
    app.reset();
}

Q_DECLARE_METATYPE(sms_thread::Expect)
Q_DECLARE_METATYPE(sms_thread::Outcome)

void TestSms::replyCompletion_data()
{
    using E = sms_thread::Expect;
    using O = sms_thread::Outcome;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<sms_thread::Expect>("expect");
    QTest::addColumn<sms_thread::Outcome>("outcome");

    // TimedOut in this table means that the bytes so far hold no end of the reply; the reader has
    // to go on waiting until its own deadline.
    QTest::newRow("nothing yet") << QByteArray() << E::Final << O::TimedOut;
    QTest::newRow("echo and OK") << QByteArray("ATE0\r\r\nOK\r\n") << E::Final << O::Ok;
    // A final code counts as a whole line, line feed included. A reply cut between two reads is
    // therefore not taken as finished too early.
    QTest::newRow("OK without its line feed yet") << QByteArray("\r\nOK\r") << E::Final << O::TimedOut;
    QTest::newRow("identity with OK") << QByteArray("\r\nSM-900\r\n\r\nOK\r\n") << E::Final << O::Ok;
    // The unit's reference alone is not the end: the OK may follow later.
    QTest::newRow("reference before the OK") << QByteArray("\r\n+CMGS: 7\r\n") << E::Final << O::TimedOut;
    QTest::newRow("reference and OK") << QByteArray("\r\n+CMGS: 7\r\n\r\nOK\r\n") << E::Final << O::Ok;
    QTest::newRow("ERROR") << QByteArray("\r\nERROR\r\n") << E::Final << O::Error;
    QTest::newRow("+CMS ERROR") << QByteArray("\r\n+CMS ERROR: 500\r\n") << E::Final << O::Error;
    QTest::newRow("+CME ERROR") << QByteArray("\r\n+CME ERROR: 10\r\n") << E::Final << O::Error;
    // The letters OK stand inside a longer line here, so searching the bytes for them would end
    // the reply before its real final code.
    QTest::newRow("OK inside a text is no final code")
        << QByteArray("\r\n+COPS: 0,0,\"OK\"\r\n") << E::Final << O::TimedOut;
    // The prompt has no line end of its own and therefore needs its own expectation; the echo of
    // the command in front of it does not matter.
    QTest::newRow("prompt") << QByteArray("AT+CMGS=016\r\r\n> ") << E::Prompt << O::Prompt;
    // An error ends the wait for a prompt as well, so a refused command does not cost the whole
    // time-out.
    QTest::newRow("prompt refused") << QByteArray("\r\n+CMS ERROR: 302\r\n") << E::Prompt << O::Error;
    QTest::newRow("prompt is not looked for after the unit") << QByteArray("\r\n> ") << E::Final << O::TimedOut;
    // After a reset command the OK just confirms the order; the modem is usable again once it
    // reports its start, as in the next row.
    QTest::newRow("OK of a reset is not its end") << QByteArray("\r\nOK\r\n") << E::Restart << O::TimedOut;
    QTest::newRow("restart notice") << QByteArray("\r\nOK\r\n\r\n^SYSSTART\r\n") << E::Restart << O::Started;
}

void TestSms::replyCompletion()
{
    QFETCH(QByteArray, bytes);
    QFETCH(sms_thread::Expect, expect);
    QFETCH(sms_thread::Outcome, outcome);
    QCOMPARE(sms_thread::classifyReply(bytes, expect), outcome);
}

void TestSms::initialisesAndIdentifies()
{
    ModemSim modem;
    QVERIFY(startModem(modem, {}, 0));

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.tick();

    // One tick runs set-up and identity once each. With no phones and an empty queue nothing may
    // follow them.
    QCOMPARE(modem.commands(), initSequence + identitySequence);
    QReadLocker locker(&sms.lock);
    QCOMPARE(sms.modemState, 3);
    QCOMPARE(sms.manufacturer, QStringLiteral("Simu Modems Ltd"));
    QCOMPARE(sms.model, QStringLiteral("SM-900"));
    QCOMPARE(sms.revision, QStringLiteral("R1.2.3"));
    QCOMPARE(sms.operatorName, QStringLiteral("Simnet"));
    QCOMPARE(sms.smsCenter, QStringLiteral("+8613800000000"));
    // AT+CSQ reports 0 to 31, which is stored as a whole percentage: 15 * 100 / 31 = 48, the
    // remainder dropped.
    QCOMPARE(sms.signalQuality, 15 * 100 / 31);
}

void TestSms::identityReplies_data()
{
    QTest::addColumn<QStringList>("scriptLines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("full signal") << QStringList{"set csq 31"} << "signalQuality" << QVariant(100);
    QTest::newRow("half signal") << QStringList{"set csq 15"} << "signalQuality" << QVariant(48);
    QTest::newRow("no signal") << QStringList{"set csq 0"} << "signalQuality" << QVariant(0);
    // 99 is the modem's code for an unknown level. It is outside 0 to 31 and must not be scaled,
    // which would give 319 percent.
    QTest::newRow("signal not detectable")
        << QStringList{"set csq 99"} << "signalQuality" << QVariant(sms_thread::SignalUnknown);
    // The doubled backslashes pass the line ends to the script as escapes, not as real line ends,
    // so that a script command stays on one line.
    QTest::newRow("signal without a number")
        << QStringList{"raw AT+CSQ \\r\\n+CSQ: ,99\\r\\n\\r\\nOK\\r\\n"} << "signalQuality" << QVariant(0);
    // The reply has a usable value, but it ends with ERROR, so the value is dropped.
    QTest::newRow("signal without closing OK")
        << QStringList{"raw AT+CSQ \\r\\n+CSQ: 31,99\\r\\n\\r\\nERROR\\r\\n"} << "signalQuality" << QVariant(0);
    QTest::newRow("operator between quotes")
        << QStringList{"set operator Other Net"} << "operatorName" << QVariant(QStringLiteral("Other Net"));
    QTest::newRow("operator reply without quotes")
        << QStringList{"raw AT+COPS? \\r\\n+COPS: 0\\r\\n\\r\\nOK\\r\\n"} << "operatorName" << QVariant(QString());
    QTest::newRow("centre address") << QStringList{"set smsc +447700900123"} << "smsCenter"
                                    << QVariant(QStringLiteral("+447700900123"));
    // The name is expected on a line of its own after an opening line end; text that starts at
    // once is not taken.
    QTest::newRow("manufacturer without framing")
        << QStringList{"raw AT+GMI Simu\\r\\nOK\\r\\n"} << "manufacturer" << QVariant(QString());
    QTest::newRow("model refused") << QStringList{"answer AT+GMM error"} << "model" << QVariant(QString());
    QTest::newRow("silent revision") << QStringList{"answer AT+GMR silent"} << "revision" << QVariant(QString());
    // A bare OK used to give the text "OK" as the modem's name.
    QTest::newRow("manufacturer answered by a bare OK")
        << QStringList{"raw AT+GMI \\r\\nOK\\r\\n"} << "manufacturer" << QVariant(QString());
    QTest::newRow("model answered by a bare OK")
        << QStringList{"raw AT+GMM \\r\\nOK\\r\\n"} << "model" << QVariant(QString());
    QTest::newRow("centre answered by a bare OK")
        << QStringList{"raw AT+CSCA? \\r\\nOK\\r\\n"} << "smsCenter" << QVariant(QString());
    QTest::newRow("signal answered by a bare OK")
        << QStringList{"raw AT+CSQ \\r\\nOK\\r\\n"} << "signalQuality" << QVariant(0);
    // A final code in the name's place, after the reply's empty first line,
    // was taken for the name.
    QTest::newRow("manufacturer answered by ERROR, then a late OK")
        << QStringList{"raw AT+GMI \\r\\nERROR\\r\\n\\r\\nOK\\r\\n"} << "manufacturer" << QVariant(QString());
    QTest::newRow("model answered by OK twice")
        << QStringList{"raw AT+GMM \\r\\nOK\\r\\n\\r\\nOK\\r\\n"} << "model" << QVariant(QString());
    QTest::newRow("revision answered by +CME ERROR, then a late OK")
        << QStringList{"raw AT+GMR \\r\\n+CME ERROR: 10\\r\\n\\r\\nOK\\r\\n"} << "revision" << QVariant(QString());
    // Final codes are compared with the whole line, so a name that merely begins with OK stays a
    // name.
    QTest::newRow("model whose name begins like a final code")
        << QStringList{"raw AT+GMM \\r\\nOKI-7\\r\\n\\r\\nOK\\r\\n"} << "model" << QVariant(QStringLiteral("OKI-7"));
    QTest::newRow("revision line with a stray CR") << QStringList{"raw AT+GMR \\r\\nR1.2.3\\r\\r\\n\\r\\nOK\\r\\n"}
                                                   << "revision" << QVariant(QStringLiteral("R1.2.3"));
    // The line end inside the quotes is removed and the two halves are joined to "Simnet".
    QTest::newRow("operator quoted across a line end")
        << QStringList{"raw AT+COPS? \\r\\n+COPS: 0,0,\\\"Sim\\r\\nnet\\\"\\r\\n\\r\\nOK\\r\\n"} << "operatorName"
        << QVariant(QStringLiteral("Simnet"));
}

void TestSms::identityReplies()
{
    QFETCH(QStringList, scriptLines);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    for (const QString& line : scriptLines)
        QVERIFY(modem.script(line));
    enableSms(modem.port());
    {
        // What an earlier modem left must not survive a reply that gives nothing.
        QWriteLocker locker(&sms.lock);
        sms.manufacturer = sms.model = sms.revision = sms.operatorName = sms.smsCenter = QStringLiteral("stale");
        sms.signalQuality = 77;
    }

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.tick();

    QReadLocker locker(&sms.lock);
    // Holds for every row: a refused, silent or malformed identity reply leaves its field empty or
    // zero but does not make the modem count as failed.
    QCOMPARE(sms.modemState, 3);
    // All six fields go into one map so that a row can name the one it is about; the expected
    // QVariant has to hold the same type, int for the signal and QString for the others.
    const QVariantMap fields{{"manufacturer", sms.manufacturer}, {"model", sms.model},
                             {"revision", sms.revision},         {"operatorName", sms.operatorName},
                             {"smsCenter", sms.smsCenter},       {"signalQuality", sms.signalQuality}};
    QCOMPARE(fields.value(field), expected);
}

void TestSms::sendsSelectedEvents_data()
{
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<QString>("testNumber");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QStringList>("sentTo");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");

    const QStringList two{"8613800000001", "8613800000002"};
    QTest::newRow("selected event to two numbers")
        << two << "" << UtilityFailMask << UtilityFail << 0 << two
        << QStringList{"8613800000001|15|1", "8613800000002|15|1"} << "2026-03-10 10:00:00,Utility supply fault";
    // Every bit but bit 7 is set. The event is taken off the queue and leaves neither an SMS nor a
    // log row.
    QTest::newRow("mask bit clear") << two << "" << ~UtilityFailMask << UtilityFail << 0 << QStringList()
                                    << QStringList() << "";
    // The mask is 0 and the event still goes out: this notice does not depend on the mask bits.
    QTest::newRow("notice selected by every mask")
        << two << "" << 0 << int(EventCode::UpsConnected) << 0 << two
        << QStringList{"8613800000001|73|1", "8613800000002|73|1"} << "2026-03-10 10:00:00,Event 73";
    // The test SMS goes to testNumber instead of the phone list, again with a mask of 0, and is
    // logged under that number.
    QTest::newRow("test SMS to the test number only")
        << two << "8613900000009" << 0 << int(EventCode::TestSms) << 0 << QStringList{"8613900000009"}
        << QStringList{"8613900000009|75|1"} << "2026-03-10 10:00:00,Test SMS";
    // Without a recipient there is nothing to log either, because a row stands for one number and
    // one event.
    QTest::newRow("empty phone list") << QStringList() << "" << UtilityFailMask << UtilityFail << 0 << QStringList()
                                      << QStringList() << "";
    // A CR and Ctrl-Z in a stored number would end the unit and run the rest as commands.
    QTest::newRow("number with control characters is never written")
        << QStringList{"8613800000001", QString::fromLatin1("123\r\x1a"
                                                            "ATD112;")}
        << "" << UtilityFailMask << UtilityFail << 0 << QStringList{"8613800000001"}
        << QStringList{"8613800000001|15|1", QString::fromLatin1("123\r\x1a"
                                                                 "ATD112;|15|0")}
        << "2026-03-10 10:00:00,Utility supply fault";
    QTest::newRow("Chinese text in UCS2")
        << QStringList{"8613800000001"} << "" << UtilityFailMask << UtilityFail << 1 << QStringList{"8613800000001"}
        << QStringList{"8613800000001|15|1"} << QString::fromUtf8("2026-03-10 10:00:00,市电故障");
}

void TestSms::sendsSelectedEvents()
{
    QFETCH(QStringList, phones);
    QFETCH(QString, testNumber);
    QFETCH(int, mask);
    QFETCH(int, code);
    QFETCH(int, lang);
    QFETCH(QStringList, sentTo);
    QFETCH(QStringList, rows);
    QFETCH(QString, text);

    // Set before the tick because the language decides the alphabet and event_log supplies the
    // words of the SMS.
    language = lang;
    if (lang == 1)
        event_log[UtilityFail] = QString::fromUtf8("市电故障");
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    enableSms(modem.port(), phones, mask);
    {
        QWriteLocker locker(&sms.lock);
        sms.testNumber = testNumber;
    }
    queueEvent(code);

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.tick();

    // The queue has to be empty in all rows, also in those where nothing was selected.
    QCOMPARE(queued(), 0);
    const QStringList sent = modem.sent();
    QCOMPARE(sentNumbers(sent), sentTo);
    QCOMPARE(logRows(), rows);
    // Looks at what the modem took as commands, so a stored number that broke out of its unit
    // would show up here.
    for (const QString& command : modem.commands())
        QVERIFY2(!command.contains(QLatin1String("ATD")), qPrintable(command));
    // Each unit is decoded again, so number and text are checked as a phone would receive them.
    // The loop does nothing in rows that send nothing.
    for (const QString& s : sent) {
        QString number;
        QString decoded;
        QVERIFY2(decodeWithGammu(s.section(QLatin1Char(' '), 2), &number, &decoded, &error), qPrintable(error));
        QCOMPARE(number, QLatin1Char('+') + s.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(decoded, text);
    }
}

void TestSms::attemptsAndResets_data()
{
    QTest::addColumn<QStringList>("scriptLines");
    QTest::addColumn<int>("submits");
    QTest::addColumn<int>("resets");
    QTest::addColumn<int>("delivered");
    QTest::addColumn<int>("flag");

    QTest::newRow("well-behaved modem") << QStringList() << 1 << 0 << 1 << 1;
    // The first unit is refused, the modem is reset, and the second attempt succeeds: two submits,
    // one reset, one delivery, flag 1.
    QTest::newRow("unit refused once") << QStringList{"answer PDU cms 1"} << 2 << 1 << 1 << 1;
    // Three attempts are the limit, and a reset follows each of them, the last included. The event
    // is then logged once with flag 0.
    QTest::newRow("ERROR to AT+CMGS every time") << QStringList{"answer AT+CMGS error"} << 3 << 3 << 0 << 0;
    // Two attempts get no prompt and each costs a reset; the third is the last one allowed and
    // goes through.
    QTest::newRow("no prompt twice") << QStringList{"answer AT+CMGS silent 2"} << 3 << 2 << 1 << 1;
    QTest::newRow("silent after the unit every time") << QStringList{"answer PDU silent"} << 3 << 3 << 0 << 0;
    // The old reader took a pause as the end of a reply, missed the OK and sent again.
    QTest::newRow("final OK comes late") << QStringList{"answer PDU lateok:150"} << 1 << 0 << 1 << 1;
    // A slow prompt is waited for in the same way: it counts as neither a failed attempt nor a
    // reason for a reset.
    QTest::newRow("prompt comes late") << QStringList{"answer AT+CMGS delay:150"} << 1 << 0 << 1 << 1;
}

void TestSms::attemptsAndResets()
{
    QFETCH(QStringList, scriptLines);
    QFETCH(int, submits);
    QFETCH(int, resets);
    QFETCH(int, delivered);
    QFETCH(int, flag);

    ModemSim modem;
    QVERIFY(startModem(modem));
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 3);
    // The first tick has set the modem up; forgetting its commands and scripting the faults
    // afterwards makes the counts below belong to the event alone.
    modem.forget();
    for (const QString& line : scriptLines)
        QVERIFY(modem.script(line));

    queueEvent(UtilityFail);
    thread.tick();

    const QStringList commands = modem.commands();
    QCOMPARE(commands.filter(QRegularExpression("^AT\\+CMGS=")).size(), submits);
    QCOMPARE(modem.resets(), resets);
    QCOMPARE(modem.sent().size(), delivered);
    QCOMPARE(logRows(), QStringList{QStringLiteral("8613800000001|15|%1").arg(flag)});
    // Every reset is followed by a fresh initialisation.
    int at = 0;
    for (int i = 0; i < resets; ++i) {
        // The search goes on from the previous hit, so each round finds the next reset and
        // compares the four commands directly after it with the set-up.
        at = commands.indexOf("AT+CFUN=1,1", at);
        QVERIFY(at >= 0);
        QCOMPARE(commands.mid(at + 1, 4), initSequence);
        ++at;
    }
    QCOMPARE(modemState(), 3);
}

void TestSms::resetWithoutRestartNotice()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    // The modem will still confirm the reset but no longer report its restart, so the wait for
    // that notice has to run out.
    QVERIFY(modem.script("sysstart off"));
    QVERIFY(modem.script("answer PDU cms 1"));
    // A new store drops the trace of the first tick, whose reads would otherwise be counted too.
    DebugStore::remove();
    QVERIFY(DebugStore::create());

    queueEvent(UtilityFail);
    const QDateTime before = AppClock::now();
    thread.tick();

    // Ten 2 s reads wait for "^SYSSTART": the first gets the OK of the
    // reset, the nine others nothing.
    int emptyReads = 0;
    for (const DebugStore::Row& row : DebugStore::read("sms"))
        if (row.type == QLatin1String("Receive") && row.text.isEmpty())
            ++emptyReads;
    QCOMPARE(emptyReads, 9);
    // The thread drives the pinned clock, so the full 20 s of waiting show on AppClock although
    // the test does not take that long.
    QVERIFY(before.msecsTo(AppClock::now()) >= 10 * 2000);
    // A missing notice delays the second attempt but does not give it up.
    QCOMPARE(modem.sent().size(), 1);
    QCOMPARE(logRows(), QStringList{"8613800000001|15|1"});
}

void TestSms::lateFinalOkOnRealClock()
{
    // The same late OK with the system clock: the reply waits for its final code.
    AppClock::release();
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    QVERIFY(modem.script("answer PDU lateok:600"));
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    QVERIFY(thread.OpenCom(modem.port(), 0));
    // Called without tick(), so the result belongs to this one SMS. It has to come from a single
    // submit: one unit received and no reset.
    QVERIFY(thread.sms_package("8613800000001", "2026-03-10 10:00:00,Utility supply fault"));
    QCOMPARE(modem.sent().size(), 1);
    QCOMPARE(modem.resets(), 0);
    thread.CloseCom();
}

void TestSms::tracesCommandsAndReplies()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    queueEvent(UtilityFail);

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.tick();

    QStringList sentTexts;
    QStringList received;
    for (const DebugStore::Row& row : DebugStore::read("sms")) {
        if (row.type == QLatin1String("Send"))
            sentTexts.append(row.text);
        else if (row.type == QLatin1String("Receive"))
            received.append(row.text);
        else
            QFAIL(qPrintable(row.type));
    }
    QStringList commands = modem.commands();
    commands.sort();
    sentTexts.sort();
    // Sorting both lists leaves the order out and compares which commands were traced and how
    // often.
    QCOMPARE(sentTexts, commands);
    // One more reply than commands: the one to the unit itself.
    QCOMPARE(received.size(), commands.size() + 1);
    QVERIFY(!received.filter(QRegularExpression("^\\r\\n\\+CMGS: \\d+\\r\\n\\r\\nOK\\r\\n$")).isEmpty());
    QVERIFY(!received.filter("\r\n+CSQ: 15,99\r\n").isEmpty());
}

void TestSms::smsAlarmsOff()
{
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    {
        // Port, phones and mask are all filled in while SMSflag is not touched, so the flag alone
        // is what keeps the thread from opening the port.
        QWriteLocker locker(&sms.lock);
        sms.SMScomName = modem.port();
        sms.phoneList = {"8613800000001"};
        sms.SMSlog_choose = UtilityFailMask;
    }
    queueEvent(UtilityFail);

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.tick();

    QCOMPARE(queued(), 0);
    QCOMPARE(modemState(), 0);
    QVERIFY(!thread.isPortOpen());
    QVERIFY(modem.commands().isEmpty());

    // What was queued while off is not sent once SMS alarms are on.
    enableSms(modem.port(), {"8613800000001"}, UtilityFailMask);
    // The event was dropped in the first tick, not held; the modem is set up now and still sends
    // and logs nothing.
    thread.tick();
    QCOMPARE(modemState(), 3);
    QVERIFY(modem.sent().isEmpty());
    QVERIFY(logRows().isEmpty());
}

void TestSms::switchedOffWhileOpen()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 3);
    QVERIFY(thread.isPortOpen());

    {
        // The change is made under the lock but not announced; the thread notices it at its next
        // tick and closes the port.
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = false;
    }
    queueEvent(UtilityFail);
    modem.forget();
    thread.tick();

    QVERIFY(!thread.isPortOpen());
    QVERIFY(modem.commands().isEmpty());
    QReadLocker locker(&sms.lock);
    QCOMPARE(sms.modemState, 0);
    QVERIFY(sms.alarmQueue.isEmpty());
    // With the alarms off, the details of the modem must not stay on as if it were still
    // connected.
    QVERIFY(sms.manufacturer.isEmpty());
    QVERIFY(sms.operatorName.isEmpty());
    QCOMPARE(sms.signalQuality, 0);
}

void TestSms::portThatCannotOpen()
{
    enableSms(QStringLiteral("None"), {"8613800000001"}, UtilityFailMask);
    queueEvent(UtilityFail);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 1);
    // The event has left the shared queue but has no log row: the thread holds it for a modem that
    // may still come, and modemComesBack() follows such an event until it is sent.
    QCOMPARE(queued(), 0);
    QVERIFY(logRows().isEmpty());

    // The next cycle tries again, and a port that is there now opens.
    ModemSim modem;
    QVERIFY(startModem(modem));
    thread.tick();
    QCOMPARE(modemState(), 3);
}

void TestSms::modemThatNeverAnswers()
{
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    QVERIFY(modem.script("silent on"));
    enableSms(modem.port(), {"8613800000001"}, UtilityFailMask);
    {
        QWriteLocker locker(&sms.lock);
        sms.manufacturer = QStringLiteral("stale");
    }
    queueEvent(UtilityFail);

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.tick();

    // All four set-up commands are tried even though none is answered; the identity queries are
    // then left out.
    QCOMPARE(modem.commands(), initSequence);
    // The port stays open, which is what separates state 2 from state 1.
    QVERIFY(thread.isPortOpen());
    QReadLocker locker(&sms.lock);
    QCOMPARE(sms.modemState, 2);
    QVERIFY(sms.alarmQueue.isEmpty());
    QVERIFY(sms.manufacturer.isEmpty());
    QVERIFY(logRows().isEmpty());
}

void TestSms::answeredModemKeepsItsState()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 3);

    // The error hits the set-up of the second tick. One refused command does not take the modem
    // out of state 3, and the event still goes out in the same cycle.
    QVERIFY(modem.script("answer AT+CNMI error 1"));
    queueEvent(UtilityFail);
    thread.tick();
    QCOMPARE(modemState(), 3);
    QCOMPARE(modem.sent().size(), 1);
    QCOMPARE(logRows(), QStringList{"8613800000001|15|1"});
}

void TestSms::changedPortIsReopened()
{
    ModemSim first;
    ModemSim second;
    QString error;
    QVERIFY2(first.start(&error), qPrintable(error));
    QVERIFY2(second.start(&error), qPrintable(error));
    enableSms(first.port(), {"8613800000001"}, UtilityFailMask);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    first.forget();

    // The new port name is all that changes; the thread has to notice that it differs from the
    // open one, close that and set up the second modem from the start.
    enableSms(second.port(), {"8613800000001"}, UtilityFailMask);
    queueEvent(UtilityFail);
    thread.tick();

    QVERIFY(first.commands().isEmpty());
    QCOMPARE(second.commands().mid(0, 4), initSequence);
    QCOMPARE(second.sent().size(), 1);
    QCOMPARE(modemState(), 3);
}

void TestSms::stopDuringDrain()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    modem.forget();

    queueEvent(UtilityFail);
    queueEvent(EventCode::UpsConnected);
    // stop() comes before the drain, so the drain finds the stop already requested. It still
    // empties the queue and logs both events with flag 0, so that none disappears without a trace.
    thread.stop();
    thread.drainQueue();

    QCOMPARE(queued(), 0);
    QCOMPARE(logRows(), (QStringList{"8613800000001|15|0", "8613800000001|73|0"}));
    QVERIFY(modem.commands().isEmpty());
    thread.CloseCom();
}

void TestSms::monthLog_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("textsLoaded");

    QTest::newRow("sent") << "8613800000001" << UtilityFail << true << true;
    // The quote would end a string pasted into the SQL text; the number has to come back from the
    // table unchanged.
    QTest::newRow("quote in the number is stored as it is")
        << "86'); drop table sms; --" << UtilityFail << true << true;
    QTest::newRow("last event code") << "8613800000001" << int(EventCode::OpenFailed) << true << true;
    // Valid codes run from 0 to Count - 1, so Count itself is the first one refused.
    QTest::newRow("code past the event codes") << "8613800000001" << int(EventCode::Count) << false << true;
    QTest::newRow("negative code") << "8613800000001" << -1 << false << true;
    // A code is valid by the event count, not by the texts of the language loaded.
    QTest::newRow("no event texts loaded") << "8613800000001" << int(EventCode::OpenFailed) << true << false;
}

void TestSms::monthLog()
{
    QFETCH(QString, number);
    QFETCH(int, code);
    QFETCH(bool, written);
    QFETCH(bool, textsLoaded);
    if (!textsLoaded)
        event_log.clear();

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    // One second before the month ends: the advance by 1000 ms below moves the second row into the
    // file for April, and the flags 1 and 0 tell the two rows apart.
    AppClock::pin(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    QCOMPARE(thread.insert_SMS_log(number, code, 1), written);
    AppClock::advance(1000);
    QCOMPARE(thread.insert_SMS_log(number, code, 0), written);

    if (!written) {
        // A refused code must not leave an empty month file behind, so the code is checked before
        // the database is created.
        QVERIFY(QDir(path.alarmLogDir).entryList(QDir::Files).isEmpty());
        return;
    }
    QCOMPARE(logRows("202603"), QStringList{QStringLiteral("%1|%2|1").arg(number).arg(code)});
    QCOMPARE(logTimes("202603"), QStringList{"2026-03-31 23:59:59"});
    QCOMPARE(logRows("202604"), QStringList{QStringLiteral("%1|%2|0").arg(number).arg(code)});
    QCOMPARE(logTimes("202604"), QStringList{"2026-04-01 00:00:00"});

    // Without the log directory nothing is written, and the send goes on.
    QVERIFY(QDir(path.alarmLogDir).removeRecursively());
    QVERIFY(!thread.insert_SMS_log(number, code, 1));
}

void TestSms::threadStartsAndStops()
{
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    enableSms(modem.port(), {"8613800000001", "8613800000002"}, UtilityFailMask);
    queueEvent(UtilityFail);

    sms_thread thread;

    thread.setDrivesPinnedClock(true);
    thread.start();
    // The rows are written by the other thread, so the log is polled; two rows mean that both
    // numbers have been dealt with.
    QTRY_COMPARE_WITH_TIMEOUT(logRows().size(), 2, 60000);
    thread.stop();
    thread.exit(0);
    // The state is compared after the thread has ended, when nothing can change it any more; by
    // then the thread has closed its port.
    QVERIFY(thread.wait(30000));

    QCOMPARE(logRows(), (QStringList{"8613800000001|15|1", "8613800000002|15|1"}));
    QCOMPARE(sentNumbers(modem.sent()), (QStringList{"8613800000001", "8613800000002"}));
    QVERIFY(!thread.isPortOpen());
}

void TestSms::frozenClockHoldsTheThread()
{
    // A pinned clock that nobody moves holds the thread's pauses; it never
    // runs the clock on for other code that pinned it.
    queueEvent(UtilityFail);
    sms_thread thread;
    // Started without driving the clock and with SMS alarms not switched on: the first cycle drops
    // the queued event and then enters a pause.
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(queued(), 0, 30000);
    queueEvent(UtilityFail);
    // 200 ms pass in real time while AppClock stands still, so the second event has to stay in the
    // queue.
    QTest::qWait(200);
    QCOMPARE(AppClock::now(), startMoment);
    QCOMPARE(queued(), 1);

    // Moving the clock by a second ends the pause, and the next cycle drops the second event too.
    AppClock::advance(1000);
    QTRY_COMPARE_WITH_TIMEOUT(queued(), 0, 30000);
    thread.stop();
    thread.exit(0);
    QVERIFY(thread.wait(30000));
}

void TestSms::readyModemRestsUntilAnEventComes()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    sms_thread thread;
    // A driven clock runs every pause out at once: a thread that went round
    // its cycle while idle would set up and query the modem over and over.
    thread.setDrivesPinnedClock(true);
    thread.start();
    // Ten commands, from one set-up and one round of identity queries, and then the thread rests.
    QTRY_COMPARE_WITH_TIMEOUT(modem.commands().size(), (initSequence + identitySequence).size(), 30000);
    QTest::qWait(300);
    QCOMPARE(modem.commands(), initSequence + identitySequence);
    QVERIFY(logRows().isEmpty());

    queueEvent(UtilityFail);
    // Needed here because queueEvent() just appends; the thread at rest would otherwise not look
    // at the queue.
    wakeQueueConsumer(EventQueue::Sms);
    QTRY_COMPARE_WITH_TIMEOUT(logRows(), QStringList{"8613800000001|15|1"}, 30000);
    QCOMPARE(sentNumbers(modem.sent()), onePhone);
    // The woken cycle is the one an event always had: set-up, identity, drain.
    QCOMPARE(modem.commands().mid(10, 10), initSequence + identitySequence);

    thread.stop();
    QVERIFY(thread.wait(30000));
    QVERIFY(!thread.isPortOpen());
}

void TestSms::restingModemIsChecked_data()
{
    QTest::addColumn<QString>("change"); // what happens to the modem while it rests
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("commands"); // what the check sends

    QTest::newRow("still there, a better signal") << "set csq 31" << 3 << QStringList{"AT", "AT+CSQ"};
    // The port is gone, so no command reaches the modem and the state goes to 1, not 2.
    QTest::newRow("unplugged") << "unplug" << 1 << QStringList{};
    // The plain AT decides whether the modem is alive; without an OK to it the signal is not asked
    // for.
    QTest::newRow("switched off") << "silent on" << 2 << QStringList{"AT"};
    QTest::newRow("refuses the AT") << "answer AT error" << 2 << QStringList{"AT"};
}

void TestSms::restingModemIsChecked()
{
    // A modem that vanished while nothing was sent showed "Communication OK"
    // until the next alarm found it gone.
    QFETCH(QString, change);
    QFETCH(int, state);
    QFETCH(QStringList, commands);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The simulator's port is reached through this name, so the modem can vanish and come back
    // under the same path, as a USB modem does.
    const QString link = dir.filePath(QStringLiteral("ttyUSB2"));
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error, link), qPrintable(error));
    enableSms(link, onePhone, UtilityFailMask);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 3);
    QCOMPARE(signalQuality(), 15 * 100 / 31);
    modem.forget();

    QVERIFY(modem.script(change));
    // checkModem() gives true just for the row that stays in state 3, and it updates the shared
    // state itself.
    QCOMPARE(thread.checkModem(), state == 3);
    QCOMPARE(modemState(), state);
    QCOMPARE(modem.commands(), commands);
    // The signal was 48 before the check, so 100 shows that the check stored the new value of 31.
    if (state == 3)
        QCOMPARE(signalQuality(), 100);
    thread.CloseCom();
}

void TestSms::restingModemIsCheckedOnceAMinute()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyUSB2"));
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error, link), qPrintable(error));
    enableSms(link, onePhone, UtilityFailMask);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(modem.commands().size(), (initSequence + identitySequence).size(), 30000);
    // From here on the test moves the clock by hand, which is meaningful once the thread no longer
    // moves it through pauses of its own.
    QVERIFY(drivenClockAtRest());
    modem.forget();

    // At rest for a minute of the steady clock, then the check alone; and so on.
    for (int round = 0; round < 2; ++round) {
        // One second short of the interval: no command may be sent yet. The second added below
        // completes it and brings exactly one check.
        AppClock::advance(sms_thread::CheckEveryMs - 1000);
        QTest::qWait(300);
        QVERIFY(modem.commands().isEmpty());
        AppClock::advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(modem.commands(), (QStringList{"AT", "AT+CSQ"}), 30000);
        QVERIFY(drivenClockAtRest());
        QCOMPARE(modem.commands(), (QStringList{"AT", "AT+CSQ"}));
        QCOMPARE(modemState(), 3);
        // Clears the two commands so that the next round again starts from an empty list.
        modem.forget();
    }

    // Unplugged while at rest: failed at the next check, within the minute.
    QVERIFY(modem.script("unplug"));
    AppClock::advance(sms_thread::CheckEveryMs - 1000);
    QTest::qWait(300);
    // The loss is not noticed before the check is due, so the state still says 3 one second
    // earlier.
    QCOMPARE(modemState(), 3);
    AppClock::advance(1000);
    QTRY_COMPARE_WITH_TIMEOUT(modemState(), 1, 30000);

    // Back again: the thread, trying every second, finds it and sets it up.
    QVERIFY(modem.script("plug"));
    QTRY_COMPARE_WITH_TIMEOUT(modemState(), 3, 30000);
    thread.stop();
    QVERIFY(thread.wait(30000));
}

void TestSms::offThreadDropsWhatWakesIt()
{
    // On the real clock an idle thread with SMS alarms off sleeps; what is
    // queued meanwhile is dropped when its producer wakes it, and stop()
    // ends the sleep.
    AppClock::release();
    sms_thread thread;
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(queued(), 0, 10000);
    queueEvent(UtilityFail);
    // With the alarms off the woken cycle empties the queue and sends nothing, so no log row
    // appears either.
    wakeQueueConsumer(EventQueue::Sms);
    QTRY_COMPARE_WITH_TIMEOUT(queued(), 0, 10000);
    QVERIFY(logRows().isEmpty());
    thread.stop();
    QVERIFY(thread.wait(30000));
}

void TestSms::modemComesBack_data()
{
    QTest::addColumn<bool>("awayForACycle");

    QTest::newRow("unplugged and back at once") << false;
    QTest::newRow("away for a cycle") << true;
}

void TestSms::modemComesBack()
{
    // A modem that reset itself came back under the same name, and the old
    // dead port was used for ever.
    QFETCH(bool, awayForACycle);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyUSB2"));
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error, link), qPrintable(error));
    QCOMPARE(modem.port(), link);
    enableSms(link, onePhone, UtilityFailMask);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 3);

    // With "replug" the name exists again before the thread looks, yet the port it has open is the
    // dead one; with "unplug" the name is missing as well.
    QVERIFY(modem.script(awayForACycle ? "unplug" : "replug"));
    queueEvent(UtilityFail);
    thread.tick();
    // This tick finds the dead port and closes it. The event is neither sent nor logged as failed;
    // it is kept for a later tick.
    QCOMPARE(modemState(), 1);
    if (awayForACycle) {
        // A whole cycle without a port to open must not cost the event.
        thread.tick();
        QCOMPARE(modemState(), 1);
        QVERIFY(modem.script("plug"));
    }
    QVERIFY(modem.sent().isEmpty());
    QVERIFY(logRows().isEmpty());

    // The port is opened again under the same name and the held event goes out once, with flag 1.
    thread.tick();
    QCOMPARE(modemState(), 3);
    QCOMPARE(sentNumbers(modem.sent()), onePhone);
    QCOMPARE(logRows(), QStringList{"8613800000001|15|1"});
    thread.CloseCom();
}

void TestSms::modemGoneBeforeASend()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyUSB2"));
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error, link), qPrintable(error));
    enableSms(link, onePhone, UtilityFailMask);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 3);
    QVERIFY(modem.script("replug"));
    modem.forget();

    // The first attempt finds the port dead; the second goes out on the port
    // opened again after the reset.
    const bool sent = thread.sms_package("8613800000001", "2026-03-10 10:00:00,Utility supply fault");
    QVERIFY2(sent, qPrintable(modem.events().join(QLatin1String(" | "))));
    // The failed first attempt leaves no AT+CMGS here, since the dead port took none. The length
    // is 15 octets of head for 13 digits, 1 for the count and 35 for 40 septets, less the first
    // octet: 50.
    QCOMPARE(modem.commands(), initSequence + QStringList{"AT+CMGS=050"});
    QCOMPARE(modem.sent().size(), 1);
    QCOMPARE(modemState(), 3);
    thread.CloseCom();
}

void TestSms::lateConfirmation_data()
{
    QTest::addColumn<int>("afterMs");

    QTest::newRow("after 20 s") << 20000;
    // Just inside a minute, so the wait for the confirmation has to be at least this long.
    QTest::newRow("after 59 s") << 59000;
}

void TestSms::lateConfirmation()
{
    // A confirmation slower than 10 s counted as a failure: the modem was
    // reset and the same SMS went out again.
    QFETCH(int, afterMs);

    ModemSim modem;
    QVERIFY(startModem(modem));
    // The modem takes the unit but keeps back its answer until the script says "release".
    QVERIFY(modem.script("answer PDU hold 1"));
    queueEvent(UtilityFail);

    // The clock stays where it is until the test moves it.
    sms_thread thread;
    // Read here on the test's thread, so the work itself does not touch the simulator object.
    const QString port = modem.port();
    Worker worker(thread, [&thread, port] {
        if (thread.OpenCom(port, 0))
            thread.drainQueue();
        thread.CloseCom();
    });
    // The unit has arrived, so the thread is now waiting for the confirmation and moving the clock
    // acts on that wait.
    QTRY_COMPARE_WITH_TIMEOUT(modem.sent().size(), 1, 10000);
    AppClock::advance(afterMs);
    // Long enough for the reader to see the clock move before the reply comes.
    QTest::qWait(300);
    QVERIFY(modem.script("release"));
    QVERIFY(worker.wait(10000));

    QCOMPARE(logRows(), QStringList{"8613800000001|15|1"});
    QCOMPARE(modem.sent().size(), 1);
    QCOMPARE(modem.resets(), 0);
    // A second submit would mean that the recipient gets the same SMS twice.
    QCOMPARE(modem.commands().filter(QRegularExpression("^AT\\+CMGS=")).size(), 1);
}

void TestSms::readDeadlineOnSteadyClock_data()
{
    QTest::addColumn<qint64>("wallStepSecs");

    QTest::newRow("wall clock set back an hour") << qint64(-3600);
    QTest::newRow("wall clock set forward an hour") << qint64(3600);
}

void TestSms::readDeadlineOnSteadyClock()
{
    // A read time-out on the wall clock lasted an hour longer, or ended at
    // once, when the clock was set.
    QFETCH(qint64, wallStepSecs);

    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    QVERIFY(modem.script("silent on"));
    sms_thread thread;
    const QString port = modem.port();
    Worker worker(thread, [&thread, port] {
        // The modem is silent, so the read can end through its 2 s deadline alone.
        if (thread.OpenCom(port, 0) && thread.sWriteData(QStringLiteral("AT")))
            thread.sReadData(2000);
        thread.CloseCom();
    });
    QTRY_VERIFY_WITH_TIMEOUT(modem.commands().contains(QStringLiteral("AT")), 10000);
    // Gives the worker time to go from writing the command to waiting in the read before the clock
    // is changed.
    QTest::qWait(50);

    // Moves the wall time by an hour while no steady time passes. A deadline on wall time would
    // end at once after the step forward, and after the step back would still be an hour away at
    // the advance below.
    AppClock::pin(startMoment.addSecs(wallStepSecs));
    QTest::qWait(300);
    QVERIFY(!worker.isFinished());
    // Exactly the 2 s of the read, so a deadline on the steady clock is reached now.
    AppClock::advance(2000);
    QVERIFY(worker.wait(10000));
}

void TestSms::waitingEventsAreBounded()
{
    ModemSim modem;
    QVERIFY(startModem(modem));
    QVERIFY(modem.script("silent on"));
    // The oldest of 101 events is the one given up: a notice every mask selects.
    queueEvent(EventCode::UpsConnected);
    for (int i = 0; i < sms_thread::WaitingMax; ++i)
        queueEvent(UtilityFail);

    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 2);
    QCOMPARE(queued(), 0);
    QVERIFY(modem.sent().isEmpty());
    // The event given up is logged with flag 0; those still held have no row yet.
    QCOMPARE(logRows(), QStringList{"8613800000001|73|0"});

    QVERIFY(modem.script("silent off"));
    thread.tick();
    QCOMPARE(modemState(), 3);
    // The silent modem answers again, and all the held events go out in one tick.
    QCOMPARE(modem.sent().size(), sms_thread::WaitingMax);
    // The log is in file order: the event given up comes first because its row was written a tick
    // earlier.
    QStringList rows{"8613800000001|73|0"};
    for (int i = 0; i < sms_thread::WaitingMax; ++i)
        rows.append(QStringLiteral("8613800000001|15|1"));
    QCOMPARE(logRows(), rows);
    thread.CloseCom();
}

void TestSms::waitingEventAge_data()
{
    QTest::addColumn<qint64>("waitMs");
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("delivered");

    QTest::newRow("waited 14 minutes") << qint64(14 * 60 * 1000) << false << QStringList{"8613800000001|15|1"} << 1;
    // Too old to be sent, though the modem is back: the event gets its row with flag 0 and the
    // modem sees no unit.
    QTest::newRow("waited 16 minutes") << qint64(16 * 60 * 1000) << false << QStringList{"8613800000001|15|0"} << 0;
    // An event already held when the alarms go off is logged as not sent, unlike one queued while
    // they are off, which leaves no row in smsAlarmsOff().
    QTest::newRow("SMS alarms switched off meanwhile") << qint64(0) << true << QStringList{"8613800000001|15|0"} << 0;
}

void TestSms::waitingEventAge()
{
    QFETCH(qint64, waitMs);
    QFETCH(bool, switchedOff);
    QFETCH(QStringList, rows);
    QFETCH(int, delivered);

    ModemSim modem;
    QVERIFY(startModem(modem));
    QVERIFY(modem.script("silent on"));
    queueEvent(UtilityFail);
    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.tick();
    QCOMPARE(modemState(), 2);
    QCOMPARE(queued(), 0);
    // No row yet means that the event is held, not given up; the age limit is then tried on it by
    // moving the clock.
    QVERIFY(logRows().isEmpty());

    AppClock::advance(waitMs);
    if (switchedOff) {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = false;
    }
    // The modem answers again before the second tick, so whether the SMS goes out depends on the
    // age and the switch alone.
    QVERIFY(modem.script("silent off"));
    thread.tick();
    QCOMPARE(modem.sent().size(), delivered);
    QCOMPARE(logRows(), rows);
    thread.CloseCom();
}

QTEST_GUILESS_MAIN(TestSms)
#include "test_sms.moc"
