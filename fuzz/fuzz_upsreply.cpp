// The UPS reply parsers: every reply table of both families, first as the
// pure parser (UpsProtocol::parseReply), then through the link's parsers
// into the live records, several replies one after the other.
//
// Invariants (each checked below, a broken one aborts):
// - A reply of another length, or of another shape than its table's (lead
//   character, blanks between fields, final CR, where the table fixes
//   them), is refused with the matching result and no field; a refused
//   reply changes nothing in the live records.
// - An accepted reply gives one field per table row, in the row's slot and
//   index, within the record's arrays. A number is finite and fits its
//   field's width (a 3-character field cannot hold more than 999), and a
//   field with a NUL in it holds none; a status is 0 or 1, and 1 only for
//   the character '1'; a text is at most its field's width and holds no NUL.
// - The live records hold only such values after any sequence of replies:
//   finite readings within their fields' widths (the per-cell battery
//   voltage times the cells of the battery, the estimated capacity and
//   minutes as the battery model gave them), texts within their widths.
// - The three-phase low-battery status is set exactly when the last G2 or
//   the last three-phase Q1 said so.
// - No crash, no undefined behaviour, no leak.

#include "comm/serial.h"
#include "core/globalvar.h"
#include "fuzzsupport.h"
#include "linkprobe.h"
#include "replayline.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <memory>

using namespace UpsProtocol;

