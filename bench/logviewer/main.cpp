// Measures the log viewers of the Log File dialog on big real files:
//  - a three-phase day file at a record interval of 1 s (86,400 rows): the
//    time until the first page is shown, the longest the window is held by
//    one slice of the reading that follows, the time until every row is in,
//    and the jump to the last page;
//  - an event month of 50,000 rows refreshed once a second while it does not
//    change: the GUI time each refresh costs.
// The files are written with the logging thread's own row statements, in one
// transaction each, so that building them takes seconds, not a day.
//
//   QT_QPA_PLATFORM=offscreen bench_logviewer [--day-rows N] [--events N] [--refreshes N] [--dir DIR]

#include "core/clock.h"
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/sqlhelper.h"
#include "log/data_thread.h"
#include "log/logviews.h"
#include "log/widgets/spheventdialog.h"
#include "log/widgets/tablewidget.h"
#include "log/widgets/tphanalogdialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWriteLocker>

namespace {

bool writeRows(const QString& file, DataBaseType kind, int count, const std::function<LogRow(int)>& row)
{
    return Sql::withDatabase(QStringLiteral("bench_writer"), file, Sql::CreateIfMissing, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(data_thread::GetCreatTableString(kind));
        return Sql::inTransaction(db, [&] {
            for (int n = 0; n < count; ++n) {
                const LogRow r = row(n);
                q.prepare(r.sql);
                for (const QVariant& v : r.values)
                    q.addBindValue(v);
                if (!q.exec())
                    return false;
            }
            return true;
        });
    });
}

double ms(qint64 ns)
{
    return ns / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int dayRows = 86400;
    int eventRows = 50000;
    int refreshes = 1000;
    QString dirArg;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--day-rows"))
            dayRows = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--events"))
            eventRows = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--refreshes"))
            refreshes = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir"))
            dirArg = args[i + 1];
    }
    QTemporaryDir temp;
    const QString root = dirArg.isEmpty() ? temp.path() : dirArg;
    initPaths(root);
    QDir().mkpath(path.analogLogDir);
    QDir().mkpath(path.alarmLogDir);
    DisplayTexts::appendTranslated(event_log, DisplayTexts::Events);
    {
        QWriteLocker l(&SysParam.lock);
        SysParam.PInterval = 10;
    }
    {
        QWriteLocker l(&ThreePhUPS.lock);
        for (int i = 0; i < ThreePhaseUPSRTInfo::AnalogCount; ++i)
            ThreePhUPS.analog[i].SetValue(i <= ThreePhaseAnalog::OutputVoltageT ? 229.5f + i : 42.7f + i);
    }
    QTextStream out(stdout);

    const QDateTime day(QDate(2026, 12, 17), QTime(0, 0));
    const QString dayFile = LogView::fileName(LogView::Kind::ThreePhaseReadings, day.date());
    QElapsedTimer build;
    build.start();
    writeRows(dayFile, TPhUPSAnalog, dayRows,
              [&](int n) { return data_thread::CreatSaveTphAnalogDataString(day.addSecs(n)); });
    out << QString::asprintf("day file: %d rows, %.1f MiB, written in %.1f s\n", dayRows,
                             QFileInfo(dayFile).size() / 1048576.0, build.elapsed() / 1000.0);
    out.flush();

    // The reading as it was: every row as strings before anything shows.
    {
        QElapsedTimer t;
        t.start();
        LogRows all;
        LogView::readAll(LogView::Kind::ThreePhaseReadings, dayFile, &all);
        out << QString::asprintf("reading every row at once (for comparison): %.1f ms\n", t.nsecsElapsed() / 1e6);
    }

    AppClock::pin(QDateTime(day.date(), QTime(23, 59, 59)));
    QElapsedTimer t;
    t.start();
    auto* viewer = new TphAnalogDialog(nullptr);
    const qint64 built = t.nsecsElapsed();
    viewer->resize(653, 400);
    viewer->show();
    QApplication::processEvents();
    const qint64 firstPage = t.nsecsElapsed();
    auto* table = viewer->findChild<TableWidget*>(QStringLiteral("widget"));
    const int firstRows = int(table->table_data.size());
    qint64 longest = 0;
    int turns = 0;
    while (viewer->loading()) {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents(QEventLoop::AllEvents);
        longest = qMax(longest, turn.nsecsElapsed());
        ++turns;
    }
    const qint64 allIn = t.nsecsElapsed();
    QElapsedTimer last;
    last.start();
    table->lastpage();
    QApplication::processEvents();
    const qint64 lastPage = last.nsecsElapsed();
    out << QString::asprintf("analog day, %d rows: first page in the table after %.1f ms, shown (painted) after %.1f "
                             "ms (%d rows in), longest event-loop "
                             "turn while reading %.1f ms over %d turns, every row in after %.1f ms; last page "
                             "(%d of %d) in %.2f ms\n",
                             int(table->table_data.size()), ms(built), ms(firstPage), firstRows, ms(longest), turns,
                             ms(allIn), table->currentPage() + 1, table->pageCount(), ms(lastPage));
    out.flush();
    delete viewer;

    const QDateTime month(QDate(2026, 12, 1), QTime(0, 0));
    const QString eventFile = LogView::fileName(LogView::Kind::Events, month.date());
    writeRows(eventFile, SPhUPSAlarm, eventRows,
              [&](int n) { return data_thread::CreatSaveAlarmString(n % 79, month.addSecs(n * 30)); });
    AppClock::pin(QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
    auto* events = new SpheventDialog(nullptr);
    events->show();
    events->finishLoading();
    QApplication::processEvents();
    const int reads = events->fileReads();
    QElapsedTimer r;
    r.start();
    for (int i = 0; i < refreshes; ++i)
        QMetaObject::invokeMethod(events, "RefreshSphEventInfo");
    const qint64 per = r.nsecsElapsed() / qMax(1, refreshes);
    // For comparison, what a full reload of the month costs.
    QElapsedTimer full;
    full.start();
    LogRows all;
    LogView::readAll(LogView::Kind::Events, eventFile, &all);
    out << QString::asprintf("event month, %d rows, unchanged: %.3f ms of GUI time per refresh (one a second), "
                             "%d file reads over %d refreshes; a full reread would cost %.1f ms\n",
                             int(all.size()), per / 1e6, events->fileReads() - reads, refreshes,
                             full.nsecsElapsed() / 1e6);
    delete events;
    return 0;
}
