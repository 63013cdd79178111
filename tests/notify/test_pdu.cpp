// The SMS-SUBMIT units the modem thread writes after AT+CMGS, checked digit
// by digit and read back by an independent decoder (python3-gammu).

#include "notify/pdu.h"
#include "test_sms_modem.h"

#include <QTest>

using Pdu::Alphabet;

// Checks the units built by Pdu from two sides: encodesUnit() compares hex digits, while
// decoderReadsUnit() and cutsTextToOneSms() let decodeWithGammu() read the units back. A unit is
// the output of convertPhone() followed by that of convertMesg(); buildSubmit() joins them, ends
// them with Ctrl-Z and supplies the AT+CMGS command with the length. The remaining tests cover
// which numbers may be dialled and which alphabet a language gets. The meta-type declared here
// lets QTest carry the alphabet as a table column.
Q_DECLARE_METATYPE(Pdu::Alphabet)

class TestPdu : public QObject
{
    Q_OBJECT

private slots:
    void encodesUnit_data();
    void encodesUnit();
    void decoderReadsUnit_data();
    void decoderReadsUnit();
    void cutsTextToOneSms_data();
    void cutsTextToOneSms();
    void dialableNumbers_data();
    void dialableNumbers();
    void alphabetFollowsLanguage();
};

// The command's length counts the octets of head and message without the first one, the service
// centre length. For "hello" that is 11 + 6 - 1 = 16.
void TestPdu::encodesUnit_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Alphabet>("alphabet");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("command");

    // The digits are swapped in pairs and an odd count is filled up with F: 12 34 5 becomes 21 43
    // F5. The 05 before them counts digits, not octets.
    QTest::newRow("12345 and hello") << "12345"
                                     << "hello" << Alphabet::Gsm7 << "00110005912143F5000001"
                                     << "05e8329bfd06"
                                     << "AT+CMGS=016";
    // In UCS2 the message length counts octets, so two characters give 04; the command says 11 + 5
    // - 1 = 15.
    QTest::newRow("odd number in another language") << "12345"
                                                    << "A1" << Alphabet::Ucs2 << "00110005912143F5000801"
                                                    << "0400410031"
                                                    << "AT+CMGS=015";
    // Seven septets are 49 bits and need 7 octets, the last of them holding a single bit of the
    // "g".
    QTest::newRow("7 characters in 7 octets") << "12345"
                                              << "abcdefg" << Alphabet::Gsm7 << "00110005912143F5000001"
                                              << "0761f1985c369f01"
                                              << "AT+CMGS=018";
    // Eight septets are 56 bits and fill the same 7 octets exactly, so the command stays at 018
    // and just the count in front goes from 07 to 08.
    QTest::newRow("8 characters in 7 octets") << "12345"
                                              << "abcdefgh" << Alphabet::Gsm7 << "00110005912143F5000001"
                                              << "0861f1985c369fd1"
                                              << "AT+CMGS=018";
    // An empty text still has its length octet, hence 11 + 1 - 1 = 11.
    QTest::newRow("empty text") << "12345"
                                << "" << Alphabet::Gsm7 << "00110005912143F5000001"
                                << "00"
                                << "AT+CMGS=011";
    // Fifteen digits take 8 octets, so the head has 16; with 8 octets of message the length is 16
    // + 8 - 1 = 23.
    QTest::newRow("15-digit number") << "861391234567890"
                                     << "Mains 1!" << Alphabet::Gsm7 << "0011000f9168311932547698F0000001"
                                     << "08cd70da3d07c542"
                                     << "AT+CMGS=023";
    QTest::newRow("even number has no padding") << "8613800138000"
                                                << "" << Alphabet::Ucs2 << "0011000d91683108108300F0000801"
                                                << "00"
                                                << "AT+CMGS=015";
    QTest::newRow("Chinese text in UCS2")
        << "8613800138000" << QString::fromUtf8("市电故障") << Alphabet::Ucs2 << "0011000d91683108108300F0000801"
        << "085e0275356545969c"
        << "AT+CMGS=023";
    // U+000A and U+0410 need their leading zeros: a shorter number would shift every digit after
    // it.
    QTest::newRow("small units keep four digits")
        << "12345" << QString::fromUtf8("\nА") << Alphabet::Ucs2 << "00110005912143F5000801"
        << "04000a0410"
        << "AT+CMGS=015";
}

