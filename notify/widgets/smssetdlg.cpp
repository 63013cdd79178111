#include "notify/widgets/smssetdlg.h"

SMSSetDlg::SMSSetDlg(QWidget* parent) : QDialog(parent) {}
