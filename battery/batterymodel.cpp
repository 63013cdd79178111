#include "battery/batterymodel.h"

#include "comm/upsprotocol.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace Battery {

const quint32 batt_table_minutes[TableSize] = {1200, 600, 480, 360, 300, 240, 180, 120, 90, 60, 30, 15};

// ------------------------------------------------------------ arithmetic

quint32 truncToU32(double v)
{
    if (!(v > 0)) // also NaN
        return 0;
    if (v >= 4294967295.0)
        return std::numeric_limits<quint32>::max();
    return quint32(v);
}

qint32 truncToI32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

namespace {

// An unsigned 32-bit product or quotient of the model, computed wide so that
// large settings saturate instead of wrapping.
quint32 saturateU32(qint64 v)
{
    if (v < 0)
        return 0;
    if (v > qint64(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(v);
}

// A float the model stores back: never NaN or infinite.
float finiteFloat(double v)
{
    if (std::isnan(v))
        return 0;
    if (v > double(FLT_MAX))
        return FLT_MAX;
    if (v < -double(FLT_MAX))
        return -FLT_MAX;
    return float(v);
}

// A current reading the model works with: one that is no number counts as none.
float sanitizedCurrent(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// An estimate runs on the first tick at least this long after the previous one.
constexpr quint32 EstimateIntervalSeconds = 60;

quint32 ratedCapacityOf(int cellGroup, int cellCapacity)
{
    // Two settings of up to 2^31 times 60 do not fit in 64 bits either; the
    // product is taken in floating point and saturates.
    return truncToU32(double(cellGroup) * double(cellCapacity) * 60.0);
}

} // namespace

quint32 interpolateDischargeTable(const float points[TableSize], float current)
{
    // 0.39 A is taken as 0.3 A. The cut current stays a double and meets the
    // float points as they are, so 0.4 A lies just below a point of 0.4f.
    const double e = double(truncToU32(10.0 * double(current))) / 10.0;
    // Leading points of 0 are unset rows: the table starts at its first real point.
    int first = 0;
    while (first < TableSize - 1 && points[first] == 0)
        ++first;
    if (e == 0 || e < double(points[first]))
        return 600;
    if (e > double(points[TableSize - 1]))
        return 10;

    int b = first;
    int j = first;
    while (j < TableSize - 1 && e > double(points[j])) {
        // A zero point marks a time without a current: the lower end stays
        // on the last real point before it.
        if (points[j] != 0)
            b = j;
        ++j;
    }
    double divisor = double(points[j]) - double(points[b]);
    if (divisor == 0)
        divisor = 1;
    const double r = double(batt_table_minutes[b]) - (double(batt_table_minutes[b]) - double(batt_table_minutes[j])) *
                                                         (e - double(points[b])) / divisor;
    if (r == 0)
        return 1;
    return truncToU32(r);
}

float estimatedCurrent(double loadPercent, float upsPowerKva, qint32 volt10, bool onBattery)
{
    if (volt10 <= 0)
        return 0; // no battery voltage: no current can be judged
    const double p = upsPowerKva;
    int k;
    if (onBattery)
        k = p < 5 ? 60 : (p < 10 ? 66 : 88);
    else
        k = p < 3 ? 60 : (p < 10 ? 66 : 88);
    const double current = loadPercent * p * k / double(volt10);
    return std::isfinite(current) ? finiteFloat(current) : 0.0f;
}

int voltageCapacityPercent(int cellSingle, float cellVolt10, float eodVoltage, float fullVoltage)
{
    if (!std::isfinite(eodVoltage) || !std::isfinite(fullVoltage) || !std::isfinite(cellVolt10))
        return 0;
    if (fullVoltage == 0 || eodVoltage == 0 || !(eodVoltage < fullVoltage))
        return 0;
    const double block = double(cellSingle) * double(cellVolt10) / 10.0;
    if (block <= double(eodVoltage))
        return 0;
    if (block >= double(fullVoltage))
        return 100;
    const qint32 pct = truncToI32(100.0 * (block - double(eodVoltage)) / (double(fullVoltage) - double(eodVoltage)));
    return qBound(0, pct, 100);
}

float batteryVoltageFromField(QByteArrayView field, int cellCount, int cellSingle)
{
    // Read as the reply's other numbers are: digits, a point and a sign, no
    // locale (a locale's reader is many times the code of the link's tick);
    // a NUL among them makes the field no number.
    float v = 0;
    if (!UpsProtocol::readNumber(field, &v))
        return 0;
    if (v > 0 && v < 6)
        return finiteFloat(double(v) * cellSingle * cellCount);
    return v;
}

qint32 singlePhaseVolt10(float volts, int cellCount, int cellSingle)
{
    if (volts < 8.0f)
        return truncToI32(double(volts) * 10.0 * cellCount * cellSingle);
    return truncToI32(double(volts) * 10.0);
}

// ------------------------------------------------------------- the model

void applyLearnt(const Learnt& learnt, _BAT_MANAGE& into)
{
    if (learnt.storeQuality)
        into.CellQuality = learnt.cellQuality;
    if (learnt.storeConsumed)
        into.BadCapacity = learnt.badCapacity;
}

Estimate BatteryModel::sBattery_Manage_Init(const _BAT_MANAGE& settings)
{
    this->settings = settings;
    outputs.chargeStatus = ChargeStatusNormal;
    outputs.onBattery = 0;
    outputs.battCurrent = 0;
    outputs.battFlag = settings.Battflag;
    sBattery_Clear();
    return outputs;
}

StepResult BatteryModel::sBattery_Manage_Judge(const Sample& sample, const _BAT_MANAGE& settings, const StepTime& time)
{
    this->sample = sample;
    this->settings = settings;
    this->time = time;
    learnt = Learnt();
    learnt.cellQuality = settings.CellQuality;
    learnt.badCapacity = settings.BadCapacity;

    outputs.battFlag = settings.Battflag;
    if (outputs.battFlag) {
        outputs.chargeStatus = ChargeStatusNormal;
        if (sample.phaseKind == SinglePhaseKind) {
            // A test or a utility failure runs the load from the battery, unless
            // the UPS is on bypass.
            const bool testOrFail = sample.testInProgress == 1 || sample.utilityFault == 1;
            outputs.onBattery = testOrFail && sample.operatingMode == 0 ? 1 : 0;
            const float v = sample.batteryVolts;
            outputs.battVolt10 =
                v < 8.0f ? singlePhaseVolt10(v, settings.CellCount, settings.CellSingle) : singlePhaseVolt10(v, 1, 1);
            outputs.battCurrent = 0; // a single-phase UPS reports no battery current
        } else {
            outputs.onBattery = sample.systemStatus == 1 && sample.staticSwitch == 1 ? 1 : 0;
            outputs.battCurrent = sanitizedCurrent(sample.chargeCurrent);
            outputs.battVolt10 = truncToI32(double(sample.batteryVolts) * 10.0);
            if (sample.epo == 1)
                outputs.chargeStatus = 0;
        }

        if (sample.comState == ComOk)
            sBattery_manage_interface(sample.phaseKind == SinglePhaseKind ? 0 : 1);
        else
            sBattery_Clear();
    }
    return StepResult{outputs, learnt};
}

void BatteryModel::sBattery_manage_interface(unsigned char family)
{
    Q_UNUSED(family);
    bat_manage_tmp = settings;
    rBatt.chargeStatusCopy = quint32(outputs.chargeStatus);
    rBatt.volt10 = float(outputs.battVolt10);
    if (bat_manage_tmp.CellCount == 0)
        bat_manage_tmp.CellCount = 16;
    if (bat_manage_tmp.CellGroup == 0)
        bat_manage_tmp.CellGroup = 1;
    // Without cells per block there is no cell voltage: 0 keeps the quality
    // trigger off and makes the voltage capacity 0.
    if (bat_manage_tmp.CellSingle == 0)
        rBatt.cellVolt10 = 0;
    else
        rBatt.cellVolt10 =
            finiteFloat(double(outputs.battVolt10) / bat_manage_tmp.CellCount / bat_manage_tmp.CellSingle);

    rBatt.currentSamples[i] = sBattery_Get_BatteryCurrent();

    const quint8 method = rBatt.method; // the current may just have chosen the ampere-hour method
    sBattery_Capacity_Execute(method);

    if (rBatt.chargeStatusCopy != quint32(ChargeStatusNormal)) {
        rBatt.battState = NoEstimate;
        return;
    }
    i = quint8((i + 1) % 3);
    // The minute between estimates is measured on the steady clock: a wall
    // clock set forward or back neither brings an estimate forward nor holds
    // it back.
    const quint32 now = saturateU32(time.steadyMs / 1000);
    if (previousTime == 0)
        previousTime = now;
    rBatt.elapsedSeconds = now - previousTime;
    if (rBatt.elapsedSeconds < EstimateIntervalSeconds)
        return;
    previousTime = now;
    // The estimators count the discharge of the interval from the currents
    // sampled in it. After a longer gap (the computer slept, the thread was
    // held up) those samples say nothing of the time in between: count one
    // interval, not hours of discharge at the last current.
    rBatt.elapsedSeconds = qMin(rBatt.elapsedSeconds, EstimateIntervalSeconds);
    rBatt.ratedCapacity = ratedCapacityOf(bat_manage_tmp.CellGroup, bat_manage_tmp.CellCapacity);
    sBattery_Capacity_Update();
    if (method == VoltageMethod)
        sBattery_Voltage_CalRemain();
    else if (method == AmpHourMethod)
        sBattery_Capacity_CalAmpHour();
}

float BatteryModel::sBattery_Get_BatteryCurrent()
{
    double load = 0;
    if (sample.phaseKind == SinglePhaseKind)
        load = sample.loadLevel;
    else if (sample.phaseKind == ThreePhaseKind)
        load = (double(sample.phaseLoad[0]) + double(sample.phaseLoad[1]) + double(sample.phaseLoad[2])) / 3.0;
    if (!std::isfinite(load))
        load = 0;

    outputs.battCurrent = sanitizedCurrent(outputs.battCurrent);
    if (outputs.onBattery == 0) {
        if (outputs.battCurrent > 0) {
            rBatt.method = AmpHourMethod; // the UPS measures its battery current
            return outputs.battCurrent;
        }
    } else if (outputs.battCurrent != 0) {
        return outputs.battCurrent;
    }
    outputs.battCurrent =
        estimatedCurrent(load, bat_manage_tmp.UPSPower, truncToI32(rBatt.volt10), outputs.onBattery != 0);
    return outputs.battCurrent;
}

void BatteryModel::sBattery_Capacity_Execute(unsigned char method)
{
    if (sBattery_Capacity_LowVotageReached()) {
        if (method == VoltageMethod)
            sBattery_Voltage_CalQuality();
        else if (method == AmpHourMethod)
            sBattery_Capacity_CalQuality();
    } else {
        rBatt.flags &= ~qualityDone; // the next discharge to the end voltage learns again
    }

    if (sBattery_Capacity_DisconnectSave())
        saveLearntValues();
}

bool BatteryModel::sBattery_Capacity_DisconnectSave()
{
    if (rBatt.chargeStatusCopy == pConnect)
        return false;
    if (pConnect >= 2 && rBatt.chargeStatusCopy == 0) {
        pConnect = 0;
        return true;
    }
    pConnect = rBatt.chargeStatusCopy;
    return false;
}

void BatteryModel::sBattery_Capacity_Update()
{
    const QString today = QDateTime::fromMSecsSinceEpoch(time.wallMs).date().toString(QStringLiteral("yyyy/MM/dd"));
    if (QString::compare(bat_manage_tmp.ReplaceBatTime, today, Qt::CaseSensitive) < 0)
        rBatt.flags &= ~paramsCleared;
    else
        sBattery_Param_Clear();
}

void BatteryModel::sBattery_Param_Clear()
{
    if (rBatt.flags & paramsCleared)
        return;
    rBatt.dischargeMinutes = 0;
    rBatt.lastCurrent = 0;
    rBatt.battState = NoEstimate;
    for (float& s : rBatt.currentSamples)
        s = 0;
    const quint32 rated = ratedCapacityOf(bat_manage_tmp.CellGroup, bat_manage_tmp.CellCapacity);
    rBatt.ratedCapacity = rated;
    rBatt.totalCapacity = rated;
    rBatt.remainCapacity = rated;
    // The working copy forgets too, or the estimate that follows would write
    // the old consumed amount straight back.
    bat_manage_tmp.BadCapacity = 0;
    bat_manage_tmp.CellQuality = 100;
    storeBadCapacity(0);
    storeQuality(100);
    saveLearntValues();
    rBatt.flags |= paramsCleared;
}

void BatteryModel::sBattery_Clear()
{
    outputs.capacityPercent = 0;
    outputs.battVolt10 = 0;
    outputs.remainMinutes = 0;
    rBatt.battState = NoEstimate;
    rBatt.flags = 0;
    rBatt.chargeStatusCopy = 0;
    rBatt.dischargeMinutes = 0;
    // The settings as they are: a CellGroup of 0 gives no capacity here.
    rBatt.ratedCapacity = ratedCapacityOf(settings.CellGroup, settings.CellCapacity);
    rBatt.startPercent = 100;
    rBatt.method = VoltageMethod;
    rBatt.remainCapacity = rBatt.ratedCapacity;
    for (float& s : rBatt.currentSamples)
        s = 0;
}

quint32 BatteryModel::sBattery_Capacity_GetInterpolishedBattData(float current, unsigned int table) const
{
    return interpolateDischargeTable(table == 0 ? bat_manage_tmp.TerminateCur : bat_manage_tmp.HighCur, current);
}

int BatteryModel::sBattery_Get_ChargeStatus() const
{
    return outputs.onBattery == 1 && rBatt.volt10 > 10 ? 1 : 0;
}

int BatteryModel::sBattery_Capacity_LowVotageReached() const
{
    return rBatt.cellVolt10 > 0 && double(rBatt.cellVolt10) <= 10.0 * double(bat_manage_tmp.HighVoltage) ? 1 : 0;
}

int BatteryModel::sBattery_Get_LatestBattQuality() const
{
    return bat_manage_tmp.CellQuality;
}

double BatteryModel::positiveSampleMean(double none) const
{
    double sum = 0;
    int n = 0;
    for (float s : rBatt.currentSamples) {
        if (s > 0) {
            sum += s;
            ++n;
        }
    }
    return n > 0 ? sum / n : none;
}

void BatteryModel::saveLearntValues()
{
    learnt.save = LearntSave::Both;
    learnt.savedQuality = learnt.cellQuality;
    learnt.savedConsumed = learnt.badCapacity;
}

// The quality alone: the consumed amount in the file stays as the last clear
// or disconnect save left it.
void BatteryModel::saveLearntQuality(int quality)
{
    if (learnt.save == LearntSave::None)
        learnt.save = LearntSave::Quality;
    learnt.savedQuality = quality;
}

void BatteryModel::storeQuality(int quality)
{
    learnt.cellQuality = quality;
    learnt.storeQuality = true;
}

void BatteryModel::storeBadCapacity(float value)
{
    learnt.badCapacity = value;
    learnt.storeConsumed = true;
}

// ------------------------------------------------------- voltage method

int BatteryModel::sBattery_Voltage_CapPercent(float cellVolt10, float eodVoltage, float fullVoltage) const
{
    return voltageCapacityPercent(bat_manage_tmp.CellSingle, cellVolt10, eodVoltage, fullVoltage);
}

int BatteryModel::sBatttery_Get_BeginCap(int cap)
{
    ++discharge_count;
    if (discharge_count > 1) {
        discharge_count = 2;
        return tmp_cap;
    }
    if (cap >= 1) {
        tmp_cap = cap;
        return cap;
    }
    --discharge_count; // a start at 0 % is no start value
    tmp_cap = 100;
    return 100;
}

void BatteryModel::sBattery_Voltage_CalRemain()
{
    const bool discharging = sBattery_Get_ChargeStatus() == 1;
    const quint32 q = quint32(qBound(40, bat_manage_tmp.CellQuality, 125));
    const double current = positiveSampleMean(0) / bat_manage_tmp.CellGroup;
    const float eod = settings.EodVoltage;
    const float full = settings.FullVoltage;
    int cap = sBattery_Voltage_CapPercent(rBatt.cellVolt10, eod, full);

    const quint32 tableMinutes = sBattery_Capacity_GetInterpolishedBattData(float(current), 0);
    const quint32 minutes = saturateU32(qint64(tableMinutes) * q / 100);

    if (!discharging) {
        // On mains the percentage never falls; above 90 it climbs a point
        // per estimate while the battery tops up.
        const int prev = outputs.capacityPercent;
        if (prev >= 1 && cap <= prev)
            cap = prev > 90 ? prev + 1 : prev;
        rBatt.flags &= ~qualityDone;
        bat_manage_tmp.BadCapacity = 0; // the next discharge counts from nothing
        rBatt.battState = NotDischarging;
        // Back on mains: the next discharge records its own start capacity.
        discharge_count = 0;
        tmp_cap = 100;
        cap = qMin(cap, 100);
        outputs.remainMinutes = saturateU32(qint64(minutes) * cap / 100);
        outputs.capacityPercent = cap;
    } else {
        rBatt.startPercent = quint32(sBatttery_Get_BeginCap(cap));
        rBatt.totalCapacity = truncToU32(double(minutes) * current);
        bat_manage_tmp.BadCapacity =
            finiteFloat(double(bat_manage_tmp.BadCapacity) + double(rBatt.elapsedSeconds) * current / 60.0);
        const double left = double(rBatt.totalCapacity) - double(bat_manage_tmp.BadCapacity);
        rBatt.remainCapacity = left < 0 || left > double(rBatt.totalCapacity) ? 0 : truncToU32(left);
        if (current == 0) {
            outputs.capacityPercent = 100;
            outputs.remainMinutes = 600;
        } else {
            rBatt.battState = Discharging;
            // A current too small to expect even one ampere-minute leaves the
            // counted share without a measure: the voltage alone judges.
            const quint32 counted = rBatt.totalCapacity == 0
                                        ? quint32(cap)
                                        : saturateU32(qint64(rBatt.remainCapacity) * 100 / rBatt.totalCapacity);
            // One third from the voltage, two thirds from the counted consumption.
            const quint32 blended = quint32(cap) / 3 + (2 * counted) / 3;
            outputs.remainMinutes = saturateU32(qint64(minutes) * blended / 100);
            outputs.capacityPercent = qint32(blended);
        }
    }
    storeBadCapacity(bat_manage_tmp.BadCapacity);
}

void BatteryModel::sBattery_Voltage_CalQuality()
{
    if ((rBatt.flags & qualityDone) || rBatt.volt10 < 10 || rBatt.battState != Discharging)
        return;
    const float eod = settings.EodVoltage;
    const float full = settings.FullVoltage;
    const int capLeft = sBattery_Voltage_CapPercent(rBatt.cellVolt10, eod, full);
    rBatt.flags |= qualityDone;
    // Without an expected capacity or a start value there is nothing to
    // compare the delivered amount with: the quality stays as it is.
    if (rBatt.totalCapacity == 0 || rBatt.startPercent == 0)
        return;
    const qint64 delivered = truncToI32(100.0 * double(bat_manage_tmp.BadCapacity) / rBatt.totalCapacity);
    const qint64 raw = (capLeft + delivered) * 100;
    const int q = raw < 0 ? 40 : int(qBound(qint64(40), raw / rBatt.startPercent, qint64(125)));
    bat_manage_tmp.CellQuality = q;
    storeQuality(q);
    saveLearntQuality(q);
}

// -------------------------------------------------- ampere-hour method

quint8 BatteryModel::sBattery_Capacity_NormalizedTime(int current, int minutes) const
{
    if (minutes <= 0 || truncToI32(rBatt.lastCurrent) == current)
        return 100;
    const quint32 c = sBattery_Capacity_GetInterpolishedBattData(float(current), 0);
    if (c == 0)
        return 100;
    return quint8(quint32(minutes) * 100u / c); // the low 8 bits
}

void BatteryModel::sBattery_Get_TimerWhenChargeToDischarge()
{
    if (rBatt.flags & wasCharging) {
        count += 2;
        if (count <= 3)
            return; // the first discharge estimate after a charge restates nothing
    } else if (count == 0) {
        count = 255;
    } else if (count <= 3) {
        return;
    }
    int highest = truncToI32(rBatt.currentSamples[0]);
    highest = qMax(highest, truncToI32(rBatt.currentSamples[1]));
    highest = qMax(highest, truncToI32(rBatt.currentSamples[2]));
    if (highest <= 0)
        return;
    if (rBatt.dischargeMinutes == 0)
        rBatt.lastCurrent = float(highest);
    rBatt.flags &= ~wasCharging;
    count = 0;
    // Charged back beyond the consumed amount there is nothing to restate.
    const qint32 consumed = truncToI32(bat_manage_tmp.BadCapacity);
    rBatt.dischargeMinutes = consumed <= 0 ? 0 : quint32(consumed) / quint32(highest);
}

void BatteryModel::sBattery_Capacity_CalAmpHour()
{
    const bool discharging = sBattery_Get_ChargeStatus() == 1;
    const int cq = bat_manage_tmp.CellQuality;
    const quint32 q = cq >= 41 && cq <= 124 ? quint32(cq) : 100;
    const double current = positiveSampleMean(0.01);
    if (rBatt.ratedCapacity == 0)
        return;
    rBatt.totalCapacity = saturateU32(qint64(rBatt.ratedCapacity) * q / 100);
    const int cellCapacity = settings.CellCapacity;
    const int c20 = cellCapacity / 20;
    const double consumedNow = double(rBatt.elapsedSeconds) * current / 60.0;
    const quint32 total = rBatt.totalCapacity;
    auto remainFromConsumed = [&]() {
        const double left = double(total) - double(bat_manage_tmp.BadCapacity);
        rBatt.remainCapacity = qMin(truncToU32(left), total);
    };
    // The remaining capacity at the 10-hour rate, and its share of the total.
    auto restMinutesAndPercent = [&](bool creep) {
        const qint32 perAh = cellCapacity <= 0 ? 0 : qint32(qint64(rBatt.remainCapacity) * 10 / cellCapacity);
        outputs.remainMinutes = perAh <= 0 ? 0 : quint32(perAh) / quint32(bat_manage_tmp.CellGroup);
        if (creep)
            outputs.capacityPercent = outputs.capacityPercent >= 100 ? 100 : outputs.capacityPercent + 1;
        else
            outputs.capacityPercent = total == 0 ? 0 : qint32(saturateU32(qint64(rBatt.remainCapacity) * 100 / total));
    };

    if (discharging && current > c20) {
        rBatt.battState = Discharging;
        sBattery_Get_TimerWhenChargeToDischarge();
        const double x = current / bat_manage_tmp.CellGroup;
        const quint32 tableMinutes = sBattery_Capacity_GetInterpolishedBattData(float(x), 0);
        if (rBatt.remainCapacity == 0) {
            // empty: nothing more to count
        } else if (rBatt.remainCapacity > total) {
            rBatt.remainCapacity = total;
        } else if (tableMinutes > rBatt.dischargeMinutes) {
            bat_manage_tmp.BadCapacity = finiteFloat(double(bat_manage_tmp.BadCapacity) + consumedNow);
            remainFromConsumed();
            ++rBatt.dischargeMinutes;
        }
        const quint8 normalized =
            sBattery_Capacity_NormalizedTime(truncToI32(x), qint32(qMin<quint32>(tableMinutes, 1u << 30)));
        rBatt.dischargeMinutes = saturateU32(qint64(normalized) * rBatt.dischargeMinutes / 100);
        const quint32 runMinutes = saturateU32(qint64(q) * tableMinutes / 100);
        if (rBatt.dischargeMinutes > runMinutes || runMinutes == 0) {
            // Past the table time, or a table that promises no time at all.
            outputs.remainMinutes = 0;
            outputs.capacityPercent = 0;
        } else {
            outputs.remainMinutes = runMinutes - rBatt.dischargeMinutes;
            outputs.capacityPercent = qint32(saturateU32(qint64(outputs.remainMinutes) * 100 / runMinutes));
        }
        rBatt.lastCurrent = float(x);
    } else if (discharging) {
        rBatt.battState = LowCurrentDischarge;
        if (rBatt.remainCapacity >= total) {
            bat_manage_tmp.BadCapacity = 0;
            rBatt.remainCapacity = total;
            rBatt.dischargeMinutes = 0;
        }
        restMinutesAndPercent(false);
    } else {
        rBatt.battState = NotDischarging;
        if (bat_manage_tmp.BadCapacity > 0) {
            bat_manage_tmp.BadCapacity =
                finiteFloat(double(bat_manage_tmp.BadCapacity) - consumedNow); // charge flowing back
            remainFromConsumed();
        } else {
            bat_manage_tmp.BadCapacity = 0;
            rBatt.remainCapacity = total;
        }
        rBatt.dischargeMinutes = 0;
        rBatt.flags |= wasCharging;
        restMinutesAndPercent(current < c20 && current < 0.5);
    }
    storeBadCapacity(bat_manage_tmp.BadCapacity);
}

void BatteryModel::sBattery_Capacity_CalQuality()
{
    if ((rBatt.flags & qualityDone) || rBatt.battState == NotDischarging || rBatt.volt10 < 10)
        return;
    rBatt.flags |= qualityDone;
    const quint32 tableMinutes = sBattery_Capacity_GetInterpolishedBattData(rBatt.lastCurrent, 1);
    if (tableMinutes == 0)
        return; // no table time to measure the discharge against
    const quint32 q = saturateU32(qint64(rBatt.dischargeMinutes) * 100 / tableMinutes);
    if (q < 40 || q > 125)
        return; // a quality outside the range is dropped
    // The working copy keeps the old quality: this tick's estimate still runs with it.
    storeQuality(int(q));
    saveLearntQuality(int(q));
}

} // namespace Battery
