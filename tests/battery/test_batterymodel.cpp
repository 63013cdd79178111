// The battery model on plain values: each test hands the model's step a
// sample of the UPS record, a settings record and the time, and reads the
// estimate and the learnt values it gives back. No shared record, no lock,
// no file: the saves into db/param.ini are checked at the link thread
// (test_batterypoll).

#include "battery/batterymodel.h"
#include "core/inital.h"

#include <QTest>

#include <time.h>

#include <cmath>
#include <limits>

using Battery::BatteryModel;
using Battery::LearntSave;
using Battery::Sample;

namespace {

using Table = QList<float>;

// The pointer pair copies the program's default points into a list of its own, so a test that
// changes a point through withPoints leaves the shared default array as it was for the tests that
// follow.
Table defaultTerminate()
{
    return Table(DefaultTerminateCur, DefaultTerminateCur + Battery::TableSize);
}
Table defaultHigh()
{
    return Table(DefaultHighCur, DefaultHighCur + Battery::TableSize);
}

// Takes the table by value and hands back the changed copy. The pairs are index and current, with
// the index counted from 0: {{3, 0.0f}} empties the fourth point and leaves the others alone. An
// index must lie below Battery::TableSize.
Table withPoints(Table t, std::initializer_list<std::pair<int, float>> points)
{
    for (const auto& p : points)
        t[p.first] = p.second;
    return t;
}

// A test-day moment.
QDateTime testMoment()
{
    // Fixed, so that the installation dates written as text in the rows stay yesterday, today or
    // tomorrow of this moment on whatever day the tests run. Without a time zone argument the
    // value is local time, which is also the day the model compares.
    return QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0));
}

// The battery settings as start-up reads them from a db/param.ini holding
// `ini` ("Key=value" lines; empty: a fresh installation), with battery
// management on. The conversion is the key table's, so the defaults are the
// program's own.
_BAT_MANAGE settingsFrom(const QString& ini = QString(), bool managementOn = true)
{
    QHash<QString, QString> stored;
    for (const QString& line : ini.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The line is split at its first equals sign, so a value may hold further ones. A line is
        // expected to contain the sign.
        const int eq = line.indexOf(QLatin1Char('='));
        stored.insert(line.left(eq), line.mid(eq + 1));
    }
    _BAT_MANAGE b;
    SettingsRecords records;
    // The key table reaches a setting through this pointer, so it must be set before a key is
    // asked for its field. The other records stay unset here, which is why the loop skips keys of
    // other groups before it looks up their field.
    records.bat = &b;
    for (const SettingKey& k : settingKeys()) {
        if (k.group != SettingGroup::Battery)
            continue;
        const bool present = stored.contains(k.key);
        // A key missing from the text goes in as not present, with an empty variant, and comes
        // back as its default; a present one goes in as text. With CellCount=2000000000 that one
        // field takes the number, while the cells per block, the capacity and the discharge tables
        // keep their defaults.
        const QVariant value = convertSetting(k, present, present ? QVariant(stored.value(k.key)) : QVariant());
        // The field comes back as a pointer whose type depends on the key, and the visit picks the
        // conversion by that type. The branches have to be chosen at compile time, because the
        // assignment of a text to a number field would not compile even if it were not reached.
        std::visit(
            [&value](auto* p) {
                using P = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<P, int>)
                    *p = value.toInt();
                else if constexpr (std::is_same_v<P, bool>)
                    *p = value.toBool();
                else if constexpr (std::is_same_v<P, float>)
                    *p = value.toFloat();
                else
                    *p = value.toString();
            },
            k.field(records));
    }
    // Set after the loop, so the argument wins over whatever the key table gave this flag.
    b.Battflag = managementOn;
    return b;
}

// A model as the link thread has it after its start and one update, for
// the tests that run one operation of the model by itself.
void startModel(BatteryModel& m, const _BAT_MANAGE& settings, int phaseKind)
{
    m.sample.phaseKind = phaseKind;
    m.sBattery_Manage_Init(settings);
    // A full step copies the settings into the working copy; an operation called by itself finds
    // them only if they are set here. The learnt values start at the settings' own, because tests
    // compare learnt.cellQuality and learnt.badCapacity also after calls that learn nothing.
    m.bat_manage_tmp = settings;
    m.learnt.cellQuality = settings.CellQuality;
    m.learnt.badCapacity = settings.BadCapacity;
    // Gives the installation date check its day. No steady time is set, so a test that needs time
    // to have passed writes elapsedSeconds itself.
    m.time.wallMs = testMoment().toMSecsSinceEpoch();
}

Sample singlePhase(int comState, float batteryVolts, float load, bool utilityFail, bool test = false,
                   bool bypass = false)
{
    // Readings not named here stay at the sample's default values. Mind the sense of the flags: in
    // operatingMode 1 stands for bypass, while in the three-phase sample's staticSwitch 1 stands
    // for the inverter.
    Sample s;
    s.phaseKind = 1;
    s.comState = comState;
    s.batteryVolts = batteryVolts;
    s.loadLevel = load;
    s.utilityFault = utilityFail ? 1 : 0;
    s.testInProgress = test ? 1 : 0;
    s.operatingMode = bypass ? 1 : 0;
    return s;
}

Sample threePhase(int comState, float batteryVolts, float current, float load, bool backup, bool epo = false)
{
    // Backup sets the system status and the static switch together, because the model calls a
    // three-phase UPS on battery only with both; onBatteryRules sets them apart. The load goes
    // into the phases alike, so the three-phase load equals the one figure given.
    Sample s;
    s.phaseKind = 2;
    s.comState = comState;
    s.batteryVolts = batteryVolts;
    s.chargeCurrent = current;
    for (float& l : s.phaseLoad)
        l = load;
    s.systemStatus = backup ? 1 : 0;
    s.staticSwitch = backup ? 1 : 0;
    s.epo = epo ? 1 : 0;
    return s;
}

// The link thread around the model, on plain values: the settings it
// copies into every step, a wall clock and a steady clock that move as the
// program clock does (the steady one never backwards), the learnt values
// stored back into the settings after each step, and every save asked for.
struct Link
{
    BatteryModel m;
    _BAT_MANAGE settings = settingsFrom();
    QDateTime wall = testMoment();
    qint64 steadyMs = 3600LL * 1000 * 1000; // any moment after the steady clock's start
    Battery::StepResult last;
    // One entry for each step that asked for a save, so the size of the list counts the saves a
    // test has caused.
    QList<Battery::Learnt> saves;

    // Hands over the settings as they are at this moment. A later change to them still reaches the
    // model, because the next step is given the settings anew.
    void start() { m.sBattery_Manage_Init(settings); }
    void advance(qint64 ms)
    {
        // A negative step moves the wall clock back and leaves the steady clock standing. After
        // advance(-3600000) and advance(60000) the wall stands 59 minutes behind its start, yet
        // the steady clock is 60 s ahead, which is enough for an estimate.
        wall = wall.addMSecs(ms);
        if (ms > 0)
            steadyMs += ms;
    }
    const Battery::StepResult& step(const Sample& s)
    {
        last = m.sBattery_Manage_Judge(s, settings, Battery::StepTime{wall.toMSecsSinceEpoch(), steadyMs});
        // Stored back before the next step, because that step takes its values from the settings
        // again: without this the consumed amount would begin at the same old figure at each
        // estimate. The learnt record flags which of its two values are to be stored.
        Battery::applyLearnt(last.learnt, settings);
        if (last.learnt.save != LearntSave::None)
            saves.append(last.learnt);
        return last;
    }
};

