#include "settings/settingsarchive.h"

#include "core/inital.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"
#include "settings/gojobzip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <zlib.h>

#include <algorithm>

namespace {

ArchiveResult failed(const QString& error, bool changed = false)
{
    ArchiveResult r;
    r.changed = changed;
    r.error = error;
    return r;
}

// All files of an archive together may not outgrow a few entries' worth,
// so that an archive of many large entries cannot fill the disk while it
// is staged.
constexpr qint64 MaxArchiveSize = 4 * MaxArchiveEntrySize;

// An entry name that stays inside the folder it is unpacked into.
bool isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

quint32 le(const QByteArray& b, qint64 at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

quint64 le64(const QByteArray& b, qint64 at)
{
    return quint64(le(b, at, 4)) | quint64(le(b, at + 4, 4)) << 32;
}

// What a header says of an entry's data.
struct EntryFacts
{
    quint32 flags = 0;
    quint32 method = 0;
    quint32 crc = 0;
    quint64 compressed = 0;
    quint64 size = 0;
    bool zip64 = false; // the header carries a zip64 field
    bool operator==(const EntryFacts& o) const
    {
        return flags == o.flags && method == o.method && crc == o.crc && compressed == o.compressed && size == o.size;
    }
};

constexpr quint32 Zip64Mark = 0xFFFFFFFFu;
// General purpose flag 3: CRC and sizes follow the data in a descriptor.
constexpr quint32 SizesAfterData = 0x8;

// The sizes a zip64 field of the extra block [at, at + length) gives in
// place of those a header marks 0xFFFFFFFF (the size first, then the
// compressed size, each only where marked). False when a marked size has no
// value there.
bool readZip64(const QByteArray& zip, qint64 at, qint64 length, EntryFacts* facts)
{
    const bool sizeMarked = facts->size == Zip64Mark;
    const bool compressedMarked = facts->compressed == Zip64Mark;
    for (qint64 p = at; p + 4 <= at + length;) {
        const quint32 id = le(zip, p, 2);
        const qint64 n = le(zip, p + 2, 2);
        if (p + 4 + n > at + length)
            break;
        if (id == 0x0001) {
            facts->zip64 = true;
            qint64 q = p + 4;
            if (sizeMarked) {
                if (q + 8 > p + 4 + n)
                    return false;
                facts->size = le64(zip, q);
                q += 8;
            }
            if (compressedMarked) {
                if (q + 8 > p + 4 + n)
                    return false;
                facts->compressed = le64(zip, q);
            }
            return true;
        }
        p += 4 + n;
    }
    return !sizeMarked && !compressedMarked;
}

// Whether every entry's local header agrees with the archive's central
// directory: name, flags, method, CRC and sizes, and where the sizes follow
// the data, the descriptor there too. The zip library takes what it reports
// from the central directory and the content from behind the local header,
// and compares little of the local header with it: a damaged byte in a name
// would bring a file in under another name, and a damaged local header or
// descriptor would pass unseen. An archive that does not agree with itself
// in every header is refused as damaged.
bool headersAgree(const QString& archivePath, QString* error)
{
    const QString damaged = QCoreApplication::translate("SettingsArchive", "The archive %1 is damaged.")
                                .arg(QDir::toNativeSeparators(archivePath));
    const SettingsFiles::Kind kind = SettingsFiles::kindOf(archivePath);
    if (!SettingsFiles::isFile(kind)) {
        *error = QCoreApplication::translate("SettingsArchive", "%1 is not a settings archive or could not be read.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    if (QFileInfo(archivePath).size() > 2 * MaxArchiveSize + MaxArchiveEntries * 1024) {
        *error = QCoreApplication::translate("SettingsArchive", "The archive is too large for a settings archive.");
        return false;
    }
    QByteArray zip;
    QString why;
    if (!SettingsFiles::readFile(archivePath, &zip, &why)) {
        *error = QCoreApplication::translate("SettingsArchive", "%1 is not a settings archive or could not be read.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    const qint64 size = zip.size();
    qint64 end = -1;
    for (qint64 at = size - 22; at >= 0 && at >= size - 22 - 0xFFFF; --at) {
        if (le(zip, at, 4) == 0x06054b50u && at + 22 + qint64(le(zip, at + 20, 2)) == size) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        *error = QCoreApplication::translate("SettingsArchive", "%1 is not a settings archive or could not be read.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    const quint32 count = le(zip, end + 10, 2);
    const qint64 directory = le(zip, end + 16, 4);
    qint64 at = directory;
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > end || le(zip, at, 4) != 0x02014b50u) {
            *error = damaged;
            return false;
        }
        const qint64 nameLength = le(zip, at + 28, 2);
        const qint64 centralExtra = le(zip, at + 30, 2);
        const qint64 next = at + 46 + nameLength + centralExtra + le(zip, at + 32, 2);
        const qint64 local = le(zip, at + 42, 4);
        if (next > end || local + 30 > directory || le(zip, local, 4) != 0x04034b50u ||
            qint64(le(zip, local + 26, 2)) != nameLength) {
            *error = damaged;
            return false;
        }
        const qint64 localExtra = le(zip, local + 28, 2);
        const qint64 dataStart = local + 30 + nameLength + localExtra;
        if (dataStart > directory || zip.mid(local + 30, nameLength) != zip.mid(at + 46, nameLength)) {
            *error = damaged;
            return false;
        }
        EntryFacts central;
        central.flags = le(zip, at + 8, 2);
        central.method = le(zip, at + 10, 2);
        central.crc = le(zip, at + 16, 4);
        central.compressed = le(zip, at + 20, 4);
        central.size = le(zip, at + 24, 4);
        EntryFacts inLocal;
        inLocal.flags = le(zip, local + 6, 2);
        inLocal.method = le(zip, local + 8, 2);
        inLocal.crc = le(zip, local + 14, 4);
        inLocal.compressed = le(zip, local + 18, 4);
        inLocal.size = le(zip, local + 22, 4);
        if (!readZip64(zip, at + 46 + nameLength, centralExtra, &central) ||
            !readZip64(zip, local + 30 + nameLength, localExtra, &inLocal) ||
            central.compressed > quint64(directory - dataStart)) {
            *error = damaged;
            return false;
        }
        const qint64 dataEnd = dataStart + qint64(central.compressed);
        bool agree = inLocal == central;
        if (!agree && (central.flags & SizesAfterData)) {
            // A writer that streams leaves to the descriptor what it does not
            // know before the data is out, and puts a zero here for each:
            // Python's zipfile zeros all three, Info-ZIP's zip keeps the size
            // it read from the file and zeros CRC and compressed size, and a
            // writer that can seek back writes all three. So each field is
            // zero or the directory's value on its own; any other value is
            // damage.
            auto knownOrZero = [](quint64 local, quint64 known) { return local == 0 || local == known; };
            agree = inLocal.flags == central.flags && inLocal.method == central.method &&
                    knownOrZero(inLocal.crc, central.crc) && knownOrZero(inLocal.compressed, central.compressed) &&
                    knownOrZero(inLocal.size, central.size);
        }
        if (agree && (central.flags & SizesAfterData)) {
            // CRC, compressed size and size, 8-byte sizes where the local
            // header has a zip64 field; after a signature or without one.
            const int sizeBytes = inLocal.zip64 ? 8 : 4;
            const qint64 length = 4 + 2 * sizeBytes;
            auto descriptorAt = [&](qint64 p) {
                if (p + length > directory)
                    return false;
                const quint64 compressed = sizeBytes == 8 ? le64(zip, p + 4) : le(zip, p + 4, 4);
                const quint64 size = sizeBytes == 8 ? le64(zip, p + 4 + sizeBytes) : le(zip, p + 4 + sizeBytes, 4);
                return le(zip, p, 4) == central.crc && compressed == central.compressed && size == central.size;
            };
            agree = (dataEnd + 4 <= directory && le(zip, dataEnd, 4) == 0x08074b50u && descriptorAt(dataEnd + 4)) ||
                    descriptorAt(dataEnd);
        }
        if (!agree) {
            *error = damaged;
            return false;
        }
        at = next;
    }
    return true;
}

// Folders an entry lies in: "a/b/c" lies in two, the folder entry "a/b/"
// is itself the second level.
int folderLevels(const QString& cleanName, bool folderEntry)
{
    return int(cleanName.count(QLatin1Char('/'))) + (folderEntry ? 1 : 0);
}

// Reads the current entry whole. True only when it is stored or deflated
// (what exports write), its deflated bytes make one complete stream that
// ends where the entry ends, and what comes out has the size and the CRC
// its header gives. The zip library alone passes a stream damaged in its
// last bytes, cut off once the header's size has come out, and stops short
// without an error of its own where a damaged stream ends early; so the
// entry's raw bytes are inflated here.
bool readEntry(QuaZip& zip, const QuaZipFileInfo64& info, QByteArray* data)
{
    constexpr quint16 Encrypted = 0x1;
    if ((info.flags & Encrypted) || (info.method != 0 && info.method != Z_DEFLATED) ||
        info.compressedSize > quint64(2 * MaxArchiveEntrySize))
        return false;
    QuaZipFile entry(&zip);
    int method = 0;
    if (!entry.open(QIODevice::ReadOnly, &method, nullptr, true))
        return false;
    QByteArray raw;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = entry.read(chunk, sizeof chunk);
        if (n < 0 || quint64(raw.size() + n) > info.compressedSize) {
            entry.close();
            return false;
        }
        if (n == 0)
            break;
        raw.append(chunk, n);
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK || quint64(raw.size()) != info.compressedSize)
        return false;

    if (method == 0) {
        *data = raw;
    } else {
        // One byte of room beyond the header's size shows a stream that
        // would give more.
        data->resize(qsizetype(info.uncompressedSize) + 1);
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return false;
        z.next_in = reinterpret_cast<Bytef*>(raw.data());
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(data->data());
        z.avail_out = uInt(data->size());
        const int rc = inflate(&z, Z_FINISH);
        const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && z.total_out == info.uncompressedSize;
        inflateEnd(&z);
        if (!whole)
            return false;
        data->resize(qsizetype(info.uncompressedSize));
    }
    if (quint64(data->size()) != info.uncompressedSize)
        return false;
    return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data->constData()), uInt(data->size())) ==
           info.crc;
}

// Unpacks every file entry of `archivePath`; `files` gets their cleaned
// names in archive order (each once, the last entry of a name winning) with
// their content.
bool unpack(const QString& archivePath, QList<QPair<QString, QByteArray>>* files, QString* error)
{
    if (!headersAgree(archivePath, error))
        return false;
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip)) {
        *error = QCoreApplication::translate("SettingsArchive", "%1 is not a settings archive or could not be read.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    const QString damaged = QCoreApplication::translate("SettingsArchive", "The archive %1 is damaged.")
                                .arg(QDir::toNativeSeparators(archivePath));
    if (zip.getEntriesCount() > MaxArchiveEntries) {
        *error = QCoreApplication::translate("SettingsArchive",
                                             "The archive holds %1 entries; a settings archive holds at most %2.")
                     .arg(zip.getEntriesCount())
                     .arg(MaxArchiveEntries);
        return false;
    }
    qint64 total = 0;
    int entries = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // The count in the archive's directory is its word only.
        if (++entries > MaxArchiveEntries) {
            *error = damaged;
            return false;
        }
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            *error = damaged;
            return false;
        }
        const QString name = info.name;
        if (!isSafeEntryName(name)) {
            *error = QCoreApplication::translate("SettingsArchive",
                                                 "The archive holds \"%1\", which lies outside the settings folder.")
                         .arg(name);
            return false;
        }
        if (info.isSymbolicLink()) {
            *error =
                QCoreApplication::translate("SettingsArchive", "The archive holds \"%1\", a symbolic link.").arg(name);
            return false;
        }
        const bool folderEntry = name.endsWith(QLatin1Char('/'));
        const QString clean = QDir::cleanPath(name);
        if (folderLevels(clean, folderEntry) > MaxArchiveFolderLevels) {
            *error =
                QCoreApplication::translate("SettingsArchive", "The archive holds \"%1\", more than %2 folders deep.")
                    .arg(name)
                    .arg(MaxArchiveFolderLevels);
            return false;
        }
        if (folderEntry)
            continue; // folders come with their files
        const QString tooLarge =
            QCoreApplication::translate("SettingsArchive",
                                        "The archive holds \"%1\", which is too large for a settings file.")
                .arg(name);
        if (info.uncompressedSize > quint64(MaxArchiveEntrySize)) {
            *error = tooLarge;
            return false;
        }
        QByteArray data;
        if (!readEntry(zip, info, &data)) {
            *error = QCoreApplication::translate("SettingsArchive",
                                                 "The archive %1 is damaged: \"%2\" does not read back as it was "
                                                 "packed.")
                         .arg(QDir::toNativeSeparators(archivePath), name);
            return false;
        }
        total += data.size();
        if (total > MaxArchiveSize) {
            *error = QCoreApplication::translate("SettingsArchive", "The archive is too large for a settings archive.");
            return false;
        }

        bool known = false;
        for (auto& f : *files) {
            if (f.first == clean) {
                f.second = data;
                known = true;
            }
        }
        if (!known)
            files->append({clean, data});
    }
    if (zip.getZipError() != UNZ_OK) {
        *error = damaged;
        return false;
    }
    if (files->isEmpty()) {
        *error = QCoreApplication::translate("SettingsArchive", "The archive %1 holds no settings files.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    return true;
}

QVariant storedSetting(const QString& iniFile, const QString& key)
{
    const SettingKey* k = findSettingKey(key);
    if (!k || settingsFileKind(iniFile) != SettingsFileKind::Regular)
        return k ? k->defaultValue : QVariant();
    const QSettings settings(iniFile, QSettings::IniFormat);
    return convertSetting(*k, settings.contains(key), settings.value(key));
}

QStringList controlCommands(const QString& file)
{
    QStringList commands;
    Sql::withDatabase(QStringLiteral("archive_control"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select * from control")))
            return false;
        while (query.next())
            commands.append(QCoreApplication::translate("SettingsArchive", "command %1, parameter %2")
                                .arg(query.value(0).toInt())
                                .arg(query.value(1).toInt()));
        return true;
    });
    return commands;
}

using ArchiveFiles = QList<QPair<QString, QByteArray>>;

qsizetype indexOf(const ArchiveFiles& files, const QString& name)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files.at(i).first == name)
            return i;
    }
    return -1;
}

