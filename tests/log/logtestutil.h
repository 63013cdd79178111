#ifndef LOGTESTUTIL_H
#define LOGTESTUTIL_H

// Small readers and setters shared by the logging tests: they look into the
// real SQLite files the logging thread wrote, on a connection of their own.

#include "core/globalvar.h"
#include "core/sqlhelper.h"

#include <QDir>
#include <QReadLocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <QWriteLocker>

namespace LogTest {

// Every row of `sql` as a list of cells; empty when the file is missing.
inline QList<QVariantList> rows(const QString& file,
                                const QString& sql = QStringLiteral("select * from data order by rowid"))
{
    QList<QVariantList> out;
    Sql::withDatabase(QStringLiteral("log_test_reader"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            return false;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i));
            out.append(row);
        }
        return true;
    });
    return out;
}

inline QStringList column(const QString& file, const QString& sql)
{
    QStringList out;
    for (const QVariantList& r : rows(file, sql))
        out.append(r.value(0).toString());
    return out;
}

// The stored create text of table `data`, or an empty text.
inline QString schema(const QString& file)
{
    const QStringList s = column(file, QStringLiteral("select sql from sqlite_master where name='data'"));
    return s.value(0);
}

inline QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

inline void setMode(int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
}

inline void setInterval(int seconds)
{
    QWriteLocker l(&SysParam.lock);
    SysParam.RInterval = seconds;
}

inline void setComState(int state)
{
    {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.comState = state;
    }
    QWriteLocker l(&ThreePhUPS.lock);
    ThreePhUPS.comState = state;
}

inline int queuedEvents()
{
    QReadLocker l(&AlarmDbSavelock);
    return int(AlarmInfoDbSaveQueue.size());
}

} // namespace LogTest

#endif // LOGTESTUTIL_H
