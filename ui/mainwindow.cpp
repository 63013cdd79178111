#include "ui/mainwindow.h"

#include "core/api.h"
#include "core/curverecord.h"
#include "core/debugstore.h"
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/guisnapshot.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"
#include "core/texttables.h"
#include "notify/widgets/notifynotices.h"
#include "ui/dischargecounter.h"
#include "ui/exitquestion.h"
#include "ui/flowpanel.h"
#include "ui/linkrestart.h"
#include "ui/liverefresh.h"
#include "ui/mainstatusbar.h"
#include "ui/maintoolbar.h"
#include "ui/rtoolbutton.h"
#include "ui/toolbardialogs.h"
#include "ui/viewtabs.h"
#include "ui/windowtexts.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QReadLocker>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

QString strComm;

namespace {
const QString TrayNormal = QStringLiteral(":/image/Vantrel.png");
const QString TrayAlarm = QStringLiteral(":/image/Vantrel_alarm.png");

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);

    {
        QReadLocker locker(&BatManagelock);
        battFlagSeen = BatManage.Battflag;
    }

    // The refresh runs while the window is shown (showEvent); the battery
    // counter's while the UPS is on battery. The desk timer takes one step at
    // start, which sets the tray icon for the link state, and then runs while
    // the desk alarms have work; it runs on after the shutdown is queued: the
    // desk alarms then watch whether the OS really went down and try again.
    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    refreshTimer->setInterval(1000);
    deskTimer = new QTimer(this);
    deskTimer->setObjectName(QStringLiteral("deskTimer"));
    deskTimer->start(1000);
    dischargeCounter = new DischargeCounter(this);
    // While the window is off the screen only a change of the link state
    // wakes it, for the tray icon.
    liveRefresh = std::make_unique<LiveRefresh>(
        [this](bool communicating) { setTrayIconFile(communicating ? TrayNormal : TrayAlarm); });

    CreatTrayIcon();
    linkRestart = std::make_unique<LinkRestart>(serialThread, deskAlarms);
    toolbarDialogs = std::make_unique<ToolbarDialogs>(
        this, [this] { settingsAccepted(); }, [this] { handleabout(); });

    connect(refreshTimer, &QTimer::timeout, this, &MainWindow::mainTimer);
    connect(deskTimer, &QTimer::timeout, this, &MainWindow::sDeskAlarm_Parsing);
    // Every producer of the desk queue wakes the window; several events
    // queued before it ran make one wake.
    setQueueWaker(EventQueue::Desk, [this] {
        if (!deskWakePosted.exchange(true))
            QMetaObject::invokeMethod(this, &MainWindow::deskEventQueued, Qt::QueuedConnection);
    });
    CurveRecord::setWaker(
        [this] { QMetaObject::invokeMethod(this, &MainWindow::linkStateChanged, Qt::QueuedConnection); });

    // The answers to test sends and the notice of a mail held back for its
    // login come from the worker threads; they are shown from here on.
    NotifyNotices::install();

    strComm = tr("Communicate State");
}

MainWindow::~MainWindow()
{
    setQueueWaker(EventQueue::Desk, nullptr);
    CurveRecord::setWaker(nullptr);
    stopWorkers();
    DebugStore::remove();
    DeskAlarmLogic::deletePopup();
}

QList<QThread*> MainWindow::workerStartOrder()
{
    return {&dataThread, &serialThread, &emailThread, &smsThread};
}

QList<QThread*> MainWindow::workerStopOrder()
{
    return {&dataThread, &serialThread, &smsThread, &emailThread};
}

void MainWindow::stopWorkers()
{
    for (QThread* worker : workerStopOrder()) {
        if (worker == &smsThread)
            smsThread.stop();
        worker->exit(0);
        worker->wait();
    }
}

void MainWindow::initMainInfo()
{
    // The workers read these tables without a lock: they are filled before
    // the first worker starts.
    Info_init();
    initLogFont();
    initSmsFont();
    initScheFont();
    initBattFont();
    initDescInfo();
    for (QThread* worker : workerStartOrder())
        worker->start(QThread::InheritPriority);

    sCreate_Debug_DB();
    initCommState();
    initLcationInfo();

    setWindowTitle(QStringLiteral("Vantrel-II"));
    setWindowIcon(QIcon(QStringLiteral(":/image/logo.png")));

    createToolBars();
    createStatusBar();
    createTabWidget();
    liveRefresh->attach(statusFields.get(), viewTabs.get());
    createChildview(false);

    logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setText(QString());
    logoLabel->setGeometry(18, 2, 60, 60);
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/image/Vantrel.png")));
}

