// The test buttons of the e-mail and SMS pages against real peers: the
// SMTP server of tools/smtpserver and the modem simulator of tools/modemsim,
// driven through the e-mail thread's and the modem thread's own ticks.
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "notify/email.h"
#include "notify/sms_thread.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/smssetdlg.h"

#include "notify/test_sms_modem.h"
#include "notify/test_smtppeer.h"
#include "notifytestutil.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QWriteLocker>

namespace {

// The SMS test depends on this moment twice: the sent text must begin with "2026-03-10 10:00:00",
// and smsLogRows() opens the log file whose name ends in 202603. Moving it to another month means
// changing both.
const QDateTime startMoment(QDate(2026, 3, 10), QTime(10, 0, 0));

// Gives each code from 0 up to EventCode::Count a distinct filler such as "Event 5", then
// overwrites the two test events. A message sent with the wrong code therefore shows a filler
// instead of the expected wording.
QStringList eventTexts()
{
    QStringList texts;
    for (int i = 0; i < EventCode::Count; ++i)
        texts.append(QStringLiteral("Event %1").arg(i));
    texts[EventCode::TestSms] = QStringLiteral("Test SMS");
    texts[EventCode::TestEmail] = QStringLiteral("Test e-mail");
    return texts;
}

// Turns each log row into "user|event|flag", in insertion order through rowid. A failed query
// leaves the list empty, so the caller's comparison with one expected row fails.
QStringList smsLogRows()
{
    QStringList rows;
    const QString file = QStringLiteral("%1/sms_log_s202603.db").arg(path.alarmLogDir);
    Sql::withDatabase(QStringLiteral("test_notifysends"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select user,event,flag from sms order by rowid")))
            return false;
        while (q.next())
            rows.append(
                QStringLiteral("%1|%2|%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt()));
        return true;
    });
    return rows;
}

} // namespace

class TestNotifySends : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emailTestReachesTheServer_data();
    void emailTestReachesTheServer();
    void smsSendReachesTheModem();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestNotifySends::init()
{
    // Qt prints a warning when a slot named in the on_object_signal style finds no match. This
    // turns such a warning into a failure, and it is set in init() because Qt Test drops the
    // setting after each test function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    QVERIFY(QDir().mkpath(path.analogLogDir));
    QVERIFY(QDir().mkpath(path.alarmLogDir));
    QVERIFY(DebugStore::create());
    event_log = eventTexts();
    language = LangEnglish;
    {
        // The block limits the write lock to these two assignments. Comset_tmp below gets the same
        // mode and port name, so both settings objects agree before a page is built.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyS0");
    }
    Comset_tmp.DeviceComMode = ModeSinglePhaseSerial;
    Comset_tmp.ComName = QStringLiteral("/dev/ttyS0");
    AppClock::pin(startMoment);
}

// Runs after each data row, also after a failed check, so a pinned clock does not leak into the
// next row. The application directory object goes last, after the debug store has been removed.
void TestNotifySends::cleanup()
{
    AppClock::release();
    DebugStore::remove();
    app.reset();
}

void TestNotifySends::emailTestReachesTheServer_data()
{
    QTest::addColumn<bool>("login");

    QTest::newRow("no login") << false;
    QTest::newRow("login set in the login dialog") << true;
}

void TestNotifySends::emailTestReachesTheServer()
{
    QFETCH(bool, login);

    SmtpPeer server;
    QString error;
    QStringList options;
    // The peer's credentials have to equal the ones typed into the login dialog further down,
    // mailer and pa55.
    if (login)
        options << QStringLiteral("--auth") << QStringLiteral("mailer:pa55");
    QVERIFY2(server.start(options, &error), qPrintable(error));
    {
        // The stored port is 25, but the page is later given server.port(), so delivery relies on
        // the value typed there. The lock ends with this block, before the page and the thread's
        // tick run.
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
        EmailConfigInfo.ServerHostPort = 25;
        // Alarm recipients get no test mail: it goes to the sender alone.
        EmailConfigInfo.recipients = {QStringLiteral("ops@example.org")};
        EmailConfigInfo.ReportDay = 20;
    }

    BoxRecorder boxes;
    {
        // The page lives only in this block and is gone before the e-mail thread ticks. What the
        // thread sends must therefore have been handed over by the click on TestSend, not read
        // from live widgets.
        EmailDialog page(nullptr);
        page.findChild<QLineEdit*>(QStringLiteral("senderNameEdit"))->setText(QStringLiteral("Server room"));
        page.findChild<QLineEdit*>(QStringLiteral("sAddressEdit"))->setText(QStringLiteral("ups@example.org"));
        page.findChild<QLineEdit*>(QStringLiteral("serverAddrEdit"))->setText(QStringLiteral("127.0.0.1"));
        page.findChild<QLineEdit*>(QStringLiteral("serverPortEdit"))->setText(QString::number(server.port()));
        if (login) {
            page.findChild<QCheckBox*>(QStringLiteral("authcheckBox"))->click();
            // The first callback fills in and accepts the dialog; the second makes the click that
            // opens it.
            withNextDialog(
                [](QDialog* d) {
                    d->findChild<QLineEdit*>(QStringLiteral("AccountNameEdit"))->setText(QStringLiteral("mailer"));
                    d->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("pa55"));
                    d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
                },
                [&] { page.findChild<QPushButton*>(QStringLiteral("authSetbutton"))->click(); });
        }
        page.findChild<QPushButton*>(QStringLiteral("TestSend"))->click();
    }
    QVERIFY(boxes.seen.isEmpty());

    email thread;
    // The tick is called directly, with no event loop in between, and the server is asked for its
    // mails straight afterwards. The mail must be delivered by the time this call returns.
    thread.threadTimer();
    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    const QJsonObject mail = mails.first();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("Vantrel-II:Test e-mail"));
    QCOMPARE(mail.value("mail_from").toString(), QStringLiteral("ups@example.org"));
    QCOMPARE(mail.value("rcpt_tos").toArray().size(), 1);
    QCOMPARE(mail.value("rcpt_tos").toArray().first().toString(), QStringLiteral("ups@example.org"));
    QCOMPARE(mail.value("from_name").toString(), QStringLiteral("Server room"));
    const QStringList commands = server.commands();
    // Checks both directions: the login row needs an AUTH LOGIN command, and the row without login
    // fails if one was sent.
    QCOMPARE(commands.contains(QStringLiteral("AUTH LOGIN")), login);
}

