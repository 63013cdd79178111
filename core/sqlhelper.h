#ifndef SQLHELPER_H
#define SQLHELPER_H

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>

// Runs `work` on an SQLite connection named `connection` opened on `file`,
// then closes the connection and removes it, so that no query outlives it.
// A connection name belongs to one thread and one piece of work.
//
// With MustExist a missing file is not opened (and so not created): the
// function returns false without calling `work`. Returns false when the file
// does not open; otherwise whatever `work` returns.
namespace Sql {

enum OpenMode
{
    MustExist,
    CreateIfMissing
};

bool withDatabase(const QString& connection, const QString& file, OpenMode mode,
                  const std::function<bool(QSqlDatabase&)>& work, QString* error = nullptr);

// An SQLite file that one thread writes every few seconds, kept open between
// its uses: opening it each time (the driver, the file, its schema) cost the
// writer more than its row. The file is looked at before every use, and one
// that is gone or has another in its place (removed, moved aside, replaced)
// is opened anew, so that nothing goes into a file that is no longer there.
// A use that fails closes it, and so does a use from another thread; so
// does every use of a file in write-ahead mode. Each connection name is this
// object's alone.
class KeptDatabase
{
public:
    KeptDatabase() = default;
    ~KeptDatabase() { close(); }
    KeptDatabase(const KeptDatabase&) = delete;
    KeptDatabase& operator=(const KeptDatabase&) = delete;

    // As withDatabase(connection, file, CreateIfMissing, work, error), but
    // the connection stays open after a `work` that returned true.
    bool use(const QString& connection, const QString& file, const std::function<bool(QSqlDatabase&)>& work,
             QString* error = nullptr);
    void close();
    // `sql` prepared on the open file, once for as long as it stays open
    // (SQLite prepares it again by itself when the schema changes); false in
    // `ok` when it does not prepare, the query then holding the error. Only
    // inside `work`.
    QSqlQuery& statement(const QString& sql, bool* ok);
    // Whether its user has checked what it needs of the file open now (the
    // logger: that the table is there with its columns), so that this is
    // done once per file opened rather than at every use. Cleared whenever
    // the file is closed, which a failed use does too.
    bool checked() const { return fileChecked; }
    void setChecked() { fileChecked = true; }

private:
    bool stillThere() const;

    QSqlDatabase db;
    // Goes before the connection closes.
    QHash<QString, QSqlQuery> statements;
    QSqlQuery failedStatement;
    QString connectionName;
    QString fileName;
    quint64 device = 0;
    quint64 inode = 0;
    const void* thread = nullptr;
    bool fileChecked = false;
};

// Runs `work` inside one transaction: commits when it returns true, rolls
// back otherwise, so a failed rewrite leaves the old content.
bool inTransaction(QSqlDatabase& db, const std::function<bool()>& work, QString* error = nullptr);

// Executes `sql` (or, without it, the prepared statement) and keeps the
// driver's error text on failure.
bool exec(QSqlQuery& query, const QString& sql, QString* error = nullptr);
bool exec(QSqlQuery& query, QString* error = nullptr);

// SQLite's result code behind `error` with the extended bits dropped
// (19 for every constraint, 26 for "file is not a database"); 0 when the
// error carries none.
int sqliteCode(const QSqlError& error);

// What a failed statement says about retrying it.
enum class Failure
{
    None,
    // Busy, locked, full disk, I/O, permissions, out of memory, or anything
    // not known to be lasting: the same statement may work later.
    Transient,
    // The values themselves are refused (a constraint, a type, a size): the
    // same row will fail on every try, whatever else the file takes.
    Row,
    // The file is not a database or is damaged: nothing will ever go into it.
    File,
};
Failure classify(const QSqlError& error);

// Moves `file` (a file or a directory) out of the way as
// "<file>.corrupt-<yyyyMMddHHmmss>" at `at`, with "-2", "-3", ... appended
// when that name is taken. Returns the new path, or an empty text (and the
// reason in `error`) when it could not be moved.
QString moveAside(const QString& file, const QDateTime& at, QString* error = nullptr);

} // namespace Sql

// Files the program keeps under db/ are readable by their owner only.
void makeOwnerOnlyFile(const QString& file);
bool makeOwnerOnlyDir(const QString& dir);

#endif // SQLHELPER_H
