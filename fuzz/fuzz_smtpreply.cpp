// The SMTP client's reply reading, through the only way it has in: a real
// conversation over a loopback socket. A small server in this process
// answers each command with the next reply made of the input, the way the
// input's lines group into replies (a reply ends with the line whose three
// digits are followed by a blank or by nothing); past the last whole reply it
// sends what is left and hangs up. The client is Smtp::Send, with or without
// a login and with one to three recipients.
//
// Invariants (a broken one aborts):
// - The client reads the replies as they are grouped: it goes on to the
//   next command exactly when the reply to the last one carries the code it
//   waits for (220, 250, 334, 235, 354), and stops at the first one that does
//   not, that never ends, or that never comes.
// - What it sends is each command of the conversation once, in order,
//   nothing after a refused reply, and the mail text ended by "<CR><LF>.<CR><LF>".
// - It reports success (SuccessQuit) exactly when every reply was accepted.
// - No crash, no undefined behaviour, no leak.
//
// The grouping rule here follows the reader's own: a reply code of three
// characters that QChar::isDigit() takes. A reader that takes ASCII digits
// only, or that bounds the length of a line, needs the same rule here.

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

#include <string>
#include <thread>
#include <vector>

namespace {

int listenFd = -1;
quint16 listenPort = 0;
constexpr int ServerWaitMs = 8000; // longer than the client's own 5 s wait

// ------------------------------------------------------------ reply model

bool isFinalLine(QString line)
{
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!line.at(i).isDigit())
            return false;
    return line.size() == 3 || line.at(3) == QLatin1Char(' ');
}

struct Replies
{
    std::vector<std::string> whole; // the replies, each up to its final line
    std::vector<QString> finalLines;
    std::string rest; // lines that end no reply, and a last line without its line feed
};

Replies groupReplies(const std::string& bytes)
{
    Replies r;
    std::string current;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t nl = bytes.find('\n', at);
        if (nl == std::string::npos)
            break;
        const std::string line = bytes.substr(at, nl + 1 - at);
        at = nl + 1;
        current += line;
        QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
        if (isFinalLine(text)) {
            while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            r.whole.push_back(current);
            r.finalLines.push_back(text);
            current.clear();
        }
    }
    r.rest = current + bytes.substr(at);
    return r;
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
// rest and a hang-up. The commands received go to `commands`.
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
        if (!sendAll(fd, replies.whole[i]))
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

// ------------------------------------------------------ the conversation

struct Step
{
    std::string command; // empty: the mail text
    const char* code;
};

std::vector<Step> conversation(bool login, const QString& user, const QString& password, const QString& sender,
                               const QStringList& recipients)
{
    std::vector<Step> steps;
    steps.push_back({"ehlo " + QHostInfo::localHostName().toStdString() + "\r\n", "250"});
    if (login) {
        steps.push_back({"AUTH LOGIN\r\n", "334"});
        steps.push_back({Smtp::encodeBase64(user).toStdString() + "\r\n", "334"});
        steps.push_back({Smtp::encodeBase64(password).toStdString() + "\r\n", "235"});
    }
    steps.push_back({"MAIL FROM: <" + sender.toStdString() + ">\r\n", "250"});
    for (const QString& r : recipients)
        steps.push_back({"RCPT TO:<" + r.toStdString() + ">\r\n", "250"});
    steps.push_back({"DATA\r\n", "354"});
    steps.push_back({std::string(), "250"});
    return steps;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::app();
    // A refused reply leaves the client writing into a closed socket; Qt says so each time.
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
    const Replies replies = groupReplies(in.ConsumeRemainingBytesAsString());

    const QString user = QStringLiteral("ups");
    const QString password = QStringLiteral("secret");
    const QString sender = QStringLiteral("ups@example.org");
    QStringList recipients;
    for (int i = 0; i < recipientCount; ++i)
        recipients << QStringLiteral("admin%1@example.org").arg(i);

    std::vector<std::string> commands;
    std::thread server(serve, std::cref(replies), &commands);
    int quits = 0;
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
        smtp->Send(QStringLiteral("UPS"), recipients, QStringLiteral("Vantrel-II:fuzz"),
                   QStringLiteral("<p>Utility supply fault</p>"));
    } // the client's socket closes here
    server.join();

    // What the client must have sent: each step's command, up to the first
    // reply that is missing or refused; QUIT after the last accepted one.
    const std::vector<Step> steps = conversation(login, user, password, sender, recipients);
    std::vector<const Step*> expected;
    bool all = false;
    if (!replies.whole.empty() && replies.finalLines[0].startsWith(QLatin1String("220"))) {
        all = true;
        for (size_t j = 0; j < steps.size(); ++j) {
            expected.push_back(&steps[j]);
            if (j + 1 >= replies.whole.size() || !replies.finalLines[j + 1].startsWith(QLatin1String(steps[j].code))) {
                all = false;
                break;
            }
        }
    }
    const size_t wanted = expected.size() + (all ? 1 : 0);
    if (commands.size() != wanted || qEnvironmentVariableIsSet("VANTREL_FUZZ_VERBOSE")) {
        std::fprintf(stderr, "sent %zu commands, expected %zu\n", commands.size(), wanted);
        for (const std::string& c : commands)
            std::fprintf(stderr, "  sent: %.60s\n", c.c_str());
    }
    FUZZ_CHECK(commands.size() == wanted);
    for (size_t j = 0; j < expected.size(); ++j) {
        if (expected[j]->command.empty()) {
            const std::string& mail = commands[j];
            FUZZ_CHECK(mail.rfind("Date: ", 0) == 0);
            FUZZ_CHECK(mail.size() >= 5 && mail.compare(mail.size() - 5, 5, "\r\n.\r\n") == 0);
        } else {
            FUZZ_CHECK(commands[j] == expected[j]->command);
        }
    }
    if (all)
        FUZZ_CHECK(commands.back() == "QUIT\r\n");
    FUZZ_CHECK(quits == (all ? 1 : 0));
    return 0;
}
