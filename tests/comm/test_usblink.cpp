// The USB links over a FAKE USB UPS (fakeusb.h): HID reports in modes 3 and
// 4, string descriptors in mode 5.

#include "comm/megatecstring.h"
#include "comm/serial.h"
#include "comm/upsprotocol.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "replayline.h"

#include "linkhelpers.h"
#include "linkprobe.h"
#include "testsupport.h"

#include <QTest>

using namespace UpsProtocol;

namespace {

// The lengths count the closing carriage return: 47 bytes here, 22 in FReply, 39 in IReply. Mode 5
// sorts answers by these lengths, and the data rows edit them by offset (1 to 5 is the first
// reading, 46 the carriage return), so a changed field width breaks both.
const QByteArray Q1Reply = "(230.0 230.0 230.0 020 50.0 27.4 25.0 00000000\r";
const QByteArray FReply = "#220.0 005 024.0 50.0\r";
const QByteArray IReply = "#Vantrel Power   VT-3000    V2.10     \r";

std::shared_ptr<FakeUsbScript> hidUps(bool threePhase)
{
    auto s = std::make_shared<FakeUsbScript>();
    s->replies[usbReport(UsbRow::Q1)] = Q1Reply;
    s->replies[usbReport(UsbRow::I)] = IReply;
    if (!threePhase) {
        s->replies[usbReport(UsbRow::F)] = FReply;
    } else {
        s->replies[usbReport(UsbRow::G1)] = "!220 100 0030 000.0 +025  50.0 50.0 50.0\r";
        s->replies[usbReport(UsbRow::G2)] = "!00000011 00001111 00000000\r";
        s->replies[usbReport(UsbRow::G3)] =
            "!220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 220.0 030.0 030.0 030.0\r";
        s->replies[usbReport(UsbRow::GF)] =
            "!220V/380V 3P4W 050 220V/380V 3P4W 050 220V/380V 3P4W 050 220 10000VA   \r";
    }
    return s;
}

// The keys are the string descriptor indexes that mode 5 asks for: 3 where HID sends Q1, 12 for F
// and 13 for I.
std::shared_ptr<FakeUsbScript> descriptorUps()
{
    auto s = std::make_shared<FakeUsbScript>();
    s->descriptors[3] = FakeUsbScript::descriptor(QString::fromLatin1(Q1Reply));
    s->descriptors[12] = FakeUsbScript::descriptor(QString::fromLatin1(FReply));
    s->descriptors[13] = FakeUsbScript::descriptor(QString::fromLatin1(IReply));
    return s;
}

// Has to run before the link is started. The serial port name is set even for the USB modes, so
// that hidPollCycle can show that it is left unopened.
void setMode(int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.ComName = "/dev/ttyS0";
    Com_Set.DeviceComMode = mode;
}

int state(bool threePhase)
{
    if (threePhase) {
        QReadLocker l(&ThreePhUPS.lock);
        return ThreePhUPS.comState;
    }
    QReadLocker l(&SinglePhUPS.lock);
    return SinglePhUPS.comState;
}

// The constructor already runs the start step, which opens the transport, so whatever must affect
// the first open (mode, `present`) has to be set beforehand. Later changes to the script still
// reach the fake, because test and link share it. The link's thread is not running: ticks are
// direct calls, so the tests can read the UPS data between them without a lock.
struct Link
{
    explicit Link(std::shared_ptr<FakeUsbScript> usb)
        : serialScript(std::make_shared<ReplayScript>()),
          thread(std::make_unique<ReplayDevices>(serialScript, std::move(usb)))
    {
        LinkProbe::startLink(thread);
    }
    // Declared before `thread`, whose initializer uses it; members are built in declaration order.
    std::shared_ptr<ReplayScript> serialScript;
    serial thread;
};

} // namespace

