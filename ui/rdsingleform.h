#ifndef RDSINGLEFORM_H
#define RDSINGLEFORM_H

#include "ui/base/viewlamps.h"

#include <QString>
#include <QTime>
#include <QWidget>

#include <memory>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace Ui {
class RDSingleForm;
}

// A caption over the field that shows its value.
struct ValuePair
{
    QLabel* caption = nullptr;
    QLineEdit* value = nullptr;
};

// A lamp's text beside its picture.
struct LampPair
{
    QLabel* text = nullptr;
    QLabel* picture = nullptr;
};

// The single-phase "Data View": the readings as captioned fields, six lamps
// (the link and five status values) and the three time fields. It keeps no
// data: the refresh fills it from the GUI snapshot UI_SinglePhTemp, the
// display tables and DeskAlarm, calling refreshViewInfoS() while the link is
// up and refreshViewInfoF() otherwise. Widgets sit at fixed positions.
class RDSingleForm : public QWidget
{
    Q_OBJECT

public:
    explicit RDSingleForm(QWidget* parent = nullptr);
    ~RDSingleForm() override;

    void Locat_init();
    void initShowView();
    void reinitShowView();
    void reInitOtherView(bool battManagement);
    void refreshViewInfoS();
    void refreshViewInfoF();
    // The OS shutdown countdown of DeskAlarm, at the desk step that set it.
    void showShutdownCountdown();

private:
    void showNoDataValues();
    void showStatusNames();
    void showDeskAlarmTimes();

    std::unique_ptr<Ui::RDSingleForm> ui;
    QGroupBox* lampBox = nullptr;

    int panelX = 0;
    int panelY = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    int captionWidth = 0;
    int rowHeight = 0;
    int lampX = 0;
    int lampFirstY = 0;
    int lampTextWidth = 0;
    int lampTextHeight = 0;
    int lampRowSpacing = 0;

    QLineEdit* timeEdits[6] = {};
    ValuePair inputPairs[2];
    ValuePair outputPairs[2];
    ValuePair batteryPairs[3];
    LampPair lamps[10];
    QString commTexts[5];

    // What the fields were last set from (the readings in the order of
    // refreshViewInfoS, the status lamps 1-5, the link lamp with whether the
    // link was up), and whether the fields show the no-data look.
    static constexpr int ReadingFields = 7;
    ViewLamps::ShownFrom<ViewLamps::ShownReading> readingsShown[ReadingFields];
    ViewLamps::ShownFrom<ViewLamps::ShownReading> remainingShown;
    ViewLamps::ShownFrom<int> statusShown[5];
    ViewLamps::ShownFrom<std::pair<bool, int>> commShown;
    ViewLamps::ShownFrom<QTime> dischargeShown;
    ViewLamps::ShownFrom<QTime> countdownShown;
    bool noDataShown = false;
};

#endif // RDSINGLEFORM_H
