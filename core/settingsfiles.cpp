#include "core/settingsfiles.h"

#include "core/debugstore.h"
#include "core/inital.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace SettingsFiles {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SettingsFiles", text);
}

QByteArray encoded(const QString& file)
{
    return QFile::encodeName(file);
}

std::function<void(const QString&)>& stepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void step(const QString& name)
{
    if (stepHook())
        stepHook()(name);
}

QMutex& transactionMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& recoveryNotes()
{
    static QStringList notes;
    return notes;
}

const char* const FolderPrefix = ".settings-txn-";

// Every process that changes the files of db/ holds this lock on the folder
// meanwhile, and the system drops it with the process however it ends: so
// what a running program has under way (a second start comes before its
// single-instance lock) is never taken for what a kill left. The lock's
// descriptor, -1 when the folder does not open, -2 when another holds it
// and `wait` is false.
int lockFolder(const QString& dir, bool wait, int* error = nullptr)
{
    const int fd = ::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return -1;
    }
    while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        if (errno == EINTR)
            continue;
        const int err = errno;
        ::close(fd);
        if (error)
            *error = err;
        return err == EWOULDBLOCK ? -2 : -1;
    }
    return fd;
}

} // namespace

const QStringList& names()
{
    static const QStringList all{QStringLiteral("param.ini"), QStringLiteral("sms.db"), QStringLiteral("smtp.db"),
                                 QStringLiteral("schedule.db"), QStringLiteral("control.db")};
    return all;
}

Kind kindOf(const QString& file)
{
    const QByteArray name = encoded(file);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    auto kindOfMode = [](mode_t mode) {
        if (S_ISREG(mode))
            return Kind::Regular;
        if (S_ISDIR(mode))
            return Kind::Folder;
        if (S_ISFIFO(mode))
            return Kind::Fifo;
        if (S_ISCHR(mode) || S_ISBLK(mode))
            return Kind::Device;
        if (S_ISSOCK(mode))
            return Kind::Socket;
        return Kind::Other;
    };
    if (!S_ISLNK(st.st_mode))
        return kindOfMode(st.st_mode);
    if (::stat(name.constData(), &st) != 0)
        return Kind::DanglingLink;
    const Kind target = kindOfMode(st.st_mode);
    return target == Kind::Regular ? Kind::LinkToRegular : target;
}

bool isFile(Kind kind)
{
    return kind == Kind::Regular || kind == Kind::LinkToRegular;
}

bool usable(Kind kind)
{
    return kind == Kind::Missing || isFile(kind);
}

QString writeTarget(const QString& file, QString* error)
{
    const Kind kind = kindOf(file);
    if (!usable(kind)) {
        *error = notAFileMessage(file, kind);
        return QString();
    }
    return kind == Kind::LinkToRegular ? QFileInfo(file).canonicalFilePath() : QFileInfo(file).absoluteFilePath();
}

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return tr("missing");
    case Kind::Regular:
    case Kind::LinkToRegular:
        return tr("a file");
    case Kind::Folder:
        return tr("a folder");
    case Kind::Fifo:
        return tr("a FIFO");
    case Kind::Device:
        return tr("a device");
    case Kind::Socket:
        return tr("a socket");
    case Kind::DanglingLink:
        return tr("a symbolic link to nothing");
    case Kind::Other:
        break;
    }
    return tr("not a regular file");
}

QString notAFileMessage(const QString& file, Kind kind)
{
    return tr("%1 is %2, not a regular file. The program reads no settings from it and stores none in it; "
              "remove it or put the settings file back in its place.")
        .arg(QDir::toNativeSeparators(file), kindText(kind));
}

QString linkMessage(const QString& file)
{
    return tr("%1 is a symbolic link. The program replaces and removes settings files only in the settings "
              "folder itself, never through a link; put the file itself in the link's place.")
        .arg(QDir::toNativeSeparators(file));
}

