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

// "None" is the stored name of no port, kept in the settings in that form;
// a list shows it in the user's language. shownPortName gives the text a
// list shows for a stored name, storedPortName the stored name of a text
// shown or typed (any other text is a device path and stays as it is).
QString shownPortName(const QString& stored);
QString storedPortName(const QString& shown);

// The device paths of the serial ports present on this machine, sorted.
QStringList presentSerialPorts();

#endif // PORTLIST_H
