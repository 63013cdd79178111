/*
 * Keeps a catalogue of named screens, in which an entry holds a recipe that brings the real
 * program to one state and hands the widget to the caller's visitor. A Session prepares the ground
 * for the recipes: language, example settings and logs, a home folder and a pinned clock. It makes
 * the main window on demand, stops its workers and then writes the example readings. Dialogs run
 * their own event loops, so the recipes visit them from a timer inside those loops and nest this
 * for a dialog behind a dialog. The recipes share one window and the global records, so changes to
 * these must be put back.
 */
#include "screens.h"

#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/startup.h"
#include "power/schedulemodel.h"
#include "settings/widgets/wizard.h"
#include "ui/appstart.h"
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"
#include "ui/smarthomemsg_1.h"

#include "logviewertestutil.h"
#include "mainwindowprobe.h"
#include "snapshots.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWizard>
#include <QWriteLocker>

namespace Screens {

// These are the codes a Session passes on to installLanguage.
QStringList languages()
{
    return {QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("tw"), QStringLiteral("ja")};
}

namespace {

// The logs of the example morning end shortly before this time and the scheduled tasks begin after
// it, the first on 2026-12-16 at 23:00. Moving it means moving those dates too.
const QDateTime Now(QDate(2026, 12, 14), QTime(9, 30));

// Builds one schedule entry; the full date goes to the start-up, shutdown or self-test field by
// task (0, 1, anything else). For example, task 4 at "2027-01-04 09:00" with 5 test minutes fills
// nextSelftestTime and leaves the other two untouched.
_SCHEDULE entry(int task, int frequency, const char* minute, int weekday = -1, int testMinutes = 0)
{
    _SCHEDULE e;
    const QDateTime at = QDateTime::fromString(QLatin1String(minute), QStringLiteral("yyyy-MM-dd hh:mm"));
    // A weekly entry keeps the time of day alone: weekday 1 with "2026-12-21 07:30" gives "07:30".
    // The weekday is not worked out from the date, so the caller must give a pair that agrees;
    // that date is a Monday, Qt's day 1.
    e.nowtime = weekday < 0 ? scheduleTimeText(at.date(), at.time()) : at.time().toString(QStringLiteral("hh:mm"));
    e.Frequency = frequency;
    e.SchelTast = task;
    e.testTime = testMinutes;
    e.weekday = weekday;
    const QString next = scheduleTimeText(at.date(), at.time());
    if (task == 0)
        e.nextStartupTime = next;
    else if (task == 1)
        e.nextShutdownTime = next;
    else
        e.nextSelftestTime = next;
    return e;
}

// Creates the tables and rows in the order listed, since an insert needs its table. The file must
// be new: on a second run over the same file the tables would exist already and the rows would be
// added twice.
void writeCloseFile(const QString& file)
{
    {
        // A connection name of its own keeps this apart from the program's connections. The block
        // around it ends the handle and the query first, as removeDatabase below needs a
        // connection nobody holds.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("screens_close"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        for (const char* s : {"create table time(t varchar)", "insert into time values('2026-12-13 23:10:42')",
                              "create table closedfile(name varchar)",
                              "insert into closedfile values('/home/anna/Documents/budget-2027.ods')",
                              "insert into closedfile values('/home/anna/Documents/letter.odt')",
                              "create table savedfile(name varchar)",
                              "insert into savedfile values('/home/anna/Documents/letter.odt')"})
            q.exec(QString::fromLatin1(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("screens_close"));
}

// The settings a user who set everything up has: SMS and e-mail alarms,
// battery management, the pop-up and the shutdown with its external program.
const QString ShortPort = QStringLiteral("/dev/ttyUSB0");

// The port of the settings, and of the window's link without a restart:
// the window's link thread is stopped.
void setPort(QWidget* window, const QString& port)
{
    {
        // The lock is given back before the window reads the choice from the settings again;
        // reading under this thread's own write lock could block for good.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = port;
    }
    // The cast is unchecked, so the widget has to be the main window of the session.
    MainWindowProbe::takeLinkChoice(*static_cast<MainWindow*>(window));
}

// The modem on the SMS port, answering: its identity and signal as the
// modem thread stores them.
void exampleModem()
{
    // Takes the SMS lock itself, so a caller must not hold it. It is apart from the other settings
    // because it is needed twice: with them, and again after the window's start has cleared the
    // modem's data.
    QWriteLocker locker(&sms.lock);
    sms.modemState = 3;
    sms.manufacturer = QStringLiteral("Example Wireless");
    sms.model = QStringLiteral("EW-G100");
    sms.revision = QStringLiteral("R02.10");
    sms.operatorName = QStringLiteral("Example Net");
    sms.smsCenter = QStringLiteral("+447700900123");
    sms.signalQuality = 48;
}

// Fills one record after another, each under its own lock, and lets go of it before taking the
// next. As no two locks are held together, the order of the blocks cannot lead to a deadlock with
// the program's threads.
void exampleSettings()
{
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        // The short port is the resting value: the recipes that show another port in the status
        // bar come back to this one.
        Com_Set.ComName = ShortPort;
    }
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.firststart = false;
        SysParam.PopupAlarmFlag = true;
        SysParam.PInterval = 30;
        SysParam.RInterval = 60;
        SysParam.AlarmTime = 5;
        SysParam.ShutDownFlag = true;
        SysParam.MainFaileTime = 10;
        SysParam.BatLowTime = 5;
        SysParam.OFFOutputFlag = true;
        SysParam.DelayOFFTime = 2;
        SysParam.ExternalFlag = true;
        SysParam.ExternalParam = QStringLiteral("/usr/local/bin/save-work --all");
        SysParam.ExternalTime = 2;
    }
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
        sms.SMScomName = QStringLiteral("/dev/ttyUSB1");
        sms.phoneList = {QStringLiteral("8613800000001"), QStringLiteral("8613900000009")};
        sms.testNumber = QStringLiteral("8613800000001");
        // Bits 0, 6 and 7 (1 + 64 + 128), the same selection as for e-mail below.
        sms.SMSlog_choose = 0xC1;
    }
    exampleModem();
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
        EmailConfigInfo.Emailauthflag = true;
        EmailConfigInfo.SenderUsername = QStringLiteral("ups-room");
        EmailConfigInfo.SenderPassword = QStringLiteral("secret");
        EmailConfigInfo.SenderName = QStringLiteral("UPS room");
        EmailConfigInfo.SenderAdr = QStringLiteral("ups@example.org");
        EmailConfigInfo.ServerHostaddr = QStringLiteral("mail.example.org");
        EmailConfigInfo.ServerHostPort = 25;
        EmailConfigInfo.recipients = {QStringLiteral("admin@example.org"), QStringLiteral("night-shift@example.org")};
        EmailConfigInfo.EventFlag = 0xC1;
        EmailConfigInfo.DataTime = QStringLiteral("08:00:00");
        EmailConfigInfo.ReportDay = 1;
    }
    {
        QWriteLocker locker(&BatManagelock);
        BatManage.Battflag = true;
        BatManage.CellCount = 6;
        BatManage.CellGroup = 2;
        BatManage.UPSPower = 3;
        BatManage.CellCapacity = 9;
        BatManage.FullVoltage = 2.25f;
        BatManage.EodVoltage = 1.75f;
        BatManage.HighVoltage = 1.8f;
        BatManage.TerminateVoltage = 1.6f;
        BatManage.ReplaceBatTime = QStringLiteral("2025/06/01");
        // The currents start as the program's default tables, copied value by value, so the
        // battery pages show a complete table.
        for (int k = 0; k < _BAT_MANAGE::TableSize; ++k) {
            BatManage.HighCur[k] = DefaultHighCur[k];
            BatManage.TerminateCur[k] = DefaultTerminateCur[k];
        }
    }
    {
        QWriteLocker locker(&ScheduleLock);
        Sched.weeklySchedules = {entry(1, 2, "2026-12-18 22:00", 5), entry(0, 2, "2026-12-21 07:30", 1),
                                 entry(1, 2, "2026-12-16 23:00", 3)};
        Sched.specialSchedules = {entry(1, 0, "2026-12-24 18:00"), entry(4, 3, "2027-01-04 09:00", -1, 5),
                                  entry(2, 2, "2026-12-19 12:00")};
        // Called with the lock held and after both lists are set, as it works on the plan as a
        // whole.
        ScanLink(true, Sched);
    }
}

