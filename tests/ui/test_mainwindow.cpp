/*
 * Builds the whole main window in a test process and compares what a user would see, in labels,
 * tray, pop-up and dialogs, with fixed expectations. Most tests follow one path: write the shared
 * settings and UPS records under their locks, construct MainWindow, call initMainInfo(), which
 * starts four worker threads, and stop those threads so that they can't overwrite the values set.
 * The window is then moved on by hand through MainWindowProbe, mainTimer() for the status bar and
 * views and sDeskAlarm_Parsing() for the desk steps, and its widgets are found by object name. The
 * records, text lists and counters are globals shared by all the tests, so init() resets a common
 * base and a test sets whatever else it depends on before the step that reads it.
 */
#include "core/api.h"
#include "core/clock.h"
#include "core/curverecord.h"
#include "core/debugstore.h"
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/startup.h"
#include "ui/base/messagebox.h"
#include "ui/dischargecounter.h"
#include "ui/mainstatusbar.h"
#include "ui/mainwindow.h"
#include "ui/rdsingleform.h"
#include "ui/rdthreeform.h"
#include "ui/rtoolbutton.h"
#include "ui/smarthomemsg_1.h"

#include "mainwindowprobe.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QMutex>
#include <QPointer>
#include <QReadLocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWriteLocker>

namespace {
namespace S = SinglePhaseStatus;
namespace T = ThreePhaseStatus;

// Loads one face of a toolbar button from the resources: 1 is the normal face, 2 the hover face
// and 3 the pressed one, as toolbarPictures() uses them. A path without a picture gives a null
// image, not an error.
QImage picture(const QString& key, int number)
{
    return QPixmap(QStringLiteral(":/image/%1/%2.png").arg(key).arg(number)).toImage();
}

// Renders the icon at the button's own icon size, so the result can be compared pixel for pixel
// with picture(). That needs the icon size to equal the size of the picture file, which
// toolbarPictures() checks at its end.
QImage iconOf(RToolButton* button)
{
    return button->icon().pixmap(button->iconSize()).toImage();
}
} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for the slot it is named after, and init() and cleanup() run around each row of that
// table, so one row can't count on what the row before it left behind.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eventTexts();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void displayTables_data();
    void displayTables();
    void windowTexts();
    void runTimeText_data();
    void runTimeText();
    void threadsStartAndStopInOrder();
    void traceBeforeTheStoreIsDropped();
    void exitQuestion_data();
    void exitQuestion();
    void exitQuestionInEachLanguage_data();
    void exitQuestionInEachLanguage();
    void trayExitAsksTheSameQuestion_data();
    void trayExitAsksTheSameQuestion();
    void trayRestoresHiddenWindow_data();
    void trayRestoresHiddenWindow();
    void trayMenuEntries();
    void toolbarPictures();
    void statusBarFollowsTheLink_data();
    void statusBarFollowsTheLink();
    void windowShowsTheLinksChoice();
    void longPortKeepsTheStatusReadable_data();
    void longPortKeepsTheStatusReadable();
    void missingRepliesKeepTheStatusReadable_data();
    void missingRepliesKeepTheStatusReadable();
    void smsLabel_data();
    void smsLabel();
    void dischargeCounter_data();
    void dischargeCounter();
    void hiddenWindowRestsUntilADeskEvent();
    void countdownShownOnceInPopupAndDataView_data();
    void countdownShownOnceInPopupAndDataView();
    void runTimeNeedsNoNewLayoutAndFits();
    void unchangedReadingsRepaintNothing();

private:
    // Held by pointer so that init() can make a new one for each row and cleanup() can destroy it
    // at a known moment, after the answerer and the clock have been reset.
    std::unique_ptr<TestAppDir> app;
};

// Puts the shared state at a common base before each row. A test that needs another port or mode
// must write it before it constructs MainWindow, because the window keeps to the choice its link
// was started with; see windowShowsTheLinksChoice().
void TestMainWindow::init()
{
    // Qt prints this warning when a slot named in the on_object_signal style finds no matching
    // child, which would otherwise pass unnoticed. Qt forgets the pattern when a test ends, so it
    // is set again here each time.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // The tests close and hide windows freely. With Qt's default, closing the last visible one
    // would ask the application to quit, and trayExitAsksTheSameQuestion() would count quits that
    // the menu did not cause.
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    {
        // The lock lives in a block of its own, so it is released before a test builds a window
        // whose code reads the same settings.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = QStringLiteral("None");
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    // The lists are emptied so that the sizes and contents compared later come from this test's
    // own fill and not from a window of an earlier test.
    event_log.clear();
    sms_state.clear();
    sche_event.clear();
    sche_freq.clear();
    batt_info.clear();
    // Seconds on battery so far. It is a global that outlives the window, so a count left by one
    // test would shift the figures of the next.
    batteryCountdown = 0;
}

// Runs also when a failed check has left the test early, so it undoes what the test had no chance
// to undo.
void TestMainWindow::cleanup()
{
    // The answerers are lambdas that hold references to local variables of a test. Left in place,
    // one would write into a stack frame that is gone as soon as a later test opens a message box.
    MessageBox::setAnswerer(nullptr);
    // Ends a pin() made by a test, so that the next one starts on the running clock again.
    AppClock::release();
    app.reset();
}

// Checks the event texts by position, because the position in event_log is the event code.
// Inserting or moving a text would give the codes behind it a wrong meaning.
void TestMainWindow::eventTexts()
{
    MainWindowProbe::initLogFont();
    // Up to position 63 the texts come in pairs for one status bit, first the text for 0 and then
    // the one for 1: positions 14 and 15 are "Utility supply normal" and "Utility supply fault".
    // The four blanks keep places 16 to 19, so that the three-phase pairs begin at 20. From 64 on
    // the texts stand singly.
    const QStringList expected = {"Buzzer alarm close",
                                  "Buzzer alarm turn on",
                                  "Shutdown mode inactive",
                                  "Shutdown mode active",
                                  "Test in progress disappeared",
                                  "Test in progress happen",
                                  "Online UPS",
                                  "Backup UPS",
                                  "UPS normal",
                                  "UPS fault",
                                  "UPS inverter mode",
                                  "UPS bypass mode",
                                  "Battery voltage normal",
                                  "Battery voltage low",
                                  "Utility supply normal",
                                  "Utility supply fault",
                                  " ",
                                  " ",
                                  " ",
                                  " ",
                                  "Rectifier run stop",
                                  "Rectifier operating",
                                  "Battery float charge",
                                  "Battery boost charge",
                                  "Systen AC normal",
                                  "System backup up",
                                  "Three in three out",
                                  "Three in one out",
                                  "Battery normal",
                                  "Low battery",
                                  "Low battery shutdown disappeared",
                                  "Low battery shutdown happen",
                                  "Rectifier rotation error disappeared",
                                  "Rectifier rotation error happen",
                                  "Inverter run stop",
                                  "Inverter operating",
                                  "Static switch in bypass mode",
                                  "Static switch in inverter mode",
                                  "Bypass AC abnormal",
                                  "Bypass AC normal",
                                  "Bypass breaker open",
                                  "Bypass breaker on",
                                  "Bypass frequency normal",
                                  "Bypass frequency abnormal",
                                  "Short circuit shutdown disappeared",
                                  "Short circuit shutdown happen",
                                  "Over temperature shutdown disappeared",
                                  "Over temperature shutdown happen",
                                  "Fail shutdown disappeared",
                                  "Fail shutdown happen",
                                  "Over load shutdown disappeared",
                                  "Over load shutdown happen",
                                  "Bypass breaker on shutdown disappeared",
                                  "Bypass breaker on shutdown happen",
                                  "High DC disappeared",
                                  "High DC happen",
                                  "EPO disappeared",
                                  "EPO happen",
                                  "Utility normal",
                                  "Utility fail",
                                  "Test in progress disappeared",
                                  "Test in progress happen",
                                  "Shutdown inactive",
                                  "Shutdown active",
                                  "Battery test command",
                                  "Buzzer close command",
                                  "Cancel test command",
                                  "Cancel shutdown command",
                                  "UPS shutdown command",
                                  "UPS standby command",
                                  "Schedule start UPS command",
                                  "Schedule shutdown UPS command",
                                  "Schedule test command",
                                  "UPS connected",
                                  "UPS unconnected",
                                  "This is test SMS!",
                                  "This is test Email",
                                  "Shutdown OS",
                                  "Open Failed"};
    QCOMPARE(expected.size(), EventCode::Count);
    QCOMPARE(event_log, expected);
    // The list has 79 texts, so 78 is the last code and 79 the first past the end. A code on
    // either side of the range must give an empty string and must not index the list.
    QCOMPARE(eventText(79), QString());
    QCOMPARE(eventText(-1), QString());
}

// The code is what installLanguage() is given; the row name only labels the output. English has no
// row, since it is the text that the translations are compared with.
void TestMainWindow::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("Simplified Chinese") << "zh";
    QTest::newRow("Traditional Chinese") << "tw";
    QTest::newRow("Japanese") << "ja";
}

