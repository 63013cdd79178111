#ifndef TEST_SMS_MODEM_H
#define TEST_SMS_MODEM_H

// The tests' modem: tools/modemsim on a real pseudo-terminal, scripted over
// its standard input, reporting what it saw on its standard output.

#include "simulator.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ModemSim
{
public:
    ModemSim() = default;
    ~ModemSim();
    ModemSim(const ModemSim&) = delete;
    ModemSim& operator=(const ModemSim&) = delete;

    // The port is a symbolic link to the terminal that keeps its name when
    // the modem is unplugged and plugged again: `link`, or one in a folder
    // of this modem's own ("/tmp/test_x-AbCdEf/ttyModem").
    bool start(QString* error = nullptr, const QString& link = QString());
    void stop();
    // The terminal the program under test opens as its modem port.
    QString port() const { return device; }

    // Sends one control line ("answer AT+CMGS error 1", "silent on", ...)
    // and waits until the modem has taken it.
    bool script(const QString& line);

    // Everything the modem reported so far, after it has handled all that
    // reached it before this call.
    QStringList events();
    // The command lines it received, in order.
    QStringList commands();
    // The units it accepted, as "<number> <octets> <hex>".
    QStringList sent();
    int resets();
    // Forgets what was reported so far.
    void forget();

private:
    bool waitForLine(const QString& line, int ms);
    void readAvailable();

    Simulator sim;
    std::unique_ptr<QTemporaryDir> linkDir;
    QString device;
    QStringList lines;
    int pings = 0;
};

// For a modem thread that drives the pinned program clock: it moves the
// clock on while it works and leaves it alone while it rests, so once the
// clock has stood still for half a second the thread is at rest. False when
// it never came to rest within 30 s.
bool drivenClockAtRest();

// Decodes a PDU text (hexadecimal, SMS centre length first) with an
// independent decoder, python3-gammu; the number as gammu shows it ("+"
// for an international number) and the text.
bool decodeWithGammu(const QString& hex, QString* number, QString* text, QString* error = nullptr);

// Where the test peers are built (VANTREL_TOOLS_DIR).
QString smsToolsDir();

#endif // TEST_SMS_MODEM_H
