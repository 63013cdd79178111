// The program side by side with its peers, in one run on this machine, each
// polling a UPS simulator of its own on a pseudo-terminal of its own:
//
//   hidden  the program started for the tray (one argument) in the tray of
//           a real X desktop (Xvfb with jwm and its dock), against NUT's
//           nutdrv_qx (megatec), upsd and upsmon on a private configuration,
//           and against bench_floor, the least a monitor must do, and
//           bench_floor --judged-whole, the least a monitor must do that
//           reads its replies by the program's rule (three wakes a poll);
//   shown   the program's main window on its Data View, against the same
//           NUT daemons plus NUT-Monitor connected to that upsd, on the same
//           X server, the two windows side by side; bench_floor runs along.
//
//   bench_sidebyside [hidden] [shown] [--seconds N] [--settle N] [--trace N]
//                    [--busy [N]] [--out DIR]
//
//   hidden, shown   the stretches to run, one after the other (default both)
//   --seconds N     how long CPU is measured, from --settle seconds after the
//                   last start (default 240, four minutes; at least 30)
//   --settle N      default 30
//   --trace N       then every measured process is traced (strace -f) for N
//                   seconds for its system calls; 0 skips it (default 60)
//   --busy [N]      keeps N processes (default: one a core) spinning at nice
//                   0 for the whole run, the machine "loaded"
//   --out DIR       keeps the logs, traces, configurations and a screenshot
//                   of each stretch there (default: a temporary directory,
//                   removed at the end)
//
// CPU is each process's own CPU clock (every thread, ended ones too) plus
// what its ended children left in it, for every process of the measured
// trees; wake-ups are voluntary context switches, read every second from each
// thread (a thread that ends keeps its last figures). The X server and the
// window manager are shown apart and in no ratio: they serve both sides.
// A poll is a Q1 frame at the simulator while CPU is measured, and a Q1
// written on the line in a trace. Under strace the processes run slower and
// switch more; the traced stretch is kept apart from the measured one.
//
// Nothing of the system's own is used or touched: NUT gets NUT_CONFPATH,
// NUT_STATEPATH and NUT_ALTPIDPATH in the run's directory and a free port on
// 127.0.0.1, its daemons run as the current user, and upsmon (which writes
// its pid file to /run/nut whatever it is told) runs in a mount namespace of
// its own with the run's directory over /run/nut when the bench is root; its
// shutdown command is /bin/true. The program runs from an application
// directory of its own with a runtime directory of its own (its
// single-instance lock), HOME is the run's for everyone.
//
// Before it starts, the bench runs scripts/install-bench-deps.sh, which
// installs what it needs from Debian (as root) or says what is missing.
#include "procstat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);

void say(const QString& line)
{
    out << line << "\n";
    out.flush();
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs a short command to its end and gives its output.
QByteArray runText(const QString& program, const QStringList& args, int timeoutMs = 10000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
    }
    return p.readAllStandardOutput();
}

QString loadAverage()
{
    return QString::fromUtf8(procstat::readFile(QStringLiteral("/proc/loadavg"))).section(QLatin1Char(' '), 0, 2);
}

int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0)
        close(s);
    return port;
}

bool listening(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (s >= 0)
        close(s);
    return ok;
}

bool writeFile(const QString& name, const QString& text, QFile::Permissions mode = QFile::ReadOwner |
                                                                                       QFile::WriteOwner)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        return false;
    f.close();
    return f.setPermissions(mode);
}

QString userName()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

// A UPS simulator on a pseudo-terminal of its own; counts the frames it
// receives as they come.
struct Simulator
{
    QProcess proc;
    QString tty;
    QByteArray partial;
    // Frames received: one a poll, Q1 mostly (the program asks for its
    // rating and identity with F and I now and then, in the same ticks).
    qint64 frames = 0;

    bool start(const QString& link, const QString& logFile)
    {
        proc.setStandardErrorFile(logFile);
        QObject::connect(&proc, &QProcess::readyReadStandardOutput, [this] { take(proc.readAllStandardOutput()); });
        proc.start(QStringLiteral(VANTREL_UPSSIM), {QStringLiteral("--link"), link});
        tty = link;
        for (int i = 0; i < 100 && frames == 0 && !started; ++i)
            waitMs(50);
        return started;
    }
    void take(const QByteArray& bytes)
    {
        partial += bytes;
        int nl;
        while ((nl = partial.indexOf('\n')) >= 0) {
            const QByteArray line = partial.left(nl);
            partial.remove(0, nl + 1);
            if (line.startsWith("pty "))
                started = true;
            else if (line.startsWith("rx "))
                ++frames;
        }
    }
    void stop()
    {
        if (proc.state() == QProcess::NotRunning)
            return;
        proc.write("quit\n");
        if (!proc.waitForFinished(3000)) {
            proc.kill();
            proc.waitForFinished(1000);
        }
    }
    bool started = false;
};

// One side of the comparison: the processes started for it (their
// descendants belong to it too) and what they used.
struct Side
{
    QString name;
    QList<QProcess*> roots;
    Simulator* sim = nullptr; // whose polls it is measured by, if any

    QList<qint64> rootPids() const
    {
        QList<qint64> pids;
        for (QProcess* p : roots)
            if (p->state() == QProcess::Running)
                pids.append(p->processId());
        return pids;
    }
};

struct Snapshot
{
    double cpu = 0;
    QMap<qint64, double> processCpu; // by pid: own clock + ended children
    QMap<qint64, QString> processName;
    qint64 polls = 0;
};

Snapshot snapshot(const Side& side)
{
    Snapshot s;
    const QList<qint64> tree = procstat::processTree(side.rootPids());
    for (qint64 pid : tree) {
        const double cpu = procstat::treeCpu({pid});
        procstat::StatLine line;
        if (!procstat::parseStat(procstat::readFile(QStringLiteral("/proc/%1/stat").arg(pid)), &line))
            continue;
        s.processCpu[pid] = cpu;
        s.processName[pid] = line.name;
        s.cpu += cpu;
    }
    s.polls = side.sim ? side.sim->frames : 0;
    return s;
}