bool MainWindow::sCreate_Debug_DB()
{
    if (!DebugStore::create())
        return false;
    // What start-up had to undo in db/, for the trace: the store did not
    // exist when it happened.
    SettingsFiles::traceRecoveryNotes();
    return true;
}

// ------------------------------------------------------------ text tables

void MainWindow::Info_init()
{
    TextTables::fillDisplayTables();
}

void MainWindow::initLogFont()
{
    // The position in the list is the event code that the logs store.
    DisplayTexts::appendTranslated(event_log, DisplayTexts::Events);
}

void MainWindow::initSmsFont()
{
    DisplayTexts::appendTranslated(sms_state, DisplayTexts::SmsStates);
}

void MainWindow::initScheFont()
{
    DisplayTexts::appendTranslated(sche_event, DisplayTexts::ScheduleTasks);
    DisplayTexts::appendTranslated(sche_freq, DisplayTexts::ScheduleFrequencies);
}

void MainWindow::initBattFont()
{
    DisplayTexts::appendTranslated(batt_info, DisplayTexts::BatteryCaptions);
}

void MainWindow::initDescInfo()
{
    WindowTexts::fill(btnKey, btnText, comStateText);
}

void MainWindow::initLcationInfo()
{
    btnX = 210;
    btnY = -7;
    btnWidth = 64;
    btnHeight = 64;
    labelX = 195;
    labelY = 49;
    labelWidth = 100;
    labelHeight = 20;
    labelStep = 80;
    tabRect[0] = 8;
    tabRect[1] = 68;
    tabRect[2] = 688;
    tabRect[3] = 425;
}

void MainWindow::initCommState()
{
    linkRestart->startsOn(LinkChoice::inSettings());
    if (!QDir(path.dbDir).exists())
        makeOwnerOnlyDir(path.dbDir);
}

// ------------------------------------------------------- toolbar and status

void MainWindow::createToolBars()
{
    toolbar = new MainToolbar(this, btnKey, btnText,
                              {btnX, btnY, btnWidth, btnHeight, labelX, labelY, labelWidth, labelHeight, labelStep});
    for (int j = 0; j < ToolButtonCount; ++j)
        connect(toolbar->button(j), &QToolButton::clicked, this, &MainWindow::onBtnClick);
    installEventFilter(this);
}

void MainWindow::createStatusBar()
{
    statusFields = std::make_unique<MainStatusBar>(statusBar(), this, strComm, comStateText, liveRefresh->runSeconds());
    const int mode = monitorMode();
    statusFields->showPortKind(mode);
    // From the snapshot, as every view: no view reads a live record.
    const int state = GuiSnapshot::take(mode);
    const unsigned missing = isSinglePhaseMode(mode)  ? UI_SinglePhTemp.missingReplies
                             : isThreePhaseMode(mode) ? UI_ThreePhTemp.missingReplies
                                                      : 0u;
    statusFields->showFirstState(state, missing);
    statusBar()->installEventFilter(this);
}

