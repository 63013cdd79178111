#include "comm/serial.h"

bool serial::OpenUSB() { return false; }
void serial::CloseUSB() {}
bool serial::usbSendData(const QByteArray&) { return false; }
QByteArray serial::usbreadData() { return QByteArray(); }
QString serial::usbMegaData(int, int) { return QString(); }
bool serial::usbMegaUPSData(int) { return false; }
