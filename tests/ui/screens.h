#ifndef SCREENS_H
#define SCREENS_H

// Every window, view, page and dialog of the program, each opened the way a
// user opens it: the main window dressed by start-up on each tab of both UPS
// families, the toolbar dialogs through the toolbar's own operations (the
// settings pages inside the settings dialog), the dialogs behind the pages'
// buttons by a click on those buttons, the wizard of a first start, the alarm
// pop-up, the message boxes, the tray's menu and Qt's own file choosers and
// print dialog as the program opens them. The layout check and the
// screenshots of docs/ both go through this list, so both judge what a user
// sees.
//
// Everything runs over example data in a temporary application directory:
// SMS and e-mail alarms on, battery management on, a weekly and a dated
// schedule, a morning of logs with a mains failure, a live UPS on mains, and
// a home folder with a few folders and files, where the choosers open.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace Screens {

// The languages a user can run the program in, by start-up's codes.
QStringList languages(); // "en", "zh", "tw", "ja"

// A port name as long as udev's names by id get (65 characters).
inline QString longPort()
{
    return QStringLiteral("/dev/serial/by-id/usb-Example_Power_UPS_Serial_A1B2C3D-if00-port0");
}

// Called with the window as the user sees it (shown, laid out, polished) and
// the name of what it shows; when it returns the window is closed again.
using Visit = std::function<void(QWidget* window, const QString& form)>;

class Session;

struct Screen
{
    QString name;  // "settings-shutdown"
    QString title; // the window's title in English, for the screenshots
    std::function<void(Session& session, const Visit& visit)> open;
};

// Every screen, in the order of the README.
const QList<Screen>& all();
const Screen* find(const QString& name);

// The application in one language over the example data: translators and
// the style sheet installed as start-up installs them, the text tables
// filled, the main windows of both families built on first use.
class Session
{
public:
    // `port` is the UPS's serial port in the main window's status bar: the
    // screenshots show a short one, the layout check a long one (longPort);
    // the dialogs show the short one.
    explicit Session(const QString& language, const QString& port = QStringLiteral("/dev/ttyUSB0"));
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    QString language() const;
    // The port the main window's status bar shows.
    QString statusPort() const;
    // The main window of the family, shown, its link thread stopped and its
    // live record filled from the example UPS.
    QWidget* mainWindow(bool threePhase);

    // Runs `trigger`, which opens a modal window and returns once it is
    // closed; `visit` gets that window while it is up. False when no window
    // came up.
    static bool whenModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& visit);
    // Lets posted events, layouts and timers of zero delay run.
    static void settle();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace Screens

#endif // SCREENS_H
