#ifndef DEBUGSTORE_H
#define DEBUGSTORE_H

// The in-memory trace of the last 100 s of traffic with the UPS and the
// modem (tables uart, usb and sms), and of the program's notes beside it,
// shown by the log dialog's debug page.
//
// Every thread that reads reaches the one shared in-memory database through a
// connection of its own (Qt connections cannot cross threads); all uses are
// serialised by DebugMemoryLock, each write together with its prune and each
// read. Written rows wait in memory and go into the database at the next read
// of their table. A trace written while the store does not exist writes
// nothing.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

extern QMutex DebugMemoryLock;

namespace DebugStore {

constexpr int KeepSeconds = 100;

// Creates the connection "debug_memory" and the three tables; false when the
// store could not be opened (later writes and reads then find nothing).
bool create();
// Drops the store; rows are gone and later traces write nothing.
void remove();
bool exists();

// The three tables, for a writer that knows its own: no name to look up.
enum class Table
{
    Uart,
    Usb,
    Sms
};

// What a row's type reads: the direction of traffic with the device, in
// English in every language as the frames beside it stand as they went over
// the line, or a note of the program's own.
inline constexpr char SendType[] = "Send";
inline constexpr char ReceiveType[] = "Receive";
inline constexpr char NoteType[] = "Note";

// One row of traffic into `table` ("uart", "usb" or "sms"): now, "Send" or
// "Receive", the text; rows older than 100 s are pruned.
void write(const QString& table, bool received, const QString& text);
void write(Table table, bool received, const QString& text);
// The same for a text of Latin-1 bytes, as frames go over the line: they are
// kept as they are and made text only when the table is read.
void writeLatin1(Table table, bool received, const QByteArray& text);
// What the program itself did or found (a shutdown it ran or dropped, a
// change of the settings files it undid, a mail sent unencrypted), beside
// the traffic of the device it concerns: its type is "Note", so that it is
// never taken for something the device said or was sent.
void note(Table table, const QString& text);
void note(const QString& table, const QString& text);

struct Row
{
    qint64 id = 0;
    QString type;
    QString text;
};
// Every row of `table`, newest first.
QList<Row> read(const QString& table);

} // namespace DebugStore

#endif // DEBUGSTORE_H
