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

SinglePhaseUPSInfo::SinglePhaseUPSInfo()
{
    resetStatus();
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
    // The values stay, as what the last events said, but none of them is
    // what the UPS says now until its own reply answers again.
    for (auto& cell : record.status)
        cell.markStale();
    for (auto& cell : record.analog)
        cell.reset();
    for (auto& cell : record.rating)
        cell.reset();
    for (auto& cell : record.info)
        cell.reset();
}

template <class Record> void restartOf(Record& record, LinkStart how)
{
    if (how == LinkStart::Anew) {
        record.comState = ComConnecting;
        record.lastComState = ComConnecting;
    } else if (record.comState == ComOk) {
        record.comState = ComConnecting;
    }
    record.clearReadings();
    // The old UPS's status is not this one's: its first status reply
    // decides, and raises the events of what it reports.
    record.resetStatus();
}

} // namespace

void SinglePhaseUPSInfo::clearReadings()
{
    clearReadingsOf(*this);
}

void SinglePhaseUPSInfo::restart(LinkStart how)
{
    restartOf(*this, how);
}

void ThreePhaseUPSRTInfo::clearReadings()
{
    clearReadingsOf(*this);
}

void ThreePhaseUPSRTInfo::restart(LinkStart how)
{
    restartOf(*this, how);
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

// A status counts only while its reply is fresh: a stale cell is unknown,
// neither set nor clear, whatever value it kept.
bool isSet(const DigitalClass& cell)
{
    return cell.isKnown() && cell.value == 1;
}

namespace {

bool isClear(const DigitalClass& cell)
{
    return cell.isKnown() && cell.value == 0;
}

} // namespace

bool onBattery(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    using namespace SinglePhaseStatus;
    const bool test = isSet(status[TestInProgress]);
    const bool fail = isSet(status[UtilityFail]);
    if (isClear(status[BackupUps]))
        return test || (fail && isClear(status[BypassActive]));
    if (isSet(status[BackupUps]))
        return test || fail;
    return false;
}

bool mainsFailed(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    return isSet(status[SinglePhaseStatus::UtilityFail]);
}

bool batteryLow(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    return isSet(status[SinglePhaseStatus::BatteryLow]);
}

bool runsOnMains(const DigitalClass (&status)[SinglePhaseUPSInfo::StatusCount])
{
    using namespace SinglePhaseStatus;
    return isClear(status[UtilityFail]) && isClear(status[TestInProgress]);
}

bool onBattery(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return isSet(status[ThreePhaseStatus::OnBackup]) || isSet(status[ThreePhaseStatus::TestInProgress]);
}

bool mainsFailed(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return isSet(status[ThreePhaseStatus::UtilityFail]) || isSet(status[ThreePhaseStatus::RectifierRotationError]);
}

bool batteryLow(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return isSet(status[ThreePhaseStatus::LowBattery]) || isSet(status[ThreePhaseStatus::LowBatteryShutdown]);
}

bool runsOnMains(const DigitalClass (&status)[ThreePhaseUPSRTInfo::StatusCount])
{
    return isClear(status[ThreePhaseStatus::OnBackup]);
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
