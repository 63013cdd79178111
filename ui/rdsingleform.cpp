/*
 * Builds the single-phase live page in code and keeps it in step with the GUI snapshot and the
 * desk alarm times. Construction runs in a fixed order: the layout numbers, then the widgets that
 * use them, then the arrangement with or without battery management. Afterwards one refresh serves
 * a live link and the other a link that is down. Both compare each source with what was last shown
 * and write on a change, so code that sets a field directly also has to forget its remembered
 * value.
 */
#include "rdsingleform.h"
#include "ui_rdsingleform.h"

#include "core/globalvar.h"
#include "ui/base/viewlamps.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QReadLocker>

using namespace ViewLamps;

namespace {
// Rows of SAnalogArray and SStateArray are the snapshot's slots.
using namespace SinglePhaseAnalog;
using namespace SinglePhaseStatus;

// Lamps 1-5 in display order; the first two show their value text and are
// green when 0, the others show their row name and are gray when 0.
constexpr int LampRows[5] = {UpsFault, UtilityFail, BatteryLow, TestInProgress, ShutdownActive};
// Counts from the start of LampRows, so reordering that table also changes which lamps show a
// value text and turn green.
constexpr int ValueTextLamps = 2;
// From one lamp column to the next.
constexpr int LampStep = 215;

QLabel* caption(QWidget* parent, int row, const QRect& rect, Qt::Alignment alignment)
{
    auto* label = new QLabel(SAnalogArray[row].signalInfo.caption, parent);
    label->setGeometry(rect);
    label->setPalette(QPalette(QColor(255, 255, 255)));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setProperty("infotxt", true);
    label->setAlignment(alignment);
    return label;
}

// Disabled because the field is for display and takes no input. The parent owns it and deletes it.
QLineEdit* valueField(QWidget* parent, const QRect& rect)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(rect);
    edit->setEnabled(false);
    edit->setAlignment(Qt::AlignHCenter);
    edit->setProperty("line", false);
    return edit;
}

// A reading the UPS did not give shows as "--", never as a 0.0 that looks measured.
QString reading(int row)
{
    if (!UI_SinglePhTemp.analog[row].isAvailable())
        return QStringLiteral("--");
    // One decimal, rounded: 229.96 shows as "230.0" and the unit.
    return QString::number(UI_SinglePhTemp.analog[row].value, 'f', 1) + QLatin1Char(' ') +
           SAnalogArray[row].signalInfo.unit;
}

QString timeText(const QTime& time)
{
    // A time of 24 h or more cannot be held: the field stays empty.
    return time.toString(QStringLiteral("hh:mm:ss"));
}
} // namespace

RDSingleForm::RDSingleForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RDSingleForm>())
{
    ui->setupUi(this);
    commTexts[ComNone] = tr("No Communication");
    commTexts[ComConnecting] = tr("Connecting");
    commTexts[ComOk] = tr("Successful Communication");
    commTexts[ComLost] = tr("Communication Failure");
    commTexts[ComOpenFailed] = tr("Disconnecting");
    Locat_init();
    initShowView();
    bool battManagement;
    {
        // The lock covers the copy of the flag alone; the layout work below runs without it.
        QReadLocker lock(&BatManagelock);
        battManagement = BatManage.Battflag;
    }
    // Has to follow initShowView(), which creates the widgets and places them for three columns;
    // this call hides the third and moves the others when battery management is off.
    reInitOtherView(battManagement);
}

RDSingleForm::~RDSingleForm() = default;

// Must run before initShowView() and reInitOtherView(), which take their sizes from these members.
void RDSingleForm::Locat_init()
{
    // The panel spans the page, its bottom clear of a status bar of two
    // rows; each lamp's text takes the width of the longest state text.
    panelX = 6;
    panelY = 296;
    panelWidth = 672;
    panelHeight = 80;
    captionWidth = 120;
    rowHeight = 28;
    lampX = 20;
    lampFirstY = 10;
    // The text ends clear of the next column's lamp picture (the lamp, its
    // 10-pixel gap and a small margin); a longer text ("Successful
    // Communication") wraps to a second line instead of running into it.
    lampTextWidth = LampStep - 40 - 8;
    // The second lamp row starts at 10 + 23 + 15 = 48, so its text ends at 80, exactly the panel's
    // height; a taller text needs a taller panel.
    lampTextHeight = 32;
    lampRowSpacing = 23;
}

