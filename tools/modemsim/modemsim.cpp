// A GSM modem on a pseudo-terminal, for the SMS tests.
//
// It opens a pseudo-terminal, prints "READY /dev/pts/N" on stdout and then
// answers AT commands on it as a modem in PDU mode does. Started with
// "--link PATH" it also makes PATH a symbolic link to the terminal and
// reports "READY PATH": a fixed name, as a USB modem keeps its device name
// when it comes back after a reset.
//
//   ATE0\r              ->  ATE0\r\r\nOK\r\n        (echo on until ATE0)
//   AT+CSQ\r            ->  \r\n+CSQ: 15,99\r\n\r\nOK\r\n
//   AT+CMGS=016\r       ->  \r\n>
//   0011...06<Ctrl-Z>   ->  \r\n+CMGS: 1\r\n\r\nOK\r\n
//   AT+CFUN=1,1\r       ->  \r\nOK\r\n, a moment later \r\n^SYSSTART\r\n
//   anything else       ->  \r\nERROR\r\n
//
// Control lines on stdin script it; each is acknowledged with "ACK <line>":
//
//   answer <target> <how> [times]   how the next [times] (default: every)
//                                   commands starting with <target> are answered:
//                                   ok | error | cms | silent | delay:<ms> |
//                                   lateok:<ms> (the final OK <ms> after the rest) |
//                                   hold (PDU only: the confirmation waits for "release")
//                                   target "PDU" is the unit after AT+CMGS
//   release                         sends the confirmations held so far
//   raw <target> <text>             answer exactly <text> (\r \n \" escapes)
//   set <field> <value>             manufacturer, model, revision, operator,
//                                   smsc, csq
//   sysstart on|off                 whether a reset ends with ^SYSSTART
//   silent on|off                   a modem that answers nothing at all
//   clear                           back to a well-behaved modem
//   unplug                          the terminal goes away (and the link with it):
//                                   the program's open port is dead
//   plug                            a new terminal comes (the link points to it)
//   replug                          unplug and plug at once
//
// What it sees goes to stdout, each before its answer goes out:
//   CMD <command>       every command line
//   SMS <number> <octets> <unit>   every unit it accepted (sent)
//   REJECT <reason>     a unit it refused
//   RESET               a reset
//   PLUGGED <terminal>  a new terminal after plug or replug

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Rule
{
    std::string target;
    std::string how; // ok, error, cms, silent, delay, lateok, raw
    int ms = 0;
    int times = 0; // 0: every time
    std::string raw;
};

struct Chunk
{
    Clock::time_point due;
    std::string bytes;
};

struct Modem
{
    int master = -1;
    bool echo = true;
    bool silent = false;
    bool sysstart = true;
    bool inUnit = false;
    int unitOctets = 0;
    int reference = 0;
    int keep = -1;
    std::string link;
    std::string line;
    std::string unit;
    std::string held;
    std::vector<Rule> rules;
    std::deque<Chunk> out;
    std::string manufacturer = "Simu Modems Ltd";
    std::string model = "SM-900";
    std::string revision = "R1.2.3";
    std::string oper = "Simnet";
    std::string smsc = "+8613800000000";
    int csq = 15;
};

Modem modem;

void event(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string unescape(const std::string& s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            r += n == 'r' ? '\r' : n == 'n' ? '\n' : n == 'z' ? '\x1a' : n;
        } else {
            r += s[i];
        }
    }
    return r;
}

// Queued after everything already queued, so answers never overtake.
void send(const std::string& bytes, int delayMs = 0)
{
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(delayMs);
    if (!modem.out.empty() && modem.out.back().due > due)
        due = modem.out.back().due;
    modem.out.push_back(Chunk{due, bytes});
}

// The rule for `target`, used up by one; null when the modem behaves.
const Rule* takeRule(const std::string& target)
{
    static Rule taken;
    for (auto it = modem.rules.begin(); it != modem.rules.end(); ++it) {
        if (!startsWith(target, it->target))
            continue;
        taken = *it;
        if (it->times > 0 && --it->times == 0)
            modem.rules.erase(it);
        return &taken;
    }
    return nullptr;
}

