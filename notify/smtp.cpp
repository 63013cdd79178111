#include "notify/smtp.h"

#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "notify/attachment.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslSocket>
#include <QTcpSocket>

#include <utility>

namespace {

const QString boundary = QStringLiteral("===qvxtestformail");

// A reply ends with the line whose code is followed by a blank (or by
// nothing); "250-" lines continue it:
//   250-mail.example.org
//   250-SIZE 33554432
//   250 HELP
//
// The code is three ASCII digits: a line led by other digits (Arabic-Indic
// "٢٥٠ ", say) is no reply line and does not end the reply.
bool isFinalReplyLine(const QByteArray& line)
{
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (line.at(i) < '0' || line.at(i) > '9')
            return false;
    return line.size() == 3 || line.at(3) == ' ';
}

QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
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
        // A CR or an LF alone would reach the server as a bare line end,
        // which it may refuse or read differently from the reader's mail
        // program (and "\r.\r" would slip a full stop past the doubling).
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QStringLiteral("\r\n");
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
    reportFile.clear();
    timeout = timeouts.replyMs;
    state = 0;
    connectedFlag = false;
    rcptFailed = false;
    return true;
}

bool Smtp::Send(const QString& name, const QList<QString>& recipients, const QString& subject, const QString& body)
{
    owed.clear();
    faults.clear();
    if (!startSend(recipients))
        return true;
    QString text = headerLines(name);
    text += QStringLiteral("Subject: =?utf-8?B?%1?=\n").arg(encodeBase64(subject));
    text += QStringLiteral("Content-Type: text/html; charset=UTF-8;\n");
    text += QStringLiteral("Content-transfer-encoding: 7BIT\n\n\n\n");
    text += body;
    message = toWireText(text);
    return runConversation();
}

bool Smtp::SendAttachment(const QString& name, const QList<QString>& recipients, const QString& subject,
                          const QString& body, int kind)
{
    owed.clear();
    faults.clear();
    if (!startSend(recipients))
        return true;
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
    if (kind == 1 || kind == 2)
        reportFile = (kind == 1 ? analogFile : eventFile).fileName();
    return runConversation();
}

bool Smtp::SendMail(const SmtpMail& mail)
{
    owed.clear();
    faults.clear();
    if (!startSend(mail.recipients))
        return true;
    message = mail.message;
    reportFile = mail.reportFile;
    return runConversation();
}

SmtpMail Smtp::unsent() const
{
    return SmtpMail{owed, message, reportFile};
}

void Smtp::closeSocket()
{
    if (socket) {
        socket->abort();
        delete socket;
        socket = nullptr;
    }
    connectedFlag = false;
}

QString Smtp::lastLine(const QString& reply)
{
    QString last = reply;
    while (last.endsWith(QLatin1Char('\n')) || last.endsWith(QLatin1Char('\r')))
        last.chop(1);
    return last.mid(last.lastIndexOf(QLatin1Char('\n')) + 1);
}

void Smtp::fail(const QString& what, const QString& reply)
{
    if (!reply.isEmpty())
        faults.append(what + QStringLiteral(": ") + lastLine(reply));
    else
        faults.append(what + QStringLiteral(": ") + (readFault.isEmpty() ? QStringLiteral("no reply") : readFault));
}

bool Smtp::runConversation()
{
    closeSocket();
    delivered = false;
    tempRefused.clear();
    refusedForGood.clear();
    readFault.clear();
    peakBuffered = 0;
    plainOnly = false;
    plainFallback.clear();
    withheld = false;

    talk();
    if (!plainFallback.isEmpty()) {
        DebugStore::note(QStringLiteral("sms"),
                         QStringLiteral("E-mail: STARTTLS with %1:%2 failed (%3); the mail goes unencrypted")
                             .arg(host)
                             .arg(port)
                             .arg(plainFallback));
        closeSocket();
        plainOnly = true;
        plainFallback.clear();
        talk();
    }

    if (!delivered) {
        // A conversation that stopped at a step is over: the connection
        // goes now, not when the next send or the client does.
        closeSocket();
        owed.clear();
        for (const QString& address : qAsConst(rcpt))
            if (!refusedForGood.contains(address))
                owed.append(address);
    } else {
        owed = tempRefused;
    }
    return owed.isEmpty();
}

