#ifndef EMAILDIALOG_H
#define EMAILDIALOG_H

// The "Email" page of the settings dialog: edits email_tmp.

#include <QDialog>

class EmailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EmailDialog(QWidget* parent = nullptr);
};

#endif // EMAILDIALOG_H
