/*
 * Checks the value cells and records that hold UPS readings, and the lookups built on them: power
 * path, reading tables, log file names and serial port lists. The checks fill a cell or record, or
 * take a fresh one, and compare what its getters or a free function then return. The clock test
 * and the file name test change program-wide state, the application clock and the global path.
 * Both put it back before comparing, because a failed QCOMPARE leaves the function at once.
 */
#include "core/StructOrClassDefine.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "core/logfiles.h"
#include "core/portlist.h"
#include "core/readings.h"

#include <QTest>

// QTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// fills a table, and the slot of the same name without the suffix runs once for each row, reading
// the columns with QFETCH.
class TestDataModel : public QObject
{
    Q_OBJECT

private slots:
    void getAlarmReportsEachChangeOnce_data();
    void getAlarmReportsEachChangeOnce();
    void freshRecordsRaiseNothing();
    void resetKeepsLastValue();
    void dbTypeNames_data();
    void dbTypeNames();
    void alarmInfoDefaults();
    void recordsCopyWithFreshLocks();
    void powerPath_data();
    void powerPath();
    void readingTablesFollowTheRecords_data();
    void readingTablesFollowTheRecords();
    void logFileNames_data();
    void logFileNames();
    void portChoices();
};

void TestDataModel::getAlarmReportsEachChangeOnce_data()
{
    QTest::addColumn<QList<int>>("values"); // values stored before each call
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("results");

    QTest::newRow("unchanged zero") << QList<int>{0} << 3 << QList<int>{255};
    // A rise at index 7 gives 2 * 7 + 1 = 15. The second call finds the same 1 again and gives
    // 255, the answer for no change. A fall gives the even number, 2 * 7 = 14, as the next row
    // shows.
    QTest::newRow("first raise") << QList<int>{1, 1} << 7 << QList<int>{15, 255};
    QTest::newRow("raise then clear") << QList<int>{1, 0} << 7 << QList<int>{15, 14};
    QTest::newRow("status 0 raise") << QList<int>{1} << 0 << QList<int>{1};
}

void TestDataModel::getAlarmReportsEachChangeOnce()
{
    QFETCH(QList<int>, values);
    QFETCH(int, index);
    QFETCH(QList<int>, results);
    // One cell serves the whole row, because GetAlarm has to remember the value it last reported.
    // A new cell for each value would give 15 twice in the "first raise" row.
    DigitalClass cell;
    for (int i = 0; i < values.size(); ++i) {
        cell.SetValue(short(values[i]));
        QCOMPARE(cell.GetAlarm(index), results[i]);
    }
}

void TestDataModel::freshRecordsRaiseNothing()
{
    ThreePhaseUPSRTInfo three;
    for (int j = 0; j < ThreePhaseUPSRTInfo::StatusCount; ++j)
        QCOMPARE(three.status[j].GetAlarm(j), 255);
    // These two slots start at 1, yet the loop above got 255 for them. The remembered value of a
    // fresh record therefore has to start equal to the current one, or a new record would report
    // alarms at the first look.
    QCOMPARE(three.status[ThreePhaseStatus::RectifierOperating].GetValue(), short(1));
    QCOMPARE(three.status[ThreePhaseStatus::BypassBreakerOn].GetValue(), short(1));
    QCOMPARE(three.status[ThreePhaseStatus::BypassFrequencyAbnormal].GetValue(), short(0));
    // The link state and its remembered copy start equal for the same reason: a fresh record shows
    // no change.
    QCOMPARE(three.comState, int(ComConnecting));
    QCOMPARE(three.lastComState, int(ComConnecting));

    SinglePhaseUPSInfo single;
    for (int k = 0; k < SinglePhaseUPSInfo::StatusCount; ++k)
        QCOMPARE(single.status[k].GetAlarm(k), 255);

    // A value that went 0 -> 1 -> 0 between two looks raised nothing.
    single.status[SinglePhaseStatus::UpsFault].SetValue(1);
    // SetValue leaves the remembered value alone and GetAlarm compares at the moment of the call,
    // so a pulse between two calls goes unseen.
    single.status[SinglePhaseStatus::UpsFault].SetValue(0);
    QCOMPARE(single.status[SinglePhaseStatus::UpsFault].GetAlarm(SinglePhaseStatus::UpsFault), 255);
}

