#ifndef APPSTART_H
#define APPSTART_H

// The windowed end of start-up: the refusal of a second instance and the
// main window with its setup wizard, shown or kept in the tray.

#include "core/startup.h"

#include <QString>

#include <functional>
#include <memory>

class MainWindow;
class Wizard;

// Takes the single-instance lock. When another process holds it, shows the
// "Tip" box "The application is running!"; when the lock file cannot be
// opened or locked, a box naming the file and the system's error instead.
InstanceLock takeInstanceLock(const QString& lockFile = lockFileName());

// The exit status of a start that did not get the lock: 0 for a second
// instance, which simply gives way, 1 for a lock file that cannot be used.
int exitStatusWithoutLock(const InstanceLock& lock);

// Whether the desktop has a system tray (QSystemTrayIcon's own answer unless
// a test has put its own check in place; a null check restores the real one).
bool systemTrayAvailable();
void setSystemTrayCheck(std::function<bool()> check);

// Gives the window its background picture, fixes its size to the picture's
// and centres it on the desktop.
void dressMainWindow(MainWindow& window);

// Builds the main window and the wizard, connects them, starts the window
// (threads, tables, toolbar) and shows what the number of command-line
// arguments says: none (argc below 2) shows the window, and on a first start
// the wizard too, storing "firststart" as false at once; any argument keeps
// the window hidden in the tray (no wizard, "firststart" unchanged), except
// on a desktop with no system tray, where a hidden window could never be
// reached and is shown instead. A settings file of db/ that is no regular
// file is named in a box that holds nothing up (settingsFileProblems()).
// Destroys the wizard, then the window.
class StartedWindows
{
public:
    explicit StartedWindows(int argc);
    ~StartedWindows();

    MainWindow& window() const { return *mainWindow; }
    Wizard* wizard() const { return setupWizard; }

private:
    void showWindows(int argc);

    std::unique_ptr<MainWindow> mainWindow;
    Wizard* setupWizard = nullptr;
};

#endif // APPSTART_H
