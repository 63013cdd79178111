// The e-mail thread against a real SMTP server on 127.0.0.1: which queued
// events become mails and to whom, and when the daily and monthly reports
// go out. Ticks are driven by hand on the program clock.

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "notify/email.h"
#include "notify/notifyoutcome.h"
#include "test_smtppeer.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QSet>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>

#include <memory>

namespace {

using Ticks = QList<QDateTime>;

// A value that is missing or not an array gives an empty list, so a comparison with the expected
// addresses fails instead of crashing.
QStringList jsonStrings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out.append(e.toString());
    return out;
}

// Gives each code a text of its own, so a subject tells which event was mailed: code 64 becomes
// "Event 64". The list has exactly EventCode::Count entries, and the code is the index.
QStringList eventTexts()
{
    QStringList texts;
    for (int i = 0; i < EventCode::Count; ++i)
        texts.append(QStringLiteral("Event %1").arg(i));
    texts[EventCode::SinglePhaseUtilityNormal] = QStringLiteral("Utility supply normal");
    texts[EventCode::SinglePhaseUtilityFail] = QStringLiteral("Utility supply fault");
    texts[EventCode::TestEmail] = QStringLiteral("Test e-mail");
    return texts;
}

// Hands the codes over in a single batch, in the order given, which the tests rely on when they
// compare subjects with queue order.
void queueEvents(const QList<int>& codes)
{
    QList<AlarmInfo> batch;
    for (int code : codes)
        batch.append(AlarmInfo(code, AlarmKind::Plain, -1));
    enqueueEvents(batch, false);
}

// Takes the lock for reading, since the queue is shared with the code that adds and removes
// events.
int mailQueueLength()
{
    QReadLocker l(&AlarmMaillock);
    return int(AlarmInfoMailQueue.size());
}

QStringList subjects(const SmtpPeer& server)
{
    QStringList out;
    for (const QJsonObject& mail : server.mails())
        out.append(mail.value("subject").toString());
    return out;
}

// The month comes last so that January dates can leave it out: at(5, 8, 30, 0) is 5 January 2026,
// 08:30:00, and at(30, 23, 59, 59, 0, 11) is 30 November.
QDateTime at(int day, int h, int m, int s, int ms = 0, int month = 1)
{
    return QDateTime(QDate(2026, month, day), QTime(h, m, s, ms));
}

// Bit k of a single-phase mask selects the codes 2k and 2k + 1.
constexpr int utilityMask = 1 << (EventCode::SinglePhaseUtilityFail / 2);

} // namespace

// Most tests here follow one path: configure() writes the shared settings, events are queued, and
// threadTimer() is called directly on an email object that was never started, so a tick has
// finished when the call returns and the server can be asked at once what it received. The last
// three tests start the thread itself and therefore wait with a timeout. QTest runs init() and
// cleanup() around each data row, so no row inherits the server or the clock of another.
class TestEmail : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mailPass_data();
    void mailPass();
    void emailOffEmptiesTheQueue();
    void testMailWithLogin_data();
    void testMailWithLogin();
    void dailyReport_data();
    void dailyReport();
    void monthlyReport_data();
    void monthlyReport();
    void userIsTold_data();
    void userIsTold();
    void retries_data();
    void retries();
    void switchingOffDropsRetries();
    void threadStartsAndStops();
    void sleepingThreadMailsAQueuedEvent();
    void threadSendsTheDailyReportAtItsTime();

private:
    void restartServer(const QStringList& options);
    void configure(bool on, const QStringList& recipients, int mask, const QString& reportTime, int reportDay);

    std::unique_ptr<TestAppDir> app;
    std::unique_ptr<SmtpPeer> server;
};

// If a check fails in here, QTest does not run the test function for that row.
void TestEmail::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(app->isValid());
    QDir().mkpath(path.analogLogDir);
    QDir().mkpath(path.alarmLogDir);
    event_log = eventTexts();
    language = LangEnglish;
    {
        QWriteLocker l(&Com_Set.lock);
        // The single-phase mode goes with the rest of the fixture: the utility codes, their mask
        // bit and the "SphUPS" names expected of the report files.
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    // The pinned time is what mailPass() expects in the mail body, 2026-01-05 09:03:07. It stands
    // still until a test advances or pins the clock again.
    AppClock::pin(at(5, 9, 3, 7));
    server = std::make_unique<SmtpPeer>();
    QString error;
    QVERIFY2(server->start({}, &error), qPrintable(error));
}

