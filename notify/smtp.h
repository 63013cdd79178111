#ifndef SMTP_H
#define SMTP_H

// The mail client of the e-mail thread. One client sends one or more mails,
// one blocking SMTP conversation each, to one configured server:
//
//   S: 220 mail.example.org ESMTP
//   C: ehlo upshost
//   S: 250-mail.example.org
//   S: 250-STARTTLS
//   S: 250 AUTH LOGIN PLAIN
//   C: STARTTLS                          (only when offered, on a plain connection)
//   S: 220 Ready to start TLS
//      <TLS handshake, certificate checked as for TLS from the first byte>
//   C: ehlo upshost
//   S: 250-mail.example.org
//   S: 250 AUTH LOGIN PLAIN
//   C: AUTH LOGIN                        (only with a login)
//   S: 334 VXNlcm5hbWU6
//   C: dXBz                              (Base64 of the user)
//   S: 334 UGFzc3dvcmQ6
//   C: c2VjcmV0                          (Base64 of the password)
//   S: 235 2.7.0 Authentication successful
//   C: MAIL FROM: <ups@example.org>
//   S: 250 OK
//   C: RCPT TO:<admin@example.org>       (one per recipient)
//   S: 250 OK
//   C: DATA
//   S: 354 End data with <CR><LF>.<CR><LF>
//   C: <message> CR LF . CR LF
//   S: 250 Queued
//   C: QUIT
//
// A login goes only over an encrypted connection, or to a server on the
// loopback address (a relay on this computer: nothing in between to read
// it). When a server elsewhere leaves STARTTLS out of its EHLO reply, the
// client sends neither the login nor the mail, ends the session with QUIT
// and says why (loginWithheld(), errors()); whoever stands on the path can
// strip STARTTLS, and the password would then go out in clear. A login to
// the loopback relay over a plain connection is written to the notification
// trace. A STARTTLS that fails (a certificate that does not verify, say)
// ends a conversation with a login; one without a login goes on over a new
// plain connection, as it did before STARTTLS, and says so in the trace.
//
// A recipient the server refuses is left out and the mail goes to the
// others; any other reply that is not the expected one ends the conversation
// there. What a send could not deliver is kept (unsent()) so that the e-mail
// thread can try it again later. The conversation blocks the calling thread
// (30 s per reply at most, 120 s for the greeting and for the answer to the
// message), so it never runs on the GUI thread.

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>

class QHostAddress;
class QTcpSocket;

// A mail as it goes on the wire, kept so that a failed one can be sent again
// exactly as it was written.
struct SmtpMail
{
    QList<QString> recipients;
    QString message;    // headers and body, with SMTP line ends and doubled full stops
    QString reportFile; // the report file it carries, removed once it is out; empty for none
};

// The e-mail settings the client needs, with a login.
class auth
{
public:
    QString SenderName;
    QString SenderAdr;
    QString ServerHostaddr;
    int ServerHostPort = 0;
    QString SenderUsername;
    QString SenderPassword;
    bool Emailauthflag = true;
    bool Emailsecureflag = false;
};

// The same without a login.
class noauth
{
public:
    QString SenderName;
    QString SenderAdr;
    QString ServerHostaddr;
    int ServerHostPort = 0;
    bool Emailauthflag = false;
    bool Emailsecureflag = false;
};

class Smtp : public QObject
{
    Q_OBJECT

public:
    explicit Smtp(const auth& settings);
    explicit Smtp(const noauth& settings);
    ~Smtp() override;

    // How long the client waits: for the connection, for an ordinary reply,
    // and for the greeting and the answer to the message, which a busy
    // server may take longer to give.
    struct Timeouts
    {
        int connectMs = 5000;
        int replyMs = 30000;
        int longReplyMs = 120000;
    };
    // Longest reply line (with its line end) and longest whole reply the
    // client takes; a server that sends more ends the conversation.
    static constexpr qint64 MaxReplyLine = 4096;
    static constexpr qint64 MaxReply = 65536;

    // Each send returns true when nothing is left to do: the server took the
    // mail for every recipient it did not refuse for good.

    // One HTML alarm mail to every recipient; `name` is the sender's display name.
    bool Send(const QString& name, const QList<QString>& recipients, const QString& subject, const QString& body);

