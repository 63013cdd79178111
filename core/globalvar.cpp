/*
 * Gives storage and start values to the globals through which the threads share records, queues
 * and settings, and builds the column names of the log tables. The names of the readings are taken
 * from the constant reading rows while the program's statics are set up, so a column is spelled in
 * one place. The two column-list functions put the time first and then walk the same rows, which
 * fixes the column order. Static initialisers in other source files must not use these names,
 * since the order of set-up between source files is not defined.
 */
#include "core/globalvar.h"

#include "core/readings.h"

SinglePhaseUPSInfo SinglePhUPS;
ThreePhaseUPSRTInfo ThreePhUPS;
SinglePhase_Temp UI_SinglePhTemp;
ThreePhase_Temp UI_ThreePhTemp;

QList<AlarmInfo> AlarmInfoDbSaveQueue;
QReadWriteLock AlarmDbSavelock;
QList<AlarmInfo> AlarmInfoMailQueue;
QReadWriteLock AlarmMaillock;
QList<AlarmInfo> AlarmInfoDeskShowQueue;
QReadWriteLock AlarmDeskShowlock;

QList<_DEVCONTROL> DevControl;
QReadWriteLock DevControlLock;
OsShutdownRecord OsShutdown;
QReadWriteLock OsShutdownLock;

_COMSET Com_Set;
_SYSPARAM SysParam;
_BAT_MANAGE BatManage;
QReadWriteLock BatManagelock;
EmailAlarmConfig EmailConfigInfo;
_SMS sms;
int controlTime = 0;
QReadWriteLock controlLock;

Schedule Sched;
QReadWriteLock ScheduleLock;
Schedule Sched_tmp;

_COMSET Comset_tmp;
_SYSPARAM Public_tmp;
_SMS Sms_tmp;
EmailAlarmConfig email_tmp;
_BAT_MANAGE batt_tmp;
int ParamTab = 0;

_PATH path;

int language = LangEnglish;
QTranslator* translator = nullptr;
QTranslator* qtGloble = nullptr;

int batteryCountdown = 0;

_ALARM_STR DeskAlarm;

QObject* dlg = nullptr;
int Popupinterval = 0;
bool trigerFlag = false;
int BatCounter = 0;
int UtiCounter = 0;
int BatCountdown = 0;
int UtiCountdown = 0;
int MinUtiBatCountdown = 0;
int bBattery_Low = -1;
int bUtility_Fail = -1;
int bNormal = -1;
QList<int> list;
bool EFault_flag = true;

QStringList event_log;
QStringList sms_state;
QStringList sche_event;
QStringList sche_freq;
QStringList batt_info;
QString TimeInfo[3];
// The lengths come from the count constants of the live records, so an array of display texts
// grows with its record when a value is added there.
DisplayItemInfo SAnalogArray[SinglePhaseUPSInfo::AnalogCount];
DisplayItemInfo SStateArray[SinglePhaseUPSInfo::StatusCount];
DisplayItemInfo SRateInfoArray[SinglePhaseUPSInfo::RatingCount];
DisplayItemInfo SFactoryInfoArray[SinglePhaseUPSInfo::InfoCount];
DisplayItemInfo TAnalogArray[ThreePhaseUPSRTInfo::AnalogCount];
DisplayItemInfo TStateArray[ThreePhaseUPSRTInfo::StatusCount];
DisplayItemInfo TRateInfoArray[ThreePhaseUPSRTInfo::RatingCount];
DisplayItemInfo TFactoryInfoArray[ThreePhaseUPSRTInfo::InfoCount];

QString eventText(int code)
{
    // value() gives an empty text for an index beyond the list, so a valid code asked for before
    // event_log is filled also comes back empty instead of failing.
    if (!EventCode::isValid(code))
        return QString();
    return event_log.value(code);
}

// The column names of the readings come from their rows, which are
// constant and so are there before any of these names is made.
namespace {
// The slot is used directly as the index, with no range check: it must be below N, and the rows
// must stand in the order of the slot enumerators, or a constant gets the name of another reading.
template <size_t N> QString column(const ReadingRow (&rows)[N], int slot)
{
    return QString::fromLatin1(rows[slot].column);
}
} // namespace

