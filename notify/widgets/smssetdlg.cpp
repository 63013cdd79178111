#include "notify/widgets/smssetdlg.h"

#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/portlist.h"
#include "core/settingsfiles.h"
#include "notify/widgets/eventsetdlg.h"
#include "notify/widgets/notifynotices.h"
#include "notify/widgets/recipienttable.h"
#include "notify/widgets/smsphonedlg.h"
#include "settings/workingcopies.h"
#include "ui/base/messagebox.h"
#include "ui/base/restartnotice.h"
#include "ui_smssetdlg.h"

#include <QHeaderView>
#include <QReadLocker>
#include <QRegularExpressionValidator>
#include <QWriteLocker>

int Sel_Row = 0;
bool SMSMod_Flag = false;

namespace {

const QString PhonePattern = QStringLiteral("[0-9]{1,15}");

void warn(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, SMSSetDlg::tr("Tip"), text, QMessageBox::Ok, parent);
    MessageBox::exec(box);
}

} // namespace

bool isPhoneNumber(const QString& text)
{
    // Anchored: "^...$" would let a trailing line feed through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(PhonePattern));
    return pattern.match(text).hasMatch();
}

bool smsPortClashes(const QString& smsPort, bool smsOn)
{
    if (!smsOn || smsPort == QLatin1String("None"))
        return false;
    {
        QReadLocker locker(&Com_Set.lock);
        if (isSerialMode(Com_Set.DeviceComMode) && Com_Set.ComName == smsPort)
            return true;
    }
    return isSerialMode(Comset_tmp.DeviceComMode) && Comset_tmp.ComName == smsPort;
}

SMSSetDlg::SMSSetDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SMSSetDlg>())
{
    ui->setupUi(this);
    phones = std::make_unique<RecipientTable>(ui->PhoneTable, ui->SMSModify, ui->SMSDel, Sms_tmp.phoneList, Sel_Row,
                                              SMSMod_Flag);
    viewinit();
    datainit();
}

SMSSetDlg::~SMSSetDlg() = default;

void SMSSetDlg::viewinit()
{
    // The list of the UPS port: the ports present on the machine too (a USB
    // modem), and any other device path can be typed in.
    for (const QString& port : serialPortChoices())
        ui->ComPort->addItem(shownPortName(port));
    ui->ComPort->setEditable(true);
    connect(ui->ComPort, &QComboBox::editTextChanged, this,
            [](const QString& text) { Sms_tmp.SMScomName = storedPortName(text); });
    ui->ModemType->addItems({QStringLiteral("GSM"), QStringLiteral("WCDMA"), QStringLiteral("CDMA")});
    ui->TestNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(PhonePattern), ui->TestNumber));
}

