/*
 * Moves the program's settings between the files under the application directory and the global
 * records. One key table names each key of param.ini with its type, group, default, permitted
 * writers and record field: loading walks it by group through convertSetting(), saving walks it by
 * writer through settingTexts(). Changed settings and schedules are built as staged copies and put
 * in place by a SettingsFiles::Transaction, while recipient lists are rewritten inside an SQL
 * transaction. initPaths() must run first, because loading and saving take their file names from
 * the global path. Saving is refused while restored or imported settings wait for a restart.
 */
#include "core/inital.h"

#include "core/api.h"
#include "core/globalvar.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QWriteLocker>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Sets names only and creates nothing on disk. cleanPath() drops a trailing slash, so "/opt/ups/"
// gives "/opt/ups/db/param.ini" and not a doubled slash.
void initPaths(const QString& appDir)
{
    QString dir = QDir::cleanPath(appDir);
    // The whole record is replaced first, so a second call leaves nothing behind from an earlier
    // directory.
    path = _PATH();
    path.appDir = dir;
    path.dbDir = dir + QStringLiteral("/db");
    path.iniFile = path.dbDir + QStringLiteral("/param.ini");
    path.smtpDb = path.dbDir + QStringLiteral("/smtp.db");
    path.smsDb = path.dbDir + QStringLiteral("/sms.db");
    path.scheduleDb = path.dbDir + QStringLiteral("/schedule.db");
    path.controlDb = path.dbDir + QStringLiteral("/control.db");
    path.paramDb = path.dbDir + QStringLiteral("/param.db");
    path.analogLogDir = dir + QStringLiteral("/analogLogdb");
    path.alarmLogDir = dir + QStringLiteral("/alarmLogdb");
}

// ------------------------------------------------------------ key table

