// Fixture of the widget-header scan: the base includes only the base.
#  include <ui/base/viewlamps.h>
#include "ui/deskalarm.h"