QString unpackFailed(const QString& name, const QString& why)
{
    return QCoreApplication::translate("SettingsArchive", "The archive's file \"%1\" could not be unpacked: %2.")
        .arg(name, why);
}

// Asks about what the archive would run unattended and takes out of
// `files` what the user declines; `externalOff` tells that param.ini is
// to come in with the external program off. The archive's files are read
// from copies in the transaction's folder, the current ones only once
// they are known to be regular files.
bool confirmUnattended(const QString& scratch, const QString& db, ArchiveFiles* files, const ImportQuestions& questions,
                       bool* externalOff, QString* error)
{
    const QString ini = QStringLiteral("param.ini");
    const qsizetype iniAt = indexOf(*files, ini);
    if (iniAt >= 0) {
        const QString copy = scratch + QLatin1Char('/') + ini;
        if (!SettingsFiles::writeNewFile(copy, files->at(iniAt).second, error)) {
            *error = unpackFailed(ini, *error);
            return false;
        }
        const QString current = db + QLatin1Char('/') + ini;
        const bool flag = storedSetting(copy, QStringLiteral("ExternalFlag")).toBool();
        const QString command = storedSetting(copy, QStringLiteral("ExternalParam")).toString();
        const bool wasOn = storedSetting(current, QStringLiteral("ExternalFlag")).toBool();
        const QString before = storedSetting(current, QStringLiteral("ExternalParam")).toString();
        *externalOff = flag && (!wasOn || command != before) &&
                       !(questions.keepExternalCommand && questions.keepExternalCommand(command));
    }
    const QString control = QStringLiteral("control.db");
    const qsizetype controlAt = indexOf(*files, control);
    if (controlAt >= 0) {
        const QString current = db + QLatin1Char('/') + control;
        QByteArray now;
        QString ignored;
        const bool same = SettingsFiles::kindOf(current) == SettingsFiles::Kind::Regular &&
                          SettingsFiles::readFile(current, &now, &ignored) && now == files->at(controlAt).second;
        if (!same) {
            const QString copy = scratch + QLatin1Char('/') + control;
            if (!SettingsFiles::writeNewFile(copy, files->at(controlAt).second, error)) {
                *error = unpackFailed(control, *error);
                return false;
            }
            if (!(questions.keepControlCommands && questions.keepControlCommands(controlCommands(copy))))
                files->removeAt(controlAt);
        }
    }
    return true;
}

