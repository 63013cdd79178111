#ifndef LOGVIEWS_H
#define LOGVIEWS_H

// What the log viewers of the Log File dialog do without a widget: which
// file a date shows, reading it (in slices, so that a full day at 1 s does
// not hold the window), noticing whether it changed, deleting old files by
// age, and the export text and print HTML of the rows shown.
//
// The four history viewers share one frame and differ only in the row of
// the constants table below:
//   three-phase readings   analogLogdb/TphUPSAnalog20261214.db   a day
//   single-phase readings  analogLogdb/SphUPSAnalog20261214.db   a day
//   events                 alarmLogdb/SphUPSAlarm202612.db       a month
//   sent SMS               alarmLogdb/sms_log_s202612.db         a month

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlError;
struct ReadingRow;

using LogRows = QVector<QVector<QString>>;

namespace LogView {

enum class Kind
{
    ThreePhaseReadings,
    SinglePhaseReadings,
    Events,
    SentSms,
};

struct Table
{
    const char* context;    // the viewer's class: translation context of its texts
    const char* marker;     // the name part Clear matches ("TphUPSAnalog")
    int monthAt;            // where the month starts in a file name
    const char* connection; // used by this viewer alone, on the GUI thread
    const char* sqlTable;   // "data" or "sms"
    int cells;              // columns read per row: the viewer's own, then the readings
    int eventColumn;        // column holding an event code, or -1
    bool daily;             // a file per day (else per month)
    const char* exportName; // proposed export name, "%1" the date text
    // The viewer's own columns, first in a row: their headers on the
    // screen, in the export and the print, and their print widths (percent
    // of the page).
    QList<const char*> screenHeaders;
    QList<const char*> exportHeaders;
    QList<double> printWidths;
    // The family's readings after them, a column each in the order of the
    // reading table (that of the day file); none for events and SMS.
    const ReadingRow* readings = nullptr;
    int readingCount = 0;
};

const Table& table(Kind kind);

// The text a date selects: "yyyyMMdd" for a day, "yyyyMM" for a month.
QString dateText(Kind kind, const QDate& date);
QString directory(Kind kind);
QString fileName(Kind kind, const QDate& date);
// The proposed export file name of the date shown (TphAnalogLog20261214.txt).
QString exportFileName(Kind kind, const QDate& date);
// Headers translated in the viewer's context; a reading's on the screen
// has its unit in brackets ("InputVoltR(V)").
QStringList screenHeaders(Kind kind);
QStringList exportHeaders(Kind kind);
// The printed columns' widths ("8%"): the readings share evenly what the
// viewer's own columns leave of the page.
QStringList printWidths(Kind kind);

// The refresh period of a viewer: a second for the months, PInterval
// seconds for the days, at least a second whatever the file says.
int refreshMs(Kind kind);

// The text of a stored event code. A code without a text shows the number;
// a cell that is not a number shows what it holds (a hand-edited file), so
// the viewer never passes a wrong event off as event 0.
QString eventText(const QVariant& stored);

// What a viewer remembers of a file to tell whether it changed: SQLite
// bumps the change counter in its header at every commit, and size and
// modification time catch the rest; the inode tells a file that was
// removed and written anew.
struct Stamp
{
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint32 changeCounter = 0;
    bool operator==(const Stamp& o) const
    {
        return exists == o.exists && inode == o.inode && size == o.size && mtimeNs == o.mtimeNs &&
               changeCounter == o.changeCounter;
    }
    bool operator!=(const Stamp& o) const { return !(*this == o); }
};
Stamp stamp(const QString& file);

// Reads the rows of one file, newest first, a slice at a time. The
// connection stays open between slices (one read, one snapshot); finish()
// or the destructor closes and removes it.
//
// The writers append rows in time order, so the file is read backwards in
// the order it was written, which gives the first rows at once; sorting a
// day by time first would hold the window for as long as the sort takes.
// Should a row come out of time order (the clock was set back), the reader
// starts over, reads every row and sorts them by time itself, and says so
// through restarted(): the rows it handed out before are to be dropped.
//
// A damaged row does not end the reading: the reader steps over it and goes
// on below it. Once a file turned out damaged, every rowid from the first
// up is looked up on its own as well, so that rows the damage hid from the
// backward reading are found too. Every row that can be read is handed out,
// once, and damaged() says that some could not. A page with a cell that
// reaches outside it gives none of its rows: what SQLite would read there
// lies beside the page in memory, and one file would give other rows on
// every reading. So one file gives one set of rows, however often it is read.
//
// The file is opened read-only, and a file that says it is in write-ahead
// mode (never a log's own mode, but a damaged or edited file can say so)
// as immutable: a read-only connection would otherwise create -wal and -shm
// files beside the log and leave them there.
class Reader
{
public:
    explicit Reader(Kind kind);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Starts reading `file`, only rows past `afterRowId` when given. False
    // when the file does not open or holds nothing to read as a log (no
    // rows); a file too damaged to read at all says damaged() as well.
    bool start(const QString& file, qint64 afterRowId = 0);
    // Appends up to `maxRows` rows to `out`; false once every row is read
    // (the reader is then finished).
    bool next(int maxRows, LogRows* out);
    bool active() const { return running; }
    // True once after the reader started over in time order.
    bool restarted();
    void finish();
    // The highest rowid read so far: where the next partial read starts.
    qint64 lastRowId() const { return maxRowId; }
    // Rows were left out because the file is damaged.
    bool damaged() const { return damagedFile; }
    // The reading stopped for a reason that may pass (the file busy, an I/O
    // error): the rows handed out are not the whole file.
    bool incomplete() const { return stoppedEarly; }

private:
    enum class Phase
    {
        Down,  // newest first, from the top
        Probe, // every rowid looked up on its own, from the first up
        Serve, // rows kept in memory, handed out a slice at a time
    };
    struct Kept
    {
        qint64 rowid;
        QVector<QString> row;
    };
    // The backward scan over rowids [from, to].
    void scan(qint64 from, qint64 to);
    // After a failed step of the backward scan: false when it ends there.
    bool recover(const QSqlError& error);
    // After the backward scan failed or finished: the probe, or the end.
    void scanEnded(bool failed);
    // The highest (or lowest) rowid in [from, to]: 1 found, 0 none, -1 even
    // that fails, -2 the statement does not compile.
    int seek(bool down, qint64 from, qint64 to, qint64* rowid);
    // The row of one rowid, taken when it reads: 1 read, 0 not, -1 the
    // statement does not compile.
    int readOne(qint64 rowid);
    // One step of the probe.
    void probe();
    // Empties SQLite's page cache, after a statement failed: a page that
    // failed its check when it was loaded is loaded and checked anew.
    void forgetPages();
    // A row read: out in this slice, or kept for later.
    void take(qint64 rowid, QVector<QString>&& row);
    // Every rowid was read or given up: the rows kept go out.
    void endOfRows();
    void startOver();
    // A start over happened during this slice.
    bool overtaken() const;

