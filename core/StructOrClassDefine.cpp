#include "core/StructOrClassDefine.h"

#include "core/clock.h"

const int DischargeMinutes[_BAT_MANAGE::TableSize] = {1200, 600, 480, 360, 300, 240, 180, 120, 90, 60, 30, 15};
const float DefaultHighCur[_BAT_MANAGE::TableSize] = {0.3f, 0.7f, 0.8f, 1.1f, 1.2f, 1.5f,
                                                      1.9f, 2.7f, 3.5f, 4.7f, 7.3f, 12.0f};
const float DefaultTerminateCur[_BAT_MANAGE::TableSize] = {0.4f, 0.7f, 0.8f, 1.1f, 1.3f, 1.5f,
                                                           1.9f, 2.8f, 3.5f, 4.7f, 7.6f, 12.7f};

int DigitalClass::GetAlarm(int index)
{
    if (value == lastValue)
        return 255;
    lastValue = value;
    return value + 2 * index;
}

void SinglePhaseUPSInfo::resetStatus()
{
    for (auto& s : status) {
        s.value = 0;
        s.lastValue = 0;
        s.stale = true;
    }
}

namespace {

template <class Record> void clearReadingsOf(Record& record)
{
    record.missingReplies = 0;
    for (auto& cell : record.analog)
        cell.reset();
    for (auto& cell : record.rating)
        cell.reset();
    for (auto& cell : record.info)
        cell.reset();
}

} // namespace

void SinglePhaseUPSInfo::clearReadings()
{
    clearReadingsOf(*this);
}

void ThreePhaseUPSRTInfo::clearReadings()
{
    clearReadingsOf(*this);
}

ThreePhaseUPSRTInfo::ThreePhaseUPSRTInfo()
{
    resetStatus();
}

void ThreePhaseUPSRTInfo::resetStatus()
{
    // Rectifier operating, boost charge, inverter operating, static switch on
    // inverter, bypass AC and breaker normal: the state of a healthy unit, so
    // that the first poll raises no events for them.
    static const short defaults[11] = {1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    for (int j = 0; j < StatusCount; ++j) {
        status[j].value = j < 11 ? defaults[j] : 0;
        status[j].lastValue = status[j].value;
        status[j].stale = true;
    }
}

bool onBattery(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    using namespace SinglePhaseStatus;
    const bool test = status[TestInProgress].value == 1;
    const bool fail = status[UtilityFail].value == 1;
    switch (status[BackupUps].value) {
    case 0:
        return test || (fail && status[BypassActive].value == 0);
    case 1:
        return test || fail;
    default:
        return false;
    }
}

bool mainsFailed(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    return status[SinglePhaseStatus::UtilityFail].value == 1;
}

bool batteryLow(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    return status[SinglePhaseStatus::BatteryLow].value == 1;
}

bool onBattery(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return status[ThreePhaseStatus::OnBackup].value == 1 || status[ThreePhaseStatus::TestInProgress].value == 1;
}

bool mainsFailed(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return status[ThreePhaseStatus::UtilityFail].value == 1 ||
           status[ThreePhaseStatus::RectifierRotationError].value == 1;
}

bool batteryLow(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return status[ThreePhaseStatus::LowBattery].value == 1 || status[ThreePhaseStatus::LowBatteryShutdown].value == 1;
}

AlarmInfo::AlarmInfo() : dateTime(AppClock::now()) {}

AlarmInfo::AlarmInfo(int code_, int kind_, int flag_) : code(code_), dateTime(AppClock::now()), kind(kind_), flag(flag_)
{
}

QString CovDBTypetostring(DataBaseType type)
{
    switch (type) {
    case NoDataBaseType:
        return QStringLiteral("NoDataBaseType");
    case SPhUPSAnalog:
        return QStringLiteral("SPhUPSAnalog");
    case SPhUPSAlarm:
        return QStringLiteral("SPhUPSAlarm");
    case TPhUPSAnalog:
        return QStringLiteral("TPhUPSAnalog");
    case TPhUPSAlarm:
        return QStringLiteral("TPhUPSAlarm");
    case ScheduleDataBase:
        return QStringLiteral("schedule");
    }
    return QString();
}
