// Replies fed through the link's poll cycle, tick after tick, up to the
// battery model: the scripted serial line of the link tests in modes 1 and 2,
// the fake USB UPS (HID reports, string descriptors) in modes 3 to 5. The
// input chooses the mode and the battery settings, and scripts what the UPS
// answers to each command, changing it between ticks; the program clock moves
// 20 s a tick, so that the battery model estimates every third tick.
//
// Invariants (checked after every tick, a broken one aborts):
// - The cycle stays in step: step 0 to 5, fewer than three failures counted.
// - Both records keep a communication state of 1 to 4, finite readings, and
//   status values of 0 or 1; texts no longer than their fields.
// - The record in use is communicating (state 2) only while a reply of its
//   plan that carries the mains status is fresh (answered in this cycle or
//   the last), and a status counts only while its reply is fresh: every
//   status cell of a reply that is not fresh is stale (three-phase low
//   battery: unless G2 or Q1 is fresh), so no decision reads an old bit.
// - The battery model's outputs stay in range: capacity 0 to 100 %, a finite
//   current, a learnt quality of 0 to 100 % and a finite consumed capacity.
// - Every queued event has a code of the event table.
// - No crash, no undefined behaviour, no leak.

#include "comm/serial.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "fuzzsupport.h"
#include "linkprobe.h"
#include "replayline.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

using namespace UpsProtocol;

