#ifndef SMSPHONEDLG_H
#define SMSPHONEDLG_H

// Adds a number to Sms_tmp.phoneList, or changes the one at Sel_Row while
// SMSMod_Flag is set. The caller sets the window title.

#include <QDialog>

#include <memory>

namespace Ui {
class SmsPhoneDlg;
}

class SmsPhoneDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SmsPhoneDlg(QWidget* parent = nullptr);
    ~SmsPhoneDlg() override;

private slots:
    void on_SMSCancel_clicked();
    void on_SMSOk_clicked();

private:
    std::unique_ptr<Ui::SmsPhoneDlg> ui;
};

#endif // SMSPHONEDLG_H
