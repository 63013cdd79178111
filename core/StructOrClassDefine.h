#ifndef STRUCTORCLASSDEFINE_H
#define STRUCTORCLASSDEFINE_H

// The plain value types that carry the UPS state, the events, the commands and
// the settings through the whole program. None of them locks on its own: the
// global that holds a record owns the lock (see globalvar.h).

#include <QDateTime>
#include <QList>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include "core/readingtable.h"

// A read-write lock that can sit inside a copyable record: copying the record
// gives the copy a fresh, unlocked lock instead of copying the lock.
class RecordLock : public QReadWriteLock
{
public:
    RecordLock() = default;
    RecordLock(const RecordLock&) : QReadWriteLock() {}
    RecordLock& operator=(const RecordLock&) { return *this; }
};

// ---------------------------------------------------------------- value cells

// A reading holds a value only while the UPS gave it: a cleared cell, one
// whose reply stopped coming and one the UPS filled with no number read 0
// but are not available, and nothing shows or logs them as a measurement.
class AnalogClass_float
{
public:
    AnalogClass_float() = default;
    void SetValue(float v)
    {
        value = v;
        available = true;
    }
    float GetValue() const { return value; }
    bool isAvailable() const { return available; }
    void SaveVauleToLastValue() { lastValue = value; }
    float GetLastVaule() const { return lastValue; }
    void reset()
    {
        value = 0;
        available = false;
    }

    float value = 0;
    float lastValue = 0;
    bool available = false;
};

class AnalogClass_string
{
public:
    AnalogClass_string() : value(QLatin1String("")) {}
    void SetValue(const QString& v) { value = v; }
    QString GetValue() const { return value; }
    void reset() { value = QLatin1String(""); }

    QString value;
};

// A status value. Until the reply that carries it comes (after the start, a
// restart, a lost link, or once that reply stops coming) the cell is stale:
// its value is the start value or the last one the UPS gave, which the next
// fresh value is compared with for its event, but it is unknown: no event,
// decision, lamp or picture reads it as what the UPS says.
class DigitalClass
{
public:
    DigitalClass() : label(QLatin1String("")) {}
    void SetValue(short v)
    {
        value = v;
        stale = false;
    }
    short GetValue() const { return value; }
    bool isKnown() const { return !stale; }
    void markStale() { stale = true; }
    void SaveVauleToLastValue() { lastValue = value; }
    short GetLastVaule() const { return lastValue; }

    // Change detector: 255 while the value is unchanged; otherwise consumes the
    // change and returns value + 2 * index (the event code of status `index`
    // taking the new value, for the 0/1 values the parsers store).
    int GetAlarm(int index);

    QString label;
    QString texts[10];
    short value = 0;
    short lastValue = 0;
    bool stale = false;
};

// ------------------------------------------------------------- enumerations

enum ComunicateState
{
    ComNone = 0,       // display text only; never stored
    ComConnecting = 1, // initial, and after a change of monitor settings
    ComOk = 2,
    ComLost = 3, // three failed exchanges in a row with the port open
    ComOpenFailed = 4,
};

enum DivComMode
{
    ModeSinglePhaseSerial = 1,
    ModeThreePhaseSerial = 2,
    ModeSinglePhaseHid = 3,
    ModeThreePhaseHid = 4,
    ModeSinglePhaseString = 5, // single phase over USB string descriptors
};

inline bool isSinglePhaseMode(int mode)
{
    return mode == ModeSinglePhaseSerial || mode == ModeSinglePhaseHid || mode == ModeSinglePhaseString;
}
inline bool isThreePhaseMode(int mode)
{
    return mode == ModeThreePhaseSerial || mode == ModeThreePhaseHid;
}
inline bool isSerialMode(int mode)
{
    return mode == ModeSinglePhaseSerial || mode == ModeThreePhaseSerial;
}
inline bool isUsbMode(int mode)
{
    return mode == ModeSinglePhaseHid || mode == ModeThreePhaseHid || mode == ModeSinglePhaseString;
}
// A mode the link knows: a settings file may hold any number.
inline bool isKnownMode(int mode)
{
    return isSerialMode(mode) || isUsbMode(mode);
}

