// The real program, started in an application folder of its own whose
// db/param.ini is no regular file: a FIFO held start-up for ever, before the
// program took its lock, and every later start with it; a link to /dev/zero
// had the first write of the settings replace the device with a file. The
// program must start at once with the defaults and leave what stands there
// as it is. (The link goes to a zero device of the test's own when root runs
// it: see zeroDevice().)
//
// The program starts without arguments, as from the desktop: on a first
// start (the default) it shows the setup wizard and stores "firststart" at
// once, so its first write of the settings file is part of the run. With the
// default port "None" the link thread fails to open the UPS and the logging
// thread stores event 78 "Open Failed": that row is the sign that the program
// runs on the defaults. A regular file naming the UPS simulator's terminal
// gets event 73 instead.

#include "core/StructOrClassDefine.h"
#include "core/sqlhelper.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Every event code in the folder's single-phase alarm logs, oldest first.
QList<int> loggedEvents(const QString& alarmLogDir)
{
    QList<int> codes;
    const QStringList files = QDir(alarmLogDir).entryList({QStringLiteral("SphUPSAlarm*.db")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        Sql::withDatabase(QStringLiteral("test_startupsettingsfile"), QDir(alarmLogDir).filePath(name), Sql::MustExist,
                          [&](QSqlDatabase& db) {
                              QSqlQuery q(db);
                              if (!q.exec(QStringLiteral("select AlarmString from data order by rowid")))
                                  return false;
                              while (q.next())
                                  codes.append(q.value(0).toInt());
                              return true;
                          });
    }
    return codes;
}

// Removes the lock file that the serial port of the program `pid` took on
// `port`: in the system's lock folder, "LCK.." and the port's path with '/'
// as '_'. The program is killed and cannot remove it, and no later run
// takes that name again (it holds the test's own folder).
// Bug: every run left a LCK.._tmp_test_startupsettingsfile-XXXXXX_ttyUPS in /run/lock.
void removePortLock(const QString& port, qint64 pid)
{
    QString name = port.startsWith(QLatin1String("/dev/")) ? port.mid(5) : port;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")}) {
        QFile lock(folder + QStringLiteral("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        const bool ours = lock.readLine().trimmed().toLongLong() == pid;
        lock.close();
        if (ours)
            lock.remove();
    }
}

} // namespace

class TestStartupSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void startsAtOnceWithTheDefaults_data();
    void startsAtOnceWithTheDefaults();
};

void TestStartupSettingsFile::startsAtOnceWithTheDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("event"); // the event that shows which settings the program runs on

    QTest::newRow("fifo") << "fifo" << int(EventCode::OpenFailed);
    QTest::newRow("directory") << "directory" << int(EventCode::OpenFailed);
    QTest::newRow("link to a zero device") << "zero" << int(EventCode::OpenFailed);
    QTest::newRow("regular file naming the UPS") << "file" << int(EventCode::UpsConnected);
}

void TestStartupSettingsFile::startsAtOnceWithTheDefaults()
{
    QFETCH(QString, kind);
    QFETCH(int, event);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("Vantrel-II"));
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_PROGRAM), program));
    const QString db = dir.filePath(QStringLiteral("db"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(db) && QDir().mkdir(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString ini = dir.filePath(QStringLiteral("db/param.ini"));
    const QString zero = zeroDevice(dir.path());
    if (zero.isEmpty())
        QSKIP("no zero device of the test's own can be made here");

    UpsSimClient ups;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(ini));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(zero, ini));
    } else {
        QString error;
        QVERIFY2(ups.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[General]\nComName=%1\nDeviceComMode=1\n").arg(ups.portName()).toUtf8());
    }
    const QString before = fileStanding(ini);
    const QString zeroBefore = fileStanding(zero);

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer started;
    started.start();
    run.start(program, {});
    QVERIFY(run.waitForStarted(30000));
    const qint64 pid = run.processId();
    auto stopProgram = qScopeGuard([&run, &ups, pid] {
        run.kill();
        run.waitForFinished(30000);
        if (!ups.portName().isEmpty())
            removePortLock(ups.portName(), pid);
    });

    // The lock comes after the settings load; the log folders after the
    // worker threads have started.
    const QString lockFile = QDir(runtime).filePath(QStringLiteral("Vantrel-II_lockfile"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockFile) || run.state() != QProcess::Running, 60000);
    QVERIFY2(run.state() == QProcess::Running, "the program ended during its start");
    QVERIFY(QFileInfo::exists(lockFile));
    qInfo("single-instance lock taken %lld ms after the start", started.elapsed());
    const QString alarmLogDir = dir.filePath(QStringLiteral("alarmLogdb"));
    QTRY_VERIFY_WITH_TIMEOUT(loggedEvents(alarmLogDir).contains(event), 60000);
    qInfo("event %d logged %lld ms after the start", event, started.elapsed());
    if (event == EventCode::OpenFailed)
        QVERIFY(!loggedEvents(alarmLogDir).contains(EventCode::UpsConnected));
    QCOMPARE(run.state(), QProcess::Running);

    // Nothing was written through it, and it still is what it was.
    QCOMPARE(fileStanding(ini), before);
    QCOMPARE(fileStanding(zero), zeroBefore);
    if (kind == QLatin1String("file")) {
        // The first start stored "firststart" in the regular file.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("firststart=false"));
    } else {
        QCOMPARE(QDir(db).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("param.ini")});
    }
}

QTEST_GUILESS_MAIN(TestStartupSettingsFile)
#include "test_startupsettingsfile.moc"
