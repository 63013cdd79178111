/*
 * Shows the identity texts and ratings of the three-phase snapshot in a generated form. The
 * captions are set once, from the constructor; afterwards the caller picks one of two refreshes by
 * link state, one writing the snapshot's values and the other emptying the fields. The two share
 * noDataShown and ratingsShown: emptying happens once per outage, and it must also drop the
 * remembered ratings, or a rating that comes back unchanged would be taken as already shown and
 * its field would stay blank.
 */
#include "threerateform.h"
#include "ui_threerateform.h"

#include "core/globalvar.h"

ThreeRateForm::ThreeRateForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::ThreeRateForm>())
{
    ui->setupUi(this);
    // The labels exist only after setupUi(), so the captions come second.
    initShowView();
}

ThreeRateForm::~ThreeRateForm() = default;

void ThreeRateForm::initShowView()
{
    ui->lb_manu->setText(TFactoryInfoArray[IdentitySlot::Manufacturer].signalInfo.caption);
    ui->lb_upsModel->setText(TFactoryInfoArray[IdentitySlot::Model].signalInfo.caption);
    ui->lb_version->setText(TFactoryInfoArray[IdentitySlot::Version].signalInfo.caption);
    // The fields lie in the order of the rating slots.
    QLabel* const captions[ThreePhaseRating::Count] = {ui->lb_recVol, ui->lb_recFre, ui->lb_byVol,   ui->lb_byFreq,
                                                       ui->lb_opVol,  ui->lb_opFreq, ui->lb_battVol, ui->lb_power};
    for (int j = 0; j < ThreePhaseRating::Count; ++j)
        captions[j]->setText(TRateInfoArray[j].signalInfo.caption);
}

void ThreeRateForm::refreshViewInfoS()
{
    const ThreePhase_Temp& s = UI_ThreePhTemp;
    noDataShown = false;
    // Texts from the UPS: a plain-text field shows them as they came.
    ViewLamps::setTextOnChange(ui->val_manu, s.info[IdentitySlot::Manufacturer].value);
    ViewLamps::setTextOnChange(ui->val_upsModel, s.info[IdentitySlot::Model].value);
    ViewLamps::setTextOnChange(ui->val_version, s.info[IdentitySlot::Version].value);
    QLineEdit* const ratings[ThreePhaseRating::Count] = {ui->val_recVol,  ui->val_recFre, ui->val_byVol,
                                                         ui->val_byFreq,  ui->val_opVol,  ui->val_opFreq,
                                                         ui->val_battVol, ui->val_power};
    for (int j = 0; j < ThreePhaseRating::Count; ++j) {
        // One index ties field, memory, value and unit together; a value of 220 with the unit V is
        // shown as "220 V".
        if (ratingsShown[j].changesTo(s.rating[j].value))
            ratings[j]->setText(s.rating[j].value + QLatin1Char(' ') + TRateInfoArray[j].signalInfo.unit);
    }
}

void ThreeRateForm::refreshViewInfoF()
{
    if (noDataShown)
        return;
    for (QLineEdit* field :
         {ui->val_manu, ui->val_upsModel, ui->val_version, ui->val_recVol, ui->val_recFre, ui->val_byVol,
          ui->val_byFreq, ui->val_opVol, ui->val_opFreq, ui->val_battVol, ui->val_power})
        field->setText(QString());
    for (auto& shown : ratingsShown)
        shown.forget();
    noDataShown = true;
}
