#include "notify/widgets/emaildialog.h"

EmailDialog::EmailDialog(QWidget* parent) : QDialog(parent) {}
