#include "core/StructOrClassDefine.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"
#include "power/schedulestate.h"
#include "settings/gojobzip.h"
#include "settings/settingsarchive.h"
#include "settings/widgets/archiveactions.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

struct Entry
{
    QString name;
    QByteArray data;
    bool symlink = false;
};
Q_DECLARE_METATYPE(Entry)

namespace {

// Writes a zip archive of `entries`, as another program might.
bool makeZip(const QString& file, const QList<Entry>& entries)
{
    QuaZip zip(file);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry& e : entries) {
        QuaZipNewInfo info(e.name);
        if (e.symlink)
            info.externalAttr = quint32(0120777) << 16;
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
            return false;
        out.write(e.data);
        out.close();
        if (out.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// Name -> content of every entry of an archive.
QMap<QString, QByteArray> readZip(const QString& file)
{
    QMap<QString, QByteArray> entries;
    QuaZip zip(file);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile in(&zip);
        in.open(QIODevice::ReadOnly);
        entries.insert(zip.getCurrentFileName(), in.readAll());
        in.close();
    }
    return entries;
}

QStringList zipNames(const QString& file)
{
    QuaZip zip(file);
    zip.open(QuaZip::mdUnzip);
    return zip.getFileNameList();
}

void writeFile(const QString& file, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

QByteArray controlDb(const QList<QPair<int, int>>& commands)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("control.db"));
    Sql::withDatabase(QStringLiteral("test_control"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table control(cmd int, param int)"));
        for (const auto& c : commands) {
            q.prepare(QStringLiteral("insert into control values(?,?)"));
            q.addBindValue(c.first);
            q.addBindValue(c.second);
            q.exec();
        }
        return true;
    });
    return readFile(file);
}

// Answers every box of an archive action: the confirmation with OK (or
// Cancel), an import's questions with `yes`, reports with OK; keeps what
// the questions and reports said.
struct Answers
{
    bool confirm = true;
    bool yes = true;
    QStringList questions;
    QStringList reports; // warnings: what went wrong
    QStringList notices; // information: what happens next
    // Run while a question is open, as the user thinks.
    std::function<void()> whileAsked;

    void install()
    {
        MessageBox::setAnswerer([this](QMessageBox& box) {
            bool isQuestion = false;
            for (QAbstractButton* b : box.buttons())
                isQuestion = isQuestion || box.buttonRole(b) == QMessageBox::YesRole;
            if (isQuestion) {
                questions << box.text();
                if (whileAsked)
                    whileAsked();
                return MessageBox::press(box, yes ? QMessageBox::YesRole : QMessageBox::NoRole);
            }
            if (box.buttons().size() == 1) {
                (box.icon() == QMessageBox::Information ? notices : reports) << box.text();
                return MessageBox::press(box, QMessageBox::AcceptRole);
            }
            return MessageBox::press(box, confirm ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        });
    }
};

// A settings file as a settings OK writes it, long enough that its deflated
// bytes hold several blocks' worth of codes.
QByteArray realisticIni()
{
    return "[General]\nAlarmTime=1\nAutoStart=false\nBatLowTime=5\nBattflag=true\nCellCapacity=65\n"
           "CellCount=16\nComName=/dev/ttyS1\nDelayOFFTime=1\nDeviceComMode=2\nEmailflag=true\n"
           "ExternalFlag=false\nFullVoltage=13.8\nHighCur0=3.2\nHighCur11=99\nLangFlag=false\n"
           "MainFaileTime=5\nPInterval=10\nPopupAlarmFlag=true\nRInterval=60\nSMSflag=false\n"
           "SenderAdr=ups@example.org\nServerHostaddr=smtp.example.org\nServerHostPort=587\n"
           "ShutDownFlag=true\nUPSPower=1\n";
}

quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Where an archive keeps the first entry's deflated bytes, its sizes and
// its CRC, as the zip format lays them out.
struct ZipLayout
{
    qsizetype dataStart = 0;
    qsizetype dataSize = 0;
    // In the archive's directory, which readers go by (the entry's own
    // header leaves them to a descriptor after the data).
    qsizetype centralCrc = 0;
    qsizetype centralDeflatedSize = 0;
    qsizetype centralSize = 0;
    qsizetype centralFlags = 0;
    // The entry's own header, its name, and the descriptor after its data
    // (a signature, CRC, deflated size, size).
    qsizetype localFlags = 6;
    qsizetype localMethod = 8;
    qsizetype localCrc = 14;
    qsizetype localDeflatedSize = 18;
    qsizetype localSize = 22;
    qsizetype localName = 30;
    qsizetype descriptor = 0;
};

ZipLayout layoutOf(const QByteArray& zip)
{
    ZipLayout l;
    l.dataStart = 30 + le16(zip, 26) + le16(zip, 28);
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    l.centralCrc = central + 16;
    l.centralDeflatedSize = central + 20;
    l.centralSize = central + 24;
    l.centralFlags = central + 8;
    l.dataSize = qsizetype(le32(zip, central + 20));
    l.descriptor = l.dataStart + l.dataSize;
    return l;
}

// param.ini, deflated, then another file: what an export of db/ writes.
QByteArray cleanArchive()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("clean.zip"));
    if (!makeZip(file, {{"param.ini", realisticIni()}, {"sms.db", "numbers"}}))
        qFatal("no archive");
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An archive of param.ini holding `ini`, written by Python's zipfile as it
// writes to a pipe (CRC and sizes after the data, zip64 sizes there with
// `zip64`), or to a file (no descriptor). Empty when Python is not there.
QByteArray pythonArchive(const QByteArray& ini, bool pipe, bool zip64)
{
    const QString script =
        QStringLiteral("import io, sys, zipfile\n"
                       "class Pipe(io.RawIOBase):\n"
                       "    def writable(self): return True\n"
                       "    def write(self, b): sys.stdout.buffer.write(b); return len(b)\n"
                       "out = Pipe() if sys.argv[1] == 'pipe' else io.BytesIO()\n"
                       "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                       "    with z.open('param.ini', 'w', force_zip64=sys.argv[2] == 'zip64') as f:\n"
                       "        f.write(sys.stdin.buffer.read())\n"
                       "if sys.argv[1] != 'pipe': sys.stdout.buffer.write(out.getvalue())\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, pipe ? QStringLiteral("pipe") : "file",
                                             zip64 ? QStringLiteral("zip64") : "plain"});
    if (!python.waitForStarted(60000))
        return QByteArray();
    python.write(ini);
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return QByteArray();
    return python.readAllStandardOutput();
}

