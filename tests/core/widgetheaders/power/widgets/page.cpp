// Fixture of the widget-header scan: a widgets/ folder includes the GUI's
// base, never the main window's folder above it.
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"