void TestPdu::encodesUnit()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(Alphabet, alphabet);
    QFETCH(QString, head);
    QFETCH(QString, message);
    QFETCH(QString, command);

    QCOMPARE(Pdu::convertPhone(number, alphabet), head);
    QCOMPARE(Pdu::convertMesg(text, alphabet), message);
    const Pdu::Submit submit = Pdu::buildSubmit(number, text, alphabet);
    QCOMPARE(QString::fromLatin1(submit.command), command);
    // The closing Ctrl-Z tells the modem that the unit is complete; the length in the command does
    // not count it.
    QCOMPARE(QString::fromLatin1(submit.body), head + message + QLatin1Char('\x1a'));
}

void TestPdu::decoderReadsUnit_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Alphabet>("alphabet");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("12345 and hello") << "12345"
                                     << "hello" << Alphabet::Gsm7 << "hello";
    QTest::newRow("7 characters") << "12345"
                                  << "abcdefg" << Alphabet::Gsm7 << "abcdefg";
    QTest::newRow("8 characters") << "12345"
                                  << "abcdefgh" << Alphabet::Gsm7 << "abcdefgh";
    QTest::newRow("empty text") << "12345"
                                << "" << Alphabet::Gsm7 << "";
    QTest::newRow("15-digit number") << "861391234567890"
                                     << "Mains 1!" << Alphabet::Gsm7 << "Mains 1!";
    QTest::newRow("event text with time")
        << "8613800138000"
        << "2026-03-10 10:00:00,Utility supply fault" << Alphabet::Gsm7 << "2026-03-10 10:00:00,Utility supply fault";
    QTest::newRow("Chinese text in UCS2") << "8613800138000" << QString::fromUtf8("2026-03-10 10:00:00,市电故障")
                                          << Alphabet::Ucs2 << QString::fromUtf8("2026-03-10 10:00:00,市电故障");
    QTest::newRow("English text in UCS2") << "12345"
                                          << "A1" << Alphabet::Ucs2 << "A1";
    // These characters have other codes in GSM than in ASCII, for example "@" is 0x00 and "$" is
    // 0x02, so copying the ASCII value would change the text.
    QTest::newRow("characters placed elsewhere in the GSM alphabet") << "12345"
                                                                     << "a@b$c_d" << Alphabet::Gsm7 << "a@b$c_d";
    // Brackets and tilde exist in GSM only behind an escape; each is replaced by one "?", so four
    // characters stay four.
    QTest::newRow("characters with no septet of their own") << "12345"
                                                            << "[x]~" << Alphabet::Gsm7 << "?x??";
}

void TestPdu::decoderReadsUnit()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(Alphabet, alphabet);
    QFETCH(QString, decoded);

    QByteArray body = Pdu::buildSubmit(number, text, alphabet).body;
    QVERIFY(body.endsWith('\x1a'));
    // Ctrl-Z ends the input to the modem and is no hex digit, so it has to go before decoding.
    body.chop(1);
    QString gotNumber;
    QString gotText;
    QString error;
    QVERIFY2(decodeWithGammu(QString::fromLatin1(body), &gotNumber, &gotText, &error), qPrintable(error));
    // The address type 91 in the head means an international number, which the decoder shows with
    // a leading plus.
    QCOMPARE(gotNumber, QLatin1Char('+') + number);
    QCOMPARE(gotText, decoded);
}

