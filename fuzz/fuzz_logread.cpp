// The log viewers' reading of a log file (LogView::Reader), on a file made
// of the input in a temporary directory. The input is the file as it
// stands, or a small log of one of the four kinds written with the logging
// thread's own statements (its row count, page size, and whether the clock
// was set back while it was written, chosen by the input) with bytes of it
// overwritten where the input says: damage to a file SQLite can read, which
// random files seldom are.
//
// Input, read from its end: one byte of choices (bit 0: the file as it
// stands, else a written log; bits 1-2: the kind; bits 3-6: the slice size
// less one), then for a written log its row count, page size and set-back
// flag, then pairs of an offset and the byte to put there. A file as it
// stands is the rest of the input.
//
// Invariants (a broken one aborts):
// - Every row has the viewer's number of cells, and the rows come newest
//   first: no row's time text is greater than the one above it.
// - Reading in slices of 1 to 16 rows hands out the same rows, and says the
//   same about damage, as reading the file at once.
// - Every row that a lookup of its rowid alone reads (rowids 1 to 300, on a
//   connection of its own) is among the rows read.
// - A file SQLite finds intact (quick_check "ok", and a scan of the table to
//   its end) is not said to be damaged, and every row of it is read.
// - Reading changes nothing: the file's bytes are the same afterwards, and no
//   other file appears beside it (no -journal, -wal or -shm).
// - No crash, no undefined behaviour, no leak.

#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "fuzzsupport.h"
#include "log/data_thread.h"
#include "log/logviews.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

int runNumber = 0;

const LogView::Kind Kinds[4] = {LogView::Kind::Events, LogView::Kind::SinglePhaseReadings,
                                LogView::Kind::ThreePhaseReadings, LogView::Kind::SentSms};

// A log of `rows` rows, one a second from 08:00; with `setBack` the last
// third is written after the clock went back an hour. Written once for each
// choice and kept.
QByteArray writtenLog(int kindIndex, int rows, int pageSize, bool setBack)
{
    static QHash<quint32, QByteArray> made;
    const quint32 key = quint32(kindIndex) | quint32(rows) << 2 | quint32(pageSize) << 10 | quint32(setBack) << 30;
    const auto found = made.constFind(key);
    if (found != made.cend())
        return found.value();

    const QString file = FuzzSupport::appDir().file(QStringLiteral("written.db"));
    QFile::remove(file);
    const QDateTime first(QDate(2026, 12, 14), QTime(8, 0));
    const LogView::Kind kind = Kinds[kindIndex];
    Sql::withDatabase(QStringLiteral("fuzz_writer"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("pragma page_size=%1").arg(pageSize));
        DataBaseType dbKind = SPhUPSAlarm;
        if (kind == LogView::Kind::SinglePhaseReadings)
            dbKind = SPhUPSAnalog;
        else if (kind == LogView::Kind::ThreePhaseReadings)
            dbKind = TPhUPSAnalog;
        // The SMS thread's table.
        q.exec(kind == LogView::Kind::SentSms
                   ? QStringLiteral("create table sms(time varchar,user varchar,event INTEGER,flag INTEGER)")
                   : data_thread::GetCreatTableString(dbKind));
        return Sql::inTransaction(db, [&] {
            for (int n = 0; n < rows; ++n) {
                const QDateTime at = first.addSecs(setBack && n >= rows * 2 / 3 ? n - 3600 : n);
                LogRow row;
                if (kind == LogView::Kind::SentSms)
                    row = LogRow{QStringLiteral("insert into sms values(?,?,?,?)"),
                                 {at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                  QStringLiteral("+86138000000%1").arg(n % 100, 2, 10, QLatin1Char('0')), n % 80, 1}};
                else if (kind == LogView::Kind::Events)
                    row = data_thread::CreatSaveAlarmString(n % 80, at);
                else
                    row = data_thread::CreatSaveDataString(dbKind, at);
                q.prepare(row.sql);
                for (int i = 0; i < row.values.size(); ++i)
                    q.bindValue(i, row.values.at(i));
                if (!q.exec())
                    return false;
            }
            return true;
        });
    });
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    f.close();
    QFile::remove(file);
    made.insert(key, bytes);
    return bytes;
}

struct Read
{
    LogRows rows;
    bool damaged = false;
    bool incomplete = false;
};

Read readFile(LogView::Kind kind, const QString& file, int slice)
{
    Read out;
    LogView::Reader reader(kind);
    if (reader.start(file)) {
        bool more = true;
        while (more) {
            more = reader.next(slice, &out.rows);
            if (reader.restarted())
                out.rows.clear();
        }
    }
    out.damaged = reader.damaged();
    out.incomplete = reader.incomplete();
    return out;
}

