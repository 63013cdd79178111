#ifndef LOGVIEWERTESTUTIL_H
#define LOGVIEWERTESTUTIL_H

// Log files for the viewer tests and screenshots, written by the program's
// own writers (the logging thread, the SMS thread, the trace store) under a
// pinned clock.

#include "core/clock.h"
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "log/data_thread.h"
#include "log/logviews.h"
#include "notify/sms_thread.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QWriteLocker>

#include <algorithm>
#include <functional>

namespace LogFixture {

inline void eventTexts()
{
    if (event_log.isEmpty())
        DisplayTexts::appendTranslated(event_log, DisplayTexts::Events);
}

inline void setMode(int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
}

// `count` readings rows of the family of `kind`, one every `stepSecs` from
// `first`; the first reading of row i is base + i * step.
inline void readings(DataBaseType kind, const QDateTime& first, int count, int stepSecs = 30, float base = 200.0f,
                     float step = 1.0f)
{
    data_thread writer;
    writer.creat_path();
    for (int i = 0; i < count; ++i) {
        {
            QWriteLocker l(&SinglePhUPS.lock);
            SinglePhUPS.comState = ComOk;
            for (int j = 0; j < SinglePhaseUPSInfo::AnalogCount; ++j)
                SinglePhUPS.analog[j].SetValue(j == SinglePhaseAnalog::InputVoltage ? base + i * step : 10.0f + j);
        }
        {
            QWriteLocker l(&ThreePhUPS.lock);
            ThreePhUPS.comState = ComOk;
            for (int j = 0; j < ThreePhaseUPSRTInfo::AnalogCount; ++j)
                ThreePhUPS.analog[j].SetValue(j == ThreePhaseAnalog::InputVoltageR ? base + i * step : 10.0f + j);
        }
        AppClock::pin(first.addSecs(qint64(i) * stepSecs));
        writer.OpenAnalogDataBase(kind, QStringLiteral("fixture_analog"));
    }
}

// Events with their codes at `at`, `at` + 1 s, ... into the month file of `at`.
inline void events(DataBaseType kind, const QDateTime& at, const QList<int>& codes)
{
    data_thread writer;
    writer.creat_path();
    QList<AlarmInfo> list;
    for (int i = 0; i < codes.size(); ++i) {
        AlarmInfo e(codes.at(i), 0, -1);
        e.dateTime = at.addSecs(i);
        list.append(e);
    }
    AppClock::pin(at);
    writer.OpenAlarmDataBase(kind, QStringLiteral("fixture_events"), list);
}

// One sent SMS at `at`.
inline void sms(const QDateTime& at, const QString& number, int code)
{
    data_thread writer;
    writer.creat_path();
    sms_thread modem;
    AppClock::pin(at);
    modem.insert_SMS_log(number, code, 1);
}

// A hand edit of a log file (a value no writer would store).
inline void edit(const QString& file, const QString& sql)
{
    Sql::withDatabase(QStringLiteral("fixture_edit"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        return q.exec(sql);
    });
}

// `count` rows of the log of `kind` written in one transaction with the
// logging thread's own statements, row n made by `rowOf(n)`: a day at one
// row a second takes a second or two to write instead of a day.
inline bool bulk(DataBaseType kind, const QDateTime& at, int count, const std::function<LogRow(int)>& rowOf)
{
    data_thread writer;
    writer.creat_path();
    QString file;
    data_thread::getDBName(kind, &file, at);
    return Sql::withDatabase(QStringLiteral("fixture_bulk"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(data_thread::GetCreatTableString(kind));
        return Sql::inTransaction(db, [&] {
            QString prepared;
            for (int n = 0; n < count; ++n) {
                const LogRow r = rowOf(n);
                if (r.sql != prepared) {
                    if (!q.prepare(r.sql))
                        return false;
                    prepared = r.sql;
                }
                for (int i = 0; i < r.values.size(); ++i)
                    q.bindValue(i, r.values.at(i));
                if (!q.exec())
                    return false;
            }
            return true;
        });
    });
}

// Readings of the day of `first`, one every `stepSecs`.
inline bool bulkReadings(DataBaseType kind, const QDateTime& first, int count, int stepSecs = 1)
{
    // Rows of a UPS that answers: every reading of the live record counts
    // as just read (with the value it holds), not as one that is missing.
    auto answered = [](auto& record) {
        QWriteLocker locker(&record.lock);
        for (auto& cell : record.analog)
            cell.SetValue(cell.GetValue());
    };
    if (kind == SPhUPSAnalog)
        answered(SinglePhUPS);
    else if (kind == TPhUPSAnalog)
        answered(ThreePhUPS);
    return bulk(kind, first, count,
                [&](int n) { return data_thread::CreatSaveDataString(kind, first.addSecs(qint64(n) * stepSecs)); });
}

// Events of the month of `first`, one a second, codes 2, 3, ... 11, 2, ...
inline bool bulkEvents(const QDateTime& first, int count)
{
    return bulk(SPhUPSAlarm, first, count,
                [&](int n) { return data_thread::CreatSaveAlarmString(2 + n % 10, first.addSecs(n)); });
}

inline QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The stored row of `time` claims a time text one byte longer than it is,
// in its record header: SQLite finds the record malformed whenever it
// reads the row, and every other row stays as it was. `columns` is the
// table's count (2 for events, 10 or 21 for readings): the header holds
// one type per column between its size and the time text.
inline bool damageRow(const QString& file, const QString& time, int columns)
{
    QByteArray bytes = bytesOf(file);
    const qsizetype at = bytes.indexOf(time.toLatin1());
    if (at < columns + 1 || bytes.indexOf(time.toLatin1(), at + 1) >= 0)
        return false;
    // A text of n bytes has the type 13 + 2n; 19 bytes is type 51.
    char& type = bytes[at - columns];
    if (type != char(51))
        return false;
    type = char(53);
    return writeBytes(file, bytes);
}

// The stored row of `time` (a rowid below 128) is filed under `rowid`, also
// below 128, in its page: the table's order is broken, and two rows claim
// that rowid.
inline bool moveRowId(const QString& file, const QString& time, int columns, int rowid)
{
    QByteArray bytes = bytesOf(file);
    const qsizetype at = bytes.indexOf(time.toLatin1());
    // The cell: payload size, rowid, header size, one type per column.
    const qsizetype key = at - columns - 2;
    if (at < 0 || key < 1 || quint8(bytes[key]) >= 0x80 || quint8(bytes[key - 1]) >= 0x80 || rowid >= 0x80)
        return false;
    bytes[key] = char(rowid);
    return writeBytes(file, bytes);
}

inline quint64 varint(const QByteArray& b, qsizetype& at)
{
    quint64 v = 0;
    for (int i = 0; i < 9 && at < b.size(); ++i) {
        const quint8 c = quint8(b[at++]);
        if (i == 8)
            return (v << 8) | c;
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80))
            break;
    }
    return v;
}