// Undoes init() in reverse, with the application directory last. The clock is released so that a
// pinned time does not reach the next test.
void TestEmail::cleanup()
{
    DebugStore::remove();
    server.reset();
    AppClock::release();
    app.reset();
}

void TestEmail::configure(bool on, const QStringList& recipients, int mask, const QString& reportTime, int reportDay)
{
    // One lock covers all the fields, so a running thread cannot pick up a half-written
    // configuration. Login and encryption are switched off here, so a test that needs a login has
    // to set it after this call.
    QWriteLocker l(&EmailConfigInfo.lock);
    EmailConfigInfo.Emailflag = on;
    EmailConfigInfo.Emailauthflag = false;
    EmailConfigInfo.Emailsecureflag = false;
    EmailConfigInfo.SenderName = QStringLiteral("UPS room");
    EmailConfigInfo.SenderAdr = QStringLiteral("ups@example.org");
    EmailConfigInfo.ServerHostaddr = QStringLiteral("127.0.0.1");
    // The port is that of the server running now; restartServer() writes it again when it replaces
    // the server.
    EmailConfigInfo.ServerHostPort = server->port();
    EmailConfigInfo.recipients = recipients;
    EmailConfigInfo.EventFlag = mask;
    EmailConfigInfo.DataTime = reportTime;
    EmailConfigInfo.ReportDay = reportDay;
}

// ------------------------------------------------------ test mail, login

void TestEmail::testMailWithLogin_data()
{
    QTest::addColumn<bool>("startTls");
    QTest::addColumn<QStringList>("session"); // the server's log up to the mail
    QTest::addColumn<int>("unencrypted");     // trace rows saying the password went unencrypted

    // After STARTTLS the client has to say EHLO again inside the encrypted session, and the login
    // must come only then.
    QTest::newRow("server offers STARTTLS")
        << true << QStringList{"plain EHLO", "plain STARTTLS", "tls EHLO", "tls AUTH", "tls MAIL"} << 0;
    QTest::newRow("server offers no STARTTLS") << false << QStringList{"plain EHLO", "plain AUTH", "plain MAIL"} << 1;
}

void TestEmail::testMailWithLogin()
{
    QFETCH(bool, startTls);
    QFETCH(QStringList, session);
    QFETCH(int, unencrypted);

    QTemporaryDir certDir;
    QString cert;
    QString key;
    QVERIFY(SmtpPeer::makeCertificate(certDir.path(), QStringLiteral("server"), &cert, &key));
    // The test's own authority joins the default trust store, which the
    // client checks the certificate against.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(cert);
    QSslConfiguration::setDefaultConfiguration(config);

    // The store has to exist before the tick, since the trace rows checked at the end are written
    // during it.
    QVERIFY(DebugStore::create());
    // With mask 0 and no report time or day, the test mail is the only mail that can go out.
    configure(true, {QStringLiteral("a@example.org")}, 0, QString(), 0);
    QStringList options{QStringLiteral("--auth"), QStringLiteral("ups:s3cret")};
    if (startTls)
        options << QStringLiteral("--starttls") << QStringLiteral("--cert") << cert << QStringLiteral("--key") << key;
    restartServer(options);
    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailauthflag = true;
        EmailConfigInfo.SenderUsername = QStringLiteral("ups");
        EmailConfigInfo.SenderPassword = QStringLiteral("s3cret");
    }
    // What the e-mail page's "Test" does: a test mail to the sender.
    sSend_Test_Email(QStringLiteral("ups@example.org"));

    email thread;
    thread.threadTimer();

    const QList<QJsonObject> mails = server->mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(jsonStrings(mails.first().value("rcpt_tos")), QStringList{"ups@example.org"});
    QCOMPARE(mails.first().value("subject").toString(), QStringLiteral("Vantrel-II:Test e-mail"));
    QStringList seen = server->session();
    // Keeps the log up to and including the first MAIL line: with "tls MAIL" at index 4, the first
    // five entries remain. If no mail was begun, indexOf() gives -1, the list becomes empty and
    // the comparison fails.
    seen = seen.mid(0, seen.indexOf(QRegularExpression(QStringLiteral("^\\w+ MAIL$"))) + 1);
    QCOMPARE(seen, session);

    QStringList rows;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("sms")))
        if (row.text.contains(QStringLiteral("unencrypted")))
            rows << row.text;
    QCOMPARE(rows.size(), unencrypted);
    // The warning about an unencrypted login must not itself carry the password into the trace.
    for (const QString& row : rows)
        QVERIFY2(!row.contains(QStringLiteral("s3cret")) && !row.contains(QStringLiteral("czNjcmV0")), qPrintable(row));
}

