/*
 * Asks the user to confirm a UPS command, then queues it, and keeps the battery test's minutes.
 * Each command button passes its number and question to confirmAndQueue, which queues only what
 * controlCommand accepts. The minutes go from controlTime to the input on opening, and back to
 * controlTime and the settings only on OK.
 */
#include "power/widgets/controldialog.h"

#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "power/poweractions.h"
#include "ui/base/messagebox.h"
#include "ui/base/qtsvgpushbutton.h"
#include "ui_controldialog.h"

#include <QIcon>
#include <QMessageBox>
#include <QReadLocker>
#include <QWriteLocker>

ControlDialog::ControlDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::ControlDialog>())
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/image/1.png")));
    // Fixed, as every toolbar dialog, at the form's size or the smallest that
    // holds the buttons of the language: stretched, the grid of buttons
    // would only spread apart.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    showTime();
    // Both flags are copied once under the lock, so the buttons use the values from when the
    // dialog opened, even if the settings change meanwhile.
    QReadLocker locker(&SysParam.lock);
    shutDownFlag = SysParam.ShutDownFlag;
    offOutputFlag = SysParam.OFFOutputFlag;
}

ControlDialog::~ControlDialog() = default;

void ControlDialog::showTime()
{
    QReadLocker locker(&controlLock);
    ui->Ctrl_5_Time->setValue(controlTime);
}

void ControlDialog::confirmAndQueue(int button, QtSvgPushButton* face, const QString& question)
{
    face->setSkin(true);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vantrel-II"), question,
                    QMessageBox::Yes | QMessageBox::No);
    const bool yes = MessageBox::exec(box) == QMessageBox::Yes;
    _DEVCONTROL command;
    // Taken from the input, not from controlTime: with 10 stored and 15 entered, a confirmed test
    // passes 15 while controlTime stays 10 until OK. Text that is not a plain number gives 0.
    const int minutes = ui->Ctrl_5_Time->text().toInt(nullptr, 10);
    if (yes && controlCommand(button, minutes, shutDownFlag, offOutputFlag, &command))
        queueControlCommand(command);
    face->setSkin(false);
}

void ControlDialog::on_Ctrl_0_clicked()
{
    confirmAndQueue(0, ui->Ctrl_0, tr("Battery test 10 seconds ?"));
}

void ControlDialog::on_Ctrl_1_clicked()
{
    confirmAndQueue(1, ui->Ctrl_1, tr("Battery low voltage test ?"));
}

void ControlDialog::on_Ctrl_2_clicked()
{
    confirmAndQueue(2, ui->Ctrl_2, tr("Switch buzzer?"));
}

void ControlDialog::on_Ctrl_3_clicked()
{
    confirmAndQueue(3, ui->Ctrl_3, tr("Cancel test ?"));
}

void ControlDialog::on_Ctrl_4_clicked()
{
    confirmAndQueue(4, ui->Ctrl_4, tr("Cancel shutdown ?"));
}

void ControlDialog::on_Ctrl_5_clicked()
{
    const QString question = QStringLiteral("%1 %2 %3 ?")
                                 .arg(tr("Battery test"), 0, QLatin1Char(' '))
                                 .arg(ui->Ctrl_5_Time->text(), 0, QLatin1Char(' '))
                                 .arg(tr("minutes"), 0, QLatin1Char(' '));
    confirmAndQueue(5, ui->Ctrl_5, question);
}

void ControlDialog::on_Ctrl_6_clicked()
{
    confirmAndQueue(6, ui->Ctrl_6, tr("Shutdown OS and UPS ?"));
}

void ControlDialog::on_CtrlOK_clicked()
{
    const int minutes = ui->Ctrl_5_Time->value();
    {
        // The inner block releases controlLock before the settings are written, so readers of
        // controlTime don't wait for the store.
        QWriteLocker locker(&controlLock);
        controlTime = minutes;
    }
    int stored = minutes;
    SettingsRecords from;
    // Points at a local, which must outlive the writeSettings call.
    from.controlTime = &stored;
    writeSettings(SettingWriter::ControlDialog, from);
    close();
}