void Smtp::talk()
{
    if (secureFlag) {
        // TLS from the first byte; the server's certificate is verified by
        // the default rules and an unverified one ends the handshake.
        auto* ssl = new QSslSocket(this);
        socket = ssl;
        ssl->connectToHostEncrypted(host, static_cast<quint16>(port), QIODevice::ReadWrite);
    } else if (QSslSocket::supportsSsl()) {
        // Plain, until a STARTTLS the server offers.
        socket = new QSslSocket(this);
        socket->connectToHost(host, static_cast<quint16>(port), QIODevice::ReadWrite);
    } else {
        socket = new QTcpSocket(this);
        socket->connectToHost(host, static_cast<quint16>(port), QIODevice::ReadWrite);
    }
    // Whatever a server sends, the client holds little more than one reply
    // line of it; the reply reader refuses the rest.
    socket->setReadBufferSize(2 * MaxReplyLine);
    if (!socket->waitForConnected(timeouts.connectMs)) {
        faults.append(QStringLiteral("connection to %1:%2: %3").arg(host).arg(port).arg(socket->errorString()));
        emit ErrorCloseAll();
        return;
    }
    if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(timeouts.longReplyMs)) {
        faults.append(QStringLiteral("greeting: %1").arg(socket->errorString()));
        return;
    }
    connectedFlag = true;
    emit ConnectorSuccess();
}

QString Smtp::readReply(int waitMs)
{
    QByteArray reply;
    readFault.clear();
    if (!socket)
        return QString();
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        while (readFault.isEmpty() && socket->canReadLine()) {
            // readLine() keeps a byte for a terminating zero: the line
            // bound itself, line end included, needs one more.
            const QByteArray line = socket->readLine(MaxReplyLine + 1);
            if (!line.endsWith('\n')) {
                readFault = QStringLiteral("reply line longer than %1 bytes").arg(MaxReplyLine);
                break;
            }
            reply += line;
            peakBuffered = qMax(peakBuffered, reply.size() + socket->bytesAvailable());
            if (reply.size() > MaxReply)
                readFault = QStringLiteral("reply longer than %1 bytes").arg(MaxReply);
            else if (isFinalReplyLine(withoutLineEnd(line)))
                return QString::fromUtf8(reply);
        }
        peakBuffered = qMax(peakBuffered, reply.size() + socket->bytesAvailable());
        // No line end within a line's length: the line is too long, and
        // waiting would only buffer more of it.
        if (readFault.isEmpty() && socket->bytesAvailable() >= MaxReplyLine)
            readFault = QStringLiteral("reply line longer than %1 bytes").arg(MaxReplyLine);
        if (!readFault.isEmpty()) {
            // A server that floods is not read any further.
            socket->abort();
            return QString();
        }
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            readFault = QStringLiteral("connection closed");
            return QString();
        }
        if (deadline.hasExpired() || !socket->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            // The last bytes may have come with the close.
            if (socket->canReadLine())
                continue;
            readFault = socket->state() == QAbstractSocket::UnconnectedState ? QStringLiteral("connection closed")
                                                                             : QStringLiteral("no reply in time");
            return QString();
        }
    }
}

