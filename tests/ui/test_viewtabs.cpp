// The view tabs of the main window and the link restart: the window's own
// link thread against the UPS simulator, switched to a three-phase simulator
// and back; the "SMS" tab; what an accepted settings dialog changes.
#include "core/globalvar.h"
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"

#include "mainwindowprobe.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QReadLocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWriteLocker>

#include <atomic>

namespace {
// Mode and port change under one lock, so the link thread cannot see a new mode with an old port.
// The window is not told: a test must still call one of its handlers.
void setLink(int mode, const QString& port)
{
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
    Com_Set.ComName = port;
}

void setSms(bool on)
{
    QWriteLocker locker(&sms.lock);
    sms.SMSflag = on;
}

// Takes the lock afresh on each call, so that a QTRY_ macro can poll it while the link thread
// writes the record.
int singleState()
{
    QReadLocker locker(&SinglePhUPS.lock);
    return SinglePhUPS.comState;
}

int threeState()
{
    QReadLocker locker(&ThreePhUPS.lock);
    return ThreePhUPS.comState;
}

// Counts the starts and the ends of a thread.
struct ThreadRuns
{
    // Atomic because the counting happens in the watched thread while the test reads from its own.
    std::atomic_int starts{0};
    std::atomic_int stops{0};
    // Call this before the thread is started, or the first start is missed.
    void watch(QThread* thread)
    {
        // The QThread object lives in the test's thread, so a default connection would be queued
        // and counted only when events are handled. The direct one counts inside the running
        // thread, and stops is right as soon as a restart has waited for the end.
        QObject::connect(
            thread, &QThread::started, thread, [this] { ++starts; }, Qt::DirectConnection);
        QObject::connect(
            thread, &QThread::finished, thread, [this] { ++stops; }, Qt::DirectConnection);
    }
};

QStringList tabTexts(const QTabWidget* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}
} // namespace

class TestViewTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabsOfBothFamilies();
    void restartFollowsModeAndPort();
    void smsTab_data();
    void smsTab();
    void smsTabFromStart();
    void settingsAccepted_data();
    void settingsAccepted();

private:
    std::unique_ptr<TestAppDir> app;
};

// The link settings, the SMS flag and the battery data are globals that outlive a window, so each
// test puts them back to a known state before it builds one.
void TestViewTabs::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    setLink(ModeSinglePhaseSerial, QStringLiteral("None"));
    setSms(false);
    batt_info.clear();
    {
        // The block ends the lock with the assignment.
        QWriteLocker locker(&BatManagelock);
        BatManage.Battflag = false;
    }
}

void TestViewTabs::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    setSms(false);
    app.reset();
}

void TestViewTabs::tabsOfBothFamilies()
{
    MainWindow w;
    w.initMainInfo();
    // Only the widgets matter here, so the threads are stopped before anything is compared.
    MainWindowProbe::stopWorkers(w);
    auto* single = w.findChild<QTabWidget*>(QStringLiteral("singleTabs"));
    auto* three = w.findChild<QTabWidget*>(QStringLiteral("threeTabs"));
    QVERIFY(single && three);
    QCOMPARE(tabTexts(single), (QStringList{"Data View", "Curve View", "Rate View"}));
    QCOMPARE(tabTexts(three), (QStringList{"Data View", "Curve View", "State View", "Rate View"}));
    QCOMPARE(single->geometry(), QRect(8, 68, 688, 425));
    QCOMPARE(three->geometry(), QRect(8, 68, 688, 425));
    // isHidden() and not isVisible(): the window is never shown, and a child of an unshown window
    // counts as not visible either way.
    QVERIFY(!single->isHidden());
    QVERIFY(three->isHidden());
    QCOMPARE(single->currentIndex(), 0);
    // The flow picture lies on the data views.
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("singleFlowLabel"))->parent(), single->widget(0));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("threeFlowLabel"))->parent(), three->widget(0));
    // The start picture is loaded but stands still as long as there is no link.
    QCOMPARE(MainWindowProbe::flowPicture(w)->fileName(), QStringLiteral(":/image/gif/On_init.gif"));
    QCOMPARE(MainWindowProbe::flowPicture(w)->state(), QMovie::NotRunning);
}

