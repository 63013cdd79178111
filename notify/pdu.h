#ifndef PDU_H
#define PDU_H

// The SMS-SUBMIT transfer unit that the modem takes in PDU mode after
// "AT+CMGS=<octets>", written as hexadecimal text. Number 12345, text "hello"
// in the GSM 7-bit alphabet:
//
//   00 11 00 05 91 2143F5 00 00 01 05 e8329bfd06
//   |  |  |  |  |  |      |  |  |  |  user data, septets packed LSB first
//   |  |  |  |  |  |      |  |  |  user data length (septets; octets for UCS2)
//   |  |  |  |  |  |      |  |  validity: (1 + 1) x 5 min
//   |  |  |  |  |  |      |  alphabet: 00 GSM 7-bit, 08 UCS2
//   |  |  |  |  |  |      protocol id
//   |  |  |  |  |  digits swapped in pairs, odd count padded with F
//   |  |  |  |  international number
//   |  |  |  digit count
//   |  |  message reference (the modem assigns it)
//   |  SMS-SUBMIT, relative validity
//   no SMS centre given: the modem uses its own
//
// and "AT+CMGS=016": the octets after the leading 00. Computed hex digits are
// lower case; the padding digit is "F".

#include <QByteArray>
#include <QString>

namespace Pdu {

enum class Alphabet
{
    Gsm7,
    Ucs2
};

// English texts go out in the GSM 7-bit alphabet, every other language in UCS2.
Alphabet alphabetFor(int language);

// One SMS holds at most this many characters (septets, or UTF-16 units);
// a longer text is cut to fit.
constexpr int MaxSeptets = 160;
constexpr int MaxUcs2Units = 70;

// The head of the unit, from the SMS centre length up to the validity period.
QString convertPhone(const QString& number, Alphabet alphabet);
// The user data length followed by the user data.
QString convertMesg(const QString& text, Alphabet alphabet);
// The text packed into septets, as hexadecimal.
QString gsmEncode7bit(const QString& text);
// The text's UTF-16 units, four hexadecimal digits each, most significant first.
QString stringToUnicode(const QString& text);

// A number the modem may be given: 1 to 15 digits and nothing else. Anything
// else (a "+", a blank, a CR or Ctrl-Z that would end the unit early and run
// what follows as commands) is refused.
bool isDialableNumber(const QString& number);

struct Submit
{
    QByteArray command; // "AT+CMGS=016" (no CR)
    QByteArray body;    // the hexadecimal unit followed by Ctrl-Z
};

// The command and the unit for one SMS; the number must be dialable.
Submit buildSubmit(const QString& number, const QString& text, Alphabet alphabet);

} // namespace Pdu

#endif // PDU_H
