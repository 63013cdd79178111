#include "log/logviews.h"

#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/logfiles.h"
#include "core/readingtable.h"
#include "core/sqlhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <limits>

#include <sys/stat.h>

namespace LogView {

namespace {

// A viewer of a family's readings: its own column (the time) and then the
// readings of the family's table.
template <size_t N> Table withReadings(Table own, const ReadingRow (&rows)[N])
{
    own.readings = rows;
    own.readingCount = int(N);
    own.cells += int(N);
    return own;
}

const Table tables[] = {
    // 21 columns of 10% each left 11 of them no room on paper: the time
    // takes 8%, the readings share the rest.
    withReadings({"TphAnalogDialog",
                  "TphUPSAnalog",
                  12,
                  "TphUPSAnalog_1",
                  "data",
                  1,
                  -1,
                  true,
                  "TphAnalogLog%1.txt",
                  {QT_TRANSLATE_NOOP("TphAnalogDialog", "Datetime")},
                  {QT_TRANSLATE_NOOP("TphAnalogDialog", "Date/Time")},
                  {8}},
                 ThreePhaseReadings),
    withReadings({"SphAnalogDialog",
                  "SphUPSAnalog",
                  12,
                  "SphUPSAnalog_1",
                  "data",
                  1,
                  -1,
                  true,
                  "SphAnalogLog%1.txt",
                  {QT_TRANSLATE_NOOP("SphAnalogDialog", "Datetime")},
                  {QT_TRANSLATE_NOOP("SphAnalogDialog", "Date/Time")},
                  {10}},
                 SinglePhaseReadings),
    {"SpheventDialog",
     "SphUPSAlarm",
     11,
     "SphUPSEvent_1",
     "data",
     2,
     1,
     false,
     "SPhEventLog%1.txt",
     {QT_TRANSLATE_NOOP("SpheventDialog", "Datetime"), QT_TRANSLATE_NOOP("SpheventDialog", "Event description")},
     {QT_TRANSLATE_NOOP("SpheventDialog", "Date/Time"), QT_TRANSLATE_NOOP("SpheventDialog", "Event")},
     {40, 60}},
    {"SPhSMSDialog",
     "sms_log_s",
     9,
     "SphUPSSMS_1",
     "sms",
     3,
     2,
     false,
     "SPhSMSLog%1.txt",
     {QT_TRANSLATE_NOOP("SPhSMSDialog", "Datetime"), QT_TRANSLATE_NOOP("SPhSMSDialog", "User"),
      QT_TRANSLATE_NOOP("SPhSMSDialog", "Event description")},
     {QT_TRANSLATE_NOOP("SPhSMSDialog", "Date/Time"), QT_TRANSLATE_NOOP("SPhSMSDialog", "User"),
      QT_TRANSLATE_NOOP("SPhSMSDialog", "Event")},
     {40, 10, 50}},
};

QStringList translated(const char* context, const QList<const char*>& texts)
{
    QStringList out;
    out.reserve(texts.size());
    for (const char* t : texts)
        out.append(QCoreApplication::translate(context, t));
    return out;
}

LogFile fileKind(Kind kind)
{
    switch (kind) {
    case Kind::ThreePhaseReadings:
        return LogFile::ThreePhaseReadings;
    case Kind::SinglePhaseReadings:
        return LogFile::SinglePhaseReadings;
    case Kind::Events:
        return LogFile::Events;
    case Kind::SentSms:
        break;
    }
    return LogFile::SentSms;
}

// Every row as a table row of escaped cells, and the end of the table.
void appendRowsAndClose(QString& html, const LogRows& rows)
{
    for (const QVector<QString>& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
}

} // namespace

const Table& table(Kind kind)
{
    return tables[int(kind)];
}

QString dateText(Kind kind, const QDate& date)
{
    return date.toString(table(kind).daily ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyyMM"));
}

QString directory(Kind kind)
{
    return table(kind).daily ? path.analogLogDir : path.alarmLogDir;
}

QString fileName(Kind kind, const QDate& date)
{
    // Noon: a day or month file name only looks at the date.
    return logFileName(fileKind(kind), QDateTime(date, QTime(12, 0)));
}

QString exportFileName(Kind kind, const QDate& date)
{
    return QString::fromLatin1(table(kind).exportName).arg(dateText(kind, date));
}

QStringList screenHeaders(Kind kind)
{
    const Table& t = table(kind);
    QStringList headers = translated(t.context, t.screenHeaders);
    for (int i = 0; i < t.readingCount; ++i) {
        const ReadingRow& r = t.readings[i];
        headers.append(QCoreApplication::translate(t.context, r.logHeader) + QLatin1Char('(') +
                       QString::fromUtf8(r.logUnit) + QLatin1Char(')'));
    }
    return headers;
}

QStringList exportHeaders(Kind kind)
{
    const Table& t = table(kind);
    QStringList headers = translated(t.context, t.exportHeaders);
    for (int i = 0; i < t.readingCount; ++i)
        headers.append(QCoreApplication::translate(t.context, t.readings[i].logHeader));
    return headers;
}

QStringList printWidths(Kind kind)
{
    const Table& t = table(kind);
    const auto percent = [](double width) { return QString::number(width, 'g', 3) + QLatin1Char('%'); };
    QStringList widths;
    double left = 100;
    for (double width : t.printWidths) {
        widths.append(percent(width));
        left -= width;
    }
    for (int i = 0; i < t.readingCount; ++i)
        widths.append(percent(left / t.readingCount));
    return widths;
}

int refreshMs(Kind kind)
{
    if (!table(kind).daily)
        return 1000;
    int seconds = 0;
    {
        QReadLocker locker(&SysParam.lock);
        seconds = SysParam.PInterval;
    }
    // A hand-edited file can hold 0 or less: that must not become a timer
    // that reloads without a pause.
    return qBound(1, seconds, 24 * 3600) * 1000;
}

QString eventText(const QVariant& stored)
{
    bool isNumber = false;
    const qlonglong code = stored.toString().trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return stored.toString();
    if (EventCode::isValid(code))
        return event_log.value(int(code));
    return QString::number(code);
}

Stamp stamp(const QString& file)
{
    Stamp s;
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        // Bytes 24 to 27 of an SQLite file: the file change counter.
        const QByteArray header = f.read(28);
        if (header.size() == 28)
            s.changeCounter = (quint32(quint8(header[24])) << 24) | (quint32(quint8(header[25])) << 16) |
                              (quint32(quint8(header[26])) << 8) | quint32(quint8(header[27]));
    }
    return s;
}

// ----------------------------------------------------------------- reading

namespace {

constexpr qint64 LowestRowId = std::numeric_limits<qint64>::min();
constexpr qint64 HighestRowId = std::numeric_limits<qint64>::max();

// Byte 19 of an SQLite header, the version needed to read the file: 2 in
// write-ahead mode.
bool writeAheadMode(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(19) == 2;
}

QVector<QString> rowCells(const Table& t, const QSqlQuery& q)
{
    QVector<QString> row;
    row.reserve(t.cells);
    for (int j = 0; j < t.cells; ++j) {
        if (j == t.eventColumn)
            row.append(eventText(q.value(j + 1)));
        else
            row.append(q.value(j + 1).toString());
    }
    return row;
}

} // namespace

struct Reader::Query
{
    QSqlDatabase db;
    QSqlQuery query;
    // Why the scan's statement failed before its first step, if it did,
    // and whether it did not even compile (the file's schema unreadable).
    QSqlError failed;
    bool unprepared = false;
    // The lookup of one rowid, prepared once.
    QSqlQuery lookup;
    bool lookupReady = false;
};

namespace {
// Consecutive rowids that held nothing readable, past the highest rowid
// read, before the probe ends; below it, before the probe jumps. More than
// a damaged page of the logs' 4 KiB holds.
constexpr int ProbeWalk = 1024;
} // namespace

Reader::Reader(Kind k) : kind(k), connection(QString::fromLatin1(table(k).connection)) {}

Reader::~Reader()
{
    finish();
}

bool Reader::start(const QString& file, qint64 afterRowId)
{
    finish();
    fromRowId = afterRowId;
    damagedFile = false;
    stoppedEarly = false;
    haveTime = false;
    lastTime.clear();
    maxRowId = afterRowId;
    if (!QFileInfo(file).isFile())
        return false;
    query = new Query;
    query->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    // Read only: a viewer never creates or changes a log file. The logging
    // thread writes with a rollback journal, which readers never create; a
    // file that says write-ahead would have a read-only connection create
    // -wal and -shm beside it, and it could remove neither, so such a file
    // is read as it lies on the disk.
    if (writeAheadMode(file)) {
        query->db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                                  QStringLiteral("?mode=ro&immutable=1"));
        query->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        query->db.setDatabaseName(file);
        query->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!query->db.open()) {
        finish();
        return false;
    }
    // A page whose cells do not all lie inside it is refused whole when it
    // is loaded. Unchecked, the scan reads such a cell's rowid and size
    // from the memory beside the page, which differs from one read to the
    // next: the same file then gave other rows on every other opening.
    // SQLite checks a page only as it comes into its cache, and keeps a
    // page that failed there as if it were sound: after every failed
    // statement the cache is emptied (forgetPages()).
    QSqlQuery(query->db).exec(QStringLiteral("pragma cell_size_check=on"));
    running = true;
    startOver();
    startedOver = false;
    collecting = false;
    // A statement that does not even start on an intact file: nothing to read.
    if (query->failed.isValid() && Sql::classify(query->failed) != Sql::Failure::File) {
        stoppedEarly = Sql::sqliteCode(query->failed) != 1;
        finish();
        return false;
    }
    return true;
}

void Reader::startOver()
{
    startedOver = true;
    collecting = true;
    ++generation;
    first = fromRowId > 0 ? fromRowId + 1 : LowestRowId;
    below = HighestRowId;
    lastScanned = HighestRowId;
    disordered = false;
    maxRowId = fromRowId;
    misses = 0;
    jumps = 0;
    taken.clear();
    held.clear();
    served.clear();
    serving = 0;
    scan(first, below);
}

bool Reader::overtaken() const
{
    return generation != generationSeen;
}

void Reader::scan(qint64 from, qint64 to)
{
    phase = Phase::Down;
    lastScanned = HighestRowId;
    Query& d = *query;
    d.failed = QSqlError();
    d.unprepared = false;
    d.query = QSqlQuery(d.db);
    d.query.setForwardOnly(true);
    // rowid first: it marks where a later partial read of the same file
    // starts, and where the reading goes on past a damaged row. The log's
    // own columns follow in file order, time first.
    const QString sql = QStringLiteral("select rowid, * from %1 where rowid between ? and ? order by rowid desc")
                            .arg(QLatin1String(table(kind).sqlTable));
    if (!d.query.prepare(sql)) {
        d.failed = d.query.lastError();
        d.unprepared = true;
        forgetPages();
        return;
    }
    d.query.addBindValue(from);
    d.query.addBindValue(to);
    if (!d.query.exec()) {
        d.failed = d.query.lastError();
        forgetPages();
    }
}

void Reader::forgetPages()
{
    QSqlQuery(query->db).exec(QStringLiteral("pragma shrink_memory"));
}

int Reader::seek(bool down, qint64 from, qint64 to, qint64* rowid)
{
    QSqlQuery q(query->db);
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("select rowid from %1 where rowid between ? and ? order by rowid %2 limit 1")
            .arg(QLatin1String(table(kind).sqlTable), down ? QStringLiteral("desc") : QStringLiteral("asc"));
    if (!q.prepare(sql)) {
        forgetPages();
        return -2;
    }
    q.addBindValue(from);
    q.addBindValue(to);
    if (!q.exec() || (!q.next() && q.lastError().isValid())) {
        q.finish();
        forgetPages();
        return -1;
    }
    if (!q.isValid())
        return 0;
    *rowid = q.value(0).toLongLong();
    return 1;
}

int Reader::readOne(qint64 rowid)
{
    QSqlQuery& one = query->lookup;
    if (!query->lookupReady) {
        one = QSqlQuery(query->db);
        one.setForwardOnly(true);
        if (!one.prepare(
                QStringLiteral("select rowid, * from %1 where rowid = ?").arg(QLatin1String(table(kind).sqlTable)))) {
            forgetPages();
            return -1;
        }
        query->lookupReady = true;
    }
    one.bindValue(0, rowid);
    const bool read = one.exec() && one.next();
    const bool failed = !read && one.lastError().isValid();
    if (read)
        take(rowid, rowCells(table(kind), one));
    one.finish();
    if (failed)
        forgetPages();
    return read ? 1 : 0;
}

bool Reader::recover(const QSqlError& error)
{
    if (Sql::classify(error) != Sql::Failure::File) {
        // A table that is not there or not a log's (SQLITE_ERROR) has
        // nothing to read; busy, I/O and the like may pass.
        if (Sql::sqliteCode(error) != 1)
            stoppedEarly = true;
        return false;
    }
    damagedFile = true;
    // Without even the schema, there is no statement to go on with.
    if (query->unprepared)
        return false;
    // The row below the last one read. The step may have failed on the way
    // to it rather than on the row itself, so it is asked for on its own,
    // and the scan goes on below it.
    qint64 rowid = 0;
    int found = seek(true, first, below, &rowid);
    // A damaged page can give a rowid outside the range asked for.
    if (found == 1 && (rowid < first || rowid > below))
        found = -1;
    switch (found) {
    case 1:
        readOne(rowid);
        if (overtaken())
            return true;
        if (rowid > first) {
            below = rowid - 1;
            scan(first, below);
        } else {
            scanEnded(false);
        }
        return true;
    case 0:
        scanEnded(false);
        return true;
    case -1:
        // Not even the rowids below the damage can be found.
        scanEnded(true);
        return true;
    default:
        return false;
    }
}

void Reader::scanEnded(bool failed)
{
    if (failed)
        damagedFile = true;
    if (!damagedFile && !disordered) {
        endOfRows();
        return;
    }
    probeAt = qMax<qint64>(first, 1);
    misses = 0;
    jumps = 0;
    phase = Phase::Probe;
}

void Reader::probe()
{
    if (misses >= ProbeWalk) {
        if (probeAt > maxRowId || jumps >= 62) {
            endOfRows();
            return;
        }
        // A gap too wide to walk: the next rowid above ever wider jumps.
        const qint64 from =
            probeAt > HighestRowId - (qint64(1) << jumps) ? HighestRowId : probeAt + (qint64(1) << jumps);
        ++jumps;
        qint64 rowid = 0;
        int found = seek(false, from, HighestRowId, &rowid);
        if (found == 1 && rowid < from)
            found = -1;
        switch (found) {
        case 0:
        case -2:
            endOfRows();
            break;
        case 1:
            probeAt = rowid;
            misses = 0;
            jumps = 0;
            break;
        default:
            break;
        }
        return;
    }
    const qint64 rowid = probeAt;
    const bool top = rowid == HighestRowId;
    if (!top)
        ++probeAt;
    // Every rowid, also one read already: on a damaged page the backward
    // scan can have read something else under it than what the lookup
    // finds, and in a b-tree out of order two rows can claim one rowid.
    const int read = readOne(rowid);
    if (overtaken())
        return;
    if (read < 0 || top) {
        endOfRows();
        return;
    }
    misses = read > 0 ? 0 : misses + 1;
}

void Reader::take(qint64 rowid, QVector<QString>&& row)
{
    const QPair<qint64, size_t> key(rowid, qHash(row));
    if (taken.contains(key))
        return;
    taken.insert(key);
    maxRowId = qMax(maxRowId, rowid);
    if (phase != Phase::Down || collecting) {
        held.append({rowid, std::move(row)});
        return;
    }
    const QString time = row.value(0);
    if (haveTime && time > lastTime) {
        // Written out of time order: start over and sort.
        startOver();
        return;
    }
    haveTime = true;
    lastTime = time;
    slice->append(std::move(row));
}

void Reader::endOfRows()
{
    // Newest first by time, rows of one time newest written first; rows
    // found from below come after those read backwards, by rowid.
    const auto byRowId = [](const Kept& a, const Kept& b) { return a.rowid > b.rowid; };
    const auto byTime = [](const Kept& a, const Kept& b) {
        const QString& ta = a.row.value(0);
        const QString& tb = b.row.value(0);
        return ta != tb ? ta > tb : a.rowid > b.rowid;
    };
    std::sort(held.begin(), held.end(), collecting ? byTime : byRowId);
    if (!collecting) {
        for (const Kept& k : held) {
            if (haveTime && k.row.value(0) > lastTime) {
                startOver();
                return;
            }
            haveTime = true;
            lastTime = k.row.value(0);
        }
    }
    served.clear();
    served.reserve(held.size());
    for (Kept& k : held)
        served.append(std::move(k.row));
    held.clear();
    taken.clear();
    serving = 0;
    phase = Phase::Serve;
}

bool Reader::restarted()
{
    const bool was = startedOver;
    startedOver = false;
    return was;
}

bool Reader::next(int maxRows, LogRows* out)
{
    if (!running)
        return false;
    LogRows rows;
    rows.reserve(qMax(0, maxRows));
    slice = &rows;
    generationSeen = generation;
    for (int work = 0; work < maxRows && !overtaken(); ++work) {
        if (phase == Phase::Serve) {
            const qsizetype n = qMin<qsizetype>(maxRows - rows.size(), served.size() - serving);
            rows.append(served.mid(serving, n));
            serving += n;
            if (serving >= served.size()) {
                slice = nullptr;
                *out += rows;
                finish();
                return false;
            }
            break;
        }
        if (phase == Phase::Probe) {
            probe();
            continue;
        }
        QSqlQuery& q = query->query;
        if (!query->failed.isValid() && q.next()) {
            const qint64 rowid = q.value(0).toLongLong();
            // A rowid out of order, or outside the range asked for (a damaged
            // page can give one), moves no bound.
            const bool inOrder = rowid >= first && rowid <= below && rowid < lastScanned;
            if (!inOrder)
                disordered = damagedFile = true;
            lastScanned = rowid;
            take(rowid, rowCells(table(kind), q));
            if (!overtaken() && inOrder) {
                if (rowid == first)
                    scanEnded(false);
                else
                    below = rowid - 1;
            }
            continue;
        }
        const QSqlError error = query->failed.isValid() ? query->failed : q.lastError();
        if (error.isValid() && !query->failed.isValid())
            forgetPages();
        if (!error.isValid())
            scanEnded(false);
        else if (!recover(error) && !overtaken())
            endOfRows();
    }
    slice = nullptr;
    // The rows of a slice from before a start over go with the others.
    if (!overtaken())
        *out += rows;
    return true;
}

void Reader::finish()
{
    running = false;
    taken.clear();
    held.clear();
    served.clear();
    serving = 0;
    slice = nullptr;
    if (!query)
        return;
    query->query.finish();
    query->query = QSqlQuery();
    query->lookup = QSqlQuery();
    query->db.close();
    delete query;
    query = nullptr;
    QSqlDatabase::removeDatabase(connection);
}

bool readAll(Kind kind, const QString& file, LogRows* rows, qint64* lastRowId)
{
    Reader reader(kind);
    if (!reader.start(file))
        return false;
    const int before = int(rows->size());
    bool more = true;
    while (more) {
        more = reader.next(4096, rows);
        if (reader.restarted())
            rows->resize(before);
    }
    if (lastRowId)
        *lastRowId = reader.lastRowId();
    return true;
}

// ---------------------------------------------------------------- clearing

QString cutoffMonth(int age, const QDateTime& now)
{
    static const int months[] = {0, -2, -5, -11};
    if (age < 0 || age > 3)
        return QString();
    return now.addMonths(months[age]).toString(QStringLiteral("yyyyMM"));
}

QStringList clearFiles(Kind kind, int age, const QDateTime& now)
{
    const Table& t = table(kind);
    const QString dir = directory(kind);
    const QString cutoff = cutoffMonth(age, now);
    const QString marker = QString::fromLatin1(t.marker);
    QStringList removed;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Size | QDir::Reversed);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!name.contains(marker))
            continue;
        // The month sits at a fixed place in the names this viewer owns; a
        // name without one (TphUPSAnalog.db) sorts before every month.
        if (age == 4 || name.mid(t.monthAt, 6) < cutoff) {
            const QString file = dir + QLatin1Char('/') + name;
            if (QFile::exists(file) && QFile::remove(file))
                removed.append(name);
        }
    }
    return removed;
}