// Most cases follow one pattern: script a fake UPS, start a Link on it, call threadTimer() once
// per poll step, then compare the failure count, the global UPS data and what the fake recorded.
// The language, descriptor and length cases call the descriptor functions on a fake device
// directly, with no link around them.
class TestUsbLink : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, so this has to stay first: after any other
    // test, cleanup() has assigned the value itself and the check would prove nothing.
    void languageIsUsEnglishBeforeAnyDevice();
    void init();
    void cleanup();

    void hidPollCycle_data();
    void hidPollCycle();
    void inputReportsJoin_data();
    void inputReportsJoin();
    void shortWriteClosesAndNextSendReopens();
    void readErrorKeepsTheDeviceOpen();
    void noDeviceGivesStateFour_data();
    void noDeviceGivesStateFour();
    void descriptorCycle();
    void languageId_data();
    void languageId();
    void dispatchByLength_data();
    void dispatchByLength();
    void descriptorBounds_data();
    void descriptorBounds();
    void failedDescriptorReadClosesDevice();
    void requestLengthBounds_data();
    void requestLengthBounds();
    void realLibrariesFindNoUpsHere();
};

void TestUsbLink::languageIsUsEnglishBeforeAnyDevice()
{
    QCOMPARE(local_lang, quint16(0x0409));
}

// Runs before every data row too. A failed QVERIFY here makes Qt Test skip the test function, so
// no case runs without the store its traces are read from.
void TestUsbLink::init()
{
    resetSharedState();
    QVERIFY(DebugStore::create());
}

void TestUsbLink::cleanup()
{
    DebugStore::remove();
    resetSharedState();
    // languageId leaves other values behind, 0 in its last row, and Qt Test runs cleanup() after a
    // failed check as well, so the next test still starts from this one.
    local_lang = 0x0409; // as the program starts
}

void TestUsbLink::hidPollCycle_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("single-phase HID") << 3 << QList<int>{UsbRow::Q1, UsbRow::F,  UsbRow::I,
                                                         UsbRow::Q1, UsbRow::Q1, UsbRow::Q1};
    QTest::newRow("three-phase HID") << 4 << QList<int>{UsbRow::G1, UsbRow::G2, UsbRow::Q1,
                                                        UsbRow::G3, UsbRow::GF, UsbRow::I};
}

void TestUsbLink::hidPollCycle()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, rows);
    const bool threePhase = mode == ModeThreePhaseHid;

    setMode(mode);
    auto usb = hidUps(threePhase);
    Link link(usb);
    QVERIFY(LinkProbe::transportOpen(link.thread));
    QCOMPARE(usb->vendor, quint16(0x0001));
    QCOMPARE(usb->product, quint16(0x0000));
    for (int i = 0; i < rows.size(); ++i)
        link.thread.threadTimer();

    QList<QByteArray> expected;
    for (int row : rows)
        expected << usbReport(row);
    // Comparing the whole list also catches an extra, repeated or reordered request.
    QCOMPARE(usb->written, expected);
    QCOMPARE(LinkProbe::failCount(link.thread), 0);
    QCOMPARE(state(threePhase), int(ComOk));
    QVERIFY(link.serialScript->opened.isEmpty()); // no serial port in a USB mode
    if (threePhase) {
        QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].GetValue(), 220.0f);
        QCOMPARE(ThreePhUPS.rating[ThreePhaseRating::RectifierVoltage].GetValue(), QString("220V/380V 3P4W"));
    } else {
        QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), 230.0f);
        QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].GetValue(), 220.0f);
        // The padding is part of the value: the model field is ten characters wide and is stored
        // untrimmed.
        QCOMPARE(SinglePhUPS.info[IdentitySlot::Model].GetValue(), QString("VT-3000   "));
    }

    // Reports are traced in hexadecimal, replies as text; nothing goes to uart.
    QStringList sent, received;
    // Whatever is not a "Send" row counts as received, so the size check below covers the sent
    // reports alone.
    for (const DebugStore::Row& r : DebugStore::read("usb"))
        (r.type == "Send" ? sent : received) << r.text;
    QCOMPARE(sent.size(), rows.size());
    // The bytes 51 31 are the ASCII letters Q1. The trailing blank belongs to the traced text.
    QVERIFY(sent.contains("00 80 06 03 03 51 31 00 2f "));
    QVERIFY(received.contains(QString::fromLatin1(Q1Reply)));
    QVERIFY(DebugStore::read("uart").isEmpty());
}

