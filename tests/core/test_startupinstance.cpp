#include "core/startup.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Holds a POSIX lock on a file from another process, as a second instance
// of the program would; prints "locked" once it holds it.
class LockHolder
{
public:
    explicit LockHolder(const QString& file)
    {
        const QString script = QStringLiteral("import fcntl, os, sys, time\n"
                                              "fd = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT, 0o644)\n"
                                              "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
                                              "print('locked', flush=True)\n"
                                              "time.sleep(600)\n");
        process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, file});
    }
    ~LockHolder()
    {
        process.kill();
        process.waitForFinished(10000);
    }
    bool waitLocked() { return process.waitForReadyRead(30000) && process.readAll().startsWith("locked"); }
    QProcess process;
};

class TestStartupInstance : public QObject
{
    Q_OBJECT

private slots:
    void lockFileName();
    void lockTaken_data();
    void lockTaken();
    void lockTakenAgainAfterTheHolderIsKilled();
    void plantedSymlinkIsRefused();
};

void TestStartupInstance::lockFileName()
{
    QCOMPARE(::lockFileName(), QStringLiteral("/tmp/Vantrel-II_lockfile"));
}

void TestStartupInstance::lockTaken_data()
{
    QTest::addColumn<bool>("otherHolds");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("taken");

    QTest::newRow("free, file missing") << false << false << true;
    QTest::newRow("free, stale file") << false << true << true;
    QTest::newRow("held by another process") << true << true << false;
}

void TestStartupInstance::lockTaken()
{
    QFETCH(bool, otherHolds);
    QFETCH(bool, existing);
    QFETCH(bool, taken);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lockfile"));
    if (existing) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<LockHolder> holder;
    if (otherHolds) {
        holder = std::make_unique<LockHolder>(file);
        QVERIFY(holder->waitLocked());
    }
    QCOMPARE(checkOnly(file), taken);
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(QFileInfo(file).size(), 0); // never written
    if (taken)
        QCOMPARE(QFileInfo(file).permissions() & QFile::ReadOther, QFile::ReadOther);
}

void TestStartupInstance::lockTakenAgainAfterTheHolderIsKilled()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lockfile"));
    LockHolder holder(file);
    QVERIFY(holder.waitLocked());
    QVERIFY(!checkOnly(file));

    holder.process.kill(); // SIGKILL: no chance to clean up
    QVERIFY(holder.process.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(checkOnly(file));
}

void TestStartupInstance::plantedSymlinkIsRefused()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("victim"));
    const QString link = dir.filePath(QStringLiteral("lockfile"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(!checkOnly(link));
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_GUILESS_MAIN(TestStartupInstance)
#include "test_startupinstance.moc"
