#include "log/data_thread.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/logfiles.h"
#include "core/readings.h"
#include "core/sqlhelper.h"
#include "power/schedulemodel.h"
#include "power/schedulestep.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QReadLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QWriteLocker>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString AlarmConnection = QStringLiteral("SPhUPSAlarm");

// The columns the program writes into the table `data` of a file of `kind`,
// in table order, each with its type.
struct Columns
{
    QStringList names;
    QStringList types;
};

Columns makeColumns(DataBaseType kind)
{
    switch (kind) {
    case SPhUPSAnalog:
    case TPhUPSAnalog: {
        const QStringList names = kind == SPhUPSAnalog ? singlePhaseAnalogColumns() : threePhaseAnalogColumns();
        return Columns{names, QStringList(names.size(), DBDataTypeName::VarChar)};
    }
    case SPhUPSAlarm:
    case TPhUPSAlarm:
        return Columns{{AlarmLineName::a0_Time, AlarmLineName::a1_AlarmString},
                       {DBDataTypeName::VarChar, DBDataTypeName::INTEGER}};
    default:
        return Columns();
    }
}

// Made once: every pass looks at them.
const Columns& columnsOf(DataBaseType kind)
{
    static const Columns single = makeColumns(SPhUPSAnalog);
    static const Columns three = makeColumns(TPhUPSAnalog);
    static const Columns events = makeColumns(SPhUPSAlarm);
    static const Columns none;
    switch (kind) {
    case SPhUPSAnalog:
        return single;
    case TPhUPSAnalog:
        return three;
    case SPhUPSAlarm:
    case TPhUPSAlarm:
        return events;
    default:
        return none;
    }
}

// "create table data(Time varchar,InputVolt varchar,...)"
QString createTableText(const Columns& columns)
{
    QStringList defined;
    for (int i = 0; i < columns.names.size(); ++i)
        defined.append(columns.names.at(i) + QLatin1Char(' ') + columns.types.at(i));
    return QStringLiteral("create table data(%1)").arg(defined.join(QLatin1Char(',')));
}

// "insert into data(Time,InputVolt,...) values(?,?,...)": by name, so that a
// file whose table has its columns in another order, or more of them, takes
// the row as well. The names are the program's own.
QString insertText(DataBaseType kind)
{
    const QStringList& names = columnsOf(kind).names;
    return QStringLiteral("insert into data(%1) values(%2)")
        .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
}

// The insert of each kind, made once: a row comes every few seconds.
const QString& insertOf(DataBaseType kind)
{
    static const QString single = insertText(SPhUPSAnalog);
    static const QString three = insertText(TPhUPSAnalog);
    static const QString events = insertText(SPhUPSAlarm);
    return kind == SPhUPSAnalog ? single : kind == TPhUPSAnalog ? three : events;
}

void makeDirectory(const QString& dir)
{
    if (!QDir(dir).exists())
        QDir().mkdir(dir);
}

// How a pass over one file ended: `done` leading rows are settled (written,
// or dropped as impossible); the rest wait for the reason in `failure`.
struct PassOutcome
{
    int done = 0;
    Sql::Failure failure = Sql::Failure::None;
    QString error;
    int sqliteCode = 0; // of the failed statement
};

PassOutcome failed(Sql::Failure failure, const QSqlError& error)
{
    return PassOutcome{0, failure, error.databaseText().isEmpty() ? error.text() : error.databaseText(),
                       Sql::sqliteCode(error)};
}

// A statement that cannot even be compiled against the file (its `data` is
// of another shape, or no table at all) fails for every row: the file cannot
// take this log, unless SQLite only says it is busy.
Sql::Failure compileFailure(const QSqlError& error)
{
    return Sql::sqliteCode(error) == 1 /* SQLITE_ERROR */ ? Sql::Failure::File : Sql::classify(error);
}