// Fills the tables in English and keeps copies, then fills them again through a window built in
// the other language and compares entry by entry. A text that comes out equal to its English
// source has no translation.
void TestMainWindow::everyTextIsTranslated()
{
    QFETCH(QString, code);
    // Fills the display tables without a window while English is still installed; these are the
    // reference for the comparison below.
    MainWindowProbe::Info_init();
    MainWindowProbe::initLogFont();
    // The copy keeps its contents when event_log is cleared, because a QStringList detaches from
    // its copies on the first change.
    const QStringList english = event_log;
    // TStateArray is a plain global array that is filled again in place, so its English rows have
    // to be copied out before the window overwrites them.
    DisplayItemInfo englishStates[ThreePhaseUPSRTInfo::StatusCount];
    std::copy(std::begin(TStateArray), std::end(TStateArray), englishStates);
    // Emptied so that the size check further down counts just the texts that the window puts in.
    event_log.clear();

    // The language has to be installed before the window is built and initialised, because the
    // texts are looked up while they are filled in. For the same reason the return to English
    // below leaves the window's texts translated.
    installLanguage(code);
    MainWindow w;
    w.initMainInfo();
    // The alarm pop-up's own texts, and the trace rows of the desk alarms and
    // of the shutdown the link thread drops for them.
    const QList<QPair<const char*, const char*>> popupTexts = {
        {"MainWindow", "Alarm Prompt Dialog"},
        {"SmartHomeMsg", "Shutdown the OS Countdown:"},
        {"SmartHomeMsg", "Close"},
        {"MainWindow", "The shutdown countdown of the UPS on %1 ended: the link was restarted."},
        {"MainWindow", "The queued shutdown was dropped: the OS shutdown was switched off."},
        {"serial", "The queued shutdown was dropped: the UPS says the mains are on."}};
    // These texts are looked up directly, since no alarm is raised here that would show them. All
    // lookups are done before the first check, while the language is still installed.
    QStringList popupTranslated;
    for (const auto& t : popupTexts)
        popupTranslated << QCoreApplication::translate(t.first, t.second);
    // English comes back before any check, because a failed QVERIFY2 leaves the function at once
    // and would otherwise leave the next test in this language.
    installLanguage(QStringLiteral("en"));
    for (int i = 0; i < popupTexts.size(); ++i)
        QVERIFY2(popupTranslated[i] != QLatin1String(popupTexts[i].second), popupTexts[i].second);

    QCOMPARE(event_log.size(), EventCode::Count);
    for (int i = 0; i < EventCode::Count; ++i) {
        // The blanks only hold places in the list, so they must come through unchanged; any other
        // entry must differ from its English text.
        if (english[i] == QLatin1String(" "))
            QCOMPARE(event_log[i], english[i]);
        else
            QVERIFY2(event_log[i] != english[i], qPrintable(english[i]));
    }
    for (int i = 0; i < ThreePhaseUPSRTInfo::StatusCount; ++i) {
        QVERIFY2(TStateArray[i].stateName != englishStates[i].stateName, qPrintable(englishStates[i].stateName));
        for (int v = 0; v < 2; ++v) {
            // A state need not have both value texts. An empty one has nothing to translate, and
            // comparing empty with empty would fail the check.
            if (!englishStates[i].valueText[v].isEmpty())
                QVERIFY2(TStateArray[i].valueText[v] != englishStates[i].valueText[v],
                         qPrintable(englishStates[i].valueText[v]));
        }
    }
    // The English captions in button order; the index is the same as the one handed to
    // toolButtonText().
    const QStringList captions = {"Settings", "Schedule", "Log File", "Close File", "Control", "About"};
    for (int i = 0; i < MainWindowProbe::ToolButtonCount; ++i)
        QVERIFY2(!MainWindowProbe::toolButtonText(w, i).isEmpty() &&
                     MainWindowProbe::toolButtonText(w, i) != captions[i],
                 qPrintable(captions[i]));
    QVERIFY(MainWindowProbe::communicationText(w, 2) != QStringLiteral("Successful Communication"));
    // State 3 is the lost link, shown in red. The colour tag is part of the text and has to
    // survive the translation at the very start of the string.
    QVERIFY(MainWindowProbe::communicationText(w, 3).startsWith(QStringLiteral("<font color=red>")));
    QVERIFY(strComm != QStringLiteral("Communicate State"));
    // The view tabs of both families.
    for (const char* name : {"singleTabs", "threeTabs"}) {
        // The tabs of both families exist in the window whichever mode is set, so both can be
        // checked from one single-phase window.
        const auto* tabs = w.findChild<QTabWidget*>(QLatin1String(name));
        QVERIFY(tabs);
        // This list hides the event texts of the same name for the rest of the loop body.
        const QStringList english = {"Data View", "Curve View", "State View", "Rate View"};
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(!english.contains(tabs->tabText(i)), qPrintable(tabs->tabText(i)));
    }
}

// The number of texts in a row decides how displayTables() reads it: two mean caption and unit,
// four mean a state name and its three value texts. An empty string is an expectation too, that
// the cell is empty; "Shutdown Active" for example has a name and no value texts.
void TestMainWindow::displayTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts"); // caption, unit | stateName, value 0, 1, 2

    QTest::newRow("single analog SurplusTime") << "SAnalog" << 8 << QStringList{"SurplusTime", "min"};
    QTest::newRow("single analog temperature") << "SAnalog" << 6 << QStringList{"Temperature", "C"};
    // Most states take two values, so their fourth text is empty. The row "single state buck" has
    // a third value text, "Buck Active", for a mode that can be more than on or off.
    QTest::newRow("single state beeper") << "SState" << 0
                                         << QStringList{"Beeper Alarm", "Beeper Close", "Beeper Turn On", ""};
    QTest::newRow("single state title only") << "SState" << 1 << QStringList{"Shutdown Active", "", "", ""};
    QTest::newRow("single state buck") << "SState" << 5
                                       << QStringList{"UPS Operating Mode", "Inverter Mode", "Bypass Mode",
                                                      "Buck Active"};
    QTest::newRow("single state utility")
        << "SState" << 7 << QStringList{"Utility Status", "Utility Normal", "Utility Fault", ""};
    QTest::newRow("single rating frequency") << "SRate" << 3 << QStringList{"Frequency", "Hz"};
    QTest::newRow("single identity model") << "SFactory" << 1 << QStringList{"UPS Model", ""};
    QTest::newRow("three identity version") << "TFactory" << 2 << QStringList{"Version", ""};
    QTest::newRow("three analog first") << "TAnalog" << 0 << QStringList{"R Phase Input Voltage", "V"};
    QTest::newRow("three analog time") << "TAnalog" << 14 << QStringList{"Time Remaining", "min"};
    QTest::newRow("three analog last") << "TAnalog" << 19 << QStringList{"Output Frequency", "Hz"};
    QTest::newRow("three static switch") << "TState" << 8
                                         << QStringList{"Static Switch Status", "Bypass Mode", "Inverter Mode", ""};
    QTest::newRow("three bypass AC") << "TState" << 9 << QStringList{"Bypass AC Status", "Abnormal", "Normal", ""};
    QTest::newRow("three operating mode")
        << "TState" << 22 << QStringList{"UPS Operating Mode", "Inverter Mode", "Bypass Mode", ""};
    QTest::newRow("three rating voltage has no unit") << "TRate" << 0 << QStringList{"Rect. Voltage", ""};
    QTest::newRow("three rating power") << "TRate" << 7 << QStringList{"Power Rating", ""};
}

// Looks up one row of one table and checks the side that is filled as well as the side that must
// stay empty, so a reading can't pass as a state or the other way round.
void TestMainWindow::displayTables()
{
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(QStringList, texts);

    MainWindowProbe::Info_init();
    const QMap<QString, DisplayItemInfo*> tables = {
        {"SAnalog", SAnalogArray}, {"SState", SStateArray}, {"SRate", SRateInfoArray}, {"SFactory", SFactoryInfoArray},
        {"TAnalog", TAnalogArray}, {"TState", TStateArray}, {"TRate", TRateInfoArray}, {"TFactory", TFactoryInfoArray}};
    // value() gives a null pointer for a name that is not among the eight keys, and the row is not
    // checked against the table's length. A new data row has to use one of these names and a row
    // number that exists.
    const DisplayItemInfo& item = tables.value(table)[row];
    if (texts.size() == 2) {
        QCOMPARE(item.signalInfo.caption, texts[0]);
        QCOMPARE(item.signalInfo.unit, texts[1]);
        QVERIFY(item.stateName.isEmpty());
    } else {
        QCOMPARE(item.stateName, texts[0]);
        QCOMPARE(item.valueText[0], texts[1]);
        QCOMPARE(item.valueText[1], texts[2]);
        QCOMPARE(item.valueText[2], texts[3]);
        QVERIFY(item.signalInfo.caption.isEmpty());
    }
}

