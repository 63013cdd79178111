#ifndef STARTUP_H
#define STARTUP_H

// The parts of start-up that need no window: the event loop of the worker
// threads, the choice of the interface language with its translations and
// style sheet, and the single-instance lock.

#include <QString>
#include <QStringList>

// Every thread started after this call, all but the GUI thread, waits in Qt's
// own poll() loop instead of glib's: the link thread wakes three times a poll,
// and glib's loop was about a seventh of what each wake cost (a window's
// platform theme may need glib, so the GUI thread keeps it). Called first in
// main(), before there is any thread.
void useWorkerEventLoops();

// The two-letter language code of a locale name ("zh_CN" -> "zh",
// "zh_HK" -> "tw", "de_DE" -> "de", "C" -> "c"). Names are compared in lower
// case; "zh_tw", "zh_mo", "zh_hk" and "zh_hant..." are Traditional Chinese.
QString classifyLocaleName(const QString& name);

// The language of the system: the locale's code, or the code of `LANG`
// when the locale is the C locale. The first form takes both inputs, so
// that any system can be described; the second reads the real ones.
QString UserLanguage(const QString& localeName, const QString& langVariable);
QString UserLanguage();

// The code start-up goes by: the saved language ("zh", "tw", "ja" or "en")
// when `LangFlag` is set, else the system's. Reads SysParam under its lock
// and copies its `Language` into the global `language`.
QString chooseLanguageCode();

struct LanguageResources
{
    int language = 0;         // the LanguageCode that goes with the code
    QString programCatalogue; // ":/zh.qm" ..., empty for English
    QString qtCatalogue;      // ":/qt_zh_CN.qm" ..., empty for English
    QString styleSheet;       // resource name of the application style sheet
};
LanguageResources languageResources(const QString& code);

// Installs the translators of `code` (kept in `translator` and `qtGloble`),
// sets `language` and the default locale (QLocale()) to the language's,
// and returns the style sheet's text, empty when its resource does not
// exist. A catalogue that fails to load leaves an empty
// translator installed.
QString installLanguage(const QString& code);

// The single-instance lock is per user, so that one user's running copy
// (or a lock file another user left behind) never stops someone else's:
// "$XDG_RUNTIME_DIR/Vantrel-II_lockfile" when that variable names an
// absolute directory owned by this user, else
// "/tmp/Vantrel-II_lockfile-<uid>".
QString lockFileName();

// What taking the lock came to. `Held` is the one case that means another
// instance runs; the other failures carry the file and the system's error
// text, so that the user sees what is wrong instead of a running copy that
// does not exist.
struct InstanceLock
{
    enum Result
    {
        Taken,
        Held,
        OpenFailed,
        LockFailed
    };
    Result result = Taken;
    QString file;
    QString error; // the system's text for the failure, empty when taken or held
};

// Takes the single-instance lock on `file` without waiting. The descriptor
// stays open for the life of the process, which is what keeps the lock; the
// system drops it when the process ends, however it ends. A symbolic link in
// place of the file is refused rather than followed.
InstanceLock lockInstance(const QString& file = lockFileName());

// What start-up tells the user about the settings files of `dbDir` that
// stand there as something else than a regular file (a FIFO, a folder, a
// device ...): the program runs on their defaults and stores nothing in
// them. One text each, SettingsFiles::notAFileMessage(), the same text that
// a settings OK, an import, an export and a restore give; none when all is
// well.
QStringList settingsFileProblems(const QString& dbDir);

// lockInstance(file).result == Taken.
bool checkOnly(const QString& file = lockFileName());

#endif // STARTUP_H