void TestUsbLink::inputReportsJoin_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("inputVoltage");

    QTest::newRow("47 bytes in six reports") << Q1Reply << false << true << 230.0f;
    // The explicit size 5 keeps the leading NUL; without it the literal would be taken as an empty
    // string.
    QTest::newRow("NUL after the reply ends it") << Q1Reply + QByteArray("\0junk", 5) << false << true << 230.0f;
    // Offset 20 lies inside the "020" field, so 20 bytes are left instead of 47 and the reply is
    // refused.
    QTest::newRow("NUL inside the reply cuts it short")
        << QByteArray(Q1Reply).replace(20, 1, QByteArray(1, '\0')) << false << false << 0.0f;
    // The digit goes in ahead of the carriage return, so start and end still look right and only
    // the length, 48, is wrong.
    QTest::newRow("one byte long") << QByteArray(Q1Reply).insert(46, '0') << false << false << 0.0f;
    QTest::newRow("no reply") << QByteArray() << false << false << 0.0f;
    QTest::newRow("a device that never stops") << QByteArray() << true << false << 0.0f;
    // "2.3e2" is as wide as "230.0", so the reply keeps its 47 bytes and is accepted, but the
    // field does not count as a number and the reading stays 0.
    QTest::newRow("exponent in a reading") << QByteArray(Q1Reply).replace(1, 5, "2.3e2") << false << true << 0.0f;
}

void TestUsbLink::inputReportsJoin()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, endless);
    QFETCH(bool, accepted);
    QFETCH(float, inputVoltage);

    setMode(3);
    auto usb = hidUps(false);
    // Replaces only the Q1 answer. Q1 is the first step of the plan, so a single tick is enough to
    // meet it.
    usb->replies[usbReport(UsbRow::Q1)] = reply;
    usb->endlessReports = endless;
    Link link(usb);
    link.thread.threadTimer();
    QCOMPARE(LinkProbe::failCount(link.thread), accepted ? 0 : 1);
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), inputVoltage);
    // With reports that never end, only the limit stops the read. A second, direct read shows that
    // it stops at exactly that many bytes.
    if (endless) {
        const QByteArray got = link.thread.usbreadData();
        QCOMPARE(got.size(), LinkProbe::HidReplyLimit);
    }
}

// A failed write costs the device, and the poll still moves on: the second tick sends F, not Q1
// again, which is why the rated voltage is what proves the recovery. One good reply brings the
// failure count from 1 back to 0.
void TestUsbLink::shortWriteClosesAndNextSendReopens()
{
    setMode(3);
    auto usb = hidUps(false);
    Link link(usb);
    QCOMPARE(usb->opens, 1);
    usb->shortWrite = true;
    link.thread.threadTimer();
    QCOMPARE(LinkProbe::failCount(link.thread), 1);
    QCOMPARE(usb->closes, 1);
    QVERIFY(!LinkProbe::hidDevice(link.thread));

    usb->shortWrite = false;
    link.thread.threadTimer(); // F: the send opens the device again
    QCOMPARE(usb->opens, 2);
    QCOMPARE(LinkProbe::failCount(link.thread), 0);
    QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].GetValue(), 220.0f);
}

// Unlike a short write, a failed HID read only counts as a failure; the device is neither closed
// nor dropped.
void TestUsbLink::readErrorKeepsTheDeviceOpen()
{
    setMode(3);
    auto usb = hidUps(false);
    Link link(usb);
    usb->readError = true;
    link.thread.threadTimer();
    QCOMPARE(LinkProbe::failCount(link.thread), 1);
    QCOMPARE(usb->closes, 0);
    QVERIFY(LinkProbe::hidDevice(link.thread));
}