void RDSingleForm::initShowView()
{
    const Qt::Alignment top = Qt::AlignHCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // This table fixes what each pair index means. The refreshes and showNoDataValues() repeat the
    // same pairing, and reInitOtherView() hides batteryPairs[2] as the capacity, so a pair moved
    // here has to be moved there too.
    const struct
    {
        ValuePair* pair;
        int row;
        QRect caption;
        QRect value;
        Qt::Alignment alignment;
    } fields[] = {
        // A caption ends where its value field begins.
        {&inputPairs[0], InputVoltage, {30, 40, captionWidth, 25}, {30, 65, 120, rowHeight}, top},
        {&inputPairs[1], InputFrequency, {30, 100, captionWidth, 25}, {30, 125, 120, rowHeight}, top},
        {&outputPairs[0], OutputVoltage, {500, 40, captionWidth, 25}, {500, 65, 120, rowHeight}, top},
        {&outputPairs[1], LoadLevel, {500, 100, captionWidth, 25}, {500, 125, 120, rowHeight}, top},
        {&batteryPairs[0], BatteryVoltage, {15, 196, captionWidth, rowHeight}, {135, 195, 90, rowHeight}, centre},
        {&batteryPairs[1], Temperature, {225, 196, captionWidth, rowHeight}, {345, 195, 90, rowHeight}, centre},
        {&batteryPairs[2], BatteryCapacity, {435, 196, captionWidth, rowHeight}, {555, 195, 90, rowHeight}, centre},
    };
    for (const auto& f : fields) {
        f.pair->caption = caption(this, f.row, f.caption, f.alignment);
        f.pair->value = valueField(this, f.value);
        // Names for finding the fields (tests, style sheets), after their rows.
        f.pair->caption->setObjectName(QStringLiteral("caption_%1").arg(f.row));
        f.pair->value->setObjectName(QStringLiteral("value_%1").arg(f.row));
    }

    // Entries 0-2 of timeEdits are the names and 3-5 the values below them, so column k has its
    // value at k + 3. The columns start at 11, 228 and 445, one pixel apart.
    for (int k = 0; k < 3; ++k) {
        auto* name = new QLineEdit(TimeInfo[k], this);
        name->setGeometry(11 + 217 * k, 244, 216, 23);
        name->setEnabled(false);
        name->setAlignment(Qt::AlignHCenter);
        name->setProperty("value", false);
        name->setObjectName(QStringLiteral("timeCaption_%1").arg(k));
        timeEdits[k] = name;

        auto* value = new QLineEdit(this);
        value->setGeometry(11 + 217 * k, 267, 216, 23);
        value->setEnabled(false);
        value->setAlignment(Qt::AlignHCenter);
        value->setProperty("value", true);
        // The first two columns hold clock times, the third a plain number with its unit.
        value->setText(k < 2 ? QStringLiteral("00:00:00")
                             : QStringLiteral("0 ") + SAnalogArray[BatteryRemainingTime].signalInfo.unit);
        value->setObjectName(QStringLiteral("time_%1").arg(k));
        timeEdits[k + 3] = value;
    }

    lampBox = new QGroupBox(this);
    lampBox->setGeometry(panelX, panelY, panelWidth, panelHeight);
    lampBox->setTitle(QString());
    lampBox->setAlignment(Qt::AlignHCenter);
    lampBox->setStyleSheet(QStringLiteral("border-image: url(:/image/bg1.png);"));
    // Lamp 0 is the communication state, lamps 1-5 follow LampRows. Three go in a row: lamp 4 has
    // column 1 and the second row, so its picture lies at x = 20 + 215 = 235, y = 48. The
    // positions are relative to lampBox, so the lamps move with the panel.
    for (int j = 0; j < 6; ++j) {
        const int c = j % 3;
        const int y = j / 3 == 0 ? lampFirstY : lampFirstY + lampRowSpacing + 15;
        lamps[j].picture = new QLabel(lampBox);
        lamps[j].picture->setGeometry(lampX + LampStep * c, y, 30, 30);
        setLamp(lamps[j].picture, Gray);
        lamps[j].text = new QLabel(lampBox);
        lamps[j].text->setGeometry(lampX + 40 + LampStep * c, y, lampTextWidth, lampTextHeight);
        lamps[j].text->setProperty("infotxt", true);
        lamps[j].text->setWordWrap(true);
        lamps[j].picture->setObjectName(QStringLiteral("lamp_%1").arg(j));
        lamps[j].text->setObjectName(QStringLiteral("lampText_%1").arg(j));
    }
}