// ------------------------------------------------------- export and print

namespace {

// A cell as a CSV reader takes it back: one that holds the separator, a
// quote or a line end (a modem's "+CSQ: 20,99" and its blank lines, a
// mail error) goes in quotes with its quotes doubled; any other stands as
// it is, so a file of readings reads as before.
QString csvCell(const QString& cell)
{
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!cell.contains(special))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void appendCsvLine(QString& text, const QList<QString>& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += csvCell(cells.at(i));
    }
    text += QLatin1Char('\n');
}

} // namespace

bool exportRows(const QString& file, const QStringList& headers, const LogRows& rows, QString* error)
{
    QString text;
    appendCsvLine(text, headers);
    for (const QVector<QString>& row : rows)
        appendCsvLine(text, row);
    const QByteArray bytes = text.toUtf8();

    // A device or a pipe cannot be replaced by a renamed file (that would
    // put a plain file in place of the device): those are written directly.
    const QFileInfo info(file);
    if (info.exists() && !info.isDir() && !info.isFile()) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            if (error)
                *error = out.errorString();
            return false;
        }
        out.close();
        if (out.error() != QFileDevice::NoError) {
            if (error)
                *error = out.errorString();
            return false;
        }
        return true;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        out.cancelWriting();
        return false;
    }
    return true;
}

