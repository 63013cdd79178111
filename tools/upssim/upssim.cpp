// upssim: a UPS on a pseudo-terminal, answering the ASCII poll protocol as a
// single-phase (Q1, F, I) or three-phase (G1, G2, G3, GF, Q1, I) unit.
//
// Usage: upssim [--three-phase] [--link PATH] [--exit-on-eof]
//   --three-phase   answer as a three-phase UPS (default single-phase)
//   --link PATH     also make PATH a symbolic link to the terminal
//   --exit-on-eof   end when standard input closes (tests use it, so that a
//                   test that dies takes the simulator with it); otherwise
//                   the simulator runs on until SIGINT or SIGTERM
//
// Standard output, one line each:
//   pty /dev/pts/7      first line: the terminal to open (2400 8N1)
//   rx Q1               every frame received, CR removed, escaped as below
//   tx (230.0 ...\r     every reply written
//   ok | error <why>    the answer to each control command, given after
//                       the replies due to every frame logged before it
//                       have been written
//
// Control commands on standard input, one per line. TEXT takes the escapes
// \r \n \0 \\ and \xHH; CMD is a frame as received ("Q1", "G2", "S01" ...):
//   reply CMD TEXT      answer CMD with TEXT followed by CR
//   raw CMD TEXT        answer CMD with exactly TEXT (no CR added)
//   noreply CMD         let CMD go unanswered, as answer CMD none does
//   answer CMD HOW      answer CMD as HOW says, the other replies as before:
//                       full (as set), none (unanswered), short (its last
//                       byte dropped) or letters (every digit a letter,
//                       '0' to 'a' ... '9' to 'j', the shape kept)
//   field CMD POS TEXT  overwrite the reply of CMD from position POS on
//   bit N V             Q1 status bit N (7 utility fail ... 0 beeper) := V
//   silent on|off       answer nothing at all
//   delay MS            answer every frame MS milliseconds late
//   short on|off        drop the last byte of every reply
//   long on|off         add one byte before the final CR of every reply
//   lead C|off          replace the first byte of every reply with C
//   stale TEXT          write TEXT on the line now, unasked
//   stream on|off       send bytes without end
//   pace on|off         write every reply byte by byte at line speed
//                       (2400 baud 8N1: one byte each 4.17 ms)
//   hangup MS [PATH]    close the terminal, so that the monitor's end is hung
//                       up, and open a new one at once (printed as a new
//                       "pty" line; PATH, or the --link path, is pointed at
//                       it); frames on it go unanswered for MS milliseconds,
//                       as from a UPS that is starting up again
//   reset               back to the replies and behaviour at start
//   frames              prints "frames N", the number of frames received
//   quit                end
//
// Control commands (T, TL, Q, CT, C, T<nn>, S<nn>, S<nn>R<mmmm>) get no reply
// but are logged like every frame.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int)
{
    stopRequested = 1;
}

using Clock = std::chrono::steady_clock;

std::string pad(const std::string& s, size_t n)
{
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

std::map<std::string, std::string> defaultReplies(bool threePhase)
{
    std::map<std::string, std::string> r;
    const std::string identity =
        "#" + pad("Vantrel Power", 15) + " " + pad("VT-3000", 10) + " " + pad("V2.10", 10) + "\r";
    if (!threePhase) {
        r["Q1"] = "(230.0 230.0 230.0 020 50.0 27.4 25.0 00000000\r";
        r["F"] = "#220.0 005 024.0 50.0\r";
        r["I"] = identity;
    } else {
        r["Q1"] = "(220.0 220.0 220.0 030 50.0 2.25 25.0 00000000\r";
        r["G1"] = "!220 100 0030 000.0 +025  50.0 50.0 50.0\r";
        // Rectifier and inverter running, static switch and breakers normal.
        r["G2"] = "!00000011 00001111 00000000\r";
        std::string g3 = "!";
        for (int j = 0; j < 12; ++j)
            g3 += (j ? " " : "") + std::string(j < 9 ? "220.0" : "030.0");
        r["G3"] = g3 + "\r";
        const std::string rating = pad("220V/380V 3P4W", 14);
        r["GF"] = "!" + rating + " 050 " + rating + " 050 " + rating + " 050 220 " + pad("10000VA", 10) + "\r";
        r["I"] = identity;
    }
    return r;
}

std::string unescape(const std::string& s, bool* ok)
{
    std::string out;
    *ok = true;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        switch (c) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case '0':
            out += '\0';
            break;
        case '\\':
            out += '\\';
            break;
        case 'x':
            if (i + 2 < s.size()) {
                const std::string hex = s.substr(i + 1, 2);
                char* end = nullptr;
                const long v = std::strtol(hex.c_str(), &end, 16);
                if (hex.size() != 2 || *end != '\0') {
                    *ok = false;
                    return out;
                }
                out += char(v);
                i += 2;
            } else {
                *ok = false;
                return out;
            }
            break;
        default:
            *ok = false;
            return out;
        }
    }
    return out;
}

