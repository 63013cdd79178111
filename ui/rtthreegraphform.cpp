#include "ui/rtthreegraphform.h"

#include "core/globalvar.h"
#include "ui/datachart.h"
#include "ui/dynamicchart.h"
#include "ui_rtthreegraphform.h"

#include <QEvent>
#include <QLayout>

#include <limits>

namespace {
// Rows of TAnalogArray are the snapshot's analog slots.
using namespace ThreePhaseAnalog;

const QString Volts = QStringLiteral(" V)");
const QString Hertz = QStringLiteral(" Hz)");
const QString Percent = QStringLiteral(" %)");

// The largest load the R dial can show once a load passes its first range.
constexpr double WideLoadRange = 710;

// A value text without a reading: the UPS did not give it, or the link that
// gave it is gone. Never a 0 or an old value that looks measured.
QString noValueText(QChar phase)
{
    return phase + QStringLiteral("(--)");
}
} // namespace

RTThreeGraphForm::RTThreeGraphForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RTThreeGraphForm>())
{
    ui->setupUi(this);
    initShowView();
    initRTThreeChart();
    ui->tabWidget->setStyleSheet(QStringLiteral("QTabBar::tab-bar {alignment:center;}QTabBar::tab {font:11pt "
                                                ";width:100px;height:23px;") +
                                 QStringLiteral("color:#ffffff;border: 2px solid rgb(68,66,64);") +
                                 QStringLiteral("border-image: url(:/image/tab.png);}QTabBar::tab:!selected {") +
                                 QStringLiteral("border-image: url(:/image/tab.png);}QTabBar::tab:hover {") +
                                 QStringLiteral("color:#000000;}QTabBar::tab:selected {color:#000000;") +
                                 QStringLiteral("border-image: url(:/image/tab-sel.png); }"));

    // A tab widget lays out only the page it shows; the others keep the
    // size they were born with. Their charts trim their curves by their
    // size, so every page takes the size of the page being shown.
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->widget(i)->installEventFilter(this);
}

RTThreeGraphForm::~RTThreeGraphForm() = default;

QString RTThreeGraphForm::valueText(QChar phase, double value, const QString& unit)
{
    return phase + QStringLiteral("(") + QString::number(value, 'g', 6) + unit;
}

