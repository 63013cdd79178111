// The mail client against a real SMTP server on 127.0.0.1: the conversation
// on the wire, the mail as a mail reader parses it, the report attachments,
// and every way the conversation stops early.

#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "notify/attachment.h"
#include "notify/smtp.h"
#include "test_smtppeer.h"
#include "testsupport.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTest>
#include <QTranslator>

#include <ctime>
#include <memory>

namespace {

const QString senderAddress = QStringLiteral("ups@example.org");
// The accented letter keeps this name from going into a mail header as it stands, so the tests
// that use it also cover the encoded form of the sender's name.
const QString senderTitle = QStringLiteral("Salle serveur \u00e9tage 2");

// A value that is missing or is no array comes back as an empty list, so a comparison with an
// empty list does not tell "no entry" from "no such key".
QStringList jsonStrings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out.append(e.toString());
    return out;
}

// Touches CR LF pairs only. A lone CR stays in the text, which is why lineEndsToLf() exists beside
// it.
QString crlfToLf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every line end, CR LF, CR or LF, as LF.
QString lineEndsToLf(QString text)
{
    // The pairs must go first. "a\r\nb\rc" becomes "a\nb\rc" and then "a\nb\nc"; with the steps
    // swapped, the pair would turn into two line ends.
    return crlfToLf(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Short waits, so that a server that never answers costs a test seconds,
// not the two minutes a user's client gives it.
const Smtp::Timeouts quickTimeouts{5000, 3000, 3000};

const QStringList threeRecipients{QStringLiteral("a@example.org"), QStringLiteral("b@example.org"),
                                  QStringLiteral("c@example.org")};

// Fills table `data` of an SQLite file with the rows given, all as texts.
void writeLogTable(const QString& file, const QString& createTable, const QList<QStringList>& rows,
                   bool integerLastColumn = false)
{
    // The lambda gives up at the first statement that fails, and its result comes back as `ok`.
    // The connection name is the one largeReportMail() uses too, so the two must not be open at
    // the same time.
    const bool ok = Sql::withDatabase(QStringLiteral("test_fill"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(createTable))
            return false;
        for (const QStringList& row : rows) {
            QStringList marks;
            for (int i = 0; i < row.size(); ++i)
                marks.append(QStringLiteral("?"));
            // One placeholder per value: a row of three gives "values(?,?,?)". The insert names no
            // columns, so a row needs as many values as the table has columns, in the table's
            // order.
            q.prepare(QStringLiteral("insert into data values(%1)").arg(marks.join(QLatin1Char(','))));
            for (int i = 0; i < row.size(); ++i) {
                if (integerLastColumn && i == row.size() - 1)
                    q.addBindValue(row.at(i).toInt());
                else
                    q.addBindValue(row.at(i));
            }
            if (!q.exec())
                return false;
        }
        return true;
    });
    // A failure here marks the test as failed but returns from this helper only; the calling test
    // goes on.
    QVERIFY2(ok, qPrintable(file));
}

// The index in the list is the event code, as the report looks it up. With the two texts set
// below, reportMail() expects code 15 to read "Utility supply fault" and 76 "Test e-mail", while
// 200 gets an empty text.
QStringList eventTexts()
{
    QStringList texts;
    for (int i = 0; i < EventCode::Count; ++i)
        texts.append(QStringLiteral("Event %1").arg(i));
    texts[EventCode::SinglePhaseUtilityFail] = QStringLiteral("Utility supply fault");
    texts[EventCode::TestEmail] = QStringLiteral("Test e-mail");
    return texts;
}

} // namespace

// Qt Test calls the private slots by itself: initTestCase() once, then each test, with init() and
// cleanup() around every data row. A slot ending in _data only fills the table for the test of the
// same name. Rows share the certificates and the process-wide settings, but each gets a fresh
// application directory and a newly pinned clock, so no row may count on files left by an earlier
// one.
class TestSmtp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void conversation_data();
    void conversation();
    void startTls_data();
    void startTls();
    void startTlsOffered_data();
    void startTlsOffered();
    void plainLoginAllowed_data();
    void plainLoginAllowed();
    void plainLoginAwayFromLoopback_data();
    void plainLoginAwayFromLoopback();
    void replyShapes_data();
    void replyShapes();
    void bodyOnTheWire_data();
    void bodyOnTheWire();
    void failures_data();
    void failures();
    void recipientRefusals_data();
    void recipientRefusals();
    void boundedReplies_data();
    void boundedReplies();
    void slowServer();
    void unsafeAddresses_data();
    void unsafeAddresses();
    void secondSendOnSameClient();
    void emptyRecipientList();
    void reportMail_data();
    void reportMail();
    void stoppedReportKeepsItsFile();
    void translatedReportHeader_data();
    void translatedReportHeader();
    void dateLine_data();
    void dateLine();
    void dateLineInLocalZone_data();
    void dateLineInLocalZone();
    void base64Wrapping_data();
    void base64Wrapping();
    void attachmentPart();
    void largeReportMail();

private:
    // The password matters only with `login`. The short timeouts are the default; a test whose
    // server is slow or whose mail is large passes Smtp::Timeouts{} instead.
    std::unique_ptr<Smtp> client(quint16 port, bool login, bool tls, const QString& password = QStringLiteral("s3cret"),
                                 const QString& from = senderAddress, const Smtp::Timeouts& timeouts = quickTimeouts);

    // Holds the certificate and key files that the paths below point to. It lives as long as the
    // test object, because servers started by later rows still read them.
    QTemporaryDir certDir;
    QString trustedCert, trustedKey, untrustedCert, untrustedKey;
    // Replaced in init() and dropped in cleanup(), so databases and reports written by one row are
    // gone before the next.
    std::unique_ptr<TestAppDir> app;
};

void TestSmtp::initTestCase()
{
    QVERIFY(certDir.isValid());
    QVERIFY(SmtpPeer::makeCertificate(certDir.path(), QStringLiteral("trusted"), &trustedCert, &trustedKey));
    // Made in the same way as the first pair but never added to the trust store, so the one
    // difference between the two is that this one fails verification.
    QVERIFY(SmtpPeer::makeCertificate(certDir.path(), QStringLiteral("untrusted"), &untrustedCert, &untrustedKey));
    QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend");
    // The test's own authority joins the default trust store; the client
    // itself only ever uses the defaults.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(trustedCert);
    // A socket takes over the default configuration when it is created, so this has to happen
    // before the first client connects. It holds for the whole process.
    QSslConfiguration::setDefaultConfiguration(config);
}

void TestSmtp::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(app->isValid());
    QDir().mkpath(path.analogLogDir);
    QDir().mkpath(path.alarmLogDir);
    // Event texts and language are globals that tests change, conversation() for one, so they are
    // set again before every row.
    event_log = eventTexts();
    language = LangEnglish;
    // Local time, Monday 5 January 2026, 09:03:07. The report names in the tests follow from it:
    // "20260105" in the name of the daily file and "202601" in the monthly one. Moving this date
    // means changing those names and the names of the databases the tests fill.
    AppClock::pin(QDateTime(QDate(2026, 1, 5), QTime(9, 3, 7)));
}

void TestSmtp::cleanup()
{
    // cleanup() runs after a failed or skipped row as well, so a pinned clock does not reach the
    // next test, not even the one dateLineInLocalZone() sets.
    AppClock::release();
    app.reset();
}

// Builds a client for a server on 127.0.0.1. The loopback address matters: there a login is
// allowed without TLS, so rows with a login and no certificate can deliver.
// plainLoginAwayFromLoopback() needs the opposite and builds its client itself.
std::unique_ptr<Smtp> TestSmtp::client(quint16 port, bool login, bool tls, const QString& password, const QString& from,
                                       const Smtp::Timeouts& timeouts)
{
    std::unique_ptr<Smtp> smtp;
    // Whether the client logs in is settled by the type it is constructed from: `auth` carries
    // user name and password, `noauth` has neither, and the password argument is then ignored.
    if (login) {
        auth a;
        a.SenderName = senderTitle;
        a.SenderAdr = from;
        a.ServerHostaddr = QStringLiteral("127.0.0.1");
        a.ServerHostPort = port;
        a.SenderUsername = QStringLiteral("ups");
        a.SenderPassword = password;
        a.Emailauthflag = true;
        a.Emailsecureflag = tls;
        smtp = std::make_unique<Smtp>(a);
        smtp->setTimeouts(timeouts);
        return smtp;
    }
    noauth n;
    n.SenderName = senderTitle;
    n.SenderAdr = from;
    n.ServerHostaddr = QStringLiteral("127.0.0.1");
    n.ServerHostPort = port;
    n.Emailauthflag = false;
    n.Emailsecureflag = tls;
    smtp = std::make_unique<Smtp>(n);
    smtp->setTimeouts(timeouts);
    return smtp;
}

// ------------------------------------------------------------ conversation

