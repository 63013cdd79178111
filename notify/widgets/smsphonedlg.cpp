/*
 * Edits one phone number, with the mode and row taken from globals that the caller sets before
 * constructing the dialog. The constructor fills the field from them and the OK slot reads them
 * again, so they must not change while it is open.
 */
#include "notify/widgets/smsphonedlg.h"

#include "core/globalvar.h"
#include "notify/widgets/smssetdlg.h"
#include "ui_smsphonedlg.h"

#include <QRegularExpressionValidator>

SmsPhoneDlg::SmsPhoneDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SmsPhoneDlg>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->SMSNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,15}")), ui->SMSNumber));
    // A row past the end (the last one was deleted) has nothing to change.
    if (Sel_Row < 0 || Sel_Row >= Sms_tmp.phoneList.size()) {
        // Clearing the flag makes OK append: Sel_Row 2 with two numbers left names no entry.
        SMSMod_Flag = false;
        ui->SMSNumber->clear();
    } else if (SMSMod_Flag) {
        ui->SMSNumber->setText(Sms_tmp.phoneList.at(Sel_Row));
    } else {
        ui->SMSNumber->clear();
    }
}

SmsPhoneDlg::~SmsPhoneDlg() = default;

void SmsPhoneDlg::on_SMSOk_clicked()
{
    const QString number = ui->SMSNumber->text();
    // The validator limits typing but lets the field be empty, so the whole text is checked here.
    if (!isPhoneNumber(number)) {
        ui->SMSNumber->setText(tr("Please input the phone number!"));
        return;
    }
    if (SMSMod_Flag && Sel_Row >= 0 && Sel_Row < Sms_tmp.phoneList.size())
        Sms_tmp.phoneList[Sel_Row] = number;
    else
        Sms_tmp.phoneList.append(number);
    accept();
}

void SmsPhoneDlg::on_SMSCancel_clicked()
{
    reject();
}
