#include "test_sms_modem.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

QString smsToolsDir()
{
    return QString::fromLocal8Bit(qgetenv("VANTREL_TOOLS_DIR"));
}

ModemSim::~ModemSim()
{
    stop();
}

bool ModemSim::start(QString* error, const QString& link)
{
    const QString program = smsToolsDir() + QStringLiteral("/modemsim/modemsim");
    if (!QFileInfo(program).isExecutable()) {
        if (error)
            *error = QStringLiteral("no modem simulator at %1").arg(program);
        return false;
    }
    process.setProgram(program);
    if (!link.isEmpty())
        process.setArguments({QStringLiteral("--link"), link});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000)) {
        if (error)
            *error = process.errorString();
        return false;
    }
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        readAvailable();
        for (const QString& l : std::as_const(lines)) {
            if (l.startsWith(QLatin1String("READY "))) {
                device = l.mid(6);
                lines.clear();
                return true;
            }
        }
        process.waitForReadyRead(100);
    }
    if (error)
        *error = QStringLiteral("the modem simulator did not get ready");
    return false;
}

void ModemSim::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void ModemSim::readAvailable()
{
    while (process.canReadLine()) {
        QByteArray l = process.readLine();
        lines.append(QString::fromLatin1(l.trimmed()));
    }
}

bool ModemSim::waitForLine(const QString& line, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        readAvailable();
        const int at = lines.indexOf(line);
        if (at >= 0) {
            lines.removeAt(at);
            return true;
        }
        if (deadline.hasExpired() || process.state() != QProcess::Running)
            return false;
        process.waitForReadyRead(50);
    }
}

bool ModemSim::script(const QString& line)
{
    process.write(line.toLatin1() + '\n');
    process.waitForBytesWritten(5000);
    return waitForLine(QStringLiteral("ACK ") + line, 10000);
}

QStringList ModemSim::events()
{
    script(QStringLiteral("ping %1").arg(++pings));
    return lines;
}

QStringList ModemSim::commands()
{
    QStringList out;
    for (const QString& l : events())
        if (l.startsWith(QLatin1String("CMD ")))
            out.append(l.mid(4));
    return out;
}

QStringList ModemSim::sent()
{
    QStringList out;
    for (const QString& l : events())
        if (l.startsWith(QLatin1String("SMS ")))
            out.append(l.mid(4));
    return out;
}

int ModemSim::resets()
{
    return events().count(QStringLiteral("RESET"));
}

void ModemSim::forget()
{
    events();
    lines.clear();
}

bool decodeWithGammu(const QString& hex, QString* number, QString* text, QString* error)
{
    static const char script[] = "import sys, json, binascii, gammu\n"
                                 "d = gammu.DecodePDU(binascii.unhexlify(sys.argv[1]))\n"
                                 "sys.stdout.write(json.dumps({'number': d['Number'], 'text': d['Text']}))\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), hex});
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(python.readAllStandardError());
        return false;
    }
    const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    *number = o.value(QLatin1String("number")).toString();
    *text = o.value(QLatin1String("text")).toString();
    return true;
}
