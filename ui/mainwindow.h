#ifndef MAINWINDOW_H
#define MAINWINDOW_H

// The one top-level window: it holds the toolbar, the status bar, the view
// tabs, the live refresh, the link's choice and the battery-discharge
// counter (classes of their own, which it feeds), the tray icon and the exit
// question; owner of the four worker threads, which it starts in
// initMainInfo() and stops when it is destroyed; three one-second timers
// on the GUI thread, each running only while it has work: the live refresh
// while the window is shown, the desk alarms while an alarm or a countdown
// is on or desk events wait (a desk event queued wakes them), the
// battery-discharge counter's while the UPS runs on battery or in a test.
// Hidden in the tray with a healthy UPS, the GUI thread sleeps.

#include "comm/serial.h"
#include "core/StructOrClassDefine.h"
#include "log/data_thread.h"
#include "notify/email.h"
#include "notify/sms_thread.h"
#include "ui/deskalarm.h"
#include "ui/maintoolbar.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QSystemTrayIcon>

#include <atomic>
#include <memory>

class DischargeCounter;
class LinkRestart;
class LiveRefresh;
class MainStatusBar;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class ToolbarDialogs;
class ViewTabs;
namespace Ui {
class MainWindow;
}

// "Communicate State", translated once the main window exists.
extern QString strComm;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Fills the text tables, starts the worker threads, then creates the
    // trace store and builds the toolbar and the status bar.
    void initMainInfo();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // The setup wizard ended: a changed monitor mode or port restarts the link.
    void handlewizard();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void mainTimer();
    // The link started or stopped communicating: a hidden window follows it
    // in the tray.
    void linkStateChanged();
    void onBtnClick();
    void sDeskAlarm_Parsing();
    void ShowMessageClicked();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // The tray's Exit: the window's own exit question, and the end of the
    // run only on Yes.
    void exitFromTray();
    void forAbout();
    void handleabout();

private:
    friend class MainWindowProbe;

    static constexpr int ToolButtonCount = MainToolbar::ButtonCount;

    // The text tables shared by the whole program (globals).
    static void Info_init();
    static void initLogFont();
    static void initSmsFont();
    static void initScheFont();
    static void initBattFont();
    // The window's own texts and layout numbers.
    void initDescInfo();
    void initLcationInfo();
    void initCommState();
    static bool sCreate_Debug_DB();

    void createToolBars();
    void createStatusBar();
    // The view tabs end where the status bar begins (one or two rows high),
    // never lower than their own rectangle.
    void fitTabsAboveStatusBar();
    void CreatTrayIcon();
    void CreatTrayMenu();

    // Worker threads in the order they start and in the order they stop.
    QList<QThread*> workerStartOrder();
    QList<QThread*> workerStopOrder();
    // Stops every worker that runs (the modem thread's stop flag first);
    // the destructor does it too.
    void stopWorkers();

    // The six toolbar dialogs (button index 0-5), in the toolbar dialogs'
    // frame. Plain members rather than slots: onBtnClick() dispatches to
    // them, nothing connects by name.
    void on_toolButton_set_clicked();
    void on_toolButton_sechdule_clicked();
    void on_toolButton_log_clicked();
    void on_toolButton_close_clicked();
    void on_toolButton_control_clicked();
    void on_toolButton_about_clicked();

    // What the window does after the settings dialog ended Accepted: a
    // changed monitor mode or port restarts the link, a changed battery
    // management rebuilds the battery rows, the SMS tab follows SMS alarms.
    void settingsAccepted();

    // The view tabs of both UPS families and the flow picture on each data
    // view; only the family of the monitor mode is shown.
    void createTabWidget();
    // rateviewshow(restart), then realviewshow().
    void createChildview(bool restart);
    // Port text, tray icon, the move of the link to the settings' choice
    // when `restart` is set (the link thread stopped, the new mode's record
    // back to connecting, the thread started again) and the first frame of
    // the initial flow picture.
    void rateviewshow(bool restart);
    // The views back to their no-data look, the family's tabs shown.
    void realviewshow();
    // The "SMS" tab of the family of `mode` follows SMS alarms.
    void handleSMS(int mode);
    // Every view of the shown family and the flow picture from the snapshot.
    void refreshRealView();

    // A changed monitor mode, then a changed port, of the settings each
    // moves the link to them.
    void followCommunicationSettings();
    // Sets the tray picture only when it changes.
    void setTrayIconFile(const QString& icon);
    void followFlowVisibility();
    // With the link thread stopped for another UPS: nothing the old one
    // reported stays in the discharge time or on screen.
    void forgetOldUps();
    // A desk event was queued: a step now, unless the desk steps run anyway.
    void deskEventQueued();
    // The monitor mode the window works with, the link's.
    int monitorMode() const;

    std::unique_ptr<Ui::MainWindow> ui;
    data_thread dataThread;
    serial serialThread;
    sms_thread smsThread;
    email emailThread;
    // The desk alarms and the shutdown countdowns, stepped by deskTimer.
    DeskAlarmLogic deskAlarms;

    QTimer* refreshTimer = nullptr;
    QTimer* deskTimer = nullptr;
    DischargeCounter* dischargeCounter = nullptr;

    std::unique_ptr<ViewTabs> viewTabs;
    std::unique_ptr<ToolbarDialogs> toolbarDialogs;
    std::unique_ptr<LinkRestart> linkRestart;
    std::unique_ptr<LiveRefresh> liveRefresh;

    int tabRect[4] = {0, 0, 0, 0};
    std::unique_ptr<MainStatusBar> statusFields;

    QString comStateText[5];
    QString btnKey[ToolButtonCount];
    QString btnText[ToolButtonCount];
    int btnX = 0, btnY = 0, btnWidth = 0, btnHeight = 0;
    int labelX = 0, labelY = 0, labelWidth = 0, labelHeight = 0, labelStep = 0;
    MainToolbar* toolbar = nullptr;
    QLabel* logoLabel = nullptr;

    QMenu* trayMenu = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    QAction* quitAction = nullptr;
    QAction* minimizeAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* restoreAction = nullptr;

    bool battFlagSeen = false;
    QString trayIconFile;
    // A desk wake is posted and has not run yet.
    std::atomic_bool deskWakePosted{false};
};

#endif // MAINWINDOW_H