void TestSmtp::conversation_data()
{
    // The first two columns set up server and client alike. The last two tie the language of the
    // program to the Accept-Language header of the mail.
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<int>("uiLanguage");
    QTest::addColumn<QString>("acceptLanguage");

    const QStringList one{QStringLiteral("admin@example.org")};
    const QStringList two{QStringLiteral("admin@example.org"), QStringLiteral("night-shift@example.org")};
    const QString en = QStringLiteral("en,en-us");
    QTest::newRow("plain, one recipient") << false << false << one << int(LangEnglish) << en;
    QTest::newRow("plain, two recipients, Simplified Chinese")
        << false << false << two << int(LangSimplifiedChinese) << QStringLiteral("zh,zh-cn,zh-sg");
    QTest::newRow("plain with login, Traditional Chinese")
        << true << false << two << int(LangTraditionalChinese) << QStringLiteral("zh-hk,zh-mo,zh-tw");
    // Only the two Chinese languages have a list of their own among these rows; Japanese is
    // expected to send the same list as English.
    QTest::newRow("TLS from the first byte, Japanese") << false << true << one << int(LangJapanese) << en;
    QTest::newRow("TLS with login") << true << true << two << int(LangEnglish) << en;
}

// Follows one successful mail from three sides: the signals of the client, the command lines the
// server logged, and the mail as parsed and as raw text. Each of them can be right while another
// is wrong, for instance a good envelope with a broken header.
void TestSmtp::conversation()
{
    QFETCH(bool, login);
    QFETCH(bool, tls);
    QFETCH(QStringList, recipients);
    QFETCH(int, uiLanguage);
    QFETCH(QString, acceptLanguage);
    // Set before Send(), since the header of the mail is expected to follow the language in force
    // at that moment.
    language = uiLanguage;

    SmtpPeer server;
    QStringList options;
    if (login)
        options << QStringLiteral("--auth") << QStringLiteral("ups:s3cret");
    // A certificate without "--starttls" makes the server speak TLS from the first byte.
    // startTls() covers the upgrade of a plain connection.
    if (tls)
        options << QStringLiteral("--cert") << trustedCert << QStringLiteral("--key") << trustedKey;
    QString error;
    QVERIFY2(server.start(options, &error), qPrintable(error));

    auto smtp = client(server.port(), login, tls);
    QSignalSpy quit(smtp.get(), &Smtp::SuccessQuit);
    QSignalSpy failed(smtp.get(), &Smtp::ErrorCloseAll);
    const QString body = QStringLiteral("Time:2026-01-05 09:03:07<br/>Log Event:Utility supply fault");
    smtp->Send(senderTitle, recipients, QStringLiteral("Vantrel-II:Utility supply fault"), body);
    // The signals are counted straight after Send() with no event loop in between, so the client
    // has to finish the whole conversation before Send() returns.
    QCOMPARE(quit.count(), 1);
    QCOMPARE(failed.count(), 0);

    // The complete list of commands in order, so an extra, missing or repeated command fails the
    // test too. The message itself is logged as the single entry "<message>".
    QStringList expected{QStringLiteral("ehlo ") + QHostInfo::localHostName()};
    // AUTH LOGIN sends user name and password in Base64 as two answers on lines of their own,
    // which makes three entries in the log.
    if (login)
        expected << QStringLiteral("AUTH LOGIN") << QStringLiteral("dXBz") << QStringLiteral("czNjcmV0");
    expected << QStringLiteral("MAIL FROM: <ups@example.org>");
    for (const QString& r : recipients)
        expected << QStringLiteral("RCPT TO:<%1>").arg(r);
    expected << QStringLiteral("DATA") << QStringLiteral("<message>") << QStringLiteral("QUIT");
    // QUIT is written without waiting for the answer, so it may land a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(server.commands(), expected, 10000);

    // No waiting is needed here: the client signals success only after the server has accepted the
    // message, and the server's record of mails is read after that.
    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    const QJsonObject mail = mails.first();
    QCOMPARE(mail.value("mail_from").toString(), senderAddress);
    QCOMPARE(jsonStrings(mail.value("rcpt_tos")), recipients);
    QCOMPARE(jsonStrings(mail.value("to_addrs")), recipients);
    QCOMPARE(mail.value("from_name").toString(), senderTitle);
    QCOMPARE(mail.value("from_addr").toString(), senderAddress);
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("Vantrel-II:Utility supply fault"));
    // Both sides come from the pinned clock. With a running clock the two could differ by a
    // second.
    QCOMPARE(QStringLiteral("Date: ") + mail.value("date").toString(), Smtp::TimeStampMail());
    QCOMPARE(mail.value("accept_language").toString(), acceptLanguage);
    // Two empty lines follow the header, and the end of data adds a line end.
    QCOMPARE(mail.value("html").toString(), QStringLiteral("\r\n\r\n") + body + QStringLiteral("\r\n"));

    const QString raw = mail.value("raw").toString();
    QVERIFY(raw.contains(QStringLiteral("\r\nTo: ") +
                         QStringList(recipients).replaceInStrings(QRegularExpression("^(.*)$"), "<\\1>").join(',') +
                         QStringLiteral("\r\n")));
    QVERIFY(raw.contains(
        QStringLiteral("\r\nFrom: \"=?utf-8?B?%1?=\" <ups@example.org>\r\n").arg(Smtp::encodeBase64(senderTitle))));
}

// ---------------------------------------------- login over a plain connection

void TestSmtp::plainLoginAllowed_data()
{
    // Only an address of this machine itself may get a password without TLS. A private network
    // address does not count as local.
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("elsewhere in 127/8") << "127.3.4.5" << true;
    QTest::newRow("IPv6 loopback") << "::1" << true;
    QTest::newRow("IPv4 loopback written as IPv6") << "::ffff:127.0.0.1" << true;
    QTest::newRow("private IPv4 address") << "192.168.1.10" << false;
    QTest::newRow("documentation IPv4 address") << "192.0.2.2" << false;
    QTest::newRow("IPv4 address written as IPv6") << "::ffff:192.0.2.2" << false;
    QTest::newRow("unique local IPv6 address") << "fd00::2" << false;
    // An empty text makes a null QHostAddress. Without a known peer the answer has to be no.
    QTest::newRow("no address") << "" << false;
}

void TestSmtp::plainLoginAllowed()
{
    QFETCH(QString, peer);
    QFETCH(bool, allowed);
    QCOMPARE(Smtp::plainLoginAllowed(QHostAddress(peer)), allowed);
}

// The password went out in clear to any server that left STARTTLS out of
// its EHLO reply. The server here listens on an address of one of this
// machine's interfaces that is not a loopback address, so the client sees
// it as it would see a server on the network (the connection itself stays
// inside the machine).
void TestSmtp::plainLoginAwayFromLoopback_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QStringList>("session");
    QTest::addColumn<bool>("delivered");

    // With a login the client learns from the EHLO reply that there is no STARTTLS and leaves
    // politely with QUIT: no AUTH, and no attempt to send the mail without logging in.
    QTest::newRow("login: neither login nor mail") << true << QStringList{"plain EHLO", "plain QUIT"} << false;
    QTest::newRow("no login: the mail goes plain")
        << false << QStringList{"plain EHLO", "plain MAIL", "plain RCPT", "plain DATA", "plain QUIT"} << true;
}

void TestSmtp::plainLoginAwayFromLoopback()
{
    QFETCH(bool, login);
    QFETCH(QStringList, session);
    QFETCH(bool, delivered);

    // Depends on the machine the test runs on. Without such an address the row is skipped, not
    // failed.
    const QString address = SmtpPeer::nonLoopbackAddress();
    if (address.isEmpty())
        QSKIP("this machine has no interface address other than loopback");
    SmtpPeer server;
    QString error;
    QStringList options{QStringLiteral("--host"), address};
    if (login)
        options << QStringLiteral("--auth") << QStringLiteral("ups:s3cret");
    QVERIFY2(server.start(options, &error), qPrintable(error));
    QVERIFY(DebugStore::create());

    // Filled in for both rows: with a login it is handed to the client, without one it only
    // supplies the common values copied into `noauth` below.
    auth a;
    a.SenderName = senderTitle;
    a.SenderAdr = senderAddress;
    a.ServerHostaddr = address;
    a.ServerHostPort = server.port();
    a.SenderUsername = QStringLiteral("ups");
    a.SenderPassword = QStringLiteral("s3cret");
    a.Emailauthflag = login;
    std::unique_ptr<Smtp> smtp;
    if (login) {
        smtp = std::make_unique<Smtp>(a);
    } else {
        noauth n;
        n.SenderName = a.SenderName;
        n.SenderAdr = a.SenderAdr;
        n.ServerHostaddr = a.ServerHostaddr;
        n.ServerHostPort = a.ServerHostPort;
        smtp = std::make_unique<Smtp>(n);
    }
    smtp->setTimeouts(quickTimeouts);
    const bool done = smtp->Send(senderTitle, {QStringLiteral("admin@example.org")}, QStringLiteral("Vantrel-II:x"),
                                 QStringLiteral("body"));
    // Send() alone does not prove delivery. It returns true when nothing is left for a later try,
    // which also holds when each recipient was refused for good, as recipientRefusals() shows.
    // Only together with an empty error list does it mean the mail went out.
    QCOMPARE(done && smtp->errors().isEmpty(), delivered);
    QCOMPARE(server.mails().size(), delivered ? 1 : 0);
    // Lets a caller tell "the password was held back" from other failures. It must stay false when
    // no login was asked for.
    QCOMPARE(smtp->loginWithheld(), login);
    QTRY_COMPARE_WITH_TIMEOUT(server.session(1), session, 10000);
    // Nothing of the password on the wire or in the trace.
    QVERIFY(!server.rawWire(1).contains(QStringLiteral("czNjcmV0")));
    QVERIFY(!server.rawWire(1).contains(QStringLiteral("AUTH")));
    if (login) {
        const QString why = smtp->errors().join(QLatin1Char(' '));
        QVERIFY2(why.contains(QStringLiteral("offers no STARTTLS")), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("not sent")), qPrintable(why));
    }
    // The mail client writes its trace under the same key as the text messages, "sms". Every row
    // is searched, since a password in a log is as bad as one on the wire.
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("sms")))
        QVERIFY2(!row.text.contains(QStringLiteral("s3cret")), qPrintable(row.text));
    DebugStore::remove();
}

