// The modem's reply reading: how the bytes read so far end a reply
// (sms_thread::classifyReply), and the identity parsers of the status page
// (manufacturer, model and revision lines, the quoted operator and SMS
// centre, the signal quality), on replies made of the input.
//
// Invariants (a broken one aborts):
// - A reply is judged the same however it arrives: the first judgement that
//   is not "incomplete", made while the bytes come in the pieces the input
//   chooses, is the judgement of all of them; more bytes never change a
//   reply that was complete.
// - A prompt only where one is expected, a restart only when "^SYSSTART"
//   came, and only where a restart is expected.
// - The identity parsers take only a reply framed as "\r\n...OK\r\n"; their
//   texts are one line (no CR, no LF; a quoted text no quote either), a
//   name is never one of the modem's final codes ("OK", "ERROR", "+CME
//   ERROR...", "+CMS ERROR..."), and the signal quality is 0 to 100 %, or
//   sms_thread::SignalUnknown for a modem that knows no signal (rssi 99).
// - No crash, no undefined behaviour, no leak.

#include "fuzzsupport.h"
#include "notify/sms_thread.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using Outcome = sms_thread::Outcome;
using Expect = sms_thread::Expect;

void checkPieces(const QByteArray& all, const QList<int>& cuts, Expect expect)
{
    const Outcome whole = sms_thread::classifyReply(all, expect);
    if (expect != Expect::Prompt)
        FUZZ_CHECK(whole != Outcome::Prompt);
    if (expect == Expect::Restart)
        FUZZ_CHECK(whole == (all.contains("^SYSSTART") ? Outcome::Started : Outcome::TimedOut));
    else
        FUZZ_CHECK(whole != Outcome::Started);

    // As the reader sees it: more bytes after every wait.
    for (int cut : cuts) {
        const Outcome part = sms_thread::classifyReply(all.left(cut), expect);
        if (part != Outcome::TimedOut) {
            FUZZ_CHECK(part == whole);
            break;
        }
    }
}

void checkIdentity(const QByteArray& reply)
{
    const bool framed = reply.startsWith("\r\n") && reply.endsWith("OK\r\n");
    const QString line = sms_thread::parseIdentityLine(reply);
    const QString quoted = sms_thread::parseQuoted(reply);
    const int signal = sms_thread::parseSignalQuality(reply);
    if (!framed)
        FUZZ_CHECK(line.isEmpty() && quoted.isEmpty() && signal == 0);
    FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    FUZZ_CHECK(!quoted.contains(QLatin1Char('\r')) && !quoted.contains(QLatin1Char('\n')));
    FUZZ_CHECK(!quoted.contains(QLatin1Char('"')));
    FUZZ_CHECK(line.size() <= reply.size() && quoted.size() <= reply.size());
    FUZZ_CHECK(line != QLatin1String("OK") && line != QLatin1String("ERROR") &&
               !line.startsWith(QLatin1String("+CME ERROR")) && !line.startsWith(QLatin1String("+CMS ERROR")));
    FUZZ_CHECK(signal == sms_thread::SignalUnknown || (signal >= 0 && signal <= 100));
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
    const Expect expect = static_cast<Expect>(in.ConsumeIntegralInRange(0, 2));
    const int pieces = in.ConsumeIntegralInRange(0, 16);
    const QByteArray reply = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());
    // The points where the reader looked, from the input's first bytes.
    QList<int> cuts;
    int at = 0;
    for (int i = 0; i < pieces && at < reply.size(); ++i) {
        at += 1 + int(static_cast<unsigned char>(reply.at(i)) % 8);
        cuts << qMin(at, int(reply.size()));
    }
    cuts << int(reply.size());

    checkPieces(reply, cuts, expect);
    checkIdentity(reply);
    // The same reply framed as an identity answer, so the parsers get past the frame.
    checkIdentity("\r\n" + reply + "\r\n\r\nOK\r\n");
    return 0;
}
