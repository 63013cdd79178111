#include "notify/pdu.h"

namespace Pdu {

namespace {

// Two lower-case hex digits.
QString octetHex(int value)
{
    return QStringLiteral("%1").arg(value & 0xff, 2, 16, QLatin1Char('0'));
}

// The septet of one character. The event texts and times use letters, digits,
// blanks and "-:,!", whose codes are the same in ASCII and the GSM default
// alphabet; "@", "$" and "_" sit elsewhere there, and what the alphabet has
// no single septet for goes out as "?".
quint8 gsmSeptet(QChar c)
{
    const ushort u = c.unicode();
    if (u == '\n' || u == '\r')
        return static_cast<quint8>(u);
    if ((u >= 0x20 && u <= 0x23) || (u >= 0x25 && u <= 0x3f) || (u >= 0x41 && u <= 0x5a) || (u >= 0x61 && u <= 0x7a))
        return static_cast<quint8>(u);
    if (u == '@')
        return 0x00;
    if (u == '$')
        return 0x02;
    if (u == '_')
        return 0x11;
    return '?';
}

QString fitted(const QString& text, Alphabet alphabet)
{
    if (alphabet == Alphabet::Gsm7)
        return text.left(MaxSeptets);
    if (text.size() <= MaxUcs2Units)
        return text;
    int keep = MaxUcs2Units;
    // Never leave half of a surrogate pair behind.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

} // namespace

Alphabet alphabetFor(int language)
{
    return language == 0 ? Alphabet::Gsm7 : Alphabet::Ucs2;
}

QString convertPhone(const QString& number, Alphabet alphabet)
{
    QString digits = number;
    const QString length = octetHex(digits.size());
    if (digits.size() % 2)
        digits.append(QLatin1Char('F'));
    QString swapped;
    swapped.reserve(digits.size());
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        swapped.append(digits.at(i + 1));
        swapped.append(digits.at(i));
    }
    const QString tail = alphabet == Alphabet::Gsm7 ? QStringLiteral("000001") : QStringLiteral("000801");
    return QStringLiteral("001100") + length + QStringLiteral("91") + swapped + tail;
}

QString convertMesg(const QString& text, Alphabet alphabet)
{
    if (alphabet == Alphabet::Gsm7)
        return octetHex(text.size()) + gsmEncode7bit(text);
    const QString data = stringToUnicode(text);
    return octetHex(data.size() / 2) + data;
}

QString gsmEncode7bit(const QString& text)
{
    // Septet i fills bits 7i .. 7i+6 of the octet stream, low bit first:
    // "hello" = 68 65 6c 6c 6f gives e8 32 9b fd 06.
    QString out;
    out.reserve((text.size() * 7 + 7) / 8 * 2);
    quint32 carry = 0;
    int bits = 0;
    for (const QChar c : text) {
        carry |= static_cast<quint32>(gsmSeptet(c)) << bits;
        bits += 7;
        while (bits >= 8) {
            out.append(octetHex(static_cast<int>(carry & 0xff)));
            carry >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.append(octetHex(static_cast<int>(carry & 0xff)));
    return out;
}

QString stringToUnicode(const QString& text)
{
    QString out;
    out.reserve(text.size() * 4);
    for (const QChar c : text)
        out.append(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
    return out;
}

bool isDialableNumber(const QString& number)
{
    if (number.isEmpty() || number.size() > 15)
        return false;
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

Submit buildSubmit(const QString& number, const QString& text, Alphabet alphabet)
{
    const QString unit = convertPhone(number, alphabet) + convertMesg(fitted(text, alphabet), alphabet);
    Submit s;
    s.command = QStringLiteral("AT+CMGS=%1").arg((unit.size() - 2) / 2, 3, 10, QLatin1Char('0')).toLatin1();
    s.body = unit.toLatin1();
    s.body.append('\x1a');
    return s;
}

} // namespace Pdu