void TestNotifySends::smsSendReachesTheModem()
{
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error), qPrintable(error));
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
        // The simulator's terminal is not in the page's list: the page
        // shows the stored name as it is, as for a USB modem.
        sms.SMScomName = modem.port();
        // Alarm recipients get no test SMS.
        sms.phoneList = {QStringLiteral("8613800000001")};
        sms.SMSlog_choose = 0xFF;
    }

    BoxRecorder boxes;
    {
        SMSSetDlg page(nullptr);
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("ComPort"))->currentText(), modem.port());
        page.findChild<QLineEdit*>(QStringLiteral("TestNumber"))->setText(QStringLiteral("8613900000009"));
        page.findChild<QPushButton*>(QStringLiteral("Sendbtn"))->click();
    }
    QVERIFY(boxes.seen.isEmpty());

    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    // One direct call has to carry the whole send, since the modem's messages and the log are read
    // right after it while the clock is still pinned.
    thread.tick();

    const QStringList sent = modem.sent();
    QCOMPARE(sent.size(), 1);
    // A sent line is split at spaces: field 0 is the number, and everything from field 2 on goes
    // to the decoder. Field 1 is not checked.
    QCOMPARE(sent.first().section(QLatin1Char(' '), 0, 0), QStringLiteral("8613900000009"));
    QString number;
    QString text;
    QVERIFY2(decodeWithGammu(sent.first().section(QLatin1Char(' '), 2), &number, &text, &error), qPrintable(error));
    // The number was typed without a plus sign, but the decoded message carries it in
    // international form with one.
    QCOMPARE(number, QStringLiteral("+8613900000009"));
    QCOMPARE(text, QStringLiteral("2026-03-10 10:00:00,Test SMS"));
    // Comparing the whole list also proves that the stored recipient 8613800000001 got no log row.
    QCOMPARE(smsLogRows(), QStringList{QStringLiteral("8613900000009|75|1")});
}

QTEST_MAIN(TestNotifySends)
#include "test_notifysends.moc"