namespace {

const char* const LockRefusalText =
    QT_TRANSLATE_NOOP("SettingsFiles", "The settings folder %1 cannot be locked against other writers (%2), so no "
                                       "settings can be saved in it: the settings files are as they were, and the "
                                       "program goes on with the settings it had. Keep the application folder on a "
                                       "file system with lock support, such as a local disk.");

// The answers of a file system that keeps no locks; anything else (the
// folder does not open, say) has another cause.
bool locksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

} // namespace

QString lockRefusalMessage(const QString& dbDir, int error)
{
    return tr(LockRefusalText).arg(QDir::toNativeSeparators(dbDir), errorText(error));
}

bool isLockRefusal(const QString& error)
{
    // The text as this run's language words it, with anything in the place
    // of its folder and the system's reason.
    QString pattern = QRegularExpression::escape(tr(LockRefusalText));
    for (const QString& arg : {QStringLiteral("%1"), QStringLiteral("%2")})
        pattern.replace(QRegularExpression::escape(arg), QStringLiteral(".*"));
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::DotMatchesEverythingOption);
    return whole.match(error).hasMatch();
}

QString errorText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return tr("no space left on the device");
    if (error == EFBIG)
        return tr("the file grew beyond the size this process may write");
    return QString::fromLocal8Bit(std::strerror(error));
}

QString causeText(const QString& qtError)
{
    const QString lower = qtError.toLower();
    if (lower.contains(QLatin1String("no space left")) || lower.contains(QLatin1String("disk is full")) ||
        lower.contains(QLatin1String("disk quota")))
        return errorText(ENOSPC);
    if (lower.contains(QLatin1String("file too large")))
        return errorText(EFBIG);
    return qtError;
}

QString shortWriteCause(const QString& dir, qint64 bytes)
{
    struct statvfs vfs;
    // A few blocks of room for what a writer puts beside the file.
    if (::statvfs(encoded(dir).constData(), &vfs) == 0 &&
        qint64(vfs.f_bavail) * qint64(vfs.f_frsize) < bytes + 4 * qint64(vfs.f_frsize))
        return errorText(ENOSPC);
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && qint64(limit.rlim_cur) < bytes)
        return errorText(EFBIG);
    return QString();
}

bool readFile(const QString& file, QByteArray* data, QString* error)
{
    const Kind kind = kindOf(file);
    if (!isFile(kind)) {
        *error = kind == Kind::Missing ? errorText(ENOENT) : notAFileMessage(file, kind);
        return false;
    }
    const int fd = ::open(encoded(file).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errorText(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = notAFileMessage(file, Kind::Other);
        return false;
    }
    data->clear();
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errorText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        data->append(chunk, n);
    }
    ::close(fd);
    return true;
}

namespace {

// writeNewFile(), naming its steps "<name> opened" and "<name> written"
// (before the fsync) when `name` is given.
bool writeNew(const QString& file, const QByteArray& data, QString* error, const char* stepName)
{
    const QByteArray name = encoded(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = errorText(errno);
        return false;
    }
    if (stepName)
        step(QLatin1String(stepName) + QStringLiteral(" opened"));
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(name.constData());
        *error = errorText(err);
        return false;
    };
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(ENOSPC);
        done += n;
    }
    if (stepName)
        step(QLatin1String(stepName) + QStringLiteral(" written"));
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(name.constData());
        *error = errorText(err);
        return false;
    }
    return true;
}

} // namespace

bool writeNewFile(const QString& file, const QByteArray& data, QString* error)
{
    return writeNew(file, data, error, nullptr);
}

