#include "settings/gojobzip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace {

QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

PackZip::PackZip(const QString& src, const QString& zip)
    : srcDir(withSlash(QDir(src).absolutePath())), targetDir(withSlash(QFileInfo(zip).absolutePath())),
      zipPath(QFileInfo(zip).absoluteFilePath()), zipName(QFileInfo(zip).fileName())
{
}

PackZip::~PackZip() = default;

bool PackZip::fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    emit ZipError();
    return false;
}

void PackZip::IndexDir(const QString& dir)
{
    const QDir d(dir);
    if (!d.exists())
        return;
    const QFileInfoList entries =
        d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (entry.isSymLink())
                continue; // a link back up the tree would never end
            IndexDir(entry.absoluteFilePath());
            continue;
        }
        // An older archive of the same name inside the packed directory
        // would otherwise go into its own replacement; "db.zip" is the name
        // an export of db/ takes by default, at any level.
        if (entry.absoluteFilePath() == zipPath || entry.fileName() == QLatin1String(SkippedArchiveName))
            continue;
        fileList.append(entry.absoluteFilePath());
    }
}

bool PackZip::Init(QString* error)
{
    if (zipName.isEmpty())
        return fail(error, QCoreApplication::translate("SettingsArchive", "No archive name was given."));

    fileList.clear();
    IndexDir(srcDir);
    if (fileList.isEmpty())
        return fail(error, QCoreApplication::translate("SettingsArchive", "There are no settings files to export."));

    QSaveFile out(zipPath);
    QuaZip zip(&out);
    zip.setUtf8Enabled(true);
    // The archive only takes its name by commit() below, after every entry
    // and the archive itself closed without error.
    zip.setAutoClose(false);
    // The archive carries the scrambled mail password, like db/ itself
    // readable by its owner only, from its first byte on.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !zip.open(QuaZip::mdCreate)) {
        out.cancelWriting();
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be created.")
                               .arg(QDir::toNativeSeparators(zipPath)));
    }

    const int n = fileList.size();
    for (int i = 0; i < n; ++i) {
        const QString file = fileList.at(i);
        const QString entryName = file.mid(srcDir.size());
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            zip.close();
            out.cancelWriting();
            return fail(error, QCoreApplication::translate("SettingsArchive", "The settings file %1 could not be read.")
                                   .arg(entryName));
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(entryName, file), nullptr, 0, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION)) {
            zip.close();
            out.cancelWriting();
            return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be written.")
                                   .arg(QDir::toNativeSeparators(zipPath)));
        }
        bool copied = true;
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(64 * 1024);
            if (chunk.isEmpty() && in.error() != QFile::NoError) {
                copied = false;
                break;
            }
            if (entry.write(chunk) != chunk.size()) {
                copied = false;
                break;
            }
        }
        if (in.error() != QFile::NoError)
            copied = false;
        entry.close();
        if (!copied || entry.getZipError() != UNZ_OK) {
            zip.close();
            out.cancelWriting();
            return fail(error,
                        QCoreApplication::translate("SettingsArchive", "The settings file %1 could not be packed.")
                            .arg(entryName));
        }
        emit Status(i * 100 / n);
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK || !out.commit())
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be written.")
                               .arg(QDir::toNativeSeparators(zipPath)));
    emit Status(100);
    emit ZipEnd(zipPath);
    return true;
}
