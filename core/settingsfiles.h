#ifndef SETTINGSFILES_H
#define SETTINGSFILES_H

// The files of db/ as settings files: what stands at a name, found without
// opening it; reads and writes that check every byte; and the transaction
// that replaces several of them together, durable against a kill or a power
// loss at any instant.
//
// A transaction lives in a hidden folder of db/, ".settings-txn-XXXXXX":
//
//   plan     one line per file: the staged copy (none for a file that the
//            transaction removes), the file it replaces, a second name of
//            the file as it was (a hard link, or where the file system has
//            none a copy written whole before it takes that name), whether
//            it existed, and the sizes of the new content and of the old
//   n0, n1   the new contents, each written whole and fsynced
//   commit   the marker, written (and its folder fsynced) only once every
//            new content and every old one is safe on disk
//   back     after a failed rename, how many files the way back puts back
//   done     written once every new content has taken its place
//
// Until "commit" is on disk the files of db/ are untouched: a kill there is
// rolled back by the next start (the folder goes, nothing is renamed). A
// marker counts only as the commit writes it ("commit\n", "done\n"): an
// empty or foreign file at its name is none. With "commit" the next start
// finishes the renames, once the plan holds every size and the folder is
// what the renames in plan order leave (the first files in place, each of
// the rest a regular file of its recorded size at its staged name);
// otherwise, and with "back", it puts back the old files of those already
// replaced. So after any kill each file is all old or all new together with
// the others, and none is gone.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace SettingsFiles {

enum class Kind
{
    Missing,
    Regular,
    LinkToRegular,
    Folder,
    Fifo,
    Device,
    Socket,
    DanglingLink,
    Other // a link to a folder, a FIFO or a device, or anything else
};

// The settings files of db/: param.ini, sms.db, smtp.db, schedule.db, control.db.
const QStringList& names();

// lstat first, then stat for a link: opens nothing, so no FIFO or device can hold it.
Kind kindOf(const QString& file);
// Regular or LinkToRegular: a regular file, or a link to one.
bool isFile(Kind kind);
// Missing, Regular or LinkToRegular.
bool usable(Kind kind);
// Where a settings file is written: the file itself, or the file a symbolic
// link in its place names, as SQLite and the settings library write it.
// Empty, with the message for the user in `error`, when what stands at
// `file` is neither a file nor missing.
QString writeTarget(const QString& file, QString* error);
// "a FIFO", "a folder", ... for the message below.
QString kindText(Kind kind);
// What every path tells the user about a settings file that is none.
QString notAFileMessage(const QString& file, Kind kind);
// What a path that replaces or removes settings files tells the user about
// a symbolic link in the place of one: nothing is replaced through it.
QString linkMessage(const QString& file);
// What every writer of the settings files says when db/ takes no lock (a
// file system without lock support, such as many network shares): nothing
// is written, the program goes on with the settings it had, and the
// application folder belongs on a file system with locks. A writer shows it
// as it stands, with no words of its own around it, so that the one cause
// reads the same from every writer.
QString lockRefusalMessage(const QString& dbDir, int error);
// Whether `error`, a reason a writer passed on, is that message.
bool isLockRefusal(const QString& error);

// The system's text for an error number; a full disk or file system is
// always "no space left on the device".
QString errorText(int error);
// The same for an error text from Qt or SQLite.
QString causeText(const QString& qtError);
// Why a write of `bytes` into folder `dir` may have stopped short when the
// writer only said that it failed: a full disk, the process's file-size
// limit, or empty when neither explains it.
QString shortWriteCause(const QString& dir, qint64 bytes);

// Reads a regular file (or a link to one) whole. A file of another kind is
// refused before it is opened; it is opened without blocking and looked at
// again once open, so that nothing swapped in meanwhile can hold the reader.
bool readFile(const QString& file, QByteArray* data, QString* error);
// Creates `file`, which must not exist, mode 0600, writes `data` with every
// write checked, and fsyncs it. On failure the file is removed.
bool writeNewFile(const QString& file, const QByteArray& data, QString* error);
bool syncFile(const QString& file, QString* error);
bool syncFolder(const QString& dir);

class Transaction
{
public:
    // Only one transaction runs in the process at a time: every writer of
    // the files of db/ waits here for the one before.
    explicit Transaction(const QString& dbDir);
    ~Transaction(); // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the folder. False (with the reason) when db/ cannot take it;
    // when db/ takes no lock, the reason is lockRefusalMessage().
    bool begin(QString* error);
    QString folder() const { return dir; }
    // A fresh name beside the transaction's other files, for a writer's own scratch files.
    QString scratch(const QString& name) const;

    // Where the new content of `target` goes (not created yet). `target`
    // is the file itself, not a link to it; its folder must exist.
    QString stage(const QString& target, QString* error);
    // The new content of `target` is written: it is fsynced.
    bool staged(const QString& target, QString* error);
    // `target`, a regular file, goes with the commit (a restore of the defaults).
    bool remove(const QString& target, QString* error);

    // Puts every staged file in place. On failure (not a kill) what was
    // replaced is put back; `notPutBack` names what could not be.
    bool commit(QString* error, QStringList* notPutBack = nullptr);

private:
    struct Entry
    {
        QString staged;
        QString target;
        QString backup;
        bool existed = false;
        qint64 stagedSize = -1;
        qint64 backupSize = -1;
    };
    bool writePlan(QString* error);
    void removeFolder();

    QString db;
    QString dir;
    QList<Entry> entries;
    bool finished = false;
    int folderLock = -1; // db/ locked against another process's recovery
    int lockError = 0;   // why it could not be locked
};

// Finishes a transaction that a kill or power loss cut after its marker,
// rolls back one that was cut before it, and removes what is left; does
// nothing while another process has a transaction of db/ under way. Called
// by start-up before anything reads the settings. One text for each
// transaction that had to be rolled back (for the trace), none otherwise.
//
// Earlier versions of the program changed the files by renames alone and
// left, when killed, hidden folders in db/ with the only copy of a file:
//
//   .commit-XXXXXX      "sms.db", "smtp.db": the new lists; "sms.db.old",
//                       "smtp.db.old": the files moved aside, each moved
//                       out of db/ just before its new copy came in
//   .import-old-XXXXXX  "0", "1", ...: the files the archive's files
//                       replaced, moved aside one by one in archive order
//   .import-XXXXXX      the archive's files, unpacked
//
// Their renames cannot be finished: a settings file missing from db/ gets
// its old copy back, one that db/ has stays as it is, and the folders go
// (one more text when anything was put back).
QStringList recover(const QString& dbDir);

// What the last recover() of this run rolled back, until taken for the trace.
QStringList takeRecoveryNotes();
// Takes them into the trace store (table uart), which start-up's recovery
// comes before, each as a note of the program's: what it undid, not
// anything the UPS said.
void traceRecoveryNotes();

// Test seam: called with the name of each step of a transaction, in the
// order they run ("stage", "commit marker", "replace", ...).
void setStepHook(std::function<void(const QString& step)> hook);

} // namespace SettingsFiles

#endif // SETTINGSFILES_H