void RDSingleForm::showNoDataValues()
{
    // The fields are about to be set past their remembered readings. If the voltage was 230.0
    // before the link was lost and is 230.0 again afterwards, it would count as unchanged and the
    // field would keep "0.0".
    for (auto& shown : readingsShown)
        shown.forget();
    // The units of the live look, translated as there: the temperature's
    // "C" once stayed English here beside the live "°C".
    const struct
    {
        QLineEdit* field;
        int row;
    } zeros[] = {
        {inputPairs[0].value, InputVoltage},     {outputPairs[0].value, OutputVoltage},
        {batteryPairs[0].value, BatteryVoltage}, {inputPairs[1].value, InputFrequency},
        {outputPairs[1].value, LoadLevel},       {batteryPairs[2].value, BatteryCapacity},
        {batteryPairs[1].value, Temperature},
    };
    for (const auto& zero : zeros)
        zero.field->setText(QStringLiteral("0.0 ") + SAnalogArray[zero.row].signalInfo.unit);
}

// Puts the row name on all five status lamps, also on the first two, which show their value text
// while the link is up. The index is shifted by one because lamp 0 belongs to the communication
// state.
void RDSingleForm::showStatusNames()
{
    for (auto& shown : statusShown)
        shown.forget();
    for (int i = 0; i < 5; ++i) {
        lamps[i + 1].text->setText(SStateArray[LampRows[i]].stateName);
        setLamp(lamps[i + 1].picture, Gray);
    }
}

// Both refreshes call this, as the times come from DeskAlarm and not from the UPS snapshot. Their
// remembered values are not forgotten in the no-data look, because that look leaves these two
// fields alone.
void RDSingleForm::showDeskAlarmTimes()
{
    if (dischargeShown.changesTo(DeskAlarm.dischargeTime))
        timeEdits[3]->setText(timeText(DeskAlarm.dischargeTime));
    showShutdownCountdown();
}

void RDSingleForm::showShutdownCountdown()
{
    if (countdownShown.changesTo(DeskAlarm.shutdownCountdown))
        timeEdits[4]->setText(timeText(DeskAlarm.shutdownCountdown));
}

// Gives a neutral look until the next refresh. The communication lamp shows its name in gray, and
// with commShown forgotten either refresh then writes the actual state.
void RDSingleForm::reinitShowView()
{
    showNoDataValues();
    showStatusNames();
    lamps[0].text->setText(tr("Communication status"));
    setLamp(lamps[0].picture, Gray);
    commShown.forget();
    remainingShown.forget();
    // Lets the next refreshViewInfoF() run its whole no-data pass again, which also resets the
    // remaining time.
    noDataShown = false;
}

// Can be called again whenever the setting changes, since it shows, hides and moves existing
// widgets and creates none. The hidden fields are still written by the refreshes, so they are up
// to date when they reappear.
void RDSingleForm::reInitOtherView(bool battManagement)
{
    timeEdits[2]->setVisible(battManagement);
    timeEdits[5]->setVisible(battManagement);
    batteryPairs[2].caption->setVisible(battManagement);
    batteryPairs[2].value->setVisible(battManagement);
    if (battManagement) {
        // Both branches set the full geometry, because the page may come from the other
        // arrangement; the numbers here repeat those of initShowView() and have to agree with
        // them.
        for (int k = 0; k < 3; ++k) {
            timeEdits[k]->setGeometry(11 + 217 * k, 244, 216, 23);
            timeEdits[k + 3]->setGeometry(11 + 217 * k, 267, 216, 23);
        }
        for (int i = 0; i < 3; ++i) {
            batteryPairs[i].caption->setGeometry(15 + 210 * i, 196, captionWidth, rowHeight);
            batteryPairs[i].value->setGeometry(135 + 210 * i, 195, 90, rowHeight);
        }
    } else {
        // Two wider columns, at 132 and 343, take the place of three.
        for (int k = 0; k < 2; ++k) {
            timeEdits[k]->setGeometry(132 + 211 * k, 244, 210, 23);
            timeEdits[k + 3]->setGeometry(132 + 211 * k, 267, 210, 23);
        }
        // Each caption ends where its value field begins.
        batteryPairs[0].caption->setGeometry(30, 196, 106, rowHeight);
        batteryPairs[0].value->setGeometry(136, 195, 120, rowHeight);
        batteryPairs[1].caption->setGeometry(330, 196, 136, rowHeight);
        batteryPairs[1].value->setGeometry(466, 195, 120, rowHeight);
    }
}

