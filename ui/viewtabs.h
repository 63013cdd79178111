#ifndef VIEWTABS_H
#define VIEWTABS_H

// The live views of both UPS families, each family in a tab widget of its
// own with the flow picture on its data view; only the family of the
// monitor mode is shown. The views draw the GUI snapshot; the curves of the
// seconds a hidden window missed come from the link's samples.

#include "core/curverecord.h"

#include <QCoreApplication>
#include <QRect>

#include <memory>

class FlowPanel;
class QTabWidget;
class QWidget;
class RDSingleForm;
class RDThreeForm;
class RTSingleGraphForm;
class RTStateForm;
class RTThreeGraphForm;
class RateForm;
class SMSDialog;
class ThreeRateForm;

class ViewTabs
{
    // Its texts are the main window's, in the catalogues too.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Both tab widgets on `window` at `rect`, with an "SMS" page each when
    // `smsOn`.
    ViewTabs(QWidget* window, const QRect& rect, bool smsOn);
    ~ViewTabs();
    ViewTabs(const ViewTabs&) = delete;
    ViewTabs& operator=(const ViewTabs&) = delete;

    // The views back to their no-data look, the family of `mode` shown on
    // its first tab.
    void showFamily(int mode);
    // The no-data flow picture, standing still, on the data view of `mode`'s
    // family; the single-phase curves start again when it was another.
    void showFirstPicture(int mode);
    // The "SMS" page of `mode`'s family is there while `smsOn`.
    void followSms(int mode, bool smsOn);
    // Every view of `mode`'s family and the flow picture from the snapshot.
    void refresh(int mode);
    // The tabs end at `bottom`, never lower than their own rectangle.
    void fitAbove(int bottom);
    // Draws on the curves of `phase` (1 single-, 2 three-phase) the `seconds`
    // points a window hidden from `hiddenMs` to `shownMs` (steady clock) did
    // not draw, each from the link's sample in force at its second.
    void drawMissedCurves(Family family, qint64 hiddenMs, qint64 shownMs, int seconds);
    // The single-phase data view with or without its battery rows.
    void showBatteryRows(bool shown);
    // The Data View of `mode`'s family shows the desk's countdown now.
    void showShutdownCountdown(int mode);
    // Nothing the old UPS reported stays in the state view.
    void forgetUps();

    FlowPanel& flowPanel() const { return *flow; }

private:
    QWidget* window;
    QRect rect;
    QTabWidget* singleTabs = nullptr;
    QTabWidget* threeTabs = nullptr;
    RateForm* singleRateView = nullptr;
    RDSingleForm* singleDataView = nullptr;
    RTSingleGraphForm* singleCurveView = nullptr;
    RDThreeForm* threeDataView = nullptr;
    RTStateForm* threeStateView = nullptr;
    ThreeRateForm* threeRateView = nullptr;
    RTThreeGraphForm* threeCurveView = nullptr;
    SMSDialog* singleSmsPage = nullptr;
    SMSDialog* threeSmsPage = nullptr;
    std::unique_ptr<FlowPanel> flow;
    // The tab in front decides whether the picture runs; the tab widgets
    // outlive this (they are the window's children).
    QMetaObject::Connection singleFront, threeFront;
};

#endif // VIEWTABS_H
