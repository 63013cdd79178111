#ifndef SYSSETDIALOG_H
#define SYSSETDIALOG_H

// The "Public Param" page of the settings dialog: monitor mode and UPS port
// (Comset_tmp), the record and pop-up intervals, the close-UPS warning
// time, the interface language and the start options (Public_tmp), and the
// three settings-archive buttons. Every widget mirrors one field of a
// working copy; the page saves nothing itself, the settings dialog commits.
// A mode of the other UPS family carries the event choices of the e-mail
// and SMS working copies over (carryEventMask in core/api.h).

#include <QDialog>

#include <memory>

namespace Ui {
class SysSetDialog;
}

// The operating system's auto-start switch. The two start options are only
// stored on this platform, so it does nothing.
void autoStart(bool on);

class SysSetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SysSetDialog(QWidget* parent = nullptr);
    ~SysSetDialog() override;

    // Fills the mode and port lists.
    void viewinit();
    // Copies the live records in again and shows them.
    void datainit();

private slots:
    void on_SP_Mode_currentIndexChanged(int index);
    // One slot for a chosen item and for every keystroke in the editable box.
    void on_SP_Port_currentTextChanged(const QString& text);
    void on_SP_Record_Time_valueChanged(int value);
    void on_SP_Alarm_clicked();
    void on_SP_Alarm_Time_valueChanged(int value);
    void on_Alarm_Time_valueChanged(int value);
    void on_Auto_Start_clicked(bool checked);
    void on_trayAutoCheck_clicked(bool checked);
    void on_checkBox_en_lang_clicked(bool checked);
    void on_comboBox_lang_currentIndexChanged(int index);
    void on_bt_browse_clicked();
    void on_bt_save_clicked();
    void on_bt_restore_clicked();

private:
    // A mode of another UPS family takes the e-mail and SMS event choices
    // of the working copies along, by meaning, and says so.
    void carryEventChoices();

    std::unique_ptr<Ui::SysSetDialog> ui;
    bool filled = false; // datainit() has shown the records
    int maskMode = 0;    // the mode whose bit positions the working masks hold
};

#endif // SYSSETDIALOG_H
