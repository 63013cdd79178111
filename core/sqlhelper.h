#ifndef SQLHELPER_H
#define SQLHELPER_H

#include <QSqlDatabase>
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

enum OpenMode { MustExist, CreateIfMissing };

bool withDatabase(const QString& connection, const QString& file, OpenMode mode,
                  const std::function<bool(QSqlDatabase&)>& work, QString* error = nullptr);

// Runs `work` inside one transaction: commits when it returns true, rolls
// back otherwise, so a failed rewrite leaves the old content.
bool inTransaction(QSqlDatabase& db, const std::function<bool()>& work, QString* error = nullptr);

// Executes `sql` (or, without it, the prepared statement) and keeps the
// driver's error text on failure.
bool exec(QSqlQuery& query, const QString& sql, QString* error = nullptr);
bool exec(QSqlQuery& query, QString* error = nullptr);

} // namespace Sql

// Files the program keeps under db/ are readable by their owner only.
void makeOwnerOnlyFile(const QString& file);
bool makeOwnerOnlyDir(const QString& dir);

#endif // SQLHELPER_H