// Answers `normal` as the rule says: info lines first, the final code last.
void answer(const Rule* rule, const std::string& normal)
{
    if (modem.silent)
        return;
    if (!rule || rule->how == "ok") {
        send(normal);
    } else if (rule->how == "error") {
        send("\r\nERROR\r\n");
    } else if (rule->how == "cms") {
        send("\r\n+CMS ERROR: 500\r\n");
    } else if (rule->how == "delay") {
        send(normal, rule->ms);
    } else if (rule->how == "lateok") {
        const std::string tail = "\r\nOK\r\n";
        if (normal.size() > tail.size() && normal.compare(normal.size() - tail.size(), tail.size(), tail) == 0) {
            send(normal.substr(0, normal.size() - tail.size()));
            send(tail, rule->ms);
        } else {
            send(normal, rule->ms);
        }
    } else if (rule->how == "raw") {
        send(rule->raw);
    }
    // silent: nothing
}

bool isHex(const std::string& s)
{
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

int octetAt(const std::string& hex, size_t pos)
{
    return static_cast<int>(std::strtol(hex.substr(pos, 2).c_str(), nullptr, 16));
}

// "0011000591 2143F5 ..." -> "12345"; empty when the unit is malformed.
std::string destination(const std::string& hex, size_t* rest)
{
    const size_t smscLength = static_cast<size_t>(octetAt(hex, 0));
    size_t p = 2 + smscLength * 2 + 4; // first octet, message reference
    if (hex.size() < p + 4)
        return std::string();
    const size_t digits = static_cast<size_t>(octetAt(hex, p));
    p += 4; // length, type of address
    const size_t semi = (digits + 1) / 2 * 2;
    if (hex.size() < p + semi)
        return std::string();
    std::string number;
    for (size_t i = 0; i < semi; i += 2) {
        number += hex[p + i + 1];
        number += hex[p + i];
    }
    number.resize(digits);
    *rest = p + semi;
    return number;
}

void finishUnit()
{
    const std::string hex = modem.unit;
    modem.unit.clear();
    modem.inUnit = false;
    const Rule* rule = takeRule("PDU");
    size_t rest = 0;
    std::string number;
    std::string reason;
    if (hex.size() < 2 || hex.size() % 2 || !isHex(hex))
        reason = "not hexadecimal";
    else if (static_cast<int>((hex.size() - 2 - static_cast<size_t>(octetAt(hex, 0)) * 2) / 2) != modem.unitOctets)
        reason = "length " + std::to_string(modem.unitOctets) + " does not match";
    else if ((number = destination(hex, &rest)).empty())
        reason = "no destination";
    else
        for (char c : number)
            if (c < '0' || c > '9')
                reason = "destination not digits";
    if (!reason.empty()) {
        event("REJECT " + reason);
        if (!modem.silent)
            send("\r\n+CMS ERROR: 304\r\n");
        return;
    }
    if (rule && rule->how == "hold" && !modem.silent) {
        modem.reference = (modem.reference + 1) % 256;
        event("SMS " + number + " " + std::to_string(modem.unitOctets) + " " + hex);
        modem.held += "\r\n+CMGS: " + std::to_string(modem.reference) + "\r\n\r\nOK\r\n";
        return;
    }
    if (modem.silent || (rule && (rule->how == "silent" || rule->how == "error" || rule->how == "cms"))) {
        event("REJECT by script");
        answer(rule, std::string());
        return;
    }
    modem.reference = (modem.reference + 1) % 256;
    event("SMS " + number + " " + std::to_string(modem.unitOctets) + " " + hex);
    answer(rule, "\r\n+CMGS: " + std::to_string(modem.reference) + "\r\n\r\nOK\r\n");
}

void command(const std::string& text)
{
    event("CMD " + text);
    if (modem.echo && !modem.silent)
        send(text + "\r");
    const std::string cmd = upper(text);
    const Rule* rule = takeRule(cmd);
    const std::string ok = "\r\nOK\r\n";
    auto info = [&](const std::string& body) { return "\r\n" + body + "\r\n" + ok; };

    if (rule && rule->how != "ok" && rule->how != "delay" && rule->how != "lateok") {
        answer(rule, ok);
        return;
    }
    if (cmd == "AT") {
        answer(rule, ok);
    } else if (cmd == "ATE0" || cmd == "ATE1" || cmd == "ATE") {
        modem.echo = cmd != "ATE0";
        answer(rule, ok);
    } else if (startsWith(cmd, "AT+CMGF=") || startsWith(cmd, "AT+CNMI=")) {
        answer(rule, ok);
    } else if (startsWith(cmd, "AT+CPMS=")) {
        answer(rule, info("+CPMS: 0,30,0,30,0,30"));
    } else if (cmd == "AT+GMI" || cmd == "AT+CGMI") {
        answer(rule, info(modem.manufacturer));
    } else if (cmd == "AT+GMM" || cmd == "AT+CGMM") {
        answer(rule, info(modem.model));
    } else if (cmd == "AT+GMR" || cmd == "AT+CGMR") {
        answer(rule, info(modem.revision));
    } else if (cmd == "AT+COPS?") {
        answer(rule, info("+COPS: 0,0,\"" + modem.oper + "\""));
    } else if (cmd == "AT+CSCA?") {
        answer(rule, info("+CSCA: \"" + modem.smsc + "\",145"));
    } else if (cmd == "AT+CSQ") {
        answer(rule, info("+CSQ: " + std::to_string(modem.csq) + ",99"));
    } else if (startsWith(cmd, "AT+CMGS=")) {
        const std::string n = cmd.substr(8);
        const int octets = std::atoi(n.c_str());
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || octets < 1 || octets > 164) {
            answer(rule, "\r\n+CMS ERROR: 304\r\n");
            return;
        }
        modem.inUnit = true;
        modem.unitOctets = octets;
        modem.unit.clear();
        answer(rule, "\r\n> ");
    } else if (cmd == "AT+CFUN=1,1") {
        event("RESET");
        answer(rule, ok);
        modem.echo = true;
        modem.inUnit = false;
        if (modem.sysstart && !modem.silent)
            send("\r\n^SYSSTART\r\n", 200);
    } else {
        answer(rule, "\r\nERROR\r\n");
    }
}