void SMSSetDlg::datainit()
{
    SmsTmpRead();
    SMSMod_Flag = false;
    ui->SMSEnabled->setChecked(Sms_tmp.SMSflag);
    on_SMSEnabled_clicked(ui->SMSEnabled->isChecked());
    // A stored port missing from the list is shown as it is.
    int port = ui->ComPort->findText(shownPortName(Sms_tmp.SMScomName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (port < 0 && !Sms_tmp.SMScomName.isEmpty()) {
        ui->ComPort->addItem(shownPortName(Sms_tmp.SMScomName));
        port = ui->ComPort->count() - 1;
    }
    if (port >= 0)
        ui->ComPort->setCurrentIndex(port);
    ui->ModemType->setCurrentIndex(Sms_tmp.smsType);
    ui->TestNumber->setText(Sms_tmp.testNumber);
    SmsTableShow();
}

void SMSSetDlg::SmsTableShow()
{
    phones->show();
}

void SMSSetDlg::on_SMSEnabled_clicked(bool checked)
{
    Sms_tmp.SMSflag = checked;
    for (QWidget* w :
         {static_cast<QWidget*>(ui->SmsTab), static_cast<QWidget*>(ui->PhoneTab), static_cast<QWidget*>(ui->TestTxt),
          static_cast<QWidget*>(ui->TestNumber), static_cast<QWidget*>(ui->Sendbtn)})
        w->setEnabled(checked);
    showEventNote();
}

void SMSSetDlg::on_ComPort_currentIndexChanged(int index)
{
    if (index >= 0)
        Sms_tmp.SMScomName = storedPortName(ui->ComPort->itemText(index));
}

void SMSSetDlg::on_ModemType_currentIndexChanged(int index)
{
    // A stored type the list does not hold selects nothing: it stays as
    // stored until the user picks one.
    if (index < 0)
        return;
    Sms_tmp.smsType = index;
}

void SMSSetDlg::on_TestNumber_editingFinished()
{
    Sms_tmp.testNumber = ui->TestNumber->text();
}

void SMSSetDlg::on_PhoneTable_clicked(const QModelIndex& index)
{
    phones->choose(index.row());
}

void SMSSetDlg::on_PhoneTable_currentCellChanged(int currentRow, int, int, int)
{
    phones->currentRowChanged(currentRow);
}

void SMSSetDlg::on_SMSAdd_clicked()
{
    SMSMod_Flag = false;
    SmsPhoneDlg dialog(this);
    dialog.setWindowTitle(tr("Add Phone Number"));
    if (dialog.exec() == QDialog::Accepted)
        SmsTableShow();
}

void SMSSetDlg::on_SMSModify_clicked()
{
    SMSMod_Flag = true;
    SmsPhoneDlg dialog(this);
    dialog.setWindowTitle(tr("Modify Phone Number"));
    if (dialog.exec() == QDialog::Accepted)
        SmsTableShow();
}

void SMSSetDlg::on_SMSDel_clicked()
{
    phones->removeChosen();
}

void SMSSetDlg::on_EventSel_clicked()
{
    EventSetDlg dialog(this);
    dialog.exec();
    showEventNote();
}

void SMSSetDlg::showEvent(QShowEvent* event)
{
    showEventNote();
    QDialog::showEvent(event);
}

// Alarms switched on with no event chosen send nothing when the mains fail,
// and the chosen events start empty: the page says so rather than let a
// passed test suggest otherwise.
void SMSSetDlg::showEventNote()
{
    ui->noEventsNote->setVisible(ui->SMSEnabled->isChecked() &&
                                 EventMask::choosesNoRow(Sms_tmp.SMSlog_choose, Comset_tmp.DeviceComMode));
}

void SMSSetDlg::on_Sendbtn_clicked()
{
    const QString number = ui->TestNumber->text();
    // The validator keeps typing to digits, but a stored number is shown as
    // it was read; only a number the modem can dial is sent.
    if (!isPhoneNumber(number)) {
        warn(this, tr("Please input the test phone NO.!"));
        return;
    }
    const bool on = ui->SMSEnabled->isChecked();
    // The chosen port, or the stored one when the list does not hold it.
    const QString port = Sms_tmp.SMScomName;
    if (smsPortClashes(port, on)) {
        warn(this, tr("The SMS communication port and the UPS communication port can't be same !"));
        return;
    }
    Sms_tmp.testNumber = number;
    if (settingsRestartPending()) {
        tellSettingsWaitForRestart(this);
        return;
    }

    // The keys first: the live record changes only once they are stored.
    _SMS stored;
    stored.SMSflag = on;
    stored.SMScomName = port;
    stored.smsType = ui->ModemType->currentIndex();
    SettingsRecords records;
    records.sms = &stored;
    QString error;
    if (!writeSettings(SettingWriter::SmsTestSend, records, &error)) {
        // A folder without locks is told as every writer of the settings tells it.
        warn(this, SettingsFiles::isLockRefusal(error)
                       ? error
                       : tr("The SMS settings could not be saved, so no test SMS is sent."));
        return;
    }
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = stored.SMSflag;
        sms.SMScomName = stored.SMScomName;
        sms.smsType = stored.smsType;
        sms.testNumber = number;
    }
    if (!stored.SMSflag) {
        QMessageBox box(QMessageBox::Information, tr("Tip"), tr("SMS alarms are off, so no test SMS is sent."),
                        QMessageBox::Ok, this);
        MessageBox::exec(box);
        return;
    }
    // The SMS thread answers when it has tried, in a box over the settings dialog.
    NotifyNotices::testSmsAskedBy(this);
    sSend_Test_SMS(number);
}
