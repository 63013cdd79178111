// The settings files against a kill at any point of a settings OK, an
// import or a restore of the defaults (also where the system refuses hard
// links), against a damaged transaction folder, against a lock that cannot
// be taken, against the folders that an earlier
// version left when it was killed, against a file-size limit at every byte of every writer of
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
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString Tool = QStringLiteral(VANTREL_SETTINGSWRITER);

// The temporary folder of every run of the tool, inside the test's own: a
// run killed in an import leaves its scratch folder there, not in /tmp.
QString toolTemp;

void startTool(QProcess& p, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), toolTemp);
    p.setProcessEnvironment(env);
    p.start(Tool, args);
}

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
    startTool(p, args);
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

// The tool's options that make the system refuse hard links (and unnamed
// files, which need one to be named), as FAT, many network shares and
// protected hard links do.
QStringList withoutHardLinks(bool refused, const QStringList& args)
{
    return refused ? QStringList{QStringLiteral("--no-hard-links")} + args : args;
}

// The loaded settings after start-up's recovery, as `state` prints them.
QStringList stateOf(const QString& appDir, bool noHardLinks = false)
{
    return runTool(withoutHardLinks(noHardLinks, {appDir, QStringLiteral("state")})).lines;
}

// Every file below db/ by its name, with its content, or the target of a
// symbolic link.
QMap<QString, QByteArray> filesOf(const QString& appDir)
{
    QMap<QString, QByteArray> files;
    const QString db = appDir + QStringLiteral("/db");
    QDirIterator it(db, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info(file);
        QFile in(file);
        files.insert(file.mid(db.size()), info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
                                          : info.isFile() && in.open(QIODevice::ReadOnly) ? in.readAll()
                                                                                          : QByteArray("(other)"));
    }
    return files;
}

// What the defaults load as, filled in by initTestCase().
QStringList defaults;

// The state of `which` for param.ini, sms.db and smtp.db together ("A",
// "B", "D" the defaults), or one letter for each of the three ("ABD").
QStringList expectedState(const QString& which, int notes)
{
    const QString w = which.size() == 1 ? which.repeated(3) : which;
    auto pick = [&](int file, int line, const QString& a, const QString& b) {
        const QChar c = w.at(file);
        return c == QLatin1Char('A') ? a : c == QLatin1Char('B') ? b : defaults.value(line);
    };
    return {pick(0, 0, QStringLiteral("ComName /dev/ttyA"), QStringLiteral("ComName /dev/ttyB")),
            pick(0, 1, QStringLiteral("MainFaileTime 11"), QStringLiteral("MainFaileTime 22")),
            pick(1, 2, QStringLiteral("phones 111,112"), QStringLiteral("phones 221")),
            pick(2, 3, QStringLiteral("addresses a@a.test"), QStringLiteral("addresses b@b.test,c@b.test")),
            QStringLiteral("notes %1").arg(notes)};
}

QStringList argsOf(const QString& app, const QString& command, const QString& what)
{
    QStringList args{app, command};
    if (!what.isEmpty())
        args << what;
    return args;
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
    void secondStartLeavesARunningChangeAlone_data();
    void secondStartLeavesARunningChangeAlone();
    void damagedFolderIsRolledBack_data();
    void damagedFolderIsRolledBack();
    void wayBackIsFinished_data();
    void wayBackIsFinished();
    void failedRenamePutsTheOldFilesBack_data();
    void failedRenamePutsTheOldFilesBack();
    void noLockNoChange_data();
    void noLockNoChange();
    void restoreWithALinkedFileChangesNothing_data();
    void restoreWithALinkedFileChangesNothing();
    void earlierFoldersAreRepaired_data();
    void earlierFoldersAreRepaired();
    void fileSizeLimitAtEveryByte_data();
    void fileSizeLimitAtEveryByte();
    void oddFileInParamIniPlace_data();
    void oddFileInParamIniPlace();
    void linkedParamIniExportsAndImportsWhole();
    void everyDamagedByteIsRefusedOrHarmless();

private:
    // A folder on state A, the kind every row starts from, in `base` (the
    // test's own temporary folder by default).
    QString freshFolderOnA(const QString& base = QString());

    QTemporaryDir dir;
    QString archiveA;
    QString archiveB;
    int folders = 0;
};

