#ifndef SERIAL_H
#define SERIAL_H

// The link thread: every 2 s it either sends one queued control command or
// runs one step of the poll plan of the monitored UPS, fills the live record,
// tracks the communication state and queues the events.
//
// The program starts and stops the thread; the members below are the link's
// own steps. Tests drive a link tick by tick through their probe
// (tests/common/linkprobe.h) instead of starting the thread.

#include "comm/linktransport.h"
#include "comm/pollplan.h"
#include "comm/replypacer.h"
#include "comm/upsprotocol.h"
#include "core/StructOrClassDefine.h"
#include "core/batteryestimate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <limits>
#include <memory>

class LinkBattery;

class serial : public QThread
{
    Q_OBJECT

public:
    explicit serial(QObject* parent = nullptr);
    explicit serial(std::unique_ptr<LinkDevices> devices, QObject* parent = nullptr);
    ~serial() override;

    // The 2 s tick.
    void threadTimer();

    // Serial transport.
    bool OpenCom();
    void CloseCom();
    // False when the frame was not written, with `why` (when given) saying
    // why as the trace tells the user.
    bool SendData(const QByteArray& frame, QString* why = nullptr);
    // The reply into `reply`, emptied when none came.
    void readData(int n, QByteArray* reply);

    // USB transports.
    bool OpenUSB();
    void CloseUSB();
    // As SendData, for one output report.
    bool usbSendData(const QByteArray& report, QString* why = nullptr);
    QByteArray usbreadData();
    // The descriptor's text, empty on any failure; `notSent` (when given) is
    // why the request did not reach the UPS, left empty when it did, whatever
    // the UPS answered: a command sent this way has no reply to judge it by.
    QString usbMegaData(int index, int length, QString* notSent = nullptr);

    // Poll steps, each true on success.
    bool GetSphUPSData(int step, int comType);
    bool GetTphUPSData(int step, int comType);
    bool usbMegaUPSData(int step);

    // Exchanges: one frame out, a reply of its exact length back to the
    // parser; each asks for one reply of the plans (comm/pollplan.h).
    bool GetQ1CommandData(int comType);
    bool ThGetQ1CommandData(int comType);
    bool GetFCommandData(int comType);
    bool GetICommandData(bool threePhase, int comType);
    bool GetG1CommandData(int comType);
    bool GetG2CommandData(int comType);
    bool GetG3CommandData(int comType);
    bool GetGFCommandData(int comType);

    // One string-descriptor exchange: the reply to descriptor `index`, parsed by its length.
    bool MegaUsbGetDataParsing(int index);

    // Parsers: store an accepted reply into the live record, each one reply
    // of the plans through storeReply().
    bool Q1RecDataFrame(const QByteArray& reply);
    bool ThQ1RecDataFrame(const QByteArray& reply);
    bool FRecDataFrame(const QByteArray& reply);
    bool IRecDataFrame(const QByteArray& reply, bool threePhase);
    bool G1RecDataFrame(const QByteArray& reply);
    bool G2RecDataFrame(const QByteArray& reply);
    bool G3RecDataFrame(const QByteArray& reply);
    bool GFRecDataFrame(const QByteArray& reply);

    void SinglePhUPSClearData();
    void ThreePhUPSClearData();

    // Communication state of a record, with its change event.
    void comS(int state);
    void comT(int state);
    // State `state` and the status-change events of a record.
    void GetAndSaveSphUPSAlarm(int state);
    void GetAndSaveTphUPSAlarm(int state);
    void InsertAlarmToQueue(QList<AlarmInfo> batch);

    // One control command from DevControl instead of a poll; true when one was taken.
    bool sControl_Parsing(int mode);
    // Control command encodings (serial line, HID report, string descriptor).
    void sControl_COM_Send(const _DEVCONTROL& command);
    void sControl_USB_Send(const _DEVCONTROL& command);
    void sControl_Mega_Send(const _DEVCONTROL& command);

    // Trace of one frame: link 0 the serial line (table uart), 1 USB (table usb).
    void sUart_Debug_Write(int link, bool received, QString text);
    // The same for a frame as its bytes went over the line (Latin-1).
    void sUart_Debug_Write(int link, bool received, const QByteArray& frame);

    // Battery estimation: the judge runs one step of the battery model on a
    // sample of the live record and stores what it learnt into BatManage
    // and db/param.ini.
    void sBattery_Manage_Init();
    void sBattery_Manage_Judge();
    float sBattery_Voltage_Calculate(QByteArrayView field);

protected:
    void run() override;

private:
    friend class LinkProbe;

    static constexpr int TickMs = 2000;
    static constexpr int FailuresUntilLost = 3;
    // The USB UPS's ids.
    static constexpr quint16 UsbVendorId = 0x0001;
    static constexpr quint16 UsbProductId = 0x0000;
    // A HID reply never takes more than this.
    static constexpr int HidReplyLimit = 128;
    static constexpr int HidFirstReadMs = 500;
    static constexpr int HidNextReadMs = 200;