using Files = QMap<QString, QByteArray>;

// The db/ that the Info-ZIP rows pack.
Files infoZipFiles()
{
    return {{"param.ini", realisticIni()},
            {"sms.db", QByteArray("SQLite format 3\0numbers", 23)},
            {"smtp.db", "mail@example.org"}};
}

// An archive of infoZipFiles() written by Info-ZIP's zip in db/, to a pipe
// as a backup over ssh writes it (`zip -q - param.ini sms.db smtp.db | cat`)
// or to a file, with zip64 fields throughout where `zip64` (-fz). Empty
// when zip is not there or failed.
QByteArray infoZipArchive(bool pipe, bool zip64)
{
    QTemporaryDir tmp;
    const Files files = infoZipFiles();
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(tmp.filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return QByteArray();
    }
    const QString file = tmp.filePath(QStringLiteral("archive.zip"));
    QStringList arguments{QStringLiteral("-q")};
    if (zip64)
        arguments << QStringLiteral("-fz");
    arguments << (pipe ? QStringLiteral("-") : file) << files.keys();
    // Written to "-", the archive goes down a pipe to this process, where
    // zip cannot seek back to the headers it wrote.
    QProcess zip;
    zip.setWorkingDirectory(tmp.path());
    zip.start(QStringLiteral("zip"), arguments);
    if (!zip.waitForStarted(60000))
        return QByteArray();
    zip.closeWriteChannel();
    if (!zip.waitForFinished(60000) || zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0)
        return QByteArray();
    return pipe ? zip.readAllStandardOutput() : readFile(file);
}

// `zip` (no comment, no zip64 fields, sizes after the data) with each
// entry's own header saying the directory's CRC, compressed size and size
// where `crc`, `compressed` and `size` are true, and zero for each that is
// false.
QByteArray withLocalFields(QByteArray zip, bool crc, bool compressed, bool size)
{
    const qsizetype end = zip.size() - 22;
    qsizetype at = qsizetype(le32(zip, end + 16));
    for (int i = 0; i < le16(zip, end + 10); ++i) {
        const qsizetype local = qsizetype(le32(zip, at + 42));
        // Known or not; where the directory has it, where the header does.
        const std::tuple<bool, qsizetype, qsizetype> fields[] = {{crc, 16, 14}, {compressed, 20, 18}, {size, 24, 22}};
        for (const auto& [known, inDirectory, inHeader] : fields)
            zip.replace(local + inHeader, 4, known ? zip.mid(at + inDirectory, 4) : QByteArray(4, '\0'));
        at += 46 + le16(zip, at + 28) + le16(zip, at + 30) + le16(zip, at + 32);
    }
    return zip;
}

// zip -fz to a pipe writes 0xFFFFFFFF for the directory's offset in the end
// record, with no zip64 end record to carry it, so neither unzip nor
// Python's zipfile reads what it writes, and the import refuses it as they
// do; its entries are sound all the same. This puts the offset there, as the
// directory's size tells it.
QByteArray withDirectoryOffset(QByteArray zip)
{
    const qsizetype end = zip.size() - 22;
    if (end < 0)
        return zip;
    const quint32 directory = quint32(end - qsizetype(le32(zip, end + 12)));
    for (int i = 0; i < 4; ++i)
        zip[end + 16 + i] = char(directory >> (8 * i));
    return zip;
}

} // namespace

class TestSettingsArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportThenImportGivesTheSameFiles();
    void importReplacesAShorterFileExactly();
    void refusedArchivesWriteNothing_data();
    void refusedArchivesWriteNothing();
    void damagedArchiveWritesNothing_data();
    void damagedArchiveWritesNothing();
    void disagreeingHeadersWriteNothing_data();
    void disagreeingHeadersWriteNothing();
    void otherWritersArchivesComeIn_data();
    void otherWritersArchivesComeIn();
    void archiveAtTheLimitsComesIn();
    void restoreDeletesOnlyTopLevelFiles();
    void exportTargets_data();
    void exportTargets();
    void choosersStartInTheHomeFolder_data();
    void choosersStartInTheHomeFolder();
    void packingFailureKeepsTheOlderArchive();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void writersLeaveRestoredSettingsAlone_data();
    void writersLeaveRestoredSettingsAlone();
    void importedExternalCommandIsConfirmed_data();
    void importedExternalCommandIsConfirmed();
    void importedControlCommandsAreConfirmed_data();
    void importedControlCommandsAreConfirmed();

private:
    QString db() const { return path.dbDir; }
    QString outside(const QString& name) const { return app->file(QStringLiteral("out/") + name); }
    std::unique_ptr<TestAppDir> app;
    Answers answers;
    QString chosen; // what the file dialogs answer
};

void TestSettingsArchive::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(app->isValid());
    QDir().mkpath(db());
    QDir().mkpath(app->file(QStringLiteral("out")));
    answers = Answers();
    answers.install();
    chosen.clear();
    MessageBox::setFileChooser(
        [this](MessageBox::FileDialog, const QString&, const QString&, const QString&) { return chosen; });
}