// Checks the English texts and the geometry that one window produces. The counts hold because
// init() has emptied the lists before.
void TestMainWindow::windowTexts()
{
    MainWindow w;
    w.initMainInfo();
    QCOMPARE(sms_state.size(), 4);
    QCOMPARE(sche_event.size(), 6);
    QCOMPARE(sche_event[5], QStringLiteral("Minutes"));
    QCOMPARE(sche_freq, (QStringList{"Once", "Every Day", "Every Week", "Every Month"}));
    QCOMPARE(batt_info.size(), 10);
    QCOMPARE(batt_info[6], QStringLiteral("Cell Hight Voltage(V)"));
    QCOMPARE(TimeInfo[1], QStringLiteral("Shutdown OS Countdown"));
    // The index is the link state: 0 no link, 2 communicating, 4 open failed. The bad states carry
    // their colour as markup in the text, and 5, one past the last state, gives an empty string.
    QCOMPARE(MainWindowProbe::communicationText(w, 0), QStringLiteral("<font color=red>No Communication</font>"));
    QCOMPARE(MainWindowProbe::communicationText(w, 2), QStringLiteral("Successful Communication"));
    QCOMPARE(MainWindowProbe::communicationText(w, 4), QStringLiteral("<font color=red>Open Failed</font>"));
    QCOMPARE(MainWindowProbe::communicationText(w, 5), QString());
    // The keys name the picture folder and the object names of the widgets, so they stay the same
    // in every language, while the captions are translated.
    const QStringList keys = {"set", "schedule", "log", "close", "control", "about"};
    const QStringList captions = {"Settings", "Schedule", "Log File", "Close File", "Control", "About"};
    for (int i = 0; i < MainWindowProbe::ToolButtonCount; ++i) {
        QCOMPARE(MainWindowProbe::toolButtonKey(w, i), keys[i]);
        RToolButton* button = MainWindowProbe::toolButton(w, i);
        QVERIFY(button);
        QCOMPARE(button->index, i);
        QCOMPARE(button->size(), QSize(64, 64));
        QCOMPARE(button->y(), -7);
        auto* caption = w.findChild<QLabel*>(QStringLiteral("toolCaption_") + keys[i]);
        QVERIFY(caption);
        QCOMPARE(caption->text(), captions[i]);
        // The captions stand side by side, each at least one step of 80
        // pixels and as wide as its text, the button centred over it; the
        // strip ends where it always did and stays right of the logo. (In
        // Japanese they once ran into each other, 100 pixels wide, 80 apart.)
        QCOMPARE(caption->y(), 49);
        QCOMPARE(caption->height(), 20);
        // sizeHint() is the width the text needs in the current font, so this fails when a caption
        // is cut, and the 80 keeps short captions from moving the strip together.
        QVERIFY(caption->width() >= 80 && caption->width() >= caption->sizeHint().width());
        // The button has a fixed width of 64 while the caption may be wider. Six pixels of play
        // cover rounding and the place of the strip as a whole.
        QVERIFY(qAbs(button->geometry().center().x() - caption->geometry().center().x()) <= 6);
        // Qt's right() is x + width - 1. A caption at x 100 that is 80 wide has right() 179, so
        // its neighbour has to start at 180, with neither gap nor overlap.
        if (i > 0)
            QCOMPARE(caption->x(),
                     w.findChild<QLabel*>(QStringLiteral("toolCaption_") + keys[i - 1])->geometry().right() + 1);
        if (i == 0)
            QVERIFY(caption->x() >= 84);
        // Again right() + 1 is the first pixel behind the caption, and the strip may reach 685 at
        // most.
        if (i == MainWindowProbe::ToolButtonCount - 1)
            QVERIFY(caption->geometry().right() + 1 <= 685);
    }
    QCOMPARE(w.windowTitle(), QStringLiteral("Vantrel-II"));
    QCOMPARE(strComm, QStringLiteral("Communicate State"));
}

// Below one day the text is just hh:mm:ss. From 86400 seconds on a day count comes in front: 93600
// is 86400 + 7200, one day and two hours, so "01-02:00:00". The day count has at least two digits
// and grows to three at 8640000 seconds, which is 100 days.
void TestMainWindow::runTimeText_data()
{
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0u << "00:00:00";
    QTest::newRow("seven seconds") << 7u << "00:00:07";
    QTest::newRow("65 seconds") << 65u << "00:01:05";
    QTest::newRow("five minutes") << 300u << "00:05:00";
    QTest::newRow("last second of a day") << 86399u << "23:59:59";
    QTest::newRow("one day") << 86400u << "01-00:00:00";
    QTest::newRow("a day and two hours") << 93600u << "01-02:00:00";
    QTest::newRow("a hundred days") << 8640000u << "100-00:00:00";
}

void TestMainWindow::runTimeText()
{
    QFETCH(uint, seconds);
    QFETCH(QString, text);
    QCOMPARE(get_time_zdp(seconds), text);
}

// Follows the four worker threads from construction to destruction. The start order is seen by
// isRunning(), the stop order by the finished signals, which append a name each as the threads
// end.
void TestMainWindow::threadsStartAndStopInOrder()
{
    QStringList stopped;
    // The names are appended in the ending threads themselves, so the list needs a lock. Both are
    // declared before the inner block, because the window's destructor still causes writes to
    // them.
    QMutex stoppedLock;
    {
        // The inner block makes the destructor run in the middle of the test, since it is the
        // destructor that stops the threads.
        MainWindow w;
        const QList<QThread*> start = MainWindowProbe::workerStartOrder(w);
        const QList<QThread*> stop = MainWindowProbe::workerStopOrder(w);
        QCOMPARE(start.size(), 4);
        // data, serial, e-mail, SMS up; data, serial, SMS, e-mail down.
        QVERIFY(qobject_cast<data_thread*>(start[0]) && qobject_cast<serial*>(start[1]) &&
                qobject_cast<email*>(start[2]) && qobject_cast<sms_thread*>(start[3]));
        // The last two are swapped against the start: the SMS thread, started last, is stopped
        // before the e-mail thread.
        QCOMPARE(stop, (QList<QThread*>{start[0], start[1], start[3], start[2]}));
        // Constructing the window must not start anything yet; that is left to initMainInfo().
        for (QThread* t : start)
            QVERIFY(!t->isRunning());
        const QStringList names = {"data", "serial", "email", "sms"};
        for (int i = 0; i < 4; ++i) {
            // A direct connection runs the lambda in the thread that ends, at the moment it ends.
            // A queued one would wait for this thread's event loop, which does not run again
            // before the list is compared. The name is copied into each lambda, while the list and
            // its lock are shared by reference.
            connect(
                start[i], &QThread::finished, this,
                [&, name = names[i]] {
                    QMutexLocker l(&stoppedLock);
                    stopped << name;
                },
                Qt::DirectConnection);
        }

        // The store of the debug trace appears with initMainInfo() and has to be gone once the
        // window is destroyed.
        QVERIFY(!DebugStore::exists());
        w.initMainInfo();
        for (QThread* t : start)
            QVERIFY(t->isRunning());
        QVERIFY(DebugStore::exists());
    }
    // Each stop waits for its thread, so the threads end one after another.
    QCOMPARE(stopped, (QStringList{"data", "serial", "sms", "email"}));
    QVERIFY(!DebugStore::exists());
}

// Writes one trace line before initMainInfo() and one after. The first must not be found
// afterwards and the second must be, which shows that the start-up leaves an empty trace that is
// then in use.
void TestMainWindow::traceBeforeTheStoreIsDropped()
{
    MainWindow w;
    QVERIFY(!DebugStore::exists());
    DebugStore::write(QStringLiteral("uart"), false, QStringLiteral("Q1"));
    w.initMainInfo();
    QVERIFY(DebugStore::read(QStringLiteral("uart")).isEmpty());
    DebugStore::write(QStringLiteral("uart"), true, QStringLiteral("(230.0 ..."));
    QCOMPARE(DebugStore::read(QStringLiteral("uart")).size(), 1);
}

// The role is the button to press. -1 stands for a box closed without a button and is turned into
// QDialog::Rejected by the answerer; it must count as a No.
void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("closed");

    QTest::newRow("Yes closes") << int(QMessageBox::AcceptRole) << true;
    QTest::newRow("No keeps the window") << int(QMessageBox::RejectRole) << false;
    QTest::newRow("box closed keeps the window") << -1 << false;
}