QString TestSettingsDurability::freshFolderOnA(const QString& base)
{
    const QString app = (base.isEmpty() ? dir.path() : base) + QStringLiteral("/app%1").arg(++folders);
    QDir().mkpath(app);
    const Run r = runTool({app, QStringLiteral("commit"), QStringLiteral("A")});
    return lastLine(r) == QLatin1String("ok") ? app : QString();
}

void TestSettingsDurability::initTestCase()
{
    QVERIFY(dir.isValid());
    // Bug: every run left the scratch folders of killed imports in /tmp.
    toolTemp = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(toolTemp));
    const QString empty = dir.filePath(QStringLiteral("defaults"));
    QDir().mkpath(empty);
    defaults = stateOf(empty);
    QCOMPARE(defaults.size(), 5);
    QVERIFY(defaults.at(0) != QLatin1String("ComName /dev/ttyA"));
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
// Bug: where hard links were refused, a kill while the old files were
// copied left a cut copy that the next start put in param.ini's place.
void TestSettingsDurability::killAtEveryStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("noHardLinks");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("notes");
    // Bug: a kill in the middle of a restore of the defaults left old files beside defaults.
    for (const QString& command : {QStringLiteral("commit"), QStringLiteral("import"), QStringLiteral("restore")})
        for (const bool noHardLinks : {false, true}) {
            const QString app = freshFolderOnA();
            QVERIFY(!app.isEmpty());
            const QString what = command == QLatin1String("commit")   ? QStringLiteral("B")
                                 : command == QLatin1String("import") ? archiveB
                                                                      : QString();
            const QString after = command == QLatin1String("restore") ? QStringLiteral("D") : QStringLiteral("B");
            const QStringList steps = stepsOf(withoutHardLinks(noHardLinks, argsOf(app, command, what)));
            QVERIFY(steps.contains(QStringLiteral("commit marker")));
            QCOMPARE(steps.contains(QStringLiteral("copy opened")), noHardLinks);
            const qsizetype marker = steps.indexOf(QStringLiteral("commit marker"));
            qsizetype firstStage = 0;
            while (firstStage < steps.size() && !steps.at(firstStage).startsWith(QLatin1String("stage")))
                ++firstStage;
            QVERIFY(firstStage < marker);
            for (qsizetype i = 0; i < steps.size(); ++i) {
                QTest::addRow("%s%s, killed after step %d (%s)", qPrintable(command),
                              noHardLinks ? ", hard links refused" : "", int(i + 1), qPrintable(steps.at(i)))
                    << command << noHardLinks << int(i + 1) << (i >= marker ? after : QStringLiteral("A"))
                    << (i < marker && i >= firstStage ? 1 : 0);
            }
        }
}

void TestSettingsDurability::killAtEveryStep()
{
    QFETCH(QString, command);
    QFETCH(bool, noHardLinks);
    QFETCH(int, step);
    QFETCH(QString, expected);
    QFETCH(int, notes);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString what = command == QLatin1String("commit") ? QStringLiteral("B")
                         : command == QLatin1String("import") ? archiveB
                                                               : QString();
    const Run r = runTool(withoutHardLinks(noHardLinks, argsOf(app, command, what) << QString::number(step)));
    QVERIFY(r.finished);
    QVERIFY2(r.killed, qPrintable(r.lines.join(QLatin1Char('\n'))));
    QCOMPARE(stateOf(app, noHardLinks), expectedState(expected, notes));
    // The next start after that is quiet and finds the same.
    QCOMPARE(stateOf(app, noHardLinks), expectedState(expected, 0));
    // None of them empty.
    for (const QString& name : {QStringLiteral("param.ini"), QStringLiteral("sms.db"), QStringLiteral("smtp.db")}) {
        const QFileInfo file(app + QStringLiteral("/db/") + name);
        QVERIFY2(expected == QLatin1String("D") || (file.isFile() && file.size() > 0), qPrintable(name));
    }
}