// A morning with a mains failure: readings every 30 s, the events of the
// outage and the SMS sent about it.
void exampleLogs(const TestAppDir& dir)
{
    // The event texts are set up before events are written. Each SMS follows its group of events
    // by five seconds: 8:12:04 and 8:12:09, then 9:01:40 and 9:01:45.
    LogFixture::eventTexts();
    LogFixture::readings(SPhUPSAnalog, QDateTime(Now.date(), QTime(8, 0)), 120, 30, 228.0f, 0.02f);
    LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(8, 12, 4)), {1, 9, 2, 20, 10});
    LogFixture::events(SPhUPSAlarm, QDateTime(Now.date(), QTime(9, 1, 40)), {21, 4, 3});
    LogFixture::sms(QDateTime(Now.date(), QTime(8, 12, 9)), QStringLiteral("+8613800000001"), 15);
    LogFixture::sms(QDateTime(Now.date(), QTime(9, 1, 45)), QStringLiteral("+8613800000001"), 14);
    writeCloseFile(dir.file(QStringLiteral("close_file.db")));
    // The writers leave their own marks in the lists the main window fills.
    event_log.clear();
}

// The UPS on mains, its battery full: the live records the link thread
// would keep.
void exampleUps()
{
    // Writes the live records of both UPS families in full, whichever window is open. It can be
    // run again to undo what a recipe changed, and it has to run after the workers are stopped, or
    // the link thread could write over it.
    const SinglePhase_Temp single = Snapshots::typicalSinglePhase();
    const ThreePhase_Temp threePhase = Snapshots::typicalThreePhase();
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
        SinglePhUPS.missingReplies = 0;
        // Given by the UPS, as the link stores what it reads: a cell set
        // without its mark shows as a reading that did not come.
        for (int i = 0; i < SinglePhaseUPSInfo::AnalogCount; ++i)
            SinglePhUPS.analog[i].SetValue(single.analog[i].value);
        for (int i = 0; i < SinglePhaseUPSInfo::StatusCount; ++i)
            SinglePhUPS.status[i].SetValue(single.status[i].value);
        // The values go by position, so their order has to follow the rating slots.
        const float ratings[SinglePhaseRating::Count] = {220, 4.5f, 24, 50};
        for (int j = 0; j < SinglePhaseRating::Count; ++j)
            SinglePhUPS.rating[j].SetValue(ratings[j]);
        SinglePhUPS.info[IdentitySlot::Manufacturer].value = QStringLiteral("Example Power");
        SinglePhUPS.info[IdentitySlot::Model].value = QStringLiteral("EP-1000");
        SinglePhUPS.info[IdentitySlot::Version].value = QStringLiteral("V2.10");
    }
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOk;
        ThreePhUPS.missingReplies = 0;
        for (int i = 0; i < ThreePhaseUPSRTInfo::AnalogCount; ++i)
            ThreePhUPS.analog[i].SetValue(threePhase.analog[i].value);
        // First every state is set to 0 and then five to 1. The zeros go through SetValue too, so
        // that an inactive state counts as read and not as a missing answer.
        for (int i = 0; i < ThreePhaseUPSRTInfo::StatusCount; ++i)
            ThreePhUPS.status[i].SetValue(0);
        for (int k : {ThreePhaseStatus::RectifierOperating, ThreePhaseStatus::InverterOperating,
                      ThreePhaseStatus::StaticSwitchOnInverter, ThreePhaseStatus::BypassAcNormal,
                      ThreePhaseStatus::BypassBreakerOn})
            ThreePhUPS.status[k].SetValue(1);
        // These ratings are text, unlike the numbers of the single-phase UPS. The array has
        // exactly Count places: one string too many would not compile, while one too few would
        // leave a null pointer and so an empty rating.
        const char* const ratings[ThreePhaseRating::Count] = {"380", "50", "380", "50", "380", "50", "384", "20KVA"};
        for (int j = 0; j < ThreePhaseRating::Count; ++j)
            ThreePhUPS.rating[j].value = QLatin1String(ratings[j]);
        ThreePhUPS.info[IdentitySlot::Manufacturer].value = QStringLiteral("Example Power");
        ThreePhUPS.info[IdentitySlot::Model].value = QStringLiteral("EP3-20K");
        ThreePhUPS.info[IdentitySlot::Version].value = QStringLiteral("V3.02");
    }
}

