// The log viewers' reader on a damaged event log kept as a fixture: an
// event log the logging thread wrote, then overwritten in a few bytes; one
// of them makes a cell pointer of a leaf page point at the page's last
// byte, so that the cell reaches beyond the page.

#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "log/logviews.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace {

const LogView::Kind Events = LogView::Kind::Events;

struct Read
{
    LogRows rows;
    bool damaged = false;
    bool incomplete = false;
};

// As the viewers read: `first` rows, then slices of `slice`, dropping what
// came before a start over.
Read readInSlices(const QString& file, int first, int slice)
{
    Read out;
    LogView::Reader reader(Events);
    if (reader.start(file)) {
        bool more = true;
        for (int n = first; more; n = slice) {
            more = reader.next(n, &out.rows);
            if (reader.restarted())
                out.rows.clear();
        }
    }
    out.damaged = reader.damaged();
    out.incomplete = reader.incomplete();
    return out;
}

// Every row a lookup of its rowid alone reads, rowids 1 to 300, on a
// connection of its own that refuses a page with a cell outside it and
// checks it again after a failed lookup, as the reader does; rowids
// newest first.
LogRows lookedUp(const QString& file)
{
    LogRows rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lookup"));
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=ro&immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("pragma cell_size_check=on"));
            q.prepare(QStringLiteral("select Time, AlarmString from data where rowid = ?"));
            for (qint64 rowid = 300; rowid >= 1; --rowid) {
                q.bindValue(0, rowid);
                const bool found = q.exec() && q.next();
                if (found)
                    rows.append({q.value(0).toString(), LogView::eventText(q.value(1))});
                const bool failed = !found && q.lastError().isValid();
                q.finish();
                if (failed)
                    QSqlQuery(db).exec(QStringLiteral("pragma shrink_memory"));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lookup"));
    return rows;
}

} // namespace

class TestLogRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedLogReadsAlikeEveryTime_data();
    void damagedLogReadsAlikeEveryTime();

private:
    QTemporaryDir dir;
};

void TestLogRead::initTestCase()
{
    QVERIFY(dir.isValid());
    DisplayTexts::appendTranslated(event_log, DisplayTexts::Events);
}

void TestLogRead::damagedLogReadsAlikeEveryTime_data()
{
    QTest::addColumn<bool>("setBack");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("slice");
    for (const bool setBack : {false, true}) {
        const char* file = setBack ? "a row out of time order" : "as kept";
        QTest::addRow("%s, at once", file) << setBack << 4096 << 4096;
        QTest::addRow("%s, a row a slice", file) << setBack << 1 << 1;
        QTest::addRow("%s, seven rows a slice", file) << setBack << 7 << 7;
        QTest::addRow("%s, as the viewer loads a page", file) << setBack << 200 << 256;
        QTest::addRow("%s, as readAll reads", file) << setBack << 0 << 0;
    }
}

// The viewers showed 250 rows, then 246, 246 and 250 of this file in one
// process: which of its rows the damaged page gave depended on memory beside
// the page that SQLite read as part of the cell. A page that failed its
// check was then read unchecked by the next statement that met it, as when
// the reader starts over in time order.
void TestLogRead::damagedLogReadsAlikeEveryTime()
{
    QFETCH(bool, setBack);
    QFETCH(int, first);
    QFETCH(int, slice);
    const QString file = dir.filePath(QStringLiteral("SphUPSAlarm202612.db"));
    QFile::remove(file);
    QByteArray bytes = [] {
        QFile f(QStringLiteral(VANTREL_LOG_FIXTURES "/damaged-event-log.db"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QByteArray oldest("2026-12-14 08:00:00");
    const qsizetype oldestAt = bytes.indexOf(oldest);
    QVERIFY(oldestAt > 0 && bytes.indexOf(oldest, oldestAt + 1) < 0);
    if (setBack) {
        // The oldest row now says 09:00: written after a clock was put
        // forward and back, it comes out of time order below the damage.
        bytes[oldestAt + 12] = '9';
    }
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }

    // 255 events, one a second from 08:00:00: the leaf page of rowids 199
    // to 216 is not read, every other is, each row as a lookup of its rowid
    // alone finds it, newest first.
    LogRows expected = lookedUp(file);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QVector<QString>& a, const QVector<QString>& b) { return a.value(0) > b.value(0); });
    QStringList times;
    if (setBack)
        times.append(QStringLiteral("2026-12-14 09:00:00"));
    for (int rowid = 255; rowid >= (setBack ? 2 : 1); --rowid) {
        if (rowid < 199 || rowid > 216)
            times.append(QDateTime(QDate(2026, 12, 14), QTime(8, 0).addSecs(rowid - 1))
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    QStringList expectedTimes;
    for (const QVector<QString>& row : expected)
        expectedTimes.append(row.value(0));
    QCOMPARE(expectedTimes, times);

    for (int n = 0; n < 100; ++n) {
        Read read;
        if (slice == 0) {
            read.damaged = true; // readAll does not say
            QVERIFY(LogView::readAll(Events, file, &read.rows));
        } else {
            read = readInSlices(file, first, slice);
        }
        QVERIFY2(read.rows == expected, qPrintable(QStringLiteral("read %1: %2 rows").arg(n).arg(read.rows.size())));
        QVERIFY(read.damaged);
        QVERIFY(!read.incomplete);
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
}

QTEST_GUILESS_MAIN(TestLogRead)
#include "test_logread.moc"
