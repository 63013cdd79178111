/*
 * Edits one entry of the shared list email_tmp.recipients in place, so the caller only has to
 * redraw its table after acceptance. The constructor settles whether ModFlag can stand for the
 * current ItemSel, and the OK handler relies on that decision.
 */
#include "notify/widgets/emailuserdlg.h"

#include "core/globalvar.h"
#include "notify/widgets/emaildialog.h"
#include "ui/base/messagebox.h"
#include "ui_emailuserdlg.h"

EmailUserDlg::EmailUserDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EmailUserDlg>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A row past the end (the last one was deleted) has nothing to replace.
    if (ItemSel < 0 || ItemSel >= email_tmp.recipients.size())
        ModFlag = false;
    if (ModFlag)
        ui->AddrEdit->setText(email_tmp.recipients.at(ItemSel));
    else
        ui->AddrEdit->clear();
}

EmailUserDlg::~EmailUserDlg() = default;

void EmailUserDlg::on_EmailOk_clicked()
{
    const QString address = ui->AddrEdit->text();
    // An empty text closes as accepted but leaves the list alone: nothing is appended, and an
    // address being modified stays as it was.
    if (address.isEmpty()) {
        accept();
        return;
    }
    if (isRecipientAddress(address)) {
        if (ModFlag)
            email_tmp.recipients[ItemSel] = address;
        else
            email_tmp.recipients.append(address);
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Tip"), tr("The form of address is error !"), QMessageBox::Yes, this);
    MessageBox::exec(box);
    // The rejected text is dropped for the stored address, or for an empty field when adding, and
    // the dialog stays open.
    if (ModFlag)
        ui->AddrEdit->setText(email_tmp.recipients.at(ItemSel));
    else
        ui->AddrEdit->clear();
}

void EmailUserDlg::on_Cancel_clicked()
{
    reject();
}