// Another connection to the same file, as immutable: it creates nothing
// beside the file and takes no lock. It refuses a page with a cell outside
// it, as the reader does (what a lookup finds on such a page depends on
// memory beside the page), and as the reader empties SQLite's page cache
// after a failed lookup, where a page that failed its check would stay as
// if sound.
struct Lookup
{
    explicit Lookup(const QString& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=ro&immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        opened = db.open();
        if (opened)
            QSqlQuery(db).exec(QStringLiteral("pragma cell_size_check=on"));
    }
    ~Lookup() { QSqlDatabase::removeDatabase(name()); }
    static QString name() { return QStringLiteral("fuzz_lookup"); }
    void forgetPages() const { QSqlQuery(db()).exec(QStringLiteral("pragma shrink_memory")); }
    QSqlDatabase db() const { return QSqlDatabase::database(name(), false); }
    bool opened = false;
};

QVector<QString> cellsOf(const LogView::Table& t, const QSqlQuery& q, int first)
{
    QVector<QString> row;
    for (int j = 0; j < t.cells; ++j)
        row.append(j == t.eventColumn ? LogView::eventText(q.value(first + j)) : q.value(first + j).toString());
    return row;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::appDir();
    DisplayTexts::appendTranslated(event_log, DisplayTexts::Events);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const quint8 choice = in.ConsumeIntegral<quint8>();
    const int kindIndex = (choice >> 1) & 3;
    const LogView::Kind kind = Kinds[kindIndex];
    const LogView::Table& t = LogView::table(kind);
    const int slice = 1 + ((choice >> 3) & 15);
    QByteArray bytes;
    if (choice & 1) {
        bytes = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());
    } else {
        const int rows = in.ConsumeIntegralInRange(0, 255);
        const int pageSizes[] = {512, 1024, 4096};
        const int pageSize = pageSizes[in.ConsumeIntegralInRange(0, 2)];
        const bool setBack = in.ConsumeBool();
        bytes = writtenLog(kindIndex, rows, pageSize, setBack);
        while (in.remaining_bytes() >= 3 && !bytes.isEmpty()) {
            const auto offset = in.ConsumeIntegralInRange<qsizetype>(0, bytes.size() - 1);
            bytes[offset] = char(in.ConsumeIntegral<quint8>());
        }
    }

    const QString dir = FuzzSupport::appDir().file(QStringLiteral("run%1").arg(runNumber++));
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/log.db");
    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    const Read whole = readFile(kind, file, 4096);
    const Read sliced = readFile(kind, file, slice);
    FUZZ_CHECK(sliced.rows == whole.rows);
    FUZZ_CHECK(sliced.damaged == whole.damaged);

    for (qsizetype i = 0; i < whole.rows.size(); ++i) {
        FUZZ_CHECK(whole.rows.at(i).size() == t.cells);
        if (i > 0)
            FUZZ_CHECK(!(whole.rows.at(i).value(0) > whole.rows.at(i - 1).value(0)));
    }

    {
        Lookup lookup(file);
        if (lookup.opened) {
            QMap<QVector<QString>, int> read;
            for (const QVector<QString>& row : whole.rows)
                ++read[row];
            QSqlDatabase db = lookup.db();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (q.prepare(QStringLiteral("select * from %1 where rowid = ?").arg(QLatin1String(t.sqlTable)))) {
                for (qint64 rowid = 1; rowid <= 300; ++rowid) {
                    q.bindValue(0, rowid);
                    const bool found = q.exec() && q.next();
                    if (found) {
                        int& left = read[cellsOf(t, q, 0)];
                        FUZZ_CHECK(left > 0);
                        --left;
                    }
                    const bool failed = !found && q.lastError().isValid();
                    q.finish();
                    if (failed)
                        lookup.forgetPages();
                }
            }

            QSqlQuery check(db);
            check.setForwardOnly(true);
            bool intact = check.exec(QStringLiteral("pragma quick_check")) && check.next() &&
                          check.value(0).toString() == QLatin1String("ok") && !check.next();
            check.finish();
            qsizetype rows = 0;
            if (intact) {
                QSqlQuery scan(db);
                scan.setForwardOnly(true);
                intact = scan.exec(QStringLiteral("select * from %1").arg(QLatin1String(t.sqlTable)));
                while (intact && scan.next())
                    ++rows;
                intact = intact && !scan.lastError().isValid();
            }
            if (intact) {
                FUZZ_CHECK(!whole.damaged);
                FUZZ_CHECK(!whole.incomplete);
                FUZZ_CHECK(whole.rows.size() == rows);
            }
        }
    }

    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::ReadOnly) && f.readAll() == bytes);
    }
    FUZZ_CHECK(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot) ==
               QStringList{QStringLiteral("log.db")});
    QDir(dir).removeRecursively();
    return 0;
}