namespace {

using namespace SettingWriter;

// Writers are bit masks: settingTexts() takes a key when the key's mask shares a bit with the
// writer passed in. A key left out of a mask keeps its stored value when that writer saves.
constexpr unsigned PublicKeys = PublicCommit;
constexpr unsigned PortKeys = PublicCommit | Wizard;
constexpr unsigned BatteryKeys = BatteryCommit;
// Only the estimator stores what it learnt: a settings OK would write back
// the values of when the dialog opened.
constexpr unsigned LearntKeys = BatteryEstimate;
// A test send stores the account data too, but EventFlag, DataTime and ReportDay below name the
// commit without the test send, so a test leaves those as they are in the file.
constexpr unsigned EmailKeys = EmailCommit | EmailTestSend;

// Makes a function that finds the member in whichever record it is handed, so one table serves the
// live records and the dialogs' working copies alike. For a record that was not passed it returns
// a null pointer; the int type is arbitrary there, as assignField() and fieldValue() look at the
// null alone.
#define FIELD(rec, member)                                                                                             \
    [](const SettingsRecords& r) -> SettingField {                                                                     \
        return r.rec ? SettingField(&r.rec->member) : SettingField(static_cast<int*>(nullptr));                        \
    }

// The key string is the name in the file: rename one and the stored value is no longer found, so
// the default applies. Defaults are handed out by convertSetting() without any conversion, so each
// must be of a type that assignField() can turn into the field's type.
QList<SettingKey> buildKeyTable()
{
    QList<SettingKey> t;
    auto add = [&t](const char* key, SettingType type, SettingGroup group, const QVariant& def, unsigned writers,
                    std::function<SettingField(const SettingsRecords&)> field, unsigned stateNumber = 0) {
        t.append(SettingKey{QString::fromLatin1(key), type, group, def, writers, stateNumber, std::move(field)});
    };
    using T = SettingType;
    using G = SettingGroup;

    add("ComName", T::Text, G::ComSet, QStringLiteral("None"), PortKeys, FIELD(com, ComName));
    add("DeviceComMode", T::Int, G::ComSet, int(ModeSinglePhaseSerial), PortKeys, FIELD(com, DeviceComMode));

    add("Battflag", T::Bool, G::Battery, false, BatteryKeys, FIELD(bat, Battflag));
    // The wizard may store the cell count as well; the other battery keys keep their stored values
    // when it saves.
    add("CellCount", T::Int, G::Battery, 4, BatteryKeys | Wizard, FIELD(bat, CellCount));
    add("CellGroup", T::Int, G::Battery, 1, BatteryKeys, FIELD(bat, CellGroup));
    add("CellSingle", T::Int, G::Battery, 6, BatteryKeys, FIELD(bat, CellSingle));
    add("FullVoltage", T::Float, G::Battery, 13.8f, BatteryKeys, FIELD(bat, FullVoltage));
    add("EodVoltage", T::Float, G::Battery, 10.2f, BatteryKeys, FIELD(bat, EodVoltage));
    add("HighVoltage", T::Float, G::Battery, 1.8f, BatteryKeys, FIELD(bat, HighVoltage));
    add("TerminateVoltage", T::Float, G::Battery, 1.75f, BatteryKeys, FIELD(bat, TerminateVoltage));
    add("ReplaceBatTime", T::Text, G::Battery, QString(), BatteryKeys, FIELD(bat, ReplaceBatTime));
    add("CellCapacity", T::Int, G::Battery, 7, BatteryKeys, FIELD(bat, CellCapacity));
    add("UPSPower", T::Float, G::Battery, 1.0f, BatteryKeys, FIELD(bat, UPSPower));
    // FIELD cannot take an index, so these entries are written out. The index is captured by value
    // because the function outlives the loop and is called long after i has changed.
    for (int i = _BAT_MANAGE::TableSize - 1; i >= 0; --i) {
        t.append(SettingKey{QStringLiteral("HighCur%1").arg(i), T::Float, G::Battery, DefaultHighCur[i], BatteryKeys, 0,
                            [i](const SettingsRecords& r) -> SettingField {
                                return r.bat ? SettingField(&r.bat->HighCur[i])
                                             : SettingField(static_cast<int*>(nullptr));
                            }});
    }
    for (int i = _BAT_MANAGE::TableSize - 1; i >= 0; --i) {
        t.append(SettingKey{QStringLiteral("TerminateCur%1").arg(i), T::Float, G::Battery, DefaultTerminateCur[i],
                            BatteryKeys, 0, [i](const SettingsRecords& r) -> SettingField {
                                return r.bat ? SettingField(&r.bat->TerminateCur[i])
                                             : SettingField(static_cast<int*>(nullptr));
                            }});
    }
    add("CellQuality", T::Int, G::Battery, 100, LearntKeys, FIELD(bat, CellQuality));
    add("BadCapacity", T::Float, G::Battery, 0.0f, LearntKeys, FIELD(bat, BadCapacity));

    // The record here is the int pointer itself, so it is passed on as it is, null included.
    add("controlTime", T::Int, G::Control, 1, ControlDialog,
        [](const SettingsRecords& r) -> SettingField { return SettingField(r.controlTime); });

    add("BatLowTime", T::Int, G::SysParam, 5, PublicKeys, FIELD(sys, BatLowTime));
    add("DelayOFFTime", T::Int, G::SysParam, 1, PublicKeys, FIELD(sys, DelayOFFTime));
    add("ExternalFlag", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, ExternalFlag));
    add("ExternalParam", T::Text, G::SysParam, QString(), PublicKeys, FIELD(sys, ExternalParam));
    add("ExternalTime", T::Int, G::SysParam, 1, PublicKeys, FIELD(sys, ExternalTime));
    add("MainFaileTime", T::Int, G::SysParam, 5, PublicKeys, FIELD(sys, MainFaileTime));
    add("OFFOutputFlag", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, OFFOutputFlag));
    add("PInterval", T::Int, G::SysParam, 10, PublicKeys, FIELD(sys, PInterval));
    add("PopupAlarmFlag", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, PopupAlarmFlag));
    add("RInterval", T::Int, G::SysParam, 30, PublicKeys, FIELD(sys, RInterval));
    add("SaveFlag", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, SaveFlag));
    add("ShutDownFlag", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, ShutDownFlag));
    add("AlarmTime", T::Int, G::SysParam, 1, PublicKeys, FIELD(sys, AlarmTime));
    add("SavedfileDir", T::Text, G::SysParam, QString(), PublicKeys, FIELD(sys, SavedfileDir));
    add("AutoStart", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, AutoStart));
    add("trayAuto", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, trayAuto));
    add("Language", T::Int, G::SysParam, int(LangEnglish), PublicKeys, FIELD(sys, Language));
    add("LangFlag", T::Bool, G::SysParam, false, PublicKeys, FIELD(sys, LangFlag));
    // The default is true, so a file without this key counts as a first start. The public commit
    // is not among its writers and cannot change the stored value.
    add("firststart", T::Bool, G::SysParam, true, FirstStart, FIELD(sys, firststart));

    add("SMScomName", T::Text, G::Sms, QStringLiteral("None"), SmsCommit | SmsTestSend, FIELD(sms, SMScomName));
    // The last argument names the writer that stores this flag as "2" or "0" instead of "true" or
    // "false". convertSetting() reads either form back to the same bool.
    add("SMSflag", T::Bool, G::Sms, false, SmsCommit | SmsTestSend, FIELD(sms, SMSflag), SmsTestSend);
    // A change of UPS family carries the masks over (carryEventMask), so the
    // writers that change the family store them too, when passed the record.
    add("SMSlog_choose", T::Int, G::Sms, 0, SmsCommit | PortKeys, FIELD(sms, SMSlog_choose));
    add("smsType", T::Int, G::Sms, 0, SmsCommit | SmsTestSend, FIELD(sms, smsType));

    add("EventFlag", T::Int, G::Email, 0, EmailCommit | PortKeys, FIELD(email, EventFlag));
    add("Emailflag", T::Bool, G::Email, false, EmailKeys, FIELD(email, Emailflag), EmailTestSend);
    add("Emailauthflag", T::Bool, G::Email, false, EmailKeys, FIELD(email, Emailauthflag));
    add("Emailsecureflag", T::Bool, G::Email, false, EmailKeys, FIELD(email, Emailsecureflag));
    add("SenderUsername", T::Text, G::Email, QString(), EmailKeys, FIELD(email, SenderUsername));
    add("SenderAdr", T::Text, G::Email, QString(), EmailKeys, FIELD(email, SenderAdr));
    add("SenderName", T::Text, G::Email, QString(), EmailKeys, FIELD(email, SenderName));
    add("ServerHostaddr", T::Text, G::Email, QString(), EmailKeys, FIELD(email, ServerHostaddr));
    add("ServerHostPort", T::Int, G::Email, 25, EmailKeys, FIELD(email, ServerHostPort));
    add("SenderPassword", T::Password, G::Email, QString(), EmailKeys, FIELD(email, SenderPassword));
    // With a mask of 0 the key is loaded, but no writer value matches it, so settingTexts() leaves
    // it out.
    add("TestAddr", T::Text, G::Email, QString(), 0, FIELD(email, TestAddr));
    add("DataTime", T::Text, G::Email, QString(), EmailCommit, FIELD(email, DataTime));
    add("ReportDay", T::Int, G::Email, 20, EmailCommit, FIELD(email, ReportDay));

    // This group is not among those loadSettings() reads; sche_init() loads it together with the
    // schedule table.
    add("NextSD_Time", T::Text, G::Schedule, QString(), ScheduleSave, FIELD(sched, NextSD_Time));
    add("NextST_Time", T::Text, G::Schedule, QString(), ScheduleSave, FIELD(sched, NextST_Time));
    add("NextSU_Time", T::Text, G::Schedule, QString(), ScheduleSave, FIELD(sched, NextSU_Time));
    add("NextTType", T::Int, G::Schedule, -1, ScheduleSave, FIELD(sched, NextTType));
    add("TestTime", T::Int, G::Schedule, 0, ScheduleSave, FIELD(sched, TestTime));
    add("listorlist1ShutdownFlag", T::Int, G::Schedule, -1, ScheduleSave, FIELD(sched, listorlist1ShutdownFlag));
    add("listorlist1StartupFlag", T::Int, G::Schedule, -1, ScheduleSave, FIELD(sched, listorlist1StartupFlag));
    return t;
}