void TestSettingsDurability::killAtRandomPoints_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("noHardLinks");
    for (const bool noHardLinks : {false, true}) {
        const char* refused = noHardLinks ? ", hard links refused" : "";
        QTest::addRow("settings OK%s", refused) << QStringLiteral("loop-commit") << noHardLinks;
        QTest::addRow("import%s", refused) << QStringLiteral("loop-import") << noHardLinks;
        QTest::addRow("restore defaults%s", refused) << QStringLiteral("loop-restore") << noHardLinks;
    }
}

void TestSettingsDurability::killAtRandomPoints()
{
    QFETCH(QString, command);
    QFETCH(bool, noHardLinks);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int kill = 0; kill < 40; ++kill) {
        const QString app = freshFolderOnA();
        QVERIFY(!app.isEmpty());
        QProcess p;
        startTool(p, withoutHardLinks(noHardLinks, {app, command, archiveB, archiveA}));
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForReadyRead(20000));
        // A point somewhere in the first few changes.
        QTest::qWait(int(random.bounded(40)));
        p.kill();
        QVERIFY(p.waitForFinished(20000));
        const QStringList state = stateOf(app, noHardLinks);
        const bool rolledBack = state.value(4) == QLatin1String("notes 1");
        const QStringList a = expectedState(QStringLiteral("A"), rolledBack ? 1 : 0);
        const QStringList b = expectedState(command == QLatin1String("loop-restore") ? QStringLiteral("D")
                                                                                     : QStringLiteral("B"),
                                            rolledBack ? 1 : 0);
        QVERIFY2(state == a || state == b,
                 qPrintable(QStringLiteral("seed %1, kill %2:\n").arg(seed).arg(kill) + state.join(QLatin1Char('\n'))));
    }
}

// Bug: a second start (which runs start-up's recovery before it finds the
// first instance) took a change that the running program had under way
// for one a kill left, and finished or undid it under its feet.
void TestSettingsDurability::secondStartLeavesARunningChangeAlone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("step"); // held after the first step of this name
    QTest::newRow("OK, before its marker") << "commit" << "keep old";
    QTest::newRow("OK, after its marker") << "commit" << "replace";
    QTest::newRow("import, after its marker") << "import" << "replace";
    QTest::newRow("restore, before its marker") << "restore" << "stage removal";
    QTest::newRow("restore, after its marker") << "restore" << "remove";
}