// ---------------------------------------------------------------- STARTTLS

void TestSmtp::startTls_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("login");
    QTest::addColumn<int>("tls"); // 0 plain, 1 STARTTLS, 2 STARTTLS, unverifiable, 3 from the first byte
    // The server's log of each connection up to MAIL or where it ends,
    // connections apart by "--".
    QTest::addColumn<QStringList>("session");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QString>("traced"); // "unencrypted login", "STARTTLS failed" or empty

    // After the upgrade the client has to send EHLO again: what the server announced in plain text
    // no longer counts once the connection is encrypted. Hence the second EHLO, now logged as
    // "tls".
    const QStringList upgraded{"plain EHLO", "plain STARTTLS", "tls EHLO"};
    const QStringList refused{"--temp-fail", "STARTTLS:1"};
    const QStringList login{"--auth", "ups:s3cret"};
    QTest::newRow("STARTTLS offered, login")
        << login << true << 1 << (upgraded + QStringList{"tls AUTH", "tls MAIL"}) << true << QString();
    QTest::newRow("STARTTLS offered, no login")
        << QStringList{} << false << 1 << (upgraded + QStringList{"tls MAIL"}) << true << QString();
    // Never back to plain with a login: the password would go in the clear
    // to whoever stands in the way.
    QTest::newRow("STARTTLS offered, certificate does not verify, login")
        << login << true << 2 << QStringList{"plain EHLO", "plain STARTTLS"} << false << QString();
    QTest::newRow("STARTTLS offered, then refused, login")
        << (login + refused) << true << 1 << QStringList{"plain EHLO", "plain STARTTLS"} << false << QString();
    // Without one, a relay with a certificate of its own still gets the
    // alarm, as it did before STARTTLS was tried.
    QTest::newRow("STARTTLS offered, certificate does not verify, no login")
        << QStringList{} << false << 2 << QStringList{"plain EHLO", "plain STARTTLS", "--", "plain EHLO", "plain MAIL"}
        << true << QStringLiteral("STARTTLS failed");
    QTest::newRow("STARTTLS offered, then refused, no login")
        << refused << false << 1 << QStringList{"plain EHLO", "plain STARTTLS", "--", "plain EHLO", "plain MAIL"}
        << true << QStringLiteral("STARTTLS failed");
    // Goes through only because client() connects to 127.0.0.1. Even there the trace must say that
    // the password went out unencrypted.
    QTest::newRow("no STARTTLS, login") << login << true << 0 << QStringList{"plain EHLO", "plain AUTH", "plain MAIL"}
                                        << true << QStringLiteral("unencrypted login");
    // Nothing to trace here: without a login no password is at risk, and no upgrade was tried that
    // could fail.
    QTest::newRow("no STARTTLS, no login")
        << QStringList{} << false << 0 << QStringList{"plain EHLO", "plain MAIL"} << true << QString();
    QTest::newRow("TLS from the first byte, login")
        << login << true << 3 << QStringList{"tls EHLO", "tls AUTH", "tls MAIL"} << true << QString();
}

// Sets up the server by the `tls` code and compares which steps each connection took. The number
// of connections is part of the result: falling back to plain takes a second connection, and with
// a login there must be no second one.
void TestSmtp::startTls()
{
    QFETCH(QStringList, options);
    QFETCH(bool, login);
    QFETCH(int, tls);
    QFETCH(QStringList, session);
    QFETCH(bool, delivered);
    QFETCH(QString, traced);

    // Codes 1 and 3 use the certificate the client trusts, 2 the one it does not, and 0 leaves the
    // server without any. Codes 1 and 2 also add "--starttls", so the connection begins in plain
    // text.
    if (tls == 1 || tls == 3)
        options << QStringLiteral("--cert") << trustedCert << QStringLiteral("--key") << trustedKey;
    else if (tls == 2)
        options << QStringLiteral("--cert") << untrustedCert << QStringLiteral("--key") << untrustedKey;
    if (tls == 1 || tls == 2)
        options << QStringLiteral("--starttls");
    SmtpPeer server;
    QString error;
    QVERIFY2(server.start(options, &error), qPrintable(error));
    QVERIFY(DebugStore::create());

    // Only code 3 asks the client for TLS. With 1 and 2 it is set up for a plain connection and
    // has to find STARTTLS in the EHLO reply by itself.
    auto smtp = client(server.port(), login, tls == 3);
    const QStringList recipients{QStringLiteral("admin@example.org")};
    QCOMPARE(smtp->Send(senderTitle, recipients, QStringLiteral("Vantrel-II:x"), QStringLiteral("body")), delivered);
    QCOMPARE(server.mails().size(), delivered ? 1 : 0);
    if (delivered) {
        QCOMPARE(jsonStrings(server.mails().first().value("rcpt_tos")), recipients);
        // QUIT is the last thing written and is not waited for by the client, so the log is
        // complete only once it has shown up on the last connection.
        QTRY_VERIFY_WITH_TIMEOUT(server.session(server.connections()).last().endsWith(QStringLiteral(" QUIT")), 10000);
        QCOMPARE(smtp->errors(), QStringList());
    } else {
        QVERIFY2(!smtp->errors().isEmpty(), "no fault noted");
    }
    // Joins the logs of the connections, numbered from 1, into one list. Each is cut after its
    // MAIL entry, and "--" goes between two. A fallback after a failed upgrade reads "plain EHLO",
    // "plain STARTTLS", "--", "plain EHLO", "plain MAIL".
    QStringList seen;
    for (int n = 1; n <= server.connections(); ++n) {
        QStringList one = server.session(n);
        // Matches "plain MAIL" and "tls MAIL" alike. A connection that never got that far gives -1
        // and is kept whole.
        const qsizetype mail = one.indexOf(QRegularExpression(QStringLiteral("^\\w+ MAIL$")));
        if (mail >= 0)
            one = one.mid(0, mail + 1);
        if (n > 1)
            seen << QStringLiteral("--");
        seen << one;
    }
    QCOMPARE(seen, session);

    QStringList trace;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("sms")))
        trace << row.text;
    DebugStore::remove();
    // The rows are found by words of their text, so rewording the client's messages means changing
    // these filters. The two sizes below also check that a row is missing where it has no place,
    // and that it is not written twice.
    const QStringList unencrypted = trace.filter(QStringLiteral("password"));
    const QStringList fellBack = trace.filter(QStringLiteral("STARTTLS with"));
    QCOMPARE(unencrypted.size(), traced == QLatin1String("unencrypted login") ? 1 : 0);
    QCOMPARE(fellBack.size(), traced == QLatin1String("STARTTLS failed") ? 1 : 0);
    if (!unencrypted.isEmpty()) {
        QVERIFY2(unencrypted.first().contains(QStringLiteral("unencrypted")), qPrintable(unencrypted.first()));
        QVERIFY2(unencrypted.first().contains(QStringLiteral("offers no STARTTLS")), qPrintable(unencrypted.first()));
    }
    for (const QString& row : trace) {
        QVERIFY2(!row.contains(QStringLiteral("s3cret")), qPrintable(row));
        QVERIFY2(!row.contains(QStringLiteral("czNjcmV0")), qPrintable(row));
    }
}