void setMode(int mode)
{
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
}

} // namespace

// A user's home with a few folders and files, where the file choosers open
// (the home folder, or the working folder a desktop starts a program in).
void exampleHome(const QString& home)
{
    // The folders come first because opening a file for writing does not create its folder, and
    // one of the files lies in scripts. mkpath also creates the home folder itself.
    for (const char* folder : {"Documents", "Downloads", "scripts"})
        QDir(home).mkpath(QLatin1String(folder));
    for (const char* name : {"notes.txt", "Vantrel-II-settings-20261201.zip", "scripts/save-work"}) {
        QFile file(home + QLatin1Char('/') + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
        file.write("example\n");
    }
}

// What a Session owns and what it must put back at its end. The initializers of home and
// workingFolder run when the object is made, before the constructor changes either, so they hold
// the values from outside.
struct Session::Data
{
    QString language;
    TestAppDir dir;
    QByteArray home = qgetenv("HOME");
    QString workingFolder = QDir::currentPath();
    QString statusPort;
    std::unique_ptr<MainWindow> window;
    // Tells which family the present window was made for; it has no meaning while there is no
    // window.
    bool threePhase = false;
};

// The language comes first, as texts made later depend on it. The settings and logs are written
// before a window exists, so the window finds them when it starts. It needs a running
// QApplication, and as it changes HOME, the working folder and the clock for the whole process,
// two sessions must not overlap.
Session::Session(const QString& language, const QString& port) : d(std::make_unique<Data>())
{
    d->language = language;
    qApp->setStyleSheet(installLanguage(language));
    // These text lists are global and outlive a session. Emptied here, they carry no texts of an
    // earlier session, perhaps in another language, into this one.
    for (QStringList* table : {&event_log, &sms_state, &sche_event, &sche_freq, &batt_info})
        table->clear();
    d->statusPort = port;
    exampleSettings();
    exampleLogs(d->dir);
    const QString home = d->dir.file(QStringLiteral("home/anna"));
    exampleHome(home);
    // Both the variable and the working folder point at the example home, because a file chooser
    // may start from either.
    qputenv("HOME", QFile::encodeName(home));
    QDir::setCurrent(home);
    AppClock::pin(Now);
}

// Leaves the example folder first, since the working folder lies inside the directory that d
// removes after this body. The window goes while the clock is still pinned, so it does not see the
// time jump.
Session::~Session()
{
    QDir::setCurrent(d->workingFolder);
    qputenv("HOME", d->home);
    DeskAlarmLogic::deletePopup();
    d->window.reset();
    AppClock::release();
}

QString Session::language() const
{
    return d->language;
}

QString Session::statusPort() const
{
    return d->statusPort;
}

// Returns the window for one UPS family, making it if the present one is of the other family. The
// session keeps ownership, and the pointer is good until the other family is asked for or the
// session ends. A window used again comes back as the last recipe left it, with its tab still
// chosen.
QWidget* Session::mainWindow(bool threePhase)
{
    // The window takes the stored monitor mode when it starts, so one
    // family's window at a time.
    setMode(threePhase ? ModeThreePhaseSerial : ModeSinglePhaseSerial);
    if (d->window && d->threePhase == threePhase)
        return d->window.get();
    // The old window is destroyed before the lists are emptied and the new one is made, so two
    // main windows do not exist side by side.
    d->window.reset();
    for (QStringList* table : {&event_log, &sms_state, &sche_event, &sche_freq, &batt_info})
        table->clear();
    d->threePhase = threePhase;
    d->window = std::make_unique<MainWindow>();
    // Start-up runs in full, workers included, and they are stopped right after it. The example
    // data below can then be written without a thread changing it.
    d->window->initMainInfo();
    MainWindowProbe::stopWorkers(*d->window);
    {
        // What the link said while it ran does not pop up.
        QWriteLocker locker(&AlarmDeskShowlock);
        AlarmInfoDeskShowQueue.clear();
    }
    DeskAlarmLogic::deletePopup();
    dressMainWindow(*d->window);
    // Must follow stopWorkers: the link has no UPS to talk to here and would replace these
    // readings.
    exampleUps();
    // The modem thread found no modem on the example port and cleared what
    // it knew of one.
    exampleModem();
    // What start-up undid in db/, a note among the UPS's traffic.
    DebugStore::note(DebugStore::Table::Uart,
                     QCoreApplication::translate("SettingsFiles",
                                                 "A change of the settings files (%1) was cut off before it was "
                                                 "complete; the files were left as they were before it.")
                         .arg(QStringLiteral("sms.db, smtp.db, param.ini")));
    // Twelve requests with their replies fill the traffic log. The voltage moves in the last digit
    // so that the lines differ: 230.0 to 230.9, then 230.0 and 230.1 again.
    for (int i = 0; i < 12; ++i) {
        DebugStore::write(QStringLiteral("uart"), false, QStringLiteral("Q1"));
        DebugStore::write(QStringLiteral("uart"), true,
                          QStringLiteral("(230.%1 0.0 229.8 035 50.0 27.1 31.0 00001001").arg(i % 10));
    }
    d->window->show();
    // A few ticks fill the curves.
    for (int i = 0; i < 5; ++i)
        MainWindowProbe::mainTimer(*d->window);
    settle();
    return d->window.get();
}

// Lets layouts and repaints finish. Handling a layout request can post new ones for inner widgets,
// hence the three rounds. It does not wait for time to pass, so an animation or a thread needs a
// wait of its own before it.
void Session::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

namespace {

// A file chooser lists its folder from a thread of its own: its rows come
// some events after it is shown.
void waitForListing(QFileDialog* dialog)
{
    // These are the object names inside Qt's own file dialog, for its list and its detailed view.
    // A platform's native dialog has neither, and then the waits below are skipped.
    const auto views = dialog->findChildren<QAbstractItemView*>(QStringLiteral("listView")) +
                       dialog->findChildren<QAbstractItemView*>(QStringLiteral("treeView"));
    for (QAbstractItemView* view : views) {
        // Waits up to five seconds for a first row and goes on with a warning if none comes. An
        // empty folder would use up that time in full, one reason why the example home has files.
        if (!QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }, 5000))
            qWarning("the file chooser listed nothing in %s", qPrintable(dialog->directory().path()));
    }
    // The files' types and sizes follow, a row at a time: until a fifth of a
    // second passes without one (or three seconds in all).
    QAbstractItemModel* model = views.isEmpty() ? nullptr : views.first()->model();
    if (model) {
        QElapsedTimer quiet, all;
        quiet.start();
        all.start();
        // Each change restarts the quiet clock, while the other one runs on. With changes at 50
        // and 180 ms the loop ends soon after 380 ms; with changes that do not stop it ends after
        // 3000 ms.
        const QMetaObject::Connection c =
            QObject::connect(model, &QAbstractItemModel::dataChanged, [&quiet] { quiet.restart(); });
        while (quiet.elapsed() < 200 && all.elapsed() < 3000)
            QTest::qWait(20);
        // The connection refers to a local timer and the model lives on after this function, so it
        // has to be cut here.
        QObject::disconnect(c);
    }
    Session::settle();
}

} // namespace

