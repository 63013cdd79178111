#ifndef PORTLIST_H
#define PORTLIST_H

// The serial ports the setup wizard, the public-parameters page and the SMS
// page offer.

#include <QString>
#include <QStringList>

// The prefix of the offered serial device names.
extern QString name;

// "None", the prefix followed by one digit, 0 to 9 ("/dev/ttyS0" to
// "/dev/ttyS9"), then each port of `present` not among them (a USB modem or
// adapter: "/dev/ttyUSB0", "/dev/ttyACM0"), in its order. The lists that show
// it are editable, so any other device path can be typed in.
QStringList serialPortChoices(const QStringList& present);
// The same with the serial ports present on this machine now.
QStringList serialPortChoices();

// The device paths of the serial ports present on this machine, sorted.
QStringList presentSerialPorts();

#endif // PORTLIST_H
