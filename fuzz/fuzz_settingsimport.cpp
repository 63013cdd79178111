// The settings archive's import (importSettings) of an archive made of the
// input, into a temporary application directory whose db/ holds settings
// files, a folder, a file, a symbolic link to a folder outside db/ and one
// to a file outside db/. The input is one of:
// - the archive's bytes as they stand;
// - entries written by the zip library: names from the places that matter
//   (the links, the folder, the file, "..", absolute names, eight and nine
//   folders deep) or of the input's own, folder entries, symbolic links,
//   contents of every size up to a little over the largest allowed, up to
//   300 entries;
// - such an archive, then damaged in one to three bytes or cut short.
// Every question of the import is answered "keep".
//
// Invariants (a broken one aborts):
// - Nothing outside db/ changes: the folder and the file the links point
//   at, and the archive itself.
// - A refused archive leaves db/ as it was: every file byte for byte, every
//   folder and link.
// - An accepted one changes or adds only files that the archive names
//   (and the folders above them), at most 8 folders deep, and leaves the
//   links as they were; each such file holds what the archive's entry of
//   that name held when it was written (for a damaged archive: what one of
//   its entries held). An undamaged one leaves db/ exactly as its files
//   over the old content.
// - An archive of more than 256 entries, one with an entry that is a
//   symbolic link, lies more than 8 folders deep, climbs out of db/ or
//   would be written through a link in db/ is refused.
// - No crash, no undefined behaviour, no leak.

#include "fuzzsupport.h"
#include "settings/settingsarchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <zlib.h>

namespace {

int runNumber = 0;

struct Entry
{
    QString name;
    QByteArray data;
    bool link = false;
};

// Names that reach the import's rules; the input picks one or writes its own.
const char* const Places[] = {
    "param.ini",
    "sms.db",
    "smtp.db",
    "control.db",
    "sub/keep.txt",
    "sub/new.txt",
    "sub/",
    "sub",
    "blocker",
    "blocker/x",
    "outdir/x",
    "outdir/",
    "outdir",
    "outfile",
    "outfile/x",
    "../x",
    "/abs",
    "a/../../x",
    "a/../b",
    "./y",
    "a//b",
    "deep/1/2/3/4/5/6/7/f",
    "deep/1/2/3/4/5/6/7/",
    "deep/1/2/3/4/5/6/7/8/f",
    "deep/1/2/3/4/5/6/7/8/",
    ".hidden",
    "db.zip",
    "x\\y",
    "",
};

// Everything below `dir`, links not followed: a file's content, a link's
// target, a folder as itself.
QMap<QString, QByteArray> tree(const QString& dir)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info(file);
        const QString rel = QDir(dir).relativeFilePath(file);
        if (info.isSymLink()) {
            all.insert(rel, "link -> " + info.symLinkTarget().toUtf8());
        } else if (info.isDir()) {
            all.insert(rel + QLatin1Char('/'), "folder");
        } else {
            QFile f(file);
            FUZZ_CHECK(f.open(QIODevice::ReadOnly));
            all.insert(rel, "file " + f.readAll());
        }
    }
    return all;
}

void writeFile(const QString& file, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray contentFrom(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: // across the reader's 64 kB pieces
        return QByteArray(in.ConsumeIntegralInRange(60000, 70000), char(in.ConsumeIntegral<uint8_t>()));
    case 1: // just over the largest file an archive may carry, now and then
        return in.ConsumeIntegralInRange(0, 15) == 0 ? QByteArray(MaxArchiveEntrySize + 1, '\0') : QByteArray();
    default:
        return QByteArray::fromStdString(in.ConsumeRandomLengthString(96));
    }
}

QList<Entry> entriesFrom(FuzzedDataProvider& in)
{
    QList<Entry> entries;
    const int count = in.ConsumeIntegralInRange(0, 300);
    for (int i = 0; i < count; ++i) {
        Entry e;
        const int pick = in.ConsumeIntegralInRange(0, int(std::size(Places)) + 2);
        if (pick < int(std::size(Places)))
            e.name = QString::fromLatin1(Places[pick]);
        else if (pick == int(std::size(Places)))
            e.name = QStringLiteral("many/f%1").arg(i);
        else
            e.name = QString::fromStdString(in.ConsumeRandomLengthString(24));
        // The zip library keeps a name up to its first NUL.
        if (const qsizetype nul = e.name.indexOf(QChar(0)); nul >= 0)
            e.name.truncate(nul);
        e.link = in.ConsumeIntegralInRange(0, 31) == 0;
        e.data = contentFrom(in);
        entries.append(e);
    }
    return entries;
}

