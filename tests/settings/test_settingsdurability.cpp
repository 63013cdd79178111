// The settings files against a kill at any point of a settings OK or an
// import, against a file-size limit at every byte of every writer of
// db/param.ini, against a FIFO, folder, link or device in param.ini's place,
// and against one damaged byte anywhere in an exported archive. The kills,
// limits and odd files are met by tools/settingswriter in a child process,
// so that a hang fails the row instead of the test.

#include "core/globalvar.h"
#include "core/inital.h"
#include "core/sqlhelper.h"
#include "settings/settingsarchive.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSettings>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString Tool = QStringLiteral(VANTREL_SETTINGSWRITER);

struct Run
{
    bool finished = false; // within the time allowed
    bool killed = false;
    QStringList lines;
};

Run runTool(const QStringList& args, int msecs = 20000)
{
    Run r;
    QProcess p;
    p.start(Tool, args);
    if (!p.waitForStarted())
        return r;
    r.finished = p.waitForFinished(msecs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

QString lastLine(const Run& r)
{
    return r.lines.isEmpty() ? QString() : r.lines.last();
}

// The loaded settings after start-up's recovery, as `state` prints them.
QStringList stateOf(const QString& appDir)
{
    return runTool({appDir, QStringLiteral("state")}).lines;
}

QStringList expectedState(const QString& which, int notes)
{
    const bool a = which == QLatin1String("A");
    return {a ? QStringLiteral("ComName /dev/ttyA") : QStringLiteral("ComName /dev/ttyB"),
            a ? QStringLiteral("MainFaileTime 11") : QStringLiteral("MainFaileTime 22"),
            a ? QStringLiteral("phones 111,112") : QStringLiteral("phones 221"),
            a ? QStringLiteral("addresses a@a.test") : QStringLiteral("addresses b@b.test,c@b.test"),
            QStringLiteral("notes %1").arg(notes)};
}

// The steps a run takes when nothing stops it.
QStringList stepsOf(const QStringList& args)
{
    QStringList steps;
    for (const QString& line : runTool(args).lines) {
        if (line.startsWith(QLatin1String("step ")))
            steps.append(line.section(QLatin1Char(' '), 2));
    }
    return steps;
}

} // namespace

class TestSettingsDurability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killAtEveryStep_data();
    void killAtEveryStep();
    void killAtRandomPoints_data();
    void killAtRandomPoints();
    void fileSizeLimitAtEveryByte_data();
    void fileSizeLimitAtEveryByte();
    void oddFileInParamIniPlace_data();
    void oddFileInParamIniPlace();
    void linkedParamIniExportsAndImportsWhole();
    void everyDamagedByteIsRefusedOrHarmless();

private:
    // A folder on state A, the kind every row starts from.
    QString freshFolderOnA();

    QTemporaryDir dir;
    QString archiveA;
    QString archiveB;
    int folders = 0;
};

QString TestSettingsDurability::freshFolderOnA()
{
    const QString app = dir.filePath(QStringLiteral("app%1").arg(++folders));
    QDir().mkpath(app);
    const Run r = runTool({app, QStringLiteral("commit"), QStringLiteral("A")});
    return lastLine(r) == QLatin1String("ok") ? app : QString();
}

void TestSettingsDurability::initTestCase()
{
    QVERIFY(dir.isValid());
    for (const QString& which : {QStringLiteral("A"), QStringLiteral("B")}) {
        const QString app = dir.filePath(QStringLiteral("source") + which);
        QDir().mkpath(app);
        QCOMPARE(lastLine(runTool({app, QStringLiteral("commit"), which})), QStringLiteral("ok"));
        const QString archive = dir.filePath(which + QStringLiteral(".zip"));
        QCOMPARE(lastLine(runTool({app, QStringLiteral("export"), archive})), QStringLiteral("ok"));
        (which == QLatin1String("A") ? archiveA : archiveB) = archive;
    }
}

// Bug: a kill between two renames left a file gone or param.ini old with both lists new.
void TestSettingsDurability::killAtEveryStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("notes");
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    for (const QString& command : {QStringLiteral("commit"), QStringLiteral("import")}) {
        const QString what = command == QLatin1String("commit") ? QStringLiteral("B") : archiveB;
        const QStringList steps = stepsOf({app, command, what});
        QVERIFY(steps.contains(QStringLiteral("commit marker")));
        const qsizetype marker = steps.indexOf(QStringLiteral("commit marker"));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const bool planned = i >= steps.indexOf(QStringLiteral("stage"));
            QTest::addRow("%s, killed after step %d (%s)", qPrintable(command), int(i + 1), qPrintable(steps.at(i)))
                << command << int(i + 1) << (i >= marker ? QStringLiteral("B") : QStringLiteral("A"))
                << (i < marker && planned ? 1 : 0);
        }
    }
}