// Whether every archive file can take its place in `db`: a file cannot
// replace a folder, nor go below a file, nothing is written through a
// symbolic link in db/ (a link to a folder elsewhere would take the files
// out of db/, and one in a file's place stands for a file the user keeps
// elsewhere), and a FIFO, device or socket in a file's place is the user's.
bool placesAreFree(const QString& db, const ArchiveFiles& files, QString* error)
{
    using SettingsFiles::Kind;
    for (const auto& file : files) {
        const QString& name = file.first;
        const QString target = db + QLatin1Char('/') + name;
        // A settings file that is no file gets the text that start-up and
        // every other path give it.
        const Kind kind = SettingsFiles::kindOf(target);
        if (!SettingsFiles::usable(kind) && (kind != Kind::Folder || SettingsFiles::names().contains(name))) {
            *error = SettingsFiles::notAFileMessage(target, kind);
            return false;
        }
        QString link;
        for (QString part = name; link.isEmpty() && part != QLatin1String("."); part = QFileInfo(part).path()) {
            if (QFileInfo(db + QLatin1Char('/') + part).isSymLink())
                link = part;
        }
        if (link == name) {
            *error = SettingsFiles::linkMessage(target);
            return false;
        }
        if (!link.isEmpty()) {
            *error = QCoreApplication::translate("SettingsArchive",
                                                 "The archive's file \"%1\" would be written through the symbolic "
                                                 "link \"%2\" in the settings folder.")
                         .arg(name, link);
            return false;
        }
        bool blocked = kind == Kind::Folder;
        for (QString dir = QFileInfo(name).path(); !blocked && dir != QLatin1String("."); dir = QFileInfo(dir).path()) {
            const Kind parent = SettingsFiles::kindOf(db + QLatin1Char('/') + dir);
            blocked = parent != Kind::Missing && parent != Kind::Folder;
        }
        if (blocked) {
            *error = QCoreApplication::translate(
                         "SettingsArchive",
                         "The archive's file \"%1\" clashes with a folder or file in the settings folder.")
                         .arg(name);
            return false;
        }
    }
    return true;
}