std::string escape(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else
            out += char(c);
    }
    return out;
}

struct Pending
{
    Clock::time_point due;
    std::string bytes;
    std::string logged; // what the log shows for it, when not the bytes themselves
};

// One byte at 2400 baud with a start and a stop bit.
constexpr std::chrono::microseconds BytePeriod(4167);

class Simulator
{
public:
    Simulator(bool threePhase_, std::string linkPath_) : threePhase(threePhase_), linkPath(std::move(linkPath_))
    {
        reset();
    }

    bool openTerminal()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return false;
        const char* name = ptsname(master);
        if (!name)
            return false;
        slave = name;
        // Holding the slave open keeps the master readable while the
        // monitor closes and reopens its port.
        slaveHold = open(name, O_RDWR | O_NOCTTY);
        if (slaveHold < 0)
            return false;
        termios t{};
        tcgetattr(slaveHold, &t);
        cfmakeraw(&t);
        cfsetispeed(&t, B2400);
        cfsetospeed(&t, B2400);
        tcsetattr(slaveHold, TCSANOW, &t);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        return true;
    }

    void reset()
    {
        replies = defaultReplies(threePhase);
        silent = false;
        delayMs = 0;
        shortReplies = false;
        longReplies = false;
        lead = -1;
        stream = false;
        pace = false;
        awayUntil = Clock::time_point();
        pending.clear();
        answers.clear();
    }

    // Points `path` at the terminal, replacing what it pointed at in one step.
    bool pointLink(const std::string& path)
    {
        const std::string tmp = path + ".new";
        unlink(tmp.c_str());
        return symlink(slave.c_str(), tmp.c_str()) == 0 && rename(tmp.c_str(), path.c_str()) == 0;
    }

    const std::string& terminal() const { return slave; }

    int run(bool exitOnEof)
    {
        bool stdinOpen = true;
        std::string control;
        while (!stopRequested) {
            pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            const int nfds = stdinOpen ? 2 : 1;
            int timeout = stream ? 5 : 200;
            if (!pending.empty()) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(pending.front().due - Clock::now()).count();
                timeout = std::max<int>(0, std::min<long long>(timeout, left));
            }
            const int n = poll(fds, nfds, timeout);
            if (n < 0 && errno != EINTR)
                return 1;
            if (n > 0 && (fds[0].revents & POLLIN))
                readLine();
            // The frames that came are answered before a control line is
            // taken: a test that has the answer to its command knows the
            // replies to what it saw received are on the line.
            flushPending();
            if (stdinOpen && n > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
                char buf[1024];
                const ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
                if (got <= 0) {
                    stdinOpen = false;
                    if (exitOnEof)
                        return 0;
                } else {
                    control.append(buf, size_t(got));
                    size_t nl;
                    while ((nl = control.find('\n')) != std::string::npos) {
                        const std::string line = control.substr(0, nl);
                        control.erase(0, nl + 1);
                        if (!handleControl(line))
                            return 0;
                    }
                }
            }
            flushPending();
            if (stream)
                writeLine(std::string(64, '7'), false);
        }
        return 0;
    }

