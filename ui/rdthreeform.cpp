/*
 * Builds the three-phase value page in code and writes its texts from the snapshot. The
 * constructor lays out the widgets once; after that a refresh takes one of two paths. The live
 * path compares the readings behind a field with those it was last set from and formats only what
 * changed. The no-data path writes zeros once and drops those remembered readings, so the next
 * live refresh fills the fields again. The two desk times are written on both paths, since they
 * come from DeskAlarm and not from the readings.
 */
#include "rdthreeform.h"
#include "ui_rdthreeform.h"

#include "core/globalvar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Rows of TAnalogArray are the snapshot's analog slots.
using namespace ThreePhaseAnalog;

// The panel rows in display order.
constexpr int PanelRows[4] = {BatteryVoltage, BatteryCurrent, Temperature, BatteryCapacity};

QString unit(int row)
{
    // Read from the display table at each call, so a text built later carries the unit the table
    // holds by then.
    return TAnalogArray[row].signalInfo.unit;
}

// A reading the UPS did not give shows as "--", never as a 0.0 that looks measured.
QString oneDecimal(int row)
{
    if (!UI_ThreePhTemp.analog[row].isAvailable())
        return QStringLiteral("--");
    return QString::number(UI_ThreePhTemp.analog[row].value, 'f', 1);
}

// The three phases must lie in consecutive slots from `first`. Each is checked on its own: 229.5,
// 230.1 and a missing third give "229.5/230.1/--", followed by a space and the unit. The unit has
// its own row because it need not be taken from the first phase.
QString triple(int first, int unitRow)
{
    return QStringLiteral("%1/%2/%3").arg(oneDecimal(first), oneDecimal(first + 1), oneDecimal(first + 2)) +
           QLatin1Char(' ') + unit(unitRow);
}

// A missing reading keeps its unit here: "--", a space and the unit.
QString single(int row)
{
    return oneDecimal(row) + QLatin1Char(' ') + unit(row);
}

// Zeros are the look of the whole page without data; "--" marks a single reading missing while the
// link is up.
QString noTriple(int unitRow)
{
    return QStringLiteral("0/0/0 ") + unit(unitRow);
}

QString noSingle(int row)
{
    return QStringLiteral("0.0 ") + unit(row);
}

QString timeText(const QTime& time)
{
    // A time of 24 h or more cannot be held: the field stays empty.
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// The parent owns the label. It is created before the form is first shown and so appears with it;
// a child added to a visible parent would need its own show().
QLabel* captionLabel(const QString& text, QWidget* parent, const QRect& rect, bool centred)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setProperty("infotxt", true);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* valueField(QWidget* parent, const QRect& rect, Qt::Alignment alignment)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(rect);
    // Disabled because the field only displays: it takes neither focus nor typing.
    edit->setEnabled(false);
    edit->setAlignment(alignment);
    // A style sheet can select on this property. Set before the first show, it needs no repolish
    // to take effect.
    edit->setProperty("line", false);
    return edit;
}
} // namespace

RDThreeForm::RDThreeForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RDThreeForm>())
{
    ui->setupUi(this);
    // Must come before initShowView(), which reads the panel position, size and row step; until
    // then they are 0 and the battery panel would have no area.
    Locat_init();
    initShowView();
}

RDThreeForm::~RDThreeForm() = default;

void RDThreeForm::Locat_init()
{
    panelX = 60;
    panelY = 250;
    panelWidth = 535;
    panelHeight = 75;
    panelCaptionWidth = 125;
    panelCaptionHeight = 23;
    panelRowStep = 30;
}