// ---------------------------------------------------------------- mail pass

void TestEmail::mailPass_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QStringList>("expectedSubjects");
    QTest::addColumn<QList<QStringList>>("expectedRecipients");
    QTest::addColumn<int>("leftInQueue");

    const QStringList both{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")};
    const QString fault = QStringLiteral("Vantrel-II:Utility supply fault");
    const QString normal = QStringLiteral("Vantrel-II:Utility supply normal");
    // Both addresses are expected on one mail, not one mail for each recipient.
    QTest::newRow("selected event to every recipient")
        << QList<int>{15} << utilityMask << both << QStringList{fault} << QList<QStringList>{both} << 0;
    // An event the mask does not select still leaves the queue, so it cannot go out later when the
    // mask changes.
    QTest::newRow("mask bit off: dropped") << QList<int>{15} << 0 << both << QStringList{} << QList<QStringList>{} << 0;
    // The mask holds only bit 7, which covers codes 14 and 15, yet codes 64 and 73 are expected to
    // be mailed as well. All five go out in a single tick.
    QTest::newRow("five selected events in queue order")
        << QList<int>{15, 14, 15, EventCode::BatteryTestCommand, EventCode::UpsConnected} << utilityMask << both
        << QStringList{fault, normal, fault, "Vantrel-II:Event 64", "Vantrel-II:Event 73"}
        << QList<QStringList>{both, both, both, both, both} << 0;
    // Codes 2 and 5 belong to bits 1 and 2, which are off. They must neither be mailed nor keep 15
    // from being reached in the same tick.
    QTest::newRow("unselected events around a selected one")
        << QList<int>{2, 15, 5} << utilityMask << both << QStringList{fault} << QList<QStringList>{both} << 0;
    // The test mail passes the mask and goes to the address given with the test, not to the
    // configured recipients.
    QTest::newRow("test mail while the mask selects nothing")
        << QList<int>{EventCode::TestEmail} << 0 << both << QStringList{"Vantrel-II:Test e-mail"}
        << QList<QStringList>{{"test@example.org"}} << 0;
    // Three events are queued and one tick runs, so two are left.
    QTest::newRow("no recipients: one selected event dropped per tick")
        << QList<int>{15, 15, 15} << utilityMask << QStringList{} << QStringList{} << QList<QStringList>{} << 2;
    // A code past the end of the text table must not break the pass: the mail goes out with the
    // bare prefix as its subject, although the mask is 0.
    QTest::newRow("event code outside the text table")
        << QList<int>{EventCode::Count + 3} << 0 << both << QStringList{"Vantrel-II:"} << QList<QStringList>{both} << 0;
}

void TestEmail::mailPass()
{
    QFETCH(QList<int>, codes);
    QFETCH(int, mask);
    QFETCH(QStringList, recipients);
    QFETCH(QStringList, expectedSubjects);
    QFETCH(QList<QStringList>, expectedRecipients);
    QFETCH(int, leftInQueue);

    configure(true, recipients, mask, QString(), 20);
    sSend_Test_Email(QStringLiteral("test@example.org")); // sets the test address and queues a test mail
    {
        // Removes the test mail just queued and keeps the test address, so that the tick sees only
        // the codes of this row.
        QWriteLocker l(&AlarmMaillock);
        AlarmInfoMailQueue.clear();
    }
    queueEvents(codes);

    email thread;
    thread.threadTimer();

    QCOMPARE(mailQueueLength(), leftInQueue);
    QCOMPARE(subjects(*server), expectedSubjects);
    const QList<QJsonObject> mails = server->mails();
    // The index into expectedRecipients stays in range because the subjects were compared first,
    // and a failed QCOMPARE leaves the function.
    for (int i = 0; i < mails.size(); ++i) {
        QCOMPARE(jsonStrings(mails.at(i).value("rcpt_tos")), expectedRecipients.at(i));
        QCOMPARE(mails.at(i).value("from_name").toString(), QStringLiteral("UPS room"));
    }
    // One connection is expected for each mail, and none at all when nothing is to be sent.
    QCOMPARE(server->connections(), int(expectedSubjects.size()));
    if (!mails.isEmpty()) {
        // The body repeats the event text without the subject prefix: "Vantrel-II:Utility supply
        // fault" gives "Utility supply fault". For the code outside the table this is empty, and
        // the body ends after "Log Event:".
        QString event = expectedSubjects.first().mid(QStringLiteral("Vantrel-II:").size());
        QCOMPARE(mails.first().value("html").toString().trimmed(),
                 QStringLiteral("Time:2026-01-05 09:03:07<br/>Log Event:") + event);
    }
}