// Every figure the model can show or store is a real number in its range.
bool modelIsSound(const Link& link, QString* why)
{
    const BatteryModel& m = link.m;
    // Writes the reason and returns false in one expression. The tests print the text with
    // QVERIFY2, since a range check alone would not tell which tick's figure went wrong or how
    // far.
    auto fail = [why](const QString& text) {
        *why = text;
        return false;
    };
    if (m.outputs.capacityPercent < 0 || m.outputs.capacityPercent > 100)
        return fail(QStringLiteral("capacity %1").arg(m.outputs.capacityPercent));
    // The minutes are unsigned, so a negative result would turn up here as a huge number; one
    // upper limit covers both ends.
    if (m.outputs.remainMinutes > 100000)
        return fail(QStringLiteral("minutes %1").arg(m.outputs.remainMinutes));
    if (!std::isfinite(m.outputs.battCurrent))
        return fail(QStringLiteral("current not finite"));
    // Looked at one by one, because a single infinite sample, or one that is no number, would
    // spread into whatever is computed from the samples in later estimates.
    for (float s : m.rBatt.currentSamples) {
        if (!std::isfinite(s))
            return fail(QStringLiteral("sample not finite"));
    }
    if (!std::isfinite(m.rBatt.cellVolt10) || !std::isfinite(m.rBatt.lastCurrent))
        return fail(QStringLiteral("cell voltage or last current not finite"));
    // The consumed amount is checked in the model's working copy and again in the settings after
    // the store back, since a bad figure in the settings would return to the model with the next
    // step.
    if (!std::isfinite(m.bat_manage_tmp.BadCapacity) || !std::isfinite(link.settings.BadCapacity))
        return fail(QStringLiteral("consumed amount not finite"));
    // These are the limits that learning keeps: the voltage method raises a computed 20 to 40 and
    // cuts 172 to 125, and the ampere-hour method drops a figure outside them. The settings are
    // read here, so the check covers what was stored back as well.
    const int q = link.settings.CellQuality;
    if (q < 40 || q > 125)
        return fail(QStringLiteral("quality %1").arg(q));
    // What the step hands back is what the model holds.
    const Battery::Estimate& e = link.last.estimate;
    if (e.capacityPercent != m.outputs.capacityPercent || e.remainMinutes != m.outputs.remainMinutes ||
        e.battVolt10 != m.outputs.battVolt10 || e.chargeStatus != m.outputs.chargeStatus)
        return fail(QStringLiteral("estimate differs from the model"));
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the rows for
// the slot of the same name without that ending. Tests of one operation prepare the model with
// startModel or by hand, and tests of a course in time drive it through Link. Models and links are
// locals of their test, so no test builds on the state another left.
class TestBatteryModel : public QObject
{
    Q_OBJECT

private slots:
    void interpolation_data();
    void interpolation();
    void batteryCurrent_data();
    void batteryCurrent();
    void singlePhaseVoltage_data();
    void singlePhaseVoltage();
    void voltageField_data();
    void voltageField();
    void onBatteryRules_data();
    void onBatteryRules();
    void voltageCapacity_data();
    void voltageCapacity();
    void voltageEstimate_data();
    void voltageEstimate();
    void startCapacityLatch();
    void voltageQuality_data();
    void voltageQuality();
    void ampHourEstimate_data();
    void ampHourEstimate();
    void ampHourChargeToDischarge();
    void ampHourQuality_data();
    void ampHourQuality();
    void installationDate_data();
    void installationDate();
    void installationDateIsTheLocalDay_data();
    void installationDateIsTheLocalDay();
    void installationDateClearsOncePerLink();
    void installationDayClearIsNotUndoneByTheEstimate();
    void estimateOncePerMinute_data();
    void estimateOncePerMinute();
    void linkLossClears();
    void measuredCurrentChoosesAmpHourMethod();
    void epoSavesLearntValues();
    void managementOffChangesNothing();
    void voltageDischargeLearnsQuality();
    void guards_data();
    void guards();
    void extremeInputs_data();
    void extremeInputs();
    void consumptionCountsSteadyTime_data();
    void consumptionCountsSteadyTime();
    void qualityLearningWritesOnlyQuality_data();
    void qualityLearningWritesOnlyQuality();
};

// ------------------------------------------------------------ interpolation

void TestBatteryModel::interpolation_data()
{
    QTest::addColumn<Table>("points");
    QTest::addColumn<float>("current");
    QTest::addColumn<uint>("minutes");

    // The expected minutes hold for the program's default table, so a change of those defaults
    // changes rows here. A current below the first point reads as 600 minutes and one above the
    // last point as 10.
    const Table term = defaultTerminate();
    QTest::newRow("no current") << term << 0.0f << 600u;
    QTest::newRow("below the first point") << term << 0.3f << 600u;
    QTest::newRow("cut below the first point") << term << 0.39f << 600u;
    QTest::newRow("0.4 A lies just below the float point") << term << 0.4f << 600u;
    QTest::newRow("between first and second, cut to 0.5") << term << 0.55f << 1000u;
    // The current is cut to a tenth, not rounded. The float nearest to 0.7 lies slightly below it,
    // at about 0.69999999, so the cut gives 0.6 and the longer time. The rows for 12.7 A and 4.7 A
    // meet the same effect and read as 12.6 and 4.6.
    QTest::newRow("float 0.7 cut to 0.6") << term << 0.7f << 799u;
    QTest::newRow("1.0 A") << term << 1.0f << 400u;
    QTest::newRow("at the point 1.5") << term << 1.5f << 240u;
    QTest::newRow("2.0 A") << term << 2.0f << 173u;
    QTest::newRow("3.0 A") << term << 3.0f << 111u;
    QTest::newRow("5.0 A") << term << 5.0f << 56u;
    QTest::newRow("10 A") << term << 10.0f << 22u;
    QTest::newRow("12.7 A cut to 12.6") << term << 12.7f << 15u;
    QTest::newRow("above the last point") << term << 13.0f << 10u;

    const Table high = defaultHigh();
    QTest::newRow("high table 1.0 A") << high << 1.0f << 400u;
    QTest::newRow("high table 4.7 A cut to 4.6") << high << 4.7f << 62u;
    QTest::newRow("high table 12 A") << high << 12.0f << 15u;
    QTest::newRow("high table above") << high << 12.5f << 10u;

    // The discharge table dialog stores 0 where a time has no current.
    QTest::newRow("zero point inside: 1.0 A between p2 and p4") << withPoints(term, {{3, 0.0f}}) << 1.0f << 407u;
    // An empty point is skipped and the line is drawn between its neighbours. That costs accuracy,
    // not validity: at 1.0 A the table with the emptied point gives 407 minutes where the full one
    // gives 400.
    QTest::newRow("zero point inside: 1.2 A between p2 and p4") << withPoints(term, {{3, 0.0f}}) << 1.2f << 335u;
    QTest::newRow("two zero points: between p2 and p5") << withPoints(term, {{3, 0.0f}, {4, 0.0f}}) << 1.2f << 342u;
    // An empty last point makes the current read as above the end of the table: 10 minutes at 1.0
    // A, where the unchanged table gives 400. An empty point inside the table is skipped instead.
    QTest::newRow("last point zero") << withPoints(term, {{11, 0.0f}}) << 1.0f << 10u;
    QTest::newRow("first point zero, below the next") << withPoints(term, {{0, 0.0f}}) << 0.5f << 600u;
    QTest::newRow("first point zero, inside") << withPoints(term, {{0, 0.0f}}) << 1.0f << 400u;
    // Two neighbouring points at one current have no distance between them to divide by; the
    // lookup still has to give a finite time.
    QTest::newRow("equal neighbouring points") << withPoints(term, {{2, 0.7f}}) << 0.75f << 479u;
    QTest::newRow("every point zero") << Table(Battery::TableSize, 0.0f) << 1.0f << 10u;
    QTest::newRow("negative current") << term << -3.0f << 600u;
    // A value that is no number fails ordinary comparisons, so it needs an answer of its own: it
    // reads like no current, 600 minutes, as a negative current does. The next row is the other
    // end, where 1e30 fits no integer of tenths and must still read as above the last point.
    QTest::newRow("current not a number") << term << float(std::nan("")) << 600u;
    QTest::newRow("enormous current") << term << 1e30f << 10u;
}

void TestBatteryModel::interpolation()
{
    QFETCH(Table, points);
    QFETCH(float, current);
    QFETCH(uint, minutes);
    // The bare function comes first and the model's two lookups follow with the same row, so a
    // failure tells the interpolation apart from the choice of the table. The cast gives QCOMPARE
    // two operands of one type.
    QCOMPARE(Battery::interpolateDischargeTable(points.constData(), current), quint32(minutes));

    // The model's lookup picks the table: 0 the terminate table, any other the high one.
    BatteryModel m;
    std::copy(points.begin(), points.end(), m.bat_manage_tmp.TerminateCur);
    QCOMPARE(m.sBattery_Capacity_GetInterpolishedBattData(current, 0), quint32(minutes));
    std::copy(points.begin(), points.end(), m.bat_manage_tmp.HighCur);
    // The terminate table is overwritten before the high table is asked for. A lookup that still
    // read it would find a current such as 1.0 A below the first point of 99 and answer 600
    // minutes, not the row's figure.
    std::fill(m.bat_manage_tmp.TerminateCur, m.bat_manage_tmp.TerminateCur + Battery::TableSize, 99.0f);
    QCOMPARE(m.sBattery_Capacity_GetInterpolishedBattData(current, 1), quint32(minutes));
}

// ---------------------------------------------------------- battery current

void TestBatteryModel::batteryCurrent_data()
{
    QTest::addColumn<int>("onBattery");
    QTest::addColumn<float>("reported"); // the current the judge left in battCurrent
    QTest::addColumn<float>("load");
    QTest::addColumn<float>("kva");
    QTest::addColumn<int>("volt10");
    QTest::addColumn<float>("expected");
    QTest::addColumn<int>("method");

    // The estimate is load x kVA x k / volt10, with the voltage in tenths: 50 x 1 x 60 / 480 =
    // 6.25 A. The factor k grows with the rating, and its steps differ between mains and battery:
    // at 3 kVA it is 66 on mains, giving 20.625 A, but still 60 on battery, giving 18.75 A.
    QTest::newRow("mains, below 3 kVA: k 60") << 0 << 0.0f << 50.0f << 1.0f << 480 << 6.25f << 0;
    QTest::newRow("mains, 3 kVA: k 66") << 0 << 0.0f << 50.0f << 3.0f << 480 << 20.625f << 0;
    QTest::newRow("battery, 3 kVA: k 60") << 1 << 0.0f << 50.0f << 3.0f << 480 << 18.75f << 0;
    QTest::newRow("battery, 5 kVA: k 66") << 1 << 0.0f << 50.0f << 5.0f << 480 << 34.375f << 0;
    QTest::newRow("mains, 10 kVA: k 88") << 0 << 0.0f << 50.0f << 10.0f << 480 << float(50.0 * 10 * 88 / 480) << 0;
    QTest::newRow("battery, 10 kVA: k 88") << 1 << 0.0f << 50.0f << 10.0f << 480 << float(50.0 * 10 * 88 / 480) << 0;
    // A positive current on mains counts as measured: it is returned as it stands and switches to
    // method 1, the ampere-hour one. On battery the same 3.5 A is returned too, but the method
    // stays at 0. A negative current is replaced by the estimate on mains and kept on battery.
    QTest::newRow("mains, measured current") << 0 << 3.5f << 50.0f << 1.0f << 480 << 3.5f << 1;
    QTest::newRow("mains, negative current is estimated") << 0 << -2.0f << 50.0f << 1.0f << 480 << 6.25f << 0;
    QTest::newRow("battery, measured current") << 1 << 3.5f << 50.0f << 1.0f << 480 << 3.5f << 0;
    QTest::newRow("battery, negative current kept") << 1 << -2.0f << 50.0f << 1.0f << 480 << -2.0f << 0;
    // The voltage is the divisor of the estimate, so a voltage of zero or less has to be answered
    // with 0 A before the division; the result would otherwise be infinite or negative.
    QTest::newRow("zero voltage") << 1 << 0.0f << 50.0f << 1.0f << 0 << 0.0f << 0;
    QTest::newRow("negative voltage") << 1 << 0.0f << 50.0f << 1.0f << -5 << 0.0f << 0;
    QTest::newRow("zero rating") << 1 << 0.0f << 50.0f << 0.0f << 480 << 0.0f << 0;
    QTest::newRow("no load") << 1 << 0.0f << 0.0f << 1.0f << 480 << 0.0f << 0;
}

void TestBatteryModel::batteryCurrent()
{
    QFETCH(int, onBattery);
    QFETCH(float, reported);
    QFETCH(float, load);
    QFETCH(float, kva);
    QFETCH(int, volt10);
    QFETCH(float, expected);
    QFETCH(int, method);

    // Both kinds of UPS must give the same current. Three phases loaded with 50 % each count as 50
    // % and not as their sum, or the three-phase pass would give 18.75 A in the first row and not
    // 6.25.
    for (int phase : {1, 2}) {
        BatteryModel m;
        m.sample = phase == 1 ? singlePhase(ComOk, 48.0f, load, false) : threePhase(ComOk, 48.0f, 0.0f, load, false);
        m.outputs.onBattery = onBattery;
        m.outputs.battCurrent = reported;
        m.bat_manage_tmp.UPSPower = kva;
        m.rBatt.volt10 = float(volt10);
        QCOMPARE(m.sBattery_Get_BatteryCurrent(), expected);
        QCOMPARE(m.outputs.battCurrent, expected);
        QCOMPARE(int(m.rBatt.method), method);
    }
}

// ---------------------------------------------------------- battery voltage

void TestBatteryModel::singlePhaseVoltage_data()
{
    QTest::addColumn<float>("volts");
    QTest::addColumn<int>("volt10");

    // A small reading is taken as the voltage of one cell and multiplied by the 24 cells: 2.25 x
    // 24 = 54.0 V, stored as 540 tenths. The limit lies between 7.9 and 8: 7.9 x 24 = 189.6 V
    // gives 1896, while 8.0 is already the whole battery and gives 80.
    QTest::newRow("per-cell 2.25 V") << 2.25f << 540;
    QTest::newRow("whole battery 54.5 V") << 54.5f << 545;
    QTest::newRow("7.9 V still per cell") << 7.9f << 1896;
    QTest::newRow("8 V whole battery") << 8.0f << 80;
    QTest::newRow("no voltage") << 0.0f << 0;
}

void TestBatteryModel::singlePhaseVoltage()
{
    QFETCH(float, volts);
    QFETCH(int, volt10);

    // Through the step: the record's reading, 4 batteries of 6 cells.
    Link link;
    link.start();
    link.step(singlePhase(ComLost, volts, 0.0f, false)); // not communicating: the clear zeroes battVolt10 afterwards
    // After a lost link the model shows 0, so the conversion is checked on the function itself.
    // The step that follows then shows that a communicating sample brings the same figure into the
    // outputs, the estimate and rBatt.
    QCOMPARE(Battery::singlePhaseVolt10(volts, 4, 6), volt10);

    link.step(singlePhase(ComOk, volts, 0.0f, false));
    QCOMPARE(link.m.outputs.battVolt10, volt10);
    QCOMPARE(link.last.estimate.battVolt10, volt10);
    QCOMPARE(link.m.rBatt.volt10, float(volt10));
}

void TestBatteryModel::voltageField_data()
{
    // This function returns volts of the whole battery, not tenths, and 0 for a field it cannot
    // read. Its limit for a per-cell value is lower than the one the step uses: 6.00 counts as the
    // whole battery here, while 7.9 is still one cell there.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<float>("volts");

    QTest::newRow("per-cell value") << QByteArray("2.25") << 54.0f;
    QTest::newRow("whole battery") << QByteArray("54.5") << 54.5f;
    QTest::newRow("6 V is not per cell") << QByteArray("6.00") << 6.0f;
    // Bug: the digits before a NUL were read as the battery voltage.
    QTest::newRow("NUL after the digits") << QByteArray("2.25\0\0", 6) << 0.0f;
    // The NUL is put in by replace because it cannot be written in the literal: a backslash, 0 and
    // 5 in a row would be read as one octal character, and a QByteArray made from a plain literal
    // ends at its first NUL. The row before passes its length for that second reason.
    QTest::newRow("NUL between the digits") << QByteArray("2.x5").replace('x', '\0') << 0.0f;
    // The blank before the digits is skipped. The expected value is written as a product and not
    // as 52.8, so that it carries the rounding of 2.2 as a float.
    QTest::newRow("padded") << QByteArray(" 2.2") << float(2.2f * 6.0 * 4);
    QTest::newRow("infinite") << QByteArray("inf") << 0.0f;
    QTest::newRow("not a number") << QByteArray("ab.c") << 0.0f;
    QTest::newRow("empty") << QByteArray() << 0.0f;
    QTest::newRow("nan text") << QByteArray("nan") << 0.0f;
    // Read as the link reads every number of a reply: digits, a point, a sign.
    QTest::newRow("exponent") << QByteArray("9e9") << 0.0f;
    QTest::newRow("zero") << QByteArray("0.00") << 0.0f;
}

void TestBatteryModel::voltageField()
{
    QFETCH(QByteArray, field);
    QFETCH(float, volts);
    QCOMPARE(Battery::batteryVoltageFromField(field, 4, 6), volts);
}

void TestBatteryModel::onBatteryRules_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("failOrBackup");
    QTest::addColumn<bool>("test");
    // The sense of this column changes with the phase: for a single-phase UPS true means bypass,
    // which keeps it off the battery, and for a three-phase one true means the static switch is on
    // the inverter, which being on battery requires.
    QTest::addColumn<bool>("bypassOrSwitch");
    QTest::addColumn<int>("onBattery");

    // Single phase: (utility fail or test) and inverter mode.
    QTest::newRow("single: utility normal") << 1 << false << false << false << 0;
    QTest::newRow("single: utility fail") << 1 << true << false << false << 1;
    QTest::newRow("single: test in progress on mains") << 1 << false << true << false << 1;
    QTest::newRow("single: test on bypass") << 1 << false << true << true << 0;
    QTest::newRow("single: utility fail on bypass") << 1 << true << false << true << 0;
    // Three phase: system on backup and static switch on inverter.
    QTest::newRow("three: on AC") << 2 << false << false << false << 0;
    QTest::newRow("three: backup on inverter") << 2 << true << false << true << 1;
    QTest::newRow("three: backup, switch on bypass") << 2 << true << false << false << 0;
    QTest::newRow("three: AC, switch on inverter") << 2 << false << false << true << 0;
}

