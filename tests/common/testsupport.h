#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh application directory for one test: the path table points into a
// temporary directory, and every shared global is back at its initial state.
class TestAppDir
{
public:
    TestAppDir();
    ~TestAppDir();

    bool isValid() const { return dir.isValid(); }
    QString root() const { return dir.path(); }
    QString file(const QString& relative) const { return dir.filePath(relative); }

    // Writes `content` to db/param.ini (creating db/).
    void writeIni(const QString& content) const;
    QString readIni() const;
    // The keys present in db/param.ini, as the file's own lines list them.
    QStringList iniKeys() const;

private:
    QTemporaryDir dir;
};

// Empties the queues and brings the live records, settings records and
// desk-alarm state back to what they hold before start-up.
void resetSharedState();

// What stands at `file`, without following a link: "nothing", "file",
// "directory", "fifo", "other", or "link to <target>".
QString fileStanding(const QString& file);

// Everything below `dir` (hidden entries and links included) with its
// content, keyed by its path relative to `dir`: a link is "-> <target>", a
// folder an empty value under "name/", a file its bytes ("<missing>" where it
// cannot be read). Two calls compare equal when nothing below `dir` changed.
QMap<QString, QByteArray> folderContent(const QString& dir);

// A character device that reads zeros without end, as /dev/zero does, for a
// test that puts a link to it where a file belongs. A program that wrote
// through such a link would replace the device with a file (the settings
// library renames a new file over the old one), and root may do that to
// /dev/zero itself: so a test run by root gets a node of its own in `dir`;
// anyone else gets /dev/zero, which they cannot replace. Empty when no such
// node can be made.
QString zeroDevice(const QString& dir);

// The recording stand-in for the shutdown command (first on PATH in every
// test): how many times it was called since the last clear.
int shutdownStandInCalls();
void clearShutdownStandInCalls();
// The stand-in's folder, which is also the only fallback folder tests let the
// program search for the command when PATH has none.
QString shutdownStandInDir();

#endif // TESTSUPPORT_H