void TestSmtp::startTlsOffered_data()
{
    // Complete EHLO replies as the server sends them: "250-" starts a line that has more after it,
    // "250 " the last one.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("offered");

    QTest::newRow("among the extensions") << "250-mail.test\r\n250-STARTTLS\r\n250 HELP\r\n" << true;
    QTest::newRow("the last extension") << "250-mail.test\r\n250-SIZE 1000\r\n250 STARTTLS\r\n" << true;
    QTest::newRow("lower case") << "250-mail.test\r\n250 starttls\r\n" << true;
    QTest::newRow("not offered") << "250-mail.test\r\n250-SIZE 1000\r\n250 AUTH LOGIN\r\n" << false;
    QTest::newRow("one-line reply") << "250 mail.test\r\n" << false;
    // The first line of the reply carries the server's name, not an extension, so the word there
    // must not count.
    QTest::newRow("server named STARTTLS") << "250-STARTTLS\r\n250 HELP\r\n" << false;
    // The keyword must match as a whole and stand first on its line; a longer word, or the same
    // word as a parameter of another extension, is no offer.
    QTest::newRow("a longer keyword") << "250-mail.test\r\n250 STARTTLSX\r\n" << false;
    QTest::newRow("only in a parameter") << "250-mail.test\r\n250 X-NOTE STARTTLS\r\n" << false;
}

void TestSmtp::startTlsOffered()
{
    QFETCH(QString, reply);
    QFETCH(bool, offered);
    QCOMPARE(Smtp::offersStartTls(reply), offered);
}

void TestSmtp::replyShapes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("multi-line greeting") << QStringList{"--greeting-line", "220-Welcome", "--greeting-line",
                                                        "220-to the test server"}
                                         << false << true;
    // The last line has another code than the lines before it. The client has to go by that last
    // line and must not start talking to a server that is closing.
    QTest::newRow("greeting whose last line is 221")
        << QStringList{"--greeting-line", "220-hello", "--greeting-line", "221 closing", "--close-at", "GREETING"}
        << false << false;
    // Each line of a multi-line reply arrives on its own; reading only what
    // has arrived would take the rest for the answer to the next command.
    QTest::newRow("reply lines arriving one by one") << QStringList{"--pause-ms", "150"} << false << true;
    // A login adds replies to wait for, so a client that takes half a reply for a whole one has
    // more places to fall out of step.
    QTest::newRow("reply lines one by one, with login")
        << QStringList{"--pause-ms", "150", "--auth", "ups:s3cret"} << true << true;
    // Bug: a code in other digits than ASCII ended the reply early, so the
    // real answer was taken for the next command's and the mail was lost.
    QTest::newRow("ehlo reply with a line in Arabic-Indic digits")
        << QStringList{"--odd-digits", "EHLO"} << false << true;
    // The line in other digits is not to be read as a reply code. For a recipient it comes in the
    // middle of the conversation, where a misread reply would shift the ones after it.
    QTest::newRow("recipient reply with a line in Arabic-Indic digits")
        << QStringList{"--odd-digits", "RCPT"} << false << true;
    QTest::newRow("greeting with a line in Arabic-Indic digits")
        << QStringList{"--odd-digits", "GREETING"} << false << true;
    // Bug: a reply line of exactly the longest length (its CR LF counted)
    // was taken for a longer one and ended the conversation.
    QTest::newRow("greeting line of the longest length")
        << QStringList{"--greeting-line", "220-" + QString(int(Smtp::MaxReplyLine) - 6, QLatin1Char('x'))} << false
        << true;
    // "220-" takes four bytes and CR LF two, so MaxReplyLine - 6 fillers make a line of exactly
    // MaxReplyLine bytes, the longest accepted. With MaxReplyLine - 5 it is one byte too long, and
    // the conversation ends at the greeting.
    QTest::newRow("greeting line one byte longer")
        << QStringList{"--greeting-line", "220-" + QString(int(Smtp::MaxReplyLine) - 5, QLatin1Char('x'))} << false
        << false;
}

void TestSmtp::replyShapes()
{
    QFETCH(QStringList, options);
    QFETCH(bool, login);
    QFETCH(bool, delivered);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start(options, &error), qPrintable(error));
    auto smtp = client(server.port(), login, false);
    QSignalSpy quit(smtp.get(), &Smtp::SuccessQuit);
    // Two recipients, because a client that is one reply behind shows it only when further
    // commands follow.
    const QStringList recipients{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")};
    smtp->Send(senderTitle, recipients, QStringLiteral("Vantrel-II:x"), QStringLiteral("body"));
    QCOMPARE(quit.count(), delivered ? 1 : 0);
    QCOMPARE(server.mails().size(), delivered ? 1 : 0);
    // Both rows that do not deliver fail at the greeting, so the server must not have seen a
    // single command. A new row that fails later would need another check here.
    if (!delivered) {
        QCOMPARE(server.commands(), QStringList());
        return;
    }
    QCOMPARE(jsonStrings(server.mails().first().value("rcpt_tos")), recipients);
    QTRY_COMPARE_WITH_TIMEOUT(server.commands().last(), QStringLiteral("QUIT"), 10000);
}

void TestSmtp::bodyOnTheWire_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("wireFragment");

    // A line holding only a full stop ends the data in SMTP. The client therefore doubles a full
    // stop at the start of a line, and the server takes one off again.
    QTest::newRow("lone full stop line") << QStringLiteral("before\n.\nafter") << QStringLiteral("\r\n..\r\n");
    QTest::newRow("line starting with a full stop")
        << QStringLiteral("Battery\n.5 V below the limit") << QStringLiteral("\r\n..5 V below");
    // The doubling has to work after a CR LF that is already in the text, and the pair must not
    // become two line ends.
    QTest::newRow("full stop after CR LF") << QStringLiteral("a\r\n.b\r\nc") << QStringLiteral("\r\n..b\r\n");
    QTest::newRow("non-ASCII text") << QStringLiteral("Temp\u00e9rature 25 \u00b0C, \u6e29\u5ea6")
                                    << QStringLiteral("\u6e29\u5ea6");
    // Bug: a bare CR went out alone, so "\r.\r" slipped a lone full stop
    // past the doubling.
    QTest::newRow("full stop between bare CRs") << QStringLiteral("a\r.\rb") << QStringLiteral("a\r\n..\r\nb");
    // Two CRs in a row are two line ends, so the empty line between "second" and "fourth"
    // survives.
    QTest::newRow("bare CR line ends") << QStringLiteral("first\rsecond\r\rfourth")
                                       << QStringLiteral("first\r\nsecond\r\n\r\nfourth");
    // In the order LF CR the two do not form a pair. "x\n\r.y" is x, an empty line, and a line
    // starting with a full stop, which is then doubled.
    QTest::newRow("LF CR is two line ends") << QStringLiteral("x\n\r.y") << QStringLiteral("x\r\n\r\n..y");
}

void TestSmtp::bodyOnTheWire()
{
    QFETCH(QString, body);
    QFETCH(QString, wireFragment);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({}, &error), qPrintable(error));
    auto smtp = client(server.port(), false, false);
    smtp->Send(senderTitle, {QStringLiteral("admin@example.org")}, QStringLiteral("Vantrel-II:x"), body);

    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    // The reader sees the body as written, line ends aside.
    QCOMPARE(lineEndsToLf(mails.first().value("html").toString()), QStringLiteral("\n\n") + lineEndsToLf(body) + "\n");
    // Compares the bytes before the server undoes the doubling. The parsed mail alone could not
    // show whether the full stop had been doubled.
    QVERIFY2(server.rawWire().contains(wireFragment), qPrintable(server.rawWire()));
    // Every line end on the wire is CR LF.
    QVERIFY(!server.rawWire().contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    // Looks for a CR without an LF behind it; the check before it looks for an LF without a CR in
    // front. Together they leave only complete pairs.
    QVERIFY(!server.rawWire().contains(QRegularExpression(QStringLiteral("\\r(?!\\n)"))));
}

// ---------------------------------------------------------------- failures

void TestSmtp::failures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("login");
    QTest::addColumn<int>("tls");             // 0 plain, 1 trusted certificate, 2 unverifiable certificate
    QTest::addColumn<QString>("lastCommand"); // the last line the server received, empty for none
    QTest::addColumn<bool>("serverRuns");

    const QString mailFrom = QStringLiteral("MAIL FROM: <ups@example.org>");
    QTest::newRow("refused sender") << QStringList{"--refuse-from", "ups@example.org"} << false << 0 << mailFrom
                                    << true;
    // The server rejects the login after the password line, so that line is the last one, and MAIL
    // FROM must not follow.
    QTest::newRow("refused login") << QStringList{"--auth", "ups:other"} << true << 0 << QStringLiteral("czNjcmV0")
                                   << true;
    QTest::newRow("server closes at MAIL FROM") << QStringList{"--close-at", "MAIL"} << false << 0 << mailFrom << true;
    QTest::newRow("server closes before greeting")
        << QStringList{"--close-at", "GREETING"} << false << 0 << QString() << true;
    QTest::newRow("server never greets") << QStringList{"--silent-at", "GREETING"} << false << 0 << QString() << true;
    // The wait for the first recipient's answer runs out. The second must not be asked, since a
    // late answer would then be taken for the wrong command.
    QTest::newRow("server never answers a recipient")
        << QStringList{"--silent-at", "RCPT"} << false << 0 << QStringLiteral("RCPT TO:<a@example.org>") << true;
    QTest::newRow("server closes at DATA")
        << QStringList{"--close-at", "DATA"} << false << 0 << QStringLiteral("DATA") << true;
    // TLS starts with the first byte here, so a failed verification ends the connection before any
    // SMTP command. There is no way back to plain, unlike with STARTTLS.
    QTest::newRow("certificate does not verify") << QStringList{} << false << 2 << QString() << true;
    QTest::newRow("no server listening") << QStringList{} << false << 0 << QString() << false;
}

