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
    if (v.valid)
        cell.SetValue(v.number);
    else
        cell.reset();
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
            if (v.valid)
                record.analog[v.index].SetValue(v.number);
            else
                record.analog[v.index].reset();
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

// A reply of readings none of which is a number is no answer: the UPS is
// named as not answering it, as when it says nothing. A reply of texts or
// status characters answers by its shape.
bool answers(const ReplyLayout& layout, const ReplyFields& fields)
{
    bool readings = false;
    for (int i = 0; i < layout.rowCount; ++i) {
        const FieldRow& row = layout.rows[i];
        readings = readings || (row.slot != Slot::Extra && (row.conv == Conv::Number || row.conv == Conv::Integer));
    }
    if (!readings)
        return true;
    for (const FieldValue& v : fields) {
        if (v.slot != Slot::Extra && v.valid && v.text.isEmpty())
            return true;
    }
    return false;
}

// One text for a port that is not open, from every send that finds it so.
QString portCannotBeOpened()
{
    return serial::tr("the port cannot be opened (check the cable and the port in the settings)");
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
    for (int& c : answeredCycle)
        c = NotAnswered;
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
    answeredSinceStart = false;
    // Nothing the old link counted counts for this one.
    restartCount();
    // What the records hold from before is not this link's.
    forgetReplies();

    QString port;
    int mode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
        mode = Com_Set.DeviceComMode;
    }
    if (familyOf(mode) != Family::None)
        family = familyOf(mode);

    if (isSerialMode(mode))
        transportOpen = OpenCom();
    else if (isUsbMode(mode))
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
    CurveRecord::take(family);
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
        restartRecord(familyOf(mode));
        restartCount();
        answeredSinceStart = false;
    }

    if (mode != activeMode) {
        if (isSerialMode(mode)) {
            family = familyOf(mode);
            CloseUSB();
            transportOpen = OpenCom();
        } else if (isUsbMode(mode)) {
            family = familyOf(mode);
            CloseCom();
            transportOpen = OpenUSB();
        }
        if (family != Family::None)
            restartRecord(family);
        activeMode = mode;
        restartCount();
        answeredSinceStart = false;
    }

    if (sControl_Parsing(mode))
        return;

    sBattery_Manage_Judge();

    const PollPlan* plan = planOf(mode);
    const PollStep* step = plan ? &plan->steps[pollIndex >= 0 && pollIndex < plan->count ? pollIndex : 0] : nullptr;
    const bool ok = plan && runStep(*plan, pollIndex, isSerialMode(mode) ? ComTypeSerial : ComTypeHid);
    if (countStep(plan, step, ok)) {
        loseLink();
        return;
    }
    if (plan && pollIndex + 1 < plan->count) {
        ++pollIndex;
    } else {
        pollIndex = 0;
        ++cycle;
    }
    if (!plan)
        return;
    expireReplies(*plan);
    // The link is up only while the UPS says what the mains do: a UPS whose
    // mains reply stopped is lost, however much else it answers, rather
    // than watched on a mains status it gave a cycle ago.
    if (!mainsFresh(*plan) && comStateOf(plan->family) == ComOk)
        loseLink();
}

void serial::loseLink()
{
    // A port that answered and then went away is lost as a silent UPS is;
    // only one that did not open since the start cannot be opened.
    const int lost = transportOpen || answeredSinceStart ? ComLost : ComOpenFailed;
    // Lost again, and reported so: what still answers stays fresh (the
    // replies that stopped are already stale), and the status bar goes on
    // naming what is missing.
    const bool reported = comStateOf(family) == lost && reportedStateOf(family) == lost;
    if (!reported && family == Family::SinglePhase) {
        comS(lost);
        SinglePhUPSClearData();
    } else if (!reported && family == Family::ThreePhase) {
        comT(lost);
        ThreePhUPSClearData();
    }
    // The next try starts the cycle again.
    restartCount();
}

void serial::restartCount()
{
    pollIndex = 0;
    failCount = 0;
    statusFailures = 0;
    statusRepliesFailed = 0;
}