void TestSettingsDurability::killAtEveryStep()
{
    QFETCH(QString, command);
    QFETCH(int, step);
    QFETCH(QString, expected);
    QFETCH(int, notes);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString what = command == QLatin1String("commit") ? QStringLiteral("B") : archiveB;
    const Run r = runTool({app, command, what, QString::number(step)});
    QVERIFY(r.finished);
    QVERIFY2(r.killed, qPrintable(r.lines.join(QLatin1Char('\n'))));
    QCOMPARE(stateOf(app), expectedState(expected, notes));
    // The next start after that is quiet and finds the same.
    QCOMPARE(stateOf(app), expectedState(expected, 0));
}

void TestSettingsDurability::killAtRandomPoints_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("settings OK") << QStringLiteral("loop-commit");
    QTest::newRow("import") << QStringLiteral("loop-import");
}

void TestSettingsDurability::killAtRandomPoints()
{
    QFETCH(QString, command);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int kill = 0; kill < 40; ++kill) {
        const QString app = freshFolderOnA();
        QVERIFY(!app.isEmpty());
        QProcess p;
        p.start(Tool, {app, command, archiveB, archiveA});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForReadyRead(20000));
        // A point somewhere in the first few changes.
        QTest::qWait(int(random.bounded(40)));
        p.kill();
        QVERIFY(p.waitForFinished(20000));
        const QStringList state = stateOf(app);
        const bool rolledBack = state.value(4) == QLatin1String("notes 1");
        const QStringList a = expectedState(QStringLiteral("A"), rolledBack ? 1 : 0);
        const QStringList b = expectedState(QStringLiteral("B"), rolledBack ? 1 : 0);
        QVERIFY2(state == a || state == b,
                 qPrintable(QStringLiteral("seed %1, kill %2:\n").arg(seed).arg(kill) + state.join(QLatin1Char('\n'))));
    }
}

// Bug: a write of param.ini cut by a file-size limit was reported as saved,
// and what a refused write left in the settings library came in later.
void TestSettingsDurability::fileSizeLimitAtEveryByte_data()
{
    QTest::addColumn<QString>("writer");
    for (const char* w :
         {"ok", "wizard", "firststart", "schedule", "control", "smstest", "emailtest", "estimator", "quality"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestSettingsDurability::fileSizeLimitAtEveryByte()
{
    QFETCH(QString, writer);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const Run r = runTool({app, QStringLiteral("fsize"), writer}, 250000);
    QVERIFY(r.finished);
    QVERIFY(r.lines.size() >= 3);
    QCOMPARE(r.lines.last(), QStringLiteral("later ok"));
    const QStringList limits = r.lines.mid(0, r.lines.size() - 1);
    QVERIFY(limits.last().section(QLatin1Char(' '), 2, 2) == QLatin1String("written"));
    for (qsizetype i = 0; i + 1 < limits.size(); ++i) {
        const QString line = limits.at(i);
        QCOMPARE(line.section(QLatin1Char(' '), 1, 1).toLongLong(), qint64(i));
        QVERIFY2(line.section(QLatin1Char(' '), 2, 3) == QLatin1String("refused unchanged"), qPrintable(line));
        // The reason is the real one.
        QVERIFY2(line.contains(QLatin1String("beyond the size")), qPrintable(line));
    }
    QVERIFY(QDir(app + QStringLiteral("/db")).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                .filter(QRegularExpression(QStringLiteral("^\\.")))
                .isEmpty());
}

// Bug: a FIFO as param.ini hung Settings -> OK and the import; export left it out.
void TestSettingsDurability::oddFileInParamIniPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected"); // "ok" or a part of the message
    const QStringList actions{QStringLiteral("ok"), QStringLiteral("import"), QStringLiteral("export"),
                              QStringLiteral("restore")};
    for (const QString& action : actions) {
        QTest::addRow("FIFO, %s", qPrintable(action)) << QStringLiteral("fifo") << action << QStringLiteral("a FIFO");
        QTest::addRow("folder, %s", qPrintable(action))
            << QStringLiteral("folder") << action
            << (action == QLatin1String("import") ? QStringLiteral("clashes") : QStringLiteral("a folder"));
        QTest::addRow("link to a device, %s", qPrintable(action))
            << QStringLiteral("device") << action
            << (action == QLatin1String("import") ? QStringLiteral("symbolic link") : QStringLiteral("a device"));
        // The README's supported case: written through, packed as the file;
        // only an import, which writes nothing through a link, refuses it.
        QTest::addRow("link to a file, %s", qPrintable(action))
            << QStringLiteral("link") << action
            << (action == QLatin1String("import") ? QStringLiteral("symbolic link") : QStringLiteral("ok"));
    }
}

void TestSettingsDurability::oddFileInParamIniPlace()
{
    QFETCH(QString, kind);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString ini = app + QStringLiteral("/db/param.ini");
    const QString outside = app + QStringLiteral("/elsewhere.ini");
    QVERIFY(QFile::rename(ini, outside));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(ini + QStringLiteral("/inner")));
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));
    else
        QVERIFY(QFile::link(outside, ini));
    QStringList args{app, action};
    if (action == QLatin1String("import"))
        args << archiveB;
    else if (action == QLatin1String("export"))
        args << dir.filePath(QStringLiteral("out%1.zip").arg(folders));
    // Nothing may block: a second is plenty for any of them.
    const Run r = runTool(args, 5000);
    QVERIFY2(r.finished, "the action hung");
    if (expected == QLatin1String("ok"))
        QCOMPARE(lastLine(r), expected);
    else
        QVERIFY2(lastLine(r).startsWith(QLatin1String("error")) && lastLine(r).contains(expected),
                 qPrintable(lastLine(r)));
    if (kind == QLatin1String("link") && action == QLatin1String("ok")) {
        // Written through the link into the file it names.
        QVERIFY(QFileInfo(ini).isSymLink());
        QSettings settings(outside, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("ComName")).toString(), QStringLiteral("/dev/ttyB"));
    }
}

