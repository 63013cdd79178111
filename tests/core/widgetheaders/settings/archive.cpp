// Fixture of the widget-header scan: the settings logic is core code.
#include "settings/settingsarchive.h"
#include <QtWidgets/QMessageBox>