#undef FIELD

// QVariant::toString() gives an empty text for a list of several entries, so a stored a,b would be
// lost without the join.
QString storedText(const QVariant& v)
{
    // An unquoted value with commas comes back from the INI reader as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// A float key's text as the battery commit writes it: decimal digits with an
// optional sign and one decimal point. "nan", "inf", exponents and grouped
// digits are malformed, and so is a value outside the float range; those read
// as 0, as any other text that is no number.
float floatKeyValue(const QString& text)
{
    const QString t = text.trimmed();
    int i = (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) ? 1 : 0;
    int digits = 0;
    // Counted inside the test below: the first point passes and a second one falls through to the
    // return. "13.8" is accepted, "1.2.3" reads as 0.
    int points = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && points++ == 0)
            continue;
        else
            return 0.0f;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The digit count catches an empty text, a lone sign and a lone point. The range is tested on
    // the double because converting a value beyond the float range is undefined; a 1 followed by
    // 40 zeros fits a double but reads as 0 here.
    if (digits == 0 || !ok || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return float(v);
}

// An int key's text: decimal digits with an optional sign, as the writers
// store it. A number beyond the int range stands for the end of the range
// on its side: a countdown limit of 99999999999999 minutes is the longest
// countdown there is, not none. Any other text reads as 0.
int intKeyValue(const QString& text)
{
    const QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const int first = (negative || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // Holds for an empty text and for a sign with nothing behind it.
    if (t.size() == first)
        return 0;
    for (int i = first; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // The loop has let through nothing but digits after the sign, so a failed conversion can only
    // mean overflow. The sign then decides which end of the range is meant.
    if (!ok) // past even the 64-bit range
        return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    // The 64-bit value is bounded before it is narrowed: "3000000000" becomes 2147483647, where a
    // plain cast could turn it negative.
    return int(qBound(qlonglong(std::numeric_limits<int>::min()), v, qlonglong(std::numeric_limits<int>::max())));
}

// The same for a value the settings library stored in a typed form of its own.
int intFromStored(const QVariant& stored)
{
    // A double holds both int limits exactly, so bounding in double makes the cast below well
    // defined.
    constexpr double least = std::numeric_limits<int>::min();
    constexpr double most = std::numeric_limits<int>::max();
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = stored.toDouble();
        // NaN needs its own test, since it compares false with both limits and would reach the
        // cast. Fractions are cut off: 2.9 gives 2.
        return std::isnan(v) ? 0 : int(qBound(least, v, most));
    }
    case QMetaType::LongLong:
        return int(qBound(qlonglong(std::numeric_limits<int>::min()), stored.toLongLong(),
                          qlonglong(std::numeric_limits<int>::max())));
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        // An unsigned value cannot lie below the range, so the upper limit is enough: 4000000000
        // gives 2147483647.
        return int(qMin<qulonglong>(stored.toULongLong(), qulonglong(std::numeric_limits<int>::max())));
    default:
        return stored.toInt();
    }
}

// A value the settings library stored in a typed form of its own.
float finiteFloat(const QVariant& stored)
{
    const float v = stored.toFloat();
    return std::isfinite(v) ? v : 0.0f;
}

// Separates values that came from plain text, which go through the strict parsers above, from
// typed values, which are converted by type.
bool isStringLike(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QStringList ||
           v.typeId() == QMetaType::QByteArray;
}

// The branch is chosen at compile time from the pointer's type, with QString as the last case, so
// a new field type in SettingField needs a branch of its own here. Values from convertSetting()
// already have their meaning settled; this step just stores them. A null pointer means that the
// record was not passed, and the value is dropped.
void assignField(const SettingField& field, const QVariant& value)
{
    std::visit(
        [&value](auto* p) {
            using P = std::remove_pointer_t<decltype(p)>;
            if (!p)
                return;
            if constexpr (std::is_same_v<P, int>)
                *p = value.toInt();
            else if constexpr (std::is_same_v<P, bool>)
                *p = value.toBool();
            else if constexpr (std::is_same_v<P, float>)
                *p = value.toFloat();
            else
                *p = value.toString();
        },
        field);
}

// A null pointer gives an invalid QVariant, which differs from a valid but empty text.
// settingTexts() depends on this to tell a record that was not passed from a field that is empty.
QVariant fieldValue(const SettingField& field)
{
    return std::visit(
        [](auto* p) -> QVariant {
            if (!p)
                return QVariant();
            return QVariant(*p);
        },
        field);
}

// A new group needs a case here, because QWriteLocker does nothing when given a null lock and
// loadSettings() would then store the group unguarded.
QReadWriteLock* groupLock(SettingGroup g)
{
    switch (g) {
    case SettingGroup::ComSet:
        return &Com_Set.lock;
    case SettingGroup::Battery:
        return &BatManagelock;
    case SettingGroup::Control:
        return &controlLock;
    case SettingGroup::SysParam:
        return &SysParam.lock;
    case SettingGroup::Sms:
        return &sms.lock;
    case SettingGroup::Email:
        return &EmailConfigInfo.lock;
    case SettingGroup::Schedule:
        return &ScheduleLock;
    }
    return nullptr;
}

// The keys of db/param.ini for one read. A file that is not a regular file
// is never opened: it reads as a file with no keys.
class StoredSettings
{
public:
    explicit StoredSettings(const QString& file)
    {
        if (settingsFileKind(file) == SettingsFileKind::Regular)
            settings.emplace(file, QSettings::IniFormat);
    }
    bool contains(const QString& key) const { return settings && settings->contains(key); }
    QVariant value(const QString& key) const { return settings ? settings->value(key) : QVariant(); }

private:
    // Stays empty when the file is not a regular one. contains() then answers false, and
    // convertSetting() yields the default of each key that is read.
    std::optional<QSettings> settings;
};

// The values of a group's keys as the file gives them, in key-table order.
using GroupValues = QList<QPair<const SettingKey*, QVariant>>;

// Takes no lock, so the file can be read while other threads use the records. The key pointers it
// keeps lead into the constant table of settingKeys() and stay valid for the life of the program.
GroupValues readGroupValues(const StoredSettings& settings, SettingGroup group)
{
    GroupValues values;
    for (const SettingKey& k : settingKeys()) {
        if (k.group != group)
            continue;
        const bool present = settings.contains(k.key);
        values.append({&k, convertSetting(k, present, present ? settings.value(k.key) : QVariant())});
    }
    return values;
}

// Locking is left to the caller; loadSettings() holds the group's lock around this call.
void storeGroupValues(const GroupValues& values, const SettingsRecords& into)
{
    for (const auto& [key, value] : values)
        assignField(key->field(into), value);
}

void readGroup(const StoredSettings& settings, SettingGroup group, const SettingsRecords& into)
{
    storeGroupValues(readGroupValues(settings, group), into);
}

} // namespace

