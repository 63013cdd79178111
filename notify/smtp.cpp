#include "notify/smtp.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "notify/attachment.h"

#include <QDeadlineTimer>
#include <QHostInfo>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

const QString boundary = QStringLiteral("===qvxtestformail");

// A reply ends with the line whose code is followed by a blank (or by
// nothing); "250-" lines continue it:
//   250-mail.example.org
//   250-SIZE 33554432
//   250 HELP
bool isFinalReplyLine(const QString& line)
{
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!line.at(i).isDigit())
            return false;
    return line.size() == 3 || line.at(3) == QLatin1Char(' ');
}

} // namespace

Smtp::Smtp(const auth& settings)
    : host(settings.ServerHostaddr), senderName(settings.SenderName), user(settings.SenderUsername),
      password(settings.SenderPassword), port(settings.ServerHostPort), authFlag(settings.Emailauthflag),
      secureFlag(settings.Emailsecureflag), senderAddr(settings.SenderAdr)
{
    connectSignals();
}

Smtp::Smtp(const noauth& settings)
    : host(settings.ServerHostaddr), senderName(settings.SenderName), port(settings.ServerHostPort),
      authFlag(settings.Emailauthflag), secureFlag(settings.Emailsecureflag), senderAddr(settings.SenderAdr)
{
    connectSignals();
}

Smtp::~Smtp() = default;

void Smtp::connectSignals()
{
    // Same object, same thread: every emission runs its slot at once.
    connect(this, &Smtp::ConnectorSuccess, this, &Smtp::ReadLiner);
    connect(this, &Smtp::SendLine, this, &Smtp::PutSendLine);
}

bool Smtp::isSafeAddress(const QString& address)
{
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString Smtp::encodeBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString Smtp::GetTimezoneDiff(const QDateTime& moment)
{
    const int offset = moment.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return QStringLiteral("%1%2%3")
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString Smtp::dateLine(const QDateTime& moment)
{
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = moment.date();
    return QStringLiteral("Date: %1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(days[date.dayOfWeek() - 1]))
        .arg(date.day())
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(moment.time().toString(QStringLiteral("hh:mm:ss")), GetTimezoneDiff(moment));
}

QString Smtp::TimeStampMail()
{
    return dateLine(QDateTime::fromSecsSinceEpoch(AppClock::secsSinceEpoch()));
}

int Smtp::dateswap(const QString& format, uint seconds)
{
    return static_cast<int>(QDateTime::fromSecsSinceEpoch(seconds).toString(format).toDouble());
}

QString Smtp::toWireText(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 8);
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            if (i == 0 || text.at(i - 1) != QLatin1Char('\r'))
                out += QLatin1Char('\r');
            out += c;
            lineStart = true;
            continue;
        }
        // A line that starts with a full stop gets one more, which the
        // server takes off again; a lone "." would end the data early.
        if (lineStart && c == QLatin1Char('.'))
            out += QLatin1Char('.');
        out += c;
        lineStart = false;
    }
    return out;
}

QString Smtp::headerLines(const QString& name) const
{
    QString text = TimeStampMail() + QLatin1Char('\n');
    text += QStringLiteral("User-Agent: Mozilla Thunderbird 1.0.6 (Macintosh/20050716)\n");
    if (language == LangSimplifiedChinese)
        text += QStringLiteral("X-Accept-Language: zh,zh-cn,zh-sg\n");
    else if (language == LangTraditionalChinese)
        text += QStringLiteral("X-Accept-Language: zh-hk,zh-mo,zh-tw\n");
    else
        text += QStringLiteral("X-Accept-Language: en,en-us\n");
    text += QStringLiteral("MIME-Version: 1.0\n");
    QStringList to;
    for (const QString& address : rcpt)
        to.append(QLatin1Char('<') + address + QLatin1Char('>'));
    text += QStringLiteral("To: ") + to.join(QLatin1Char(',')) + QLatin1Char('\n');
    text += QStringLiteral("From: \"=?utf-8?B?%1?=\" <%2>\n").arg(encodeBase64(name), senderAddr);
    return text;
}

bool Smtp::startSend(const QList<QString>& recipients)
{
    rcpt.clear();
    for (const QString& address : recipients)
        if (isSafeAddress(address))
            rcpt.append(address);
    if (rcpt.isEmpty() || !isSafeAddress(senderAddr))
        return false;
    message.clear();
    timeout = 5000;
    state = 0;
    connectedFlag = false;
    rcptFailed = false;
    return true;
}

void Smtp::Send(const QString& name, const QList<QString>& recipients, const QString& subject, const QString& body)
{
    if (!startSend(recipients))
        return;
    QString text = headerLines(name);
    text += QStringLiteral("Subject: =?utf-8?B?%1?=\n").arg(encodeBase64(subject));
    text += QStringLiteral("Content-Type: text/html; charset=UTF-8;\n");
    text += QStringLiteral("Content-transfer-encoding: 7BIT\n\n\n\n");
    text += body;
    message = toWireText(text);
    runConversation();
}

