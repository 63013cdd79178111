#ifndef SETTINGSCOMMIT_H
#define SETTINGSCOMMIT_H

// The files of one settings OK, written all together or not at all: the
// keys of db/param.ini that the shown pages own and the recipient lists
// they rewrite. No window here; the settings dialog reports the failure.

#include "core/inital.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SettingsFileSet
{
    // SettingWriter bits: the keys of db/param.ini to store, from `from`.
    unsigned writers = 0;
    SettingsRecords from;

    struct List
    {
        QString file; // path.smsDb or path.smtpDb
        RecipientList kind;
        QStringList entries;
    };
    QList<List> lists;
};

// Why a commit failed: the file, the reason, and the files that could not
// be put back as they were (normally none).
struct SettingsCommitFailure
{
    QString file;
    QString why;
    QStringList notPutBack;
};

// Every file is first written whole into a new copy in a transaction's
// folder, and the copies then take the files' places together
// (core/settingsfiles.h): whether a step fails or the program is killed at
// any point, the files are all as they were or all new. False at the
// first failure, described in `failure`; also while a restore or import
// waits for the next start (then nothing is written).
bool writeSettingsFiles(const SettingsFileSet& files, SettingsCommitFailure* failure);

#endif // SETTINGSCOMMIT_H
