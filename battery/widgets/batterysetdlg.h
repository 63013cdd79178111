#ifndef BATTERYSETDLG_H
#define BATTERYSETDLG_H

// The "Battery Management" page of the settings dialog: edits batt_tmp.

#include <QDialog>

class BatterySetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit BatterySetDlg(QWidget* parent = nullptr);
};

#endif // BATTERYSETDLG_H