// The folders below `db` that `files` need and that do not exist, deepest first.
QStringList missingFolders(const QString& db, const ArchiveFiles& files)
{
    QStringList made;
    for (const auto& file : files) {
        for (QString d = QFileInfo(db + QLatin1Char('/') + file.first).absolutePath();
             d != db && !QFileInfo::exists(d) && !made.contains(d); d = QFileInfo(d).absolutePath())
            made.append(d);
    }
    std::sort(made.begin(), made.end(), [](const QString& x, const QString& y) { return x.size() > y.size(); });
    return made;
}

// The archive's files into the transaction and from there into `db`, all
// of them or none.
bool swapIn(SettingsFiles::Transaction& txn, const QString& db, const ArchiveFiles& files, bool externalOff,
            QString* error)
{
    const QStringList made = missingFolders(db, files);
    auto fail = [&]() {
        for (const QString& d : made)
            QDir().rmdir(d);
        return false;
    };
    for (const QString& d : made) {
        if (!QDir().mkpath(d)) {
            *error = QCoreApplication::translate("SettingsArchive",
                                                 "The settings folder could not be written; it was left as it was.");
            return fail();
        }
    }
    for (const auto& file : files) {
        const QString target = db + QLatin1Char('/') + file.first;
        const QString staged = txn.stage(target, error);
        if (staged.isEmpty()) {
            *error = unpackFailed(file.first, *error);
            return fail();
        }
        bool written = false;
        if (externalOff && file.first == QLatin1String("param.ini")) {
            // The archive's file, with the external program switched off.
            const QString copy = txn.scratch(file.first);
            written =
                SettingsFiles::writeNewFile(copy, file.second, error) &&
                writeSettingsCopy(copy, staged, {{QStringLiteral("ExternalFlag"), QStringLiteral("false")}}, error);
        } else
            written = SettingsFiles::writeNewFile(staged, file.second, error);
        if (!written || !txn.staged(target, error)) {
            *error = unpackFailed(file.first, *error);
            return fail();
        }
    }
    QStringList notPutBack;
    if (!txn.commit(error, &notPutBack)) {
        *error = QCoreApplication::translate("SettingsArchive",
                                             "The settings folder could not be written (%1); it was left as it was.")
                     .arg(*error);
        return fail();
    }
    return true;
}

} // namespace

