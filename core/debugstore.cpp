#include "core/debugstore.h"

#include "core/clock.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

QMutex DebugMemoryLock;

namespace {

const QString mainConnection = QStringLiteral("debug_memory");

// Guarded by DebugMemoryLock. A new generation for every create() keeps a
// thread that still holds a connection to an earlier store from writing into it.
int generation = 0;
bool storeOpen = false;
QString storeUri;
QThread* ownerThread = nullptr;

QString uriFor(int gen)
{
    return QStringLiteral("file:vantrel_debug_%1_%2?mode=memory&cache=shared")
        .arg(QCoreApplication::applicationPid())
        .arg(gen);
}

bool allowedTable(const QString& table)
{
    return table == QLatin1String("uart") || table == QLatin1String("usb") || table == QLatin1String("sms");
}

// The calling thread's own connection, closed and removed when the thread ends.
struct ThreadConnection
{
    QString name;
    int gen = -1;
    // The link thread writes a row every second or so: its statements are prepared once.
    QHash<QString, QSqlQuery> inserts;
    QHash<QString, QSqlQuery> prunes;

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
        inserts.clear();
        prunes.clear();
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
    storeOpen = true;
    return true;
}

void remove()
{
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return;
    storeOpen = false;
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

void write(const QString& table, bool received, const QString& text)
{
    if (!allowedTable(table))
        return;
    const qint64 now = AppClock::secsSinceEpoch();
    // The direction reads "Send" or "Receive" in every language, as the
    // frames beside it stand as they went over the line.
    const QString type = received ? QStringLiteral("Receive") : QStringLiteral("Send");
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return;
    QSqlDatabase db = connectionForThisThread();
    if (!db.isOpen())
        return;
    if (QThread::currentThread() != ownerThread) {
        ThreadConnection& tc = threadConnection;
        auto insert = tc.inserts.find(table);
        if (insert == tc.inserts.end()) {
            insert = tc.inserts.insert(table, QSqlQuery(db));
            insert->prepare(QStringLiteral("insert into %1 values(?,?,?)").arg(table));
            QSqlQuery prune(db);
            prune.prepare(QStringLiteral("delete from %1 where id < ?").arg(table));
            tc.prunes.insert(table, prune);
        }
        QSqlQuery& prune = tc.prunes[table];
        insert->bindValue(0, now);
        insert->bindValue(1, type);
        insert->bindValue(2, text);
        insert->exec();
        prune.bindValue(0, now - KeepSeconds);
        prune.exec();
        return;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into %1 values(?,?,?)").arg(table));
    query.addBindValue(now);
    query.addBindValue(type);
    query.addBindValue(text);
    query.exec();
    query.prepare(QStringLiteral("delete from %1 where id < ?").arg(table));
    query.addBindValue(now - KeepSeconds);
    query.exec();
}

QList<Row> read(const QString& table)
{
    QList<Row> rows;
    if (!allowedTable(table))
        return rows;
    QMutexLocker locker(&DebugMemoryLock);
    if (!storeOpen)
        return rows;
    QSqlDatabase db = connectionForThisThread();
    if (!db.isOpen())
        return rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1 order by id desc").arg(table)))
        return rows;
    while (query.next())
        rows.append(Row{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()});
    return rows;
}

} // namespace DebugStore