// Each call creates a new set of widgets and overwrites the pointers to the last one, so it
// belongs to construction alone. A later reset goes through reinitShowView(), which only changes
// texts.
void RDThreeForm::initShowView()
{
    // One entry for each field outside the battery panel. A further field also needs an entry in
    // the table of refreshViewInfoS(), a higher ShownFields and a line in showNoDataValues().
    const struct
    {
        ValuePair* pair;
        const char* name;
        QString caption;
        QRect captionRect;
        QRect valueRect;
        QString initial;
    } fields[] = {
        {&inputPairs[0],
         "inputVoltage",
         tr("Input Voltage"),
         {10, 70, 150, 23},
         {10, 95, 150, 30},
         noTriple(InputVoltageR)},
        {&inputPairs[1],
         "inputFrequency",
         tr("Input Frequency"),
         {10, 125, 150, 23},
         {10, 150, 150, 30},
         noSingle(InputFrequency)},
        // The build takes the output voltage's unit from row 5, the refresh from row 8.
        {&outputPairs[0],
         "outputVoltage",
         tr("Output Voltage"),
         {505, 70, 150, 23},
         {505, 95, 150, 30},
         noTriple(BypassVoltageT)},
        {&outputPairs[1], "load", tr("Load Percentage"), {505, 125, 150, 23}, {505, 150, 150, 30}, noTriple(LoadR)},
        {&outputPairs[2],
         "outputFrequency",
         tr("Output Frequency"),
         {505, 180, 150, 23},
         {505, 205, 150, 30},
         noSingle(OutputFrequency)},
        {&bypassPairs[0],
         "bypassVoltage",
         tr("Bypass Voltage"),
         {169, 6, 160, 23},
         {169, 31, 150, 30},
         noTriple(BypassVoltageR)},
        {&bypassPairs[1],
         "bypassFrequency",
         tr("Bypass Frequency"),
         {334, 6, 160, 23},
         {334, 31, 150, 30},
         noSingle(BypassFrequency)},
    };
    for (const auto& f : fields) {
        f.pair->caption = captionLabel(f.caption, this, f.captionRect, true);
        f.pair->value = valueField(this, f.valueRect, Qt::AlignCenter);
        f.pair->value->setText(f.initial);
        // Names for finding the fields (tests, style sheets).
        f.pair->caption->setObjectName(QLatin1String(f.name) + QStringLiteral("Caption"));
        f.pair->value->setObjectName(QLatin1String(f.name));
    }

    batteryBox = new QGroupBox(this);
    batteryBox->setGeometry(panelX, panelY, panelWidth, panelHeight);
    batteryBox->setTitle(QString());
    batteryBox->setAlignment(Qt::AlignHCenter);
    batteryBox->setStyleSheet(QStringLiteral("border-image: url(:/image/bg1.png);"));
    for (int i = 0; i < 4; ++i) {
        const int row = PanelRows[i];
        // Two columns of two rows, filled downwards: i = 1 lands at x 20, y 41 and i = 2 at x 280,
        // y 11. The value starts 130 right of its caption, so the right column ends at 280 + 130 +
        // 115 = 525, inside the panel's 535.
        const int x = i < 2 ? 20 : 280;
        const int y = 11 + panelRowStep * (i % 2);
        batteryPairs[i].caption = captionLabel(TAnalogArray[row].signalInfo.caption, batteryBox,
                                               QRect(x, y, panelCaptionWidth, panelCaptionHeight), false);
        batteryPairs[i].value = valueField(batteryBox, QRect(x + 130, y, 115, 25), Qt::AlignHCenter);
        batteryPairs[i].value->setText(noSingle(row));
        // Named by snapshot row, not by place in the panel, so a name stays with its reading if
        // PanelRows is reordered.
        batteryPairs[i].caption->setObjectName(QStringLiteral("caption_%1").arg(row));
        batteryPairs[i].value->setObjectName(QStringLiteral("value_%1").arg(row));
    }

    // Slots 0-2 of timeEdits are the captions and 3-5 the values below them: 3 the discharge time,
    // 4 the shutdown countdown, 5 the remaining time. The columns start at x 10, 220 and 430.
    for (int k = 0; k < 3; ++k) {
        auto* name = new QLineEdit(TimeInfo[k], this);
        name->setGeometry(10 + 210 * k, 328, 210, 25);
        name->setEnabled(false);
        name->setAlignment(Qt::AlignHCenter);
        name->setProperty("value", false);
        name->setObjectName(QStringLiteral("timeCaption_%1").arg(k));
        timeEdits[k] = name;

        auto* value = new QLineEdit(QStringLiteral("00:00:00"), this);
        value->setGeometry(10 + 210 * k, 354, 210, 25);
        value->setEnabled(false);
        value->setAlignment(Qt::AlignHCenter);
        value->setProperty("value", true);
        value->setObjectName(QStringLiteral("time_%1").arg(k));
        timeEdits[k + 3] = value;
    }
}

void RDThreeForm::showNoDataValues()
{
    // Without this, a reading that returns unchanged after a lost link would count as already
    // shown, and the zeros would stay.
    for (auto& shown : fieldsShown)
        shown.forget();
    timeEdits[5]->setText(QStringLiteral("0 ") + unit(BatteryRemainingTime));
    inputPairs[0].value->setText(noTriple(InputVoltageR));
    inputPairs[1].value->setText(noSingle(InputFrequency));
    outputPairs[0].value->setText(noTriple(OutputVoltageR));
    outputPairs[1].value->setText(noTriple(LoadR));
    outputPairs[2].value->setText(noSingle(OutputFrequency));
    bypassPairs[0].value->setText(noTriple(BypassVoltageR));
    bypassPairs[1].value->setText(noSingle(BypassFrequency));
    for (int i = 0; i < 4; ++i)
        batteryPairs[i].value->setText(noSingle(PanelRows[i]));
}