// Folds the finer kinds of SettingsFiles into three: what is neither missing nor accepted by
// isFile() is unusable, and StoredSettings then treats it as having no keys.
SettingsFileKind settingsFileKind(const QString& file)
{
    const SettingsFiles::Kind kind = SettingsFiles::kindOf(file);
    if (kind == SettingsFiles::Kind::Missing)
        return SettingsFileKind::Missing;
    return SettingsFiles::isFile(kind) ? SettingsFileKind::Regular : SettingsFileKind::Unusable;
}

// Gives out addresses only and takes no lock, so whoever reads or writes through the result must
// hold the lock that groupLock() names for the group.
SettingsRecords liveSettingsRecords()
{
    SettingsRecords r;
    r.com = &Com_Set;
    r.bat = &BatManage;
    r.controlTime = &controlTime;
    r.sys = &SysParam;
    r.sms = &sms;
    r.email = &EmailConfigInfo;
    r.sched = &Sched;
    return r;
}

// Built on the first call, which C++ makes thread-safe, and constant from then on. Callers keep
// pointers to its entries.
const QList<SettingKey>& settingKeys()
{
    static const QList<SettingKey> table = buildKeyTable();
    return table;
}

// The comparison is exact, case included. Returns null for a name outside the table.
const SettingKey* findSettingKey(const QString& key)
{
    for (const SettingKey& k : settingKeys()) {
        if (k.key == key)
            return &k;
    }
    return nullptr;
}