    Kind kind;
    QString connection;
    bool running = false;
    bool startedOver = false;
    bool collecting = false;
    bool damagedFile = false;
    bool stoppedEarly = false;
    // A scan met rowids out of their order: the b-tree is damaged.
    bool disordered = false;
    Phase phase = Phase::Down;
    // The lowest rowid to read, the backward scan's next rowid from above,
    // and the probe's next from below.
    qint64 first = 0;
    qint64 below = 0;
    qint64 probeAt = 0;
    // The rowid the scan gave last.
    qint64 lastScanned = 0;
    qint64 maxRowId = 0;
    qint64 fromRowId = 0;
    // Probing: rowids in a row that held nothing readable, and the jumps
    // made since (a damaged rowid can leave a gap too wide to walk).
    int misses = 0;
    int jumps = 0;
    // The time of the last row handed out, while the file is in time order.
    bool haveTime = false;
    QString lastTime;
    // The rows read, by rowid and content: a row read twice goes out once,
    // two rows under one rowid both.
    QSet<QPair<qint64, size_t>> taken;
    // Rows the probe found (handed out last), or every row while collecting.
    QVector<Kept> held;
    LogRows served;
    qsizetype serving = 0;
    // The slice next() is filling, and the start over it began in.
    LogRows* slice = nullptr;
    int generation = 0;
    int generationSeen = 0;
    struct Query;
    Query* query = nullptr;
};

// Every row of `file`, newest first; false when it cannot be read.
bool readAll(Kind kind, const QString& file, LogRows* rows, qint64* lastRowId = nullptr);

// The cutoff month of an age (0 one month ... 3 one year) at `now`; empty
// for age 4 (everything).
QString cutoffMonth(int age, const QDateTime& now);
// Deletes the viewer's files older than the age; returns the names removed.
QStringList clearFiles(Kind kind, int age, const QDateTime& now);

// The export: the header line and every row, one line each, in UTF-8,
// cells joined by ","; a cell holding a comma, a quote or a line end is
// quoted as CSV has it. Written through a temporary file that
// replaces the old one only once complete, so a failure leaves it; a
// device or pipe is written directly. False with the reason on failure.
bool exportRows(const QString& file, const QStringList& headers, const LogRows& rows, QString* error = nullptr);

// The printed document: a heading line, then a table with the header row and
// every row. Every text is escaped: cells come from the UPS and the modem.
QString printHtml(const QString& heading, const QStringList& headers, const QStringList& widths, const LogRows& rows);

} // namespace LogView

namespace DebugView {

// The store table of each "Select Type" entry, by index, never by its text.
QString tableName(int index);
// Every row of the table, newest first: time (local, "yyyy.MM.dd hh:mm:ss"),
// type (typeText) and text, each trimmed.
LogRows rows(int index);
// What the State column shows for a row's type: "Send" and "Receive" as
// they are in every language, a note of the program's own as "Note" in the
// user's language.
QString typeText(const QString& type);
// DebugLog20131217_UART.txt for 17 December 2013 and "UART".
QString exportFileName(const QDate& date, const QString& typeText);
QStringList headers();
QString printHtml(const LogRows& rows);

} // namespace DebugView

#endif // LOGVIEWS_H
