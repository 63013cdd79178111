// From the UPS to the mailbox: the UPS simulator on a pseudo-terminal
// reports a mains failure, the link turns it into an event, and the e-mail
// thread mails it through a real SMTP server on 127.0.0.1.

#include "comm/serial.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "linkprobe.h"
#include "notify/email.h"
#include "test_smtppeer.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

// Carries one simulated mains failure from the UPS simulator to the mail server and checks what
// arrives. init() starts both peers, fills the shared globals and pins the clock. The test then
// calls threadTimer() on the link and on the mailer by hand, so the two take turns in a known
// order. Com_Set names the simulator's port, EmailConfigInfo holds the server, recipients and
// mask, and AlarmInfoMailQueue passes events from link to mailer. The data rows differ in the mask
// alone: one expects a mail, the other none.
class TestEmailUps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainsFailureMailsEveryRecipient_data();
    void mainsFailureMailsEveryRecipient();

private:
    std::unique_ptr<TestAppDir> app;
    UpsSimClient sim;
    std::unique_ptr<SmtpPeer> server;
};

void TestEmailUps::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(app->isValid());
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    server = std::make_unique<SmtpPeer>();
    QVERIFY2(server->start({}, &error), qPrintable(error));
    QVERIFY(DebugStore::create());
    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.ComName = sim.portName();
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    event_log.clear();
    // Every code below Count gets a text, so event_log can be indexed by any of them; the fault
    // then gets a wording the mail can be checked for.
    for (int i = 0; i < EventCode::Count; ++i)
        event_log.append(QStringLiteral("Event %1").arg(i));
    event_log[EventCode::SinglePhaseUtilityFail] = QStringLiteral("Utility supply fault");
    AppClock::pin(QDateTime(QDate(2026, 1, 5), QTime(9, 3, 7)));
}

void TestEmailUps::cleanup()
{
    DebugStore::remove();
    server.reset();
    sim.stop();
    AppClock::release();
    app.reset();
}

void TestEmailUps::mainsFailureMailsEveryRecipient_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mails");

    // The mask bit is the code divided by two: 15 / 2 = 7, so the mask is 1 << 7 = 128.
    QTest::newRow("event 15 in the mask") << (1 << (EventCode::SinglePhaseUtilityFail / 2)) << 1;
    // All bits except bit 7 are set, so a mail here would mean that another bit had selected the
    // event.
    QTest::newRow("event 15 not in the mask") << ~(1 << (EventCode::SinglePhaseUtilityFail / 2)) << 0;
}

void TestEmailUps::mainsFailureMailsEveryRecipient()
{
    QFETCH(int, mask);
    QFETCH(int, mails);

    const QStringList recipients{QStringLiteral("admin@example.org"), QStringLiteral("night-shift@example.org"),
                                 QStringLiteral("facilities@example.org")};
    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
        EmailConfigInfo.SenderName = QStringLiteral("UPS room");
        EmailConfigInfo.SenderAdr = QStringLiteral("ups@example.org");
        EmailConfigInfo.ServerHostaddr = QStringLiteral("127.0.0.1");
        EmailConfigInfo.ServerHostPort = server->port();
        EmailConfigInfo.recipients = recipients;
        EmailConfigInfo.EventFlag = mask;
        EmailConfigInfo.ReportDay = 20;
    }

    serial link;
    LinkProbe::startLink(link);
    QVERIFY(LinkProbe::transportOpen(link));
    email mailer;
    for (int i = 0; i < 3; ++i) // Q1, F, I: the link comes up
        link.threadTimer();
    {
        // The connection notice is mailed by every mask; this test is about the fault.
        QWriteLocker l(&AlarmMaillock);
        AlarmInfoMailQueue.clear();
    }
    // The queue was just emptied, so this round must not even connect; whatever the server
    // receives later belongs to the fault.
    mailer.threadTimer();
    QCOMPARE(server->connections(), 0);

    QVERIFY(sim.command(QStringLiteral("bit 7 1"))); // utility fail
    link.threadTimer();
    AppClock::advance(1000);
    mailer.threadTimer();

    const QList<QJsonObject> received = server->mails();
    QCOMPARE(received.size(), mails);
    {
        // Checked for both rows: an event the mask leaves out is taken off the queue too, not kept
        // for later.
        QReadLocker l(&AlarmMaillock);
        QVERIFY(AlarmInfoMailQueue.isEmpty());
    }
    // Without a mail the list is empty, and first() needs at least one element.
    if (mails == 0)
        return;
    const QJsonObject mail = received.first();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("Vantrel-II:Utility supply fault"));
    QStringList rcpts;
    for (const QJsonValue& v : mail.value("rcpt_tos").toArray())
        rcpts.append(v.toString());
    // One mail carries all three addresses, in the order they were configured.
    QCOMPARE(rcpts, recipients);
    QVERIFY(mail.value("html").toString().contains(QStringLiteral("Log Event:Utility supply fault")));
}

QTEST_GUILESS_MAIN(TestEmailUps)
#include "test_email_ups.moc"