void TestBatteryModel::onBatteryRules()
{
    QFETCH(int, phase);
    QFETCH(bool, failOrBackup);
    QFETCH(bool, test);
    QFETCH(bool, bypassOrSwitch);
    QFETCH(int, onBattery);

    Sample sample;
    if (phase == 1) {
        sample = singlePhase(ComOk, 54.0f, 50.0f, failOrBackup, test, bypassOrSwitch);
    } else {
        // The helper ties the system status and the static switch together, so the sample is built
        // with backup off and the two fields are then set one by one. The rows in which just one
        // of them is set need this.
        sample = threePhase(ComOk, 400.0f, 0.0f, 50.0f, false);
        sample.systemStatus = failOrBackup ? 1 : 0;
        sample.staticSwitch = bypassOrSwitch ? 1 : 0;
    }
    Link link;
    link.start();
    // One step is enough, although a first tick makes no estimate: whether the UPS is on battery
    // is worked out at each step with a working link, not once a minute.
    link.step(sample);
    QCOMPARE(link.m.outputs.onBattery, onBattery);
    QCOMPARE(link.last.estimate.onBattery, onBattery);
}

// ----------------------------------------------------------- voltage method

void TestBatteryModel::voltageCapacity_data()
{
    QTest::addColumn<int>("cellSingle");
    QTest::addColumn<float>("cellVolt10");
    QTest::addColumn<float>("eod");
    QTest::addColumn<float>("full");
    QTest::addColumn<int>("percent");

    // The cell voltage is in tenths, the end and full voltages are volts of a block: 22.5 x 6 / 10
    // = 13.5 V, which is 3.3 of the 3.6 V between 10.2 and 13.8, or 91.6, cut to 91 %. The row for
    // 40 percent is cut the same way, from 40.6.
    QTest::newRow("13.5 V a block") << 6 << 22.5f << 10.2f << 13.8f << 91;
    QTest::newRow("at the end voltage") << 6 << 17.0f << 10.2f << 13.8f << 0;
    QTest::newRow("above full") << 6 << 23.5f << 10.2f << 13.8f << 100;
    QTest::newRow("60 percent") << 6 << 20.6f << 10.2f << 13.8f << 60;
    QTest::newRow("40 percent") << 6 << 19.44f << 10.2f << 13.8f << 40;
    // The span between the end and the full voltage is the divisor, so a span of zero or less
    // gives 0 % and not a negative or infinite share. A missing voltage, no cells and a reading
    // that is no number give 0 % as well.
    QTest::newRow("end above full") << 6 << 22.5f << 13.8f << 10.2f << 0;
    QTest::newRow("end equals full") << 6 << 22.5f << 12.0f << 12.0f << 0;
    QTest::newRow("no full voltage") << 6 << 22.5f << 10.2f << 0.0f << 0;
    QTest::newRow("no end voltage") << 6 << 22.5f << 0.0f << 13.8f << 0;
    QTest::newRow("no cells") << 0 << 22.5f << 10.2f << 13.8f << 0;
    QTest::newRow("voltage not a number") << 6 << float(std::nan("")) << 10.2f << 13.8f << 0;
}

void TestBatteryModel::voltageCapacity()
{
    QFETCH(int, cellSingle);
    QFETCH(float, cellVolt10);
    QFETCH(float, eod);
    QFETCH(float, full);
    QFETCH(int, percent);

    BatteryModel m;
    m.bat_manage_tmp.CellSingle = cellSingle;
    QCOMPARE(m.sBattery_Voltage_CapPercent(cellVolt10, eod, full), percent);
}

void TestBatteryModel::voltageEstimate_data()
{
    QTest::addColumn<bool>("discharging");
    QTest::addColumn<float>("cellVolt10");
    QTest::addColumn<float>("sample"); // all three current samples, A
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("previous");   // capacityPercent before the estimate
    QTest::addColumn<float>("consumed"); // BadCapacity before
    QTest::addColumn<uint>("elapsed");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("minutes");
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("consumedAfter");

    // On mains: T 600 without load, the percentage never falls.
    QTest::newRow("idle, no load") << false << 22.5f << 0.0f << 100 << 0 << 7.0f << 60u << 91 << 546u << 1 << 0.0f;
    // The voltage alone says 91 %, but above 90 on mains the percentage moves up by one at an
    // estimate, here from 95 to 96. The minutes follow the shown percentage: 600 x 96 / 100 = 576.
    QTest::newRow("idle, above 90 climbs")
        << false << 22.5f << 0.0f << 100 << 95 << 0.0f << 60u << 96 << 576u << 1 << 0.0f;
    QTest::newRow("idle, climbs to 100 and stays")
        << false << 22.5f << 0.0f << 100 << 100 << 0.0f << 60u << 100 << 600u << 1 << 0.0f;
    QTest::newRow("idle, lower reading keeps 50")
        << false << 19.44f << 0.0f << 100 << 50 << 0.0f << 60u << 50 << 300u << 1 << 0.0f;
    QTest::newRow("idle, higher reading follows")
        << false << 20.6f << 0.0f << 100 << 50 << 0.0f << 60u << 60 << 360u << 1 << 0.0f;
    // 1.0 A: T 400, quality 80: M 320.
    QTest::newRow("idle, 1 A at quality 80")
        << false << 22.5f << 1.0f << 80 << 0 << 0.0f << 60u << 91 << 291u << 1 << 0.0f;
    // The quality scales the table time and is limited first: 200 becomes 125, 400 x 125 / 100 =
    // 500 minutes, and 91 % of that is 455. In the row before, 91 % of 320 is 291.2, cut to 291.
    QTest::newRow("idle, quality above range limited")
        << false << 22.5f << 1.0f << 200 << 0 << 0.0f << 60u << 91 << 455u << 1 << 0.0f;
    // On battery.
    QTest::newRow("discharging, no current")
        << true << 20.6f << 0.0f << 100 << 80 << 0.0f << 60u << 100 << 600u << 0 << 0.0f;
    // 0.2 A: T 600, M 600, total 120; 30 consumed: 75 %, blended 20 + 50.
    QTest::newRow("discharging, 60 % by voltage, 30 of 120 consumed")
        << true << 20.6f << 0.2f << 100 << 80 << 30.0f << 0u << 70 << 420u << 3 << 30.0f;
    // One minute at 1.0 A adds one ampere-minute: T 400, total 400, 10 + 1 consumed: 97 %.
    QTest::newRow("discharging, a minute at 1 A")
        << true << 20.6f << 1.0f << 100 << 80 << 10.0f << 60u << 20 + (2 * 97) / 3 << 400u * 84 / 100 << 3 << 11.0f;
    // With 130 of 120 ampere-minutes consumed the share left is 0 and not negative, so just a
    // third of the 60 % by voltage remains: 20 %, and 600 x 20 / 100 = 120 minutes. The amount
    // itself is kept at 130.
    QTest::newRow("discharging, consumed beyond the total")
        << true << 20.6f << 0.2f << 100 << 80 << 130.0f << 0u << 20 << 120u << 3 << 130.0f;
    // A current so small that not one ampere-minute is expected: the voltage judges alone.
    QTest::newRow("discharging, tiny current")
        << true << 20.6f << 0.001f << 100 << 80 << 0.0f << 60u << 60 << 360u << 3 << float(0.001f);
}

