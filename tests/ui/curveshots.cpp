// Shows one curve view filled from fixture snapshots, for the screenshots of
// docs/ (docs/make-curve-screenshots.sh); not a test. The view gets 90
// refreshes of a UPS on mains whose readings wander a little, and then waits
// to be photographed and closed.
//
//   curveshots single|three
#include "core/globalvar.h"
#include "ui/mainwindow.h"
#include "ui/rtsinglegraphform.h"
#include "ui/rtthreegraphform.h"

#include "snapshots.h"

#include <QApplication>
#include <QtMath>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MainWindow::Info_init();
    const bool three = argc > 1 && QLatin1String(argv[1]) == QLatin1String("three");

    QWidget* view = nullptr;
    for (int i = 0; i < 90; ++i) {
        const double w = qSin(i / 7.0);
        if (three) {
            UI_ThreePhTemp = Snapshots::typicalThreePhase();
            auto* a = UI_ThreePhTemp.analog;
            for (int k = 0; k < 9; ++k)
                a[k].SetValue(a[k].value + float(6 * qSin(i / 9.0 + k)));
            a[9].SetValue(float(37.5 + 6 * w));
            a[10].SetValue(float(42 + 5 * qCos(i / 8.0)));
            a[11].SetValue(float(35 + 4 * w));
            a[16].SetValue(float(31 + w));
        } else {
            UI_SinglePhTemp = Snapshots::typicalSinglePhase();
            auto* a = UI_SinglePhTemp.analog;
            a[0].SetValue(float(229.5 + 8 * w));
            a[3].SetValue(float(37 + 10 * w));
            a[5].SetValue(float(13.65 + 0.3 * w));
        }
        if (!view) {
            if (three)
                view = new RTThreeGraphForm;
            else
                view = new RTSingleGraphForm;
            view->setWindowTitle(QStringLiteral("Curve View"));
            view->resize(three ? 660 : 810, three ? 440 : 512);
            view->show();
        }
        if (three)
            static_cast<RTThreeGraphForm*>(view)->RefreshRtChartInfo();
        else
            static_cast<RTSingleGraphForm*>(view)->RefreshRtSingleChartInfo();
    }
    const int status = app.exec();
    delete view;
    return status;
}