namespace {

struct Command
{
    const char* text;
    int usbRow;
    const ReplyLayout* layout;
};

const Command commands[] = {
    {"Q1", UsbRow::Q1, &SinglePhaseQ1}, {"F", UsbRow::F, &SinglePhaseF},   {"I", UsbRow::I, &IdentityI},
    {"G1", UsbRow::G1, &ThreePhaseG1},  {"G2", UsbRow::G2, &ThreePhaseG2}, {"G3", UsbRow::G3, &ThreePhaseG3},
    {"GF", UsbRow::GF, &ThreePhaseGF},
};
constexpr int commandCount = int(sizeof commands / sizeof commands[0]);

// The descriptor indexes of mode 5.
const int descriptorIndexes[] = {3, 12, 13};

// A reply: mostly of the command's own length, with its lead character or
// all the fixed characters of its layout, so that it reaches the fields;
// otherwise as it came.
QByteArray replyFor(FuzzedDataProvider& in, const Command& c)
{
    const int shape = in.ConsumeIntegralInRange(0, 3);
    if (shape == 0)
        return QByteArray::fromStdString(in.ConsumeRandomLengthString(160));
    const int length = c.layout->length;
    QByteArray r = QByteArray::fromStdString(in.ConsumeBytesAsString(size_t(length)));
    r = r.leftJustified(length, ' ', true);
    if (shape == 2 && c.layout->lead() != 0)
        r[0] = c.layout->lead();
    for (int i = 0; shape == 3 && c.layout->shape && i < length; ++i) {
        if (c.layout->shape[i] != ReplyLayout::AnyChar)
            r[i] = c.layout->shape[i];
    }
    return r;
}

void script(FuzzedDataProvider& in, ReplayScript& line, FakeUsbScript& usb)
{
    const int which = in.ConsumeIntegralInRange(0, commandCount + 2);
    if (which < commandCount) {
        const Command& c = commands[which];
        const QByteArray reply = replyFor(in, c);
        line.replies[serialFrame(c.text)] = reply;
        usb.replies[usbReport(c.usbRow)] = reply;
        return;
    }
    // A string descriptor: as the wire carries it, or well formed around a reply.
    const int index = descriptorIndexes[which - commandCount];
    if (in.ConsumeBool()) {
        usb.descriptors[index] = QByteArray::fromStdString(in.ConsumeRandomLengthString(300));
    } else {
        const Command& c = commands[in.ConsumeIntegralInRange(0, 2)];
        usb.descriptors[index] = FakeUsbScript::descriptor(QString::fromLatin1(replyFor(in, c)));
    }
}

void setBattery(FuzzedDataProvider& in)
{
    QWriteLocker l(&BatManagelock);
    BatManage = _BAT_MANAGE();
    BatManage.Battflag = in.ConsumeBool();
    if (!in.ConsumeBool())
        return; // the defaults
    // What the battery page lets a user enter.
    BatManage.CellCount = in.ConsumeIntegralInRange(0, 64);
    BatManage.CellGroup = in.ConsumeIntegralInRange(0, 16);
    BatManage.CellSingle = in.ConsumeIntegralInRange(0, 24);
    BatManage.CellCapacity = in.ConsumeIntegralInRange(0, 2000);
    BatManage.UPSPower = in.ConsumeFloatingPointInRange(0.0f, 500.0f);
    BatManage.FullVoltage = in.ConsumeFloatingPointInRange(0.0f, 30.0f);
    BatManage.EodVoltage = in.ConsumeFloatingPointInRange(0.0f, 30.0f);
    BatManage.HighVoltage = in.ConsumeFloatingPointInRange(0.0f, 3.0f);
    BatManage.TerminateVoltage = in.ConsumeFloatingPointInRange(0.0f, 3.0f);
    for (int i = 0; i < _BAT_MANAGE::TableSize; ++i) {
        BatManage.HighCur[i] = in.ConsumeFloatingPointInRange(0.0f, 100.0f);
        BatManage.TerminateCur[i] = in.ConsumeFloatingPointInRange(0.0f, 100.0f);
    }
    BatManage.CellQuality = in.ConsumeIntegralInRange(0, 100);
}

template <class Record> void checkRecord(const Record& r)
{
    FUZZ_CHECK(r.comState >= ComConnecting && r.comState <= ComOpenFailed);
    for (const auto& c : r.analog)
        FUZZ_CHECK(std::isfinite(c.value));
    for (const auto& c : r.status)
        FUZZ_CHECK(c.value == 0 || c.value == 1);
    for (const auto& c : r.info)
        FUZZ_CHECK(c.value.size() <= 15);
}

void checkTick(const serial& link, int mode)
{
    FUZZ_CHECK(LinkProbe::pollIndex(link) >= 0 && LinkProbe::pollIndex(link) <= 5);
    FUZZ_CHECK(LinkProbe::failCount(link) >= 0 && LinkProbe::failCount(link) < LinkProbe::FailuresUntilLost);
    const Family family = LinkProbe::family(link);
    const PollPlan* plan = planOf(mode);
    if (plan && plan->family == family && (family == Family::SinglePhase || family == Family::ThreePhase)) {
        const bool single = family == Family::SinglePhase;
        QReadLocker l(single ? &SinglePhUPS.lock : &ThreePhUPS.lock);
        const DigitalClass* status = single ? SinglePhUPS.status : ThreePhUPS.status;
        bool mainsFresh = false;
        for (int i = 0; i < PollReplyCount; ++i) {
            const PollReply& r = PollReplies[i];
            if (!(plan->replies & r.bit))
                continue;
            const bool fresh = LinkProbe::isFresh(link, r);
            mainsFresh = mainsFresh || (fresh && (plan->statusReplies & r.bit));
            for (int k = 0; !fresh && k < r.layout.rowCount; ++k) {
                if (r.layout.rows[k].slot == Slot::Status)
                    FUZZ_CHECK(!status[r.layout.rows[k].index].isKnown());
            }
        }
        if (!single) {
            const bool merged =
                LinkProbe::isFresh(link, ThreePhaseG2Reply) || LinkProbe::isFresh(link, ThreePhaseQ1Reply);
            FUZZ_CHECK(merged || !status[ThreePhaseStatus::LowBattery].isKnown());
        }
        const int state = single ? SinglePhUPS.comState : ThreePhUPS.comState;
        FUZZ_CHECK(state != ComOk || mainsFresh);
    }
    {
        QReadLocker l(&SinglePhUPS.lock);
        checkRecord(SinglePhUPS);
        for (const auto& c : SinglePhUPS.rating)
            FUZZ_CHECK(FuzzSupport::fitsWidth(c.value, 5));
    }
    {
        QReadLocker l(&ThreePhUPS.lock);
        checkRecord(ThreePhUPS);
        for (const auto& c : ThreePhUPS.rating)
            FUZZ_CHECK(c.value.size() <= 14);
    }
    FUZZ_CHECK(LinkProbe::capacityPercent(link) >= 0 && LinkProbe::capacityPercent(link) <= 100);
    FUZZ_CHECK(std::isfinite(LinkProbe::battCurrent(link)));
    {
        QReadLocker l(&BatManagelock);
        FUZZ_CHECK(BatManage.CellQuality >= 0 && BatManage.CellQuality <= 100);
        FUZZ_CHECK(std::isfinite(BatManage.BadCapacity));
    }
    QWriteLocker l(&AlarmDbSavelock);
    for (const AlarmInfo& a : AlarmInfoDbSaveQueue)
        FUZZ_CHECK(a.code >= 0 && a.code <= 78);
    // The other queues carry the same events; only this one is looked at.
    AlarmInfoDbSaveQueue.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::appDir();
    // Every reply is traced, as in the program.
    DebugStore::create();
    AppClock::pin(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetSharedState();
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange(int(ModeSinglePhaseSerial), int(ModeSinglePhaseString));
    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.ComName = QStringLiteral("/dev/ttyFUZZ0");
        Com_Set.DeviceComMode = mode;
    }
    setBattery(in);

    auto line = std::make_shared<ReplayScript>();
    auto usb = std::make_shared<FakeUsbScript>();
    const int scripted = in.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < scripted; ++i)
        script(in, *line, *usb);

    serial link(std::make_unique<ReplayDevices>(line, usb));
    LinkProbe::startLink(link);
    for (int tick = 0; tick < 60 && in.remaining_bytes() > 0; ++tick) {
        // Between ticks the UPS may start answering otherwise.
        const int changes = in.ConsumeIntegralInRange(0, 2);
        for (int i = 0; i < changes; ++i)
            script(in, *line, *usb);
        link.threadTimer();
        checkTick(link, mode);
        AppClock::advance(20000);
    }
    return 0;
}
