#ifndef EMAILDIALOG_H
#define EMAILDIALOG_H

// The "Email" page of the settings dialog: edits email_tmp, which the
// settings dialog commits on its OK. Its "Test" button is the exception: it
// stores the sender settings at once and queues a test mail to the sender.

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <memory>

class RecipientTable;
namespace Ui {
class EmailDialog;
}

// Row of the recipient table last clicked or highlighted with the keys, and
// whether the recipient dialog replaces that row (true) or adds an address
// (false). GUI thread only; they keep their values from one opening of the
// settings dialog to the next.
extern int ItemSel;
extern bool ModFlag;

// The whole text against the sender's and the recipients' address patterns.
bool isSenderAddress(const QString& text);
bool isRecipientAddress(const QString& text);
// A TCP port: 1 to 65535 written in decimal; 0 when the text is none.
int smtpPort(const QString& text);

class EmailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EmailDialog(QWidget* parent = nullptr);
    ~EmailDialog() override;

protected:
    // The monitor mode may have changed on another page meanwhile.
    void showEvent(QShowEvent* event) override;

private slots:
    void on_EnabledBox_clicked(bool checked);
    void on_senderNameEdit_editingFinished();
    void on_sAddressEdit_editingFinished();
    void on_serverAddrEdit_editingFinished();
    void on_serverPortEdit_editingFinished();
    void on_authcheckBox_clicked(bool checked);
    void on_authSetbutton_clicked();
    void on_TestSend_clicked();
    void on_UserTable_clicked(const QModelIndex& index);
    void on_UserTable_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void on_EmailADD_clicked();
    void on_EmailMod_clicked();
    void on_EmailDel_clicked();
    void on_EventSet_clicked();
    void on_dailyReportBox_clicked(bool checked);
    void on_timeEdit_editingFinished();
    void on_comboBox_date_currentIndexChanged(int index);

private:
    // The note that no event is chosen, shown while alarms are on and none is.
    void showEventNote();
    void viewinit();
    void datainit();
    void EmailInfoShow();

    std::unique_ptr<Ui::EmailDialog> ui;
    std::unique_ptr<RecipientTable> recipients;
};

#endif // EMAILDIALOG_H
