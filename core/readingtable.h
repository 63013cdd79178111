#ifndef READINGTABLE_H
#define READINGTABLE_H

// What the UPS's replies store and what a user reads of them, written once:
// the readings of each family (the analog slot by its name, the day-file
// column, the live caption and unit, the report header, the log viewer's
// header and unit) and the poll replies' bits in a record's missing replies,
// with what a user misses when one does not come. The records' array sizes,
// the column-name globals, the display and report tables, the log viewers'
// columns, headers, print widths and exports and the missing-reply note are
// all made from these rows, so what a new reply stores is written here and
// nowhere else in the core or the logs.
//
// The analog index is what the protocol tables fill and what the day file
// stores in this order (column n holds analog slot n-1); a day file grows a
// column at its end for a new reading, so a new slot goes last in its family.

#include <QtGlobal>

#include <cstddef>
#include <iterator>

struct ReadingRow
{
    int slot;                 // index into the record's `analog` array
    const char* column;       // column of the day file (the readings log table)
    const char* caption;      // display caption, translated in the context "MainWindow"
    const char* unit;         // display unit
    bool unitTranslated;      // whether the unit goes through translation too
    const char* reportHeader; // header of the report column, translated in the context "Smtp"
    // Header of the log viewer's column, its export and its print, translated
    // in the context of the family's viewer ("SphAnalogDialog", "TphAnalogDialog").
    const char* logHeader;
    const char* logUnit; // in brackets after the viewer's header on the screen ("M" for minutes)
};

namespace SinglePhaseAnalog {
enum Slot : int
{
    InputVoltage = 0,
    InputFaultVoltage = 1,
    OutputVoltage = 2,
    LoadLevel = 3, // %
    InputFrequency = 4,
    BatteryVoltage = 5, // the whole battery, also when the UPS reports a cell
    Temperature = 6,
    BatteryCapacity = 7,      // %, estimated
    BatteryRemainingTime = 8, // minutes, estimated
    Count,                    // one past the last: the rows below have one row a slot
};
} // namespace SinglePhaseAnalog

