// The PDU encoder of the SMS thread: numbers and texts made of the input, in
// both alphabets, encoded by Pdu::buildSubmit and decoded again here.
//
// Invariants (a broken one aborts):
// - Only a number of 1 to 15 ASCII digits is dialable.
// - The unit is hexadecimal text of even length, followed by one Ctrl-Z and
//   nothing else: no CR, no second Ctrl-Z, nothing a modem could run.
// - "AT+CMGS=<n>" declares exactly the octets after the leading 00, as three
//   or more digits.
// - The head reads back as the number given (digits swapped in pairs, an odd
//   count padded with F), international, SMS-SUBMIT, the alphabet asked for.
// - The user data length is the count of septets (GSM 7-bit, at most 160) or
//   of octets (UCS2, at most 140), the user data is exactly as long as that
//   length says, and it decodes back to the text cut to fit: in UCS2 the
//   same UTF-16 units (never half a surrogate pair at the cut), in GSM 7-bit
//   the septet of each character.
// - No crash, no undefined behaviour, no leak.

#include "fuzzsupport.h"
#include "notify/pdu.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int octet(const QByteArray& hex, int at)
{
    bool ok = false;
    const int v = hex.mid(at * 2, 2).toInt(&ok, 16);
    FUZZ_CHECK(ok);
    return v;
}

// The septet the encoder must give a character (the GSM default alphabet
// where it agrees with ASCII, three characters placed elsewhere, "?" for
// the rest).
int expectedSeptet(QChar c)
{
    const ushort u = c.unicode();
    if (u == '\n' || u == '\r')
        return u;
    if ((u >= 0x20 && u <= 0x23) || (u >= 0x25 && u <= 0x3f) || (u >= 0x41 && u <= 0x5a) || (u >= 0x61 && u <= 0x7a))
        return u;
    if (u == '@')
        return 0x00;
    if (u == '$')
        return 0x02;
    if (u == '_')
        return 0x11;
    return '?';
}

void checkSubmit(const QString& number, const QString& text, Pdu::Alphabet alphabet)
{
    const Pdu::Submit s = Pdu::buildSubmit(number, text, alphabet);
    FUZZ_CHECK(s.body.endsWith('\x1a'));
    const QByteArray hex = s.body.left(s.body.size() - 1);
    FUZZ_CHECK(hex.size() % 2 == 0 && hex.size() >= 2);
    for (char c : hex)
        FUZZ_CHECK(isHex(c));

    FUZZ_CHECK(s.command.startsWith("AT+CMGS="));
    const QByteArray declared = s.command.mid(8);
    FUZZ_CHECK(declared.size() >= 3);
    for (char c : declared)
        FUZZ_CHECK(c >= '0' && c <= '9');
    FUZZ_CHECK(declared.toInt() == hex.size() / 2 - 1);

    // 00 11 00 <digits> 91 <swapped> 00 <dcs> 01 <udl> <ud>
    int at = 0;
    FUZZ_CHECK(octet(hex, at++) == 0x00);
    FUZZ_CHECK(octet(hex, at++) == 0x11);
    FUZZ_CHECK(octet(hex, at++) == 0x00);
    const int digits = octet(hex, at++);
    FUZZ_CHECK(digits == number.size());
    FUZZ_CHECK(octet(hex, at++) == 0x91);
    QString readBack;
    for (int i = 0; i < (digits + 1) / 2; ++i) {
        const QByteArray pair = hex.mid(at++ * 2, 2);
        readBack += QLatin1Char(pair.at(1));
        readBack += QLatin1Char(pair.at(0));
    }
    if (digits % 2)
        FUZZ_CHECK(readBack.endsWith(QLatin1Char('F')));
    FUZZ_CHECK(readBack.left(digits) == number);
    FUZZ_CHECK(octet(hex, at++) == 0x00);
    FUZZ_CHECK(octet(hex, at++) == (alphabet == Pdu::Alphabet::Gsm7 ? 0x00 : 0x08));
    FUZZ_CHECK(octet(hex, at++) == 0x01);
    const int udl = octet(hex, at++);
    const int dataOctets = hex.size() / 2 - at;

    if (alphabet == Pdu::Alphabet::Ucs2) {
        FUZZ_CHECK(udl <= 2 * Pdu::MaxUcs2Units && udl == dataOctets && udl % 2 == 0);
        QString decoded;
        for (int i = 0; i < udl / 2; ++i)
            decoded += QChar(ushort(octet(hex, at + 2 * i) << 8 | octet(hex, at + 2 * i + 1)));
        FUZZ_CHECK(text.startsWith(decoded));
        FUZZ_CHECK(decoded.size() == qMin<int>(text.size(), Pdu::MaxUcs2Units) ||
                   (decoded.size() == Pdu::MaxUcs2Units - 1 && text.at(Pdu::MaxUcs2Units - 1).isHighSurrogate()));
        FUZZ_CHECK(decoded.size() == text.size() ||
                   !(decoded.back().isHighSurrogate() && text.at(decoded.size()).isLowSurrogate()));
        return;
    }
    FUZZ_CHECK(udl <= Pdu::MaxSeptets && udl == qMin<int>(text.size(), Pdu::MaxSeptets));
    FUZZ_CHECK(dataOctets == (udl * 7 + 7) / 8);
    for (int i = 0; i < udl; ++i) {
        const int bit = i * 7;
        int v = octet(hex, at + bit / 8) >> (bit % 8);
        if (bit % 8 > 1)
            v |= octet(hex, at + bit / 8 + 1) << (8 - bit % 8);
        FUZZ_CHECK((v & 0x7f) == expectedSeptet(text.at(i)));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::app();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const Pdu::Alphabet alphabet = Pdu::alphabetFor(in.ConsumeIntegralInRange(0, 3));
    QString number = QString::fromStdString(in.ConsumeRandomLengthString(20));
    if (in.ConsumeBool()) {
        // Mostly a number of digits, so the encoder runs.
        for (QChar& c : number)
            c = QLatin1Char(char('0' + c.unicode() % 10));
    }
    const std::u16string units = [&] {
        std::u16string u;
        const std::string raw = in.ConsumeRemainingBytesAsString();
        for (size_t i = 0; i + 1 < raw.size(); i += 2)
            u.push_back(char16_t(uint8_t(raw[i]) | uint8_t(raw[i + 1]) << 8));
        return u;
    }();
    const QString text = QString::fromStdU16String(units);

    bool digitsOnly = !number.isEmpty() && number.size() <= 15;
    for (QChar c : number)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    FUZZ_CHECK(Pdu::isDialableNumber(number) == digitsOnly);
    if (!digitsOnly)
        return 0;
    checkSubmit(number, text, alphabet);
    return 0;
}
