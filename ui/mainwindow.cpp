#include "ui/mainwindow.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/curverecord.h"
#include "core/debugstore.h"
#include "core/displaytexts.h"
#include "core/flowpicture.h"
#include "core/globalvar.h"
#include "core/readings.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"
#include "log/widgets/dasdialog.h"
#include "notify/widgets/smsdialog.h"
#include "power/widgets/closedialog.h"
#include "power/widgets/controldialog.h"
#include "power/widgets/nextsheduledialog.h"
#include "settings/aboutdialog.h"
#include "settings/paramsetdlg.h"
#include "ui/flowmovie.h"
#include "ui/messagebox.h"
#include "ui/notifynotices.h"
#include "ui/rateform.h"
#include "ui/rdsingleform.h"
#include "ui/rdthreeform.h"
#include "ui/rtoolbutton.h"
#include "ui/rtsinglegraphform.h"
#include "ui/rtstateform.h"
#include "ui/rtthreegraphform.h"
#include "ui/threerateform.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QReadLocker>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QWriteLocker>

#include <iterator>
#include <limits>

QString strComm;

namespace {
// Seconds the window has been up, one per refresh tick (a tick missed while
// the GUI thread was busy is not made up); the time spent hidden, when no
// refresh ticks, is added when the window shows again.
int time_count = 0;

const QString StatusLabelStyle = QStringLiteral("color: rgb(255, 255, 255);font: 11pt;");

// The current value of every cell and the link state; the previous values
// stay behind. The caller holds the live record's read lock.
template <class Live, class Snapshot> int copySnapshot(const Live& live, Snapshot& snap)
{
    snap.comState = live.comState;
    snap.missingReplies = live.missingReplies;
    for (size_t i = 0; i < std::size(live.status); ++i)
        snap.status[i].value = live.status[i].value;
    for (size_t i = 0; i < std::size(live.analog); ++i) {
        snap.analog[i].value = live.analog[i].value;
        snap.analog[i].available = live.analog[i].available;
    }
    for (size_t i = 0; i < std::size(live.rating); ++i)
        snap.rating[i] = live.rating[i];
    for (size_t i = 0; i < std::size(live.info); ++i)
        snap.info[i].value = live.info[i].value;
    return snap.comState;
}

// The flow pictures and the blocks laid over them.
const QString& SingleInitGif = FlowPicture::SingleInit;
const QString& ThreeInitGif = FlowPicture::ThreeInit;
const QString TrayNormal = QStringLiteral(":/image/Vantrel.png");
const QString TrayAlarm = QStringLiteral(":/image/Vantrel_alarm.png");

QString blockStyle(const QString& picture)
{
    return QStringLiteral("border-image: url(:/image/%1.png)").arg(picture);
}

QString blockStyle(const char* picture)
{
    return blockStyle(QLatin1String(picture));
}

// A style sheet or a text set again re-polishes or re-lays out the label
// every second; only a change is passed on.
void setStyleOnChange(QLabel* label, const QString& style)
{
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}

void setTextOnChange(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void setGeometryOnChange(QLabel* label, const QRect& rect)
{
    if (label->geometry() != rect)
        label->setGeometry(rect);
}

QString cellCaption(const QString& caption, int number)
{
    return caption + QStringLiteral(": ") + QStringLiteral("<span style=\"color:#006699;\">") +
           QString::number(number) + QStringLiteral("</span></color>");
}

// The run time changes every second. A label whose size may change with its
// text makes the status bar lay all its fields out anew each time, the
// texts measured and shaped again; so its size is fixed to what the text
// needs with every digit at its widest, and set again only when the text
// other than its digits changes (a day more, another caption) or its font.
void setRunTimeText(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return;
    QString pattern = text;
    for (QChar& c : pattern) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    const QString sizedFor = pattern + QLatin1Char('|') + label->font().toString();
    if (label->minimumSize() != label->maximumSize() || label->property("sizedFor").toString() != sizedFor) {
        const QFontMetrics metrics(label->font());
        QChar widest = QLatin1Char('0');
        for (char d = '1'; d <= '9'; ++d) {
            if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widest))
                widest = QLatin1Char(d);
        }
        label->setText(QString(pattern).replace(QLatin1Char('0'), widest));
        label->setFixedSize(label->sizeHint());
        label->setProperty("sizedFor", sizedFor);
    }
    label->setText(text);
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

    // The refresh runs while the window is shown (showEvent); the battery
    // counter while the UPS is on battery. The desk timer takes one step at
    // start, which sets the tray icon for the link state, and then runs while
    // the desk alarms have work; it runs on after the shutdown is queued: the
    // desk alarms then watch whether the OS really went down and try again.
    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    refreshTimer->setInterval(1000);
    deskTimer = new QTimer(this);
    deskTimer->setObjectName(QStringLiteral("deskTimer"));
    deskTimer->start(1000);
    countdownTimer = new QTimer(this);
    countdownTimer->setObjectName(QStringLiteral("countdownTimer"));
    countdownTimer->setInterval(1000);
    // While the window is off the screen nothing here wakes for the curves:
    // the link keeps a sample of each tick, and the window draws the points
    // it missed when it comes back (drawHiddenCurves). Only a change of the
    // link state wakes it, for the tray icon.
    hiddenSinceMs = AppClock::monotonicMs();