// The report header of the remaining time ("BatRemainingtime") is not the
// log column's name; the reports have always written it this way.
inline constexpr ReadingRow SinglePhaseReadings[] = {
    {SinglePhaseAnalog::InputVoltage, "InputVolt", QT_TRANSLATE_NOOP("MainWindow", "Input Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "InputVolt"), QT_TRANSLATE_NOOP("SphAnalogDialog", "InputVolt"), "V"},
    {SinglePhaseAnalog::InputFaultVoltage, "InputUnnormalVolt",
     QT_TRANSLATE_NOOP("MainWindow", "Input Abnormal Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "InputUnnormalVolt"), QT_TRANSLATE_NOOP("SphAnalogDialog", "InputUnnormalVolt"), "V"},
    {SinglePhaseAnalog::OutputVoltage, "OutputVolt", QT_TRANSLATE_NOOP("MainWindow", "Output Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "OutputVolt"), QT_TRANSLATE_NOOP("SphAnalogDialog", "OutputVolt"), "V"},
    {SinglePhaseAnalog::LoadLevel, "Load", QT_TRANSLATE_NOOP("MainWindow", "Load Level"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "Load"), QT_TRANSLATE_NOOP("SphAnalogDialog", "Load"), "%"},
    {SinglePhaseAnalog::InputFrequency, "InputFreq", QT_TRANSLATE_NOOP("MainWindow", "Input Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "InputFreq"), QT_TRANSLATE_NOOP("SphAnalogDialog", "InputFreq"), "Hz"},
    {SinglePhaseAnalog::BatteryVoltage, "BatteryVolt", QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "BatteryVolt"), QT_TRANSLATE_NOOP("SphAnalogDialog", "BatteryVolt"), "V"},
    // Translated as in the three-phase table, so that both families write
    // the unit alike ("25.0 °C" beside "25.0 C" once).
    {SinglePhaseAnalog::Temperature, "Temperature", QT_TRANSLATE_NOOP("MainWindow", "Temperature"),
     QT_TRANSLATE_NOOP("MainWindow", "C"), true, QT_TRANSLATE_NOOP("Smtp", "Temperature"),
     QT_TRANSLATE_NOOP("SphAnalogDialog", "Temperature"), "C"},
    {SinglePhaseAnalog::BatteryCapacity, "BatteryCapacity", QT_TRANSLATE_NOOP("MainWindow", "Battery Capacity"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity"), QT_TRANSLATE_NOOP("SphAnalogDialog", "BatteryCapacity"), "%"},
    {SinglePhaseAnalog::BatteryRemainingTime, "BatteryRemainingtime", QT_TRANSLATE_NOOP("MainWindow", "SurplusTime"),
     QT_TRANSLATE_NOOP("MainWindow", "min"), true, QT_TRANSLATE_NOOP("Smtp", "BatRemainingtime"),
     QT_TRANSLATE_NOOP("SphAnalogDialog", "BatRemainingtime"), "M"},
};

namespace ThreePhaseAnalog {
enum Slot : int
{
    InputVoltageR = 0,
    InputVoltageS = 1,
    InputVoltageT = 2,
    BypassVoltageR = 3,
    BypassVoltageS = 4,
    BypassVoltageT = 5,
    OutputVoltageR = 6,
    OutputVoltageS = 7,
    OutputVoltageT = 8,
    LoadR = 9, // %
    LoadS = 10,
    LoadT = 11,
    BatteryVoltage = 12,
    BatteryCapacity = 13,      // %
    BatteryRemainingTime = 14, // minutes
    BatteryCurrent = 15,       // charge (+) or discharge (-)
    Temperature = 16,          // signed
    InputFrequency = 17,
    BypassFrequency = 18,
    OutputFrequency = 19,
    Count, // one past the last: the rows below have one row a slot
};
} // namespace ThreePhaseAnalog

inline constexpr ReadingRow ThreePhaseReadings[] = {
    {ThreePhaseAnalog::InputVoltageR, "InputVoltR", QT_TRANSLATE_NOOP("MainWindow", "R Phase Input Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "InputVoltR"), QT_TRANSLATE_NOOP("TphAnalogDialog", "InputVoltR"), "V"},
    {ThreePhaseAnalog::InputVoltageS, "InputVoltS", QT_TRANSLATE_NOOP("MainWindow", "S Phase Input Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "InputVoltS"), QT_TRANSLATE_NOOP("TphAnalogDialog", "InputVoltS"), "V"},
    {ThreePhaseAnalog::InputVoltageT, "InputVoltT", QT_TRANSLATE_NOOP("MainWindow", "T Phase Input Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "InputVoltT"), QT_TRANSLATE_NOOP("TphAnalogDialog", "InputVoltT"), "V"},
    {ThreePhaseAnalog::BypassVoltageR, "BypassVoltR", QT_TRANSLATE_NOOP("MainWindow", "R Phase Bypass Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltR"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BypassVoltR"), "V"},
    {ThreePhaseAnalog::BypassVoltageS, "BypassVoltS", QT_TRANSLATE_NOOP("MainWindow", "S Phase Bypass Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltS"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BypassVoltS"), "V"},
    {ThreePhaseAnalog::BypassVoltageT, "BypassVoltT", QT_TRANSLATE_NOOP("MainWindow", "T Phase Bypass Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltT"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BypassVoltT"), "V"},
    {ThreePhaseAnalog::OutputVoltageR, "OutputVoltR", QT_TRANSLATE_NOOP("MainWindow", "R Phase Output Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltR"), QT_TRANSLATE_NOOP("TphAnalogDialog", "OutputVoltR"), "V"},
    {ThreePhaseAnalog::OutputVoltageS, "OutputVoltS", QT_TRANSLATE_NOOP("MainWindow", "S Phase Output Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltS"), QT_TRANSLATE_NOOP("TphAnalogDialog", "OutputVoltS"), "V"},
    {ThreePhaseAnalog::OutputVoltageT, "OutputVoltT", QT_TRANSLATE_NOOP("MainWindow", "T Phase Output Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltT"), QT_TRANSLATE_NOOP("TphAnalogDialog", "OutputVoltT"), "V"},
    {ThreePhaseAnalog::LoadR, "LoadR", QT_TRANSLATE_NOOP("MainWindow", "Loading Of R"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "LoadR"), QT_TRANSLATE_NOOP("TphAnalogDialog", "LoadR"), "%"},
    {ThreePhaseAnalog::LoadS, "LoadS", QT_TRANSLATE_NOOP("MainWindow", "Loading Of S"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "LoadS"), QT_TRANSLATE_NOOP("TphAnalogDialog", "LoadS"), "%"},
    {ThreePhaseAnalog::LoadT, "LoadT", QT_TRANSLATE_NOOP("MainWindow", "Loading Of T"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "LoadT"), QT_TRANSLATE_NOOP("TphAnalogDialog", "LoadT"), "%"},
    {ThreePhaseAnalog::BatteryVoltage, "BatteryVolt", QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "BatteryVolt"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BatteryVolt"), "V"},
    {ThreePhaseAnalog::BatteryCapacity, "BatteryCapacity", QT_TRANSLATE_NOOP("MainWindow", "Battery Capacity"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BatteryCapacity"), "%"},
    {ThreePhaseAnalog::BatteryRemainingTime, "BatRemainTime", QT_TRANSLATE_NOOP("MainWindow", "Time Remaining"),
     QT_TRANSLATE_NOOP("MainWindow", "min"), true, QT_TRANSLATE_NOOP("Smtp", "BatRemainTime"),
     QT_TRANSLATE_NOOP("TphAnalogDialog", "BatRemainTime"), "M"},
    {ThreePhaseAnalog::BatteryCurrent, "BatDisChargeCur", QT_TRANSLATE_NOOP("MainWindow", "Charge Current"), "A", false,
     QT_TRANSLATE_NOOP("Smtp", "BatDisChargeCur"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BatDisChargeCur"), "A"},
    {ThreePhaseAnalog::Temperature, "Temperature", QT_TRANSLATE_NOOP("MainWindow", "Temperature"),
     QT_TRANSLATE_NOOP("MainWindow", "C"), true, QT_TRANSLATE_NOOP("Smtp", "Temperature"),
     QT_TRANSLATE_NOOP("TphAnalogDialog", "Temperature"), "C"},
    {ThreePhaseAnalog::InputFrequency, "InputFreq", QT_TRANSLATE_NOOP("MainWindow", "Input Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "InputFreq"), QT_TRANSLATE_NOOP("TphAnalogDialog", "InputFreq"), "Hz"},
    {ThreePhaseAnalog::BypassFrequency, "BypassFreq", QT_TRANSLATE_NOOP("MainWindow", "Bypass Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "BypassFreq"), QT_TRANSLATE_NOOP("TphAnalogDialog", "BypassFreq"), "Hz"},
    {ThreePhaseAnalog::OutputFrequency, "OutputFreq", QT_TRANSLATE_NOOP("MainWindow", "Output Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "OutputFreq"), QT_TRANSLATE_NOOP("TphAnalogDialog", "OutputFreq"), "Hz"},
};

// The poll replies, one bit each in a record's missingReplies.
namespace MissingReply {
enum Bit : unsigned
{
    SinglePhaseQ1 = 1u << 0, // readings and status
    SinglePhaseF = 1u << 1,  // ratings
    SinglePhaseI = 1u << 2,  // identity
    ThreePhaseG1 = 1u << 3,  // battery, temperature, frequencies
    ThreePhaseG2 = 1u << 4,  // UPS status
    ThreePhaseQ1 = 1u << 5,  // mains status
    ThreePhaseG3 = 1u << 6,  // voltages and loads
    ThreePhaseGF = 1u << 7,  // ratings
    ThreePhaseI = 1u << 8,   // identity
};
} // namespace MissingReply

// What a user misses when a reply does not come, by its bit.
struct MissingReplyRow
{
    unsigned bit;
    const char* what; // translated in the context "MainWindow"
};

inline constexpr MissingReplyRow MissingReplyTexts[] = {
    {MissingReply::SinglePhaseQ1, QT_TRANSLATE_NOOP("MainWindow", "readings and status")},
    {MissingReply::SinglePhaseF, QT_TRANSLATE_NOOP("MainWindow", "ratings")},
    {MissingReply::SinglePhaseI, QT_TRANSLATE_NOOP("MainWindow", "model and version")},
    {MissingReply::ThreePhaseG1, QT_TRANSLATE_NOOP("MainWindow", "battery and frequencies")},
    {MissingReply::ThreePhaseG2, QT_TRANSLATE_NOOP("MainWindow", "UPS status")},
    {MissingReply::ThreePhaseQ1, QT_TRANSLATE_NOOP("MainWindow", "mains status")},
    {MissingReply::ThreePhaseG3, QT_TRANSLATE_NOOP("MainWindow", "voltages and loads")},
    {MissingReply::ThreePhaseGF, QT_TRANSLATE_NOOP("MainWindow", "ratings")},
    {MissingReply::ThreePhaseI, QT_TRANSLATE_NOOP("MainWindow", "model and version")},
};

namespace ReadingTable {
template <size_t N> constexpr bool inSlotOrder(const ReadingRow (&rows)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].slot != int(i))
            return false;
    }
    return true;
}

constexpr bool hasText(const char* text)
{
    return text != nullptr && *text != '\0';
}

// Every reading shows under its name wherever readings show: a row that
// leaves one out (a field added to the rows and not yet to this one) is
// refused. A unit may be empty, but is given.
template <size_t N> constexpr bool everyTextGiven(const ReadingRow (&rows)[N])
{
    for (const ReadingRow& r : rows) {
        if (!hasText(r.column) || !hasText(r.caption) || !hasText(r.reportHeader) || !hasText(r.logHeader) ||
            r.unit == nullptr || r.logUnit == nullptr)
            return false;
    }
    return true;
}

constexpr bool oneTextEachBit()
{
    unsigned seen = 0;
    for (const MissingReplyRow& row : MissingReplyTexts) {
        if ((row.bit & (row.bit - 1)) != 0 || (seen & row.bit) != 0)
            return false;
        seen |= row.bit;
    }
    return true;
}
} // namespace ReadingTable

static_assert(std::size(SinglePhaseReadings) == size_t(SinglePhaseAnalog::Count), "one row each single-phase slot");
static_assert(std::size(ThreePhaseReadings) == size_t(ThreePhaseAnalog::Count), "one row each three-phase slot");
static_assert(ReadingTable::inSlotOrder(SinglePhaseReadings), "single-phase rows in slot order");
static_assert(ReadingTable::inSlotOrder(ThreePhaseReadings), "three-phase rows in slot order");
static_assert(ReadingTable::everyTextGiven(SinglePhaseReadings),
              "each single-phase reading has its column, caption, unit, report header and log viewer header");
static_assert(ReadingTable::everyTextGiven(ThreePhaseReadings),
              "each three-phase reading has its column, caption, unit, report header and log viewer header");
static_assert(ReadingTable::oneTextEachBit(), "each missing-reply bit has one text");

#endif // READINGTABLE_H
