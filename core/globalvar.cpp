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
    if (!EventCode::isValid(code))
        return QString();
    return event_log.value(code);
}

namespace SPAnalogLineName {
const QString sd0_Time = QStringLiteral("Time");
const QString sd1_InputVolt = QStringLiteral("InputVolt");
const QString sd2_InputUnnormalVolt = QStringLiteral("InputUnnormalVolt");
const QString sd3_OutputVolt = QStringLiteral("OutputVolt");
const QString sd4_Load = QStringLiteral("Load");
const QString sd5_InputFreq = QStringLiteral("InputFreq");
const QString sd6_BatteryVolt = QStringLiteral("BatteryVolt");
const QString sd7_Temperature = QStringLiteral("Temperature");
const QString sd8_BatteryCapacity = QStringLiteral("BatteryCapacity");
const QString sd9_BatteryRemainingtime = QStringLiteral("BatteryRemainingtime");
} // namespace SPAnalogLineName

namespace TPhAnalogLineName {
const QString sd0_Time = QStringLiteral("Time");
const QString td1_InputVoltR = QStringLiteral("InputVoltR");
const QString td2_InputVoltS = QStringLiteral("InputVoltS");
const QString td3_InputVoltT = QStringLiteral("InputVoltT");
const QString td4_BypassVoltR = QStringLiteral("BypassVoltR");
const QString td5_BypassVoltS = QStringLiteral("BypassVoltS");
const QString td6_BypassVoltT = QStringLiteral("BypassVoltT");
const QString td7_OutputVoltR = QStringLiteral("OutputVoltR");
const QString td8_OutputVoltS = QStringLiteral("OutputVoltS");
const QString td9_OutputVoltT = QStringLiteral("OutputVoltT");
const QString td10_LoadR = QStringLiteral("LoadR");
const QString td11_LoadS = QStringLiteral("LoadS");
const QString td12_LoadT = QStringLiteral("LoadT");
const QString td13_BatteryVolt = QStringLiteral("BatteryVolt");
const QString td14_BatteryCapacity = QStringLiteral("BatteryCapacity");
const QString td15_BatRemainTime = QStringLiteral("BatRemainTime");
const QString td16_BatDisChargeCur = QStringLiteral("BatDisChargeCur");
const QString td17_Temperature = QStringLiteral("Temperature");
const QString td18_InputFreq = QStringLiteral("InputFreq");
const QString td19_BypassFreq = QStringLiteral("BypassFreq");
const QString td20_OutputFreq = QStringLiteral("OutputFreq");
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
template <size_t N> QStringList readingColumns(const QString& time, const ReadingRow (&rows)[N])
{
    QStringList names{time};
    for (const ReadingRow& row : rows)
        names.append(*row.column);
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
