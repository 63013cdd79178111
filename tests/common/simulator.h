#ifndef SIMULATOR_H
#define SIMULATOR_H

// Starts one of the tests' peer programs that sit on a pseudo-terminal
// (tools/upssim, tools/modemsim): runs $VANTREL_TOOLS_DIR/<tool>/<tool>,
// waits for the line in which it names its terminal and keeps the process
// for the caller to script over its standard input and output.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class Simulator
{
public:
    Simulator() = default;
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Starts `tool` with `arguments` and waits until it prints a line
    // "<readyPrefix><terminal>". Lines before that one are dropped; what
    // follows stays unread in process().
    bool start(const QString& tool, const QStringList& arguments, const QString& readyPrefix, QString* error = nullptr);
    // Sends `farewell` (if any), closes the program's input and waits for it
    // to end, killing it when it does not.
    void stop(const QByteArray& farewell = QByteArray());

    bool isRunning() const { return process_.state() == QProcess::Running; }
    // The terminal the program under test opens, e.g. "/dev/pts/7".
    QString port() const { return port_; }
    QProcess& process() { return process_; }

    // Where the peer programs are built.
    static QString toolsDir();

private:
    QProcess process_;
    QString port_;
};

#endif // SIMULATOR_H
