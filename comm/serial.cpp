#include "comm/serial.h"

#include "comm/statusevents.h"
#include "core/api.h"
#include "core/debugstore.h"
#include "core/globalvar.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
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
    : QThread(parent), devices(std::move(linkDevices))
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
    buildFrames();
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

void serial::buildFrames()
{
    cmdQ1 = serialFrame("Q1");
    cmdF = serialFrame("F");
    cmdI = serialFrame("I");
    cmdG1 = serialFrame("G1");
    cmdG2 = serialFrame("G2");
    cmdG3 = serialFrame("G3");
    cmdGF = serialFrame("GF");
}

void serial::threadTimer()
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

    bool ok = false;
    switch (mode) {
    case ModeSinglePhaseSerial:
        ok = GetSphUPSData(pollIndex, ComTypeSerial);
        break;
    case ModeThreePhaseSerial:
        ok = GetTphUPSData(pollIndex, ComTypeSerial);
        break;
    case ModeSinglePhaseHid:
        ok = GetSphUPSData(pollIndex, ComTypeHid);
        break;
    case ModeThreePhaseHid:
        ok = GetTphUPSData(pollIndex, ComTypeHid);
        break;
    case ModeSinglePhaseString:
        ok = usbMegaUPSData(pollIndex);
        break;
    default:
        break;
    }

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
    pollIndex = pollIndex == 5 ? 0 : pollIndex + 1;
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
    replyTimings.clear();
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
    sUart_Debug_Write(0, false, QString::fromLatin1(nul >= 0 ? frame.left(nul) : frame));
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

QByteArray serial::readData(int n)
{
    if (comPort && comPort->isOpen()) {
        QElapsedTimer sent;
        sent.start();
        const QDeadlineTimer deadline((ReplyChecks - 1) * ReplyCheckMs);
        ReplyTiming& timing = replyTimings[n];
        // True when the count was in at the look the learnt pace chose: the
        // reply kept that pace, and there is nothing new to learn from it.
        bool atPace = false;
        if (timing.wholeMs >= 0 && timing.looks < ReplyLooksBeforeFollow) {
            // Followed as it comes, a reply costs a wake when it begins, one
            // when its rest is in and the quiet look; a UPS that keeps its
            // pace needs a look when the reply should be in, and the quiet
            // look after it.
            ++timing.looks;
            const qint64 lookMs = timing.wholeMs + timing.wholeMs / 8 + ReplyMarginMs;
            comPort->pause(int(qMin(lookMs, deadline.remainingTime())));
            atPace = comPort->bytesAvailable() >= n;
        }
        // When the reply will have been all in, judged from the moment its
        // first bytes were seen: at once if they came together, after the
        // rest's line time if they trickle in.
        qint64 wholeMs = -1;
        bool paused = false;
        for (int check = 1; check <= ReplyChecks && comPort->isOpen(); ++check) {
            qint64 seen = comPort->bytesAvailable();
            if (seen > 0 && wholeMs < 0 && !atPace)
                wholeMs = sent.elapsed() + lineMs(qMax<qint64>(0, n - seen));
            if (seen == n) {
                // A reply is judged on all of it: its last byte may have come
                // just before this look and a byte more be on its way, however
                // late the look. What is in at the end of the quiet time is
                // the reply, a longer one to be refused if more came.
                comPort->pause(ReplyQuietMs);
                seen = comPort->bytesAvailable();
            }
            if (seen >= n) {
                const QByteArray reply = comPort->read(ReplyLimit);
                sUart_Debug_Write(0, true, QString::fromLatin1(reply));
                if (reply.size() == n && wholeMs >= 0) {
                    // Followed as it came: the pace to expect from now on.
                    timing.wholeMs = wholeMs;
                    timing.looks = 0;
                }
                return reply;
            }
            const qint64 left = deadline.remainingTime();
            if (check == ReplyChecks || left <= 0)
                break;
            if (seen == 0) {
                comPort->waitForBytes(1, int(left));
            } else if (!paused) {
                // The reply has begun. At 2400 baud its rest takes a few
                // milliseconds a byte: waking for each piece of it as it comes
                // is what made the link thread the busiest of the program.
                // Its rest is waited out in one.
                comPort->pause(int(qMin(lineMs(n - seen), left)));
                paused = true;
            } else {
                // Not at line speed after all (the UPS paused mid-reply):
                // wait for the count as it comes.
                comPort->waitForBytes(n, int(left));
            }
        }
        if (comPort->isOpen())
            comPort->read(ReplyLimit);
    }
    sUart_Debug_Write(0, true, QString());
    return QByteArray();
}

