#ifndef MAINWINDOWPROBE_H
#define MAINWINDOWPROBE_H

// The tests' seam into the main window: runs its timers' steps, toolbar and
// tray operations at once and reads what it keeps behind its interface.
// Only tests use it.

#include "ui/flowpanel.h"
#include "ui/linkrestart.h"
#include "ui/maintoolbar.h"
#include "ui/mainwindow.h"
#include "ui/toolbardialogs.h"
#include "ui/viewtabs.h"

class MainWindowProbe
{
public:
    static constexpr int ToolButtonCount = MainWindow::ToolButtonCount;

    // The text tables shared by the whole program.
    static void Info_init() { MainWindow::Info_init(); }
    static void initLogFont() { MainWindow::initLogFont(); }

    // What each timer runs once a second.
    static void mainTimer(MainWindow& w) { w.mainTimer(); }
    static void sDeskAlarm_Parsing(MainWindow& w) { w.sDeskAlarm_Parsing(); }

    static QList<QThread*> workerStartOrder(MainWindow& w) { return w.workerStartOrder(); }
    static QList<QThread*> workerStopOrder(MainWindow& w) { return w.workerStopOrder(); }
    static void stopWorkers(MainWindow& w) { w.stopWorkers(); }

    // The link's choice the window works with.
    static int lastMonitorMode(const MainWindow& w) { return w.linkRestart->choice().mode; }
    static QString lastPort(const MainWindow& w) { return w.linkRestart->choice().port; }
    // The window on the choice of the settings as it stands, the link
    // thread left as the test left it (a test that stopped it shows another
    // port without a restart).
    static void takeLinkChoice(MainWindow& w) { w.linkRestart->startsOn(LinkChoice::inSettings()); }
    static QString communicationText(const MainWindow& w, int state)
    {
        return state >= 0 && state < 5 ? w.comStateText[state] : QString();
    }

    static QString toolButtonText(const MainWindow& w, int index)
    {
        return index >= 0 && index < ToolButtonCount ? w.btnText[index] : QString();
    }
    static QString toolButtonKey(const MainWindow& w, int index)
    {
        return index >= 0 && index < ToolButtonCount ? w.btnKey[index] : QString();
    }
    static RToolButton* toolButton(const MainWindow& w, int index)
    {
        return w.toolbar ? w.toolbar->button(index) : nullptr;
    }

    // The toolbar dialogs and their frame.
    static void on_toolButton_set_clicked(MainWindow& w) { w.on_toolButton_set_clicked(); }
    static void on_toolButton_sechdule_clicked(MainWindow& w) { w.on_toolButton_sechdule_clicked(); }
    static void on_toolButton_log_clicked(MainWindow& w) { w.on_toolButton_log_clicked(); }
    static void on_toolButton_close_clicked(MainWindow& w) { w.on_toolButton_close_clicked(); }
    static void on_toolButton_control_clicked(MainWindow& w) { w.on_toolButton_control_clicked(); }
    static void on_toolButton_about_clicked(MainWindow& w) { w.on_toolButton_about_clicked(); }
    static void forAbout(MainWindow& w) { w.forAbout(); }
    static void prepareToolbarDialog(const MainWindow& w, QDialog& dialog, int index)
    {
        w.toolbarDialogs->prepareToolbarDialog(dialog, index);
    }
    static QString toolbarDialogTitle(int index) { return ToolbarDialogs::toolbarDialogTitle(index); }
    static QString toolbarDialogIcon(int index) { return ToolbarDialogs::toolbarDialogIcon(index); }
    static void settingsAccepted(MainWindow& w) { w.settingsAccepted(); }
    static void handleabout(MainWindow& w) { w.handleabout(); }

    static QSystemTrayIcon* tray(const MainWindow& w) { return w.trayIcon; }
    static QMenu* trayContextMenu(const MainWindow& w) { return w.trayMenu; }
    static void iconActivated(MainWindow& w, QSystemTrayIcon::ActivationReason reason) { w.iconActivated(reason); }

    // The view tabs.
    static void createChildview(MainWindow& w, bool restart) { w.createChildview(restart); }
    static void handleSMS(MainWindow& w, int mode) { w.handleSMS(mode); }
    static QMovie* flowPicture(const MainWindow& w) { return w.viewTabs ? w.viewTabs->flowPanel().movie() : nullptr; }
};

#endif // MAINWINDOWPROBE_H
