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
    // One character on the line: ten bit times at 2400 baud.
    static constexpr qint64 ByteMicros = 4167;

    virtual ~SerialLine() = default;
    virtual bool open(const QString& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // True when the line closed itself because the other end hung up.
    virtual bool hungUp() const { return false; }
    // Throws away what the UPS sent since the last reply, in one bounded pass.
    virtual void discardInput() = 0;
    // Bytes written, or -1 on a write error.
    virtual qint64 write(const QByteArray& frame) = 0;
    virtual qint64 bytesAvailable() = 0;
    // Waits up to `msecs` until at least `count` bytes are available.
    virtual void waitForBytes(qint64 count, int msecs) = 0;
    // Lets `msecs` pass without waking for the bytes that arrive meanwhile,
    // then takes in what came: one wake where waitForBytes() has one for
    // every piece of a reply that trickles in at line speed.
    virtual void pause(int msecs) = 0;
    // Takes at most `maxSize` of the bytes available into `into`, in place of
    // what it held: a buffer the caller keeps from one reply to the next is
    // then filled without a new allocation.
    virtual void read(qint64 maxSize, QByteArray* into) = 0;
};

// The USB UPS: HID reports through the HID library, and string descriptors
// read by control transfers on the same device. The calls mirror the
// libraries' own, results included.
class UsbLine
{
public:
    virtual ~UsbLine() = default;
    // Starts the HID library and opens the first device with these ids (no
    // serial number), switched to non-blocking reads; also opens the device
    // for control transfers. False when there is no such device.
    virtual bool open(quint16 vendorId, quint16 productId) = 0;
    // Closes the device and shuts the libraries down.
    virtual void close() = 0;
    // An output report, report id first; bytes written or -1.
    virtual int write(const QByteArray& report) = 0;
    // One input report into `data`; bytes read, 0 after `msecs` without one, -1 on error.
    virtual int readTimeout(unsigned char* data, int length, int msecs) = 0;
    // What a control transfer returns when the device refused the request
    // (libusb's LIBUSB_ERROR_PIPE): the device got it, unlike on the other errors.
    static constexpr int TransferStalled = -9;
    // A control transfer on endpoint 0; bytes transferred or a negative error.
    virtual int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index, unsigned char* data,
                                quint16 length, unsigned int timeoutMs) = 0;
};

class LinkDevices
{
public:
    virtual ~LinkDevices() = default;
    // A new, unopened serial port object.
    virtual std::unique_ptr<SerialLine> newSerialLine() = 0;
    // A new, unopened USB device object.
    virtual std::unique_ptr<UsbLine> newUsbLine() = 0;
};

// The real devices: serial ports through QtSerialPort, the USB UPS through
// hidapi (libusb backend) and libusb.
std::unique_ptr<LinkDevices> systemLinkDevices();

#endif // LINKTRANSPORT_H
