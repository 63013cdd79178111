#ifndef RTTHREEGRAPHFORM_H
#define RTTHREEGRAPHFORM_H

#include "core/curverecord.h"
#include "ui/base/viewlamps.h"

#include <QWidget>

#include <memory>

class DataChart;
class QLabel;

namespace Ui {
class RTThreeGraphForm;
}

// The three-phase "Curve View": dials for the temperature and the load of
// each phase, and four pages of curves (input, output and bypass voltages
// with their frequency, and the loads) with their values as text. It reads
// the GUI snapshot UI_ThreePhTemp only; the main window's refresh calls
// RefreshRtChartInfo() while it says communicating and initRTThreeChart()
// otherwise.
class RTThreeGraphForm : public QWidget
{
    Q_OBJECT

public:
    explicit RTThreeGraphForm(QWidget* parent = nullptr);
    ~RTThreeGraphForm() override;

    void initShowView();
    void RefreshRtChartInfo();
    void initRTThreeChart();
    // The curves alone, as while the window was hidden: a point on each curve
    // of the four pages from the link's sample of a past second, or all of
    // them emptied. Neither touches a text or a dial.
    void addCurvePoints(const CurveRecord::Sample& past);
    void clearCurves();

    // Dial 0 temperature, dials 1-3 the loads of R, S and T.
    DataChart* dial(int i) const { return dials[i]; }
    QLabel* dialCaption(int i) const { return dialLabels[i]; }

    // A value text: phase letter, the reading with up to six significant
    // digits and its unit, e.g. "R(229.5 V)".
    static QString valueText(QChar phase, double value, const QString& unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_tabWidget_currentChanged(int index);

private:
    // The page's points and value texts from the snapshot, or its points
    // alone from the `past` sample.
    void refreshPage(int index, const CurveRecord::Sample* past = nullptr);
    // Every value text as it reads without a reading: "R(--)".
    void showNoValueTexts();

    std::unique_ptr<Ui::RTThreeGraphForm> ui;
    // The readings each page's value texts (R, S, T, F) were last set from.
    ViewLamps::ShownFrom<ViewLamps::ShownReading> textsShown[4][4];
    QLabel* dialLabels[4] = {};
    DataChart* dials[4] = {};
    int dialX = 0;
    int dialY = 0;
    int dialWidth = 0;
    int dialHeight = 0;
    int dialStep = 0;
};

#endif // RTTHREEGRAPHFORM_H
