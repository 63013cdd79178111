#include "core/debugstore.h"

#include "core/clock.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

QMutex DebugMemoryLock;

namespace {

const QString mainConnection = QStringLiteral("debug_memory");

// Guarded by DebugMemoryLock. A new generation for every create() keeps a
// thread that still holds a connection to an earlier store from reading it.
int generation = 0;
bool storeOpen = false;
QString storeUri;
QThread* ownerThread = nullptr;

// A row as written: its text as the writer gave it, or its Latin-1 bytes
// (the other one empty).
struct WaitingRow
{
    qint64 id = 0;
    bool received = false;
    QString text;
    QByteArray latin1;
};

// A trace is written a few times a second and read only while the debug page
// is open, so its rows wait here and go into the database when it is read:
// a poll then costs the link thread no SQL at all. What a reader finds is
// what writing each row into the table at once would have left: every write
// prunes the rows waiting here at once, and the rows already in the table
// at the next read, by the most any write since asked for.
struct Waiting
{
    QList<WaitingRow> rows;
    qint64 pruneBelow = 0;
    bool prune = false;
    // The rows' times never go down from one to the next (the clock was
    // not set back since the oldest), so the old ones are all at the front.
    bool inOrder = true;
};
Waiting waiting[3];

// The index of a table in `waiting`, which is its DebugStore::Table.
int tableIndex(const QString& table)
{
    if (table == QLatin1String("uart"))
        return 0;
    if (table == QLatin1String("usb"))
        return 1;
    if (table == QLatin1String("sms"))
        return 2;
    return -1;
}

QString uriFor(int gen)
{
    return QStringLiteral("file:vantrel_debug_%1_%2?mode=memory&cache=shared")
        .arg(QCoreApplication::applicationPid())
        .arg(gen);
}

// The calling thread's own connection, closed and removed when the thread ends.
struct ThreadConnection
{
    QString name;
    int gen = -1;

    // Runs when the thread ends; closing is a use of the store like any other.
    ~ThreadConnection()
    {
        QMutexLocker locker(&DebugMemoryLock);
        drop();
    }

    void drop()
    {
        if (name.isEmpty())
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        name.clear();
        gen = -1;
    }
};

thread_local ThreadConnection threadConnection;

// Caller holds DebugMemoryLock and the store is open.
QSqlDatabase connectionForThisThread()
{
    if (QThread::currentThread() == ownerThread)
        return QSqlDatabase::database(mainConnection, false);
    ThreadConnection& tc = threadConnection;
    if (tc.gen != generation)
        tc.drop();
    if (tc.name.isEmpty()) {
        static std::atomic<int> counter{0};
        tc.name = QStringLiteral("debug_memory_%1").arg(++counter);
        tc.gen = generation;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), tc.name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(storeUri);
        db.open();
    }
    return QSqlDatabase::database(tc.name, false);
}

} // namespace

namespace DebugStore {

bool create()
{
    QMutexLocker locker(&DebugMemoryLock);
    if (storeOpen)
        return true;
    ++generation;
    storeUri = uriFor(generation);
    ownerThread = QThread::currentThread();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mainConnection);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    db.setDatabaseName(storeUri);
    if (!db.open()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(mainConnection);
        return false;
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("create table uart(id INTEGER,type varchar,string varchar)"));
    query.exec(QStringLiteral("create table usb(id INTEGER,type varchar,string varchar)"));
    query.exec(QStringLiteral("create table sms(id INTEGER,type varchar,string varchar)"));
    for (Waiting& w : waiting)
        w = Waiting();
    storeOpen = true;
    return true;
}

void remove()
{
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return;
    storeOpen = false;
    for (Waiting& w : waiting)
        w = Waiting();
    {
        QSqlDatabase db = QSqlDatabase::database(mainConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(mainConnection);
    ownerThread = nullptr;
}

bool exists()
{
    QMutexLocker locker(&DebugMemoryLock);
    return storeOpen;
}

namespace {

void append(int index, WaitingRow&& row)
{
    if (index < 0)
        return;
    const qint64 now = AppClock::secsSinceEpoch();
    row.id = now;
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return;
    Waiting& w = waiting[index];
    if (w.rows.isEmpty())
        w.inOrder = true;
    else if (now < w.rows.constLast().id)
        w.inOrder = false;
    w.rows.append(std::move(row));
    const qint64 below = now - KeepSeconds;
    if (w.inOrder) {
        // Only the rows that go are looked at (a poll writes two rows, and
        // walking all of them twice a poll was most of what a trace cost).
        qsizetype old = 0;
        while (old < w.rows.size() && w.rows.at(old).id < below)
            ++old;
        w.rows.remove(0, old);
    } else {
        w.rows.removeIf([below](const WaitingRow& r) { return r.id < below; });
    }
    w.pruneBelow = w.prune ? qMax(w.pruneBelow, below) : below;
    w.prune = true;
}

} // namespace

void write(Table table, bool received, const QString& text)
{
    WaitingRow row;
    row.received = received;
    row.text = text;
    append(int(table), std::move(row));
}

void write(const QString& table, bool received, const QString& text)
{
    const int index = tableIndex(table);
    if (index >= 0)
        write(Table(index), received, text);
}

void writeLatin1(Table table, bool received, const QByteArray& text)
{
    WaitingRow row;
    row.received = received;
    row.latin1 = text;
    append(int(table), std::move(row));
}

QList<Row> read(const QString& table)
{
    QList<Row> rows;
    const int index = tableIndex(table);
    if (index < 0)
        return rows;
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return rows;
    QSqlDatabase db = connectionForThisThread();
    if (!db.isOpen())
        return rows;
    Waiting& w = waiting[index];
    QSqlQuery query(db);
    if (w.prune) {
        query.prepare(QStringLiteral("delete from %1 where id < ?").arg(table));
        query.addBindValue(w.pruneBelow);
        query.exec();
        w.prune = false;
    }
    if (!w.rows.isEmpty()) {
        db.transaction();
        query.prepare(QStringLiteral("insert into %1 values(?,?,?)").arg(table));
        for (const WaitingRow& r : std::as_const(w.rows)) {
            // The direction reads "Send" or "Receive" in every language, as
            // the frames beside it stand as they went over the line.
            query.bindValue(0, r.id);
            query.bindValue(1, r.received ? QStringLiteral("Receive") : QStringLiteral("Send"));
            query.bindValue(2, r.latin1.isEmpty() ? r.text : QString::fromLatin1(r.latin1));
            query.exec();
        }
        db.commit();
        w.rows.clear();
    }
    if (!query.exec(QStringLiteral("select * from %1 order by id desc").arg(table)))
        return rows;
    while (query.next())
        rows.append(Row{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()});
    return rows;
}

} // namespace DebugStore
