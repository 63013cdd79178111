#include "rateform.h"
#include "ui_rateform.h"

#include "core/globalvar.h"
#include "ui/viewlamps.h"

using ViewLamps::textAt;
using ViewLamps::valueTextOf;

namespace {
// Rows of SStateArray (and of the snapshot's status array).
enum StatusRow
{
    TestInProgress = 2,
    UpsType = 3,
    OperatingMode = 5,
    UtilityStatus = 7,
};

int status(int row)
{
    return UI_SinglePhTemp.status[row].value;
}
} // namespace

RateForm::RateForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RateForm>())
{
    ui->setupUi(this);
    initShowView();
}

RateForm::~RateForm() = default;

void RateForm::initShowView()
{
    ui->lb_upsType->setText(SStateArray[UpsType].stateName);
    ui->lb_opSource->setText(tr("Output Source"));
    ui->lb_manu->setText(SFactoryInfoArray[0].signalInfo.caption);
    ui->lb_upsModel->setText(SFactoryInfoArray[1].signalInfo.caption);
    ui->lb_version->setText(SFactoryInfoArray[2].signalInfo.caption);
    ui->lb_rateVol->setText(SRateInfoArray[0].signalInfo.caption);
    ui->lb_rateCur->setText(SRateInfoArray[1].signalInfo.caption);
    ui->lb_battVol->setText(SRateInfoArray[2].signalInfo.caption);
    ui->lb_freq->setText(SRateInfoArray[3].signalInfo.caption);
}

QString RateForm::outputSource() const
{
    const bool utilityFailed = status(UtilityStatus) == 1;
    if (status(UpsType) == 0) { // online
        if (utilityFailed && status(OperatingMode) == 0)
            return tr("Battery Mode");
        if (status(OperatingMode) == 1)
            return textAt(SStateArray[OperatingMode].valueText, 1);
        if (status(TestInProgress) == 1)
            return tr("Battery Mode");
        return tr("Line Mode");
    }
    // backup
    if (utilityFailed || status(TestInProgress) == 1)
        return tr("Battery Mode");
    if (status(OperatingMode) == 1)
        return textAt(SStateArray[OperatingMode].valueText, 2);
    return tr("Line Mode");
}

void RateForm::refreshViewInfoS()
{
    const SinglePhase_Temp& s = UI_SinglePhTemp;
    ui->val_upsType->setText(valueTextOf(SStateArray[UpsType], status(UpsType)));
    ui->val_opSource->setText(outputSource());
    // Texts from the UPS: a plain-text field shows them as they came.
    ui->val_manu->setText(s.info[0].value);
    ui->val_upsModel->setText(s.info[1].value);
    ui->val_version->setText(s.info[2].value);
    QLineEdit* const ratings[4] = {ui->val_rateVol, ui->val_rateCur, ui->val_battVol, ui->val_freq};
    for (int j = 0; j < 4; ++j)
        ratings[j]->setText(QString::number(s.rating[j].value, 'f', 1) + QLatin1Char(' ') +
                            SRateInfoArray[j].signalInfo.unit);
}

void RateForm::refreshViewInfoF()
{
    for (QLineEdit* field : {ui->val_upsType, ui->val_opSource, ui->val_manu, ui->val_upsModel, ui->val_version,
                             ui->val_rateVol, ui->val_rateCur, ui->val_battVol, ui->val_freq})
        field->setText(QString());
}
