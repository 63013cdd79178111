/*
 * Runs one peer program at a time through a QProcess. start() ends any earlier one, launches the
 * new one and reads its output up to the ready line, from which it takes the terminal name. stop()
 * ends it again, and the destructor relies on that.
 */
#include "simulator.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

Simulator::~Simulator()
{
    stop();
}

QString Simulator::toolsDir()
{
    return qEnvironmentVariable("VANTREL_TOOLS_DIR");
}

bool Simulator::start(const QString& tool, const QStringList& arguments, const QString& readyPrefix, QString* error)
{
    stop();
    const QString program = QDir(toolsDir()).filePath(tool + QLatin1Char('/') + tool);
    if (!QFileInfo(program).isExecutable()) {
        if (error)
            *error = QStringLiteral("no simulator at %1").arg(program);
        return false;
    }
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("cannot start %1: %2").arg(program, process_.errorString());
        return false;
    }
    // A fresh ten seconds, on top of those allowed for starting.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Line by line, so that what comes after the ready line stays unread.
        while (process_.canReadLine()) {
            const QString line = QString::fromLatin1(process_.readLine()).trimmed();
            if (line.startsWith(readyPrefix)) {
                port_ = line.mid(readyPrefix.size());
                return true;
            }
        }
        if (process_.state() != QProcess::Running)
            break;
        // Waits in slices of at most 100 ms, so that the deadline and an early exit are noticed
        // soon.
        process_.waitForReadyRead(int(qMin<qint64>(100, deadline.remainingTime())));
    }
    if (error)
        *error = QStringLiteral("%1 named no terminal").arg(tool);
    stop();
    return false;
}

void Simulator::stop(const QByteArray& farewell)
{
    // Cleared before the early return, so no old terminal name outlives its process.
    port_.clear();
    if (process_.state() == QProcess::NotRunning)
        return;
    if (!farewell.isEmpty())
        process_.write(farewell);
    // End of input is the program's signal to finish; it gets five seconds before it is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}
