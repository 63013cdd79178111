// The built-in discharge table and the checks of typed battery values, on
// plain values.

#include "battery/batteryinput.h"
#include "battery/dischargetable.h"
#include "core/inital.h"

#include <QTest>

#include <cmath>

namespace {

// Checks the built-in discharge rows and the functions that turn typed battery text into numbers.
// The row tests read batt_struct directly, then copy rows into a _BAT_MANAGE with
// applyDischargeRow and compare the two. The other tests come in pairs: a _data function lists
// inputs with their expected results, and Qt Test runs the function of the matching name once for
// each row. The tests share only the built-in tables, which they never change, so their order does
// not matter.
constexpr int N = _BAT_MANAGE::TableSize;

// Matches the capacity exactly, where dischargeRowFor settles for a near row. The result points
// into batt_struct itself and is null if no row has that capacity, so ask only for one the table
// holds, such as 65.
const _BAT_DISCHARGE* rowOf(int ah)
{
    for (const _BAT_DISCHARGE& row : batt_struct) {
        if (row.Ah == ah)
            return &row;
    }
    return nullptr;
}

} // namespace

class TestDischargeTable : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreConsistent();
    void sevenAhRowIsTheStoredDefault();
    void rowForCapacity_data();
    void rowForCapacity();
    void applyReversesTheRow();
    void cellCount_data();
    void cellCount();
    void roundedInRange_data();
    void roundedInRange();
    void tableCurrent_data();
    void tableCurrent();
};

// A typing slip in the table shows up as a current that does not fall with
// a longer discharge, or a lower end voltage that needs less current.
void TestDischargeTable::rowsAreConsistent()
{
    for (int r = 0; r < DischargeRowCount; ++r) {
        const _BAT_DISCHARGE& row = batt_struct[r];
        // Strictly rising capacities also rule out two rows for the same capacity.
        if (r > 0)
            QVERIFY2(row.Ah > batt_struct[r - 1].Ah, qPrintable(QString::number(row.Ah)));
        QCOMPARE(row.highVoltage, 1.8f);
        QCOMPARE(row.terminateVoltage, 1.75f);
        for (int k = 0; k < N; ++k) {
            const QString where = QStringLiteral("%1 Ah, time %2").arg(row.Ah).arg(k);
            // Equal currents are allowed between the two end voltages, but not between
            // neighbouring times, where the checks below are strict.
            QVERIFY2(row.terminateCurrent[k] >= row.highCurrent[k], qPrintable(where));
            if (k > 0) {
                QVERIFY2(row.highCurrent[k] < row.highCurrent[k - 1], qPrintable(where));
                QVERIFY2(row.terminateCurrent[k] < row.terminateCurrent[k - 1], qPrintable(where));
            }
        }
    }
    // The ends are pinned because rowForCapacity_data expects capacities outside the table to land
    // on 7 and 211.
    QCOMPARE(batt_struct[0].Ah, 7);
    QCOMPARE(batt_struct[DischargeRowCount - 1].Ah, 211);
}

// Ties together three places that hold the 7 Ah values: the first table row, the default current
// arrays and the defaults of the settings. The arrays are in stored order, the reverse of the
// table's, so the row goes through applyDischargeRow before it is compared. A change to one place
// must be made in the others too.
void TestDischargeTable::sevenAhRowIsTheStoredDefault()
{
    _BAT_MANAGE b;
    applyDischargeRow(batt_struct[0], b);
    for (int k = 0; k < N; ++k) {
        QCOMPARE(b.HighCur[k], DefaultHighCur[k]);
        QCOMPARE(b.TerminateCur[k], DefaultTerminateCur[k]);
    }
    QCOMPARE(b.HighVoltage, findSettingKey(QStringLiteral("HighVoltage"))->defaultValue.toFloat());
    QCOMPARE(b.TerminateVoltage, findSettingKey(QStringLiteral("TerminateVoltage"))->defaultValue.toFloat());
    QCOMPARE(findSettingKey(QStringLiteral("CellCapacity"))->defaultValue.toInt(), 7);
}

