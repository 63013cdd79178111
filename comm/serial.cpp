#include "comm/serial.h"

#include "comm/linkbattery.h"
#include "comm/statusevents.h"
#include "core/api.h"
#include "core/curverecord.h"
#include "core/debugstore.h"
#include "core/globalvar.h"

#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>

using namespace UpsProtocol;

namespace {

void setRating(AnalogClass_float& cell, const FieldValue& v)
{
    cell.SetValue(v.number);
}
void setRating(AnalogClass_string& cell, const FieldValue& v)
{
    cell.SetValue(v.text);
}

// Caller holds the record's write lock.
template <class Record> void storeFields(Record& record, const ReplyFields& fields)
{
    for (const FieldValue& v : fields) {
        switch (v.slot) {
        case Slot::Analog:
            record.analog[v.index].SetValue(v.number);
            break;
        case Slot::Status:
            record.status[v.index].SetValue(v.state);
            break;
        case Slot::Rating:
            setRating(record.rating[v.index], v);
            break;
        case Slot::Info:
            record.info[v.index].SetValue(v.text);
            break;
        case Slot::Extra:
            break;
        }
    }
}

QString extraText(const ReplyFields& fields, int index)
{
    const FieldValue* v = findField(fields, Slot::Extra, index);
    return v ? v->text : QString();
}

short extraState(const ReplyFields& fields, int index)
{
    const FieldValue* v = findField(fields, Slot::Extra, index);
    return v ? v->state : short(0);
}

} // namespace

serial::serial(QObject* parent) : serial(systemLinkDevices(), parent) {}

serial::serial(std::unique_ptr<LinkDevices> linkDevices, QObject* parent)
    : QThread(parent), devices(std::move(linkDevices)), battery(newLinkBattery())
{
    // Unopened: the first open replaces it (and makes the port in the worker thread).
    comPort = devices->newSerialLine();
}

serial::~serial()
{
    CloseCom();
    CloseUSB();
}

// ------------------------------------------------------------------ thread

void serial::run()
{
    startLink();
    QTimer timer;
    timer.setInterval(TickMs);
    connect(&timer, &QTimer::timeout, this, &serial::threadTimer, Qt::DirectConnection);
    QTimer::singleShot(0, &timer, qOverload<>(&QTimer::start));
    exec();
    timer.stop();
    // The port object was made in this thread; it goes with it.
    CloseCom();
}

void serial::startLink()
{
    sBattery_Manage_Init();
    transportOpen = false;
    // What the records hold from before is not this link's.
    q1Stored = g1Stored = g3Stored = false;

    QString port;
    int mode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
        mode = Com_Set.DeviceComMode;
    }
    if (isSinglePhaseMode(mode))
        phase = 1;
    else if (isThreePhaseMode(mode))
        phase = 2;

    if (isSerialMode(mode))
        transportOpen = OpenCom();
    else if (mode >= ModeSinglePhaseHid && mode <= ModeSinglePhaseString)
        transportOpen = OpenUSB();
    if (!transportOpen)
        storeOpenFailed();

    activeMode = mode;
    activePortName = port;
}

void serial::threadTimer()
{
    pollTick();
    // After what the tick stored: a window off the screen draws the curves
    // it missed from these samples when it comes back.
    CurveRecord::take(phase);
}