QString printHtml(const QString& heading, const QStringList& headers, const QStringList& widths, const LogRows& rows)
{
    QString html;
    html += QStringLiteral("<table width=\"100%\" style=\"font-weight:bolder; border:0px\"><tr><td width=\"30%\">");
    html += heading.toHtmlEscaped();
    html += QStringLiteral("</td></tr></table>");
    html += QStringLiteral("<br>");
    html += QStringLiteral("<table width=\"100%\" border=1 cellspacing=0><tr style=\"font-weight:bolder\">");
    for (int j = 0; j < headers.size(); ++j) {
        html += QStringLiteral("<td width=\"%1\">").arg(widths.value(j, QStringLiteral("10%")));
        html += headers.at(j).toHtmlEscaped();
        html += QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>");
    appendRowsAndClose(html, rows);
    return html;
}

} // namespace LogView

namespace DebugView {

QString tableName(int index)
{
    static const char* const names[] = {"uart", "usb", "sms"};
    if (index < 0 || index > 2)
        return QString();
    return QString::fromLatin1(names[index]);
}

QString typeText(const QString& type)
{
    // A note is in the user's language like its text; the directions stand
    // as the frames beside them do.
    if (type == QLatin1String(DebugStore::NoteType))
        return QCoreApplication::translate("QDebugForm", "Note");
    return type;
}

LogRows rows(int index)
{
    LogRows out;
    const QString name = tableName(index);
    if (name.isEmpty())
        return out;
    const QList<DebugStore::Row> stored = DebugStore::read(name);
    out.reserve(stored.size());
    for (const DebugStore::Row& r : stored) {
        out.append({QDateTime::fromSecsSinceEpoch(r.id).toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")).trimmed(),
                    typeText(r.type.trimmed()), r.text.trimmed()});
    }
    return out;
}

QString exportFileName(const QDate& date, const QString& typeText)
{
    return QStringLiteral("DebugLog%1_%2.txt").arg(date.toString(QStringLiteral("yyyyMMdd")), typeText);
}

QStringList headers()
{
    return {QCoreApplication::translate("QDebugForm", "Date/Time"), QCoreApplication::translate("QDebugForm", "State"),
            QCoreApplication::translate("QDebugForm", "Command")};
}

QString printHtml(const LogRows& rows)
{
    const QStringList h = headers();
    QString html =
        QStringLiteral("<table width=\"100%\" style=\"font-weight:bolder; border:0px\"><tr><td width=\"30%\">");
    html += h.at(0).toHtmlEscaped() + QStringLiteral("</td><td width=\"30%\">") + h.at(1).toHtmlEscaped() +
            QStringLiteral("</td><td width=\"40%\">") + h.at(2).toHtmlEscaped() + QStringLiteral("</td></tr>");
    LogView::appendRowsAndClose(html, rows);
    return html;
}

} // namespace DebugView