    CreatTrayIcon();

    connect(countdownTimer, &QTimer::timeout, this, &MainWindow::handleBCountdown);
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
    delete flowMovie;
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
    for (const QString& note : SettingsFiles::takeRecoveryNotes())
        DebugStore::write(DebugStore::Table::Uart, true, note);
    return true;
}

// ------------------------------------------------------------ text tables

void MainWindow::Info_init()
{
    using namespace DisplayTexts;
    auto readings = [](DisplayItemInfo* table, const auto& rows) {
        for (const ReadingRow& row : rows) {
            table[row.slot].signalInfo.caption = readingCaption(row);
            table[row.slot].signalInfo.unit = readingUnit(row);
        }
    };
    auto captions = [](DisplayItemInfo* table, const auto& rows) {
        int i = 0;
        for (const CaptionRow& row : rows) {
            table[i].signalInfo.caption = translate(row.caption);
            table[i].signalInfo.unit = row.unit ? QString::fromLatin1(row.unit) : QString();
            ++i;
        }
    };
    auto states = [](DisplayItemInfo* table, const auto& rows) {
        int i = 0;
        for (const StateRow& row : rows) {
            table[i].stateName = translate(row.name);
            for (int v = 0; v < 3; ++v)
                table[i].valueText[v] = translate(row.values[v]);
            ++i;
        }
    };
    readings(SAnalogArray, SinglePhaseReadings);
    states(SStateArray, SinglePhaseStates);
    captions(SRateInfoArray, SinglePhaseRatings);
    captions(SFactoryInfoArray, Identity);
    readings(TAnalogArray, ThreePhaseReadings);
    states(TStateArray, ThreePhaseStates);
    captions(TRateInfoArray, ThreePhaseRatings);
    captions(TFactoryInfoArray, Identity);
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
    for (int i = 0; i < 3; ++i)
        TimeInfo[i] = DisplayTexts::translate(DisplayTexts::TimeCaptions[i]);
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
    linkMode = comMode;
    linkPort = portName;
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
    // A caption takes the room its text needs in its font, at least one step
    // of the toolbar; a longer one (a language with longer words) widens its
    // slot and the strip grows leftwards from its right end, past the logo
    // only when it must. The button stays centred over its caption.
    const QString captionStyle = QStringLiteral("font: bold 11pt;");
    int slotWidth[ToolButtonCount];
    int total = 0;
    for (int j = 0; j < ToolButtonCount; ++j) {
        QLabel probe;
        probe.setStyleSheet(captionStyle);
        probe.setText(btnText[j]);
        probe.ensurePolished();
        slotWidth[j] = qMax(labelStep, probe.sizeHint().width() + CaptionGap);
        total += slotWidth[j];
    }
    const int first = labelX + (labelWidth - labelStep) / 2;
    const int stripEnd = first + ToolButtonCount * labelStep;
    int x = qMax(ToolbarLeftEdge, qMin(first, stripEnd - total));
    for (int j = 0; j < ToolButtonCount; ++j) {
        RToolButton* button = new RToolButton(this);
        button->setObjectName(QStringLiteral("toolButton_%1").arg(btnKey[j]));
        button->index = j;
        button->resize(btnWidth, btnHeight);
        button->move(x + (slotWidth[j] - labelStep) / 2 + (btnX - first), btnY);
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
        caption->setStyleSheet(captionStyle);
        caption->setGeometry(x, labelY, slotWidth[j], labelHeight);
        toolCaptions[j] = caption;
        x += slotWidth[j];
    }
    installEventFilter(this);
}

void MainWindow::createStatusBar()
{
    // One row: port, link state, run time at the right. With SMS alarms on
    // the modem's state joins them, or takes a second row where the four
    // texts do not fit the window's width in one; the bar then grows upwards and the view tabs end
    // where it begins (fitTabsAboveStatusBar). The bar paints the dark band
    // of the window's picture itself, so that its white texts stay readable
    // at either height.
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("statusFields"));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(StatusFieldGap);
    grid->setVerticalSpacing(0);

    spacerLabel = new QLabel(fields);
    spacerLabel->setObjectName(QStringLiteral("spacerLabel"));
    spacerLabel->setMinimumSize(5, 0);

    runTimeLabel = new QLabel(fields);
    runTimeLabel->setObjectName(QStringLiteral("runTimeLabel"));
    runTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    runTimeLabel->setStyleSheet(StatusLabelStyle);
    runTimeLabel->ensurePolished();
    setRunTimeText(runTimeLabel, tr("Run Time:") + get_time_zdp(time_count));

    commLabel = new QLabel(fields);
    commLabel->setObjectName(QStringLiteral("commLabel"));
    commLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    commLabel->setStyleSheet(StatusLabelStyle);

    portLabel = new QLabel(fields);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    portLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    portLabel->setStyleSheet(StatusLabelStyle);
    portLabel->ensurePolished();
    commLabel->ensurePolished();

    smsLabel = new QLabel(fields);
    smsLabel->setObjectName(QStringLiteral("smsLabel"));
    smsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    smsLabel->setStyleSheet(StatusLabelStyle);
    smsLabel->hide();

    grid->addWidget(spacerLabel, 0, 0);
    grid->addWidget(portLabel, 0, 1);
    grid->addWidget(commLabel, 0, 2);
    grid->setColumnStretch(4, 1);
    grid->addWidget(runTimeLabel, 0, 5);
    grid->addWidget(smsLabel, 1, 1, 1, 5);
    statusGrid = grid;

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
    bar->setStyleSheet(QStringLiteral("QStatusBar{background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 rgb(42,94,148), stop:1 rgb(23,61,100));}"
                                      "QStatusBar::item{border:0px}"));
    bar->addWidget(fields, 1);
    bar->setSizeGripEnabled(false);
    bar->installEventFilter(this);
}

