#include "log/data_thread.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/sqlhelper.h"
#include "power/schedulestep.h"

#include <QDir>
#include <QReadLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QWriteLocker>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString AlarmConnection = QStringLiteral("SPhUPSAlarm");

// "create table data(Time varchar,InputVolt varchar,...)"
QString createTableText(const QStringList& names, const QStringList& types)
{
    QStringList columns;
    for (int i = 0; i < names.size(); ++i)
        columns.append(names.at(i) + QLatin1Char(' ') + types.at(i));
    return QStringLiteral("create table data(%1)").arg(columns.join(QLatin1Char(',')));
}

QString insertText(int values)
{
    QStringList marks;
    for (int i = 0; i < values; ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("insert into data values(%1)").arg(marks.join(QLatin1Char(',')));
}

void makeDirectory(const QString& dir)
{
    if (!QDir(dir).exists())
        QDir().mkdir(dir);
}

// One log pass into one file: the table when the file has none yet, then
// every row, in one transaction. False leaves the file as it was.
bool writeRows(const QString& connection, const QString& file, DataBaseType kind, const QList<LogRow>& rows)
{
    return Sql::withDatabase(connection, file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        return Sql::inTransaction(db, [&]() {
            QSqlQuery query(db);
            if (!db.tables().contains(QStringLiteral("data")) && !query.exec(data_thread::GetCreatTableString(kind)))
                return false;
            QString prepared;
            for (const LogRow& row : rows) {
                if (row.sql != prepared) {
                    if (!query.prepare(row.sql))
                        return false;
                    prepared = row.sql;
                }
                for (int i = 0; i < row.values.size(); ++i)
                    query.bindValue(i, row.values.at(i));
                if (!query.exec())
                    return false;
            }
            return true;
        });
    });
}

// The time, then every reading of the live record in its array order, all
// taken in one hold of the record's lock.
template <typename Record> LogRow analogRow(Record& record, const QDateTime& at)
{
    float readings[Record::AnalogCount];
    {
        QReadLocker locker(&record.lock);
        for (int i = 0; i < Record::AnalogCount; ++i)
            readings[i] = record.analog[i].GetValue();
    }
    LogRow row;
    row.sql = insertText(1 + Record::AnalogCount);
    row.values.append(at.toString(TimeFormat));
    for (float v : readings)
        row.values.append(data_thread::formatReading(v));
    return row;
}

int monitorMode()
{
    QReadLocker locker(&Com_Set.lock);
    return Com_Set.DeviceComMode;
}

} // namespace

data_thread::data_thread(QWidget* /*parent*/)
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
    QTimer timer;
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &data_thread::threadTimer, Qt::DirectConnection);
    QTimer::singleShot(0, &timer, qOverload<>(&QTimer::start));
    exec();
}

void data_thread::creat_path()
{
    makeDirectory(path.analogLogDir);
    makeDirectory(path.alarmLogDir);
}

void data_thread::threadTimer()
{
    int interval;
    {
        QReadLocker locker(&SysParam.lock);
        interval = SysParam.RInterval;
    }
    ++recordCounter;
    if (recordCounter >= interval) {
        SaveAnalogData();
        recordCounter = 0;
    }
    SaveAlarmData();
    sSchedule_Parsing();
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
        *name = QStringLiteral("%1/SphUPSAnalog%2.db").arg(path.analogLogDir, at.toString(QStringLiteral("yyyyMMdd")));
        break;
    case TPhUPSAnalog:
        *name = QStringLiteral("%1/TphUPSAnalog%2.db").arg(path.analogLogDir, at.toString(QStringLiteral("yyyyMMdd")));
        break;
    case SPhUPSAlarm:
    case TPhUPSAlarm:
        // Both families share the event file of the month.
        *name = QStringLiteral("%1/SphUPSAlarm%2.db").arg(path.alarmLogDir, at.toString(QStringLiteral("yyyyMM")));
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
    switch (kind) {
    case SPhUPSAnalog: {
        const QStringList names = singlePhaseAnalogColumns();
        return createTableText(names, QStringList(names.size(), DBDataTypeName::VarChar));
    }
    case TPhUPSAnalog: {
        const QStringList names = threePhaseAnalogColumns();
        return createTableText(names, QStringList(names.size(), DBDataTypeName::VarChar));
    }
    case SPhUPSAlarm:
    case TPhUPSAlarm:
        return createTableText({AlarmLineName::a0_Time, AlarmLineName::a1_AlarmString},
                               {DBDataTypeName::VarChar, DBDataTypeName::INTEGER});
    default:
        return QString();
    }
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
    return analogRow(SinglePhUPS, at);
}

LogRow data_thread::CreatSaveTphAnalogDataString(const QDateTime& at)
{
    return analogRow(ThreePhUPS, at);
}

LogRow data_thread::CreatSaveAlarmString(int code, const QDateTime& dateTime)
{
    return LogRow{insertText(2), {dateTime.toString(TimeFormat), code}};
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
    // The directory may have been removed while the program runs.
    makeDirectory(path.analogLogDir);
    return writeRows(connection, file, kind, {CreatSaveDataString(kind, now)});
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
    if (!OpenAlarmDataBase(GetAlarmDataBaseType(), AlarmConnection, pending))
        return;
    // The thread is the queue's only consumer: the head is still what it wrote.
    QWriteLocker locker(&AlarmDbSavelock);
    AlarmInfoDbSaveQueue.remove(0, qMin(pending.size(), AlarmInfoDbSaveQueue.size()));
}

bool data_thread::OpenAlarmDataBase(DataBaseType kind, const QString& connection, const QList<AlarmInfo>& events)
{
    // The month of writing chooses the file; each row keeps its event's time.
    QString file;
    getDBName(kind, &file, AppClock::now());
    if (file.isEmpty())
        return false;
    makeDirectory(path.alarmLogDir);
    QList<LogRow> rows;
    rows.reserve(events.size());
    for (const AlarmInfo& event : events)
        rows.append(CreatSaveAlarmString(event.code, event.dateTime));
    return writeRows(connection, file, kind, rows);
}

void data_thread::SaveSched()
{
    saveScheduleStore(Sched, QStringLiteral("schedule_data"));
}

void data_thread::sSchedule_Parsing()
{
    runScheduleStep();
}