// Runs the trigger, which is expected to block in a dialog's own event loop, and visits that
// dialog from a timer running inside the loop. Closing the dialog afterwards lets the trigger
// return. The result is false if no new modal window was seen. One dialog is handled for each
// call: a second one opened by the same trigger would stay open, as the timer has stopped.
bool Session::whenModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& visit)
{
    // Remembers the dialog already open, so a nested call does not take the outer dialog for the
    // new one.
    QWidget* before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Until the new window is both active and visible, the timer just tries again 10 ms later.
        if (!modal || modal == before || !modal->isVisible())
            return;
        // Stopped before anything else, because settle and the visitor process events and the
        // timer would otherwise enter this code again for the same dialog.
        poll.stop();
        seen = true;
        settle();
        if (auto* files = qobject_cast<QFileDialog*>(modal))
            waitForListing(files);
        visit(modal);
        // A dialog is rejected, not accepted, so leaving it does not confirm what the recipe did
        // in it.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll.start();
    trigger();
    return seen;
}

namespace {

// Asks for the single-phase family, so calling this after a three-phase screen replaces the
// window, and pointers to the old one are no longer valid.
MainWindow* window(Session& s)
{
    return static_cast<MainWindow*>(s.mainWindow(false));
}

// Finds the tab widget by object name at any depth below top. The name has to exist, as the result
// is used directly.
void showTab(QWidget* top, const char* tabs, int index)
{
    auto* tabWidget = top->findChild<QTabWidget*>(QLatin1String(tabs));
    tabWidget->setCurrentIndex(index);
    Session::settle();
}

void click(QWidget* top, const char* button)
{
    auto* b = top->findChild<QAbstractButton*>(QLatin1String(button));
    // A disabled button ignores click(). Enabling it first opens the dialog behind it even where
    // the example state would keep it grey. The click returns once the dialog has closed again.
    b->setEnabled(true);
    b->click();
}

// A message box goes through the program's one helper: it is shown as exec()
// would show it, visited, and answered with its reject button.
void whenMessageBox(const std::function<void()>& trigger, const std::function<void(QWidget*)>& visit)
{
    // The answerer runs in place of exec(), so there is no nested event loop and whenModal would
    // not see the box. The trigger gets the reject answer as its result.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        box.show();
        Session::settle();
        visit(&box);
        box.hide();
        return MessageBox::press(box, QMessageBox::RejectRole);
    });
    trigger();
    // Removed at once, since it refers to this call's arguments, which are gone after the return.
    MessageBox::setAnswerer(nullptr);
}

