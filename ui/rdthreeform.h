#ifndef RDTHREEFORM_H
#define RDTHREEFORM_H

#include "ui/rdsingleform.h"

#include <QWidget>

#include <array>
#include <memory>

class QGroupBox;
class QLineEdit;

namespace Ui {
class RDThreeForm;
}

// The three-phase "Data View": per-phase voltages and loads as "R/S/T"
// triples, the three frequencies, four battery values in a panel and the
// three time fields. It keeps no data: the refresh fills it from the GUI
// snapshot UI_ThreePhTemp, the display tables and DeskAlarm, calling
// refreshViewInfoS() while the link is up and refreshViewInfoF() otherwise.
class RDThreeForm : public QWidget
{
    Q_OBJECT

public:
    explicit RDThreeForm(QWidget* parent = nullptr);
    ~RDThreeForm() override;

    void Locat_init();
    void initShowView();
    void reinitShowView();
    void refreshViewInfoS();
    void refreshViewInfoF();
    // The OS shutdown countdown of DeskAlarm, at the desk step that set it.
    void showShutdownCountdown();

private:
    void showNoDataValues();
    void showDeskAlarmTimes();

    std::unique_ptr<Ui::RDThreeForm> ui;
    QGroupBox* batteryBox = nullptr;

    int panelX = 0;
    int panelY = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    int panelCaptionWidth = 0;
    int panelCaptionHeight = 0;
    int panelRowStep = 0;

    QLineEdit* timeEdits[6] = {};
    ValuePair inputPairs[2];
    ValuePair bypassPairs[2];
    ValuePair outputPairs[4];
    ValuePair batteryPairs[4];

    // What the remaining time and the value fields were last set from (a
    // reading, or the three phases of one), the times of the desk, and
    // whether the fields show the no-data look.
    static constexpr int ShownFields = 12;
    using ShownReadings = std::array<ViewLamps::ShownReading, 3>;
    ViewLamps::ShownFrom<ShownReadings> fieldsShown[ShownFields];
    ViewLamps::ShownFrom<QTime> dischargeShown;
    ViewLamps::ShownFrom<QTime> countdownShown;
    bool noDataShown = false;
};

#endif // RDTHREEFORM_H