void TestUsbLink::noDeviceGivesStateFour_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("single-phase HID") << 3;
    QTest::newRow("three-phase HID") << 4;
    QTest::newRow("string descriptors") << 5;
}

void TestUsbLink::noDeviceGivesStateFour()
{
    QFETCH(int, mode);
    setMode(mode);
    auto usb = hidUps(mode == ModeThreePhaseHid);
    // Must come before the Link, whose constructor makes the first attempt to open.
    usb->present = false;
    Link link(usb);
    QVERIFY(!LinkProbe::transportOpen(link.thread));
    QCOMPARE(state(mode == ModeThreePhaseHid), int(ComOpenFailed));
    link.thread.threadTimer();
    link.thread.threadTimer();
    // The failed start and two failed ticks raise no event. The third tick raises exactly one, so
    // a brief absence goes unreported.
    QCOMPARE(takeEvents(), QList<int>{});
    link.thread.threadTimer();
    QCOMPARE(takeEvents(), QList<int>{EventCode::OpenFailed});
    QVERIFY(usb->written.isEmpty());
    QVERIFY(usb->stringReads().isEmpty());
}

// Mode 5 follows the single-phase order with descriptor indexes: 3, 12 and 13 once, then 3 on each
// tick. The request value holds the descriptor type 3 in its high byte and the index in its low
// byte, so index 12 is asked for as 0x030c.
void TestUsbLink::descriptorCycle()
{
    setMode(5);
    auto usb = descriptorUps();
    Link link(usb);
    for (int i = 0; i < 6; ++i)
        link.thread.threadTimer();

    QList<int> indexes;
    for (const FakeUsbScript::Transfer& t : usb->stringReads()) {
        indexes << (t.value & 0xff);
        QCOMPARE(t.requestType, quint8(0x80));
        QCOMPARE(t.request, quint8(0x06));
        QCOMPARE(t.value & 0xff00, 0x0300);
        QCOMPARE(t.index, local_lang);
        // 102 bytes are a 2-byte header and up to 50 UTF-16 units; the longest answer, 47
        // characters, takes 96.
        QCOMPARE(t.length, quint16(102));
        QCOMPARE(t.timeout, 1000u);
    }
    QCOMPARE(indexes, (QList<int>{3, 12, 13, 3, 3, 3}));
    QCOMPARE(state(false), int(ComOk));
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), 230.0f);
    QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].GetValue(), 220.0f);
    QCOMPARE(SinglePhUPS.info[IdentitySlot::Manufacturer].GetValue(), QString("Vantrel Power  "));

    QStringList sent;
    for (const DebugStore::Row& r : DebugStore::read("usb"))
        if (r.type == "Send")
            sent << r.text;
    // The trace writes value and language low byte first (03 03, then 09 04 for 0x0409) but the
    // length high byte first: 00 66 is 102.
    QVERIFY(sent.contains("80 06 03 03 09 04 00 66 "));
    QVERIFY(sent.contains("80 06 0c 03 09 04 00 66 "));
}

