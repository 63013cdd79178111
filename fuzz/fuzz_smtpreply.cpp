// The SMTP client's reply reading, through the only way it has in: a real
// conversation over a loopback socket. A small server in this process
// answers each command with the next reply made of the input, grouped the
// way the client's reader groups them; past the last reply the client can
// take whole it sends what is left and hangs up. The client is Smtp::Send,
// with or without a login and with one to three recipients.
//
// The input's last bytes choose the login, the number of recipients and two
// stretches of its text: one line widened by up to two line lengths, one
// line repeated up to 4096 times, so that short inputs reach the client's
// line and reply bounds (Smtp::MaxReplyLine, Smtp::MaxReply). The model
// below works on the stretched text, the bytes the server really sends.
//
// The reader's rules, as the model follows them:
// - A line ends with LF. A line longer than MaxReplyLine bytes (its line end
//   counted), a reply longer than MaxReply bytes, or a last line without LF
//   of MaxReplyLine bytes or more ends the conversation ("longer than").
// - A reply ends with its first line whose first three bytes are ASCII
//   digits followed by a blank or by nothing (CR and LF at its end left
//   out); its code is those three digits.
//
// Invariants (a broken one aborts):
// - The client goes on exactly as the codes say: 220 for the greeting, 250
//   for ehlo, 334 334 235 for the login, 250 for MAIL FROM; a recipient
//   answered 250 or 251 is taken, any other code leaves it out (4xx: owed a
//   later try, others: dropped) and the client asks for the next; DATA (354)
//   and the mail text (250) only when some recipient was taken; QUIT after
//   the accepted mail text, or instead of DATA when every recipient was
//   refused. Any other code, or a reply that never ends, never comes or is
//   too long, stops the conversation: the connection closes without QUIT.
// - What the server receives is each command of that conversation once, in
//   order, and nothing else; the mail text (ended by "<CR><LF>.<CR><LF>")
//   only when DATA was accepted, and it is unsent().message.
// - Send() returns true and errors() is empty exactly when every recipient
//   got the mail. Send() returns true exactly when unsent() owes nobody;
//   unsent() owes exactly the recipients refused for the moment after a
//   delivered mail (or after every recipient was refused), and every
//   recipient not refused for good after a stopped conversation.
// - errors() holds one text per refused recipient and one for a stop; a
//   stop at a bound says "longer than". SuccessQuit comes exactly with QUIT.
// - The client never holds more than MaxReply + 2 * MaxReplyLine bytes of
//   reply at once.
// - No crash, no undefined behaviour, no leak.

#include "fuzzsupport.h"
#include "notify/smtp.h"

#include <QHostInfo>
#include <QtGlobal>

#include <fuzzer/FuzzedDataProvider.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

int listenFd = -1;
quint16 listenPort = 0;
constexpr int ServerWaitMs = 8000; // well past any wait of a client that has what it needs
constexpr size_t MaxLine = size_t(Smtp::MaxReplyLine);
constexpr size_t MaxReply = size_t(Smtp::MaxReply);
constexpr size_t MaxRepeated = 2 * MaxReply; // bytes a repetition may add: enough to cross the reply bound

// ------------------------------------------------------- the input's text

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t nl = text.find('\n', at);
        const size_t end = nl == std::string::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The text with line `widenLine` widened by `widenBy` bytes (after its first
// four, so that a code and its blank or hyphen stay) and line `repeatLine`
// repeated `repeatTimes` more times.
std::string stretch(const std::string& text, size_t widenLine, size_t widenBy, size_t repeatLine, size_t repeatTimes)
{
    std::vector<std::string> lines = splitLines(text);
    if (lines.empty())
        return text;
    std::string& wide = lines[widenLine % lines.size()];
    size_t content = wide.size();
    while (content > 0 && (wide[content - 1] == '\n' || wide[content - 1] == '\r'))
        --content;
    wide.insert(std::min<size_t>(4, content), widenBy, 'x');
    const size_t r = repeatLine % lines.size();
    repeatTimes = std::min(repeatTimes, MaxRepeated / std::max<size_t>(1, lines[r].size()));
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t k = 0; k <= (i == r ? repeatTimes : 0); ++k)
            out += lines[i];
    return out;
}

// ------------------------------------------------------------ reply model

bool isFinalLine(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (line[size_t(i)] < '0' || line[size_t(i)] > '9')
            return false;
    return line.size() == 3 || line[3] == ' ';
}

struct Reply
{
    std::string bytes; // its lines, up to and with its final line
    std::string code;  // the final line's three digits
};

struct Replies
{
    std::vector<Reply> whole; // the replies the client takes whole
    std::string rest;         // from the first one it cannot take on
    bool restTooLong = false; // the client stops reading the rest at a bound
};