void serial::pollTick()
{
    QString port;
    int mode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
        mode = Com_Set.DeviceComMode;
    }

    if (port != activePortName) {
        // A USB mode has no use for the serial port; it is opened when the mode turns serial.
        if (isSerialMode(mode))
            transportOpen = OpenCom();
        activePortName = port;
        restartRecord(isSinglePhaseMode(mode) ? 1 : 2);
        pollIndex = 0;
        failCount = 0;
    }

    if (mode != activeMode) {
        switch (mode) {
        case ModeSinglePhaseSerial:
        case ModeThreePhaseSerial:
            phase = mode == ModeSinglePhaseSerial ? 1 : 2;
            CloseUSB();
            transportOpen = OpenCom();
            break;
        case ModeSinglePhaseHid:
        case ModeThreePhaseHid:
        case ModeSinglePhaseString:
            phase = mode == ModeThreePhaseHid ? 2 : 1;
            CloseCom();
            transportOpen = OpenUSB();
            break;
        default:
            break;
        }
        if (phase == 1 || phase == 2)
            restartRecord(phase);
        activeMode = mode;
        pollIndex = 0;
        failCount = 0;
    }

    if (sControl_Parsing(mode))
        return;

    sBattery_Manage_Judge();

    const PollPlan* plan = planOf(mode);
    const bool ok = plan && runStep(*plan, pollIndex, isSerialMode(mode) ? ComTypeSerial : ComTypeHid);
    if (ok) {
        failCount = 0;
    } else if (++failCount >= FailuresUntilLost) {
        failCount = 0;
        if (phase == 1) {
            comS(transportOpen ? ComLost : ComOpenFailed);
            SinglePhUPSClearData();
        } else if (phase == 2) {
            comT(transportOpen ? ComLost : ComOpenFailed);
            ThreePhUPSClearData();
        }
        // The next try starts the cycle again.
        pollIndex = 0;
        return;
    }
    pollIndex = plan && pollIndex + 1 < plan->count ? pollIndex + 1 : 0;
}

// --------------------------------------------------------- serial transport

bool serial::OpenCom()
{
    CloseCom();
    QString name;
    {
        QReadLocker locker(&Com_Set.lock);
        name = Com_Set.ComName;
    }
    comPort = devices->newSerialLine();
    // Another port may have another UPS behind it.
    pacer.forget();
    return comPort->open(name);
}

void serial::CloseCom()
{
    if (!comPort)
        return;
    comPort->close();
    comPort.reset();
}

bool serial::SendData(const QByteArray& frame)
{
    const int nul = frame.indexOf('\0');
    sUart_Debug_Write(0, false, nul >= 0 ? frame.left(nul) : frame);
    // A line that closed itself on a hang-up between two ticks is opened
    // anew now, as one that was never there.
    if (comPort && !comPort->isOpen() && comPort->hungUp())
        CloseCom();
    if (!comPort) {
        transportOpen = OpenCom();
        if (!transportOpen) {
            storeOpenFailed();
            return false;
        }
    } else if (!comPort->isOpen()) {
        CloseCom(); // the next send opens it again
        return false;
    }
    comPort->discardInput();
    if (comPort->write(frame) == -1) {
        CloseCom();
        return false;
    }
    return true;
}

void serial::readData(int n, QByteArray* reply)
{
    if (comPort && comPort->isOpen())
        pacer.read(*comPort, n, reply);
    else
        reply->resize(0);
    sUart_Debug_Write(0, true, *reply);
}

namespace {

template <class Record> void backToConnecting(Record& record)
{
    QWriteLocker locker(&record.lock);
    // No event: the link was not lost, it is another one. The state that
    // raised the last event stays, so the new link's first readings raise
    // nothing and its loss raises 74 or 78 as usual.
    if (record.comState == ComOk)
        record.comState = ComConnecting;
    // The old UPS's status is not this one's: its first status reply decides,
    // and raises the events of what it reports.
    record.resetStatus();
}

} // namespace

void serial::restartRecord(int record)
{
    if (record == 1) {
        backToConnecting(SinglePhUPS);
        SinglePhUPSClearData();
    } else {
        backToConnecting(ThreePhUPS);
        ThreePhUPSClearData();
    }
}

void serial::storeOpenFailed()
{
    if (phase == 1) {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOpenFailed;
    } else {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOpenFailed;
    }
}

// --------------------------------------------------------------- poll plan

// Each command is written once, in its reply layout: the serial frame and
// the HID report are made from it.
const serial::Exchange serial::Q1Single{SinglePhaseQ1, &serial::Q1RecDataFrame};
const serial::Exchange serial::FSingle{SinglePhaseF, &serial::FRecDataFrame};
const serial::Exchange serial::ISingle{IdentityI, &serial::ISingleRecDataFrame};
const serial::Exchange serial::G1Three{ThreePhaseG1, &serial::G1RecDataFrame};
const serial::Exchange serial::G2Three{ThreePhaseG2, &serial::G2RecDataFrame};
const serial::Exchange serial::Q1Three{ThreePhaseQ1, &serial::ThQ1RecDataFrame};
const serial::Exchange serial::G3Three{ThreePhaseG3, &serial::G3RecDataFrame};
const serial::Exchange serial::GFThree{ThreePhaseGF, &serial::GFRecDataFrame};
const serial::Exchange serial::IThree{IdentityI, &serial::IThreeRecDataFrame};

