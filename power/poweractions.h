#ifndef POWERACTIONS_H
#define POWERACTIONS_H

// What the UPS control dialog, the shutdown page and the last-shutdown
// viewer decide, without any widget.

#include "core/StructOrClassDefine.h"

#include <QString>
#include <QStringList>

// The command a control button sends: `button` 0..6 in the dialog's order
// (10-second test, test to low battery, buzzer, cancel test, cancel
// shutdown, N-minute test, shutdown OS and UPS). False when the button
// sends nothing: an unknown button, or the shutdown while neither the OS
// nor the UPS output was set to go down.
bool controlCommand(int button, int testMinutes, bool shutDownFlag, bool offOutputFlag, _DEVCONTROL* command);

// The shutdown delay's combo box: the item of a stored DelayOFFTime (a
// value outside 1..10 shows the last item, "10").
int delayOffItem(int delayOffMinutes);

// The save-documents directory when none (or none that exists) is set.
QString defaultSaveDirectory(const QString& appDir);

// How the external program runs: /bin/sh -c with the text as its one
// argument, shown to the user as a shell line ("/bin/sh -c 'echo ran'").
QString externalCommandLine(const QString& param);

// True when the text is one path to an existing file that holds a blank:
// the shell splits it into words, so it only runs in quotes.
bool externalPathNeedsQuotes(const QString& param);

// What close_file.db in the application directory records about the last
// shutdown. A missing file is not created; an existing one is only read.
struct LastShutdownRecord
{
    QString time;
    QStringList closedFiles;
    QStringList savedFiles;
};
QString lastShutdownFile(const QString& appDir);
LastShutdownRecord readLastShutdown(const QString& file);

#endif // POWERACTIONS_H
