#include "ui/mainwindow.h"

#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "ui/messagebox.h"
#include "ui/rtoolbutton.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QReadLocker>
#include <QStatusBar>
#include <QTimer>

#include <iterator>

QString strComm;

namespace {
// Seconds the window has been up, one per refresh tick (a tick missed while
// the GUI thread was busy is not made up).
int time_count = 0;

const QString StatusLabelStyle = QStringLiteral("color: rgb(255, 255, 255);font: 11pt;");

// The current value of every cell and the link state; the previous values
// stay behind. The caller holds the live record's read lock.
template <class Live, class Snapshot> int copySnapshot(const Live& live, Snapshot& snap)
{
    snap.comState = live.comState;
    for (size_t i = 0; i < std::size(live.status); ++i)
        snap.status[i].value = live.status[i].value;
    for (size_t i = 0; i < std::size(live.analog); ++i)
        snap.analog[i].value = live.analog[i].value;
    for (size_t i = 0; i < std::size(live.rating); ++i)
        snap.rating[i].value = live.rating[i].value;
    for (size_t i = 0; i < std::size(live.info); ++i)
        snap.info[i].value = live.info[i].value;
    return snap.comState;
}

QString twoDigits(unsigned int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QString get_time_zdp(unsigned int s)
{
    unsigned int days = 0, hours = 0, minutes = 0;
    if (s >= 86400) {
        days = s / 86400;
        s %= 86400;
    }
    if (s >= 3600) {
        hours = s / 3600;
        s %= 3600;
    }
    if (s >= 60) {
        minutes = s / 60;
        s %= 60;
    }
    const QString clock = twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(s);
    if (days > 0)
        return twoDigits(days) + QLatin1Char('-') + clock;
    return clock;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);

    {
        QReadLocker locker(&BatManagelock);
        battFlagSeen = BatManage.Battflag;
    }

    refreshTimer = new QTimer(this);
    refreshTimer->start(1000);
    deskTimer = new QTimer(this);
    deskTimer->start(1000);
    countdownTimer = new QTimer(this);
    countdownTimer->start(1000);

    CreatTrayIcon();

    connect(countdownTimer, &QTimer::timeout, this, &MainWindow::handleBCountdown);
    connect(refreshTimer, &QTimer::timeout, this, &MainWindow::mainTimer);
    connect(deskTimer, &QTimer::timeout, this, &MainWindow::sDeskAlarm_Parsing);
    // The desk timer runs on after the shutdown is queued: the desk alarms
    // then watch whether the OS really went down and try again if not.

    strComm = tr("Communicate State");
}

MainWindow::~MainWindow()
{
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
    for (QThread* worker : workerStartOrder())
        worker->start(QThread::InheritPriority);

    sCreate_Debug_DB();
    Info_init();
    initLogFont();
    initSmsFont();
    initScheFont();
    initBattFont();
    initDescInfo();
    initCommState();
    initLcationInfo();

    setWindowTitle(QStringLiteral("Vantrel-II"));
    setWindowIcon(QIcon(QStringLiteral(":/image/logo.png")));

    createToolBars();
    createStatusBar();

    logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setText(QString());
    logoLabel->setGeometry(18, 2, 60, 60);
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/image/Vantrel.png")));
}

bool MainWindow::sCreate_Debug_DB()
{
    return DebugStore::create();
}

// ------------------------------------------------------------ text tables

void MainWindow::Info_init()
{
    auto analog = [](DisplayItemInfo& row, const QString& caption, const QString& unit) {
        row.signalInfo.caption = caption;
        row.signalInfo.unit = unit;
    };
    auto state = [](DisplayItemInfo& row, const QString& name, const QString& v0 = QString(),
                    const QString& v1 = QString(), const QString& v2 = QString()) {
        row.stateName = name;
        row.valueText[0] = v0;
        row.valueText[1] = v1;
        row.valueText[2] = v2;
    };
    const QString V = QStringLiteral("V"), A = QStringLiteral("A"), Hz = QStringLiteral("Hz"),
                  pct = QStringLiteral("%");

    analog(SAnalogArray[0], tr("Input Voltage"), V);
    analog(SAnalogArray[1], tr("Input Abnormal Voltage"), V);
    analog(SAnalogArray[2], tr("Output Voltage"), V);
    analog(SAnalogArray[3], tr("Load Level"), pct);
    analog(SAnalogArray[4], tr("Input Frequency"), Hz);
    analog(SAnalogArray[5], tr("Battery Voltage"), V);
    analog(SAnalogArray[6], tr("Temperature"), QStringLiteral("C"));
    analog(SAnalogArray[7], tr("Battery Capacity"), pct);
    analog(SAnalogArray[8], tr("SurplusTime"), tr("min"));

    state(SStateArray[0], tr("Beeper Alarm"), tr("Beeper Close"), tr("Beeper Turn On"));
    state(SStateArray[1], tr("Shutdown Active"));
    state(SStateArray[2], tr("Test in Progress"));
    state(SStateArray[3], tr("UPS Type"), tr("Online"), tr("Backup"));
    state(SStateArray[4], tr("UPS Status"), tr("UPS Normal"), tr("UPS Fault"));
    state(SStateArray[5], tr("UPS Operating Mode"), tr("Inverter Mode"), tr("Bypass Mode"), tr("Buck Active"));
    state(SStateArray[6], tr("Battery Low"));
    state(SStateArray[7], tr("Utility Status"), tr("Utility Normal"), tr("Utility Fault"));

    analog(SRateInfoArray[0], tr("Rating Voltage"), V);
    analog(SRateInfoArray[1], tr("Rating Current"), A);
    analog(SRateInfoArray[2], tr("Battery Voltage"), V);
    analog(SRateInfoArray[3], tr("Frequency"), Hz);

    for (DisplayItemInfo* table : {SFactoryInfoArray, TFactoryInfoArray}) {
        analog(table[0], tr("Manufacturer"), QString());
        analog(table[1], tr("UPS Model"), QString());
        analog(table[2], tr("Version"), QString());
    }

    analog(TAnalogArray[0], tr("R Phase Input Voltage"), V);
    analog(TAnalogArray[1], tr("S Phase Input Voltage"), V);
    analog(TAnalogArray[2], tr("T Phase Input Voltage"), V);
    analog(TAnalogArray[3], tr("R Phase Bypass Voltage"), V);
    analog(TAnalogArray[4], tr("S Phase Bypass Voltage"), V);
    analog(TAnalogArray[5], tr("T Phase Bypass Voltage"), V);
    analog(TAnalogArray[6], tr("R Phase Output Voltage"), V);
    analog(TAnalogArray[7], tr("S Phase Output Voltage"), V);
    analog(TAnalogArray[8], tr("T Phase Output Voltage"), V);
    analog(TAnalogArray[9], tr("Loading Of R"), pct);
    analog(TAnalogArray[10], tr("Loading Of S"), pct);
    analog(TAnalogArray[11], tr("Loading Of T"), pct);
    analog(TAnalogArray[12], tr("Battery Voltage"), V);
    analog(TAnalogArray[13], tr("Battery Capacity"), pct);
    analog(TAnalogArray[14], tr("Time Remaining"), tr("min"));
    analog(TAnalogArray[15], tr("Charge Current"), A);
    analog(TAnalogArray[16], tr("Temperature"), tr("C"));
    analog(TAnalogArray[17], tr("Input Frequency"), Hz);
    analog(TAnalogArray[18], tr("Bypass Frequency"), Hz);
    analog(TAnalogArray[19], tr("Output Frequency"), Hz);

    state(TStateArray[0], tr("Rectifier Status"), tr("Run Stop"), tr("Operating"));
    state(TStateArray[1], tr("Battery Charging Status"), tr("Float Charge"), tr("Boost Charge"));
    state(TStateArray[2], tr("System Status"), tr("AC Normal"), tr("Back Up"));
    state(TStateArray[3], tr("UPS Type"), tr("Three in Three out"), tr("Three in One out"));
    state(TStateArray[4], tr("Low Battery"));
    state(TStateArray[5], tr("Low Battery Shutdown"));
    state(TStateArray[6], tr("Rectifier Rotation Error"));
    state(TStateArray[7], tr("Inverter Status"), tr("Run Stop"), tr("Operating"));
    state(TStateArray[8], tr("Static Switch Status"), tr("Bypass Mode"), tr("Inverter Mode"));
    state(TStateArray[9], tr("Bypass AC Status"), tr("Abnormal"), tr("Normal"));
    state(TStateArray[10], tr("Bypass Breaker Status"), tr("Open"), tr("On"));
    state(TStateArray[11], tr("Bypass Frequency Fail"));
    state(TStateArray[12], tr("Short Circuit Shutdown"));
    state(TStateArray[13], tr("Over Temperature Shutdown"));
    state(TStateArray[14], tr("Fail Shutdown"));
    state(TStateArray[15], tr("Over Load Shutdown"));
    state(TStateArray[16], tr("Bypass Breaker on Shutdown"));
    state(TStateArray[17], tr("High DC Shutdown"));
    state(TStateArray[18], tr("EPO"));
    state(TStateArray[19], tr("Utility Status"), tr("Normal"), tr("Fail"));
    state(TStateArray[20], tr("Test in Progress"));
    state(TStateArray[21], tr("Shutdown Active"));
    state(TStateArray[22], tr("UPS Operating Mode"), tr("Inverter Mode"), tr("Bypass Mode"));

    analog(TRateInfoArray[0], tr("Rect. Voltage"), QString());
    analog(TRateInfoArray[1], tr("Rect. Frequency"), Hz);
    analog(TRateInfoArray[2], tr("Bypass Voltage"), QString());
    analog(TRateInfoArray[3], tr("Bypass Frequency"), Hz);
    analog(TRateInfoArray[4], tr("Output Voltage"), QString());
    analog(TRateInfoArray[5], tr("Output Frequency"), Hz);
    analog(TRateInfoArray[6], tr("Battery Voltage"), V);
    analog(TRateInfoArray[7], tr("Power Rating"), QString());
}

void MainWindow::initLogFont()
{
    // The position in the list is the event code that the logs store.
    event_log << tr("Buzzer alarm close") << tr("Buzzer alarm turn on")                                  // 0, 1
              << tr("Shutdown mode inactive") << tr("Shutdown mode active")                              // 2, 3
              << tr("Test in progress disappeared") << tr("Test in progress happen")                     // 4, 5
              << tr("Online UPS") << tr("Backup UPS")                                                    // 6, 7
              << tr("UPS normal") << tr("UPS fault")                                                     // 8, 9
              << tr("UPS inverter mode") << tr("UPS bypass mode")                                        // 10, 11
              << tr("Battery voltage normal") << tr("Battery voltage low")                               // 12, 13
              << tr("Utility supply normal") << tr("Utility supply fault")                               // 14, 15
              << tr(" ") << tr(" ") << tr(" ") << tr(" ")                                                // 16-19
              << tr("Rectifier run stop") << tr("Rectifier operating")                                   // 20, 21
              << tr("Battery float charge") << tr("Battery boost charge")                                // 22, 23
              << tr("Systen AC normal") << tr("System backup up")                                        // 24, 25
              << tr("Three in three out") << tr("Three in one out")                                      // 26, 27
              << tr("Battery normal") << tr("Low battery")                                               // 28, 29
              << tr("Low battery shutdown disappeared") << tr("Low battery shutdown happen")             // 30, 31
              << tr("Rectifier rotation error disappeared") << tr("Rectifier rotation error happen")     // 32, 33
              << tr("Inverter run stop") << tr("Inverter operating")                                     // 34, 35
              << tr("Static switch in bypass mode") << tr("Static switch in inverter mode")              // 36, 37
              << tr("Bypass AC abnormal") << tr("Bypass AC normal")                                      // 38, 39
              << tr("Bypass breaker open") << tr("Bypass breaker on")                                    // 40, 41
              << tr("Bypass frequency normal") << tr("Bypass frequency abnormal")                        // 42, 43
              << tr("Short circuit shutdown disappeared") << tr("Short circuit shutdown happen")         // 44, 45
              << tr("Over temperature shutdown disappeared") << tr("Over temperature shutdown happen")   // 46, 47
              << tr("Fail shutdown disappeared") << tr("Fail shutdown happen")                           // 48, 49
              << tr("Over load shutdown disappeared") << tr("Over load shutdown happen")                 // 50, 51
              << tr("Bypass breaker on shutdown disappeared") << tr("Bypass breaker on shutdown happen") // 52, 53
              << tr("High DC disappeared") << tr("High DC happen")                                       // 54, 55
              << tr("EPO disappeared") << tr("EPO happen")                                               // 56, 57
              << tr("Utility normal") << tr("Utility fail")                                              // 58, 59
              << tr("Test in progress disappeared") << tr("Test in progress happen")                     // 60, 61
              << tr("Shutdown inactive") << tr("Shutdown active")                                        // 62, 63
              << tr("Battery test command") << tr("Buzzer close command")                                // 64, 65
              << tr("Cancel test command") << tr("Cancel shutdown command")                              // 66, 67
              << tr("UPS shutdown command") << tr("UPS standby command")                                 // 68, 69
              << tr("Schedule start UPS command") << tr("Schedule shutdown UPS command")                 // 70, 71
              << tr("Schedule test command") << tr("UPS connected")                                      // 72, 73
              << tr("UPS unconnected") << tr("This is test SMS!")                                        // 74, 75
              << tr("This is test Email") << tr("Shutdown OS")                                           // 76, 77
              << tr("Open Failed");                                                                      // 78
}

void MainWindow::initSmsFont()
{
    sms_state << tr("Communication port closed") << tr("COM open failed, modem is disconnected")
              << tr("Modem connection failed") << tr("Modem successful connection");
}

void MainWindow::initScheFont()
{
    sche_event << tr("Start up UPS") << tr("Shutdown OS and UPS") << tr("UPS self-test until battery voltage low")
               << tr("UPS self-test for 10 seconds") << tr("UPS self-test for") << tr("Minutes");
    sche_freq << tr("Once") << tr("Every Day") << tr("Every Week") << tr("Every Month");
}

void MainWindow::initBattFont()
{
    batt_info << tr("Number of cells") << tr("Group of cells") << tr("Number of Single Cells")
              << tr("Date of Battery Installation") << tr("Battery Rated Capacity(Ah)") << tr("UPS Power(KVA)")
              << tr("Cell Hight Voltage(V)") << tr("Cell Low Terminate Voltage(V)")
              << tr("Single Battery End of Discharge Voltage(V)") << tr("Single Battery Full Charge Voltage(V)");
}

void MainWindow::initDescInfo()
{
    const char* const keys[ToolButtonCount] = {"set", "schedule", "log", "close", "control", "about"};
    const QString texts[ToolButtonCount] = {tr("Settings"),   tr("Schedule"), tr("Log File"),
                                            tr("Close File"), tr("Control"),  tr("About")};
    for (int i = 0; i < ToolButtonCount; ++i) {
        btnKey[i] = QLatin1String(keys[i]);
        btnText[i] = texts[i];
    }
    comStateText[0] = tr("<font color=red>No Communication</font>");
    comStateText[1] = tr("<font color=yellow>Connecting</font>");
    comStateText[2] = tr("Successful Communication");
    comStateText[3] = tr("<font color=red>Communication Failure</font>");
    comStateText[4] = tr("<font color=red>Open Failed</font>");
    TimeInfo[0] = tr("Battery Discharge Time");
    TimeInfo[1] = tr("Shutdown OS Countdown");
    TimeInfo[2] = tr("Battery Remaining Time");
}

void MainWindow::initLcationInfo()
{
    btnX = 210;
    btnY = -7;
    btnWidth = 64;
    btnHeight = 64;
    btnStep = 80;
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
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
        portName = Com_Set.ComName;
    }
    lastComMode = comMode;
    lastComPort = portName;
    if (!QDir(path.dbDir).exists())
        makeOwnerOnlyDir(path.dbDir);
}