// Opens a toolbar dialog by its button's position and runs inside on it; indexes other than 0 to 4
// open About. What whenModal returns is not used, so if no dialog appears, inside is not called
// and the screen goes unvisited.
void toolbar(Session& s, int index, const std::function<void(QWidget*)>& inside)
{
    MainWindow* w = window(s);
    Session::whenModal(
        [w, index] {
            switch (index) {
            case 0:
                MainWindowProbe::on_toolButton_set_clicked(*w);
                break;
            case 1:
                MainWindowProbe::on_toolButton_sechdule_clicked(*w);
                break;
            case 2:
                MainWindowProbe::on_toolButton_log_clicked(*w);
                break;
            case 3:
                MainWindowProbe::on_toolButton_close_clicked(*w);
                break;
            case 4:
                MainWindowProbe::on_toolButton_control_clicked(*w);
                break;
            default:
                MainWindowProbe::on_toolButton_about_clicked(*w);
                break;
            }
        },
        inside);
}

// Makes the recipe without running it. The recipe keeps the bare name pointer, so the name must be
// a string literal or live as long as the list. An innerTab of -1 means that the tab has no inner
// tabs to choose from.
Screen mainView(const char* name, bool three, int tab, int innerTab = -1)
{
    return {QLatin1String(name), QStringLiteral("Vantrel-II"), [=](Session& s, const Visit& visit) {
                QWidget* w = s.mainWindow(three);
                showTab(w, three ? "threeTabs" : "singleTabs", tab);
                if (innerTab >= 0)
                    showTab(w, "tabWidget", innerTab);
                // The status bar shows the port of the moment; the dialogs
                // keep the short one.
                const bool otherPort = s.statusPort() != ShortPort;
                // A tick after each change of port makes the window take it up. The short port is
                // put back after the visit, because the same window serves the recipes that
                // follow.
                if (otherPort) {
                    setPort(w, s.statusPort());
                    MainWindowProbe::mainTimer(*static_cast<MainWindow*>(w));
                    Session::settle();
                }
                visit(w, QLatin1String(name));
                if (otherPort) {
                    setPort(w, ShortPort);
                    MainWindowProbe::mainTimer(*static_cast<MainWindow*>(w));
                    Session::settle();
                }
            }};
}