// A listed language that matches the locale wins; otherwise the first listed one is taken, even
// when US English stands further down, as in the "C" row. An empty list gives 0, not the starting
// value.
void TestUsbLink::languageId_data()
{
    QTest::addColumn<QList<quint16>>("listed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint16>("chosen");

    QTest::newRow("locale's language listed") << QList<quint16>{0x0409, 0x0407} << "de_DE" << quint16(0x0407);
    QTest::newRow("with an encoding suffix") << QList<quint16>{0x0409, 0x0804} << "zh_CN.UTF-8" << quint16(0x0804);
    QTest::newRow("locale's language not listed") << QList<quint16>{0x0411} << "en_US" << quint16(0x0411);
    QTest::newRow("C locale takes the first listed") << QList<quint16>{0x0407, 0x0409} << "C" << quint16(0x0407);
    QTest::newRow("nothing listed") << QList<quint16>{} << "en_US" << quint16(0);
}

void TestUsbLink::languageId()
{
    QFETCH(QList<quint16>, listed);
    QFETCH(QString, locale);
    QFETCH(quint16, chosen);

    auto usb = descriptorUps();
    usb->languages = listed;
    FakeUsbUps device(usb);
    QVERIFY(device.open(0x0001, 0x0000));
    MegatecString::updateLocalLanguage(&device, locale);
    QCOMPARE(local_lang, chosen);

    // The descriptor reads then ask in that language.
    QString text;
    // The fake returns the same text whatever the language, so only the index field of the last
    // transfer shows which one was asked for.
    QVERIFY(get_megatec_string(&device, 3, 102, &text));
    QCOMPARE(usb->transfers.last().index, chosen);
    QCOMPARE(text, QString::fromLatin1(Q1Reply));
}

// All rows answer the same request, index 3, so what gets stored depends on the answer's length
// and lead character, not on what was asked. The replacement fields are five characters wide to
// keep the length: an unusable number leaves its reading at 0 but the answer is still accepted.
void TestUsbLink::dispatchByLength_data()
{
    QTest::addColumn<QByteArray>("answer"); // to the request for descriptor 3
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("inputVoltage");
    QTest::addColumn<float>("ratedVoltage");
    QTest::addColumn<QString>("maker");

    QTest::newRow("47 characters: readings") << Q1Reply << true << 230.0f << 0.0f << "";
    QTest::newRow("39 characters: identity") << IReply << true << 0.0f << 0.0f << "Vantrel Power  ";
    QTest::newRow("22 characters: ratings") << FReply << true << 0.0f << 220.0f << "";
    QTest::newRow("other length") << QByteArray("(230.0 230.0") << false << 0.0f << 0.0f << "";
    QTest::newRow("47 characters, wrong lead") << QByteArray(Q1Reply).replace(0, 1, "#") << false << 0.0f << 0.0f << "";
    QTest::newRow("47 characters, nan reading")
        << QByteArray(Q1Reply).replace(1, 5, "  nan") << true << 0.0f << 0.0f << "";
    QTest::newRow("22 characters, exponent in a rating")
        << QByteArray(FReply).replace(1, 5, "2.2e2") << true << 0.0f << 0.0f << "";
}

void TestUsbLink::dispatchByLength()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(float, inputVoltage);
    QFETCH(float, ratedVoltage);
    QFETCH(QString, maker);

    setMode(5);
    auto usb = descriptorUps();
    usb->descriptors[3] = FakeUsbScript::descriptor(QString::fromLatin1(answer));
    Link link(usb);
    link.thread.threadTimer();
    QCOMPARE(LinkProbe::failCount(link.thread), accepted ? 0 : 1);
    QCOMPARE(SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].GetValue(), inputVoltage);
    QCOMPARE(SinglePhUPS.rating[SinglePhaseRating::RatedVoltage].GetValue(), ratedVoltage);
    QCOMPARE(SinglePhUPS.info[IdentitySlot::Manufacturer].GetValue(), maker);
    // A good answer counts as the Q1 step; the link is communicating once
    // a reply with the status is in.
    QCOMPARE(state(false), accepted && answer.size() == 47 ? int(ComOk) : int(ComConnecting));
}

void TestUsbLink::descriptorBounds_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    // Three characters make 8 bytes: the length byte (8), the type byte (3) and three 2-byte
    // units. The rows below damage one of these at a time; 40, for instance, claims more than the
    // 8 bytes present.
    const QByteArray good = FakeUsbScript::descriptor("ABC");
    QTest::newRow("plain") << good << true << "ABC";
    QTest::newRow("bytes past the length byte are ignored") << good + QByteArray("D\0E\0", 4) << true << "ABC";
    QTest::newRow("text ends at a zero unit")
        << FakeUsbScript::descriptor(QString("AB") + QChar(0) + "C") << true << "AB";
    QTest::newRow("length byte beyond the data")
        << QByteArray(good).replace(0, 1, QByteArray(1, char(40))) << false << "";
    QTest::newRow("not a string descriptor") << QByteArray(good).replace(1, 1, QByteArray(1, char(2))) << false << "";
    QTest::newRow("length byte below 2") << QByteArray(good).replace(0, 1, QByteArray(1, char(1))) << false << "";
    QTest::newRow("one byte only") << QByteArray(1, char(8)) << false << "";
    // Seven bytes are the header, "A", "B" and half of "C". The literal is split after \x03
    // because a hex escape takes every hex digit that follows, and "A" is one.
    QTest::newRow("odd length ignores the half unit") << QByteArray("\x07\x03"
                                                                    "A\0B\0C",
                                                                    7)
                                                      << true << "AB";
}