void MainWindow::arrangeStatusFields()
{
    // The modem's state stands in the first row where all four texts fit
    // the bar's width (the shorter Chinese and Japanese ones), else below.
    int need = spacerLabel->minimumWidth() + 4 * StatusFieldGap + StatusBarMargins;
    for (QLabel* field : {portLabel, commLabel, smsLabel, runTimeLabel})
        need += field->sizeHint().width();
    const bool oneRow = need <= statusBar()->width();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    statusGrid->getItemPosition(statusGrid->indexOf(smsLabel), &row, &column, &rowSpan, &columnSpan);
    if ((row == 0) == oneRow)
        return;
    statusGrid->removeWidget(smsLabel);
    if (oneRow)
        statusGrid->addWidget(smsLabel, 0, 3);
    else
        statusGrid->addWidget(smsLabel, 1, 1, 1, 5);
}

void MainWindow::fitTabsAboveStatusBar()
{
    QStatusBar* bar = statusBar();
    if (!singleTabs || !bar->isVisible())
        return;
    const int bottom = qMin(tabRect[1] + tabRect[3], bar->y());
    const QRect rect(tabRect[0], tabRect[1], tabRect[2], bottom - tabRect[1]);
    for (QTabWidget* tabs : {singleTabs, threeTabs}) {
        if (tabs->geometry() != rect)
            tabs->setGeometry(rect);
    }
}

void MainWindow::setButtonIcon(const QString& key, RToolButton* button, EButtonMouseState state)
{
    const QPixmap picture(QStringLiteral(":/image/%1/%2.png").arg(key).arg(int(state) + 1));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == statusBar() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        fitTabsAboveStatusBar();
        if (event->type() == QEvent::Resize)
            fitPortLabel();
    }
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
    const auto* button = dynamic_cast<RToolButton*>(sender());
    if (!button)
        return;
    switch (button->index) {
    case 0:
        on_toolButton_set_clicked();
        break;
    case 1:
        on_toolButton_sechdule_clicked();
        break;
    case 2:
        on_toolButton_log_clicked();
        break;
    case 3:
        on_toolButton_close_clicked();
        break;
    case 4:
        on_toolButton_control_clicked();
        break;
    case 5:
        on_toolButton_about_clicked();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------- toolbar dialogs

QString MainWindow::toolbarDialogTitle(int index)
{
    switch (index) {
    case 0:
        return tr("Settings");
    case 1:
        return tr("Schedule management");
    case 2:
        return tr("Log File");
    case 3:
        return tr("Close File");
    case 4:
        return tr("UPS Control");
    case 5:
        return tr("About");
    default:
        return QString();
    }
}

QString MainWindow::toolbarDialogIcon(int index)
{
    static const char* const keys[ToolButtonCount] = {"set", "schedule", "log", "close", "control", "about"};
    if (index < 0 || index >= ToolButtonCount)
        return QString();
    return QStringLiteral(":/image/%1/1.png").arg(QLatin1String(keys[index]));
}

void MainWindow::prepareToolbarDialog(QDialog& dialog, int index) const
{
    QPalette palette = dialog.palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
    dialog.setPalette(palette);
    dialog.setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint);
    dialog.setWindowTitle(toolbarDialogTitle(index));
    dialog.setWindowIcon(QIcon(toolbarDialogIcon(index)));
}

// Each operation builds its dialog on the stack in prepareToolbarDialog()'s
// frame and runs it; an operation whose dialog does not exist yet does
// nothing.
void MainWindow::on_toolButton_set_clicked()
{
    ParamSetDlg dialog(this);
    prepareToolbarDialog(dialog, 0);
    if (dialog.exec() == QDialog::Accepted)
        settingsAccepted();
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
            singleDataView->reInitOtherView(battFlagSeen);
        }
    }
    handleSMS(comMode);
    // A hidden window does not refresh (showEvent starts it again).
    if (refreshing || isVisible())
        refreshTimer->start(1000);
}