// The three-phase data view of a UPS that leaves G3 unanswered: its
// voltages and loads did not come, the rest did, and the status bar names
// the reply that is missing.
Screen threePhaseWithoutG3(const char* name)
{
    // Starts from the complete example readings, takes away what one reply carries, and redraws
    // with a tick. The tick is needed even when the port stays the same, because here the data
    // changed.
    return {QLatin1String(name), QStringLiteral("Vantrel-II"), [=](Session& s, const Visit& visit) {
                auto* w = static_cast<MainWindow*>(s.mainWindow(true));
                showTab(w, "threeTabs", 0);
                {
                    QWriteLocker locker(&ThreePhUPS.lock);
                    using namespace ThreePhaseAnalog;
                    // Twelve cells: input, bypass and output voltage and the load, for three
                    // phases. Reset removes the mark of a value that was read, which a value of 0
                    // would not do.
                    for (int slot :
                         {InputVoltageR, InputVoltageS, InputVoltageT, BypassVoltageR, BypassVoltageS, BypassVoltageT,
                          OutputVoltageR, OutputVoltageS, OutputVoltageT, LoadR, LoadS, LoadT})
                        ThreePhUPS.analog[slot].reset();
                    ThreePhUPS.missingReplies = MissingReply::ThreePhaseG3;
                }
                const bool otherPort = s.statusPort() != ShortPort;
                if (otherPort)
                    setPort(w, s.statusPort());
                MainWindowProbe::mainTimer(*w);
                Session::settle();
                visit(w, QLatin1String(name));
                // The UPS answers everything again for the screens after.
                exampleUps();
                if (otherPort)
                    setPort(w, ShortPort);
                MainWindowProbe::mainTimer(*w);
                Session::settle();
            }};
}

// A null tabs is for a dialog without tabs; the tab number is then ignored.
Screen dialogTab(const char* name, const char* title, int toolbarIndex, const char* tabs, int tab)
{
    return {QLatin1String(name), QLatin1String(title), [=](Session& s, const Visit& visit) {
                toolbar(s, toolbarIndex, [&](QWidget* dialog) {
                    if (tabs)
                        showTab(dialog, tabs, tab);
                    visit(dialog, QLatin1String(name));
                });
            }};
}

// A dialog behind a button of a toolbar dialog's page.
Screen behind(const char* name, const char* title, int toolbarIndex, const char* tabs, int tab,
              std::function<void(QWidget*)> prepare, const char* button)
{
    // Two whenModal calls, one inside the other: the outer one holds the toolbar dialog open while
    // the inner one clicks the button and waits for the next dialog. The inner dialog is rejected
    // first, then the outer one. An empty prepare is skipped; otherwise it runs after the tab is
    // chosen and before the click.
    return {QLatin1String(name), QLatin1String(title), [=](Session& s, const Visit& visit) {
                toolbar(s, toolbarIndex, [&](QWidget* dialog) {
                    if (tabs)
                        showTab(dialog, tabs, tab);
                    if (prepare)
                        prepare(dialog);
                    Session::whenModal([&] { click(dialog, button); },
                                       [&](QWidget* inner) { visit(inner, QLatin1String(name)); });
                });
            }};
}

// An alarm page of the settings with its alarms on and every event
// unticked, as "Cancel all" in the event selection leaves it.
Screen withoutEvents(const char* name, int tab, const char* button)
{
    // Works through the real event dialog instead of changing the mask, so the page updates as it
    // would for a user. The visit shows the Settings page once the event dialog has gone, not the
    // event dialog itself.
    return {QLatin1String(name), QStringLiteral("Settings"), [=](Session& s, const Visit& visit) {
                toolbar(s, 0, [&](QWidget* dialog) {
                    showTab(dialog, "SetTab", tab);
                    Session::whenModal([&] { click(dialog, button); },
                                       [](QWidget* events) {
                                           click(events, "cancelAllBtn");
                                           click(events, "EventOk");
                                       });
                    Session::settle();
                    visit(dialog, QLatin1String(name));
                });
            }};
}