// The window's own link thread, started by initMainInfo(), follows a change
// of mode and port: stopped, the new mode's record back to connecting,
// started again, and then it talks to the new UPS.
void TestViewTabs::restartFollowsModeAndPort()
{
    UpsSimClient single;
    UpsSimClient three;
    QString error;
    QVERIFY2(single.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY2(three.start(UpsSimClient::ThreePhase, &error), qPrintable(error));

    setLink(ModeSinglePhaseSerial, single.portName());
    MainWindow w;
    ThreadRuns runs;
    // Place 1 in the start order is the link thread.
    QThread* link = MainWindowProbe::workerStartOrder(w).at(1);
    runs.watch(link);
    w.initMainInfo();
    QTRY_COMPARE(runs.starts.load(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(singleState(), int(ComOk), 15000);
    // The state can turn to ComOk before the readings are in. Waiting for a voltage makes sure the
    // single-phase record holds something that the switch back has to clear.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            QReadLocker locker(&SinglePhUPS.lock);
            return SinglePhUPS.analog[SinglePhaseAnalog::InputVoltage].value != 0;
        }(),
        15000);
    auto* singleTabs = w.findChild<QTabWidget*>(QStringLiteral("singleTabs"));
    auto* threeTabs = w.findChild<QTabWidget*>(QStringLiteral("threeTabs"));
    auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    // Both tab widgets are moved off their first page, so that finding them on page 0 after a
    // switch shows it was set again.
    singleTabs->setCurrentIndex(2);
    threeTabs->setCurrentIndex(3);

    // Into three-phase: nothing of the old UPS stays, in either record (the
    // three-phase record kept its readings for the next UPS to show).
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComLost;
        ThreePhUPS.analog[ThreePhaseAnalog::OutputVoltageR].value = 219.5f;
        ThreePhUPS.rating[ThreePhaseRating::PowerRating].value = QStringLiteral("20KVA");
    }
    // Frames up to now are dropped, so any found later were sent after the switch.
    three.clearFrames();
    setLink(ModeThreePhaseSerial, three.portName());
    w.handlewizard();
    // Mode and port both changed: a restart for each.
    QCOMPARE(runs.stops.load(), 2);
    // The stops are compared at once because a restart waits for the old run to end. The new start
    // is counted in the thread itself and may come a little later: 1 from initMainInfo() and 2
    // restarts make 3.
    QTRY_COMPARE(runs.starts.load(), 3);
    QVERIFY(link->isRunning());
    {
        // The values planted above must be gone: 219.5 back to 0, "20KVA" back to an empty text,
        // and ComLost back to connecting.
        QReadLocker locker(&ThreePhUPS.lock);
        QCOMPARE(ThreePhUPS.comState, int(ComConnecting));
        QCOMPARE(ThreePhUPS.lastComState, int(ComConnecting));
        QCOMPARE(ThreePhUPS.analog[ThreePhaseAnalog::OutputVoltageR].value, 0.0f);
        QCOMPARE(ThreePhUPS.rating[ThreePhaseRating::PowerRating].value, QString());
    }
    QCOMPARE(commLabel->text(), QStringLiteral("Communicate State: <font color=yellow>Connecting</font>"));
    QVERIFY(singleTabs->isHidden());
    QVERIFY(!threeTabs->isHidden());
    QCOMPARE(threeTabs->currentIndex(), 0);
    QCOMPARE(MainWindowProbe::lastMonitorMode(w), int(ModeThreePhaseSerial));
    QCOMPARE(MainWindowProbe::lastPort(w), three.portName());
    QTRY_COMPARE_WITH_TIMEOUT(threeState(), int(ComOk), 15000);
    QVERIFY(!three.frames().isEmpty());

    // Back to single-phase: its record starts from nothing.
    single.clearFrames();
    setLink(ModeSinglePhaseSerial, single.portName());
    // The same switch through the about handler this time, which must restart the link just as the
    // wizard's does.
    MainWindowProbe::handleabout(w);
    // Mode and port changed again, so two more restarts: stops go from 2 to 4, starts from 3 to 5.
    QCOMPARE(runs.stops.load(), 4);
    QTRY_COMPARE(runs.starts.load(), 5);
    {
        QReadLocker locker(&SinglePhUPS.lock);
        QCOMPARE(SinglePhUPS.comState, int(ComConnecting));
        QCOMPARE(SinglePhUPS.lastComState, int(ComConnecting));
        // Every entry is checked, since the earlier link filled the record with live values. A
        // failed comparison leaves the function, and the locker's destructor still frees the lock.
        for (const auto& reading : SinglePhUPS.analog)
            QCOMPARE(reading.value, 0.0f);
        for (const auto& rating : SinglePhUPS.rating)
            QCOMPARE(rating.value, 0.0f);
        for (const auto& text : SinglePhUPS.info)
            QVERIFY(text.value.isEmpty());
    }
    QVERIFY(!singleTabs->isHidden());
    QVERIFY(threeTabs->isHidden());
    QCOMPARE(singleTabs->currentIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(singleState(), int(ComOk), 15000);
    // The frames were cleared before the switch, so this "Q1" belongs to the new connection.
    QVERIFY(single.waitForFrame(QStringLiteral("Q1")));

    // A mode outside the known ones: no restart, nothing shown or hidden.
    auto* port = w.findChild<QLabel*>(QStringLiteral("portLabel"));
    const QString portText = port->text();
    setLink(9, single.portName());
    w.handlewizard();
    // No waiting is needed to see that nothing happened: a restart would already have raised stops
    // when the handler returned.
    QCOMPARE(runs.stops.load(), 4);
    QCOMPARE(runs.starts.load(), 5);
    QVERIFY(!singleTabs->isHidden());
    QVERIFY(threeTabs->isHidden());
    QCOMPARE(port->text(), portText);
}

void TestViewTabs::smsTab_data()
{
    QTest::addColumn<int>("mode");
    // Whether the SMS label is switched on and off together with the page; in the three-phase
    // family it keeps the state it had.
    QTest::addColumn<bool>("labelFollows");

    QTest::newRow("single-phase") << int(ModeSinglePhaseSerial) << true;
    QTest::newRow("three-phase") << int(ModeThreePhaseHid) << false;
}

// Drives handleSMS() through on, on again, off, on and an unknown mode, and counts the pages of
// both tab widgets after the steps, so that a page added twice or to the wrong family is noticed.
void TestViewTabs::smsTab()
{
    QFETCH(int, mode);
    QFETCH(bool, labelFollows);

    setLink(mode, QStringLiteral("None"));
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    auto* own =
        w.findChild<QTabWidget*>(isThreePhaseMode(mode) ? QStringLiteral("threeTabs") : QStringLiteral("singleTabs"));
    auto* other =
        w.findChild<QTabWidget*>(isThreePhaseMode(mode) ? QStringLiteral("singleTabs") : QStringLiteral("threeTabs"));
    auto* smsLabel = w.findChild<QLabel*>(QStringLiteral("smsLabel"));
    // Counted before the page is added, so the old count is also the new page's index: 3 pages in
    // the single-phase family put "SMS" at index 3, 4 in the three-phase one at index 4.
    const int ownTabs = own->count();
    const int otherTabs = other->count();
    // A state the three-phase family leaves alone.
    smsLabel->setEnabled(false);

    setSms(true);
    MainWindowProbe::handleSMS(w, mode);
    QCOMPARE(own->count(), ownTabs + 1);
    QCOMPARE(own->tabText(ownTabs), QStringLiteral("SMS"));
    QCOMPARE(own->widget(ownTabs)->metaObject()->className(), "SMSDialog");
    QCOMPARE(other->count(), otherTabs);
    // It was disabled just before, so it is enabled now only if the handler did it.
    QCOMPARE(smsLabel->isEnabled(), labelFollows);
    // Already there: no second page.
    MainWindowProbe::handleSMS(w, mode);
    QCOMPARE(own->count(), ownTabs + 1);

    setSms(false);
    MainWindowProbe::handleSMS(w, mode);
    QCOMPARE(own->count(), ownTabs);
    QCOMPARE(other->count(), otherTabs);
    // Holds for both rows: switched off again in the single-phase family, never switched on in the
    // other.
    QVERIFY(!smsLabel->isEnabled());
    // And back once more.
    setSms(true);
    MainWindowProbe::handleSMS(w, mode);
    QCOMPARE(own->count(), ownTabs + 1);
    // A mode of neither family adds and removes nothing, although the SMS flag is on.
    MainWindowProbe::handleSMS(w, 42);
    QCOMPARE(own->count(), ownTabs + 1);
    QCOMPARE(other->count(), otherTabs);
}

// The flag is set before the window is built, and then both families get the page, whichever mode
// is current. A later change reaches one family only: single-phase falls from 4 pages to 3,
// three-phase keeps its 5.
void TestViewTabs::smsTabFromStart()
{
    setSms(true);
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    auto* single = w.findChild<QTabWidget*>(QStringLiteral("singleTabs"));
    auto* three = w.findChild<QTabWidget*>(QStringLiteral("threeTabs"));
    QCOMPARE(tabTexts(single), (QStringList{"Data View", "Curve View", "Rate View", "SMS"}));
    QCOMPARE(tabTexts(three), (QStringList{"Data View", "Curve View", "State View", "Rate View", "SMS"}));
    // Only for the tabs of the current mode; the other family's page stays.
    setSms(false);
    MainWindowProbe::handleSMS(w, ModeSinglePhaseSerial);
    QCOMPARE(single->count(), 3);
    QCOMPARE(three->count(), 5);
}

void TestViewTabs::settingsAccepted_data()
{
    QTest::addColumn<bool>("modeChanged");
    QTest::addColumn<bool>("portChanged");
    QTest::addColumn<bool>("battChanged");
    // Mode and port each cost one restart, so both together give 2; battery management concerns
    // the widgets and gives none.
    QTest::addColumn<int>("restarts");

    QTest::newRow("nothing changed") << false << false << false << 0;
    QTest::newRow("mode changed") << true << false << false << 1;
    QTest::newRow("port changed") << false << true << false << 1;
    QTest::newRow("mode and port changed") << true << true << false << 2;
    QTest::newRow("battery management turned on") << false << false << true << 0;
}

// Changes the shared settings behind the window's back, as the settings dialog would, then calls
// the handler for an accepted dialog and checks that only what changed is acted on.
void TestViewTabs::settingsAccepted()
{
    QFETCH(bool, modeChanged);
    QFETCH(bool, portChanged);
    QFETCH(bool, battChanged);
    QFETCH(int, restarts);

    setLink(ModeSinglePhaseSerial, QStringLiteral("None"));
    MainWindow w;
    ThreadRuns runs;
    QThread* link = MainWindowProbe::workerStartOrder(w).at(1);
    runs.watch(link);
    w.initMainInfo();
    QTRY_COMPARE(runs.starts.load(), 1);
    w.show();
    // The window has to be on screen here: isVisible() below is true only when the field and all
    // its parents are shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* refresh = w.findChild<QTimer*>(QStringLiteral("refreshTimer"));
    QVERIFY(refresh->isActive());
    auto* single = w.findChild<QTabWidget*>(QStringLiteral("singleTabs"));
    // Searched from the first page, the data view.
    auto* dischargeTime = single->widget(0)->findChild<QLineEdit*>(QStringLiteral("time_2"));
    QVERIFY(dischargeTime);
    // A state that a rebuild of the battery rows changes.
    dischargeTime->setVisible(!battChanged);

    // The last known values are repeated where a row changes nothing, so the handler must compare
    // old and new to see what to do.
    setLink(modeChanged ? ModeSinglePhaseHid : ModeSinglePhaseSerial,
            portChanged ? QStringLiteral("/dev/ttyS9") : QStringLiteral("None"));
    if (battChanged) {
        QWriteLocker locker(&BatManagelock);
        BatManage.Battflag = true;
    }
    // One start is already counted from initMainInfo(), so only the difference is compared; stops
    // is still 0 and needs no base.
    const int startsBefore = runs.starts;
    MainWindowProbe::settingsAccepted(w);
    // Copied before the first wait: QTRY_COMPARE runs the event loop, where the refresh timer
    // could give the label a newer text.
    const QString commText = w.findChild<QLabel*>(QStringLiteral("commLabel"))->text();
    // A start is counted from the thread itself.
    QTRY_COMPARE(runs.starts - startsBefore, restarts);
    QCOMPARE(runs.stops.load(), restarts);
    QVERIFY(link->isRunning());
    // The record's state is the thread's again at once (the port cannot be
    // opened); the label shows what the restart set.
    if (restarts)
        QCOMPARE(commText, QStringLiteral("Communicate State: <font color=yellow>Connecting</font>"));
    // With battery management turned on the field was hidden before, so it is visible only after a
    // rebuild. In the other rows it was visible and must have stayed so.
    QVERIFY(dischargeTime->isVisible()); // rebuilt for battery management, or left alone
    QVERIFY(refresh->isActive());
    QCOMPARE(refresh->interval(), 1000);

    // Accepted again without a change: nothing.
    dischargeTime->setVisible(false);
    // The first call must have remembered the new settings. If it had not, this one would restart
    // the link again or rebuild the rows and show the hidden field.
    MainWindowProbe::settingsAccepted(w);
    QCOMPARE(runs.starts - startsBefore, restarts);
    QVERIFY(!dischargeTime->isVisible());
    w.hide();
}

QTEST_MAIN(TestViewTabs)
#include "test_viewtabs.moc"