void TestDischargeTable::rowForCapacity_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("ah");

    QTest::newRow("exact 65") << 65 << 65;
    QTest::newRow("exact first") << 7 << 7;
    QTest::newRow("exact last") << 211 << 211;
    QTest::newRow("10 nearer to 9") << 10 << 9;
    // 15 is 3 away from both 12 and 18, and a tie goes to the smaller row.
    QTest::newRow("15 tie between 12 and 18") << 15 << 12;
    QTest::newRow("16 nearer to 18") << 16 << 18;
    QTest::newRow("8 tie between 7 and 9") << 8 << 7;
    // 169 is 42 away from both neighbours. 170 is 43 from 127 but 41 from 211, so the choice flips
    // there.
    QTest::newRow("169 tie between 127 and 211") << 169 << 127;
    QTest::newRow("170 nearer to 211") << 170 << 211;
    QTest::newRow("212 above the table") << 212 << 211;
    QTest::newRow("1000") << 1000 << 211;
    QTest::newRow("3 below the table") << 3 << 7;
    // Zero and negative capacities still get a row, the first one, so the caller has no failure to
    // handle for them.
    QTest::newRow("0") << 0 << 7;
    QTest::newRow("negative") << -5 << 7;
}

void TestDischargeTable::rowForCapacity()
{
    QFETCH(int, capacity);
    QFETCH(int, ah);
    QCOMPARE(dischargeRowFor(capacity).Ah, ah);
}

// Entry k of the stored arrays must come from entry N - 1 - k of the row. The other fields are
// filled beforehand to show that applying a row leaves them alone.
void TestDischargeTable::applyReversesTheRow()
{
    for (const _BAT_DISCHARGE& row : batt_struct) {
        _BAT_MANAGE b;
        b.CellCapacity = 33;
        b.CellQuality = 80;
        b.BadCapacity = 12.5f;
        b.ReplaceBatTime = QStringLiteral("2026/01/02");
        // A wrong voltage on purpose: it has to be overwritten with 1.8, not kept.
        b.HighVoltage = 2;
        applyDischargeRow(row, b);
        for (int k = 0; k < N; ++k) {
            QCOMPARE(b.HighCur[k], row.highCurrent[N - 1 - k]);
            QCOMPARE(b.TerminateCur[k], row.terminateCurrent[N - 1 - k]);
        }
        QCOMPARE(b.HighVoltage, 1.8f);
        QCOMPARE(b.TerminateVoltage, 1.75f);
        QCOMPARE(b.CellCapacity, 33);
        QCOMPARE(b.CellQuality, 80);
        QCOMPARE(b.BadCapacity, 12.5f);
        QCOMPARE(b.ReplaceBatTime, QStringLiteral("2026/01/02"));
    }
    _BAT_MANAGE b;
    applyDischargeRow(*rowOf(65), b);
    // Literal currents check the direction without relying on the index formula above: the stored
    // arrays start with the smallest current.
    QCOMPARE(b.HighCur[0], 3.2f);
    QCOMPARE(b.HighCur[11], 99.0f);
    QCOMPARE(b.TerminateCur[0], 3.3f);
    QCOMPARE(b.TerminateCur[11], 104.0f);
}

// Accepted are 1 to 99 in plain digits, with no sign, blank, decimal point or leading zero.
void TestDischargeTable::cellCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("9") << "9" << true;
    QTest::newRow("10") << "10" << true;
    QTest::newRow("99") << "99" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("leading zero 05") << "05" << false;
    QTest::newRow("leading zero 07") << "07" << false;
    QTest::newRow("100") << "100" << false;
    QTest::newRow("negative") << "-3" << false;
    QTest::newRow("plus sign") << "+7" << false;
    QTest::newRow("blank in front") << " 7" << false;
    QTest::newRow("blank behind") << "7 " << false;
    // A pattern that ends in $ also matches just before a final line break, so this case needs its
    // own row.
    QTest::newRow("trailing line break") << "7\n" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("decimal") << "7.0" << false;
}

void TestDischargeTable::cellCount()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QCOMPARE(cellCountAccepted(text), taken);
}