// Q1 carries the readings and the status: it is asked for four ticks in six.
const serial::PollStep serial::SinglePhaseSteps[] = {
    {&Q1Single, 0, Then::Events}, {&FSingle, 0, Then::Communicating}, {&ISingle, 0, Then::Communicating},
    {&Q1Single, 0, Then::Events}, {&Q1Single, 0, Then::Events},       {&Q1Single, 0, Then::Events},
};
// The status is G2's; the Q1 battery-low bit joins it at the next G2.
const serial::PollStep serial::ThreePhaseSteps[] = {
    {&G1Three, 0, Then::Communicating}, {&G2Three, 0, Then::Events},        {&Q1Three, 0, Then::Nothing},
    {&G3Three, 0, Then::Communicating}, {&GFThree, 0, Then::Communicating}, {&IThree, 0, Then::Communicating},
};
// String descriptor 3 answers as Q1, 12 as F, 13 as I.
const serial::PollStep serial::DescriptorSteps[] = {
    {nullptr, 3, Then::Events}, {nullptr, 12, Then::Communicating}, {nullptr, 13, Then::Communicating},
    {nullptr, 3, Then::Events}, {nullptr, 3, Then::Events},         {nullptr, 3, Then::Events},
};
const serial::PollPlan serial::SinglePhasePlan{SinglePhaseSteps, int(std::size(SinglePhaseSteps)), 1};
const serial::PollPlan serial::ThreePhasePlan{ThreePhaseSteps, int(std::size(ThreePhaseSteps)), 2};
const serial::PollPlan serial::DescriptorPlan{DescriptorSteps, int(std::size(DescriptorSteps)), 1};

const serial::PollPlan* serial::planOf(int mode)
{
    switch (mode) {
    case ModeSinglePhaseSerial:
    case ModeSinglePhaseHid:
        return &SinglePhasePlan;
    case ModeThreePhaseSerial:
    case ModeThreePhaseHid:
        return &ThreePhasePlan;
    case ModeSinglePhaseString:
        return &DescriptorPlan;
    default:
        return nullptr;
    }
}

bool serial::runStep(const PollPlan& plan, int index, int comType)
{
    const PollStep& step = plan.steps[index >= 0 && index < plan.count ? index : 0];
    const bool ok = step.exchange ? fetch(*step.exchange, comType) : MegaUsbGetDataParsing(step.descriptor);
    if (!ok)
        return false;
    switch (step.then) {
    case Then::Nothing:
        break;
    case Then::Communicating:
        if (plan.record == 1)
            comS(ComOk);
        else
            comT(ComOk);
        break;
    case Then::Events:
        if (plan.record == 1)
            GetAndSaveSphUPSAlarm(ComOk);
        else
            GetAndSaveTphUPSAlarm(ComOk);
        break;
    }
    return true;
}

bool serial::GetSphUPSData(int step, int comType)
{
    return runStep(SinglePhasePlan, step, comType);
}

bool serial::GetTphUPSData(int step, int comType)
{
    return runStep(ThreePhasePlan, step, comType);
}

bool serial::usbMegaUPSData(int step)
{
    return runStep(DescriptorPlan, step, ComTypeHid);
}

// --------------------------------------------------------------- exchanges

bool serial::exchange(int comType, const ReplyLayout& layout, QByteArray* reply)
{
    if (comType == ComTypeSerial) {
        if (!SendData(serialFrame(layout)))
            return false;
        readData(layout.length, reply);
    } else if (comType == ComTypeHid) {
        if (!usbSendData(usbReport(layout)))
            return false;
        *reply = usbreadData();
    } else {
        return false;
    }
    return reply->size() == layout.length;
}

bool serial::fetch(const Exchange& e, int comType)
{
    return exchange(comType, e.layout, &replyBuffer) && (this->*e.store)(replyBuffer);
}

