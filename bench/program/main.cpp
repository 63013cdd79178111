// Runs the program the way a tray start does (one argument, hidden) against
// the UPS simulator for a while and reports what it costs:
//
//   bench_program [shown [curve]] [notify] [paced] [seconds]   default 150, at least 60
//
// "shown" measures the window on screen with its views refreshing every
// second, the Data View and its flow picture in front; with "curve" the
// Curve View is in front instead (a preloaded module turns the tabs).
//
// With "notify" e-mail and SMS alarms are switched on and stay idle: the SMS
// thread has a modem simulator on a second pseudo-terminal, the e-mail
// thread a server address it never needs (no event comes, and the daily
// report is due at a time the run does not reach).
//
// With "paced" the simulator sends its replies byte by byte at line speed, as
// a UPS on a real 2400 baud line does; otherwise each reply arrives whole.
//
// Started for the tray the program stays hidden; the offscreen platform has
// no tray, so a preloaded stub answers that there is one (without it the
// program shows its window, which "shown" measures).
//
//   frames received       74   by the simulator
//   CPU                   0.241 s  (user 0.140, system 0.090)
//   CPU per hour          5.78 s   whole run, start-up included
//   CPU per hour, steady  1.87 s   whole process, from the scheduler, ...
//   wake-ups per second   1.48   voluntary context switches of all threads ...
//   preempted per second  0.01   involuntary context switches ...
//   peak resident         41.9 MB
//   by thread, steady     CPU s/hour   wake-ups/s   preempted/s
//     data_thread                        0.22        0.45          0.00
//     serial                             1.64        1.00          0.01
//     ...
//
// "Steady" is the stretch from 30 s after the start to the end: with
// "notify" the modem's set-up alone takes about 15 s. The whole process's
// figure comes from its CPU clock, which keeps the time of threads that have
// ended; the threads are sampled every second so that one that
// ends during the run still shows with what it used up to its last sample.
// Threads are named after their classes (several of one name add up).
// The program runs from a temporary application directory of its own with
// the offscreen platform. It takes the single-instance lock like any start,
// so it cannot run while another instance of the program does.
#include "procstat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTime>

#include <cstdio>

namespace {

using procstat::ThreadSample;

struct Sample
{
    QMap<qint64, ThreadSample> threads; // by thread id
    double processSeconds = 0;          // the process's CPU clock: every thread, ended ones too
    double userSeconds = 0;
    double systemSeconds = 0;
    double peakMb = 0;
    bool ok = false;
};

Sample sample(qint64 pid)
{
    Sample s;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    procstat::StatLine line;
    if (!procstat::parseStat(procstat::readFile(proc + QStringLiteral("/stat")), &line) ||
        !procstat::processCpu(pid, &s.processSeconds))
        return s;
    s.userSeconds = line.user;
    s.systemSeconds = line.system;
    s.peakMb = procstat::statusField(procstat::readFile(proc + QStringLiteral("/status")), "VmHWM:") / 1024.0;
    s.threads = procstat::threads(pid);
    s.ok = true;
    return s;
}

// Waits `ms`, sampling the threads every second into `seen`: a thread keeps
// the figures of its last sample after it ended.
void pause(QProcess& watched, int ms, QMap<qint64, ThreadSample>* seen = nullptr)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && watched.state() == QProcess::Running) {
        watched.waitForFinished(int(qMin<qint64>(1000, ms - t.elapsed())) + 1);
        if (seen) {
            const Sample now = sample(watched.processId());
            for (auto it = now.threads.cbegin(); it != now.threads.cend(); ++it)
                (*seen)[it.key()] = *it;
        }
    }
}

struct Share
{
    double cpuSeconds = 0;
    qint64 switches = 0;
    qint64 preemptions = 0;
    int ended = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool shown = args.removeAll(QStringLiteral("shown")) > 0;
    const bool notify = args.removeAll(QStringLiteral("notify")) > 0;
    const bool paced = args.removeAll(QStringLiteral("paced")) > 0;
    const bool curve = args.removeAll(QStringLiteral("curve")) > 0;
    const int seconds = !args.isEmpty() ? qMax(60, args.first().toInt()) : 150;
    const int settleMs = 30000;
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
    const QString modemLink = dir.filePath(QStringLiteral("modem-tty"));
    if (notify) {
        const QTime report = QTime::currentTime().addSecs(-3600);
        ini.write(QStringLiteral("Emailflag=true\nServerHostaddr=127.0.0.1\nServerHostPort=25\n"
                                 "SenderAdr=ups@example.org\nDataTime=%1\n"
                                 "SMSflag=true\nSMScomName=%2\nsmsType=0\n")
                      .arg(report.toString(QStringLiteral("hh:mm:ss")), modemLink)
                      .toUtf8());
    }
    ini.close();

    QProcess modem;
    if (notify) {
        modem.start(QStringLiteral(VANTREL_MODEMSIM), {QStringLiteral("--link"), modemLink});
        if (!modem.waitForReadyRead(10000)) {
            std::fprintf(stderr, "the modem simulator did not start\n");
            return 1;
        }
    }

    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(QStringLiteral(VANTREL_UPSSIM), {QStringLiteral("--link"), link});
    if (!sim.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the UPS simulator did not start\n");
        return 1;
    }
    if (paced) {
        sim.write("pace on\n");
        sim.waitForBytesWritten(3000);
    }