void MainWindow::fitTabsAboveStatusBar()
{
    QStatusBar* bar = statusBar();
    if (viewTabs && bar->isVisible())
        viewTabs->fitAbove(bar->y());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == statusBar() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        fitTabsAboveStatusBar();
        if (event->type() == QEvent::Resize)
            statusFields->fitPortLabel();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onBtnClick()
{
    // By the button's index, in the toolbar's order.
    static void (MainWindow::*const open[ToolButtonCount])() = {
        &MainWindow::on_toolButton_set_clicked,     &MainWindow::on_toolButton_sechdule_clicked,
        &MainWindow::on_toolButton_log_clicked,     &MainWindow::on_toolButton_close_clicked,
        &MainWindow::on_toolButton_control_clicked, &MainWindow::on_toolButton_about_clicked};
    const auto* button = dynamic_cast<RToolButton*>(sender());
    if (button && button->index >= 0 && button->index < ToolButtonCount)
        (this->*open[button->index])();
}

// ------------------------------------------------------- toolbar dialogs

void MainWindow::on_toolButton_set_clicked()
{
    toolbarDialogs->openSettings();
}

void MainWindow::on_toolButton_sechdule_clicked()
{
    toolbarDialogs->openSchedule();
}

void MainWindow::on_toolButton_log_clicked()
{
    toolbarDialogs->openLog();
}

void MainWindow::on_toolButton_close_clicked()
{
    toolbarDialogs->openCloseFile();
}

void MainWindow::on_toolButton_control_clicked()
{
    toolbarDialogs->openControl();
}

void MainWindow::on_toolButton_about_clicked()
{
    toolbarDialogs->openAbout();
}

void MainWindow::settingsAccepted()
{
    // No live refresh between the new settings and the views set up for them.
    const bool refreshing = refreshTimer->isActive();
    refreshTimer->stop();
    followCommunicationSettings();
    {
        QReadLocker locker(&BatManagelock);
        if (BatManage.Battflag != battFlagSeen) {
            battFlagSeen = BatManage.Battflag;
            viewTabs->showBatteryRows(battFlagSeen);
        }
    }
    handleSMS(monitorMode());
    // A hidden window does not refresh (showEvent starts it again).
    if (refreshing || isVisible())
        refreshTimer->start(1000);
}

// -------------------------------------------------------------- the timers

void MainWindow::mainTimer()
{
    liveRefresh->tick(linkRestart->choice());
}

int MainWindow::monitorMode() const
{
    return linkRestart->choice().mode;
}

void MainWindow::linkStateChanged()
{
    // A shown window follows the link at its next refresh.
    if (!refreshTimer->isActive())
        liveRefresh->takeSnapshot(monitorMode());
}

void MainWindow::setTrayIconFile(const QString& icon)
{
    // Setting the same icon again would rebuild the tray entry; only a
    // change of picture is passed on.
    if (icon == trayIconFile)
        return;
    trayIconFile = icon;
    trayIcon->setIcon(QIcon(icon));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (refreshTimer->isActive())
        return;
    liveRefresh->windowShown(linkRestart->choice());
    followFlowVisibility();
    refreshTimer->start();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    followFlowVisibility();
    // A minimised window is still shown; only a window that left the screen
    // stops refreshing.
    if (isVisible() || !refreshTimer->isActive())
        return;
    refreshTimer->stop();
    liveRefresh->windowHidden();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followFlowVisibility();
}

void MainWindow::sDeskAlarm_Parsing()
{
    const int comMode = monitorMode();
    // The snapshot of now: while the window is hidden no refresh takes one,
    // and a step woken by an event must see the link state that came with it.
    liveRefresh->takeSnapshot(comMode);
    deskAlarms.sDeskAlarm_Parsing(comMode);
    // The pop-up has just shown the step's countdown; the Data View shows the
    // same figure now, not at its own refresh up to a second later, when the
    // pop-up has moved on by one.
    if (viewTabs)
        viewTabs->showShutdownCountdown(comMode);
    dischargeCounter->follow(comMode);
    bool queued;
    {
        QReadLocker locker(&AlarmDeskShowlock);
        queued = !AlarmInfoDeskShowQueue.isEmpty();
    }
    if (queued || deskAlarms.needsSteps()) {
        if (!deskTimer->isActive())
            deskTimer->start();
    } else {
        deskTimer->stop();
    }
}

void MainWindow::deskEventQueued()
{
    deskWakePosted = false;
    // While the steps run, the next one drains the queue within a second, as
    // it always did; an extra step would count a second twice.
    if (deskTimer->isActive())
        return;
    deskAlarms.resumeSteps();
    sDeskAlarm_Parsing();
}

void MainWindow::ShowMessageClicked()
{
    deskAlarms.ShowMessageClicked();
}

// ------------------------------------------------------ settings followers

void MainWindow::followCommunicationSettings()
{
    const LinkChoice settings = LinkChoice::inSettings();
    const LinkChoice link = linkRestart->choice();
    // Each change restarts the link on the new settings: a change of both
    // restarts it twice.
    if (settings.mode != link.mode)
        createChildview(true);
    if (settings.port != link.port)
        createChildview(true);
}

void MainWindow::handlewizard()
{
    followCommunicationSettings();
}

void MainWindow::handleabout()
{
    followCommunicationSettings();
}

void MainWindow::forAbout()
{
    on_toolButton_about_clicked();
}

// -------------------------------------------------------------------- tray

void MainWindow::CreatTrayIcon()
{
    trayIcon = new QSystemTrayIcon(this);
    CreatTrayMenu();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayIconFile = QStringLiteral(":/image/Vantrel.png");
    trayIcon->setIcon(QIcon(trayIconFile));
    trayIcon->setToolTip(QStringLiteral("Vantrel-II"));
    trayIcon->setContextMenu(trayMenu);
    trayIcon->setVisible(true);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::iconActivated);
}