// A missing key and a malformed one are different cases. Without a BatLowTime in the file the
// default 5 applies; with BatLowTime=abc the result is 0, which loadSettings() then raises to 1.
QVariant convertSetting(const SettingKey& key, bool present, const QVariant& stored)
{
    if (!present)
        return key.defaultValue;
    const bool text = isStringLike(stored);
    const QString s = storedText(stored);
    switch (key.type) {
    case SettingType::Int:
        return text ? intKeyValue(s) : intFromStored(stored);
    case SettingType::Bool: {
        if (!text)
            return stored.toBool();
        const QString lower = s.trimmed().toLower();
        // Any text but these three forms counts as true, so the "2" stored by a test send reads as
        // true, and so does a word such as "off".
        return !(lower.isEmpty() || lower == QLatin1String("0") || lower == QLatin1String("false"));
    }
    case SettingType::Float:
        return text ? floatKeyValue(s) : finiteFloat(stored);
    case SettingType::Text:
        return s;
    case SettingType::Password:
        // The 1 is the counterpart of the 0 that settingTexts() passes when it stores the
        // password; the two calls must stay a matching pair.
        return getXorEncryptDecrypt(s, 1);
    }
    return QVariant();
}

// The shutdown minutes as the shutdown page allows them: a countdown limit of
// 0, below it or not a number would shut the computer down at the first tick,
// and a UPS delay of 0 would cut the output while the OS is still going down.
static void holdShutdownMinutesToPage(_SYSPARAM& sys)
{
    // Values below 1 are raised and larger ones kept: a stored -5 becomes 1 and 5 stays 5. The
    // caller holds the write lock of SysParam.
    constexpr int leastMinutes = 1;
    sys.MainFaileTime = qMax(leastMinutes, sys.MainFaileTime);
    sys.BatLowTime = qMax(leastMinutes, sys.BatLowTime);
    sys.DelayOFFTime = qMax(leastMinutes, sys.DelayOFFTime);
}

void loadSettings()
{
    // The file and both recipient lists are read first; each record's lock is
    // then held only to store its values, so no reader of a record waits on
    // file or SQL work.
    const QList<SettingGroup> groups{SettingGroup::ComSet,   SettingGroup::Battery, SettingGroup::Control,
                                     SettingGroup::SysParam, SettingGroup::Sms,     SettingGroup::Email};
    // Filled in the order of groups, so the same index serves both lists in the storing loop.
    QList<GroupValues> values;
    {
        const StoredSettings settings(path.iniFile);
        for (SettingGroup g : groups)
            values.append(readGroupValues(settings, g));
    }
    // A failed query gives an empty list, which then replaces the list in the record just as an
    // empty table would.
    const QStringList phones = loadRecipientList(path.smsDb, SmsRecipients);
    const QStringList addresses = loadRecipientList(path.smtpDb, EmailRecipients);

    const SettingsRecords live = liveSettingsRecords();
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const SettingGroup g = groups.at(i);
        // The lock ends with each pass of the loop, so one group's lock is released before the
        // next is taken.
        QWriteLocker locker(groupLock(g));
        storeGroupValues(values.at(i), live);
        // Done under the same lock as the store, so no thread that honours the lock sees minutes
        // below the limit. The recipient lists likewise change together with the other settings of
        // their record.
        if (g == SettingGroup::SysParam)
            holdShutdownMinutesToPage(SysParam);
        else if (g == SettingGroup::Sms)
            sms.phoneList = phones;
        else if (g == SettingGroup::Email)
            EmailConfigInfo.recipients = addresses;
    }
}

namespace {

// A float as the file keeps it: six significant digits (the learnt values
// every digit of the float, as the settings library writes them), never in
// exponent form, which reading refuses.
QString floatText(float v, bool allDigits)
{
    // Six digits hide the rounding of a float: 13.8f gives "13.8". 1234567 would come out as
    // "1.23457e+06", so it falls through to the form without an exponent, "1234567".
    if (!allDigits) {
        const QString text = QString::number(v, 'g', 6);
        if (!text.contains(QLatin1Char('e')))
            return text;
    }
    // Widening to double is exact, so the shortest text of the double keeps the float's full
    // value: 0.1f is stored as 0.10000000149011612 and reads back as the same float.
    const double d = v;
    const QString shortest = QString::number(d, 'g', QLocale::FloatingPointShortest);
    return shortest.contains(QLatin1Char('e')) ? QString::number(d, 'f', QLocale::FloatingPointShortest) : shortest;
}

} // namespace

// Produces the texts without touching a file and without locking. A writer gets the keys that
// carry its bit and whose record was passed, so a dialog can save with just its own records set in
// from.
SettingTexts settingTexts(unsigned writer, const SettingsRecords& from)
{
    SettingTexts texts;
    for (const SettingKey& k : settingKeys()) {
        if (!(k.writers & writer))
            continue;
        const QVariant value = fieldValue(k.field(from));
        if (!value.isValid())
            continue; // the writer did not pass this record
        QString text;
        switch (k.type) {
        case SettingType::Bool:
            // The same flag has two stored forms depending on who writes it, as the key table says
            // for the SMS and e-mail switches.
            if (k.stateNumberWriters & writer)
                text = value.toBool() ? QStringLiteral("2") : QStringLiteral("0");
            else
                text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case SettingType::Float:
            if (writer == BatteryEstimate && value.toFloat() == 0.0f)
                text = QStringLiteral("0"); // the learnt values were cleared
            else
                text = floatText(value.toFloat(), writer == BatteryEstimate);
            break;
        case SettingType::Password:
            // Passing 0 here matches the 1 in convertSetting(). The record holds the password in
            // the form convertSetting() returns.
            text = getXorEncryptDecrypt(value.toString(), 0);
            break;
        case SettingType::Int:
            text = QString::number(value.toInt());
            break;
        case SettingType::Text:
            text = value.toString();
            break;
        }
        texts.append({k.key, text});
    }
    return texts;
}