QString MainWindow::communicationText(int state) const
{
    return state >= 0 && state < 5 ? comStateText[state] : QString();
}

QString MainWindow::toolButtonText(int index) const
{
    return index >= 0 && index < ToolButtonCount ? btnText[index] : QString();
}

QString MainWindow::toolButtonKey(int index) const
{
    return index >= 0 && index < ToolButtonCount ? btnKey[index] : QString();
}

RToolButton* MainWindow::toolButton(int index) const
{
    return index >= 0 && index < ToolButtonCount ? toolButtons[index] : nullptr;
}

// ------------------------------------------------------- toolbar and status

void MainWindow::createToolBars()
{
    for (int j = 0; j < ToolButtonCount; ++j) {
        RToolButton* button = new RToolButton(this);
        button->setObjectName(QStringLiteral("toolButton_%1").arg(btnKey[j]));
        button->index = j;
        button->resize(btnWidth, btnHeight);
        button->move(btnX + j * btnStep, btnY);
        // Pressed face at start; the pointer's first pass sets the others.
        setButtonIcon(btnKey[j], button, ButtonPressed);
        button->installEventFilter(this);
        button->setStyleSheet(QStringLiteral("background:transparent;border:0px;"));
        connect(button, &QToolButton::clicked, this, &MainWindow::onBtnClick);
        toolButtons[j] = button;

        QLabel* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("toolCaption_%1").arg(btnKey[j]));
        caption->setText(btnText[j]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("font: bold 11pt;"));
        caption->resize(labelWidth, labelHeight);
        caption->move(labelX + j * labelStep, labelY);
        toolCaptions[j] = caption;
    }
    installEventFilter(this);
}

