// The logging thread against real SQLite files in a temporary application
// directory. Ticks are driven by hand on the pinned program clock; one test
// starts the real thread.

#include "logtestutil.h"
#include "testsupport.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "log/data_thread.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

using namespace LogTest;

namespace {

const QDateTime Start(QDate(2026, 12, 16), QTime(8, 0, 0));

QString timeText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString analogFile(const QString& name)
{
    return path.analogLogDir + QLatin1Char('/') + name;
}
QString alarmFile(const QString& name)
{
    return path.alarmLogDir + QLatin1Char('/') + name;
}

const QString SingleSchema = QStringLiteral(
    "create table data(Time varchar,InputVolt varchar,InputUnnormalVolt varchar,OutputVolt varchar,Load varchar,"
    "InputFreq varchar,BatteryVolt varchar,Temperature varchar,BatteryCapacity varchar,BatteryRemainingtime varchar)");
const QString ThreeSchema = QStringLiteral(
    "create table data(Time varchar,InputVoltR varchar,InputVoltS varchar,InputVoltT varchar,BypassVoltR varchar,"
    "BypassVoltS varchar,BypassVoltT varchar,OutputVoltR varchar,OutputVoltS varchar,OutputVoltT varchar,"
    "LoadR varchar,LoadS varchar,LoadT varchar,BatteryVolt varchar,BatteryCapacity varchar,BatRemainTime varchar,"
    "BatDisChargeCur varchar,Temperature varchar,InputFreq varchar,BypassFreq varchar,OutputFreq varchar)");
const QString AlarmSchema = QStringLiteral("create table data(Time varchar,AlarmString INTEGER)");

// SQLite keeps the create text as given, save for its first two words.
QString stored(QString createText)
{
    return createText.replace(0, 12, QStringLiteral("CREATE TABLE"));
}

// Queues one event at the current program time, the way the link thread does.
void raise(int code)
{
    enqueueEvents({AlarmInfo(code, AlarmKind::Plain, 1)}, true);
}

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
        w.codes.append(r.value(2).toString() == QLatin1String("integer") ? r.value(1).toInt() : -1);
    }
    return w;
}

} // namespace

class TestDataThread : public QObject
{
    Q_OBJECT

private slots:
    void init() { AppClock::pin(Start); }
    void cleanup()
    {
        AppClock::release();
        QLocale::setDefault(QLocale::c());
    }