// The table, when the file has none yet; the reading columns it lacks, when
// it was made by a version that wrote fewer readings, so that the day goes
// on in the same file after an upgrade and keeps its rows. The lookup is a query
// of its own (QSqlDatabase::tables() hides its errors), so that a file that
// is busy right now is never taken for one whose `data` is something else.
PassOutcome lookUpTable(Sql::KeptDatabase& kept, QSqlDatabase& db, DataBaseType kind)
{
    bool prepared = false;
    QSqlQuery& query = kept.statement(QStringLiteral("pragma table_info(data)"), &prepared);
    if (!prepared || !query.exec())
        return failed(Sql::classify(query.lastError()), query.lastError());
    QStringList present;
    while (query.next())
        present.append(query.value(1).toString());
    if (query.lastError().isValid())
        return failed(Sql::classify(query.lastError()), query.lastError());
    query.finish();
    const Columns& columns = columnsOf(kind);
    QSqlQuery change(db);
    if (present.isEmpty()) {
        if (change.exec(createTableText(columns)))
            return PassOutcome();
        return failed(compileFailure(change.lastError()), change.lastError());
    }
    // Only a readings table, with the time first as every one was made:
    // the readings are what a new version adds. Any other table the insert
    // refuses, and the file is set aside.
    const bool readings = kind == SPhUPSAnalog || kind == TPhUPSAnalog;
    if (!readings || present.first().compare(columns.names.first(), Qt::CaseInsensitive) != 0)
        return PassOutcome();
    for (int i = 1; i < columns.names.size(); ++i) {
        if (present.contains(columns.names.at(i), Qt::CaseInsensitive))
            continue;
        if (!change.exec(
                QStringLiteral("alter table data add column %1 %2").arg(columns.names.at(i), columns.types.at(i))))
            return failed(compileFailure(change.lastError()), change.lastError());
    }
    return PassOutcome();
}

// The table looked up once for each file opened, not at every pass: the file
// stays open from pass to pass, and one put in its place is opened anew. A
// pass that fails closes the file, so a table made or a column added in its
// transaction, and rolled back with it, is looked up again; so is a table
// changed under the open file, by the first row it refuses (writeRow).
PassOutcome ensureTable(Sql::KeptDatabase& kept, QSqlDatabase& db, DataBaseType kind)
{
    if (kept.checked())
        return PassOutcome();
    const PassOutcome outcome = lookUpTable(kept, db, kind);
    if (outcome.failure == Sql::Failure::None)
        kept.setChecked();
    return outcome;
}

// The statement of `row` with its values bound.
PassOutcome execRow(Sql::KeptDatabase& kept, const LogRow& row)
{
    bool prepared = false;
    QSqlQuery& query = kept.statement(row.sql, &prepared);
    if (!prepared)
        return failed(compileFailure(query.lastError()), query.lastError());
    for (int i = 0; i < row.values.size(); ++i)
        query.bindValue(i, row.values.at(i));
    if (!query.exec())
        return failed(Sql::classify(query.lastError()), query.lastError());
    return PassOutcome{1, Sql::Failure::None, QString()};
}

// A row, and once more when the table refuses it as unknown (SQLITE_ERROR:
// another program dropped or changed the table of the open file, which the
// lookup once per file did not see) after the table is looked up again.
PassOutcome writeRow(Sql::KeptDatabase& kept, QSqlDatabase& db, DataBaseType kind, const LogRow& row)
{
    const PassOutcome outcome = execRow(kept, row);
    if (outcome.sqliteCode != 1)
        return outcome;
    const PassOutcome table = lookUpTable(kept, db, kind);
    return table.failure == Sql::Failure::None ? execRow(kept, row) : table;
}

// Every row in one transaction, as a normal pass does: all or none.
PassOutcome writeAll(Sql::KeptDatabase& kept, const QString& connection, const QString& file, DataBaseType kind,
                     const QList<LogRow>& rows)
{
    if (QFileInfo(file).isDir())
        return PassOutcome{0, Sql::Failure::File, QStringLiteral("a directory is in its place")};
    PassOutcome outcome{0, Sql::Failure::Transient, QStringLiteral("the file does not open")};
    kept.use(connection, file, [&](QSqlDatabase& db) {
        if (!db.transaction()) {
            outcome = failed(Sql::classify(db.lastError()), db.lastError());
            return false;
        }
        outcome = ensureTable(kept, db, kind);
        for (const LogRow& row : rows) {
            if (outcome.failure != Sql::Failure::None)
                break;
            outcome = writeRow(kept, db, kind, row);
        }
        if (outcome.failure == Sql::Failure::None && !db.commit())
            outcome = failed(Sql::classify(db.lastError()), db.lastError());
        if (outcome.failure != Sql::Failure::None) {
            db.rollback();
            return false;
        }
        outcome.done = int(rows.size());
        return true;
    });
    return outcome;
}

