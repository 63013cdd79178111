#include "power/schedulestep.h"

void runScheduleStep() {}
