#include "notify/widgets/smsdialog.h"

SMSDialog::SMSDialog(QWidget* parent) : QDialog(parent) {}
