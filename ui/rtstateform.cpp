/*
 * Draws the three-phase status page: a box with four status texts above three panels of lamp rows.
 * The constructor builds all widgets; later calls only change texts and lamps. RefreshStateShow()
 * draws the live look and InitStateShow() the look without live data. Both compare the same
 * remembered key and return early if nothing in it changed. The key includes which of the two
 * looks is drawn, so going from one to the other redraws the page even with equal data.
 */
#include "rtstateform.h"
#include "ui_rtstateform.h"

#include "core/globalvar.h"
#include "ui/base/viewlamps.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace ViewLamps;

namespace {
// Rows of TStateArray are the snapshot's status slots.
using namespace ThreePhaseStatus;

const QString RowStyle = QStringLiteral("border: 1px solid #ffffff;border-color:#006699;");

// -1 for a value the UPS has not reported since the start or a restart, or
// whose reply stopped coming: blank text, grey lamp.
int status(int row)
{
    const DigitalClass& cell = UI_ThreePhTemp.status[row];
    return cell.isKnown() ? cell.value : -1;
}

QLabel* rowLabel(QWidget* panel, const QRect& rect, const QString& style)
{
    auto* label = new QLabel(panel);
    label->setGeometry(rect);
    // An empty style leaves the label to the style sheets of its parents.
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}
} // namespace

RTStateForm::RTStateForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RTStateForm>())
{
    ui->setupUi(this);
    // Indexed by link state. The colour is part of the rich text, so it holds against the text
    // colour in the value label's own style.
    commTexts[ComNone] = QStringLiteral("<font color=red>") + tr("No Communication") + QStringLiteral("</font>");
    commTexts[ComConnecting] = QStringLiteral("<font color='#FFCC00'>") + tr("Connecting") + QStringLiteral("</font>");
    commTexts[ComOk] = QStringLiteral("<font color=green>") + tr("Successful") + QStringLiteral("</font>");
    commTexts[ComLost] = QStringLiteral("<font color=red>") + tr("Failed") + QStringLiteral("</font>");
    commTexts[ComOpenFailed] = QStringLiteral("<font color=red>") + tr("Disconnecting") + QStringLiteral("</font>");
    // Must precede reventviewshow(), which takes the widget positions from the places set here.
    Locat_init();
    reventviewshow();
}

RTStateForm::~RTStateForm() = default;

void RTStateForm::Locat_init()
{
    // The boxes span the page; the third panel holds the longest alarm names.
    statusPlace = {8, 5, 670, 135, 0};
    alarmPlace = {8, 140, 670, 242, 0};
    // Captions and edits share the same top and step, so row i lines up in both: row 3 starts at
    // 20 + 28 * 3 = 104 and ends at 129, inside the status box.
    captionPlace = {33, 20, 150, 25, 28};
    editPlace = {190, 20, 460, 25, 28};
    panelOrigin = {13, 185, 0, 0, 0};
}

// Sorts a status row by how its lamp reads. With 1, nonzero is good (green) and 0 is red; with 2,
// a value of 1 is bad (red) and other known values are green. 0 stands for the four rows of the
// "Status" box and 3 for the rest; the refresh colours no lamp by either.
int RTStateForm::StateOption(int row)
{
    switch (row) {
    case BoostCharge:
    case OnBackup:
    case ThreeInOneOut:
    case StaticSwitchOnInverter:
        return 0;
    case RectifierOperating:
    case InverterOperating:
    case BypassAcNormal:
    case BypassBreakerOn:
        return 1;
    case BypassFrequencyAbnormal:
    case UtilityFail:
    case TestInProgress:
        return 2;
    default:
        return 3;
    }
}

