#ifndef OFFSETDLG_H
#define OFFSETDLG_H

// The "Shutdown" page of the settings dialog: edits Public_tmp.

#include <QDialog>

class OFFSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit OFFSetDlg(QWidget* parent = nullptr);
};

#endif // OFFSETDLG_H