bool serial::GetQ1CommandData(int comType)
{
    return fetch(Q1Single, comType);
}

bool serial::ThGetQ1CommandData(int comType)
{
    return fetch(Q1Three, comType);
}

bool serial::GetFCommandData(int comType)
{
    return fetch(FSingle, comType);
}

bool serial::GetICommandData(bool threePhase, int comType)
{
    return fetch(threePhase ? IThree : ISingle, comType);
}

bool serial::GetG1CommandData(int comType)
{
    return fetch(G1Three, comType);
}

bool serial::GetG2CommandData(int comType)
{
    return fetch(G2Three, comType);
}

bool serial::GetG3CommandData(int comType)
{
    return fetch(G3Three, comType);
}

bool serial::GetGFCommandData(int comType)
{
    return fetch(GFThree, comType);
}

// ----------------------------------------------------------------- parsers

bool serial::Q1RecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(SinglePhaseQ1, reply, &fields) != ParseResult::Ok)
        return false;
    // Outside the record lock: the battery rule takes BatManagelock.
    const FieldValue* field = findField(fields, Slot::Extra, Extra::BatteryField);
    const float battery = sBattery_Voltage_Calculate(field ? field->field : QByteArrayView());
    const bool estimated = estimate.battFlag;
    const float capacity = float(estimate.capacityPercent);
    const float remaining = float(estimate.remainMinutes);

    QWriteLocker locker(&SinglePhUPS.lock);
    storeFields(SinglePhUPS, fields);
    SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].SetValue(battery);
    SinglePhUPS.analog[SinglePhaseAnalog::BatteryCapacity].SetValue(estimated ? capacity : 0.0f);
    SinglePhUPS.analog[SinglePhaseAnalog::BatteryRemainingTime].SetValue(estimated ? remaining : 0.0f);
    q1Stored = true;
    return true;
}

bool serial::ThQ1RecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(ThreePhaseQ1, reply, &fields) != ParseResult::Ok)
        return false;
    q1LowBattery = extraState(fields, Extra::Q1LowBattery);
    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    return true;
}

bool serial::FRecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(SinglePhaseF, reply, &fields) != ParseResult::Ok)
        return false;
    QWriteLocker locker(&SinglePhUPS.lock);
    storeFields(SinglePhUPS, fields);
    return true;
}

bool serial::IRecDataFrame(const QByteArray& reply, bool threePhase)
{
    ReplyFields fields;
    if (parseReply(IdentityI, reply, &fields) != ParseResult::Ok)
        return false;
    if (threePhase) {
        QWriteLocker locker(&ThreePhUPS.lock);
        storeFields(ThreePhUPS, fields);
    } else {
        QWriteLocker locker(&SinglePhUPS.lock);
        storeFields(SinglePhUPS, fields);
    }
    return true;
}

bool serial::G1RecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(ThreePhaseG1, reply, &fields) != ParseResult::Ok)
        return false;
    const bool negative = extraText(fields, Extra::TemperatureSign) == QLatin1String("-");
    const bool estimated = estimate.battFlag;
    const float capacity = float(estimate.capacityPercent);
    const float remaining = float(estimate.remainMinutes);

    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    if (negative)
        ThreePhUPS.analog[ThreePhaseAnalog::Temperature].SetValue(
            -ThreePhUPS.analog[ThreePhaseAnalog::Temperature].GetValue());
    if (estimated) {
        ThreePhUPS.analog[ThreePhaseAnalog::BatteryCapacity].SetValue(capacity);
        ThreePhUPS.analog[ThreePhaseAnalog::BatteryRemainingTime].SetValue(remaining);
    }
    g1Stored = true;
    return true;
}

bool serial::G2RecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(ThreePhaseG2, reply, &fields) != ParseResult::Ok)
        return false;
    g2LowBattery = extraState(fields, Extra::G2LowBattery);
    // The low-battery status comes from either reply; Q1's bit joins at the next G2.
    const short lowBattery = (g2LowBattery == 1 || q1LowBattery == 1) ? 1 : 0;
    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    ThreePhUPS.status[ThreePhaseStatus::LowBattery].SetValue(lowBattery);
    return true;
}