bool syncFile(const QString& file, QString* error)
{
    const int fd = ::open(encoded(file).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = errorText(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok)
        *error = errorText(err);
    return ok;
}

bool syncFolder(const QString& dir)
{
    const int fd = ::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// ------------------------------------------------------------ transaction

namespace {

// The sizes are those of the new content and of the old file's second
// name, -1 until the commit records them just before its marker.
QByteArray planLine(const QString& staged, const QString& target, const QString& backup, bool existed,
                    qint64 stagedSize, qint64 backupSize)
{
    return encoded(staged).toBase64() + ' ' + encoded(target).toBase64() + ' ' + encoded(backup).toBase64() + ' ' +
           (existed ? '1' : '0') + ' ' + QByteArray::number(stagedSize) + ' ' + QByteArray::number(backupSize) + '\n';
}

struct PlannedEntry
{
    QByteArray staged;
    QByteArray target;
    QByteArray backup;
    bool existed = false;
    qint64 stagedSize = -1;
    qint64 backupSize = -1;
};

// A line cut by a kill (the plan grows one line a file) is left out: its
// file was not staged yet. Lines of four fields come from a version that
// recorded no sizes.
QList<PlannedEntry> readPlan(const QString& dir)
{
    QList<PlannedEntry> plan;
    QByteArray text;
    QString ignored;
    if (!readFile(dir + QStringLiteral("/plan"), &text, &ignored))
        return plan;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if ((f.size() != 4 && f.size() != 6) || (f.at(3) != "0" && f.at(3) != "1"))
            continue;
        PlannedEntry e{QByteArray::fromBase64(f.at(0)), QByteArray::fromBase64(f.at(1)),
                       QByteArray::fromBase64(f.at(2)), f.at(3) == "1"};
        if (f.size() == 6) {
            bool stagedOk = false;
            bool backupOk = false;
            e.stagedSize = f.at(4).toLongLong(&stagedOk);
            e.backupSize = f.at(5).toLongLong(&backupOk);
            if (!stagedOk || !backupOk)
                continue;
        }
        plan.append(e);
    }
    return plan;
}

bool exists(const QByteArray& file)
{
    struct stat st;
    return ::lstat(file.constData(), &st) == 0;
}

// Why what stands at `file` is not the copy a transaction left there for
// `target`: missing, not a regular file, or not of the size the plan
// recorded (-1: none recorded). Empty when it is. The reason is worded for
// a new copy, the one a note names.
QString unfitReason(const QByteArray& file, qint64 size, const QByteArray& target)
{
    const QString name = QFileInfo(QFile::decodeName(target)).fileName();
    struct stat st;
    const bool found = ::lstat(file.constData(), &st) == 0;
    if (!found && (errno == ENOENT || errno == ENOTDIR))
        return tr("the new copy of %1 was missing").arg(name);
    if (!found || !S_ISREG(st.st_mode))
        return tr("the new copy of %1 was %2").arg(name, kindText(kindOf(QFile::decodeName(file))));
    if (size >= 0 && st.st_size != size)
        return tr("the new copy of %1 was cut short (%2 of %3 bytes)").arg(name).arg(st.st_size).arg(size);
    return QString();
}

// The markers as the commit writes them. Anything else at their names (an
// empty file, a cut or foreign one) was not written by a commit and counts
// as none.
const QByteArray CommitMarker = QByteArrayLiteral("commit\n");
const QByteArray DoneMarker = QByteArrayLiteral("done\n");

bool hasMarker(const QString& dir, const QString& name, const QByteArray& marker)
{
    QByteArray data;
    QString ignored;
    return readFile(dir + QLatin1Char('/') + name, &data, &ignored) && data == marker;
}

bool sameFile(const QByteArray& a, const QByteArray& b)
{
    struct stat sa;
    struct stat sb;
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Whether `target` is still the old file that `backup` keeps: the same file
// where the backup is a hard link, the same bytes where it is a copy.
bool stillTheOld(const QByteArray& target, const QByteArray& backup)
{
    if (sameFile(target, backup))
        return true;
    QByteArray now;
    QByteArray old;
    QString ignored;
    return readFile(QFile::decodeName(backup), &old, &ignored) && readFile(QFile::decodeName(target), &now, &ignored) &&
           now == old;
}

// Whether the commit has renamed the new content of `e` into place: gone
// from its staged name, and a file of its size there that is not the old
// one. (A new content byte for byte the old one counts as not in place:
// the change is then undone, which leaves that file as it is.)
bool putInPlace(const PlannedEntry& e)
{
    struct stat st;
    return !exists(e.staged) && ::lstat(e.target.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size == e.stagedSize && !(e.existed && stillTheOld(e.target, e.backup));
}

// Why the renames that a commit marker stands for cannot be finished, or
// empty when they can. The commit records every size before it writes its
// marker, and renames in the order of the plan: what it leaves is the new
// content of the first files in place and that of the rest whole at their
// staged names. A plan without its sizes, or a staged file gone that was
// not renamed into place in its turn, was not left by it. (A file that the
// change removes is the same gone now or later.)
QString whyNotToFinish(const QList<PlannedEntry>& plan)
{
    for (const PlannedEntry& e : plan) {
        const QString name = QFileInfo(QFile::decodeName(e.target)).fileName();
        if (!e.staged.isEmpty() && e.stagedSize < 0)
            return tr("the size of the new copy of %1 was never recorded").arg(name);
        if (e.existed && e.backupSize < 0)
            return tr("the size of the old copy of %1 was never recorded").arg(name);
    }
    bool renaming = true;
    for (const PlannedEntry& e : plan) {
        if (e.staged.isEmpty())
            continue;
        if (renaming && putInPlace(e))
            continue;
        renaming = false;
        const QString why = unfitReason(e.staged, e.stagedSize, e.target);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

void syncFoldersOf(const QList<QByteArray>& files)
{
    QStringList done;
    for (const QByteArray& f : files) {
        const QString dir = QFileInfo(QFile::decodeName(f)).absolutePath();
        if (!done.contains(dir)) {
            syncFolder(dir);
            done.append(dir);
        }
    }
}

} // namespace

Transaction::Transaction(const QString& dbDir) : db(QDir::cleanPath(QDir(dbDir).absolutePath()))
{
    transactionMutex().lock();
    folderLock = lockFolder(db, true, &lockError);
}

Transaction::~Transaction()
{
    if (!finished && !dir.isEmpty()) {
        // Nothing of db/ was touched yet: the staged files go.
        for (const Entry& e : entries) {
            if (!e.staged.isEmpty())
                ::unlink(encoded(e.staged).constData());
            if (!e.backup.isEmpty()) {
                ::unlink(encoded(e.backup).constData());
                ::unlink(encoded(e.backup + QStringLiteral(".part")).constData());
            }
        }
        removeFolder();
    }
    if (folderLock >= 0)
        ::close(folderLock);
    transactionMutex().unlock();
}

bool Transaction::begin(QString* error)
{
    // Without the lock a second start's recovery could take this change
    // for one a kill left and undo it under our feet: nothing is written.
    if (folderLock < 0) {
        *error =
            locksUnsupported(lockError)
                ? lockRefusalMessage(db, lockError)
                : tr("the settings folder could not be locked against other writers (%1)").arg(errorText(lockError));
        return false;
    }
    QByteArray name = encoded(db + QLatin1Char('/') + QLatin1String(FolderPrefix) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(name.data())) {
        *error = errorText(errno);
        return false;
    }
    dir = QFile::decodeName(name);
    step(QStringLiteral("begin"));
    return true;
}

QString Transaction::scratch(const QString& name) const
{
    return dir + QStringLiteral("/s-") + name;
}

bool Transaction::writePlan(QString* error)
{
    QByteArray text;
    for (const Entry& e : entries)
        text += planLine(e.staged, e.target, e.backup, e.existed, e.stagedSize, e.backupSize);
    // The plan is rewritten whole under a new name and renamed in place, so
    // that it always names every file staged outside the folder.
    const QString next = dir + QStringLiteral("/plan.new");
    ::unlink(encoded(next).constData());
    if (!writeNewFile(next, text, error))
        return false;
    if (::rename(encoded(next).constData(), encoded(dir + QStringLiteral("/plan")).constData()) != 0) {
        *error = errorText(errno);
        return false;
    }
    syncFolder(dir);
    return true;
}

QString Transaction::stage(const QString& target, QString* error)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    for (const Entry& e : entries) {
        if (e.target == absolute)
            return e.staged;
    }
    Entry e;
    e.target = absolute;
    e.existed = kindOf(absolute) != Kind::Missing;
    const QString targetDir = QFileInfo(absolute).absolutePath();
    struct stat here;
    struct stat there;
    const bool sameDevice = ::stat(encoded(dir).constData(), &here) == 0 &&
                            ::stat(encoded(targetDir).constData(), &there) == 0 && here.st_dev == there.st_dev;
    const QString n = QString::number(entries.size());
    if (sameDevice) {
        e.staged = dir + QStringLiteral("/n") + n;
        e.backup = dir + QStringLiteral("/b") + n;
    } else {
        // A file that a link in db/ points at on another file system: its
        // new content is staged beside it, where a rename can reach it.
        const QString base = targetDir + QStringLiteral("/.") + QFileInfo(absolute).fileName() +
                             QStringLiteral(".") + QFileInfo(dir).fileName();
        e.staged = base + QStringLiteral(".new");
        e.backup = base + QStringLiteral(".old");
    }
    entries.append(e);
    if (!writePlan(error)) {
        entries.removeLast();
        return QString();
    }
    step(QStringLiteral("stage"));
    return e.staged;
}

bool Transaction::staged(const QString& target, QString* error)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    for (const Entry& e : entries) {
        if (e.target == absolute) {
            // Readers of the settings file take it as unchanged while its size
            // and time stay the same: the new one is always later.
            struct stat old;
            struct stat now;
            if (e.existed && ::stat(encoded(e.target).constData(), &old) == 0 &&
                ::stat(encoded(e.staged).constData(), &now) == 0) {
                const qint64 oldNs = qint64(old.st_mtim.tv_sec) * 1000000000 + old.st_mtim.tv_nsec;
                const qint64 nowNs = qint64(now.st_mtim.tv_sec) * 1000000000 + now.st_mtim.tv_nsec;
                if (nowNs < oldNs + 1000000) {
                    const qint64 later = oldNs + 1000000;
                    struct timespec times[2];
                    times[0].tv_sec = 0;
                    times[0].tv_nsec = UTIME_OMIT;
                    times[1].tv_sec = time_t(later / 1000000000);
                    times[1].tv_nsec = long(later % 1000000000);
                    ::utimensat(AT_FDCWD, encoded(e.staged).constData(), times, AT_SYMLINK_NOFOLLOW);
                }
            }
            if (!syncFile(e.staged, error))
                return false;
            step(QStringLiteral("staged"));
            return true;
        }
    }
    *error = errorText(ENOENT);
    return false;
}

bool Transaction::remove(const QString& target, QString* error)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    for (const Entry& e : entries) {
        if (e.target == absolute)
            return true;
    }
    if (kindOf(absolute) != Kind::Regular) {
        *error = notAFileMessage(absolute, kindOf(absolute));
        return false;
    }
    Entry e;
    e.target = absolute;
    e.existed = true;
    // Only files of db/ itself: the backup beside the plan is a hard link.
    e.backup = dir + QStringLiteral("/b") + QString::number(entries.size());
    entries.append(e);
    if (!writePlan(error)) {
        entries.removeLast();
        return false;
    }
    step(QStringLiteral("stage removal"));
    return true;
}

bool Transaction::commit(QString* error, QStringList* notPutBack)
{
    // The files as they are, kept by a second name: a hard link costs no room.
    QList<QByteArray> kept;
    for (Entry& e : entries) {
        if (!e.existed)
            continue;
        const QByteArray target = encoded(e.target);
        const QByteArray backup = encoded(e.backup);
        struct stat st;
        if (::link(target.constData(), backup.constData()) == 0 && ::lstat(backup.constData(), &st) == 0) {
            e.backupSize = st.st_size;
        } else {
            // A file system without hard links (FAT, many network shares, a
            // file of another user's under protected hard links): a copy,
            // written whole under a name of its own and only then given the
            // second name, so that name never holds a cut file.
            ::unlink(backup.constData());
            const QString part = e.backup + QStringLiteral(".part");
            ::unlink(encoded(part).constData());
            QByteArray data;
            if (!readFile(e.target, &data, error) || !writeNew(part, data, error, "copy"))
                return false;
            if (::rename(encoded(part).constData(), backup.constData()) != 0) {
                *error = errorText(errno);
                ::unlink(encoded(part).constData());
                return false;
            }
            e.backupSize = data.size();
        }
        kept.append(backup);
        step(QStringLiteral("keep old"));
    }
    // What a recovery may rename into place, by size: anything else found
    // at these names later is not what this transaction wrote.
    for (Entry& e : entries) {
        if (e.staged.isEmpty())
            continue;
        struct stat st;
        if (::lstat(encoded(e.staged).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            *error = notAFileMessage(e.staged, kindOf(e.staged));
            return false;
        }
        e.stagedSize = st.st_size;
    }
    syncFoldersOf(kept);
    if (!writePlan(error))
        return false;
    if (!writeNewFile(dir + QStringLiteral("/commit"), CommitMarker, error))
        return false;
    if (!syncFolder(dir)) {
        *error = errorText(errno);
        return false;
    }
    step(QStringLiteral("commit marker"));

    QList<QByteArray> touched;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries.at(i);
        const bool removal = e.staged.isEmpty();
        if (removal ? ::unlink(encoded(e.target).constData()) == 0
                    : ::rename(encoded(e.staged).constData(), encoded(e.target).constData()) == 0) {
            touched.append(encoded(e.target));
            step(removal ? QStringLiteral("remove") : QStringLiteral("replace"));
            continue;
        }
        *error = errorText(errno);
        // Back to the old files. The marker stays and a second one says how
        // many files were replaced, so that a kill during the way back is
        // rolled back by the next start as well, and only for those.
        QString ignored;
        const QString back = dir + QStringLiteral("/back");
        ::unlink(encoded(back).constData());
        writeNewFile(back, QByteArray::number(i) + '\n', &ignored);
        syncFolder(dir);
        for (qsizetype j = i - 1; j >= 0; --j) {
            const Entry& d = entries.at(j);
            const bool putBack = d.existed ? ::rename(encoded(d.backup).constData(), encoded(d.target).constData()) == 0
                                           : ::unlink(encoded(d.target).constData()) == 0;
            if (!putBack && notPutBack)
                notPutBack->append(QDir::toNativeSeparators(d.target));
        }
        syncFoldersOf(touched);
        return false; // the destructor removes the rest
    }
    syncFoldersOf(touched);
    finished = true;
    QString ignored;
    writeNewFile(dir + QStringLiteral("/done"), DoneMarker, &ignored);
    syncFolder(dir);
    step(QStringLiteral("done marker"));
    for (const Entry& e : entries) {
        if (!e.backup.isEmpty())
            ::unlink(encoded(e.backup).constData());
    }
    removeFolder();
    step(QStringLiteral("cleaned"));
    return true;
}

void Transaction::removeFolder()
{
    QDir(dir).removeRecursively();
    syncFolder(db);
}

// ------------------------------------------------------------ recovery

namespace {

// Which settings file a copy that an earlier import moved aside under a
// number was: a list by its table, param.ini by its keys. Empty when it
// is none of them.
QString settingsNameOf(const QString& file)
{
    QByteArray data;
    QString ignored;
    if (!readFile(file, &data, &ignored))
        return QString();
    if (data.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        const QList<QPair<QString, QString>> tables{{SmsRecipients.table, QStringLiteral("sms.db")},
                                                    {EmailRecipients.table, QStringLiteral("smtp.db")},
                                                    {QStringLiteral("schedule"), QStringLiteral("schedule.db")},
                                                    {QStringLiteral("control"), QStringLiteral("control.db")}};
        QStringList found;
        Sql::withDatabase(QStringLiteral("settings_repair"), file, Sql::MustExist, [&](QSqlDatabase& db) {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("select name from sqlite_master where type = 'table'")))
                return false;
            while (query.next())
                found.append(query.value(0).toString());
            return true;
        });
        for (const auto& [table, name] : tables) {
            if (found.contains(table))
                return name;
        }
        return QString();
    }
    for (const QByteArray& line : data.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text == "[General]")
            return QStringLiteral("param.ini");
        const qsizetype eq = text.indexOf('=');
        if (eq > 0 && findSettingKey(QString::fromUtf8(text.left(eq).trimmed())))
            return QStringLiteral("param.ini");
    }
    return QString();
}

