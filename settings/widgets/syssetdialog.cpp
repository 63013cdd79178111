#include "settings/widgets/syssetdialog.h"

#include "core/api.h"
#include "core/globalvar.h"
#include "core/portlist.h"
#include "settings/widgets/archiveactions.h"
#include "settings/widgets/paramsetdlg.h"
#include "settings/workingcopies.h"
#include "ui/base/messagebox.h"
#include "ui_syssetdialog.h"

void autoStart(bool) {}

SysSetDialog::SysSetDialog(QWidget* parent) : QDialog(parent), ui(new Ui::SysSetDialog)
{
    ui->setupUi(this);
    viewinit();
    datainit();
}

SysSetDialog::~SysSetDialog() = default;

void SysSetDialog::viewinit()
{
    ui->SP_Mode->addItem(tr("Single-phase UPS(COM)"));
    ui->SP_Mode->addItem(tr("Three-Phase UPS(COM)"));
    ui->SP_Mode->addItem(tr("Single-phase UPS(USB)"));
    ui->SP_Mode->addItem(tr("Three-phase UPS(USB)"));
    ui->SP_Mode->addItem(QStringLiteral("Mega(USB)"));
    for (const QString& port : serialPortChoices())
        ui->SP_Port->addItem(shownPortName(port));
    ui->SP_Port->setEditable(true);
    ui->SP_Record_Time->setMinimum(30);
}

void SysSetDialog::datainit()
{
    // Filling the lists above selected their first entries, which wrote
    // mode 1 and port "None" into Comset_tmp: read the live records again.
    filled = false;
    ComTmpRead();
    SysTmpRead();
    const QString port = Comset_tmp.ComName;

    ui->SP_Mode->setCurrentIndex(Comset_tmp.DeviceComMode - 1);
    int at = ui->SP_Port->findText(shownPortName(port), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0) {
        ui->SP_Port->addItem(shownPortName(port));
        at = ui->SP_Port->count() - 1;
    }
    ui->SP_Port->setCurrentIndex(at);
    Comset_tmp.ComName = storedPortName(ui->SP_Port->currentText());

    const _SYSPARAM stored = Public_tmp;
    ui->SP_Record_Time->setValue(stored.RInterval);
    ui->SP_Alarm_Time->setValue(stored.PInterval);
    ui->SP_Alarm->setChecked(stored.PopupAlarmFlag);
    ui->SP_Alarm_Time->setEnabled(stored.PopupAlarmFlag);
    ui->Alarm_Time->setValue(stored.AlarmTime);
    ui->Auto_Start->setChecked(stored.AutoStart);
    ui->trayAutoCheck->setChecked(stored.trayAuto);
    ui->trayAutoCheck->setEnabled(stored.AutoStart);
    ui->checkBox_en_lang->setChecked(stored.LangFlag);
    ui->comboBox_lang->setEnabled(stored.LangFlag);
    // With a chosen language waiting for the next start, the list shows that
    // choice: showing the language in effect would also write it back, and an
    // OK before the restart would undo the choice.
    ui->comboBox_lang->setCurrentIndex(stored.LangFlag ? stored.Language : language);

    // A spin box shows a stored value outside its range at its nearest end
    // (and a list ignores an unknown index), and setting them ran their
    // slots: the working copy keeps what is stored, which the program acts
    // on, so that an OK for another change leaves it as it is. Only a change
    // of the box itself stores what it shows.
    Public_tmp.RInterval = stored.RInterval;
    Public_tmp.PInterval = stored.PInterval;
    Public_tmp.AlarmTime = stored.AlarmTime;
    if (!stored.LangFlag || ui->comboBox_lang->currentIndex() == stored.Language)
        Public_tmp.Language = ui->comboBox_lang->currentIndex();
    else
        Public_tmp.Language = stored.Language;
    maskMode = Comset_tmp.DeviceComMode;
    filled = true;
}

void SysSetDialog::on_SP_Mode_currentIndexChanged(int index)
{
    const bool serialMode = index == 0 || index == 1;
    ui->SP_Port->setEnabled(serialMode);
    ui->label_Port->setStyleSheet(serialMode ? QStringLiteral("color:#000000;") : QStringLiteral("color:#666666;"));
    Comset_tmp.DeviceComMode = index + 1;
    if (filled)
        carryEventChoices();
}

void SysSetDialog::carryEventChoices()
{
    const int to = Comset_tmp.DeviceComMode;
    if (sameUpsFamily(maskMode, to)) {
        maskMode = to;
        return;
    }
    // Bit k means another event in each family: kept as it is, "Battery
    // Low" and "Utility Status" of a single-phase UPS would become
    // "Rectifier Rotation Error" and "Inverter Status", and a mains failure
    // would go unmailed.
    const bool anyChosen = email_tmp.EventFlag != 0 || Sms_tmp.SMSlog_choose != 0;
    email_tmp.EventFlag = carryEventMask(email_tmp.EventFlag, maskMode, to);
    Sms_tmp.SMSlog_choose = carryEventMask(Sms_tmp.SMSlog_choose, maskMode, to);
    maskMode = to;
    if (!anyChosen)
        return;
    QMessageBox box(QMessageBox::Information, tr("Tip"),
                    tr("The e-mail and SMS event choices were carried over to the new UPS family: a utility failure "
                       "stays a utility failure, a low battery a low battery. A choice the new family has no event "
                       "for is no longer ticked. Check them under \"Events Setting\"."),
                    QMessageBox::Ok, this);
    MessageBox::exec(box);
}

void SysSetDialog::on_SP_Port_currentTextChanged(const QString& text)
{
    Comset_tmp.ComName = storedPortName(text);
}

void SysSetDialog::on_SP_Record_Time_valueChanged(int value)
{
    Public_tmp.RInterval = value;
}

void SysSetDialog::on_SP_Alarm_clicked()
{
    const bool on = ui->SP_Alarm->isChecked();
    Public_tmp.PopupAlarmFlag = on;
    ui->SP_Alarm_Time->setEnabled(on);
}

void SysSetDialog::on_SP_Alarm_Time_valueChanged(int value)
{
    Public_tmp.PInterval = value;
}

void SysSetDialog::on_Alarm_Time_valueChanged(int value)
{
    Public_tmp.AlarmTime = value;
}

void SysSetDialog::on_Auto_Start_clicked(bool checked)
{
    Public_tmp.AutoStart = checked;
    // The tray option keeps its state while greyed.
    ui->trayAutoCheck->setEnabled(checked);
}

void SysSetDialog::on_trayAutoCheck_clicked(bool checked)
{
    Public_tmp.trayAuto = checked;
}

void SysSetDialog::on_checkBox_en_lang_clicked(bool checked)
{
    Public_tmp.LangFlag = checked;
    ui->comboBox_lang->setEnabled(checked);
}

void SysSetDialog::on_comboBox_lang_currentIndexChanged(int index)
{
    Public_tmp.Language = index;
}

void SysSetDialog::on_bt_browse_clicked()
{
    if (archiveImport(this))
        input_flag = true;
}

void SysSetDialog::on_bt_save_clicked()
{
    archiveExport(this);
}

void SysSetDialog::on_bt_restore_clicked()
{
    if (archiveRestore(this))
        input_flag = true;
}