// Closes a window that has an alarm pop-up open and answers the question in code. A Yes has to
// take the pop-up along, while a No has to leave window and pop-up as they were.
void TestMainWindow::exitQuestion()
{
    QFETCH(int, role);
    QFETCH(bool, closed);

    MainWindow w;
    w.initMainInfo();
    w.show();
    // A plain object plays the pop-up here. The QPointer turns null when somebody deletes the
    // object, so the test can tell a deleted pop-up from one that was merely forgotten.
    QPointer<QObject> popup = new QObject;
    dlg = popup;

    QString title, text, style;
    QStringList buttons;
    // The answerer takes the user's place: it gets the box, notes what it shows and returns the
    // result. Without one, close() would wait for a click.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        style = box.styleSheet();
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        return role < 0 ? int(QDialog::Rejected) : MessageBox::press(box, QMessageBox::ButtonRole(role));
    });
    QCOMPARE(w.close(), closed);
    QCOMPARE(title, QStringLiteral("Exit"));
    QCOMPARE(text, QStringLiteral("Do you want to exit Vantrel-II?"));
    QCOMPARE(style, QStringLiteral("background-color: rgb(255, 255, 255);"));
    QCOMPARE(buttons, (QStringList{"Yes", "No"}));
    // No event loop runs between close() and these checks, so the window must be hidden, the
    // pop-up deleted and dlg reset by the time close() returns.
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(popup.isNull(), closed);
    QCOMPARE(dlg == nullptr, closed);
    // Also after a Yes the threads still run: closing only hides the window, and its destructor
    // stops them.
    for (QThread* t : MainWindowProbe::workerStartOrder(w))
        QVERIFY(t->isRunning());
    // After a Yes the QPointer is null and the delete does nothing; after a No the object still
    // belongs to the test. dlg is reset so that no later test finds a pointer to it.
    delete popup;
    dlg = nullptr;
}

void TestMainWindow::exitQuestionInEachLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("English") << "en" << QStringLiteral("Do you want to exit Vantrel-II?");
    QTest::newRow("Simplified Chinese") << "zh" << QStringLiteral("您确定要退出 Vantrel-II?");
    QTest::newRow("Traditional Chinese") << "tw" << QStringLiteral("您確定要退出 Vantrel-II?");
    // It read "終了しますかVantrel-II?": the name goes before the verb.
    QTest::newRow("Japanese") << "ja" << QStringLiteral("Vantrel-II を終了しますか?");
}

// Asks the exit question in one language, answers No and compares the whole sentence, so the word
// order around the program's name is checked as well.
void TestMainWindow::exitQuestionInEachLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, text);

    installLanguage(code);
    MainWindow w;
    w.initMainInfo();
    w.show();
    // The text is kept and compared last, when the answerer is gone and English is installed
    // again.
    QString asked;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        asked = box.text();
        return MessageBox::press(box, QMessageBox::RejectRole);
    });
    QVERIFY(!w.close());
    MessageBox::setAnswerer(nullptr);
    installLanguage(QStringLiteral("en"));
    QCOMPARE(asked, text);
}

namespace {
// Takes the application's quit requests in place of Qt, which would close
// every window of the test.
class QuitCatcher : public QObject
{
public:
    // Quit events swallowed since the filter was installed. The test looks only at whether there
    // were any.
    int quits = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning true ends the event here, so the application never sees the quit; all other
        // events go on to their receivers.
        if (event->type() != QEvent::Quit)
            return false;
        ++quits;
        return true;
    }
};
} // namespace

// The window is tried both hidden and shown, because the question has to come up even when nothing
// but the tray icon is on the desktop. "quits" is true in the rows answered with Yes.
void TestMainWindow::trayExitAsksTheSameQuestion_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("quits");

    QTest::newRow("hidden in the tray, No") << false << int(QMessageBox::RejectRole) << false;
    QTest::newRow("hidden in the tray, box closed") << false << -1 << false;
    QTest::newRow("hidden in the tray, Yes") << false << int(QMessageBox::AcceptRole) << true;
    QTest::newRow("shown, No") << true << int(QMessageBox::RejectRole) << false;
    QTest::newRow("shown, Yes") << true << int(QMessageBox::AcceptRole) << true;
}