ArchiveResult restoreDefaults(const QString& dbDir)
{
    ArchiveResult r;
    // Something in a settings file's place that is no file stays, and the
    // next start would not run on the defaults it promises: say so first.
    for (const QString& name : SettingsFiles::names()) {
        const QString file = dbDir + QLatin1Char('/') + name;
        const SettingsFiles::Kind kind = SettingsFiles::kindOf(file);
        if (!SettingsFiles::usable(kind)) {
            r.error = SettingsFiles::notAFileMessage(file, kind);
            return r;
        }
    }
    // All of them go together or none: a kill or a file that does not go
    // leaves the old settings, never a mix of old files and defaults.
    // A link in a settings file's place is refused as the import refuses
    // it: removed, it would leave the file it names, which the next start
    // reads no more, and kept, the next start would read the old settings.
    for (const QString& name : SettingsFiles::names()) {
        const QString file = dbDir + QLatin1Char('/') + name;
        if (QFileInfo(file).isSymLink()) {
            r.error = SettingsFiles::linkMessage(file);
            return r;
        }
    }
    const QStringList files = QDir(dbDir).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    SettingsFiles::Transaction txn(dbDir);
    QString why;
    QStringList notPutBack;
    bool ok = txn.begin(&why);
    for (qsizetype i = 0; ok && i < files.size(); ++i)
        ok = txn.remove(dbDir + QLatin1Char('/') + files.at(i), &why);
    if (ok && txn.commit(&why, &notPutBack)) {
        r.ok = true;
        r.changed = !files.isEmpty();
        return r;
    }
    r.changed = !notPutBack.isEmpty();
    if (SettingsFiles::isLockRefusal(why)) {
        r.error = why;
        return r;
    }
    r.error = QCoreApplication::translate("SettingsArchive", "These settings files could not be deleted: %1")
                  .arg(files.join(QStringLiteral(", ")));
    if (!why.isEmpty())
        r.error += QStringLiteral(" (") + why + QStringLiteral(")");
    return r;
}

