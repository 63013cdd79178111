#include "notify/widgets/emaildialog.h"

#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "notify/widgets/authdialog.h"
#include "notify/widgets/emailuserdlg.h"
#include "notify/widgets/eventsetdlg.h"
#include "notify/widgets/notifynotices.h"
#include "notify/widgets/recipienttable.h"
#include "settings/workingcopies.h"
#include "ui/base/messagebox.h"
#include "ui/base/restartnotice.h"
#include "ui_emaildialog.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QWriteLocker>

int ItemSel = 0;
bool ModFlag = false;

namespace {

// Anchored matches: "^...$" would let "a@b.com\n" through. \w is ASCII
// only, which suits a mail client that announces no SMTPUTF8.
bool matchesWhole(const QString& pattern, const QString& text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

} // namespace

bool isSenderAddress(const QString& text)
{
    return matchesWhole(QStringLiteral(R"([\w-]+(\.[\w-]+)*@[\w-]+(\.[\w-]+)+)"), text);
}

bool isRecipientAddress(const QString& text)
{
    return matchesWhole(QStringLiteral(R"(\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)"), text);
}

int smtpPort(const QString& text)
{
    if (!matchesWhole(QStringLiteral("[0-9]{1,5}"), text))
        return 0;
    const int port = text.toInt(nullptr, 10);
    return port >= 1 && port <= 65535 ? port : 0;
}

EmailDialog::EmailDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EmailDialog>())
{
    ui->setupUi(this);
    recipients = std::make_unique<RecipientTable>(ui->UserTable, ui->EmailMod, ui->EmailDel, email_tmp.recipients,
                                                  ItemSel, ModFlag);
    viewinit();
    datainit();
}

EmailDialog::~EmailDialog() = default;

void EmailDialog::viewinit()
{
    ui->serverPortEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), ui->serverPortEdit));
    ui->UserTable->setShowGrid(false);
    ui->UserTable->verticalHeader()->setDefaultSectionSize(18);
    // The page has no room to spare: the note's room is kept while it is
    // hidden, so that the settings dialog, sized once to its largest page,
    // still holds every row when the note shows. Its lines are broken in
    // its text, not wrapped, so that the room asked for is the room it takes.
    QSizePolicy notePolicy = ui->noEventsNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    ui->noEventsNote->setSizePolicy(notePolicy);
}

void EmailDialog::datainit()
{
    EmailTmpRead();
    ModFlag = false;
    ui->EnabledBox->setChecked(email_tmp.Emailflag);
    ui->authcheckBox->setChecked(email_tmp.Emailauthflag);
    ui->authSetbutton->setEnabled(email_tmp.Emailauthflag);
    on_EnabledBox_clicked(ui->EnabledBox->isChecked());
    ui->serverAddrEdit->setText(email_tmp.ServerHostaddr);
    ui->senderNameEdit->setText(email_tmp.SenderName);
    ui->sAddressEdit->setText(email_tmp.SenderAdr);
    ui->serverPortEdit->setText(QString::number(email_tmp.ServerHostPort));
    // No readable time is no daily report: the box shows it unticked, and
    // the stored text stays until the user ticks the box or picks a time.
    const QTime reportTime = QTime::fromString(email_tmp.DataTime, Qt::TextDate);
    if (reportTime.isValid())
        ui->timeEdit->setTime(reportTime);
    ui->dailyReportBox->setChecked(reportTime.isValid());
    ui->timeEdit->setEnabled(reportTime.isValid());
    // A day outside 1..31 selects nothing; the working copy keeps it as
    // stored until the user picks a day.
    ui->comboBox_date->setCurrentIndex(email_tmp.ReportDay - 1);
    EmailInfoShow();
}

void EmailDialog::EmailInfoShow()
{
    recipients->show();
}

void EmailDialog::on_EnabledBox_clicked(bool checked)
{
    email_tmp.Emailflag = checked;
    ui->SendGroup->setEnabled(checked);
    ui->RecGroup->setEnabled(checked);
    showEventNote();
}

void EmailDialog::on_senderNameEdit_editingFinished()
{
    email_tmp.SenderName = ui->senderNameEdit->text();
}

void EmailDialog::on_sAddressEdit_editingFinished()
{
    const QString text = ui->sAddressEdit->text();
    if (isSenderAddress(text)) {
        email_tmp.SenderAdr = text;
        return;
    }
    if (text.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, tr("Tip"), tr("The form of email user is error !"), QMessageBox::Yes, this);
    MessageBox::exec(box);
    ui->sAddressEdit->setText(email_tmp.SenderAdr);
}

void EmailDialog::on_serverAddrEdit_editingFinished()
{
    email_tmp.ServerHostaddr = ui->serverAddrEdit->text();
}

void EmailDialog::on_serverPortEdit_editingFinished()
{
    // Five digits still allow 0 and 65536 to 99999, which no server listens on.
    const int port = smtpPort(ui->serverPortEdit->text());
    if (port == 0) {
        ui->serverPortEdit->setText(QString::number(email_tmp.ServerHostPort));
        return;
    }
    email_tmp.ServerHostPort = port;
}

void EmailDialog::on_authcheckBox_clicked(bool checked)
{
    email_tmp.Emailauthflag = checked;
    ui->authSetbutton->setEnabled(checked);
}