// Bug: the tray's Exit quit the application straight away, which closed the
// tray icon's window before the window's question could refuse; after a No
// the tray icon was gone.
void TestMainWindow::trayExitAsksTheSameQuestion()
{
    QFETCH(bool, shown);
    QFETCH(int, role);
    QFETCH(bool, quits);

    MainWindow w;
    w.initMainInfo();
    if (shown)
        w.show();
    QPointer<QObject> popup = new QObject;
    dlg = popup;
    QuitCatcher catcher;
    // On the application object, since that is where Qt delivers Quit events.
    qApp->installEventFilter(&catcher);

    QString title;
    int asked = 0;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        ++asked;
        title = box.windowTitle();
        return role < 0 ? int(QDialog::Rejected) : MessageBox::press(box, QMessageBox::ButtonRole(role));
    });
    // Exit is the last entry of the tray menu; trayMenuEntries() checks the order that this relies
    // on.
    QAction* exit = MainWindowProbe::trayContextMenu(w)->actions().constLast();
    QCOMPARE(exit->text(), QStringLiteral("Exit(&Q)"));
    // Answered No twenty times in a row, the run and its tray stay. Inside
    // the event loop: Qt ignores a quit outside it.
    QTimer::singleShot(0, &w, [&] {
        // A Yes is given once, because the window is closed after it. A No must leave everything
        // in place, so it can be repeated.
        for (int i = 0; i < (quits ? 1 : 20); ++i) {
            exit->trigger();
            QCoreApplication::processEvents();
            // processEvents() can leave objects marked by deleteLater() waiting. They are deleted
            // here explicitly, so that a window or icon on its way out is already missing when the
            // checks run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        qApp->removeEventFilter(&catcher);
        // exit() leaves the event loop directly, without a Quit event, so the count in the catcher
        // stays what the menu caused.
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    MessageBox::setAnswerer(nullptr);
    qApp->removeEventFilter(&catcher);

    // One question for one click on Exit: a count above the number of clicks would mean that
    // closing and quitting each asked.
    QCOMPARE(asked, quits ? 1 : 20);
    QCOMPARE(title, QStringLiteral("Exit"));
    QCOMPARE(catcher.quits > 0, quits);
    QCOMPARE(popup.isNull(), quits);
    QCOMPARE(w.isVisible(), shown && !quits);
    // The icon has to be visible exactly where the desktop offers a tray, also after a Yes, since
    // the quit itself was caught.
    QCOMPARE(MainWindowProbe::tray(w)->isVisible(), QSystemTrayIcon::isSystemTrayAvailable());
    // On an X desktop with a tray (QT_QPA_PLATFORM=xcb) the icon is a window
    // of its own, which the old quit closed.
    if (QSystemTrayIcon::isSystemTrayAvailable() && !quits) {
        // The class is internal to Qt and has no public header, so its window is recognised by
        // name.
        int trayWindows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            trayWindows += top->inherits("QSystemTrayIconSys") && top->isVisible();
        QCOMPARE(trayWindows, 1);
    }
    for (QThread* t : MainWindowProbe::workerStartOrder(w))
        QVERIFY(t->isRunning());
    delete popup;
    dlg = nullptr;
}

// A plain or double click brings the window back; a context or middle click leaves it as it is. Qt
// counts a minimised window as visible, which is why the last row expects both "shown" and
// "minimised" to be true.
void TestMainWindow::trayRestoresHiddenWindow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("before"); // hidden, minimised or shown
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("minimised");

    QTest::newRow("click on hidden") << int(QSystemTrayIcon::Trigger) << "hidden" << true << false;
    QTest::newRow("double click on hidden") << int(QSystemTrayIcon::DoubleClick) << "hidden" << true << false;
    QTest::newRow("context menu on hidden") << int(QSystemTrayIcon::Context) << "hidden" << false << false;
    QTest::newRow("middle click on hidden") << int(QSystemTrayIcon::MiddleClick) << "hidden" << false << false;
    QTest::newRow("click on visible") << int(QSystemTrayIcon::Trigger) << "shown" << true << false;
    // A window minimised by its title bar's button is not hidden: a click
    // on the tray once left it minimised.
    QTest::newRow("click on minimised") << int(QSystemTrayIcon::Trigger) << "minimised" << true << false;
    QTest::newRow("double click on minimised") << int(QSystemTrayIcon::DoubleClick) << "minimised" << true << false;
    QTest::newRow("context menu on minimised") << int(QSystemTrayIcon::Context) << "minimised" << true << true;
}

// Calls the tray's handler directly with the reason for the click, so the test needs no real tray
// on the desktop.
void TestMainWindow::trayRestoresHiddenWindow()
{
    QFETCH(int, reason);
    QFETCH(QString, before);
    QFETCH(bool, shown);
    QFETCH(bool, minimised);

    MainWindow w;
    w.initMainInfo();
    // There is no branch for "hidden": a window that was never shown is in that state already.
    if (before == QLatin1String("shown"))
        w.show();
    else if (before == QLatin1String("minimised"))
        w.showMinimized();
    MainWindowProbe::iconActivated(w, QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(w.isVisible(), shown);
    QCOMPARE(w.isMinimized(), minimised);
}

// Reads the menu of a window that was only constructed, so the menu has to be complete without
// initMainInfo(). A separator is written as "-" in the list, and any other entry must have an
// icon.
void TestMainWindow::trayMenuEntries()
{
    MainWindow w;
    QStringList entries;
    for (QAction* a : MainWindowProbe::trayContextMenu(w)->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entries, (QStringList{"Resume(&R)", "Minimize(&N)", "-", "About(&A)", "-", "Exit(&Q)"}));
    for (QAction* a : MainWindowProbe::trayContextMenu(w)->actions())
        QVERIFY(a->isSeparator() || !a->icon().isNull());
}

// Follows the face of the third button, key "log", through enter, press, release and leave. The
// window is never shown; the events are sent straight to the button.
void TestMainWindow::toolbarPictures()
{
    MainWindow w;
    w.initMainInfo();
    RToolButton* button = MainWindowProbe::toolButton(w, 2);
    const QString key = MainWindowProbe::toolButtonKey(w, 2);
    QCOMPARE(iconOf(button), picture(key, 3)); // pressed face at start

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(iconOf(button), picture(key, 2));

    // The right button must neither show the pressed face nor start the click, so the hover face
    // stays through press and release.
    QTest::mousePress(button, Qt::RightButton);
    QCOMPARE(iconOf(button), picture(key, 2)); // another button changes nothing
    QTest::mouseRelease(button, Qt::RightButton);
    QCOMPARE(iconOf(button), picture(key, 2));

    // The release clicks the button, which runs its dialog: closed at once.
    QTimer closer;
    // The dialog runs its own event loop inside the mouseRelease() call, which does not return
    // until the dialog is closed. The timer fires in that loop, and it repeats, so it does not
    // matter how soon the dialog becomes the active modal window.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        // The cast gives null when no dialog is open or the modal widget is of another kind; the
        // timer then just tries again.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(iconOf(button), picture(key, 3));
    QTest::mouseRelease(button, Qt::LeftButton);
    // The pointer still counts as over the button after the dialog, so the face goes back to hover
    // and not to normal.
    QCOMPARE(iconOf(button), picture(key, 2));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QCOMPARE(iconOf(button), picture(key, 1));
    // The icon must be shown in the size of its picture file. The comparisons through iconOf()
    // rest on this, since a scaled icon would differ in its pixels.
    QCOMPARE(button->iconSize(), picture(key, 1).size());
}

// "builtPort" is the port text after initMainInfo() and "tickPort" the one after the first
// refresh. Modes 3 and 4 show "USB" even though a serial port name is set, and mode 9, which
// belongs to no known link, leaves both texts empty.
void TestMainWindow::statusBarFollowsTheLink_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("builtPort");
    QTest::addColumn<QString>("tickPort");
    QTest::addColumn<QString>("comm");

    // The views set up after the status bar write the port name at once.
    QTest::newRow("single serial communicating") << 1 << 2 << "Port:/dev/ttyS3"
                                                 << "Port:/dev/ttyS3"
                                                 << "Communicate State: Successful Communication";
    QTest::newRow("three serial lost") << 2 << 3 << "Port:/dev/ttyS3"
                                       << "Port:/dev/ttyS3"
                                       << "Communicate State: <font color=red>Communication Failure</font>";
    QTest::newRow("single USB connecting") << 3 << 1 << "Port:USB"
                                           << "Port:USB"
                                           << "Communicate State: <font color=yellow>Connecting</font>";
    QTest::newRow("three USB open failed") << 4 << 4 << "Port:USB"
                                           << "Port:USB"
                                           << "Communicate State: <font color=red>Open Failed</font>";
    QTest::newRow("string descriptors") << 5 << 2 << "Port:Mega(USB)"
                                        << "Port:Mega(USB)"
                                        << "Communicate State: Successful Communication";
    QTest::newRow("unknown mode") << 9 << 2 << ""
                                  << ""
                                  << "";
}

// Writes a link state into the record of the mode's family, runs one refresh and compares status
// bar, tray icon and the window's own copy of the record.
void TestMainWindow::statusBarFollowsTheLink()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(QString, builtPort);
    QFETCH(QString, tickPort);
    QFETCH(QString, comm);

    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
        Com_Set.ComName = QStringLiteral("/dev/ttyS3");
    }
    MainWindow w;
    w.initMainInfo();
    // The link thread runs; stop it so that the state set here stays.
    MainWindowProbe::stopWorkers(w);
    {
        QWriteLocker a(&SinglePhUPS.lock);
        // The other family's record gets "connecting", so in the rows with another state a text
        // taken from the wrong record would show.
        SinglePhUPS.comState = isSinglePhaseMode(mode) ? state : ComConnecting;
        // Values with no meaning of their own, one number and one text, that must turn up again in
        // the copy the window works with.
        SinglePhUPS.analog[SinglePhaseAnalog::OutputVoltage].value = 229.5f;
        SinglePhUPS.info[IdentitySlot::Model].value = QStringLiteral("Model X");
    }
    {
        QWriteLocker b(&ThreePhUPS.lock);
        ThreePhUPS.comState = isThreePhaseMode(mode) ? state : ComConnecting;
        ThreePhUPS.rating[ThreePhaseRating::PowerRating].value = QStringLiteral("10K");
    }
    auto* port = w.findChild<QLabel*>(QStringLiteral("portLabel"));
    auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    auto* runTime = w.findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    QVERIFY(port && commLabel && runTime);
    QCOMPARE(port->text(), builtPort);
    // The spelling tells who wrote the text: "Run Time:" is put there when the bar is built, "Run
    // time:" by a refresh. hiddenWindowRestsUntilADeskEvent() uses the same difference to see that
    // no refresh took place.
    QVERIFY(runTime->text().startsWith(QStringLiteral("Run Time:")));

    MainWindowProbe::mainTimer(w);
    QCOMPARE(port->text(), tickPort);
    QCOMPARE(commLabel->text(), comm);
    QVERIFY(runTime->text().startsWith(QStringLiteral("Run time:")));
    // In the row with the unknown mode there is no link text, and the tray icon is not checked.
    if (!comm.isEmpty()) {
        // The tray tells a working link from any other state.
        const QString icon =
            state == 2 ? QStringLiteral(":/image/Vantrel.png") : QStringLiteral(":/image/Vantrel_alarm.png");
        QCOMPARE(MainWindowProbe::tray(w)->icon().pixmap(QSize(60, 60)).toImage(), QPixmap(icon).toImage());
    }
    // The refresh copies the shared record of the active family into the UI_ record of the same
    // family, state, readings and texts together. A mode that belongs to neither family has no
    // copy to compare.
    if (isSinglePhaseMode(mode)) {
        QCOMPARE(UI_SinglePhTemp.comState, state);
        QCOMPARE(UI_SinglePhTemp.analog[SinglePhaseAnalog::OutputVoltage].value, 229.5f);
        QCOMPARE(UI_SinglePhTemp.info[IdentitySlot::Model].value, QStringLiteral("Model X"));
    } else if (isThreePhaseMode(mode)) {
        QCOMPARE(UI_ThreePhTemp.comState, state);
        QCOMPARE(UI_ThreePhTemp.rating[ThreePhaseRating::PowerRating].value, QStringLiteral("10K"));
    }
}

// What the window shows is the UPS its link runs on: settings written
// behind its back reach the status bar, the views and the desk steps only
// once the window follows them, and then the link runs on them too.
void TestMainWindow::windowShowsTheLinksChoice()
{
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyS3");
    }
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    {
        // The two records get different states, so the text in the status bar tells which of them
        // the window reads.
        QWriteLocker a(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
    }
    {
        QWriteLocker b(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComLost;
    }
    auto* port = w.findChild<QLabel*>(QStringLiteral("portLabel"));
    auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    QVERIFY(port && commLabel);
    // Taken before the settings change, so that the checks below compare with a text that the
    // change can't have touched.
    const QString communicating = strComm + QStringLiteral(": ") + MainWindowProbe::communicationText(w, ComOk);

    {
        // Only the settings are written here; the window is not told. Family and port both change,
        // so following either one too early would be seen.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeThreePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyS5");
    }
    // A refresh and a desk step both run, because each works out for itself which UPS to look at,
    // and both have to stay with the old one.
    MainWindowProbe::mainTimer(w);
    MainWindowProbe::sDeskAlarm_Parsing(w);
    QCOMPARE(port->text(), QStringLiteral("Port:/dev/ttyS3"));
    QCOMPARE(commLabel->text(), communicating);
    QCOMPARE(UI_SinglePhTemp.comState, int(ComOk));
    QCOMPARE(MainWindowProbe::lastMonitorMode(w), int(ModeSinglePhaseSerial));
    QCOMPARE(MainWindowProbe::lastPort(w), QStringLiteral("/dev/ttyS3"));

    // Followed: the link restarted on the three-phase UPS on the new port.
    w.handlewizard();
    QCOMPARE(MainWindowProbe::lastMonitorMode(w), int(ModeThreePhaseSerial));
    QCOMPARE(MainWindowProbe::lastPort(w), QStringLiteral("/dev/ttyS5"));
    QCOMPARE(port->text(), QStringLiteral("Port:/dev/ttyS5"));
    // handlewizard() has restarted the link, so the threads have to be stopped a second time
    // before the window is stepped by hand.
    MainWindowProbe::stopWorkers(w);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(port->text(), QStringLiteral("Port:/dev/ttyS5"));
    QVERIFY(commLabel->text() != communicating);
}

// "cut" says whether the name has to be shortened. It depends on the language as well as on the
// length, because the other fields differ in width: the same 19 characters are cut in English and
// stay whole in Simplified Chinese.
void TestMainWindow::longPortKeepsTheStatusReadable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("cut");

    const QString byId = QStringLiteral("/dev/serial/by-id/usb-Vantrel_UPS_Serial_Adapter_A1B2C-if00-port0");
    QTest::newRow("65 characters, English") << "en" << byId << true;
    QTest::newRow("65 characters, Simplified Chinese") << "zh" << byId << true;
    QTest::newRow("65 characters, Traditional Chinese") << "tw" << byId << true;
    QTest::newRow("65 characters, Japanese") << "ja" << byId << true;
    // Once cut "Run time"; English has no room for it beside a lost link.
    QTest::newRow("19 characters, English") << "en"
                                            << "/dev/ttyUSB-ups-one" << true;
    QTest::newRow("19 characters, Simplified Chinese") << "zh"
                                                       << "/dev/ttyUSB-ups-one" << false;
    QTest::newRow("short, Japanese") << "ja"
                                     << "/dev/ttyUSB0" << false;
}