bool writeZip(const QString& file, const QList<Entry>& entries)
{
    QuaZip zip(file);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry& e : entries) {
        QuaZipNewInfo info(e.name);
        if (e.link)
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

QByteArray readAll(const QString& file)
{
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

bool unsafeName(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)) ||
           name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// Folders the entry lies in, as db/ would hold it.
int levels(const QString& name)
{
    const QStringList parts = QDir::cleanPath(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return int(parts.size()) - (name.endsWith(QLatin1Char('/')) ? 0 : 1);
}

bool throughALink(const QString& name)
{
    const QString clean = QDir::cleanPath(name);
    for (const char* link : {"outdir", "outfile"}) {
        const QString l = QString::fromLatin1(link);
        if (clean == l || clean.startsWith(l + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::appDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString root = FuzzSupport::appDir().file(QStringLiteral("run%1").arg(runNumber++));
    const QString db = root + QStringLiteral("/db");
    const QString outside = root + QStringLiteral("/outside");
    writeFile(db + QStringLiteral("/param.ini"), "[General]\nComName=/dev/ttyS0\nRInterval=60\n");
    writeFile(db + QStringLiteral("/sms.db"), "the numbers before");
    writeFile(db + QStringLiteral("/sub/keep.txt"), "kept");
    writeFile(db + QStringLiteral("/blocker"), "a file where an entry wants a folder");
    writeFile(outside + QStringLiteral("/dir/keep.txt"), "the folder a link in db/ points at");
    writeFile(outside + QStringLiteral("/file.txt"), "the file a link in db/ points at");
    FUZZ_CHECK(QFile::link(outside + QStringLiteral("/dir"), db + QStringLiteral("/outdir")));
    FUZZ_CHECK(QFile::link(outside + QStringLiteral("/file.txt"), db + QStringLiteral("/outfile")));

    const QString archive = outside + QStringLiteral("/settings.zip");
    const int mode = in.ConsumeIntegralInRange(0, 2); // 0 bytes as they stand, 1 entries, 2 damaged entries
    QList<Entry> entries;
    if (mode == 0) {
        writeFile(archive, QByteArray::fromStdString(in.ConsumeRemainingBytesAsString()));
    } else {
        entries = entriesFrom(in);
        FUZZ_CHECK(writeZip(archive, entries));
        if (mode == 2) {
            QByteArray bytes = readAll(archive);
            if (in.ConsumeBool()) {
                bytes.truncate(in.ConsumeIntegralInRange<qsizetype>(0, bytes.size() - 1));
            } else {
                const int damages = in.ConsumeIntegralInRange(1, 3);
                for (int i = 0; i < damages; ++i) {
                    const qsizetype at = in.ConsumeIntegralInRange<qsizetype>(0, bytes.size() - 1);
                    bytes[at] = char(bytes[at] ^ in.ConsumeIntegralInRange(1, 255));
                }
            }
            writeFile(archive, bytes);
        }
    }
    const QMap<QString, QByteArray> dbBefore = tree(db);
    const QMap<QString, QByteArray> outsideBefore = tree(outside);

    ImportQuestions keep;
    keep.keepExternalCommand = [](const QString&) { return true; };
    keep.keepControlCommands = [](const QStringList&) { return true; };
    const ArchiveResult r = importSettings(archive, db, keep);
    const QMap<QString, QByteArray> dbAfter = tree(db);

    FUZZ_CHECK(tree(outside) == outsideBefore);
    FUZZ_CHECK(r.ok || !r.changed);
    if (!r.changed) {
        FUZZ_CHECK(dbAfter == dbBefore);
    } else {
        // What the archive names, as its directory lists it.
        QSet<QString> named;
        QSet<QString> folders;
        {
            QuaZip zip(archive);
            FUZZ_CHECK(zip.open(QuaZip::mdUnzip));
            for (const QString& n : zip.getFileNameList()) {
                const QString clean = QDir::cleanPath(n);
                named.insert(clean);
                for (QString up = QFileInfo(clean).path(); up != QLatin1String("."); up = QFileInfo(up).path())
                    folders.insert(up + QLatin1Char('/'));
            }
        }
        QSet<QByteArray> written;
        for (const Entry& e : entries)
            written.insert("file " + e.data);
        for (auto it = dbAfter.cbegin(); it != dbAfter.cend(); ++it) {
            if (dbBefore.value(it.key()) == it.value())
                continue;
            const QString& p = it.key();
            if (p.endsWith(QLatin1Char('/'))) {
                FUZZ_CHECK(folders.contains(p));
                continue;
            }
            FUZZ_CHECK(it.value().startsWith("file "));
            FUZZ_CHECK(named.contains(p));
            FUZZ_CHECK(levels(p) <= MaxArchiveFolderLevels);
            if (mode == 2)
                FUZZ_CHECK(written.contains(it.value()));
        }
        for (auto it = dbBefore.cbegin(); it != dbBefore.cend(); ++it)
            FUZZ_CHECK(dbAfter.contains(it.key()) || !it.value().startsWith("file "));
        for (const char* link : {"outdir", "outfile"})
            FUZZ_CHECK(dbAfter.value(QString::fromLatin1(link)) == dbBefore.value(QString::fromLatin1(link)));

        if (mode == 1) {
            QMap<QString, QByteArray> expected = dbBefore;
            for (const Entry& e : entries) {
                if (!e.name.endsWith(QLatin1Char('/')))
                    expected.insert(QDir::cleanPath(e.name), "file " + e.data);
            }
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                if (!it.key().endsWith(QLatin1Char('/')))
                    FUZZ_CHECK(dbAfter.value(it.key()) == it.value());
            }
            for (auto it = dbAfter.cbegin(); it != dbAfter.cend(); ++it) {
                if (!it.key().endsWith(QLatin1Char('/')))
                    FUZZ_CHECK(expected.contains(it.key()));
            }
        }
    }
    if (mode == 1) {
        bool refusable = entries.size() > MaxArchiveEntries;
        for (const Entry& e : entries) {
            refusable = refusable || e.link || unsafeName(e.name) || levels(e.name) > MaxArchiveFolderLevels ||
                        (!e.name.endsWith(QLatin1Char('/')) && throughALink(e.name));
        }
        if (refusable)
            FUZZ_CHECK(!r.changed);
    }
    QDir(root).removeRecursively();
    return 0;
}
