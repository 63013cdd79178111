// Measures the logging thread on real files:
//  - the time of one log pass that writes one analog row and ten events
//    (each pass opens, writes and closes both files in one transaction each);
//  - the size of a whole day's readings file at a record interval of 1 s
//    (86400 rows), for each UPS family.
//
//   bench_logpass [--passes N] [--day-rows N] [--dir DIR]
//
// DIR (default: a temporary directory) decides the disk measured; the
// figures include its fsync cost.

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "log/data_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWriteLocker>

#include <algorithm>

namespace {

void setMode(int mode)
{
    QWriteLocker l(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
}

// Readings with a realistic number of digits.
void fillReadings()
{
    {
        QWriteLocker l(&SinglePhUPS.lock);
        const float values[] = {229.8f, 0.0f, 230.1f, 37.0f, 50.0f, 27.4f, 31.5f, 100.0f, 45.0f};
        for (int i = 0; i < SinglePhaseUPSInfo::AnalogCount; ++i)
            SinglePhUPS.analog[i].SetValue(values[i]);
        SinglePhUPS.comState = ComOk;
    }
    QWriteLocker l(&ThreePhUPS.lock);
    for (int i = 0; i < ThreePhaseUPSRTInfo::AnalogCount; ++i)
        ThreePhUPS.analog[i].SetValue(i <= ThreePhaseAnalog::OutputVoltageT ? 229.5f + i : 42.7f + i);
    ThreePhUPS.comState = ComOk;
}

double percentile(QList<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.at(qMin(v.size() - 1, int(p * v.size())));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    int passes = 500;
    int dayRows = 86400;
    QString dir;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--passes"))
            passes = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--day-rows"))
            dayRows = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir"))
            dir = args[i + 1];
    }
    QTemporaryDir temp(dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_logpass-XXXXXX")
                                     : dir + QStringLiteral("/bench_logpass-XXXXXX"));
    QTextStream out(stdout);
    if (!temp.isValid()) {
        out << "cannot make a directory under " << (dir.isEmpty() ? QDir::tempPath() : dir) << "\n";
        return 1;
    }
    initPaths(temp.path());
    {
        QWriteLocker l(&SysParam.lock);
        SysParam.RInterval = 1;
    }
    fillReadings();
    AppClock::pin(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)));
    data_thread logger;
    logger.creat_path();
    out << "directory: " << temp.path() << "\n";

    // One pass: one analog row and ten events.
    setMode(ModeSinglePhaseSerial);
    QList<double> ms;
    for (int n = 0; n < passes + 10; ++n) {
        AppClock::advance(1000);
        {
            QWriteLocker l(&AlarmDbSavelock);
            for (int k = 0; k < 10; ++k)
                AlarmInfoDbSaveQueue.append(AlarmInfo((n + k) % EventCode::Count, AlarmKind::Plain, -1));
        }
        QElapsedTimer t;
        t.start();
        logger.threadTimer();
        if (n >= 10) // the first passes create the files
            ms.append(t.nsecsElapsed() / 1e6);
    }
    double sum = 0;
    for (double v : ms)
        sum += v;
    out << QString::asprintf("log pass (1 analog row + 10 events), %d passes: mean %.2f ms, median %.2f ms, "
                             "95th percentile %.2f ms, max %.2f ms\n",
                             int(ms.size()), sum / ms.size(), percentile(ms, 0.5), percentile(ms, 0.95),
                             percentile(ms, 1.0));
    out.flush();

    // A day's readings file at RInterval 1.
    for (int mode : {int(ModeSinglePhaseSerial), int(ModeThreePhaseSerial)}) {
        setMode(mode);
        const QDateTime day(QDate(2026, 12, 17), QTime(0, 0, 0));
        AppClock::pin(day);
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < dayRows; ++n) {
            logger.threadTimer();
            AppClock::advance(1000);
        }
        const double secs = t.elapsed() / 1000.0;
        QString file;
        data_thread::getDBName(logger.GetAnalogDataBaseType(), &file, day);
        const qint64 size = QFileInfo(file).size();
        out << QString::asprintf("%s, %d rows: %lld bytes (%.1f MiB, %.1f bytes a row), written in %.1f s\n",
                                 qPrintable(QFileInfo(file).fileName()), dayRows, size, size / 1048576.0,
                                 double(size) / qMax(1, dayRows), secs);
        out.flush();
    }
    return 0;
}
