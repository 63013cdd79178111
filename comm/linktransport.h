#ifndef LINKTRANSPORT_H
#define LINKTRANSPORT_H

// The devices the link thread talks through. The thread is built on one
// LinkDevices, chosen at construction: the system's serial ports and USB
// devices, or a test's scripted stand-ins.

#include <QByteArray>
#include <QString>

#include <memory>

// One serial port, 2400 baud 8N1 without flow control once open.
class SerialLine
{
public:
    virtual ~SerialLine() = default;
    virtual bool open(const QString& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Throws away what the UPS sent since the last reply, in one bounded pass.
    virtual void discardInput() = 0;
    // Bytes written, or -1 on a write error.
    virtual qint64 write(const QByteArray& frame) = 0;
    virtual qint64 bytesAvailable() = 0;
    // Waits up to `msecs` until at least `count` bytes are available.
    virtual void waitForBytes(qint64 count, int msecs) = 0;
    virtual QByteArray read(qint64 maxSize) = 0;
};

class LinkDevices
{
public:
    virtual ~LinkDevices() = default;
    // A new, unopened serial port object.
    virtual std::unique_ptr<SerialLine> newSerialLine() = 0;
};

// The real serial ports, through QtSerialPort.
std::unique_ptr<LinkDevices> systemLinkDevices();

#endif // LINKTRANSPORT_H