void TestDataModel::resetKeepsLastValue()
{
    AnalogClass_float f;
    f.SetValue(230.5f);
    f.SaveVauleToLastValue();
    // The current value now differs from the saved 230.5, so the checks below can tell which of
    // the two reset() clears: 12 becomes 0 and 230.5 stays.
    f.SetValue(12.f);
    f.reset();
    QCOMPARE(f.GetValue(), 0.f);
    QCOMPARE(f.GetLastVaule(), 230.5f);

    AnalogClass_string s;
    s.SetValue(QStringLiteral("model"));
    s.reset();
    // isEmpty() is also true for a null QString, so the null check is needed as well to show that
    // reset() leaves a real, empty string.
    QVERIFY(!s.GetValue().isNull());
    QVERIFY(s.GetValue().isEmpty());
}

void TestDataModel::dbTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << 0 << "NoDataBaseType";
    QTest::newRow("single readings") << 1 << "SPhUPSAnalog";
    QTest::newRow("single events") << 2 << "SPhUPSAlarm";
    QTest::newRow("three readings") << 3 << "TPhUPSAnalog";
    QTest::newRow("three events") << 4 << "TPhUPSAlarm";
    QTest::newRow("schedule") << 5 << "schedule";
    // One past the last named type. The cast in dbTypeNames() makes a DataBaseType of 6 all the
    // same, so the lookup has to cope with a number outside its names.
    QTest::newRow("out of range") << 6 << "";
}

void TestDataModel::dbTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(CovDBTypetostring(static_cast<DataBaseType>(type)), name);
}

void TestDataModel::alarmInfoDefaults()
{
    const QDateTime moment(QDate(2026, 3, 1), QTime(12, 0, 5));
    // A new AlarmInfo takes its time from AppClock, so the clock is pinned while the record is
    // made and released before the comparisons.
    AppClock::pin(moment);
    AlarmInfo info;
    AppClock::release();
    // 255 is also what GetAlarm returns for no change, so an untouched record names no status
    // change.
    QCOMPARE(info.code, 255);
    QCOMPARE(info.kind, 1);
    QCOMPARE(info.flag, -1);
    QCOMPARE(info.dateTime, moment);
}

void TestDataModel::recordsCopyWithFreshLocks()
{
    _SYSPARAM original;
    original.RInterval = 42;
    original.ExternalParam = QStringLiteral("/usr/bin/true");
    // The write lock is held during the copy. A copy constructor that locked its source would hang
    // here, since the thread already holds that lock. The locker is declared after the record and
    // so is destroyed, and unlocks, before it.
    QWriteLocker held(&original.lock);
    _SYSPARAM copy = original; // a copy taken while the original is locked
    QCOMPARE(copy.RInterval, 42);
    QCOMPARE(copy.ExternalParam, original.ExternalParam);
    // tryLockForWrite() returns at once either way, so a copy that came out locked fails the check
    // instead of blocking. The lock is released again because a QReadWriteLock must not be
    // destroyed while held.
    QVERIFY(copy.lock.tryLockForWrite());
    copy.lock.unlock();
}

