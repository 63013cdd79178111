#ifndef SMSSETDLG_H
#define SMSSETDLG_H

// The "SMS" page of the settings dialog: edits Sms_tmp.

#include <QDialog>

class SMSSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SMSSetDlg(QWidget* parent = nullptr);
};

#endif // SMSSETDLG_H