// The two kinds of UPS, each with its own live record, poll plan and log
// tables; None while no known mode is set.
enum class Family
{
    None,
    SinglePhase,
    ThreePhase
};
inline Family familyOf(int mode)
{
    return isSinglePhaseMode(mode) ? Family::SinglePhase : isThreePhaseMode(mode) ? Family::ThreePhase : Family::None;
}

enum ComType
{
    ComTypeSerial = 0,
    ComTypeHid = 1,
};

enum DataBaseType
{
    NoDataBaseType = 0,
    SPhUPSAnalog = 1,
    SPhUPSAlarm = 2,
    TPhUPSAnalog = 3,
    TPhUPSAlarm = 4,
    ScheduleDataBase = 5,
};

QString CovDBTypetostring(DataBaseType type);

enum LanguageCode
{
    LangEnglish = 0,
    LangSimplifiedChinese = 1,
    LangTraditionalChinese = 2,
    LangJapanese = 3,
};

// Event codes. The number is what the event and SMS logs store, so these
// values never change. Status changes are computed: single-phase status k to
// value v is 2k + v, three-phase status j to value v is 20 + 2j + v.
namespace EventCode {
constexpr int None = 255;
constexpr int FirstThreePhase = 20;
constexpr int SinglePhaseUtilityNormal = 14;
constexpr int SinglePhaseUtilityFail = 15;
constexpr int BatteryTestCommand = 64;
constexpr int BuzzerCommand = 65;
constexpr int CancelTestCommand = 66;
constexpr int CancelShutdownCommand = 67;
constexpr int UpsShutdownCommand = 68;
constexpr int UpsStandbyCommand = 69; // shutdown with restore
constexpr int ScheduleStartup = 70;
constexpr int ScheduleShutdown = 71;
constexpr int ScheduleTest = 72;
constexpr int UpsConnected = 73;
constexpr int UpsUnconnected = 74;
constexpr int TestSms = 75;
constexpr int TestEmail = 76;
constexpr int ShutdownOs = 77;
constexpr int OpenFailed = 78;
constexpr int Count = 79;
constexpr int FirstAlwaysSelected = 64; // notices every notification mask selects

// A code the logs may hold, whether or not its text has been loaded.
constexpr bool isValid(qlonglong code)
{
    return code >= 0 && code < Count;
}
} // namespace EventCode

// ------------------------------------------------------------- live records

// How a live record starts a link again.
enum class LinkStart
{
    // As at the program's start: connecting, with no link event reported
    // yet, so that the first good reply raises event 73.
    Anew,
    // Another link in the same run (another port or mode): a link that was
    // up is connecting again, with no event; the state the last event
    // reported stays, so the new link's first readings raise nothing and
    // its loss raises 74 or 78 as usual.
    OtherLink,
};

class SinglePhaseUPSInfo
{
public:
    static constexpr int AnalogCount = SinglePhaseAnalog::Count;
    static constexpr int StatusCount = 8;
    static constexpr int RatingCount = 4;
    static constexpr int InfoCount = 3;

    SinglePhaseUPSInfo();
    SinglePhaseUPSInfo(const SinglePhaseUPSInfo&) = delete;
    SinglePhaseUPSInfo& operator=(const SinglePhaseUPSInfo&) = delete;

    // The status values as at the start, all stale (lock held by the
    // caller): the next status reply, of whichever UPS, raises the events of
    // what it reports.
    void resetStatus();
    // No reading, rating or identity of the UPS, every status stale, no
    // reply missing (lock held by the caller).
    void clearReadings();
    // Back to the start of a link, with nothing of the UPS before it
    // (clearReadings and resetStatus; lock held by the caller).
    void restart(LinkStart how);

    void SetComState(ComunicateState s) { comState = s; }
    int GetComState() const { return comState; }
    void SaveComStateToLastComState() { lastComState = comState; }
    int GetLastComState() const { return lastComState; }

    AnalogClass_float analog[AnalogCount];
    DigitalClass status[StatusCount];
    AnalogClass_float rating[RatingCount];
    AnalogClass_string info[InfoCount];
    QReadWriteLock lock;
    int comState = ComConnecting;
    int lastComState = ComConnecting;
    // The replies the UPS leaves unanswered (or answers with no use), one
    // bit each (MissingReply), while the link is up.
    unsigned missingReplies = 0;
};