void MainWindow::on_toolButton_sechdule_clicked()
{
    NextSheduleDialog dialog(this);
    prepareToolbarDialog(dialog, 1);
    dialog.exec();
}

void MainWindow::on_toolButton_log_clicked()
{
    DASDialog dialog(this);
    prepareToolbarDialog(dialog, 2);
    dialog.exec();
}

void MainWindow::on_toolButton_close_clicked()
{
    CloseDialog dialog(this);
    prepareToolbarDialog(dialog, 3);
    dialog.exec();
}

void MainWindow::on_toolButton_control_clicked()
{
    ControlDialog dialog(this);
    prepareToolbarDialog(dialog, 4);
    dialog.exec();
}

void MainWindow::on_toolButton_about_clicked()
{
    AboutDialog dialog(this);
    prepareToolbarDialog(dialog, 5);
    connect(&dialog, &AboutDialog::about, this, &MainWindow::handleabout);
    dialog.exec();
}

// -------------------------------------------------------------- the timers

void MainWindow::mainTimer()
{
    ++time_count;
    refreshStatus();
    refreshRealView();
}

void MainWindow::linkStateChanged()
{
    // A shown window follows the link at its next refresh.
    if (!refreshTimer->isActive())
        takeSnapshot();
}

void MainWindow::drawHiddenCurves(qint64 hiddenMs, qint64 shownMs, int seconds)
{
    if (!singleTabs || seconds <= 0)
        return;
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
    }
    const int phase = isSinglePhaseMode(comMode) ? 1 : isThreePhaseMode(comMode) ? 2 : 0;
    if (phase == 0)
        return;
    // A point a second, each from the sample in force then, as the refresh
    // would have drawn it. Points beyond what the widest curve reaches back
    // would only be cut off again.
    const int first = qMax(1, seconds - 2 * CurveRecord::Capacity + 1);
    auto momentOf = [&](int k) { return qMin(hiddenMs + qint64(k) * 1000, shownMs); };
    const QVector<CurveRecord::Sample> samples = CurveRecord::since(momentOf(first));
    // The sample's readings go into the snapshot the views draw from.
    auto draw = [](auto* view, auto& snapshot, const int* slotTable, int count, const CurveRecord::Sample* sample) {
        if (!sample) {
            view->clearCurves();
            return;
        }
        for (int i = 0; i < count; ++i)
            snapshot.analog[slotTable[i]].value = sample->values[i];
        view->addCurvePoints();
    };
    int j = 0;
    for (int k = first; k <= seconds; ++k) {
        const qint64 at = momentOf(k);
        while (j + 1 < samples.size() && samples.at(j + 1).atMs <= at)
            ++j;
        const CurveRecord::Sample* sample = j < samples.size() ? &samples.at(j) : nullptr;
        if (sample && (sample->atMs > at || sample->phase != phase || !sample->communicating))
            sample = nullptr;
        if (phase == 1)
            draw(singleCurveView, UI_SinglePhTemp, CurveRecord::SinglePhaseSlots, CurveRecord::SinglePhaseSlotCount,
                 sample);
        else
            draw(threeCurveView, UI_ThreePhTemp, CurveRecord::ThreePhaseSlots, CurveRecord::ThreePhaseSlotCount,
                 sample);
    }
    // The snapshot of now again, for whatever reads it next.
    takeSnapshot();
}