void TestSettingsDurability::secondStartLeavesARunningChangeAlone()
{
    QFETCH(QString, command);
    QFETCH(QString, step);
    const QString what = command == QLatin1String("commit") ? QStringLiteral("B")
                         : command == QLatin1String("import") ? archiveB
                                                               : QString();
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const qsizetype at = stepsOf(argsOf(freshFolderOnA(), command, what)).indexOf(step);
    QVERIFY(at >= 0);

    QProcess holder;
    startTool(holder, argsOf(app, command, what) << QStringLiteral("hold %1").arg(at + 1));
    QVERIFY(holder.waitForStarted());
    QByteArray said;
    while (!said.contains("held\n") && holder.waitForReadyRead(20000))
        said += holder.readAllStandardOutput();
    QVERIFY2(said.contains("held\n"), said.constData());
    // What the second start loads is the first one's business; it undoes
    // nothing and finishes nothing.
    QCOMPARE(stateOf(app).value(4), QStringLiteral("notes 0"));
    holder.write("\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(20000));
    said += holder.readAllStandardOutput();
    QVERIFY2(said.endsWith("ok\n"), said.constData());
    QCOMPARE(stateOf(app), expectedState(command == QLatin1String("restore") ? QStringLiteral("D")
                                                                             : QStringLiteral("B"),
                                         0));
}

// Bug: the next start renamed whatever stood at a staged name (a FIFO, a
// cut file) into a settings file's place. Each row holds an OK of B after
// the n-th step of a name, kills it there, and damages the folder: a FIFO,
// half of the file or nothing at the staged name of a file (0 sms.db,
// 1 smtp.db, 2 param.ini), and a marker put at "commit" (as the commit
// writes it, empty, or foreign). The next start leaves every file as it
// was before the OK, with one note that says why, a note in the trace and
// never a row of the UPS's traffic.
// Bug: a recovery's note stood in the UART trace as "Receive", as if the UPS had said it.
void TestSettingsDurability::damagedFolderIsRolledBack_data()
{
    QTest::addColumn<QString>("step"); // killed after the n-th step of this name
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("noHardLinks");
    QTest::addColumn<int>("staged");
    QTest::addColumn<QString>("damage"); // fifo, cut, missing or none
    QTest::addColumn<QString>("marker"); // left, commit, empty or foreign
    QTest::addColumn<QString>("said");
    QTest::newRow("FIFO at param.ini's new copy")
        << "commit marker" << 1 << false << 2 << "fifo" << "left" << "a FIFO";
    QTest::newRow("param.ini's new copy cut") << "commit marker" << 1 << false << 2 << "cut" << "left" << "cut short";
    QTest::newRow("sms.db's new copy cut") << "commit marker" << 1 << false << 0 << "cut" << "left" << "cut short";
    QTest::newRow("param.ini's new copy cut, sms.db replaced")
        << "replace" << 1 << false << 2 << "cut" << "left" << "cut short";
    QTest::newRow("FIFO at param.ini's new copy, both lists replaced")
        << "replace" << 2 << false << 2 << "fifo" << "left" << "a FIFO";
    // Bug: a marker over a plan whose sizes were never recorded (a kill in
    // the first staged copies, then damage) rolled a cut copy in: sms.db or
    // smtp.db at half its size, its list empty, and no note.
    QTest::newRow("empty marker over a plan without sizes, sms.db's copy cut")
        << "staged" << 1 << true << 0 << "cut" << "empty" << "cut off before it was complete";
    QTest::newRow("empty marker over a plan without sizes, smtp.db's copy cut")
        << "staged" << 2 << true << 1 << "cut" << "empty" << "cut off before it was complete";
    QTest::newRow("marker over a plan without sizes, sms.db's copy cut")
        << "staged" << 1 << true << 0 << "cut" << "commit" << "size of the new copy of sms.db was never recorded";
    QTest::newRow("marker over a plan without sizes, smtp.db's copy cut")
        << "staged" << 2 << true << 1 << "cut" << "commit" << "size of the new copy of sms.db was never recorded";
    // Bug: a staged copy gone was passed by, and the others rolled forward.
    for (const bool noHardLinks : {false, true}) {
        const char* refused = noHardLinks ? ", hard links refused" : "";
        QTest::addRow("sms.db's new copy missing%s", refused)
            << "commit marker" << 1 << noHardLinks << 0 << "missing" << "left" << "new copy of sms.db was missing";
        QTest::addRow("smtp.db's new copy missing, sms.db replaced%s", refused)
            << "replace" << 1 << noHardLinks << 1 << "missing" << "left" << "new copy of smtp.db was missing";
    }
    QTest::newRow("foreign marker over a whole folder")
        << "commit marker" << 1 << false << 0 << "none" << "foreign" << "cut off before it was complete";
}

void TestSettingsDurability::damagedFolderIsRolledBack()
{
    QFETCH(QString, step);
    QFETCH(int, nth);
    QFETCH(bool, noHardLinks);
    QFETCH(int, staged);
    QFETCH(QString, damage);
    QFETCH(QString, marker);
    QFETCH(QString, said);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QStringList okOfB{app, QStringLiteral("commit"), QStringLiteral("B")};
    const QStringList steps =
        stepsOf(withoutHardLinks(noHardLinks, {freshFolderOnA(), QStringLiteral("commit"), QStringLiteral("B")}));
    qsizetype at = steps.indexOf(step);
    for (int more = 1; more < nth && at >= 0; ++more)
        at = steps.indexOf(step, at + 1);
    QVERIFY(at >= 0);
    const Run r = runTool(withoutHardLinks(noHardLinks, okOfB) << QString::number(at + 1));
    QVERIFY(r.finished && r.killed);
    const QStringList folders =
        QDir(app + QStringLiteral("/db")).entryList({QStringLiteral(".settings-txn-*")}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(folders.size(), 1);
    const QString folder = app + QStringLiteral("/db/") + folders.first();
    const QString copy = folder + QStringLiteral("/n%1").arg(staged);
    if (damage != QLatin1String("none")) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        QVERIFY(QFile::remove(copy));
        if (damage == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(copy).constData(), 0600), 0);
        } else if (damage == QLatin1String("cut")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(whole.left(whole.size() / 2)), whole.size() / 2);
            file.close();
        }
    }
    if (marker != QLatin1String("left")) {
        const QString at = folder + QStringLiteral("/commit");
        QFile::remove(at);
        QFile file(at);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray content = marker == QLatin1String("commit")    ? QByteArray("commit\n")
                                   : marker == QLatin1String("foreign") ? QByteArray("commit?\n")
                                                                        : QByteArray();
        QCOMPARE(file.write(content), content.size());
        file.close();
    }
    // Nothing may block on the FIFO.
    const Run recovery = runTool({app, QStringLiteral("recover")}, 10000);
    QVERIFY(recovery.finished);
    QCOMPARE(recovery.lines.size(), 2);
    const QStringList notes = recovery.lines.filter(QRegularExpression(QStringLiteral("^note ")));
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(said), qPrintable(notes.first()));
    // The trace holds it as the program's own note.
    QCOMPARE(recovery.lines.filter(QRegularExpression(QStringLiteral("^trace "))),
             QStringList{QStringLiteral("trace Note ") + notes.first().mid(5)});
    // Every file as it was before the OK, and nothing left of the change.
    QCOMPARE(stateOf(app, noHardLinks), expectedState(QStringLiteral("A"), 0));
}