// The leaf pages of the table, by the rowid of their first row: page
// number and that rowid, in rowid order.
inline QList<QPair<qint64, int>> tableLeaves(const QString& file)
{
    const QByteArray b = bytesOf(file);
    QList<QPair<qint64, int>> leaves;
    if (b.size() < 100)
        return leaves;
    int pageSize = (quint8(b[16]) << 8) | quint8(b[17]);
    if (pageSize == 1)
        pageSize = 65536;
    for (int page = 2; qsizetype(page) * pageSize <= b.size(); ++page) {
        const qsizetype off = qsizetype(page - 1) * pageSize;
        const int cells = (quint8(b[off + 3]) << 8) | quint8(b[off + 4]);
        if (quint8(b[off]) != 0x0d || cells == 0)
            continue;
        qsizetype cell = off + ((quint8(b[off + 8]) << 8) | quint8(b[off + 9]));
        varint(b, cell); // the payload's size
        leaves.append({qint64(varint(b, cell)), page});
    }
    std::sort(leaves.begin(), leaves.end());
    return leaves;
}

// Page `page` of the file no longer says what kind of page it is.
inline bool damagePage(const QString& file, int page)
{
    QByteArray bytes = bytesOf(file);
    const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    const qsizetype off = qsizetype(page - 1) * pageSize;
    if (off >= bytes.size())
        return false;
    bytes[off] = char(0x7f);
    return writeBytes(file, bytes);
}

// What a viewer of `file` has to show, found another way than the reader's:
// every row that a lookup of its rowid alone reads, rowids 1 to `last`,
// newest first by time (rows of one time newest written first). The file
// is opened as immutable, so the lookups create and take nothing; a page
// with a cell outside it is refused, as the reader refuses it, and checked
// again after a failed lookup.
inline LogRows readableRows(LogView::Kind kind, const QString& file, qint64 last)
{
    const LogView::Table& t = LogView::table(kind);
    LogRows rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture_lookup"));
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=ro&immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("pragma cell_size_check=on"));
            for (qint64 rowid = last; rowid >= 1; --rowid) {
                q.prepare(QStringLiteral("select * from %1 where rowid = ?").arg(QLatin1String(t.sqlTable)));
                q.addBindValue(rowid);
                if (!q.exec() || !q.next()) {
                    if (q.lastError().isValid()) {
                        q.finish();
                        QSqlQuery(db).exec(QStringLiteral("pragma shrink_memory"));
                    }
                    continue;
                }
                QVector<QString> row;
                for (int j = 0; j < t.cells; ++j)
                    row.append(j == t.eventColumn ? LogView::eventText(q.value(j)) : q.value(j).toString());
                rows.append(row);
            }
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture_lookup"));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QVector<QString>& a, const QVector<QString>& b) { return a.value(0) > b.value(0); });
    return rows;
}

} // namespace LogFixture

#endif // LOGVIEWERTESTUTIL_H