void MainWindow::CreatTrayMenu()
{
    minimizeAction = new QAction(tr("Minimize(&N)"), this);
    minimizeAction->setIcon(QIcon(QStringLiteral(":/image/gtk-remove.png")));
    connect(minimizeAction, &QAction::triggered, this, &QWidget::hide);

    aboutAction = new QAction(tr("About(&A)"), this);
    aboutAction->setIcon(QIcon(QStringLiteral(":/image/gtk-about.png")));
    connect(aboutAction, &QAction::triggered, this, &MainWindow::forAbout);

    restoreAction = new QAction(tr("Resume(&R)"), this);
    restoreAction->setIcon(QIcon(QStringLiteral(":/image/gtk-fullscreen.png")));
    connect(restoreAction, &QAction::triggered, this, &QWidget::showNormal);

    quitAction = new QAction(tr("Exit(&Q)"), this);
    quitAction->setIcon(QIcon(QStringLiteral(":/image/stop.png")));
    connect(quitAction, &QAction::triggered, this, &MainWindow::exitFromTray);

    trayMenu = new QMenu(this);
    trayMenu->addAction(restoreAction);
    trayMenu->addAction(minimizeAction);
    trayMenu->addSeparator();
    trayMenu->addAction(aboutAction);
    trayMenu->addSeparator();
    trayMenu->addAction(quitAction);
}

void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A window minimised by its title bar's button is not hidden, and is to
    // come back all the same; a window on screen stays as it is.
    if ((reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) &&
        (isHidden() || isMinimized())) {
        showNormal();
        raise();
        activateWindow();
    }
}

void MainWindow::exitFromTray()
{
    // Not QCoreApplication::quit() straight away: it closes every top-level
    // window in turn, the tray icon's own window among them, before this
    // window's question can refuse; after a No the icon was gone for the rest
    // of the run. Closing this window asks the question first, and only a
    // Yes goes on to quit, which then finds nothing left to keep.
    if (!close())
        return;
    // A window hidden in the tray closes without being the last one shown,
    // so nothing else ends the run.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!ExitQuestion::ask(windowFlags())) {
        event->ignore();
        return;
    }
    DeskAlarmLogic::deletePopup();
    event->accept();
}

// --------------------------------------------------------------- view tabs

void MainWindow::createTabWidget()
{
    bool smsOn = false;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
    }
    viewTabs = std::make_unique<ViewTabs>(this, QRect(tabRect[0], tabRect[1], tabRect[2], tabRect[3]), smsOn);
}

void MainWindow::createChildview(bool restart)
{
    rateviewshow(restart);
    realviewshow();
}

void MainWindow::rateviewshow(bool restart)
{
    // A restart moves the link to the choice of the settings.
    const LinkChoice link = restart ? LinkChoice::inSettings() : linkRestart->choice();
    statusFields->showPort(link.mode, link.port);
    // Through the cache the refresh uses, which would otherwise keep the
    // alarm picture as the one shown and never put it back.
    setTrayIconFile(TrayNormal);

    if (restart) {
        linkRestart->moveTo(link, [this] {
            forgetOldUps();
            statusFields->showConnecting();
        });
    }

    viewTabs->showFirstPicture(link.mode);
}

void MainWindow::forgetOldUps()
{
    dischargeCounter->forget();
    // The screen at once, not at the next refresh: the snapshots, the views'
    // no-data look (realviewshow follows) and the flow picture.
    GuiSnapshot::takeBoth();
    viewTabs->forgetUps();
    refreshRealView();
}

void MainWindow::realviewshow()
{
    viewTabs->showFamily(monitorMode());
}

void MainWindow::handleSMS(int mode)
{
    if (!isSinglePhaseMode(mode) && !isThreePhaseMode(mode))
        return;
    bool smsOn = false;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
    }
    // The status label belongs to the single-phase family's page.
    if (isSinglePhaseMode(mode))
        statusFields->setSmsEnabled(smsOn);
    viewTabs->followSms(mode, smsOn);
}

// ------------------------------------------------------------ live refresh

void MainWindow::followFlowVisibility()
{
    if (viewTabs)
        viewTabs->flowPanel().followVisibility();
}

void MainWindow::refreshRealView()
{
    liveRefresh->refreshViews(monitorMode());
}