void TestBatteryModel::voltageEstimate()
{
    QFETCH(bool, discharging);
    QFETCH(float, cellVolt10);
    QFETCH(float, sample);
    QFETCH(int, quality);
    QFETCH(int, previous);
    QFETCH(float, consumed);
    QFETCH(uint, elapsed);
    QFETCH(int, percent);
    QFETCH(uint, minutes);
    QFETCH(int, state);
    QFETCH(float, consumedAfter);

    BatteryModel m;
    startModel(m, settingsFrom(), 1);
    m.outputs.onBattery = discharging ? 1 : 0;
    m.rBatt.volt10 = 480;
    m.rBatt.cellVolt10 = cellVolt10;
    // All samples are alike, so the row's current results from them whichever of them the estimate
    // uses.
    for (float& s : m.rBatt.currentSamples)
        s = sample;
    m.bat_manage_tmp.CellQuality = quality;
    m.bat_manage_tmp.BadCapacity = consumed;
    m.outputs.capacityPercent = previous;
    m.rBatt.elapsedSeconds = elapsed;
    // Set beforehand so that both outcomes can be told apart at the end: an idle estimate has to
    // clear the flag, a discharging one has to leave it.
    m.rBatt.flags = Battery::qualityDone;

    m.sBattery_Voltage_CalRemain();

    QCOMPARE(m.outputs.capacityPercent, percent);
    QCOMPARE(m.outputs.remainMinutes, quint32(minutes));
    QCOMPARE(m.rBatt.battState, state);
    QCOMPARE(m.learnt.badCapacity, consumedAfter);
    QVERIFY(m.learnt.storeConsumed);
    QVERIFY(m.learnt.save == LearntSave::None); // an estimate stores the amount but saves nothing
    // Idle estimates make the next discharge learn again.
    QCOMPARE(bool(m.rBatt.flags & Battery::qualityDone), discharging);
}

void TestBatteryModel::startCapacityLatch()
{
    BatteryModel m;
    startModel(m, settingsFrom(), 1);
    m.rBatt.volt10 = 480;
    for (float& s : m.rBatt.currentSamples)
        s = 0.2f;

    // Runs one estimate in the given state and returns the percentage noted for the start of the
    // discharge, which the quality step later scales its result by. The calls share one model, so
    // their order matters.
    auto estimate = [&m](bool onBattery, float cellVolt10) {
        m.outputs.onBattery = onBattery ? 1 : 0;
        m.rBatt.cellVolt10 = cellVolt10;
        m.sBattery_Voltage_CalRemain();
        return m.rBatt.startPercent;
    };
    // A first discharging estimate at 0 % by voltage records 100 and does not count.
    QCOMPARE(estimate(true, 17.0f), 100u);
    // 60 is what the voltage alone gives for 20.6, not the capacity blended with the consumption.
    // The 19.44 of the next call would be 40 %, but by then the start is noted.
    QCOMPARE(estimate(true, 20.6f), 60u);
    QCOMPARE(estimate(true, 19.44f), 60u); // latched for the rest of the discharge
    // Back on mains the latch is re-armed: the next discharge keeps its own start.
    estimate(false, 22.5f);
    // 21.2 makes a block of 12.72 V, which is 2.52 of the 3.6 V above the end voltage: 70 %. The
    // estimate on mains just before is what lets this value replace the earlier 60.
    QCOMPARE(estimate(true, 21.2f), 70u);
    QCOMPARE(estimate(true, 20.6f), 70u);
}

void TestBatteryModel::voltageQuality_data()
{
    QTest::addColumn<float>("cellVolt10");
    QTest::addColumn<float>("consumed");
    QTest::addColumn<uint>("total");
    QTest::addColumn<uint>("start");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("volt10");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("quality");

    // Block voltage = cellVolt10 (10 cells), end 10 V, full 20 V: 11.6 leaves 16 %.
    QTest::newRow("70 % delivered, 16 % left") << 11.6f << 70.0f << 100u << 100u << 3 << 480 << false << 86;
    // The share delivered and the share left are scaled up to a full start: (70 + 16) x 100 / 50 =
    // 172, then limited to 125. A discharge that began at 50 % covers half the battery, so the
    // same 86 % counts double.
    QTest::newRow("computed 172 stored as 125") << 11.6f << 70.0f << 100u << 50u << 3 << 480 << false << 125;
    // At the end voltage nothing is left, so the figure is 20 + 0 = 20. It is raised to the lower
    // limit and stored, not dropped.
    QTest::newRow("computed 20 stored as 40") << 10.0f << 20.0f << 100u << 100u << 3 << 480 << false << 40;
    QTest::newRow("already learnt this discharge") << 11.6f << 70.0f << 100u << 100u << 3 << 480 << true << 100;
    QTest::newRow("last estimate not discharging") << 11.6f << 70.0f << 100u << 100u << 1 << 480 << false << 100;
    // A volt10 of 9 is 0.9 V, and no quality is learnt from such a reading. The next row has an
    // expected capacity of 0, which as the divisor of the delivered share must also end the
    // learning.
    QTest::newRow("battery voltage below 1 V") << 11.6f << 70.0f << 100u << 100u << 3 << 9 << false << 100;
    QTest::newRow("no expected capacity") << 11.6f << 70.0f << 0u << 100u << 3 << 480 << false << 100;
}

void TestBatteryModel::voltageQuality()
{
    QFETCH(float, cellVolt10);
    QFETCH(float, consumed);
    QFETCH(uint, total);
    QFETCH(uint, start);
    QFETCH(int, state);
    QFETCH(int, volt10);
    QFETCH(bool, done);
    QFETCH(int, quality);

    _BAT_MANAGE settings = settingsFrom();
    // Ten cells make the block voltage in volts equal to cellVolt10, and with 10 V as empty and 20
    // V as full a tenth of a volt is one percent. So 11.6 can be read as 16 % left.
    settings.CellSingle = 10;
    settings.EodVoltage = 10.0f;
    settings.FullVoltage = 20.0f;
    BatteryModel m;
    startModel(m, settings, 1);
    m.rBatt.cellVolt10 = cellVolt10;
    m.rBatt.volt10 = float(volt10);
    m.rBatt.battState = state;
    m.rBatt.totalCapacity = total;
    m.rBatt.startPercent = start;
    m.bat_manage_tmp.BadCapacity = consumed;
    if (done)
        m.rBatt.flags |= Battery::qualityDone;

    m.sBattery_Voltage_CalQuality();

    QCOMPARE(m.learnt.cellQuality, quality);
    // This method also puts the learnt quality into the working copy, so the estimate of the same
    // tick already runs with it. The ampere-hour method leaves the working copy alone until the
    // settings come back.
    QCOMPARE(m.bat_manage_tmp.CellQuality, quality);
    // The quality starts at 100, so a different expected figure stands for a learnt one. A new row
    // that learns exactly 100 would be taken for one that learns nothing.
    const bool learnt = quality != 100;
    QCOMPARE(m.learnt.storeQuality, learnt);
    // A learnt quality is saved by itself.
    QVERIFY(m.learnt.save == (learnt ? LearntSave::Quality : LearntSave::None));
    if (learnt) {
        QCOMPARE(m.learnt.savedQuality, quality);
        QVERIFY(m.rBatt.flags & Battery::qualityDone);
    }
}

// ------------------------------------------------------- ampere-hour method

void TestBatteryModel::ampHourEstimate_data()
{
    QTest::addColumn<int>("cellCapacity");
    QTest::addColumn<bool>("discharging");
    QTest::addColumn<float>("sample");
    QTest::addColumn<int>("previous");
    QTest::addColumn<float>("consumed");
    QTest::addColumn<uint>("remainBefore");
    QTest::addColumn<uint>("dischargeBefore");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("minutes");
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("consumedAfter");
    QTest::addColumn<uint>("remainAfter");

    // 7 Ah, one string: rated 420 ampere-minutes, c20 0.
    QTest::newRow("idle, full: 600 minutes at the 10-hour rate")
        << 7 << false << 0.0f << 0 << 0.0f << 420u << 0u << 100 << 600u << 1 << 0.0f << 420u;
    // 10 - 1 = 9 ampere-minutes are still missing, so 411 of 420 remain: 97.8, cut to 97 %. The
    // minutes come from the ampere-minutes and not from the cut percentage: 600 x 411 / 420 = 587,
    // where 97 % of 600 would be 582.
    QTest::newRow("charging works the consumed amount off")
        << 7 << false << 1.0f << 90 << 10.0f << 410u << 0u << 97 << 587u << 1 << 9.0f << 411u;
    // A minute at 1 A takes 0.5 to -0.5, which is stored as it is, while the remaining capacity
    // stops at the rated 420. The row after this one starts from that -0.5 and expects the
    // estimate to bring it to 0.
    QTest::newRow("charging past zero shows full")
        << 7 << false << 1.0f << 90 << 0.5f << 419u << 0u << 100 << 600u << 1 << -0.5f << 420u;
    QTest::newRow("after charging past zero the amount is 0")
        << 7 << false << 1.0f << 100 << -0.5f << 420u << 0u << 100 << 600u << 1 << 0.0f << 420u;
    // 100 Ah: rated 6000, c20 5; 0.3 A has almost stopped charging: the percentage creeps.
    QTest::newRow("charge current stopped, creeps from 99")
        << 100 << false << 0.3f << 99 << 0.0f << 6000u << 0u << 100 << 600u << 1 << 0.0f << 6000u;
    QTest::newRow("charge current stopped, 100 stays")
        << 100 << false << 0.3f << 100 << 0.0f << 6000u << 0u << 100 << 600u << 1 << 0.0f << 6000u;
    // With 100 Ah c20 is 5, and 2 A lies below it, which gives state 2. The minute is not counted
    // as consumption in this state: here 6000 remain and the 12 are set to 0, and in the next row
    // the 600 stay 600, so 5400 of 6000 make 90 %.
    QTest::newRow("low-current discharge on a full battery")
        << 100 << true << 2.0f << 80 << 12.0f << 6000u << 7u << 100 << 600u << 2 << 0.0f << 6000u;
    QTest::newRow("low-current discharge, partly used")
        << 100 << true << 2.0f << 80 << 600.0f << 5400u << 7u << 90 << 540u << 2 << 600.0f << 5400u;
    // 1 A on 7 Ah: T 400; one minute counted, 399 of 400 minutes left.
    QTest::newRow("discharge, first minute")
        << 7 << true << 1.0f << 100 << 0.0f << 420u << 0u << 99 << 399u << 3 << 1.0f << 419u;
    QTest::newRow("discharge, empty counts nothing")
        << 7 << true << 1.0f << 5 << 420.0f << 0u << 0u << 0 << 0u << 3 << 420.0f << 0u;
    // The 500 minutes counted exceed the 400 that the table gives for 1 A. Their difference would
    // wrap to a huge number in unsigned arithmetic, so the estimate has to come out as 0 minutes
    // and 0 %.
    QTest::newRow("discharge past the table time")
        << 7 << true << 1.0f << 5 << 500.0f << 0u << 500u << 0 << 0u << 3 << 500.0f << 0u;
}