void EmailDialog::on_authSetbutton_clicked()
{
    authDialog dialog(this);
    dialog.setWindowTitle(tr("Login Information"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    email_tmp.SenderUsername = dialog.accountName();
    email_tmp.SenderPassword = dialog.password();
    email_tmp.Emailsecureflag = dialog.secure();
}

void EmailDialog::on_TestSend_clicked()
{
    const QString sender = ui->sAddressEdit->text();
    const QString host = ui->serverAddrEdit->text();
    const int port = smtpPort(ui->serverPortEdit->text());
    if (host.isEmpty() || port == 0 || sender.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Tip"), tr("The \"Sender Set\" tab can't be empty!"), QMessageBox::Ok,
                        this);
        MessageBox::exec(box);
        return;
    }

    if (settingsRestartPending()) {
        tellSettingsWaitForRestart(this);
        return;
    }

    // The keys first: the live record changes only once they are stored.
    // The writer scrambles the password and stores the flag as 0 or 2.
    EmailAlarmConfig stored;
    stored.Emailflag = ui->EnabledBox->isChecked();
    stored.SenderAdr = sender;
    stored.SenderName = ui->senderNameEdit->text();
    stored.ServerHostaddr = host;
    stored.ServerHostPort = port;
    stored.Emailauthflag = email_tmp.Emailauthflag;
    stored.Emailsecureflag = email_tmp.Emailsecureflag;
    stored.SenderUsername = email_tmp.SenderUsername;
    stored.SenderPassword = email_tmp.SenderPassword;
    SettingsRecords records;
    records.email = &stored;
    QString error;
    if (!writeSettings(SettingWriter::EmailTestSend, records, &error)) {
        // A folder without locks is told as every writer of the settings tells it.
        QMessageBox box(QMessageBox::Warning, tr("Tip"),
                        SettingsFiles::isLockRefusal(error)
                            ? error
                            : tr("The e-mail settings could not be saved, so no test mail is sent."),
                        QMessageBox::Ok, this);
        MessageBox::exec(box);
        return;
    }
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = stored.Emailflag;
        EmailConfigInfo.SenderAdr = stored.SenderAdr;
        EmailConfigInfo.SenderName = stored.SenderName;
        EmailConfigInfo.ServerHostaddr = stored.ServerHostaddr;
        EmailConfigInfo.ServerHostPort = stored.ServerHostPort;
        EmailConfigInfo.Emailauthflag = stored.Emailauthflag;
        EmailConfigInfo.Emailsecureflag = stored.Emailsecureflag;
        EmailConfigInfo.SenderUsername = stored.SenderUsername;
        EmailConfigInfo.SenderPassword = stored.SenderPassword;
        EmailConfigInfo.TestAddr = sender;
    }
    // A settings OK that follows copies the working copy into the live
    // record; the test mail still waiting in the queue reads TestAddr when
    // it goes out.
    email_tmp.TestAddr = sender;
    if (!stored.Emailflag) {
        QMessageBox box(QMessageBox::Information, tr("Tip"), tr("E-mail alarms are off, so no test mail is sent."),
                        QMessageBox::Ok, this);
        MessageBox::exec(box);
        return;
    }
    // The e-mail thread answers when it has tried, in a box over the settings dialog.
    NotifyNotices::testMailAskedBy(this);
    sSend_Test_Email(sender);
}

void EmailDialog::on_UserTable_clicked(const QModelIndex& index)
{
    recipients->choose(index.row());
}

void EmailDialog::on_UserTable_currentCellChanged(int currentRow, int, int, int)
{
    recipients->currentRowChanged(currentRow);
}

void EmailDialog::on_EmailADD_clicked()
{
    ModFlag = false;
    EmailUserDlg dialog(this);
    dialog.setWindowTitle(tr("Add Email Address"));
    if (dialog.exec() == QDialog::Accepted)
        EmailInfoShow();
}

void EmailDialog::on_EmailMod_clicked()
{
    ModFlag = true;
    EmailUserDlg dialog(this);
    dialog.setWindowTitle(tr("Modify Email Address"));
    if (dialog.exec() == QDialog::Accepted)
        EmailInfoShow();
}

void EmailDialog::on_EmailDel_clicked()
{
    recipients->removeChosen();
}

void EmailDialog::on_EventSet_clicked()
{
    EventSetDlg dialog(this);
    dialog.exec();
    showEventNote();
}

void EmailDialog::showEvent(QShowEvent* event)
{
    showEventNote();
    QDialog::showEvent(event);
}

// Alarms switched on with no event chosen send nothing when the mains fail,
// and the chosen events start empty: the page says so rather than let a
// passed test suggest otherwise.
void EmailDialog::showEventNote()
{
    ui->noEventsNote->setVisible(ui->EnabledBox->isChecked() &&
                                 EventMask::choosesNoRow(email_tmp.EventFlag, Comset_tmp.DeviceComMode));
}

// Ticked: a daily report at the time shown; unticked: none (an empty
// DataTime).
void EmailDialog::on_dailyReportBox_clicked(bool checked)
{
    ui->timeEdit->setEnabled(checked);
    email_tmp.DataTime = checked ? ui->timeEdit->time().toString(QStringLiteral("hh:mm:ss")) : QString();
}

void EmailDialog::on_timeEdit_editingFinished()
{
    // Focus that only passes through the edit arms nothing.
    if (ui->dailyReportBox->isChecked())
        email_tmp.DataTime = ui->timeEdit->time().toString(QStringLiteral("hh:mm:ss"));
}

void EmailDialog::on_comboBox_date_currentIndexChanged(int index)
{
    if (index < 0)
        return; // nothing shown: what is stored stays
    email_tmp.ReportDay = ui->comboBox_date->itemText(index).toInt(nullptr, 10);
}