void MainWindow::createStatusBar()
{
    spacerLabel = new QLabel(this);
    spacerLabel->setObjectName(QStringLiteral("spacerLabel"));
    spacerLabel->setMinimumSize(5, 0);

    runTimeLabel = new QLabel(this);
    runTimeLabel->setObjectName(QStringLiteral("runTimeLabel"));
    runTimeLabel->setText(tr("Run Time:") + get_time_zdp(time_count));
    runTimeLabel->setAlignment(Qt::AlignCenter);
    runTimeLabel->setMinimumSize(runTimeLabel->sizeHint());
    runTimeLabel->setStyleSheet(StatusLabelStyle);

    commLabel = new QLabel(this);
    commLabel->setObjectName(QStringLiteral("commLabel"));
    commLabel->setAlignment(Qt::AlignCenter);
    commLabel->setMinimumSize(commLabel->sizeHint());
    commLabel->setStyleSheet(StatusLabelStyle);

    portLabel = new QLabel(this);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    portLabel->setAlignment(Qt::AlignCenter);
    portLabel->setMinimumSize(commLabel->sizeHint());
    portLabel->setStyleSheet(StatusLabelStyle);

    smsLabel = new QLabel(this);
    smsLabel->setObjectName(QStringLiteral("smsLabel"));
    smsLabel->setAlignment(Qt::AlignCenter);
    smsLabel->setMinimumSize(commLabel->sizeHint());
    smsLabel->setStyleSheet(StatusLabelStyle);

    switch (comMode) {
    case ModeSinglePhaseSerial:
    case ModeThreePhaseSerial:
        portLabel->setText(tr("Port:COM"));
        break;
    case ModeSinglePhaseHid:
    case ModeThreePhaseHid:
        portLabel->setText(tr("Port:USB"));
        break;
    case ModeSinglePhaseString:
        portLabel->setText(tr("Port:") + QStringLiteral("Mega(USB)"));
        break;
    default:
        break;
    }

    int state = -1;
    if (isSinglePhaseMode(comMode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        state = SinglePhUPS.comState;
    } else if (isThreePhaseMode(comMode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        state = ThreePhUPS.comState;
    }
    if (state >= 0 && state < 5)
        commLabel->setText(strComm + QStringLiteral(":") + comStateText[state]);

    QStatusBar* bar = statusBar();
    bar->setStyleSheet(QStringLiteral("QStatusBar::item{border:0px}"));
    bar->addPermanentWidget(runTimeLabel);
    bar->addWidget(spacerLabel);
    bar->addWidget(portLabel);
    bar->addWidget(spacerLabel);
    bar->addWidget(commLabel);
    bar->addWidget(smsLabel);
    bar->setSizeGripEnabled(false);
}

void MainWindow::setButtonIcon(const QString& key, RToolButton* button, EButtonMouseState state)
{
    const QPixmap picture(QStringLiteral(":/image/%1/%2.png").arg(key).arg(int(state) + 1));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    for (int j = 0; j < ToolButtonCount; ++j) {
        RToolButton* button = toolButtons[j];
        if (!button || watched != button)
            continue;
        switch (event->type()) {
        case QEvent::Enter:
            setButtonIcon(btnKey[j], button, ButtonHover);
            break;
        case QEvent::Leave:
            setButtonIcon(btnKey[j], button, ButtonNormal);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                setButtonIcon(btnKey[j], button, ButtonPressed);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                setButtonIcon(btnKey[j], button, ButtonHover);
            break;
        default:
            break;
        }
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onBtnClick()
{
    // The dialogs behind the six buttons come with their own subsystems.
}

// -------------------------------------------------------------- the timers

void MainWindow::mainTimer()
{
    QString port;
    {
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
    }
    switch (comMode) {
    case ModeSinglePhaseSerial:
    case ModeThreePhaseSerial:
        portLabel->setText(tr("Port:") + port);
        break;
    case ModeSinglePhaseHid:
    case ModeThreePhaseHid:
        portLabel->setText(tr("Port:") + QStringLiteral("USB"));
        break;
    case ModeSinglePhaseString:
        portLabel->setText(tr("Port:") + QStringLiteral("Mega(USB)"));
        break;
    default:
        break;
    }

    ++time_count;
    runTimeLabel->setText(tr("Run time:") + get_time_zdp(unsigned(time_count)));

    int state = -1;
    if (isSinglePhaseMode(comMode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        state = copySnapshot(SinglePhUPS, UI_SinglePhTemp);
    } else if (isThreePhaseMode(comMode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        state = copySnapshot(ThreePhUPS, UI_ThreePhTemp);
    }

    if (state != -1) {
        if (state >= 0 && state < 5)
            commLabel->setText(strComm + QStringLiteral(": ") + comStateText[state]);
        // Setting the same icon again would rebuild the tray entry every
        // second; only a change of picture is passed on.
        const QString icon =
            state == ComOk ? QStringLiteral(":/image/Vantrel.png") : QStringLiteral(":/image/Vantrel_alarm.png");
        if (icon != trayIconFile) {
            trayIconFile = icon;
            trayIcon->setIcon(QIcon(icon));
        }
    }

    bool smsOn = false;
    int modemState = 0;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
        modemState = sms.modemState;
    }
    if (!smsOn) {
        smsLabel->setText(QString());
    } else {
        const QString modemText[4] = {tr("Serial port close"), tr("Serial port open failure"),
                                      tr("Modem connection failure"), tr("Modem connection is successful")};
        if (modemState >= 0 && modemState < 4)
            smsLabel->setText(tr("SMS:") + modemText[modemState]);
    }
}

void MainWindow::handleBCountdown()
{
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
    }
    bool count = false;
    if (isSinglePhaseMode(comMode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        if (SinglePhUPS.comState == ComOk) {
            const int test = SinglePhUPS.status[2].value;
            const int type = SinglePhUPS.status[3].value;
            const int bypass = SinglePhUPS.status[5].value;
            const int utilityFail = SinglePhUPS.status[7].value;
            count = (type == 0 && bypass == 0 && (utilityFail == 1 || test == 1)) ||
                    (type == 0 && bypass != 0 && test == 1) || (type == 1 && (utilityFail == 1 || test == 1));
        }
    } else if (isThreePhaseMode(comMode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        if (ThreePhUPS.comState == ComOk)
            count = ThreePhUPS.status[2].value == 1 || ThreePhUPS.status[20].value == 1;
    }
    if (count)
        ++batteryCountdown;
    // From 24 hours on this is no time of day and the views show nothing.
    DeskAlarm.dischargeTime = QTime(batteryCountdown / 3600, (batteryCountdown % 3600) / 60, batteryCountdown % 60);
}

void MainWindow::sDeskAlarm_Parsing()
{
    deskAlarms.sDeskAlarm_Parsing(comMode);
}

void MainWindow::ShowMessageClicked()
{
    deskAlarms.ShowMessageClicked();
}

// ------------------------------------------------------ settings followers

void MainWindow::followCommunicationSettings()
{
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
        portName = Com_Set.ComName;
    }
    // The link thread follows a new mode or port by itself on its next
    // tick; the window notes them for the views it sets up.
    if (comMode != lastComMode)
        lastComMode = comMode;
    if (portName != lastComPort)
        lastComPort = portName;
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
    // The About dialog comes with the settings subsystem.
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
    trayTip = QStringLiteral("Vantrel-II");
    trayIcon->setToolTip(trayTip);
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
    connect(quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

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
    if ((reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) && isHidden())
        showNormal();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Exit"));
    box.setText(tr("Do you want to exit ") + QStringLiteral("Vantrel-II") + QStringLiteral("?"));
    box.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
    box.addButton(tr("No"), QMessageBox::RejectRole);
    box.setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint);
    MessageBox::exec(box);
    if (box.clickedButton() != yes) {
        event->ignore();
        return;
    }
    DeskAlarmLogic::deletePopup();
    event->accept();
}