// The rows one by one, each committed alone, after the batch failed on one
// of them. A row the file refuses for its own values is dropped through
// `drop` and the next follows; any other failure ends the pass there.
PassOutcome writeEach(Sql::KeptDatabase& kept, const QString& connection, const QString& file, DataBaseType kind,
                      const QList<LogRow>& rows, const std::function<void(const LogRow&, const QString&)>& drop)
{
    PassOutcome outcome{0, Sql::Failure::Transient, QStringLiteral("the file does not open")};
    kept.use(connection, file, [&](QSqlDatabase& db) {
        outcome = ensureTable(kept, db, kind);
        for (const LogRow& row : rows) {
            if (outcome.failure != Sql::Failure::None)
                break;
            const PassOutcome one = writeRow(kept, db, kind, row);
            if (one.failure == Sql::Failure::Row)
                drop(row, one.error);
            else if (one.failure != Sql::Failure::None) {
                outcome.failure = one.failure;
                outcome.error = one.error;
                break;
            }
            ++outcome.done;
        }
        return outcome.failure == Sql::Failure::None;
    });
    return outcome;
}

// ('2026-12-16 08:30:02',15)
QString rowText(const LogRow& row)
{
    QStringList cells;
    for (const QVariant& v : row.values)
        cells.append(v.isNull()                         ? QStringLiteral("NULL")
                     : v.typeId() == QMetaType::QString ? QStringLiteral("'%1'").arg(v.toString())
                                                        : v.toString());
    return QStringLiteral("(%1)").arg(cells.join(QLatin1Char(',')));
}

// The time, then every reading of the family's reading table, in table
// order, all taken in one hold of the record's lock. With `communicating`,
// no row unless the record is communicating in that same hold: the link
// marks a lost record and then clears it, and a row copied between a state
// looked at before and the readings would be one of zeros.
template <typename Record, size_t N>
LogRow analogRow(DataBaseType kind, Record& record, const ReadingRow (&rows)[N], const QDateTime& at,
                 bool communicating = false)
{
    AnalogClass_float readings[N];
    {
        QReadLocker locker(&record.lock);
        if (communicating && record.GetComState() != ComOk)
            return LogRow();
        for (size_t i = 0; i < N; ++i)
            readings[i] = record.analog[rows[i].slot];
    }
    LogRow row;
    row.sql = insertOf(kind);
    row.values.append(at.toString(TimeFormat));
    // A reading the UPS did not give is NULL, which every reader of the
    // files takes as empty: never a 0.0 that looks measured.
    for (const AnalogClass_float& v : readings)
        row.values.append(v.isAvailable() ? QVariant(data_thread::formatReading(v.GetValue()))
                                          : QVariant(QMetaType::fromType<QString>()));
    return row;
}

int monitorMode()
{
    QReadLocker locker(&Com_Set.lock);
    return Com_Set.DeviceComMode;
}

constexpr qint64 MinuteMs = 60000;

// The minute `msecs` since the epoch fall in, and how far its end is. Whole
// minutes of UTC are whole minutes of local time in every zone whose offset
// is a whole number of minutes, so no conversion to local time is needed.
qint64 minuteOf(qint64 msecs)
{
    return msecs / MinuteMs - (msecs % MinuteMs < 0 ? 1 : 0);
}
qint64 msecsToNextMinute(qint64 msecs)
{
    return (minuteOf(msecs) + 1) * MinuteMs - msecs;
}

bool eventsWaiting()
{
    QReadLocker locker(&AlarmDbSavelock);
    return !AlarmInfoDbSaveQueue.isEmpty();
}

} // namespace

