// Fixture of the widget-header scan: nothing here is a widget header.
#include "power/shutdowncountdown.h"
#include <QtCore/QString>
#include "core/build_info.h"
