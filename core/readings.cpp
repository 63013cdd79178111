#include "core/readings.h"

#include "core/globalvar.h"

#include <QCoreApplication>

// The columns are the addresses of the column-name globals, so these tables
// are constant from the start and may be read by any thread at any time.

const char* const ReportContext = "Smtp";
const char* const ReportTimeHeader = QT_TRANSLATE_NOOP("Smtp", "Date/Time");

// The report header of the remaining time ("BatRemainingtime") is not the
// log column's name; the reports have always written it this way.
const ReadingRow SinglePhaseReadings[SinglePhaseUPSInfo::AnalogCount] = {
    {SinglePhaseAnalog::InputVoltage, &SPAnalogLineName::sd1_InputVolt,
     QT_TRANSLATE_NOOP("MainWindow", "Input Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "InputVolt")},
    {SinglePhaseAnalog::InputFaultVoltage, &SPAnalogLineName::sd2_InputUnnormalVolt,
     QT_TRANSLATE_NOOP("MainWindow", "Input Abnormal Voltage"), "V", false,
     QT_TRANSLATE_NOOP("Smtp", "InputUnnormalVolt")},
    {SinglePhaseAnalog::OutputVoltage, &SPAnalogLineName::sd3_OutputVolt,
     QT_TRANSLATE_NOOP("MainWindow", "Output Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "OutputVolt")},
    {SinglePhaseAnalog::LoadLevel, &SPAnalogLineName::sd4_Load, QT_TRANSLATE_NOOP("MainWindow", "Load Level"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "Load")},
    {SinglePhaseAnalog::InputFrequency, &SPAnalogLineName::sd5_InputFreq,
     QT_TRANSLATE_NOOP("MainWindow", "Input Frequency"), "Hz", false, QT_TRANSLATE_NOOP("Smtp", "InputFreq")},
    {SinglePhaseAnalog::BatteryVoltage, &SPAnalogLineName::sd6_BatteryVolt,
     QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "BatteryVolt")},
    // Translated as in the three-phase table, so that both families write
    // the unit alike ("25.0 °C" beside "25.0 C" once).
    {SinglePhaseAnalog::Temperature, &SPAnalogLineName::sd7_Temperature, QT_TRANSLATE_NOOP("MainWindow", "Temperature"),
     QT_TRANSLATE_NOOP("MainWindow", "C"), true, QT_TRANSLATE_NOOP("Smtp", "Temperature")},
    {SinglePhaseAnalog::BatteryCapacity, &SPAnalogLineName::sd8_BatteryCapacity,
     QT_TRANSLATE_NOOP("MainWindow", "Battery Capacity"), "%", false, QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity")},
    {SinglePhaseAnalog::BatteryRemainingTime, &SPAnalogLineName::sd9_BatteryRemainingtime,
     QT_TRANSLATE_NOOP("MainWindow", "SurplusTime"), QT_TRANSLATE_NOOP("MainWindow", "min"), true,
     QT_TRANSLATE_NOOP("Smtp", "BatRemainingtime")},
};

const ReadingRow ThreePhaseReadings[ThreePhaseUPSRTInfo::AnalogCount] = {
    {ThreePhaseAnalog::InputVoltageR, &TPhAnalogLineName::td1_InputVoltR,
     QT_TRANSLATE_NOOP("MainWindow", "R Phase Input Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "InputVoltR")},
    {ThreePhaseAnalog::InputVoltageS, &TPhAnalogLineName::td2_InputVoltS,
     QT_TRANSLATE_NOOP("MainWindow", "S Phase Input Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "InputVoltS")},
    {ThreePhaseAnalog::InputVoltageT, &TPhAnalogLineName::td3_InputVoltT,
     QT_TRANSLATE_NOOP("MainWindow", "T Phase Input Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "InputVoltT")},
    {ThreePhaseAnalog::BypassVoltageR, &TPhAnalogLineName::td4_BypassVoltR,
     QT_TRANSLATE_NOOP("MainWindow", "R Phase Bypass Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltR")},
    {ThreePhaseAnalog::BypassVoltageS, &TPhAnalogLineName::td5_BypassVoltS,
     QT_TRANSLATE_NOOP("MainWindow", "S Phase Bypass Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltS")},
    {ThreePhaseAnalog::BypassVoltageT, &TPhAnalogLineName::td6_BypassVoltT,
     QT_TRANSLATE_NOOP("MainWindow", "T Phase Bypass Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "BypassVoltT")},
    {ThreePhaseAnalog::OutputVoltageR, &TPhAnalogLineName::td7_OutputVoltR,
     QT_TRANSLATE_NOOP("MainWindow", "R Phase Output Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltR")},
    {ThreePhaseAnalog::OutputVoltageS, &TPhAnalogLineName::td8_OutputVoltS,
     QT_TRANSLATE_NOOP("MainWindow", "S Phase Output Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltS")},
    {ThreePhaseAnalog::OutputVoltageT, &TPhAnalogLineName::td9_OutputVoltT,
     QT_TRANSLATE_NOOP("MainWindow", "T Phase Output Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "OutputVoltT")},
    {ThreePhaseAnalog::LoadR, &TPhAnalogLineName::td10_LoadR, QT_TRANSLATE_NOOP("MainWindow", "Loading Of R"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "LoadR")},
    {ThreePhaseAnalog::LoadS, &TPhAnalogLineName::td11_LoadS, QT_TRANSLATE_NOOP("MainWindow", "Loading Of S"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "LoadS")},
    {ThreePhaseAnalog::LoadT, &TPhAnalogLineName::td12_LoadT, QT_TRANSLATE_NOOP("MainWindow", "Loading Of T"), "%",
     false, QT_TRANSLATE_NOOP("Smtp", "LoadT")},
    {ThreePhaseAnalog::BatteryVoltage, &TPhAnalogLineName::td13_BatteryVolt,
     QT_TRANSLATE_NOOP("MainWindow", "Battery Voltage"), "V", false, QT_TRANSLATE_NOOP("Smtp", "BatteryVolt")},
    {ThreePhaseAnalog::BatteryCapacity, &TPhAnalogLineName::td14_BatteryCapacity,
     QT_TRANSLATE_NOOP("MainWindow", "Battery Capacity"), "%", false, QT_TRANSLATE_NOOP("Smtp", "BatteryCapacity")},
    {ThreePhaseAnalog::BatteryRemainingTime, &TPhAnalogLineName::td15_BatRemainTime,
     QT_TRANSLATE_NOOP("MainWindow", "Time Remaining"), QT_TRANSLATE_NOOP("MainWindow", "min"), true,
     QT_TRANSLATE_NOOP("Smtp", "BatRemainTime")},
    {ThreePhaseAnalog::BatteryCurrent, &TPhAnalogLineName::td16_BatDisChargeCur,
     QT_TRANSLATE_NOOP("MainWindow", "Charge Current"), "A", false, QT_TRANSLATE_NOOP("Smtp", "BatDisChargeCur")},
    {ThreePhaseAnalog::Temperature, &TPhAnalogLineName::td17_Temperature,
     QT_TRANSLATE_NOOP("MainWindow", "Temperature"), QT_TRANSLATE_NOOP("MainWindow", "C"), true,
     QT_TRANSLATE_NOOP("Smtp", "Temperature")},
    {ThreePhaseAnalog::InputFrequency, &TPhAnalogLineName::td18_InputFreq,
     QT_TRANSLATE_NOOP("MainWindow", "Input Frequency"), "Hz", false, QT_TRANSLATE_NOOP("Smtp", "InputFreq")},
    {ThreePhaseAnalog::BypassFrequency, &TPhAnalogLineName::td19_BypassFreq,
     QT_TRANSLATE_NOOP("MainWindow", "Bypass Frequency"), "Hz", false, QT_TRANSLATE_NOOP("Smtp", "BypassFreq")},
    {ThreePhaseAnalog::OutputFrequency, &TPhAnalogLineName::td20_OutputFreq,
     QT_TRANSLATE_NOOP("MainWindow", "Output Frequency"), "Hz", false, QT_TRANSLATE_NOOP("Smtp", "OutputFreq")},
};

QString readingCaption(const ReadingRow& row)
{
    return QCoreApplication::translate("MainWindow", row.caption);
}

QString readingUnit(const ReadingRow& row)
{
    return row.unitTranslated ? QCoreApplication::translate("MainWindow", row.unit) : QString::fromLatin1(row.unit);
}