Replies groupReplies(const std::string& bytes)
{
    Replies r;
    size_t start = 0; // of the reply being read
    size_t at = 0;
    for (;;) {
        const size_t nl = bytes.find('\n', at);
        if (nl == std::string::npos) {
            r.restTooLong = bytes.size() - at >= MaxLine;
            break;
        }
        const size_t lineSize = nl + 1 - at;
        if (lineSize > MaxLine || nl + 1 - start > MaxReply) {
            r.restTooLong = true;
            break;
        }
        const std::string line = bytes.substr(at, lineSize);
        at = nl + 1;
        if (isFinalLine(line)) {
            r.whole.push_back({bytes.substr(start, at - start), line.substr(0, 3)});
            start = at;
        }
    }
    r.rest = bytes.substr(start);
    return r;
}

// What the client must do with these replies.
struct Expected
{
    std::vector<std::string> commands; // empty string: the mail text
    bool dataSent = false;
    bool quit = false;
    bool stopped = false;     // the conversation stopped at a step
    bool tooLong = false;     // ... because a reply crossed a bound
    int refused = 0;          // recipients refused
    QStringList owed;         // what unsent() must owe
    bool everyoneGot = false; // every recipient got the mail
};

Expected model(const Replies& replies, bool login, const QString& user, const QString& password, const QString& sender,
               const QStringList& recipients)
{
    Expected e;
    size_t next = 0;
    bool gone = false; // the last read found no whole reply
    auto read = [&]() -> std::string {
        if (next < replies.whole.size())
            return replies.whole[next++].code;
        gone = true;
        return std::string();
    };
    QStringList taken;
    QStringList forGood;
    QStringList forNow;
    auto stop = [&] {
        e.stopped = true;
        e.tooLong = gone && replies.restTooLong;
        for (const QString& r : recipients)
            if (!forGood.contains(r))
                e.owed << r;
    };
    // One command and the code its reply must carry; false: stopped there.
    auto step = [&](const std::string& command, const char* code) {
        e.commands.push_back(command);
        if (read() != code) {
            stop();
            return false;
        }
        return true;
    };

    if (read() != "220") {
        stop();
        return e;
    }
    if (!step("ehlo " + QHostInfo::localHostName().toStdString() + "\r\n", "250"))
        return e;
    if (login && !(step("AUTH LOGIN\r\n", "334") && step(Smtp::encodeBase64(user).toStdString() + "\r\n", "334") &&
                   step(Smtp::encodeBase64(password).toStdString() + "\r\n", "235")))
        return e;
    if (!step("MAIL FROM: <" + sender.toStdString() + ">\r\n", "250"))
        return e;
    for (const QString& r : recipients) {
        e.commands.push_back("RCPT TO:<" + r.toStdString() + ">\r\n");
        const std::string code = read();
        if (code.empty()) {
            stop();
            return e;
        }
        if (code == "250" || code == "251") {
            taken << r;
            continue;
        }
        ++e.refused;
        (code[0] == '4' ? forNow : forGood) << r;
    }
    if (!taken.isEmpty()) {
        if (!step("DATA\r\n", "354"))
            return e;
        e.dataSent = true;
        if (!step(std::string(), "250"))
            return e;
        e.everyoneGot = taken.size() == recipients.size();
    }
    e.commands.push_back("QUIT\r\n");
    e.quit = true;
    e.owed = forNow;
    return e;
}

// ------------------------------------------------------------- the server

bool sendAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Reads until `buffer` holds `terminator`; false on hang-up or time-out.
bool readUntil(int fd, std::string& buffer, const std::string& terminator)
{
    while (buffer.find(terminator) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ServerWaitMs) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, size_t(n));
    }
    return true;
}