namespace {

struct Table
{
    const ReplyLayout* layout;
    bool threePhase; // the record the link stores it into
};

const Table tables[] = {
    {&SinglePhaseQ1, false}, {&SinglePhaseF, false}, {&IdentityI, false},
    {&ThreePhaseG1, true},   {&ThreePhaseG2, true},  {&ThreePhaseG3, true},
    {&ThreePhaseGF, true},   {&ThreePhaseQ1, true},  {&IdentityI, true},
};
constexpr int tableCount = int(sizeof tables / sizeof tables[0]);

int slotCount(Slot slot, bool threePhase)
{
    switch (slot) {
    case Slot::Analog:
        return threePhase ? ThreePhaseUPSRTInfo::AnalogCount : SinglePhaseUPSInfo::AnalogCount;
    case Slot::Status:
        return threePhase ? ThreePhaseUPSRTInfo::StatusCount : SinglePhaseUPSInfo::StatusCount;
    case Slot::Rating:
        return threePhase ? ThreePhaseUPSRTInfo::RatingCount : SinglePhaseUPSInfo::RatingCount;
    case Slot::Info:
        return threePhase ? ThreePhaseUPSRTInfo::InfoCount : SinglePhaseUPSInfo::InfoCount;
    case Slot::Extra:
        return 4;
    }
    return 0;
}

// The widest field that fills (slot, index) of a family's record; 0 when no table fills it.
int widthOf(Slot slot, int index, bool threePhase)
{
    int width = 0;
    for (const Table& t : tables) {
        if (t.threePhase != threePhase)
            continue;
        for (int i = 0; i < t.layout->rowCount; ++i) {
            const FieldRow& row = t.layout->rows[i];
            if (row.slot == slot && row.index == index)
                width = std::max(width, row.len);
        }
    }
    return width;
}

void checkParse(const ReplyLayout& layout, const QByteArray& reply, bool threePhase)
{
    ReplyFields fields;
    const ParseResult r = parseReply(layout, reply, &fields);
    if (reply.size() != layout.length) {
        FUZZ_CHECK(r == ParseResult::WrongLength);
        FUZZ_CHECK(fields.isEmpty());
        return;
    }
    if (layout.lead() != 0 && reply.at(0) != layout.lead()) {
        FUZZ_CHECK(r == ParseResult::WrongLead);
        FUZZ_CHECK(fields.isEmpty());
        return;
    }
    for (int i = 0; layout.shape && i < layout.length; ++i) {
        if (layout.shape[i] != ReplyLayout::AnyChar && reply.at(i) != layout.shape[i]) {
            FUZZ_CHECK(r == ParseResult::WrongShape);
            FUZZ_CHECK(fields.isEmpty());
            return;
        }
    }
    for (int i = 0; i < layout.rowCount; ++i) {
        const FieldRow& row = layout.rows[i];
        if (row.conv == Conv::StatusChar && reply.at(row.pos) != '0' && reply.at(row.pos) != '1') {
            FUZZ_CHECK(r == ParseResult::BadStatus);
            FUZZ_CHECK(fields.isEmpty());
            return;
        }
    }
    FUZZ_CHECK(r == ParseResult::Ok);
    FUZZ_CHECK(fields.size() == layout.rowCount);
    for (int i = 0; i < layout.rowCount; ++i) {
        const FieldRow& row = layout.rows[i];
        const FieldValue& v = fields.at(i);
        FUZZ_CHECK(v.slot == row.slot && v.index == row.index);
        FUZZ_CHECK(v.index >= 0 && v.index < slotCount(v.slot, threePhase));
        FUZZ_CHECK(row.pos >= 0 && row.pos + row.len <= layout.length);
        const bool nul = reply.mid(row.pos, row.len).contains('\0');
        switch (row.conv) {
        case Conv::Number:
        case Conv::Integer:
            FUZZ_CHECK(FuzzSupport::fitsWidth(v.number, row.len));
            FUZZ_CHECK(v.valid || v.number == 0);
            FUZZ_CHECK(!(nul && v.valid));
            break;
        case Conv::StatusChar:
            FUZZ_CHECK(v.state == (reply.at(row.pos) == '1' ? 1 : 0));
            break;
        case Conv::Text:
            FUZZ_CHECK(v.text.size() <= row.len && !v.text.contains(QChar(0)));
            break;
        case Conv::NumberText:
            // The number where it stands in the reply, inside its field.
            FUZZ_CHECK(v.field.size() <= row.len && !v.field.contains('\0'));
            FUZZ_CHECK(v.field.isEmpty() || (v.field.data() >= reply.constData() + row.pos &&
                                             v.field.data() + v.field.size() <= reply.constData() + row.pos + row.len));
            FUZZ_CHECK(v.field.isEmpty() || readNumber(v.field));
            FUZZ_CHECK(!(nul && !v.field.isEmpty()));
            break;
        }
    }
}

// Every value of both live records, to tell a refused reply changed nothing.
struct Snapshot
{
    QList<float> numbers;
    QList<short> states;
    QStringList texts;
    bool operator==(const Snapshot& o) const
    {
        // Bitwise for the numbers: a NaN that came in must show as a change too.
        if (numbers.size() != o.numbers.size())
            return false;
        for (int i = 0; i < numbers.size(); ++i)
            if (std::memcmp(&numbers.at(i), &o.numbers.at(i), sizeof(float)) != 0)
                return false;
        return states == o.states && texts == o.texts;
    }
};

Snapshot snapshot()
{
    Snapshot s;
    {
        QReadLocker l(&SinglePhUPS.lock);
        for (const auto& c : SinglePhUPS.analog)
            s.numbers << c.value;
        for (const auto& c : SinglePhUPS.rating)
            s.numbers << c.value;
        for (const auto& c : SinglePhUPS.status)
            s.states << c.value;
        for (const auto& c : SinglePhUPS.info)
            s.texts << c.value;
    }
    QReadLocker l(&ThreePhUPS.lock);
    for (const auto& c : ThreePhUPS.analog)
        s.numbers << c.value;
    for (const auto& c : ThreePhUPS.status)
        s.states << c.value;
    for (const auto& c : ThreePhUPS.rating)
        s.texts << c.value;
    for (const auto& c : ThreePhUPS.info)
        s.texts << c.value;
    return s;
}

struct Context
{
    int cellCount = 0;
    int cellSingle = 0;
    bool battFlag = false;
    int capacityPercent = 0;
    unsigned remainMinutes = 0;
};

void checkNumber(float v, int width)
{
    FUZZ_CHECK(FuzzSupport::fitsWidth(v, width));
}

void checkRecords(const Context& c)
{
    {
        QReadLocker l(&SinglePhUPS.lock);
        for (int i = 0; i < SinglePhaseUPSInfo::AnalogCount; ++i) {
            const float v = SinglePhUPS.analog[i].value;
            FUZZ_CHECK(std::isfinite(v));
            if (i == SinglePhaseAnalog::BatteryVoltage) {
                // A per-cell voltage (0 < v < 6) times the cells of the battery.
                FUZZ_CHECK(std::fabs(v) <= 9999.0f || (v > 0 && v < 6.0 * c.cellSingle * c.cellCount));
            } else if (i == SinglePhaseAnalog::BatteryCapacity) {
                FUZZ_CHECK(v == 0 || (c.battFlag && v == float(c.capacityPercent)));
            } else if (i == SinglePhaseAnalog::BatteryRemainingTime) {
                FUZZ_CHECK(v == 0 || (c.battFlag && v == float(c.remainMinutes)));
            } else {
                checkNumber(v, widthOf(Slot::Analog, i, false));
            }
        }
        for (int i = 0; i < SinglePhaseUPSInfo::RatingCount; ++i)
            checkNumber(SinglePhUPS.rating[i].value, widthOf(Slot::Rating, i, false));
        for (const auto& s : SinglePhUPS.status)
            FUZZ_CHECK(s.value == 0 || s.value == 1);
        for (int i = 0; i < SinglePhaseUPSInfo::InfoCount; ++i)
            FUZZ_CHECK(SinglePhUPS.info[i].value.size() <= widthOf(Slot::Info, i, false));
    }
    static const ThreePhaseUPSRTInfo fresh;
    QReadLocker l(&ThreePhUPS.lock);
    for (int i = 0; i < ThreePhaseUPSRTInfo::AnalogCount; ++i) {
        const float v = ThreePhUPS.analog[i].value;
        FUZZ_CHECK(std::isfinite(v));
        if (c.battFlag && i == ThreePhaseAnalog::BatteryCapacity)
            FUZZ_CHECK(v == 0 || v == float(c.capacityPercent) || FuzzSupport::fitsWidth(v, 3));
        else if (c.battFlag && i == ThreePhaseAnalog::BatteryRemainingTime)
            FUZZ_CHECK(v == 0 || v == float(c.remainMinutes) || FuzzSupport::fitsWidth(v, 4));
        else
            checkNumber(v, widthOf(Slot::Analog, i, true));
    }
    for (int i = 0; i < ThreePhaseUPSRTInfo::StatusCount; ++i) {
        // Status values no reply has filled yet keep the record's own initial value.
        if (i == ThreePhaseStatus::LowBattery || widthOf(Slot::Status, i, true) > 0)
            FUZZ_CHECK(ThreePhUPS.status[i].value == 0 || ThreePhUPS.status[i].value == 1 ||
                       ThreePhUPS.status[i].value == fresh.status[i].value);
    }
    for (int i = 0; i < ThreePhaseUPSRTInfo::RatingCount; ++i)
        FUZZ_CHECK(ThreePhUPS.rating[i].value.size() <= widthOf(Slot::Rating, i, true));
    for (int i = 0; i < ThreePhaseUPSRTInfo::InfoCount; ++i)
        FUZZ_CHECK(ThreePhUPS.info[i].value.size() <= widthOf(Slot::Info, i, true));
}

bool store(serial& link, int which, const QByteArray& reply)
{
    switch (which) {
    case 0:
        return link.Q1RecDataFrame(reply);
    case 1:
        return link.FRecDataFrame(reply);
    case 2:
        return link.IRecDataFrame(reply, false);
    case 3:
        return link.G1RecDataFrame(reply);
    case 4:
        return link.G2RecDataFrame(reply);
    case 5:
        return link.G3RecDataFrame(reply);
    case 6:
        return link.GFRecDataFrame(reply);
    case 7:
        return link.ThQ1RecDataFrame(reply);
    default:
        return link.IRecDataFrame(reply, true);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::appDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetSharedState();
    FuzzedDataProvider in(data, size);

    Context c;
    c.cellCount = in.ConsumeIntegralInRange(1, 50);
    c.cellSingle = in.ConsumeIntegralInRange(1, 20);
    c.battFlag = in.ConsumeBool();
    c.capacityPercent = in.ConsumeIntegralInRange(0, 100);
    c.remainMinutes = in.ConsumeIntegralInRange(0u, 100000u);
    {
        QWriteLocker l(&BatManagelock);
        BatManage.CellCount = c.cellCount;
        BatManage.CellSingle = c.cellSingle;
    }

    serial link(std::make_unique<ReplayDevices>(std::make_shared<ReplayScript>()));
    LinkProbe::battFlag(link) = c.battFlag;
    LinkProbe::capacityPercent(link) = c.capacityPercent;
    LinkProbe::remainMinutes(link) = c.remainMinutes;

    while (in.remaining_bytes() > 0) {
        const int which = in.ConsumeIntegralInRange(0, tableCount - 1);
        const Table& t = tables[which];
        // Mostly a reply of the table's own length (led by its lead
        // character, or with all of its table's fixed characters, when asked),
        // so the fields are reached; otherwise as it came.
        const int shape = in.ConsumeIntegralInRange(0, 3);
        QByteArray reply;
        if (shape == 0) {
            reply = QByteArray::fromStdString(in.ConsumeRandomLengthString(200));
        } else {
            reply = QByteArray::fromStdString(in.ConsumeBytesAsString(size_t(t.layout->length)));
            reply = reply.leftJustified(t.layout->length, ' ', true);
            if (shape == 2 && t.layout->lead() != 0)
                reply[0] = t.layout->lead();
            for (int i = 0; shape == 3 && t.layout->shape && i < t.layout->length; ++i) {
                if (t.layout->shape[i] != ReplyLayout::AnyChar)
                    reply[i] = t.layout->shape[i];
            }
        }

        checkParse(*t.layout, reply, t.threePhase);

        const Snapshot before = snapshot();
        const int q1LowBefore = LinkProbe::q1LowBattery(link);
        const bool ok = store(link, which, reply);
        ReplyFields fields;
        FUZZ_CHECK(ok == (parseReply(*t.layout, reply, &fields) == ParseResult::Ok));
        if (!ok) {
            FUZZ_CHECK(snapshot() == before);
            FUZZ_CHECK(LinkProbe::q1LowBattery(link) == q1LowBefore);
        }
        if (ok && t.layout == &ThreePhaseG2) {
            QReadLocker l(&ThreePhUPS.lock);
            FUZZ_CHECK(ThreePhUPS.status[ThreePhaseStatus::LowBattery].value ==
                       ((reply.at(4) == '1' || LinkProbe::q1LowBattery(link) == 1) ? 1 : 0));
        }
        checkRecords(c);
    }

    // The number reader alone, on the input's first bytes.
    const QByteArray text(reinterpret_cast<const char*>(data), int(std::min<size_t>(size, 64)));
    float v = 0;
    if (readNumber(text, &v)) {
        FUZZ_CHECK(std::isfinite(v));
        // As the C++ library reads the same number, blanks and a plus sign aside.
        QByteArrayView t = QByteArrayView(text).trimmed();
        if (t.startsWith('+'))
            t = t.sliced(1);
        double expected = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), expected);
        FUZZ_CHECK(r.ec == std::errc() && r.ptr == t.data() + t.size() && v == float(expected));
    }
    return 0;
}