// Builds at destination the content of source with the given values set, and reports success only
// after reading it back from disk. The source itself is not changed; putting the copy in its place
// is left to the caller's transaction. The error pointer must not be null, as it is written to
// without a test.
bool writeSettingsCopy(const QString& source, const QString& destination, const SettingTexts& values,
                       QString* error)
{
    using namespace SettingsFiles;
    const QString folder = QFileInfo(destination).absolutePath();
    QByteArray before;
    // A missing source is no error: the copy then starts from empty content and ends up with the
    // given values alone.
    if (kindOf(source) != Kind::Missing) {
        if (!readFile(source, &before, error))
            return false;
        // A file the user made read-only is not replaced behind their back.
        if (::access(QFile::encodeName(source).constData(), W_OK) != 0) {
            *error = errorText(errno);
            return false;
        }
    }
    // The settings library keeps what it could not write and writes it with
    // the next change of the same file in this process. So it only ever
    // writes a file of a name never used before, which is read back under
    // yet another name (so that nothing it remembers stands in for what the
    // disk holds) and only then takes the settings file's place.
    const QString draft = destination + QStringLiteral(".draft");
    // The draft starts as a byte copy of the source, so keys that are not in the values, including
    // ones unknown to the key table, are carried over.
    if (!writeNewFile(draft, before, error))
        return false;
    // Removes the draft and the copy, whichever exists by then, and returns false so that a
    // failing step can end with one return statement.
    auto fail = [&](const QString& why) {
        QFile::remove(draft);
        QFile::remove(destination);
        *error = why;
        return false;
    };
    // What the finished file has to contain: the keys already there, overlaid with the new texts.
    // The check at the end compares against this.
    QMap<QString, QVariant> meant;
    {
        QSettings settings(draft, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return fail(QCoreApplication::translate("SettingsFiles", "its content is not in the settings format"));
        for (const QString& key : settings.allKeys())
            meant.insert(key, settings.value(key));
        for (const auto& [key, text] : values) {
            settings.setValue(key, text);
            meant.insert(key, text);
        }
        // Forces the write now. Left to the destructor, it would come after the status could still
        // be asked.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            // shortWriteCause() is asked for a more exact reason first; the general message stands
            // in when it has none.
            const QString cause = shortWriteCause(folder, before.size() + 4096);
            return fail(cause.isEmpty() ? QCoreApplication::translate("SettingsFiles", "the file could not be written")
                                        : cause);
        }
    }
    // The settings object is gone by now, so nothing more is written to the draft. Both names are
    // in one folder, which keeps the rename within one file system, where it takes effect in a
    // single step.
    if (::rename(QFile::encodeName(draft).constData(), QFile::encodeName(destination).constData()) != 0)
        return fail(errorText(errno));
    // The settings library ends every line, the last one too: a file cut
    // just before its last newline reads back the same but is cut all the same.
    QByteArray bytes;
    QString ignored;
    // An empty file is let through because settings without any key have no line to end; the key
    // count below still rejects it when keys were expected.
    bool same = SettingsFiles::readFile(destination, &bytes, &ignored) && (bytes.isEmpty() || bytes.endsWith('\n'));
    if (same) {
        const QSettings written(destination, QSettings::IniFormat);
        same = written.status() == QSettings::NoError;
        if (same) {
            const QStringList keys = written.allKeys();
            // The count is needed besides the comparison: the loop runs over the keys found in the
            // file, so a key that was lost would otherwise go unnoticed.
            same = keys.size() == meant.size();
            for (qsizetype i = 0; same && i < keys.size(); ++i) {
                const auto it = meant.constFind(keys.at(i));
                same = it != meant.constEnd() && written.value(keys.at(i)) == it.value();
            }
        }
    }
    if (!same) {
        const QString cause = shortWriteCause(folder, QFileInfo(destination).size() + 4096);
        return fail(cause.isEmpty() ? QCoreApplication::translate("SettingsFiles",
                                                                  "the file did not read back as it was written")
                                    : cause);
    }
    return true;
}

// Adds param.ini to a transaction that has already begun and leaves the commit to the caller. This
// lets saveScheduleStore() put the file and the schedule database into the same commit. The copy
// is reported with staged() only after it has been written and read back.
bool stageSettingsFile(SettingsFiles::Transaction& txn, const SettingTexts& values, QString* error)
{
    const QString target = SettingsFiles::writeTarget(path.iniFile, error);
    if (target.isEmpty())
        return false;
    const QString staged = txn.stage(target, error);
    if (staged.isEmpty())
        return false;
    return writeSettingsCopy(target, staged, values, error) && txn.staged(target, error);
}