// Bug: a longer port path cut the link state and pushed the run time out of
// the window, which keeps its size.
void TestMainWindow::longPortKeepsTheStatusReadable()
{
    QFETCH(QString, language);
    QFETCH(QString, port);
    QFETCH(bool, cut);

    // Installed before the window is built, since its labels take their texts then.
    installLanguage(language);
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = 1;
        Com_Set.ComName = port;
    }
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    {
        QWriteLocker a(&SinglePhUPS.lock);
        SinglePhUPS.comState = 3; // the longest state text
    }
    // The window is held at this size, so a field that needs more room has to get it from its
    // neighbours and can't make the window wider.
    w.setFixedSize(700, 520);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MainWindowProbe::mainTimer(w);
    // Lets the pending layout happen; before that the labels would still report their old
    // geometry.
    QCoreApplication::processEvents();

    auto* fields = w.findChild<QWidget*>(QStringLiteral("statusFields"));
    auto* portLabel = w.findChild<QLabel*>(QStringLiteral("portLabel"));
    auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    auto* runTime = w.findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    QCOMPARE(w.size(), QSize(700, 520));
    // Starts as a null rectangle, which lets the first field pass, as it has no neighbour to its
    // left.
    QRect previous;
    for (QLabel* field : {portLabel, commLabel, runTime}) {
        // Three checks for each field from left to right: its text fits, it ends inside the bar,
        // and it starts behind the field before it.
        QVERIFY2(field->width() >= field->sizeHint().width(), qPrintable(field->text()));
        QVERIFY2(field->geometry().right() < fields->width(), qPrintable(field->text()));
        QVERIFY2(previous.isNull() || field->x() > previous.right(), qPrintable(field->text()));
        previous = field->geometry();
    }
    QVERIFY(commLabel->text().endsWith(MainWindowProbe::communicationText(w, 3)));
    // Takes off the translated "Port:", whose length differs between languages, to get at the name
    // as it is shown.
    const QString shown = portLabel->text().mid(QCoreApplication::translate("MainWindow", "Port:").size());
    if (cut) {
        QCOMPARE(portLabel->toolTip(), port);
        // Cut in its middle: where it begins and how it ends are both seen.
        QVERIFY2(shown.startsWith(QStringLiteral("/dev/")) && shown.endsWith(port.right(4)) &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
    } else {
        // A name that fits needs no tool tip, so there must be none.
        QCOMPARE(shown, port);
        QCOMPARE(portLabel->toolTip(), QString());
    }
    installLanguage(QStringLiteral("en"));
}

// Uses the language code as row name too; the port and the missing replies are the same in all
// four rows.
void TestMainWindow::missingRepliesKeepTheStatusReadable_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "zh", "tw", "ja"})
        QTest::newRow(language) << language;
}

// Bug: the note of the replies the UPS leaves unanswered, added to the link
// state, pushed the run time out of the bar and emptied the port.
void TestMainWindow::missingRepliesKeepTheStatusReadable()
{
    QFETCH(QString, language);

    installLanguage(language);
    // A long port name is combined with the note on purpose, since the two compete for the width
    // of the same bar.
    const QString port = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ1-if00-port0");
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeThreePhaseSerial;
        Com_Set.ComName = port;
    }
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    // One bit for each reply that the UPS leaves unanswered, joined into one mask; 0 means that
    // none is missing.
    const unsigned missing = MissingReply::ThreePhaseG3 | MissingReply::ThreePhaseGF | MissingReply::ThreePhaseI;
    {
        QWriteLocker a(&ThreePhUPS.lock);
        // The link itself works. Missing replies are reported beside a good link state and do not
        // turn it into a failure.
        ThreePhUPS.comState = ComOk;
        ThreePhUPS.missingReplies = missing;
    }
    w.setFixedSize(700, 520);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MainWindowProbe::mainTimer(w);
    QCoreApplication::processEvents();

    auto* fields = w.findChild<QWidget*>(QStringLiteral("statusFields"));
    auto* portLabel = w.findChild<QLabel*>(QStringLiteral("portLabel"));
    auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    auto* runTime = w.findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    auto* replies = w.findChild<QLabel*>(QStringLiteral("repliesLabel"));
    QVERIFY(fields && portLabel && commLabel && runTime && replies);
    QCOMPARE(w.size(), QSize(700, 520));
    QRect previous;
    for (QLabel* field : {portLabel, commLabel, runTime}) {
        QVERIFY2(field->width() >= field->sizeHint().width(), qPrintable(field->text()));
        QVERIFY2(field->geometry().right() < fields->width(), qPrintable(field->text()));
        QVERIFY2(previous.isNull() || field->x() > previous.right(), qPrintable(field->text()));
        previous = field->geometry();
    }
    // The text must end with the plain state, which shows that the note is not appended to it.
    QVERIFY(commLabel->text().endsWith(MainWindowProbe::communicationText(w, ComOk)));
    QVERIFY(portLabel->text().contains(QStringLiteral("/dev/")));
    // The note: a row of its own below the others, whole or with its whole
    // text in the tool tip.
    const QString note = DisplayTexts::missingRepliesText(missing);
    QVERIFY(replies->isVisible());
    QVERIFY(replies->y() > commLabel->geometry().bottom());
    QVERIFY2(replies->geometry().right() < fields->width(), qPrintable(replies->text()));
    QVERIFY2(replies->text() == note || replies->toolTip() == note, qPrintable(replies->text()));
    // Gone with the link's readings complete again.
    {
        QWriteLocker a(&ThreePhUPS.lock);
        // With the mask at 0 the next refresh has to hide the note's label.
        ThreePhUPS.missingReplies = 0;
    }
    MainWindowProbe::mainTimer(w);
    QVERIFY(!replies->isVisible());
    installLanguage(QStringLiteral("en"));
}

// Modem states 0 to 3 have a text each. 7 stands for a state without one, for which the label
// keeps what it showed before; that is "successful" here, because smsLabel() always puts state 3
// there first.
void TestMainWindow::smsLabel_data()
{
    QTest::addColumn<bool>("smsOn");
    QTest::addColumn<int>("modem");
    QTest::addColumn<QString>("text");

    QTest::newRow("off is empty") << false << 3 << "";
    QTest::newRow("port closed") << true << 0 << "SMS:Serial port close";
    QTest::newRow("open failure") << true << 1 << "SMS:Serial port open failure";
    QTest::newRow("modem failure") << true << 2 << "SMS:Modem connection failure";
    QTest::newRow("modem ready") << true << 3 << "SMS:Modem connection is successful";
    QTest::newRow("unknown state keeps the text") << true << 7 << "SMS:Modem connection is successful";
}

// Refreshes twice: once with a working modem, so that the label has a text, and once with the
// values of the row. Without the first refresh, "off is empty" would pass on a label that was
// never filled.
void TestMainWindow::smsLabel()
{
    QFETCH(bool, smsOn);
    QFETCH(int, modem);
    QFETCH(QString, text);

    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    auto* label = w.findChild<QLabel*>(QStringLiteral("smsLabel"));
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
        sms.modemState = 3;
    }
    MainWindowProbe::mainTimer(w);
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = smsOn;
        sms.modemState = modem;
    }
    MainWindowProbe::mainTimer(w);
    QCOMPARE(label->text(), text);
}

