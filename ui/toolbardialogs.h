#ifndef TOOLBARDIALOGS_H
#define TOOLBARDIALOGS_H

// The six dialogs behind the main window's toolbar buttons (index 0-5, in
// the toolbar's order): each built on the stack with the window as parent,
// run modally in the frame below and destroyed when it ends. What the
// window does after them is the window's: it is told when the settings
// dialog ended Accepted and when the About box's setup wizard ended.

#include <QCoreApplication>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

class ToolbarDialogs
{
    // Its texts are the main window's, in the catalogues too.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    ToolbarDialogs(QWidget* window, std::function<void()> onSettingsAccepted, std::function<void()> onWizardEnded);

    void openSettings();
    void openSchedule();
    void openLog();
    void openCloseFile();
    void openControl();
    void openAbout();

    // The frame every toolbar dialog gets: the window's background picture,
    // the window's flags less the help and minimise buttons, and the title
    // and icon of toolbar button `index`.
    void prepareToolbarDialog(QDialog& dialog, int index) const;
    static QString toolbarDialogTitle(int index);
    static QString toolbarDialogIcon(int index);

private:
    QWidget* window;
    std::function<void()> onSettingsAccepted;
    std::function<void()> onWizardEnded;
};

#endif // TOOLBARDIALOGS_H
