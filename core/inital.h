#ifndef INITAL_H
#define INITAL_H

// The settings file db/param.ini, the recipient lists, the stored schedule
// and the pending commands: their one key table, their loading at start-up
// and the writers that store them back.

#include "core/StructOrClassDefine.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <variant>

// Fills the path table from the application directory (start-up passes the
// executable's directory, tests a temporary one).
void initPaths(const QString& appDir);

// ------------------------------------------------------------ key table

enum class SettingType
{
    Int,
    Bool,
    Float,
    Text,
    Password
};

// Which record (and so which lock) a key belongs to, in loading order.
enum class SettingGroup
{
    ComSet,
    Battery,
    Control,
    SysParam,
    Sms,
    Email,
    Schedule
};

// Who writes a key. Each writer stores exactly the keys whose row names it.
namespace SettingWriter {
constexpr unsigned PublicCommit = 1u << 0;    // public-parameters and shutdown pages
constexpr unsigned Wizard = 1u << 1;          // setup wizard
constexpr unsigned BatteryCommit = 1u << 2;   // battery page
constexpr unsigned BatteryEstimate = 1u << 3; // learnt battery values
constexpr unsigned ControlDialog = 1u << 4;   // timed-test minutes
constexpr unsigned FirstStart = 1u << 5;      // start-up, after showing the wizard
constexpr unsigned SmsCommit = 1u << 6;
constexpr unsigned SmsTestSend = 1u << 7;
constexpr unsigned EmailCommit = 1u << 8;
constexpr unsigned EmailTestSend = 1u << 9;
constexpr unsigned ScheduleSave = 1u << 10; // schedule editor and schedule step
} // namespace SettingWriter

// Pointers to the records a load fills or a writer stores from. A writer
// only needs the records its keys belong to.
struct SettingsRecords
{
    _COMSET* com = nullptr;
    _BAT_MANAGE* bat = nullptr;
    int* controlTime = nullptr;
    _SYSPARAM* sys = nullptr;
    _SMS* sms = nullptr;
    EmailAlarmConfig* email = nullptr;
    Schedule* sched = nullptr;
};

// The live records (Com_Set, BatManage, controlTime, SysParam, sms, EmailConfigInfo, Sched).
// The caller takes the locks it needs.
SettingsRecords liveSettingsRecords();

using SettingField = std::variant<int*, bool*, float*, QString*>;

struct SettingKey
{
    QString key;
    SettingType type;
    SettingGroup group;
    QVariant defaultValue;
    unsigned writers;                                          // SettingWriter bits
    unsigned stateNumberWriters;                               // writers that store this bool as "0" / "2"
    std::function<SettingField(const SettingsRecords&)> field; // null record -> no field
};

// Every key of db/param.ini in loading order.
const QList<SettingKey>& settingKeys();
const SettingKey* findSettingKey(const QString& key);

// What a stored text reads as: the default when the key is missing,
// otherwise the conversion of the text (0 / false when it does not convert).
// An int beyond the int range reads as the end of the range on its side.
QVariant convertSetting(const SettingKey& key, bool present, const QVariant& stored);

// What db/param.ini is, found without opening it. The settings library
// opens the file and reads it whole: a FIFO would hold it (and the program)
// for ever. It writes by renaming a new file over the old one: through a
// link to a device such as /dev/zero, the first write would put the settings
// in the device's place. So only a regular file, or a symbolic link to one,
// is read or written; anything else reads as no file at all and is never
// written through, so that whatever the user put there stays as it is.
enum class SettingsFileKind
{
    Missing, // nothing there: the defaults, and the first write creates the file
    Regular,
    Unusable // a directory, FIFO, device, socket or dangling link
};
SettingsFileKind settingsFileKind(const QString& file);

// Loads every setting and both recipient lists into the live records, each
// group under its own lock. Reading creates no file.
void loadSettings();

// The keys that `writer` owns with their texts as the file keeps them,
// taken from `from`, in key-table order.
using SettingTexts = QList<QPair<QString, QString>>;
SettingTexts settingTexts(unsigned writer, const SettingsRecords& from);

// Stores the keys that `writer` owns, taking the values from `from`, into
// db/param.ini. Keys of other writers are left as they are in the file.
// The file is replaced whole by a new one that was written, read back and
// compared, and fsynced; so a write that fails, or a kill, changes nothing
// (the mode neither), and nothing refused is written later by anyone.
// False, with the reason in `error`, when the file could not be written,
// when it is not a regular file, and while a restore or import is pending
// (settingsRestartPending()): then nothing is written.
bool writeSettings(unsigned writer, const SettingsRecords& from, QString* error = nullptr);
bool writeSettingTexts(const SettingTexts& values, QString* error = nullptr);

namespace SettingsFiles {
class Transaction;
}
// Writes into `destination` (a name not in use) what `source` holds (the
// defaults when it is missing) with `values` set, in the settings file's
// format; every byte checked and read back. On failure `destination` does
// not exist and `error` says why.
bool writeSettingsCopy(const QString& source, const QString& destination, const SettingTexts& values,
                       QString* error);
// Stages db/param.ini with `values` set into `txn`.
bool stageSettingsFile(SettingsFiles::Transaction& txn, const SettingTexts& values, QString* error);
// Copies `file` (when it exists) into the new name `staged`, every byte checked.
bool copyIntoStage(const QString& file, const QString& staged, QString* error);

// ------------------------------------------------------ recipient lists

struct RecipientList
{
    QString table;      // "smsuser" or "emailuser"
    QString connection; // "sms" or "email"
};
extern const RecipientList SmsRecipients;
extern const RecipientList EmailRecipients;

// Reads column 0 of every row; a missing file gives an empty list and is not created.
QStringList loadRecipientList(const QString& file, const RecipientList& kind);
// Rewrites the file whole in one transaction; on failure the old content stays.
bool saveRecipientList(const QString& file, const RecipientList& kind, const QStringList& entries,
                       QString* error = nullptr);

// ------------------------------------------- schedules and pending commands

void sche_init();
void ctrl_init();

// Writes the seven schedule keys and rewrites db/schedule.db from `sched`
// (dated entries first, then the weekly ones) over the connection given.
// Takes no lock: the schedule's writers pass their own copy and take turns
// (power/schedulestate.h), so no reader of the schedule waits on the files.
bool saveScheduleStore(const Schedule& sched, const QString& connection, QString* error = nullptr);

// ------------------------------------------------- restore or import pending

// Set once a settings restore or import has replaced files in db/: what
// they hold takes effect at the next start, and until then nothing of this
// run may write over them (a settings OK, the schedule step, the battery
// estimator, the control dialog). Never cleared while the program runs.
bool settingsRestartPending();
// What every writer that refuses while it is set says, in the interface's
// language: the boxes show it after their own words.
QString settingsRestartPendingText();
void setSettingsRestartPending();
// For a test that starts a fresh application folder; the program never calls it.
void clearSettingsRestartPending();

#endif // INITAL_H
