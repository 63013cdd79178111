// Runs the link thread alone against the UPS simulator and reports what one
// hour of monitoring costs: CPU seconds (user + system, this process only;
// the simulator is another process) and the peak resident memory.
//
//   bench_serial [seconds]     default 60; three-phase with --three-phase

#include "comm/serial.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    useWorkerEventLoops(); // as the program runs its link thread
    QCoreApplication app(argc, argv);
    int seconds = 60;
    bool threePhase = false;
    for (const QString& a : app.arguments().mid(1)) {
        if (a == QLatin1String("--three-phase"))
            threePhase = true;
        else
            seconds = qMax(4, a.toInt());
    }

    // The simulator's log goes to a file, so that reading it costs this process nothing.
    QTemporaryDir dir;
    const QString link = dir.filePath("ups");
    QProcess sim;
    sim.setStandardOutputFile(dir.filePath("upssim.log"));
    QStringList args{"--link", link};
    if (threePhase)
        args << "--three-phase";
    sim.start(VANTREL_UPSSIM, args);
    if (!sim.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start the simulator %s\n", VANTREL_UPSSIM);
        return 1;
    }
    QDeadlineTimer ready(10000);
    while (!QFile::exists(link) && !ready.hasExpired())
        QThread::msleep(20);

    {
        QWriteLocker l(&Com_Set.lock);
        Com_Set.ComName = link;
        Com_Set.DeviceComMode = threePhase ? ModeThreePhaseSerial : ModeSinglePhaseSerial;
    }
    if (!qEnvironmentVariableIsSet("BENCH_NO_TRACE"))
        DebugStore::create(); // tracing is part of the cost

    serial thread;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    thread.start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    thread.exit(0);
    thread.wait();
    const double elapsed = clock.elapsed() / 1000.0;
    const double cpu = cpuSeconds() - cpuBefore;

    int state = 0;
    {
        QReadLocker l(threePhase ? &ThreePhUPS.lock : &SinglePhUPS.lock);
        state = threePhase ? ThreePhUPS.comState : SinglePhUPS.comState;
    }
    sim.terminate();
    sim.waitForFinished(5000);
    DebugStore::remove();

    QFile log(dir.filePath("upssim.log"));
    log.open(QIODevice::ReadOnly);
    const int frames = log.readAll().count("\nrx ");

    std::printf("link thread against the simulator (%s), %.1f s\n", threePhase ? "three-phase" : "single-phase",
                elapsed);
    std::printf("frames answered: %d, final communication state: %d\n", frames, state);
    std::printf("CPU: %.3f s in the run, %.2f s per hour of monitoring (%.4f %% of one core)\n", cpu,
                cpu * 3600.0 / elapsed, cpu * 100.0 / elapsed);
    std::printf("peak resident memory: %.1f MiB\n", peakKiB() / 1024.0);
    return state == ComOk ? 0 : 1;
}
