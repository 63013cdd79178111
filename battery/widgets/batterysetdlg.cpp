#include "battery/widgets/batterysetdlg.h"

BatterySetDlg::BatterySetDlg(QWidget* parent) : QDialog(parent) {}
