// The logging thread against real SQLite files in a temporary application
// directory. Ticks are driven by hand on the pinned program clock; one test
// starts the real thread.

#include "../power/schedulefixtures.h"
#include "logtestutil.h"
#include "testsupport.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/readings.h"
#include "log/data_thread.h"
#include "log/logviews.h"
#include <QDir>

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

using namespace LogTest;

namespace {

// A Wednesday at a whole minute. The file names in the tests follow from it, 20261216 for the day
// and 202612 for the month, and the wake tests count their minutes from its zero seconds.
const QDateTime Start(QDate(2026, 12, 16), QTime(8, 0, 0));

QString timeText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// `path` is read at the call and not when the program starts, so a test needs its TestAppDir
// before it asks for a name.
QString analogFile(const QString& name)
{
    return path.analogLogDir + QLatin1Char('/') + name;
}
QString alarmFile(const QString& name)
{
    return path.alarmLogDir + QLatin1Char('/') + name;
}

// Time and nine readings. The text is compared letter by letter, and analogRowColumns() cuts the
// column names out of it at the commas, so its spacing matters.
const QString SingleSchema = QStringLiteral(
    "create table data(Time varchar,InputVolt varchar,InputUnnormalVolt varchar,OutputVolt varchar,Load varchar,"
    "InputFreq varchar,BatteryVolt varchar,Temperature varchar,BatteryCapacity varchar,BatteryRemainingtime varchar)");
// Time and twenty readings: four groups of R, S and T, which make twelve, then eight single
// values. unavailableReadingsAreNull() relies on the twelve coming first.
const QString ThreeSchema = QStringLiteral(
    "create table data(Time varchar,InputVoltR varchar,InputVoltS varchar,InputVoltT varchar,BypassVoltR varchar,"
    "BypassVoltS varchar,BypassVoltT varchar,OutputVoltR varchar,OutputVoltS varchar,OutputVoltT varchar,"
    "LoadR varchar,LoadS varchar,LoadT varchar,BatteryVolt varchar,BatteryCapacity varchar,BatRemainTime varchar,"
    "BatDisChargeCur varchar,Temperature varchar,InputFreq varchar,BypassFreq varchar,OutputFreq varchar)");
// The INTEGER column makes SQLite store a code as a number; events() checks that through typeof().
const QString AlarmSchema = QStringLiteral("create table data(Time varchar,AlarmString INTEGER)");

// SQLite keeps the create text as given, save for its first two words.
QString stored(QString createText)
{
    // "create table" is 12 characters long, so exactly these two words are exchanged and the rest
    // stays as it was given.
    return createText.replace(0, 12, QStringLiteral("CREATE TABLE"));
}

// The statements SQLite runs on one of the logger's connections, as their
// texts, from the moment it is attached (on the thread that uses it).
class StatementLog
{
public:
    // Returns false when the driver's handle is not an SQLite one or the connection is not open,
    // so a test has to check the result before it trusts a count of 0.
    bool attach(const QString& connection)
    {
        // The second argument keeps Qt from opening the connection here: the logger must have
        // opened it already, on the handle that is to be watched.
        const QVariant handle = QSqlDatabase::database(connection, false).driver()->handle();
        // The variant's type has to be checked before the cast below, which reads its raw storage
        // as a pointer to sqlite3.
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return false;
        // constData() points at the variant's storage, which holds the handle; one more
        // dereference gives the handle itself.
        sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
        // SQLite keeps `this` as the context of its callback, so the object must stay at its
        // address and outlive the connection.
        return db && sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::note, this) == SQLITE_OK;
    }
    // Counts runs, not different texts: a prepared statement that is executed three times adds
    // three entries.
    int count(const QString& part) const { return int(statements.filter(part, Qt::CaseInsensitive).size()); }

private:
    // For SQLITE_TRACE_STMT the last argument is the SQL text. It belongs to SQLite, so it is
    // copied into a QString before the callback returns.
    static int note(unsigned, void* self, void*, void* text)
    {
        static_cast<StatementLog*>(self)->statements.append(QString::fromUtf8(static_cast<const char*>(text)));
        return 0;
    }
    QStringList statements;
};

// Queues one event at the current program time, the way the link thread does.
void raise(int code)
{
    // enqueueEvents() stamps nothing the test passes in: the time comes from the program clock, so
    // a test moves AppClock before it calls this.
    enqueueEvents({AlarmInfo(code, AlarmKind::Plain, 1)}, true);
}

// The two lists run in step: times[i] and codes[i] come from the same row, in the order the rows
// were inserted.
struct Written
{
    QStringList times;
    QList<int> codes;
};

