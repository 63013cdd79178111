// What it costs that the link thread's tick comes from a timer in the
// thread's event loop. Two threads in this process run the same exchange
// every 2 s, each against a UPS simulator of its own, at the same time: one
// from a QTimer in its event loop, as the link thread does, the other from a
// plain loop that sleeps until the next tick. The exchange is the link's
// bare one, without a parse: write Q1, sleep until the reply is in, read,
// sleep the quiet time, read again. Prints each thread's CPU (its own clock,
// from /proc) an hour and their ratio.
//
//   bench_looptick [seconds]     default 240, measured from 30 s after the start

#include "core/startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace {

constexpr int SettleSeconds = 30;

// Nanoseconds the calling thread has run (its own CPU clock).
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleepMs(long ms)
{
    timespec t{0, ms * 1000000L};
    nanosleep(&t, nullptr);
}

// The link's exchange without its parse: the simulator answers at once, so
// the reply is in at the first look.
void exchange(int fd)
{
    char reply[512];
    if (::write(fd, "Q1\r", 3) != 3)
        return;
    sleepMs(20);
    (void)!::read(fd, reply, sizeof reply);
    sleepMs(12);
    (void)!::read(fd, reply, sizeof reply);
}

class Ticker : public QThread
{
public:
    Ticker(const QString& line, bool fromEventLoop) : line(line), fromEventLoop(fromEventLoop) {}

    std::atomic<bool> stop{false};
    std::atomic<qint64> measuredNs{0};
    std::atomic<int> ticks{0};
    std::atomic<int> measuredTicks{0};
    qint64 measureFromMs = 0;
    qint64 measureToMs = 0;

protected:
    void run() override
    {
        // Opened as the link opens its line, so that both threads wait with
        // the same port in the same state.
        QSerialPort port;
        port.setPortName(line);
        if (!port.open(QIODevice::ReadWrite))
            return;
        port.setBaudRate(QSerialPort::Baud2400);
        const int fd = int(port.handle());
        QElapsedTimer clock;
        clock.start();
        // The clock is read at the first tick of the measured stretch and
        // at the first after it, and nowhere else.
        qint64 startNs = -1;
        int startTick = 0;
        const auto tick = [&] {
            const qint64 at = clock.elapsed();
            if (startNs < 0 && at >= measureFromMs) {
                startNs = threadCpuNs();
                startTick = ticks;
            } else if (startNs >= 0 && measuredTicks == 0 && at >= measureToMs) {
                measuredNs = threadCpuNs() - startNs;
                measuredTicks = ticks - startTick;
            }
            exchange(fd);
            ++ticks;
        };
        if (fromEventLoop) {
            QTimer timer;
            timer.setInterval(2000);
            connect(&timer, &QTimer::timeout, &timer, tick, Qt::DirectConnection);
            timer.start();
            exec();
            return;
        }
        timespec next;
        clock_gettime(CLOCK_MONOTONIC, &next);
        // A second after the other thread's ticks, so that the two never wake together.
        next.tv_sec += 1;
        while (!stop) {
            next.tv_sec += 2;
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            if (!stop)
                tick();
        }
    }

private:
    QString line;
    bool fromEventLoop;
};

} // namespace

int main(int argc, char** argv)
{
    useWorkerEventLoops(); // as the program runs its worker threads
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(10, QByteArray(argv[1]).toInt()) : 240;

    QTemporaryDir dir;
    QProcess sims[2];
    QString lines[2];
    for (int i = 0; i < 2; ++i) {
        lines[i] = dir.filePath(QStringLiteral("ups%1").arg(i));
        sims[i].setStandardOutputFile(dir.filePath(QStringLiteral("upssim%1.log").arg(i)));
        sims[i].start(VANTREL_UPSSIM, {QStringLiteral("--link"), lines[i]});
        if (!sims[i].waitForStarted(10000)) {
            std::fprintf(stderr, "cannot start the simulator %s\n", VANTREL_UPSSIM);
            return 1;
        }
    }
    QDeadlineTimer ready(10000);
    while (!(QFile::exists(lines[0]) && QFile::exists(lines[1])) && !ready.hasExpired())
        QThread::msleep(20);

    Ticker looped(lines[0], true);
    Ticker plain(lines[1], false);
    for (Ticker* t : {&looped, &plain}) {
        t->measureFromMs = SettleSeconds * 1000;
        t->measureToMs = (SettleSeconds + seconds) * 1000;
        t->start();
    }
    QTimer::singleShot((SettleSeconds + seconds + 3) * 1000, &app, &QCoreApplication::quit);
    app.exec();
    plain.stop = true;
    looped.exit(0);
    looped.wait();
    plain.wait();
    for (QProcess& s : sims) {
        s.terminate();
        s.waitForFinished(5000);
    }

    // A tick every 2 s: 1800 an hour.
    const auto perHour = [](const Ticker& t) {
        return t.measuredTicks > 0 ? double(t.measuredNs) / 1e9 * 1800.0 / t.measuredTicks : 0.0;
    };
    std::printf("the same exchange every 2 s for %d s, from %d s after the start\n", seconds, SettleSeconds);
    std::printf("  tick from a QTimer in the thread's event loop  %.3f s CPU an hour (%d ticks)\n", perHour(looped),
                int(looped.measuredTicks));
    std::printf("  tick from a plain sleeping loop                %.3f s CPU an hour (%d ticks)\n", perHour(plain),
                int(plain.measuredTicks));
    if (perHour(plain) > 0)
        std::printf("  ratio event loop / plain loop  %.2f; the event loop's share %.3f s an hour\n",
                    perHour(looped) / perHour(plain), perHour(looped) - perHour(plain));
    return 0;
}