// States when time on battery is counted. The link must be communicating, and then a mains failure
// or a running test counts in a single-phase UPS. On bypass a mains failure does not count, but a
// test still does. A three-phase UPS counts while on back-up or in a test, and an unknown mode
// never counts.
void TestMainWindow::dischargeCounter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("status"); // slot, value pairs of the mode's family
    QTest::addColumn<int>("counted");

    QTest::newRow("online on battery") << 1 << 2 << QList<int>{S::UtilityFail, 1} << 1;
    QTest::newRow("online in a test") << 1 << 2 << QList<int>{S::TestInProgress, 1} << 1;
    QTest::newRow("online utility fail on bypass") << 1 << 2 << QList<int>{S::UtilityFail, 1, S::BypassActive, 1} << 0;
    QTest::newRow("online test on bypass") << 1 << 2 << QList<int>{S::TestInProgress, 1, S::BypassActive, 1} << 1;
    QTest::newRow("backup on battery") << 3 << 2 << QList<int>{S::BackupUps, 1, S::UtilityFail, 1} << 1;
    QTest::newRow("mains normal") << 1 << 2 << QList<int>{} << 0;
    QTest::newRow("not communicating") << 1 << 3 << QList<int>{S::UtilityFail, 1} << 0;
    QTest::newRow("three-phase on back-up") << 2 << 2 << QList<int>{T::OnBackup, 1} << 1;
    QTest::newRow("three-phase test") << 4 << 2 << QList<int>{T::TestInProgress, 1} << 1;
    QTest::newRow("three-phase normal") << 2 << 2 << QList<int>{} << 0;
    QTest::newRow("unknown mode") << 7 << 2 << QList<int>{S::UtilityFail, 1} << 0;
}

// Tests the counter without a window: it gets the mode, reads the shared record of that family and
// keeps its result in batteryCountdown and DeskAlarm.dischargeTime.
void TestMainWindow::dischargeCounter()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(QList<int>, status);
    QFETCH(int, counted);

    {
        QWriteLocker a(&SinglePhUPS.lock);
        QWriteLocker b(&ThreePhUPS.lock);
        SinglePhUPS.comState = state;
        ThreePhUPS.comState = state;
        // Only the mode's own record: a value the other record held too
        // would hide a count taken from the wrong one. Every status of the
        // mode's record given, as its status reply gives them.
        if (isThreePhaseMode(mode)) {
            for (DigitalClass& cell : ThreePhUPS.status)
                cell.SetValue(0);
        } else {
            for (DigitalClass& cell : SinglePhUPS.status)
                cell.SetValue(0);
        }
        // The list holds slot and value in turn, so the loop goes in steps of two. {UtilityFail,
        // 1, BypassActive, 1} is read at i = 0 and i = 2, and the test i + 1 < size keeps a list
        // of odd length from being read past its end.
        for (int i = 0; i + 1 < status.size(); i += 2) {
            if (isThreePhaseMode(mode))
                ThreePhUPS.status[status[i]].SetValue(short(status[i + 1]));
            else
                SinglePhUPS.status[status[i]].SetValue(short(status[i + 1]));
        }
    }
    // The counter alone, handed the mode as a desk step hands it.
    DischargeCounter counter;
    auto* timer = counter.findChild<QTimer*>(QStringLiteral("countdownTimer"));
    QVERIFY(timer);
    // One second below the hour, so that a single tick also shows the carry: 3599 is 00:59:59 and
    // 3600 is 01:00:00.
    batteryCountdown = 3599;
    // follow() decides from the record whether the timer has to run, and tick() says whether it
    // counted a second. The two have to agree in every row.
    counter.follow(mode);
    QCOMPARE(timer->isActive(), bool(counted));
    QCOMPARE(counter.tick(), bool(counted));
    QCOMPARE(batteryCountdown, 3599 + counted);
    // The time is written on each tick, counted or not, so without discharge it still shows the
    // 00:59:59 set above.
    QCOMPARE(DeskAlarm.dischargeTime, counted ? QTime(1, 0, 0) : QTime(0, 59, 59));
    QCOMPARE(timer->isActive(), bool(counted));

    // QTime ends at 23:59:59. From 86400 seconds on there is no time of day left to show, and the
    // field becomes invalid instead of starting over at zero.
    batteryCountdown = 24 * 3600;
    counter.tick();
    QVERIFY(!DeskAlarm.dischargeTime.isValid());

    // Another UPS: nothing of the old one's time stays, and no count runs.
    counter.forget();
    QCOMPARE(batteryCountdown, 0);
    QCOMPARE(DeskAlarm.dischargeTime, QTime(0, 0, 0));
    QVERIFY(!timer->isActive());
}

// Hidden in the tray with a healthy UPS the window's timers rest; a link
// lost and found again changes the tray icon and wakes no timer; a mains
// failure queued on the desk wakes them, and its countdown and the battery
// counter go second by second while the window stays hidden.
void TestMainWindow::hiddenWindowRestsUntilADeskEvent()
{
    {
        // A shutdown five minutes after a mains failure, with the pop-up off, so that nothing but
        // the timers drives the countdown here.
        QWriteLocker locker(&SysParam.lock);
        SysParam.ShutDownFlag = true;
        SysParam.MainFaileTime = 5;
        SysParam.BatLowTime = 5;
        SysParam.PopupAlarmFlag = false;
        SysParam.ExternalFlag = false;
    }
    // The window is never shown until the last part, and unlike most tests here this one lets the
    // window's real timers run.
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
    }
    // The three timers checked: one refreshes the status bar and the views, one drives the desk
    // steps, and one counts the time on battery.
    auto* refresh = w.findChild<QTimer*>(QStringLiteral("refreshTimer"));
    auto* desk = w.findChild<QTimer*>(QStringLiteral("deskTimer"));
    auto* discharge = w.findChild<QTimer*>(QStringLiteral("countdownTimer"));
    auto* runTime = w.findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    QVERIFY(refresh && desk && discharge && runTime);

    // The first desk step sets the tray for the link, then the steps rest.
    QTRY_VERIFY_WITH_TIMEOUT(!desk->isActive(), 30000);
    QCOMPARE(MainWindowProbe::tray(w)->icon().pixmap(QSize(60, 60)).toImage(),
             QPixmap(QStringLiteral(":/image/Vantrel.png")).toImage());
    QVERIFY(!refresh->isActive());
    QVERIFY(!discharge->isActive());

    // The link's sample after a tick that lost the UPS, and after one that
    // found it again.
    for (int state : {int(ComLost), int(ComOk)}) {
        {
            QWriteLocker locker(&SinglePhUPS.lock);
            SinglePhUPS.comState = state;
        }
        // The sample is taken by the test, because the link thread that would take it has been
        // stopped.
        CurveRecord::take(Family::SinglePhase);
        const QString icon =
            state == ComOk ? QStringLiteral(":/image/Vantrel.png") : QStringLiteral(":/image/Vantrel_alarm.png");
        QTRY_COMPARE_WITH_TIMEOUT(MainWindowProbe::tray(w)->icon().pixmap(QSize(60, 60)).toImage(),
                                  QPixmap(icon).toImage(), 30000);
        // Goes through all timers below the window, including those of its child widgets, so a new
        // timer that keeps running while the window is hidden fails here.
        for (QTimer* timer : w.findChildren<QTimer*>())
            QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    }

    // The link thread reads the utility-fail bit, with the rest of its Q1,
    // and queues its event.
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        for (DigitalClass& cell : SinglePhUPS.status)
            cell.SetValue(0);
        // The bit is set before the event is queued: the battery counter reads the record and not
        // the event, and would not start on the event alone.
        SinglePhUPS.status[SinglePhaseStatus::UtilityFail].SetValue(1);
    }
    enqueueEvents({AlarmInfo(EventCode::SinglePhaseUtilityFail, AlarmKind::SingleUtilityFail, 1)}, true);
    QTRY_VERIFY_WITH_TIMEOUT(UtiCounter >= 4, 10000);
    // Copied before the comparison. No event runs between here and the next line, so the counter
    // and the countdown belong to the same desk step.
    const int counted = UtiCounter;
    // The first step shows the full five minutes and takes nothing off, so n steps leave 5:00 less
    // n - 1 seconds: after 4 steps it is 00:04:57.
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 5, 0).addSecs(-(counted - 1)));
    QVERIFY(desk->isActive());
    QVERIFY(discharge->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(batteryCountdown >= 2, 30000);
    // Hidden, nothing refreshed the status bar.
    QVERIFY(!refresh->isActive());
    QVERIFY(runTime->text().startsWith(QStringLiteral("Run Time:")));

    // The mains come back: the countdown ends and the timers rest again.
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.status[SinglePhaseStatus::UtilityFail].SetValue(0);
    }
    // The same kind of alarm with value 0 takes back the one raised above.
    enqueueEvents({AlarmInfo(EventCode::SinglePhaseUtilityNormal, AlarmKind::SingleUtilityFail, 0)}, true);
    QTRY_VERIFY_WITH_TIMEOUT(!desk->isActive(), 30000);
    // Both the counter and the time shown go back to zero, so a later failure starts from the full
    // five minutes.
    QCOMPARE(UtiCounter, 0);
    QCOMPARE(DeskAlarm.shutdownCountdown, QTime(0, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!discharge->isActive(), 30000);
    // Kept to show at the end that showing and hiding the window does not count a second on
    // battery.
    const int onBattery = batteryCountdown;

    // Shown, the status bar refreshes, with the time spent hidden in its run
    // time; hidden again, it rests.
    w.show();
    // Showing the window has to start the timer and refresh the text at once, so the checks need
    // no wait. "00:00:00" would mean that the time spent hidden was left out.
    QVERIFY(refresh->isActive());
    QVERIFY2(runTime->text().startsWith(QStringLiteral("Run time:")) &&
                 runTime->text() != QStringLiteral("Run time:00:00:00"),
             qPrintable(runTime->text()));
    w.hide();
    QVERIFY(!refresh->isActive());
    QCOMPARE(batteryCountdown, onBattery);
}