void RTStateForm::reventviewshow()
{
    // The row lists come first because the loops below read them. The first two panels list five
    // rows, as their top row holds the link and the battery; the third lists six.
    stateRows = {BoostCharge, OnBackup, ThreeInOneOut, StaticSwitchOnInverter};
    panelRows1 = {UtilityFail, RectifierOperating, InverterOperating, BypassAcNormal, BypassBreakerOn};
    panelRows2 = {BypassFrequencyAbnormal, TestInProgress, ShutdownActive, RectifierRotationError, OverloadShutdown};
    panelRows3 = {HighDc,
                  FailShutdown,
                  ShortCircuitShutdown,
                  OverTemperatureShutdown,
                  EmergencyPowerOff,
                  BypassBreakerOnShutdown};

    QFont small = font();
    small.setPointSize(9);

    statusBox = new QGroupBox(tr("Status"), this);
    statusBox->setGeometry(statusPlace.x, statusPlace.y, statusPlace.width, statusPlace.height);
    alarmBox = new QGroupBox(tr("Alarm"), this);
    alarmBox->setGeometry(alarmPlace.x, alarmPlace.y, alarmPlace.width, alarmPlace.height);
    for (QGroupBox* box : {statusBox, alarmBox}) {
        box->setFont(small);
        // The captions, edits and panels are children of the form, not of these boxes, so this
        // background does not pass down to them.
        box->setStyleSheet(QStringLiteral("border-image: url(:/image/bg1.png);"));
    }

    for (int i = 0; i < 4; ++i) {
        stateCaptions[i] = new QLabel(TStateArray[stateRows[i]].stateName + QLatin1Char(':'), this);
        stateCaptions[i]->setGeometry(captionPlace.x, captionPlace.y + captionPlace.step * i, captionPlace.width,
                                      captionPlace.height);
        stateCaptions[i]->setFont(small);
        stateEdits[i] = new QLineEdit(this);
        stateEdits[i]->setGeometry(editPlace.x, editPlace.y + editPlace.step * i, editPlace.width, editPlace.height);
        stateEdits[i]->setStyleSheet(
            QStringLiteral("QLineEdit{border: 1px solid #666666;background-color:#f0f8ff;font: 9pt ;color: #006699;}"));
        stateEdits[i]->setEnabled(false);
        // Names for finding the widgets (tests, style sheets).
        stateCaptions[i]->setObjectName(QStringLiteral("stateCaption_%1").arg(i));
        stateEdits[i]->setObjectName(QStringLiteral("stateEdit_%1").arg(i));
    }

    // The panels lie along the alarm box, from its origin less the box frame.
    const int x = panelOrigin.x - 3;
    const int y = panelOrigin.y - 23;
    const QRect panelRects[3] = {{x, y, 268, 216}, {x + 270, y, 178, 216}, {x + 450, y, 216, 216}};
    for (int p = 0; p < 3; ++p) {
        panels[p] = new QWidget(this);
        panels[p]->setGeometry(panelRects[p]);
        panels[p]->setProperty("state", true);
    }

    const QString valueStyle = QStringLiteral("border: 1px solid #ffffff;color:#006699;border-color:#006699;");
    for (int r = 0; r < 6; ++r) {
        const int ry = 8 + 35 * r;
        // In the first panel lamp, name and value stand side by side. In the other two the lamp
        // label spans the whole row and the name, created after it, lies over it from x 28; the
        // lamp's border thus frames both and the name needs none.
        lamps1[r] = rowLabel(panels[0], QRect(4, ry, 24, 28), RowStyle);
        lamps2[r] = rowLabel(panels[1], QRect(4, ry, 171, 28), RowStyle);
        lamps3[r] = rowLabel(panels[2], QRect(4, ry, 207, 28), RowStyle);
        for (QLabel* lamp : {lamps1[r], lamps2[r], lamps3[r]})
            setLamp(lamp, GraySmall);

        names1[r] = rowLabel(panels[0], QRect(28, ry, 146, 28), RowStyle);
        names1[r]->setText(r == 0 ? tr("Communication status") : TStateArray[panelRows1[r - 1]].stateName);
        names2[r] = rowLabel(panels[1], QRect(28, ry, 143, 28), QString());
        names2[r]->setText(r == 0 ? tr("Battery Status") : TStateArray[panelRows2[r - 1]].stateName);
        names3[r] = rowLabel(panels[2], QRect(28, ry, 179, 28), QString());
        names3[r]->setText(TStateArray[panelRows3[r]].stateName);

        values1[r] = rowLabel(panels[0], QRect(174, ry, 90, 28), valueStyle);
        const QString n = QString::number(r);
        lamps1[r]->setObjectName(QStringLiteral("lamp1_") + n);
        lamps2[r]->setObjectName(QStringLiteral("lamp2_") + n);
        lamps3[r]->setObjectName(QStringLiteral("lamp3_") + n);
        names1[r]->setObjectName(QStringLiteral("name1_") + n);
        names2[r]->setObjectName(QStringLiteral("name2_") + n);
        names3[r]->setObjectName(QStringLiteral("name3_") + n);
        values1[r]->setObjectName(QStringLiteral("value1_") + n);
        // Placeholders until the first refresh: the link as not connected, the other rows with the
        // table's text for value 0.
        values1[r]->setText(r == 0 ? QStringLiteral("DisConnect") : TStateArray[panelRows1[r - 1]].valueText[0]);
    }
}

// Must cover everything the two draw methods read from the snapshot; a value left out could change
// without the page being redrawn.
RTStateForm::ShownKey RTStateForm::shownKey(bool live)
{
    return {live, UI_ThreePhTemp.comState, shownStatuses(UI_ThreePhTemp.status)};
}