// Whatever goes wrong, three things hold: no success signal, no mail stored, and no command after
// the one that failed, not even QUIT.
void TestSmtp::failures()
{
    QFETCH(QStringList, options);
    QFETCH(bool, login);
    QFETCH(int, tls);
    QFETCH(QString, lastCommand);
    QFETCH(bool, serverRuns);

    if (tls == 1)
        options << QStringLiteral("--cert") << trustedCert << QStringLiteral("--key") << trustedKey;
    else if (tls == 2)
        options << QStringLiteral("--cert") << untrustedCert << QStringLiteral("--key") << untrustedKey;
    SmtpPeer server;
    QString error;
    QVERIFY2(server.start(options, &error), qPrintable(error));
    // The port is read while the server runs. Stopping it afterwards leaves a port number on which
    // nothing is expected to listen.
    const quint16 port = server.port();
    if (!serverRuns)
        server.stop();

    auto smtp = client(port, login, tls != 0);
    QSignalSpy quit(smtp.get(), &Smtp::SuccessQuit);
    smtp->Send(senderTitle, {QStringLiteral("a@example.org"), QStringLiteral("b@example.org")},
               QStringLiteral("Vantrel-II:x"), QStringLiteral("body"));
    QCOMPARE(quit.count(), 0);
    // A stopped server has no log to check, so this row ends with the missing success signal.
    if (!serverRuns)
        return;
    QCOMPARE(server.mails().size(), 0);
    const QStringList seen = server.commands();
    if (lastCommand.isEmpty()) {
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(" | ")));
    } else {
        QVERIFY2(!seen.isEmpty(), "the server saw nothing");
        QCOMPARE(seen.last(), lastCommand);
    }
    QVERIFY(!seen.contains(QStringLiteral("QUIT")));
}

// -------------------------------------------------------------- refusals

void TestSmtp::recipientRefusals_data()
{
    // Tells refusals for good from refusals for the moment. Only the latter leave a recipient in
    // `owed`, but both count as a fault.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("firstDelivery"); // who the first try reached; empty: no mail
    QTest::addColumn<QStringList>("owed");          // what it left for a later try
    QTest::addColumn<int>("faults");

    const QString a = QStringLiteral("a@example.org");
    const QString b = QStringLiteral("b@example.org");
    const QString c = QStringLiteral("c@example.org");
    // Bug: one refused recipient stopped the mail for everybody.
    QTest::newRow("one of three refused for good, reply holding 2501")
        << QStringList{"--refuse-rcpt", b} << QStringList{a, c} << QStringList{} << 1;
    // 251 means that the server will forward the mail. It counts as accepted and is not a fault.
    QTest::newRow("one of three forwarded (251)")
        << QStringList{"--forward-rcpt", b} << threeRecipients << QStringList{} << 0;
    // Nobody is left to send to, so there is no mail, but also nothing to try again: three faults
    // and an empty `owed`.
    QTest::newRow("every recipient refused for good")
        << QStringList{"--refuse-rcpt", a, "--refuse-rcpt", b, "--refuse-rcpt", c} << QStringList{} << QStringList{}
        << 3;
    QTest::newRow("first recipient refused for the moment")
        << QStringList{"--temp-fail", "RCPT"} << QStringList{b, c} << QStringList{a} << 1;
    // A refused sender concerns the whole mail, so all three stay owed, yet it is noted as one
    // fault and not as three.
    QTest::newRow("first MAIL FROM answered 451")
        << QStringList{"--temp-fail", "MAIL"} << QStringList{} << threeRecipients << 1;
    QTest::newRow("first DATA answered 451")
        << QStringList{"--temp-fail", "DATA"} << QStringList{} << threeRecipients << 1;
    // The two kinds mixed: b is out for good and must not come back with the next try, while a and
    // c lost the mail only at DATA. One fault for b and one for DATA make two.
    QTest::newRow("one refused for good and the first DATA answered 451")
        << QStringList{"--refuse-rcpt", b, "--temp-fail", "DATA"} << QStringList{} << QStringList{a, c} << 2;
}

void TestSmtp::recipientRefusals()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, firstDelivery);
    QFETCH(QStringList, owed);
    QFETCH(int, faults);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start(options, &error), qPrintable(error));
    auto smtp = client(server.port(), false, false);
    const bool done = smtp->Send(senderTitle, threeRecipients, QStringLiteral("Vantrel-II:x"), QStringLiteral("body"));
    // True means that nothing is left for a later try, not that everybody got the mail.
    QCOMPARE(done, owed.isEmpty());
    QCOMPARE(smtp->unsent().recipients, owed);
    QCOMPARE(smtp->errors().size(), faults);

    QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), firstDelivery.isEmpty() ? 0 : 1);
    if (!firstDelivery.isEmpty()) {
        QCOMPARE(jsonStrings(mails.first().value("rcpt_tos")), firstDelivery);
        // The header still names everybody the mail was written to.
        QCOMPARE(jsonStrings(mails.first().value("to_addrs")), threeRecipients);
    }
    // Every recipient was asked for, refused or not.
    for (const QString& r : threeRecipients)
        if (!options.contains(QStringLiteral("MAIL")))
            QVERIFY2(server.commands(1).contains(QStringLiteral("RCPT TO:<%1>").arg(r)), qPrintable(r));
    // Only rows with somebody owed go on to a second try.
    if (owed.isEmpty())
        return;

    // The try again carries the same mail to those still owed it.
    const SmtpMail again = smtp->unsent();
    // The server refuses for the moment only once, so the same client with the same settings gets
    // through now.
    QVERIFY(smtp->SendMail(again));
    QVERIFY(smtp->unsent().recipients.isEmpty());
    mails = server.mails();
    // One mail if the first try reached nobody, as after a refused MAIL or DATA; two if it reached
    // some of them.
    QCOMPARE(mails.size(), firstDelivery.isEmpty() ? 1 : 2);
    QCOMPARE(jsonStrings(mails.last().value("rcpt_tos")), owed);
    QCOMPARE(mails.last().value("subject").toString(), QStringLiteral("Vantrel-II:x"));
    // The raw text shows that the message was kept and not built anew: header and date are those
    // of the first try. The added CR LF comes from the end of the data.
    QCOMPARE(mails.last().value("raw").toString(), again.message + QStringLiteral("\r\n"));
}

void TestSmtp::boundedReplies_data()
{
    // A flood has two shapes: one line that never ends, and short lines that never come to a last
    // one. The limit on a line stops the first, the limit on the whole reply the second.
    QTest::addColumn<QStringList>("options");

    // Bug: a server that floods made the client buffer all of it, hundreds
    // of megabytes.
    QTest::newRow("greeting line without end") << QStringList{"--flood", "GREETING:line"};
    QTest::newRow("endless greeting lines") << QStringList{"--flood", "GREETING:lines"};
    QTest::newRow("ehlo reply line without end") << QStringList{"--flood", "EHLO:line"};
    QTest::newRow("endless ehlo reply lines") << QStringList{"--flood", "EHLO:lines"};
    // Here the recipients have already been accepted when the flood comes, but the mail has not
    // been taken over, so all three must still be owed.
    QTest::newRow("endless answer to DATA") << QStringList{"--flood", "DATA:lines"};
}

void TestSmtp::boundedReplies()
{
    QFETCH(QStringList, options);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start(options, &error), qPrintable(error));
    auto smtp = client(server.port(), false, false);
    QSignalSpy quit(smtp.get(), &Smtp::SuccessQuit);
    QVERIFY(!smtp->Send(senderTitle, threeRecipients, QStringLiteral("Vantrel-II:x"), QStringLiteral("body")));
    QCOMPARE(quit.count(), 0);
    // A reply that is too long says nothing about the mail, so it is treated as a failure for the
    // moment: everybody stays on the list for a later try.
    QCOMPARE(smtp->unsent().recipients, threeRecipients);
    QVERIFY2(!smtp->errors().isEmpty() && smtp->errors().last().contains(QStringLiteral("longer than")),
             qPrintable(smtp->errors().join(" | ")));
    // The client held little more than one reply of the flood...
    QVERIFY2(smtp->largestReplyBuffer() <= Smtp::MaxReply + 2 * Smtp::MaxReplyLine,
             qPrintable(QString::number(smtp->largestReplyBuffer())));
    // ... and closed the connection, which ended it.
    QTRY_VERIFY_WITH_TIMEOUT(server.flooded() >= 0, 20000);
    // This counts what the server managed to write, which may be more than the client kept,
    // because data also fills the socket buffers on the way. The bound is 512 MB.
    QVERIFY2(server.flooded() < 512ll * 1024 * 1024, qPrintable(QString::number(server.flooded())));
}

