/*
 * Feeds four dials, three voltage texts and three curves from the single-phase snapshot. A live
 * refresh sets the dials, rewrites a text only if its reading changed, and adds one point to each
 * curve. Recorded samples take the same last step through addPoints(), so live and past points
 * land on the same curves. The reset puts dials and texts to zero, empties the curves and forgets
 * the remembered readings, so the next live refresh writes the texts anew.
 */
#include "ui/rtsinglegraphform.h"

#include "core/globalvar.h"
#include "ui_rtsinglegraphform.h"

#include <limits>

namespace {
// Rows of SAnalogArray are the snapshot's analog slots.
using namespace SinglePhaseAnalog;

// Caption and unit without a space between them, in the form "Caption(unit)".
QString captionOf(int row)
{
    const auto& info = SAnalogArray[row].signalInfo;
    return info.caption + QLatin1Char('(') + info.unit + QLatin1Char(')');
}

// A dial shows a reading only while the UPS gives it.
void showOn(DataChart* dial, int row)
{
    const AnalogClass_float& cell = UI_SinglePhTemp.analog[row];
    if (cell.isAvailable())
        dial->setValue(cell.value);
    else
        dial->setNoValue();
}

// A curve leaves a gap where the reading was not given.
double pointOf(int row)
{
    // NaN rather than 0 marks the gap: a zero would be drawn as a measured voltage.
    const AnalogClass_float& cell = UI_SinglePhTemp.analog[row];
    return cell.isAvailable() ? double(cell.value) : std::numeric_limits<double>::quiet_NaN();
}

QString textOf(int row)
{
    if (!UI_SinglePhTemp.analog[row].isAvailable())
        return QStringLiteral("--");
    return RTSingleGraphForm::readingText(UI_SinglePhTemp.analog[row].value, SAnalogArray[row].signalInfo.unit);
}
} // namespace

RTSingleGraphForm::RTSingleGraphForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RTSingleGraphForm>())
{
    ui->setupUi(this);
    initShowView();
}

RTSingleGraphForm::~RTSingleGraphForm() = default;

// Trailing zeros are dropped, so 230.0 with the unit "V" gives "230V"; from a million on the
// number turns to exponent form.
QString RTSingleGraphForm::readingText(double value, const QString& unit)
{
    return QString::number(value, 'g', 6) + unit;
}

void RTSingleGraphForm::initShowView()
{
    struct Dial
    {
        DataChart* dial;
        QLabel* caption;
        int row;
        double min, max;
        QString unit;
        QList<int> colors, limits;
    };
    // Colours and limits pair up by index, so both lists of a dial need the same length. The last
    // limit equals the dial's maximum, as with 100, 120, 150 on the 0-150 load dial.
    const Dial dials[] = {
        {ui->widget_1, ui->label_1, LoadLevel, 0, 150, tr("%"), {0, 1, 2}, {100, 120, 150}},
        {ui->widget_2, ui->label_2, Temperature, 0, 120, tr("C"), {0, 2}, {100, 120}},
        {ui->widget_3, ui->label_3, BatteryCapacity, 0, 100, tr("%"), {2, 1, 0}, {30, 60, 100}},
        {ui->widget_4, ui->label_4, InputFrequency, 0, 100, tr("Hz"), {2, 0, 2}, {40, 60, 100}},
    };
    for (const Dial& d : dials) {
        d.dial->setMinValue(d.min);
        d.dial->setMaxValue(d.max);
        d.dial->setUnitText(d.unit);
        d.dial->setRadioValue(d.colors, d.limits);
    }
    for (const Dial& d : dials) {
        d.caption->setText(captionOf(d.row));
        d.caption->setAttribute(Qt::WA_TranslucentBackground);
    }

    ui->label_batt_vol->setAttribute(Qt::WA_TranslucentBackground);
    // ".QLabel": the label alone, not the tip label (a subclass) of a tool tip it shows.
    ui->label_batt_vol->setStyleSheet(QStringLiteral(".QLabel { font: 12pt 'LcdD'; color: #0000ff; }"));
    ui->label_input_vol->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_input_vol->setStyleSheet(QStringLiteral(".QLabel { font: 12pt 'LcdD'; color: #00aa00; }"));
    ui->label_output_vol->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_output_vol->setStyleSheet(QStringLiteral(".QLabel { font: 12pt 'LcdD'; color: #aa0000; }"));

    const struct
    {
        QLabel* label;
        int row;
    } names[] = {{ui->label_in, InputVoltage}, {ui->label_by, BatteryVoltage}, {ui->label_out, OutputVoltage}};
    for (const auto& n : names) {
        n.label->setAttribute(Qt::WA_TranslucentBackground);
        n.label->setText(SAnalogArray[n.row].signalInfo.caption + QLatin1Char(':'));
    }

    // These first texts are not entered in textsShown, so the first refresh writes them again
    // whatever the readings are.
    ui->label_input_vol->setText(textOf(InputVoltage));
    ui->label_output_vol->setText(textOf(OutputVoltage));
    ui->label_batt_vol->setText(textOf(BatteryVoltage));
}