    QProcess ups;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Without a tray the program would show its window; "hidden" is the
    // case to measure (bench_program shown measures the window on screen).
    if (!shown)
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_TRAYSTUB));
    if (shown && curve) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_TABPICKER));
        env.insert(QStringLiteral("VANTREL_BENCH_TAB"), QStringLiteral("1"));
    }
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
    QMap<qint64, ThreadSample> seen = settled.threads;
    pause(ups, seconds * 1000 - settleMs, &seen);
    const Sample end = sample(pid);
    if (ups.state() != QProcess::Running || !settled.ok || !end.ok) {
        std::fprintf(stderr, "the program ended early (is another instance running?)\n");
        return 1;
    }
    for (auto it = end.threads.cbegin(); it != end.threads.cend(); ++it)
        seen[it.key()] = *it;
    ups.terminate();
    if (!ups.waitForFinished(10000))
        ups.kill();

    if (notify) {
        modem.closeWriteChannel(); // the modem simulator ends with its input
        if (!modem.waitForFinished(3000))
            modem.kill();
    }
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

    // What each thread used in the steady stretch, by name; a thread that
    // ended counts up to its last sample.
    QMap<QString, Share> shares;
    double threadSum = 0;
    qint64 switches = 0;
    qint64 preemptions = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const ThreadSample before = settled.threads.value(it.key());
        const bool ended = !end.threads.contains(it.key());
        const QString name = ended ? it->name + QStringLiteral(" [ended]") : it->name;
        Share& share = shares[name];
        share.cpuSeconds += it->cpuSeconds - before.cpuSeconds;
        share.switches += it->switches - before.switches;
        share.preemptions += it->preemptions - before.preemptions;
        share.ended += ended ? 1 : 0;
        threadSum += it->cpuSeconds - before.cpuSeconds;
        switches += it->switches - before.switches;
        preemptions += it->preemptions - before.preemptions;
    }
    const QSet<QString> notifiers{QStringLiteral("email"), QStringLiteral("sms_thread")};
    Share others;
    for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
        if (!notifiers.contains(it.key()))
            continue;
        others.cpuSeconds += it->cpuSeconds;
        others.switches += it->switches;
    }

    const double steadySeconds = (seconds * 1000 - settleMs) / 1000.0;
    const double steadyCpu = end.processSeconds - settled.processSeconds;
    const auto perHour = [&](double cpu) { return cpu / steadySeconds * 3600; };
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "run                   " << seconds << " s, "
        << (shown ? (curve ? "window shown, Curve View" : "window shown, Data View") : "hidden in the tray")
        << ", single-phase UPS on a pseudo-terminal" << (paced ? " (replies at line speed)" : "")
        << (notify ? ", e-mail and SMS on and idle (modem simulator)" : "") << "\n";
    out << "frames received       " << polls << "   by the simulator\n";
    out << "CPU                   " << end.processSeconds << " s  (user " << end.userSeconds << ", system "
        << end.systemSeconds << ")\n";
    out.setRealNumberPrecision(2);
    out << "CPU per hour          " << end.processSeconds / seconds * 3600 << " s   whole run, start-up included\n";
    out << "CPU per hour, steady  " << perHour(steadyCpu) << " s   whole process, from the scheduler, "
        << settleMs / 1000 << " s after the start to the end\n";
    // What the threads listed at the two ends add up to: a thread that ended
    // in between takes everything it ever used out of the difference.
    double listedBefore = 0, listedAfter = 0;
    for (const ThreadSample& t : settled.threads)
        listedBefore += t.cpuSeconds;
    for (const ThreadSample& t : end.threads)
        listedAfter += t.cpuSeconds;
    out << "  threads sampled     " << perHour(threadSum) << " s   (each up to its last sample)\n";
    out << "  threads at the ends " << perHour(listedAfter - listedBefore)
        << " s   (only the threads listed at both ends: misses all that ended threads ever used)\n";
    out << "  without e-mail, SMS " << perHour(steadyCpu - others.cpuSeconds) << " s\n";
    out << "wake-ups per second   " << switches / steadySeconds
        << "   voluntary context switches of all threads (sleeps that ended), steady\n";
    out << "  without e-mail, SMS " << (switches - others.switches) / steadySeconds << "\n";
    out << "preempted per second  " << preemptions / steadySeconds
        << "   involuntary context switches (the machine's load, not wakes)\n";
    out.setRealNumberPrecision(1);
    out << "peak resident         " << end.peakMb << " MB\n";
    out << "by thread, steady     CPU s/hour   wake-ups/s   preempted/s\n";
    for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
        const QString name = it->ended > 1 ? QStringLiteral("%1 x%2").arg(it.key()).arg(it->ended) : it.key();
        out << "  " << name.leftJustified(28) << "  "
            << QString::number(perHour(it->cpuSeconds), 'f', 2).rightJustified(9) << "   "
            << QString::number(it->switches / steadySeconds, 'f', 2).rightJustified(9) << "   "
            << QString::number(it->preemptions / steadySeconds, 'f', 2).rightJustified(11) << "\n";
    }
    return 0;
}
