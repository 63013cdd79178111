/*
 * Runs SQLite work for callers that pass a function taking an open database, either on a
 * connection made for that single call or on one that KeptDatabase holds open between calls. The
 * kept connection is reopened whenever its name, file, thread or the file's identity on disk no
 * longer matches, and its prepared statements live and die with it. Helpers wrap work in a
 * transaction, sort SQLite errors into kinds, rename a file out of the way and restrict
 * permissions to the owner. Failures come back as a return value, with the text in an optional
 * error string.
 */
#include "core/sqlhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace Sql {

bool withDatabase(const QString& connection, const QString& file, OpenMode mode,
                  const std::function<bool(QSqlDatabase&)>& work, QString* error)
{
    // SQLite creates a missing file when it opens it, so the check has to come first.
    if (mode == MustExist && !QFileInfo::exists(file)) {
        if (error)
            *error = QStringLiteral("%1 does not exist").arg(file);
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            // When work returns false, nothing is written to error here; work has to leave its own
            // reason.
            ok = work(db);
            db.close();
        }
    }
    // The handle went out of scope with the block above: Qt wants no QSqlDatabase copy alive when
    // a connection is removed.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

namespace {

// stat follows links, so a link is identified by the file it names. On false the outputs stay as
// they were.
bool fileIdentity(const QString& file, quint64* device, quint64* inode)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}

} // namespace

// A rename over the path leaves the open connection on the old inode; comparing device and inode
// notices that.
bool KeptDatabase::stillThere() const
{
    quint64 d = 0, i = 0;
    return fileIdentity(fileName, &d, &i) && d == device && i == inode;
}

bool KeptDatabase::use(const QString& connection, const QString& file, const std::function<bool(QSqlDatabase&)>& work,
                       QString* error)
{
    if (!db.isOpen() || connection != connectionName || file != fileName || thread != QThread::currentThread() ||
        !stillThere()) {
        close();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Set before the open, so that close() also unregisters a connection that failed to open.
        connectionName = connection;
        db.setDatabaseName(file);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            close();
            return false;
        }
        // What was opened: a file that takes its place later is another one.
        if (!fileIdentity(file, &device, &inode)) {
            if (error)
                *error = QStringLiteral("%1 is not a file").arg(file);
            close();
            return false;
        }
        fileName = file;
        thread = QThread::currentThread();
    }
    const bool ok = work(db);
    // A file in write-ahead mode (another program's doing) keeps its -wal
    // and -shm beside it for as long as a connection is open, and a reader
    // that finds no -wal reads it as it lies: such a file is closed after
    // each use, which folds the -wal back into it and removes both.
    if (!ok || ::access(QFile::encodeName(file + QStringLiteral("-wal")).constData(), F_OK) == 0)
        close();
    return ok;
}

// Prepared queries are kept by their exact SQL text. The reference is no longer good after
// close(), and a failed query's slot is overwritten by the next failure.
QSqlQuery& KeptDatabase::statement(const QString& sql, bool* ok)
{
    auto it = statements.find(sql);
    if (it != statements.end()) {
        *ok = true;
        return *it;
    }
    QSqlQuery query(db);
    *ok = query.prepare(sql);
    if (*ok)
        return *statements.emplace(sql, std::move(query));
    // Not kept: the next use tries again.
    failedStatement = std::move(query);
    return failedStatement;
}

void KeptDatabase::close()
{
    fileChecked = false;
    // Queries go before the connection they belong to, and the member handle is emptied before
    // removeDatabase.
    statements.clear();
    failedStatement = QSqlQuery();
    if (connectionName.isEmpty())
        return;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    connectionName.clear();
    fileName.clear();
    thread = nullptr;
}

bool inTransaction(QSqlDatabase& db, const std::function<bool()>& work, QString* error)
{
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (!work()) {
        // A reason that work left is kept, so error should come in empty. The database's lastError
        // does not report a single query's failure, hence the fixed text as last resort.
        if (error && error->isEmpty())
            *error = db.lastError().text();
        if (error && error->isEmpty())
            *error = QStringLiteral("statement failed");
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        // A commit refused as busy leaves the transaction open; the rollback ends it.
        db.rollback();
        return false;
    }
    return true;
}

bool exec(QSqlQuery& query, const QString& sql, QString* error)
{
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

bool exec(QSqlQuery& query, QString* error)
{
    if (query.exec())
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

int sqliteCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The low byte is the primary code: extended 2067 (unique constraint) gives 19. Text that is
    // no number gives 0.
    return ok ? code & 0xff : 0;
}

Failure classify(const QSqlError& error)
{
    switch (sqliteCode(error)) {
    case 0:
        // An error without a SQLite number still counts as Transient, not as success.
        return error.type() == QSqlError::NoError ? Failure::None : Failure::Transient;
    case 18: // SQLITE_TOOBIG
    case 19: // SQLITE_CONSTRAINT
    case 20: // SQLITE_MISMATCH
    case 25: // SQLITE_RANGE
        return Failure::Row;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Failure::File;
    default:
        return Failure::Transient;
    }
}

QString moveAside(const QString& file, const QDateTime& at, QString* error)
{
    const QString base = QStringLiteral("%1.corrupt-%2").arg(file, at.toString(QStringLiteral("yyyyMMddHHmmss")));
    QString target = base;
    // exists() follows links and misses a dangling one, hence the second test. Names run
    // x.corrupt-20240102030405, then the same with -2, -3.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = QStringLiteral("%1-%2").arg(base).arg(n);
    // QDir::rename moves directories too, which QFile::rename does not.
    if (QDir().rename(file, target))
        return target;
    if (error)
        *error = QStringLiteral("cannot rename %1 to %2").arg(file, target);
    return QString();
}

} // namespace Sql

void makeOwnerOnlyFile(const QString& file)
{
    // A folder in a file's place (which made its writer fail) keeps its mode.
    if (QFileInfo(file).isFile())
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeOwnerOnlyDir(const QString& dir)
{
    QDir d(dir);
    // mkdir makes only the last level, so the parent must exist. A folder already there gets its
    // mode reset too.
    if (!d.exists() && !QDir().mkdir(dir))
        return false;
    return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