    void constructorClearsDeskAlarm()
    {
        TestAppDir app;
        DeskAlarm.alarmText = QStringLiteral("Utility supply fault");
        DeskAlarm.dischargeTime = QTime();
        DeskAlarm.shutdownCountdown = QTime(0, 4, 10);
        data_thread t;
        QCOMPARE(DeskAlarm.alarmText, QString());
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
        QTest::newRow("lost when due: no row, counter back to 0")
            << 30 << 65 << QList<int>{30} << int(ComLost) << 0 << 0 << QList<int>{60};
        QTest::newRow("lost between rows changes nothing")
            << 10 << 30 << QList<int>{5, 6, 7, 8} << int(ComLost) << 0 << 0 << QList<int>{10, 20, 30};
        QTest::newRow("initial state writes nothing")
            << 1 << 3 << QList<int>{1, 2, 3} << int(ComConnecting) << 0 << 0 << QList<int>{};
        QTest::newRow("port not open writes nothing")
            << 1 << 3 << QList<int>{1, 2, 3} << int(ComOpenFailed) << 0 << 0 << QList<int>{};
        QTest::newRow("shorter interval below the count writes at once")
            << 30 << 25 << none << 3 << 21 << 10 << QList<int>{21};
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
        t.threadTimer();
        QCOMPARE(filesIn(path.analogLogDir), QStringList{file});
        const QString f = analogFile(file);
        QCOMPARE(schema(f), stored(createText));
        const QList<QVariantList> all = rows(f);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].size(), readings + 1);
        QCOMPARE(all[0][0].toString(), timeText(Start));
        for (int k = 0; k < readings; ++k)
            QCOMPARE(all[0][k + 1].toString(), QStringLiteral("%1.3").arg(11 * k));
        // Every cell is stored as text, as in the files the viewers already read.
        QStringList typeofs;
        const QStringList names = createText.mid(18, createText.size() - 19).split(QLatin1Char(','));
        for (const QString& n : names)
            typeofs.append(QStringLiteral("typeof(%1)").arg(n.section(QLatin1Char(' '), 0, 0)));
        const QList<QVariantList> types =
            rows(f, QStringLiteral("select %1 from data").arg(typeofs.join(QLatin1Char(','))));
        for (const QVariant& type : types.value(0))
            QCOMPARE(type.toString(), QStringLiteral("text"));
    }

    void readingText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0f << "C"
                              << "0.0";
        QTest::newRow("rounded to one decimal") << 229.96f << "C"
                                                << "230.0";
        QTest::newRow("one decimal kept") << 49.9f << "C"
                                          << "49.9";
        QTest::newRow("negative") << -1.5f << "C"
                                  << "-1.5";
        QTest::newRow("large") << 12345.67f << "C"
                               << "12345.7";
        QTest::newRow("point under a comma locale") << 229.96f << "de_DE"
                                                    << "230.0";
    }
    void readingText()
    {
        QFETCH(float, value);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        TestAppDir app;
        QLocale::setDefault(QLocale(locale));
        setMode(ModeSinglePhaseSerial);
        setInterval(1);
        setComState(ComOk);
        {
            QWriteLocker l(&SinglePhUPS.lock);
            SinglePhUPS.analog[0].SetValue(value);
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
        setMode(ModeSinglePhaseSerial);
        raise(EventCode::SinglePhaseUtilityFail);
        t.threadTimer();
        setMode(ModeThreePhaseHid);
        AppClock::advance(1000);
        raise(EventCode::FirstThreePhase + 2 * 19 + 1);
        t.threadTimer();
        QCOMPARE(filesIn(path.analogLogDir),
                 (QStringList{QStringLiteral("SphUPSAnalog20261216.db"), QStringLiteral("TphUPSAnalog20261216.db")}));
        QCOMPARE(rows(analogFile(QStringLiteral("SphUPSAnalog20261216.db"))).size(), 1);
        QCOMPARE(rows(analogFile(QStringLiteral("TphUPSAnalog20261216.db"))).size(), 1);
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
            AppClock::advance(300);
            times.append(timeText(AppClock::now()));
            if (code >= EventCode::FirstAlwaysSelected)
                InsertIdToQueue(code);
            else
                raise(code);
        }
        t.threadTimer();
        AppClock::advance(1000);
        t.threadTimer();
        const Written w = events(alarmFile(QStringLiteral("SphUPSAlarm202612.db")));
        QCOMPARE(w.codes, codes);
        QCOMPARE(w.times, times);
        QCOMPARE(queuedEvents(), 0);
        QCOMPARE(schema(alarmFile(QStringLiteral("SphUPSAlarm202612.db"))), stored(AlarmSchema));
        // The other consumers' queues are theirs.
        QReadLocker l(&AlarmMaillock);
        QCOMPARE(AlarmInfoMailQueue.size(), codes.size());
    }

    // While the event file cannot take the rows, every event stays queued
    // and none is written in part; once it can, all come in queue order.
    void eventsWaitForWritableFile_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("directory blocked by a plain file") << "dir";
        QTest::newRow("file is not a database") << "garbage";
        QTest::newRow("table of another shape") << "shape";
        QTest::newRow("insert refused midway") << "midway";
        QTest::newRow("no monitor mode") << "mode";
    }
    void eventsWaitForWritableFile()
    {
        QFETCH(QString, blocker);
        TestAppDir app;
        data_thread t;
        t.creat_path();
        setMode(ModeSinglePhaseSerial);
        const QString file = alarmFile(QStringLiteral("SphUPSAlarm202612.db"));
        if (blocker == QLatin1String("dir")) {
            QVERIFY(QDir(path.alarmLogDir).removeRecursively());
            QFile f(path.alarmLogDir);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (blocker == QLatin1String("garbage")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("this is not an SQLite file\n").repeated(200));
        } else if (blocker == QLatin1String("shape") || blocker == QLatin1String("midway")) {
            const QString create = blocker == QLatin1String("shape")
                                       ? QStringLiteral("create table data(Time varchar)")
                                       : QStringLiteral("create table data(Time varchar,AlarmString INTEGER "
                                                        "check(AlarmString <> 77))");
            QVERIFY(Sql::withDatabase(QStringLiteral("log_test_writer"), file, Sql::CreateIfMissing,
                                      [&](QSqlDatabase& db) { return QSqlQuery(db).exec(create); }));
        } else {
            setMode(0);
        }

        QList<int> codes{15, 77, 14};
        QStringList times;
        for (int code : codes) {
            AppClock::advance(400);
            times.append(timeText(AppClock::now()));
            raise(code);
        }
        for (int i = 0; i < 3; ++i) {
            AppClock::advance(1000);
            t.threadTimer();
        }
        QCOMPARE(queuedEvents(), codes.size());
        if (blocker == QLatin1String("mode"))
            QCOMPARE(filesIn(path.alarmLogDir), QStringList());
        if (blocker == QLatin1String("midway"))
            QCOMPARE(rows(file).size(), 0);

        // The obstacle goes away.
        if (blocker == QLatin1String("dir"))
            QVERIFY(QFile::remove(path.alarmLogDir));
        else if (blocker == QLatin1String("mode"))
            setMode(ModeThreePhaseSerial);
        else
            QVERIFY(QFile::remove(file));
        AppClock::advance(400);
        times.append(timeText(AppClock::now()));
        raise(20);
        codes.append(20);
        t.threadTimer();
        const Written w = events(file);
        QCOMPARE(w.codes, codes);
        QCOMPARE(w.times, times);
        QCOMPARE(queuedEvents(), 0);
    }

    // Past the bound the oldest waiting events give way to the newest.
    void queueBoundDropsOldest()
    {
        TestAppDir app;
        setMode(0);
        const int total = data_thread::MaxQueuedEvents + 5;
        {
            QWriteLocker l(&AlarmDbSavelock);
            for (int i = 0; i < total; ++i)
                AlarmInfoDbSaveQueue.append(AlarmInfo(i % EventCode::Count, AlarmKind::Plain, -1));
        }
        data_thread t;
        t.threadTimer();
        QCOMPARE(queuedEvents(), data_thread::MaxQueuedEvents);
        setMode(ModeSinglePhaseSerial);
        t.threadTimer();
        QCOMPARE(queuedEvents(), 0);
        const QStringList codes = column(alarmFile(QStringLiteral("SphUPSAlarm202612.db")),
                                         QStringLiteral("select AlarmString from data order by rowid"));
        QCOMPARE(codes.size(), data_thread::MaxQueuedEvents);
        QCOMPARE(codes.first().toInt(), 5);
        QCOMPARE(codes.last().toInt(), (total - 1) % EventCode::Count);
    }

    // A producer keeps appending while passes run: each event is written
    // once, in the order it was queued, none left behind.
    void producerAppendsDuringPasses()
    {
        TestAppDir app;
        setMode(ModeSinglePhaseSerial);
        constexpr int total = 3000;
        QThread* producer = QThread::create([] {
            for (int i = 0; i < total; ++i) {
                {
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
        while (!producer->isFinished() || queuedEvents() > 0)
            t.threadTimer();
        QVERIFY(producer->wait());
        delete producer;
        const QStringList codes = column(alarmFile(QStringLiteral("SphUPSAlarm202612.db")),
                                         QStringLiteral("select AlarmString from data order by rowid"));
        QCOMPARE(codes.size(), total);
        for (int i = 0; i < total; ++i)
            QCOMPARE(codes[i].toInt(), i % EventCode::Count);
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
        QVERIFY(!QDir(path.analogLogDir).exists());
        raise(15);
        data_thread t;
        t.start();
        const QString analog = analogFile(QStringLiteral("SphUPSAnalog20261216.db"));
        const QString alarm = alarmFile(QStringLiteral("SphUPSAlarm202612.db"));
        QTRY_VERIFY_WITH_TIMEOUT(queuedEvents() == 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!rows(analog).isEmpty(), 15000);
        t.exit(0);
        QVERIFY(t.wait(15000));
        QCOMPARE(events(alarm).codes, QList<int>{15});
        QVERIFY(QDir(path.alarmLogDir).exists());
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
            t.SaveSched();
        }
        QCOMPARE(column(path.scheduleDb, QStringLiteral("select nextShutdownTime from schedule")),
                 QStringList{QStringLiteral("2026-12-17 22:00 Thursday")});
    }
};

QTEST_GUILESS_MAIN(TestDataThread)
#include "test_datathread.moc"