// Checks the decoder alone first, then the same bytes through a device read. A refused descriptor
// must leave the text empty and turn into -1 from the read.
void TestUsbLink::descriptorBounds()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, text);

    QString got;
    QCOMPARE(MegatecString::decodeDescriptor(reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()),
                                             MegatecString::BufferChars, &got),
             ok);
    QCOMPARE(got, text);

    // The same bytes from a device, through the whole read.
    auto usb = descriptorUps();
    usb->descriptors[3] = data;
    FakeUsbUps device(usb);
    QVERIFY(device.open(0x0001, 0x0000));
    // One unit more than the decoder's limit, for the zero that ends the text when it is turned
    // into a QString.
    QChar buffer[MegatecString::BufferChars + 1];
    QCOMPARE(hid_get_megatec_string(&device, 3, buffer, 102), ok ? 0 : -1);
    if (ok)
        QCOMPARE(QString(buffer), text);
}

// In contrast to a HID read error, a failed descriptor read closes the device. The next tick goes
// on to index 12 and opens it again by itself.
void TestUsbLink::failedDescriptorReadClosesDevice()
{
    setMode(5);
    auto usb = descriptorUps();
    usb->descriptors.remove(3); // the device stalls the request
    Link link(usb);
    link.thread.threadTimer();
    QCOMPARE(LinkProbe::failCount(link.thread), 1);
    QCOMPARE(usb->closes, 1);
    QVERIFY(!LinkProbe::hidDevice(link.thread));

    usb->descriptors[12] = FakeUsbScript::descriptor(QString::fromLatin1(FReply));
    link.thread.threadTimer(); // the next read opens it again
    QCOMPARE(usb->opens, 2);
    QCOMPARE(LinkProbe::failCount(link.thread), 0);
}

// Both limits are inclusive. Four bytes are the least that can carry a character, a 2-byte header
// and one unit. The negative row matters because the request's length field is 16 bits unsigned,
// where -6 would become 65530.
void TestUsbLink::requestLengthBounds_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("sent");

    QTest::newRow("3 is too short") << 3 << false;
    QTest::newRow("4") << 4 << true;
    QTest::newRow("4096") << 4096 << true;
    QTest::newRow("4097 is too long") << 4097 << false;
    QTest::newRow("negative") << -6 << false;
}

void TestUsbLink::requestLengthBounds()
{
    QFETCH(int, length);
    QFETCH(bool, sent);
    auto usb = descriptorUps();
    FakeUsbUps device(usb);
    QVERIFY(device.open(0x0001, 0x0000));
    QString text;
    // The result is left unchecked on purpose: the point is whether a transfer went out at all.
    get_megatec_string(&device, 3, length, &text);
    QCOMPARE(usb->stringReads().size(), sent ? 1 : 0);
}

// The program's own HID and libusb calls: there is no USB UPS on a test machine.
void TestUsbLink::realLibrariesFindNoUpsHere()
{
    setMode(3);
    // Built without the Link helper, which would put the fakes in place of the real devices.
    serial link;
    LinkProbe::startLink(link);
    QVERIFY(!LinkProbe::transportOpen(link));
    QVERIFY(!LinkProbe::hidDevice(link));
    QCOMPARE(state(false), int(ComOpenFailed));
    link.threadTimer();
    // The failed open at the start is not counted; only the tick is.
    QCOMPARE(LinkProbe::failCount(link), 1);
}

QTEST_GUILESS_MAIN(TestUsbLink)
#include "test_usblink.moc"