class ThreePhaseUPSRTInfo
{
public:
    static constexpr int AnalogCount = ThreePhaseAnalog::Count;
    static constexpr int StatusCount = 23;
    static constexpr int RatingCount = 8;
    static constexpr int InfoCount = 3;

    ThreePhaseUPSRTInfo();
    ThreePhaseUPSRTInfo(const ThreePhaseUPSRTInfo&) = delete;
    ThreePhaseUPSRTInfo& operator=(const ThreePhaseUPSRTInfo&) = delete;

    // The status values as at the start, those of a healthy unit, all stale
    // (lock held by the caller).
    void resetStatus();
    // No reading, rating or identity of the UPS, every status stale, no
    // reply missing (lock held by the caller).
    void clearReadings();
    // Back to the start of a link, with nothing of the UPS before it
    // (clearReadings and resetStatus; lock held by the caller).
    void restart(LinkStart how);

    void SetComState(ComunicateState s) { comState = s; }
    int GetComState() const { return comState; }
    void SaveComStateToLastComState() { lastComState = comState; }
    int GetLastComState() const { return lastComState; }

    AnalogClass_float analog[AnalogCount];
    DigitalClass status[StatusCount];
    AnalogClass_string rating[RatingCount];
    AnalogClass_string info[InfoCount];
    QReadWriteLock lock;
    int comState = ComConnecting;
    int lastComState = ComConnecting;
    // The replies the UPS leaves unanswered (or answers with no use), one
    // bit each (MissingReply), while the link is up.
    unsigned missingReplies = 0;
};

// The slots of the records' status and rating arrays, by name (the analog
// slots are in core/readingtable.h). The index is what the protocol tables
// fill and what the display tables describe row by row.

// Bit k of the Q1 status byte; 1 means the condition holds.
namespace SinglePhaseStatus {
enum Slot : int
{
    BeeperOn = 0,
    ShutdownActive = 1,
    TestInProgress = 2,
    BackupUps = 3, // 0 on-line UPS, 1 backup (standby) UPS
    UpsFault = 4,
    BypassActive = 5, // bypass, or boost/buck of a backup UPS
    BatteryLow = 6,
    UtilityFail = 7,
    Count = 8,
};
} // namespace SinglePhaseStatus

namespace SinglePhaseRating {
enum Slot : int
{
    RatedVoltage = 0,
    RatedCurrent = 1,
    RatedBatteryVoltage = 2,
    RatedFrequency = 3,
    Count = 4,
};
} // namespace SinglePhaseRating

// The identity texts, the same in both families.
namespace IdentitySlot {
enum Slot : int
{
    Manufacturer = 0,
    Model = 1,
    Version = 2,
    Count = 3,
};
} // namespace IdentitySlot

// Status j raises the events 20 + 2j + value (none for BypassActive).
namespace ThreePhaseStatus {
enum Slot : int
{
    RectifierOperating = 0,
    BoostCharge = 1,
    OnBackup = 2, // the system runs from the battery
    ThreeInOneOut = 3,
    LowBattery = 4,
    LowBatteryShutdown = 5,
    RectifierRotationError = 6,
    InverterOperating = 7,
    StaticSwitchOnInverter = 8,
    BypassAcNormal = 9,
    BypassBreakerOn = 10,
    BypassFrequencyAbnormal = 11,
    ShortCircuitShutdown = 12,
    OverTemperatureShutdown = 13,
    FailShutdown = 14,
    OverloadShutdown = 15,
    BypassBreakerOnShutdown = 16,
    HighDc = 17,
    EmergencyPowerOff = 18,
    UtilityFail = 19,    // Q1 bit 7
    TestInProgress = 20, // Q1 bit 2
    ShutdownActive = 21, // Q1 bit 1
    BypassActive = 22,   // Q1 bit 5
    Count = 23,
};
} // namespace ThreePhaseStatus

namespace ThreePhaseRating {
enum Slot : int
{
    RectifierVoltage = 0,
    RectifierFrequency = 1,
    BypassVoltage = 2,
    BypassFrequency = 3,
    OutputVoltage = 4,
    OutputFrequency = 5,
    BatteryVoltage = 6,
    PowerRating = 7,
    Count = 8,
};
} // namespace ThreePhaseRating