bool Smtp::offersStartTls(const QString& ehloReply)
{
    // The first line names the server; each further one an extension, its
    // keyword after the code: "250-STARTTLS" or, the last, "250 STARTTLS".
    // Lines of other codes before the reply proper are passed over.
    bool first = true;
    for (const QString& line : ehloReply.split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (text.size() < 4 || !text.startsWith(QLatin1String("250")))
            continue;
        if (std::exchange(first, false))
            continue;
        const QString keyword = text.mid(4).section(QLatin1Char(' '), 0, 0);
        if (keyword.compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Smtp::plainLoginAllowed(const QHostAddress& peer)
{
    if (peer.isLoopback())
        return true;
    // "::ffff:127.0.0.1", as a dual-stack socket may report the peer.
    bool mapped = false;
    const QHostAddress v4(peer.toIPv4Address(&mapped));
    return mapped && v4.isLoopback();
}

bool Smtp::encrypted() const
{
    const auto* ssl = qobject_cast<const QSslSocket*>(socket);
    return ssl && ssl->isEncrypted();
}

bool Smtp::startTls(QString* why)
{
    auto* ssl = qobject_cast<QSslSocket*>(socket);
    response = SendLineAndGrab(QStringLiteral("STARTTLS"), timeout);
    if (!accepted(response, "220")) {
        *why = response.isEmpty() ? (readFault.isEmpty() ? QStringLiteral("no reply") : readFault) : lastLine(response);
        return false;
    }
    // Whatever came after the 220 came before the encryption and could be
    // anyone's: a reply slipped in there would be taken for the server's.
    if (socket->bytesAvailable() > 0) {
        *why = QStringLiteral("data before the encryption");
        socket->abort();
        return false;
    }
    // The same checks as TLS from the first byte: the default rules, the
    // certificate for the host name as configured.
    ssl->startClientEncryption();
    if (!ssl->waitForEncrypted(timeouts.replyMs)) {
        *why = ssl->errorString();
        socket->abort();
        return false;
    }
    return true;
}

bool Smtp::accepted(const QString& reply, const char* code) const
{
    return !reply.isEmpty() && lastLine(reply).startsWith(QLatin1String(code));
}

void Smtp::ReadLiner()
{
    if (!connectedFlag)
        return;
    const QString greeting = readReply(timeouts.longReplyMs);
    if (greeting.isEmpty()) {
        fail(QStringLiteral("greeting"), greeting);
        emit ErrorCloseAll();
        return;
    }
    if (!accepted(greeting, "220")) {
        fail(QStringLiteral("greeting"), greeting);
        return;
    }
    response.clear();
    state = 1;
    emit SendLine();
}

QString Smtp::SendLineAndGrab(const QString& line, int waitMs)
{
    if (!connectedFlag || !socket) {
        emit ErrorCloseAll();
        return QString();
    }
    socket->write((line + QStringLiteral("\r\n")).toUtf8());
    QDeadlineTimer deadline(waitMs);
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
    return readReply(waitMs);
}

void Smtp::PutSendLine()
{
    switch (state) {
    case 1: {
        const QString ehlo = QStringLiteral("ehlo ") + QHostInfo::localHostName();
        response = SendLineAndGrab(ehlo, timeout);
        if (!accepted(response, "250")) {
            fail(QStringLiteral("ehlo"), response);
            break;
        }
        // A server that offers STARTTLS gets it before anything else, a
        // login above all; it then tells again what it offers.
        plainReason.clear();
        if (!encrypted()) {
            QString why;
            if (!offersStartTls(response)) {
                plainReason = QStringLiteral("the server offers no STARTTLS");
            } else if (!qobject_cast<QSslSocket*>(socket)) {
                plainReason = QStringLiteral("no TLS library here");
            } else if (plainOnly) {
                plainReason = QStringLiteral("STARTTLS failed");
            } else {
                if (!startTls(&why)) {
                    // A login never goes to a server whose encryption failed.
                    // Without one only the mail is at stake, and it went
                    // unencrypted before STARTTLS was tried at all: a relay
                    // whose certificate does not verify still gets the alarm,
                    // on a new plain connection.
                    if (authFlag)
                        faults.append(QStringLiteral("STARTTLS: ") + why);
                    else
                        plainFallback = why;
                    break;
                }
                response = SendLineAndGrab(ehlo, timeout);
                if (!accepted(response, "250")) {
                    fail(QStringLiteral("ehlo after STARTTLS"), response);
                    break;
                }
            }
        }
        if (authFlag && !encrypted() && !plainLoginAllowed(socket->peerAddress())) {
            // Neither the login nor the mail: a server that takes mail only
            // after a login would refuse it anyway, and one that takes it
            // without should be set up without a login.
            withheld = true;
            faults.append(QStringLiteral("the login was not sent to %1:%2 because %3; the connection would carry "
                                         "the password unencrypted, so the mail was not sent either")
                              .arg(host)
                              .arg(port)
                              .arg(plainReason));
            state = 8;
            emit SendLine();
            break;
        }
        state = authFlag ? 2 : 5;
        emit SendLine();
        break;
    }
    case 2:
        response = SendLineAndGrab(QStringLiteral("AUTH LOGIN"), timeout);
        if (!accepted(response, "334")) {
            fail(QStringLiteral("AUTH LOGIN"), response);
            break;
        }
        state = 3;
        emit SendLine();
        break;
    case 3:
        response = SendLineAndGrab(encodeBase64(user), timeout);
        if (!accepted(response, "334")) {
            fail(QStringLiteral("login name"), response);
            break;
        }
        state = 4;
        emit SendLine();
        break;
    case 4:
        response = SendLineAndGrab(encodeBase64(password), timeout);
        if (!encrypted())
            DebugStore::note(QStringLiteral("sms"),
                             QStringLiteral("E-mail: the password of %1 went to %2:%3 unencrypted (%4)")
                                 .arg(user, host)
                                 .arg(port)
                                 .arg(plainReason));
        if (!accepted(response, "235")) {
            fail(QStringLiteral("password"), response);
            break;
        }
        state = 5;
        emit SendLine();
        break;
    case 5:
        response = SendLineAndGrab(QStringLiteral("MAIL FROM: <") + senderAddr + QLatin1Char('>'), timeout);
        if (!accepted(response, "250")) {
            fail(QStringLiteral("MAIL FROM"), response);
            break;
        }
        state = 6;
        emit SendLine();
        break;
    case 6: {
        // A refused recipient is left out and the mail goes to the others:
        // one mailbox that is full or gone must not keep the alarm from the
        // rest. A 4xx refusal is for the moment, so that recipient is owed
        // a later try; any other is for good.
        bool anyAccepted = false;
        for (const QString& address : qAsConst(rcpt)) {
            const QString command = QStringLiteral("RCPT TO:<") + address + QLatin1Char('>');
            response = SendLineAndGrab(command, timeout);
            if (response.isEmpty()) {
                fail(command, response);
                return;
            }
            // 251: not local, the server forwards it; a success all the same.
            if (accepted(response, "250") || accepted(response, "251")) {
                rcptFailed = false;
                anyAccepted = true;
                continue;
            }
            rcptFailed = true;
            fail(command, response);
            if (lastLine(response).startsWith(QLatin1Char('4')))
                tempRefused.append(address);
            else
                refusedForGood.append(address);
        }
        if (!anyAccepted) {
            // Nobody to send to: end the session politely.
            state = 8;
            emit SendLine();
            break;
        }
        response = SendLineAndGrab(QStringLiteral("DATA"), timeout);
        if (!accepted(response, "354")) {
            fail(QStringLiteral("DATA"), response);
            break;
        }
        state = 7;
        emit SendLine();
        break;
    }
    case 7:
        response = SendLineAndGrab(message + QStringLiteral("\r\n."), timeouts.longReplyMs);
        if (!accepted(response, "250")) {
            fail(QStringLiteral("end of data"), response);
            break;
        }
        delivered = true;
        state = 8;
        emit SendLine();
        break;
    case 8:
        state = 0;
        SendLineAndGrab(QStringLiteral("QUIT"), timeout);
        if (!delivered)
            break;
        for (const QString& name : {analogFile.fileName(), eventFile.fileName(), reportFile})
            if (!name.isEmpty() && QFile::exists(name))
                QFile::remove(name);
        break;
    default:
        break;
    }
}
