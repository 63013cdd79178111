#include "power/widgets/offsetdlg.h"

#include "core/globalvar.h"
#include "power/poweractions.h"
#include "ui/base/messagebox.h"
#include "ui_offsetdlg.h"

#include <QFileInfo>

OFFSetDlg::OFFSetDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::OFFSetDlg>())
{
    ui->setupUi(this);
    viewinit();
    datainit();
    // The style sheet greys a disabled label that carries this property.
    for (QWidget* label : {static_cast<QWidget*>(ui->label_battlow), static_cast<QWidget*>(ui->label_battlow1),
                           static_cast<QWidget*>(ui->label_Mains), static_cast<QWidget*>(ui->label_Mains1),
                           static_cast<QWidget*>(ui->label_Delay), static_cast<QWidget*>(ui->label_Delay1)})
        label->setProperty("off", true);
}

OFFSetDlg::~OFFSetDlg() = default;

void OFFSetDlg::viewinit()
{
    ui->SS_FileSave->setEnabled(false);
    ui->saveFileBtn->setEnabled(false);
    ui->saveFileDirectory->setEnabled(false);
}

void OFFSetDlg::datainit()
{
    ui->SS_External->setChecked(Public_tmp.ExternalFlag);
    ui->SS_ShutDown->setChecked(Public_tmp.ShutDownFlag);
    ui->SS_FileSave->setChecked(Public_tmp.SaveFlag);
    ui->SS_UPSDown->setChecked(Public_tmp.OFFOutputFlag);

    // Each widget change below runs its slot, so the working copy would take
    // what the widget shows (a value clamped into the widget's range): the
    // stored values are put back after them.
    const _SYSPARAM stored = Public_tmp;
    ui->External_File->setText(Public_tmp.ExternalParam);
    showExternalCommand();
    ui->SST_Mains->setValue(Public_tmp.MainFaileTime);
    ui->SST_BatLow->setValue(Public_tmp.BatLowTime);
    ui->comboBox_Delay->setCurrentIndex(delayOffItem(Public_tmp.DelayOFFTime));
    ui->SS_External_Time->setValue(Public_tmp.ExternalTime);
    ui->saveFileDirectory->setText(Public_tmp.SavedfileDir);
    if (ui->saveFileDirectory->text().isEmpty()) {
        Public_tmp.SavedfileDir = defaultSaveDirectory(path.appDir);
        ui->saveFileDirectory->setText(Public_tmp.SavedfileDir);
    }

    // A time outside a widget's choices is what the program acts on: an OK
    // for another change keeps it as stored; only a change of the widget
    // itself stores what it shows.
    Public_tmp.MainFaileTime = stored.MainFaileTime;
    Public_tmp.BatLowTime = stored.BatLowTime;
    Public_tmp.DelayOFFTime = stored.DelayOFFTime;
    Public_tmp.ExternalTime = stored.ExternalTime;

    ui->groupBox_sys->setEnabled(Public_tmp.ShutDownFlag);
    ui->groupBox_ups->setEnabled(Public_tmp.OFFOutputFlag);
    on_SS_UPSDown_clicked(Public_tmp.OFFOutputFlag);
    on_SS_External_clicked(Public_tmp.ExternalFlag);
    on_SS_FileSave_clicked(Public_tmp.SaveFlag);
}

void OFFSetDlg::on_SS_ShutDown_clicked(bool checked)
{
    Public_tmp.ShutDownFlag = checked;
    ui->groupBox_sys->setEnabled(checked);
}

void OFFSetDlg::on_SST_BatLow_valueChanged(int value)
{
    Public_tmp.BatLowTime = value;
}

void OFFSetDlg::on_SST_Mains_valueChanged(int value)
{
    Public_tmp.MainFaileTime = value;
}

void OFFSetDlg::on_SS_UPSDown_clicked(bool checked)
{
    Public_tmp.OFFOutputFlag = checked;
    ui->groupBox_ups->setEnabled(checked);
}

void OFFSetDlg::on_comboBox_Delay_currentIndexChanged(int index)
{
    Public_tmp.DelayOFFTime = ui->comboBox_Delay->itemText(index).toInt(nullptr, 10);
}

void OFFSetDlg::on_SS_FileSave_clicked(bool checked)
{
    Public_tmp.SaveFlag = checked;
    ui->saveFileDirectory->setEnabled(checked);
    ui->saveFileBtn->setEnabled(checked);
}

void OFFSetDlg::on_saveFileDirectory_textChanged(const QString& text)
{
    Public_tmp.SavedfileDir = QFileInfo(text).isDir() ? text : defaultSaveDirectory(path.appDir);
}

void OFFSetDlg::on_saveFileBtn_clicked()
{
    // The folder set now, where there is one; the chooser's own start
    // otherwise, never the program's working folder.
    const QString now = QFileInfo(Public_tmp.SavedfileDir).isDir() ? Public_tmp.SavedfileDir : QString();
    const QString dir = MessageBox::getExistingDirectory(this, tr("Select the path to save"), now);
    if (dir.isEmpty())
        return;
    Public_tmp.SavedfileDir = dir;
    ui->saveFileDirectory->setText(dir);
}

void OFFSetDlg::on_SS_External_clicked(bool checked)
{
    Public_tmp.ExternalFlag = checked;
    ui->External_File->setEnabled(checked);
    ui->External_Btn->setEnabled(checked);
    ui->SS_External_Time->setEnabled(checked);
    ui->Exeternal_txt1->setEnabled(checked);
    ui->Exeternal_txt2->setEnabled(checked);
    ui->External_Command->setEnabled(checked);
    const QString colour = checked ? QStringLiteral("color:#000000;") : QStringLiteral("color:#666666;");
    ui->Exeternal_txt1->setStyleSheet(colour);
    ui->Exeternal_txt2->setStyleSheet(colour);
}

void OFFSetDlg::on_External_File_textChanged(const QString& text)
{
    Public_tmp.ExternalParam = text;
    showExternalCommand();
}

void OFFSetDlg::on_External_Btn_clicked()
{
    const QString file = MessageBox::getOpenFileName(this, tr("Open"));
    if (file.isEmpty())
        return;
    Public_tmp.ExternalParam = file;
    ui->External_File->setText(file);
}

void OFFSetDlg::on_SS_External_Time_valueChanged(int value)
{
    Public_tmp.ExternalTime = value;
}

// The text runs as a shell command line: what the shell will be given, and
// a warning when a path with a blank would be split into words.
void OFFSetDlg::showExternalCommand()
{
    const QString param = ui->External_File->text();
    if (param.isEmpty()) {
        ui->External_Command->clear();
        return;
    }
    QString shown = tr("Runs: %1").arg(externalCommandLine(param));
    if (externalPathNeedsQuotes(param))
        shown += QLatin1Char('\n') + tr("The path contains a blank: put it in quotes to run it as one program.");
    ui->External_Command->setText(shown);
}
