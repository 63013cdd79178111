#ifndef REPLAYLINE_H
#define REPLAYLINE_H

// A scripted serial line for the link's unit tests: a table of request/reply
// pairs instead of a UPS. Replies are there the moment the request is
// written, so a tick runs without any wait. (The real line, against the UPS
// simulator on a pseudo-terminal, is exercised by test_seriallink.)

#include "comm/linktransport.h"
#include "fakeusb.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

struct ReplayScript
{
    QHash<QByteArray, QByteArray> replies; // request frame → reply bytes
    QList<QByteArray> sent;
    QStringList opened; // every open, by port name
    QSet<QString> badPorts;
    bool writeFails = false;
    int closes = 0;
};

class ReplayLine : public SerialLine
{
public:
    explicit ReplayLine(std::shared_ptr<ReplayScript> s) : script(std::move(s)) {}

    bool open(const QString& portName) override
    {
        script->opened << portName;
        isOpenNow = !script->badPorts.contains(portName);
        return isOpenNow;
    }
    void close() override
    {
        if (isOpenNow)
            ++script->closes;
        isOpenNow = false;
    }
    bool isOpen() const override { return isOpenNow; }
    void discardInput() override { input.clear(); }
    qint64 write(const QByteArray& frame) override
    {
        if (script->writeFails)
            return -1;
        script->sent << frame;
        input = script->replies.value(frame);
        return frame.size();
    }
    qint64 bytesAvailable() override { return input.size(); }
    void waitForBytes(qint64, int) override {}
    QByteArray read(qint64 maxSize) override
    {
        const QByteArray out = input.left(int(maxSize));
        input.remove(0, out.size());
        return out;
    }

private:
    std::shared_ptr<ReplayScript> script;
    QByteArray input;
    bool isOpenNow = false;
};

// The scripted serial line and the fake USB UPS together.
class ReplayDevices : public LinkDevices
{
public:
    explicit ReplayDevices(std::shared_ptr<ReplayScript> s,
                           std::shared_ptr<FakeUsbScript> u = std::make_shared<FakeUsbScript>())
        : script(std::move(s)), usb(std::move(u))
    {
    }
    std::unique_ptr<SerialLine> newSerialLine() override { return std::make_unique<ReplayLine>(script); }
    std::unique_ptr<UsbLine> newUsbLine() override { return std::make_unique<FakeUsbUps>(usb); }

private:
    std::shared_ptr<ReplayScript> script;
    std::shared_ptr<FakeUsbScript> usb;
};

#endif // REPLAYLINE_H
