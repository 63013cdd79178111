#include "settings/settingscommit.h"

#include "core/globalvar.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QFileInfo>

bool writeSettingsFiles(const SettingsFileSet& files, SettingsCommitFailure* failure)
{
    QString* failedFile = &failure->file;
    QString* error = &failure->why;
    if (settingsRestartPending()) {
        *failedFile = path.iniFile;
        *error = settingsRestartPendingText();
        return false;
    }
    makeOwnerOnlyDir(path.dbDir);

    // Every file written whole under a new name first; nothing of db/ has
    // changed if one of them fails, and the transaction puts them all in
    // place together.
    SettingsFiles::Transaction txn(path.dbDir);
    if (!txn.begin(error)) {
        *failedFile = path.dbDir;
        return false;
    }
    for (const SettingsFileSet::List& list : files.lists) {
        *failedFile = list.file;
        const QString target = SettingsFiles::writeTarget(list.file, error);
        if (target.isEmpty())
            return false;
        const QString staged = txn.stage(target, error);
        // Whatever else the file holds stays: the list is rewritten in a copy.
        if (staged.isEmpty() || !copyIntoStage(target, staged, error))
            return false;
        if (!saveRecipientList(staged, list.kind, list.entries, error)) {
            // SQLite reports a write that ran out of room as an I/O error.
            const QString cause = SettingsFiles::shortWriteCause(txn.folder(), QFileInfo(staged).size() + 65536);
            *error = cause.isEmpty() ? SettingsFiles::causeText(*error) : cause;
            return false;
        }
        if (!txn.staged(target, error))
            return false;
    }
    *failedFile = path.iniFile;
    if (files.writers != 0 && !stageSettingsFile(txn, settingTexts(files.writers, files.from), error))
        return false;
    *failedFile = path.dbDir;
    if (!txn.commit(error, &failure->notPutBack))
        return false;
    failedFile->clear();
    return true;
}
