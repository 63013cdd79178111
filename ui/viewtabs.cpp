/*
 * Builds the views of both UPS families once, puts them in two tab widgets at the same place and
 * then passes calls on to the family that the mode belongs to. A regular refresh draws either
 * values or the no-data look, by the link state in that family's snapshot, and then updates the
 * flow picture, which both families share. The curves have a second source: points missed while
 * the window was hidden are drawn from CurveRecord. A mode of neither family is ignored by
 * refresh() and followSms().
 */
#include "ui/viewtabs.h"

#include "core/globalvar.h"
#include "notify/widgets/smsdialog.h"
#include "ui/flowpanel.h"
#include "ui/rateform.h"
#include "ui/rdsingleform.h"
#include "ui/rdthreeform.h"
#include "ui/rtsinglegraphform.h"
#include "ui/rtstateform.h"
#include "ui/rtthreegraphform.h"
#include "ui/threerateform.h"

#include <QPalette>
#include <QPixmap>
#include <QTabWidget>

namespace {
QString tabStyle()
{
    return QStringLiteral("QTabBar::tab {font:11pt ;width:100px;height:23px;") +
           QStringLiteral("color:#ffffff;border: 2px solid rgb(68,66,64);") +
           QStringLiteral("border-image: url(:/image/tab.png);}QTabBar::tab:!selected {") +
           QStringLiteral("border-image: url(:/image/tab.png);}QTabBar::tab:hover {") +
           QStringLiteral("color:#000000;}QTabBar::tab:selected {color:#000000;") +
           QStringLiteral("border-image: url(:/image/tab-sel.png); }");
}
} // namespace

ViewTabs::ViewTabs(QWidget* window, const QRect& rect, bool smsOn) : window(window), rect(rect)
{
    QPalette white;
    white.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, 255)));
    auto prepare = [&](QWidget* view, const char* name) {
        view->setObjectName(QLatin1String(name));
        view->setPalette(white);
        view->setAutoFillBackground(true);
    };

    singleDataView = new RDSingleForm(window);
    prepare(singleDataView, "singleDataView");
    singleCurveView = new RTSingleGraphForm(window);
    prepare(singleCurveView, "singleCurveView");
    singleRateView = new RateForm(window);
    prepare(singleRateView, "singleRateView");

    singleTabs = new QTabWidget(window);
    singleTabs->setObjectName(QStringLiteral("singleTabs"));
    singleTabs->setStyleSheet(tabStyle());
    singleTabs->setGeometry(rect);
    singleTabs->addTab(singleDataView, tr("Data View"));
    singleTabs->addTab(singleCurveView, tr("Curve View"));
    singleTabs->addTab(singleRateView, tr("Rate View"));
    if (smsOn) {
        singleSmsPage = new SMSDialog(window);
        singleSmsPage->setObjectName(QStringLiteral("singleSmsPage"));
        singleTabs->addTab(singleSmsPage, tr("SMS"));
    }

    threeDataView = new RDThreeForm(window);
    prepare(threeDataView, "threeDataView");
    threeCurveView = new RTThreeGraphForm(window);
    prepare(threeCurveView, "threeCurveView");
    threeStateView = new RTStateForm(window);
    prepare(threeStateView, "threeStateView");
    threeRateView = new ThreeRateForm(window);
    prepare(threeRateView, "threeRateView");

    // Takes both data views, so it comes after them, and before the connections below, which
    // capture its address.
    flow = std::make_unique<FlowPanel>(window, singleDataView, threeDataView);

    threeTabs = new QTabWidget(window);
    threeTabs->setObjectName(QStringLiteral("threeTabs"));
    threeTabs->setStyleSheet(tabStyle());
    threeTabs->addTab(threeDataView, tr("Data View"));
    threeTabs->addTab(threeCurveView, tr("Curve View"));
    threeTabs->addTab(threeStateView, tr("State View"));
    threeTabs->addTab(threeRateView, tr("Rate View"));
    threeTabs->setGeometry(rect);
    if (smsOn) {
        threeSmsPage = new SMSDialog(window);
        threeSmsPage->setObjectName(QStringLiteral("threeSmsPage"));
        threeTabs->addTab(threeSmsPage, tr("SMS"));
    }
    FlowPanel* panel = flow.get();
    singleFront =
        QObject::connect(singleTabs, &QTabWidget::currentChanged, singleTabs, [panel] { panel->followVisibility(); });
    threeFront =
        QObject::connect(threeTabs, &QTabWidget::currentChanged, threeTabs, [panel] { panel->followVisibility(); });
}

ViewTabs::~ViewTabs()
{
    // The connections hold a bare pointer to the panel. The destructor body runs before the
    // members are destroyed, so both are cut before flow frees the panel and no later tab change
    // can reach it.
    QObject::disconnect(singleFront);
    QObject::disconnect(threeFront);
}

void ViewTabs::showFamily(int mode)
{
    // Both families are reset whatever the mode; a mode of neither family then leaves the
    // visibility as it was.
    singleDataView->reinitShowView();
    threeDataView->reinitShowView();
    singleCurveView->InitRtSingleChart();
    threeCurveView->initRTThreeChart();
    singleTabs->setCurrentIndex(0);
    threeTabs->setCurrentIndex(0);
    if (isSinglePhaseMode(mode)) {
        singleTabs->setVisible(true);
        threeTabs->setVisible(false);
    } else if (isThreePhaseMode(mode)) {
        singleTabs->setVisible(false);
        threeTabs->setVisible(true);
    }
}

