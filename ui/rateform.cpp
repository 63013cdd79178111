/*
 * Copies the UPS's identity, ratings and status from the GUI snapshot into the form's fields. The
 * captions are set at construction; after that one refresh serves a live link and the other a link
 * that is down. The live one rewrites a status or rating field when its source differs from what
 * was remembered at the last write. The other empties the fields once and forgets what was
 * remembered, so the next live pass fills them again.
 */
#include "rateform.h"
#include "ui_rateform.h"

#include "core/globalvar.h"
#include "ui/base/viewlamps.h"

using ViewLamps::setTextOnChange;
using ViewLamps::textAt;
using ViewLamps::valueTextOf;

namespace {
// Rows of SStateArray are the snapshot's status slots.
using namespace SinglePhaseStatus;
using SinglePhaseRating::RatedBatteryVoltage;
using SinglePhaseRating::RatedCurrent;
using SinglePhaseRating::RatedFrequency;
using SinglePhaseRating::RatedVoltage;

// The rating fields in the order of their rating slots.
constexpr SinglePhaseRating::Slot RatingOrder[SinglePhaseRating::Count] = {RatedVoltage, RatedCurrent,
                                                                           RatedBatteryVoltage, RatedFrequency};

// Gives the raw value without asking whether it is known, so statusKnown() has to be checked
// first, as refreshViewInfoS() does before it calls outputSource().
int status(int row)
{
    return UI_SinglePhTemp.status[row].value;
}

// The status comes with Q1 alone: all of it is fresh or none.
bool statusKnown()
{
    for (const DigitalClass& cell : UI_SinglePhTemp.status) {
        if (!cell.isKnown())
            return false;
    }
    return true;
}
} // namespace

// The captions are read from the global text tables here, so those tables have to be filled before
// the form is created.
RateForm::RateForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RateForm>())
{
    ui->setupUi(this);
    initShowView();
}

RateForm::~RateForm() = default;

void RateForm::initShowView()
{
    ui->lb_upsType->setText(SStateArray[BackupUps].stateName);
    ui->lb_opSource->setText(tr("Output Source"));
    ui->lb_manu->setText(SFactoryInfoArray[IdentitySlot::Manufacturer].signalInfo.caption);
    ui->lb_upsModel->setText(SFactoryInfoArray[IdentitySlot::Model].signalInfo.caption);
    ui->lb_version->setText(SFactoryInfoArray[IdentitySlot::Version].signalInfo.caption);
    ui->lb_rateVol->setText(SRateInfoArray[RatedVoltage].signalInfo.caption);
    ui->lb_rateCur->setText(SRateInfoArray[RatedCurrent].signalInfo.caption);
    ui->lb_battVol->setText(SRateInfoArray[RatedBatteryVoltage].signalInfo.caption);
    ui->lb_freq->setText(SRateInfoArray[RatedFrequency].signalInfo.caption);
}

// The order of the tests decides when several statuses are set. With the mains failed and
// BypassActive 1, an online UPS passes the first test by and gives the bypass text, while a backup
// UPS gives "Battery Mode", because its battery test comes first.
QString RateForm::outputSource() const
{
    if (status(BackupUps) == 0) { // online
        // The bypass text wins over a test: an on-line UPS on bypass shows
        // it, although a test runs it from the battery.
        if (mainsFailed(UI_SinglePhTemp.status) && status(BypassActive) == 0)
            return tr("Battery Mode");
        if (status(BypassActive) == 1)
            return textAt(SStateArray[BypassActive].valueText, 1);
        if (status(TestInProgress) == 1)
            return tr("Battery Mode");
        return tr("Line Mode");
    }
    // backup
    if (mainsFailed(UI_SinglePhTemp.status) || status(TestInProgress) == 1)
        return tr("Battery Mode");
    if (status(BypassActive) == 1) // boost or buck
        return textAt(SStateArray[BypassActive].valueText, 2);
    return tr("Line Mode");
}

void RateForm::refreshViewInfoS()
{
    const SinglePhase_Temp& s = UI_SinglePhTemp;
    noDataShown = false;
    // Both fields depend on several slots, so one remembered copy of the statuses guards the two
    // together.
    if (statusShown.changesTo(ViewLamps::shownStatuses(s.status))) {
        const bool known = statusKnown();
        ui->val_upsType->setText(known ? valueTextOf(SStateArray[BackupUps], status(BackupUps)) : QString());
        ui->val_opSource->setText(known ? outputSource() : QString());
    }
    // Texts from the UPS: a plain-text field shows them as they came.
    setTextOnChange(ui->val_manu, s.info[IdentitySlot::Manufacturer].value);
    setTextOnChange(ui->val_upsModel, s.info[IdentitySlot::Model].value);
    setTextOnChange(ui->val_version, s.info[IdentitySlot::Version].value);
    QLineEdit* const ratings[SinglePhaseRating::Count] = {ui->val_rateVol, ui->val_rateCur, ui->val_battVol,
                                                          ui->val_freq};
    for (int j = 0; j < SinglePhaseRating::Count; ++j) {
        const SinglePhaseRating::Slot k = RatingOrder[j];
        // j is the position of the field and of its remembered reading, k the slot in the snapshot
        // and in the unit table; the two must not be mixed.
        if (!ratingsShown[j].changesTo(ViewLamps::shownReading(s.rating[k])))
            continue;
        ratings[j]->setText(!s.rating[k].isAvailable() ? QStringLiteral("--")
                                                       : QString::number(s.rating[k].value, 'f', 1) + QLatin1Char(' ') +
                                                             SRateInfoArray[k].signalInfo.unit);
    }
}

void RateForm::refreshViewInfoF()
{
    if (noDataShown)
        return;
    for (QLineEdit* field : {ui->val_upsType, ui->val_opSource, ui->val_manu, ui->val_upsModel, ui->val_version,
                             ui->val_rateVol, ui->val_rateCur, ui->val_battVol, ui->val_freq})
        field->setText(QString());
    // Without this, a UPS that comes back with the same values would count as unchanged and its
    // fields would stay empty.
    statusShown.forget();
    for (auto& shown : ratingsShown)
        shown.forget();
    noDataShown = true;
}