// Events that arrive while mail is off are discarded, not saved up: after switching on, only the
// event queued since then is mailed.
void TestEmail::emailOffEmptiesTheQueue()
{
    configure(false, {QStringLiteral("a@example.org")}, utilityMask, QString(), 20);
    queueEvents({15, 14});
    email thread;
    thread.threadTimer();
    QCOMPARE(mailQueueLength(), 0);
    QCOMPARE(server->connections(), 0);

    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
    }
    queueEvents({14});
    AppClock::advance(1000);
    thread.threadTimer();
    QCOMPARE(subjects(*server), QStringList{QStringLiteral("Vantrel-II:Utility supply normal")});
}

// ------------------------------------------------------------------ reports

void TestEmail::dailyReport_data()
{
    QTest::addColumn<QString>("reportTime");
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<int>("reports");

    // None of these ticks falls exactly on 08:30:00. The report is due at the tick that finds the
    // time passed since the tick before, here the one at 08:30:00.500.
    const Ticks onTime{at(5, 8, 29, 59, 500), at(5, 8, 30, 0, 500), at(5, 8, 30, 1, 500)};
    QTest::newRow("tick on the report second") << QStringLiteral("08:30:00") << onTime << 1;
    QTest::newRow("report time without seconds") << QStringLiteral("08:30") << onTime << 1;
    QTest::newRow("tick landing exactly on the time")
        << QStringLiteral("08:30:00") << Ticks{at(5, 8, 29, 59), at(5, 8, 30, 0), at(5, 8, 30, 1)} << 1;
    // The tick comes six seconds late, but 08:30:00 lies between it and the one before, so the
    // report still goes out. The tick at 08:30:07 must not send it again.
    QTest::newRow("late tick after a busy second")
        << QStringLiteral("08:30:00") << Ticks{at(5, 8, 29, 58), at(5, 8, 30, 6), at(5, 8, 30, 7)} << 1;
    // The first tick is already past the time and has no earlier tick to compare with, so that
    // day's report is not made up for.
    QTest::newRow("started after the report time")
        << QStringLiteral("08:30:00") << Ticks{at(5, 8, 30, 1), at(5, 8, 30, 2)} << 0;
    QTest::newRow("once a day, two days")
        << QStringLiteral("08:30:00")
        << Ticks{at(5, 8, 29, 59), at(5, 8, 30, 0), at(5, 23, 0, 0), at(6, 8, 29, 59), at(6, 8, 30, 0)} << 2;
    // The two ticks lie on different dates, so comparing times of day alone would miss the passage
    // from 23:59:59.700 to 00:00:00.700.
    QTest::newRow("report at midnight") << QStringLiteral("00:00:00")
                                        << Ticks{at(5, 23, 59, 59, 700), at(6, 0, 0, 0, 700)} << 1;
    QTest::newRow("empty report time") << QString() << onTime << 0;
    // An empty or unreadable time switches the daily report off.
    QTest::newRow("unreadable report time") << QStringLiteral("half past eight") << onTime << 0;
}

