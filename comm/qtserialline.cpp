#include "comm/linktransport.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace {

// Never more than this waits in the line's buffers, so a line that never
// stops talking cannot grow them; the rest stays in the kernel until the drain.
constexpr qint64 ReadBufferLimit = 4096;
// How long a frame may wait for room in the kernel's output buffer.
constexpr int WriteWaitMs = 500;

// QSerialPort opens, locks and sets up the port, and reads it whenever the
// thread's event loop finds it readable (what the UPS says between two
// exchanges). The exchanges themselves read and write the descriptor
// directly: through the port's own buffer, each write switched its write
// notifier on and off again, and each switch woke the thread's event loop
// once more (seven more system calls a poll, for a three-byte frame).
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
        // The line is watched whenever the thread's loop waits (see discardInput).
        loopTracked = false;
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(p->thread()))
            loopTracked = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, p, [this] {
                watched = true;
                portMayHold = true;
            });
        port->setPortName(portName);
        port->setReadBufferSize(ReadBufferLimit);
        if (!port->open(QIODevice::ReadWrite))
            return false;
        port->setBaudRate(QSerialPort::Baud2400);
        port->setDataBits(QSerialPort::Data8);
        port->setParity(QSerialPort::NoParity);
        port->setStopBits(QSerialPort::OneStop);
        port->setFlowControl(QSerialPort::NoFlowControl);
        fd = int(port->handle());
        return true;
    }

    void close() override
    {
        if (port && port->isOpen())
            port->close();
        port.reset();
        fd = -1;
        hangup = false;
        watched = false;
        portMayHold = true;
        pending.clear();
    }

    // Only this class closes the port (QSerialPort leaves that to its user).
    bool isOpen() const override { return fd >= 0; }
    bool hungUp() const override { return hangup; }

    void discardInput() override
    {
        if (!isOpen())
            return;
        // While the thread's loop waits between two exchanges, the port
        // reads whatever the UPS sends into its buffer. So when the loop has
        // waited since the last drain and nothing came meanwhile, the kernel
        // holds nothing either (up to what came since the loop woke for this
        // tick, a window no flush closes either: a reply is judged whole, so
        // a stray byte in it only makes it refused). Otherwise the kernel's
        // part is thrown away too.
        const bool strayBytes = take() > 0;
        pending.resize(0); // keeps its room for the reply
        if (strayBytes || !watched)
            port->clear(QSerialPort::Input);
        watched = false;
    }

    qint64 write(const QByteArray& frame) override
    {
        if (!isOpen())
            return -1;
        qint64 done = 0;
        while (done < frame.size()) {
            const ssize_t n = ::write(fd, frame.constData() + done, size_t(frame.size() - done));
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN && waitFor(POLLOUT, WriteWaitMs))
                continue;
            if (n < 0 && errno != EAGAIN) {
                lineFailed();
                return -1;
            }
            // The output stays blocked: the port sends the rest when it can.
            if (port->write(frame.constData() + done, frame.size() - done) < 0)
                return -1;
            break;
        }
        return frame.size();
    }

    qint64 bytesAvailable() override { return isOpen() ? take() : 0; }

    void waitForBytes(qint64 count, int msecs) override
    {
        if (!isOpen())
            return;
        QDeadlineTimer deadline(msecs);
        while (isOpen() && take() < count && !deadline.hasExpired()) {
            if (!waitFor(POLLIN, int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
            if (!readSome(true))
                break;
        }
    }

    void pause(int msecs) override
    {
        if (!isOpen())
            return;
        if (msecs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
        // One read that does not wait takes in all the kernel holds (up to
        // the buffer's limit); it finds nothing without a call of its own to
        // ask first.
        readSome(false);
    }

    void read(qint64 maxSize, QByteArray* into) override
    {
        const qint64 n = isOpen() ? qMin(take(), maxSize) : 0;
        // Both buffers keep their room: neither allocates once it has held a reply.
        into->resize(qsizetype(n));
        if (n > 0) {
            memcpy(into->data(), pending.constData(), size_t(n));
            pending.remove(0, qsizetype(n));
        }
    }

    ~QtSerialLine() override { close(); }

private:
    // What the port read while the thread's loop waited goes before what
    // the exchange reads itself. Costs no system call. The port reads only
    // in the loop, so once taken its buffer stays empty until the loop runs.
    qint64 take()
    {
        if (portMayHold || !loopTracked) {
            if (port->bytesAvailable() > 0)
                pending += port->readAll();
            portMayHold = false;
        }
        return pending.size();
    }

    // One read of what the kernel holds, without waiting; false when the
    // line failed. The port reads with no minimum count, so a read finds 0
    // bytes when nothing came; after a poll that said readable, 0 bytes are
    // a line whose other end hung up.
    bool readSome(bool polled)
    {
        take();
        const qint64 room = ReadBufferLimit - pending.size();
        if (room <= 0)
            return true;
        char buffer[ReadBufferLimit];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size_t(room));
            if (n > 0) {
                pending.append(buffer, qsizetype(n));
                return true;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if ((n == 0 && !polled) || (n < 0 && errno == EAGAIN))
                return true;
            lineFailed();
            return false;
        }
    }

    // Waits up to `msecs` for the descriptor to be ready for `events`; also
    // true when the line hung up, so that the read or write that follows
    // finds out.
    bool waitFor(short events, int msecs)
    {
        pollfd line{fd, events, 0};
        for (;;) {
            const int n = ::poll(&line, 1, msecs);
            if (n < 0 && errno == EINTR)
                continue;
            return n > 0;
        }
    }

    // A read or write that failed on the descriptor: the line is closed when
    // its other end hung up, as the port does for its own reads (onError).
    void lineFailed()
    {
        pollfd line{fd, POLLIN, 0};
        if (::poll(&line, 1, 0) == 1 && (line.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            hangup = true;
            port->close();
            fd = -1;
            pending.clear();
        }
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
            pollfd line{int(p->handle()), POLLIN, 0};
            if (::poll(&line, 1, 0) != 1 || !(line.revents & (POLLHUP | POLLERR | POLLNVAL)))
                return;
        } else if (error != QSerialPort::ResourceError) {
            return;
        }
        hangup = true;
        p->close();
        fd = -1;
        pending.clear();
    }

    std::unique_ptr<QSerialPort> port;
    // The open port's descriptor, -1 while it is closed.
    int fd = -1;
    // What came in and was not taken yet, oldest first.
    QByteArray pending;
    bool hangup = false;
    // The thread's event loop waited, with the port watching the line,
    // since the last drain.
    bool watched = false;
    // The port may have read bytes into its own buffer since take() last
    // emptied it.
    bool portMayHold = true;
    // Whether the loop's waits are seen at all (a thread without one never
    // lets the port read, but then the port is looked at every time).
    bool loopTracked = false;
};

} // namespace

std::unique_ptr<SerialLine> newQtSerialLine()
{
    return std::make_unique<QtSerialLine>();
}
