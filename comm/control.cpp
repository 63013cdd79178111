#include "comm/serial.h"

bool serial::sControl_Parsing(int) { return false; }
