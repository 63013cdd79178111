/*
 * Gives a test a clean start and lets it look at what the program left behind. Two static objects
 * change the environment before main runs, so a test program needs no call for PATH or
 * XDG_CONFIG_HOME. TestAppDir then resets the shared globals, points the program's paths at a
 * temporary folder, and resets the globals again when it goes. The free functions below it read
 * the disk: what stands at a path, what a folder holds, and how many calls the shutdown log
 * records.
 */
#include "testsupport.h"

#include "core/api.h"
#include "core/curverecord.h"
#include "core/globalvar.h"
#include "core/inital.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QRegularExpression>
#include <QTextStream>
#include <QWriteLocker>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// Whatever runs a test program, the shutdown stand-in comes first on PATH,
// and a PATH without it never falls back to the real command.
struct StandInFirstOnPath
{
    StandInFirstOnPath()
    {
        const QByteArray dir = VANTREL_FAKEBIN_DIR;
        const QByteArray current = qgetenv("PATH");
        // The colon is part of the check: with the folder /a/bin, a PATH of /a/bin2:/usr/bin still
        // becomes /a/bin:/a/bin2:/usr/bin. A test program started with the changed PATH does not
        // add the folder a second time.
        if (!current.startsWith(dir + ':'))
            qputenv("PATH", dir + ':' + current);
        setShutdownFallbackDirs({QString::fromLocal8Bit(dir)});
    }
} standInFirstOnPath;

// A settings commit writes or removes the autostart entry of the user's
// desktop: no test may touch the real one. Tests that look at the entry
// point XDG_CONFIG_HOME at a folder of their own.
struct PrivateConfigHome
{
    PrivateConfigHome()
    {
        // Without a temporary folder, one that cannot exist: a write then
        // fails, and never lands in the real home.
        qputenv("XDG_CONFIG_HOME", dir.isValid() ? QFile::encodeName(dir.path()) : QByteArray("/nonexistent/config"));
    }
    QTemporaryDir dir;
} privateConfigHome;
} // namespace

TestAppDir::TestAppDir()
{
    resetSharedState();
    initPaths(dir.path());
}

TestAppDir::~TestAppDir()
{
    // This body runs before the member dir is destroyed, so the folder still exists during the
    // reset.
    resetSharedState();
}

