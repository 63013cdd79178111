#ifndef SMSSETDLG_H
#define SMSSETDLG_H

// The "SMS" page of the settings dialog: edits Sms_tmp, which the settings
// dialog commits on its OK. Its "Send" button is the exception: it stores
// the flag, port and modem type at once and queues a test SMS.

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <memory>

class RecipientTable;
namespace Ui {
class SMSSetDlg;
}

// Row of the phone table last clicked or highlighted with the keys, and
// whether the phone dialog changes that row (true) or adds a number
// (false). GUI thread only; they keep their values from one opening of the
// settings dialog to the next.
extern int Sel_Row;
extern bool SMSMod_Flag;

// What a phone number must look like: one to fifteen digits, nothing else.
bool isPhoneNumber(const QString& text);

// True when SMS alarms on `smsPort` would share the UPS's serial port: the
// port in force (Com_Set, under its lock) or the one being edited
// (Comset_tmp), each while its monitor mode is a serial one.
bool smsPortClashes(const QString& smsPort, bool smsOn);

class SMSSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SMSSetDlg(QWidget* parent = nullptr);
    ~SMSSetDlg() override;

protected:
    // The monitor mode may have changed on another page meanwhile.
    void showEvent(QShowEvent* event) override;

private slots:
    void on_SMSEnabled_clicked(bool checked);
    void on_ModemType_currentIndexChanged(int index);
    void on_EventSel_clicked();
    void on_PhoneTable_clicked(const QModelIndex& index);
    void on_PhoneTable_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void on_SMSAdd_clicked();
    void on_SMSModify_clicked();
    void on_SMSDel_clicked();
    void on_TestNumber_editingFinished();
    void on_Sendbtn_clicked();
    // Qt 6 has no currentIndexChanged(QString): the text is read by index.
    void on_ComPort_currentIndexChanged(int index);

private:
    // The note that no event is chosen, shown while alarms are on and none is.
    void showEventNote();
    void viewinit();
    void datainit();
    void SmsTableShow();

    std::unique_ptr<Ui::SMSSetDlg> ui;
    std::unique_ptr<RecipientTable> phones;
};

#endif // SMSSETDLG_H