// One conversation: a reply for the greeting and for every command, then the
// rest and a hang-up. The commands received go to `commands`, and whatever
// came that is no whole command as one more.
void serve(const Replies& replies, std::vector<std::string>* commands)
{
    pollfd p{listenFd, POLLIN, 0};
    FUZZ_CHECK(::poll(&p, 1, ServerWaitMs) == 1); // the client always connects
    const int fd = ::accept(listenFd, nullptr, nullptr);
    FUZZ_CHECK(fd >= 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    std::string buffer;
    bool afterData = false;
    for (size_t i = 0;; ++i) {
        if (i >= replies.whole.size()) {
            sendAll(fd, replies.rest);
            break;
        }
        if (!sendAll(fd, replies.whole[i].bytes))
            break;
        // The mail text ends with a lone full stop; every other command with its line.
        const std::string end = afterData ? "\r\n.\r\n" : "\r\n";
        if (!readUntil(fd, buffer, end))
            break;
        const size_t cut = buffer.find(end) + end.size();
        commands->push_back(buffer.substr(0, cut));
        buffer.erase(0, cut);
        afterData = commands->back() == "DATA\r\n";
        if (commands->back() == "QUIT\r\n")
            break;
    }
    ::shutdown(fd, SHUT_WR);
    // Whatever else comes, until the client closes.
    for (;;) {
        pollfd q{fd, POLLIN, 0};
        if (::poll(&q, 1, ServerWaitMs) <= 0)
            break;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            break;
        buffer.append(chunk, size_t(n));
    }
    if (!buffer.empty())
        commands->push_back(buffer);
    ::close(fd);
}

void show(const char* what, const std::vector<std::string>& lines)
{
    for (const std::string& l : lines)
        std::fprintf(stderr, "  %s: %.60s%s\n", what, l.empty() ? "<mail text>" : l.c_str(),
                     l.size() > 60 ? "..." : "");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::app();
    // A stopped conversation leaves Qt saying so about the aborted socket.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    FUZZ_CHECK(listenFd >= 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    FUZZ_CHECK(::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
    FUZZ_CHECK(::listen(listenFd, 4) == 0);
    socklen_t len = sizeof addr;
    FUZZ_CHECK(::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) == 0);
    listenPort = ntohs(addr.sin_port);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool login = in.ConsumeBool();
    const int recipientCount = in.ConsumeIntegralInRange(1, 3);
    const size_t widenLine = in.ConsumeIntegral<uint8_t>();
    const size_t widenBy = in.ConsumeIntegralInRange<size_t>(0, 2 * MaxLine);
    const size_t repeatLine = in.ConsumeIntegral<uint8_t>();
    const size_t repeatTimes = in.ConsumeIntegralInRange<size_t>(0, 4096);
    const Replies replies =
        groupReplies(stretch(in.ConsumeRemainingBytesAsString(), widenLine, widenBy, repeatLine, repeatTimes));

    const QString user = QStringLiteral("ups");
    const QString password = QStringLiteral("secret");
    const QString sender = QStringLiteral("ups@example.org");
    QStringList recipients;
    for (int i = 0; i < recipientCount; ++i)
        recipients << QStringLiteral("admin%1@example.org").arg(i);

    std::vector<std::string> commands;
    std::thread server(serve, std::cref(replies), &commands);
    int quits = 0;
    bool done = false;
    SmtpMail unsent;
    QStringList errors;
    qint64 held = 0;
    {
        std::unique_ptr<Smtp> smtp;
        if (login) {
            auth a;
            a.ServerHostaddr = QStringLiteral("127.0.0.1");
            a.ServerHostPort = listenPort;
            a.SenderAdr = sender;
            a.SenderName = QStringLiteral("UPS");
            a.SenderUsername = user;
            a.SenderPassword = password;
            smtp = std::make_unique<Smtp>(a);
        } else {
            noauth a;
            a.ServerHostaddr = QStringLiteral("127.0.0.1");
            a.ServerHostPort = listenPort;
            a.SenderAdr = sender;
            a.SenderName = QStringLiteral("UPS");
            smtp = std::make_unique<Smtp>(a);
        }
        QObject::connect(smtp.get(), &Smtp::SuccessQuit, [&quits] { ++quits; });
        done = smtp->Send(QStringLiteral("UPS"), recipients, QStringLiteral("Vantrel-II:fuzz"),
                          QStringLiteral("<p>Utility supply fault</p>"));
        unsent = smtp->unsent();
        errors = smtp->errors();
        held = smtp->largestReplyBuffer();
    } // a socket still open closes here
    server.join();

    const Expected e = model(replies, login, user, password, sender, recipients);
    std::vector<std::string> sent = commands;
    for (size_t j = 0; j < std::min(sent.size(), e.commands.size()); ++j)
        if (e.commands[j].empty())
            sent[j].clear();
    if (sent != e.commands || qEnvironmentVariableIsSet("VANTREL_FUZZ_VERBOSE")) {
        std::fprintf(stderr, "%zu replies whole, rest of %zu bytes%s; sent %zu commands, expected %zu\n",
                     replies.whole.size(), replies.rest.size(), replies.restTooLong ? " (too long)" : "",
                     commands.size(), e.commands.size());
        show("sent", sent);
        show("expected", e.commands);
        for (const QString& text : errors)
            std::fprintf(stderr, "  error: %.100s\n", qPrintable(text));
    }
    FUZZ_CHECK(sent == e.commands);
    for (size_t j = 0; j < e.commands.size(); ++j) {
        if (!e.commands[j].empty())
            continue;
        const std::string& mail = commands[j];
        FUZZ_CHECK(e.dataSent);
        FUZZ_CHECK(mail.rfind("Date: ", 0) == 0);
        FUZZ_CHECK(mail == unsent.message.toStdString() + "\r\n.\r\n");
    }
    FUZZ_CHECK(!unsent.message.isEmpty() && unsent.reportFile.isEmpty());
    FUZZ_CHECK(quits == (e.quit ? 1 : 0));
    FUZZ_CHECK(unsent.recipients == e.owed);
    FUZZ_CHECK(done == e.owed.isEmpty());
    FUZZ_CHECK((done && errors.isEmpty()) == e.everyoneGot);
    FUZZ_CHECK(errors.size() == e.refused + (e.stopped ? 1 : 0));
    if (e.stopped)
        FUZZ_CHECK(errors.last().contains(QLatin1String("longer than")) == e.tooLong);
    FUZZ_CHECK(held <= Smtp::MaxReply + 2 * Smtp::MaxReplyLine);
    return 0;
}
