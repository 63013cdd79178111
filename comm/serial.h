#ifndef SERIAL_H
#define SERIAL_H

// The link thread: every 2 s it either sends one queued control command or
// runs one step of the six-step poll cycle of the monitored UPS, fills the
// live record, tracks the communication state and queues the events.
//
// threadTimer() is the tick; it is public and synchronous so that a test can
// drive the link without starting the thread. The thread is built on the
// system's devices or on devices a test chooses.

#include "battery/batterymodel.h"
#include "comm/linktransport.h"
#include "comm/upsprotocol.h"
#include "core/StructOrClassDefine.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QThread>

#include <memory>

class serial : public QThread
{
    Q_OBJECT

public:
    static constexpr int TickMs = 2000;
    static constexpr int FailuresUntilLost = 3;
    // A reply is read in at most this many checks, within the time that
    // checks 50 ms apart take (550 ms).
    static constexpr int ReplyChecks = 12;
    static constexpr int ReplyCheckMs = 50;
    // Never more than this is taken from the line as one reply.
    static constexpr int ReplyLimit = 512;
    // Once the expected count is in, the line must stay quiet this long (three
    // character times at 2400 baud 8N1, 4.17 ms each) for the reply to be
    // whole: a byte more in that time makes it a longer reply. The count seen
    // at one look says nothing of when its last byte came, so the line is
    // looked at once more at the end of the quiet time; only a count that
    // held over it is a whole reply. A reply that has begun is looked at
    // again once its rest can have crossed the line, with one wake instead
    // of one for every piece of it.
    static constexpr int ReplyQuietMs = 12;
    // A UPS answers each command about as fast as it did the last time. Once
    // a reply of a length has been followed as it came, the next ones of that
    // length are not waited for byte by byte: the thread sleeps until the
    // reply should be in, with time to spare for a UPS a little slower than
    // before (this much, and an eighth of the time the reply took), and looks
    // (then once more at the end of the quiet time). A reply not in at that
    // look is followed as it comes and its timing learnt anew; so is one in
    // every ReplyLooksBeforeFollow, so that a UPS that got faster is seen to.
    static constexpr int ReplyMarginMs = 12;
    static constexpr int ReplyLooksBeforeFollow = 64;

    explicit serial(QObject* parent = nullptr);
    explicit serial(std::unique_ptr<LinkDevices> devices, QObject* parent = nullptr);
    ~serial() override;

    // The 2 s tick.
    void threadTimer();
    // What run() does before its event loop (battery init, frames, transport
    // open); public so that a test can drive the link without the thread.
    void startLink();

    // Serial transport.
    bool OpenCom();
    void CloseCom();
    bool SendData(const QByteArray& frame);
    QByteArray readData(int n);

    // USB transports.
    bool OpenUSB();
    void CloseUSB();
    bool usbSendData(const QByteArray& report);
    QByteArray usbreadData();
    QString usbMegaData(int index, int length);

    // Poll steps, each true on success.
    bool GetSphUPSData(int step, int comType);
    bool GetTphUPSData(int step, int comType);
    bool usbMegaUPSData(int step);

    // Exchanges: one frame out, a reply of its exact length back to the parser.
    bool GetQ1CommandData(int comType);
    bool ThGetQ1CommandData(int comType);
    bool GetFCommandData(int comType);
    bool GetICommandData(bool threePhase, int comType);
    bool GetG1CommandData(int comType);
    bool GetG2CommandData(int comType);
    bool GetG3CommandData(int comType);
    bool GetGFCommandData(int comType);

    // Parsers: store an accepted reply into the live record.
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

    // Trace of one frame: link 0 the serial line (table uart), 1 USB (table usb).
    void sUart_Debug_Write(int link, bool received, QString text);

    // Battery estimation (battery/battery.cpp). The judge runs one step of
    // the battery model on a sample of the live record and stores what it
    // learnt into BatManage and db/param.ini.
    void sBattery_Manage_Init();
    void sBattery_Manage_Judge();
    float sBattery_Voltage_Calculate(const QByteArray& field);

    // The USB UPS's ids.
    static constexpr quint16 UsbVendorId = 0x0001;
    static constexpr quint16 UsbProductId = 0x0000;
    // A HID reply never takes more than this.
    static constexpr int HidReplyLimit = 128;
    static constexpr int HidFirstReadMs = 500;
    static constexpr int HidNextReadMs = 200;

    // One mode-5 exchange: the reply to descriptor `index`, parsed by its length.
    bool MegaUsbGetDataParsing(int index);

    // Control command encodings (serial line, HID report, string descriptor).
    void sControl_COM_Send(const _DEVCONTROL& command);
    void sControl_USB_Send(const _DEVCONTROL& command);
    void sControl_Mega_Send(const _DEVCONTROL& command);

    std::unique_ptr<SerialLine> comPort;
    // What was learnt of the UPS's replies, by reply length.
    struct ReplyTiming
    {
        qint64 wholeMs = -1; // how long after the command the reply was all in; -1 not known
        int looks = 0;       // replies judged on one look since it was learnt
    };
    QHash<int, ReplyTiming> replyTimings;
    std::unique_ptr<UsbLine> hidDevice;
    int activeMode = 0;
    QByteArray cmdQ1, cmdF, cmdI, cmdG1, cmdG2, cmdG3, cmdGF;
    QString activePortName;
    int failCount = 0;
    int pollIndex = 0;
    // 1 single-phase record, 2 three-phase record, 0 before any mode is known.
    int phase = 0;
    int& phaseKind = phase;

    int chargeStatus = 0;
    int onBattery = 0;
    float battCurrent = 0;
    unsigned int remainMinutes = 0;
    int capacityPercent = 0;
    int battVolt10 = 0;
    bool battFlag = false;
    // The battery model's running state (battery/batterymodel.h).
    Battery::BatteryModel battModel;
    // Keeps a step's estimate in the members above.
    void takeBatteryEstimate(const Battery::Estimate& e);

    int g2LowBattery = 0;
    int q1LowBattery = 0;
    bool transportOpen = false;
    // The replies that carry a record's readings, stored since the record was
    // last cleared (or the link started): single-phase Q1, three-phase G1 and
    // G3. Until they are in, a good reply does not make the link count as
    // communicating, so that nothing logs, reports or shows the cleared
    // readings as what the UPS measures.
    bool q1Stored = false;
    bool g1Stored = false;
    bool g3Stored = false;
    bool readingsStored(int record) const { return record == 1 ? q1Stored : g1Stored && g3Stored; }

protected:
    void run() override;

private:
    void buildFrames();
    bool exchange(int comType, const QByteArray& frame, int usbRow, const UpsProtocol::ReplyLayout& layout,
                  QByteArray* reply);
    void storeOpenFailed();
    // Clears the record of a family (1 single, 2 three) for another port or
    // mode; a record that was communicating is connecting again.
    void restartRecord(int record);
    // The time `bytes` characters take on the line, rounded up to whole ms.
    static qint64 lineMs(qint64 bytes);

    std::unique_ptr<LinkDevices> devices;
};

#endif // SERIAL_H