qint64 serial::lineMs(qint64 bytes)
{
    return (bytes * SerialLine::ByteMicros + 999) / 1000;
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

// ------------------------------------------------------------- poll steps

bool serial::GetSphUPSData(int step, int comType)
{
    switch (step) {
    case 1:
        if (!GetFCommandData(comType))
            return false;
        comS(ComOk);
        return true;
    case 2:
        if (!GetICommandData(false, comType))
            return false;
        comS(ComOk);
        return true;
    default:
        if (!GetQ1CommandData(comType))
            return false;
        GetAndSaveSphUPSAlarm(ComOk);
        return true;
    }
}

bool serial::GetTphUPSData(int step, int comType)
{
    switch (step) {
    case 0:
        if (!GetG1CommandData(comType))
            return false;
        comT(ComOk);
        return true;
    case 1:
        if (!GetG2CommandData(comType))
            return false;
        GetAndSaveTphUPSAlarm(ComOk);
        return true;
    case 2:
        return ThGetQ1CommandData(comType);
    case 3:
        if (!GetG3CommandData(comType))
            return false;
        comT(ComOk);
        return true;
    case 4:
        if (!GetGFCommandData(comType))
            return false;
        comT(ComOk);
        return true;
    default:
        if (!GetICommandData(true, comType))
            return false;
        comT(ComOk);
        return true;
    }
}

// --------------------------------------------------------------- exchanges

bool serial::exchange(int comType, const QByteArray& frame, int usbRow, const ReplyLayout& layout, QByteArray* reply)
{
    if (comType == ComTypeSerial) {
        if (!SendData(frame))
            return false;
        *reply = readData(layout.length);
    } else if (comType == ComTypeHid) {
        if (!usbSendData(usbReport(usbRow)))
            return false;
        *reply = usbreadData();
    } else {
        return false;
    }
    return reply->size() == layout.length;
}

bool serial::GetQ1CommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdQ1, UsbRow::Q1, SinglePhaseQ1, &reply) && Q1RecDataFrame(reply);
}

bool serial::ThGetQ1CommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdQ1, UsbRow::Q1, ThreePhaseQ1, &reply) && ThQ1RecDataFrame(reply);
}

bool serial::GetFCommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdF, UsbRow::F, SinglePhaseF, &reply) && FRecDataFrame(reply);
}

bool serial::GetICommandData(bool threePhase, int comType)
{
    QByteArray reply;
    return exchange(comType, cmdI, UsbRow::I, IdentityI, &reply) && IRecDataFrame(reply, threePhase);
}

bool serial::GetG1CommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdG1, UsbRow::G1, ThreePhaseG1, &reply) && G1RecDataFrame(reply);
}

bool serial::GetG2CommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdG2, UsbRow::G2, ThreePhaseG2, &reply) && G2RecDataFrame(reply);
}

bool serial::GetG3CommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdG3, UsbRow::G3, ThreePhaseG3, &reply) && G3RecDataFrame(reply);
}

bool serial::GetGFCommandData(int comType)
{
    QByteArray reply;
    return exchange(comType, cmdGF, UsbRow::GF, ThreePhaseGF, &reply) && GFRecDataFrame(reply);
}

// ----------------------------------------------------------------- parsers

bool serial::Q1RecDataFrame(const QByteArray& reply)
{
    ReplyFields fields;
    if (parseReply(SinglePhaseQ1, reply, &fields) != ParseResult::Ok)
        return false;
    // Outside the record lock: the battery rule takes BatManagelock.
    const float battery = sBattery_Voltage_Calculate(extraText(fields, Extra::BatteryField).toLatin1());
    const bool estimated = battFlag;
    const float capacity = float(capacityPercent);
    const float remaining = float(remainMinutes);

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
    const bool estimated = battFlag;
    const float capacity = float(capacityPercent);
    const float remaining = float(remainMinutes);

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

// ------------------------------------------------------------------- trace

void serial::sUart_Debug_Write(int link, bool received, QString text)
{
    if (link == 0)
        DebugStore::write(QStringLiteral("uart"), received, text);
    else if (link == 1)
        DebugStore::write(QStringLiteral("usb"), received, text);
}
