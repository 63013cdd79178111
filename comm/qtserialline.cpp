#include "comm/linktransport.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <chrono>
#include <thread>

#include <poll.h>

namespace {

// The port's own buffer never holds more than this, so a line that never
// stops talking cannot grow it; the rest waits in the kernel until the drain.
constexpr qint64 ReadBufferLimit = 4096;

class QtSerialLine : public SerialLine
{
public:
    bool open(const QString& portName) override
    {
        close();
        // Created here so that the port belongs to the thread that uses it.
        port = std::make_unique<QSerialPort>();
        QSerialPort* p = port.get();
        QObject::connect(p, &QSerialPort::errorOccurred, p,
                         [this, p](QSerialPort::SerialPortError error) { onError(p, error); });
        port->setPortName(portName);
        port->setReadBufferSize(ReadBufferLimit);
        if (!port->open(QIODevice::ReadWrite))
            return false;
        port->setBaudRate(QSerialPort::Baud2400);
        port->setDataBits(QSerialPort::Data8);
        port->setParity(QSerialPort::NoParity);
        port->setStopBits(QSerialPort::OneStop);
        port->setFlowControl(QSerialPort::NoFlowControl);
        return true;
    }

    void close() override
    {
        if (port && port->isOpen())
            port->close();
        port.reset();
        hangup = false;
    }

    bool isOpen() const override { return port && port->isOpen(); }
    bool hungUp() const override { return hangup; }

    void discardInput() override
    {
        if (!isOpen())
            return;
        port->readAll();
        port->clear(QSerialPort::Input); // also what the kernel still holds
    }

    qint64 write(const QByteArray& frame) override
    {
        if (!isOpen())
            return -1;
        const qint64 n = port->write(frame);
        if (n < 0)
            return -1;
        port->waitForBytesWritten(500);
        if (port->error() == QSerialPort::WriteError || port->error() == QSerialPort::ResourceError)
            return -1;
        return n;
    }

    qint64 bytesAvailable() override { return isOpen() ? port->bytesAvailable() : 0; }

    void waitForBytes(qint64 count, int msecs) override
    {
        if (!isOpen())
            return;
        QDeadlineTimer deadline(msecs);
        while (port->bytesAvailable() < count && !deadline.hasExpired()) {
            if (!port->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
    }

    void pause(int msecs) override
    {
        if (!isOpen())
            return;
        if (msecs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
        // The port's buffer only grows when it is asked to look: a look that
        // does not wait takes in all the kernel holds (up to the buffer's limit).
        if (port->bytesAvailable() < ReadBufferLimit)
            port->waitForReadyRead(0);
    }

    QByteArray read(qint64 maxSize) override { return isOpen() ? port->read(maxSize) : QByteArray(); }

    ~QtSerialLine() override { close(); }

private:
    // A line whose other end hung up (a pseudo-terminal closed, a device gone)
    // stays readable for ever and every read gives nothing, so the port's
    // read notifier would fire without pause in the thread's event loop; it is
    // closed the moment that shows. The port object stays until the next open.
    void onError(QSerialPort* p, QSerialPort::SerialPortError error)
    {
        if (!p->isOpen())
            return;
        if (error == QSerialPort::ReadError) {
            pollfd fd{int(p->handle()), POLLIN, 0};
            if (::poll(&fd, 1, 0) != 1 || !(fd.revents & (POLLHUP | POLLERR | POLLNVAL)))
                return;
        } else if (error != QSerialPort::ResourceError) {
            return;
        }
        hangup = true;
        p->close();
    }

    std::unique_ptr<QSerialPort> port;
    bool hangup = false;
};

} // namespace

std::unique_ptr<SerialLine> newQtSerialLine()
{
    return std::make_unique<QtSerialLine>();
}