void Smtp::SendAttachment(const QString& name, const QList<QString>& recipients, const QString& subject,
                          const QString& body, int kind)
{
    if (!startSend(recipients))
        return;
    if (kind == 1)
        dbtocsv_Analog();
    else if (kind == 2)
        dbtocsv_Event();

    QString text = headerLines(name);
    text += QStringLiteral("Subject: =?utf-8?B?%1?=\n").arg(encodeBase64(subject));
    text += QStringLiteral("Content-type:multipart/mixed;boundary=\"%1\"\r\n\r\n\r\n").arg(boundary);
    text += QStringLiteral("--%1\r\n").arg(boundary);
    text += QStringLiteral("Content-Type: text/html; charset=UTF-8;\n");
    text += QStringLiteral("Content-transfer-encoding: 7BIT\n\n\n\n");
    text += body + QStringLiteral("\r\n\r\n");
    if (kind == 1 || kind == 2) {
        Attachment part(kind == 1 ? &analogFile : &eventFile);
        text += QStringLiteral("--%1\r\n").arg(boundary);
        text += part.changeToString() + QStringLiteral("\r\n");
    }
    text += QStringLiteral("--%1--\r\n").arg(boundary);
    message = toWireText(text);
    runConversation();
}

void Smtp::runConversation()
{
    // A conversation that stopped early left its socket open; this send
    // starts again on a new one.
    delete socket;
    socket = nullptr;

    if (secureFlag) {
        // TLS from the first byte; the server's certificate is verified by
        // the default rules and an unverified one ends the handshake.
        auto* ssl = new QSslSocket(this);
        socket = ssl;
        ssl->connectToHostEncrypted(host, static_cast<quint16>(port), QIODevice::ReadWrite);
    } else {
        socket = new QTcpSocket(this);
        socket->connectToHost(host, static_cast<quint16>(port), QIODevice::ReadWrite);
    }
    if (!socket->waitForConnected(timeout)) {
        emit ErrorCloseAll();
        return;
    }
    if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(timeout))
        return;
    connectedFlag = true;
    emit ConnectorSuccess();
}

QString Smtp::readReply()
{
    QString reply;
    QDeadlineTimer deadline(timeout);
    while (socket) {
        while (socket->canReadLine()) {
            QString line = QString::fromUtf8(socket->readLine());
            reply += line;
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (isFinalReplyLine(line))
                return reply;
        }
        if (deadline.hasExpired() || !socket->waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
    }
    // No final line in time (or the server closed): no reply at all.
    return QString();
}

bool Smtp::accepted(const QString& reply, const char* code) const
{
    if (reply.isEmpty())
        return false;
    QString last = reply;
    while (last.endsWith(QLatin1Char('\n')) || last.endsWith(QLatin1Char('\r')))
        last.chop(1);
    last = last.mid(last.lastIndexOf(QLatin1Char('\n')) + 1);
    return last.startsWith(QLatin1String(code));
}

void Smtp::ReadLiner()
{
    if (!connectedFlag)
        return;
    const QString greeting = readReply();
    if (greeting.isEmpty()) {
        emit ErrorCloseAll();
        return;
    }
    if (!accepted(greeting, "220"))
        return;
    response.clear();
    state = 1;
    emit SendLine();
}

QString Smtp::SendLineAndGrab(const QString& line)
{
    if (!connectedFlag || !socket) {
        emit ErrorCloseAll();
        return QString();
    }
    socket->write((line + QStringLiteral("\r\n")).toUtf8());
    QDeadlineTimer deadline(timeout);
    while (socket->bytesToWrite() > 0 && !deadline.hasExpired())
        if (!socket->waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            break;

    if (line == QLatin1String("QUIT")) {
        // The reply to QUIT is not awaited: the mail is already with the server.
        socket->disconnectFromHost();
        delete socket;
        socket = nullptr;
        connectedFlag = false;
        emit SuccessQuit();
        return QString();
    }
    return readReply();
}

void Smtp::PutSendLine()
{
    switch (state) {
    case 1:
        response = SendLineAndGrab(QStringLiteral("ehlo ") + QHostInfo::localHostName());
        if (accepted(response, "250")) {
            state = authFlag ? 2 : 5;
            emit SendLine();
        }
        break;
    case 2:
        response = SendLineAndGrab(QStringLiteral("AUTH LOGIN"));
        if (accepted(response, "334")) {
            state = 3;
            emit SendLine();
        }
        break;
    case 3:
        response = SendLineAndGrab(encodeBase64(user));
        if (accepted(response, "334")) {
            state = 4;
            emit SendLine();
        }
        break;
    case 4:
        response = SendLineAndGrab(encodeBase64(password));
        if (accepted(response, "235")) {
            state = 5;
            emit SendLine();
        }
        break;
    case 5:
        response = SendLineAndGrab(QStringLiteral("MAIL FROM: <") + senderAddr + QLatin1Char('>'));
        if (accepted(response, "250")) {
            state = 6;
            emit SendLine();
        }
        break;
    case 6:
        for (const QString& address : qAsConst(rcpt)) {
            response = SendLineAndGrab(QStringLiteral("RCPT TO:<") + address + QLatin1Char('>'));
            if (!accepted(response, "250")) {
                // One refused recipient stops the whole mail.
                rcptFailed = true;
                return;
            }
            rcptFailed = false;
        }
        response = SendLineAndGrab(QStringLiteral("DATA"));
        if (accepted(response, "354")) {
            state = 7;
            emit SendLine();
        }
        break;
    case 7:
        response = SendLineAndGrab(message + QStringLiteral("\r\n."));
        if (accepted(response, "250")) {
            state = 8;
            emit SendLine();
        }
        break;
    case 8:
        state = 0;
        SendLineAndGrab(QStringLiteral("QUIT"));
        for (QFile* report : {&analogFile, &eventFile})
            if (!report->fileName().isEmpty() && QFile::exists(report->fileName()))
                QFile::remove(report->fileName());
        break;
    default:
        break;
    }
}
