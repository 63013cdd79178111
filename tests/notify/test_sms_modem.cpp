/*
 * Runs a simulated modem as a child process for the SMS tests and decodes PDUs with a second,
 * independent decoder. Control lines go to the simulator's standard input, and what it prints
 * collects in one list. Waiting for a line takes that line out of the list; the queries filter
 * what is left. A query first sends a numbered ping and waits for its acknowledgement, so the list
 * then holds what was printed before it. Starting again drops the old list, while stopping keeps
 * it.
 */
#include "test_sms_modem.h"

#include "core/clock.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

QString smsToolsDir()
{
    return Simulator::toolsDir();
}

ModemSim::~ModemSim()
{
    stop();
}

bool ModemSim::start(QString* error, const QString& link)
{
    stop();
    lines.clear();
    // The program opens a name of this modem's own, never the terminal's:
    // the port's lock file is named after what is opened, and one left
    // under a terminal's name (by a run that was killed, or another user's,
    // which no one else may remove from the lock folder) would keep every
    // later test off that terminal number.
    QString path = link;
    if (path.isEmpty()) {
        linkDir = std::make_unique<QTemporaryDir>();
        if (!linkDir->isValid()) {
            if (error)
                *error = QStringLiteral("no directory for the link: %1").arg(linkDir->errorString());
            linkDir.reset();
            return false;
        }
        path = linkDir->filePath(QStringLiteral("ttyModem"));
    }
    const QStringList args{QStringLiteral("--link"), path};
    if (!sim.start(QStringLiteral("modemsim"), args, QStringLiteral("READY "), error)) {
        linkDir.reset();
        return false;
    }
    device = sim.port();
    return true;
}

void ModemSim::stop()
{
    // The process ends before its link folder is deleted, so the simulator does not lose the link
    // while it still runs.
    sim.stop();
    linkDir.reset();
    device.clear();
}

void ModemSim::readAvailable()
{
    // canReadLine() leaves a half-received line in the process buffer until its line end comes, so
    // the list holds whole lines only.
    while (sim.process().canReadLine()) {
        QByteArray l = sim.process().readLine();
        lines.append(QString::fromLatin1(l.trimmed()));
    }
}

bool ModemSim::waitForLine(const QString& line, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        // Reading comes before the checks for time and process, so a line printed just before the
        // modem ended is still found.
        readAvailable();
        const int at = lines.indexOf(line);
        if (at >= 0) {
            lines.removeAt(at);
            return true;
        }
        if (deadline.hasExpired() || !sim.isRunning())
            return false;
        sim.process().waitForReadyRead(50);
    }
}

bool ModemSim::script(const QString& line)
{
    sim.process().write(line.toLatin1() + '\n');
    sim.process().waitForBytesWritten(5000);
    return waitForLine(QStringLiteral("ACK ") + line, 10000);
}

QStringList ModemSim::events()
{
    // The number grows with each call, so a late "ACK ping 3" cannot be taken for the answer to
    // ping 4.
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

bool drivenClockAtRest()
{
    QDeadlineTimer deadline(30000);
    qint64 last = AppClock::monotonicMs();
    QElapsedTimer still;
    still.start();
    while (!deadline.hasExpired()) {
        QTest::qWait(20);
        const qint64 now = AppClock::monotonicMs();
        // Rest is measured in real time: a change of the program clock restarts `still`, and 500
        // ms without one ends the wait.
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= 500) {
            return true;
        }
    }
    return false;
}

bool decodeWithGammu(const QString& hex, QString* number, QString* text, QString* error)
{
    static const char script[] = "import sys, json, binascii, gammu\n"
                                 "d = gammu.DecodePDU(binascii.unhexlify(sys.argv[1]))\n"
                                 "sys.stdout.write(json.dumps({'number': d['Number'], 'text': d['Text']}))\n";
    // The PDU travels as an argument of its own, so it needs no quoting inside the script.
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