void TestPdu::cutsTextToOneSms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Alphabet>("alphabet");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QString>("command");

    // Both alphabets are limited by 140 octets of text: 160 septets are 1120 bits, and 70 units of
    // UCS2 take two octets each. Either way the command says 11 + 1 + 140 - 1 = 151.
    const QString latin = QString(170, QLatin1Char('x'));
    QTest::newRow("160 septets fit") << latin.left(160) << Alphabet::Gsm7 << latin.left(160) << "AT+CMGS=151";
    QTest::newRow("longer English text is cut") << latin << Alphabet::Gsm7 << latin.left(160) << "AT+CMGS=151";
    const QString han = QString(75, QChar(0x7535));
    QTest::newRow("70 units fit") << han.left(70) << Alphabet::Ucs2 << han.left(70) << "AT+CMGS=151";
    QTest::newRow("longer UCS2 text is cut") << han << Alphabet::Ucs2 << han.left(70) << "AT+CMGS=151";
    // The last character takes two UTF-16 units, which makes 71. A cut at 70 would leave half a
    // pair, so the whole character goes: 69 units, 138 octets, length 11 + 1 + 138 - 1 = 149.
    const QString pairAtEdge = QString(69, QChar(0x7535)) + QString::fromUtf8("\xF0\x9F\x94\x8B");
    QTest::newRow("a surrogate pair is not split")
        << pairAtEdge << Alphabet::Ucs2 << pairAtEdge.left(69) << "AT+CMGS=149";
}

void TestPdu::cutsTextToOneSms()
{
    QFETCH(QString, text);
    QFETCH(Alphabet, alphabet);
    QFETCH(QString, decoded);
    QFETCH(QString, command);

    QByteArray body = Pdu::buildSubmit("12345", text, alphabet).body;
    body.chop(1);
    QCOMPARE(QString::fromLatin1(Pdu::buildSubmit("12345", text, alphabet).command), command);
    QString gotNumber;
    QString gotText;
    QString error;
    QVERIFY2(decodeWithGammu(QString::fromLatin1(body), &gotNumber, &gotText, &error), qPrintable(error));
    QCOMPARE(gotText, decoded);
}

void TestPdu::dialableNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dialable");

    QTest::newRow("one digit") << "1" << true;
    QTest::newRow("15 digits") << "861391234567890" << true;
    QTest::newRow("16 digits") << "8613912345678901" << false;
    QTest::newRow("empty") << "" << false;
    // The plus is refused because the unit states the international type by itself and its address
    // holds digits.
    QTest::newRow("leading plus") << "+8613800138000" << false;
    QTest::newRow("blank inside") << "8613 800138000" << false;
    // A CR or Ctrl-Z would end the unit early and what follows would run as a command.
    QTest::newRow("carriage return") << "123\rATD112;" << false;
    // The literal is split because a hex escape takes every hex digit that follows, and the "A" of
    // "ATH" is one.
    QTest::newRow("ctrl-z") << QString::fromLatin1("123\x1a"
                                                   "ATH")
                            << false;
    // Unicode counts these as digits too, so a check with QChar::isDigit() would let them pass.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３") << false;
}

void TestPdu::dialableNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, dialable);
    QCOMPARE(Pdu::isDialableNumber(number), dialable);
}

// Of the four languages checked, 0 alone uses the 7-bit alphabet; the others need UCS2 and so get
// 70 characters instead of 160.
void TestPdu::alphabetFollowsLanguage()
{
    QCOMPARE(Pdu::alphabetFor(0), Alphabet::Gsm7);
    QCOMPARE(Pdu::alphabetFor(1), Alphabet::Ucs2);
    QCOMPARE(Pdu::alphabetFor(2), Alphabet::Ucs2);
    QCOMPARE(Pdu::alphabetFor(3), Alphabet::Ucs2);
}

QTEST_GUILESS_MAIN(TestPdu)
#include "test_pdu.moc"