// A rename that fails after the marker sends the commit back: it says how
// many files it replaced, then puts their old copies back. Each row is an
// OK of B killed after both lists were replaced, with the way back as far
// as the row says.
void TestSettingsDurability::wayBackIsFinished_data()
{
    QTest::addColumn<bool>("noHardLinks");
    QTest::addColumn<bool>("smtpPutBack");
    for (const bool noHardLinks : {false, true}) {
        const char* refused = noHardLinks ? ", hard links refused" : "";
        QTest::addRow("way back begun%s", refused) << noHardLinks << false;
        QTest::addRow("smtp.db put back%s", refused) << noHardLinks << true;
    }
}

void TestSettingsDurability::wayBackIsFinished()
{
    QFETCH(bool, noHardLinks);
    QFETCH(bool, smtpPutBack);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QStringList okOfB{app, QStringLiteral("commit"), QStringLiteral("B")};
    const QStringList steps =
        stepsOf(withoutHardLinks(noHardLinks, {freshFolderOnA(), QStringLiteral("commit"), QStringLiteral("B")}));
    const qsizetype second = steps.indexOf(QStringLiteral("replace"), steps.indexOf(QStringLiteral("replace")) + 1);
    QVERIFY(second > 0);
    const Run r = runTool(withoutHardLinks(noHardLinks, okOfB) << QString::number(second + 1));
    QVERIFY(r.finished && r.killed);
    const QString db = app + QStringLiteral("/db/");
    const QStringList folders = QDir(db).entryList({QStringLiteral(".settings-txn-*")}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(folders.size(), 1);
    const QString folder = db + folders.first();
    QFile back(folder + QStringLiteral("/back"));
    QVERIFY(back.open(QIODevice::WriteOnly));
    QCOMPARE(back.write("2\n"), qint64(2));
    back.close();
    // As the way back does it: its old copy renamed over the new one.
    if (smtpPutBack)
        QCOMPARE(std::rename(QFile::encodeName(folder + QStringLiteral("/b1")).constData(),
                             QFile::encodeName(db + QStringLiteral("smtp.db")).constData()),
                 0);
    QCOMPARE(stateOf(app, noHardLinks), expectedState(QStringLiteral("A"), 1));
    QCOMPARE(stateOf(app, noHardLinks), expectedState(QStringLiteral("A"), 0));
}

// A rename that fails after the marker (here param.ini became a folder
// meanwhile) puts back the lists already replaced, from their old copies.
void TestSettingsDurability::failedRenamePutsTheOldFilesBack_data()
{
    QTest::addColumn<bool>("noHardLinks");
    QTest::newRow("hard links") << false;
    QTest::newRow("hard links refused") << true;
}

void TestSettingsDurability::failedRenamePutsTheOldFilesBack()
{
    QFETCH(bool, noHardLinks);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QStringList okOfB{app, QStringLiteral("commit"), QStringLiteral("B")};
    const qsizetype marker =
        stepsOf(withoutHardLinks(noHardLinks, {freshFolderOnA(), QStringLiteral("commit"), QStringLiteral("B")}))
            .indexOf(QStringLiteral("commit marker"));
    QVERIFY(marker > 0);
    QProcess holder;
    startTool(holder, withoutHardLinks(noHardLinks, okOfB) << QStringLiteral("hold %1").arg(marker + 1));
    QVERIFY(holder.waitForStarted());
    QByteArray said;
    while (!said.contains("held\n") && holder.waitForReadyRead(20000))
        said += holder.readAllStandardOutput();
    QVERIFY2(said.contains("held\n"), said.constData());
    const QString ini = app + QStringLiteral("/db/param.ini");
    const QString aside = app + QStringLiteral("/param.ini.aside");
    QVERIFY(QFile::rename(ini, aside));
    QVERIFY(QDir().mkpath(ini + QStringLiteral("/inside")));
    holder.write("\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(20000));
    said += holder.readAllStandardOutput();
    QVERIFY2(said.contains("\nerror "), said.constData());
    QVERIFY(QDir(ini).removeRecursively());
    QVERIFY(QFile::rename(aside, ini));
    QCOMPARE(stateOf(app, noHardLinks), expectedState(QStringLiteral("A"), 0));
}

// Bug: a change ran without db/'s lock when the lock could not be taken,
// so a second start's recovery could undo it under its feet.
void TestSettingsDurability::noLockNoChange_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("settings OK") << "commit";
    QTest::newRow("import") << "import";
    QTest::newRow("restore defaults") << "restore";
}

void TestSettingsDurability::noLockNoChange()
{
    QFETCH(QString, command);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString what = command == QLatin1String("commit")   ? QStringLiteral("B")
                         : command == QLatin1String("import") ? archiveB
                                                              : QString();
    const QMap<QString, QByteArray> before = filesOf(app);
    const Run r = runTool(QStringList{QStringLiteral("--no-locks")} + argsOf(app, command, what));
    QVERIFY(r.finished);
    QVERIFY2(lastLine(r).startsWith(QLatin1String("error ")) && lastLine(r).contains(QLatin1String("locked")),
             qPrintable(lastLine(r)));
    // The reason the system gave.
    QVERIFY2(lastLine(r).contains(QString::fromLocal8Bit(std::strerror(ENOLCK))), qPrintable(lastLine(r)));
    QCOMPARE(filesOf(app), before);
    QCOMPARE(stateOf(app), expectedState(QStringLiteral("A"), 0));
}

// Bug: restore defaults with param.ini a link deleted the lists, kept the
// old param.ini and said it was done.
void TestSettingsDurability::restoreWithALinkedFileChangesNothing_data()
{
    QTest::addColumn<QString>("linked");
    QTest::newRow("param.ini") << "param.ini";
    QTest::newRow("sms.db") << "sms.db";
    QTest::newRow("smtp.db") << "smtp.db";
}

void TestSettingsDurability::restoreWithALinkedFileChangesNothing()
{
    QFETCH(QString, linked);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString file = app + QStringLiteral("/db/") + linked;
    const QString outside = app + QStringLiteral("/kept-") + linked;
    QVERIFY(QFile::rename(file, outside));
    QVERIFY(QFile::link(outside, file));
    const QMap<QString, QByteArray> before = filesOf(app);
    QFile kept(outside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray keptBefore = kept.readAll();
    kept.close();

    const Run r = runTool({app, QStringLiteral("restore")});
    QVERIFY(r.finished);
    QVERIFY2(lastLine(r).startsWith(QLatin1String("error ")) && lastLine(r).contains(QLatin1String("symbolic link")),
             qPrintable(lastLine(r)));
    // The message names the link once.
    QCOMPARE(lastLine(r).count(file), 1);
    QCOMPARE(filesOf(app), before);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), keptBefore);
    QCOMPARE(stateOf(app), expectedState(QStringLiteral("A"), 0));
}

