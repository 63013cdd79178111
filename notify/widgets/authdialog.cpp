/*
 * Fills its fields from the working copy email_tmp and hands the edited login back through
 * members, never writing email_tmp itself. The constructor loads both widgets and members, OK
 * checks the fields and copies them into the members, and the caller reads the accessors once
 * exec() returns Accepted.
 */
#include "notify/widgets/authdialog.h"

#include "core/globalvar.h"
#include "ui/base/messagebox.h"
#include "ui_authdialog.h"

#include <QPalette>
#include <QPixmap>

authDialog::authDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::authDialog>())
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint) |
                   Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must follow setupUi(), which gives the form the size that is frozen here.
    setFixedSize(size());
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
    setPalette(p);
    setAutoFillBackground(true);
    initShow();
}

authDialog::~authDialog() = default;

void authDialog::initShow()
{
    account = email_tmp.SenderUsername;
    secret = email_tmp.SenderPassword;
    secureFlag = email_tmp.Emailsecureflag;
    ui->AccountNameEdit->setText(account);
    ui->PasswordEdit->setText(secret);
    ui->secureCheckBox->setChecked(secureFlag);
}

void authDialog::on_OKButton_clicked()
{
    auto warn = [this](const QString& text, QWidget* field) {
        QMessageBox box(QMessageBox::Warning, tr("Tip"), text, QMessageBox::Ok, this);
        MessageBox::exec(box);
        field->setFocus();
    };
    if (ui->AccountNameEdit->text().isEmpty()) {
        warn(tr("The content can't be empty,the length is not more than 100."), ui->AccountNameEdit);
        return;
    }
    if (ui->PasswordEdit->text().isEmpty()) {
        warn(tr("The content can't be empty,the length is not more than 32."), ui->PasswordEdit);
        return;
    }
    // Reached only with both fields filled: a refused OK leaves account and secret as loaded and
    // keeps the dialog open for another try.
    account = ui->AccountNameEdit->text();
    secret = ui->PasswordEdit->text();
    secureFlag = ui->secureCheckBox->isChecked();
    accept();
}

void authDialog::on_cancelButton_clicked()
{
    reject();
}

// Tracks the box before OK, so secure() can differ from email_tmp even after Cancel; it counts
// only on acceptance.
void authDialog::on_secureCheckBox_clicked(bool checked)
{
    secureFlag = checked;
}