int serial::reportedStateOf(Family record) const
{
    if (record == Family::SinglePhase) {
        QReadLocker locker(&SinglePhUPS.lock);
        return SinglePhUPS.lastComState;
    }
    if (record == Family::ThreePhase) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.lastComState;
    }
    return ComNone;
}

int serial::comStateOf(Family record) const
{
    if (record == Family::SinglePhase) {
        QReadLocker locker(&SinglePhUPS.lock);
        return SinglePhUPS.comState;
    }
    if (record == Family::ThreePhase) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.comState;
    }
    return ComNone;
}

bool serial::countStep(const PollPlan* plan, const PollStep* step, bool ok)
{
    const bool carriesStatus = plan && step && ((ok ? lastAnswered : step->reply->bit) & plan->statusReplies);
    if (ok) {
        failCount = 0;
        answeredSinceStart = true;
        if (carriesStatus) {
            statusFailures = 0;
            statusRepliesFailed = 0;
        }
        return false;
    }
    ++failCount;
    if (carriesStatus) {
        ++statusFailures;
        statusRepliesFailed |= step->reply->bit;
    }
    // A silent UPS is lost after three steps, as soon as a mains reply is
    // among them; one that answers all but its mains status after three
    // mains steps.
    const bool lost = plan ? statusFailures >= FailuresUntilLost ||
                                 (failCount >= FailuresUntilLost && statusRepliesFailed == plan->statusReplies)
                           : failCount >= FailuresUntilLost;
    return lost;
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

bool serial::SendData(const QByteArray& frame, QString* why)
{
    const int nul = frame.indexOf('\0');
    sUart_Debug_Write(0, false, nul >= 0 ? frame.left(nul) : frame);
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // A line that closed itself on a hang-up between two ticks is opened
    // anew now, as one that was never there.
    if (comPort && !comPort->isOpen() && comPort->hungUp())
        CloseCom();
    if (!comPort) {
        transportOpen = OpenCom();
        if (!transportOpen) {
            storeOpenFailed();
            return fail(portCannotBeOpened());
        }
    } else if (!comPort->isOpen()) {
        // Its last open failed (one that hung up was closed above).
        CloseCom(); // the next send opens it again
        return fail(portCannotBeOpened());
    }
    comPort->discardInput();
    if (comPort->write(frame) == -1) {
        CloseCom();
        return fail(tr("writing to the port failed (check the cable)"));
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

void serial::restartRecord(Family record)
{
    // No event: the link was not lost, it is another one.
    forgetReplies();
    if (record == Family::SinglePhase) {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.restart(LinkStart::OtherLink);
    } else if (record == Family::ThreePhase) {
        g2LowBattery = 0;
        q1LowBattery = 0;
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.restart(LinkStart::OtherLink);
    }
}

void serial::storeOpenFailed()
{
    // A port that answered before and is gone now is not shown as one that
    // cannot be opened: the link is lost once the polls have failed.
    if (answeredSinceStart)
        return;
    // A link with no family yet (a mode it does not know) has no record to tell.
    if (family == Family::SinglePhase) {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOpenFailed;
    } else if (family == Family::ThreePhase) {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOpenFailed;
    }
}

// --------------------------------------------------------------- poll plan

bool serial::runStep(const PollPlan& plan, int index, int comType)
{
    const PollStep& step = plan.steps[index >= 0 && index < plan.count ? index : 0];
    askedReplies |= step.reply->bit;
    lastAnswered = 0;
    const bool ok = step.descriptor ? MegaUsbGetDataParsing(step.descriptor) : fetch(*step.reply, comType);
    if (!ok)
        return false;
    // A string descriptor may answer with another reply than the one asked
    // for: what the reply carries decides, not the step.
    Then then = step.then;
    if (lastAnswered != step.reply->bit)
        then = (lastAnswered & plan.statusReplies) ? Then::Events : Then::Nothing;
    switch (then) {
    case Then::Nothing:
        break;
    case Then::StatusEvents:
        queueStatusEvents(plan.family);
        break;
    case Then::Events:
        if (plan.family == Family::SinglePhase)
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

bool serial::fetch(const PollReply& r, int comType)
{
    return exchange(comType, r.layout, &replyBuffer) && storeReply(r, replyBuffer);
}

bool serial::GetQ1CommandData(int comType)
{
    return fetch(SinglePhaseQ1Reply, comType);
}

bool serial::ThGetQ1CommandData(int comType)
{
    return fetch(ThreePhaseQ1Reply, comType);
}

bool serial::GetFCommandData(int comType)
{
    return fetch(SinglePhaseFReply, comType);
}

bool serial::GetICommandData(bool threePhase, int comType)
{
    return fetch(threePhase ? ThreePhaseIReply : SinglePhaseIReply, comType);
}

bool serial::GetG1CommandData(int comType)
{
    return fetch(ThreePhaseG1Reply, comType);
}

bool serial::GetG2CommandData(int comType)
{
    return fetch(ThreePhaseG2Reply, comType);
}

bool serial::GetG3CommandData(int comType)
{
    return fetch(ThreePhaseG3Reply, comType);
}

bool serial::GetGFCommandData(int comType)
{
    return fetch(ThreePhaseGFReply, comType);
}

// ----------------------------------------------------------------- parsers

bool serial::storeReply(const PollReply& r, const QByteArray& bytes)
{
    ReplyFields fields;
    if (parseReply(r.layout, bytes, &fields) != ParseResult::Ok)
        return false;
    bool answered = false;
    switch (r.rule) {
    case Rule::None:
        if (r.family == Family::SinglePhase) {
            QWriteLocker locker(&SinglePhUPS.lock);
            storeFields(SinglePhUPS, fields);
        } else {
            QWriteLocker locker(&ThreePhUPS.lock);
            storeFields(ThreePhUPS, fields);
        }
        answered = answers(r.layout, fields);
        break;
    case Rule::Battery:
        answered = storeBatteryRule(fields);
        break;
    case Rule::TemperatureSign:
        answered = storeTemperatureSign(fields);
        break;
    case Rule::LowBatteryMerge:
        answered = storeLowBatteryMerge(fields);
        break;
    }
    if (answered)
        noteAnswered(r);
    return true;
}

bool serial::storeBatteryRule(const ReplyFields& fields)
{
    // Outside the record lock: the battery rule takes BatManagelock.
    const FieldValue* field = findField(fields, Slot::Extra, Extra::BatteryField);
    const float battery = sBattery_Voltage_Calculate(field ? field->field : QByteArrayView());
    const bool estimated = estimate.battFlag;
    const float capacity = float(estimate.capacityPercent);
    const float remaining = float(estimate.remainMinutes);

    QWriteLocker locker(&SinglePhUPS.lock);
    storeFields(SinglePhUPS, fields);
    if (field && !field->field.isEmpty())
        SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].SetValue(battery);
    else
        SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].reset();
    SinglePhUPS.analog[SinglePhaseAnalog::BatteryCapacity].SetValue(estimated ? capacity : 0.0f);
    SinglePhUPS.analog[SinglePhaseAnalog::BatteryRemainingTime].SetValue(estimated ? remaining : 0.0f);
    // The status bits answer, whatever the readings hold.
    return true;
}

bool serial::storeTemperatureSign(const ReplyFields& fields)
{
    const bool negative = extraText(fields, Extra::TemperatureSign) == QLatin1String("-");
    const bool estimated = estimate.battFlag;
    const float capacity = float(estimate.capacityPercent);
    const float remaining = float(estimate.remainMinutes);

    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    if (negative && ThreePhUPS.analog[ThreePhaseAnalog::Temperature].isAvailable())
        ThreePhUPS.analog[ThreePhaseAnalog::Temperature].SetValue(
            -ThreePhUPS.analog[ThreePhaseAnalog::Temperature].GetValue());
    if (estimated) {
        ThreePhUPS.analog[ThreePhaseAnalog::BatteryCapacity].SetValue(capacity);
        ThreePhUPS.analog[ThreePhaseAnalog::BatteryRemainingTime].SetValue(remaining);
    }
    return answers(ThreePhaseG1, fields);
}

bool serial::storeLowBatteryMerge(const ReplyFields& fields)
{
    // The low-battery status comes from either reply, each one's bit kept
    // until that reply comes again: G2 may be the reply that is not coming.
    if (findField(fields, Slot::Extra, Extra::G2LowBattery))
        g2LowBattery = extraState(fields, Extra::G2LowBattery);
    if (findField(fields, Slot::Extra, Extra::Q1LowBattery))
        q1LowBattery = extraState(fields, Extra::Q1LowBattery);
    const short lowBattery = (g2LowBattery == 1 || q1LowBattery == 1) ? 1 : 0;
    QWriteLocker locker(&ThreePhUPS.lock);
    storeFields(ThreePhUPS, fields);
    ThreePhUPS.status[ThreePhaseStatus::LowBattery].SetValue(lowBattery);
    return true;
}

// The parsers the link has always had by name, each one reply of the plans.
bool serial::Q1RecDataFrame(const QByteArray& reply)
{
    return storeReply(SinglePhaseQ1Reply, reply);
}

bool serial::ThQ1RecDataFrame(const QByteArray& reply)
{
    return storeReply(ThreePhaseQ1Reply, reply);
}

bool serial::FRecDataFrame(const QByteArray& reply)
{
    return storeReply(SinglePhaseFReply, reply);
}

bool serial::IRecDataFrame(const QByteArray& reply, bool threePhase)
{
    return storeReply(threePhase ? ThreePhaseIReply : SinglePhaseIReply, reply);
}

bool serial::G1RecDataFrame(const QByteArray& reply)
{
    return storeReply(ThreePhaseG1Reply, reply);
}

bool serial::G2RecDataFrame(const QByteArray& reply)
{
    return storeReply(ThreePhaseG2Reply, reply);
}

bool serial::G3RecDataFrame(const QByteArray& reply)
{
    return storeReply(ThreePhaseG3Reply, reply);
}

bool serial::GFRecDataFrame(const QByteArray& reply)
{
    return storeReply(ThreePhaseGFReply, reply);
}

void serial::SinglePhUPSClearData()
{
    forgetReplies();
    QWriteLocker locker(&SinglePhUPS.lock);
    SinglePhUPS.clearReadings();
}

void serial::ThreePhUPSClearData()
{
    g2LowBattery = 0;
    q1LowBattery = 0;
    forgetReplies();
    QWriteLocker locker(&ThreePhUPS.lock);
    ThreePhUPS.clearReadings();
}

// --------------------------------------------------------------- freshness

void serial::noteAnswered(const PollReply& reply)
{
    lastAnswered = reply.bit;
    answeredCycle[replyIndex(reply)] = cycle;
}

void serial::forgetReplies()
{
    for (int& c : answeredCycle)
        c = NotAnswered;
    askedReplies = 0;
    missingPublished = 0;
    missingNamed = 0;
}

namespace {

// The cells a reply fills. Its status values keep what they last said, for
// the next event's comparison, but are stale: unknown to the events, the
// desk decision and the views.
template <class Record> void clearCellsOf(Record& record, const ReplyLayout& layout)
{
    for (int i = 0; i < layout.rowCount; ++i) {
        const FieldRow& row = layout.rows[i];
        if (row.slot == Slot::Status)
            record.status[row.index].markStale();
        else if (row.slot == Slot::Analog)
            record.analog[row.index].reset();
        else if (row.slot == Slot::Rating)
            record.rating[row.index].reset();
        else if (row.slot == Slot::Info)
            record.info[row.index].reset();
    }
}

} // namespace

void serial::clearReply(const PollReply& reply)
{
    if (reply.family == Family::SinglePhase) {
        QWriteLocker locker(&SinglePhUPS.lock);
        clearCellsOf(SinglePhUPS, reply.layout);
        // What the battery rule derives from the reply goes with it.
        if (reply.rule == Rule::Battery) {
            SinglePhUPS.analog[SinglePhaseAnalog::BatteryVoltage].reset();
            SinglePhUPS.analog[SinglePhaseAnalog::BatteryCapacity].reset();
            SinglePhUPS.analog[SinglePhaseAnalog::BatteryRemainingTime].reset();
        }
    } else {
        QWriteLocker locker(&ThreePhUPS.lock);
        clearCellsOf(ThreePhUPS, reply.layout);
        // The battery-low status comes with G2 and with Q1: it is stale only
        // when neither of them is fresh.
        if (reply.bit == MissingReply::ThreePhaseG2 || reply.bit == MissingReply::ThreePhaseQ1) {
            const bool g2 = reply.bit == MissingReply::ThreePhaseG2;
            // Its bit leaves the merge: a low battery the reply said once
            // does not stay raised by the other reply, and the status is at
            // once what the other one says.
            (g2 ? g2LowBattery : q1LowBattery) = 0;
            const PollReply* other = replyOfBit(g2 ? MissingReply::ThreePhaseQ1 : MissingReply::ThreePhaseG2);
            const int answered = other ? answeredCycle[replyIndex(*other)] : NotAnswered;
            DigitalClass& lowBattery = ThreePhUPS.status[ThreePhaseStatus::LowBattery];
            if (answered == NotAnswered || cycle - answered > 1)
                lowBattery.markStale();
            else
                lowBattery.SetValue((g2 ? q1LowBattery : g2LowBattery) == 1 ? 1 : 0);
        }
    }
}

bool serial::isFresh(int replyIndex) const
{
    return answeredCycle[replyIndex] != NotAnswered && cycle - answeredCycle[replyIndex] <= 1;
}

bool serial::mainsFresh(const PollPlan& plan) const
{
    for (int i = 0; i < PollReplyCount; ++i) {
        if ((plan.statusReplies & PollReplies[i].bit) && isFresh(i))
            return true;
    }
    return false;
}

void serial::expireReplies(const PollPlan& plan)
{
    unsigned missing = 0;
    bool anyFresh = false;
    for (int i = 0; i < PollReplyCount; ++i) {
        const PollReply& r = PollReplies[i];
        if (!(plan.replies & r.bit))
            continue;
        if (isFresh(i)) {
            anyFresh = true;
            continue;
        }
        if (!(askedReplies & r.bit))
            continue;
        // Cleared once, as the reply goes missing: also what an earlier link
        // may have left in the record.
        if (answeredCycle[i] != NotAnswered || !(missingPublished & r.bit))
            clearReply(r);
        answeredCycle[i] = NotAnswered;
        missing |= r.bit;
    }
    missingPublished = missing;
    // A UPS that answers nothing has nothing to name: the link state says it.
    const unsigned named = anyFresh ? missing : 0u;
    if (named == missingNamed)
        return;
    missingNamed = named;
    if (plan.family == Family::SinglePhase) {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.missingReplies = named;
    } else {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.missingReplies = named;
    }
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

void serial::comS(int state)
{
    QList<AlarmInfo> batch;
    setComState(SinglePhUPS, state, &batch);
    InsertAlarmToQueue(batch);
}

void serial::comT(int state)
{
    QList<AlarmInfo> batch;
    setComState(ThreePhUPS, state, &batch);
    InsertAlarmToQueue(batch);
}

void serial::GetAndSaveSphUPSAlarm(int state)
{
    QList<AlarmInfo> batch;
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
    setComState(ThreePhUPS, state, &batch);
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        batch = StatusEvents::detectThreePhase(ThreePhUPS.status) + batch;
    }
    InsertAlarmToQueue(batch);
}

void serial::queueStatusEvents(Family record)
{
    QList<AlarmInfo> batch;
    if (record == Family::SinglePhase) {
        QWriteLocker locker(&SinglePhUPS.lock);
        batch = StatusEvents::detectSinglePhase(SinglePhUPS.status);
    } else if (record == Family::ThreePhase) {
        QWriteLocker locker(&ThreePhUPS.lock);
        batch = StatusEvents::detectThreePhase(ThreePhUPS.status);
    }
    if (!batch.isEmpty())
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
    estimate = battery->judge(family);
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