void TestSettingsArchive::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    MessageBox::setFileChooser(nullptr);
    app.reset();
}

void TestSettingsArchive::exportThenImportGivesTheSameFiles()
{
    writeFile(db() + "/param.ini", "[General]\nComName=/dev/ttyS1\nRInterval=60\n");
    writeFile(db() + "/sms.db", QByteArray("SQLite format 3\0binary\xff", 24));
    writeFile(db() + "/Schedule.db", "weekly");
    writeFile(db() + "/sub/notes.txt", "kept in a folder");
    writeFile(db() + "/设置.txt", "a name beyond ASCII");
    writeFile(db() + "/.hidden", "not packed");
    const QMap<QString, QByteArray> before = folderContent(db());
    const QString cwd = QDir::currentPath();

    chosen = outside(QStringLiteral("backup.zip"));
    archiveExport(nullptr);
    QVERIFY2(answers.reports.isEmpty(), qPrintable(answers.reports.join('\n')));
    QCOMPARE(QDir::currentPath(), cwd);
    // Sorted by name without regard to case, sub-directories by their path.
    QCOMPARE(zipNames(chosen), (QStringList{"param.ini", "Schedule.db", "sms.db", "sub/notes.txt", "设置.txt"}));

    for (const char* f : {"param.ini", "sms.db", "Schedule.db", "sub/notes.txt", "设置.txt"})
        QVERIFY(QFile::remove(db() + "/" + QString::fromUtf8(f)));
    QVERIFY(archiveImport(nullptr));
    QVERIFY2(answers.reports.isEmpty(), qPrintable(answers.reports.join('\n')));
    QCOMPARE(answers.notices,
             QStringList{"The imported settings take effect at the next start of the program. Until then, no other "
                         "change of the settings is saved."});
    QCOMPARE(folderContent(db()), before);
    QVERIFY(settingsRestartPending());
}

void TestSettingsArchive::importReplacesAShorterFileExactly()
{
    writeFile(db() + "/param.ini", QByteArray(500, 'x'));
    writeFile(db() + "/smtp.db", "not in the archive");
    chosen = outside(QStringLiteral("short.zip"));
    QVERIFY(makeZip(chosen, {{"param.ini", "[General]\nRInterval=30\n"}}));
    QVERIFY(archiveImport(nullptr));
    QCOMPARE(readFile(db() + "/param.ini"), QByteArray("[General]\nRInterval=30\n"));
    QCOMPARE(readFile(db() + "/smtp.db"), QByteArray("not in the archive"));
}

void TestSettingsArchive::refusedArchivesWriteNothing_data()
{
    QTest::addColumn<QList<Entry>>("entries"); // empty: not a zip file
    QTest::addColumn<QString>("link");         // a symbolic link in db/ to a place outside: "name -> outside"
    const Entry good{"param.ini", "[General]\nRInterval=99\n"};
    QList<Entry> many;
    for (int i = 0; i < 300; ++i)
        many.append({QStringLiteral("many/f%1").arg(i), QByteArray()});
    QList<Entry> manyFolders{good};
    for (int i = 0; i < 300; ++i)
        manyFolders.append({QStringLiteral("d%1/").arg(i), QByteArray()});
    // Nine folders down; the folder entry of the ninth level alone too.
    const QString nine = QStringLiteral("a/b/c/d/e/f/g/h/i/");
    QTest::newRow("not a zip") << QList<Entry>() << "";
    QTest::newRow("no entries") << QList<Entry>{{"folder/", QByteArray()}} << "";
    QTest::newRow("climbs out") << QList<Entry>{good, {"../x", "escaped"}} << "";
    QTest::newRow("absolute") << QList<Entry>{good, {"/etc/x", "escaped"}} << "";
    QTest::newRow("climbs out from a folder") << QList<Entry>{good, {"a/../../x", "escaped"}} << "";
    QTest::newRow("symbolic link") << QList<Entry>{good, {"sms.db", "/etc/passwd", true}} << "";
    QTest::newRow("oversized entry") << QList<Entry>{good, {"big.db", QByteArray(MaxArchiveEntrySize + 1, '\0')}} << "";
    QTest::newRow("file over a folder") << QList<Entry>{good, {"sub", "a file where db/ has a folder"}} << "";
    // Twenty thousand empty entries once took seconds on the window's thread
    // and left files that a restore never removes.
    QTest::newRow("300 entries") << many << "";
    QTest::newRow("300 folder entries") << manyFolders << "";
    QTest::newRow("9 folder levels") << QList<Entry>{good, {nine + "x.db", "deep"}} << "";
    QTest::newRow("9 levels of folder entry") << QList<Entry>{good, {nine, QByteArray()}} << "";
    // A folder link in db/ once let the archive's files land outside db/.
    QTest::newRow("folder link in db/") << QList<Entry>{good, {"shared/sms.db", "outside"}} << "shared -> elsewhere";
    QTest::newRow("folder link deeper in db/")
        << QList<Entry>{good, {"sub/shared/x/sms.db", "outside"}} << "sub/shared -> elsewhere";
    QTest::newRow("file link in db/") << QList<Entry>{good, {"sms.db", "numbers"}} << "sms.db -> numbers.db";
}