    // Step `index` of `plan`, over `comType` on the serial and HID plans.
    bool runStep(const UpsProtocol::PollPlan& plan, int index, int comType);
    // One poll exchange: the reply's command out, a reply of its exact
    // length back to its store.
    bool fetch(const UpsProtocol::PollReply& reply, int comType);
    bool exchange(int comType, const UpsProtocol::ReplyLayout& layout, QByteArray* reply);
    // Parses `bytes` as `reply` and stores what it accepts into the reply's
    // record: the one generic store for a reply with no rule of its own, the
    // hook of its rule for the others. A reply of another shape is refused
    // and leaves the record as it was.
    bool storeReply(const UpsProtocol::PollReply& reply, const QByteArray& bytes);
    // The hooks of the rules, called with no lock held (the battery rule
    // takes BatManagelock); each stores the fields and says whether the
    // reply counts as answered.
    bool storeBatteryRule(const UpsProtocol::ReplyFields& fields);
    bool storeTemperatureSign(const UpsProtocol::ReplyFields& fields);
    bool storeLowBatteryMerge(const UpsProtocol::ReplyFields& fields);

    // What run() does before its event loop (battery init, transport open).
    void startLink();
    void storeOpenFailed();
    // One tick of the poll cycle: a control command or a poll step.
    void pollTick();
    // Clears the record of a family (none for Family::None) for another port
    // or mode; a record that was communicating is connecting again.
    void restartRecord(Family record);

    // Whether a reply is fresh: answered in this poll cycle or the last. The
    // readings of a reply that is not are cleared, and the record says the
    // UPS does not answer it, so that nothing shows or logs a reading that
    // stopped coming as a live one.
    void noteAnswered(const UpsProtocol::PollReply& reply);
    // After each poll step: clears what is stale and publishes what is missing.
    void expireReplies(const UpsProtocol::PollPlan& plan);
    void clearReply(const UpsProtocol::PollReply& reply);
    void forgetReplies();
    bool isFresh(int replyIndex) const;
    // Whether a reply that carries the plan's mains status is fresh: the
    // record is communicating only while one is.
    bool mainsFresh(const UpsProtocol::PollPlan& plan) const;
    // The link is lost (or the port cannot be opened): the record says so
    // and is cleared, and the cycle starts again.
    void loseLink();
    // The cycle back at its first step and no failure counted towards a
    // lost link: a new link, or a new try after a loss.
    void restartCount();
    int comStateOf(Family record) const;
    // The state the record's last communication event reported.
    int reportedStateOf(Family record) const;
    // The events of a reply's status that leaves the link state alone.
    void queueStatusEvents(Family record);
    // Counts a step for the loss of the link; true when the link is lost:
    // every reply that carries the mains status has failed, for as many
    // steps in a row as a silent UPS takes, or three times in a row whatever
    // answers. The loss then starts the count again (loseLink).
    bool countStep(const UpsProtocol::PollPlan* plan, const UpsProtocol::PollStep* step, bool ok);

    std::unique_ptr<LinkDevices> devices;
    std::unique_ptr<SerialLine> comPort;
    std::unique_ptr<UsbLine> hidDevice;
    ReplyPacer pacer;
    // Every reply is read into this one buffer, parsed and traced from it:
    // the poll then allocates nothing for its replies.
    QByteArray replyBuffer;
    std::unique_ptr<LinkBattery> battery;

    int activeMode = 0;
    QString activePortName;
    int failCount = 0;
    int pollIndex = 0;
    // The record the link fills; None before any mode is known.
    Family family = Family::None;
    bool transportOpen = false;

    // The battery model's last estimate, which the parsers store beside the readings.
    BatteryEstimate estimate;

    int g2LowBattery = 0;
    int q1LowBattery = 0;

    // Failed status steps in a row, and which status replies failed since
    // the last good one.
    int statusFailures = 0;
    unsigned statusRepliesFailed = 0;
    // The transport answered since the link was started or restarted: a port
    // that goes away after that is a lost link, not one that cannot be opened.
    bool answeredSinceStart = false;
    // Poll cycles since the start; the cycle each reply last answered in.
    int cycle = 0;
    static constexpr int NotAnswered = std::numeric_limits<int>::min();
    int answeredCycle[UpsProtocol::MaxPollReplies];
    unsigned askedReplies = 0;     // asked for since the readings were last cleared
    unsigned lastAnswered = 0;     // the reply the last step's answer was read as
    unsigned missingPublished = 0; // the replies missing, cleared once each
    unsigned missingNamed = 0;     // what the record names of them
};

#endif // SERIAL_H