void TestEmail::dailyReport()
{
    QFETCH(QString, reportTime);
    QFETCH(Ticks, ticks);
    QFETCH(int, reports);

    // Mask 0 and report day 0, which no month has, keep event mails and the monthly report out of
    // the count.
    configure(true, {QStringLiteral("a@example.org")}, 0, reportTime, 0);
    // One object serves all the ticks of a row, because what it remembers of the earlier ticks
    // decides whether a report is due.
    email thread;
    for (const QDateTime& t : ticks) {
        AppClock::pin(t);
        thread.threadTimer();
    }
    QCOMPARE(subjects(*server), QStringList(reports, QStringLiteral("UPS Report")));
    for (const QJsonObject& mail : server->mails()) {
        const QJsonArray attachments = mail.value("attachments").toArray();
        QCOMPARE(attachments.size(), 1);
        // The prefix stops before the last digit of the day, so it fits the files of both the 5th
        // and the 6th.
        QVERIFY(attachments.at(0).toObject().value("filename").toString().startsWith("SphUPSAnalog2026010"));
    }
}

void TestEmail::monthlyReport_data()
{
    QTest::addColumn<int>("reportDay");
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<int>("restartBefore"); // index of the tick before which the program restarts; -1 none
    QTest::addColumn<int>("reports");

    // The report is due at the second tick, midnight on the 20th. The later ticks check that noon
    // on the same day and the start of the 21st bring no other.
    const Ticks through{at(19, 23, 59, 59), at(20, 0, 0, 0), at(20, 12, 0, 0), at(21, 0, 0, 0), at(21, 0, 0, 1)};
    QTest::newRow("running through the report day") << 20 << through << -1 << 1;
    // The restart comes before the noon tick on the 20th. A new object does not know of the report
    // sent at midnight, so a second one is expected.
    QTest::newRow("restart on the report day") << 20 << through << 2 << 2;
    // Unlike the daily report, the monthly one is sent at the first tick when the program starts
    // during the report day.
    QTest::newRow("started on the report day") << 20 << Ticks{at(20, 15, 0, 0), at(20, 15, 0, 1)} << -1 << 1;
    // November has no 31st, and the report is not moved to the 30th or to 1 December.
    QTest::newRow("report day beyond the month")
        << 31 << Ticks{at(30, 23, 59, 59, 0, 11), at(1, 0, 0, 0, 0, 12)} << -1 << 0;
}

void TestEmail::monthlyReport()
{
    QFETCH(int, reportDay);
    QFETCH(Ticks, ticks);
    QFETCH(int, restartBefore);
    QFETCH(int, reports);

    configure(true, {QStringLiteral("a@example.org")}, 0, QString(), reportDay);
    auto thread = std::make_unique<email>();
    for (int i = 0; i < ticks.size(); ++i) {
        // Replacing the object stands for a program restart: whatever it held in memory is lost.
        // An index of -1 never matches.
        if (i == restartBefore)
            thread = std::make_unique<email>();
        AppClock::pin(ticks.at(i));
        thread->threadTimer();
    }
    QCOMPARE(subjects(*server), QStringList(reports, QStringLiteral("UPS Report")));
    for (const QJsonObject& mail : server->mails()) {
        const QJsonArray attachments = mail.value("attachments").toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments.at(0).toObject().value("filename").toString(), QStringLiteral("SphUPSAlarm202601.csv"));
        // No event was logged in this test, so the attachment holds just the heading line.
        QCOMPARE(attachments.at(0).toObject().value("text").toString(), QStringLiteral("Date/Time,Event\n"));
    }
}

// ------------------------------------------------------ what the user sees

// A failed Test showed nothing, and a mail held back or failed was only in
// the trace, which is pruned within 100 s.
void TestEmail::userIsTold_data()
{
    QTest::addColumn<bool>("elsewhere"); // the server on a non-loopback address of this machine
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("testAnswer"); // what the answer to Test says; empty: no test
    QTest::addColumn<bool>("testSent");
    QTest::addColumn<int>("withheldNotices");

    const QList<int> test{EventCode::TestEmail};
    const QList<int> twoFailures{EventCode::SinglePhaseUtilityFail, EventCode::SinglePhaseUtilityFail};
    QTest::newRow("test mail sent") << false << false << true << test << "The test mail was sent to ups@example.org."
                                    << true << 0;
    QTest::newRow("test mail, no server")
        << false << false << false << test << "The test mail could not be sent to ups@example.org: connection" << false
        << 0;
    // A login without STARTTLS is refused here because the server is not on loopback;
    // testMailWithLogin() expects the same login to go through on 127.0.0.1.
    QTest::newRow("test mail, login to a server elsewhere without STARTTLS")
        << true << true << true << test << "offers no encryption (STARTTLS), so the password was not sent" << false
        << 0;
    QTest::newRow("two alarm mails held back for their login: one notice a run")
        << true << true << true << twoFailures << "" << false << 1;
}