data_thread::data_thread(QObject* /*parent*/)
{
    DeskAlarm.alarmText = QLatin1String("");
    DeskAlarm.dischargeTime = QTime(0, 0, 0, 0);
    DeskAlarm.shutdownCountdown = QTime(0, 0, 0, 0);
}

data_thread::~data_thread()
{
    if (isRunning()) {
        exit(0);
        wait();
    }
}

void data_thread::run()
{
    creat_path();
    // The thread counts its seconds on a steady clock of its own, as its
    // one-second timer did: a row comes every RInterval of real time whatever
    // the program clock says (tests pin that one).
    QElapsedTimer clock;
    clock.start();
    countedMs = 0;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire early by up to a twentieth of its interval,
    // which would make a minute's schedule step wait for another wake.
    timer.setTimerType(Qt::PreciseTimer);
    const auto onWake = [this, &timer, &clock] {
        wakePosted = false;
        timer.start(int(qBound<qint64>(0, wake(clock.elapsed()), MinuteMs)));
    };
    connect(&timer, &QTimer::timeout, &timer, onWake);
    // Several events queued before the thread runs make one wake.
    setQueueWaker(EventQueue::Log, [this, &timer, onWake] {
        if (!wakePosted.exchange(true))
            QMetaObject::invokeMethod(&timer, onWake, Qt::QueuedConnection);
    });
    wakePosted = true;
    QMetaObject::invokeMethod(&timer, onWake, Qt::QueuedConnection);
    exec();
    // From here on no producer posts to the timer any more; what was posted
    // and not run goes with it.
    setQueueWaker(EventQueue::Log, nullptr);
    // The files were opened in this thread; they are closed in it.
    analogDb.close();
    alarmDb.close();
}

void data_thread::stop()
{
    exit(0);
    wait();
}

void data_thread::creat_path()
{
    makeDirectory(path.analogLogDir);
    makeDirectory(path.alarmLogDir);
}

void data_thread::threadTimer()
{
    pass(1, ScheduleCheck::EveryTick);
}

void data_thread::pass(qint64 seconds, ScheduleCheck check)
{
    int alarmMinutes;
    {
        QReadLocker locker(&SysParam.lock);
        interval = SysParam.RInterval;
        alarmMinutes = SysParam.AlarmTime;
    }
    if (seconds > 0) {
        recordCounter = int(qMin<qint64>(qint64(recordCounter) + seconds, std::numeric_limits<int>::max()));
        if (recordCounter >= interval) {
            SaveAnalogData();
            recordCounter = 0;
        }
    }
    SaveAlarmData();
    switch (check) {
    case ScheduleCheck::EveryTick:
        sSchedule_Parsing();
        break;
    case ScheduleCheck::NewMinute:
        scheduleStep(alarmMinutes);
        break;
    case ScheduleCheck::IfChanged:
        if (scheduleStepWanted(alarmMinutes))
            scheduleStep(alarmMinutes);
        break;
    }
}

bool data_thread::scheduleStepWanted(int alarmMinutes) const
{
    if (scheduleMoved || alarmMinutes != alarmMinutesSeen)
        return true;
    QReadLocker locker(&ScheduleLock);
    return !sameSchedule(Sched, scheduleLeft);
}

void data_thread::scheduleStep(int alarmMinutes)
{
    Schedule before;
    {
        QReadLocker locker(&ScheduleLock);
        before = Sched;
    }
    sSchedule_Parsing();
    QReadLocker locker(&ScheduleLock);
    scheduleMoved = !sameSchedule(before, Sched);
    scheduleLeft = Sched;
    alarmMinutesSeen = alarmMinutes;
}