void ViewTabs::showFirstPicture(int mode)
{
    if (flow->showFirstPicture(mode))
        singleCurveView->InitRtSingleChart();
}

void ViewTabs::followSms(int mode, bool smsOn)
{
    QTabWidget* tabs = nullptr;
    SMSDialog** page = nullptr;
    if (isSinglePhaseMode(mode)) {
        tabs = singleTabs;
        page = &singleSmsPage;
    } else if (isThreePhaseMode(mode)) {
        tabs = threeTabs;
        page = &threeSmsPage;
    } else {
        return;
    }
    // Repeated calls with the same setting change nothing: an existing page is kept, and a null
    // one is not deleted.
    if (smsOn) {
        if (*page)
            return;
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
        *page = new SMSDialog(window);
        (*page)->setObjectName(tabs == singleTabs ? QStringLiteral("singleSmsPage") : QStringLiteral("threeSmsPage"));
        (*page)->setAutoFillBackground(true);
        (*page)->setPalette(palette);
        tabs->addTab(*page, tr("SMS"));
    } else if (*page) {
        // Deleting the page takes its tab with it.
        delete *page;
        *page = nullptr;
    }
}

void ViewTabs::refresh(int mode)
{
    if (isSinglePhaseMode(mode)) {
        // Any state other than ComOk takes the no-data path; the flow picture is refreshed on both
        // paths, after the views.
        if (UI_SinglePhTemp.comState == ComOk) {
            singleDataView->refreshViewInfoS();
            singleRateView->refreshViewInfoS();
            singleCurveView->RefreshRtSingleChartInfo();
        } else {
            singleDataView->refreshViewInfoF();
            singleCurveView->InitRtSingleChart();
            singleRateView->refreshViewInfoF();
        }
        flow->refreshSinglePhase();
    } else if (isThreePhaseMode(mode)) {
        if (UI_ThreePhTemp.comState == ComOk) {
            threeDataView->refreshViewInfoS();
            threeRateView->refreshViewInfoS();
            threeStateView->RefreshStateShow();
            threeCurveView->RefreshRtChartInfo();
        } else {
            threeStateView->InitStateShow();
            threeDataView->refreshViewInfoF();
            threeCurveView->initRTThreeChart();
            threeRateView->refreshViewInfoF();
        }
        flow->refreshThreePhase();
    }
}

void ViewTabs::fitAbove(int bottom)
{
    // `bottom` is the first row below the tabs, as rect.bottom() + 1 is: with y 100 and height 400
    // the limit is 500, so a bottom of 450 gives height 350 and one of 600 gives 400. rect itself
    // is not changed, so the full height returns when there is room again.
    const QRect fitted(rect.x(), rect.y(), rect.width(), qMin(rect.bottom() + 1, bottom) - rect.y());
    for (QTabWidget* tabs : {singleTabs, threeTabs}) {
        if (tabs->geometry() != fitted)
            tabs->setGeometry(fitted);
    }
}

// Replays at most 2 * CurveRecord::Capacity points, the latest ones: with `seconds` at twice the
// capacity plus 10, first is 11. With `seconds` at 0 or below the loop draws nothing.
void ViewTabs::drawMissedCurves(Family family, qint64 hiddenMs, qint64 shownMs, int seconds)
{
    // A point a second, each from the sample in force then, as the refresh
    // would have drawn it. Points beyond what the widest curve reaches back
    // would only be cut off again.
    const int first = qMax(1, seconds - 2 * CurveRecord::Capacity + 1);
    // Capped at the moment of showing: hidden at 5000 and shown at 7400, points 1, 2 and 3 fall at
    // 6000, 7000 and 7400.
    auto momentOf = [&](int k) { return qMin(hiddenMs + qint64(k) * 1000, shownMs); };
    const QVector<CurveRecord::Sample> samples = CurveRecord::since(momentOf(first));
    // A null sample clears the curves, so points drawn before a gap do not remain.
    auto draw = [](auto* view, const CurveRecord::Sample* sample) {
        if (sample)
            view->addCurvePoints(*sample);
        else
            view->clearCurves();
    };
    int j = 0;
    for (int k = first; k <= seconds; ++k) {
        const qint64 at = momentOf(k);
        // The moments never decrease, so j only moves forward, to the last sample not later than
        // `at`: with samples at 900, 2100 and 2900, the moment 2000 keeps j at 0 and 3000 moves it
        // to 2. This relies on the samples being in time order.
        while (j + 1 < samples.size() && samples.at(j + 1).atMs <= at)
            ++j;
        const CurveRecord::Sample* sample = j < samples.size() ? &samples.at(j) : nullptr;
        // The loop above does not test the first sample, which can still lie after `at`; it then
        // counts as no sample, like one of the other family or one without communication.
        if (sample && (sample->atMs > at || sample->family != family || !sample->communicating))
            sample = nullptr;
        if (family == Family::SinglePhase)
            draw(singleCurveView, sample);
        else
            draw(threeCurveView, sample);
    }
}

void ViewTabs::showShutdownCountdown(int mode)
{
    if (isSinglePhaseMode(mode))
        singleDataView->showShutdownCountdown();
    else if (isThreePhaseMode(mode))
        threeDataView->showShutdownCountdown();
}

void ViewTabs::showBatteryRows(bool shown)
{
    // Applied whatever the mode, also while the single-phase tabs are hidden.
    singleDataView->reInitOtherView(shown);
}

void ViewTabs::forgetUps()
{
    threeStateView->forgetUps();
}
