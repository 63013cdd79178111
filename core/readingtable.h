#ifndef READINGTABLE_H
#define READINGTABLE_H

// What the UPS's replies store and what a user reads of them, written once:
// the readings of each family (the analog slot by its name, the day-file
// column, the live caption and unit, the report header) and the poll replies'
// bits in a record's missing replies, with what a user misses when one does
// not come. The records' array sizes, the column-name globals, the display
// and report tables and the missing-reply note are all made from these rows,
// so what a new reply stores is written here and nowhere else in the core.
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
     QT_TRANSLATE_NOOP("Smtp", "InputVolt")},
    {SinglePhaseAnalog::InputFaultVoltage, "InputUnnormalVolt",
     QT_TRANSLATE_NOOP("MainWindow", "Input Abnormal Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "InputUnnormalVolt")},
    {SinglePhaseAnalog::OutputVoltage, "OutputVolt", QT_TRANSLATE_NOOP("MainWindow", "Output Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "OutputVolt")},
    {SinglePhaseAnalog::LoadLevel, "Load", QT_TRANSLATE_NOOP("MainWindow", "Load Level"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "Load")},
    {SinglePhaseAnalog::InputFrequency, "InputFreq", QT_TRANSLATE_NOOP("MainWindow", "Input Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "InputFreq")},
    {SinglePhaseAnalog::BatteryVoltage, "BatteryVolt", QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "BatteryVolt")},
    // Translated as in the three-phase table, so that both families write
    // the unit alike ("25.0 °C" beside "25.0 C" once).
    {SinglePhaseAnalog::Temperature, "Temperature", QT_TRANSLATE_NOOP("MainWindow", "Temperature"),
     QT_TRANSLATE_NOOP("MainWindow", "C"), true, QT_TRANSLATE_NOOP("Smtp", "Temperature")},
    {SinglePhaseAnalog::BatteryCapacity, "BatteryCapacity", QT_TRANSLATE_NOOP("MainWindow", "Battery Capacity"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity")},
    {SinglePhaseAnalog::BatteryRemainingTime, "BatteryRemainingtime", QT_TRANSLATE_NOOP("MainWindow", "SurplusTime"),
     QT_TRANSLATE_NOOP("MainWindow", "min"), true, QT_TRANSLATE_NOOP("Smtp", "BatRemainingtime")},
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
     false, QT_TRANSLATE_NOOP("Smtp", "InputVoltR")},
    {ThreePhaseAnalog::InputVoltageS, "InputVoltS", QT_TRANSLATE_NOOP("MainWindow", "S Phase Input Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "InputVoltS")},
    {ThreePhaseAnalog::InputVoltageT, "InputVoltT", QT_TRANSLATE_NOOP("MainWindow", "T Phase Input Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "InputVoltT")},
    {ThreePhaseAnalog::BypassVoltageR, "BypassVoltR", QT_TRANSLATE_NOOP("MainWindow", "R Phase Bypass Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltR")},
    {ThreePhaseAnalog::BypassVoltageS, "BypassVoltS", QT_TRANSLATE_NOOP("MainWindow", "S Phase Bypass Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltS")},
    {ThreePhaseAnalog::BypassVoltageT, "BypassVoltT", QT_TRANSLATE_NOOP("MainWindow", "T Phase Bypass Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltT")},
    {ThreePhaseAnalog::OutputVoltageR, "OutputVoltR", QT_TRANSLATE_NOOP("MainWindow", "R Phase Output Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltR")},
    {ThreePhaseAnalog::OutputVoltageS, "OutputVoltS", QT_TRANSLATE_NOOP("MainWindow", "S Phase Output Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltS")},
    {ThreePhaseAnalog::OutputVoltageT, "OutputVoltT", QT_TRANSLATE_NOOP("MainWindow", "T Phase Output Voltage"), "V",
     false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltT")},
    {ThreePhaseAnalog::LoadR, "LoadR", QT_TRANSLATE_NOOP("MainWindow", "Loading Of R"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "LoadR")},
    {ThreePhaseAnalog::LoadS, "LoadS", QT_TRANSLATE_NOOP("MainWindow", "Loading Of S"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "LoadS")},
    {ThreePhaseAnalog::LoadT, "LoadT", QT_TRANSLATE_NOOP("MainWindow", "Loading Of T"), "%", false,
     QT_TRANSLATE_NOOP("Smtp", "LoadT")},
    {ThreePhaseAnalog::BatteryVoltage, "BatteryVolt", QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "BatteryVolt")},
    {ThreePhaseAnalog::BatteryCapacity, "BatteryCapacity", QT_TRANSLATE_NOOP("MainWindow", "Battery Capacity"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity")},
    {ThreePhaseAnalog::BatteryRemainingTime, "BatRemainTime", QT_TRANSLATE_NOOP("MainWindow", "Time Remaining"),
     QT_TRANSLATE_NOOP("MainWindow", "min"), true, QT_TRANSLATE_NOOP("Smtp", "BatRemainTime")},
    {ThreePhaseAnalog::BatteryCurrent, "BatDisChargeCur", QT_TRANSLATE_NOOP("MainWindow", "Charge Current"), "A", false,
     QT_TRANSLATE_NOOP("Smtp", "BatDisChargeCur")},
    {ThreePhaseAnalog::Temperature, "Temperature", QT_TRANSLATE_NOOP("MainWindow", "Temperature"),
     QT_TRANSLATE_NOOP("MainWindow", "C"), true, QT_TRANSLATE_NOOP("Smtp", "Temperature")},
    {ThreePhaseAnalog::InputFrequency, "InputFreq", QT_TRANSLATE_NOOP("MainWindow", "Input Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "InputFreq")},
    {ThreePhaseAnalog::BypassFrequency, "BypassFreq", QT_TRANSLATE_NOOP("MainWindow", "Bypass Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "BypassFreq")},
    {ThreePhaseAnalog::OutputFrequency, "OutputFreq", QT_TRANSLATE_NOOP("MainWindow", "Output Frequency"), "Hz", false,
     QT_TRANSLATE_NOOP("Smtp", "OutputFreq")},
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
static_assert(ReadingTable::oneTextEachBit(), "each missing-reply bit has one text");

#endif // READINGTABLE_H