void TestSettingsArchive::refusedArchivesWriteNothing()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QString, link);
    writeFile(db() + "/param.ini", "[General]\nRInterval=60\n");
    writeFile(db() + "/sub/keep.txt", "kept");
    if (!link.isEmpty()) {
        const QStringList ends = link.split(QStringLiteral(" -> "));
        const QString target = outside(ends.at(1));
        if (ends.at(1).endsWith(".db"))
            writeFile(target, "the user's own numbers");
        else
            writeFile(target + "/keep.txt", "the folder the link points at");
        QDir().mkpath(QFileInfo(db() + "/" + ends.at(0)).absolutePath());
        QVERIFY(QFile::link(target, db() + "/" + ends.at(0)));
    }
    chosen = outside(QStringLiteral("hostile.zip"));
    if (entries.isEmpty())
        writeFile(chosen, "PK but not really an archive");
    else
        QVERIFY(makeZip(chosen, entries));
    const QMap<QString, QByteArray> withArchive = folderContent(app->root());

    QVERIFY(!archiveImport(nullptr));
    QCOMPARE(answers.reports.size(), 1);
    QVERIFY(answers.reports.first().endsWith("Nothing was imported; the settings are as they were."));
    QVERIFY(answers.notices.isEmpty());
    QVERIFY(answers.questions.isEmpty());
    QCOMPARE(folderContent(app->root()), withArchive);
    QVERIFY(!settingsRestartPending());
}

void TestSettingsArchive::damagedArchiveWritesNothing_data()
{
    QTest::addColumn<QByteArray>("archive");
    const QByteArray clean = cleanArchive();
    const ZipLayout at = layoutOf(clean);
    QVERIFY(at.dataSize > 100); // deflated, not stored
    auto damaged = [&](qsizetype pos, char mask) {
        QByteArray b = clean;
        b[pos] = char(b[pos] ^ mask);
        return b;
    };
    // One wrong byte in param.ini's deflated data once came in as a success
    // at about half the places, leaving db/param.ini empty or cut short: the
    // next start ran with no port and no protection.
    for (qsizetype i = 0; i < at.dataSize; ++i)
        QTest::addRow("deflated byte %d of %d", int(i), int(at.dataSize)) << damaged(at.dataStart + i, char(0xff));
    QTest::newRow("CRC in the directory") << damaged(at.centralCrc, 0x01);
    QTest::newRow("size in the directory") << damaged(at.centralSize, 0x01);
    QTest::newRow("deflated size in the directory") << damaged(at.centralDeflatedSize, 0x01);
    QTest::newRow("cut inside the data") << clean.left(at.dataStart + at.dataSize / 2);
    QTest::newRow("cut inside the directory") << clean.left(clean.size() - 10);

    // The same for an archive that Info-ZIP's zip streamed to a pipe, whose
    // entries' headers keep the size.
    const QByteArray pipe = infoZipArchive(true, false);
    QVERIFY2(!pipe.isEmpty(), "zip wrote no archive");
    const ZipLayout inPipe = layoutOf(pipe);
    QVERIFY(inPipe.dataSize > 100);
    auto damagedPipe = [&](qsizetype pos, char mask) {
        QByteArray b = pipe;
        b[pos] = char(b[pos] ^ mask);
        return b;
    };
    for (qsizetype i = 0; i < inPipe.dataSize; ++i)
        QTest::addRow("Info-ZIP to a pipe, deflated byte %d of %d", int(i), int(inPipe.dataSize))
            << damagedPipe(inPipe.dataStart + i, char(0xff));
    const qsizetype second = pipe.indexOf(QByteArray("PK\x03\x04", 4), inPipe.descriptor);
    QVERIFY(second > 0);
    QTest::newRow("Info-ZIP to a pipe, a byte of the second file")
        << damagedPipe(second + 30 + le16(pipe, second + 26) + le16(pipe, second + 28), char(0xff));
}

void TestSettingsArchive::damagedArchiveWritesNothing()
{
    QFETCH(QByteArray, archive);
    writeFile(db() + "/param.ini", "[General]\nComName=/dev/ttyS0\nRInterval=60\n");
    writeFile(db() + "/sms.db", "the numbers before");
    chosen = outside(QStringLiteral("damaged.zip"));
    writeFile(chosen, archive);
    const QMap<QString, QByteArray> before = folderContent(app->root());

    QVERIFY(!archiveImport(nullptr));
    QCOMPARE(answers.reports.size(), 1);
    QVERIFY(answers.notices.isEmpty());
    QCOMPARE(folderContent(app->root()), before);
    QVERIFY(!settingsRestartPending());
}

