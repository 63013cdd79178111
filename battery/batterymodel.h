#ifndef BATTERYMODEL_H
#define BATTERYMODEL_H

// The battery model of the link thread: the battery current, the remaining
// capacity in percent, the remaining run time in minutes and the learnt
// battery quality, estimated while the UPS is polled.
//
// Every 2 s tick the link thread calls sBattery_Manage_Judge() with one
// sample of the live record, a copy of the battery settings and the time;
// samples and the quality trigger run on every tick, an estimate at most
// once a minute. Two estimators exist: the voltage method (UPSs that report
// no battery current) and the ampere-hour method (chosen as soon as a UPS
// reports a positive battery current while on mains).
//
// The model is plain state owned by the link thread. It takes no lock and
// touches no file: what it learns (CellQuality, BadCapacity) comes back in
// the step's result, and the link thread stores that into BatManage and
// db/param.ini.

#include "core/StructOrClassDefine.h"
#include "core/batteryestimate.h"

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

namespace Battery {

constexpr int TableSize = _BAT_MANAGE::TableSize;

// Discharge time in minutes of the table current of the same index: index 0
// is the 20-hour current, index 11 the 15-minute current.
extern const quint32 batt_table_minutes[TableSize];

// Bits of BattRuntime::flags.
constexpr quint32 paramsCleared = 1;
constexpr quint32 qualityDone = 2;
constexpr quint32 wasCharging = 4;

// Which estimator runs.
constexpr quint8 VoltageMethod = 0;
constexpr quint8 AmpHourMethod = 1;

// BattRuntime::battState.
constexpr qint32 NoEstimate = 0;
constexpr qint32 NotDischarging = 1;
constexpr qint32 LowCurrentDischarge = 2;
constexpr qint32 Discharging = 3;

// chargeStatus while the model runs normally (0 while a three-phase UPS reports EPO).
constexpr qint32 ChargeStatusNormal = 4;

// ------------------------------------------------------------ arithmetic
// Floats are combined in double precision; conversions to integers truncate
// toward zero; a value that is not a number, or out of the target's range,
// saturates instead of being undefined.

quint32 truncToU32(double v);
qint32 truncToI32(double v);

// Minutes that the discharge table gives for `current` (amperes per string).
// The current is cut down to 0.1 A first; below the first point the answer
// is the fixed 600 minutes, above the last point 10 minutes. A point of 0
// (a time without a current) is never the lower end of an interpolation.
//   default terminate table: 0.55 A -> 1000, 1.0 A -> 400, 2.0 A -> 173
quint32 interpolateDischargeTable(const float points[TableSize], float current);

// The current a UPS without a current reading draws from its battery: load
// (percent) x rating (kVA) x k / battery voltage (tenths of a volt), k being
// the assumed real power in watts per 100 VA. A voltage of 0 or less gives 0.
float estimatedCurrent(double loadPercent, float upsPowerKva, qint32 volt10, bool onBattery);

// Capacity in percent judged from the cell voltage x 10 between the end and
// the full voltage of a block (cellSingle cells). Inconsistent voltages give 0.
//   13.8 V full, 10.2 V end, 6 cells: cellVolt10 22.5 (13.5 V a block) -> 91
int voltageCapacityPercent(int cellSingle, float cellVolt10, float eodVoltage, float fullVoltage);

// Battery voltage of the single-phase Q1 field: "2.25" is a per-cell value
// and becomes 2.25 x cellSingle x cellCount; "54.5" stays as it is; a text
// that is no number reads 0.
float batteryVoltageFromField(QByteArrayView field, int cellCount, int cellSingle);

// Battery voltage x 10 of the single-phase record: below 8 V a reading is a
// per-cell value and is scaled by the cells of the whole battery.
//   2.25 V, 4 x 6 cells -> 540; 54.5 V -> 545; 7.9 V -> 1896
qint32 singlePhaseVolt10(float volts, int cellCount, int cellSingle);

// ----------------------------------------------------------------- state

// One tick's readings of the live UPS record, copied by the link thread
// under the record's lock.
// Sample::phaseKind: the record a sample was copied from. The numbers are
// the model's own (its tests write them), kept apart from the modes.
constexpr int SinglePhaseKind = 1;
constexpr int ThreePhaseKind = 2;

struct Sample
{
    // SinglePhaseKind the single-phase record; any other value the three-phase record.
    int phaseKind = 0;
    int comState = 0;
    float batteryVolts = 0;
    // Single phase: "Test in Progress" (status 2), the utility status
    // (status 7, 1 fault), "UPS Operating Mode" (status 5, 0 inverter) and
    // "Load Level".
    int testInProgress = 0;
    int utilityFault = 0;
    int operatingMode = 0;
    float loadLevel = 0;
    // Three phase: "System Status" (status 2, 1 back up), "Static Switch
    // Status" (status 8, 1 inverter), "EPO" (status 18), "Charge Current"
    // and the loads of R, S and T.
    int systemStatus = 0;
    int staticSwitch = 0;
    int epo = 0;
    float chargeCurrent = 0;
    float phaseLoad[3] = {};
};

// The moment of a step: the wall time names the day of the installation-date
// check, the steady clock measures the minute between estimates. The wall
// time is kept as a count, ms since the epoch: the model takes its local
// date only for the check, once a minute.
struct StepTime
{
    qint64 wallMs = 0;
    qint64 steadyMs = 0;
};

// What the link thread keeps of the model for its parsers.
using Estimate = BatteryEstimate;

// What goes into db/param.ini after a step.
enum class LearntSave
{
    None,
    Quality, // "CellQuality" alone: the consumed amount in the file stays as it is
    Both,    // "CellQuality" and "BadCapacity"
};

// The learnt values after a step. cellQuality and badCapacity are the values
// as the step leaves them; the store flags say which of them the step wrote
// (only those go back into BatManage, so a setting changed meanwhile is not
// overwritten). A save carries the values of the moment it was asked for.
struct Learnt
{
    int cellQuality = 0;
    float badCapacity = 0;
    bool storeQuality = false;
    bool storeConsumed = false;
    LearntSave save = LearntSave::None;
    int savedQuality = 0;
    float savedConsumed = 0;
};

struct StepResult
{
    Estimate estimate;
    Learnt learnt;
};

// Writes the learnt values a step stored into a settings record (the link
// thread passes BatManage, under its lock).
void applyLearnt(const Learnt& learnt, _BAT_MANAGE& into);

// The model's running record.
struct BattRuntime
{
    quint32 remainCapacity = 0; // ampere-minutes
    quint32 totalCapacity = 0;  // ampere-minutes at the present quality
    quint32 ratedCapacity = 0;  // CellGroup x CellCapacity x 60
    quint32 dischargeMinutes = 0;
    quint32 elapsedSeconds = 0; // since the previous estimate, at most one interval
    qint32 battState = NoEstimate;
    quint32 chargeStatusCopy = 0;
    quint32 flags = 0;
    quint32 startPercent = 0; // capacity at the start of the discharge
    quint8 method = VoltageMethod;
    float currentSamples[3] = {};
    float lastCurrent = 0; // per-string current of the previous ampere-hour estimate
    float volt10 = 0;
    float cellVolt10 = 0;
};

class BatteryModel
{
public:
    // Thread start: the settings as the link thread read them.
    Estimate sBattery_Manage_Init(const _BAT_MANAGE& settings);
    // Every tick without a control command, before the poll step.
    StepResult sBattery_Manage_Judge(const Sample& sample, const _BAT_MANAGE& settings, const StepTime& time);
    // Per-tick update while the UPS communicates (`family` 0 single, 1 three phase).
    void sBattery_manage_interface(unsigned char family);

