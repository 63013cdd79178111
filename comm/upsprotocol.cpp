#include "comm/upsprotocol.h"

#include "comm/pollplan.h"
#include "core/StructOrClassDefine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace UpsProtocol {

namespace {

// A reply's fields are held in a ReplyFields.
template <size_t N> constexpr int rowCount(const FieldRow (&)[N])
{
    static_assert(N <= size_t(ReplyFields::MaxFields), "a layout with more rows than ReplyFields holds");
    return int(N);
}
#define ROWS(table) table, rowCount(table)

constexpr int shapeLength(const char* shape)
{
    int n = 0;
    while (shape[n] != '\0')
        ++n;
    return n;
}

// Whether `sample` has the shape: its length, and every character the shape fixes.
constexpr bool fits(const char* sample, const char* shape)
{
    if (shapeLength(sample) != shapeLength(shape))
        return false;
    for (int i = 0; shape[i] != '\0'; ++i) {
        if (shape[i] != ReplyLayout::AnyChar && sample[i] != shape[i])
            return false;
    }
    return true;
}

// Q1 (single-phase): readings and the status byte, bits 7 down to 0.
//   (230.0 230.0 230.0 020 50.0 2.25 25.0 00001001\r
//   0         1         2         3         4
//   01234567890123456789012345678901234567890123456
constexpr char q1Shape[] = "(_____ _____ _____ ___ ____ ____ ____ ________\r";
static_assert(shapeLength(q1Shape) == 47);
constexpr char q1Sample[] = "(230.0 230.0 230.0 020 50.0 2.25 25.0 00001001\r";
static_assert(fits(q1Sample, q1Shape));
// The frequency field (23, 5) takes the blank after it; the battery field
// (28, 4) may be a per-cell voltage, so it goes to the link thread as text
// (blank when it is no number).
const FieldRow q1SingleRows[] = {
    {Slot::Analog, SinglePhaseAnalog::InputVoltage, 1, 5, Conv::Number},
    {Slot::Analog, SinglePhaseAnalog::InputFaultVoltage, 7, 5, Conv::Number},
    {Slot::Analog, SinglePhaseAnalog::OutputVoltage, 13, 5, Conv::Number},
    {Slot::Analog, SinglePhaseAnalog::LoadLevel, 19, 3, Conv::Number},
    {Slot::Analog, SinglePhaseAnalog::InputFrequency, 23, 5, Conv::Number},
    {Slot::Extra, Extra::BatteryField, 28, 4, Conv::NumberText},
    {Slot::Analog, SinglePhaseAnalog::Temperature, 33, 4, Conv::Number},
    {Slot::Status, SinglePhaseStatus::UtilityFail, 38, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::BatteryLow, 39, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::BypassActive, 40, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::UpsFault, 41, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::BackupUps, 42, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::TestInProgress, 43, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::ShutdownActive, 44, 1, Conv::StatusChar},
    {Slot::Status, SinglePhaseStatus::BeeperOn, 45, 1, Conv::StatusChar},
};

// F (single-phase ratings): voltage, current, battery voltage, frequency.
//   #220.0 005 024.0 50.0\r
//   0         1         2
//   0123456789012345678901
constexpr char fShape[] = "#_____ ___ _____ ____\r";
static_assert(shapeLength(fShape) == 22);
constexpr char fSample[] = "#220.0 005 024.0 50.0\r";
static_assert(fits(fSample, fShape));
// The frequency is read from its first three characters: 50.0 gives 50.
const FieldRow fRows[] = {
    {Slot::Rating, SinglePhaseRating::RatedVoltage, 1, 5, Conv::Number},
    {Slot::Rating, SinglePhaseRating::RatedCurrent, 7, 3, Conv::Number},
    {Slot::Rating, SinglePhaseRating::RatedBatteryVoltage, 11, 5, Conv::Number},
    {Slot::Rating, SinglePhaseRating::RatedFrequency, 17, 3, Conv::Number},
};

// I (identity, both families): manufacturer, model, version.
//   #Vantrel Power   VT-3000    V2.10     \r
//   0         1         2         3
//   012345678901234567890123456789012345678
// Judged by its length alone: some units pad these texts their own way, and
// a text shows no wrong reading.
constexpr char iSample[] = "#Vantrel Power   VT-3000    V2.10     \r";
static_assert(shapeLength(iSample) == 39);
const FieldRow iRows[] = {
    {Slot::Info, IdentitySlot::Manufacturer, 1, 15, Conv::Text},
    {Slot::Info, IdentitySlot::Model, 17, 10, Conv::Text},
    {Slot::Info, IdentitySlot::Version, 28, 10, Conv::Text},
};

// G1 (three-phase): battery voltage, capacity, remaining minutes, current,
// signed temperature, input, bypass and output frequency.
//   !220 100 0030 000.0 +025  50.0 50.0 50.0\r
//   0         1         2         3         4
//   01234567890123456789012345678901234567890
// Position 25 is left free: the frequency may take it on a unit that writes
// it with five characters.
constexpr char g1Shape[] = "!___ ___ ____ _____ ____ _____ ____ ____\r";
static_assert(shapeLength(g1Shape) == 41);
constexpr char g1Sample[] = "!220 100 0030 000.0 +025  50.0 50.0 50.0\r";
static_assert(fits(g1Sample, g1Shape));
const FieldRow g1Rows[] = {
    {Slot::Analog, ThreePhaseAnalog::BatteryVoltage, 1, 3, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BatteryCapacity, 5, 3, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BatteryRemainingTime, 9, 4, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BatteryCurrent, 14, 5, Conv::Number},
    {Slot::Extra, Extra::TemperatureSign, 20, 1, Conv::Text},
    {Slot::Analog, ThreePhaseAnalog::Temperature, 21, 3, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::InputFrequency, 26, 4, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BypassFrequency, 31, 4, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::OutputFrequency, 36, 4, Conv::Number},
};

// G2 (three-phase status characters), three groups of eight.
//   !00000011 00001111 00000000\r
//   0         1         2
//   0123456789012345678901234567
constexpr char g2Shape[] = "!________ ________ ________\r";
static_assert(shapeLength(g2Shape) == 28);
constexpr char g2Sample[] = "!00000011 00001111 00000000\r";
static_assert(fits(g2Sample, g2Shape));
// Positions 1, 10, 11, 12 and 19 carry nothing this program shows.
const FieldRow g2Rows[] = {
    {Slot::Status, ThreePhaseStatus::RectifierRotationError, 2, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::LowBatteryShutdown, 3, 1, Conv::StatusChar},
    {Slot::Extra, Extra::G2LowBattery, 4, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::ThreeInOneOut, 5, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::OnBackup, 6, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::BoostCharge, 7, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::RectifierOperating, 8, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::BypassFrequencyAbnormal, 13, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::BypassBreakerOn, 14, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::BypassAcNormal, 15, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::StaticSwitchOnInverter, 16, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::InverterOperating, 17, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::EmergencyPowerOff, 20, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::HighDc, 21, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::BypassBreakerOnShutdown, 22, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::OverloadShutdown, 23, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::FailShutdown, 24, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::OverTemperatureShutdown, 25, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::ShortCircuitShutdown, 26, 1, Conv::StatusChar},
};

// G3 (three-phase voltages and loads): twelve fields of five, field j at 1 + 6j:
// R, S, T input, bypass and output voltages, then R, S, T loads.
//   !220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 030.0 030.0 030.0\r
//   0         1         2         3         4         5         6         7
//   0123456789012345678901234567890123456789012345678901234567890123456789012
constexpr char g3Shape[] = "!_____ _____ _____ _____ _____ _____ _____ _____ _____ _____ _____ _____\r";
static_assert(shapeLength(g3Shape) == 73);
constexpr char g3Sample[] = "!220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 030.0 030.0 030.0\r";
static_assert(fits(g3Sample, g3Shape));
const FieldRow g3Rows[] = {
    {Slot::Analog, ThreePhaseAnalog::InputVoltageR, 1, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::InputVoltageS, 7, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::InputVoltageT, 13, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BypassVoltageR, 19, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BypassVoltageS, 25, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::BypassVoltageT, 31, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::OutputVoltageR, 37, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::OutputVoltageS, 43, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::OutputVoltageT, 49, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::LoadR, 55, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::LoadS, 61, 5, Conv::Number},
    {Slot::Analog, ThreePhaseAnalog::LoadT, 67, 5, Conv::Number},
};

// GF (three-phase ratings, as texts).
//   !220V/380V 3P4W 050 220V/380V 3P4W 050 220V/380V 3P4W 050 220 10000VA   \r
//   0         1         2         3         4         5         6         7
//   0123456789012345678901234567890123456789012345678901234567890123456789012
// Judged by its length alone, as the identity is.
constexpr char gfSample[] = "!220V/380V 3P4W 050 220V/380V 3P4W 050 220V/380V 3P4W 050 220 10000VA   \r";
static_assert(shapeLength(gfSample) == 73);
const FieldRow gfRows[] = {
    {Slot::Rating, ThreePhaseRating::RectifierVoltage, 1, 14, Conv::Text},
    {Slot::Rating, ThreePhaseRating::RectifierFrequency, 16, 3, Conv::Text},
    {Slot::Rating, ThreePhaseRating::BypassVoltage, 20, 14, Conv::Text},
    {Slot::Rating, ThreePhaseRating::BypassFrequency, 35, 3, Conv::Text},
    {Slot::Rating, ThreePhaseRating::OutputVoltage, 39, 14, Conv::Text},
    {Slot::Rating, ThreePhaseRating::OutputFrequency, 54, 3, Conv::Text},
    {Slot::Rating, ThreePhaseRating::BatteryVoltage, 58, 3, Conv::Text},
    {Slot::Rating, ThreePhaseRating::PowerRating, 62, 10, Conv::Text},
};

// Q1 (three-phase): only the status bits count; same frame and shape as single-phase.
//   (220.0 220.0 220.0 030 50.0 2.25 25.0 10000000\r
//   bit 7 at 38 utility fail, 39 battery low, 40 bypass/boost, 43 test, 44 shutdown
constexpr char q1ThreeSample[] = "(220.0 220.0 220.0 030 50.0 2.25 25.0 10000000\r";
static_assert(fits(q1ThreeSample, q1Shape));
const FieldRow q1ThreeRows[] = {
    {Slot::Extra, Extra::Q1LowBattery, 39, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::UtilityFail, 38, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::TestInProgress, 43, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::ShutdownActive, 44, 1, Conv::StatusChar},
    {Slot::Status, ThreePhaseStatus::BypassActive, 40, 1, Conv::StatusChar},
};

// The field (p, n) where it stands in the reply, with no copy (a copy for
// each field made the parse a dozen allocations). A field reaching past
// either end is cut as QByteArray::mid() cuts it.
QByteArrayView fieldAt(const QByteArray& reply, int p, int n)
{
    qsizetype from = p;
    qsizetype length = n;
    if (from < 0) {
        if (length >= 0) {
            length += from;
            if (length <= 0)
                return {};
        }
        from = 0;
    }
    if (from >= reply.size())
        return {};
    if (length < 0 || length > reply.size() - from)
        length = reply.size() - from;
    return QByteArrayView(reply.constData() + from, length);
}

// A text field ends at its first NUL. A number field is taken whole: a NUL
// in it (what a break or noise on the line gives) makes it no number, as a
// letter does, where the digits before the NUL would read as a reading.
QByteArrayView cutAtNul(const QByteArray& reply, int p, int n)
{
    const QByteArrayView field = fieldAt(reply, p, n);
    const void* nul = std::memchr(field.data(), '\0', size_t(field.size()));
    return nul ? field.first(static_cast<const char*>(nul) - field.data()) : field;
}

// A base-10 integer, blanks around it ignored.
bool readInteger(QByteArrayView field, short* value)
{
    if (std::memchr(field.data(), '\0', size_t(field.size())))
        return false;
    bool ok = false;
    *value = field.trimmed().toShort(&ok, 10);
    return ok;
}

} // namespace