bool writeSettingTexts(const SettingTexts& values, QString* error)
{
    QString ignored;
    // The functions below write through this pointer without testing it, so a caller that passes
    // null gets a local text in its place.
    QString* why = error ? error : &ignored;
    if (settingsRestartPending()) {
        *why = settingsRestartPendingText();
        return false;
    }
    // Nothing to write counts as success and leaves the file alone. The check for a pending
    // restart comes before it, so the refusal is reported even for an empty list.
    if (values.isEmpty())
        return true;
    makeOwnerOnlyDir(path.dbDir);
    SettingsFiles::Transaction txn(path.dbDir);
    // The chain stops at the first failure, so commit() is not reached unless the new file was
    // written and verified.
    return txn.begin(why) && stageSettingsFile(txn, values, why) && txn.commit(why);
}

bool writeSettings(unsigned writer, const SettingsRecords& from, QString* error)
{
    return writeSettingTexts(settingTexts(writer, from), error);
}

// ------------------------------------------------------ recipient lists

const RecipientList SmsRecipients{QStringLiteral("smsuser"), QStringLiteral("sms")};
const RecipientList EmailRecipients{QStringLiteral("emailuser"), QStringLiteral("email")};

// Failure is not reported: a query that cannot run gives an empty list, which looks the same as
// having no recipients.
QStringList loadRecipientList(const QString& file, const RecipientList& kind)
{
    QStringList entries;
    Sql::withDatabase(kind.connection, file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // A table name cannot be bound as a parameter in SQL, so it is put into the statement's
        // text.
        if (!query.exec(QStringLiteral("select * from %1").arg(kind.table)))
            return false;
        while (query.next())
            entries.append(query.value(0).toString());
        return true;
    });
    return entries;
}

bool saveRecipientList(const QString& file, const RecipientList& kind, const QStringList& entries, QString* error)
{
    if (settingsRestartPending()) {
        if (error)
            *error = settingsRestartPendingText();
        return false;
    }
    makeOwnerOnlyDir(QFileInfo(file).absolutePath());
    const bool ok = Sql::withDatabase(
        kind.connection, file, Sql::CreateIfMissing,
        [&](QSqlDatabase& db) {
            // Dropping, creating and filling the table belong to one transaction. SQLite can undo
            // table changes too, so a failed insert does not leave the list half written.
            return Sql::inTransaction(
                db,
                [&]() {
                    QSqlQuery query(db);
                    if (!Sql::exec(query, QStringLiteral("drop table if exists %1").arg(kind.table), error) ||
                        !Sql::exec(query, QStringLiteral("create table %1(user varchar)").arg(kind.table), error))
                        return false;
                    // Prepared once and bound for each entry, so quotes or other SQL characters in
                    // an entry are stored as plain data.
                    query.prepare(QStringLiteral("insert into %1 values(?)").arg(kind.table));
                    for (const QString& entry : entries) {
                        query.bindValue(0, entry);
                        if (!Sql::exec(query, error))
                            return false;
                    }
                    return true;
                },
                error);
        },
        error);
    // Runs after a failed save as well, since opening the database may already have created the
    // file.
    makeOwnerOnlyFile(file);
    return ok;
}

// ------------------------------------------- schedules and pending commands

void sche_init()
{
    {
        const StoredSettings settings(path.iniFile);
        // With sched as the one record set, the fields of the others resolve to null and cannot be
        // touched.
        SettingsRecords into;
        into.sched = &Sched;
        readGroup(settings, SettingGroup::Schedule, into);
    }
    // Cleared before the query, so a second call does not double the entries and a database that
    // cannot be read leaves no schedules from before.
    Sched.specialSchedules.clear();
    Sched.weeklySchedules.clear();

    Sql::withDatabase(QStringLiteral("schedule_main"), path.scheduleDb, Sql::MustExist, [](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select * from schedule")))
            return false;
        while (query.next()) {
            // Columns by position; a missing column reads as empty text or 0.
            _SCHEDULE entry;
            const int columns = query.record().count();
            auto text = [&](int c) { return c < columns ? query.value(c).toString() : QString(); };
            auto number = [&](int c) { return c < columns ? query.value(c).toInt() : 0; };
            entry.nowtime = text(0);
            entry.nextStartupTime = text(1);
            entry.nextShutdownTime = text(2);
            entry.nextSelftestTime = text(3);
            entry.Frequency = number(4);
            entry.SchelTast = number(5);
            entry.testTime = number(6);
            entry.weekday = number(7);
            // Both kinds share one table and -1 is what tells them apart. A row from a table
            // without this column reads as 0 and joins the weekly list.
            if (entry.weekday == -1)
                Sched.specialSchedules.append(entry);
            else
                Sched.weeklySchedules.append(entry);
        }
        return true;
    });
}

void ctrl_init()
{
    {
        // Held for the clearing alone; opening the database and running the query happen without
        // it.
        QWriteLocker locker(&DevControlLock);
        DevControl.clear();
    }
    Sql::withDatabase(QStringLiteral("control"), path.controlDb, Sql::MustExist, [](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select * from control")))
            return false;
        while (query.next()) {
            _DEVCONTROL command;
            command.cmd = query.value(0).toInt();
            command.param = query.value(1).toInt();
            // Taken anew for each row and released before the next row is fetched, so the link
            // thread does not wait on SQL. Commands join the queue in the order the query returns
            // them.
            QWriteLocker locker(&DevControlLock);
            DevControl.append(command);
        }
        return true;
    });
}