void TestDataModel::powerPath_data()
{
    // Selects which record the slot numbers in "raised" belong to. The two status enumerations
    // share names such as UtilityFail, which is why the three-phase rows below are written with
    // their namespace.
    QTest::addColumn<bool>("three");
    QTest::addColumn<QList<int>>("raised"); // status slots that hold 1
    QTest::addColumn<bool>("onBattery");
    QTest::addColumn<bool>("mainsFailed");

    using namespace SinglePhaseStatus;
    QTest::newRow("on-line on mains") << false << QList<int>{} << false << false;
    QTest::newRow("on-line utility fail") << false << QList<int>{UtilityFail} << true << true;
    // On an on-line unit the bypass outweighs a mains failure for onBattery, but not a running
    // test, as the next row shows. On a backup unit BypassActive stands for buck or boost and does
    // not cancel battery operation.
    QTest::newRow("on-line utility fail on bypass") << false << QList<int>{UtilityFail, BypassActive} << false << true;
    QTest::newRow("on-line test on bypass") << false << QList<int>{TestInProgress, BypassActive} << true << false;
    QTest::newRow("on-line battery low alone") << false << QList<int>{BatteryLow} << false << false;
    QTest::newRow("backup utility fail with buck")
        << false << QList<int>{BackupUps, UtilityFail, BypassActive} << true << true;
    QTest::newRow("backup test") << false << QList<int>{BackupUps, TestInProgress} << true << false;
    QTest::newRow("backup on mains with buck") << false << QList<int>{BackupUps, BypassActive} << false << false;

    QTest::newRow("three-phase on mains") << true << QList<int>{} << false << false;
    // For three-phase units the answers are independent: OnBackup or a test means battery, while
    // UtilityFail or a rotation error means failed mains. Neither answer implies the other.
    QTest::newRow("three-phase system on backup") << true << QList<int>{ThreePhaseStatus::OnBackup} << true << false;
    QTest::newRow("three-phase test") << true << QList<int>{ThreePhaseStatus::TestInProgress} << true << false;
    QTest::newRow("three-phase utility fail") << true << QList<int>{ThreePhaseStatus::UtilityFail} << false << true;
    QTest::newRow("three-phase rotation error")
        << true << QList<int>{ThreePhaseStatus::RectifierRotationError} << false << true;
    QTest::newRow("three-phase low battery alone")
        << true << QList<int>{ThreePhaseStatus::LowBattery} << false << false;
}

void TestDataModel::powerPath()
{
    QFETCH(bool, three);
    QFETCH(QList<int>, raised);
    // This local hides the free function of the same name, hence the leading :: in the calls
    // below.
    QFETCH(bool, onBattery);
    QFETCH(bool, mainsFailed);
    if (three) {
        ThreePhase_Temp snap;
        // Clearing every slot first leaves the raised ones as the sole 1s, whatever values a new
        // record starts with.
        for (DigitalClass& cell : snap.status)
            cell.value = 0;
        for (int slot : raised)
            snap.status[slot].value = 1;
        QCOMPARE(::onBattery(snap.status), onBattery);
        QCOMPARE(::mainsFailed(snap.status), mainsFailed);
    } else {
        // As a Q1 reply leaves it: every status given.
        SinglePhaseUPSInfo live;
        for (DigitalClass& cell : live.status)
            cell.SetValue(0);
        for (int slot : raised)
            live.status[slot].SetValue(1);
        QCOMPARE(::onBattery(live.status), onBattery);
        QCOMPARE(::mainsFailed(live.status), mainsFailed);
    }
}

void TestDataModel::readingTablesFollowTheRecords_data()
{
    QTest::addColumn<bool>("three");
    QTest::newRow("single-phase") << false;
    QTest::newRow("three-phase") << true;
}