void RTSingleGraphForm::RefreshRtSingleChartInfo()
{
    showOn(ui->widget_1, LoadLevel);
    showOn(ui->widget_2, Temperature);
    showOn(ui->widget_3, BatteryCapacity);
    showOn(ui->widget_4, InputFrequency);

    const struct
    {
        QLabel* label;
        int row;
    } texts[3] = {{ui->label_input_vol, InputVoltage},
                  {ui->label_output_vol, OutputVoltage},
                  {ui->label_batt_vol, BatteryVoltage}};
    for (int k = 0; k < 3; ++k) {
        // textsShown goes by position in `texts`, so the order of that table must stay the same
        // from call to call.
        if (textsShown[k].changesTo(ViewLamps::shownReading(UI_SinglePhTemp.analog[texts[k].row])))
            texts[k].label->setText(textOf(texts[k].row));
    }

    // Runs even when no reading changed: the curves need a point from each refresh to move on in
    // time, and a missing reading goes in as NaN.
    addPoints(pointOf(InputVoltage), pointOf(OutputVoltage), pointOf(BatteryVoltage));
}

// Takes the voltages in the same order as the live refresh: input, output, battery.
void RTSingleGraphForm::addCurvePoints(const CurveRecord::Sample& past)
{
    addPoints(CurveRecord::valueOf(past, InputVoltage), CurveRecord::valueOf(past, OutputVoltage),
              CurveRecord::valueOf(past, BatteryVoltage));
}

void RTSingleGraphForm::addPoints(double input, double output, double battery)
{
    // Curve 0 stays empty here; the colours of curves 1-3 match the texts.
    ui->widget_single->addData(1, input);
    ui->widget_single->addData(2, output);
    ui->widget_single->addData(3, battery);
}

void RTSingleGraphForm::clearCurves()
{
    ui->widget_single->initValue();
}

// Without a link the page shows zeros, unlike the "--" of one missing reading on a live link. No
// point is added, so the curves stay empty until data comes.
void RTSingleGraphForm::InitRtSingleChart()
{
    for (DataChart* dial : {ui->widget_1, ui->widget_2, ui->widget_3, ui->widget_4})
        dial->setValue(0);
    clearCurves();
    // Otherwise a reading equal to the one before the reset would count as shown and its text
    // would stay at zero.
    for (auto& shown : textsShown)
        shown.forget();
    ui->label_input_vol->setText(readingText(0, SAnalogArray[InputVoltage].signalInfo.unit));
    ui->label_output_vol->setText(readingText(0, SAnalogArray[OutputVoltage].signalInfo.unit));
    ui->label_batt_vol->setText(readingText(0, SAnalogArray[BatteryVoltage].signalInfo.unit));
}