void RTStateForm::InitStateShow()
{
    // Every field is drawn from the link state and the status cells alone:
    // the same again changes nothing.
    if (!shown.changesTo(shownKey(false)))
        return;
    const int comState = UI_ThreePhTemp.comState;
    values1[0]->setText(textAt(commTexts, comState));
    // An unknown link state gets a grey lamp; of the known ones, connecting is yellow and the rest
    // are red.
    if (!isKnownComState(comState))
        setLamp(lamps1[0], GraySmall);
    else
        setLamp(lamps1[0], comState == ComConnecting ? YellowSmall : RedSmall);
    for (int r = 1; r < 6; ++r) {
        values1[r]->setText(QString());
        setLamp(lamps1[r], GraySmall);
    }
    // The battery row and the "Status" box keep their last texts while they
    // are fresh; what the UPS has stopped reporting goes.
    for (int i = 0; i < 4; ++i) {
        if (!isKnownStatus(status(stateRows[i])))
            stateEdits[i]->clear();
    }
    // The battery name depends on both cells, so losing either one makes the last text baseless.
    if (!isKnownStatus(status(LowBattery)) || !isKnownStatus(status(LowBatteryShutdown)))
        names2[0]->setText(tr("Battery Status"));
    for (int r = 0; r < 6; ++r) {
        setLamp(lamps2[r], GraySmall);
        setLamp(lamps3[r], GraySmall);
    }
}

// Also removes the texts that InitStateShow() would keep while their cells are fresh. The key must
// be forgotten before the call, or an unchanged state would return early and leave the lamps as
// they are.
void RTStateForm::forgetUps()
{
    for (QLineEdit* edit : stateEdits)
        edit->clear();
    names2[0]->setText(tr("Battery Status"));
    shown.forget();
    InitStateShow();
}

void RTStateForm::RefreshStateShow()
{
    if (!shown.changesTo(shownKey(true)))
        return;
    const int comState = UI_ThreePhTemp.comState;
    values1[0]->setText(textAt(commTexts, comState));
    // On the live path a known link state is green whichever it is; InitStateShow() has the yellow
    // and red.
    setLamp(lamps1[0], isKnownComState(comState) ? GreenSmall : GraySmall);

    for (int i = 0; i < 4; ++i) {
        const int k = stateRows[i];
        // The other three rows show the table's text for their value. This one is worked out from
        // three cells: switch 1, bypass 0 and backup 1 give "Battery Mode", but with switch 0 the
        // same backup value gives "Bypass Mode". One cell is enough to prove bypass; the other two
        // modes need all three known.
        if (k != OnBackup) {
            stateEdits[i]->setText(valueTextOf(TStateArray[k], status(k)));
            continue;
        }
        // The static switch on bypass outranks the battery.
        if (status(StaticSwitchOnInverter) == 0 || status(BypassActive) == 1)
            stateEdits[i]->setText(tr("Bypass Mode"));
        else if (!isKnownStatus(status(StaticSwitchOnInverter)) || !isKnownStatus(status(BypassActive)) ||
                 !isKnownStatus(status(OnBackup)))
            stateEdits[i]->clear();
        else if (status(OnBackup) == 1)
            stateEdits[i]->setText(tr("Battery Mode"));
        else
            stateEdits[i]->setText(tr("Line Mode"));
    }

    for (int r = 1; r < 6; ++r) {
        const int k = panelRows1[r - 1];
        const int v = status(k);
        values1[r]->setText(valueTextOf(TStateArray[k], v));
        const int option = StateOption(k);
        if (option != 1 && option != 2)
            continue;
        // The unknown case has to be tested first: its value of -1 is neither 0 nor 1, so both
        // tests below would turn it green.
        if (!isKnownStatus(v))
            setLamp(lamps1[r], GraySmall);
        else if (option == 1)
            setLamp(lamps1[r], v != 0 ? GreenSmall : RedSmall);
        else
            setLamp(lamps1[r], v == 1 ? RedSmall : GreenSmall);
    }

    // The shutdown outranks the plain low battery, so with both at 1 its name is shown. Either
    // alarm counts even while the other cell is unknown, whereas "Battery Normal" needs both
    // known.
    if (status(LowBatteryShutdown) == 1) {
        setLamp(lamps2[0], RedSmall);
        names2[0]->setText(TStateArray[LowBatteryShutdown].stateName);
    } else if (status(LowBattery) == 1) {
        setLamp(lamps2[0], RedSmall);
        names2[0]->setText(TStateArray[LowBattery].stateName);
    } else if (!isKnownStatus(status(LowBatteryShutdown)) || !isKnownStatus(status(LowBattery))) {
        // Neither low nor surely normal: the lamp and the name say nothing.
        setLamp(lamps2[0], GraySmall);
        names2[0]->setText(tr("Battery Status"));
    } else {
        setLamp(lamps2[0], GreenSmall);
        names2[0]->setText(tr("Battery Normal"));
    }

    // Row r shows entry r - 1, since row 0 is the battery row set above. A quiet alarm and an
    // unknown one look the same: both are grey, never green.
    for (int r = 1; r < 6; ++r)
        setLamp(lamps2[r], status(panelRows2[r - 1]) == 1 ? RedSmall : GraySmall);
    for (int r = 0; r < 6; ++r)
        setLamp(lamps3[r], status(panelRows3[r]) == 1 ? RedSmall : GraySmall);
}