qint64 data_thread::wake(qint64 elapsedMs)
{
    // A timer that fires a hair before the second it was set for still
    // counts that second.
    constexpr qint64 slackMs = 5;
    const qint64 seconds = qMax<qint64>(0, (elapsedMs + slackMs - countedMs) / 1000);
    countedMs += seconds * 1000;
    // Every outcome of the schedule step is tied to whole minutes (its
    // times, their notices AlarmTime minutes ahead, a time gone by), so a
    // step at the start of each minute does what sixty would, as long as
    // nothing it looks at changed since. A wall clock set back starts
    // another minute too.
    const qint64 minute = minuteOf(AppClock::msecsSinceEpoch());
    const bool newMinute = minute != scheduledMinute;
    scheduledMinute = minute;
    pass(seconds, newMinute ? ScheduleCheck::NewMinute : ScheduleCheck::IfChanged);

    const qint64 nextSecond = countedMs + 1000 - elapsedMs;
    const qint64 toRow = countedMs + qMax<qint64>(1, qint64(interval) - recordCounter) * 1000 - elapsedMs;
    qint64 sleep = qMin(toRow, msecsToNextMinute(AppClock::msecsSinceEpoch()));
    // Events the file did not take are tried again at the next second, and
    // a schedule that moved on is looked at again then.
    if (scheduleMoved || eventsWaiting())
        sleep = qMin(sleep, nextSecond);
    return qMax<qint64>(0, sleep);
}

DataBaseType data_thread::GetAnalogDataBaseType() const
{
    const int mode = monitorMode();
    return isSinglePhaseMode(mode) ? SPhUPSAnalog : isThreePhaseMode(mode) ? TPhUPSAnalog : NoDataBaseType;
}

DataBaseType data_thread::GetAlarmDataBaseType() const
{
    const int mode = monitorMode();
    return isSinglePhaseMode(mode) ? SPhUPSAlarm : isThreePhaseMode(mode) ? TPhUPSAlarm : NoDataBaseType;
}

bool data_thread::CheckDivComState(DataBaseType kind) const
{
    if (kind == SPhUPSAnalog || kind == SPhUPSAlarm) {
        QReadLocker locker(&SinglePhUPS.lock);
        return SinglePhUPS.GetComState() == ComOk;
    }
    if (kind == TPhUPSAnalog || kind == TPhUPSAlarm) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.GetComState() == ComOk;
    }
    return false;
}

void data_thread::getDBName(DataBaseType kind, QString* name, const QDateTime& at)
{
    switch (kind) {
    case SPhUPSAnalog:
        *name = logFileName(LogFile::SinglePhaseReadings, at);
        break;
    case TPhUPSAnalog:
        *name = logFileName(LogFile::ThreePhaseReadings, at);
        break;
    case SPhUPSAlarm:
    case TPhUPSAlarm:
        *name = logFileName(LogFile::Events, at);
        break;
    default:
        break;
    }
}

void data_thread::getDBName(DataBaseType kind, QString* name) const
{
    getDBName(kind, name, AppClock::now());
}

QString data_thread::GetCreatTableString(DataBaseType kind)
{
    const Columns& columns = columnsOf(kind);
    return columns.names.isEmpty() ? QString() : createTableText(columns);
}

QString data_thread::formatReading(float value)
{
    return QString::asprintf("%.1f", double(value));
}

LogRow data_thread::CreatSaveDataString(DataBaseType kind, const QDateTime& at)
{
    if (kind == SPhUPSAnalog)
        return CreatSaveSphAnalogDataString(at);
    if (kind == TPhUPSAnalog)
        return CreatSaveTphAnalogDataString(at);
    return LogRow();
}

LogRow data_thread::CreatSaveSphAnalogDataString(const QDateTime& at)
{
    return analogRow(SPhUPSAnalog, SinglePhUPS, SinglePhaseReadings, at);
}

LogRow data_thread::CreatSaveTphAnalogDataString(const QDateTime& at)
{
    return analogRow(TPhUPSAnalog, ThreePhUPS, ThreePhaseReadings, at);
}

LogRow data_thread::CreatSaveAlarmString(int code, const QDateTime& dateTime)
{
    return LogRow{insertOf(SPhUPSAlarm), {dateTime.toString(TimeFormat), code}};
}

void data_thread::SaveAnalogData()
{
    const DataBaseType kind = GetAnalogDataBaseType();
    if (!CheckDivComState(kind))
        return;
    OpenAnalogDataBase(kind, CovDBTypetostring(kind));
}