bool RTThreeGraphForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* shown = qobject_cast<QWidget*>(watched);
        for (int i = 0; shown && i < ui->tabWidget->count(); ++i) {
            QWidget* page = ui->tabWidget->widget(i);
            if (page == shown || page->isVisible())
                continue;
            page->resize(shown->size());
            if (page->layout())
                page->layout()->setGeometry(page->rect());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RTThreeGraphForm::initShowView()
{
    ui->widget_in->setYMaxValue(400);
    ui->widget_out->setYMaxValue(400);
    ui->widget_in_2->setYMaxValue(200);
    ui->widget_bypass->setYMaxValue(400);

    dialX = 0;
    dialY = -40; // the top of each dial lies above the container, unseen
    dialWidth = 150;
    dialHeight = 120;
    dialStep = 160;

    const int rows[4] = {Temperature, LoadR, LoadS, LoadT};
    for (int i = 0; i < 4; ++i) {
        const auto& info = TAnalogArray[rows[i]].signalInfo;
        auto* caption = new QLabel(ui->widget);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setText(info.caption + QLatin1Char('(') + info.unit + QLatin1Char(')'));
        caption->setGeometry(dialX + i * dialStep, dialHeight - 35, dialWidth, 20);
        dialLabels[i] = caption;

        auto* dial = new DataChart(ui->widget);
        if (i == 0) {
            dial->setRadioValue({0, 2}, {100, 120});
            dial->setMinValue(0);
            dial->setMaxValue(120);
        } else {
            dial->setRadioValue({0, 1, 2}, {100, 120, 150});
            dial->setMinValue(0);
            dial->setMaxValue(100);
        }
        dial->setValue(0);
        dial->setGeometry(dialX + i * dialStep, dialY, dialWidth, dialHeight);
        // A name for finding it (tests, style sheets): temperature, then R, S, T.
        dial->setObjectName(QStringLiteral("dial_%1").arg(i));
        dials[i] = dial;
    }

    showNoValueTexts();
    for (QLabel* l : {ui->label_infre, ui->label_outfre, ui->label_byfre, ui->label_invol_r, ui->label_invol_s,
                      ui->label_invol_t, ui->label_outvol_r, ui->label_outvol_s, ui->label_outvol_t, ui->label_byvol_r,
                      ui->label_byvol_s, ui->label_byvol_t, ui->label_load_r, ui->label_load_s, ui->label_load_t})
        l->setAttribute(Qt::WA_TranslucentBackground);

    for (QWidget* w : {static_cast<QWidget*>(ui->label_in), static_cast<QWidget*>(ui->label_by),
                       static_cast<QWidget*>(ui->label_out), static_cast<QWidget*>(ui->label_other),
                       static_cast<QWidget*>(ui->tabWidget)})
        w->setAttribute(Qt::WA_TranslucentBackground);
    ui->tabWidget->setCurrentIndex(0);
}

void RTThreeGraphForm::refreshPage(int index, const CurveRecord::Sample* past)
{
    const auto* a = UI_ThreePhTemp.analog;
    struct Page
    {
        DynamicChart* chart;
        int first;     // the R reading; S and T follow it
        int frequency; // -1: the page has none
        QLabel *fre, *r, *s, *t;
        QString unit;
    };
    const Page pages[4] = {
        {ui->widget_in, InputVoltageR, InputFrequency, ui->label_infre, ui->label_invol_r, ui->label_invol_s,
         ui->label_invol_t, Volts},
        {ui->widget_out, OutputVoltageR, OutputFrequency, ui->label_outfre, ui->label_outvol_r, ui->label_outvol_s,
         ui->label_outvol_t, Volts},
        {ui->widget_bypass, BypassVoltageR, BypassFrequency, ui->label_byfre, ui->label_byvol_r, ui->label_byvol_s,
         ui->label_byvol_t, Volts},
        {ui->widget_in_2, LoadR, -1, nullptr, ui->label_load_r, ui->label_load_s, ui->label_load_t, Percent},
    };
    if (index < 0 || index > 3)
        return;
    const Page& p = pages[index];
    // A curve leaves a gap where the reading was not given.
    const auto point = [&a](int slot) {
        return a[slot].isAvailable() ? double(a[slot].value) : std::numeric_limits<double>::quiet_NaN();
    };
    const auto value = [&](int slot) { return past ? CurveRecord::valueOf(*past, slot) : point(slot); };
    for (int k = 0; k < 3; ++k)
        p.chart->addData(k, value(p.first + k));
    if (p.frequency >= 0)
        p.chart->addData(3, value(p.frequency));
    if (past)
        return;
    // Each text set only when its reading changed since it was set.
    const auto show = [&a, this, index](int k, QLabel* label, QChar phase, int slot, const QString& unit) {
        if (textsShown[index][k].changesTo(ViewLamps::shownReading(a[slot])))
            label->setText(a[slot].isAvailable() ? valueText(phase, a[slot].value, unit) : noValueText(phase));
    };
    if (p.frequency >= 0)
        show(3, p.fre, QLatin1Char('F'), p.frequency, Hertz);
    show(0, p.r, QLatin1Char('R'), p.first, p.unit);
    show(1, p.s, QLatin1Char('S'), p.first + 1, p.unit);
    show(2, p.t, QLatin1Char('T'), p.first + 2, p.unit);
}

void RTThreeGraphForm::RefreshRtChartInfo()
{
    const auto* a = UI_ThreePhTemp.analog;
    // A dial shows a reading only while the UPS gives it.
    const auto show = [&a](DataChart* dial, int slot) {
        if (a[slot].isAvailable())
            dial->setValue(a[slot].value);
        else
            dial->setNoValue();
    };
    show(dials[0], Temperature);
    // Only the R dial widens its range for an overload; S and T stop at 100.
    if (a[LoadR].isAvailable() && a[LoadR].value > dials[1]->getMaxValue())
        dials[1]->setMaxValue(WideLoadRange);
    show(dials[1], LoadR);
    show(dials[2], LoadS);
    show(dials[3], LoadT);
    for (int page = 0; page < 4; ++page)
        refreshPage(page);
}

void RTThreeGraphForm::on_tabWidget_currentChanged(int index)
{
    // The page just shown gets a point and fresh texts, whatever the link.
    refreshPage(index);
}

void RTThreeGraphForm::addCurvePoints(const CurveRecord::Sample& past)
{
    for (int page = 0; page < 4; ++page)
        refreshPage(page, &past);
}

void RTThreeGraphForm::clearCurves()
{
    for (DynamicChart* c : {ui->widget_in, ui->widget_out, ui->widget_bypass, ui->widget_in_2})
        c->initValue();
}

void RTThreeGraphForm::showNoValueTexts()
{
    for (auto& page : textsShown) {
        for (auto& shown : page)
            shown.forget();
    }
    for (QLabel* l : {ui->label_infre, ui->label_outfre, ui->label_byfre})
        l->setText(noValueText(QLatin1Char('F')));
    for (QLabel* l : {ui->label_invol_r, ui->label_outvol_r, ui->label_byvol_r, ui->label_load_r})
        l->setText(noValueText(QLatin1Char('R')));
    for (QLabel* l : {ui->label_invol_s, ui->label_outvol_s, ui->label_byvol_s, ui->label_load_s})
        l->setText(noValueText(QLatin1Char('S')));
    for (QLabel* l : {ui->label_invol_t, ui->label_outvol_t, ui->label_byvol_t, ui->label_load_t})
        l->setText(noValueText(QLatin1Char('T')));
}

void RTThreeGraphForm::initRTThreeChart()
{
    for (DataChart* d : dials)
        d->setValue(0);
    clearCurves();
    // The values of a link that was lost, or of the UPS behind another port,
    // go with their curves, as they go from the Data View.
    showNoValueTexts();
}