void TestBatteryModel::ampHourEstimate()
{
    QFETCH(int, cellCapacity);
    QFETCH(bool, discharging);
    QFETCH(float, sample);
    QFETCH(int, previous);
    QFETCH(float, consumed);
    QFETCH(uint, remainBefore);
    QFETCH(uint, dischargeBefore);
    QFETCH(int, percent);
    QFETCH(uint, minutes);
    QFETCH(int, state);
    QFETCH(float, consumedAfter);
    QFETCH(uint, remainAfter);

    _BAT_MANAGE settings = settingsFrom();
    settings.CellCapacity = cellCapacity;
    BatteryModel m;
    startModel(m, settings, 2);
    // The method and the capacities are normally set in the course of full steps, which this test
    // does not run. The rated capacity is in ampere-minutes for one string: 7 Ah x 60 = 420.
    m.rBatt.method = Battery::AmpHourMethod;
    m.rBatt.ratedCapacity = quint32(cellCapacity) * 60;
    m.outputs.onBattery = discharging ? 1 : 0;
    m.rBatt.volt10 = 480;
    for (float& s : m.rBatt.currentSamples)
        s = sample;
    m.outputs.capacityPercent = previous;
    m.bat_manage_tmp.BadCapacity = consumed;
    m.rBatt.remainCapacity = remainBefore;
    m.rBatt.dischargeMinutes = dischargeBefore;
    // A whole minute, so that the consumed amount changes by the current's own figure: 1 A for 60
    // s is one ampere-minute.
    m.rBatt.elapsedSeconds = 60;

    m.sBattery_Capacity_CalAmpHour();

    QCOMPARE(m.outputs.capacityPercent, percent);
    QCOMPARE(m.outputs.remainMinutes, quint32(minutes));
    QCOMPARE(m.rBatt.battState, state);
    QCOMPARE(m.learnt.badCapacity, consumedAfter);
    QVERIFY(m.learnt.storeConsumed);
    QVERIFY(m.learnt.save == LearntSave::None);
    QCOMPARE(m.rBatt.remainCapacity, quint32(remainAfter));
    QCOMPARE(m.rBatt.totalCapacity, quint32(cellCapacity) * 60);
    // The next discharge estimate looks at this flag to know that charging came before it;
    // ampHourChargeToDischarge follows it through that change.
    QCOMPARE(bool(m.rBatt.flags & Battery::wasCharging), !discharging);
}

void TestBatteryModel::ampHourChargeToDischarge()
{
    BatteryModel m;
    startModel(m, settingsFrom(), 2);
    m.rBatt.method = Battery::AmpHourMethod;
    m.rBatt.ratedCapacity = 420;
    m.rBatt.volt10 = 480;
    m.rBatt.elapsedSeconds = 60;
    for (float& s : m.rBatt.currentSamples)
        s = 2.0f;

    // Charging leaves 30 ampere-minutes still to be worked off.
    m.outputs.onBattery = 0;
    m.bat_manage_tmp.BadCapacity = 32.0f;
    m.rBatt.remainCapacity = 388;
    m.sBattery_Capacity_CalAmpHour();
    QCOMPARE(m.learnt.badCapacity, 30.0f);
    QCOMPARE(m.rBatt.dischargeMinutes, 0u);

    // The first discharge estimate after it restates nothing: one minute counted.
    m.outputs.onBattery = 1;
    m.sBattery_Capacity_CalAmpHour();
    QCOMPARE(m.rBatt.dischargeMinutes, 1u);
    // 30 left from charging plus one minute at 2 A. The wasCharging flag outlives this estimate on
    // purpose of the counting: the restatement of the consumed amount as minutes begins with the
    // next one, which then clears it.
    QCOMPARE(m.learnt.badCapacity, 32.0f);
    QVERIFY(m.rBatt.flags & Battery::wasCharging);

    // From the second on the consumed amount becomes minutes at the highest
    // current (32 / 2 = 16), then the minute is counted.
    m.sBattery_Capacity_CalAmpHour();
    QCOMPARE(m.rBatt.dischargeMinutes, 17u);
    QVERIFY(!(m.rBatt.flags & Battery::wasCharging));
    // 2 A: T 173, 17 counted: 156 minutes left.
    QCOMPARE(m.outputs.remainMinutes, 156u);
    // The division gives 90.1, cut to 90. In a discharge the percentage is the share of the
    // minutes left and not of the ampere-minutes: with 34 of 420 consumed, the latter would give
    // 91.
    QCOMPARE(m.outputs.capacityPercent, 156 * 100 / 173);

    m.sBattery_Capacity_CalAmpHour();
    // The 34 ampere-minutes consumed by now are 17 minutes at 2 A, and this minute makes 18.
    // Counting on from the 17 before gives the same, so at a steady current the restatement does
    // not shift the count.
    QCOMPARE(m.rBatt.dischargeMinutes, 34u / 2 + 1);
}

void TestBatteryModel::ampHourQuality_data()
{
    QTest::addColumn<uint>("dischargeMinutes");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("volt10");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("quality");

    // lastCurrent 5 A lies on the point of 60 minutes.
    QTest::newRow("48 of 60 minutes") << 48u << 3 << 480 << false << 80;
    // The longest discharge that still counts: 75 x 100 / 60 = 125. One minute more gives 126 and
    // 20 minutes give 33; this method drops a figure outside 40 to 125, where the voltage method
    // stores the nearer limit.
    QTest::newRow("75 of 60 minutes") << 75u << 3 << 480 << false << 125;
    QTest::newRow("20 of 60 minutes is dropped") << 20u << 3 << 480 << false << 100;
    QTest::newRow("76 of 60 minutes is dropped") << 76u << 3 << 480 << false << 100;
    QTest::newRow("after a clear (state 0) it learns") << 48u << 0 << 480 << false << 80;
    QTest::newRow("low-current discharge learns") << 48u << 2 << 480 << false << 80;
    QTest::newRow("not discharging") << 48u << 1 << 480 << false << 100;
    QTest::newRow("already learnt") << 48u << 3 << 480 << true << 100;
    QTest::newRow("battery voltage below 1 V") << 48u << 3 << 9 << false << 100;
}

void TestBatteryModel::ampHourQuality()
{
    QFETCH(uint, dischargeMinutes);
    QFETCH(int, state);
    QFETCH(int, volt10);
    QFETCH(bool, done);
    QFETCH(int, quality);

    BatteryModel m;
    startModel(m, settingsFrom(), 2);
    // Rising currents with 5 A as the tenth point, which stands for 60 minutes. lastCurrent lies
    // exactly on it, so no interpolation enters the expected qualities.
    const float high[Battery::TableSize] = {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 6, 8};
    std::copy(high, high + Battery::TableSize, m.bat_manage_tmp.HighCur);
    m.rBatt.lastCurrent = 5.0f;
    m.rBatt.dischargeMinutes = dischargeMinutes;
    m.rBatt.battState = state;
    m.rBatt.volt10 = float(volt10);
    if (done)
        m.rBatt.flags |= Battery::qualityDone;

    m.sBattery_Capacity_CalQuality();

    QCOMPARE(m.learnt.cellQuality, quality);
    const bool learnt = quality != 100;
    QCOMPARE(m.learnt.storeQuality, learnt);
    QVERIFY(m.learnt.save == (learnt ? LearntSave::Quality : LearntSave::None));
    if (learnt)
        QCOMPARE(m.learnt.savedQuality, quality);
    // The estimate of the same tick still runs with the old quality.
    QCOMPARE(m.bat_manage_tmp.CellQuality, 100);
    // A dropped value still ends learning for this discharge.
    QCOMPARE(bool(m.rBatt.flags & Battery::qualityDone), done || (state != 1 && volt10 >= 10));
}

// -------------------------------------------------------- installation date

void TestBatteryModel::installationDate_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("clears");

    QTest::newRow("no date") << QString() << false;
    QTest::newRow("yesterday") << QStringLiteral("2026/12/15") << false;
    QTest::newRow("last year") << QStringLiteral("2025/12/31") << false;
    QTest::newRow("today") << QStringLiteral("2026/12/16") << true;
    QTest::newRow("tomorrow") << QStringLiteral("2026/12/17") << true;
}

void TestBatteryModel::installationDate()
{
    QFETCH(QString, installed);
    QFETCH(bool, clears);

    _BAT_MANAGE settings = settingsFrom();
    settings.ReplaceBatTime = installed;
    settings.CellQuality = 80;
    settings.BadCapacity = 12.5f;
    BatteryModel m;
    startModel(m, settings, 1);
    // Values that a clear has to replace, both different from what it writes: the discharge
    // minutes go to 0 and the remaining capacity to the full 7 x 60 = 420. Without a clear they
    // have to come through unchanged.
    m.rBatt.dischargeMinutes = 9;
    m.rBatt.remainCapacity = 100;

    m.sBattery_Capacity_Update();

    QCOMPARE(m.learnt.cellQuality, clears ? 100 : 80);
    QCOMPARE(m.learnt.badCapacity, clears ? 0.0f : 12.5f);
    QCOMPARE(m.learnt.storeQuality, clears);
    QCOMPARE(m.learnt.storeConsumed, clears);
    QCOMPARE(bool(m.rBatt.flags & Battery::paramsCleared), clears);
    QCOMPARE(m.rBatt.remainCapacity, clears ? 420u : 100u);
    QCOMPARE(m.rBatt.dischargeMinutes, clears ? 0u : 9u);
    // A clear saves both learnt values.
    QVERIFY(m.learnt.save == (clears ? LearntSave::Both : LearntSave::None));
    if (clears) {
        QCOMPARE(m.learnt.savedQuality, 100);
        QCOMPARE(m.learnt.savedConsumed, 0.0f);
    }
}

void TestBatteryModel::installationDateIsTheLocalDay_data()
{
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<bool>("clears");
    // In a zone nine hours east of UTC, with the battery installed on the 15th.
    QTest::newRow("the 16th there, the 15th in UTC") << QDateTime(QDate(2026, 12, 15), QTime(20, 0), Qt::UTC) << false;
    QTest::newRow("the 15th there and in UTC") << QDateTime(QDate(2026, 12, 15), QTime(14, 0), Qt::UTC) << true;
}

