#include "core/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// What the calls between construction and text() write to standard error.
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        if (file.open())
            ::dup2(file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray text()
    {
        restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved = -1;
};

class TestStartupInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lockFileName_data();
    void lockFileName();
    void lockTaken_data();
    void lockTaken();
    void lockTakenAgainAfterTheHolderIsKilled();
    void plantedSymlinkIsRefused();
    void unopenableLockFileIsNotASecondInstance();
    void lockFileOfAnotherUserIsNotASecondInstance();

private:
    QString startDir;
    QByteArray runtimeDir;
};

void TestStartupInstance::initTestCase()
{
    startDir = QDir::currentPath();
    runtimeDir = qgetenv("XDG_RUNTIME_DIR");
}

void TestStartupInstance::cleanup()
{
    if (runtimeDir.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    QDir::setCurrent(startDir);
}

void TestStartupInstance::lockFileName_data()
{
    // What XDG_RUNTIME_DIR holds: "none" unset, "dir" a directory of this
    // user, "dir/" the same with a trailing slash, "other" a directory of
    // another user, "file" a plain file, "missing" a path that does not
    // exist, "relative" a relative path, "empty" the empty string.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("inRuntimeDir");

    QTest::newRow("unset") << "none" << false;
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("own runtime directory") << "dir" << true;
    QTest::newRow("own runtime directory, trailing slash") << "dir/" << true;
    QTest::newRow("directory of another user") << "other" << false;
    QTest::newRow("plain file") << "file" << false;
    QTest::newRow("missing directory") << "missing" << false;
    QTest::newRow("relative path") << "relative" << false;
}

void TestStartupInstance::lockFileName()
{
    QFETCH(QString, runtime);
    QFETCH(bool, inRuntimeDir);

    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(dir));
    if (runtime == QLatin1String("none")) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (runtime == QLatin1String("empty")) {
        qputenv("XDG_RUNTIME_DIR", QByteArray());
    } else if (runtime == QLatin1String("dir")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    } else if (runtime == QLatin1String("dir/")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir + QLatin1Char('/')));
    } else if (runtime == QLatin1String("other")) {
        if (::geteuid() != 0)
            QSKIP("only root can give a directory to another user");
        QCOMPARE(::chown(QFile::encodeName(dir).constData(), 65534, 65534), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    } else if (runtime == QLatin1String("file")) {
        const QString file = tmp.filePath(QStringLiteral("plain"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(file));
    } else if (runtime == QLatin1String("missing")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.filePath(QStringLiteral("gone"))));
    } else if (runtime == QLatin1String("relative")) {
        qputenv("XDG_RUNTIME_DIR", "runtime");
        QVERIFY(QDir::setCurrent(tmp.path()));
    }

    const QString expected = inRuntimeDir ? dir + QStringLiteral("/Vantrel-II_lockfile")
                                          : QStringLiteral("/tmp/Vantrel-II_lockfile-%1").arg(::geteuid());
    QCOMPARE(::lockFileName(), expected);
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
    StderrCapture err;
    const InstanceLock lock = lockInstance(file);
    const QByteArray said = err.text();
    QCOMPARE(lock.result, taken ? InstanceLock::Taken : InstanceLock::Held);
    // A second start printed "lock file error/n: ..." for a line end.
    if (taken)
        QCOMPARE(said, QByteArray());
    else
        QVERIFY2(said.startsWith("lock file error: ") && !said.contains("/n") && said.endsWith('\n'), said.constData());
    QCOMPARE(lock.file, file);
    QCOMPARE(lock.error, QString());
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

void TestStartupInstance::unopenableLockFileIsNotASecondInstance()
{
    // A directory in place of the lock file cannot be opened for writing,
    // not even by root.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lockfile"));
    QVERIFY(QDir().mkdir(file));
    const InstanceLock lock = lockInstance(file);
    QCOMPARE(lock.result, InstanceLock::OpenFailed);
    QCOMPARE(lock.file, file);
    QCOMPARE(lock.error, QString::fromLocal8Bit(std::strerror(EISDIR)));
    QVERIFY(!checkOnly(file));
}

void TestStartupInstance::lockFileOfAnotherUserIsNotASecondInstance()
{
    // A lock file another user made, with mode 0600. Root opens any file,
    // so when the test runs as root the attempt is made by a child process
    // that has given root up for an unprivileged user; the file is then the
    // test's own (root's), which is another user's for that child.
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString file = dir.filePath(QStringLiteral("lockfile"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));

    if (::geteuid() != 0) {
        // Not root: the file becomes unwritable for us as it is for others.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        const InstanceLock lock = lockInstance(file);
        QCOMPARE(lock.result, InstanceLock::OpenFailed);
        QCOMPARE(lock.error, denied);
        return;
    }

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        const InstanceLock lock = lockInstance(file);
        if (lock.result != InstanceLock::OpenFailed)
            ::_exit(11 + int(lock.result));
        ::_exit(lock.file == file && lock.error == denied ? 0 : 20);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    // 0: refused with "Permission denied"; 10: could not drop root;
    // 11 + result: some other outcome; 20: wrong file or error text.
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestStartupInstance)
#include "test_startupinstance.moc"