bool data_thread::OpenAnalogDataBase(DataBaseType kind, const QString& connection)
{
    // One moment for both the file and the row, so a row stamped 00:00:00
    // never lands in the file of the day before.
    const QDateTime now = AppClock::now();
    QString file;
    getDBName(kind, &file, now);
    if (file.isEmpty())
        return false;
    const LogRow row = kind == SPhUPSAnalog   ? analogRow(kind, SinglePhUPS, SinglePhaseReadings, now, true)
                       : kind == TPhUPSAnalog ? analogRow(kind, ThreePhUPS, ThreePhaseReadings, now, true)
                                              : LogRow();
    if (row.sql.isEmpty())
        return false;
    // The directory may have been removed while the program runs.
    makeDirectory(path.analogLogDir);
    return writeLog(analogDb, connection, file, kind, {row}) == 1;
}

void data_thread::SaveAlarmData()
{
    QList<AlarmInfo> pending;
    {
        QWriteLocker locker(&AlarmDbSavelock);
        const qsizetype excess = AlarmInfoDbSaveQueue.size() - MaxQueuedEvents;
        if (excess > 0)
            AlarmInfoDbSaveQueue.remove(0, excess);
        if (AlarmInfoDbSaveQueue.isEmpty())
            return;
        pending = AlarmInfoDbSaveQueue;
    }
    const int settled = OpenAlarmDataBase(GetAlarmDataBaseType(), AlarmConnection, pending);
    if (settled <= 0)
        return;
    // The thread is the queue's only consumer: the head is still what it wrote.
    QWriteLocker locker(&AlarmDbSavelock);
    AlarmInfoDbSaveQueue.remove(0, qMin(qsizetype(settled), AlarmInfoDbSaveQueue.size()));
}

int data_thread::OpenAlarmDataBase(DataBaseType kind, const QString& connection, const QList<AlarmInfo>& events)
{
    // The month of writing chooses the file; each row keeps its event's time.
    QString file;
    getDBName(kind, &file, AppClock::now());
    if (file.isEmpty())
        return 0;
    makeDirectory(path.alarmLogDir);
    QList<LogRow> rows;
    rows.reserve(events.size());
    for (const AlarmInfo& event : events)
        rows.append(CreatSaveAlarmString(event.code, event.dateTime));
    return writeLog(alarmDb, connection, file, kind, rows);
}

int data_thread::writeLog(Sql::KeptDatabase& kept, const QString& connection, const QString& file, DataBaseType kind,
                          const QList<LogRow>& rows)
{
    PassOutcome outcome = writeAll(kept, connection, file, kind, rows);
    if (outcome.failure == Sql::Failure::File) {
        // Left in place, such a file would hold every later row back for as
        // long as the period lasts. Kept under another name for whoever wants
        // to look into it; the viewers and reports only open "<name>.db".
        QString why;
        const QString aside = Sql::moveAside(file, AppClock::now(), &why);
        if (aside.isEmpty()) {
            if (unmovableFile != file)
                trace(tr("Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.")
                          .arg(QFileInfo(file).fileName(), outcome.error, why));
            unmovableFile = file;
            return 0;
        }
        unmovableFile.clear();
        trace(tr("Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.")
                  .arg(QFileInfo(file).fileName(), outcome.error, QFileInfo(aside).fileName()));
        outcome = writeAll(kept, connection, file, kind, rows);
    }
    if (outcome.failure == Sql::Failure::Row) {
        // One row spoils the whole transaction: try them one at a time, so
        // only a row the file will never take is given up.
        outcome = writeEach(kept, connection, file, kind, rows, [&](const LogRow& row, const QString& error) {
            trace(tr("Log row %1 dropped: %2 refuses it (%3).").arg(rowText(row), QFileInfo(file).fileName(), error));
        });
    }
    // Anything else (busy, locked, full disk, or a fresh file that is no
    // better) leaves the rest for the next pass.
    return outcome.done;
}

void data_thread::trace(const QString& text) const
{
    const int mode = monitorMode();
    const bool usb = isUsbMode(mode);
    DebugStore::note(usb ? QStringLiteral("usb") : QStringLiteral("uart"), text);
}

void data_thread::SaveSched()
{
    saveScheduleStore(Sched, QStringLiteral("schedule_data"));
}

void data_thread::sSchedule_Parsing()
{
    runScheduleStep();
}
