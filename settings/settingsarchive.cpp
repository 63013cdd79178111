#include "settings/settingsarchive.h"

#include "core/inital.h"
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

bool exists(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() || info.isSymLink();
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

// Unpacks every file entry of `archivePath` into `stage`; `names` gets
// their cleaned names in archive order (each once).
bool unpack(const QString& archivePath, const QString& stage, QStringList* names, QString* error)
{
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

        const QString target = stage + QLatin1Char('/') + clean;
        QFile out(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !out.open(QIODevice::WriteOnly) ||
            out.write(data) != data.size() || !out.flush()) {
            *error = QCoreApplication::translate("SettingsArchive", "The archive's file \"%1\" could not be unpacked.")
                         .arg(name);
            return false;
        }
        out.close();
        if (!names->contains(clean))
            names->append(clean);
    }
    if (zip.getZipError() != UNZ_OK) {
        *error = damaged;
        return false;
    }
    if (names->isEmpty()) {
        *error = QCoreApplication::translate("SettingsArchive", "The archive %1 holds no settings files.")
                     .arg(QDir::toNativeSeparators(archivePath));
        return false;
    }
    return true;
}

QVariant storedSetting(const QString& iniFile, const QString& key)
{
    const SettingKey* k = findSettingKey(key);
    if (!k)
        return QVariant();
    const QSettings settings(iniFile, QSettings::IniFormat);
    return convertSetting(*k, settings.contains(key), settings.value(key));
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.size() == fb.size() && fa.readAll() == fb.readAll();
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

// Asks about what the staged files would run unattended and takes out of
// `names` (and the staging folder) what the user declines.
bool confirmUnattended(const QString& stage, const QString& db, QStringList* names, const ImportQuestions& questions,
                       QString* error)
{
    const QString ini = QStringLiteral("param.ini");
    if (names->contains(ini)) {
        const QString staged = stage + QLatin1Char('/') + ini;
        const QString current = db + QLatin1Char('/') + ini;
        const bool flag = storedSetting(staged, QStringLiteral("ExternalFlag")).toBool();
        const QString command = storedSetting(staged, QStringLiteral("ExternalParam")).toString();
        const bool wasOn = storedSetting(current, QStringLiteral("ExternalFlag")).toBool();
        const QString before = storedSetting(current, QStringLiteral("ExternalParam")).toString();
        if (flag && (!wasOn || command != before) &&
            !(questions.keepExternalCommand && questions.keepExternalCommand(command))) {
            QSettings settings(staged, QSettings::IniFormat);
            settings.setValue(QStringLiteral("ExternalFlag"), false);
            settings.sync();
            if (settings.status() != QSettings::NoError) {
                *error = QCoreApplication::translate("SettingsArchive", "The imported settings could not be changed.");
                return false;
            }
        }
    }
    const QString control = QStringLiteral("control.db");
    if (names->contains(control)) {
        const QString staged = stage + QLatin1Char('/') + control;
        const QString current = db + QLatin1Char('/') + control;
        if (!(exists(current) && sameContent(staged, current)) &&
            !(questions.keepControlCommands && questions.keepControlCommands(controlCommands(staged)))) {
            QFile::remove(staged);
            names->removeAll(control);
        }
    }
    return true;
}

// Whether every staged file can take its place in `db`: a file cannot
// replace a folder, nor go below a file, and nothing is written through a
// symbolic link in db/ (a link to a folder elsewhere would take the files
// out of db/, and one in a file's place stands for a file the user keeps
// elsewhere).
bool placesAreFree(const QString& db, const QStringList& names, QString* error)
{
    for (const QString& name : names) {
        const QString target = db + QLatin1Char('/') + name;
        QString link;
        for (QString part = name; link.isEmpty() && part != QLatin1String("."); part = QFileInfo(part).path()) {
            if (QFileInfo(db + QLatin1Char('/') + part).isSymLink())
                link = part;
        }
        if (!link.isEmpty()) {
            *error = QCoreApplication::translate("SettingsArchive",
                                                 "The archive's file \"%1\" would be written through the symbolic "
                                                 "link \"%2\" in the settings folder.")
                         .arg(name, link);
            return false;
        }
        const QFileInfo info(target);
        bool blocked = info.isDir();
        for (QString dir = QFileInfo(name).path(); !blocked && dir != QLatin1String("."); dir = QFileInfo(dir).path()) {
            const QFileInfo parent(db + QLatin1Char('/') + dir);
            blocked = exists(parent.filePath()) && !parent.isDir();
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

// Moves the staged files over their namesakes in `db`, all of them or, if
// one move fails, none: the files moved so far go back.
bool swapIn(const QString& stage, const QString& db, const QStringList& names, QString* error)
{
    if (!placesAreFree(db, names, error))
        return false;
    QTemporaryDir old(db + QStringLiteral("/.import-old-XXXXXX"));
    if (!old.isValid()) {
        *error = QCoreApplication::translate("SettingsArchive", "The settings folder could not be written.");
        return false;
    }
    struct Move
    {
        QString target;
        QString saved; // empty: the target did not exist
    };
    QList<Move> done;
    QStringList madeDirs;
    bool ok = true;
    for (int i = 0; ok && i < names.size(); ++i) {
        const QString target = db + QLatin1Char('/') + names.at(i);
        const QString dir = QFileInfo(target).absolutePath();
        if (!QFileInfo(dir).isDir()) {
            // The missing levels, deepest first, for the way back.
            for (QString d = dir; !QFileInfo(d).exists(); d = QFileInfo(d).absolutePath())
                madeDirs.append(d);
            if (!QDir().mkpath(dir)) {
                ok = false;
                break;
            }
        }
        Move move{target, QString()};
        if (exists(target)) {
            move.saved = old.filePath(QString::number(i));
            if (!QFile::rename(target, move.saved)) {
                ok = false;
                break;
            }
        }
        done.append(move);
        if (!QFile::rename(stage + QLatin1Char('/') + names.at(i), target))
            ok = false;
    }
    if (ok) {
        for (const QString& name : names)
            makeOwnerOnlyFile(db + QLatin1Char('/') + name);
        return true;
    }
    for (int i = done.size() - 1; i >= 0; --i) {
        QFile::remove(done.at(i).target);
        if (!done.at(i).saved.isEmpty())
            QFile::rename(done.at(i).saved, done.at(i).target);
    }
    for (const QString& d : madeDirs)
        QDir().rmdir(d);
    *error = QCoreApplication::translate("SettingsArchive",
                                         "The settings folder could not be written; it was left as it was.");
    return false;
}

} // namespace

ArchiveResult restoreDefaults(const QString& dbDir)
{
    ArchiveResult r;
    QStringList kept;
    const QDir dir(dbDir);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : files) {
        if (QFile::remove(dbDir + QLatin1Char('/') + name))
            r.changed = true;
        else
            kept.append(name);
    }
    r.ok = kept.isEmpty();
    if (!r.ok)
        r.error = QCoreApplication::translate("SettingsArchive", "These settings files could not be deleted: %1")
                      .arg(kept.join(QStringLiteral(", ")));
    return r;
}

ArchiveResult exportSettings(const QString& dbDir, const QString& archivePath)
{
    ArchiveResult r;
    PackZip zip(dbDir, archivePath);
    r.ok = zip.Init(&r.error);
    return r;
}

ArchiveResult importSettings(const QString& archivePath, const QString& dbDir, const ImportQuestions& questions)
{
    const QString db = QDir::cleanPath(QDir(dbDir).absolutePath());
    if (!QFileInfo(db).isDir() && !makeOwnerOnlyDir(db))
        return failed(QCoreApplication::translate("SettingsArchive", "The settings folder could not be written."));
    // Staged inside db/ itself, so that every move into place is a rename
    // on the same file system; export and restore pass hidden folders by.
    QTemporaryDir stage(db + QStringLiteral("/.import-XXXXXX"));
    if (!stage.isValid())
        return failed(QCoreApplication::translate("SettingsArchive", "The settings folder could not be written."));

    ArchiveResult r;
    QStringList names;
    if (!unpack(archivePath, stage.path(), &names, &r.error))
        return r;
    // Before any question: an archive that cannot go in asks nothing.
    if (!placesAreFree(db, names, &r.error))
        return r;
    if (!confirmUnattended(stage.path(), db, &names, questions, &r.error))
        return r;
    if (names.isEmpty()) {
        r.ok = true; // every file was declined
        return r;
    }
    if (!swapIn(stage.path(), db, names, &r.error))
        return r;
    r.ok = true;
    r.changed = true;
    return r;
}
