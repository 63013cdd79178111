#ifndef SMSDIALOG_H
#define SMSDIALOG_H

// The modem status page, a tab of the main window while SMS alarms are on.

#include <QDialog>

class SMSDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SMSDialog(QWidget* parent = nullptr);
};

#endif // SMSDIALOG_H