void TestEmail::userIsTold()
{
    QFETCH(bool, elsewhere);
    QFETCH(bool, login);
    QFETCH(bool, serverUp);
    QFETCH(QList<int>, events);
    QFETCH(QString, testAnswer);
    QFETCH(bool, testSent);
    QFETCH(int, withheldNotices);

    QString host = QStringLiteral("127.0.0.1");
    if (elsewhere) {
        host = SmtpPeer::nonLoopbackAddress();
        // Ends only this data row; the rows that use loopback still run.
        if (host.isEmpty())
            QSKIP("this machine has no interface address other than loopback");
    }
    // 1 << 7 selects codes 14 and 15, the same as utilityMask.
    configure(true, {QStringLiteral("a@example.org")}, 1 << 7, QString(), 0);
    QStringList options{QStringLiteral("--host"), host};
    if (login)
        options << QStringLiteral("--auth") << QStringLiteral("ups:s3cret");
    restartServer(options);
    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo.ServerHostaddr = host;
        EmailConfigInfo.Emailauthflag = login;
        EmailConfigInfo.SenderUsername = QStringLiteral("ups");
        EmailConfigInfo.SenderPassword = QStringLiteral("s3cret");
    }
    // Stopped only after it has started, so the configured port is one that was in use a moment
    // ago and connecting to it fails.
    if (!serverUp)
        server->stop();
    // The object is shared by the whole process and remembers that the notice was given. Without
    // this reset an earlier row could swallow the notice counted here.
    NotifyOutcome::instance()->forgetLoginWithheldTold();
    // The spies have to be in place before the tick, since they record only signals sent after
    // they are attached.
    QSignalSpy tested(NotifyOutcome::instance(), &NotifyOutcome::testMailDone);
    QSignalSpy withheld(NotifyOutcome::instance(), &NotifyOutcome::loginWithheld);

    for (int code : events) {
        if (code == EventCode::TestEmail)
            sSend_Test_Email(QStringLiteral("ups@example.org"));
        else
            queueEvents({code});
    }
    email thread;
    thread.threadTimer();
    // The second try of a mail held back tells no one again.
    AppClock::advance(email::RetryDelaysMs[0]);
    thread.threadTimer();

    if (testAnswer.isEmpty()) {
        QCOMPARE(tested.count(), 0);
    } else {
        QCOMPARE(tested.count(), 1);
        QCOMPARE(tested.first().at(0).toBool(), testSent);
        const QString said = tested.first().at(1).toString();
        QVERIFY2(said.contains(testAnswer), qPrintable(said));
        // A test is answered once and not tried again behind the user's back.
        QCOMPARE(thread.pendingRetries(), 0);
    }
    QCOMPARE(withheld.count(), withheldNotices);
    if (withheldNotices > 0) {
        // The notice has to name both the server and the setting concerned, so that the user can
        // act on it.
        const QString said = withheld.first().at(0).toString();
        QVERIFY2(said.contains(host) && said.contains(QStringLiteral("Use a Secure Password Authentication")),
                 qPrintable(said));
    }
    if (serverUp)
        QCOMPARE(server->mails().size(), testSent ? 1 : 0);
}

// ------------------------------------------------------------------ retries

void TestEmail::restartServer(const QStringList& options)
{
    // The new server has its own port, which is written to the settings below. Calling this after
    // configure() is therefore enough to direct the mails to it.
    server = std::make_unique<SmtpPeer>();
    QString error;
    QVERIFY2(server->start(options, &error), qPrintable(error));
    QWriteLocker l(&EmailConfigInfo.lock);
    EmailConfigInfo.ServerHostPort = server->port();
}