const ReplyLayout SinglePhaseQ1 = {"Q1", 47, q1Shape, ROWS(q1SingleRows), q1Sample};
const ReplyLayout SinglePhaseF = {"F", 22, fShape, ROWS(fRows), fSample};
const ReplyLayout IdentityI = {"I", 39, nullptr, ROWS(iRows), iSample};
const ReplyLayout ThreePhaseG1 = {"G1", 41, g1Shape, ROWS(g1Rows), g1Sample};
const ReplyLayout ThreePhaseG2 = {"G2", 28, g2Shape, ROWS(g2Rows), g2Sample};
const ReplyLayout ThreePhaseG3 = {"G3", 73, g3Shape, ROWS(g3Rows), g3Sample};
const ReplyLayout ThreePhaseGF = {"GF", 73, nullptr, ROWS(gfRows), gfSample};
const ReplyLayout ThreePhaseQ1 = {"Q1", 47, q1Shape, ROWS(q1ThreeRows), q1ThreeSample};

namespace {

// Whole numbers of up to 15 digits, and powers of ten up to 1e15, are exact
// doubles (below 2^53).
constexpr int MaxExactDigits = 15;
constexpr double exactPowersOfTen[MaxExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

} // namespace

bool readNumber(QByteArrayView text, float* value)
{
    // The C library and QLocale take far more than the UPS writes (exponents,
    // "nan", "inf", group separators), and a reading such as "9e9" in a load
    // field would otherwise be stored as it reads.
    const QByteArrayView t = text.trimmed();
    int i = 0;
    const bool negative = i < t.size() && t.at(i) == '-';
    if (i < t.size() && (t.at(i) == '+' || t.at(i) == '-'))
        ++i;
    int digits = 0;
    int points = 0;
    int decimals = 0;
    quint64 mantissa = 0;
    for (; i < t.size(); ++i) {
        const char c = t.at(i);
        if (c >= '0' && c <= '9') {
            ++digits;
            decimals += points;
            if (digits <= MaxExactDigits)
                mantissa = mantissa * 10 + quint64(c - '0');
        } else if (c == '.' && points == 0) {
            ++points;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    double v = 0;
    if (digits <= MaxExactDigits) {
        // The digits as a whole number and a power of ten are both exact
        // doubles, so their quotient is the number correctly rounded, as the
        // C++ library's reader gives it, at a tenth of its code.
        v = double(mantissa) / exactPowersOfTen[decimals];
        if (negative)
            v = -v;
    } else {
        // More digits than a double holds exactly: the C++ library reads them,
        // where they stand, with no locale.
        const char* first = t.data();
        const char* last = first + t.size();
        if (*first == '+')
            ++first;
        const std::from_chars_result r = std::from_chars(first, last, v);
        if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v) ||
            std::fabs(v) > double(std::numeric_limits<float>::max()))
            return false;
    }
    if (value)
        *value = float(v);
    return true;
}

float ConverttoFloat(const QByteArray& reply, int p, int n)
{
    float v = 0;
    return readNumber(fieldAt(reply, p, n), &v) ? v : 0.0f;
}

short Converttoshort(const QByteArray& reply, int p, int n)
{
    short v = 0;
    return readInteger(fieldAt(reply, p, n), &v) ? v : short(0);
}

short statusChar(const QByteArray& reply, int p)
{
    return (p >= 0 && p < reply.size() && reply.at(p) == '1') ? 1 : 0;
}

QString textField(const QByteArray& reply, int p, int n)
{
    return QString::fromLatin1(cutAtNul(reply, p, n));
}

ParseResult parseReply(const ReplyLayout& layout, const QByteArray& reply, ReplyFields* out)
{
    out->clear();
    if (reply.size() != layout.length)
        return ParseResult::WrongLength;
    if (layout.lead() != '\0' && reply.at(0) != layout.lead())
        return ParseResult::WrongLead;
    // A byte too many or too few inside a field moves every blank after it,
    // and the final CR: the reply is refused, not read at shifted positions.
    for (int i = 1; layout.shape && i < layout.length; ++i) {
        if (layout.shape[i] != ReplyLayout::AnyChar && reply.at(i) != layout.shape[i])
            return ParseResult::WrongShape;
    }
    for (int i = 0; i < layout.rowCount; ++i) {
        const FieldRow& row = layout.rows[i];
        FieldValue& v = out->append();
        v.slot = row.slot;
        v.index = row.index;
        switch (row.conv) {
        case Conv::Number:
            v.valid = readNumber(fieldAt(reply, row.pos, row.len), &v.number);
            if (!v.valid)
                v.number = 0;
            break;
        case Conv::Integer: {
            short n = 0;
            v.valid = readInteger(fieldAt(reply, row.pos, row.len), &n);
            v.number = v.valid ? n : 0;
            break;
        }
        case Conv::StatusChar: {
            const char c = row.pos < reply.size() ? reply.at(row.pos) : '\0';
            if (c != '0' && c != '1') {
                out->clear();
                return ParseResult::BadStatus;
            }
            v.state = c == '1' ? 1 : 0;
            break;
        }
        case Conv::Text:
            v.text = textField(reply, row.pos, row.len);
            break;
        case Conv::NumberText: {
            const QByteArrayView field = fieldAt(reply, row.pos, row.len);
            if (readNumber(field))
                v.field = field;
            break;
        }
        }
    }
    return ParseResult::Ok;
}

const FieldValue* findField(const ReplyFields& fields, Slot slot, int index)
{
    for (const FieldValue& v : fields) {
        if (v.slot == slot && v.index == index)
            return &v;
    }
    return nullptr;
}

QByteArray serialFrame(const char* command)
{
    return QByteArray(command) + '\r';
}

QByteArray serialFrame(const ReplyLayout& layout)
{
    // A frame made for each exchange was an allocation a poll: the frame of
    // every reply the plans ask for is made once.
    static const QList<QByteArray> frames = [] {
        QList<QByteArray> made;
        for (int i = 0; i < PollReplyCount; ++i)
            made.append(serialFrame(PollReplies[i].layout.command));
        return made;
    }();
    for (int i = 0; i < PollReplyCount; ++i)
        if (&PollReplies[i].layout == &layout)
            return frames.at(i);
    return serialFrame(layout.command);
}

namespace {

// A poll command and the reply length its layout gives, as one report.
UsbReportBytes pollRequest(const ReplyLayout& layout)
{
    UsbReportBytes r{0x00, 0x80, 0x06, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00};
    const int n = int(qstrlen(layout.command));
    r[3] = (unsigned char)(n + 1);
    for (int i = 0; i < n && i < 3; ++i)
        r[5 + i] = (unsigned char)layout.command[i];
    r[8] = (unsigned char)layout.length;
    return r;
}

} // namespace

// Byte 8 is the reply length the UPS is asked for (0: no reply).
const UsbReportBytes usb_command[UsbRow::Count] = {
    pollRequest(SinglePhaseQ1),                             // 00 80 06 03 03 51 31 00 2f
    pollRequest(SinglePhaseF),                              // 00 80 06 02 03 46 00 00 16
    pollRequest(IdentityI),                                 // 00 80 06 02 03 49 00 00 27
    {0x00, 0x80, 0x06, 0x02, 0x03, 0x54, 0x00, 0x00, 0x00}, // T
    {0x00, 0x80, 0x06, 0x02, 0x03, 0x51, 0x00, 0x00, 0x00}, // Q
    {0x00, 0x80, 0x06, 0x03, 0x03, 0x54, 0x4C, 0x00, 0x00}, // TL
    {0x00, 0x80, 0x06, 0x04, 0x03, 0x54, 0x00, 0x00, 0x00}, // T<nn>
    {0x00, 0x80, 0x06, 0x04, 0x03, 0x53, 0x00, 0x00, 0x00}, // S<nn>
    {0x00, 0x80, 0x53, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // S<nn><mmmm>, shutdown with restore
    pollRequest(ThreePhaseG1),                              // 00 80 06 03 03 47 31 00 29
    pollRequest(ThreePhaseG2),                              // 00 80 06 03 03 47 32 00 1c
    pollRequest(ThreePhaseG3),                              // 00 80 06 03 03 47 33 00 49
    pollRequest(ThreePhaseGF),                              // 00 80 06 03 03 47 46 00 49
    {0x00, 0x80, 0x06, 0x02, 0x03, 0x43, 0x00, 0x00, 0x00}, // C
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
};

QByteArray usbReport(const ReplyLayout& layout)
{
    const UsbReportBytes r = pollRequest(layout);
    return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
}

QByteArray usbReport(int row)
{
    if (row < 0 || row >= UsbRow::Count)
        row = UsbRow::None;
    return QByteArray(reinterpret_cast<const char*>(usb_command[row].data()), int(usb_command[row].size()));
}

} // namespace UpsProtocol