    float sBattery_Get_BatteryCurrent();
    void sBattery_Capacity_Execute(unsigned char method);
    void sBattery_Capacity_Update();
    void sBattery_Param_Clear();
    void sBattery_Clear();
    quint32 sBattery_Capacity_GetInterpolishedBattData(float current, unsigned int table) const;

    // Voltage method.
    void sBattery_Voltage_CalRemain();
    void sBattery_Voltage_CalQuality();
    int sBattery_Voltage_CapPercent(float cellVolt10, float eodVoltage, float fullVoltage) const;
    int sBatttery_Get_BeginCap(int cap);

    // Ampere-hour method.
    void sBattery_Capacity_CalAmpHour();
    void sBattery_Capacity_CalQuality();
    void sBattery_Get_TimerWhenChargeToDischarge();
    quint8 sBattery_Capacity_NormalizedTime(int current, int minutes) const;

    // 1 while the battery discharges: on battery with more than 1 V.
    int sBattery_Get_ChargeStatus() const;
    // 1 once the cell has fallen to the end voltage of the first table.
    int sBattery_Capacity_LowVotageReached() const;
    // True on the tick a three-phase UPS raises EPO; keeps pConnect up to date.
    bool sBattery_Capacity_DisconnectSave();
    int sBattery_Get_LatestBattQuality() const;

    // The outputs, kept from step to step (on mains the voltage method never
    // lets the percentage fall below the previous estimate).
    Estimate outputs;

    // The inputs of the running step.
    Sample sample;
    _BAT_MANAGE settings; // as the link thread copied them
    StepTime time;
    // What the running step has learnt so far.
    Learnt learnt;

    // The model's own state.
    _BAT_MANAGE bat_manage_tmp; // the settings with CellCount and CellGroup of 0 replaced
    BattRuntime rBatt;
    quint32 previousTime = 0; // steady-clock seconds of the last estimate step
    quint8 i = 0;             // next current sample
    int discharge_count = 0;  // start-capacity latch
    int tmp_cap = 100;
    quint32 pConnect = 0; // chargeStatusCopy seen by the previous disconnect check
    int count = 0;        // charge-to-discharge delay

private:
    // Mean of the positive current samples; `none` when no sample is positive.
    double positiveSampleMean(double none) const;
    // Asks for a save of the learnt values after the step.
    void saveLearntValues();
    void saveLearntQuality(int quality);
    void storeQuality(int quality);
    void storeBadCapacity(float value);
};

} // namespace Battery

#endif // BATTERYMODEL_H
