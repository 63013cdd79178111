// The USB string-descriptor decoding of monitor mode 5: the descriptor
// decoder, the read under hid_get_megatec_string with its caller's buffer,
// the language choice from descriptor 0, and the link's usbMegaData and
// reply dispatch, on descriptors made of the input. A stand-in device hands
// out whatever bytes and transfer results the input says (never more bytes
// than asked for, as libusb).
//
// Invariants (a broken one aborts):
// - An accepted descriptor is of type 3 and claims no more than arrived; its
//   text is the UTF-16LE units after the 2 header bytes up to the first zero
//   unit, and no longer than the room given. A refused one leaves no text.
// - A read asks for string descriptor `index` in the language chosen, for
//   exactly the length given, and only for lengths of 4 to 4096.
// - The caller's buffer of 255 characters and a terminator is never written
//   past (the sanitizer sees the end of it) and holds the text and a zero.
// - The language chosen is one the device listed, the locale's when listed,
//   or 0 when it lists none.
// - The link's descriptor replies are at most 255 characters with no zero
//   among them, and what its dispatch stores is finite.
// - No crash, no undefined behaviour, no leak.

#include "comm/megatecstring.h"
#include "comm/serial.h"
#include "core/globalvar.h"
#include "fuzzsupport.h"

#include <QReadLocker>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Answers every control transfer from the input.
class FuzzUsbLine : public UsbLine
{
public:
    explicit FuzzUsbLine(FuzzedDataProvider* in) : in(in) {}

    bool open(quint16, quint16) override { return in->ConsumeIntegralInRange(0, 7) != 0; }
    void close() override {}
    int write(const QByteArray& report) override { return int(report.size()); }
    int readTimeout(unsigned char*, int, int) override { return 0; }
    int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index, unsigned char* data,
                        quint16 length, unsigned int) override
    {
        ++transfers;
        lastRequestType = requestType;
        lastRequest = request;
        lastValue = value;
        lastIndex = index;
        lastLength = length;
        if (in->ConsumeIntegralInRange(0, 15) == 0)
            return -in->ConsumeIntegralInRange(1, 12); // a libusb error
        const std::vector<uint8_t> bytes = in->ConsumeBytes<uint8_t>(length);
        if (!bytes.empty())
            std::memcpy(data, bytes.data(), bytes.size());
        return int(bytes.size());
    }

    FuzzedDataProvider* in;
    int transfers = 0;
    quint8 lastRequestType = 0, lastRequest = 0;
    quint16 lastValue = 0, lastIndex = 0, lastLength = 0;
};

// Descriptor 0 as given, or a failed transfer.
class ListedLanguages : public FuzzUsbLine
{
public:
    ListedLanguages(const std::vector<uint8_t>& answer, bool fails) : FuzzUsbLine(nullptr), answer(answer), fails(fails)
    {
    }
    int controlTransfer(quint8, quint8, quint16 value, quint16, unsigned char* data, quint16 length,
                        unsigned int) override
    {
        FUZZ_CHECK(value == 0x0300);
        if (fails)
            return -9;
        const size_t n = std::min<size_t>(answer.size(), length);
        if (n > 0)
            std::memcpy(data, answer.data(), n);
        return int(n);
    }
    std::vector<uint8_t> answer;
    bool fails;
};

class FuzzDevices : public LinkDevices
{
public:
    explicit FuzzDevices(FuzzedDataProvider* in) : in(in) {}
    std::unique_ptr<SerialLine> newSerialLine() override { return nullptr; }
    std::unique_ptr<UsbLine> newUsbLine() override { return std::make_unique<FuzzUsbLine>(in); }
    FuzzedDataProvider* in;
};