void TestDataModel::readingTablesFollowTheRecords()
{
    QFETCH(bool, three);
    const ReadingRow* rows = three ? ThreePhaseReadings : SinglePhaseReadings;
    const int count = three ? ThreePhaseUPSRTInfo::AnalogCount : SinglePhaseUPSInfo::AnalogCount;
    const QStringList columns = three ? threePhaseAnalogColumns() : singlePhaseAnalogColumns();
    // Column n of a readings table holds slot n - 1; the header of each
    // report column sits over the same slot.
    QCOMPARE(columns.size(), count + 1);
    QCOMPARE(columns.first(), QStringLiteral("Time"));
    for (int i = 0; i < count; ++i) {
        // Slot and row number have to agree, because the checks further down index the table
        // directly with the slot constants.
        QCOMPARE(rows[i].slot, i);
        QCOMPARE(readingColumn(rows[i]), columns.at(i + 1));
        QVERIFY(rows[i].caption && rows[i].unit && rows[i].reportHeader);
    }
    if (three) {
        QCOMPARE(readingColumn(rows[ThreePhaseAnalog::BatteryCurrent]), QStringLiteral("BatDisChargeCur"));
        QCOMPARE(QLatin1String(rows[ThreePhaseAnalog::BatteryRemainingTime].reportHeader),
                 QLatin1String("BatRemainTime"));
        QCOMPARE(readingUnit(rows[ThreePhaseAnalog::Temperature]), QStringLiteral("C"));
    } else {
        // One slot has three different texts: the database column, the report header and the
        // caption on screen. They are not interchangeable, and the uneven spelling is part of each
        // name.
        QCOMPARE(readingColumn(rows[SinglePhaseAnalog::BatteryRemainingTime]), QStringLiteral("BatteryRemainingtime"));
        QCOMPARE(QLatin1String(rows[SinglePhaseAnalog::BatteryRemainingTime].reportHeader),
                 QLatin1String("BatRemainingtime"));
        QCOMPARE(readingCaption(rows[SinglePhaseAnalog::BatteryRemainingTime]), QStringLiteral("SurplusTime"));
        QCOMPARE(readingUnit(rows[SinglePhaseAnalog::BatteryRemainingTime]), QStringLiteral("min"));
    }
}

void TestDataModel::logFileNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");

    // Readings files carry the day, 20261231, while the event and SMS files carry the month,
    // 202612. The extension is simply what the caller passes.
    QTest::newRow("single-phase readings") << int(LogFile::SinglePhaseReadings) << ".db"
                                           << "/app/analogLogdb/SphUPSAnalog20261231.db";
    QTest::newRow("three-phase readings") << int(LogFile::ThreePhaseReadings) << ".db"
                                          << "/app/analogLogdb/TphUPSAnalog20261231.db";
    QTest::newRow("events") << int(LogFile::Events) << ".db"
                            << "/app/alarmLogdb/SphUPSAlarm202612.db";
    QTest::newRow("sent SMS") << int(LogFile::SentSms) << ".db"
                              << "/app/alarmLogdb/sms_log_s202612.db";
    QTest::newRow("report of the events") << int(LogFile::Events) << ".csv"
                                          << "/app/alarmLogdb/SphUPSAlarm202612.csv";
}

void TestDataModel::logFileNames()
{
    QFETCH(int, kind);
    QFETCH(QString, extension);
    QFETCH(QString, name);
    const _PATH saved = path;
    path.analogLogDir = QStringLiteral("/app/analogLogdb");
    path.alarmLogDir = QStringLiteral("/app/alarmLogdb");
    // The last second of a day, month and year still names that period.
    const QDateTime at(QDate(2026, 12, 31), QTime(23, 59, 59));
    // The name is built from the global path at the time of the call, so the result is taken
    // before the saved path goes back.
    const QString got = logFileName(LogFile(kind), at, extension);
    path = saved;
    QCOMPARE(got, name);
}

void TestDataModel::portChoices()
{
    const QStringList ports = serialPortChoices({});
    // "None" plus ttyS0 to ttyS9 makes 11.
    QCOMPARE(ports.size(), 11);
    QCOMPARE(ports.first(), QStringLiteral("None"));
    QCOMPARE(ports.at(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(ports.last(), QStringLiteral("/dev/ttyS9"));
    // A USB modem or adapter present on the machine follows the ten; a
    // present port among them is not offered twice. (The SMS page once
    // offered the ten alone.)
    const QStringList withPresent = serialPortChoices(
        {QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyUSB0")});
    // Three ports were passed but two follow the fixed eleven, since ttyS1 is already among them.
    QCOMPARE(withPresent.mid(11), (QStringList{"/dev/ttyACM0", "/dev/ttyUSB0"}));
    QCOMPARE(withPresent.count(QStringLiteral("/dev/ttyS1")), 1);
    // Called without a list, the function is checked for its fixed part alone, so the test does
    // not depend on the ports of the machine it runs on.
    QCOMPARE(serialPortChoices().mid(0, 11), ports);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because a Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestDataModel)
#include "test_datamodel.moc"
