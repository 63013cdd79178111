#ifndef REPLAYLINE_H
#define REPLAYLINE_H

// A scripted serial line for the link's unit tests: a table of request/reply
// pairs instead of a UPS. Replies are there the moment the request is
// written, so a tick runs without any wait, unless the script times them:
// then the bytes arrive at their times after the request (late, one by one
// at line speed, the last one after the rest), a wait for bytes lasts until
// they are due and a pause as long as it is asked to. The line's time is
// the time the link asked to sleep, not the time that passed: a thread a
// loaded machine wakes late sees what it would have seen on time. (The real
// line, against the UPS simulator on a pseudo-terminal, is exercised by
// test_seriallink.)

#include "comm/linktransport.h"
#include "fakeusb.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <memory>
#include <thread>

struct ReplayScript
{
    QHash<QByteArray, QByteArray> replies; // request frame → reply bytes
    QList<QByteArray> sent;
    QStringList opened; // every open, by port name
    QSet<QString> badPorts;
    bool writeFails = false;
    int closes = 0;
    // One reply byte each this many microseconds; 0 for the whole reply at once.
    qint64 bytePeriodUs = 0;
    // How long the UPS takes before it starts its reply.
    qint64 replyDelayUs = 0;
    // How much later than the byte before it the last byte of the reply comes.
    qint64 lastByteDelayUs = 0;
    // Every sleep of the link thread for a reply, in order: 'w' a
    // waitForBytes(), 'p' a pause().
    QByteArray sleeps;
};

// 2400 baud, 8N1: ten bit times a byte.
constexpr qint64 LineSpeedByteUs = 4167;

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
    void discardInput() override { taken = arrived(); }
    qint64 write(const QByteArray& frame) override
    {
        if (script->writeFails)
            return -1;
        script->sent << frame;
        input = script->replies.value(frame);
        taken = 0;
        sinceSentUs = 0;
        sent = true;
        return frame.size();
    }
    qint64 bytesAvailable() override { return arrived() - taken; }
    void waitForBytes(qint64 count, int msecs) override
    {
        script->sleeps += 'w';
        if (!timed())
            return;
        // Until byte `count` from here is due, or the time is up; a byte the
        // reply does not have is never due.
        const qint64 wanted = taken + count;
        const qint64 limitUs = sinceSentUs + qint64(msecs) * 1000;
        sleepUs(qMin(wanted <= input.size() ? dueUs(wanted) : limitUs, limitUs) - sinceSentUs);
    }
    void pause(int msecs) override
    {
        script->sleeps += 'p';
        if (timed())
            sleepUs(qint64(msecs) * 1000);
    }
    void read(qint64 maxSize, QByteArray* into) override
    {
        *into = input.mid(int(taken), int(qMin(maxSize, bytesAvailable())));
        taken += into->size();
    }

private:
    bool timed() const { return script->bytePeriodUs > 0 || script->replyDelayUs > 0 || script->lastByteDelayUs > 0; }
    // Really sleeps, so the link's own clocks move on at least as far as the line's.
    void sleepUs(qint64 us)
    {
        if (us <= 0)
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(us));
        sinceSentUs += us;
    }
    // When byte `i` (from 1) of the reply is in, after the request.
    qint64 dueUs(qint64 i) const
    {
        return script->replyDelayUs + i * script->bytePeriodUs + (i == input.size() ? script->lastByteDelayUs : 0);
    }
    // Bytes of the reply on the line by now.
    qint64 arrived() const
    {
        if (!timed() || !sent || input.isEmpty())
            return input.size();
        const qint64 us = sinceSentUs;
        if (us >= dueUs(input.size()))
            return input.size();
        if (us < script->replyDelayUs)
            return 0;
        const qint64 before =
            script->bytePeriodUs > 0 ? (us - script->replyDelayUs) / script->bytePeriodUs : input.size();
        return qMin<qint64>(input.size() - 1, before);
    }

    std::shared_ptr<ReplayScript> script;
    QByteArray input;
    qint64 taken = 0; // bytes of `input` read or thrown away
    // The line's time since the request: what the link slept for it.
    qint64 sinceSentUs = 0;
    bool sent = false;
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
