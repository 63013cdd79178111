#ifndef AUTOSTART_H
#define AUTOSTART_H

// Starting the program at the desktop login, the way desktops on Linux do
// it: an entry in the user's autostart folder,
// $XDG_CONFIG_HOME/autostart/Vantrel-II.desktop (~/.config/autostart/ when
// XDG_CONFIG_HOME is unset), which the session starts at login:
//
//   [Desktop Entry]
//   Type=Application
//   Version=1.5
//   Name=Vantrel-II
//   Exec="/home/ann/UPS tools/Vantrel-II" --tray
//   Terminal=false
//
// --tray is there only when the program is to start hidden in the tray
// (any argument does that).

#include <QString>

namespace Autostart {

// The argument that starts the program hidden in the tray.
QString trayArgument();

// The user's autostart folder and the program's entry in it.
QString folder();
QString entryFile();

// One argument of an Exec line, quoted when it needs to be and escaped
// twice, for the quoting and for the string value the key holds:
// /usr/bin/x stays as it is, "/opt/UPS tools/x" gets quotes, a literal
// backslash inside quotes becomes four, and % becomes %%.
QString execArgument(const QString& argument);
// The whole entry for `executable` (an absolute path).
QString entryText(const QString& executable, bool inTray);

// Writes the entry when `enabled`, removes it otherwise (a missing entry is
// no fault). False when that failed, with the file and why.
bool apply(bool enabled, bool inTray, const QString& executable, QString* file = nullptr, QString* error = nullptr);

} // namespace Autostart

#endif // AUTOSTART_H