void TestEmail::retries_data()
{
    // In the steps below the seconds count from the previous step, while connections and mails are
    // running totals. {0, 1, 0}, {59, 1, 0}, {1, 2, 1} means a failed try at once, nothing after
    // 59 s, and a second try that delivers at 60 s.
    QTest::addColumn<QStringList>("options");
    // One tick per step after moving the clock on: {seconds, connections so far, mails so far}.
    QTest::addColumn<QList<QList<int>>>("steps");
    QTest::addColumn<QList<QStringList>>("delivered"); // recipients of each mail the server took
    QTest::addColumn<int>("traced");                   // trace rows of failures

    const QString a = QStringLiteral("a@example.org");
    const QString b = QStringLiteral("b@example.org");
    const QString c = QStringLiteral("c@example.org");
    // Bug: a mail that failed was lost.
    QTest::newRow("first DATA answered 451: sent again a minute later")
        << QStringList{"--temp-fail", "DATA"} << QList<QList<int>>{{0, 1, 0}, {59, 1, 0}, {1, 2, 1}, {600, 2, 1}}
        << QList<QStringList>{{a, b, c}} << 1;
    QTest::newRow("first MAIL FROM answered 451")
        << QStringList{"--temp-fail", "MAIL"} << QList<QList<int>>{{0, 1, 0}, {60, 2, 1}}
        << QList<QStringList>{{a, b, c}} << 1;
    // The retry carries only the address that was put off. Sending to all three again would give b
    // and c the mail twice.
    QTest::newRow("recipient refused for the moment: the others at once, it a minute later")
        << QStringList{"--temp-fail", "RCPT"} << QList<QList<int>>{{0, 1, 1}, {60, 2, 2}, {600, 2, 2}}
        << QList<QStringList>{{b, c}, {a}} << 1;
    // A permanent refusal is traced once and leaves nothing to retry, so ten minutes later there
    // is still one connection.
    QTest::newRow("one of three refused for good: the others get it, no try again")
        << QStringList{"--refuse-rcpt", b} << QList<QList<int>>{{0, 1, 1}, {600, 1, 1}} << QList<QStringList>{{a, c}}
        << 1;
    // Both kinds of failure in one mail: the retry goes to a and c, without the address refused
    // for good.
    QTest::newRow("one of three refused for good, first DATA answered 451")
        << QStringList{"--refuse-rcpt", b, "--temp-fail", "DATA"} << QList<QList<int>>{{0, 1, 0}, {60, 2, 1}}
        << QList<QStringList>{{a, c}} << 2;
    // Each delay runs from the try before it: 59 + 1 = 60 s, then 179 + 1 = 180 s, then 359 + 1 =
    // 360 s. After the fourth connection two more hours bring no fifth.
    QTest::newRow("failing every time: tries after 1, 3 and 6 minutes, then given up")
        << QStringList{"--temp-fail", "MAIL:99"}
        << QList<QList<int>>{{0, 1, 0},   {59, 1, 0}, {1, 2, 0},    {179, 2, 0}, {1, 3, 0},
                             {359, 3, 0}, {1, 4, 0},  {3600, 4, 0}, {3600, 4, 0}}
        << QList<QStringList>{} << 5;
}

void TestEmail::retries()
{
    QFETCH(QStringList, options);
    QFETCH(QList<QList<int>>, steps);
    QFETCH(QList<QStringList>, delivered);
    QFETCH(int, traced);

    QVERIFY(DebugStore::create());
    configure(true, {QStringLiteral("a@example.org"), QStringLiteral("b@example.org"), QStringLiteral("c@example.org")},
              utilityMask, QString(), 0);
    restartServer(options);
    queueEvents({15});

    email thread;
    // The trace keeps 100 s only: rows are gathered after every tick.
    QSet<QString> traces;
    for (const QList<int>& step : steps) {
        AppClock::advance(qint64(step.at(0)) * 1000);
        thread.threadTimer();
        QCOMPARE(server->connections(), step.at(1));
        QCOMPARE(int(server->mails().size()), step.at(2));
        // The row id is part of the key, so a row read again after a later tick counts once, while
        // two failures with the same text count as two.
        for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("sms")))
            if (row.text.startsWith(QStringLiteral("E-mail")))
                traces.insert(QString::number(row.id) + QLatin1Char(' ') + row.text);
    }
    const QList<QJsonObject> mails = server->mails();
    QCOMPARE(int(mails.size()), int(delivered.size()));
    for (int i = 0; i < mails.size(); ++i) {
        QCOMPARE(jsonStrings(mails.at(i).value("rcpt_tos")), delivered.at(i));
        QCOMPARE(mails.at(i).value("subject").toString(), QStringLiteral("Vantrel-II:Utility supply fault"));
    }
    // By the last step each mail has either been delivered or given up, so nothing may still be
    // waiting.
    QCOMPARE(thread.pendingRetries(), 0);
    QVERIFY2(traces.size() == traced, qPrintable(QStringList(traces.values()).join(QLatin1Char('\n'))));
}