void checkDecode(const std::vector<uint8_t>& bytes, int maxChars)
{
    QString text;
    const bool ok = MegatecString::decodeDescriptor(bytes.data(), int(bytes.size()), maxChars, &text);
    if (!ok) {
        FUZZ_CHECK(text.isEmpty());
        return;
    }
    FUZZ_CHECK(bytes.size() >= 2 && bytes[1] == 0x03);
    const int claimed = bytes[0];
    FUZZ_CHECK(claimed >= 2 && claimed <= int(bytes.size()));
    FUZZ_CHECK(text.size() <= maxChars);
    QString expected;
    for (int i = 2; i + 1 < claimed; i += 2) {
        const char16_t unit = char16_t(bytes[size_t(i)] | (bytes[size_t(i) + 1] << 8));
        if (unit == 0)
            break;
        expected.append(QChar(unit));
    }
    FUZZ_CHECK(text == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::appDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int part = in.ConsumeIntegralInRange(0, 4);

    if (part == 0) {
        const int maxChars = in.ConsumeIntegralInRange(0, 300);
        checkDecode(in.ConsumeRemainingBytes<uint8_t>(), maxChars);
        return 0;
    }

    if (part == 1) {
        // The read and the caller's buffer, exactly BufferChars + 1 long.
        FuzzUsbLine device(&in);
        const int index = in.ConsumeIntegralInRange(-10, 300);
        const int length = in.ConsumeIntegralInRange(0, 5000);
        local_lang = in.ConsumeIntegral<quint16>();
        std::unique_ptr<QChar[]> buffer(new QChar[MegatecString::BufferChars + 1]);
        const int r = hid_get_megatec_string(&device, index, buffer.get(), length);
        FUZZ_CHECK(r == 0 || r == -1);
        if (length < MegatecString::MinLength || length > MegatecString::MaxLength) {
            FUZZ_CHECK(r == -1 && device.transfers == 0);
            return 0;
        }
        FUZZ_CHECK(device.transfers == 1);
        FUZZ_CHECK(device.lastRequestType == 0x80 && device.lastRequest == 0x06);
        FUZZ_CHECK(device.lastValue == (0x0300 | (index & 0xff)));
        FUZZ_CHECK(device.lastIndex == local_lang && device.lastLength == length);
        if (r == 0) {
            int n = 0;
            while (n <= MegatecString::BufferChars && buffer[n] != QChar(0))
                ++n;
            FUZZ_CHECK(n <= MegatecString::BufferChars);
        }
        return 0;
    }

    if (part == 2) {
        // The language of the reads, from descriptor 0 and the locale's name.
        const bool fails = in.ConsumeIntegralInRange(0, 7) == 0;
        const QString locale = QString::fromStdString(in.ConsumeRandomLengthString(20));
        const std::vector<uint8_t> answer = in.ConsumeRemainingBytes<uint8_t>();
        ListedLanguages device(answer, fails);
        MegatecString::updateLocalLanguage(&device, locale);
        // What the device listed, read back the way a descriptor is laid out.
        QList<quint16> listed;
        const int got = std::min<int>(int(answer.size()), 255);
        if (!fails && got >= 2 && answer[1] == 0x03) {
            const int length = std::min<int>(answer[0], got);
            for (int i = 2; i + 1 < length; i += 2)
                listed << quint16(answer[size_t(i)] | (answer[size_t(i) + 1] << 8));
        }
        const quint16 wanted = MegatecString::languageForLocale(locale);
        if (listed.isEmpty())
            FUZZ_CHECK(local_lang == 0);
        else if (wanted != 0 && listed.contains(wanted))
            FUZZ_CHECK(local_lang == wanted);
        else
            FUZZ_CHECK(local_lang == listed.first());
        return 0;
    }

    // The link's descriptor transport and the dispatch of its replies.
    resetSharedState();
    serial link(std::make_unique<FuzzDevices>(&in));
    while (in.remaining_bytes() > 0) {
        const int index = in.ConsumeIntegralInRange(0, 255);
        if (part == 3) {
            const int length = in.ConsumeIntegralInRange(0, 5000);
            const QString reply = link.usbMegaData(index, length);
            FUZZ_CHECK(reply.size() <= MegatecString::BufferChars);
            FUZZ_CHECK(!reply.contains(QChar(0)));
        } else {
            const bool ok = link.MegaUsbGetDataParsing(index);
            if (ok) {
                // Only a reply that one of the three parsers takes whole.
                QReadLocker l(&SinglePhUPS.lock);
                for (const auto& c : SinglePhUPS.analog)
                    FUZZ_CHECK(std::isfinite(c.value));
            }
        }
    }
    return 0;
}
