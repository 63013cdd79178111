#ifndef BATTERYINPUT_H
#define BATTERYINPUT_H

// The checks of what a user types into the battery fields, shared by the
// battery page, its discharge table dialog and the setup wizard.

#include <QString>

#include <optional>

// A whole number of battery blocks or strings from 1 to 99, written without
// a leading zero, a sign, blanks or a line break: "7" and "99" yes; "07",
// "100", " 7", "7\n" no.
bool cellCountAccepted(const QString& text);

// A number from `low` to `high`, rounded to `decimals` places the way the
// page shows it (formatted with that many decimals and read back). A text
// that is not a number counts as 0, "nan" and "inf" fall outside every range.
//   "0.25" in 0.1..1000 with 1 decimal -> 0.3; "0.05" -> none
std::optional<double> roundedInRange(const QString& text, double low, double high, int decimals);

// A discharge-table current: what is not a non-negative finite number
// (an empty field, "abc", "nan", "inf", "-2") is 0, the value the dialog asks
// for where a time has no current.
float tableCurrentFromText(const QString& text);

#endif // BATTERYINPUT_H
