#ifndef SMTP_H
#define SMTP_H

// The mail client of the e-mail thread. One client sends one or more mails,
// one blocking SMTP conversation each, to one configured server:
//
//   S: 220 mail.example.org ESMTP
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
// A step whose reply is not the expected one stops the conversation there;
// nothing is reported or retried. The conversation blocks the calling
// thread (at most 5000 ms per wait), so it never runs on the GUI thread.

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;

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

    // One HTML alarm mail to every recipient; `name` is the sender's display name.
    void Send(const QString& name, const QList<QString>& recipients, const QString& subject, const QString& body);

    // One report mail: kind 1 attaches today's readings, kind 2 this month's
    // events, as comma-separated files that are removed once the mail is out.
    void SendAttachment(const QString& name, const QList<QString>& recipients, const QString& subject,
                        const QString& body, int kind);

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

    // What a message body becomes on the wire: CR LF line ends, and a full
    // stop doubled at the start of every line, so ".5 V" arrives unchanged.
    static QString toWireText(const QString& text);
    // An address that can be written into a command line: no CR, LF or
    // other control character.
    static bool isSafeAddress(const QString& address);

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
    void runConversation();
    QString headerLines(const QString& name) const;
    QString SendLineAndGrab(const QString& line);
    QString readReply();
    bool accepted(const QString& reply, const char* code) const;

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
};

#endif // SMTP_H