ArchiveResult exportSettings(const QString& dbDir, const QString& archivePath)
{
    ArchiveResult r;
    PackZip zip(dbDir, archivePath);
    // What the export wrote is what the import takes, byte for byte.
    zip.check = [&zip](const QString& archive, QString* error) {
        QList<QPair<QString, QByteArray>> files;
        if (!unpack(archive, &files, error))
            return false;
        if (files != zip.packedFiles()) {
            *error = QCoreApplication::translate("SettingsFiles", "the file did not read back as it was written");
            return false;
        }
        return true;
    };
    r.ok = zip.Init(&r.error);
    return r;
}

ArchiveResult importSettings(const QString& archivePath, const QString& dbDir, const ImportQuestions& questions)
{
    const QString db = QDir::cleanPath(QDir(dbDir).absolutePath());
    if (!QFileInfo(db).isDir() && !makeOwnerOnlyDir(db))
        return failed(QCoreApplication::translate("SettingsArchive", "The settings folder could not be written."));

    ArchiveResult r;
    ArchiveFiles files;
    if (!unpack(archivePath, &files, &r.error))
        return r;
    // Before any question: an archive that cannot go in asks nothing.
    if (!placesAreFree(db, files, &r.error))
        return r;
    // The questions are asked before the transaction takes db/: while the
    // user thinks, every other writer of the settings (the battery estimator
    // on the link's thread among them) goes on. The archive's copies they
    // read lie in a folder of their own.
    bool externalOff = false;
    {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            return failed(QCoreApplication::translate("SettingsArchive", "The settings folder could not be written."));
        if (!confirmUnattended(scratch.path(), db, &files, questions, &externalOff, &r.error))
            return r;
    }
    if (files.isEmpty()) {
        r.ok = true; // every file was declined
        return r;
    }
    // The transaction's folder lies inside db/ itself, so that every move
    // into place is a rename on the same file system; export and restore
    // pass hidden folders by.
    SettingsFiles::Transaction txn(db);
    QString why;
    if (!txn.begin(&why)) {
        r.error = SettingsFiles::isLockRefusal(why)
                      ? why
                      : QCoreApplication::translate("SettingsArchive", "The settings folder could not be written.") +
                            QStringLiteral(" (") + why + QStringLiteral(")");
        return r;
    }
    if (!swapIn(txn, db, files, externalOff, &r.error))
        return r;
    r.ok = true;
    r.changed = true;
    return r;
}
