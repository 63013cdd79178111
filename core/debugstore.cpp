#include "core/debugstore.h"

#include "core/clock.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <cstring>
#include <utility>

QMutex DebugMemoryLock;

namespace {

const QString mainConnection = QStringLiteral("debug_memory");

// Guarded by DebugMemoryLock. A new generation for every create() keeps a
// thread that still holds a connection to an earlier store from reading it.
int generation = 0;
bool storeOpen = false;
QString storeUri;
QThread* ownerThread = nullptr;

enum class RowKind
{
    Sent,
    Received,
    Note
};

// A row as written: its text as the writer gave it, or its Latin-1 bytes.
struct WaitingRow
{
    qint64 id = 0;
    RowKind kind = RowKind::Sent;
    bool isLatin1 = false;
    QString text;
    // A copy of the writer's bytes, into room this place in the ring kept
    // from the rows it held before.
    QByteArray latin1;
};

// The rows waiting, oldest first, in a ring that grows only when it is full:
// rows come and go every poll, and once the ring holds 100 s of them it
// allocates nothing more.
class WaitingRing
{
public:
    qsizetype size() const { return count; }
    bool isEmpty() const { return count == 0; }
    WaitingRow& at(qsizetype i) { return places[(head + i) & (places.size() - 1)]; }
    WaitingRow& last() { return at(count - 1); }

    // The next place, holding what an older row left in it.
    WaitingRow& appendPlace()
    {
        if (count == places.size())
            grow();
        ++count;
        return last();
    }
    void dropFirst(qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            at(i).text = QString();
        head = places.isEmpty() ? 0 : (head + n) & (places.size() - 1);
        count -= n;
    }
    // Keeps the rows `keep` says yes to, in their order.
    template <class Keep> void keepIf(Keep keep)
    {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < count; ++i)
            if (keep(at(i))) {
                if (kept != i)
                    std::swap(at(kept), at(i));
                ++kept;
            }
        for (qsizetype i = kept; i < count; ++i)
            at(i).text = QString();
        count = kept;
    }
    void clear() { dropFirst(count); }

private:
    void grow()
    {
        QList<WaitingRow> bigger(qMax<qsizetype>(16, places.size() * 2));
        for (qsizetype i = 0; i < count; ++i)
            bigger[i] = std::move(at(i));
        places = std::move(bigger);
        head = 0;
    }

    // A power of two long, so that a place is found without a division.
    QList<WaitingRow> places;
    qsizetype head = 0;
    qsizetype count = 0;
};

// A trace is written a few times a second and read only while the debug page
// is open, so its rows wait here and go into the database when it is read:
// a poll then costs the link thread no SQL at all. What a reader finds is
// what writing each row into the table at once would have left: every write
// prunes the rows waiting here at once, and the rows already in the table
// at the next read, by the most any write since asked for.
struct Waiting
{
    WaitingRing rows;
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

RowKind direction(bool received)
{
    return received ? RowKind::Received : RowKind::Sent;
}

// One row into table `index`: the Latin-1 bytes `latin1`, or else `text`.
void append(int index, RowKind kind, bool isLatin1, const QString& text, QByteArrayView latin1)
{
    if (index < 0)
        return;
    const qint64 now = AppClock::secsSinceEpoch();
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return;
    Waiting& w = waiting[index];
    if (w.rows.isEmpty())
        w.inOrder = true;
    else if (now < w.rows.last().id)
        w.inOrder = false;
    WaitingRow& row = w.rows.appendPlace();
    row.id = now;
    row.kind = kind;
    row.isLatin1 = isLatin1;
    if (isLatin1) {
        row.latin1.resize(latin1.size());
        if (!latin1.isEmpty())
            memcpy(row.latin1.data(), latin1.data(), size_t(latin1.size()));
    } else {
        row.text = text;
    }
    const qint64 below = now - KeepSeconds;
    if (w.inOrder) {
        // Only the rows that go are looked at (a poll writes two rows, and
        // walking all of them twice a poll was most of what a trace cost).
        qsizetype old = 0;
        while (old < w.rows.size() && w.rows.at(old).id < below)
            ++old;
        w.rows.dropFirst(old);
    } else {
        w.rows.keepIf([below](const WaitingRow& r) { return r.id >= below; });
    }
    w.pruneBelow = w.prune ? qMax(w.pruneBelow, below) : below;
    w.prune = true;
}

} // namespace

void write(Table table, bool received, const QString& text)
{
    append(int(table), direction(received), false, text, {});
}

void write(const QString& table, bool received, const QString& text)
{
    const int index = tableIndex(table);
    if (index >= 0)
        write(Table(index), received, text);
}

void writeLatin1(Table table, bool received, const QByteArray& text)
{
    append(int(table), direction(received), true, QString(), text);
}

void note(Table table, const QString& text)
{
    append(int(table), RowKind::Note, false, text, {});
}

void note(const QString& table, const QString& text)
{
    const int index = tableIndex(table);
    if (index >= 0)
        note(Table(index), text);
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
        for (qsizetype i = 0; i < w.rows.size(); ++i) {
            const WaitingRow& r = w.rows.at(i);
            query.bindValue(0, r.id);
            query.bindValue(1, QLatin1String(r.kind == RowKind::Note       ? NoteType
                                             : r.kind == RowKind::Received ? ReceiveType
                                                                           : SendType));
            query.bindValue(2, r.isLatin1 ? QString::fromLatin1(r.latin1) : r.text);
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
