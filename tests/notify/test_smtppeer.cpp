#include "test_smtppeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QRegularExpression>

QString toolsDir()
{
    const QString fromEnv = qEnvironmentVariable("VANTREL_TOOLS_DIR");
    return fromEnv.isEmpty() ? QStringLiteral("tools") : fromEnv;
}

SmtpPeer::~SmtpPeer()
{
    stop();
}

bool SmtpPeer::start(const QStringList& options, QString* error)
{
    const QString script = toolsDir() + QStringLiteral("/smtpserver/smtpserver.py");
    if (!QFileInfo::exists(script)) {
        if (error)
            *error = script + QStringLiteral(" is missing");
        return false;
    }
    // Debian's Python modules belong to the system interpreter, whichever
    // python3 comes first on PATH.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{script, QStringLiteral("--outdir"), out.path()} + options);
    if (!process.waitForStarted(10000)) {
        if (error)
            *error = process.errorString();
        return false;
    }
    QByteArray line;
    while (!line.endsWith('\n')) {
        if (!process.waitForReadyRead(20000)) {
            if (error)
                *error = QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        line += process.readAllStandardOutput();
    }
    const auto m = QRegularExpression(QStringLiteral("READY (\\d+)")).match(QString::fromLatin1(line));
    if (!m.hasMatch()) {
        if (error)
            *error = QString::fromLatin1(line);
        return false;
    }
    listenPort = static_cast<quint16>(m.captured(1).toUInt());
    return true;
}

void SmtpPeer::stop()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QList<QJsonObject> SmtpPeer::mails() const
{
    QList<QJsonObject> result;
    for (int n = 1;; ++n) {
        QFile f(QDir(out.path()).filePath(QStringLiteral("mail-%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly))
            break;
        result.append(QJsonDocument::fromJson(f.readAll()).object());
    }
    return result;
}

int SmtpPeer::connections() const
{
    return QDir(out.path()).entryList({QStringLiteral("wire-*.log")}, QDir::Files).size();
}

QString SmtpPeer::rawWire(int n) const
{
    QFile f(QDir(out.path()).filePath(QStringLiteral("wire-%1.log").arg(n)));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList SmtpPeer::session(int n) const
{
    QFile f(QDir(out.path()).filePath(QStringLiteral("session-%1.log").arg(n)));
    if (!f.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

qint64 SmtpPeer::flooded(int n) const
{
    QFile f(QDir(out.path()).filePath(QStringLiteral("flood-%1.log").arg(n)));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().trimmed().toLongLong();
}

QStringList SmtpPeer::commands(int n) const
{
    QStringList lines = rawWire(n).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList result;
    bool inMessage = false;
    for (const QString& line : lines) {
        if (inMessage) {
            if (line == QLatin1String(".")) {
                inMessage = false;
                result.append(QStringLiteral("<message>"));
            }
            continue;
        }
        result.append(line);
        if (line == QLatin1String("DATA"))
            inMessage = true;
    }
    return result;
}

bool SmtpPeer::makeCertificate(const QString& dir, const QString& stem, QString* cert, QString* key)
{
    *cert = QDir(dir).filePath(stem + QStringLiteral(".crt"));
    *key = QDir(dir).filePath(stem + QStringLiteral(".key"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), *key,
                   QStringLiteral("-out"), *cert});
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0 &&
           QFileInfo::exists(*cert);
}

QString SmtpPeer::nonLoopbackAddress()
{
    // IPv4 first: every CI machine's network interface has one. Link-local
    // IPv6 addresses need a scope and are passed over.
    QString v6;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress a = entry.ip();
            if (a.isLoopback() || a.isLinkLocal() || a.isNull())
                continue;
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                return a.toString();
            if (v6.isEmpty() && a.protocol() == QAbstractSocket::IPv6Protocol)
                v6 = a.toString();
        }
    }
    return v6;
}