// The link hands the step its wall time as a count, so as not to convert to
// local time at every tick; the day compared with the installation date is
// the local one.
void TestBatteryModel::installationDateIsTheLocalDay()
{
    QFETCH(QDateTime, wall);
    QFETCH(bool, clears);
    // Kept so that the zone can be put back. A null value means the variable was not set; it is
    // then removed again and not set to an empty text.
    const QByteArray zone = qgetenv("TZ");
    // The sign is reversed in this notation: JST-9 lies nine hours ahead of UTC. So 20:00 UTC is
    // 05:00 on the 16th, and 14:00 UTC is 23:00 on the 15th. The C library takes up the changed
    // variable with tzset.
    qputenv("TZ", "JST-9");
    tzset();
    _BAT_MANAGE settings = settingsFrom();
    settings.ReplaceBatTime = QStringLiteral("2026/12/15");
    BatteryModel m;
    startModel(m, settings, 1);
    m.time.wallMs = wall.toMSecsSinceEpoch();
    m.sBattery_Capacity_Update();
    // Kept in a variable and compared after the zone is restored. A failing QCOMPARE leaves the
    // function at once, and the changed zone would then stay in force for the tests that follow.
    const bool cleared = m.rBatt.flags & Battery::paramsCleared;
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    QCOMPARE(cleared, clears);
}

void TestBatteryModel::installationDateClearsOncePerLink()
{
    Link link;
    link.settings.ReplaceBatTime = QStringLiteral("2026/12/16");
    link.settings.CellQuality = 80;
    link.start();
    const Sample up = singlePhase(ComOk, 54.0f, 20.0f, false);
    const Sample down = singlePhase(ComLost, 54.0f, 20.0f, false);
    link.step(up); // takes the time
    link.advance(60000);
    link.step(up); // first estimate: the clear
    QCOMPARE(link.settings.CellQuality, 100);
    QCOMPARE(link.saves.size(), 1);

    link.settings.CellQuality = 90; // learnt meanwhile
    link.advance(60000);
    link.step(up);
    QCOMPARE(link.settings.CellQuality, 90); // once only
    QCOMPARE(link.saves.size(), 1);

    // A link loss arms the clear again on the same day.
    link.step(down);
    link.advance(60000);
    // The tick a minute after the loss makes an estimate at once; a lost link does not bring back
    // the first tick that merely takes the time. The clear belongs to that estimate.
    link.step(up);
    QCOMPARE(link.settings.CellQuality, 100);
    QCOMPARE(link.saves.size(), 2);

    // The next day the date is past and nothing clears.
    link.settings.CellQuality = 90;
    // The wall clock now stands on the 17th. The estimate of the next tick drops the flag of the
    // earlier clear by itself, and the link loss after it shows that a new start of the link
    // clears nothing once the date is past.
    link.advance(24 * 3600 * 1000LL);
    link.step(up);
    QVERIFY(!(link.m.rBatt.flags & Battery::paramsCleared));
    link.step(down);
    link.advance(60000);
    link.step(up);
    QCOMPARE(link.settings.CellQuality, 90);
    QCOMPARE(link.saves.size(), 2);
}

// Bug: the estimate after the clear wrote the old consumed amount of its working copy back.
void TestBatteryModel::installationDayClearIsNotUndoneByTheEstimate()
{
    Link link;
    link.settings.ReplaceBatTime = QStringLiteral("2026/12/16");
    link.settings.CellQuality = 80;
    link.settings.BadCapacity = 50.0f;
    link.start();
    // At 48 V and 50 % load the estimated current is 50 x 60 / 480 = 6.25 A, which would show a
    // falling capacity. The figures expected at the end are those of a discharge without current,
    // so they tell that the clear came before the estimate.
    const Sample discharging = singlePhase(ComOk, 48.0f, 50.0f, true);
    link.step(discharging);
    link.advance(60000);
    link.step(discharging);

    QCOMPARE(link.settings.CellQuality, 100);
    QCOMPARE(link.settings.BadCapacity, 0.0f);
    QCOMPARE(link.saves.size(), 1);
    QVERIFY(link.saves[0].save == LearntSave::Both);
    QCOMPARE(link.saves[0].savedConsumed, 0.0f);
    // The clear emptied the current samples: the discharge reads as no current.
    QCOMPARE(link.m.outputs.capacityPercent, 100);
    QCOMPARE(link.m.outputs.remainMinutes, 600u);
}

// -------------------------------------------------------------- the tick

void TestBatteryModel::estimateOncePerMinute_data()
{
    QTest::addColumn<QList<int>>("steps"); // seconds the clock moves before each tick
    QTest::addColumn<QList<bool>>("estimates");

    QTest::newRow("first tick only takes the time") << QList<int>{0} << QList<bool>{false};
    QTest::newRow("estimate 60 s later") << QList<int>{0, 60} << QList<bool>{false, true};
    QTest::newRow("59 s is too early") << QList<int>{0, 59, 1} << QList<bool>{false, false, true};
    QTest::newRow("2 s ticks: the 30th") << QList<int>{0, 58, 2, 2} << QList<bool>{false, false, true, false};
    // The wall goes back an hour while the steady clock stands still at the first tick's time, so
    // 59 and then 1 steady seconds bring the estimate. Measured on the wall clock it would be an
    // hour late.
    QTest::newRow("clock set back: the minute starts again")
        << QList<int>{0, -3600, 59, 1} << QList<bool>{false, false, false, true};
    QTest::newRow("clock set back after an estimate")
        << QList<int>{0, 60, -30, 30, 30} << QList<bool>{false, true, false, false, true};
}

void TestBatteryModel::estimateOncePerMinute()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<bool>, estimates);

    Link link;
    link.start();
    BatteryModel& m = link.m;
    for (int k = 0; k < steps.size(); ++k) {
        link.advance(steps[k] * 1000LL);
        // Planted before each tick. An estimate at 54 V on mains sets the capacity above 0 and the
        // state to not discharging, so zeros left afterwards prove that this tick made none.
        m.outputs.capacityPercent = 0;
        m.rBatt.battState = 0;
        link.step(singlePhase(ComOk, 54.0f, 20.0f, false));
        QVERIFY2((m.rBatt.battState == Battery::NotDischarging) == estimates[k], qPrintable(QString::number(k)));
        QCOMPARE(m.outputs.capacityPercent > 0, estimates[k]);
        QCOMPARE(link.last.estimate.capacityPercent > 0, estimates[k]);
        // A wall clock set back must not turn up here as a negative span, which an unsigned field
        // would show as a huge number of seconds and the consumption would then be charged with.
        QVERIFY(m.rBatt.elapsedSeconds < 3600);
    }
}

void TestBatteryModel::linkLossClears()
{
    Link link;
    link.start();
    BatteryModel& m = link.m;
    link.step(singlePhase(ComOk, 54.0f, 20.0f, false));
    link.advance(60000);
    link.step(singlePhase(ComOk, 54.0f, 20.0f, false));
    QVERIFY(m.outputs.capacityPercent > 0);
    QVERIFY(m.outputs.remainMinutes > 0);
    // A state this short run on mains would not reach by itself, planted so that the lost link can
    // be seen to undo it: back to the voltage method, no flags, no discharge minutes and the full
    // 420 ampere-minutes.
    m.rBatt.method = Battery::AmpHourMethod;
    m.rBatt.flags = Battery::qualityDone | Battery::wasCharging;
    m.rBatt.dischargeMinutes = 5;
    link.settings.CellQuality = 90;
    link.settings.BadCapacity = 3.0f;

    link.step(singlePhase(ComLost, 54.0f, 20.0f, false));
    QCOMPARE(m.outputs.capacityPercent, 0);
    QCOMPARE(m.outputs.remainMinutes, 0u);
    QCOMPARE(m.outputs.battVolt10, 0);
    QCOMPARE(link.last.estimate.capacityPercent, 0);
    QCOMPARE(link.last.estimate.remainMinutes, 0u);
    QCOMPARE(link.last.estimate.battVolt10, 0);
    QCOMPARE(int(m.rBatt.method), int(Battery::VoltageMethod));
    QCOMPARE(m.rBatt.flags, 0u);
    QCOMPARE(m.rBatt.dischargeMinutes, 0u);
    QCOMPARE(m.rBatt.startPercent, 100u);
    QCOMPARE(m.rBatt.remainCapacity, 420u);
    for (float s : m.rBatt.currentSamples)
        QCOMPARE(s, 0.0f);
    // What was learnt is kept.
    QVERIFY(!link.last.learnt.storeQuality && !link.last.learnt.storeConsumed);
    QCOMPARE(link.settings.CellQuality, 90);
    QCOMPARE(link.settings.BadCapacity, 3.0f);
}

void TestBatteryModel::measuredCurrentChoosesAmpHourMethod()
{
    Link link;
    link.start();
    BatteryModel& m = link.m;
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false));
    QCOMPARE(int(m.rBatt.method), int(Battery::VoltageMethod));

    link.step(threePhase(ComOk, 400.0f, 1.5f, 30.0f, false)); // charge current reported on mains
    QCOMPARE(int(m.rBatt.method), int(Battery::AmpHourMethod));
    // A minute passes so that the next step makes an estimate. Its reported current of 0 does not
    // bring back the voltage method, so a single measured charge current decides the method until
    // the link is lost.
    link.advance(60000);
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false));
    QCOMPARE(int(m.rBatt.method), int(Battery::AmpHourMethod)); // stays
    QCOMPARE(m.rBatt.battState, Battery::NotDischarging);

    link.step(threePhase(ComLost, 400.0f, 0.0f, 30.0f, false));
    QCOMPARE(int(m.rBatt.method), int(Battery::VoltageMethod));
}

void TestBatteryModel::epoSavesLearntValues()
{
    Link link;
    // Both values are changed before the start and differ from the defaults, so the save can be
    // seen to carry the values handed in.
    link.settings.CellQuality = 90;
    link.settings.BadCapacity = 12.5f;
    link.start();
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false));
    QVERIFY(link.saves.isEmpty());

    // The last argument raises EPO. No time has passed since the step before, so the save is asked
    // for at the tick itself and does not wait for the minute between estimates.
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false, true));
    QCOMPARE(link.m.outputs.chargeStatus, 0);
    QCOMPARE(link.last.estimate.chargeStatus, 0);
    QCOMPARE(link.m.rBatt.battState, Battery::NoEstimate);
    QCOMPARE(link.saves.size(), 1);
    QVERIFY(link.saves[0].save == LearntSave::Both);
    QCOMPARE(link.saves[0].savedQuality, 90);
    // The consumed amount keeps its fraction.
    QCOMPARE(link.saves[0].savedConsumed, 12.5f);

    // Still in EPO: no second save.
    link.settings.CellQuality = 85;
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false, true));
    QCOMPARE(link.saves.size(), 1);

    // Leaving EPO and raising it again saves again.
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false));
    // The save is tied to EPO being raised, not to its being present. It takes the quality from
    // the settings handed to this step, so the 85 set in the meantime is what gets saved.
    link.step(threePhase(ComOk, 400.0f, 0.0f, 30.0f, false, true));
    QCOMPARE(link.saves.size(), 2);
    QCOMPARE(link.saves[1].savedQuality, 85);
    QCOMPARE(link.saves[1].savedConsumed, 12.5f);
}