void TestDischargeTable::roundedInRange_data()
{
    // The value column counts only where taken is true; refused rows carry 0.0 as a filler.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");

    // UPS power, kVA
    QTest::newRow("power 0.05 below") << "0.05" << 0.1 << 1000.0 << 1 << false << 0.0;
    QTest::newRow("power 0.1 lowest") << "0.1" << 0.1 << 1000.0 << 1 << true << 0.1;
    // The half goes up to 0.3, not to the even digit 0.2.
    QTest::newRow("power 0.25 rounds up") << "0.25" << 0.1 << 1000.0 << 1 << true << 0.3;
    QTest::newRow("power 1000 highest") << "1000" << 0.1 << 1000.0 << 1 << true << 1000.0;
    QTest::newRow("power 1001") << "1001" << 0.1 << 1000.0 << 1 << false << 0.0;
    // Rated capacity, Ah
    QTest::newRow("capacity 7.4") << "7.4" << 1.0 << 1000.0 << 0 << true << 7.0;
    QTest::newRow("capacity 7.6") << "7.6" << 1.0 << 1000.0 << 0 << true << 8.0;
    // Rounded to 0 decimals this would become 1 and fit, yet it is refused: the limits apply to
    // the number as typed, before rounding.
    QTest::newRow("capacity 0.5") << "0.5" << 1.0 << 1000.0 << 0 << false << 0.0;
    // Voltages, V
    QTest::newRow("voltage 1.756") << "1.756" << 0.009 << 99.99 << 2 << true << 1.76;
    QTest::newRow("voltage 0.009 lowest") << "0.009" << 0.009 << 99.99 << 2 << true << 0.01;
    QTest::newRow("voltage 99.99 highest") << "99.99" << 0.009 << 99.99 << 2 << true << 99.99;
    QTest::newRow("voltage 100") << "100" << 0.009 << 99.99 << 2 << false << 0.0;
    // Not numbers
    QTest::newRow("letters") << "abc" << 0.009 << 99.99 << 2 << false << 0.0;
    QTest::newRow("empty") << "" << 0.009 << 99.99 << 2 << false << 0.0;
    // Every ordered comparison with nan is false, so a check for "below low or above high" alone
    // would let it through.
    QTest::newRow("nan") << "nan" << 0.009 << 99.99 << 2 << false << 0.0;
    QTest::newRow("inf") << "inf" << 0.1 << 1000.0 << 1 << false << 0.0;
    QTest::newRow("negative") << "-5" << 0.1 << 1000.0 << 1 << false << 0.0;
}

void TestDischargeTable::roundedInRange()
{
    QFETCH(QString, text);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, decimals);
    QFETCH(bool, taken);
    QFETCH(double, value);

    // The leading :: is needed: without it the name means this test method, which takes no
    // arguments.
    const std::optional<double> got = ::roundedInRange(text, low, high, decimals);
    QCOMPARE(got.has_value(), taken);
    // A refused text leaves the optional empty, and reading an empty one is undefined.
    if (taken) {
        QCOMPARE(*got, value);
        // Stored as a float and written with six significant digits, the value reads as typed.
        QCOMPARE(QString::number(float(*got), 'g', 6), QString::number(value, 'g', 6));
    }
}

// Text that gives no usable current becomes 0 instead of being refused, and that includes negative
// numbers, nan and inf.
void TestDischargeTable::tableCurrent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");

    QTest::newRow("whole") << "5" << 5.0f;
    QTest::newRow("decimal") << "0.3" << 0.3f;
    QTest::newRow("exponent") << "1e3" << 1000.0f;
    QTest::newRow("zero") << "0" << 0.0f;
    QTest::newRow("letters") << "abc" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("nan") << "nan" << 0.0f;
    QTest::newRow("inf") << "inf" << 0.0f;
    QTest::newRow("negative") << "-2" << 0.0f;
    QTest::newRow("negative zero") << "-0" << 0.0f;
}

void TestDischargeTable::tableCurrent()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    const float got = tableCurrentFromText(text);
    QCOMPARE(got, value);
    // -0.0 equals 0.0, so the comparison above cannot tell them apart, but a negative zero would
    // be written out as "-0".
    QVERIFY(!std::signbit(got));
}

QTEST_GUILESS_MAIN(TestDischargeTable)
#include "test_dischargetable.moc"