void modemBytes(const char* data, ssize_t n)
{
    for (ssize_t i = 0; i < n; ++i) {
        const char c = data[i];
        if (modem.inUnit) {
            if (c == '\x1a')
                finishUnit();
            else if (c == '\x1b') {
                modem.inUnit = false;
                modem.unit.clear();
                send("\r\nOK\r\n");
            } else if (c != '\r' && c != '\n')
                modem.unit += c;
            continue;
        }
        if (c == '\r') {
            std::string text = modem.line;
            modem.line.clear();
            while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
                text.erase(0, 1);
            if (!text.empty())
                command(text);
        } else if (c != '\n') {
            modem.line += c;
        }
    }
}

// The other side stays open while the program under test closes and
// reopens its port, so the terminal lives until unplug; raw mode keeps CR
// as CR. Returns the terminal's name, empty on failure.
std::string plug()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("modemsim: pseudo-terminal");
        if (master >= 0)
            close(master);
        return std::string();
    }
    const char* slaveName = ptsname(master);
    const int keep = slaveName ? open(slaveName, O_RDWR | O_NOCTTY) : -1;
    if (keep < 0) {
        std::perror("modemsim: open slave");
        close(master);
        return std::string();
    }
    const std::string slave = slaveName;
    termios tio{};
    tcgetattr(keep, &tio);
    cfmakeraw(&tio);
    tcsetattr(keep, TCSANOW, &tio);
    if (!modem.link.empty()) {
        unlink(modem.link.c_str());
        if (symlink(slave.c_str(), modem.link.c_str()) != 0) {
            std::perror("modemsim: link");
            close(keep);
            close(master);
            return std::string();
        }
    }
    modem.master = master;
    modem.keep = keep;
    // A modem that comes back has restarted: echo on, nothing half-typed.
    modem.echo = true;
    modem.inUnit = false;
    modem.line.clear();
    modem.unit.clear();
    return modem.link.empty() ? slave : modem.link;
}