void TestBatteryModel::managementOffChangesNothing()
{
    Link link;
    link.settings = settingsFrom(QString(), false); // management off
    link.start();
    BatteryModel& m = link.m;
    // Planted figures, so that a step which touches an output shows. The samples report a utility
    // failure and a minute passes before each, which with management on would set onBattery and
    // bring estimates.
    m.outputs.capacityPercent = 42;
    m.outputs.remainMinutes = 17;
    m.outputs.battVolt10 = 7;
    for (int k = 0; k < 3; ++k) {
        link.advance(60000);
        link.step(singlePhase(ComOk, 54.0f, 20.0f, true));
        QVERIFY(!link.last.estimate.battFlag);
        QCOMPARE(link.last.estimate.capacityPercent, 42);
        QCOMPARE(link.last.estimate.remainMinutes, 17u);
        QVERIFY(!link.last.learnt.storeQuality && !link.last.learnt.storeConsumed);
    }
    QVERIFY(!m.outputs.battFlag);
    QCOMPARE(m.outputs.capacityPercent, 42);
    QCOMPARE(m.outputs.remainMinutes, 17u);
    QCOMPARE(m.outputs.battVolt10, 7);
    QCOMPARE(m.outputs.onBattery, 0);
    // Not even the time of a tick was taken, although three steps went through.
    QCOMPARE(m.previousTime, 0u);
    QVERIFY(link.saves.isEmpty());
}

// A whole discharge of a single-phase UPS by the voltage method, tick by tick:
// the capacity falls, and the quality is learnt when the cells reach 1.8 V.
void TestBatteryModel::voltageDischargeLearnsQuality()
{
    Link link;
    link.start();
    BatteryModel& m = link.m;

    // Thirty ticks of 2 s. The very first tick, at 2 s, merely takes the time, so the estimates
    // fall at 62 s, 122 s and so on, which is the first tick of each later call. That is why two
    // calls come before the first check, and why a call with a new voltage gives one estimate at
    // that voltage.
    auto minute = [&link](float volts, bool fail) {
        for (int t = 0; t < 30; ++t) {
            link.advance(2000);
            link.step(singlePhase(ComOk, volts, 50.0f, fail));
        }
    };
    minute(54.0f, false);
    minute(54.0f, false);
    // 13.5 V a block: 91 %; 50 % of 1 kVA at 54 V is 5.56 A: T 51 minutes.
    QCOMPARE(m.outputs.capacityPercent, 91);
    QCOMPARE(m.outputs.remainMinutes, 46u);

    // On battery; each estimate blends a third of the voltage capacity with
    // two thirds of the counted consumption.
    QList<int> capacities;
    QList<uint> minutes;
    // 44.0 V over 24 cells is 1.83 V a cell, still above the 1.8 V at which the quality is learnt,
    // so this loop has to end without a save. The 43.0 V used afterwards is 1.79 V.
    for (float v : {52.0f, 50.0f, 48.0f, 46.0f, 44.0f}) {
        minute(v, true);
        capacities.append(m.outputs.capacityPercent);
        minutes.append(m.outputs.remainMinutes);
    }
    // The first figure traced: 52.0 V is 13.0 V a block, 77 % by voltage. A third of that is 25,
    // and 64 from the counted consumption makes 89. The voltage falls much faster than the
    // consumption share, which is what keeps the blended figure from dropping with it.
    QCOMPARE(capacities, (QList<int>{89, 84, 78, 72, 65}));
    QCOMPARE(minutes, (QList<uint>{44, 40, 35, 30, 26}));
    QCOMPARE(m.rBatt.battState, Battery::Discharging);
    QCOMPARE(m.rBatt.startPercent, 77u); // 13.0 V a block at the first discharging estimate
    QCOMPARE(link.settings.CellQuality, 100);
    QVERIFY(!(m.rBatt.flags & Battery::qualityDone));
    QVERIFY(link.saves.isEmpty());

    // 43.0 V is below 1.8 V a cell: the quality step runs on the first tick.
    // 15 % left by voltage, 30.5 of 264 ampere-minutes delivered (11 %):
    // (15 + 11) x 100 / 77 = 33, limited to 40.
    minute(43.0f, true);
    QVERIFY(m.rBatt.flags & Battery::qualityDone);
    QCOMPARE(link.settings.CellQuality, 40);
    QCOMPARE(link.saves.size(), 1);
    QVERIFY(link.saves[0].save == LearntSave::Quality);
    QCOMPARE(link.saves[0].savedQuality, 40);
    // The estimate of that tick already runs at quality 40: M 15 minutes.
    QCOMPARE(m.outputs.capacityPercent, 47);
    // 47 % of those 15 minutes is 7.05, cut to 7.
    QCOMPARE(m.outputs.remainMinutes, 7u);
}

// ----------------------------------------------------------------- guards

void TestBatteryModel::guards_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("what");

    const QStringList cases = {
        "zero voltage",       "negative voltage",     "zero current",     "negative current",
        "first point zero",   "every point zero",     "equal points",     "clock set back",
        "zero rating",        "zero capacity",        "group 1",          "group 99",
        "no cells per block", "reading not a number", "enormous current", "zero voltages",
    };
    // The cases run for both kinds of UPS. A new case needs its text here and a branch in guards
    // that looks for exactly this text; a text no branch knows would pass as an ordinary run.
    for (int phase : {1, 2}) {
        for (const QString& c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 phase: %2").arg(phase == 1 ? "single" : "three", c)))
                << phase << c;
    }
}

// No input crashes the estimation or makes it show or store a figure that is
// no number: a whole mains - discharge - mains run under each odd input, by
// both methods.
void TestBatteryModel::guards()
{
    QFETCH(int, phase);
    QFETCH(QString, what);

    Link link;
    {
        // Settings are changed before the start, so the initialisation meets the odd values too.
        // Both discharge tables are changed alike, because estimates and learning do not read the
        // same one.
        _BAT_MANAGE& b = link.settings;
        if (what == "first point zero")
            b.TerminateCur[0] = b.HighCur[0] = 0;
        if (what == "every point zero") {
            std::fill(b.TerminateCur, b.TerminateCur + Battery::TableSize, 0.0f);
            std::fill(b.HighCur, b.HighCur + Battery::TableSize, 0.0f);
        }
        if (what == "equal points") {
            std::fill(b.TerminateCur, b.TerminateCur + Battery::TableSize, 1.0f);
            std::fill(b.HighCur, b.HighCur + Battery::TableSize, 1.0f);
        }
        if (what == "zero rating")
            b.UPSPower = 0;
        if (what == "zero capacity")
            b.CellCapacity = 0;
        if (what == "group 1")
            b.CellGroup = 1;
        if (what == "group 99")
            b.CellGroup = 99;
        if (what == "no cells per block")
            b.CellSingle = 0;
        if (what == "zero voltages")
            b.FullVoltage = b.EodVoltage = b.HighVoltage = 0;
    }

    float current = 0;
    if (what == "negative current")
        current = -4.0f;
    // Just below the largest float: a multiplication by ten already makes it infinite, which
    // modelIsSound would then find in the current or its samples.
    if (what == "enormous current")
        current = 3e38f;
    if (what == "reading not a number")
        current = float(std::nan(""));
    // An ordinary three-phase case gets 2 A, so that the row named zero current is the one that
    // runs without any. A current that is no number does not compare equal to 0 and is therefore
    // kept. The single-phase sample carries no current at all.
    if (phase == 2 && what != "zero current" && current == 0)
        current = 2.0f;
    auto volts = [&](float v) {
        if (what == "zero voltage")
            return 0.0f;
        if (what == "negative voltage")
            return -v;
        if (what == "reading not a number")
            return float(std::nan(""));
        return v;
    };

    link.start();
    QString why;
    // Returns false at the first unsound tick and leaves the reason in why. The QVERIFY2 calls
    // stand outside, because the macro returns without a value from the function it is used in,
    // which a lambda returning bool does not allow.
    auto run = [&](float v, bool onBattery, int minutes) {
        for (int k = 0; k < minutes * 30; ++k) {
            // In the row that sets the clock back, the fortieth tick of a run and each fortieth
            // after it move the wall ten minutes back and leave the steady clock standing. A run
            // of three minutes has 90 ticks and so meets this twice.
            link.advance(what == "clock set back" && k % 40 == 39 ? -600000 : 2000);
            if (phase == 1)
                link.step(singlePhase(ComOk, volts(v), 60.0f, onBattery));
            else
                link.step(threePhase(ComOk, volts(v * 8), onBattery ? current : -current, 60.0f, onBattery));
            if (!modelIsSound(link, &why))
                return false;
        }
        return true;
    };
    // The voltages are those of 24 cells: 54.0 V is 2.25 V a cell, and 43.0 and 40.0 V lie below
    // 1.8 V, so that an ordinary single-phase run reaches the learning step as well. The
    // three-phase sample gets eight times as much, 432 V for the first run.
    QVERIFY2(run(54.0f, false, 3), qPrintable(why));
    QVERIFY2(run(50.0f, true, 3), qPrintable(why));
    QVERIFY2(run(43.0f, true, 3), qPrintable(why));
    QVERIFY2(run(40.0f, true, 2), qPrintable(why));
    QVERIFY2(run(54.0f, false, 3), qPrintable(why));
    // Shows that estimates were really made, so that a run does not count as sound merely because
    // nothing was computed.
    if (what != "clock set back")
        QVERIFY(link.m.rBatt.battState != Battery::NoEstimate);
}