void TestSettingsArchive::disagreeingHeadersWriteNothing_data()
{
    QTest::addColumn<QByteArray>("archive");
    const QByteArray clean = cleanArchive();
    const ZipLayout at = layoutOf(clean);
    // What an export writes: CRC and sizes in the entry's header and again
    // in a descriptor after the data, which its flags announce.
    QCOMPARE(le16(clean, at.localFlags) & 0x8, 0x8);
    QCOMPARE(le32(clean, at.descriptor), quint32(0x08074b50));
    auto damaged = [&](qsizetype pos, char mask) {
        QByteArray b = clean;
        b[pos] = char(b[pos] ^ mask);
        return b;
    };
    // Each of these came in once: the content checked out against the
    // archive's directory, and the entry's own header went unread.
    QTest::newRow("entry's flags without the descriptor") << damaged(at.localFlags, 0x08);
    QTest::newRow("entry's flags, another bit") << damaged(at.localFlags, 0x02);
    QTest::newRow("directory's flags, another bit") << damaged(at.centralFlags, 0x02);
    QTest::newRow("entry's CRC") << damaged(at.localCrc, 0x01);
    QTest::newRow("entry's deflated size") << damaged(at.localDeflatedSize, 0x01);
    QTest::newRow("entry's size") << damaged(at.localSize, 0x01);
    QTest::newRow("entry's method") << damaged(at.localMethod, 0x08);
    QTest::newRow("entry's name") << damaged(at.localName, 0x01);
    QTest::newRow("descriptor's signature") << damaged(at.descriptor, 0x01);
    QTest::newRow("descriptor's CRC") << damaged(at.descriptor + 4, 0x01);
    QTest::newRow("descriptor's deflated size") << damaged(at.descriptor + 8, 0x01);
    QTest::newRow("descriptor's size") << damaged(at.descriptor + 12, 0x01);
    const qsizetype second = clean.indexOf(QByteArray("PK\x03\x04", 4), at.descriptor);
    QVERIFY(second > 0);
    const qsizetype secondDescriptor = clean.indexOf(QByteArray("PK\x07\x08", 4), second);
    QVERIFY(secondDescriptor > 0);
    QTest::newRow("second entry's CRC") << damaged(second + at.localCrc, 0x01);
    QTest::newRow("second entry's descriptor's size") << damaged(secondDescriptor + 12, 0x01);

    // Info-ZIP's zip streaming to a pipe keeps the size in the entry's
    // header and zeros its CRC and compressed size: a zero is no value, but
    // a value that disagrees is damage.
    const QByteArray pipe = infoZipArchive(true, false);
    QVERIFY2(!pipe.isEmpty(), "zip wrote no archive");
    const ZipLayout inPipe = layoutOf(pipe);
    QCOMPARE(le32(pipe, inPipe.descriptor), quint32(0x08074b50));
    auto damagedPipe = [&](qsizetype pos, char mask) {
        QByteArray b = pipe;
        b[pos] = char(b[pos] ^ mask);
        return b;
    };
    QTest::newRow("Info-ZIP to a pipe, entry's size") << damagedPipe(inPipe.localSize, 0x01);
    QTest::newRow("Info-ZIP to a pipe, entry's CRC not zero") << damagedPipe(inPipe.localCrc, 0x01);
    QTest::newRow("Info-ZIP to a pipe, entry's deflated size not zero") << damagedPipe(inPipe.localDeflatedSize, 0x01);
    QTest::newRow("Info-ZIP to a pipe, descriptor's size") << damagedPipe(inPipe.descriptor + 12, 0x01);
    QTest::newRow("Info-ZIP to a pipe, directory's size") << damagedPipe(inPipe.centralSize, 0x01);
    const qsizetype pipeSecond = pipe.indexOf(QByteArray("PK\x03\x04", 4), inPipe.descriptor);
    QVERIFY(pipeSecond > 0);
    QTest::newRow("Info-ZIP to a pipe, second entry's size") << damagedPipe(pipeSecond + inPipe.localSize, 0x01);

    // The same with zip64 fields (-fz): the header marks both sizes
    // 0xFFFFFFFF and gives the size and a zero compressed size in its zip64
    // field.
    const QByteArray pipe64 = withDirectoryOffset(infoZipArchive(true, true));
    QVERIFY2(pipe64.size() > 22, "zip wrote no archive");
    const qsizetype zip64Field = pipe64.indexOf(QByteArray("\x01\x00\x10\x00", 4), 30);
    QVERIFY(zip64Field > 0 && zip64Field < layoutOf(pipe64).dataStart);
    QCOMPARE(le32(pipe64, zip64Field + 4), quint32(realisticIni().size()));
    QCOMPARE(le32(pipe64, zip64Field + 12), quint32(0));
    auto damaged64 = [&](qsizetype pos, char mask) {
        QByteArray b = pipe64;
        b[pos] = char(b[pos] ^ mask);
        return b;
    };
    QTest::newRow("Info-ZIP zip64 to a pipe, entry's size") << damaged64(zip64Field + 4, 0x01);
    QTest::newRow("Info-ZIP zip64 to a pipe, entry's deflated size not zero") << damaged64(zip64Field + 12, 0x01);
}

// An archive whose entries' own headers or descriptors disagree with its
// directory is damaged: refused whole, with the damage named.
void TestSettingsArchive::disagreeingHeadersWriteNothing()
{
    QFETCH(QByteArray, archive);
    writeFile(db() + "/param.ini", "[General]\nComName=/dev/ttyS0\nRInterval=60\n");
    writeFile(db() + "/sms.db", "the numbers before");
    chosen = outside(QStringLiteral("damaged.zip"));
    writeFile(chosen, archive);
    const QMap<QString, QByteArray> before = folderContent(app->root());

    QVERIFY(!archiveImport(nullptr));
    QCOMPARE(answers.reports,
             QStringList{QCoreApplication::translate("SettingsArchive", "The archive %1 is damaged.")
                             .arg(QDir::toNativeSeparators(chosen)) +
                         "\n\n" +
                         QCoreApplication::translate("SettingsArchive",
                                                     "Nothing was imported; the settings are as they were.")});
    QVERIFY(answers.notices.isEmpty());
    QCOMPARE(folderContent(app->root()), before);
    QVERIFY(!settingsRestartPending());
}