// The folders an earlier version left (see recover() in the header): each
// settings file that db/ lacks comes back from its old copy. The names of
// what was put back.
QStringList repairEarlierFolders(const QString& dbDir)
{
    QStringList putBack;
    const QDir db(dbDir);
    const QStringList folders = db.entryList({QStringLiteral(".commit-*"), QStringLiteral(".import-*")},
                                             QDir::Dirs | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : folders) {
        const QString folder = db.filePath(name);
        const bool commit = name.startsWith(QLatin1String(".commit-"));
        if (commit || name.startsWith(QLatin1String(".import-old-"))) {
            const QStringList copies =
                QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
            for (const QString& copy : copies) {
                const QString at = QDir(folder).filePath(copy);
                QString file;
                if (!commit)
                    file = settingsNameOf(at);
                else if (copy.endsWith(QLatin1String(".old")))
                    file = copy.chopped(4); // "sms.db" alone is the new list
                if (!names().contains(file) || kindOf(db.filePath(file)) != Kind::Missing ||
                    kindOf(at) != Kind::Regular)
                    continue;
                if (::rename(encoded(at).constData(), encoded(db.filePath(file)).constData()) == 0)
                    putBack.append(file);
            }
        }
        syncFolder(dbDir);
        QDir(folder).removeRecursively();
    }
    return putBack;
}

} // namespace