private:
    void say(const std::string& line)
    {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void readLine()
    {
        char buf[512];
        const ssize_t got = read(master, buf, sizeof buf);
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buf[i];
            if (c == '\r') {
                onFrame(input);
                input.clear();
            } else if (c != '\n') {
                input += c;
                if (input.size() > 256) // no frame is this long: drop the noise
                    input.clear();
            }
        }
    }

    void onFrame(const std::string& frame)
    {
        ++frameCount;
        say("rx " + escape(frame));
        if (silent || Clock::now() < awayUntil)
            return;
        const auto it = replies.find(frame);
        if (it == replies.end())
            return;
        std::string reply = it->second;
        const auto how = answers.find(frame);
        if (how != answers.end()) {
            if (how->second == "none")
                return;
            if (how->second == "short" && !reply.empty())
                reply.pop_back();
            if (how->second == "letters") {
                for (char& c : reply) {
                    if (c >= '0' && c <= '9')
                        c = char('a' + (c - '0'));
                }
            }
        }
        if (longReplies) {
            if (!reply.empty() && reply.back() == '\r')
                reply.insert(reply.size() - 1, "0");
            else
                reply += '0';
        }
        if (shortReplies && !reply.empty())
            reply.pop_back();
        if (lead >= 0 && !reply.empty())
            reply[0] = char(lead);
        const Clock::time_point due = Clock::now() + std::chrono::milliseconds(delayMs);
        if (!pace) {
            pending.push_back({due, reply, std::string()});
            return;
        }
        for (size_t i = 0; i < reply.size(); ++i)
            pending.push_back({due + BytePeriod * int(i), reply.substr(i, 1), i == 0 ? reply : std::string()});
    }

    // The old terminal goes away with everything in flight on it.
    bool hangup(int awayMs, const std::string& path)
    {
        close(master);
        close(slaveHold);
        master = slaveHold = -1;
        pending.clear();
        input.clear();
        if (!openTerminal())
            return false;
        awayUntil = Clock::now() + std::chrono::milliseconds(awayMs);
        if (!path.empty() && !pointLink(path))
            return false;
        say("pty " + slave);
        return true;
    }

    void flushPending()
    {
        while (!pending.empty() && pending.front().due <= Clock::now()) {
            const Pending& p = pending.front();
            if (p.logged.empty()) {
                writeLine(p.bytes, !pace);
            } else {
                writeLine(p.bytes, false);
                say("tx " + escape(p.logged) + " (byte by byte)");
            }
            pending.erase(pending.begin());
        }
    }

    // One write call per reply, so the monitor sees it arrive whole.
    void writeLine(const std::string& bytes, bool log)
    {
        const ssize_t n = write(master, bytes.data(), bytes.size());
        if (log)
            say("tx " + escape(bytes) + (n == ssize_t(bytes.size()) ? "" : " (not all written)"));
    }

    static bool onOff(const std::string& arg, bool* value)
    {
        if (arg == "on")
            *value = true;
        else if (arg == "off")
            *value = false;
        else
            return false;
        return true;
    }

    // False on quit.
    bool handleControl(std::string line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t sp = line.find(' ');
        const std::string cmd = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);
        const size_t sp2 = rest.find(' ');
        const std::string arg1 = rest.substr(0, sp2);
        const std::string arg2 = sp2 == std::string::npos ? std::string() : rest.substr(sp2 + 1);
        bool ok = true;

        if (cmd.empty()) {
            return true;
        } else if (cmd == "quit") {
            say("ok");
            return false;
        } else if (cmd == "reply" || cmd == "raw") {
            const std::string text = unescape(arg2, &ok);
            if (ok && !arg1.empty()) {
                replies[arg1] = cmd == "reply" ? text + "\r" : text;
            } else
                ok = false;
        } else if (cmd == "noreply") {
            ok = !arg1.empty();
            if (ok)
                answers[arg1] = "none";
        } else if (cmd == "answer") {
            ok = !arg1.empty() && (arg2 == "full" || arg2 == "none" || arg2 == "short" || arg2 == "letters");
            if (ok && arg2 == "full")
                answers.erase(arg1);
            else if (ok)
                answers[arg1] = arg2;
        } else if (cmd == "field") {
            const size_t sp3 = arg2.find(' ');
            const int pos = std::atoi(arg2.substr(0, sp3).c_str());
            const std::string text = unescape(sp3 == std::string::npos ? "" : arg2.substr(sp3 + 1), &ok);
            auto it = replies.find(arg1);
            if (!ok || it == replies.end() || pos < 0 || size_t(pos) + text.size() > it->second.size())
                ok = false;
            else
                it->second.replace(size_t(pos), text.size(), text);
        } else if (cmd == "bit") {
            const int bit = std::atoi(arg1.c_str());
            auto it = replies.find("Q1");
            if (bit < 0 || bit > 7 || (arg2 != "0" && arg2 != "1") || it == replies.end() || it->second.size() < 47)
                ok = false;
            else
                it->second[size_t(45 - bit)] = arg2[0];
        } else if (cmd == "silent") {
            ok = onOff(arg1, &silent);
        } else if (cmd == "delay") {
            delayMs = std::atoi(arg1.c_str());
            ok = delayMs >= 0;
        } else if (cmd == "short") {
            ok = onOff(arg1, &shortReplies);
        } else if (cmd == "long") {
            ok = onOff(arg1, &longReplies);
        } else if (cmd == "lead") {
            if (arg1 == "off")
                lead = -1;
            else if (arg1.size() == 1)
                lead = static_cast<unsigned char>(arg1[0]);
            else
                ok = false;
        } else if (cmd == "stale") {
            const std::string text = unescape(rest, &ok);
            if (ok)
                writeLine(text, true);
        } else if (cmd == "stream") {
            ok = onOff(arg1, &stream);
        } else if (cmd == "pace") {
            ok = onOff(arg1, &pace);
        } else if (cmd == "hangup") {
            char* end = nullptr;
            const long ms = std::strtol(arg1.c_str(), &end, 10);
            ok = !arg1.empty() && *end == '\0' && ms >= 0 && hangup(int(ms), arg2.empty() ? linkPath : arg2);
        } else if (cmd == "reset") {
            reset();
        } else if (cmd == "frames") {
            say("frames " + std::to_string(frameCount));
        } else {
            say("error unknown command " + cmd);
            return true;
        }
        say(ok ? "ok" : "error bad arguments: " + line);
        return true;
    }

    bool threePhase;
    std::string linkPath;
    std::string slave;
    int master = -1;
    int slaveHold = -1;
    std::string input;
    std::map<std::string, std::string> replies;
    std::map<std::string, std::string> answers; // CMD -> none, short or letters
    std::vector<Pending> pending;
    bool silent = false;
    int delayMs = 0;
    bool shortReplies = false;
    bool longReplies = false;
    int lead = -1;
    bool stream = false;
    bool pace = false;
    Clock::time_point awayUntil;
    long frameCount = 0;
};

