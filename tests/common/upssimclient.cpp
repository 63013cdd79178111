#include "upssimclient.h"

#include <QDeadlineTimer>
#include <QDir>

UpsSimClient::~UpsSimClient()
{
    stop();
}

bool UpsSimClient::start(Family family, QString* error)
{
    stop();
    const QString tools = qEnvironmentVariable("VANTREL_TOOLS_DIR");
    const QString program = QDir(tools).filePath(QStringLiteral("upssim/upssim"));
    QStringList args{QStringLiteral("--exit-on-eof")};
    if (family == ThreePhase)
        args << QStringLiteral("--three-phase");
    process.setProgram(program);
    process.setArguments(args);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("cannot start %1: %2").arg(program, process.errorString());
        return false;
    }
    QDeadlineTimer deadline(10000);
    while (port.isEmpty() && !deadline.hasExpired()) {
        if (!pump(int(deadline.remainingTime())))
            break;
    }
    if (port.isEmpty()) {
        if (error)
            *error = QStringLiteral("the simulator printed no terminal");
        stop();
        return false;
    }
    return true;
}

void UpsSimClient::stop()
{
    if (process.state() != QProcess::NotRunning) {
        process.write("quit\n");
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    port.clear();
    pending.clear();
    received.clear();
    answers.clear();
}

bool UpsSimClient::isRunning() const
{
    return process.state() == QProcess::Running;
}

bool UpsSimClient::pump(int timeoutMs)
{
    if (process.bytesAvailable() == 0 && !process.waitForReadyRead(qMax(0, timeoutMs)))
        return false;
    pending += process.readAll();
    int nl;
    while ((nl = pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromLatin1(pending.left(nl));
        pending.remove(0, nl + 1);
        if (line.startsWith(QLatin1String("pty ")))
            port = line.mid(4);
        else if (line.startsWith(QLatin1String("rx ")))
            received.append(line.mid(3));
        else if (line == QLatin1String("ok") || line.startsWith(QLatin1String("error")))
            answers.append(line);
    }
    return true;
}

bool UpsSimClient::command(const QString& line)
{
    if (!isRunning())
        return false;
    answers.clear();
    process.write(line.toLatin1() + '\n');
    process.waitForBytesWritten(5000);
    QDeadlineTimer deadline(10000);
    while (answers.isEmpty() && !deadline.hasExpired()) {
        if (!pump(int(deadline.remainingTime())) && !isRunning())
            break;
    }
    return !answers.isEmpty() && answers.first() == QLatin1String("ok");
}

QStringList UpsSimClient::frames()
{
    // Whatever the simulator has logged by now.
    while (pump(0)) {
    }
    return received;
}

void UpsSimClient::clearFrames()
{
    frames();
    received.clear();
}

bool UpsSimClient::waitForFrame(const QString& frame, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!frames().contains(frame)) {
        if (deadline.hasExpired() || !isRunning())
            return false;
        pump(int(qMin<qint64>(100, deadline.remainingTime())));
    }
    return true;
}