bool serial::G3RecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(ThreePhaseG3, reply, &fields) != ParseResult::Ok)
        return false;
    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    g3Stored = true;
    return true;
}

bool serial::GFRecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(ThreePhaseGF, reply, &fields) != ParseResult::Ok)
        return false;
    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    return true;
}

void serial::SinglePhUPSClearData()
{
    q1Stored = false;
    QWriteLocker locker(&SinglePhUPS.lock);
    for (auto& cell : SinglePhUPS.analog)
        cell.reset();
    for (auto& cell : SinglePhUPS.rating)
        cell.reset();
    for (auto& cell : SinglePhUPS.info)
        cell.reset();
}

void serial::ThreePhUPSClearData()
{
    g2LowBattery = 0;
    q1LowBattery = 0;
    g1Stored = g3Stored = false;
    QWriteLocker locker(&ThreePhUPS.lock);
    for (auto& cell : ThreePhUPS.analog)
        cell.reset();
    for (auto& cell : ThreePhUPS.rating)
        cell.reset();
    for (auto& cell : ThreePhUPS.info)
        cell.reset();
}

// ------------------------------------------------------------------ events

namespace {

// Sets the state; the event of a state the last event did not already report.
template <class Record> void setComState(Record& record, int state, QList<AlarmInfo>* batch)
{
    QWriteLocker locker(&record.lock);
    record.comState = state;
    if (state == record.lastComState)
        return;
    record.lastComState = state;
    const int code = StatusEvents::communicationCode(state);
    if (code >= 0)
        batch->prepend(AlarmInfo(code, AlarmKind::Plain, -1));
}

} // namespace

// A good reply makes the link communicating only once the record holds the
// UPS's readings again: a link back after a loss, or a new one, that has
// answered F or I so far still shows, and logs, nothing it measured.
void serial::comS(int state)
{
    QList<AlarmInfo> batch;
    if (state != ComOk || readingsStored(1))
        setComState(SinglePhUPS, state, &batch);
    InsertAlarmToQueue(batch);
}

void serial::comT(int state)
{
    QList<AlarmInfo> batch;
    if (state != ComOk || readingsStored(2))
        setComState(ThreePhUPS, state, &batch);
    InsertAlarmToQueue(batch);
}

void serial::GetAndSaveSphUPSAlarm(int state)
{
    QList<AlarmInfo> batch;
    if (state != ComOk || readingsStored(1))
        setComState(SinglePhUPS, state, &batch);
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        batch = StatusEvents::detectSinglePhase(SinglePhUPS.status) + batch;
    }
    InsertAlarmToQueue(batch);
}

void serial::GetAndSaveTphUPSAlarm(int state)
{
    QList<AlarmInfo> batch;
    // The status of G2 is new whether or not the readings are in yet: its
    // events go out now.
    if (state != ComOk || readingsStored(2))
        setComState(ThreePhUPS, state, &batch);
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        batch = StatusEvents::detectThreePhase(ThreePhUPS.status) + batch;
    }
    InsertAlarmToQueue(batch);
}

void serial::InsertAlarmToQueue(QList<AlarmInfo> batch)
{
    enqueueEvents(batch, true);
}

// ----------------------------------------------------------------- battery

void serial::sBattery_Manage_Init()
{
    estimate = battery->init();
}

void serial::sBattery_Manage_Judge()
{
    estimate = battery->judge(phase);
}

float serial::sBattery_Voltage_Calculate(QByteArrayView field)
{
    return battery->voltage(field);
}

// ------------------------------------------------------------------- trace

namespace {

// Link 0 is traced in table uart, 1 in usb; any other nowhere.
bool traceTable(int link, DebugStore::Table* table)
{
    if (link != 0 && link != 1)
        return false;
    *table = link == 0 ? DebugStore::Table::Uart : DebugStore::Table::Usb;
    return true;
}

} // namespace

void serial::sUart_Debug_Write(int link, bool received, QString text)
{
    DebugStore::Table table;
    if (traceTable(link, &table))
        DebugStore::write(table, received, text);
}

void serial::sUart_Debug_Write(int link, bool received, const QByteArray& frame)
{
    DebugStore::Table table;
    if (traceTable(link, &table))
        DebugStore::writeLatin1(table, received, frame);
}