void TestSettingsArchive::otherWritersArchivesComeIn_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<Files>("files"); // what db/ holds after the import
    const QByteArray ini = realisticIni();
    const Files iniOnly{{"param.ini", ini}};
    const QByteArray streamed = pythonArchive(ini, true, false);
    QVERIFY2(!streamed.isEmpty(), "python3 wrote no archive");
    // Zeros in the entry's header, CRC and sizes after the data.
    QCOMPARE(le32(streamed, 14), quint32(0));
    QTest::newRow("sizes after the data only") << streamed << iniOnly;
    QTest::newRow("zip64 sizes after the data") << pythonArchive(ini, true, true) << iniOnly;
    QTest::newRow("no descriptor") << pythonArchive(ini, false, false) << iniOnly;
    // The descriptor's signature is optional: without it, the directory
    // starts 4 bytes earlier.
    const qsizetype signature = streamed.indexOf(QByteArray("PK\x07\x08", 4));
    QVERIFY(signature > 0);
    QByteArray unsigned_ = streamed;
    unsigned_.remove(signature, 4);
    const qsizetype end = unsigned_.size() - 22;
    QCOMPARE(le32(unsigned_, end), quint32(0x06054b50));
    const quint32 directory = le32(unsigned_, end + 16) - 4;
    for (int i = 0; i < 4; ++i)
        unsigned_[end + 16 + i] = char(directory >> (8 * i));
    QTest::newRow("descriptor without its signature") << unsigned_ << iniOnly;

    // Bug: an archive zip wrote to a pipe, its headers keeping the size, was refused as damaged.
    const QByteArray pipe = infoZipArchive(true, false);
    QVERIFY2(!pipe.isEmpty(), "zip wrote no archive");
    QCOMPARE(le16(pipe, 6) & 0x8, 0x8);
    QCOMPARE(le32(pipe, 14), quint32(0));
    QCOMPARE(le32(pipe, 18), quint32(0));
    QCOMPARE(le32(pipe, 22), quint32(ini.size()));
    QTest::newRow("Info-ZIP to a pipe") << pipe << infoZipFiles();
    QTest::newRow("Info-ZIP to a file") << infoZipArchive(false, false) << infoZipFiles();
    // Its zip64 form, with the end record mended (see withDirectoryOffset).
    QTest::newRow("Info-ZIP to a pipe, zip64") << withDirectoryOffset(infoZipArchive(true, true)) << infoZipFiles();
    // Where the sizes follow the data, each of the header's CRC, compressed
    // size and size is on its own the value or zero.
    for (const bool crc : {false, true}) {
        for (const bool compressed : {false, true}) {
            for (const bool size : {false, true}) {
                auto says = [](bool known) { return known ? "known" : "zero"; };
                QTest::addRow("sizes after the data, header's CRC %s, deflated size %s, size %s", says(crc),
                              says(compressed), says(size))
                    << withLocalFields(pipe, crc, compressed, size) << infoZipFiles();
            }
        }
    }
}

// What another program writes, as the zip format allows it, comes in.
void TestSettingsArchive::otherWritersArchivesComeIn()
{
    QFETCH(QByteArray, archive);
    QFETCH(Files, files);
    QVERIFY(!archive.isEmpty());
    chosen = outside(QStringLiteral("other.zip"));
    writeFile(chosen, archive);
    QVERIFY2(archiveImport(nullptr), qPrintable(answers.reports.join('\n')));
    QVERIFY2(answers.reports.isEmpty(), qPrintable(answers.reports.join('\n')));
    QCOMPARE(folderContent(db()), files);
}

void TestSettingsArchive::archiveAtTheLimitsComesIn()
{
    QList<Entry> entries{{"a/b/c/d/e/f/g/h/deep.db", "eight folders down"}, {"a/b/c/d/e/f/g/h/", QByteArray()}};
    while (entries.size() < MaxArchiveEntries)
        entries.append({QStringLiteral("many/f%1").arg(entries.size()), QByteArray::number(entries.size())});
    chosen = outside(QStringLiteral("full.zip"));
    QVERIFY(makeZip(chosen, entries));
    QCOMPARE(zipNames(chosen).size(), 256);

    QVERIFY(archiveImport(nullptr));
    QVERIFY2(answers.reports.isEmpty(), qPrintable(answers.reports.join('\n')));
    QCOMPARE(readFile(db() + "/a/b/c/d/e/f/g/h/deep.db"), QByteArray("eight folders down"));
    QCOMPARE(readFile(db() + "/many/f255"), QByteArray("255"));
    QCOMPARE(QDir(db() + "/many").entryList(QDir::Files).size(), 254);
}

void TestSettingsArchive::restoreDeletesOnlyTopLevelFiles()
{
    writeFile(db() + "/param.ini", "settings");
    writeFile(db() + "/sms.db", "numbers");
    writeFile(db() + "/.hidden", "hidden");
    writeFile(db() + "/sub/keep.txt", "kept");
    writeFile(outside("target.txt"), "outside");
    QVERIFY(QFile::link(outside("target.txt"), db() + "/link.txt"));

    QVERIFY(archiveRestore(nullptr));
    QVERIFY(answers.reports.isEmpty());
    QCOMPARE(answers.notices,
             QStringList{"The default settings take effect at the next start of the program. Until then, no other "
                         "change of the settings is saved."});
    QCOMPARE(QStringList(folderContent(db()).keys()), (QStringList{"link.txt", "sub/", "sub/keep.txt"}));
    QCOMPARE(readFile(outside("target.txt")), QByteArray("outside"));
    QVERIFY(settingsRestartPending());
}

void TestSettingsArchive::exportTargets_data()
{
    QTest::addColumn<bool>("emptyDb");
    QTest::addColumn<QString>("target");   // below the application folder
    QTest::addColumn<QString>("existing"); // a file already there, or empty
    QTest::addColumn<bool>("written");
    QTest::newRow("empty db: no archive") << true << "out/settings.zip"
                                          << "" << false;
    QTest::newRow("empty db: an older file stays") << true << "out/settings.zip"
                                                   << "out/settings.zip" << false;
    QTest::newRow("into db/ itself") << false << "db/settings.zip"
                                     << "db/settings.zip" << true;
    QTest::newRow("onto a db.zip") << false << "out/db.zip"
                                   << "out/db.zip" << true;
    QTest::newRow("an unrelated db.zip survives") << false << "out/settings.zip"
                                                  << "out/db.zip" << true;
    QTest::newRow("a db.zip in db/ is not packed") << false << "out/settings.zip"
                                                   << "db/db.zip" << true;
    QTest::newRow("nor one in a folder of db/") << false << "out/settings.zip"
                                                << "db/sub/db.zip" << true;
}