namespace SPAnalogLineName {
// The time is no reading and has no row, so its name is a literal.
const QString sd0_Time = QStringLiteral("Time");
// The enumerator picks the row; the number inside the constant's name has no effect on the text or
// on the column's position in a table.
const QString sd1_InputVolt = column(SinglePhaseReadings, SinglePhaseAnalog::InputVoltage);
const QString sd2_InputUnnormalVolt = column(SinglePhaseReadings, SinglePhaseAnalog::InputFaultVoltage);
const QString sd3_OutputVolt = column(SinglePhaseReadings, SinglePhaseAnalog::OutputVoltage);
const QString sd4_Load = column(SinglePhaseReadings, SinglePhaseAnalog::LoadLevel);
const QString sd5_InputFreq = column(SinglePhaseReadings, SinglePhaseAnalog::InputFrequency);
const QString sd6_BatteryVolt = column(SinglePhaseReadings, SinglePhaseAnalog::BatteryVoltage);
const QString sd7_Temperature = column(SinglePhaseReadings, SinglePhaseAnalog::Temperature);
const QString sd8_BatteryCapacity = column(SinglePhaseReadings, SinglePhaseAnalog::BatteryCapacity);
const QString sd9_BatteryRemainingtime = column(SinglePhaseReadings, SinglePhaseAnalog::BatteryRemainingTime);
} // namespace SPAnalogLineName

namespace TPhAnalogLineName {
const QString sd0_Time = QStringLiteral("Time");
const QString td1_InputVoltR = column(ThreePhaseReadings, ThreePhaseAnalog::InputVoltageR);
const QString td2_InputVoltS = column(ThreePhaseReadings, ThreePhaseAnalog::InputVoltageS);
const QString td3_InputVoltT = column(ThreePhaseReadings, ThreePhaseAnalog::InputVoltageT);
const QString td4_BypassVoltR = column(ThreePhaseReadings, ThreePhaseAnalog::BypassVoltageR);
const QString td5_BypassVoltS = column(ThreePhaseReadings, ThreePhaseAnalog::BypassVoltageS);
const QString td6_BypassVoltT = column(ThreePhaseReadings, ThreePhaseAnalog::BypassVoltageT);
const QString td7_OutputVoltR = column(ThreePhaseReadings, ThreePhaseAnalog::OutputVoltageR);
const QString td8_OutputVoltS = column(ThreePhaseReadings, ThreePhaseAnalog::OutputVoltageS);
const QString td9_OutputVoltT = column(ThreePhaseReadings, ThreePhaseAnalog::OutputVoltageT);
const QString td10_LoadR = column(ThreePhaseReadings, ThreePhaseAnalog::LoadR);
const QString td11_LoadS = column(ThreePhaseReadings, ThreePhaseAnalog::LoadS);
const QString td12_LoadT = column(ThreePhaseReadings, ThreePhaseAnalog::LoadT);
const QString td13_BatteryVolt = column(ThreePhaseReadings, ThreePhaseAnalog::BatteryVoltage);
const QString td14_BatteryCapacity = column(ThreePhaseReadings, ThreePhaseAnalog::BatteryCapacity);
const QString td15_BatRemainTime = column(ThreePhaseReadings, ThreePhaseAnalog::BatteryRemainingTime);
// The text comes from the BatteryCurrent row, although the constant is named differently.
const QString td16_BatDisChargeCur = column(ThreePhaseReadings, ThreePhaseAnalog::BatteryCurrent);
const QString td17_Temperature = column(ThreePhaseReadings, ThreePhaseAnalog::Temperature);
const QString td18_InputFreq = column(ThreePhaseReadings, ThreePhaseAnalog::InputFrequency);
const QString td19_BypassFreq = column(ThreePhaseReadings, ThreePhaseAnalog::BypassFrequency);
const QString td20_OutputFreq = column(ThreePhaseReadings, ThreePhaseAnalog::OutputFrequency);
} // namespace TPhAnalogLineName

namespace AlarmLineName {
const QString a0_Time = QStringLiteral("Time");
const QString a1_AlarmString = QStringLiteral("AlarmString");
} // namespace AlarmLineName

namespace DBDataTypeName {
const QString VarChar = QStringLiteral("varchar");
const QString INTEGER = QStringLiteral("INTEGER");
const QString Float = QStringLiteral("float");
} // namespace DBDataTypeName

namespace {
// N rows give N + 1 names: the time is column 0 and the row at index i is column i + 1. A row
// inserted in the middle therefore moves the columns behind it.
template <size_t N> QStringList readingColumns(const QString& time, const ReadingRow (&rows)[N])
{
    // The braces make a list with the time as its one element; the loop appends the rest.
    QStringList names{time};
    for (const ReadingRow& row : rows)
        names.append(readingColumn(row));
    return names;
}
} // namespace

QStringList singlePhaseAnalogColumns()
{
    return readingColumns(SPAnalogLineName::sd0_Time, SinglePhaseReadings);
}

QStringList threePhaseAnalogColumns()
{
    return readingColumns(TPhAnalogLineName::sd0_Time, ThreePhaseReadings);
}