// Every thread of a side ever seen, with its last figures.
using Threads = QMap<qint64, procstat::ThreadSample>;

void sampleThreads(const Side& side, Threads* seen)
{
    for (qint64 pid : procstat::processTree(side.rootPids())) {
        const Threads now = procstat::threads(pid);
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            (*seen)[it.key()] = *it;
    }
}

struct Figures
{
    double cpuPerHour = 0;
    double wakesPerSecond = 0;
    double preemptedPerSecond = 0;
    qint64 polls = 0;
};

struct ThreadShare
{
    double cpu = 0;
    qint64 switches = 0;
    qint64 preemptions = 0;
    int count = 0;
    int ended = 0;
};

// ---- the X desktop -------------------------------------------------------

struct XWindow
{
    QString id;
    QString name;
    int depth = 0;
    QString topLevel; // the ancestor just under the root: the frame
    int width = 0, height = 0, x = 0, y = 0;
};

QList<XWindow> xWindows(const QString& display)
{
    QList<XWindow> list;
    static const QRegularExpression re(QStringLiteral(
        R"re(^(\s+)(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \(.*\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+?(-?\d+)\+?(-?\d+)\s*$)re"));
    QString top;
    const QList<QByteArray> lines = runText(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display,
                                                                         QStringLiteral("-root"), QStringLiteral("-tree")})
                                        .split('\n');
    for (const QByteArray& l : lines) {
        const QRegularExpressionMatch m = re.match(QString::fromUtf8(l));
        if (!m.hasMatch())
            continue;
        XWindow w;
        w.depth = int(m.capturedLength(1));
        w.id = m.captured(2);
        w.name = m.captured(3);
        w.width = m.captured(4).toInt();
        w.height = m.captured(5).toInt();
        w.x = m.captured(6).toInt();
        w.y = m.captured(7).toInt();
        if (w.depth <= 5)
            top = w.id;
        w.topLevel = top;
        list.append(w);
    }
    return list;
}

bool viewable(const QString& display, const QString& id)
{
    return runText(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display, QStringLiteral("-id"), id})
        .contains("IsViewable");
}

// The viewable window named `name` at least `minSide` pixels on each side,
// as its frame (the top-level window that holds it); false if none.
bool frameOf(const QString& display, const QString& name, int minSide, XWindow* frame)
{
    const QList<XWindow> all = xWindows(display);
    for (const XWindow& w : all) {
        if (w.name != name || w.width < minSide || w.height < minSide || !viewable(display, w.id))
            continue;
        for (const XWindow& t : all)
            if (t.id == w.topLevel) {
                *frame = t;
                return true;
            }
    }
    return false;
}

QString rect(const XWindow& w)
{
    return QStringLiteral("%1x%2+%3+%4").arg(w.width).arg(w.height).arg(w.x).arg(w.y);
}