    // One report mail: kind 1 attaches today's readings, kind 2 this month's
    // events, as comma-separated files that are removed once the mail is out.
    bool SendAttachment(const QString& name, const QList<QString>& recipients, const QString& subject,
                        const QString& body, int kind);

    // Sends a mail built by an earlier send again (see unsent()).
    bool SendMail(const SmtpMail& mail);

    // What the last send left undelivered: its mail with the recipients
    // still owed (all of them when the conversation failed, those the server
    // refused only for the moment otherwise); no recipients when done.
    SmtpMail unsent() const;
    // What went wrong in the last send, one text per fault (a recipient
    // refused, the step where the conversation stopped); empty when nothing did.
    QStringList errors() const { return faults; }
    // The most reply bytes the last send held at once (what it collected of
    // a reply plus what the socket had buffered), which the reply bounds keep small.
    qint64 largestReplyBuffer() const { return peakBuffered; }
    // The last send stopped before its login because the connection to a
    // server off the loopback address stayed plain; why, in words a user
    // can act on, is in errors().
    bool loginWithheld() const { return withheld; }

    void setTimeouts(const Timeouts& t) { timeouts = t; }

    // Writers of the report files (beside the log database they come from).
    void dbtocsv_Analog();
    void dbtocsv_Event();
    QString analogFileName() const { return analogFile.fileName(); }
    QString eventFileName() const { return eventFile.fileName(); }

    // "Date: Mon, 5 Jan 2026 09:03:07 +0800" for now, and for a given moment.
    static QString TimeStampMail();
    static QString dateLine(const QDateTime& moment);
    // "+0800", "-0500", "+0530", "+0000": the offset of `moment` from UTC.
    static QString GetTimezoneDiff(const QDateTime& moment);
    // The local date-time of `seconds` since 1970 UTC formatted with `format`, as a number.
    static int dateswap(const QString& format, uint seconds);
    static QString encodeBase64(const QString& text);

    // What a message body becomes on the wire: every line end (LF, CR, or
    // CR LF) is CR LF, and a full stop is doubled at the start of every
    // line, so ".5 V" arrives unchanged.
    static QString toWireText(const QString& text);
    // An address that can be written into a command line: no CR, LF or
    // other control character.
    static bool isSafeAddress(const QString& address);
    // The server's EHLO reply lists STARTTLS among its extensions.
    static bool offersStartTls(const QString& ehloReply);
    // A login may go over a plain connection to this peer: a loopback
    // address (127.0.0.0/8, ::1, and 127.x written as an IPv6 address).
    static bool plainLoginAllowed(const QHostAddress& peer);

signals:
    void ConnectorSuccess();
    void SendLine();
    void ErrorCloseAll();
    void SuccessQuit();

private slots:
    void ReadLiner();
    void PutSendLine();

private:
    void connectSignals();
    bool startSend(const QList<QString>& recipients);
    bool runConversation();
    void talk();
    QString headerLines(const QString& name) const;
    QString SendLineAndGrab(const QString& line, int waitMs);
    QString readReply(int waitMs);
    bool accepted(const QString& reply, const char* code) const;
    bool encrypted() const;
    // STARTTLS and the handshake; false, with why, when the connection
    // could not be encrypted.
    bool startTls(QString* why);
    void fail(const QString& what, const QString& reply);
    void closeSocket();

    static QString lastLine(const QString& reply);

    int state = 0;
    QFile analogFile;
    QFile eventFile;
    bool connectedFlag = false;
    QString host;
    QString senderName;
    QString user;
    QString password;
    int port = 0;
    bool authFlag = false;
    bool secureFlag = false;
    QString message;
    QTcpSocket* socket = nullptr;
    QString senderAddr;
    QList<QString> rcpt;
    QString response;
    int timeout = 5000;
    bool rcptFailed = false;

    Timeouts timeouts;
    QString reportFile;         // the report file of the current mail
    QList<QString> owed;        // recipients the current mail still owes
    QList<QString> tempRefused; // recipients refused for the moment in this send
    QList<QString> refusedForGood;
    QStringList faults;
    QString readFault;      // why the last reply came back empty
    bool delivered = false; // the server took the message
    qint64 peakBuffered = 0;
    QString plainReason;    // why the connection stayed plain
    bool plainOnly = false; // a second connection after a STARTTLS that failed without a login
    QString plainFallback;  // why STARTTLS failed, when a plain connection is to follow
    bool withheld = false;  // the login was not sent over a plain connection
};

#endif // SMTP_H
