#ifndef RTSTATEFORM_H
#define RTSTATEFORM_H

#include "core/StructOrClassDefine.h"
#include "ui/base/viewlamps.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace Ui {
class RTStateForm;
}

// The three-phase "State View": the link state and the UPS's status values
// from the GUI snapshot UI_ThreePhTemp, four of them as text in the "Status"
// box and the others as lamps in the three panels of the "Alarm" box. The
// refresh calls RefreshStateShow() while the link is up and InitStateShow()
// otherwise. Every widget is built in code at a fixed position.
class RTStateForm : public QWidget
{
    Q_OBJECT

public:
    explicit RTStateForm(QWidget* parent = nullptr);
    ~RTStateForm() override;

    void Locat_init();
    void reventviewshow();
    void InitStateShow();
    void RefreshStateShow();
    // Another UPS is being watched: InitStateShow(), and the texts that it
    // keeps from the last UPS (the "Status" box, the battery row) go too.
    void forgetUps();

    // The lamp rule of a TStateArray row: 0 text only, 1 value 0 is the bad
    // state, 2 value 1 is the bad state, 3 no rule.
    static int StateOption(int row);

private:
    // The link state and status cells the fields were last drawn from, with
    // whether they were drawn live or for a link that is not up.
    struct ShownKey
    {
        bool live = false;
        int comState = 0;
        std::array<std::pair<bool, int>, ThreePhaseUPSRTInfo::StatusCount> status{};
        bool operator==(const ShownKey& other) const
        {
            return live == other.live && comState == other.comState && status == other.status;
        }
    };
    static ShownKey shownKey(bool live);

    std::unique_ptr<Ui::RTStateForm> ui;
    ViewLamps::ShownFrom<ShownKey> shown;
    QGroupBox* statusBox = nullptr;
    QGroupBox* alarmBox = nullptr;

    // Records of x, y, width, height and row step.
    struct Place
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int step = 0;
    };
    Place statusPlace;
    Place alarmPlace;
    Place captionPlace;
    Place editPlace;
    Place panelOrigin;

    QWidget* panels[3] = {};
    QLabel* stateCaptions[4] = {};
    QLineEdit* stateEdits[4] = {};
    QLabel* lamps1[6] = {};
    QLabel* lamps2[6] = {};
    QLabel* lamps3[6] = {};
    QLabel* names1[6] = {};
    QLabel* names2[6] = {};
    QLabel* names3[6] = {};
    QLabel* values1[6] = {};
    QString commTexts[5];
    QList<int> stateRows;
    QList<int> panelRows1;
    QList<int> panelRows2;
    QList<int> panelRows3;
};

#endif // RTSTATEFORM_H