int MainWindow::takeSnapshot()
{
    int state = -1;
    if (isSinglePhaseMode(comMode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        state = copySnapshot(SinglePhUPS, UI_SinglePhTemp);
    } else if (isThreePhaseMode(comMode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        state = copySnapshot(ThreePhUPS, UI_ThreePhTemp);
    }
    if (state != -1) {
        // Setting the same icon again would rebuild the tray entry; only a
        // change of picture is passed on.
        setTrayIconFile(state == ComOk ? TrayNormal : TrayAlarm);
    }
    return state;
}

void MainWindow::setTrayIconFile(const QString& icon)
{
    if (icon == trayIconFile)
        return;
    trayIconFile = icon;
    trayIcon->setIcon(QIcon(icon));
}

void MainWindow::showPortLabel(const QString& port)
{
    switch (comMode) {
    case ModeSinglePhaseSerial:
    case ModeThreePhaseSerial:
        portShown = port;
        break;
    case ModeSinglePhaseHid:
    case ModeThreePhaseHid:
        portShown = QStringLiteral("USB");
        break;
    case ModeSinglePhaseString:
        portShown = QStringLiteral("Mega(USB)");
        break;
    default:
        return;
    }
    fitPortLabel();
}

void MainWindow::fitPortLabel()
{
    if (portShown.isNull())
        return;
    const QString prefix = tr("Port:");
    // The other fields and the gaps the grid leaves between them, as it lays
    // them out now: the modem's state in the second row spans the columns
    // between, which then take a gap each.
    const int used = StatusBarMargins + statusGrid->minimumSize().width() - portLabel->minimumSizeHint().width();
    const QFontMetrics metrics(portLabel->font());
    // The bar spans the window, also before it is first laid out.
    const int room = width() - used - metrics.horizontalAdvance(prefix);
    QString name = portShown;
    if (metrics.horizontalAdvance(name) > room)
        name = metrics.elidedText(portShown, Qt::ElideMiddle, qMax(0, room));
    portLabel->setText(prefix + name);
    portLabel->setToolTip(name == portShown ? QString() : portShown);
}

void MainWindow::refreshStatus()
{
    QString port;
    {
        // The mode too: the battery counter that used to bring a changed
        // mode in every second runs only on battery now.
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
        comMode = Com_Set.DeviceComMode;
    }
    showPortLabel(port);

    setRunTimeText(runTimeLabel, tr("Run time:") + get_time_zdp(unsigned(time_count)));

    const int state = takeSnapshot();
    if (state >= 0 && state < 5) {
        // While the link is up, which replies the UPS leaves unanswered.
        const unsigned missing = state != ComOk               ? 0u
                                 : isSinglePhaseMode(comMode) ? UI_SinglePhTemp.missingReplies
                                 : isThreePhaseMode(comMode)  ? UI_ThreePhTemp.missingReplies
                                                              : 0u;
        commLabel->setText(strComm + QStringLiteral(": ") + comStateText[state] +
                           DisplayTexts::missingRepliesText(missing));
    }
    // The link state's text may have grown or shrunk.
    fitPortLabel();

    bool smsOn = false;
    int modemState = 0;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
        modemState = sms.modemState;
    }
    // The second row of the status bar is there only for SMS alarms.
    smsLabel->setVisible(smsOn);
    if (!smsOn) {
        smsLabel->setText(QString());
    } else {
        const QString modemText[4] = {tr("Serial port close"), tr("Serial port open failure"),
                                      tr("Modem connection failure"), tr("Modem connection is successful")};
        if (modemState >= 0 && modemState < 4)
            smsLabel->setText(tr("SMS:") + modemText[modemState]);
        arrangeStatusFields();
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (refreshTimer->isActive())
        return;
    // The run time goes on while the window is hidden, and so do the curves.
    const qint64 shownMs = AppClock::monotonicMs();
    const qint64 hidden = qMax<qint64>(0, shownMs - hiddenSinceMs) + hiddenCarryMs;
    const int seconds = int(qMin<qint64>(hidden / 1000, std::numeric_limits<int>::max() - time_count));
    time_count += seconds;
    hiddenCarryMs = hidden % 1000;
    drawHiddenCurves(hiddenSinceMs, shownMs, seconds);
    // What the status bar and the views show is hours old; the first tick
    // is a second away.
    if (portLabel)
        refreshStatus();
    refreshRealView();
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
    hiddenSinceMs = AppClock::monotonicMs();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followFlowVisibility();
}

bool MainWindow::dischargeCounts()
{
    if (isSinglePhaseMode(comMode)) {
        QReadLocker locker(&SinglePhUPS.lock);
        return SinglePhUPS.comState == ComOk && onBattery(SinglePhUPS.status);
    }
    if (isThreePhaseMode(comMode)) {
        QReadLocker locker(&ThreePhUPS.lock);
        return ThreePhUPS.comState == ComOk && onBattery(ThreePhUPS.status);
    }
    return false;
}

void MainWindow::followDischargeCounter()
{
    // The link state and the status values that start a count all come with
    // a desk event, so each desk step looks whether the counter is to run.
    if (!countdownTimer->isActive() && dischargeCounts())
        countdownTimer->start();
}

void MainWindow::handleBCountdown()
{
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
    }
    const bool count = dischargeCounts();
    if (count)
        ++batteryCountdown;
    else
        countdownTimer->stop(); // until a desk event starts it again
    // From 24 hours on this is no time of day and the views show nothing.
    DeskAlarm.dischargeTime = QTime(batteryCountdown / 3600, (batteryCountdown % 3600) / 60, batteryCountdown % 60);
}

void MainWindow::sDeskAlarm_Parsing()
{
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
    }
    // The snapshot of now: while the window is hidden no refresh takes one,
    // and a step woken by an event must see the link state that came with it.
    takeSnapshot();
    deskAlarms.sDeskAlarm_Parsing(comMode);
    followDischargeCounter();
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
    {
        QReadLocker locker(&Com_Set.lock);
        comMode = Com_Set.DeviceComMode;
        portName = Com_Set.ComName;
    }
    // Each change restarts the link on the new settings: a change of both
    // restarts it twice.
    if (comMode != lastComMode) {
        lastComMode = comMode;
        createChildview(true);
    }
    if (portName != lastComPort) {
        lastComPort = portName;
        createChildview(true);
    }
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
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Exit"));
    // One sentence with the name in it: Japanese puts the name first.
    box.setText(tr("Do you want to exit %1?").arg(QStringLiteral("Vantrel-II")));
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

// --------------------------------------------------------------- view tabs

namespace {
QString tabStyle()
{
    return QStringLiteral("QTabBar::tab {font:11pt ;width:100px;height:23px;") +
           QStringLiteral("color:#ffffff;border: 2px solid rgb(68,66,64);") +
           QStringLiteral("border-image: url(:/image/tab.png);}QTabBar::tab:!selected {") +
           QStringLiteral("border-image: url(:/image/tab.png);}QTabBar::tab:hover {") +
           QStringLiteral("color:#000000;}QTabBar::tab:selected {color:#000000;") +
           QStringLiteral("border-image: url(:/image/tab-sel.png); }");
}

QLabel* flowLabel(QWidget* parent, const char* name, const QRect& rect)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    return label;
}

QLabel* blockLabel(QWidget* parent, const char* name, const QRect& rect, const char* picture)
{
    QLabel* label = flowLabel(parent, name, rect);
    label->setText(QString());
    label->setStyleSheet(blockStyle(picture));
    return label;
}

QLabel* cellLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    QLabel* label = flowLabel(parent, name, rect);
    label->setText(text);
    label->setProperty("main", true);
    label->hide();
    return label;
}

