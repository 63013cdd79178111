#ifndef RTSINGLEGRAPHFORM_H
#define RTSINGLEGRAPHFORM_H

#include "core/curverecord.h"
#include "ui/base/viewlamps.h"

#include <QWidget>

#include <memory>

namespace Ui {
class RTSingleGraphForm;
}

// The single-phase "Curve View": dials for load, temperature, battery
// capacity and input frequency, and the input, output and battery voltages
// as curves and as text. It reads the GUI snapshot UI_SinglePhTemp only;
// the main window's refresh calls RefreshRtSingleChartInfo() while it says
// communicating and InitRtSingleChart() otherwise.
class RTSingleGraphForm : public QWidget
{
    Q_OBJECT

public:
    explicit RTSingleGraphForm(QWidget* parent = nullptr);
    ~RTSingleGraphForm() override;

    void initShowView();
    void RefreshRtSingleChartInfo();
    void InitRtSingleChart();
    // The curves alone, as while the window was hidden: a point on each from
    // the link's sample of a past second, or all of them emptied. Neither
    // touches a text or a dial, so a hidden view is neither laid out nor
    // painted for them.
    void addCurvePoints(const CurveRecord::Sample& past);
    void clearCurves();

    // A reading as the view writes it: up to six significant digits and the
    // unit right after it ("229.5V").
    static QString readingText(double value, const QString& unit);

private:
    // A point on each curve: input, output and battery voltage.
    void addPoints(double input, double output, double battery);

    std::unique_ptr<Ui::RTSingleGraphForm> ui;
    // The readings the three value texts were last set from.
    ViewLamps::ShownFrom<ViewLamps::ShownReading> textsShown[3];
};

#endif // RTSINGLEGRAPHFORM_H