bool overlap(const XWindow& a, const XWindow& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// ---- system call traces --------------------------------------------------

// strace -y shows what a descriptor is: the UPS line, the X connection, an
// eventfd. Numbers that differ from run to run are taken out.
QString descriptorKind(const QString& path)
{
    if (path.startsWith(QLatin1String("/dev/pts/")))
        return QStringLiteral("tty");
    if (path.startsWith(QLatin1String("anon_inode:[")))
        return path.mid(12).chopped(1);
    if (path.startsWith(QLatin1String("anon_inode:")))
        return path.mid(11);
    if (path.startsWith(QLatin1String("socket:")) || path.startsWith(QLatin1String("UNIX")) ||
        path.startsWith(QLatin1String("TCP")))
        return QStringLiteral("socket");
    if (path.startsWith(QLatin1String("pipe:")))
        return QStringLiteral("pipe");
    return QFileInfo(path).fileName();
}

// "newfstatat(AT_FDCWD, "/etc/localtime", ...) = 0" -> newfstatat("/etc/localtime");
// "ioctl(5</dev/pts/3>, TCFLSH, TCIFLUSH) = 0" -> ioctl(tty, TCFLSH);
// "write(8<anon_inode:[eventfd]>, ...) = 8" -> write(eventfd). Empty for a
// line that is no call, and for the call a thread was in when strace came.
QString callKey(const QString& line, QString* name)
{
    static const QRegularExpression call(QStringLiteral(R"re(^([a-z0-9_]+)\((.*)$)re"));
    static const QRegularExpression fd(QStringLiteral(R"re(^(?:\[\{fd=)?-?\d+<([^>]*)>)re"));
    static const QRegularExpression path(QStringLiteral(R"re(^(?:AT_FDCWD(?:<[^>]*>)?, )?"([^"]*)")re"));
    static const QRegularExpression request(QStringLiteral(R"re(^-?\d+(?:<[^>]*>)?, ([A-Z0-9_]+|0x[0-9a-f]+))re"));
    static const QSet<QString> pathCalls{
        QStringLiteral("open"),     QStringLiteral("openat"),     QStringLiteral("stat"),
        QStringLiteral("lstat"),    QStringLiteral("newfstatat"), QStringLiteral("statx"),
        QStringLiteral("access"),   QStringLiteral("faccessat"),  QStringLiteral("faccessat2"),
        QStringLiteral("readlink"), QStringLiteral("readlinkat"), QStringLiteral("unlink"),
        QStringLiteral("unlinkat"), QStringLiteral("rename"),     QStringLiteral("renameat2")};
    const QRegularExpressionMatch c = call.match(line);
    if (!c.hasMatch() || c.captured(1) == QLatin1String("restart_syscall"))
        return QString();
    *name = c.captured(1);
    const QString args = c.captured(2);
    if (pathCalls.contains(*name)) {
        const QRegularExpressionMatch p = path.match(args);
        if (p.hasMatch() && !p.captured(1).isEmpty())
            return QStringLiteral("%1(\"%2\")").arg(*name, p.captured(1));
    }
    const QRegularExpressionMatch f = fd.match(args);
    if (!f.hasMatch())
        return *name;
    QString key = QStringLiteral("%1(%2").arg(*name, descriptorKind(f.captured(1)));
    if (*name == QLatin1String("ioctl")) {
        const QRegularExpressionMatch r = request.match(args);
        if (r.hasMatch())
            key += QStringLiteral(", ") + r.captured(1);
    }
    return key + QLatin1Char(')');
}

struct ThreadTrace
{
    qint64 tid = 0;
    qint64 calls = 0;
    qint64 polls = 0; // frames written on the line
    QMap<QString, qint64> byKey;
};

// The files strace -ff wrote under `prefix`.<tid>; paths under `runDir`
// are shown from there.
QMap<qint64, ThreadTrace> readTraces(const QString& prefix, const QString& runDir)
{
    QMap<qint64, ThreadTrace> traces;
    const QFileInfo base(prefix);
    const QStringList files = QDir(base.path()).entryList({base.fileName() + QStringLiteral(".*")}, QDir::Files);
    for (const QString& file : files) {
        ThreadTrace t;
        t.tid = file.section(QLatin1Char('.'), -1).toLongLong();
        QFile f(base.path() + QLatin1Char('/') + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            QString name;
            QString key = callKey(line, &name);
            if (key.isEmpty())
                continue;
            key.replace(runDir + QLatin1Char('/'), QStringLiteral("<run>/"));
            ++t.calls;
            ++t.byKey[key];
            if (name.startsWith(QLatin1String("write")) && key.contains(QLatin1String("(tty")))
                ++t.polls;
        }
        traces[t.tid] = t;
    }
    return traces;
}

// ---- one stretch ---------------------------------------------------------

struct Options
{
    int seconds = 240;
    int settle = 30;
    int trace = 60;
    int busy = 0;
    QString outDir;
};

class Stretch
{
public:
    Stretch(bool shown, const Options& options, const QString& dir) : shown_(shown), o_(options), dir_(dir) {}
    ~Stretch() { stopAll(); }
    bool run();

private:
    QProcess* launch(const QString& label, const QString& program, const QStringList& args,
                     const QProcessEnvironment& env);
    bool startDesktop();
    bool startNut();
    bool startProgram();
    bool startNutMonitor();
    bool checkWindows(QString* problem);
    void screenshot(const QString& name);
    void report(const QList<Snapshot>& before, const QList<Snapshot>& after, const QList<Threads>& seen,
                const QList<Threads>& settledThreads, double seconds);
    void traceAll();
    void stopAll();

    const bool shown_;
    const Options o_;
    const QString dir_;
    QString display_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> procs_; // in the order started
    Simulator programSim_, nutSim_, floorSim_, wholeSim_;
    Side program_, nut_, monitor_, floor_, whole_, x_;
    QProcess* nutDriver_ = nullptr;
    QProcess* upsd_ = nullptr;
    QProcess* upsmon_ = nullptr;
    int nutPort_ = 0;
    QStringList summary_; // the lines the stretch ends with
    QList<Side*> sides() { return shown_ ? QList<Side*>{&program_, &nut_, &monitor_, &floor_, &x_}
                                         : QList<Side*>{&program_, &nut_, &floor_, &whole_, &x_}; }
};

QProcess* Stretch::launch(const QString& label, const QString& program, const QStringList& args,
                          const QProcessEnvironment& env)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(dir_);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(dir_ + QStringLiteral("/%1.log").arg(label));
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(program, args);
    if (!p->waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s (%s)\n", qPrintable(program), qPrintable(p->errorString()));
        return nullptr;
    }
    procs_.push_back(std::move(p));
    return procs_.back().get();
}

bool Stretch::startDesktop()
{
    // -displayfd: the server takes a free display and says which.
    auto xvfb = std::make_unique<QProcess>();
    xvfb->setStandardErrorFile(dir_ + QStringLiteral("/Xvfb.log"));
    xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("2560x1200x24"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    for (int i = 0; i < 200 && !number.contains('\n') && xvfb->state() != QProcess::NotRunning; ++i) {
        xvfb->waitForReadyRead(50);
        number += xvfb->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        std::fprintf(stderr, "Xvfb did not start (see %s/Xvfb.log)\n", qPrintable(dir_));
        return false;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    x_.name = QStringLiteral("X server, jwm");
    x_.roots.append(xvfb.get());
    procs_.push_back(std::move(xvfb));
    env_.insert(QStringLiteral("DISPLAY"), display_);

    // A tray along the bottom holding a dock, the system tray; windows are
    // placed where they cover no other.
    const QString rc = dir_ + QStringLiteral("/jwmrc");
    writeFile(rc, QStringLiteral("<?xml version=\"1.0\"?>\n<JWM>\n"
                                 "    <Tray x=\"0\" y=\"-1\" height=\"28\" autohide=\"off\">\n"
                                 "        <Spacer/>\n        <Dock/>\n    </Tray>\n"
                                 "    <Group><Option>tiled</Option></Group>\n"
                                 "    <Desktops width=\"1\" height=\"1\"/>\n</JWM>\n"));
    QProcess* jwm = launch(QStringLiteral("jwm"), QStringLiteral("jwm"), {QStringLiteral("-f"), rc}, env_);
    if (!jwm)
        return false;
    x_.roots.append(jwm);
    for (int i = 0; i < 100; ++i) {
        if (runText(QStringLiteral("xprop"), {QStringLiteral("-display"), display_, QStringLiteral("-root"),
                                              QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains("window id"))
            break;
        waitMs(100);
    }
    waitMs(500); // the dock takes the tray selection right after
    return true;
}

bool Stretch::startNut()
{
    const QString conf = dir_ + QStringLiteral("/nut");
    const QString state = dir_ + QStringLiteral("/nut/state");
    QDir().mkpath(state);
    QFile::setPermissions(state, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    nutPort_ = freePort();
    const QString user = userName();
    const bool root = geteuid() == 0;
    writeFile(conf + QStringLiteral("/nut.conf"), QStringLiteral("MODE=netserver\n"));
    writeFile(conf + QStringLiteral("/ups.conf"), QStringLiteral("[bench]\n    driver = nutdrv_qx\n"
                                                                 "    port = %1\n    protocol = megatec\n"
                                                                 "    pollinterval = 2\n")
                                                      .arg(nutSim_.tty));
    writeFile(conf + QStringLiteral("/upsd.conf"), QStringLiteral("LISTEN 127.0.0.1 %1\n").arg(nutPort_));
    writeFile(conf + QStringLiteral("/upsd.users"),
              QStringLiteral("[bench]\n    password = bench\n    upsmon primary\n"));
    writeFile(conf + QStringLiteral("/upsmon.conf"),
              QStringLiteral("MONITOR bench@127.0.0.1:%1 1 bench bench primary\nMINSUPPLIES 1\n"
                             "SHUTDOWNCMD \"/bin/true\"\nPOWERDOWNFLAG %2/killpower\nRUN_AS_USER %3\n")
                  .arg(nutPort_)
                  .arg(state, user));

    QProcessEnvironment env = env_;
    env.insert(QStringLiteral("NUT_CONFPATH"), conf);
    env.insert(QStringLiteral("NUT_STATEPATH"), state);
    env.insert(QStringLiteral("NUT_ALTPIDPATH"), state);
    QStringList asUser;
    if (root)
        asUser = QStringList{QStringLiteral("-u"), user};

    nutDriver_ = launch(QStringLiteral("nutdrv_qx"), QStringLiteral("/lib/nut/nutdrv_qx"),
                        QStringList{QStringLiteral("-a"), QStringLiteral("bench"), QStringLiteral("-F")} + asUser,
                        env);
    for (int i = 0; nutDriver_ && i < 150 && !QFileInfo::exists(state + QStringLiteral("/nutdrv_qx-bench")); ++i)
        waitMs(100);
    if (!nutDriver_ || !QFileInfo::exists(state + QStringLiteral("/nutdrv_qx-bench"))) {
        std::fprintf(stderr, "nutdrv_qx did not start (see %s/nutdrv_qx.log)\n", qPrintable(dir_));
        return false;
    }
    upsd_ = launch(QStringLiteral("upsd"), QStringLiteral("/lib/nut/upsd"), QStringList{QStringLiteral("-F")} + asUser,
                   env);
    for (int i = 0; upsd_ && i < 100 && !listening(nutPort_); ++i)
        waitMs(100);
    if (!upsd_ || !listening(nutPort_)) {
        std::fprintf(stderr, "upsd did not start (see %s/upsd.log)\n", qPrintable(dir_));
        return false;
    }
    // upsmon keeps its pid file in /run/nut whatever it is told: given a
    // mount namespace of its own, it writes into the run's directory.
    const QStringList upsmonArgs = QStringList{QStringLiteral("-F")} + asUser;
    if (root && QFileInfo(QStringLiteral("/run/nut")).isDir())
        upsmon_ = launch(QStringLiteral("upsmon"), QStringLiteral("unshare"),
                         QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                     QStringLiteral("mount --bind \"$0\" /run/nut && exec /lib/nut/upsmon \"$@\""),
                                     state} +
                             upsmonArgs,
                         env);
    else
        upsmon_ = launch(QStringLiteral("upsmon"), QStringLiteral("/lib/nut/upsmon"), upsmonArgs, env);
    if (!upsmon_)
        return false;
    nut_.name = QStringLiteral("NUT daemons");
    nut_.roots = {nutDriver_, upsd_, upsmon_};
    nut_.sim = &nutSim_;
    return true;
}

bool Stretch::startProgram()
{
    const QString app = dir_ + QStringLiteral("/program");
    const QString runtime = dir_ + QStringLiteral("/runtime");
    QDir().mkpath(app + QStringLiteral("/db"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString binary = app + QStringLiteral("/Vantrel-II");
    if (!QFile::copy(QStringLiteral(VANTREL_PROGRAM), binary))
        return false;
    writeFile(app + QStringLiteral("/db/param.ini"),
              QStringLiteral("[General]\nComName=%1\nDeviceComMode=1\nfirststart=false\n").arg(programSim_.tty));
    QProcessEnvironment env = env_;
    // Its own single-instance lock, so that another copy running on the
    // machine (a test) neither stops it nor is stopped by it.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess* p = launch(QStringLiteral("program"), binary,
                         shown_ ? QStringList{} : QStringList{QStringLiteral("hidden")}, env);
    if (!p)
        return false;
    program_.name = QStringLiteral("program");
    program_.roots = {p};
    program_.sim = &programSim_;
    return true;
}

bool Stretch::startNutMonitor()
{
    const QString home = env_.value(QStringLiteral("HOME"));
    const QString favourites = home + QStringLiteral("/.nut-monitor");
    QDir().mkpath(favourites);
    QFile::setPermissions(favourites, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(favourites + QStringLiteral("/favorites.ini"),
              QStringLiteral("[bench]\nhost = 127.0.0.1\nport = %1\nups = bench\n").arg(nutPort_));
    QProcess* p = launch(QStringLiteral("NUT-Monitor"), QStringLiteral("/usr/bin/NUT-Monitor"),
                         {QStringLiteral("-F"), QStringLiteral("bench")}, env_);
    if (!p)
        return false;
    monitor_.name = QStringLiteral("NUT-Monitor");
    monitor_.roots = {p};
    return true;
}

bool Stretch::checkWindows(QString* problem)
{
    XWindow main, monitor;
    const bool mainShown = frameOf(display_, QStringLiteral("Vantrel-II"), 100, &main);
    if (!shown_) {
        // The tray icon: a small window of the program's inside the dock.
        bool docked = false;
        for (const XWindow& w : xWindows(display_))
            if (w.name == QLatin1String("Vantrel-II") && w.depth > 5 && w.width <= 64 && w.height <= 64 &&
                viewable(display_, w.id))
                docked = true;
        if (mainShown)
            *problem = QStringLiteral("the program's window is on screen (%1)").arg(rect(main));
        else if (!docked)
            *problem = QStringLiteral("the program's icon is not in the tray");
        else
            say(QStringLiteral("  the program is in the tray, no window of it on screen"));
        return problem->isEmpty();
    }
    if (!mainShown)
        *problem = QStringLiteral("the program's window is not on screen");
    else if (!frameOf(display_, QStringLiteral("NUT Monitor"), 100, &monitor))
        *problem = QStringLiteral("NUT-Monitor's window is not on screen");
    else if (overlap(main, monitor))
        *problem = QStringLiteral("the windows overlap: program %1, NUT-Monitor %2").arg(rect(main), rect(monitor));
    else
        say(QStringLiteral("  windows side by side: program %1, NUT-Monitor %2").arg(rect(main), rect(monitor)));
    return problem->isEmpty();
}

void Stretch::screenshot(const QString& name)
{
    if (o_.outDir.isEmpty())
        return;
    const QString xwd = dir_ + QStringLiteral("/%1.xwd").arg(name);
    runText(QStringLiteral("xwd"), {QStringLiteral("-display"), display_, QStringLiteral("-root"),
                                    QStringLiteral("-silent"), QStringLiteral("-out"), xwd});
    if (QFileInfo::exists(QStringLiteral("/usr/bin/convert"))) {
        runText(QStringLiteral("/usr/bin/convert"),
                {QStringLiteral("xwd:") + xwd, dir_ + QStringLiteral("/%1.png").arg(name)});
        QFile::remove(xwd);
    }
}

bool Stretch::run()
{
    const QString home = dir_ + QStringLiteral("/home");
    QDir().mkpath(home);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("HOME"), home);
    env_.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env_.remove(QStringLiteral("LD_PRELOAD"));

    say(shown_ ? QStringLiteral("\n== shown: the program's window on its Data View, NUT's daemons and NUT-Monitor")
               : QStringLiteral("\n== hidden: the program in the tray, NUT's daemons, the floor"));
    if (!startDesktop())
        return false;
    if (!programSim_.start(dir_ + QStringLiteral("/tty-program"), dir_ + QStringLiteral("/upssim-program.log")) ||
        !nutSim_.start(dir_ + QStringLiteral("/tty-nut"), dir_ + QStringLiteral("/upssim-nut.log")) ||
        !floorSim_.start(dir_ + QStringLiteral("/tty-floor"), dir_ + QStringLiteral("/upssim-floor.log")) ||
        (!shown_ &&
         !wholeSim_.start(dir_ + QStringLiteral("/tty-whole"), dir_ + QStringLiteral("/upssim-whole.log")))) {
        std::fprintf(stderr, "a UPS simulator did not start\n");
        return false;
    }
    if (!startNut())
        return false;
    QProcess* floor = launch(QStringLiteral("floor"), QStringLiteral(VANTREL_FLOOR),
                             {floorSim_.tty, dir_ + QStringLiteral("/floor.db")}, env_);
    if (!floor)
        return false;
    floor_.name = QStringLiteral("floor");
    floor_.roots = {floor};
    floor_.sim = &floorSim_;
    if (!shown_) {
        QProcess* whole =
            launch(QStringLiteral("floor-judged-whole"), QStringLiteral(VANTREL_FLOOR),
                   {QStringLiteral("--judged-whole"), wholeSim_.tty, dir_ + QStringLiteral("/floor-judged-whole.db")}, env_);
        if (!whole)
            return false;
        whole_.name = QStringLiteral("floor judged whole");
        whole_.roots = {whole};
        whole_.sim = &wholeSim_;
    }
    if (!startProgram() || (shown_ && !startNutMonitor()))
        return false;

    say(QStringLiteral("  display %1, NUT on 127.0.0.1:%2, load average %3 at the start")
            .arg(display_)
            .arg(nutPort_)
            .arg(loadAverage()));
    waitMs(o_.settle * 1000);
    QString problem;
    if (!checkWindows(&problem)) {
        screenshot(shown_ ? QStringLiteral("shown") : QStringLiteral("hidden"));
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return false;
    }
    for (Side* s : sides()) {
        for (QProcess* p : s->roots)
            if (p->state() != QProcess::Running) {
                std::fprintf(stderr, "%s ended early (see the logs in %s)\n", qPrintable(p->program()),
                             qPrintable(dir_));
                return false;
            }
    }
    if (programSim_.frames == 0 || nutSim_.frames == 0 || floorSim_.frames == 0 || (!shown_ && wholeSim_.frames == 0)) {
        std::fprintf(stderr, "a simulator has not been polled (program %lld, NUT %lld, floor %lld)\n",
                     programSim_.frames, nutSim_.frames, floorSim_.frames);
        return false;
    }

    // The measured stretch.
    const QList<Side*> all = sides();
    QList<Snapshot> before, after;
    QList<Threads> seen, settled;
    for (Side* s : all) {
        Threads t;
        sampleThreads(*s, &t);
        settled.append(t);
        seen.append(t);
        before.append(snapshot(*s));
    }
    QElapsedTimer clock;
    clock.start();
    const QString loadBefore = loadAverage();
    while (clock.elapsed() < qint64(o_.seconds) * 1000) {
        waitMs(int(std::min<qint64>(1000, qint64(o_.seconds) * 1000 - clock.elapsed())));
        for (int i = 0; i < all.size(); ++i)
            sampleThreads(*all[i], &seen[i]);
    }
    for (int i = 0; i < all.size(); ++i) {
        sampleThreads(*all[i], &seen[i]);
        after.append(snapshot(*all[i]));
    }
    const double seconds = clock.elapsed() / 1000.0;
    say(QStringLiteral("  CPU measured for %1 s from %2 s after the start; load average %3 before, %4 after")
            .arg(seconds, 0, 'f', 0)
            .arg(o_.settle)
            .arg(loadBefore, loadAverage()));
    screenshot(shown_ ? QStringLiteral("shown") : QStringLiteral("hidden"));
    for (Side* s : all)
        for (QProcess* p : s->roots)
            if (p->state() != QProcess::Running) {
                std::fprintf(stderr, "%s ended during the run\n", qPrintable(p->program()));
                return false;
            }
    report(before, after, seen, settled, seconds);
    if (o_.trace > 0)
        traceAll();
    say(shown_ ? QStringLiteral("  -- shown, summary") : QStringLiteral("  -- hidden, summary"));
    for (const QString& l : summary_)
        say(QStringLiteral("  ") + l);
    return true;
}

QString fixed(double v, int precision = 2)
{
    return QString::number(v, 'f', precision);
}

void Stretch::report(const QList<Snapshot>& before, const QList<Snapshot>& after, const QList<Threads>& seen,
                     const QList<Threads>& settledThreads, double seconds)
{
    const QList<Side*> all = sides();
    QMap<QString, Figures> figures;
    say(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7")
            .arg(QStringLiteral("side"), -28)
            .arg(QStringLiteral("CPU s/hour"), 10)
            .arg(QStringLiteral("wake-ups/s"), 11)
            .arg(QStringLiteral("preempted/s"), 12)
            .arg(QStringLiteral("polls"), 6)
            .arg(QStringLiteral("wake-ups/poll"), 14)
            .arg(QStringLiteral("CPU ms/poll"), 12));
    // One line of the table: a side, a process of it or a thread.
    const auto line = [&](const QString& label, double cpu, qint64 switches, qint64 preemptions, qint64 polls,
                          bool showPolls) {
        say(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7")
                .arg(label, -28)
                .arg(fixed(cpu / seconds * 3600), 10)
                .arg(fixed(switches / seconds), 11)
                .arg(preemptions >= 0 ? fixed(preemptions / seconds) : QString(), 12)
                .arg(showPolls ? QString::number(polls) : QString(), 6)
                .arg(polls ? fixed(double(switches) / polls) : QStringLiteral("-"), 14)
                .arg(polls ? fixed(cpu * 1000 / polls) : QStringLiteral("-"), 12));
    };
    for (int i = 0; i < all.size(); ++i) {
        const Side& side = *all[i];
        Figures f;
        const double cpu = after[i].cpu - before[i].cpu;
        f.cpuPerHour = cpu / seconds * 3600;
        f.polls = side.sim ? after[i].polls - before[i].polls : 0;
        qint64 switches = 0, preemptions = 0;
        // By process, then by thread name within the process.
        QMap<qint64, QMap<QString, ThreadShare>> byProcess;
        for (auto it = seen[i].cbegin(); it != seen[i].cend(); ++it) {
            const procstat::ThreadSample was = settledThreads[i].value(it.key());
            const qint64 sw = it->switches - was.switches;
            const qint64 pr = it->preemptions - was.preemptions;
            switches += sw;
            preemptions += pr;
            ThreadShare& share = byProcess[it->pid][it->name];
            share.cpu += it->cpuSeconds - was.cpuSeconds;
            share.switches += sw;
            share.preemptions += pr;
            ++share.count;
        }
        f.wakesPerSecond = switches / seconds;
        f.preemptedPerSecond = preemptions / seconds;
        figures[side.name] = f;
        line(&side == &x_ ? side.name + QStringLiteral(" (in no ratio)") : side.name, cpu, switches, preemptions,
             f.polls, side.sim != nullptr);
        // Processes of the side, and the threads of a threaded one.
        const bool many = after[i].processCpu.size() > 1 || &side == &program_ || &side == &monitor_;
        if (!many)
            continue;
        for (auto p = after[i].processCpu.cbegin(); p != after[i].processCpu.cend(); ++p) {
            const QMap<QString, ThreadShare> threads = byProcess.value(p.key());
            qint64 sw = 0, pr = 0;
            for (const ThreadShare& t : threads) {
                sw += t.switches;
                pr += t.preemptions;
            }
            line(QStringLiteral("  %1 [%2]").arg(after[i].processName.value(p.key())).arg(p.key()),
                 p.value() - before[i].processCpu.value(p.key()), sw, pr, f.polls, false);
            if (threads.size() < 2)
                continue;
            for (auto t = threads.cbegin(); t != threads.cend(); ++t) {
                const QString name = t->count > 1 ? QStringLiteral("%1 x%2").arg(t.key()).arg(t->count) : t.key();
                if (&side == &program_ && t.key() == QLatin1String("serial") && f.polls)
                    summary_.append(
                        QStringLiteral("link thread (serial): %1 wake-ups a poll, %2 ms CPU a poll, %3 s an hour")
                            .arg(fixed(double(t->switches) / f.polls), fixed(t->cpu * 1000 / f.polls),
                                 fixed(t->cpu / seconds * 3600)));
                line(QStringLiteral("    ") + name, t->cpu, t->switches, t->preemptions, f.polls, false);
            }
        }
    }
    const auto ratio = [&](const QString& a, const QStringList& b) {
        double denominator = 0;
        for (const QString& n : b)
            denominator += figures.value(n).cpuPerHour;
        return denominator > 0 ? fixed(figures.value(a).cpuPerHour / denominator) : QStringLiteral("-");
    };
    QStringList ratios;
    if (!shown_) {
        ratios << QStringLiteral("ratio hidden: program / NUT's three daemons  %1")
                      .arg(ratio(QStringLiteral("program"), {QStringLiteral("NUT daemons")}))
               << QStringLiteral("ratio hidden: program / floor                %1")
                      .arg(ratio(QStringLiteral("program"), {QStringLiteral("floor")}))
               << QStringLiteral("ratio hidden: NUT's daemons / floor          %1")
                      .arg(ratio(QStringLiteral("NUT daemons"), {QStringLiteral("floor")}))
               << QStringLiteral("ratio hidden: floor judged whole / NUT's three daemons  %1")
                      .arg(ratio(QStringLiteral("floor judged whole"), {QStringLiteral("NUT daemons")}))
               << QStringLiteral("ratio hidden: program / floor judged whole  %1")
                      .arg(ratio(QStringLiteral("program"), {QStringLiteral("floor judged whole")}));
    } else {
        ratios << QStringLiteral("ratio shown: program / (NUT's daemons + NUT-Monitor)  %1")
                      .arg(ratio(QStringLiteral("program"),
                                 {QStringLiteral("NUT daemons"), QStringLiteral("NUT-Monitor")}))
               << QStringLiteral("ratio shown: program / floor                          %1")
                      .arg(ratio(QStringLiteral("program"), {QStringLiteral("floor")}));
    }
    for (const QString& r : ratios)
        say(QStringLiteral("  ") + r);
    summary_ = ratios + summary_;
    summary_.append(QStringLiteral("polls in %1 s: program %2, NUT %3, floor %4")
                        .arg(seconds, 0, 'f', 0)
                        .arg(figures.value(QStringLiteral("program")).polls)
                        .arg(figures.value(QStringLiteral("NUT daemons")).polls)
                        .arg(figures.value(QStringLiteral("floor")).polls));
}

void Stretch::traceAll()
{
    // One strace for each side, following every thread of its processes,
    // one file per thread.
    QList<Side*> traced{&program_, &nut_, &floor_};
    if (!shown_)
        traced.append(&whole_);
    if (shown_)
        traced.append(&monitor_);
    QList<QProcess*> tracers;
    QList<QMap<qint64, QString>> names; // thread id -> thread name
    const QString traceDir = dir_ + QStringLiteral("/traces");
    QDir().mkpath(traceDir);
    const auto prefix = [&](const Side& s) { return traceDir + QLatin1Char('/') + QString(s.name).replace(' ', '-'); };
    for (Side* s : traced) {
        QStringList args{QStringLiteral("-f"), QStringLiteral("-ff"), QStringLiteral("-qq"),
                         QStringLiteral("-y"), QStringLiteral("-o"),  prefix(*s)};
        QMap<qint64, QString> n;
        for (qint64 pid : procstat::processTree(s->rootPids())) {
            args << QStringLiteral("-p") << QString::number(pid);
            const Threads threads = procstat::threads(pid);
            for (auto it = threads.cbegin(); it != threads.cend(); ++it)
                n[it.key()] = it->name;
        }
        names.append(n);
        auto p = std::make_unique<QProcess>();
        p->setStandardOutputFile(dir_ + QStringLiteral("/strace-%1.log").arg(QString(s->name).replace(' ', '-')));
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral("strace"), args);
        if (!p->waitForStarted(5000)) {
            std::fprintf(stderr, "strace did not start\n");
            return;
        }
        tracers.append(p.get());
        procs_.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    waitMs(o_.trace * 1000);
    for (QProcess* p : tracers)
        p->terminate(); // strace lets go of the processes and ends
    for (QProcess* p : tracers)
        if (!p->waitForFinished(10000))
            p->kill();
    const double seconds = clock.elapsed() / 1000.0;

    say(QStringLiteral("  system calls while every thread was traced for %1 s (strace -f -y): per poll, a poll "
                       "being a frame the side wrote on its line; NUT-Monitor per second")
            .arg(o_.trace));
    for (int i = 0; i < traced.size(); ++i) {
        const Side& side = *traced[i];
        const QMap<qint64, ThreadTrace> traces = readTraces(prefix(side), dir_);
        qint64 polls = 0, calls = 0;
        for (const ThreadTrace& t : traces) {
            polls += t.polls;
            calls += t.calls;
        }
        // A side that polls nothing is shown per second.
        const double per = side.sim ? double(std::max<qint64>(1, polls)) : seconds;
        const QString unit = side.sim ? QStringLiteral("a poll") : QStringLiteral("a second");
        say(QStringLiteral("  %1: %2 %3 in all%4")
                .arg(side.name, fixed(calls / per, 1), unit,
                     side.sim ? QStringLiteral(" (%1 polls)").arg(polls) : QString()));
        // Each thread with its calls by kind, most first.
        for (const ThreadTrace& t : traces) {
            if (&side == &program_ && names[i].value(t.tid) == QLatin1String("serial"))
                summary_.append(QStringLiteral("link thread (serial): %1 system calls a poll (traced, %2 polls)")
                                    .arg(fixed(t.calls / per, 1))
                                    .arg(polls));
            if (&side == &nut_ && names[i].value(t.tid) == QLatin1String("nutdrv_qx"))
                summary_.append(QStringLiteral("nutdrv_qx: %1 system calls a poll").arg(fixed(t.calls / per, 1)));
            if (&side == &floor_ || &side == &whole_) {
                // Its poll: the write, the wait and the read on the line, and
                // the sleep; the rest is the row every 30 s.
                qint64 poll = 0;
                for (auto k = t.byKey.cbegin(); k != t.byKey.cend(); ++k)
                    if (k.key().contains(QLatin1String("(tty")) || k.key() == QLatin1String("clock_nanosleep"))
                        poll += k.value();
                summary_.append(QStringLiteral("%1: %2 system calls a poll, %3 of them the poll itself")
                                    .arg(side.name, fixed(t.calls / per, 1), fixed(poll / per, 1)));
            }
            const QString thread = QStringLiteral("%1 [%2]").arg(names[i].value(t.tid, QStringLiteral("?"))).arg(t.tid);
            say(QStringLiteral("    %1 %2 %3").arg(thread, -28).arg(fixed(t.calls / per, 2), 7).arg(unit));
            QList<QPair<qint64, QString>> keys;
            for (auto k = t.byKey.cbegin(); k != t.byKey.cend(); ++k)
                keys.append({k.value(), k.key()});
            std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first > b.first : a.second < b.second;
            });
            for (const auto& k : keys)
                if (k.first / per >= 0.05)
                    say(QStringLiteral("      %1 %2").arg(fixed(k.first / per, 2), 7).arg(k.second));
        }
    }
}

void Stretch::stopAll()
{
    programSim_.stop();
    nutSim_.stop();
    floorSim_.stop();
    wholeSim_.stop();
    // The last started first: upsmon before upsd before the driver, so that
    // nothing it watches goes away under it. A process's descendants go
    // before it: upsmon's second process outlives the first (and goes on
    // calling on a upsd that is gone) when it is left to itself.
    for (auto it = procs_.rbegin(); it != procs_.rend(); ++it) {
        QProcess* p = it->get();
        if (p->state() == QProcess::NotRunning)
            continue;
        QList<qint64> descendants = procstat::processTree({p->processId()}).mid(1);
        std::reverse(descendants.begin(), descendants.end());
        for (qint64 pid : descendants)
            ::kill(pid_t(pid), SIGTERM);
        for (int i = 0; i < 50 && !descendants.isEmpty(); ++i) {
            waitMs(100);
            descendants.erase(std::remove_if(descendants.begin(), descendants.end(),
                                             [](qint64 pid) { return ::kill(pid_t(pid), 0) != 0; }),
                              descendants.end());
        }
        for (qint64 pid : descendants)
            ::kill(pid_t(pid), SIGKILL);
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(1000);
        }
    }
    procs_.clear();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Options o;
    bool hidden = false, shown = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        const auto number = [&](int* target) {
            bool ok = false;
            const int v = args.value(i + 1).toInt(&ok);
            if (ok) {
                *target = v;
                ++i;
            }
            return ok;
        };
        if (a == QLatin1String("hidden"))
            hidden = true;
        else if (a == QLatin1String("shown"))
            shown = true;
        else if (a == QLatin1String("--seconds") && number(&o.seconds))
            o.seconds = std::max(30, o.seconds);
        else if (a == QLatin1String("--settle") && number(&o.settle))
            o.settle = std::max(5, o.settle);
        else if (a == QLatin1String("--trace") && number(&o.trace))
            o.trace = std::max(0, o.trace);
        else if (a == QLatin1String("--busy")) {
            if (!number(&o.busy))
                o.busy = int(sysconf(_SC_NPROCESSORS_ONLN));
        } else if (a == QLatin1String("--out") && i + 1 < args.size())
            o.outDir = QDir(args[++i]).absolutePath();
        else {
            std::fprintf(stderr,
                         "usage: bench_sidebyside [hidden] [shown] [--seconds N] [--settle N] [--trace N] "
                         "[--busy [N]] [--out DIR]\n");
            return 2;
        }
    }
    if (!hidden && !shown)
        hidden = shown = true;

    QProcess deps;
    deps.setProcessChannelMode(QProcess::ForwardedChannels);
    deps.start(QStringLiteral(VANTREL_BENCH_DEPS), QStringList{});
    if (!deps.waitForFinished(900000) || deps.exitStatus() != QProcess::NormalExit || deps.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: the bench needs its packages\n", VANTREL_BENCH_DEPS);
        return 1;
    }

    QTemporaryDir temp;
    const QString root = o.outDir.isEmpty() ? temp.path() : o.outDir;
    QDir().mkpath(root);

    utsname u{};
    uname(&u);
    QString cpu;
    for (const QByteArray& l : procstat::readFile(QStringLiteral("/proc/cpuinfo")).split('\n'))
        if (l.startsWith("model name")) {
            cpu = QString::fromUtf8(l.mid(l.indexOf(':') + 1).trimmed());
            break;
        }
    say(QStringLiteral("side-by-side benchmark, %1")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    say(QStringLiteral("machine: %1 cores, %2, Linux %3; load average %4")
            .arg(sysconf(_SC_NPROCESSORS_ONLN))
            .arg(cpu, QString::fromUtf8(u.release), loadAverage()));

    // Every core kept busy by a process of its own.
    std::vector<std::unique_ptr<QProcess>> spinners;
    for (int i = 0; i < o.busy; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        p->waitForStarted(5000);
        spinners.push_back(std::move(p));
    }
    say(o.busy ? QStringLiteral("busy: %1 processes spinning at nice 0 (sh -c 'while :; do :; done') for the whole run")
                     .arg(o.busy)
               : QStringLiteral("busy: nothing of the bench's own besides what it measures"));

    bool ok = true;
    if (hidden) {
        const QString dir = root + QStringLiteral("/hidden");
        QDir().mkpath(dir);
        Stretch s(false, o, dir);
        ok = s.run() && ok;
    }
    if (shown && ok) {
        const QString dir = root + QStringLiteral("/shown");
        QDir().mkpath(dir);
        Stretch s(true, o, dir);
        ok = s.run() && ok;
    }
    for (auto& p : spinners) {
        p->kill();
        p->waitForFinished(2000);
    }
    if (!o.outDir.isEmpty())
        say(QStringLiteral("\nlogs, traces and screenshots in %1").arg(root));
    return ok ? 0 : 1;
}