void TestSettingsArchive::choosersStartInTheHomeFolder_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QString>("start");

    // Both opened in "/" with the name "*.zip".
    QTest::newRow("export, named by the day") << true << QDir::homePath() + "/Vantrel-II-settings-20261217.zip";
    QTest::newRow("import") << false << QDir::homePath();
}

void TestSettingsArchive::choosersStartInTheHomeFolder()
{
    QFETCH(bool, exporting);
    QFETCH(QString, start);
    writeFile(db() + "/param.ini", "[General]\nRInterval=60\n");
    AppClock::pin(QDateTime(QDate(2026, 12, 17), QTime(18, 24)));
    QString asked;
    MessageBox::FileDialog kind = MessageBox::FileDialog::Directory;
    MessageBox::setFileChooser([&](MessageBox::FileDialog k, const QString&, const QString& dir, const QString&) {
        kind = k;
        asked = dir;
        return QString();
    });
    if (exporting)
        archiveExport(nullptr);
    else
        archiveImport(nullptr);
    AppClock::release();
    QCOMPARE(kind, exporting ? MessageBox::FileDialog::Save : MessageBox::FileDialog::Open);
    QCOMPARE(asked, start);
}

void TestSettingsArchive::exportTargets()
{
    QFETCH(bool, emptyDb);
    QFETCH(QString, target);
    QFETCH(QString, existing);
    QFETCH(bool, written);
    if (!emptyDb) {
        writeFile(db() + "/param.ini", "[General]\nRInterval=60\n");
        writeFile(db() + "/smtp.db", "mail");
    }
    if (!existing.isEmpty())
        writeFile(app->file(existing), "older");
    const QString cwd = QDir::currentPath();

    chosen = app->file(target);
    archiveExport(nullptr);
    QCOMPARE(QDir::currentPath(), cwd);
    QCOMPARE(answers.reports.size(), written ? 0 : 1);
    if (written) {
        const QMap<QString, QByteArray> packed = readZip(chosen);
        QCOMPARE(QStringList(packed.keys()), (QStringList{"param.ini", "smtp.db"}));
        QCOMPARE(packed.value("param.ini"), QByteArray("[General]\nRInterval=60\n"));
        // It carries the scrambled mail password: its owner's only, even
        // where it replaced a file others could read.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(chosen) & (others | QFileDevice::ExeOwner), QFileDevice::Permissions());
        QVERIFY(QFile::permissions(chosen).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else if (existing.isEmpty()) {
        QVERIFY(!QFile::exists(chosen));
    }
    if (!existing.isEmpty() && existing != target)
        QCOMPARE(readFile(app->file(existing)), QByteArray("older"));
    if (!existing.isEmpty() && existing == target && !written)
        QCOMPARE(readFile(app->file(existing)), QByteArray("older"));
    // No temporary file is left beside the archive.
    QCOMPARE(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(".zip.").size(), 0);
}

// A file that disappears between listing and packing (unreadable) fails
// the export and leaves the older archive as it was.
void TestSettingsArchive::packingFailureKeepsTheOlderArchive()
{
    writeFile(db() + "/a.ini", "first");
    writeFile(db() + "/b.db", "second");
    const QString target = outside("settings.zip");
    writeFile(target, "older archive");
    const QString cwd = QDir::currentPath();

    PackZip zip(db(), target);
    QSignalSpy errors(&zip, &PackZip::ZipError);
    QSignalSpy ends(&zip, &PackZip::ZipEnd);
    connect(&zip, &PackZip::Status, this, [&](int percent) {
        if (percent == 0)
            QFile::remove(db() + "/b.db");
    });
    QString error;
    QVERIFY(!zip.Init(&error));
    QVERIFY(error.contains("b.db"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(ends.size(), 0);
    QCOMPARE(readFile(target), QByteArray("older archive"));
    QCOMPARE(QDir::currentPath(), cwd);
    QCOMPARE(QDir(outside("")).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.zip"});
}

void TestSettingsArchive::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("atConfirmation"); // else at the file dialog
    QTest::newRow("restore") << "restore" << true;
    QTest::newRow("import, confirmation") << "import" << true;
    QTest::newRow("import, file dialog") << "import" << false;
    QTest::newRow("export, file dialog") << "export" << false;
}

void TestSettingsArchive::cancelChangesNothing()
{
    QFETCH(QString, action);
    QFETCH(bool, atConfirmation);
    writeFile(db() + "/param.ini", "[General]\nRInterval=60\n");
    const QString archive = outside("new.zip");
    QVERIFY(makeZip(archive, {{"param.ini", "imported"}}));
    const QMap<QString, QByteArray> before = folderContent(app->root());

    answers.confirm = !atConfirmation;
    chosen = atConfirmation ? archive : QString();
    if (action == "restore")
        QVERIFY(!archiveRestore(nullptr));
    else if (action == "import")
        QVERIFY(!archiveImport(nullptr));
    else
        archiveExport(nullptr);
    QCOMPARE(folderContent(app->root()), before);
    QVERIFY(answers.reports.isEmpty());
    QVERIFY(!settingsRestartPending());
}

void TestSettingsArchive::writersLeaveRestoredSettingsAlone_data()
{
    QTest::addColumn<bool>("restore"); // else import
    QTest::newRow("after a restore") << true;
    QTest::newRow("after an import") << false;
}

// Until the next start, what a restore or import left in db/ is what the
// next start reads: a settings commit and the schedule's save write nothing.
void TestSettingsArchive::writersLeaveRestoredSettingsAlone()
{
    QFETCH(bool, restore);
    writeFile(db() + "/param.ini", "[General]\nRInterval=60\n");
    chosen = outside("import.zip");
    QVERIFY(makeZip(chosen, {{"param.ini", "[General]\nRInterval=120\n"}}));
    QVERIFY(restore ? archiveRestore(nullptr) : archiveImport(nullptr));
    const QMap<QString, QByteArray> after = folderContent(db());

    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.RInterval = 45;
    }
    const SettingsRecords live = liveSettingsRecords();
    QVERIFY(!writeSettings(SettingWriter::PublicCommit, live));
    QVERIFY(!writeSettings(SettingWriter::BatteryCommit, live));
    QVERIFY(!saveRecipientList(path.smsDb, SmsRecipients, {"+10000000"}));
    QVERIFY(!saveRecipientList(path.smtpDb, EmailRecipients, {"a@example.org"}));
    Schedule sched;
    _SCHEDULE weekly;
    weekly.weekday = 1;
    weekly.SchelTast = 1;
    sched.weeklySchedules.append(weekly);
    QVERIFY(!commitSchedule(sched));
    QCOMPARE(folderContent(db()), after);
}

void TestSettingsArchive::importedExternalCommandIsConfirmed_data()
{
    QTest::addColumn<QByteArray>("current"); // the keys in db/param.ini now
    QTest::addColumn<QByteArray>("imported");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("flagAfter");
    const QByteArray off = "ExternalFlag=false\nExternalParam=/usr/bin/old\n";
    const QByteArray on = "ExternalFlag=true\nExternalParam=/usr/bin/old\n";
    const QByteArray newOn = "ExternalFlag=true\nExternalParam=rm -rf ~/x\n";
    QTest::newRow("switched on, declined") << off << newOn << false << true << false;
    QTest::newRow("switched on, kept") << off << newOn << true << true << true;
    QTest::newRow("no settings before, declined") << QByteArray() << newOn << false << true << false;
    QTest::newRow("command changed, declined") << on << newOn << false << true << false;
    QTest::newRow("same command, already on") << on << on << false << false << true;
    QTest::newRow("switched off") << on << off << false << false << false;
}

void TestSettingsArchive::importedExternalCommandIsConfirmed()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, imported);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(bool, flagAfter);
    if (!current.isNull())
        writeFile(db() + "/param.ini", "[General]\n" + current);
    chosen = outside("import.zip");
    QVERIFY(makeZip(chosen, {{"param.ini", "[General]\nRInterval=77\n" + imported}, {"smtp.db", "mail"}}));
    answers.yes = yes;
    // Bug: the import held db/ while it asked, so every other writer of the
    // settings (the battery estimator on the link's thread) waited for the
    // user's answer.
    int writersThrough = 0;
    const QString folder = db();
    answers.whileAsked = [&] {
        QThread* writer = QThread::create([folder] {
            SettingsFiles::Transaction other(folder);
            QString error;
            other.begin(&error);
        });
        writer->start();
        if (writer->wait(5000)) {
            ++writersThrough;
            delete writer;
        } else {
            QObject::connect(writer, &QThread::finished, writer, &QObject::deleteLater);
        }
    };

    QVERIFY(archiveImport(nullptr));
    answers.whileAsked = nullptr;
    QVERIFY(answers.reports.isEmpty());
    QCOMPARE(answers.questions.size(), asked ? 1 : 0);
    QCOMPARE(writersThrough, asked ? 1 : 0);
    const QSettings ini(db() + "/param.ini", QSettings::IniFormat);
    if (asked)
        QVERIFY(answers.questions.first().contains(ini.value("ExternalParam").toString()));
    QCOMPARE(convertSetting(*findSettingKey("ExternalFlag"), ini.contains("ExternalFlag"), ini.value("ExternalFlag"))
                 .toBool(),
             flagAfter);
    // The rest of the archive comes in all the same.
    QCOMPARE(ini.value("RInterval").toInt(), 77);
    QCOMPARE(readFile(db() + "/smtp.db"), QByteArray("mail"));
}

void TestSettingsArchive::importedControlCommandsAreConfirmed_data()
{
    QTest::addColumn<bool>("before"); // a control.db already in db/
    QTest::addColumn<bool>("same");   // the archive's equals it
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("taken");
    QTest::newRow("added, declined") << false << false << false << true << false;
    QTest::newRow("added, taken") << false << false << true << true << true;
    QTest::newRow("changed, declined") << true << false << false << true << false;
    QTest::newRow("unchanged") << true << true << false << false << true;
}

void TestSettingsArchive::importedControlCommandsAreConfirmed()
{
    QFETCH(bool, before);
    QFETCH(bool, same);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(bool, taken);
    const QByteArray old = controlDb({{1, 0}});
    const QByteArray incoming = same ? old : controlDb({{6, 0}, {3, 10}});
    if (before)
        writeFile(db() + "/control.db", old);
    chosen = outside("import.zip");
    QVERIFY(makeZip(chosen, {{"control.db", incoming}, {"param.ini", "[General]\nRInterval=77\n"}}));
    answers.yes = yes;

    QVERIFY(archiveImport(nullptr));
    QCOMPARE(answers.questions.size(), asked ? 1 : 0);
    if (asked) {
        QVERIFY2(answers.questions.first().contains("command 6, parameter 0"), qPrintable(answers.questions.first()));
        QVERIFY(answers.questions.first().contains("command 3, parameter 10"));
    }
    const QByteArray expected = taken ? incoming : (before ? old : QByteArray("<missing>"));
    QCOMPARE(readFile(db() + "/control.db"), expected);
    QCOMPARE(readFile(db() + "/param.ini"), QByteArray("[General]\nRInterval=77\n"));
}

QTEST_MAIN(TestSettingsArchive)
#include "test_settingsarchive.moc"