// A missing file is a success and leaves the staged name unused, so that the database opened there
// with CreateIfMissing starts out empty.
bool copyIntoStage(const QString& file, const QString& staged, QString* error)
{
    if (SettingsFiles::kindOf(file) == SettingsFiles::Kind::Missing)
        return true;
    QByteArray data;
    return SettingsFiles::readFile(file, &data, error) && SettingsFiles::writeNewFile(staged, data, error);
}

// Saves a schedule as two files, the table in schedule.db and the Next... keys in param.ini. The
// database is changed in a staged copy, param.ini is staged after it, and one commit puts both in
// place.
bool saveScheduleStore(const Schedule& sched, const QString& connection, QString* error)
{
    QString ignored;
    QString* why = error ? error : &ignored;
    if (settingsRestartPending()) {
        *why = settingsRestartPendingText();
        return false;
    }
    // The keys and the table describe one schedule: both go in one
    // transaction, so that a failure or a kill leaves both files as they were.
    makeOwnerOnlyDir(path.dbDir);
    SettingsFiles::Transaction txn(path.dbDir);
    if (!txn.begin(why))
        return false;
    const QString target = SettingsFiles::writeTarget(path.scheduleDb, why);
    if (target.isEmpty())
        return false;
    const QString staged = txn.stage(target, why);
    // The current database is copied first because just the schedule table is rebuilt; other
    // content of the file is kept.
    if (staged.isEmpty() || !copyIntoStage(target, staged, why))
        return false;
    const bool ok = Sql::withDatabase(
        connection, staged, Sql::CreateIfMissing,
        [&](QSqlDatabase& db) {
            return Sql::inTransaction(
                db,
                [&]() {
                    QSqlQuery query(db);
                    if (!Sql::exec(query, QStringLiteral("drop table if exists schedule"), why))
                        return false;
                    // The column types, misspellings included, are part of the stored format.
                    if (!Sql::exec(query,
                                   QStringLiteral("create table schedule(nowtime varchar,nextStartupTime varcar,"
                                                  "nextShutdownTime varchar, nextSelftestTime varchar,Frequency int,"
                                                  "SchelTast int,testTime varchr,weekday int)"),
                                   why))
                        return false;
                    // The placeholders follow the column order of the statement above, and
                    // sche_init() reads the columns by position. The table, the bindings and the
                    // reading must therefore change together.
                    query.prepare(QStringLiteral("insert into schedule values(?,?,?,?,?,?,?,?)"));
                    // Special entries go first, then the weekly ones. The lists need no marker of
                    // their own, as sche_init() separates them again by weekday.
                    QList<_SCHEDULE> all = sched.specialSchedules;
                    all.append(sched.weeklySchedules);
                    for (const _SCHEDULE& e : all) {
                        query.bindValue(0, e.nowtime);
                        query.bindValue(1, e.nextStartupTime);
                        query.bindValue(2, e.nextShutdownTime);
                        query.bindValue(3, e.nextSelftestTime);
                        query.bindValue(4, e.Frequency);
                        query.bindValue(5, e.SchelTast);
                        query.bindValue(6, e.testTime);
                        query.bindValue(7, e.weekday);
                        if (!Sql::exec(query, why))
                            return false;
                    }
                    return true;
                },
                why);
        },
        why);
    // The message is chosen in steps: a cause found by shortWriteCause(), else the SQL error
    // passed through causeText(), else a general text, so the caller does not get a failure
    // without a reason.
    if (!ok) {
        // SQLite reports a write that ran out of room as an I/O error.
        const QString cause = SettingsFiles::shortWriteCause(txn.folder(), QFileInfo(staged).size() + 65536);
        *why = cause.isEmpty() ? SettingsFiles::causeText(*why) : cause;
        if (why->isEmpty())
            *why = QStringLiteral("%1 could not be written").arg(path.scheduleDb);
        return false;
    }
    SettingsRecords from;
    // SettingsRecords holds pointers to non-const records because loading writes through them.
    // settingTexts() only reads, so the caller's schedule is not changed.
    from.sched = const_cast<Schedule*>(&sched);
    // The order counts: the finished database is reported first, then param.ini joins the
    // transaction, and the commit comes last. A failure in either of the first two skips the
    // commit.
    return txn.staged(target, why) && stageSettingsFile(txn, settingTexts(SettingWriter::ScheduleSave, from), why) &&
           txn.commit(why);
}

// ------------------------------------------------- restore or import pending

namespace {
// Atomic, so threads may test it without a lock. It lives in memory alone and starts false, so a
// new start of the program ends the waiting state by itself.
std::atomic<bool> restartPending{false};
}

bool settingsRestartPending()
{
    return restartPending.load();
}

QString settingsRestartPendingText()
{
    // Translated at each call, so the text follows the interface language in force at that moment.
    return QCoreApplication::translate("SettingsFiles", "restored or imported settings wait for the next start");
}

void setSettingsRestartPending()
{
    // From here on writeSettingTexts(), saveRecipientList() and saveScheduleStore() refuse to
    // save, which keeps the running program's old values from overwriting the files that wait for
    // the next start.
    restartPending.store(true);
}

void clearSettingsRestartPending()
{
    // Lets those three functions save again within the same run.
    restartPending.store(false);
}