// Retries waiting when mail is switched off are dropped at the next tick, and switching mail on
// again does not bring them back.
void TestEmail::switchingOffDropsRetries()
{
    configure(true, {QStringLiteral("a@example.org")}, utilityMask, QString(), 0);
    restartServer({QStringLiteral("--temp-fail"), QStringLiteral("DATA")});
    queueEvents({15});
    email thread;
    thread.threadTimer();
    QCOMPARE(thread.pendingRetries(), 1);
    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = false;
    }
    AppClock::advance(1000);
    thread.threadTimer();
    QCOMPARE(thread.pendingRetries(), 0);
    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
    }
    // Ten minutes is well past the first retry delay of one minute, so a retry that had survived
    // would show as a second connection.
    AppClock::advance(600 * 1000);
    thread.threadTimer();
    QCOMPARE(server->connections(), 1);
    QCOMPARE(server->mails().size(), 0);
}

// ------------------------------------------------------------------- thread

void TestEmail::threadStartsAndStops()
{
    configure(true, {QStringLiteral("a@example.org")}, utilityMask, QString(), 20);
    email thread;
    thread.start();
    queueEvents({15});
    QTRY_COMPARE_WITH_TIMEOUT(server->mails().size(), 1, 30000);
    // The thread has to have ended before the object goes out of scope, because destroying a
    // QThread that is still running aborts the program.
    thread.exit(0);
    QVERIFY(thread.wait(30000));
    QCOMPARE(subjects(*server), QStringList{QStringLiteral("Vantrel-II:Utility supply fault")});
}

void TestEmail::sleepingThreadMailsAQueuedEvent()
{
    // On the real clock a thread with nothing to do sleeps for up to a
    // minute; the producer's wake brings each event at once, and exit() ends
    // the sleep.
    AppClock::release();
    configure(true, {QStringLiteral("a@example.org")}, utilityMask, QString(), 20);
    email thread;
    thread.start();
    queueEvents({15});
    // The limit of 10 s is well below the minute the thread may sleep, so a mail arriving within
    // it shows that the thread was woken.
    QTRY_COMPARE_WITH_TIMEOUT(server->mails().size(), 1, 10000);
    // Gives the thread time to go back to sleep, so that the second event has to wake it as well.
    QTest::qWait(200);
    queueEvents({14});
    QTRY_COMPARE_WITH_TIMEOUT(server->mails().size(), 2, 10000);
    QCOMPARE(subjects(*server), (QStringList{QStringLiteral("Vantrel-II:Utility supply fault"),
                                             QStringLiteral("Vantrel-II:Utility supply normal")}));
    thread.exit(0);
    QVERIFY(thread.wait(30000));
}

void TestEmail::threadSendsTheDailyReportAtItsTime()
{
    // Two seconds before the report time. The report day is the 20th and the date the 5th, so no
    // monthly report can mix in.
    AppClock::pin(at(5, 8, 29, 58));
    configure(true, {QStringLiteral("a@example.org")}, utilityMask, QStringLiteral("08:30:00"), 20);
    email thread;
    thread.start();
    // Its first mail shows that the thread has ticked before the report time.
    queueEvents({15});
    QTRY_COMPARE_WITH_TIMEOUT(server->mails().size(), 1, 10000);
    // At 08:29:59 the report is not yet due, and the count has to stay at one.
    AppClock::advance(1000);
    QTest::qWait(200);
    QCOMPARE(server->mails().size(), 1);
    // This step reaches 08:30:00, and the second mail must be the report.
    AppClock::advance(1000);
    QTRY_COMPARE_WITH_TIMEOUT(server->mails().size(), 2, 10000);
    QCOMPARE(subjects(*server).last(), QStringLiteral("UPS Report"));
    // A minute past the time the thread must not send the report again.
    AppClock::advance(60 * 1000);
    QTest::qWait(200);
    QCOMPARE(server->mails().size(), 2);
    thread.exit(0);
    QVERIFY(thread.wait(30000));
}

QTEST_GUILESS_MAIN(TestEmail)
#include "test_email.moc"