// Back to the look of a fresh page. The flag ends up false and both desk times are forgotten, so
// the next refresh on either path writes its texts again.
void RDThreeForm::reinitShowView()
{
    showNoDataValues();
    noDataShown = false;
    timeEdits[3]->setText(QStringLiteral("00:00:00"));
    timeEdits[4]->setText(QStringLiteral("00:00:00"));
    dischargeShown.forget();
    countdownShown.forget();
}

// Shares countdownShown with the regular refresh, so whichever comes first writes the text and the
// other finds nothing to do.
void RDThreeForm::showShutdownCountdown()
{
    if (countdownShown.changesTo(DeskAlarm.shutdownCountdown))
        timeEdits[4]->setText(timeText(DeskAlarm.shutdownCountdown));
}

void RDThreeForm::showDeskAlarmTimes()
{
    if (dischargeShown.changesTo(DeskAlarm.dischargeTime))
        timeEdits[3]->setText(timeText(DeskAlarm.dischargeTime));
    showShutdownCountdown();
}

void RDThreeForm::refreshViewInfoS()
{
    const ThreePhase_Temp& s = UI_ThreePhTemp;
    // Lets the next refreshViewInfoF() write the zeros again after this live refresh.
    noDataShown = false;
    showDeskAlarmTimes();

    // Each field with the readings it shows (one, or the three phases from
    // `first`); the same readings as at the last refresh set nothing.
    const auto shown = [&s](int first, int count) {
        ShownReadings readings;
        for (int k = 0; k < count; ++k)
            readings[k] = ViewLamps::shownReading(s.analog[first + k]);
        return readings;
    };
    // The text is a function pointer, not a finished string, so formatting is done only for a
    // changed field. The lambdas capture nothing, as that conversion requires, and therefore read
    // the global snapshot themselves.
    const struct
    {
        QLineEdit* field;
        int first;
        int count;
        QString (*text)();
    } fields[ShownFields] = {
        // A space before the unit as in every other value of both families'
        // views ("45 min"; once "45min" here beside "0 min" without data).
        {timeEdits[5], BatteryRemainingTime, 1,
         [] {
             // Up to six significant digits without trailing zeros, so 45.0 gives "45". A missing
             // time shows "--" without the unit.
             const AnalogClass_float& remaining = UI_ThreePhTemp.analog[BatteryRemainingTime];
             return !remaining.isAvailable()
                        ? QStringLiteral("--")
                        : QString::number(remaining.value, 'g', 6) + QLatin1Char(' ') + unit(BatteryRemainingTime);
         }},
        {inputPairs[0].value, InputVoltageR, 3, [] { return triple(InputVoltageR, InputVoltageR); }},
        {inputPairs[1].value, InputFrequency, 1, [] { return single(InputFrequency); }},
        {outputPairs[0].value, OutputVoltageR, 3, [] { return triple(OutputVoltageR, OutputVoltageT); }},
        {outputPairs[1].value, LoadR, 3, [] { return triple(LoadR, LoadT); }},
        {outputPairs[2].value, OutputFrequency, 1, [] { return single(OutputFrequency); }},
        {bypassPairs[0].value, BypassVoltageR, 3, [] { return triple(BypassVoltageR, OutputVoltageR); }},
        {bypassPairs[1].value, BypassFrequency, 1, [] { return single(BypassFrequency); }},
        {batteryPairs[0].value, PanelRows[0], 1, [] { return single(PanelRows[0]); }},
        {batteryPairs[1].value, PanelRows[1], 1, [] { return single(PanelRows[1]); }},
        {batteryPairs[2].value, PanelRows[2], 1, [] { return single(PanelRows[2]); }},
        {batteryPairs[3].value, PanelRows[3], 1, [] { return single(PanelRows[3]); }},
    };
    // Index k ties each table entry to its slot in fieldsShown, so the table must have exactly
    // ShownFields entries. Only readings are compared: a unit changed in the table appears with
    // the next changed reading or after a forget().
    for (int k = 0; k < ShownFields; ++k) {
        if (fieldsShown[k].changesTo(shown(fields[k].first, fields[k].count)))
            fields[k].field->setText(fields[k].text());
    }
}

// The desk times go on changing without a link, so they are handled at each call; the zeros are
// written only on the first call after a live refresh or a reset.
void RDThreeForm::refreshViewInfoF()
{
    showDeskAlarmTimes();
    if (!noDataShown) {
        showNoDataValues();
        noDataShown = true;
    }
}
