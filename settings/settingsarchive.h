#ifndef SETTINGSARCHIVE_H
#define SETTINGSARCHIVE_H

// The settings archive without its buttons: restoring the defaults,
// importing a zip archive into db/ and exporting db/ into one. Each returns
// what it did and, on failure, a text for the user; the questions an
// import raises come back through callbacks, so that nothing here needs a
// window.

#include <QString>
#include <QStringList>

#include <functional>

struct ArchiveResult
{
    bool ok = false;      // the action did all it set out to do
    bool changed = false; // files under db/ were removed or replaced
    QString error;        // why not, for the user; empty when ok
};

// Deletes every file directly in `dbDir` (hidden ones too; symbolic links
// and sub-directories stay), so that the next start runs on the defaults:
// all of them in one transaction (core/settingsfiles.h), or none.
ArchiveResult restoreDefaults(const QString& dbDir);

// Packs every file under `dbDir` into the archive `archivePath`. The file
// at `archivePath` is replaced only by a complete archive; on failure it
// stays as it was. Never changes the working directory.
ArchiveResult exportSettings(const QString& dbDir, const QString& archivePath);

// What an import asks before it lets an archive change what runs
// unattended. A null callback counts as "no".
struct ImportQuestions
{
    // The archive turns the external program on or changes its command:
    // true keeps it, false imports param.ini with ExternalFlag off.
    std::function<bool(const QString& command)> keepExternalCommand;
    // The archive adds or changes control.db, the UPS commands sent at
    // every start (one text per command): true takes it, false leaves it out.
    std::function<bool(const QStringList& commands)> keepControlCommands;
};

// Largest file an archive may carry; settings files are a few kB.
constexpr qint64 MaxArchiveEntrySize = 4 * 1024 * 1024;
// db/ holds a handful of files in at most a folder or two; an archive of
// thousands of entries or a deep tree is no settings archive, and would keep
// the window busy and leave files that a restore never removes.
constexpr int MaxArchiveEntries = 256;
constexpr int MaxArchiveFolderLevels = 8;

// Unpacks `archivePath` into `dbDir`: the archive's files replace their
// namesakes, other files stay. Everything is unpacked and checked in a
// staging folder first and then swapped in whole, or nothing is written.
// Refused: an archive that does not read or holds no file; one of more
// than MaxArchiveEntries entries; an entry that is absolute, climbs out
// through "..", lies more than MaxArchiveFolderLevels folders deep, is a
// symbolic link or is larger than MaxArchiveEntrySize; an entry whose bytes
// do not read back in full with the size and CRC its header gives, or whose
// own header (name, flags, method, CRC, sizes) or descriptor after the data
// disagrees with the archive's directory (a damaged archive; where the
// descriptor carries CRC and sizes, a zero in the header for any of them is
// no disagreement); and an entry
// whose place in `dbDir` is, or lies below, a symbolic link, which the
// import would write through.
ArchiveResult importSettings(const QString& archivePath, const QString& dbDir, const ImportQuestions& questions);

#endif // SETTINGSARCHIVE_H