void TestMainWindow::countdownShownOnceInPopupAndDataView_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("kind");

    QTest::newRow("single-phase") << int(ModeSinglePhaseSerial) << EventCode::SinglePhaseUtilityFail
                                  << AlarmKind::SingleUtilityFail;
    // A three-phase event code is the family's first code plus two for each status slot, plus one
    // when the bit is set. The static switch, slot 8, has its texts in eventTexts() at 36 and 37,
    // which is 20 + 2 * 8 and one more.
    QTest::newRow("three-phase") << int(ModeThreePhaseSerial)
                                 << EventCode::FirstThreePhase + 2 * ThreePhaseStatus::UtilityFail + 1
                                 << AlarmKind::ThreeUtilityFail;
}

// Each desk step takes a second off the countdown and shows it in the
// pop-up; the Data View, refreshed on its own second, must show the same
// figure from then on, not the one before.
void TestMainWindow::countdownShownOnceInPopupAndDataView()
{
    QFETCH(int, mode);
    QFETCH(int, event);
    QFETCH(int, kind);

    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.ShutDownFlag = true;
        SysParam.MainFaileTime = 5;
        SysParam.BatLowTime = 5;
        SysParam.PopupAlarmFlag = true;
        SysParam.PInterval = 10;
        SysParam.ExternalFlag = false;
    }
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
    }
    // With the clock pinned, time moves only by advance(), so each pass of the loop below is
    // exactly one second long, however slow the machine is.
    AppClock::pin(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    w.show();
    {
        QWriteLocker a(&SinglePhUPS.lock);
        QWriteLocker b(&ThreePhUPS.lock);
        if (isThreePhaseMode(mode)) {
            ThreePhUPS.comState = ComOk;
            ThreePhUPS.status[ThreePhaseStatus::UtilityFail].SetValue(1);
        } else {
            SinglePhUPS.comState = ComOk;
            SinglePhUPS.status[SinglePhaseStatus::UtilityFail].SetValue(1);
        }
    }
    enqueueEvents({AlarmInfo(event, kind, 1)}, true);
    // The two views are of different classes. The casts give both branches one pointer type, and
    // the field searched for next has the same object name in both.
    QWidget* dataView = isThreePhaseMode(mode) ? static_cast<QWidget*>(w.findChild<RDThreeForm*>())
                                               : static_cast<QWidget*>(w.findChild<RDSingleForm*>());
    QVERIFY(dataView);
    auto* field = dataView->findChild<QLineEdit*>(QStringLiteral("time_1"));
    QVERIFY(field);

    const QString caption = QStringLiteral("Shutdown the OS Countdown:");
    // Second 0 is the first desk step and shows 00:05:00; second 3 shows 00:04:57. The steps are
    // called by hand and the loop runs no events itself, so the window's own timers do not add to
    // them.
    for (int second = 0; second < 4; ++second) {
        // The view's refresh of this second, then the desk step.
        MainWindowProbe::mainTimer(w);
        AppClock::advance(1000);
        MainWindowProbe::sDeskAlarm_Parsing(w);
        // dlg is fetched again in each pass, because the pop-up need not be the same object after
        // every step. The cast fails if it is of another type.
        auto* popup = qobject_cast<SmartHomeMsg*>(dlg);
        QVERIFY(popup);
        const QString text = popup->messageText();
        const qsizetype at = text.indexOf(caption);
        QVERIFY2(at >= 0, qPrintable(text));
        // The time stands directly behind the caption and takes eight characters, as in
        // "00:04:59".
        const QString shown = text.mid(at + caption.size(), 8);
        QCOMPARE(shown, QTime(0, 5, 0).addSecs(-second).toString(QStringLiteral("hh:mm:ss")));
        // No refresh has run since the desk step, so the data view can show the new figure only if
        // the step itself passed it on.
        QCOMPARE(field->text(), shown);
    }
}

namespace {
// Counts the layout requests a widget receives.
class LayoutRequests : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts and returns false, so the layout still takes place and the widget behaves as it
        // would without the filter.
        count += event->type() == QEvent::LayoutRequest ? 1 : 0;
        return false;
    }
};
} // namespace

void TestMainWindow::runTimeNeedsNoNewLayoutAndFits()
{
    // The run time changes every second: the status bar is not laid out anew
    // for it, and its text always fits, also once it counts days.
    AppClock::pin(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* runTime = w.findChild<QLabel*>(QStringLiteral("runTimeLabel"));
    auto* fields = w.findChild<QWidget*>(QStringLiteral("statusFields"));
    QVERIFY(runTime && fields);
    // The first refresh replaces the text the bar was built with and may move the fields. Geometry
    // and filter are therefore taken after it.
    MainWindowProbe::mainTimer(w);
    QCoreApplication::processEvents();
    const QRect at = runTime->geometry();
    LayoutRequests requests;
    // When a label's size hint changes, Qt posts the layout request to the widget that holds its
    // layout, so the filter sits on the container and not on the label.
    fields->installEventFilter(&requests);
    for (int i = 0; i < 12; ++i) {
        MainWindowProbe::mainTimer(w);
        QCoreApplication::processEvents();
        QCOMPARE(runTime->geometry(), at);
        QVERIFY2(runTime->width() >= runTime->sizeHint().width(), qPrintable(runTime->text()));
    }
    QCOMPARE(requests.count, 0);
    // Taken off before the jump to a text with days, where a new layout is allowed.
    fields->removeEventFilter(&requests);

    w.hide();
    // Two days in milliseconds, passed while the window is hidden. They have to be in the run time
    // as "02-" once it is shown again.
    AppClock::advance(2 * 86400 * 1000LL);
    w.show();
    MainWindowProbe::mainTimer(w);
    QCoreApplication::processEvents();
    QVERIFY2(runTime->text().startsWith(QStringLiteral("Run time:02-")), qPrintable(runTime->text()));
    QVERIFY2(runTime->width() >= runTime->sizeHint().width(), qPrintable(runTime->text()));
    QVERIFY(runTime->geometry().right() <= fields->width());
}

namespace {
// Names the widgets that are painted.
class Paints : public QObject
{
public:
    QStringList painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Notes object name and class, so that a failed comparison prints which widget was
        // painted.
        if (event->type() == QEvent::Paint)
            painted << watched->objectName() + QLatin1Char('/') + QLatin1String(watched->metaObject()->className());
        return false;
    }
};
} // namespace

void TestMainWindow::unchangedReadingsRepaintNothing()
{
    // A refresh that brings the readings the data view already shows
    // repaints none of it (lamps set again once repainted their panel
    // every second).
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        // A beeper that is on and a voltage that is not zero give the view a lit lamp and a
        // reading, so the second refresh has real values to set again.
        SinglePhUPS.comState = ComOk;
        for (auto& s : SinglePhUPS.status)
            s.value = 0;
        SinglePhUPS.status[SinglePhaseStatus::BeeperOn].SetValue(1);
        SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].value = 230;
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MainWindowProbe::mainTimer(w);
    // The flow picture is animated and would paint itself at every frame, whatever the readings
    // do.
    MainWindowProbe::flowPicture(w)->setPaused(true);
    // Finishes the paints left over from showing and from the first refresh. They must be done
    // before the filters go in, or they would be counted.
    QCoreApplication::processEvents();
    auto* view = w.findChild<QWidget*>(QStringLiteral("singleDataView"));
    QVERIFY(view && view->isVisible());
    Paints paints;
    // An event filter sees only the events of the object it is installed on, so the view and each
    // widget below it need it separately.
    view->installEventFilter(&paints);
    for (QWidget* child : view->findChildren<QWidget*>())
        child->installEventFilter(&paints);
    // The second refresh brings exactly the readings of the first. Any paint recorded after it
    // comes from a value that was set again without having changed.
    MainWindowProbe::mainTimer(w);
    QCoreApplication::processEvents();
    QCOMPARE(paints.painted, QStringList{});
}

// Creates the QApplication that the widgets need and runs the tests. The generated file is
// included below because classes with Q_OBJECT that are defined in a source file have their
// meta-object code compiled along with it.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
