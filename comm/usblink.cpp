// The USB transports of the link: HID reports (modes 3 and 4) and string
// descriptors (mode 5).

#include "comm/megatecstring.h"
#include "comm/serial.h"
#include "core/globalvar.h"

#include <QLocale>
#include <QWriteLocker>

namespace {

// "00 80 06 03 03 51 31 00 2f ": two lower-case digits and a blank per byte.
QString hexBytes(const QByteArray& bytes)
{
    QString out;
    // Taking each byte as unsigned keeps values from 0x80 up at two digits: 0x80 gives "80 ",
    // where a signed char would widen to ffffff80.
    for (unsigned char b : bytes)
        out += QStringLiteral("%1 ").arg(uint(b), 2, 16, QLatin1Char('0'));
    return out;
}

// One text for a USB UPS that is not there, from every sender.
QString noUsbUps()
{
    return serial::tr("the USB UPS cannot be found (check the cable)");
}

} // namespace

bool serial::OpenUSB()
{
    // Any line still held is closed first, so the old handle is released before the new device
    // opens.
    CloseUSB();
    hidDevice = devices->newUsbLine();
    if (!hidDevice->open(UsbVendorId, UsbProductId)) {
        // A non-null hidDevice stands for an open line throughout these methods, so a device that
        // failed to open must not stay.
        hidDevice.reset();
        return false;
    }
    MegatecString::updateLocalLanguage(hidDevice.get(), QLocale::system().name());
    return true;
}

void serial::CloseUSB()
{
    if (!hidDevice)
        return;
    hidDevice->close();
    hidDevice.reset();
}

bool serial::usbSendData(const QByteArray& report, QString* why)
{
    sUart_Debug_Write(1, false, hexBytes(report));
    // The line opens on demand: after a failed write has closed it, the next send tries to open it
    // again.
    if (!hidDevice) {
        transportOpen = OpenUSB();
        if (!transportOpen) {
            storeOpenFailed();
            if (why)
                *why = noUsbUps();
            return false;
        }
    }
    // A short write counts as a failure too, since the UPS would hold only part of the command.
    if (hidDevice->write(report) != report.size()) {
        CloseUSB();
        if (why)
            *why = tr("writing to the USB UPS failed (check the cable)");
        return false;
    }
    return true;
}

QByteArray serial::usbreadData()
{
    QByteArray reply;
    if (hidDevice) {
        unsigned char report[8];
        int wait = HidFirstReadMs;
        while (reply.size() < HidReplyLimit) {
            const int n = hidDevice->readTimeout(report, int(sizeof report), wait);
            if (n <= 0)
                break; // time-out or error; errors leave the device open
            // The last report is clipped to the room left: with 3 bytes free, an 8-byte report
            // adds 3 and the loop ends.
            reply.append(reinterpret_cast<const char*>(report), qMin(n, HidReplyLimit - int(reply.size())));
            wait = HidNextReadMs;
        }
        // The text ends at the first zero byte; whatever follows it in the reports is dropped.
        // With no device or no answer the result is empty.
        const int nul = reply.indexOf('\0');
        if (nul >= 0)
            reply.truncate(nul);
    }
    sUart_Debug_Write(1, true, reply);
    return reply;
}

QString serial::usbMegaData(int index, int length, QString* notSent)
{
    QByteArray setup;
    // These bytes serve only the debug log; hid_get_megatec_string makes the request itself. Index
    // 3 and length 102 log as "80 06 03 03 09 04 00 66 ".
    setup.append(char(0x80)).append(char(0x06)).append(char(index & 0xff)).append(char(0x03));
    setup.append(char(0x09)).append(char(0x04)).append(char((length >> 8) & 0xff)).append(char(length & 0xff));
    sUart_Debug_Write(1, false, hexBytes(setup));
    if (notSent)
        notSent->clear();
    if (!hidDevice) {
        transportOpen = OpenUSB();
        if (!transportOpen) {
            storeOpenFailed();
            if (notSent)
                *notSent = noUsbUps();
            return QString();
        }
    }
    // QChar starts as null, so the spare last cell ends the text even when BufferChars characters
    // are filled.
    QChar buffer[MegatecString::BufferChars + 1];
    bool taken = false;
    if (hid_get_megatec_string(hidDevice.get(), index, buffer, length, &taken) != 0) {
        CloseUSB();
        // A length the read refuses never leaves the computer.
        const bool asked = length >= MegatecString::MinLength && length <= MegatecString::MaxLength;
        // A request that was taken but then failed leaves notSent empty, which lets the caller
        // tell it from one never sent.
        if (notSent && !taken)
            *notSent = asked ? tr("the USB UPS did not answer the request (check the cable)")
                             : tr("the request's length %1 is outside what the UPS can be asked (%2 to %3)")
                                   .arg(length)
                                   .arg(MegatecString::MinLength)
                                   .arg(MegatecString::MaxLength);
        return QString();
    }
    const QString reply(buffer);
    sUart_Debug_Write(1, true, reply);
    return reply;
}

bool serial::MegaUsbGetDataParsing(int index)
{
    // Latin-1 gives one byte per character, so the byte count is the reply length that picks the
    // layout. An unknown length stores nothing and returns false.
    const QByteArray reply = usbMegaData(index, 102).toLatin1();
    // A descriptor holds whichever single-phase reply the UPS put there.
    const UpsProtocol::PollReply* known = UpsProtocol::replyOfLength(Family::SinglePhase, int(reply.size()));
    return known && storeReply(*known, reply);
}
