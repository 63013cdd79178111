#ifndef FAKEUSB_H
#define FAKEUSB_H

// A FAKE USB UPS for the tests: no USB UPS can exist on the test machine, so
// this stands in at the HID-library and libusb boundary (UsbLine). It answers
// output reports from a table, hands the reply back as 8-byte input reports,
// and answers string-descriptor control transfers from another table. The
// program itself always runs the real libraries.

#include "comm/linktransport.h"

#include <QHash>
#include <QList>

#include <cstring>
#include <memory>

struct FakeUsbScript
{
    bool present = true;
    QHash<QByteArray, QByteArray> replies; // output report → reply bytes
    QHash<int, QByteArray> descriptors;    // string index → descriptor bytes as sent
    QList<quint16> languages{0x0409};      // string descriptor 0
    bool shortWrite = false;
    // Pulled out after it was opened: every write, read and transfer fails
    // as libusb's do for a device that is gone.
    bool unplugged = false;
    bool readError = false;
    bool endlessReports = false;

    struct Transfer
    {
        quint8 requestType, request;
        quint16 value, index, length;
        unsigned int timeout;
    };
    QList<QByteArray> written;
    QList<Transfer> transfers;
    int opens = 0;
    int closes = 0;
    quint16 vendor = 0xffff, product = 0xffff;

    // A string descriptor: length byte, type 3, the text in UTF-16LE.
    static QByteArray descriptor(const QString& text)
    {
        QByteArray d(2, '\0');
        for (QChar c : text)
            d.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        d[0] = char(d.size());
        d[1] = 0x03;
        return d;
    }

    // The string-descriptor transfers other than the language list.
    QList<Transfer> stringReads() const
    {
        QList<Transfer> out;
        for (const Transfer& t : transfers)
            if (t.value != 0x0300)
                out << t;
        return out;
    }
};

class FakeUsbUps : public UsbLine
{
public:
    explicit FakeUsbUps(std::shared_ptr<FakeUsbScript> s) : script(std::move(s)) {}

    bool open(quint16 vendorId, quint16 productId) override
    {
        ++script->opens;
        script->vendor = vendorId;
        script->product = productId;
        isOpen = script->present && vendorId == 0x0001 && productId == 0x0000;
        return isOpen;
    }
    void close() override
    {
        if (isOpen)
            ++script->closes;
        isOpen = false;
    }
    int write(const QByteArray& report) override
    {
        if (script->unplugged)
            return -1;
        script->written << report;
        if (script->shortWrite)
            return int(report.size()) - 1;
        input = script->replies.value(report);
        return int(report.size());
    }
    int readTimeout(unsigned char* data, int length, int) override
    {
        if (script->readError || script->unplugged)
            return -1;
        if (script->endlessReports) {
            std::memset(data, '7', size_t(length));
            return length;
        }
        if (input.isEmpty())
            return 0;
        QByteArray chunk = input.left(8);
        input.remove(0, chunk.size());
        chunk.append(QByteArray(8 - chunk.size(), '\0'));
        std::memcpy(data, chunk.constData(), size_t(qMin(length, 8)));
        return qMin(length, 8);
    }
    int controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index, unsigned char* data,
                        quint16 length, unsigned int timeoutMs) override
    {
        if (script->unplugged)
            return NoDevice;
        script->transfers << FakeUsbScript::Transfer{requestType, request, value, index, length, timeoutMs};
        QByteArray answer;
        if (value == 0x0300) {
            answer = QByteArray(2, '\0');
            for (quint16 lang : script->languages)
                answer.append(char(lang & 0xff)).append(char(lang >> 8));
            answer[0] = char(answer.size());
            answer[1] = 0x03;
        } else if (script->descriptors.contains(value & 0xff)) {
            answer = script->descriptors.value(value & 0xff);
        } else {
            return UsbLine::TransferStalled;
        }
        const int n = qMin<int>(int(answer.size()), length);
        std::memcpy(data, answer.constData(), size_t(n));
        return n;
    }

private:
    static constexpr int NoDevice = -4; // LIBUSB_ERROR_NO_DEVICE

    std::shared_ptr<FakeUsbScript> script;
    QByteArray input;
    bool isOpen = false;
};

#endif // FAKEUSB_H
