#ifndef APPSTART_H
#define APPSTART_H

// The windowed end of start-up: the refusal of a second instance and the
// main window with its setup wizard, shown or kept in the tray.

#include "core/startup.h"

#include <QString>

#include <memory>

class MainWindow;
class Wizard;

// Takes the single-instance lock; when another process holds it (or the file
// cannot be opened) shows the "Tip" box "The application is running!" and
// returns false.
bool takeInstanceLock(const QString& lockFile = lockFileName());

// Gives the window its background picture, fixes its size to the picture's
// and centres it on the desktop.
void dressMainWindow(MainWindow& window);

// Builds the main window and the wizard, connects them, starts the window
// (threads, tables, toolbar) and shows what the number of command-line
// arguments says: none (argc below 2) shows the window, and on a first start
// the wizard too, storing "firststart" as false at once; any argument keeps
// the window hidden in the tray. Destroys the wizard, then the window.
class StartedWindows
{
public:
    explicit StartedWindows(int argc);
    ~StartedWindows();

    MainWindow& window() const { return *mainWindow; }
    Wizard* wizard() const { return setupWizard; }

private:
    std::unique_ptr<MainWindow> mainWindow;
    Wizard* setupWizard = nullptr;
};

#endif // APPSTART_H