// The first frame stands still.
void showFirstFrame(QMovie* movie)
{
    movie->start();
    movie->stop();
}

const QRect SingleBatteryOnline(239, 110, 60, 70);
const QRect SingleBatteryBackup(242, 90, 60, 70);
} // namespace

void MainWindow::createTabWidget()
{
    QPalette white;
    white.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, 255)));
    const QRect rect(tabRect[0], tabRect[1], tabRect[2], tabRect[3]);
    bool smsOn = false;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
    }
    auto prepare = [&](QWidget* view, const char* name) {
        view->setObjectName(QLatin1String(name));
        view->setPalette(white);
        view->setAutoFillBackground(true);
    };

    singleDataView = new RDSingleForm(this);
    prepare(singleDataView, "singleDataView");
    singleCurveView = new RTSingleGraphForm(this);
    prepare(singleCurveView, "singleCurveView");
    singleRateView = new RateForm(this);
    prepare(singleRateView, "singleRateView");

    singleTabs = new QTabWidget(this);
    singleTabs->setObjectName(QStringLiteral("singleTabs"));
    singleTabs->setStyleSheet(tabStyle());
    singleTabs->setGeometry(rect);
    singleTabs->addTab(singleDataView, tr("Data View"));
    singleTabs->addTab(singleCurveView, tr("Curve View"));
    singleTabs->addTab(singleRateView, tr("Rate View"));
    if (smsOn) {
        singleSmsPage = new SMSDialog(this);
        singleSmsPage->setObjectName(QStringLiteral("singleSmsPage"));
        singleTabs->addTab(singleSmsPage, tr("SMS"));
    }

    singleFlowLabel = flowLabel(singleDataView, "singleFlowLabel", QRect(150, 10, 350, 137));
    flowMovie = new QMovie(SingleInitGif);
    FlowMovie::show(singleFlowLabel, flowMovie);
    showFirstFrame(flowMovie);
    const QString cellCount = batt_info.value(0);
    const QString cellGroup = batt_info.value(1);
    singleCellCountLabel = cellLabel(singleDataView, "singleCellCountLabel", QRect(310, 160, 180, 20), cellCount);
    singleCellGroupLabel = cellLabel(singleDataView, "singleCellGroupLabel", QRect(310, 135, 180, 20), cellGroup);
    singleBatteryLabel = blockLabel(singleDataView, "singleBatteryLabel", SingleBatteryOnline, "batt/gray");
    singleBatteryLabel->show();

    threeDataView = new RDThreeForm(this);
    prepare(threeDataView, "threeDataView");
    threeCurveView = new RTThreeGraphForm(this);
    prepare(threeCurveView, "threeCurveView");
    threeStateView = new RTStateForm(this);
    prepare(threeStateView, "threeStateView");
    threeRateView = new ThreeRateForm(this);
    prepare(threeRateView, "threeRateView");

    threeFlowLabel = flowLabel(threeDataView, "threeFlowLabel", QRect(160, 70, 350, 137));
    FlowMovie::show(threeFlowLabel, flowMovie);
    showFirstFrame(flowMovie);
    bypassLabel = blockLabel(threeDataView, "bypassLabel", QRect(293, 68, 80, 42), "by/gray");
    rectifierLabel = blockLabel(threeDataView, "rectifierLabel", QRect(240, 117, 80, 42), "rec/gray");
    inverterLabel = blockLabel(threeDataView, "inverterLabel", QRect(354, 117, 80, 42), "inv/gray");
    threeBatteryLabel = blockLabel(threeDataView, "threeBatteryLabel", QRect(249, 170, 60, 70), "batt/gray");
    threeBatteryLabel->show();
    threeCellCountLabel = cellLabel(threeDataView, "threeCellCountLabel", QRect(320, 220, 180, 20), cellCount);
    threeCellGroupLabel = cellLabel(threeDataView, "threeCellGroupLabel", QRect(320, 195, 180, 20), cellGroup);

    threeTabs = new QTabWidget(this);
    threeTabs->setObjectName(QStringLiteral("threeTabs"));
    threeTabs->setStyleSheet(tabStyle());
    threeTabs->addTab(threeDataView, tr("Data View"));
    threeTabs->addTab(threeCurveView, tr("Curve View"));
    threeTabs->addTab(threeStateView, tr("State View"));
    threeTabs->addTab(threeRateView, tr("Rate View"));
    threeTabs->setGeometry(rect);
    if (smsOn) {
        threeSmsPage = new SMSDialog(this);
        threeSmsPage->setObjectName(QStringLiteral("threeSmsPage"));
        threeTabs->addTab(threeSmsPage, tr("SMS"));
    }
    connect(singleTabs, &QTabWidget::currentChanged, this, &MainWindow::followFlowVisibility);
    connect(threeTabs, &QTabWidget::currentChanged, this, &MainWindow::followFlowVisibility);
}

