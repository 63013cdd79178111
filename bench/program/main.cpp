// Runs the program the way a tray start does (one argument, hidden) against
// the UPS simulator for a while and reports what it costs:
//
//   bench_program [seconds]        default 60
//
//   frames received       30       by the simulator
//   CPU                   0.052 s  (user 0.031, system 0.021)
//   CPU per hour          3.1 s    whole run, start-up included
//   CPU per hour, steady  2.2 s    from 5 s after the start
//   wake-ups per second   11.3     context switches of all threads, steady
//   peak resident         41.7 MB
//   by thread, steady     CPU s/hour   wake-ups/s
//     Vantrel-II              0.90         4.1
//     serial                  0.40         1.2
//
// Threads are named after their classes (several of one name add up).
// The program runs from a temporary application directory of its own with
// the offscreen platform. It takes the single-instance lock like any start,
// so it cannot run while another instance of the program does.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

struct ThreadSample
{
    double cpuSeconds = 0;
    qint64 switches = 0;
};

struct Sample
{
    QMap<QString, ThreadSample> threads; // by thread name
    double cpuSeconds = 0;
    double userSeconds = 0;
    double systemSeconds = 0;
    qint64 switches = 0;
    double exactSeconds = 0; // all threads, from the scheduler
    double peakMb = 0;
    bool ok = false;
};

QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 statusField(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// "pid (comm) state ..." : field 14 utime, 15 stime, in clock ticks; the
// name may hold blanks, so the fields are counted from the last ')'.
bool cpuTimes(const QByteArray& stat, double* user, double* system, QString* name = nullptr)
{
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < 0)
        return false;
    const QList<QByteArray> f = stat.mid(close + 2).split(' ');
    const double tick = double(sysconf(_SC_CLK_TCK));
    *user = f.value(11).toLongLong() / tick;
    *system = f.value(12).toLongLong() / tick;
    if (name)
        *name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    return true;
}

Sample sample(qint64 pid)
{
    Sample s;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    if (!cpuTimes(readFile(proc + QStringLiteral("/stat")), &s.userSeconds, &s.systemSeconds))
        return s;
    s.cpuSeconds = s.userSeconds + s.systemSeconds;
    s.peakMb = statusField(readFile(proc + QStringLiteral("/status")), "VmHWM:") / 1024.0;
    const QStringList tasks = QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : tasks) {
        const QString task = proc + QStringLiteral("/task/") + t;
        const QByteArray st = readFile(task + QStringLiteral("/status"));
        const qint64 switches =
            statusField(st, "voluntary_ctxt_switches:") + statusField(st, "nonvoluntary_ctxt_switches:");
        s.switches += switches;
        double user = 0, system = 0;
        QString name;
        if (cpuTimes(readFile(task + QStringLiteral("/stat")), &user, &system, &name)) {
            // The scheduler's count is in nanoseconds, where user and system
            // time come in 10 ms ticks, too coarse for a quiet thread.
            const QList<QByteArray> sched = readFile(task + QStringLiteral("/schedstat")).split(' ');
            const double exact = sched.size() >= 1 ? sched[0].toLongLong() / 1e9 : user + system;
            ThreadSample& ts = s.threads[name];
            ts.cpuSeconds += exact;
            ts.switches += switches;
            s.exactSeconds += exact;
        }
    }
    s.ok = true;
    return s;
}

void pause(QProcess& watched, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && watched.state() == QProcess::Running)
        watched.waitForFinished(int(qMin<qint64>(200, ms - t.elapsed())) + 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(10, atoi(argv[1])) : 60;
    const int settleMs = 5000;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Vantrel-II"));
    const QString link = dir.filePath(QStringLiteral("ups-tty"));
    if (!QFile::copy(QStringLiteral(VANTREL_PROGRAM), program) || !QDir(dir.path()).mkpath(QStringLiteral("db"))) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(dir.path()));
        return 1;
    }
    QFile ini(dir.filePath(QStringLiteral("db/param.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write(QStringLiteral("[General]\nComName=%1\nDeviceComMode=1\nfirststart=false\n").arg(link).toUtf8());
    ini.close();

    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(QStringLiteral(VANTREL_UPSSIM), {QStringLiteral("--link"), link});
    if (!sim.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the UPS simulator did not start\n");
        return 1;
    }

    QProcess ups;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ups.setProcessEnvironment(env);
    ups.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    ups.start(program, {QStringLiteral("hidden")});
    if (!ups.waitForStarted(10000)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const qint64 pid = ups.processId();

    pause(ups, settleMs);
    const Sample settled = sample(pid);
    pause(ups, seconds * 1000 - settleMs);
    const Sample end = sample(pid);
    if (ups.state() != QProcess::Running || !settled.ok || !end.ok) {
        std::fprintf(stderr, "the program ended early (is another instance running?)\n");
        return 1;
    }
    ups.terminate();
    if (!ups.waitForFinished(10000))
        ups.kill();

    sim.write("quit\n");
    if (!sim.waitForFinished(3000))
        sim.kill();
    const QByteArray frames = sim.readAll();
    const int polls = frames.count("\nrx ");
    // A second instance waits on its "The application is running!" box.
    if (ups.readAllStandardError().contains("lock")) {
        std::fprintf(stderr, "another instance of the program holds the single-instance lock\n");
        return 1;
    }

    const double steadySeconds = (seconds * 1000 - settleMs) / 1000.0;
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "run                   " << seconds << " s, hidden, single-phase UPS on a pseudo-terminal\n";
    out << "frames received       " << polls << "   by the simulator\n";
    out << "CPU                   " << end.cpuSeconds << " s  (user " << end.userSeconds << ", system "
        << end.systemSeconds << ")\n";
    out.setRealNumberPrecision(2);
    out << "CPU per hour          " << end.cpuSeconds / seconds * 3600 << " s   whole run, start-up included\n";
    out << "CPU per hour, steady  " << (end.exactSeconds - settled.exactSeconds) / steadySeconds * 3600 << " s   from "
        << settleMs / 1000 << " s after the start\n";
    out << "wake-ups per second   " << (end.switches - settled.switches) / steadySeconds
        << "   context switches of all threads, steady\n";
    out.setRealNumberPrecision(1);
    out << "peak resident         " << end.peakMb << " MB\n";
    out << "by thread, steady     CPU s/hour   wake-ups/s\n";
    for (auto it = end.threads.cbegin(); it != end.threads.cend(); ++it) {
        const ThreadSample before = settled.threads.value(it.key());
        out.setRealNumberPrecision(2);
        out << "  " << it.key().leftJustified(20) << "  "
            << QString::number((it->cpuSeconds - before.cpuSeconds) / steadySeconds * 3600, 'f', 2).rightJustified(9)
            << "   " << QString::number((it->switches - before.switches) / steadySeconds, 'f', 1).rightJustified(9)
            << "\n";
    }
    return 0;
}