void TestSmtp::slowServer()
{
    // Bug: every reply was given up after 5 s, which a busy server can take.
    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({QStringLiteral("--delay-at"), QStringLiteral("MAIL:6000")}, &error), qPrintable(error));
    // quickTimeouts would fail here. The default limits are what the test is about: an answer to
    // MAIL that takes 6 s is longer than 5 s and must still be waited for.
    auto smtp = client(server.port(), false, false, QString(), senderAddress, Smtp::Timeouts{});
    QVERIFY(smtp->Send(senderTitle, {QStringLiteral("a@example.org")}, QStringLiteral("Vantrel-II:x"),
                       QStringLiteral("body")));
    QCOMPARE(server.mails().size(), 1);
}

void TestSmtp::unsafeAddresses_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QStringList>("delivered"); // empty: no connection at all

    const QString good = QStringLiteral("b@example.org");
    // The text closes the angle bracket and adds a line end, so written out as it is it would
    // become two commands. The client leaves this recipient out and still serves the good one.
    QTest::newRow("recipient carrying a second command")
        << senderAddress << QStringList{QStringLiteral("a@example.org>\r\nRCPT TO:<evil@example.org"), good}
        << QStringList{good};
    QTest::newRow("recipient with a tab")
        << senderAddress << QStringList{good, QStringLiteral("c@exa\tmple.org")} << QStringList{good};
    // The line ends stand at the very end or the very start of the address. They are not trimmed
    // to make it usable; the address is dropped, and with nobody left there is no mail.
    QTest::newRow("every recipient unsafe")
        << senderAddress << QStringList{QStringLiteral("a@example.org\n"), QStringLiteral("\rc@example.org")}
        << QStringList{};
    // Without a usable sender no mail is possible, so the good recipient gets nothing either.
    QTest::newRow("sender with a line feed")
        << QStringLiteral("ups@example.org>\nRCPT TO:<evil@example.org") << QStringList{good} << QStringList{};
}

void TestSmtp::unsafeAddresses()
{
    QFETCH(QString, from);
    QFETCH(QStringList, recipients);
    QFETCH(QStringList, delivered);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({}, &error), qPrintable(error));
    auto smtp = client(server.port(), false, false, QString(), from);
    smtp->Send(senderTitle, recipients, QStringLiteral("Vantrel-II:x"), QStringLiteral("body"));

    // The addresses are checked before connecting: the server must not even see a connection.
    if (delivered.isEmpty()) {
        QCOMPARE(server.connections(), 0);
        return;
    }
    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(jsonStrings(mails.first().value("rcpt_tos")), delivered);
    // A dropped address is missing from the To header as well. That differs from a recipient the
    // server refused, who stays in the header.
    QCOMPARE(jsonStrings(mails.first().value("to_addrs")), delivered);
    QVERIFY(!server.rawWire().contains(QStringLiteral("evil")));
}

// One client object sends twice. Each mail must get a connection of its own and a full
// conversation, with nothing left over from the first, such as its recipients, its text or the
// state of the socket.
void TestSmtp::secondSendOnSameClient()
{
    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({}, &error), qPrintable(error));
    auto smtp = client(server.port(), false, false);
    QSignalSpy quit(smtp.get(), &Smtp::SuccessQuit);
    smtp->Send(senderTitle, {QStringLiteral("a@example.org")}, QStringLiteral("one"), QStringLiteral("1"));
    smtp->Send(senderTitle, {QStringLiteral("a@example.org")}, QStringLiteral("two"), QStringLiteral("2"));
    QCOMPARE(quit.count(), 2);
    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 2);
    QCOMPARE(mails.at(1).value("subject").toString(), QStringLiteral("two"));
    QCOMPARE(server.connections(), 2);
    // commands(2) is the log of the second connection alone. A single DATA there shows that the
    // first mail was not sent again.
    QTRY_COMPARE_WITH_TIMEOUT(server.commands(2).count(QStringLiteral("DATA")), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(server.commands(1).last(), QStringLiteral("QUIT"), 10000);
}

void TestSmtp::emptyRecipientList()
{
    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({}, &error), qPrintable(error));
    {
        // The inner block gives the lock back before the client runs, so code that takes the same
        // lock for reading does not have to wait for this one.
        QWriteLocker l(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    auto smtp = client(server.port(), false, false);
    // With an empty list there is nothing to do: no connection and, for both kinds of report, no
    // file either. A file written here would stay behind, since no mail would ever carry it away.
    smtp->Send(senderTitle, {}, QStringLiteral("x"), QStringLiteral("x"));
    smtp->SendAttachment(senderTitle, {}, QStringLiteral("UPS Report"), QStringLiteral("UPS Report"), 1);
    smtp->SendAttachment(senderTitle, {}, QStringLiteral("UPS Report"), QStringLiteral("UPS Report"), 2);
    QCOMPARE(server.connections(), 0);
    QCOMPARE(QDir(path.analogLogDir).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(path.alarmLogDir).entryList(QDir::Files), QStringList());
}

// ----------------------------------------------------------------- reports

void TestSmtp::reportMail_data()
{
    // Kind 1 is the daily file of readings, kind 2 the monthly file of events. Together with the
    // monitor mode it decides which database is read and how the file is named.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("database"); // relative to the application directory; empty: none
    QTest::addColumn<QString>("createTable");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("report");

    const QString sphCreate =
        QStringLiteral("create table data(Time varchar,InputVolt varchar,InputUnnormalVolt varchar,OutputVolt varchar,"
                       "Load varchar,InputFreq varchar,BatteryVolt varchar,Temperature varchar,BatteryCapacity varchar,"
                       "BatteryRemainingtime varchar)");
    // The captions are not the column names of the table: Time becomes "Date/Time", and
    // BatteryRemainingtime becomes "BatRemainingtime".
    const QString sphHeader = QStringLiteral("Date/Time,InputVolt,InputUnnormalVolt,OutputVolt,Load,InputFreq,"
                                             "BatteryVolt,Temperature,BatteryCapacity,BatRemainingtime\n");
    // The rows go in as 08:00, 09:00, 08:30 and must come out as 09:00, 08:30, 08:00. Neither the
    // order of insertion nor its reverse would pass.
    QTest::newRow("daily single-phase, three rows newest first")
        << 1 << int(ModeSinglePhaseSerial) << QStringLiteral("analogLogdb/SphUPSAnalog20260105.db") << sphCreate
        << QList<QStringList>{{"2026-01-05 08:00:00", "230.0", "0.0", "229.9", "23.0", "50.0", "27.1", "25.0", "100.0",
                               "45.0"},
                              {"2026-01-05 09:00:00", "231.0", "0.0", "230.1", "24.0", "50.0", "27.2", "25.5", "100.0",
                               "44.0"},
                              {"2026-01-05 08:30:00", "0.0", "0.0", "229.8", "25.0", "49.9", "26.0", "25.2", "90.0",
                               "30.0"}}
        << QStringLiteral("SphUPSAnalog20260105.csv")
        << sphHeader + QStringLiteral("2026-01-05 09:00:00,231.0,0.0,230.1,24.0,50.0,27.2,25.5,100.0,44.0\n"
                                      "2026-01-05 08:30:00,0.0,0.0,229.8,25.0,49.9,26.0,25.2,90.0,30.0\n"
                                      "2026-01-05 08:00:00,230.0,0.0,229.9,23.0,50.0,27.1,25.0,100.0,45.0\n");

    QStringList tphColumns = threePhaseAnalogColumns();
    QStringList tphDefs;
    for (const QString& c : tphColumns)
        tphDefs.append(c + QStringLiteral(" varchar"));
    // One time and the values 1.5 to 20.5 make 21 fields. No value occurs twice, so two columns in
    // the wrong order show up.
    QStringList tphRow{QStringLiteral("2026-01-05 09:00:00")};
    for (int i = 1; i <= 20; ++i)
        tphRow.append(QStringLiteral("%1.5").arg(i));
    QTest::newRow("daily three-phase, 21 fields")
        << 1 << int(ModeThreePhaseHid) << QStringLiteral("analogLogdb/TphUPSAnalog20260105.db")
        << QStringLiteral("create table data(%1)").arg(tphDefs.join(',')) << QList<QStringList>{tphRow}
        << QStringLiteral("TphUPSAnalog20260105.csv")
        << QStringLiteral("Date/Time,InputVoltR,InputVoltS,InputVoltT,"
                          "BypassVoltR,BypassVoltS,BypassVoltT,OutputVoltR,"
                          "OutputVoltS,OutputVoltT,LoadR,LoadS,LoadT,"
                          "BatteryVolt,BatteryCapacity,BatRemainTime,"
                          "BatDisChargeCur,Temperature,InputFreq,BypassFreq,"
                          "OutputFreq\n") +
               tphRow.join(',') + QLatin1Char('\n');

    // The events file has the same name in a three-phase mode as in a single-phase one. Code 200
    // has no text: its row stays in the report, with nothing after the comma.
    QTest::newRow("monthly events, codes as texts")
        << 2 << int(ModeThreePhaseSerial) << QStringLiteral("alarmLogdb/SphUPSAlarm202601.db")
        << QStringLiteral("create table data(Time varchar,AlarmString INTEGER)")
        << QList<QStringList>{{"2026-01-02 10:00:00", "15"},
                              {"2026-01-04 11:00:00", "76"},
                              {"2026-01-03 12:00:00", "200"}}
        << QStringLiteral("SphUPSAlarm202601.csv")
        << QStringLiteral("Date/Time,Event\n2026-01-04 11:00:00,Test e-mail\n2026-01-03 12:00:00,\n"
                          "2026-01-02 10:00:00,Utility supply fault\n");
    // A month without a database is no error. The report then consists of its header line.
    QTest::newRow("monthly events, none logged yet")
        << 2 << int(ModeSinglePhaseSerial) << QString() << QString() << QList<QStringList>{}
        << QStringLiteral("SphUPSAlarm202601.csv") << QStringLiteral("Date/Time,Event\n");
    // No report is made for this mode, but the mail still goes out, with one attachment that has
    // neither name nor text.
    QTest::newRow("daily, monitor mode of neither family")
        << 1 << 0 << QString() << QString() << QList<QStringList>{} << QString() << QString();
}

// Takes a report the whole way: rows in a database, the CSV file, the attachment as a mail reader
// unpacks it, and the file removed at the end.
void TestSmtp::reportMail()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QString, database);
    QFETCH(QString, createTable);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, fileName);
    QFETCH(QString, report);

    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
    }
    // The code column of the events table is an INTEGER, so its values are bound as numbers. The
    // tables of readings hold texts only.
    if (!database.isEmpty())
        writeLogTable(app->file(database), createTable, rows, kind == 2);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({}, &error), qPrintable(error));
    auto smtp = client(server.port(), false, false);
    QSignalSpy quit(smtp.get(), &Smtp::SuccessQuit);
    smtp->SendAttachment(senderTitle, {QStringLiteral("a@example.org"), QStringLiteral("b@example.org")},
                         QStringLiteral("UPS Report"), QStringLiteral("UPS Report"), kind);
    QCOMPARE(quit.count(), 1);

    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    const QJsonObject mail = mails.first();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("UPS Report"));
    // Only the text of the body matters here, so the empty lines around it are cut off.
    QCOMPARE(crlfToLf(mail.value("html").toString()).trimmed(), QStringLiteral("UPS Report"));
    const QJsonArray attachments = mail.value("attachments").toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments.at(0).toObject().value("filename").toString(), fileName);
    QCOMPARE(attachments.at(0).toObject().value("text").toString(), report);

    // The report mail has CR LF line ends throughout and one end of data.
    const QString raw = server.rawWire();
    QVERIFY(!raw.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    // "\r\n.\r\n" ends the data. A second one would mean that text or attachment had ended the
    // mail too early.
    QCOMPARE(raw.count(QStringLiteral("\r\n.\r\n")), 1);
    // Once the mail is out the report file is gone.
    QCOMPARE(QDir(path.analogLogDir).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());
    QCOMPARE(QDir(path.alarmLogDir).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());
}

