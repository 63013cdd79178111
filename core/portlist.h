#ifndef PORTLIST_H
#define PORTLIST_H

// The serial ports the setup wizard and the public-parameters page offer.

#include <QString>
#include <QStringList>

// The prefix of the offered serial device names (the SMS page offers the
// same devices).
extern QString name;

// "None", then the prefix followed by one digit, 0 to 9 ("/dev/ttyS0" to
// "/dev/ttyS9"). The lists that show it are editable, so any other device
// path can be typed in.
QStringList serialPortChoices();

#endif // PORTLIST_H