// Bug: a kill of an earlier version left a settings file gone, its only copy
// in db/.commit-* or db/.import-old-*, and no start put it back. Each row is
// the folder as that version's renames left it at one step from A to B:
// "rm NAME" removes db/NAME, "db NAME W" puts W's NAME in db/, and
// "put PATH W NAME" puts W's NAME at db/PATH.
void TestSettingsDurability::earlierFoldersAreRepaired_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("expected"); // param.ini, sms.db, smtp.db: A, B or D
    QTest::addColumn<int>("notes");

    // An OK: both lists copied into the folder, then each old one moved
    // aside just before its copy comes in, param.ini written last.
    const QStringList copies{"put .commit-q1/sms.db B sms.db", "put .commit-q1/smtp.db B smtp.db"};
    const QStringList smsAside = copies + QStringList{"put .commit-q1/sms.db.old A sms.db", "rm sms.db"};
    const QStringList smsIn = QStringList{"put .commit-q1/smtp.db B smtp.db", "put .commit-q1/sms.db.old A sms.db",
                                          "db sms.db B"};
    const QStringList smtpAside = QStringList{"put .commit-q1/sms.db.old A sms.db", "db sms.db B",
                                              "put .commit-q1/smtp.db.old A smtp.db", "rm smtp.db"};
    const QStringList smtpIn = QStringList{"put .commit-q1/sms.db.old A sms.db", "db sms.db B",
                                           "put .commit-q1/smtp.db.old A smtp.db", "db smtp.db B"};
    QTest::newRow("OK, lists copied") << copies << "AAA" << 0;
    QTest::newRow("OK, sms.db moved aside") << smsAside << "AAA" << 1;
    QTest::newRow("OK, sms.db replaced") << smsIn << "ABA" << 0;
    QTest::newRow("OK, smtp.db moved aside") << smtpAside << "ABA" << 1;
    QTest::newRow("OK, smtp.db replaced") << smtpIn << "ABB" << 0;
    QTest::newRow("OK, param.ini written") << (smtpIn + QStringList{"db param.ini B"}) << "BBB" << 0;
    // A list that did not exist before has no old copy: its new one is not taken.
    QTest::newRow("OK, sms.db new, copy not yet in")
        << QStringList{"put .commit-q1/sms.db B sms.db", "rm sms.db"} << "ADA" << 0;

    // An import: the archive's files unpacked into one folder, then, in the
    // archive's order, each old one moved aside under its number just
    // before the archive's comes in.
    const QStringList unpacked{"put .import-s1/param.ini B param.ini", "put .import-s1/sms.db B sms.db",
                               "put .import-s1/smtp.db B smtp.db"};
    QTest::newRow("import, unpacked") << unpacked << "AAA" << 0;
    QTest::newRow("import, param.ini moved aside")
        << (unpacked + QStringList{"put .import-old-o1/0 A param.ini", "rm param.ini"}) << "AAA" << 1;
    const QStringList paramIn{"put .import-s1/sms.db B sms.db", "put .import-s1/smtp.db B smtp.db",
                              "put .import-old-o1/0 A param.ini", "db param.ini B"};
    QTest::newRow("import, param.ini replaced") << paramIn << "BAA" << 0;
    QTest::newRow("import, sms.db moved aside")
        << (paramIn + QStringList{"put .import-old-o1/1 A sms.db", "rm sms.db"}) << "BAA" << 1;
    const QStringList smsImported{"put .import-s1/smtp.db B smtp.db", "put .import-old-o1/0 A param.ini",
                                  "db param.ini B", "put .import-old-o1/1 A sms.db", "db sms.db B"};
    QTest::newRow("import, sms.db replaced") << smsImported << "BBA" << 0;
    QTest::newRow("import, smtp.db moved aside")
        << (smsImported + QStringList{"put .import-old-o1/2 A smtp.db", "rm smtp.db"}) << "BBA" << 1;
    QTest::newRow("import, smtp.db replaced")
        << QStringList{"put .import-old-o1/0 A param.ini", "db param.ini B", "put .import-old-o1/1 A sms.db",
                       "db sms.db B", "put .import-old-o1/2 A smtp.db", "db smtp.db B"}
        << "BBB" << 0;
    // Two folders of two kills, two files put back: one row for the trace.
    QTest::newRow("an OK's and an import's folder")
        << (smsAside + QStringList{"put .import-old-o1/0 A param.ini", "rm param.ini"}) << "AAA" << 1;
}