void RDSingleForm::refreshViewInfoS()
{
    const SinglePhase_Temp& s = UI_SinglePhTemp;
    noDataShown = false;
    showDeskAlarmTimes();

    // The flag tells the two refreshes apart. The same comState is green here but yellow or red in
    // refreshViewInfoF(), so a switch between them has to count as a change even when the state
    // stays the same.
    if (commShown.changesTo({true, s.comState})) {
        lamps[0].text->setText(textAt(commTexts, s.comState));
        setLamp(lamps[0].picture, isKnownComState(s.comState) ? Green : Gray);
    }

    const AnalogClass_float& remaining = s.analog[BatteryRemainingTime];
    // Format 'g' drops trailing zeros, unlike the readings: 12 shows as "12" and 12.5 as "12.5".
    if (remainingShown.changesTo(shownReading(remaining)))
        timeEdits[5]->setText(!remaining.isAvailable() ? QStringLiteral("--")
                                                       : QString::number(remaining.value, 'g', 6) + QLatin1Char(' ') +
                                                             SAnalogArray[BatteryRemainingTime].signalInfo.unit);

    const struct
    {
        QLineEdit* field;
        int row;
    } readings[ReadingFields] = {
        {inputPairs[0].value, InputVoltage},      {inputPairs[1].value, InputFrequency},
        {outputPairs[0].value, OutputVoltage},    {outputPairs[1].value, LoadLevel},
        {batteryPairs[0].value, BatteryVoltage},  {batteryPairs[1].value, Temperature},
        {batteryPairs[2].value, BatteryCapacity},
    };
    // k ties a field to its entry in readingsShown, so one changed reading rewrites one field.
    for (int k = 0; k < ReadingFields; ++k) {
        if (readingsShown[k].changesTo(shownReading(s.analog[readings[k].row])))
            readings[k].field->setText(reading(readings[k].row));
    }

    for (int i = 0; i < 5; ++i) {
        const DisplayItemInfo& row = SStateArray[LampRows[i]];
        // A status whose reply has not come shows nothing, as no value does.
        const DigitalClass& cell = s.status[LampRows[i]];
        // Using -1 for a status that is not known makes it differ from 0, so a lamp that goes from
        // 0 to unknown is redrawn.
        const int v = cell.isKnown() ? cell.value : -1;
        if (!statusShown[i].changesTo(v))
            continue;
        LampPair& lamp = lamps[i + 1];
        if (i < ValueTextLamps)
            lamp.text->setText(valueTextOf(row, v));
        else
            lamp.text->setText(row.stateName);
        // The unknown case is tested first, since -1 is not 0 either and would turn the lamp red.
        // For known values, UtilityFail is green at 0 and red at 1, while TestInProgress is gray
        // at 0 and red at 1.
        if (!isKnownStatus(v))
            setLamp(lamp.picture, Gray);
        else if (v != 0)
            setLamp(lamp.picture, Red);
        else
            setLamp(lamp.picture, i < ValueTextLamps ? Green : Gray);
    }
}

void RDSingleForm::refreshViewInfoF()
{
    const int comState = UI_SinglePhTemp.comState;
    // Stays outside the one-time block below, so a move from connecting (yellow) to a failure
    // (red) still shows while the link is down.
    if (commShown.changesTo({false, comState})) {
        lamps[0].text->setText(textAt(commTexts, comState));
        if (!isKnownComState(comState))
            setLamp(lamps[0].picture, Gray);
        else
            setLamp(lamps[0].picture, comState == ComConnecting ? Yellow : Red);
    }

    // The values and names are reset on the first pass after a live one or after reinitShowView();
    // later passes skip this, as nothing in it changes while the link is down.
    if (!noDataShown) {
        showNoDataValues();
        timeEdits[5]->setText(QStringLiteral("0 ") + SAnalogArray[BatteryRemainingTime].signalInfo.unit);
        remainingShown.forget();
        showStatusNames();
        noDataShown = true;
    }
    // Runs on each pass, because the discharge time and the countdown can go on changing without a
    // link.
    showDeskAlarmTimes();
}