Screen wizardPage(const char* name, int page)
{
    return {QLatin1String(name), QStringLiteral("Setup Wizard"), [=](Session& s, const Visit& visit) {
                // As start-up shows it on a first start: beside the main window.
                Wizard wizard(s.mainWindow(false));
                wizard.show();
                Session::settle();
                // The page number is the count of steps from the start: 0 stays on the welcome
                // page, 2 goes on twice. QWizard moves on only if the current page accepts its
                // input, so the example settings must satisfy the pages passed.
                for (int i = 0; i < page; ++i)
                    wizard.next();
                Session::settle();
                visit(&wizard, QLatin1String(name));
            }};
}

// Lists the screens without opening anything; the recipes run when a caller calls them. Run in
// this order they need three windows: single-phase, three-phase, and single-phase again for the
// rest. Mixing the families would build a window at each change.
QList<Screen> build()
{
    QList<Screen> list;
    list << mainView("main-single-data", false, 0) << mainView("main-single-curve", false, 1)
         << mainView("main-single-rate", false, 2) << mainView("main-single-sms", false, 3)
         << mainView("main-three-data", true, 0) << mainView("main-three-curve-input", true, 1, 0)
         << mainView("main-three-curve-output", true, 1, 1) << mainView("main-three-curve-bypass", true, 1, 2)
         << mainView("main-three-curve-load", true, 1, 3) << mainView("main-three-state", true, 2)
         << mainView("main-three-rate", true, 3) << threePhaseWithoutG3("main-three-data-no-g3");
    list << Screen{QStringLiteral("exit-question"), QStringLiteral("Exit"), [](Session& s, const Visit& visit) {
                       // The question is answered with reject, which matters here because the
                       // recipes that follow work with the same window.
                       QWidget* w = s.mainWindow(false);
                       whenMessageBox([w] { w->close(); },
                                      [&](QWidget* box) { visit(box, QStringLiteral("exit-question")); });
                   }};
    list << wizardPage("wizard-welcome", 0) << wizardPage("wizard-communication", 1) << wizardPage("wizard-battery", 2);
    list << Screen{
        QStringLiteral("alarm-popup"), QStringLiteral("Alarm Prompt Dialog"), [](Session& s, const Visit& visit) {
            // Called for its effect: the window's start fills event_log, from which the pop-up's
            // text is taken. value(15) gives an empty text, not a crash, if the list is shorter.
            s.mainWindow(false);
            const auto text = [](const char* source) { return QCoreApplication::translate("MainWindow", source); };
            SmartHomeMsg popup(text("Alarm Prompt Dialog"), QString());
            popup.showAlarmStr(text("Utility supply fault") + QLatin1Char(' ') + event_log.value(15), QTime(0, 8, 55));
            popup.show();
            // The pop-up slides up from under the screen's edge.
            QTest::qWait(700);
            Session::settle();
            visit(&popup, QStringLiteral("alarm-popup"));
        }};

    list << dialogTab("settings-public", "Settings", 0, "SetTab", 0)
         << dialogTab("settings-shutdown", "Settings", 0, "SetTab", 1)
         << dialogTab("settings-email", "Settings", 0, "SetTab", 2)
         << dialogTab("settings-sms", "Settings", 0, "SetTab", 3)
         << dialogTab("settings-battery", "Settings", 0, "SetTab", 4);
    list << withoutEvents("settings-email-no-events", 2, "EventSet")
         << withoutEvents("settings-sms-no-events", 3, "EventSel");
    list << behind("email-address", "Add Email Address", 0, "SetTab", 2, nullptr, "EmailADD")
         << behind("email-login", "Login Information", 0, "SetTab", 2, nullptr, "authSetbutton")
         << behind("event-selection", "Event Setting", 0, "SetTab", 3, nullptr, "EventSel")
         << behind("sms-phone", "Add Phone Number", 0, "SetTab", 3, nullptr, "SMSAdd")
         << behind(
                "battery-table", "Constant Current Discharge Table", 0, "SetTab", 4,
                [](QWidget* dialog) {
                    // Chooses the second entry before the button is clicked, so the dialog opens
                    // for that choice.
                    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_table"))->setCurrentIndex(1);
                },
                "bt_set");

    list << dialogTab("schedule-weekly", "Schedule management", 1, "tabWidget", 0)
         << dialogTab("schedule-special", "Schedule management", 1, "tabWidget", 1)
         << behind("schedule-entry", "Special Schedule", 1, "tabWidget", 1, nullptr, "SpecialShedAdd");
    list << Screen{QStringLiteral("schedule-time"), QStringLiteral("Time"), [](Session& s, const Visit& visit) {
                       toolbar(s, 1, [&](QWidget* dialog) {
                           auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("timeShedTableWidget"));
                           QTableWidgetItem* item = table->item(0, 0);
                           // visualItemRect counts from the viewport, and the viewport is also
                           // what receives the click, so the point fits without conversion. The
                           // table needs at least one row, or there is no item to click.
                           const QPoint at = table->visualItemRect(item).center();
                           Session::whenModal([&] { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at); },
                                              [&](QWidget* inner) { visit(inner, QStringLiteral("schedule-time")); });
                       });
                   }};

    list << dialogTab("log-events", "Log File", 2, "DAStabWidget", 0)
         << dialogTab("log-data", "Log File", 2, "DAStabWidget", 1)
         << dialogTab("log-sms", "Log File", 2, "DAStabWidget", 2)
         << dialogTab("log-debug", "Log File", 2, "DAStabWidget", 3)
         << behind("log-clear", "Tip", 2, "DAStabWidget", 0, nullptr, "SphEventClearBtn")
         << behind("log-print", "Print", 2, "DAStabWidget", 1, nullptr, "SphAnalogPrintBtn")
         << behind("log-save-as", "Save As", 2, "DAStabWidget", 1, nullptr, "SphAnalogSaveBtn");
    list << Screen{QStringLiteral("log-print-options"), QStringLiteral("Print"), [](Session& s, const Visit& visit) {
                       toolbar(s, 2, [&](QWidget* dialog) {
                           showTab(dialog, "DAStabWidget", 1);
                           Session::whenModal([&] { click(dialog, "SphAnalogPrintBtn"); },
                                              [&](QWidget* print) {
                                                  // Qt's "Options >>": the copies, pages and colour.
                                                  auto* box = print->findChild<QDialogButtonBox*>();
                                                  for (QAbstractButton* b : box->buttons()) {
                                                      // Qt gives the options button the reset role, and
                                                      // finding it by role works in whatever language its
                                                      // text is.
                                                      if (box->buttonRole(b) == QDialogButtonBox::ResetRole)
                                                          b->click();
                                                  }
                                                  Session::settle();
                                                  visit(print, QStringLiteral("log-print-options"));
                                                  // Its second tab: duplex and colour.
                                                  auto* tabs = print->findChild<QTabWidget*>(QStringLiteral("tabs"));
                                                  tabs->setCurrentIndex(1);
                                                  Session::settle();
                                                  // A second picture from the same recipe. Its name is
                                                  // not an entry of the list, so find() does not know
                                                  // it.
                                                  visit(print, QStringLiteral("log-print-options, second tab"));
                                              });
                       });
                   }};
    // Qt's own file choosers, as the program opens them.
    list << behind("settings-export", "Save As", 0, "SetTab", 0, nullptr, "bt_save")
         << behind("shutdown-program", "Open", 0, "SetTab", 1, nullptr, "External_Btn")
         << behind("shutdown-folder", "Select the path to save", 0, "SetTab", 1, nullptr, "saveFileBtn");
    list << Screen{QStringLiteral("tray-menu"), QStringLiteral("Vantrel-II"), [](Session& s, const Visit& visit) {
                       // The menu of a right click on the tray icon, at the
                       // screen's corner where a panel's tray sits.
                       QMenu* menu = MainWindowProbe::trayContextMenu(*window(s));
                       // popup() returns at once, unlike exec(), so the menu can be visited
                       // directly. It is hidden afterwards, as an open menu would hold on to the
                       // mouse and keyboard input.
                       menu->popup(QPoint(0, 0));
                       Session::settle();
                       visit(menu, QStringLiteral("tray-menu"));
                       menu->hide();
                   }};
    list << dialogTab("close-file", "Close File", 3, nullptr, 0) << dialogTab("control", "UPS Control", 4, nullptr, 0);
    list << Screen{QStringLiteral("control-question"), QStringLiteral("Tip"), [](Session& s, const Visit& visit) {
                       toolbar(s, 4, [&](QWidget* dialog) {
                           // The question goes through the message box helper while the control
                           // dialog is still held open by whenModal. It is answered with reject.
                           whenMessageBox([&] { click(dialog, "Ctrl_0"); },
                                          [&](QWidget* box) { visit(box, QStringLiteral("control-question")); });
                       });
                   }};
    list << dialogTab("about", "About", 5, nullptr, 0);
    return list;
}

} // namespace

// The list is built on the first call and kept until the program ends, so references and pointers
// to its entries stay valid.
const QList<Screen>& all()
{
    static const QList<Screen> list = build();
    return list;
}

// The name must match exactly, including case; an unknown one gives null, which the caller has to
// check. The pointer leads into the list of all() and is not to be deleted.
const Screen* find(const QString& name)
{
    for (const Screen& s : all()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

} // namespace Screens
