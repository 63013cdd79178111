#ifndef LINKPROBE_H
#define LINKPROBE_H

// The tests' seam into the link thread: drives a link without its thread and
// reads and sets the state it keeps behind its interface. Only tests use it.

#include "battery/batterylink.h"
#include "comm/serial.h"

class LinkProbe
{
public:
    static constexpr int TickMs = serial::TickMs;
    static constexpr int FailuresUntilLost = serial::FailuresUntilLost;
    static constexpr int HidReplyLimit = serial::HidReplyLimit;
    static constexpr quint16 UsbVendorId = serial::UsbVendorId;
    static constexpr quint16 UsbProductId = serial::UsbProductId;

    // What the thread does before its first tick (battery init, transport open).
    static void startLink(serial& link) { link.startLink(); }

    static int& failCount(serial& link) { return link.failCount; }
    static int failCount(const serial& link) { return link.failCount; }
    static int& pollIndex(serial& link) { return link.pollIndex; }
    static int pollIndex(const serial& link) { return link.pollIndex; }
    static Family family(const serial& link) { return link.family; }
    static int activeMode(const serial& link) { return link.activeMode; }
    static QString activePortName(const serial& link) { return link.activePortName; }
    static bool transportOpen(const serial& link) { return link.transportOpen; }
    static SerialLine* comPort(serial& link) { return link.comPort.get(); }
    static UsbLine* hidDevice(serial& link) { return link.hidDevice.get(); }
    static int cycle(const serial& link) { return link.cycle; }
    // Whether a reply was answered in this poll cycle or the last.
    static bool isFresh(const serial& link, const UpsProtocol::PollReply& reply)
    {
        return link.isFresh(UpsProtocol::replyIndex(reply));
    }
    static const ReplyPacer& pacer(const serial& link) { return link.pacer; }
    // The length of each step's reply in the plan of `mode`, in poll order
    // (minus the descriptor of a string-descriptor step).
    static QList<int> planReplyLengths(int mode)
    {
        QList<int> out;
        if (const UpsProtocol::PollPlan* plan = UpsProtocol::planOf(mode)) {
            for (int i = 0; i < plan->count; ++i) {
                const UpsProtocol::PollStep& step = plan->steps[i];
                out << (step.descriptor ? -step.descriptor : step.reply->layout.length);
            }
        }
        return out;
    }

    // The store of `reply`, as a step that asked for it runs it.
    static bool storeReply(serial& link, const UpsProtocol::PollReply& reply, const QByteArray& bytes)
    {
        return link.storeReply(reply, bytes);
    }

    // The battery model's last estimate, as the parsers store it.
    static int& chargeStatus(serial& link) { return link.estimate.chargeStatus; }
    static int chargeStatus(const serial& link) { return link.estimate.chargeStatus; }
    static float& battCurrent(serial& link) { return link.estimate.battCurrent; }
    static float battCurrent(const serial& link) { return link.estimate.battCurrent; }
    static unsigned int& remainMinutes(serial& link) { return link.estimate.remainMinutes; }
    static unsigned int remainMinutes(const serial& link) { return link.estimate.remainMinutes; }
    static int& capacityPercent(serial& link) { return link.estimate.capacityPercent; }
    static int capacityPercent(const serial& link) { return link.estimate.capacityPercent; }
    static bool& battFlag(serial& link) { return link.estimate.battFlag; }
    static bool battFlag(const serial& link) { return link.estimate.battFlag; }
    static int& q1LowBattery(serial& link) { return link.q1LowBattery; }
    static int q1LowBattery(const serial& link) { return link.q1LowBattery; }
    static int& g2LowBattery(serial& link) { return link.g2LowBattery; }
    static int g2LowBattery(const serial& link) { return link.g2LowBattery; }
    // The battery model the link runs.
    static Battery::BatteryModel& battModel(serial& link)
    {
        return static_cast<Battery::BatteryLink&>(*link.battery).model;
    }
    // The battery step itself, for a test that runs it a way of its own
    // (battModel() then no longer reaches the model).
    static std::unique_ptr<LinkBattery>& battery(serial& link) { return link.battery; }
};

#endif // LINKPROBE_H