Written events(const QString& file)
{
    Written w;
    for (const QVariantList& r :
         rows(file, QStringLiteral("select Time, AlarmString, typeof(AlarmString) from data order by rowid"))) {
        w.times.append(r.value(0).toString());
        // A code stored as the text '15' would still convert to 15. It is reported as -1 instead,
        // so that comparing the codes also checks the type in the file.
        w.codes.append(r.value(2).toString() == QLatin1String("integer") ? r.value(1).toInt() : -1);
    }
    return w;
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    // WriteOnly empties an existing file first. A short write counts as a failure, so a fixture is
    // either complete or reported.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& name)
{
    QFile f(name);
    // The marker keeps a file that cannot be opened from comparing equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Runs the thread's wakes on the pinned program clock for `seconds`, sleeping
// each time as long as the last wake said, the way the running thread does.
// Returns the moments of the wakes in milliseconds from the start; `after`
// is called after each wake with its moment.
QList<qint64> runWakes(data_thread& t, int seconds, const std::function<void(qint64)>& after = nullptr)
{
    // `elapsed` stands for the time since the start that wake() is given, and AppClock for the
    // time of day. Both have to move by the same amount, or rows and minutes would drift apart.
    QList<qint64> wakes;
    qint64 elapsed = 0;
    for (;;) {
        wakes.append(elapsed);
        const qint64 sleep = t.wake(elapsed);
        if (after)
            after(elapsed);
        // A sleep of 0 or less would repeat the same moment for ever, so it ends the run. So does
        // a next wake past the end: with 130 seconds, a wake at 120 that asks for 30 more is the
        // last one.
        if (sleep <= 0 || elapsed + sleep > seconds * 1000LL)
            return wakes;
        elapsed += sleep;
        AppClock::advance(sleep);
    }
}

QList<qint64> secondsAsMs(const QList<int>& seconds)
{
    QList<qint64> out;
    for (int s : seconds)
        out.append(s * 1000LL);
    return out;
}

// The trace store for one test; the texts of a table, newest first.
struct DebugTrace
{
    // The store lives as long as this object, so its rows belong to one test. The tests declare it
    // after TestAppDir, hence it is removed before the application folder goes.
    DebugTrace() { DebugStore::create(); }
    ~DebugTrace() { DebugStore::remove(); }
    // The tables carry different notices: the tests find rows that were given up in "uart", the
    // default here, and files that were set aside in "usb".
    QStringList rows(const QString& table = QStringLiteral("uart")) const
    {
        QStringList out;
        for (const DebugStore::Row& r : DebugStore::read(table))
            out.append(r.text);
        return out;
    }
};

// Another program in the middle of a write to `file`: an exclusive
// transaction held until destruction.
class ExclusiveHolder
{
public:
    // The transaction stays open after the constructor because the named connection does; the
    // local QSqlDatabase is just a handle to it. If opening or locking fails, `held` stays false,
    // which the test checks through locked().
    explicit ExclusiveHolder(const QString& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(file);
        held = db.open() && QSqlQuery(db).exec(QStringLiteral("begin exclusive"));
    }
    ~ExclusiveHolder()
    {
        {
            // The inner block ends the life of this handle before removeDatabase() below, which
            // warns when a connection is still in use.
            QSqlDatabase db = QSqlDatabase::database(Name);
            QSqlQuery(db).exec(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    bool locked() const { return held; }

private:
    // One fixed name means one holder at a time: a second one would replace the connection of the
    // first and with it the lock.
    static inline const QString Name = QStringLiteral("log_test_holder");
    bool held = false;
};

} // namespace

// Most tests build a data_thread without starting it and call its methods from the test's own
// thread, so a pass is complete when the call returns and its files can be read at once.
// threadStartsLogsAndStops() and sleepingThreadTakesEventsAndStops() call start() and have to poll
// instead. Mode, interval and connection state reach the logger through the shared records that
// the LogTest setters write.
class TestDataThread : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows. The clock then stands
    // still until a test moves it, which makes every row's time predictable.
    void init() { AppClock::pin(Start); }
    void cleanup()
    {
        // Runs after a failed test too, so neither the pinned clock nor the locale set by
        // readingText() reaches the next one.
        AppClock::release();
        QLocale::setDefault(QLocale::c());
    }

    void constructorClearsDeskAlarm()
    {
        TestAppDir app;
        DeskAlarm.alarmText = QStringLiteral("Utility supply fault");
        // A default QTime is null, not midnight. The test starts from null so that it can tell
        // whether the constructor really stores 00:00:00.
        DeskAlarm.dischargeTime = QTime();
        DeskAlarm.shutdownCountdown = QTime(0, 4, 10);
        data_thread t;
        QCOMPARE(DeskAlarm.alarmText, QString());
        // Checked apart from the value, because a null time is what the field held before.
        QVERIFY(DeskAlarm.dischargeTime.isValid());
        QCOMPARE(DeskAlarm.dischargeTime, QTime(0, 0, 0, 0));
        QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0, 0));
        QVERIFY(t.parent() == nullptr);
    }

    void kindsFollowMonitorMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("analog");
        QTest::addColumn<int>("alarm");
        // Modes 1, 3 and 5 log as single-phase and 2 and 4 as three-phase. The numbers just
        // outside that range, 0 and 6, and a negative one must give no kind at all, not the
        // nearest one.
        QTest::newRow("single-phase serial") << 1 << int(SPhUPSAnalog) << int(SPhUPSAlarm);
        QTest::newRow("three-phase serial") << 2 << int(TPhUPSAnalog) << int(TPhUPSAlarm);
        QTest::newRow("single-phase HID") << 3 << int(SPhUPSAnalog) << int(SPhUPSAlarm);
        QTest::newRow("three-phase HID") << 4 << int(TPhUPSAnalog) << int(TPhUPSAlarm);
        QTest::newRow("string descriptors") << 5 << int(SPhUPSAnalog) << int(SPhUPSAlarm);
        QTest::newRow("unset") << 0 << int(NoDataBaseType) << int(NoDataBaseType);
        QTest::newRow("beyond the modes") << 6 << int(NoDataBaseType) << int(NoDataBaseType);
        QTest::newRow("negative") << -1 << int(NoDataBaseType) << int(NoDataBaseType);
    }
    void kindsFollowMonitorMode()
    {
        QFETCH(int, mode);
        QFETCH(int, analog);
        QFETCH(int, alarm);
        TestAppDir app;
        // The mode is set before the thread exists here; familySwitchSameDay() covers a change
        // during its life.
        setMode(mode);
        data_thread t;
        QCOMPARE(int(t.GetAnalogDataBaseType()), analog);
        QCOMPARE(int(t.GetAlarmDataBaseType()), alarm);
    }

    void fileNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("expected");
        // Month and day have one digit each, so the expected names also show the leading zeros:
        // 20270102 and 202701. Readings get a file for each day, events one for each month.
        const QDateTime early(QDate(2027, 1, 2), QTime(0, 0, 5));
        QTest::newRow("single-phase day") << int(SPhUPSAnalog) << early << "analogLogdb/SphUPSAnalog20270102.db";
        QTest::newRow("three-phase day") << int(TPhUPSAnalog) << early << "analogLogdb/TphUPSAnalog20270102.db";
        QTest::newRow("single-phase month") << int(SPhUPSAlarm) << early << "alarmLogdb/SphUPSAlarm202701.db";
        QTest::newRow("three-phase events share the file")
            << int(TPhUPSAlarm) << early << "alarmLogdb/SphUPSAlarm202701.db";
        QTest::newRow("no kind") << int(NoDataBaseType) << early << "unchanged";
        QTest::newRow("schedule has no log") << int(ScheduleDataBase) << early << "unchanged";
    }
    void fileNames()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, at);
        QFETCH(QString, expected);
        TestAppDir app;
        // A kind without a log must leave the caller's string untouched. The word tells that apart
        // from a function that clears the string.
        QString name = QStringLiteral("unchanged");
        data_thread::getDBName(DataBaseType(kind), &name, at);
        QCOMPARE(name, expected == QLatin1String("unchanged") ? expected : app.file(expected));
    }

    void createTableTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("single-phase readings") << int(SPhUPSAnalog) << SingleSchema;
        QTest::newRow("three-phase readings") << int(TPhUPSAnalog) << ThreeSchema;
        QTest::newRow("single-phase events") << int(SPhUPSAlarm) << AlarmSchema;
        QTest::newRow("three-phase events") << int(TPhUPSAlarm) << AlarmSchema;
        QTest::newRow("no kind") << int(NoDataBaseType) << QString();
        QTest::newRow("schedule") << int(ScheduleDataBase) << QString();
    }
    // The text depends on the kind passed in alone, so the test sets no monitor mode. Kinds
    // without a log give an empty text.
    void createTableTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        data_thread t;
        QCOMPARE(t.GetCreatTableString(DataBaseType(kind)), expected);
    }

    // Ticks 1..ticks, one program second apart; `downTicks` run with the UPS
    // in `downState`, the others communicating.
    void analogRowsFollowInterval_data()
    {
        // `rowTicks` lists the ticks that must write a row. A `changeAt` of 0 means that the
        // interval stays, since ticks count from 1, and `downState` has no effect while
        // `downTicks` is empty.
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("downTicks");
        QTest::addColumn<int>("downState");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<int>("newInterval");
        QTest::addColumn<QList<int>>("rowTicks");
        const QList<int> none;
        QTest::newRow("default 30 s") << 30 << 90 << none << 3 << 0 << 0 << QList<int>{30, 60, 90};
        QTest::newRow("1 s writes every tick") << 1 << 4 << none << 3 << 0 << 0 << QList<int>{1, 2, 3, 4};
        QTest::newRow("0 writes every tick") << 0 << 3 << none << 3 << 0 << 0 << QList<int>{1, 2, 3};
        QTest::newRow("negative writes every tick") << -5 << 3 << none << 3 << 0 << 0 << QList<int>{1, 2, 3};
        // The row due at tick 30 is skipped and the count starts over, so the next one comes at 60
        // and not at 31, when the UPS answers again.
        QTest::newRow("lost when due: no row, counter back to 0")
            << 30 << 65 << QList<int>{30} << int(ComLost) << 0 << 0 << QList<int>{60};
        QTest::newRow("lost between rows changes nothing")
            << 10 << 30 << QList<int>{5, 6, 7, 8} << int(ComLost) << 0 << 0 << QList<int>{10, 20, 30};
        QTest::newRow("initial state writes nothing")
            << 1 << 3 << QList<int>{1, 2, 3} << int(ComConnecting) << 0 << 0 << QList<int>{};
        QTest::newRow("port not open writes nothing")
            << 1 << 3 << QList<int>{1, 2, 3} << int(ComOpenFailed) << 0 << 0 << QList<int>{};
        // At tick 21 the count has reached 21 and the interval drops to 10, so a row is due in
        // that very tick. The next would come at 31, after the last tick.
        QTest::newRow("shorter interval below the count writes at once")
            << 30 << 25 << none << 3 << 21 << 10 << QList<int>{21};
        // The row at tick 5 restarts the count. The change at tick 7 keeps what has been counted
        // since, so the next row comes at 5 + 10 = 15 and the one after at 25, past the end.
        QTest::newRow("longer interval counts on") << 5 << 20 << none << 3 << 7 << 10 << QList<int>{5, 15};
    }
    void analogRowsFollowInterval()
    {
        QFETCH(int, interval);
        QFETCH(int, ticks);
        QFETCH(QList<int>, downTicks);
        QFETCH(int, downState);
        QFETCH(int, changeAt);
        QFETCH(int, newInterval);
        QFETCH(QList<int>, rowTicks);
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(interval);
        data_thread t;
        // Clock, interval and connection state are all set before the tick, so a change counts in
        // the tick it names and a row written in tick n carries Start plus n seconds.
        for (int tick = 1; tick <= ticks; ++tick) {
            AppClock::advance(1000);
            if (tick == changeAt)
                setInterval(newInterval);
            setComState(downTicks.contains(tick) ? downState : int(ComOk));
            t.threadTimer();
        }
        QStringList expected;
        for (int tick : rowTicks)
            expected.append(timeText(Start.addSecs(tick)));
        const QString file = analogFile(QStringLiteral("SphUPSAnalog20261216.db"));
        QCOMPARE(column(file, QStringLiteral("select Time from data order by rowid")), expected);
        // column() gives an empty list both for an empty table and for a missing file, so the
        // absence of the file needs a check of its own: without a row to write, none may be
        // created.
        if (rowTicks.isEmpty())
            QVERIFY(!QFile::exists(file));
    }

    // Reading k of the live record holds 11k + 0.3: each column must show
    // the reading of its own place.
    void analogRowColumns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("createText");
        QTest::addColumn<int>("readings");
        QTest::newRow("single-phase serial") << 1 << "SphUPSAnalog20261216.db" << SingleSchema << 9;
        QTest::newRow("single-phase HID") << 3 << "SphUPSAnalog20261216.db" << SingleSchema << 9;
        QTest::newRow("string descriptors") << 5 << "SphUPSAnalog20261216.db" << SingleSchema << 9;
        QTest::newRow("three-phase serial") << 2 << "TphUPSAnalog20261216.db" << ThreeSchema << 20;
        QTest::newRow("three-phase HID") << 4 << "TphUPSAnalog20261216.db" << ThreeSchema << 20;
    }
    // Both records are filled whatever the mode is, so taking the values from the wrong one shows
    // up in the file's name and columns. No two readings in a record are equal, so two swapped
    // columns show as well.
    void analogRowColumns()
    {
        QFETCH(int, mode);
        QFETCH(QString, file);
        QFETCH(QString, createText);
        QFETCH(int, readings);
        TestAppDir app;
        setMode(mode);
        setInterval(1);
        setComState(ComOk);
        {
            QWriteLocker l(&SinglePhUPS.lock);
            for (int k = 0; k < SinglePhaseUPSInfo::AnalogCount; ++k)
                SinglePhUPS.analog[k].SetValue(11 * k + 0.3f);
        }
        {
            QWriteLocker l(&ThreePhUPS.lock);
            for (int k = 0; k < ThreePhaseUPSRTInfo::AnalogCount; ++k)
                ThreePhUPS.analog[k].SetValue(11 * k + 0.3f);
        }
        data_thread t;
        // With an interval of 1 the first tick already writes its row.
        t.threadTimer();
        QCOMPARE(filesIn(path.analogLogDir), QStringList{file});
        const QString f = analogFile(file);
        QCOMPARE(schema(f), stored(createText));
        const QList<QVariantList> all = rows(f);
        QCOMPARE(all.size(), 1);
        // One cell more than there are readings, for the time in front.
        QCOMPARE(all[0].size(), readings + 1);
        QCOMPARE(all[0][0].toString(), timeText(Start));
        // Reading 0 must give "0.3", reading 2 "22.3" and reading 19 "209.3".
        for (int k = 0; k < readings; ++k)
            QCOMPARE(all[0][k + 1].toString(), QStringLiteral("%1.3").arg(11 * k));
        // Every cell is stored as text, as in the files the viewers already read.
        QStringList typeofs;
        // "create table data(" takes 18 characters and the closing bracket one more, hence the 19.
        // What remains are the column definitions, split at the commas.
        const QStringList names = createText.mid(18, createText.size() - 19).split(QLatin1Char(','));
        // The first word of a definition is the column's name; asking for its typeof() shows how
        // SQLite stored the cell, which toString() hides.
        for (const QString& n : names)
            typeofs.append(QStringLiteral("typeof(%1)").arg(n.section(QLatin1Char(' '), 0, 0)));
        const QList<QVariantList> types =
            rows(f, QStringLiteral("select %1 from data").arg(typeofs.join(QLatin1Char(','))));
        for (const QVariant& type : types.value(0))
            QCOMPARE(type.toString(), QStringLiteral("text"));
    }

    // Bug: readings whose reply had stopped coming were logged as live
    // ones; a reading the UPS did not give is NULL, and the viewer and the
    // export show it empty.
    void unavailableReadingsAreNull_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("readings");
        QTest::addColumn<QList<int>>("gone"); // slots not available
        // One slot in the middle of the row: the readings on both sides must keep their values and
        // their places.
        QTest::newRow("single-phase, battery field with letters")
            << 1 << "SphUPSAnalog20261216.db" << int(std::size(SinglePhaseReadings))
            << QList<int>{SinglePhaseAnalog::BatteryVoltage};
        // Slots 0 to 11 are the first twelve readings of the three-phase row; the eight after them
        // must still be logged.
        QTest::newRow("three-phase, G3 unanswered")
            << 2 << "TphUPSAnalog20261216.db" << int(std::size(ThreePhaseReadings))
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    void unavailableReadingsAreNull()
    {
        QFETCH(int, mode);
        QFETCH(QString, file);
        QFETCH(int, readings);
        QFETCH(QList<int>, gone);
        TestAppDir app;
        setMode(mode);
        setInterval(1);
        setComState(ComOk);
        // A generic lambda because the two records have different types. A slot gets its value
        // first and is reset afterwards, so an old number left behind by reset() would show in the
        // row.
        const auto fill = [&gone](auto& record, int count) {
            QWriteLocker l(&record.lock);
            for (int k = 0; k < count; ++k) {
                record.analog[k].SetValue(11 * k + 0.3f);
                if (gone.contains(k))
                    record.analog[k].reset();
            }
        };
        fill(SinglePhUPS, SinglePhaseUPSInfo::AnalogCount);
        fill(ThreePhUPS, ThreePhaseUPSRTInfo::AnalogCount);
        data_thread t;
        t.threadTimer();
        const QString f = analogFile(file);
        QStringList typeofs;
        // The names come from the reading table itself, so slot k is compared with the column
        // which that table gives it.
        for (int k = 0; k < readings; ++k)
            typeofs << QStringLiteral("typeof(%1)")
                           .arg(readingColumn(
                               (mode == ModeSinglePhaseSerial ? SinglePhaseReadings : ThreePhaseReadings)[k]));
        const QList<QVariantList> types =
            rows(f, QStringLiteral("select %1 from data").arg(typeofs.join(QLatin1Char(','))));
        QCOMPARE(types.size(), 1);
        for (int k = 0; k < readings; ++k)
            QCOMPARE(types[0][k].toString(), gone.contains(k) ? QStringLiteral("null") : QStringLiteral("text"));

        // The same file is now read the way the viewer does it, where NULL has to become an empty
        // text and not "0.0".
        LogRows shown;
        QVERIFY(LogView::readAll(mode == ModeSinglePhaseSerial ? LogView::Kind::SinglePhaseReadings
                                                               : LogView::Kind::ThreePhaseReadings,
                                 f, &shown));
        QCOMPARE(shown.size(), 1);
        // The viewer's cells: the time first, then the readings, every one
        // of the reading table under its header.
        const QStringList headers = LogView::exportHeaders(
            mode == ModeSinglePhaseSerial ? LogView::Kind::SinglePhaseReadings : LogView::Kind::ThreePhaseReadings);
        QCOMPARE(shown[0].size(), readings + 1);
        QCOMPARE(headers.size(), readings + 1);
        const ReadingRow* table = mode == ModeSinglePhaseSerial ? SinglePhaseReadings : ThreePhaseReadings;
        for (int k = 0; k < readings; ++k) {
            QCOMPARE(headers[k + 1], QString::fromLatin1(table[k].logHeader));
            QCOMPARE(shown[0][k + 1], gone.contains(k) ? QString() : QStringLiteral("%1.3").arg(11 * k));
        }
        // The export goes into the application's root and not into a log folder, so it cannot be
        // taken for a log file.
        const QString exported = QDir(app.root()).filePath(QStringLiteral("export.csv"));
        QVERIFY(LogView::exportRows(exported, headers, shown));
        QFile out(exported);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = out.readAll().split('\n');
        QVERIFY(lines.size() >= 2);
        const QList<QByteArray> cells = lines[1].trimmed().split(',');
        QCOMPARE(cells.size(), readings + 1);
        for (int k = 0; k < readings; ++k)
            QCOMPARE(cells.value(k + 1).isEmpty(), gone.contains(k));
    }

    // A day file made by a version that wrote fewer readings, or wrote them
    // in another order, takes the rows of this one and keeps its own.
    void olderDayFileTakesNewRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("oldColumns");
        // Both lists begin with the time column, as the checks of cell 0 in
        // olderDayFileTakesNewRows() rely on.
        const QStringList single = singlePhaseAnalogColumns();
        const QStringList three = threePhaseAnalogColumns();
        // Reversed, the time stands last. A row inserted by position would put it under a reading,
        // so this case passes only if the columns are named.
        QStringList reversed = single;
        std::reverse(reversed.begin(), reversed.end());
        QTest::newRow("single-phase, without the battery estimates")
            << int(ModeSinglePhaseSerial) << "SphUPSAnalog20261216.db" << single.mid(0, single.size() - 2);
        QTest::newRow("three-phase, without the frequencies")
            << int(ModeThreePhaseSerial) << "TphUPSAnalog20261216.db" << three.mid(0, three.size() - 3);
        QTest::newRow("single-phase, its columns in another order")
            << int(ModeSinglePhaseSerial) << "SphUPSAnalog20261216.db" << reversed;
    }
    void olderDayFileTakesNewRows()
    {
        QFETCH(int, mode);
        QFETCH(QString, file);
        QFETCH(QStringList, oldColumns);
        TestAppDir app;
        // SQLite would not make the folder, and the logger has not run yet.
        QVERIFY(QDir().mkpath(path.analogLogDir));
        const QString f = analogFile(file);
        const QString oldTime = timeText(Start.addSecs(-3600));
        QVERIFY(Sql::withDatabase(QStringLiteral("old_day_file"), f, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            // The joined text puts " varchar" between the names and the pattern adds the last one:
            // a and b become "a varchar,b varchar".
            if (!q.exec(QStringLiteral("create table data(%1 varchar)").arg(oldColumns.join(" varchar,"))))
                return false;
            QStringList values;
            // The time is found by its name, not by its place, because the reversed table has it
            // last. The old row is an hour older but of the same day, so it belongs in the same
            // file.
            for (const QString& c : oldColumns)
                values << QStringLiteral("'%1'").arg(c == SPAnalogLineName::sd0_Time ? oldTime : QStringLiteral("2.0"));
            return q.exec(QStringLiteral("insert into data values(%1)").arg(values.join(',')));
        }));

        setMode(mode);
        setInterval(1);
        setComState(ComOk);
        const auto fill = [](auto& record) {
            QWriteLocker l(&record.lock);
            for (auto& cell : record.analog)
                cell.SetValue(7.0f);
        };
        fill(SinglePhUPS);
        fill(ThreePhUPS);
        data_thread t;
        t.threadTimer();

        const bool single = mode == ModeSinglePhaseSerial;
        const QStringList columns = single ? singlePhaseAnalogColumns() : threePhaseAnalogColumns();
        // The select names every present column. If the logger had not added those the old table
        // lacked, the statement would fail and give no rows at all.
        const QList<QVariantList> written =
            rows(f, QStringLiteral("select %1 from data order by rowid").arg(columns.join(',')));
        QCOMPARE(written.size(), 2);
        QCOMPARE(written[0][0].toString(), oldTime);
        QCOMPARE(written[1][0].toString(), timeText(Start));
        for (int k = 1; k < columns.size(); ++k) {
            // The old row has "2.0" where its table had the column and NULL where the column was
            // added later. isNull() is checked as well, because an empty text would look the same
            // here.
            QCOMPARE(written[0][k].toString(), oldColumns.contains(columns[k]) ? QStringLiteral("2.0") : QString());
            QCOMPARE(written[0][k].isNull(), !oldColumns.contains(columns[k]));
            QCOMPARE(written[1][k].toString(), QStringLiteral("7.0"));
        }
        // The viewer (which reads a file in its own column order) shows both
        // rows of an older file, newest first, the old one empty where it
        // had no column.
        if (oldColumns.first() != columns.first())
            return;
        // The file with reversed columns has left the test by now. The viewer lists the newest row
        // first, so index 0 is the new one, with 7.0 in the last column, and index 1 the old one,
        // whose last cell is empty.
        LogRows shown;
        QVERIFY(LogView::readAll(single ? LogView::Kind::SinglePhaseReadings : LogView::Kind::ThreePhaseReadings, f,
                                 &shown));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0][columns.size() - 1], QStringLiteral("7.0"));
        QCOMPARE(shown[1][columns.size() - 1], QString());
        QCOMPARE(shown[1][1], QStringLiteral("2.0"));
    }

    // The table's columns are looked up when the day file is opened, not
    // at every row; a file put in its place is looked at anew.
    void tableLookedUpOncePerOpenedFile()
    {
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setComState(ComOk);
        {
            QWriteLocker l(&SinglePhUPS.lock);
            for (auto& cell : SinglePhUPS.analog)
                cell.SetValue(7.0f);
        }
        // A connection name of the test's own, passed to each OpenAnalogDataBase() call, lets
        // StatementLog find the connection the logger uses.
        const QString connection = QStringLiteral("counted_analog");
        StatementLog log; // outlives the connection it watches
        data_thread t;
        t.creat_path();
        // The first call opens the file and looks up its columns. The log is attached after it, so
        // that lookup does not count below.
        QVERIFY(t.OpenAnalogDataBase(SPhUPSAnalog, connection));
        QVERIFY(log.attach(connection));
        for (int i = 1; i <= 3; ++i) {
            // Each call gets a second of its own. All of them stay within the same day and
            // therefore in the file that is already open.
            AppClock::pin(Start.addSecs(2 * i));
            QVERIFY(t.OpenAnalogDataBase(SPhUPSAnalog, connection));
        }
        QCOMPARE(log.count(QStringLiteral("insert into data")), 3);
        QCOMPARE(log.count(QStringLiteral("table_info")), 0);

        // A day file of a version that wrote fewer readings, put in place of
        // the open one, takes the next row with the columns it lacked.
        const QString f = analogFile(QStringLiteral("SphUPSAnalog20261216.db"));
        const QStringList columns = singlePhaseAnalogColumns();
        // On a Unix system the removed file lives on while a connection has it open, so writing to
        // it would still succeed. The logger has to notice that the path now leads to a different
        // file.
        QVERIFY(QFile::remove(f));
        QVERIFY(Sql::withDatabase(QStringLiteral("older_day_file"), f, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
            return QSqlQuery(db).exec(QStringLiteral("create table data(%1 varchar)")
                                          .arg(columns.mid(0, columns.size() - 2).join(" varchar,")));
        }));
        AppClock::pin(Start.addSecs(8));
        QVERIFY(t.OpenAnalogDataBase(SPhUPSAnalog, connection));
        // The last column is one the replacement lacked. Finding a single row with a value there
        // shows both that the new file was used and that the column was added to it.
        const QList<QVariantList> written = rows(f, QStringLiteral("select %1 from data").arg(columns.last()));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0][0].toString(), QStringLiteral("7.0"));
    }

    void readingText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0f << "C"
                              << "0.0";
        // 229.96 becomes 230.0: rounded, not cut to 229.9, and the zero after the point is kept.
        QTest::newRow("rounded to one decimal") << 229.96f << "C"
                                                << "230.0";
        QTest::newRow("one decimal kept") << 49.9f << "C"
                                          << "49.9";
        QTest::newRow("negative") << -1.5f << "C"
                                  << "-1.5";
        QTest::newRow("large") << 12345.67f << "C"
                               << "12345.7";
        // A German default locale writes 230,0. The log must keep the point, so the text may not
        // depend on the locale.
        QTest::newRow("point under a comma locale") << 229.96f << "de_DE"
                                                    << "230.0";
    }
    void readingText()
    {
        QFETCH(float, value);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        TestAppDir app;
        // The default locale belongs to the whole process; cleanup() sets it back.
        QLocale::setDefault(QLocale(locale));
        setMode(ModeSinglePhaseSerial);
        setInterval(1);
        setComState(ComOk);
        {
            QWriteLocker l(&SinglePhUPS.lock);
            SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].SetValue(value);
        }
        data_thread t;
        t.threadTimer();
        QCOMPARE(
            column(analogFile(QStringLiteral("SphUPSAnalog20261216.db")), QStringLiteral("select InputVolt from data")),
            QStringList{expected});
    }

    void analogDayRollOver_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QString>("firstFile");
        QTest::addColumn<QString>("secondFile");
        // One second separates the two rows of each case: 23:59:59 and 00:00:00 of the next day.
        // The other cases also turn the month and the year.
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59)) << "SphUPSAnalog20261216.db"
                                  << "SphUPSAnalog20261217.db";
        QTest::newRow("end of month") << QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)) << "SphUPSAnalog20261130.db"
                                      << "SphUPSAnalog20261201.db";
        QTest::newRow("end of year") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "SphUPSAnalog20261231.db"
                                     << "SphUPSAnalog20270101.db";
    }
    void analogDayRollOver()
    {
        QFETCH(QDateTime, first);
        QFETCH(QString, firstFile);
        QFETCH(QString, secondFile);
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(1);
        setComState(ComOk);
        data_thread t;
        // The clock moves to the test's date after the thread was made, so a file name fixed by
        // the constructor would carry the wrong day.
        AppClock::pin(first);
        t.threadTimer();
        AppClock::advance(1000);
        t.threadTimer();
        QCOMPARE(filesIn(path.analogLogDir), (QStringList{firstFile, secondFile}));
        QCOMPARE(schema(analogFile(secondFile)), stored(SingleSchema));
        QCOMPARE(column(analogFile(firstFile), QStringLiteral("select Time from data")), QStringList{timeText(first)});
        QCOMPARE(column(analogFile(secondFile), QStringLiteral("select Time from data")),
                 QStringList{timeText(first.addSecs(1))});
    }

    // The month of writing chooses the file; the row keeps the event's time.
    void eventFileByWritingTime_data()
    {
        QTest::addColumn<QDateTime>("raised");
        QTest::addColumn<QString>("file");
        // Raised at 23:59:59 on 31 December and written a second later, on 1 January: the row goes
        // into 202701 but still says 2026-12-31.
        QTest::newRow("last second of a month")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "SphUPSAlarm202701.db";
        QTest::newRow("midnight inside a month")
            << QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59)) << "SphUPSAlarm202612.db";
    }
    void eventFileByWritingTime()
    {
        QFETCH(QDateTime, raised);
        QFETCH(QString, file);
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        data_thread t;
        AppClock::pin(raised);
        raise(EventCode::SinglePhaseUtilityFail);
        // This second lies between raising and writing, so the two moments fall on different sides
        // of midnight.
        AppClock::advance(1000);
        t.threadTimer();
        QCOMPARE(filesIn(path.alarmLogDir), QStringList{file});
        const Written w = events(alarmFile(file));
        QCOMPARE(w.times, QStringList{timeText(raised)});
        QCOMPARE(w.codes, QList<int>{EventCode::SinglePhaseUtilityFail});
    }

    void familySwitchSameDay()
    {
        TestAppDir app;
        setInterval(1);
        setComState(ComOk);
        data_thread t;
        // The mode is set after the constructor and changed again between the ticks, so the thread
        // has to look at it in each pass.
        setMode(ModeSinglePhaseSerial);
        raise(EventCode::SinglePhaseUtilityFail);
        t.threadTimer();
        setMode(ModeThreePhaseHid);
        AppClock::advance(1000);
        // The expected code is 59: FirstThreePhase is 20, and 20 + 2 * 19 + 1 = 59.
        raise(EventCode::FirstThreePhase + 2 * 19 + 1);
        t.threadTimer();
        QCOMPARE(filesIn(path.analogLogDir),
                 (QStringList{QStringLiteral("SphUPSAnalog20261216.db"), QStringLiteral("TphUPSAnalog20261216.db")}));
        QCOMPARE(rows(analogFile(QStringLiteral("SphUPSAnalog20261216.db"))).size(), 1);
        QCOMPARE(rows(analogFile(QStringLiteral("TphUPSAnalog20261216.db"))).size(), 1);
        // Readings go to one file for each family, while events of both share a single file.
        QCOMPARE(filesIn(path.alarmLogDir), QStringList{QStringLiteral("SphUPSAlarm202612.db")});
        QCOMPARE(events(alarmFile(QStringLiteral("SphUPSAlarm202612.db"))).codes,
                 (QList<int>{EventCode::SinglePhaseUtilityFail, 59}));
    }

    // Events raised 300 ms apart between two ticks.
    void eventsInQueueOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("single-phase status changes") << 1 << QList<int>{15, 14, 13};
        QTest::newRow("three-phase status changes") << 2 << QList<int>{21, 58, 20};
        QTest::newRow("five between two ticks") << 3 << QList<int>{15, 12, 64, 73, 14};
        QTest::newRow("notices on three-phase HID") << 4 << QList<int>{71, 72, 77};
        QTest::newRow("string descriptors") << 5 << QList<int>{0, 78};
    }
    void eventsInQueueOrder()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, codes);
        TestAppDir app;
        setMode(mode);
        data_thread t;
        QStringList times;
        for (int code : codes) {
            // Steps of 300 ms put three events into one second; with five, the last two fall into
            // the next. As equal times cannot order them, the row order has to come from the
            // queue.
            AppClock::advance(300);
            times.append(timeText(AppClock::now()));
            // Codes from FirstAlwaysSelected on enter through InsertIdToQueue(), the lower ones
            // through enqueueEvents(). Both ways must end in the same queue and keep the order.
            if (code >= EventCode::FirstAlwaysSelected)
                InsertIdToQueue(code);
            else
                raise(code);
        }
        t.threadTimer();
        // A second pass with nothing new queued must add nothing; events left in the queue after
        // the first would be written twice.
        AppClock::advance(1000);
        t.threadTimer();
        const Written w = events(alarmFile(QStringLiteral("SphUPSAlarm202612.db")));
        QCOMPARE(w.codes, codes);
        QCOMPARE(w.times, times);
        QCOMPARE(queuedEvents(), 0);
        QCOMPARE(schema(alarmFile(QStringLiteral("SphUPSAlarm202612.db"))), stored(AlarmSchema));
        // The other consumers' queues are theirs.
        QReadLocker l(&AlarmMaillock);
        // The logger takes events from its own queue only, so the mail queue still holds every one
        // of them.
        QCOMPARE(AlarmInfoMailQueue.size(), codes.size());
    }

    // While the event file cannot take the rows for a reason that passes,
    // every event stays queued, none is written in part and none is given
    // up; once it can, all come in queue order.
    void eventsWaitForWritableFile_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<int>("ticks");
        QTest::newRow("directory blocked by a plain file") << "dir" << 3;
        QTest::newRow("no monitor mode") << "mode" << 3;
        // Another program holds the file in an exclusive transaction; each
        // tick waits out SQLite's busy time-out, so only one tick here.
        QTest::newRow("database locked by another program") << "locked" << 1;
    }
    void eventsWaitForWritableFile()
    {
        QFETCH(QString, blocker);
        QFETCH(int, ticks);
        TestAppDir app;
        DebugTrace trace;
        data_thread t;
        t.creat_path();
        setMode(ModeSinglePhaseSerial);
        const QString file = alarmFile(QStringLiteral("SphUPSAlarm202612.db"));
        std::unique_ptr<ExclusiveHolder> holder;
        if (blocker == QLatin1String("dir")) {
            // With a plain file in place of the folder, the folder cannot be made and the event
            // file cannot be opened in it.
            QVERIFY(QDir(path.alarmLogDir).removeRecursively());
            QFile f(path.alarmLogDir);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (blocker == QLatin1String("locked")) {
            // Event 12 is written first, so the file and its table exist and the logger has used
            // them before the other connection takes the lock.
            raise(12);
            t.threadTimer();
            // Held through a pointer so that the lock can be let go in the middle of the test.
            holder = std::make_unique<ExclusiveHolder>(file);
            QVERIFY(holder->locked());
        } else {
            // Mode 0 belongs to no kind of log, so there is no file to write to.
            setMode(0);
        }

        QList<int> codes{15, 77, 14};
        QStringList times;
        for (int code : codes) {
            AppClock::advance(400);
            times.append(timeText(AppClock::now()));
            raise(code);
        }
        for (int i = 0; i < ticks; ++i) {
            AppClock::advance(1000);
            t.threadTimer();
        }
        // Three events wait. Event 12 of the locked case is not among them, since it was written
        // before the lock.
        QCOMPARE(queuedEvents(), codes.size());
        if (blocker == QLatin1String("mode"))
            QCOMPARE(filesIn(path.alarmLogDir), QStringList());
        // Nothing was taken for a file that is beyond use.
        QCOMPARE(trace.rows(), QStringList());

        // The obstacle goes away.
        if (blocker == QLatin1String("dir")) {
            QVERIFY(QFile::remove(path.alarmLogDir));
        } else if (blocker == QLatin1String("locked")) {
            holder.reset();
            // Event 12 is already in the file, so it comes first in the expected rows. It was
            // raised before the clock moved and therefore carries Start.
            codes.prepend(12);
            times.prepend(timeText(Start));
        } else {
            // Any valid mode will do: both families write to the same event file, so the events
            // queued without a mode go there too.
            setMode(ModeThreePhaseSerial);
        }
        AppClock::advance(400);
        times.append(timeText(AppClock::now()));
        // A new event joins the waiting ones before the pass that writes them and has to come
        // after them in the file.
        raise(20);
        codes.append(20);
        t.threadTimer();
        const Written w = events(file);
        QCOMPARE(w.codes, codes);
        QCOMPARE(w.times, times);
        QCOMPARE(queuedEvents(), 0);
        QCOMPARE(filesIn(path.alarmLogDir), QStringList{QStringLiteral("SphUPSAlarm202612.db")});
    }

    // A file SQLite cannot use is set aside under a name that says so, and
    // the rows go into a fresh file at once: every queued event, in order,
    // and the later ones after them.
    void unusableFileSetAside_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("random bytes in the month's event file") << "events"
                                                                << "bytes";
        QTest::newRow("directory in place of the month's event file") << "events"
                                                                      << "directory";
        QTest::newRow("damaged event file") << "events"
                                            << "damaged";
        QTest::newRow("event table of another shape") << "events"
                                                      << "shape";
        QTest::newRow("random bytes in the day's readings file") << "readings"
                                                                 << "bytes";
        QTest::newRow("directory in place of the day's readings file") << "readings"
                                                                       << "directory";
        QTest::newRow("aside name already taken") << "events"
                                                  << "taken";
    }
    void unusableFileSetAside()
    {
        QFETCH(QString, log);
        QFETCH(QString, obstacle);
        TestAppDir app;
        DebugTrace trace;
        setMode(ModeSinglePhaseHid);
        setInterval(1);
        setComState(ComOk);
        data_thread t;
        t.creat_path();
        // The underscore keeps the name apart from the helper events(), which is called further
        // down.
        const bool events_ = log == QLatin1String("events");
        const QString dir = events_ ? path.alarmLogDir : path.analogLogDir;
        const QString name =
            events_ ? QStringLiteral("SphUPSAlarm202612.db") : QStringLiteral("SphUPSAnalog20261216.db");
        const QString file = dir + QLatin1Char('/') + name;
        // The time in the name is that of the pass that sets the file aside: three steps of 300 ms
        // and one of 100 ms after Start, which makes 08:00:01.
        const QString aside = name + QStringLiteral(".corrupt-20261216080001");
        QByteArray bytes;
        if (obstacle == QLatin1String("bytes") || obstacle == QLatin1String("taken")) {
            // The seed is fixed, so each run uses the same bytes.
            QRandomGenerator random(16);
            for (int i = 0; i < 8192; ++i)
                bytes.append(char(random.bounded(256)));
            QVERIFY(writeFile(file, bytes));
            if (obstacle == QLatin1String("taken"))
                QVERIFY(writeFile(dir + QLatin1Char('/') + aside, "earlier"));
        } else if (obstacle == QLatin1String("directory")) {
            // The inner folder makes the directory one that is not empty; it has to move along,
            // which the test checks at the new place.
            QVERIFY(QDir().mkpath(file + QStringLiteral("/inner")));
        } else if (obstacle == QLatin1String("damaged")) {
            QVERIFY(
                Sql::withDatabase(QStringLiteral("log_test_writer"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
                    QSqlQuery q(db);
                    return q.exec(AlarmSchema) && q.exec(QStringLiteral("insert into data values('x',1)"));
                }));
            // The page holding the schema overwritten past the file header.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The header of an SQLite file is 100 bytes long. It stays whole, so the file still
            // passes for a database and the damage appears only when the schema is read.
            QVERIFY(f.seek(100));
            f.write(QByteArray(400, '\xa5'));
            f.close();
            // Read again after the damage, because the file set aside must equal what stood there
            // just before the pass.
            bytes = readFile(file);
        } else {
            QVERIFY(
                Sql::withDatabase(QStringLiteral("log_test_writer"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
                    // A sound database, but its table has no AlarmString column, so no event can
                    // be inserted.
                    return QSqlQuery(db).exec(QStringLiteral("create table data(Time varchar)"));
                }));
            bytes = readFile(file);
        }

        QList<int> codes{15, 77, 14};
        QStringList times;
        for (int code : codes) {
            AppClock::advance(300);
            times.append(timeText(AppClock::now()));
            raise(code);
        }
        AppClock::advance(100);
        t.threadTimer();

        // A file set aside earlier must not be overwritten: the next one gets "-2" after its name.
        const QString asideName = obstacle == QLatin1String("taken") ? aside + QStringLiteral("-2") : aside;
        const QString asidePath = dir + QLatin1Char('/') + asideName;
        if (obstacle == QLatin1String("directory")) {
            QVERIFY(QDir(asidePath + QStringLiteral("/inner")).exists());
        } else {
            QCOMPARE(readFile(asidePath), bytes);
        }
        if (obstacle == QLatin1String("taken"))
            QCOMPARE(readFile(dir + QLatin1Char('/') + aside), QByteArray("earlier"));
        // What the viewers and the reports open is the fresh file alone.
        QCOMPARE(QDir(dir).entryList({QStringLiteral("*.db")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{name});
        // The pass that sets the file aside also writes the waiting events; none is left for a
        // later one.
        QCOMPARE(queuedEvents(), 0);
        const QStringList notices = trace.rows(QStringLiteral("usb"));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].contains(name) && notices[0].contains(asideName), qPrintable(notices[0]));

        // The file goes on taking rows after the first pass.
        AppClock::advance(1000);
        // The clock now stands at 08:00:02, which is why the readings case expects the rows of
        // second 1 and second 2.
        times.append(timeText(AppClock::now()));
        raise(20);
        codes.append(20);
        t.threadTimer();
        if (events_) {
            const Written w = events(file);
            QCOMPARE(w.codes, codes);
            QCOMPARE(w.times, times);
            QCOMPARE(schema(file), stored(AlarmSchema));
        } else {
            QCOMPARE(column(file, QStringLiteral("select Time from data order by rowid")),
                     (QStringList{timeText(Start.addSecs(1)), timeText(Start.addSecs(2))}));
            QCOMPARE(schema(file), stored(SingleSchema));
        }
        // Still one notice: the second pass found the fresh file usable and set nothing aside.
        QCOMPARE(trace.rows(QStringLiteral("usb")).size(), 1);
    }

    // A row the file refuses for its own values is given up with a trace
    // row; the rows before and after it are written, once each, in order.
    void rowNeverInsertedIsDropped_data()
    {
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<QList<int>>("codes");
        // Positions in `codes`, not codes: {1} in the first case means the second event, 77.
        QTest::addColumn<QList<int>>("refused");
        // A check someone added to the month's file in a database browser.
        QTest::newRow("check refuses one code")
            << "create table data(Time varchar,AlarmString INTEGER check(AlarmString <> 77))" << QList<int>{15, 77, 14}
            << QList<int>{1};
        // A unique index on Time added by hand "against duplicates": two
        // events of the same second are then one too many.
        QTest::newRow("unique time added by hand")
            << "create unique index onePerSecond on data(Time)" << QList<int>{15, 13, 12, 14} << QList<int>{1, 3};
        // Events 0 and 1 share one second and events 2 and 3 the next. The first of each pair is
        // written and the second breaks the index, so positions 1 and 3 are refused.
        QTest::newRow("every queued row refused")
            << "create table data(Time varchar,AlarmString INTEGER check(AlarmString < 70))" << QList<int>{71, 72}
            << QList<int>{0, 1};
    }
    void rowNeverInsertedIsDropped()
    {
        QFETCH(QString, constraint);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, refused);
        TestAppDir app;
        DebugTrace trace;
        setMode(ModeSinglePhaseSerial);
        data_thread t;
        t.creat_path();
        const QString file = alarmFile(QStringLiteral("SphUPSAlarm202612.db"));
        QVERIFY(Sql::withDatabase(QStringLiteral("log_test_writer"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            // A constraint that is a whole "create table" replaces the usual table; an index needs
            // that table to be there first.
            return (constraint.startsWith(QLatin1String("create table")) || q.exec(AlarmSchema)) && q.exec(constraint);
        }));
        // Pairs of events share a second in the unique-time case.
        QStringList times;
        // The clock moves at every even position, which gives events 0 and 1 the same second and
        // events 2 and 3 the next one.
        for (int i = 0; i < codes.size(); ++i) {
            if (i % 2 == 0)
                AppClock::advance(1000);
            times.append(timeText(AppClock::now()));
            if (codes[i] >= EventCode::FirstAlwaysSelected)
                InsertIdToQueue(codes[i]);
            else
                raise(codes[i]);
        }
        t.threadTimer();
        QCOMPARE(queuedEvents(), 0);

        QList<int> kept;
        QStringList keptTimes;
        QStringList expectedNotices;
        for (int i = 0; i < codes.size(); ++i) {
            if (refused.contains(i)) {
                // The notice has to quote the row as it would have been inserted, with time and
                // code, so that it can be traced after the row is gone.
                expectedNotices.append(QStringLiteral("('%1',%2)").arg(times[i]).arg(codes[i]));
                continue;
            }
            kept.append(codes[i]);
            keptTimes.append(times[i]);
        }
        Written w = events(file);
        QCOMPARE(w.codes, kept);
        QCOMPARE(w.times, keptTimes);
        const QStringList notices = trace.rows();
        QCOMPARE(notices.size(), refused.size());
        // Rows of one second come back from the trace in no fixed order.
        for (const QString& expected : expectedNotices) {
            // Each refused row must have exactly one notice, and that notice must name the file.
            // Together with the size check above, this leaves no room for others.
            const QStringList hits = notices.filter(expected);
            QVERIFY2(hits.size() == 1 && hits[0].contains(QStringLiteral("SphUPSAlarm202612.db")),
                     qPrintable(notices.join(QLatin1Char('\n'))));
        }

        // The next event is not held back.
        AppClock::advance(1000);
        raise(20);
        t.threadTimer();
        w = events(file);
        QCOMPARE(w.codes, kept + QList<int>{20});
        QCOMPARE(w.times.last(), timeText(AppClock::now()));
        QCOMPARE(queuedEvents(), 0);
        QCOMPARE(filesIn(path.alarmLogDir), QStringList{QStringLiteral("SphUPSAlarm202612.db")});
    }

    // Past the bound the oldest waiting events give way to the newest.
    void queueBoundDropsOldest()
    {
        TestAppDir app;
        // Without a mode no event can be written, so the queue can only shrink by the bound.
        setMode(0);
        const int total = data_thread::MaxQueuedEvents + 5;
        {
            QWriteLocker l(&AlarmDbSavelock);
            // The queue is filled directly and under its lock, and the code follows from the
            // position, so the rows show later which events were kept.
            for (int i = 0; i < total; ++i)
                AlarmInfoDbSaveQueue.append(AlarmInfo(i % EventCode::Count, AlarmKind::Plain, -1));
        }
        data_thread t;
        t.threadTimer();
        // Five more than the bound were queued, so a single pass drops five.
        QCOMPARE(queuedEvents(), data_thread::MaxQueuedEvents);
        setMode(ModeSinglePhaseSerial);
        t.threadTimer();
        QCOMPARE(queuedEvents(), 0);
        const QStringList codes = column(alarmFile(QStringLiteral("SphUPSAlarm202612.db")),
                                         QStringLiteral("select AlarmString from data order by rowid"));
        QCOMPARE(codes.size(), data_thread::MaxQueuedEvents);
        // Positions 0 to 4 are gone and the oldest one left is position 5, whose code is 5. The
        // last one checked below is the newest, which shows that the drop was made at the front.
        QCOMPARE(codes.first().toInt(), 5);
        QCOMPARE(codes.last().toInt(), (total - 1) % EventCode::Count);
    }

    // A producer keeps appending while passes run: each event is written
    // once, in the order it was queued, none left behind.
    void producerAppendsDuringPasses()
    {
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        // Being constexpr, the count can be used in the producer's lambda without a capture.
        constexpr int total = 3000;
        QThread* producer = QThread::create([] {
            for (int i = 0; i < total; ++i) {
                {
                    // The lock covers one append at a time, so the logger can take events between
                    // two of them.
                    QWriteLocker l(&AlarmDbSavelock);
                    AlarmInfoDbSaveQueue.append(AlarmInfo(i % EventCode::Count, AlarmKind::Plain, i));
                }
                // Spread the appends over many passes; the outcome never
                // depends on how they interleave.
                if (i % 10 == 0)
                    QThread::usleep(500);
            }
        });
        data_thread t;
        producer->start();
        // The order of the two checks matters: once the producer has finished, nothing can be
        // appended, so an empty queue is final. Asked the other way round, an event queued between
        // the two checks could be left behind.
        while (!producer->isFinished() || queuedEvents() > 0)
            t.threadTimer();
        // The thread object may be deleted only after the thread has ended, hence the wait before
        // it.
        QVERIFY(producer->wait());
        delete producer;
        const QStringList codes = column(alarmFile(QStringLiteral("SphUPSAlarm202612.db")),
                                         QStringLiteral("select AlarmString from data order by rowid"));
        QCOMPARE(codes.size(), total);
        // Position i must hold the code of event i. A lost, doubled or swapped event would shift
        // the sequence.
        for (int i = 0; i < total; ++i)
            QCOMPARE(codes[i].toInt(), i % EventCode::Count);
    }

    // The logging thread keeps its files open from one pass to the next; a
    // file taken away or replaced between two passes (by hand, by a backup
    // tool) must not go on receiving rows that nobody will find.
    void keptFilesFollowThePath_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("change");
        for (const char* log : {"readings", "events"}) {
            for (const char* change :
                 {"removed", "moved away", "replaced by a copy", "replaced by another log", "its table dropped"})
                QTest::newRow(qPrintable(QStringLiteral("%1 file %2").arg(QLatin1String(log), QLatin1String(change))))
                    << log << change;
        }
    }
    void keptFilesFollowThePath()
    {
        QFETCH(QString, log);
        QFETCH(QString, change);
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(1);
        setComState(ComOk);
        data_thread t;
        t.creat_path();
        const bool events_ = log == QLatin1String("events");
        const QString file = events_ ? alarmFile(QStringLiteral("SphUPSAlarm202612.db"))
                                     : analogFile(QStringLiteral("SphUPSAnalog20261216.db"));
        const auto times = [&](const QString& f) {
            return events_ ? events(f).times : column(f, QStringLiteral("select Time from data order by rowid"));
        };
        // One pass makes one row in either log: the interval of 1 makes a reading due, and events
        // need one to be raised. The clock is pinned, so the time returned is the time in the row.
        const auto onePass = [&] {
            AppClock::advance(1000);
            if (events_)
                raise(EventCode::SinglePhaseUtilityFail);
            t.threadTimer();
            return timeText(AppClock::now());
        };
        const QString first = onePass();
        // The second pass finds the file already in use, which is the state the change below has
        // to break into.
        const QString second = onePass();
        QCOMPARE(times(file), (QStringList{first, second}));

        const QString other = file + QStringLiteral(".other");
        QStringList before; // what the file at the path holds before the next pass
        if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(file));
        } else if (change == QLatin1String("moved away")) {
            // An open file follows its new name, so a logger that kept its connection would go on
            // writing into the moved one. The check of `other` further down would then find a
            // third row.
            QVERIFY(QFile::rename(file, other));
        } else if (change == QLatin1String("replaced by a copy")) {
            // Copy, remove and rename leave the same content under the same name, but in another
            // file. Looking whether the path exists, or whether the table does, would not show the
            // change.
            QVERIFY(QFile::copy(file, other));
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::rename(other, file));
            before = {first, second};
        } else if (change == QLatin1String("its table dropped")) {
            // The same file, open in the writer, changed under it.
            QVERIFY(Sql::withDatabase(QStringLiteral("log_test_writer"), file, Sql::MustExist, [](QSqlDatabase& db) {
                // Here the file stays the same one, so comparing files shows nothing. The table
                // has to be made again in place, and the two old rows are gone with it.
                return QSqlQuery(db).exec(QStringLiteral("drop table data"));
            }));
        } else {
            // Another log of the same kind, written elsewhere, put in its place.
            QVERIFY(QFile::rename(file, other));
            // The copy takes the place of the file the logger has open and is then emptied: a
            // valid log with a table but no rows.
            QVERIFY(QFile::copy(other, file));
            QVERIFY(Sql::withDatabase(QStringLiteral("log_test_writer"), file, Sql::MustExist, [](QSqlDatabase& db) {
                return QSqlQuery(db).exec(QStringLiteral("delete from data"));
            }));
            QVERIFY(QFile::remove(other));
        }
        // The pass right after the change must not lose its row: it has to notice the change and
        // write in the same call. The fourth pass shows that the file found then stays in use.
        const QString third = onePass();
        QCOMPARE(times(file), before + QStringList({third}));
        if (change == QLatin1String("moved away"))
            QCOMPARE(times(other), (QStringList{first, second}));
        const QString fourth = onePass();
        QCOMPARE(times(file), before + QStringList({third, fourth}));
    }

    // The directories are made again when they vanish while the program runs.
    void removedDirectoriesComeBack()
    {
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(1);
        setComState(ComOk);
        data_thread t;
        t.creat_path();
        // The folders vanish after creat_path() has made them, so the pass itself has to make them
        // again and write both rows in the same tick.
        QVERIFY(QDir(path.analogLogDir).removeRecursively());
        QVERIFY(QDir(path.alarmLogDir).removeRecursively());
        raise(15);
        t.threadTimer();
        QCOMPARE(rows(analogFile(QStringLiteral("SphUPSAnalog20261216.db"))).size(), 1);
        QCOMPARE(events(alarmFile(QStringLiteral("SphUPSAlarm202612.db"))).codes, QList<int>{15});
    }

    void threadStartsLogsAndStops()
    {
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(1);
        setComState(ComOk);
        // The folders do not exist yet, so those found later were made by the running thread.
        QVERIFY(!QDir(path.analogLogDir).exists());
        // Raised before the thread starts: an event that already waits must be written without
        // another one to wake the thread.
        raise(15);
        data_thread t;
        t.start();
        const QString analog = analogFile(QStringLiteral("SphUPSAnalog20261216.db"));
        const QString alarm = alarmFile(QStringLiteral("SphUPSAlarm202612.db"));
        QTRY_VERIFY_WITH_TIMEOUT(queuedEvents() == 0, 15000);
        // The thread works at its own pace, so the test polls the file over a connection of its
        // own until the first row appears.
        QTRY_VERIFY_WITH_TIMEOUT(!rows(analog).isEmpty(), 15000);
        t.exit(0);
        // Waits until the thread has ended, so nothing writes to the files while they are
        // compared.
        QVERIFY(t.wait(15000));
        QCOMPARE(events(alarm).codes, QList<int>{15});
        QVERIFY(QDir(path.alarmLogDir).exists());
    }

    // The running thread sleeps until a row is due or a minute begins; its
    // rows come every RInterval all the same.
    void threadWakesOnlyForWork_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("startSecond");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QList<int>>("wakes");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("default 30 s from a whole minute")
            << 30 << 0 << 130 << QList<int>{0, 30, 60, 90, 120} << QList<int>{30, 60, 90, 120};
        // Rows fall due at 45 and 90, minutes begin at 60 and 120, and the wakes are the two lists
        // merged. The next row would come at 135, after the end.
        QTest::newRow("minutes between the rows")
            << 45 << 0 << 130 << QList<int>{0, 45, 60, 90, 120} << QList<int>{45, 90};
        // Started at second 20, the first minute begins after 40 seconds and the next at 100,
        // while the rows still count from the start: 30, 60, 90 and 120.
        QTest::newRow("started inside a minute")
            << 30 << 20 << 130 << QList<int>{0, 30, 40, 60, 90, 100, 120} << QList<int>{30, 60, 90, 120};
        QTest::newRow("1 s wakes every second") << 1 << 0 << 4 << QList<int>{0, 1, 2, 3, 4} << QList<int>{1, 2, 3, 4};
        // An interval of 0 acts like 1. The wake at 0 writes no row in any case; the first one
        // comes a full interval after the start.
        QTest::newRow("0 wakes every second") << 0 << 0 << 3 << QList<int>{0, 1, 2, 3} << QList<int>{1, 2, 3};
    }
    void threadWakesOnlyForWork()
    {
        QFETCH(int, interval);
        QFETCH(int, startSecond);
        QFETCH(int, seconds);
        QFETCH(QList<int>, wakes);
        // This local list hides LogTest::rows(), so the file is read through column() below.
        QFETCH(QList<int>, rows);
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(interval);
        setComState(ComOk);
        const QDateTime start = Start.addSecs(startSecond);
        AppClock::pin(start);
        data_thread t;
        QCOMPARE(runWakes(t, seconds), secondsAsMs(wakes));
        QStringList expected;
        for (int second : rows)
            expected.append(timeText(start.addSecs(second)));
        QCOMPARE(column(analogFile(QStringLiteral("SphUPSAnalog20261216.db")),
                        QStringLiteral("select Time from data order by rowid")),
                 expected);
    }

    // An entry left days behind moves on one day a second, as with a tick
    // each second, and the shutdown of its minute still fires in that minute.
    void sleepingThreadKeepsTheSchedule()
    {
        TestAppDir app;
        // The schedule's file belongs in this folder.
        QDir().mkpath(path.dbDir);
        setMode(ModeSinglePhaseSerial);
        setInterval(30);
        {
            QWriteLocker l(&SysParam.lock);
            // The notice of a shutdown is due one minute ahead. For 08:01 that is 08:00, the
            // minute in which the run starts.
            SysParam.AlarmTime = 1;
        }
        {
            Schedule s;
            // Five days behind: 11 December at 08:01, while the clock says 16 December at 08:00.
            s.specialSchedules = {specialEntry(1, 1, at("2026-12-11 08:01"))};
            ScanLink(true, s);
            QWriteLocker l(&ScheduleLock);
            Sched = s;
        }
        data_thread t;
        QList<qint64> commandsAt;
        QList<qint64> catchUp;
        const QList<qint64> wakes = runWakes(t, 130, [&](qint64 ms) {
            {
                QWriteLocker l(&DevControlLock);
                // The queue is emptied after each wake, so a command is counted once, with the
                // moment of the wake that queued it.
                for (int i = 0; i < DevControl.size(); ++i)
                    commandsAt.append(ms);
                DevControl.clear();
            }
            QReadLocker l(&ScheduleLock);
            // Notes the wakes in the first minute at which the entry stands on today's date. The
            // wakes at 0, 1, 2, 3 and 4 seconds move it to the 12th, 13th, 14th, 15th and 16th.
            if (ms < 60000 && Sched.specialSchedules.value(0).nextShutdownTime == at("2026-12-16 08:01"))
                catchUp.append(ms);
        });
        // Five days behind: five steps a second apart bring it to today.
        QCOMPARE(catchUp.value(0), 4000);
        // 60000 ms after 08:00:00 is 08:01:00, the minute of the entry; one command, and none
        // while the entry was being moved up.
        QCOMPARE(commandsAt, QList<qint64>{60000});
        {
            QReadLocker l(&ScheduleLock);
            // After it has fired, the entry stands on the next day at the same time.
            QCOMPARE(Sched.specialSchedules.value(0).nextShutdownTime, at("2026-12-17 08:01"));
        }
        // Once it is caught up, the thread sleeps between rows and minutes.
        QVERIFY2(wakes.size() < 15, qPrintable(QString::number(wakes.size())));
        // The notice a minute ahead was logged.
        QCOMPARE(events(alarmFile(QStringLiteral("SphUPSAlarm202612.db"))).codes,
                 QList<int>{EventCode::ScheduleShutdown});
    }

    // The running thread, asleep with nothing due for a while, takes a
    // queued event at once and ends at once when asked.
    void sleepingThreadTakesEventsAndStops()
    {
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        setInterval(30);
        setComState(ComOk);
        const QString alarm = alarmFile(QStringLiteral("SphUPSAlarm202612.db"));
        raise(EventCode::SinglePhaseUtilityFail);
        data_thread t;
        t.start();
        QTRY_COMPARE_WITH_TIMEOUT(events(alarm).codes, QList<int>{EventCode::SinglePhaseUtilityFail}, 30000);
        // The next row is 30 s away and the pinned clock starts no minute.
        QTest::qWait(200);
        raise(EventCode::SinglePhaseUtilityNormal);
        // Five seconds are far less than the 30 until the next row, so the event can arrive in
        // time only if queuing it wakes the thread.
        QTRY_COMPARE_WITH_TIMEOUT(events(alarm).codes,
                                  (QList<int>{EventCode::SinglePhaseUtilityFail, EventCode::SinglePhaseUtilityNormal}),
                                  5000);
        QElapsedTimer stopping;
        stopping.start();
        t.stop();
        // Checked without a wait: stop() may return only once the thread has ended.
        QVERIFY(t.isFinished());
        QVERIFY2(stopping.elapsed() < 5000, qPrintable(QString::number(stopping.elapsed())));
        // No wake reaches a thread that has ended.
        raise(13);
        // The event stays in the queue, as nothing is left to take it, and raising it must not
        // fail for want of a thread.
        QCOMPARE(queuedEvents(), 1);
    }

    void saveSchedStoresTheSchedule()
    {
        TestAppDir app;
        QDir().mkpath(path.dbDir);
        data_thread t;
        {
            QWriteLocker l(&ScheduleLock);
            _SCHEDULE e;
            e.nowtime = QStringLiteral("2026-12-16 08:00 Wednesday");
            e.nextShutdownTime = QStringLiteral("2026-12-17 22:00 Thursday");
            e.Frequency = 1;
            Sched.specialSchedules.append(e);
            Sched.NextSD_Time = e.nextShutdownTime;
            // SaveSched() is called with ScheduleLock held, so the schedule cannot change while it
            // is stored.
            t.SaveSched();
        }
        // Read back over a separate connection, which shows that the row was really written to the
        // file.
        QCOMPARE(column(path.scheduleDb, QStringLiteral("select nextShutdownTime from schedule")),
                 QStringList{QStringLiteral("2026-12-17 22:00 Thursday")});
    }
};

QTEST_GUILESS_MAIN(TestDataThread)
#include "test_datathread.moc"