void TestSettingsDurability::earlierFoldersAreRepaired()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, expected);
    QFETCH(int, notes);
    const QString app = freshFolderOnA();
    QVERIFY(!app.isEmpty());
    const QString db = app + QStringLiteral("/db/");
    auto source = [this](const QString& which, const QString& name) {
        return dir.filePath(QStringLiteral("source") + which + QStringLiteral("/db/") + name);
    };
    for (const QString& op : layout) {
        const QStringList f = op.split(QLatin1Char(' '));
        if (f.at(0) == QLatin1String("rm")) {
            QVERIFY2(QFile::remove(db + f.at(1)), qPrintable(op));
        } else if (f.at(0) == QLatin1String("db")) {
            QFile::remove(db + f.at(1));
            QVERIFY2(QFile::copy(source(f.at(2), f.at(1)), db + f.at(1)), qPrintable(op));
        } else {
            const QString to = db + f.at(1);
            QVERIFY(QDir().mkpath(QFileInfo(to).absolutePath()));
            QVERIFY2(QFile::copy(source(f.at(2), f.at(3)), to), qPrintable(op));
        }
    }
    QCOMPARE(stateOf(app), expectedState(expected, notes));
    // No folder left, and the next start finds the same without a word.
    QCOMPARE(stateOf(app), expectedState(expected, 0));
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
    // Thousands of writes, each flushed to the disk three times: on a memory
    // file system a flush costs nothing and the size limit cuts a write the
    // same way (a minute a writer on a disk, a second there).
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    QTemporaryDir fast(memory.isDir() && memory.isWritable()
                           ? QStringLiteral("/dev/shm/settingsdurability-XXXXXX")
                           : dir.filePath(QStringLiteral("fsize-XXXXXX")));
    QVERIFY(fast.isValid());
    const QString app = freshFolderOnA(fast.path());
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
        QTest::addRow("folder, %s", qPrintable(action)) << QStringLiteral("folder") << action << QStringLiteral("a folder");
        QTest::addRow("link to a device, %s", qPrintable(action))
            << QStringLiteral("device") << action << QStringLiteral("a device");
        // The README's supported case: written through, packed as the file;
        // an import and a restore, which replace or remove nothing through
        // a link, refuse it.
        // Bug: a restore deleted the lists and kept a linked param.ini, and said it was done.
        const bool replaces = action == QLatin1String("import") || action == QLatin1String("restore");
        QTest::addRow("link to a file, %s", qPrintable(action))
            << QStringLiteral("link") << action << (replaces ? QStringLiteral("symbolic link") : QStringLiteral("ok"));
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
    // The result may run over several lines.
    qsizetype at = r.lines.size() - 1;
    while (at > 0 && !r.lines.at(at).startsWith(QLatin1String("error ")) && r.lines.at(at) != QLatin1String("ok"))
        --at;
    const QString answer = r.lines.mid(at).join(QLatin1Char('\n'));
    const QStringList problems = runTool({app, QStringLiteral("problems")}).lines;
    if (expected == QLatin1String("ok")) {
        QCOMPARE(answer, expected);
        QVERIFY(problems.isEmpty());
    } else {
        QVERIFY2(answer.startsWith(QLatin1String("error")) && answer.contains(expected), qPrintable(answer));
    }
    if (kind != QLatin1String("link")) {
        // Bug: each path had its own words for it, and start-up said nothing.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(answer.contains(problems.first().mid(8)), qPrintable(answer + QLatin1Char('\n') + problems.first()));
    }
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
