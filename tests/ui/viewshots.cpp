// Shows one data, state or rate view filled from fixture snapshots, with the
// English style sheet as start-up installs it, for the screenshots of docs/
// (docs/make-view-screenshots.sh); not a test. It then waits to be
// photographed and closed.
//
//   viewshots single-data|three-data|three-state|single-rate|three-rate
#include "core/globalvar.h"
#include "core/startup.h"
#include "ui/mainwindow.h"
#include "ui/rateform.h"
#include "ui/rdsingleform.h"
#include "ui/rdthreeform.h"
#include "ui/rtstateform.h"
#include "ui/threerateform.h"

#include "snapshots.h"

#include <QApplication>

// Puts fixed sample readings into the shared records that the views draw from, then builds the one
// view named on the command line, refreshes it once and runs the event loop. The order matters:
// names, style sheet and records must be in place before the refresh, since nothing here refreshes
// the view again.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MainWindow::Info_init();
    // No main window is constructed here, so the texts its own start-up would fill in are set by
    // hand.
    TimeInfo[0] = QStringLiteral("Battery Discharge Time");
    TimeInfo[1] = QStringLiteral("Shutdown OS Countdown");
    TimeInfo[2] = QStringLiteral("Battery Remaining Time");
    app.setStyleSheet(installLanguage(QStringLiteral("en")));
    {
        QWriteLocker lock(&BatManagelock);
        BatManage.Battflag = true;
    }
    // With no argument, or with a name that matches no branch below, the single-phase data view is
    // shown.
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("single-data");

    // Mains has failed a minute ago: the UPS runs on battery and the
    // shutdown countdown is running.
    DeskAlarm.dischargeTime = QTime(0, 1, 5);
    DeskAlarm.shutdownCountdown = QTime(0, 8, 55);
    // The whole record is replaced first; the single values set after it would be lost if this
    // assignment came later.
    UI_SinglePhTemp = Snapshots::typicalSinglePhase();
    UI_SinglePhTemp.status[7].SetValue(1);
    UI_SinglePhTemp.analog[0].SetValue(0);
    UI_SinglePhTemp.info[0].SetValue(QStringLiteral("Example Power"));
    UI_SinglePhTemp.info[1].SetValue(QStringLiteral("EP-1000"));
    UI_SinglePhTemp.info[2].SetValue(QStringLiteral("V2.10"));
    const float ratings[4] = {220, 4.5f, 24, 50};
    for (int j = 0; j < 4; ++j)
        UI_SinglePhTemp.rating[j].SetValue(ratings[j]);

    UI_ThreePhTemp = Snapshots::typicalThreePhase();
    // Pairs of status index and value laid over the typical record: {1, 0} clears status 1, while
    // the other seven set theirs to 1.
    const short statuses[][2] = {{0, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {1, 0}, {4, 1}, {20, 1}};
    for (const auto& st : statuses)
        UI_ThreePhTemp.status[st[0]].SetValue(st[1]);
    UI_ThreePhTemp.info[0].SetValue(QStringLiteral("Example Power"));
    UI_ThreePhTemp.info[1].SetValue(QStringLiteral("EP3-20K"));
    UI_ThreePhTemp.info[2].SetValue(QStringLiteral("V3.02"));
    // Three-phase ratings are given as text, unlike the single-phase numbers, so an entry can
    // carry its unit, as "20KVA" does.
    const char* const threeRatings[8] = {"380", "50", "380", "50", "380", "50", "384", "20KVA"};
    for (int j = 0; j < 8; ++j)
        UI_ThreePhTemp.rating[j].SetValue(QLatin1String(threeRatings[j]));

    // Each branch refreshes through the concrete type, because the refresh method's name differs
    // between forms, and keeps only the base pointer for the common steps.
    QWidget* view = nullptr;
    QString title;
    QSize size;
    if (which == QLatin1String("three-data")) {
        auto* v = new RDThreeForm;
        v->refreshViewInfoS();
        view = v, title = QStringLiteral("Data View"), size = QSize(665, 400);
    } else if (which == QLatin1String("three-state")) {
        auto* v = new RTStateForm;
        v->RefreshStateShow();
        view = v, title = QStringLiteral("State View"), size = QSize(680, 400);
    } else if (which == QLatin1String("single-rate")) {
        auto* v = new RateForm;
        v->refreshViewInfoS();
        view = v, title = QStringLiteral("Rate View"), size = QSize(417, 359);
    } else if (which == QLatin1String("three-rate")) {
        auto* v = new ThreeRateForm;
        v->refreshViewInfoS();
        view = v, title = QStringLiteral("Rate View"), size = QSize(440, 377);
    } else {
        auto* v = new RDSingleForm;
        v->refreshViewInfoS();
        view = v, title = QStringLiteral("Data View"), size = QSize(680, 400);
    }
    view->setWindowTitle(title);
    view->resize(size);
    view->show();
    // Blocks until the view, the only window, is closed, as Qt by default quits with the last
    // window.
    const int status = app.exec();
    // The view has no parent to delete it, and it must go while the application object still
    // exists.
    delete view;
    return status;
}
