#include "upssimclient.h"

#include <QDeadlineTimer>

UpsSimClient::~UpsSimClient()
{
    stop();
}

bool UpsSimClient::start(Family family, QString* error)
{
    stop();
    // The link opens a name of this simulator's own, never the terminal's:
    // terminal numbers come back at once for the next test that asks, so a
    // link of another test still naming this one's old terminal (retrying it
    // after a hang-up, or closing it) would hold its lock, or open it.
    linkDir = std::make_unique<QTemporaryDir>();
    if (!linkDir->isValid()) {
        if (error)
            *error = QStringLiteral("no directory for the link: %1").arg(linkDir->errorString());
        linkDir.reset();
        return false;
    }
    const QString link = linkDir->filePath(QStringLiteral("ttyUPS"));
    QStringList args{QStringLiteral("--exit-on-eof"), QStringLiteral("--link"), link};
    if (family == ThreePhase)
        args << QStringLiteral("--three-phase");
    if (!sim.start(QStringLiteral("upssim"), args, QStringLiteral("pty "), error)) {
        linkDir.reset();
        return false;
    }
    port = link;
    return true;
}

void UpsSimClient::stop()
{
    sim.stop("quit\n");
    linkDir.reset();
    port.clear();
    pending.clear();
    received.clear();
    answers.clear();
}

bool UpsSimClient::isRunning() const
{
    return sim.isRunning();
}

bool UpsSimClient::pump(int timeoutMs)
{
    if (sim.process().bytesAvailable() == 0 && !sim.process().waitForReadyRead(qMax(0, timeoutMs)))
        return false;
    pending += sim.process().readAll();
    int nl;
    while ((nl = pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromLatin1(pending.left(nl));
        pending.remove(0, nl + 1);
        if (line.startsWith(QLatin1String("rx ")))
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
    sim.process().write(line.toLatin1() + '\n');
    sim.process().waitForBytesWritten(5000);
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

bool UpsSimClient::waitUntilAnswered(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (frames().size() < count) {
        if (deadline.hasExpired() || !isRunning())
            return false;
        pump(int(qMin<qint64>(100, deadline.remainingTime())));
    }
    // The simulator answers a command after writing what the frames it
    // logged before it asked for.
    return command(QStringLiteral("frames"));
}