QStringList recover(const QString& dbDir)
{
    QStringList notes;
    const int lock = lockFolder(dbDir, false);
    if (lock == -2)
        return notes; // another process is changing the files right now
    const QStringList putBack = repairEarlierFolders(dbDir);
    if (!putBack.isEmpty())
        notes.append(tr("An earlier version of the program was stopped while it replaced settings files; %1 came "
                        "back from the copies it had kept.")
                         .arg(putBack.join(QStringLiteral(", "))));
    const QDir db(dbDir);
    const QStringList folders =
        db.entryList({QLatin1String(FolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : folders) {
        const QString dir = db.filePath(name);
        const QList<PlannedEntry> plan = readPlan(dir);
        const bool committed = hasMarker(dir, QStringLiteral("done"), DoneMarker) ||
                               hasMarker(dir, QStringLiteral("commit"), CommitMarker);
        QStringList files;
        for (const PlannedEntry& e : plan)
            files.append(QFileInfo(QFile::decodeName(e.target)).fileName());
        // How many files the commit's way back after a failed rename had to
        // put back, -1 when it did not get there.
        qsizetype replaced = -1;
        if (committed) {
            QByteArray back;
            QString ignored;
            if (readFile(dir + QStringLiteral("/back"), &back, &ignored)) {
                bool ok = false;
                replaced = qBound(qsizetype(0), qsizetype(back.trimmed().toLongLong(&ok)), plan.size());
                if (!ok)
                    replaced = plan.size();
            }
        }
        // Complete: what was not renamed yet goes into place now, once the
        // whole folder is found to be what the commit left.
        const QString unfit = committed && replaced < 0 ? whyNotToFinish(plan) : QString();
        QList<QByteArray> touched;
        QStringList notPutBack;
        if (committed && replaced < 0 && unfit.isEmpty()) {
            for (const PlannedEntry& e : plan) {
                if (e.staged.isEmpty()) {
                    if (exists(e.target) && ::unlink(e.target.constData()) == 0)
                        touched.append(e.target);
                } else if (exists(e.staged) && ::rename(e.staged.constData(), e.target.constData()) == 0) {
                    touched.append(e.target);
                }
            }
        } else if (committed) {
            // Back to the old files, for those the commit did replace (its
            // new content gone from the staged name, or the file removed);
            // the rest were never touched. Before the marker nothing was.
            for (qsizetype i = 0; i < (replaced < 0 ? plan.size() : replaced); ++i) {
                const PlannedEntry& e = plan.at(i);
                const bool wasReplaced = e.staged.isEmpty() ? !exists(e.target) : !exists(e.staged);
                if (!wasReplaced)
                    continue;
                if (!e.existed) {
                    if (exists(e.target) && ::unlink(e.target.constData()) == 0)
                        touched.append(e.target);
                } else if (exists(e.backup)) {
                    if (unfitReason(e.backup, e.backupSize, e.target).isEmpty() &&
                        ::rename(e.backup.constData(), e.target.constData()) == 0)
                        touched.append(e.target);
                    else
                        notPutBack.append(QFileInfo(QFile::decodeName(e.target)).fileName());
                }
            }
        }
        syncFoldersOf(touched);
        for (const PlannedEntry& e : plan) {
            if (!e.staged.isEmpty())
                ::unlink(e.staged.constData());
            ::unlink(e.backup.constData());
            ::unlink(e.backup + ".part");
        }
        QDir(dir).removeRecursively();
        const QString names = files.join(QStringLiteral(", "));
        if (!unfit.isEmpty() && notPutBack.isEmpty()) {
            notes.append(tr("A change of the settings files (%1) was not finished because %2; the files were left "
                            "as they were before it.")
                             .arg(names, unfit));
        } else if (!unfit.isEmpty()) {
            notes.append(tr("A change of the settings files (%1) was not finished because %2; the files were put "
                            "back as they were before it except %3, whose old copy was damaged too.")
                             .arg(names, unfit, notPutBack.join(QStringLiteral(", "))));
        } else if (!notPutBack.isEmpty()) {
            notes.append(tr("A change of the settings files (%1) that had failed was cut off while it put the old "
                            "files back; %2 could not be put back, its old copy was damaged.")
                             .arg(names, notPutBack.join(QStringLiteral(", "))));
        } else if ((!committed || replaced >= 0) && !plan.isEmpty()) {
            notes.append(tr("A change of the settings files (%1) was cut off before it was complete; the files "
                            "were left as they were before it.")
                             .arg(names));
        }
    }
    syncFolder(dbDir);
    if (lock >= 0)
        ::close(lock);
    recoveryNotes().append(notes);
    return notes;
}

QStringList takeRecoveryNotes()
{
    QStringList notes;
    notes.swap(recoveryNotes());
    return notes;
}

void traceRecoveryNotes()
{
    for (const QString& note : takeRecoveryNotes())
        DebugStore::note(DebugStore::Table::Uart, note);
}

void setStepHook(std::function<void(const QString& step)> hook)
{
    stepHook() = std::move(hook);
}

} // namespace SettingsFiles
