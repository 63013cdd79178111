#include "settings/settingscommit.h"

#include "core/globalvar.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

// Why db/param.ini could not be written; the settings library only reports
// that it failed.
QString settingsFileError(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists()) {
        if (info.isDir())
            return QCoreApplication::translate("SettingsCommit", "it is a folder, not a file");
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return probe.errorString();
    } else {
        const QFileInfo dir(info.absolutePath());
        if (!dir.isDir())
            return QCoreApplication::translate("SettingsCommit", "the folder %1 does not exist")
                .arg(QDir::toNativeSeparators(dir.filePath()));
        if (!dir.isWritable())
            return QCoreApplication::translate("SettingsCommit", "the folder %1 is not writable")
                .arg(QDir::toNativeSeparators(dir.filePath()));
    }
    return QCoreApplication::translate("SettingsCommit", "the file could not be written");
}

// One list on its way into place.
struct Staged
{
    QString target; // the file the list lives in (a link's target)
    QString copy;   // the list written whole, beside it
    QString saved;  // the file as it was, once moved aside; empty before
};

// The folder that holds the copies and the files moved aside, hidden in the
// folder of the files they replace (a rename never leaves its file system).
// Export and restore pass hidden folders by; it goes when the commit ends.
class Workspace
{
public:
    // A file that could not be put back stays in its folder, for the user.
    void keep()
    {
        for (auto& w : folders)
            w.second->setAutoRemove(false);
    }

    QString folderBeside(const QString& file)
    {
        const QString dir = QFileInfo(file).absolutePath();
        for (const auto& w : folders) {
            if (w.first == dir)
                return w.second->path();
        }
        auto made = std::make_unique<QTemporaryDir>(dir + QStringLiteral("/.commit-XXXXXX"));
        if (!made->isValid())
            return QString();
        const QString at = made->path();
        folders.push_back({dir, std::move(made)});
        return at;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QTemporaryDir>>> folders;
};

// Where a list is written: the file itself, or the file a symbolic link in
// its place points at, as SQLite would write it. Empty when that is no file.
QString listTarget(const QString& file, QString* error)
{
    const QFileInfo info(file);
    if (!info.exists()) {
        if (info.isSymLink()) {
            *error = QCoreApplication::translate("SettingsCommit", "it is a symbolic link to nothing");
            return QString();
        }
        return info.absoluteFilePath();
    }
    if (!info.isFile()) {
        *error = QCoreApplication::translate("SettingsCommit", "it is a folder, not a file");
        return QString();
    }
    return info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Puts back, last first, what the moves so far replaced. The files that
// could not be put back are named in `stuck`.
void putBack(const QList<Staged>& moved, QStringList* stuck)
{
    for (qsizetype i = moved.size() - 1; i >= 0; --i) {
        const Staged& s = moved.at(i);
        QFile::remove(s.target);
        if (!s.saved.isEmpty() && !QFile::rename(s.saved, s.target))
            stuck->append(QDir::toNativeSeparators(s.target));
    }
}

} // namespace

bool writeSettingsFiles(const SettingsFileSet& files, SettingsCommitFailure* failure)
{
    QString* failedFile = &failure->file;
    QString* error = &failure->why;
    if (settingsRestartPending()) {
        *failedFile = path.iniFile;
        *error = QCoreApplication::translate("SettingsCommit", "restored or imported settings wait for the next start");
        return false;
    }
    makeOwnerOnlyDir(path.dbDir);

    // Every list written whole into a copy of its file; nothing has changed
    // if one of them fails.
    Workspace workspace;
    QList<Staged> staged;
    for (const SettingsFileSet::List& list : files.lists) {
        Staged s;
        s.target = listTarget(list.file, error);
        if (s.target.isEmpty()) {
            *failedFile = list.file;
            return false;
        }
        const QString folder = workspace.folderBeside(s.target);
        if (folder.isEmpty()) {
            *failedFile = list.file;
            *error = QCoreApplication::translate("SettingsCommit", "its folder could not be written");
            return false;
        }
        s.copy = folder + QLatin1Char('/') + QFileInfo(s.target).fileName();
        // Whatever else the file holds stays: the list is rewritten in a copy.
        if (QFileInfo::exists(s.target) && !QFile::copy(s.target, s.copy)) {
            *failedFile = list.file;
            *error = QCoreApplication::translate("SettingsCommit", "it could not be read");
            return false;
        }
        if (!saveRecipientList(s.copy, list.kind, list.entries, error)) {
            *failedFile = list.file;
            return false;
        }
        staged.append(s);
    }

    // The copies into place, each old file moved aside first.
    QList<Staged> moved;
    auto undo = [&](const QString& file, const QString& why) {
        putBack(moved, &failure->notPutBack);
        if (!failure->notPutBack.isEmpty())
            workspace.keep();
        *failedFile = file;
        *error = why;
        return false;
    };
    for (Staged s : staged) {
        const QString replaced = QCoreApplication::translate("SettingsCommit", "it could not be replaced");
        if (QFileInfo::exists(s.target)) {
            const QString aside = s.copy + QStringLiteral(".old");
            if (!QFile::rename(s.target, aside))
                return undo(s.target, replaced);
            s.saved = aside;
        }
        moved.append(s);
        if (!QFile::rename(s.copy, s.target))
            return undo(s.target, replaced);
    }

    // The settings file last, in one write that replaces it whole or not
    // at all.
    if (files.writers != 0 && !writeSettings(files.writers, files.from))
        return undo(path.iniFile, settingsFileError(path.iniFile));
    return true;
}
