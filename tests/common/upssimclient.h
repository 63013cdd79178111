#ifndef UPSSIMCLIENT_H
#define UPSSIMCLIENT_H

// Runs the UPS simulator (tools/upssim) for a test: starts it on a fresh
// pseudo-terminal, sends it control commands and collects the frames it
// received. The simulator ends with the object (and with the test process).

#include "simulator.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class UpsSimClient
{
public:
    enum Family
    {
        SinglePhase,
        ThreePhase
    };

    UpsSimClient() = default;
    ~UpsSimClient();
    UpsSimClient(const UpsSimClient&) = delete;
    UpsSimClient& operator=(const UpsSimClient&) = delete;

    // Starts the simulator found under $VANTREL_TOOLS_DIR/upssim/.
    bool start(Family family = SinglePhase, QString* error = nullptr);
    void stop();
    bool isRunning() const;

    // The name to open: a link to the simulator's terminal in a directory of
    // its own ("/tmp/test_x-AbCdEf/ttyUPS"), pointed at the new terminal by
    // a hang-up.
    QString portName() const { return port; }

    // One control command (see upssim --help), e.g. "bit 7 1", "silent on",
    // "reply Q1 (230.0 ...". True when the simulator answered "ok".
    bool command(const QString& line);

    // Frames received so far, CR removed, escaped as the simulator logs them
    // ("Q1", "S01", "T"), oldest first.
    QStringList frames();
    void clearFrames();
    // Waits until `frame` has been received (counting from the last clear).
    bool waitForFrame(const QString& frame, int timeoutMs = 30000);
    // Waits until `count` frames have been received (counting from the last
    // clear) and the replies due to them are on the line: a link that asks
    // next is not read the answer to the last request, however late the
    // simulator came to it.
    bool waitUntilAnswered(int count, int timeoutMs = 30000);

private:
    // Reads what the simulator printed; waits up to `timeoutMs` for a line.
    bool pump(int timeoutMs);
    QString takeLine();

    Simulator sim;
    std::unique_ptr<QTemporaryDir> linkDir;
    QString port;
    QByteArray pending;
    QStringList received;
    QStringList answers;
};

#endif // UPSSIMCLIENT_H