// The counterpart to the end of reportMail(): the report file is deleted only when the mail has
// gone out. Here the server refuses the sender, so the file must still be there.
void TestSmtp::stoppedReportKeepsItsFile()
{
    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({QStringLiteral("--refuse-from"), QStringLiteral("ups@example.org")}, &error),
             qPrintable(error));
    auto smtp = client(server.port(), false, false);
    smtp->SendAttachment(senderTitle, {QStringLiteral("a@example.org"), QStringLiteral("b@example.org")},
                         QStringLiteral("UPS Report"), QStringLiteral("UPS Report"), 2);
    QCOMPARE(server.mails().size(), 0);
    // The refusal comes before any data, so the message with the report was never offered to the
    // server.
    QVERIFY(!server.commands().contains(QStringLiteral("DATA")));
    QVERIFY(QFile::exists(path.alarmLogDir + QStringLiteral("/SphUPSAlarm202601.csv")));
}

namespace {
// Stands in for a Simplified Chinese catalogue of the report captions.
class CaptionCatalogue : public QTranslator
{
public:
    // The base class calls itself empty while no catalogue file is loaded, and installTranslator()
    // then returns false. Without this override the check in the test would fail.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "no translation", and Qt goes on with the source text. Texts of
        // other contexts thus stay as they are.
        if (qstrcmp(context, "Smtp") != 0)
            return QString();
        static const QHash<QByteArray, QString> captions{
            {"Date/Time", QStringLiteral("\u65e5\u671f/\u65f6\u95f4")},
            {"Event", QStringLiteral("\u4e8b\u4ef6")},
            {"InputVolt", QStringLiteral("\u8f93\u5165\u7535\u538b")},
        };
        // A caption that is not in the table gives a null string as well, so it stays English. The
        // readings row relies on that for "InputUnnormalVolt" and the captions after it.
        return captions.value(source);
    }
};
} // namespace

void TestSmtp::translatedReportHeader_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("header");

    QTest::newRow("events") << 2 << QStringLiteral("\u65e5\u671f/\u65f6\u95f4,\u4e8b\u4ef6");
    QTest::newRow("readings") << 1
                              << QStringLiteral("\u65e5\u671f/\u65f6\u95f4,\u8f93\u5165\u7535\u538b,"
                                                "InputUnnormalVolt,OutputVolt,Load,InputFreq,BatteryVolt,"
                                                "Temperature,BatteryCapacity,BatRemainingtime");
}

// Writes the report files directly, without a mail. No database exists, so a file holds just its
// header line, and the comparison covers the complete content.
void TestSmtp::translatedReportHeader()
{
    QFETCH(int, kind);
    QFETCH(QString, header);
    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseHid;
    }
    CaptionCatalogue catalogue;
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    // The port is never used, because nothing is sent.
    auto smtp = client(1, false, false);
    if (kind == 1)
        smtp->dbtocsv_Analog();
    else
        smtp->dbtocsv_Event();
    // Taken out as soon as the file is written, so that the checks below and the tests after this
    // one run without it.
    QCoreApplication::removeTranslator(&catalogue);

    const QString name = kind == 1 ? smtp->analogFileName() : smtp->eventFileName();
    // The captions are translated, the file names are not.
    QCOMPARE(QFileInfo(name).fileName(),
             kind == 1 ? QStringLiteral("SphUPSAnalog20260105.csv") : QStringLiteral("SphUPSAlarm202601.csv"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Written in the locale's encoding.
    QStringDecoder decode(QStringConverter::System);
    // The comparison needs a locale whose encoding has these characters, such as UTF-8.
    QCOMPARE(QString(decode(file.readAll())), header + QLatin1Char('\n'));
}

// --------------------------------------------------------------- date line

void TestSmtp::dateLine_data()
{
    // The moments carry a fixed offset, so the results do not depend on the zone of the machine.
    // The day of the month has no leading zero, while hour, minute and second have two digits.
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("line");

    const QDate monday(2026, 1, 5);
    QTest::newRow("+0800 in the morning") << QDateTime(monday, QTime(9, 3, 7), Qt::OffsetFromUTC, 8 * 3600)
                                          << QStringLiteral("Date: Mon, 5 Jan 2026 09:03:07 +0800");
    QTest::newRow("+0800 at one o'clock") << QDateTime(monday, QTime(1, 0, 0), Qt::OffsetFromUTC, 8 * 3600)
                                          << QStringLiteral("Date: Mon, 5 Jan 2026 01:00:00 +0800");
    QTest::newRow("-0500") << QDateTime(QDate(2026, 12, 27), QTime(23, 59, 59), Qt::OffsetFromUTC, -5 * 3600)
                           << QStringLiteral("Date: Sun, 27 Dec 2026 23:59:59 -0500");
    // 5 * 3600 + 1800 = 19800 seconds are five and a half hours, written as hours and minutes:
    // +0530.
    QTest::newRow("+0530") << QDateTime(QDate(2026, 7, 18), QTime(12, 0, 0), Qt::OffsetFromUTC, 5 * 3600 + 1800)
                           << QStringLiteral("Date: Sat, 18 Jul 2026 12:00:00 +0530");
    QTest::newRow("+0000") << QDateTime(QDate(2026, 2, 28), QTime(0, 0, 1), Qt::UTC)
                           << QStringLiteral("Date: Sat, 28 Feb 2026 00:00:01 +0000");
    // Behind UTC, hours and minutes must both be taken from the absolute value: 34200 seconds are
    // 9 h 30 min. Rounding the negative number down to whole hours would give -10 and with it
    // -1030.
    QTest::newRow("-0930, minutes behind UTC")
        << QDateTime(QDate(2026, 5, 13), QTime(6, 7, 8), Qt::OffsetFromUTC, -(9 * 3600 + 1800))
        << QStringLiteral("Date: Wed, 13 May 2026 06:07:08 -0930");
}

void TestSmtp::dateLine()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, line);
    QCOMPARE(Smtp::dateLine(moment), line);
}

