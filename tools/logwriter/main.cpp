// Writes logs the way the running program does, as fast as it can, so that a
// test can kill it in the middle of a pass and check what is left on disk.
//
//   logwriter <appDir> <startSecsSinceEpoch> <stepSecs> <eventsPerPass> [maxPasses]
//
// Pass n runs at start + n * step on the program clock, with the monitor mode
// single-phase for odd n and three-phase for even n, reading 0 of the live
// record set to n, and events (n * eventsPerPass + k) % 79, k = 0.., queued
// at that moment. After each pass it prints n on a line of its own, so every
// number printed is a pass whose rows were committed. It stops by itself after
// maxPasses (default 20000) passes.

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "log/data_thread.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QWriteLocker>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 5) {
        err << "usage: logwriter <appDir> <startSecsSinceEpoch> <stepSecs> <eventsPerPass> [maxPasses]\n";
        return 2;
    }
    const qint64 start = args.at(2).toLongLong();
    const qint64 step = args.at(3).toLongLong();
    const int eventsPerPass = args.at(4).toInt();
    const qint64 maxPasses = args.size() > 5 ? args.at(5).toLongLong() : 20000;

    initPaths(args.at(1));
    {
        QWriteLocker l(&SysParam.lock);
        SysParam.RInterval = 1;
    }
    {
        QWriteLocker l(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
    }
    {
        QWriteLocker l(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOk;
    }
    AppClock::pin(QDateTime::fromSecsSinceEpoch(start));

    data_thread logger;
    logger.creat_path();
    QTextStream out(stdout);
    for (qint64 pass = 1; pass <= maxPasses; ++pass) {
        AppClock::advance(step * 1000);
        {
            QWriteLocker l(&Com_Set.lock);
            Com_Set.DeviceComMode = pass % 2 ? ModeSinglePhaseSerial : ModeThreePhaseSerial;
        }
        {
            QWriteLocker l(&SinglePhUPS.lock);
            SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].SetValue(float(pass));
        }
        {
            QWriteLocker l(&ThreePhUPS.lock);
            ThreePhUPS.analog[ThreePhaseAnalog::InputVoltageR].SetValue(float(pass));
        }
        {
            QWriteLocker l(&AlarmDbSavelock);
            for (int k = 0; k < eventsPerPass; ++k)
                AlarmInfoDbSaveQueue.append(
                    AlarmInfo(int((pass * eventsPerPass + k) % EventCode::Count), AlarmKind::Plain, -1));
        }
        logger.threadTimer();
        out << pass << '\n';
        out.flush();
    }
    return 0;
}