// Closing both sides hangs the terminal up: the program's port reads and
// writes fail from then on, as with a USB device that has gone.
void unplug()
{
    if (modem.master < 0)
        return;
    if (!modem.link.empty())
        unlink(modem.link.c_str());
    close(modem.keep);
    close(modem.master);
    modem.keep = -1;
    modem.master = -1;
    modem.out.clear();
    modem.held.clear();
}

void control(const std::string& line)
{
    std::vector<std::string> words;
    size_t p = 0;
    while (p < line.size() && words.size() < 2) {
        while (p < line.size() && line[p] == ' ')
            ++p;
        const size_t e = line.find(' ', p);
        words.push_back(line.substr(p, e == std::string::npos ? std::string::npos : e - p));
        p = e == std::string::npos ? line.size() : e + 1;
    }
    const std::string rest = p < line.size() ? line.substr(p) : std::string();
    const std::string verb = words.empty() ? std::string() : words[0];
    const std::string arg = words.size() > 1 ? words[1] : std::string();

    if (verb == "answer") {
        Rule r;
        r.target = upper(arg);
        std::string how = rest;
        const size_t sp = how.find(' ');
        if (sp != std::string::npos) {
            r.times = std::atoi(how.substr(sp + 1).c_str());
            how = how.substr(0, sp);
        }
        const size_t colon = how.find(':');
        if (colon != std::string::npos) {
            r.ms = std::atoi(how.substr(colon + 1).c_str());
            how = how.substr(0, colon);
        }
        r.how = how;
        modem.rules.push_back(r);
    } else if (verb == "raw") {
        Rule r;
        r.target = upper(arg);
        r.how = "raw";
        r.raw = unescape(rest);
        modem.rules.push_back(r);
    } else if (verb == "set") {
        if (arg == "manufacturer")
            modem.manufacturer = rest;
        else if (arg == "model")
            modem.model = rest;
        else if (arg == "revision")
            modem.revision = rest;
        else if (arg == "operator")
            modem.oper = rest;
        else if (arg == "smsc")
            modem.smsc = rest;
        else if (arg == "csq")
            modem.csq = std::atoi(rest.c_str());
    } else if (verb == "sysstart") {
        modem.sysstart = arg == "on";
    } else if (verb == "silent") {
        modem.silent = arg == "on";
    } else if (verb == "clear") {
        modem.rules.clear();
        modem.silent = false;
        modem.sysstart = true;
    } else if (verb == "release") {
        send(modem.held);
        modem.held.clear();
    } else if (verb == "unplug" || verb == "plug" || verb == "replug") {
        if (verb != "plug")
            unplug();
        if (verb != "unplug" && modem.master < 0) {
            const std::string name = plug();
            if (name.empty())
                return; // no ACK: the test sees the failure
            event("PLUGGED " + name);
        }
    }
    event("ACK " + line);
}

void flushDue()
{
    if (modem.master < 0)
        return;
    const Clock::time_point now = Clock::now();
    while (!modem.out.empty() && modem.out.front().due <= now) {
        const std::string& bytes = modem.out.front().bytes;
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = write(modem.master, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
            done += static_cast<size_t>(w);
        }
        modem.out.pop_front();
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--link") == 0)
            modem.link = argv[++i];
    const std::string name = plug();
    if (name.empty())
        return 1;
    event("READY " + name);

    std::string control_line;
    for (;;) {
        int timeout = -1;
        if (!modem.out.empty() && modem.master >= 0) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(modem.out.front().due - Clock::now());
            timeout = wait.count() < 0 ? 0 : static_cast<int>(wait.count()) + 1;
        }
        // A negative descriptor is skipped by poll(): an unplugged modem hears nothing.
        pollfd fds[2] = {{modem.master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int r = poll(fds, 2, timeout);
        if (r < 0 && errno != EINTR)
            return 1;
        char buf[512];
        // The modem side first: what the program wrote before a control line
        // was sent is handled before it.
        if (modem.master >= 0 && (fds[0].revents & POLLIN)) {
            const ssize_t n = read(modem.master, buf, sizeof buf);
            if (n > 0)
                modemBytes(buf, n);
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                unplug();
                return 0; // the test is gone
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == '\n') {
                    control(control_line);
                    control_line.clear();
                } else {
                    control_line += buf[i];
                }
            }
        }
        flushDue();
    }
}
