#ifndef DATA_THREAD_H
#define DATA_THREAD_H

// The logging thread: it writes a row of the live readings into the analog
// file of the day (every RInterval seconds, while the UPS is communicating),
// the queued events into the event file of the month, and runs the schedule
// step. Its seconds are those of a one-second tick, but it only wakes when a
// tick would have something to do: a row is due, an event was queued (the
// producer wakes it), events wait for another try, a new minute begins, or
// the last schedule step moved the schedule on (a stale entry moves on one
// period a second until it is in the future). Schedules own whole minutes, so
// between those moments a step could change nothing. Whoever changes the
// schedule or RInterval wakes the thread through wakeQueueConsumer(Log).
//
// Files, all SQLite with one table `data`:
//   analogLogdb/SphUPSAnalog20261216.db   single-phase readings of a day
//   analogLogdb/TphUPSAnalog20261216.db   three-phase readings of a day
//   alarmLogdb/SphUPSAlarm202612.db       events of both families of a month
//
// Rows as the viewers and older files have them:
//   ('2026-12-16 08:30:00','230.0','0.0','229.9','35.0','50.0','27.1', ...)
//   ('2026-12-16 08:30:02',15)
// Every reading is a text with one decimal, or NULL when the UPS did not give
// it (its reply did not come, or held no number); the event's AlarmString is its
// code, an integer.

#include "core/StructOrClassDefine.h"
#include "core/sqlhelper.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QThread>
#include <QVariantList>

#include <atomic>
#include <limits>

// One statement of a log pass and the values bound to it.
struct LogRow
{
    QString sql;
    QVariantList values;
};

class data_thread : public QThread
{
    Q_OBJECT

public:
    // Events kept waiting while their file cannot be written; past this the
    // oldest are dropped, so a log that stays unwritable cannot eat memory.
    // At one event every 2 s this is more than five hours of events.
    static constexpr int MaxQueuedEvents = 10000;

    // The thread never has a parent: it is a value member of the main
    // window, which stops it itself.
    explicit data_thread(QObject* parent = nullptr);
    ~data_thread() override;

    // Creates analogLogdb/ and alarmLogdb/ when missing (one level each).
    void creat_path();

    // One analog row, if the UPS of the monitor mode's family communicates.
    void SaveAnalogData();
    // Every queued event, in one transaction; they leave the queue only
    // once committed (or given up as a row the file never takes).
    void SaveAlarmData();

    // Log kinds of the monitor mode in force (NoDataBaseType outside 1..5).
    DataBaseType GetAnalogDataBaseType() const;
    DataBaseType GetAlarmDataBaseType() const;
    // Whether the live record of the kind's family is communicating.
    bool CheckDivComState(DataBaseType kind) const;

    // The file of `kind` for the moment `at`; `name` is left alone for kinds
    // that have no file.
    static void getDBName(DataBaseType kind, QString* name, const QDateTime& at);
    void getDBName(DataBaseType kind, QString* name) const;

    static QString GetCreatTableString(DataBaseType kind);
    // The analog row of `kind` stamped `at`, read from the live record in
    // one snapshot; an empty statement for kinds without readings.
    static LogRow CreatSaveDataString(DataBaseType kind, const QDateTime& at);
    static LogRow CreatSaveSphAnalogDataString(const QDateTime& at);
    static LogRow CreatSaveTphAnalogDataString(const QDateTime& at);
    static LogRow CreatSaveAlarmString(int code, const QDateTime& dateTime);
    // A reading as stored: one decimal, point as separator ("230.0").
    static QString formatReading(float value);

    // Writes the row of the moment into the kind's file of that moment, if
    // the record is communicating as its readings are copied.
    bool OpenAnalogDataBase(DataBaseType kind, const QString& connection);
    // Writes `events` into the event file of now and returns how many of
    // them, from the first, are settled: written, or dropped because the
    // file refuses that row for its own values. The others are to wait.
    int OpenAlarmDataBase(DataBaseType kind, const QString& connection, const QList<AlarmInfo>& events);

    // Stores Sched; the caller holds ScheduleLock.
    void SaveSched();
    void sSchedule_Parsing();

    // One wake of the running thread, `elapsedMs` after its loop started on
    // the thread's steady clock: counts the whole seconds since the last
    // counted one as that many ticks, then does what is due in tick order
    // (analog row, queued events, the schedule step once per minute of the
    // program clock). Returns how long the thread may sleep before a tick
    // has work again; a queued event wakes it sooner.
    qint64 wake(qint64 elapsedMs);

    // Ends the thread's loop, also while it sleeps, and waits for it.
    void stop();

public slots:
    // One tick of one second: analog row when due, queued events, schedule
    // step. The thread itself runs wake().
    void threadTimer();

protected:
    void run() override;

private:
    // One pass of `rows` into `file` (kept open in `kept`), all in one transaction. A file SQLite
    // cannot use (not a database, damaged, a directory in its place, a
    // `data` table of another shape) is moved aside and a fresh one started;
    // a row refused for its own values is dropped; both leave a trace row.
    // Returns how many rows, from the first, are settled.
    int writeLog(Sql::KeptDatabase& kept, const QString& connection, const QString& file, DataBaseType kind,
                 const QList<LogRow>& rows);
    // A notice of the log into the trace of the UPS link in use.
    void trace(const QString& text) const;

    enum class ScheduleCheck
    {
        EveryTick, // the schedule step, as every tick of threadTimer() runs it
        NewMinute, // the step, noting what it leaves
        IfChanged, // the step only when something it looks at changed since
    };
    // A tick's work after `seconds` of counting.
    void pass(qint64 seconds, ScheduleCheck check);
    // Whether a step now could do anything the last one did not (it moved
    // the schedule on, or the schedule or AlarmTime changed since), and that
    // step; `alarmMinutes` is AlarmTime as this pass read it.
    bool scheduleStepWanted(int alarmMinutes) const;
    void scheduleStep(int alarmMinutes);

    int recordCounter = 0;
    // What wake() counted so far, in whole seconds as milliseconds.
    qint64 countedMs = 0;
    // The minute of the program clock whose schedule step ran last.
    qint64 scheduledMinute = std::numeric_limits<qint64>::min();
    // RInterval as the last pass read it.
    int interval = 1;
    // What the last schedule step of wake() left, and whether it changed
    // anything (then the next second steps again).
    Schedule scheduleLeft;
    int alarmMinutesSeen = 0;
    bool scheduleMoved = true;
    // A wake is already posted to the thread and not yet run.
    std::atomic_bool wakePosted{false};
    // The file last found unusable and impossible to move aside, so that
    // its notice is traced once and not every second.
    QString unmovableFile;
    // The day's readings file and the month's event file, open from one
    // pass to the next in the thread that writes them.
    Sql::KeptDatabase analogDb;
    Sql::KeptDatabase alarmDb;
};

#endif // DATA_THREAD_H
