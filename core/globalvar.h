#ifndef GLOBALVAR_H
#define GLOBALVAR_H

// The named globals through which the threads meet. Each shared record is
// guarded by a read-write lock, either its member `lock` or the lock global
// declared beside it. Take the lock only to copy, never across I/O, SQL, a
// signal or a second lock.

#include "core/StructOrClassDefine.h"

#include <QList>
#include <QReadWriteLock>
#include <QStringList>

class QObject;
class QTranslator;

// Live UPS records, written by the link thread.
extern SinglePhaseUPSInfo SinglePhUPS;
extern ThreePhaseUPSRTInfo ThreePhUPS;

// The GUI thread's snapshots (no lock).
extern SinglePhase_Temp UI_SinglePhTemp;
extern ThreePhase_Temp UI_ThreePhTemp;

// Event queues, one consumer each.
extern QList<AlarmInfo> AlarmInfoDbSaveQueue; // logging thread
extern QReadWriteLock AlarmDbSavelock;
extern QList<AlarmInfo> AlarmInfoMailQueue; // e-mail thread
extern QReadWriteLock AlarmMaillock;
extern QList<AlarmInfo> AlarmInfoDeskShowQueue; // desk alarms of the main window
extern QReadWriteLock AlarmDeskShowlock;
// The SMS queue is sms.alarmQueue under sms.lock.

// Pending UPS control commands, oldest first; the link thread sends one per tick.
extern QList<_DEVCONTROL> DevControl;
extern QReadWriteLock DevControlLock;

// The OS shutdowns the link thread ran after a UPS shutdown command: how many,
// whether the last one failed and why, and when (AppClock::monotonicMs()).
// The desk alarms show a failure and set `retryWanted` to have the link
// thread try once more. `deskDrops` counts the desk's shutdowns the link
// thread did not carry out, as the UPS said the mains were on when it took
// them. Under OsShutdownLock.
struct OsShutdownRecord
{
    int attempts = 0;
    bool lastFailed = false;
    QString lastFailure;
    qint64 lastAtMs = 0;
    bool retryWanted = false;
    int deskDrops = 0;
};
extern OsShutdownRecord OsShutdown;
extern QReadWriteLock OsShutdownLock;

// Settings records.
extern _COMSET Com_Set;
extern _SYSPARAM SysParam;
extern _BAT_MANAGE BatManage;
extern QReadWriteLock BatManagelock;
extern EmailAlarmConfig EmailConfigInfo;
extern _SMS sms;
extern int controlTime;
extern QReadWriteLock controlLock;

// Schedule in force and the schedule editor's working copy (GUI thread only).
extern Schedule Sched;
extern QReadWriteLock ScheduleLock;
extern Schedule Sched_tmp;

// Working copies of the settings pages (GUI thread only, no lock).
extern _COMSET Comset_tmp;
extern _SYSPARAM Public_tmp;
extern _SMS Sms_tmp;
extern EmailAlarmConfig email_tmp;
extern _BAT_MANAGE batt_tmp;
extern int ParamTab;

// Paths under the application directory, filled once at start-up.
extern _PATH path;

// Interface language in force (LanguageCode) and its installed translators.
extern int language;
extern QTranslator* translator;
extern QTranslator* qtGloble;

// Seconds counter of the battery-discharge display (GUI thread only).
extern int batteryCountdown;

// Desk-alarm text and times shown by the data views (GUI thread only).
extern _ALARM_STR DeskAlarm;

// Desk-alarm state of the main window (GUI thread only), reset by resetPopup().
// `dlg` is the alarm pop-up on screen, or null. It is held as a plain QObject
// so that the core knows no widget type: resetPopup() deletes it through the
// virtual destructor, which takes the window down with it.
extern QObject* dlg;
extern int Popupinterval;
extern bool trigerFlag;
extern int BatCounter;
extern int UtiCounter;
extern int BatCountdown;
extern int UtiCountdown;
extern int MinUtiBatCountdown;
extern int bBattery_Low;
extern int bUtility_Fail;
extern int bNormal;
extern QList<int> list;
extern bool EFault_flag;

// Display texts, filled once on the GUI thread when the main window starts
// and read-only afterwards.
extern QStringList event_log;
extern QStringList sms_state;
extern QStringList sche_event;
extern QStringList sche_freq;
extern QStringList batt_info;
extern QString TimeInfo[3];
extern DisplayItemInfo SAnalogArray[SinglePhaseUPSInfo::AnalogCount];
extern DisplayItemInfo SStateArray[SinglePhaseUPSInfo::StatusCount];
extern DisplayItemInfo SRateInfoArray[SinglePhaseUPSInfo::RatingCount];
extern DisplayItemInfo SFactoryInfoArray[SinglePhaseUPSInfo::InfoCount];
extern DisplayItemInfo TAnalogArray[ThreePhaseUPSRTInfo::AnalogCount];
extern DisplayItemInfo TStateArray[ThreePhaseUPSRTInfo::StatusCount];
extern DisplayItemInfo TRateInfoArray[ThreePhaseUPSRTInfo::RatingCount];
extern DisplayItemInfo TFactoryInfoArray[ThreePhaseUPSRTInfo::InfoCount];

// The text of an event code, or an empty text for a code outside the table.
QString eventText(int code);

// Column names of the log tables; those of the readings are made from their
// rows in core/readingtable.h.
namespace SPAnalogLineName {
extern const QString sd0_Time;
extern const QString sd1_InputVolt;
extern const QString sd2_InputUnnormalVolt;
extern const QString sd3_OutputVolt;
extern const QString sd4_Load;
extern const QString sd5_InputFreq;
extern const QString sd6_BatteryVolt;
extern const QString sd7_Temperature;
extern const QString sd8_BatteryCapacity;
extern const QString sd9_BatteryRemainingtime;
} // namespace SPAnalogLineName

namespace TPhAnalogLineName {
extern const QString sd0_Time;
extern const QString td1_InputVoltR;
extern const QString td2_InputVoltS;
extern const QString td3_InputVoltT;
extern const QString td4_BypassVoltR;
extern const QString td5_BypassVoltS;
extern const QString td6_BypassVoltT;
extern const QString td7_OutputVoltR;
extern const QString td8_OutputVoltS;
extern const QString td9_OutputVoltT;
extern const QString td10_LoadR;
extern const QString td11_LoadS;
extern const QString td12_LoadT;
extern const QString td13_BatteryVolt;
extern const QString td14_BatteryCapacity;
extern const QString td15_BatRemainTime;
extern const QString td16_BatDisChargeCur;
extern const QString td17_Temperature;
extern const QString td18_InputFreq;
extern const QString td19_BypassFreq;
extern const QString td20_OutputFreq;
} // namespace TPhAnalogLineName

namespace AlarmLineName {
extern const QString a0_Time;
extern const QString a1_AlarmString;
} // namespace AlarmLineName

namespace DBDataTypeName {
extern const QString VarChar;
extern const QString INTEGER;
extern const QString Float;
} // namespace DBDataTypeName

// The readings column names in table order (column 0 is the time).
QStringList singlePhaseAnalogColumns();
QStringList threePhaseAnalogColumns();

#endif // GLOBALVAR_H