// Readings and settings at the far ends of their types: a battery voltage
// of some 1e10 V (or one that is no number), a cell count of 2000000000, a rated
// capacity beyond 32 bits. A whole mains - discharge - mains run neither
// leaves the ranges of the figures nor converts an out-of-range value.
void TestBatteryModel::extremeInputs_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("ini");      // db/param.ini as start-up reads it
    QTest::addColumn<QByteArray>("field"); // single-phase reply field, or empty
    QTest::addColumn<float>("volts");      // the record's reading when no field is given
    QTest::addColumn<int>("volt10");       // battVolt10 expected on battery, or -1
    QTest::addColumn<qint64>("rated");     // ratedCapacity expected, or -1

    // Figures too large for their field are expected to stop at its maximum. The battery field of
    // ten nines is about 1e11 in tenths of a volt, far beyond the 2147483647 that battVolt10 can
    // hold.
    const qint32 maxVolt10 = std::numeric_limits<qint32>::max();
    const qint64 maxRated = std::numeric_limits<quint32>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    QTest::newRow("single phase: battery field 9999999999")
        << 1 << QString() << QByteArray("9999999999") << 0.0f << maxVolt10 << qint64(420);
    QTest::newRow("single phase: reading inf") << 1 << QString() << QByteArray() << inf << maxVolt10 << qint64(420);
    QTest::newRow("single phase: reading -inf") << 1 << QString() << QByteArray() << -inf << -1 << qint64(420);
    QTest::newRow("single phase: reading nan") << 1 << QString() << QByteArray() << nan << 0 << qint64(420);
    QTest::newRow("three phase: battery 9e9") << 2 << QString() << QByteArray() << 9e9f << maxVolt10 << qint64(420);
    QTest::newRow("three phase: battery inf") << 2 << QString() << QByteArray() << inf << maxVolt10 << qint64(420);
    QTest::newRow("three phase: battery nan") << 2 << QString() << QByteArray() << nan << 0 << qint64(420);
    // 2.25 V x 6 cells x 2000000000 batteries is 2.7e10 V, which in tenths again ends at the
    // maximum. The three-phase row with the same count stays at 4000, because its 400 V are not
    // multiplied by it.
    QTest::newRow("single phase: CellCount 2000000000, per-cell field")
        << 1 << QStringLiteral("CellCount=2000000000\n") << QByteArray("2.25") << 0.0f << maxVolt10 << qint64(420);
    QTest::newRow("single phase: CellCount 2000000000, per-cell reading")
        << 1 << QStringLiteral("CellCount=2000000000\n") << QByteArray() << 2.25f << maxVolt10 << qint64(420);
    QTest::newRow("three phase: CellCount 2000000000")
        << 2 << QStringLiteral("CellCount=2000000000\n") << QByteArray() << 400.0f << 4000 << qint64(420);
    // 400000000 x 400000000 x 60 is 9.6e18 ampere-minutes, above even the largest signed 64-bit
    // number of about 9.2e18. The limit therefore cannot be applied to a product first formed in
    // such an integer.
    QTest::newRow("single phase: CellGroup and CellCapacity 400000000")
        << 1 << QStringLiteral("CellGroup=400000000\nCellCapacity=400000000\n") << QByteArray() << 50.0f << 500
        << maxRated;
    QTest::newRow("three phase: CellGroup and CellCapacity 400000000")
        << 2 << QStringLiteral("CellGroup=400000000\nCellCapacity=400000000\n") << QByteArray() << 400.0f << 4000
        << maxRated;
    QTest::newRow("three phase: CellCapacity 400000000")
        << 2 << QStringLiteral("CellCapacity=400000000\n") << QByteArray() << 400.0f << 4000 << maxRated;
    // A negative group count would make the rated capacity negative, which an unsigned field would
    // show as a huge one; 0 is expected instead.
    QTest::newRow("three phase: CellGroup -400000000")
        << 2 << QStringLiteral("CellGroup=-400000000\nCellCapacity=400000000\n") << QByteArray() << 400.0f << 4000
        << qint64(0);
}

void TestBatteryModel::extremeInputs()
{
    QFETCH(int, phase);
    QFETCH(QString, ini);
    QFETCH(QByteArray, field);
    QFETCH(float, volts);
    QFETCH(int, volt10);
    QFETCH(qint64, rated);

    Link link;
    link.settings = settingsFrom(ini);
    // A reply field is turned into volts with the cell figures of this row's settings and then
    // replaces the row's own reading, so both ways into the sample use the same run below.
    if (!field.isEmpty())
        volts = Battery::batteryVoltageFromField(field, link.settings.CellCount, link.settings.CellSingle);

    link.start();
    const BatteryModel& m = link.m;
    QString why;
    // The three-phase UPS measures its current, so the ampere-hour method runs.
    auto run = [&](bool onBattery, int minutes) {
        for (int k = 0; k < minutes * 30; ++k) {
            link.advance(2000);
            if (phase == 1)
                link.step(singlePhase(ComOk, volts, 60.0f, onBattery));
            else
                link.step(threePhase(ComOk, volts, onBattery ? 30.0f : 2.0f, 60.0f, onBattery));
            if (!modelIsSound(link, &why))
                return false;
        }
        return true;
    };
    QVERIFY2(run(false, 3), qPrintable(why));
    QVERIFY2(run(true, 3), qPrintable(why));
    // -1 in a row means that no figure is expected; for the reading of minus infinity the ranges
    // in modelIsSound are all that is checked. The comparison comes while the UPS is on battery,
    // before the long discharge.
    if (volt10 >= 0)
        QCOMPARE(m.outputs.battVolt10, volt10);
    if (rated >= 0)
        QCOMPARE(qint64(m.rBatt.ratedCapacity), rated);
    // An hour of discharge lets the counted minutes and the consumed amount run on far beyond the
    // short runs, and the return to mains then has to start from that state.
    QVERIFY2(run(true, 60), qPrintable(why));
    QVERIFY2(run(false, 3), qPrintable(why));
    // Confirms that the rows exercised both methods: the 2 A on mains switched the three-phase
    // model over, while the single-phase sample reports no current.
    QCOMPARE(m.rBatt.method, quint8(phase == 1 ? Battery::VoltageMethod : Battery::AmpHourMethod));
    if (rated >= 0)
        QCOMPARE(qint64(m.rBatt.ratedCapacity), rated);
}

// A suspend, a resume or a wall clock set forward or back between two
// estimates adds at most one estimate interval of discharge; the minute
// between estimates is measured on the steady clock.
void TestBatteryModel::consumptionCountsSteadyTime_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("gap");

    for (int phase : {1, 2}) {
        for (const char* gap : {"no gap", "wall clock +1 h", "wall clock -1 h", "suspended 8 h", "resumed 1 min late"})
            QTest::newRow(qPrintable(
                QStringLiteral("%1: %2").arg(phase == 1 ? "voltage method" : "ampere-hour method", QLatin1String(gap))))
                << phase << QString::fromLatin1(gap);
    }
}

void TestBatteryModel::consumptionCountsSteadyTime()
{
    QFETCH(int, phase);
    QFETCH(QString, gap);

    Link link;
    link.settings.CellCapacity = 100; // plenty of capacity, so the ampere-hour method keeps counting
    link.start();
    const BatteryModel& m = link.m;
    auto tick = [&link, phase](bool onBattery) {
        link.advance(2000);
        // Single phase: 50 % of 1 kVA at 50.0 V is 6 A. Three phase: 20 A measured.
        if (phase == 1)
            link.step(singlePhase(ComOk, 50.0f, 50.0f, onBattery));
        else
            link.step(threePhase(ComOk, 400.0f, onBattery ? 20.0f : 2.0f, 50.0f, onBattery));
    };
    auto toEstimate = [&](bool onBattery) {
        // previousTime moves when a tick takes the time or makes an estimate, so its change ends
        // the wait. The limit of 100 ticks, 200 s, ends the loop if neither comes.
        const quint32 before = m.previousTime;
        int ticks = 0;
        do {
            tick(onBattery);
            ++ticks;
        } while (m.previousTime == before && ticks < 100);
        return ticks;
    };
    // This first call ends with the tick that merely takes the time; the second one ends with the
    // first estimate.
    toEstimate(false);
    toEstimate(false); // on mains: the three-phase UPS's current chooses the ampere-hour method
    toEstimate(true);
    toEstimate(true);
    QCOMPARE(m.rBatt.battState, Battery::Discharging);
    const float perMinute = phase == 1 ? 6.0f : 20.0f;
    // Read after two estimates on battery, so that the change from mains to battery is not part of
    // the difference compared at the end.
    const float before = link.settings.BadCapacity;
    QVERIFY(before > 0);

    // A wall clock set forward or back leaves the steady clock where it is.
    if (gap == "wall clock +1 h")
        link.wall = link.wall.addSecs(3600);
    else if (gap == "wall clock -1 h")
        link.wall = link.wall.addSecs(-3600);
    else if (gap == "suspended 8 h")
        link.advance(8 * 3600 * 1000LL);
    else if (gap == "resumed 1 min late")
        link.advance(60 * 1000LL);

    const int ticks = toEstimate(true);
    // A gap of a minute or more makes the next tick the estimate; otherwise
    // the estimate comes a steady minute after the previous one.
    QCOMPARE(ticks, gap == "suspended 8 h" || gap == "resumed 1 min late" ? 1 : 30);
    // The late resume lets 62 steady seconds pass and the suspend 28802, yet the estimate counts
    // 60 in both cases. At 6 A the eight hours would otherwise add 2880 ampere-minutes where 6 are
    // expected.
    QCOMPARE(m.rBatt.elapsedSeconds, 60u);
    QCOMPARE(link.settings.BadCapacity - before, perMinute);
}

// Learning a quality saves the quality alone: the consumed amount is saved
// only when the learnt values are cleared or saved on EPO.
void TestBatteryModel::qualityLearningWritesOnlyQuality_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("ini");

    for (int method : {int(Battery::VoltageMethod), int(Battery::AmpHourMethod)}) {
        const QString name = method == Battery::VoltageMethod ? "voltage method" : "ampere-hour method";
        QTest::newRow(qPrintable(name + ": no settings file")) << method << QString();
        QTest::newRow(qPrintable(name + ": stored consumed amount"))
            << method << QStringLiteral("BadCapacity=7\nCellCount=4\n");
    }
}

void TestBatteryModel::qualityLearningWritesOnlyQuality()
{
    QFETCH(int, method);
    QFETCH(QString, ini);

    _BAT_MANAGE settings = settingsFrom(ini);
    // Differs from the 7 in the stored row and from the 70 put into the working copy below, so the
    // figure found at the end tells where it came from.
    settings.BadCapacity = 33.5f; // counted since the last save
    if (method == Battery::VoltageMethod) {
        // Block voltage 11.6 V between 10 V and 20 V: 16 % left; 70 of 100 delivered.
        settings.CellSingle = 10;
        settings.EodVoltage = 10.0f;
        settings.FullVoltage = 20.0f;
    }
    BatteryModel m;
    startModel(m, settings, method == Battery::VoltageMethod ? 1 : 2);
    m.rBatt.volt10 = 480;
    m.rBatt.battState = Battery::Discharging;
    if (method == Battery::VoltageMethod) {
        m.rBatt.cellVolt10 = 11.6f;
        m.rBatt.totalCapacity = 100;
        m.rBatt.startPercent = 100;
        // Written after startModel, so it reaches the working copy alone while the learnt record
        // keeps 33.5. If learning passed on the amount it computes with, 70 would appear there.
        m.bat_manage_tmp.BadCapacity = 70.0f;
        m.sBattery_Voltage_CalQuality();
    } else {
        const float high[Battery::TableSize] = {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 6, 8};
        std::copy(high, high + Battery::TableSize, m.bat_manage_tmp.HighCur);
        m.rBatt.lastCurrent = 5.0f;
        // 48 of the 60 minutes that the 5 A point stands for make a quality of 80.
        m.rBatt.dischargeMinutes = 48;
        m.sBattery_Capacity_CalQuality();
    }
    const int learnt = method == Battery::VoltageMethod ? 86 : 80;

    QCOMPARE(m.learnt.cellQuality, learnt);
    QVERIFY(m.learnt.storeQuality);
    QVERIFY(m.learnt.save == LearntSave::Quality);
    QCOMPARE(m.learnt.savedQuality, learnt);
    // The consumed amount is neither saved nor stored back.
    QVERIFY(!m.learnt.storeConsumed);
    QCOMPARE(m.learnt.badCapacity, 33.5f);
    // The store back is tried on a copy, so that it is seen to change the quality and to leave the
    // consumed amount as it was.
    _BAT_MANAGE after = settings;
    Battery::applyLearnt(m.learnt, after);
    QCOMPARE(after.CellQuality, learnt);
    QCOMPARE(after.BadCapacity, 33.5f);
}

// Runs the class with a QCoreApplication and no GUI. The generated moc source is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestBatteryModel)
#include "test_batterymodel.moc"
