#include "comm/linktransport.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <cerrno>
#include <ctime>

#include <poll.h>
#include <unistd.h>

namespace {

// The port's own buffer never holds more than this, so a line that never
// stops talking cannot grow it; the rest waits in the kernel until the drain.
constexpr qint64 ReadBufferLimit = 4096;

void sleepMs(int msecs)
{
    timespec t{msecs / 1000, long(msecs % 1000) * 1000000L};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &t, &t) == EINTR) {
    }
}

// The port is opened, set up and watched for a hang-up by QSerialPort; the
// exchanges of a poll go to its descriptor directly. Through QSerialPort a
// write arms a write notifier in the thread's event loop and a look polls
// before it reads: four more system calls and two wakes of the event loop a
// poll, in a thread that needs one wake a tick. Between two ticks nothing is
// read here, so the port's own buffer only holds what came while the thread
// waited in its event loop, and the drain before each command drops that too.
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
        received.clear();
        hangup = false;
    }

    bool isOpen() const override { return port && port->isOpen(); }
    bool hungUp() const override { return hangup; }

    void discardInput() override
    {
        if (!isOpen())
            return;
        port->readAll();
        received.clear();
        port->clear(QSerialPort::Input); // also what the kernel still holds
    }

    qint64 write(const QByteArray& frame) override
    {
        if (!isOpen())
            return -1;
        const int fd = int(port->handle());
        qint64 done = 0;
        QDeadlineTimer deadline(500);
        while (done < frame.size()) {
            const ssize_t n = ::write(fd, frame.constData() + done, size_t(frame.size() - done));
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                return -1;
            // The line's output buffer is full: wait for room, as long as a
            // command may take to go out.
            pollfd p{fd, POLLOUT, 0};
            if (deadline.hasExpired() || ::poll(&p, 1, int(deadline.remainingTime())) <= 0 ||
                (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
                return -1;
        }
        return done;
    }

    qint64 bytesAvailable() override { return isOpen() ? received.size() : 0; }

    void waitForBytes(qint64 count, int msecs) override
    {
        if (!isOpen())
            return;
        QDeadlineTimer deadline(msecs);
        while (isOpen() && received.size() < count && !deadline.hasExpired()) {
            pollfd p{int(port->handle()), POLLIN, 0};
            const int ready = ::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime())));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
                closeHungUp();
                break;
            }
            if (!takeIn())
                break;
        }
    }

    void pause(int msecs) override
    {
        if (!isOpen())
            return;
        if (msecs > 0)
            sleepMs(msecs);
        // One read that does not wait takes in all the kernel holds (up to
        // the buffer's limit).
        takeIn();
    }

    QByteArray read(qint64 maxSize) override
    {
        if (!isOpen())
            return QByteArray();
        const QByteArray out = received.left(maxSize);
        received.remove(0, out.size());
        return out;
    }

    ~QtSerialLine() override { close(); }

private:
    // Reads what the kernel holds into `received`, without waiting. False
    // when nothing came: nothing there, or the line hung up (and is closed).
    bool takeIn()
    {
        const qint64 room = ReadBufferLimit - received.size();
        if (room <= 0)
            return false;
        char buffer[ReadBufferLimit];
        const int fd = int(port->handle());
        ssize_t n;
        do {
            n = ::read(fd, buffer, size_t(room));
        } while (n < 0 && errno == EINTR);
        if (n > 0) {
            received.append(buffer, int(n));
            return true;
        }
        // Nothing there reads as 0 (the port is set up to return at once)
        // or EAGAIN; an error may be a hang-up.
        if (n < 0 && errno != EAGAIN) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                closeHungUp();
        }
        return false;
    }

    void closeHungUp()
    {
        hangup = true;
        port->close();
    }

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
    // What was taken from the line and not yet read.
    QByteArray received;
    bool hangup = false;
};

} // namespace

std::unique_ptr<SerialLine> newQtSerialLine()
{
    return std::make_unique<QtSerialLine>();
}
