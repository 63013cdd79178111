// Shows one power dialog or the shutdown page, filled with an example plan,
// for the screenshots of docs/ (docs/make-power-screenshots.sh); not a test.
// It works in a temporary application directory, then waits to be
// photographed and closed.
//
//   powershots control|shutdown|close|schedule|special|entry|time
#include "core/clock.h"
#include "core/globalvar.h"
#include "core/startup.h"
#include "power/schedulemodel.h"
#include "power/widgets/closedialog.h"
#include "power/widgets/controldialog.h"
#include "power/widgets/nextsheduledialog.h"
#include "power/widgets/offsetdlg.h"
#include "power/widgets/tastscheldialog.h"
#include "power/widgets/timedialog.h"
#include "ui/mainwindow.h"

#include "testsupport.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QWriteLocker>

namespace {

// Makes one plan entry from a minute written as "yyyy-MM-dd hh:mm". The weekday decides how the
// time is kept, and the task decides which of the three next-time fields gets the full date; the
// other two stay as the type leaves them.
_SCHEDULE entry(int task, int frequency, const QString& minute, int weekday = -1, int testMinutes = 0)
{
    _SCHEDULE e;
    const QDateTime at = QDateTime::fromString(minute, QStringLiteral("yyyy-MM-dd hh:mm"));
    // With weekday 5, "2026-12-18 22:00" is kept as "22:00", and the date survives just in the
    // next-time field. Without a weekday (-1) the date is part of the entry's own time.
    e.nowtime = weekday < 0 ? scheduleTimeText(at.date(), at.time()) : at.time().toString(QStringLiteral("hh:mm"));
    e.Frequency = frequency;
    e.SchelTast = task;
    e.testTime = testMinutes;
    e.weekday = weekday;
    const QString next = scheduleTimeText(at.date(), at.time());
    if (task == 0)
        e.nextStartupTime = next;
    else if (task == 1)
        e.nextShutdownTime = next;
    else
        e.nextSelftestTime = next;
    return e;
}

// Writes the small database behind the close page: a time, the files closed and the files saved.
// One document is in both lists and the other just among the closed ones, so the page has both
// cases to show.
void writeCloseFile(const QString& file)
{
    {
        // The inner block makes the query and the database handle go out of scope before
        // removeDatabase; Qt warns of a connection still in use otherwise. The connection has a
        // name of its own, so the default one is left alone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shots"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        for (const char* s : {"create table time(t varchar)", "insert into time values('2026-12-15 23:10:42')",
                              "create table closedfile(name varchar)",
                              "insert into closedfile values('/home/anna/Documents/budget-2027.ods')",
                              "insert into closedfile values('/home/anna/Documents/letter.odt')",
                              "create table savedfile(name varchar)",
                              "insert into savedfile values('/home/anna/Documents/letter.odt')"})
            q.exec(QString::fromLatin1(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shots"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Declared before the main window, so it is destroyed after it, and the window has its
    // directory until the end.
    TestAppDir dir;
    app.setStyleSheet(installLanguage(QStringLiteral("en")));
    // The pinned time lies before the example entries: the earliest is due at 23:00 the same day,
    // 13 hours later. With the real clock they would one day be in the past.
    AppClock::pin(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("control");

    {
        QWriteLocker locker(&ScheduleLock);
        Sched.weeklySchedules = {entry(1, 2, "2026-12-18 22:00", 5), entry(0, 2, "2026-12-21 07:30", 1),
                                 entry(1, 2, "2026-12-16 23:00", 3)};
        Sched.specialSchedules = {entry(1, 0, "2026-12-24 18:00"), entry(4, 3, "2027-01-04 09:00", -1, 5),
                                  entry(2, 2, "2026-12-19 12:00")};
        // Run while the lock is still held, because it works on the lists just filled.
        ScanLink(true, Sched);
    }
    controlTime = 5;
    Public_tmp.ShutDownFlag = true;
    Public_tmp.BatLowTime = 5;
    Public_tmp.MainFaileTime = 10;
    Public_tmp.OFFOutputFlag = true;
    Public_tmp.DelayOFFTime = 2;
    Public_tmp.ExternalFlag = true;
    Public_tmp.ExternalParam = QStringLiteral("/usr/local/bin/save-work --all");
    Public_tmp.ExternalTime = 2;
    writeCloseFile(dir.file(QStringLiteral("close_file.db")));

    // This window is not shown. It lends its frame to the toolbar dialogs, which is why it exists
    // even for the views that leave the index at -1.
    MainWindow frame;
    QDialog* view = nullptr;
    int index = -1;
    if (which == QLatin1String("shutdown")) {
        view = new OFFSetDlg(nullptr);
        view->setWindowTitle(QStringLiteral("Shutdown"));
    } else if (which == QLatin1String("close")) {
        view = new CloseDialog(nullptr);
        index = 3;
    } else if (which == QLatin1String("schedule") || which == QLatin1String("special")) {
        view = new NextSheduleDialog(nullptr);
        index = 1;
        // Both schedule names open the same dialog; "special" just turns it to the second tab.
        if (which == QLatin1String("special"))
            view->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    } else if (which == QLatin1String("entry")) {
        view = new TastSchelDialog(nullptr);
    } else if (which == QLatin1String("time")) {
        view = new TimeDialog(nullptr);
    } else {
        view = new ControlDialog(nullptr);
        index = 4;
    }
    // The indexes are toolbar positions: 1 schedule, 3 close, 4 control. The shutdown page and the
    // entry and time dialogs keep -1, since they have no toolbar button.
    if (index >= 0)
        frame.prepareToolbarDialog(*view, index);
    view->show();
    const int status = app.exec();
    // Deleted by hand because it has no parent, and while the main window, the directory and the
    // application still exist.
    delete view;
    return status;
}