void MainWindow::createChildview(bool restart)
{
    rateviewshow(restart);
    realviewshow();
}

void MainWindow::rateviewshow(bool restart)
{
    QString port;
    {
        QReadLocker locker(&Com_Set.lock);
        port = Com_Set.ComName;
    }
    showPortLabel(port);
    // Through the cache the refresh uses, which would otherwise keep the
    // alarm picture as the one shown and never put it back.
    setTrayIconFile(TrayNormal);

    if (restart && (isSinglePhaseMode(comMode) || isThreePhaseMode(comMode))) {
        // The thread reads the new mode and port when it starts; its record
        // is not written while it runs.
        if (serialThread.isRunning()) {
            serialThread.exit(0);
            serialThread.wait();
        }
        forgetOldUps();
        linkMode = comMode;
        linkPort = port;
        commLabel->setText(strComm + QStringLiteral(": ") + comStateText[ComConnecting]);
        // Also a thread that never ran: the link is to watch the new settings.
        if (!serialThread.isRunning())
            serialThread.start(QThread::InheritPriority);
    }

    if (flowMovie->fileName() != SingleInitGif) {
        delete flowMovie;
        flowMovie = new QMovie(SingleInitGif);
        singleBatteryLabel->setStyleSheet(blockStyle("batt/gray"));
        singleBatteryLabel->setGeometry(SingleBatteryOnline);
        singleCurveView->InitRtSingleChart();
    }
    if (isSinglePhaseMode(comMode))
        FlowMovie::show(singleFlowLabel, flowMovie);
    else if (isThreePhaseMode(comMode))
        FlowMovie::show(threeFlowLabel, flowMovie);
    showFirstFrame(flowMovie);
}

void MainWindow::forgetOldUps()
{
    // Both records: the old UPS may have been of the other family. Each is
    // as at the start, connecting; its first good reply raises event 73.
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComConnecting;
        SinglePhUPS.lastComState = ComConnecting;
        for (auto& cell : SinglePhUPS.analog)
            cell.reset();
        for (auto& cell : SinglePhUPS.rating)
            cell.reset();
        for (auto& cell : SinglePhUPS.info)
            cell.reset();
        SinglePhUPS.resetStatus();
    }
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComConnecting;
        ThreePhUPS.lastComState = ComConnecting;
        for (auto& cell : ThreePhUPS.analog)
            cell.reset();
        for (auto& cell : ThreePhUPS.rating)
            cell.reset();
        for (auto& cell : ThreePhUPS.info)
            cell.reset();
        ThreePhUPS.resetStatus();
    }
    deskAlarms.forgetUps(linkMode, linkPort);
    // The time on battery was the old UPS's.
    countdownTimer->stop();
    batteryCountdown = 0;
    DeskAlarm.dischargeTime = QTime(0, 0, 0);
    // The screen at once, not at the next refresh: the snapshots, the views'
    // no-data look (realviewshow follows) and the flow picture.
    {
        QReadLocker locker(&SinglePhUPS.lock);
        copySnapshot(SinglePhUPS, UI_SinglePhTemp);
    }
    {
        QReadLocker locker(&ThreePhUPS.lock);
        copySnapshot(ThreePhUPS, UI_ThreePhTemp);
    }
    threeStateView->forgetUps();
    refreshRealView();
}

void MainWindow::realviewshow()
{
    singleDataView->reinitShowView();
    threeDataView->reinitShowView();
    singleCurveView->InitRtSingleChart();
    threeCurveView->initRTThreeChart();
    singleTabs->setCurrentIndex(0);
    threeTabs->setCurrentIndex(0);
    if (isSinglePhaseMode(comMode)) {
        singleTabs->setVisible(true);
        threeTabs->setVisible(false);
    } else if (isThreePhaseMode(comMode)) {
        singleTabs->setVisible(false);
        threeTabs->setVisible(true);
    }
}

