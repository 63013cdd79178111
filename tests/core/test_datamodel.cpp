#include "core/StructOrClassDefine.h"
#include "core/clock.h"
#include "core/globalvar.h"

#include <QtTest>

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
};

void TestDataModel::getAlarmReportsEachChangeOnce_data()
{
    QTest::addColumn<QList<int>>("values"); // values stored before each call
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("results");

    QTest::newRow("unchanged zero") << QList<int>{0} << 3 << QList<int>{255};
    QTest::newRow("first raise") << QList<int>{1, 1} << 7 << QList<int>{15, 255};
    QTest::newRow("raise then clear") << QList<int>{1, 0} << 7 << QList<int>{15, 14};
    QTest::newRow("status 0 raise") << QList<int>{1} << 0 << QList<int>{1};
}

void TestDataModel::getAlarmReportsEachChangeOnce()
{
    QFETCH(QList<int>, values);
    QFETCH(int, index);
    QFETCH(QList<int>, results);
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
    QCOMPARE(three.status[0].GetValue(), short(1));
    QCOMPARE(three.status[10].GetValue(), short(1));
    QCOMPARE(three.status[11].GetValue(), short(0));
    QCOMPARE(three.comState, int(ComConnecting));
    QCOMPARE(three.lastComState, int(ComConnecting));

    SinglePhaseUPSInfo single;
    for (int k = 0; k < SinglePhaseUPSInfo::StatusCount; ++k)
        QCOMPARE(single.status[k].GetAlarm(k), 255);

    // A value that went 0 -> 1 -> 0 between two looks raised nothing.
    single.status[4].SetValue(1);
    single.status[4].SetValue(0);
    QCOMPARE(single.status[4].GetAlarm(4), 255);
}

void TestDataModel::resetKeepsLastValue()
{
    AnalogClass_float f;
    f.SetValue(230.5f);
    f.SaveVauleToLastValue();
    f.SetValue(12.f);
    f.reset();
    QCOMPARE(f.GetValue(), 0.f);
    QCOMPARE(f.GetLastVaule(), 230.5f);

    AnalogClass_string s;
    s.SetValue(QStringLiteral("model"));
    s.reset();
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
    AppClock::pin(moment);
    AlarmInfo info;
    AppClock::release();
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
    QWriteLocker held(&original.lock);
    _SYSPARAM copy = original; // a copy taken while the original is locked
    QCOMPARE(copy.RInterval, 42);
    QCOMPARE(copy.ExternalParam, original.ExternalParam);
    QVERIFY(copy.lock.tryLockForWrite());
    copy.lock.unlock();
}

QTEST_GUILESS_MAIN(TestDataModel)
#include "test_datamodel.moc"