void TestAppDir::writeIni(const QString& content) const
{
    // Opening a file does not create its folder. A failed open is silent here, so the test then
    // reads the old content or none.
    QDir().mkpath(dir.filePath(QStringLiteral("db")));
    QFile f(dir.filePath(QStringLiteral("db/param.ini")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content.toUtf8());
}

QString TestAppDir::readIni() const
{
    QFile f(dir.filePath(QStringLiteral("db/param.ini")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList TestAppDir::iniKeys() const
{
    QStringList keys;
    const QStringList lines = readIni().split(QLatin1Char('\n'));
    // A key is what stands before the first '=': "a/b=1=2" gives "a/b". A section line such as
    // "[Main]" has no match, because '[' may not come before the '='. Repeated keys stay in the
    // list, in file order.
    static const QRegularExpression keyLine(QStringLiteral("^([^=\\[]+)="));
    for (const QString& line : lines) {
        const auto m = keyLine.match(line);
        if (m.hasMatch())
            keys.append(m.captured(1).trimmed());
    }
    return keys;
}

QMap<QString, QByteArray> folderContent(const QString& dir)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info(file);
        const QString rel = QDir(dir).relativeFilePath(file);
        // Asked before isDir(), which follows links and would list a link to a folder as a folder.
        // The iterator does not enter linked folders, so a link to a parent cannot make it loop.
        if (info.isSymLink()) {
            all.insert(rel, "-> " + info.symLinkTarget().toUtf8());
        } else if (info.isDir()) {
            all.insert(rel + QLatin1Char('/'), QByteArray());
        } else {
            QFile f(file);
            all.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>"));
        }
    }
    return all;
}

QString fileStanding(const QString& file)
{
    struct stat st;
    // Any failure of lstat counts as nothing there, also a parent folder that may not be searched.
    // A link whose target is gone succeeds here and is still reported as a link.
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFileInfo(file).symLinkTarget();
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("directory");
    return S_ISREG(st.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

QString zeroDevice(const QString& dir)
{
    if (::geteuid() != 0)
        return QStringLiteral("/dev/zero");
    const QString node = QDir(dir).filePath(QStringLiteral("zero"));
    // Device 1, 5 is /dev/zero on Linux. The call fails when the name is taken, so a second call
    // with the same folder returns an empty string.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        return QString();
    return node;
}

void resetSharedState()
{
    clearSettingsRestartPending();
    CurveRecord::clear();
    {
        // Each lock has a block of its own and is released before the next block takes another, so
        // these blocks need no lock order.
        QWriteLocker l(&AlarmDbSavelock);
        AlarmInfoDbSaveQueue.clear();
    }
    {
        QWriteLocker l(&AlarmMaillock);
        AlarmInfoMailQueue.clear();
    }
    {
        QWriteLocker l(&AlarmDeskShowlock);
        AlarmInfoDeskShowQueue.clear();
    }
    {
        QWriteLocker l(&DevControlLock);
        DevControl.clear();
    }
    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.ComName.clear();
        Com_Set.DeviceComMode = 0;
    }
    {
        QWriteLocker l(&SysParam.lock);
        SysParam = _SYSPARAM();
    }
    {
        QWriteLocker l(&BatManagelock);
        BatManage = _BAT_MANAGE();
    }
    {
        QWriteLocker l(&controlLock);
        controlTime = 0;
    }
    {
        QWriteLocker l(&EmailConfigInfo.lock);
        EmailConfigInfo = EmailAlarmConfig();
    }
    {
        QWriteLocker l(&sms.lock);
        sms = _SMS();
    }
    {
        QWriteLocker l(&ScheduleLock);
        Sched = Schedule();
    }
    {
        QWriteLocker l(&SinglePhUPS.lock);
        for (auto& c : SinglePhUPS.analog)
            c = AnalogClass_float();
        for (auto& c : SinglePhUPS.status)
            c = DigitalClass();
        // As at the start: every status stale until a reply gives it.
        SinglePhUPS.resetStatus();
        for (auto& c : SinglePhUPS.rating)
            c = AnalogClass_float();
        for (auto& c : SinglePhUPS.info)
            c = AnalogClass_string();
        SinglePhUPS.comState = SinglePhUPS.lastComState = ComConnecting;
    }
    {
        QWriteLocker l(&ThreePhUPS.lock);
        // The status records are copied index by index from a new object, which restores whatever
        // its construction gives each of them.
        static const ThreePhaseUPSRTInfo fresh;
        for (int i = 0; i < ThreePhaseUPSRTInfo::AnalogCount; ++i)
            ThreePhUPS.analog[i] = AnalogClass_float();
        for (int i = 0; i < ThreePhaseUPSRTInfo::StatusCount; ++i)
            ThreePhUPS.status[i] = fresh.status[i];
        for (auto& c : ThreePhUPS.rating)
            c = AnalogClass_string();
        for (auto& c : ThreePhUPS.info)
            c = AnalogClass_string();
        ThreePhUPS.comState = ThreePhUPS.lastComState = ComConnecting;
    }
    resetPopup();
    EFault_flag = true;
}

static QString shutdownLogPath()
{
    const QString fromEnv = qEnvironmentVariable("VANTREL_SHUTDOWN_LOG");
    return fromEnv.isEmpty() ? QStringLiteral("/tmp/vantrel-shutdown-calls.log") : fromEnv;
}

int shutdownStandInCalls()
{
    QFile f(shutdownLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Calls are counted by newlines: three complete lines give 3, and a last line without its
    // newline is not counted.
    return QString::fromUtf8(f.readAll()).count(QLatin1Char('\n'));
}

void clearShutdownStandInCalls()
{
    QFile::remove(shutdownLogPath());
}

QString shutdownStandInDir()
{
    return QString::fromLocal8Bit(VANTREL_FAKEBIN_DIR);
}