void MainWindow::handleSMS(int mode)
{
    QTabWidget* tabs = nullptr;
    SMSDialog** page = nullptr;
    if (isSinglePhaseMode(mode)) {
        tabs = singleTabs;
        page = &singleSmsPage;
    } else if (isThreePhaseMode(mode)) {
        tabs = threeTabs;
        page = &threeSmsPage;
    } else {
        return;
    }
    bool smsOn = false;
    {
        QReadLocker locker(&sms.lock);
        smsOn = sms.SMSflag;
    }
    // The status label belongs to the single-phase family's page.
    if (tabs == singleTabs)
        smsLabel->setEnabled(smsOn);
    if (smsOn) {
        if (*page)
            return;
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
        *page = new SMSDialog(this);
        (*page)->setObjectName(tabs == singleTabs ? QStringLiteral("singleSmsPage") : QStringLiteral("threeSmsPage"));
        (*page)->setAutoFillBackground(true);
        (*page)->setPalette(palette);
        tabs->addTab(*page, tr("SMS"));
    } else if (*page) {
        // Deleting the page takes its tab with it.
        delete *page;
        *page = nullptr;
    }
}

// ------------------------------------------------------------ live refresh

bool MainWindow::flowSeen() const
{
    // The picture lies on a data view: another tab in front hides it too.
    const bool onScreen = (singleFlowLabel->movie() == flowMovie && singleFlowLabel->isVisible()) ||
                          (threeFlowLabel->movie() == flowMovie && threeFlowLabel->isVisible());
    return isVisible() && !isMinimized() && onScreen;
}

void MainWindow::followFlowVisibility()
{
    if (!flowMovie || !singleFlowLabel)
        return;
    // A stopped first frame stays stopped; only a running picture pauses.
    if (flowMovie->state() == QMovie::Running && !flowSeen())
        flowMovie->setPaused(true);
    else if (flowMovie->state() == QMovie::Paused && flowSeen())
        flowMovie->setPaused(false);
}

void MainWindow::changeFlowPicture(const QString& file, QLabel* label)
{
    if (flowMovie->fileName() == file)
        return;
    delete flowMovie;
    flowMovie = new QMovie(file);
    // Every frame decoded once: the picture loops all day.
    flowMovie->setCacheMode(QMovie::CacheAll);
    FlowMovie::show(label, flowMovie);
    flowMovie->start();
    if (!flowSeen())
        flowMovie->setPaused(true);
}

void MainWindow::refreshRealView()
{
    if (!singleTabs)
        return;
    if (isSinglePhaseMode(comMode)) {
        if (UI_SinglePhTemp.comState == ComOk) {
            singleDataView->refreshViewInfoS();
            singleRateView->refreshViewInfoS();
            singleCurveView->RefreshRtSingleChartInfo();
        } else {
            singleDataView->refreshViewInfoF();
            singleCurveView->InitRtSingleChart();
            singleRateView->refreshViewInfoF();
        }
        refreshSinglePhaseFlow();
    } else if (isThreePhaseMode(comMode)) {
        if (UI_ThreePhTemp.comState == ComOk) {
            threeDataView->refreshViewInfoS();
            threeRateView->refreshViewInfoS();
            threeStateView->RefreshStateShow();
            threeCurveView->RefreshRtChartInfo();
        } else {
            threeStateView->InitStateShow();
            threeDataView->refreshViewInfoF();
            threeCurveView->initRTThreeChart();
            threeRateView->refreshViewInfoF();
        }
        refreshThreePhaseFlow();
    }
}

void MainWindow::refreshSinglePhaseFlow()
{
    const SinglePhaseFlow flow = singlePhaseFlow(UI_SinglePhTemp);
    setGeometryOnChange(singleBatteryLabel, flow.backupLayout ? SingleBatteryBackup : SingleBatteryOnline);
    changeFlowPicture(flow.picture, singleFlowLabel);
    if (flow.captions) {
        singleCellCountLabel->show();
        singleCellGroupLabel->show();
        QReadLocker locker(&BatManagelock);
        setTextOnChange(singleCellCountLabel, cellCaption(batt_info.value(0), BatManage.CellCount));
        setTextOnChange(singleCellGroupLabel, cellCaption(batt_info.value(1), BatManage.CellGroup));
    } else {
        singleCellCountLabel->hide();
        singleCellGroupLabel->hide();
    }
    setStyleOnChange(singleBatteryLabel, blockStyle(flow.battery));
}

void MainWindow::refreshThreePhaseFlow()
{
    const ThreePhaseFlow flow = threePhaseFlow(UI_ThreePhTemp);
    setStyleOnChange(inverterLabel, blockStyle(flow.inverter));
    setStyleOnChange(rectifierLabel, blockStyle(flow.rectifier));
    setStyleOnChange(bypassLabel, blockStyle(flow.bypass));
    setStyleOnChange(threeBatteryLabel, blockStyle(flow.battery));
    if (!flow.picture.isEmpty())
        changeFlowPicture(flow.picture, threeFlowLabel);
    if (!flow.captions) {
        threeCellCountLabel->hide();
        threeCellGroupLabel->hide();
        return;
    }
    threeCellCountLabel->show();
    threeCellGroupLabel->show();
    QReadLocker locker(&BatManagelock);
    setTextOnChange(threeCellCountLabel, cellCaption(batt_info.value(0), BatManage.CellCount));
    setTextOnChange(threeCellGroupLabel, cellCaption(batt_info.value(1), BatManage.CellGroup));
}