static_assert(SinglePhaseStatus::Count == SinglePhaseUPSInfo::StatusCount);
static_assert(SinglePhaseRating::Count == SinglePhaseUPSInfo::RatingCount);
static_assert(IdentitySlot::Count == SinglePhaseUPSInfo::InfoCount);
static_assert(IdentitySlot::Count == ThreePhaseUPSRTInfo::InfoCount);
static_assert(ThreePhaseStatus::Count == ThreePhaseUPSRTInfo::StatusCount);
static_assert(ThreePhaseRating::Count == ThreePhaseUPSRTInfo::RatingCount);

// What the status values of either family say about the power path. They
// take the status array of a live record (its lock held) or of a snapshot;
// the array's size picks the family. Each reads only fresh cells: a status
// whose reply stopped coming is unknown, so a predicate says false for it,
// and "not on battery" is not "on mains" (runsOnMains() says that).
//
// One status cell: fresh and 1. What reads a single bit for a decision or
// an estimate asks this, never its value alone.
bool isSet(const DigitalClass& cell);

// A single-phase UPS runs from its battery during a test, and when the
// utility fails unless an on-line UPS has gone to bypass.
bool onBattery(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount]);
bool mainsFailed(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount]);
bool batteryLow(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount]);
// The UPS says it runs from the mains: no utility failure and no test.
bool runsOnMains(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount]);
// A three-phase UPS says itself when the system runs from the battery; a
// test does too. Its mains count as failed on a utility failure and on a
// rectifier rotation error (phases in the wrong order), which the UPS
// treats alike.
bool onBattery(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount]);
bool mainsFailed(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount]);
// Its battery counts as low on the low-battery bit and on the low-battery shutdown.
bool batteryLow(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount]);
// The UPS says the system runs from the mains (its "system on AC" status).
bool runsOnMains(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount]);

// The GUI thread's snapshots of the live records, copied once a second.
struct SinglePhase_Temp
{
    int comState = ComConnecting;
    unsigned missingReplies = 0;
    AnalogClass_float analog[SinglePhaseUPSInfo::AnalogCount];
    DigitalClass status[SinglePhaseUPSInfo::StatusCount];
    AnalogClass_float rating[SinglePhaseUPSInfo::RatingCount];
    AnalogClass_string info[SinglePhaseUPSInfo::InfoCount];
};

struct ThreePhase_Temp
{
    int comState = ComConnecting;
    unsigned missingReplies = 0;
    AnalogClass_float analog[ThreePhaseUPSRTInfo::AnalogCount];
    DigitalClass status[ThreePhaseUPSRTInfo::StatusCount];
    AnalogClass_string rating[ThreePhaseUPSRTInfo::RatingCount];
    AnalogClass_string info[ThreePhaseUPSRTInfo::InfoCount];
};

// ------------------------------------------------------------------ events

// Kinds of an event: how the desk alarms treat it.
namespace AlarmKind {
constexpr int Plain = 1;
constexpr int SingleUtilityFail = 2;
constexpr int SingleBatteryLow = 3;
constexpr int ThreeUtilityFail = 4;
constexpr int ThreeBatteryLow = 5;
constexpr int FaultOrShutdown = 6;
} // namespace AlarmKind

class AlarmInfo
{
public:
    AlarmInfo();
    AlarmInfo(int code, int kind, int flag);

    int code = EventCode::None;
    QDateTime dateTime;
    int kind = AlarmKind::Plain;
    int flag = -1; // 1 raised, 0 cleared, -1 for plain events
};

// ---------------------------------------------------------------- commands

// UPS control command codes.
namespace ControlCode {
constexpr int Test10s = 0;
constexpr int TestLowBattery = 1;
constexpr int SwitchBuzzer = 2;
constexpr int CancelTest = 3;
constexpr int CancelShutdown = 4;
constexpr int TestMinutes = 5;
constexpr int Shutdown = 6;
constexpr int ShutdownRestore = 7;
} // namespace ControlCode

struct _DEVCONTROL
{
    int cmd = 0;
    int param = 0;
    // Queued by the desk alarms for a mains failure or a low battery on
    // battery, not by the user or a schedule: the link thread does not carry
    // it out once the UPS says the mains are on again.
    bool fromDesk = false;
};

// --------------------------------------------------------------- schedules

struct _SCHEDULE
{
    QString nowtime;
    QString nextShutdownTime;
    QString nextStartupTime;
    QString nextSelftestTime;
    int Frequency = -1;
    int SchelTast = 0;
    int testTime = 0;
    int weekday = -1; // -1 for a dated entry, 0 Sunday .. 6 Saturday otherwise
};