void usage(FILE* to)
{
    std::fputs("Usage: upssim [--three-phase] [--link PATH] [--exit-on-eof]\n"
               "A UPS on a pseudo-terminal. Prints \"pty <path>\", then \"rx <frame>\" for every\n"
               "frame received and \"tx <reply>\" for every reply. Control commands on stdin:\n"
               "  reply CMD TEXT | raw CMD TEXT | noreply CMD | field CMD POS TEXT | bit N V\n"
               "  answer CMD full|none|short|letters   one reply answered in full, not at all,\n"
               "                 one byte short, or with every digit a letter ('0'->'a' ... '9'->'j')\n"
               "  silent on|off | delay MS | short on|off | long on|off | lead C|off\n"
               "  stale TEXT | stream on|off | pace on|off | hangup MS [PATH] | reset | frames | quit\n"
               "TEXT takes the escapes \\r \\n \\0 \\\\ \\xHH. Each command answers ok or error.\n",
               to);
}

} // namespace

int main(int argc, char** argv)
{
    bool threePhase = false;
    bool exitOnEof = false;
    std::string link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--three-phase")
            threePhase = true;
        else if (a == "--exit-on-eof")
            exitOnEof = true;
        else if (a == "--link" && i + 1 < argc)
            link = argv[++i];
        else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else {
            usage(stderr);
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    Simulator sim(threePhase, link);
    if (!sim.openTerminal()) {
        std::fprintf(stderr, "upssim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    if (!link.empty()) {
        unlink(link.c_str());
        if (!sim.pointLink(link)) {
            std::fprintf(stderr, "upssim: cannot link %s: %s\n", link.c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::printf("pty %s\n", sim.terminal().c_str());
    std::fflush(stdout);
    const int rc = sim.run(exitOnEof);
    if (!link.empty())
        unlink(link.c_str());
    return rc;
}
