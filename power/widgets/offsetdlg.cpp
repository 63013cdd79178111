#include "power/widgets/offsetdlg.h"

OFFSetDlg::OFFSetDlg(QWidget* parent) : QDialog(parent) {}
