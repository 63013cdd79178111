// Fixture of the widget-header scan: a widgets/ folder may include them.
#include <QtWidgets/QDialog>
#include "ui_logdialog.h"
