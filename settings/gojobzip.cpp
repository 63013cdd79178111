#include "settings/gojobzip.h"

#include "core/settingsfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

bool isSettingsFileName(const QString& name)
{
    return SettingsFiles::names().contains(name);
}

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
    // System: FIFOs, devices and sockets are listed too, to be refused below
    // instead of being left out without a word.
    const QFileInfoList entries = d.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString file = entry.absoluteFilePath();
        const SettingsFiles::Kind kind = SettingsFiles::kindOf(file);
        const bool settingsFile = (dir == srcDir || dir == srcDir.chopped(1)) && isSettingsFileName(entry.fileName());
        if (kind == SettingsFiles::Kind::Folder && !settingsFile) {
            IndexDir(file);
            continue;
        }
        if (entry.isSymLink() && entry.isDir())
            continue; // a link back up the tree would never end
        // An older archive of the same name inside the packed directory
        // would otherwise go into its own replacement; "db.zip" is the name
        // an export of db/ takes by default, at any level.
        if (file == zipPath || entry.fileName() == QLatin1String(SkippedArchiveName))
            continue;
        if (!SettingsFiles::isFile(kind)) {
            if (problem.isEmpty())
                problem = SettingsFiles::notAFileMessage(file, kind) + QStringLiteral("\n\n") +
                          QCoreApplication::translate("SettingsArchive", "Nothing was exported.");
            continue;
        }
        fileList.append(file);
    }
}

bool PackZip::Init(QString* error)
{
    if (zipName.isEmpty())
        return fail(error, QCoreApplication::translate("SettingsArchive", "No archive name was given."));

    fileList.clear();
    problem.clear();
    IndexDir(srcDir);
    if (!problem.isEmpty())
        return fail(error, problem);
    if (fileList.isEmpty())
        return fail(error, QCoreApplication::translate("SettingsArchive", "There are no settings files to export."));

    // Built in memory: a settings archive is a few kB, and every byte of it
    // then goes to disk by checked writes.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QuaZip zip(&out);
    zip.setUtf8Enabled(true);
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be created.")
                               .arg(QDir::toNativeSeparators(zipPath)));

    const int n = fileList.size();
    for (int i = 0; i < n; ++i) {
        const QString file = fileList.at(i);
        const QString entryName = file.mid(srcDir.size());
        QByteArray data;
        QString why;
        if (!SettingsFiles::readFile(file, &data, &why)) {
            zip.close();
            return fail(error,
                        QCoreApplication::translate("SettingsArchive", "The settings file %1 could not be read: %2.")
                            .arg(entryName, why));
        }
        // A link is packed as the file it names, like the file itself
        // readable by its owner only: the import takes no links.
        QuaZipNewInfo info(entryName);
        info.setFileDateTime(file);
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ||
            entry.write(data) != data.size()) {
            zip.close();
            return fail(error,
                        QCoreApplication::translate("SettingsArchive", "The settings file %1 could not be packed.")
                            .arg(entryName));
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK) {
            zip.close();
            return fail(error,
                        QCoreApplication::translate("SettingsArchive", "The settings file %1 could not be packed.")
                            .arg(entryName));
        }
        packed.append({entryName, data});
        emit Status(i * 100 / n);
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK)
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be written.")
                               .arg(QDir::toNativeSeparators(zipPath)));

    // Beside its final name under a new one, checked, and only then renamed
    // over it: a failure leaves a file already there as it was.
    QByteArray name = QFile::encodeName(zipPath + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be written: %2.")
                               .arg(QDir::toNativeSeparators(zipPath), SettingsFiles::errorText(errno)));
    ::close(fd);
    ::unlink(name.constData());
    const QString temp = QFile::decodeName(name);
    QString why;
    if (!SettingsFiles::writeNewFile(temp, out.data(), &why) || (check && !check(temp, &why))) {
        QFile::remove(temp);
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be written: %2.")
                               .arg(QDir::toNativeSeparators(zipPath), why));
    }
    if (::rename(name.constData(), QFile::encodeName(zipPath).constData()) != 0) {
        why = SettingsFiles::errorText(errno);
        QFile::remove(temp);
        return fail(error, QCoreApplication::translate("SettingsArchive", "The archive %1 could not be written: %2.")
                               .arg(QDir::toNativeSeparators(zipPath), why));
    }
    SettingsFiles::syncFolder(targetDir);
    emit Status(100);
    emit ZipEnd(zipPath);
    return true;
}