// Bug: an export with param.ini a link held a symbolic-link entry that the import refused.
void TestSettingsDurability::linkedParamIniExportsAndImportsWhole()
{
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString ini = app + QStringLiteral("/db/param.ini");
    const QString outside = app + QStringLiteral("/kept/param.ini");
    QVERIFY(QDir().mkpath(app + QStringLiteral("/kept")));
    QVERIFY(QFile::rename(ini, outside));
    QVERIFY(QFile::link(outside, ini));
    const QString archive = dir.filePath(QStringLiteral("linked.zip"));
    QCOMPARE(lastLine(runTool({app, QStringLiteral("export"), archive})), QStringLiteral("ok"));

    const QString target = freshFolderOnA();
    QVERIFY(!target.isEmpty());
    QCOMPARE(lastLine(runTool({target, QStringLiteral("commit"), QStringLiteral("B")})), QStringLiteral("ok"));
    QCOMPARE(lastLine(runTool({target, QStringLiteral("import"), archive})), QStringLiteral("ok"));
    QCOMPARE(stateOf(target), expectedState(QStringLiteral("A"), 0));
    QFile in(target + QStringLiteral("/db/param.ini"));
    QFile original(outside);
    QVERIFY(in.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), original.readAll());
    QCOMPARE(in.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Bug: one damaged byte in a central-directory name imported qaram.ini, or param/ini.
void TestSettingsDurability::everyDamagedByteIsRefusedOrHarmless()
{
    QFile f(archiveB);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();

    // What the whole archive gives, file by file.
    auto importInto = [](const QString& archive, const QString& app, ArchiveResult* r) {
        QDir().mkpath(app + QStringLiteral("/db"));
        *r = importSettings(archive, app + QStringLiteral("/db"), ImportQuestions());
        QMap<QString, QByteArray> files;
        QDirIterator it(app + QStringLiteral("/db"), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            files.insert(file.mid(app.size()), in.readAll());
        }
        return files;
    };
    ArchiveResult r;
    const QMap<QString, QByteArray> good = importInto(archiveB, dir.filePath(QStringLiteral("whole")), &r);
    QVERIFY(r.ok);
    QCOMPARE(good.size(), 3);

    const QString damaged = dir.filePath(QStringLiteral("damaged.zip"));
    int accepted = 0;
    for (qsizetype at = 0; at < whole.size(); ++at) {
        QByteArray bytes = whole;
        bytes[at] = char(bytes.at(at) ^ (at % 2 ? 0x01 : 0xff));
        QFile::remove(damaged);
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        const QString app = dir.filePath(QStringLiteral("damage%1").arg(at));
        const QMap<QString, QByteArray> files = importInto(damaged, app, &r);
        if (r.ok) {
            ++accepted;
            QVERIFY2(files == good, qPrintable(QStringLiteral("byte %1").arg(at)));
        } else {
            QVERIFY2(files.isEmpty(), qPrintable(QStringLiteral("byte %1").arg(at)));
        }
        QDir(app).removeRecursively();
    }
    QVERIFY(accepted < whole.size());
}

QTEST_GUILESS_MAIN(TestSettingsDurability)
#include "test_settingsdurability.moc"