struct Schedule
{
    QString NextSD_Time;
    QString NextSU_Time;
    QString NextST_Time;
    int NextTType = -1;
    int TestTime = 0;
    QList<_SCHEDULE> weeklySchedules;
    QList<_SCHEDULE> specialSchedules;
    int listorlist1StartupFlag = -1;
    int listorlist1ShutdownFlag = -1;
};

// --------------------------------------------------------- settings records
// Before start-up loads them the records hold zeros and empty texts; the
// defaults of a fresh installation live in the settings key table (inital.cpp).

struct _COMSET
{
    RecordLock lock;
    QString ComName;
    int DeviceComMode = 0;
};

struct _SYSPARAM
{
    RecordLock lock;
    int RInterval = 0;
    bool PopupAlarmFlag = false;
    int PInterval = 0;
    bool ShutDownFlag = false;
    bool ExternalFlag = false;
    int ExternalTime = 0;
    bool SaveFlag = false;
    bool OFFOutputFlag = false;
    int MainFaileTime = 0;
    int BatLowTime = 0;
    int DelayOFFTime = 0;
    int AlarmTime = 0;
    QString SavedfileDir;
    QString ExternalParam;
    bool AutoStart = false;
    bool trayAuto = false;
    bool firststart = false;
    int Language = 0;
    bool LangFlag = false;
};

struct _BAT_MANAGE
{
    static constexpr int TableSize = 12;

    bool Battflag = false;
    int CellCount = 0;
    int CellGroup = 0;
    int CellSingle = 0;
    float FullVoltage = 0;
    float EodVoltage = 0;
    float HighVoltage = 0;
    float TerminateVoltage = 0;
    QString ReplaceBatTime;
    int CellCapacity = 0;
    float UPSPower = 0;
    float HighCur[TableSize] = {};
    float TerminateCur[TableSize] = {};
    int CellQuality = 0;
    float BadCapacity = 0;
};

// Discharge durations (minutes) that element i of HighCur / TerminateCur belongs to.
extern const int DischargeMinutes[_BAT_MANAGE::TableSize];
// The built-in constant-current discharge table (amperes), the defaults of HighCur / TerminateCur.
extern const float DefaultHighCur[_BAT_MANAGE::TableSize];
extern const float DefaultTerminateCur[_BAT_MANAGE::TableSize];

struct EmailAlarmConfig
{
    bool Emailflag = false;
    bool Emailauthflag = false;
    bool Emailsecureflag = false;
    QString SenderUsername;
    QString SenderPassword; // plain in memory, scrambled in the settings file
    QString ServerHostaddr;
    QString SenderAdr;
    QString SenderName;
    int ServerHostPort = 0;
    int EventFlag = 0;
    QStringList recipients;
    QString TestAddr;
    RecordLock lock;
    QString DataTime;
    int ReportDay = 0;
};

struct _SMS
{
    RecordLock lock;
    bool SMSflag = false;
    QString SMScomName;
    int smsType = 0; // 0 GSM, 1 WCDMA, 2 CDMA
    int modemState = 0;
    QString testNumber;
    int SMSlog_choose = 0;
    QStringList phoneList;
    QList<AlarmInfo> alarmQueue;
    QString manufacturer;
    QString model;
    QString revision;
    QString operatorName;
    QString smsCenter;
    int signalQuality = 0;
};

// Where the program keeps its files, all under the application directory.
struct _PATH
{
    QString appDir;
    QString iniFile;
    QString smtpDb;
    QString smsDb;
    QString dbDir;
    QString scheduleDb;
    QString controlDb;
    QString paramDb;
    QString analogLogDir;
    QString alarmLogDir;
};

// Desk-alarm text and the two times the data views show (GUI thread only).
struct _ALARM_STR
{
    int unused = 0;
    QString alarmText;
    QTime dischargeTime;
    QTime shutdownCountdown;
};

// ------------------------------------------------------------ display rows

class SignalClass
{
public:
    QString caption;
    QString unit;
};

class DisplayItemInfo
{
public:
    SignalClass signalInfo;
    QString stateName;
    QString valueText[3];
};

#endif // STRUCTORCLASSDEFINE_H