void TestSmtp::dateLineInLocalZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("line");

    // 2026-01-05 01:03:07 UTC
    QTest::newRow("+0800") << QByteArray("Asia/Shanghai") << QStringLiteral("Date: Mon, 5 Jan 2026 09:03:07 +0800");
    // Five hours back from 01:03:07 falls on the evening before, so weekday and date change along
    // with the hour: Sunday the 4th, 20:03:07.
    QTest::newRow("-0500") << QByteArray("America/New_York") << QStringLiteral("Date: Sun, 4 Jan 2026 20:03:07 -0500");
    QTest::newRow("+0530") << QByteArray("Asia/Kolkata") << QStringLiteral("Date: Mon, 5 Jan 2026 06:33:07 +0530");
    QTest::newRow("+0000") << QByteArray("UTC") << QStringLiteral("Date: Mon, 5 Jan 2026 01:03:07 +0000");
}

// Tests the same line with the offset taken from the zone of the process, as a mail gets it. The
// clock is pinned in UTC, so each zone shows the same instant.
void TestSmtp::dateLineInLocalZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, line);
    // With an unknown zone the C library falls back to UTC, and the row would fail because of the
    // machine and not the code.
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone)))
        QSKIP("time zone data missing");

    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", zone);
    // The C library takes over a changed TZ with this call. It is needed again after the old value
    // is back.
    tzset();
    AppClock::pin(QDateTime(QDate(2026, 1, 5), QTime(1, 3, 7), Qt::UTC));
    // The result is kept and compared only at the end. A failing QCOMPARE returns at once, and the
    // foreign zone would then stay in force for the tests that follow.
    const QString got = Smtp::TimeStampMail();
    // A null value means that TZ was not set at all. Writing an empty one back would be a
    // different setting, so it is removed instead.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
    QCOMPARE(got, line);
}

// --------------------------------------------------------------- attachments

void TestSmtp::base64Wrapping_data()
{
    // Base64 turns three bytes into four characters. The first line holds at most 75 of them and
    // the later ones 74.
    QTest::addColumn<int>("bytes"); // -1: no file at all
    QTest::addColumn<QList<int>>("lineLengths");

    QTest::newRow("missing file") << -1 << QList<int>{};
    QTest::newRow("empty file") << 0 << QList<int>{};
    // 54 bytes give 54 / 3 * 4 = 72 characters, which fit on one line.
    QTest::newRow("72 characters stay one line") << 54 << QList<int>{72};
    QTest::newRow("76 characters: 75 and 1") << 57 << QList<int>{75, 1};
    // 114 bytes give 152 characters: 75 on the first line, 74 on the second, and 3 are left.
    QTest::newRow("152 characters: 75, 74 and 3") << 114 << QList<int>{75, 74, 3};
    // Bug: the wrapping moved the rest of the text at every line, which
    // took seconds of CPU for a report of a few megabytes.
    const int big = 6 * 1024 * 1024;
    QList<int> bigLines{75};
    // 6291456 bytes give 8388608 characters. After the first 75, 8388533 are left: 113358 full
    // lines of 74 and a last one of 41.
    for (int left = big / 3 * 4 - 75; left > 0; left -= 74)
        bigLines.append(qMin(left, 74));
    QTest::newRow("6 MB report") << big << bigLines;
}

// Checks the line lengths and the decoded content separately: the text can be wrapped correctly
// and still have lost or repeated a piece.
void TestSmtp::base64Wrapping()
{
    QFETCH(int, bytes);
    QFETCH(QList<int>, lineLengths);

    QByteArray content;
    // The count is -1 in the row without a file, which must not be passed on as a size.
    content.reserve(qMax(bytes, 0));
    // Runs through a to z again and again, so a piece that is missing or out of place changes the
    // content.
    for (int i = 0; i < bytes; ++i)
        content.append(char('a' + i % 26));
    const QString name = app->file(QStringLiteral("report.csv"));
    if (bytes >= 0) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QFile file(name);
    // The file is handed over closed, and in one row it does not exist. Reading it is up to
    // MailFile, and a missing file is expected to give an empty text.
    MailFile mailFile(&file);
    const QString text = mailFile.changeToString();
    QList<int> lengths;
    // Splitting an empty text gives one empty line, which would be listed as a length of 0. The
    // rows for an empty and a missing file expect no line at all.
    if (!text.isEmpty())
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            lengths.append(int(line.size()));
    QCOMPARE(lengths, lineLengths);
    // fromBase64() skips the line ends, so the wrapped text can be decoded as it is.
    QCOMPARE(QByteArray::fromBase64(text.toLatin1()), content);
}

void TestSmtp::attachmentPart()
{
    QFile file(path.analogLogDir + QStringLiteral("/SphUPSAnalog20260105.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Date/Time,InputVolt\n");
    // Closing writes the buffered text to disk, so that the attachment finds it when it reads the
    // file.
    file.close();
    Attachment part(&file);
    QCOMPARE(part.getFilePath(), file.fileName());
    // The whole part, byte for byte. Two empty lines follow the header; the first of them ends it.
    // The 20 bytes of content give 28 characters, too few to be wrapped, so one call of toBase64()
    // yields the expected text.
    QCOMPARE(part.changeToString(),
             QStringLiteral("Content-transfer-encoding:Base64\r\n"
                            "Content-type:application/octet-stream;name=\"SphUPSAnalog20260105.csv\"\r\n"
                            "Content-disposition:attachment;filename=\"SphUPSAnalog20260105.csv\"\r\n"
                            "\r\n\r\n") +
                 QString::fromLatin1(QByteArray("Date/Time,InputVolt\n").toBase64()) + QStringLiteral("\r\n"));
}

void TestSmtp::largeReportMail()
{
    // A month of events that makes a report of about 6 MB, through a real server.
    const int rows = 150000;
    const QString database = app->file(QStringLiteral("alarmLogdb/SphUPSAlarm202601.db"));
    QString expected = QStringLiteral("Date/Time,Event\n");
    const bool filled =
        Sql::withDatabase(QStringLiteral("test_fill"), database, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("create table data(Time varchar,AlarmString INTEGER)")))
                return false;
            // One transaction for all rows. Otherwise SQLite would commit each of the 150000
            // inserts on its own, which takes far longer.
            db.transaction();
            q.prepare(QStringLiteral("insert into data values(?,?)"));
            for (int i = 0; i < rows; ++i) {
                // Six digits with leading zeros, as in "2026-01-04 11:000007". The times are
                // compared as texts, and the fixed width keeps their order that of the numbers.
                q.addBindValue(QStringLiteral("2026-01-04 11:%1").arg(i, 6, 10, QLatin1Char('0')));
                q.addBindValue(15);
                if (!q.exec())
                    return false;
            }
            return db.commit();
        });
    QVERIFY(filled);
    // Newest first, as the report lists them, so the loop runs backwards.
    for (int i = rows - 1; i >= 0; --i)
        expected += QStringLiteral("2026-01-04 11:%1,Utility supply fault\n").arg(i, 6, 10, QLatin1Char('0'));
    // Guards the purpose of the test. A line has 20 + 1 + 20 + 1 = 42 characters, so 150000 of
    // them make 6.3 million; with a shorter text or fewer rows the mail would no longer be a large
    // one.
    QVERIFY(expected.size() > 6 * 1000 * 1000);

    SmtpPeer server;
    QString error;
    QVERIFY2(server.start({}, &error), qPrintable(error));
    // The default limits, as a user has them, since writing and receiving several megabytes may
    // take longer than the short ones allow.
    auto smtp = client(server.port(), false, false, QString(), senderAddress, Smtp::Timeouts{});
    QVERIFY(smtp->SendAttachment(senderTitle, {QStringLiteral("a@example.org")}, QStringLiteral("UPS Report"),
                                 QStringLiteral("UPS Report"), 2));
    const QList<QJsonObject> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    const QJsonArray attachments = mails.first().value("attachments").toArray();
    QCOMPARE(attachments.size(), 1);
    // A plain comparison instead of QCOMPARE, so that a failure does not try to show two texts of
    // 6 MB.
    QVERIFY(attachments.at(0).toObject().value("text").toString() == expected);
    QCOMPARE(server.rawWire().count(QStringLiteral("\r\n.\r\n")), 1);
}

// Starts a QCoreApplication, which the event loop and the translator need, but no graphical one,
// so the tests run without a display.
QTEST_GUILESS_MAIN(TestSmtp)
#include "test_smtp.moc"
