// The live refresh of the main window's views and the UPS flow picture: the
// picture, block and caption rules by status values, the movie's life, its
// pause while the window cannot be seen, and the tray icon by link state.
#include "core/globalvar.h"
#include "ui/base/messagebox.h"
#include "ui/flowmovie.h"
#include "ui/mainwindow.h"

#include "mainwindowprobe.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QReadLocker>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <QWriteLocker>

namespace {
using Pairs = QList<int>; // slot, value pairs
namespace S = SinglePhaseStatus;
namespace T = ThreePhaseStatus;

// Builds the exact style sheet string the battery label must carry. The tests compare whole
// strings, so a change of spacing or path in the window has to be made here too. "low" gives
// ".QLabel { border-image: url(:/image/batt/low.png) }".
QString batt(const char* name)
{
    return QStringLiteral(".QLabel { border-image: url(:/image/batt/%1.png) }").arg(QLatin1String(name));
}

// Like batt(), but the name carries its own folder: "inv/gray" becomes ":/image/inv/gray.png".
QString block(const char* name)
{
    return QStringLiteral(".QLabel { border-image: url(:/image/%1.png) }").arg(QLatin1String(name));
}

// Stands in for the communication workers: writes the link state and the status values into the
// global record that the next mainTimer() tick reads. The mode picks the record, and the write
// lock is held until the function returns. output goes to the three-phase record alone; a
// single-phase call ignores it.
void setStatus(int mode, int state, const Pairs& status, float output = 220)
{
    if (isSinglePhaseMode(mode)) {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = state;
        // Zeroing every slot first makes each call describe the complete status. Without it a flag
        // from an earlier call would still be set at the next tick.
        for (auto& s : SinglePhUPS.status)
            s.SetValue(0);
        // Walks slot and value two at a time: {UtilityFail, 1, BatteryLow, 1} sets one slot at i =
        // 0 and the other at i = 2. The bound i + 1 < size drops a last slot that has no value,
        // and an empty list leaves everything at zero. If a slot is given twice, the later value
        // stays.
        for (int i = 0; i + 1 < status.size(); i += 2)
            SinglePhUPS.status[status[i]].SetValue(short(status[i + 1]));
    } else {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = state;
        for (auto& s : ThreePhUPS.status)
            s.SetValue(0);
        for (int i = 0; i + 1 < status.size(); i += 2)
            ThreePhUPS.status[status[i]].SetValue(short(status[i + 1]));
        // All three phases get the same voltage, so output = 0 means no output on any of them.
        for (int k :
             {ThreePhaseAnalog::OutputVoltageR, ThreePhaseAnalog::OutputVoltageS, ThreePhaseAnalog::OutputVoltageT})
            ThreePhUPS.analog[k].SetValue(output);
    }
}

// Reads the tray icon back as an image so that it can be compared pixel by pixel with picture().
// QIcon does not enlarge a pixmap beyond its source, so a picture no larger than 60 by 60 is not
// scaled up to the requested size.
QImage trayImage(MainWindow& w)
{
    return MainWindowProbe::tray(w)->icon().pixmap(QSize(60, 60)).toImage();
}

// Loads through QPixmap, as the icon's image also comes from a pixmap. Both sides of the
// comparison then go through the same conversion to QImage.
QImage picture(const char* file)
{
    return QPixmap(QLatin1String(file)).toImage();
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row where a
// function with the _data suffix supplies rows. The tests follow one pattern: window() builds a
// main window with its workers stopped, setStatus() fills the global records, mainTimer() runs one
// refresh by hand, and the widgets are then inspected. The records are global, so the order of
// these calls matters.
class TestFlowPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void singlePhaseRules_data();
    void singlePhaseRules();
    void threePhaseRules_data();
    void threePhaseRules();
    void sameFileKeepsTheMovie();
    void childviewPutsTheInitialPictureBack();
    void everyPictureAnimates_data();
    void everyPictureAnimates();
    void pausedWhileHidden();
    void framesRebuiltFromTheirChanges_data();
    void framesRebuiltFromTheirChanges();
    void framesRepaintedInPartShowTheFrame_data();
    void framesRepaintedInPartShowTheFrame();
    void labelPaintsTheFrameAsQLabelDoes_data();
    void labelPaintsTheFrameAsQLabelDoes();
    void trayFollowsTheLink();

private:
    // Expects init() to have run. The caller owns the window, which as a local of the test is
    // destroyed before cleanup() runs.
    std::unique_ptr<MainWindow> window(int mode);
    // Made in init() and released in cleanup(), so it outlives the window of each test.
    std::unique_ptr<TestAppDir> app;
};

// Brings the shared globals back to known values before each test function and each data row,
// since the tests change them.
void TestFlowPicture::init()
{
    // A warning that contains this text, which Qt logs when a slot named on_object_signal finds no
    // match, fails the test. The setting lasts for one test function, so it has to be made again
    // here each time.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // The tests hide and destroy their windows. With the default setting, the last window to close
    // could ask the application to quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    // The captions take their words from this global, and the tests read it back with value(),
    // which gives an empty text for an entry that is not there.
    batt_info.clear();
    {
        // These are the 6 and the 2 that the caption checks expect. sameFileKeepsTheMovie() raises
        // the count to 8, so it must be set anew for each test.
        QWriteLocker locker(&BatManagelock);
        BatManage.CellCount = 6;
        BatManage.CellGroup = 2;
    }
}

// Runs after a failed test as well, so neither the answerer nor the application directory carries
// over into the next one.
void TestFlowPicture::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    app.reset();
}

// Builds a window for the given mode. The mode must be in Com_Set before the constructor runs, and
// the lock is given up at the end of the block so that code inside the window can take it.
std::unique_ptr<MainWindow> TestFlowPicture::window(int mode)
{
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
        Com_Set.ComName = QStringLiteral("None");
    }
    auto w = std::make_unique<MainWindow>();
    w->initMainInfo();
    // The states are set by the test.
    MainWindowProbe::stopWorkers(*w);
    return w;
}

// Each row gives a link state with status flags and the picture, battery and captions they must
// lead to. Where a row sets several flags, it fixes which of them wins. Modes 1, 3 and 5 must all
// drive the same single-phase labels.
void TestFlowPicture::singlePhaseRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<Pairs>("status");
    QTest::addColumn<QString>("gif");
    QTest::addColumn<QString>("battery");
    QTest::addColumn<QRect>("batteryAt");
    QTest::addColumn<bool>("captions");

    // The battery label keeps its size but has two places: in the back-up UPS drawing it sits 3
    // pixels further right and 20 higher than in the online one.
    const QRect online(239, 110, 60, 70), backup(242, 90, 60, 70);
    // UtilityFail is set on purpose: without communication the flags must not count, so the result
    // is the initial picture and the gray battery, not On_batt.
    QTest::newRow("not communicating") << 1 << 3 << Pairs{S::UtilityFail, 1} << "On_init" << batt("gray") << online
                                       << false;
    QTest::newRow("connecting") << 5 << 1 << Pairs{} << "On_init" << batt("gray") << online << false;
    QTest::newRow("online on the inverter") << 1 << 2 << Pairs{} << "On_inv" << batt("green") << online << true;
    // With both flags set the running test wins over the bypass, so the picture is On_batt and not
    // On_pass.
    QTest::newRow("online test in progress")
        << 3 << 2 << Pairs{S::TestInProgress, 1, S::BypassActive, 1} << "On_batt" << batt("green") << online << true;
    // Utility fail together with bypass leads back to the initial picture, although the link is
    // up: the battery is green and the captions show.
    QTest::newRow("online utility fail with bypass")
        << 1 << 2 << Pairs{S::UtilityFail, 1, S::BypassActive, 1} << "On_init" << batt("green") << online << true;
    // Battery colour and picture are chosen separately: UtilityFail gives On_batt, and BatteryLow
    // alone turns the battery from green to low.
    QTest::newRow("online utility fail") << 1 << 2 << Pairs{S::UtilityFail, 1, S::BatteryLow, 1} << "On_batt"
                                         << batt("low") << online << true;
    QTest::newRow("online on bypass") << 1 << 2 << Pairs{S::BypassActive, 1} << "On_pass" << batt("green") << online
                                      << true;
    // BackupUps switches to the BU_ pictures, moves the battery and hides both captions, even
    // though the UPS is communicating.
    QTest::newRow("backup normal") << 1 << 2 << Pairs{S::BackupUps, 1} << "BU_norm" << batt("green") << backup << false;
    QTest::newRow("backup utility fail") << 1 << 2 << Pairs{S::BackupUps, 1, S::UtilityFail, 1, S::BatteryLow, 1}
                                         << "BU_batt" << batt("low") << backup << false;
    // As in the online case, a test outranks the bypass flag: BU_batt, not BU_avr.
    QTest::newRow("backup test") << 1 << 2 << Pairs{S::BackupUps, 1, S::TestInProgress, 1, S::BypassActive, 1}
                                 << "BU_batt" << batt("green") << backup << false;
    // The same BypassActive flag that gives On_pass for an online UPS gives the AVR picture for a
    // back-up one.
    QTest::newRow("backup on AVR") << 1 << 2 << Pairs{S::BackupUps, 1, S::BypassActive, 1} << "BU_avr" << batt("green")
                                   << backup << false;
}

// Runs two ticks, a known one and then the row's own, and checks picture, battery and captions
// after the second.
void TestFlowPicture::singlePhaseRules()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(Pairs, status);
    QFETCH(QString, gif);
    QFETCH(QString, battery);
    QFETCH(QRect, batteryAt);
    QFETCH(bool, captions);

    auto w = window(mode);
    // From a communicating UPS on its inverter, so that every row changes
    // something.
    setStatus(mode, ComOk, {});
    MainWindowProbe::mainTimer(*w);
    setStatus(mode, state, status);
    MainWindowProbe::mainTimer(*w);

    auto* flow = w->findChild<QLabel*>(QStringLiteral("singleFlowLabel"));
    auto* batteryLabel = w->findChild<QLabel*>(QStringLiteral("singleBatteryLabel"));
    auto* count = w->findChild<QLabel*>(QStringLiteral("singleCellCountLabel"));
    auto* group = w->findChild<QLabel*>(QStringLiteral("singleCellGroupLabel"));
    // Stops here if a label was renamed, before the pointers are used below.
    QVERIFY(flow && batteryLabel && count && group);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->fileName(), QStringLiteral(":/image/gif/%1.gif").arg(gif));
    // The label must show the very movie object the window holds, not another one made from the
    // same file.
    QCOMPARE(flow->movie(), MainWindowProbe::flowPicture(*w));
    QCOMPARE(batteryLabel->styleSheet(), battery);
    QCOMPARE(batteryLabel->geometry(), batteryAt);
    // The window is not shown in this test, so isVisible() would be false for every label.
    // isHidden() tells whether the label itself was hidden.
    QCOMPARE(count->isHidden(), !captions);
    QCOMPARE(group->isHidden(), !captions);
    if (captions) {
        QCOMPARE(count->text(),
                 batt_info.value(0) + QStringLiteral(": <span style=\"color:#006699;\">6</span></color>"));
        QCOMPARE(group->text(),
                 batt_info.value(1) + QStringLiteral(": <span style=\"color:#006699;\">2</span></color>"));
    }
    QCOMPARE(count->property("main").toBool(), true);
}

// Rows for the three-phase view, where the picture also depends on the output voltage and the
// blocks have their own rules. The blocks column must keep the order of the names array in
// threePhaseRules().
void TestFlowPicture::threePhaseRules_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<Pairs>("status");
    QTest::addColumn<float>("output");
    QTest::addColumn<QString>("gif");
    QTest::addColumn<QStringList>("blocks"); // inverter, rectifier, bypass, battery
    QTest::addColumn<bool>("captions");

    const QString invN = block("inv/normal"), invG = block("inv/gray"), recN = block("rec/normal"),
                  recG = block("rec/gray"), byN = block("by/normal"), byG = block("by/gray"), byR = block("by/red");
    // t[0] rectifier, t[7] inverter, t[8] static switch on the inverter, t[9] bypass AC normal.
    const Pairs running{T::RectifierOperating,     1, T::InverterOperating, 1,
                        T::StaticSwitchOnInverter, 1, T::BypassAcNormal,    1};
    // EmergencyPowerOff must have no effect without communication: the three blocks stay normal
    // and only the battery is gray.
    QTest::newRow("not communicating") << 3 << Pairs{T::EmergencyPowerOff, 1} << 220.f << "On_init"
                                       << QStringList{invN, recN, byN, batt("gray")} << false;
    // Emergency power off outranks the running flags: inverter, rectifier and bypass turn gray
    // although all are reported as working. The battery still follows its own flag.
    QTest::newRow("EPO") << 2 << (running + Pairs{T::EmergencyPowerOff, 1, T::LowBattery, 1}) << 220.f << "On_init"
                         << QStringList{invG, recG, byG, batt("low")} << true;
    QTest::newRow("EPO with low-battery shutdown")
        << 2 << Pairs{T::EmergencyPowerOff, 1, T::LowBatteryShutdown, 1} << 220.f << "On_init"
        << QStringList{invG, recG, byG, batt("off")} << true;
    QTest::newRow("test, inverter on") << 2 << (running + Pairs{T::TestInProgress, 1}) << 220.f << "On_batt"
                                       << QStringList{invN, recN, byN, batt("green")} << true;
    // Without InverterOperating the test picture becomes On_batt_fail. The bypass block stays
    // normal because BypassAcNormal is set.
    QTest::newRow("test, inverter off") << 2 << Pairs{T::TestInProgress, 1, T::StaticSwitchOnInverter, 1,
                                                      T::BypassAcNormal, 1}
                                        << 220.f << "On_batt_fail" << QStringList{invG, recG, byN, batt("green")}
                                        << true;
    QTest::newRow("normal") << 2 << running << 220.f << "On_norm" << QStringList{invN, recN, byN, batt("green")}
                            << true;
    // The flags are those of the row above; the zero voltage alone turns On_norm into On_standby.
    QTest::newRow("normal, no output") << 2 << running << 0.f << "On_standby"
                                       << QStringList{invN, recN, byN, batt("green")} << true;
    // BypassAcNormal and RectifierOperating are left out, so the bypass block turns red while the
    // rectifier is merely gray.
    QTest::newRow("utility fail") << 2
                                  << Pairs{T::InverterOperating, 1, T::StaticSwitchOnInverter, 1, T::UtilityFail, 1}
                                  << 220.f << "On_batt" << QStringList{invN, recG, byR, batt("green")} << true;
    // OnBackup acts here like a utility fail: with the inverter off the picture is On_batt_fail.
    QTest::newRow("on back-up, inverter off")
        << 2 << Pairs{T::StaticSwitchOnInverter, 1, T::OnBackup, 1, T::LowBattery, 1} << 220.f << "On_batt_fail"
        << QStringList{invG, recG, byR, batt("low")} << true;
    // A value of 2 counts neither as a failure nor as normal, so no new picture is chosen and
    // On_init from the first tick remains. The blocks, battery and captions are refreshed all the
    // same.
    QTest::newRow("utility fail value 2: the picture stays")
        << 2 << (running + Pairs{T::UtilityFail, 2}) << 220.f << "On_init"
        << QStringList{invN, recN, byN, batt("green")} << true;
    // BypassActive wins over StaticSwitchOnInverter. Since the rectifier operates, the picture is
    // the charging one.
    QTest::newRow("inverter switch with bypass mode")
        << 2 << (running + Pairs{T::BypassActive, 1}) << 220.f << "On_pass_charge"
        << QStringList{invN, recN, byN, batt("green")} << true;
    // Without StaticSwitchOnInverter the UPS is on bypass. Zero output is decided before charging:
    // the rectifier operates, yet the result is not On_pass_charge.
    QTest::newRow("bypass, no output") << 2 << Pairs{T::RectifierOperating, 1, T::BypassAcNormal, 1} << 0.f
                                       << "On_pass_standby" << QStringList{invG, recN, byN, batt("green")} << true;
    // 0.5 V counts as output, so the voltage must not be cut to a whole number before it is
    // compared with zero.
    QTest::newRow("bypass, one output voltage")
        << 2 << Pairs{T::BypassAcNormal, 1} << 0.5f << "On_pass" << QStringList{invG, recG, byN, batt("green")} << true;
    QTest::newRow("bypass charging") << 2 << Pairs{T::RectifierOperating, 1, T::BypassAcNormal, 1} << 220.f
                                     << "On_pass_charge" << QStringList{invG, recN, byN, batt("green")} << true;
    // The absent BypassAcNormal selects the fail pictures and the red block; the operating
    // rectifier then selects the charging one of the two.
    QTest::newRow("bypass abnormal, charging") << 2 << Pairs{T::RectifierOperating, 1} << 220.f << "On_pass_fail_charge"
                                               << QStringList{invG, recN, byR, batt("green")} << true;
    QTest::newRow("bypass abnormal") << 2 << Pairs{T::LowBatteryShutdown, 1} << 220.f << "On_pass_fail"
                                     << QStringList{invG, recG, byR, batt("off")} << true;
}

// The first tick sets up the initial picture, which the row with utility fail value 2 relies on.
// The second applies the row.
void TestFlowPicture::threePhaseRules()
{
    QFETCH(int, state);
    QFETCH(Pairs, status);
    QFETCH(float, output);
    QFETCH(QString, gif);
    QFETCH(QStringList, blocks);
    QFETCH(bool, captions);

    auto w = window(ModeThreePhaseSerial);
    MainWindowProbe::mainTimer(*w); // not communicating yet: the initial picture
    setStatus(ModeThreePhaseSerial, state, status, output);
    MainWindowProbe::mainTimer(*w);

    auto* flow = w->findChild<QLabel*>(QStringLiteral("threeFlowLabel"));
    QVERIFY(flow);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->fileName(), QStringLiteral(":/image/gif/three/%1.gif").arg(gif));
    QCOMPARE(flow->movie(), MainWindowProbe::flowPicture(*w));
    const char* names[4] = {"inverterLabel", "rectifierLabel", "bypassLabel", "threeBatteryLabel"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->findChild<QLabel*>(QLatin1String(names[i]))->styleSheet(), blocks[i]);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("threeCellCountLabel"))->isHidden(), !captions);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("threeCellGroupLabel"))->isHidden(), !captions);
    if (captions)
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("threeCellGroupLabel"))->text(),
                 batt_info.value(1) + QStringLiteral(": <span style=\"color:#006699;\">2</span></color>"));
}

// The movie may be replaced only when the file changes, or when the link is lost. A new movie at
// every tick would start again at its first frame.
void TestFlowPicture::sameFileKeepsTheMovie()
{
    auto w = window(ModeSinglePhaseSerial);
    // The first tick without data keeps the stopped first frame.
    QMovie* first = MainWindowProbe::flowPicture(*w);
    MainWindowProbe::mainTimer(*w);
    // From the next tick on, first may point to a deleted movie, so after the state check below it
    // is only compared, not used.
    QCOMPARE(MainWindowProbe::flowPicture(*w), first);
    QCOMPARE(first->state(), QMovie::NotRunning);

    setStatus(ModeSinglePhaseSerial, ComOk, {});
    MainWindowProbe::mainTimer(*w);
    // A QPointer turns null when its object is deleted, which is how the test sees below that the
    // old movie is gone.
    QPointer<QMovie> inverter = MainWindowProbe::flowPicture(*w);
    QVERIFY(inverter != first);
    QCOMPARE(inverter->fileName(), QStringLiteral(":/image/gif/On_inv.gif"));
    // Not compared with Running, because the window is not shown and the movie may be paused.
    QVERIFY(inverter->state() != QMovie::NotRunning);
    MainWindowProbe::mainTimer(*w);
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(MainWindowProbe::flowPicture(*w), inverter.data());

    // Lost: the initial picture anew, and it animates.
    setStatus(ModeSinglePhaseSerial, ComLost, {});
    MainWindowProbe::mainTimer(*w);
    // The old movie must be gone when the tick returns. The test runs no event loop in between
    // that would carry out a deferred delete.
    QVERIFY(inverter.isNull());
    QCOMPARE(MainWindowProbe::flowPicture(*w)->fileName(), QStringLiteral(":/image/gif/On_init.gif"));
    QVERIFY(MainWindowProbe::flowPicture(*w)->state() != QMovie::NotRunning);

    // Texts and style sheets are set only on a change.
    setStatus(ModeSinglePhaseSerial, ComOk, {});
    MainWindowProbe::mainTimer(*w);
    auto* count = w->findChild<QLabel*>(QStringLiteral("singleCellCountLabel"));
    auto* batteryLabel = w->findChild<QLabel*>(QStringLiteral("singleBatteryLabel"));
    // Watches the present movie from here on. A count of 0 after two more ticks shows that it was
    // not replaced.
    QSignalSpy replaced(MainWindowProbe::flowPicture(*w), &QObject::destroyed);
    int styleChanges = 0;
    // Counts StyleChange events, which Qt sends to a widget whose style sheet is set. Comparing
    // the text of the sheet would not notice the same sheet being set again.
    struct Watch : QObject
    {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::StyleChange)
                ++*n;
            // Returning false passes the event on, so the label behaves as it does without the
            // filter.
            return false;
        }
    } watch;
    // Must be set before the filter is installed, since eventFilter() writes through this pointer.
    watch.n = &styleChanges;
    batteryLabel->installEventFilter(&watch);
    const QString text = count->text();
    MainWindowProbe::mainTimer(*w);
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(styleChanges, 0);
    QCOMPARE(count->text(), text);
    QCOMPARE(replaced.count(), 0);
    batteryLabel->removeEventFilter(&watch);
    // A changed number of cells shows at the next refresh.
    {
        QWriteLocker locker(&BatManagelock);
        BatManage.CellCount = 8;
    }
    // No status has changed, so this tick has to read the cell count afresh rather than skip the
    // captions.
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(count->text(), batt_info.value(0) + QStringLiteral(": <span style=\"color:#006699;\">8</span></color>"));
}

// Checks that createChildview() resets what an earlier refresh has set: the picture, the battery
// image and the battery's place.
void TestFlowPicture::childviewPutsTheInitialPictureBack()
{
    auto w = window(ModeSinglePhaseSerial);
    // A back-up UPS with a low battery differs from the initial view in all three respects, so
    // each check below needs a real reset to pass.
    setStatus(ModeSinglePhaseSerial, ComOk, {S::BackupUps, 1, S::BatteryLow, 1});
    MainWindowProbe::mainTimer(*w);
    auto* batteryLabel = w->findChild<QLabel*>(QStringLiteral("singleBatteryLabel"));
    QCOMPARE(MainWindowProbe::flowPicture(*w)->fileName(), QStringLiteral(":/image/gif/BU_norm.gif"));
    QCOMPARE(batteryLabel->styleSheet(), batt("low"));

    MainWindowProbe::createChildview(*w, false);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->fileName(), QStringLiteral(":/image/gif/On_init.gif"));
    // The picture put back stands still, unlike the one after a lost link, which animates.
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::NotRunning);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("singleFlowLabel"))->movie(), MainWindowProbe::flowPicture(*w));
    QCOMPARE(batteryLabel->styleSheet(), batt("gray"));
    QCOMPARE(batteryLabel->geometry(), QRect(239, 110, 60, 70));

    // In a three-phase mode the three-phase label takes it.
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeThreePhaseHid;
    }
    // The window is already built, so it has to take up the new mode here before the view is made
    // again.
    w->handlewizard();
    MainWindowProbe::createChildview(*w, false);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("threeFlowLabel"))->movie(), MainWindowProbe::flowPicture(*w));
}

// Lists the pictures that the two rule tables expect. A picture added to a table has to be added
// here by hand.
void TestFlowPicture::everyPictureAnimates_data()
{
    QTest::addColumn<QString>("file");
    const QStringList names = {"On_init", "On_inv", "On_batt", "On_pass", "BU_norm", "BU_batt", "BU_avr"};
    for (const QString& n : names)
        QTest::newRow(qPrintable(n)) << QStringLiteral(":/image/gif/%1.gif").arg(n);
    const QStringList three = {"On_init", "On_norm",        "On_batt",      "On_batt_fail",        "On_standby",
                               "On_pass", "On_pass_charge", "On_pass_fail", "On_pass_fail_charge", "On_pass_standby"};
    // On_init, On_batt and On_pass exist in both folders, so the prefix keeps the row names apart.
    for (const QString& n : three)
        QTest::newRow(qPrintable(QStringLiteral("three/") + n)) << QStringLiteral(":/image/gif/three/%1.gif").arg(n);
}

void TestFlowPicture::everyPictureAnimates()
{
    QFETCH(QString, file);
    QMovie movie(file);
    QVERIFY2(movie.isValid(), qPrintable(file));
    QVERIFY(movie.frameCount() > 1);
    // The movie has no current image until a frame has been read, so this comes before the size
    // check.
    QVERIFY(movie.jumpToFrame(0));
    QCOMPARE(movie.currentImage().size(), QSize(350, 137));
    // The frames differ: the dashes move (the initial picture has no lit path).
    if (!file.endsWith(QLatin1String("On_init.gif"))) {
        const QImage first = movie.currentImage();
        QVERIFY(movie.jumpToNextFrame());
        QVERIFY(movie.currentImage() != first);
    }
}

// Goes through the ways the picture can get out of sight and back, and checks that the movie
// pauses and resumes with each.
void TestFlowPicture::pausedWhileHidden()
{
    auto w = window(ModeSinglePhaseSerial);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    setStatus(ModeSinglePhaseSerial, ComOk, {});
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Running);

    w->hide();
    // Checked straight after hide(), so the pause must happen within that call and not at the next
    // tick.
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Paused);
    w->show();
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Running);
    // Another tab in front hides the picture too.
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("singleTabs"));
    tabs->setCurrentIndex(1);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Paused);
    tabs->setCurrentIndex(0);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Running);
    w->showMinimized();
    // Minimizing goes through the window system and may take effect later, hence the waiting
    // comparison here and after showNormal().
    QTRY_COMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Paused);
    w->showNormal();
    QTRY_COMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Running);

    // A picture that changes while hidden waits paused.
    w->hide();
    // The bypass flag forces a new movie while the window is hidden. It must not start running
    // merely because it is new.
    setStatus(ModeSinglePhaseSerial, ComOk, {S::BypassActive, 1});
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(MainWindowProbe::flowPicture(*w)->fileName(), QStringLiteral(":/image/gif/On_pass.gif"));
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Paused);
    w->show();
    QCOMPARE(MainWindowProbe::flowPicture(*w)->state(), QMovie::Running);
    w->hide();
}

// Takes the files from the resources themselves, so a new gif in any subfolder gets a row without
// a change here.
void TestFlowPicture::framesRebuiltFromTheirChanges_data()
{
    QTest::addColumn<QString>("file");
    QDirIterator it(QStringLiteral(":/image/gif"), {QStringLiteral("*.gif")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QTest::newRow(qPrintable(file)) << file;
    }
}

void TestFlowPicture::framesRebuiltFromTheirChanges()
{
    // Each frame painted only where it changes, over the frame before it,
    // must be that frame: what the window shows when the picture repaints
    // only its changes.
    QFETCH(QString, file);
    QList<QImage> frames;
    QImageReader reader(file);
    // Reads the frames without FlowMovie, in one common format, so they serve as an independent
    // reference for its changes.
    while (reader.canRead())
        frames.append(reader.read().convertToFormat(QImage::Format_ARGB32));
    QVERIFY(frames.size() > 1);
    const QList<QRegion> changes = FlowMovie::frameChanges(file);
    QCOMPARE(changes.size(), frames.size());
    for (int k = 0; k < frames.size(); ++k) {
        // The frame before frame 0 is the last one, because the movie loops. With 4 frames, k = 0
        // gives (0 + 3) % 4 = 3 and k = 2 gives 1.
        QImage shown = frames.at((k + frames.size() - 1) % frames.size()).copy();
        {
            QPainter painter(&shown);
            // Source mode replaces pixels, transparency included. With the default blending, a
            // pixel that becomes transparent would keep its old colour.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& part : changes.at(k))
                painter.drawImage(part, frames.at(k), part);
        }
        QVERIFY2(shown == frames.at(k), qPrintable(QStringLiteral("frame %1").arg(k)));
        // The dashes move on a still drawing: a frame repaints a small part
        // of the picture, not the span from the first dash to the last.
        if (k > 0) {
            qint64 area = 0;
            for (const QRect& part : changes.at(k))
                area += qint64(part.width()) * part.height();
            const qint64 whole = qint64(frames.at(k).width()) * frames.at(k).height();
            // Less than a fifth of the picture may change. For 350 by 137 pixels, 47950 in all,
            // 9589 changed pixels pass and 9590 fail. The rectangles of a region do not overlap,
            // so no pixel is counted twice.
            QVERIFY2(area * 5 < whole,
                     qPrintable(QStringLiteral("frame %1: %2 of %3 pixels").arg(k).arg(area).arg(whole)));
        }
    }
}

// One row for each kind of view, with the name of the label that must show the movie in that mode.
void TestFlowPicture::framesRepaintedInPartShowTheFrame_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Pairs>("status");
    QTest::addColumn<QString>("label");

    QTest::newRow("single-phase online") << 1 << Pairs{} << "singleFlowLabel";
    QTest::newRow("single-phase on battery") << 1 << Pairs{S::UtilityFail, 1} << "singleFlowLabel";
    QTest::newRow("single-phase backup UPS") << 1 << Pairs{S::BackupUps, 1} << "singleFlowLabel";
    QTest::newRow("three-phase on the inverter") << 2 << Pairs{T::StaticSwitchOnInverter, 1} << "threeFlowLabel";
    QTest::newRow("three-phase on bypass, charging")
        << 2 << Pairs{T::BypassAcNormal, 1, T::RectifierOperating, 1} << "threeFlowLabel";
}

void TestFlowPicture::framesRepaintedInPartShowTheFrame()
{
    // The window as painted frame after frame, each repainting only its
    // changes, against the same part of the window painted whole.
    QFETCH(int, mode);
    QFETCH(Pairs, status);
    QFETCH(QString, label);
    auto w = window(mode);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    setStatus(mode, ComOk, status);
    MainWindowProbe::mainTimer(*w);
    QMovie* movie = MainWindowProbe::flowPicture(*w);
    QCOMPARE(movie->state(), QMovie::Running);
    // Paused, so that only jumpToNextFrame() moves the movie. A frame change by timer between the
    // two grabs would compare different frames.
    movie->setPaused(true);
    auto* flow = w->findChild<QLabel*>(label);
    QVERIFY(flow);
    // Both images below are taken of the whole window, so the label's place is needed in window
    // coordinates.
    const QRect area(flow->mapTo(w.get(), QPoint(0, 0)), flow->size());
    // Two full rounds and one step more: with 4 frames that is 9 steps. Each frame is thus reached
    // from its predecessor at least twice, the jump from last to first included.
    for (int step = 0; step < 2 * movie->frameCount() + 1; ++step) {
        QVERIFY(movie->jumpToNextFrame());
        // The repaint asked for by the new frame is delivered as an event, so it must be handled
        // before the screen is read.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Reads what the window has really built up on the screen, while grab() below paints the
        // same part anew in full.
        const QImage painted = w->windowHandle()->screen()->grabWindow(w->winId()).toImage().copy(area);
        const QImage whole = w->grab(area).toImage();
        // Converting both to RGB32 leaves only the colours to differ, not the pixel format or
        // alpha.
        QVERIFY2(painted.convertToFormat(QImage::Format_RGB32) == whole.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("frame %1").arg(movie->currentFrameNumber())));
    }
    w->hide();
}

// Uses the same rows, so both tests cover the same files.
void TestFlowPicture::labelPaintsTheFrameAsQLabelDoes_data()
{
    framesRebuiltFromTheirChanges_data();
}

void TestFlowPicture::labelPaintsTheFrameAsQLabelDoes()
{
    // The label showing the picture paints it itself: it must read as a
    // label that shows the frame as a plain picture. (Painted in part, it is
    // what it is painted whole: framesRepaintedInPartShowTheFrame.)
    QFETCH(QString, file);
    QWidget page;
    page.resize(400, 160);
    auto* flow = new QLabel(&page);
    // Larger than the picture, which QLabel places by its alignment.
    flow->setGeometry(10, 5, 380, 150);
    auto* plain = new QLabel(&page);
    plain->setGeometry(10, 5, 380, 150);
    // Both labels have the same place on the page, so the reference one is hidden. grab() still
    // renders it.
    plain->hide();
    QMovie movie(file);
    FlowMovie::show(flow, &movie);
    movie.start();
    movie.setPaused(true);
    for (int step = 0; step < movie.frameCount(); ++step) {
        QVERIFY(movie.jumpToNextFrame());
        // Taken after the jump, so the plain label holds the frame the movie label is showing.
        plain->setPixmap(movie.currentPixmap());
        const QImage painted = flow->grab().toImage();
        const QImage expected = plain->grab().toImage();
        QVERIFY2(painted == expected, qPrintable(QStringLiteral("frame %1").arg(movie.currentFrameNumber())));
    }
}

// Follows the icon through a lost link, a restart and a link that is up.
void TestFlowPicture::trayFollowsTheLink()
{
    auto w = window(ModeSinglePhaseSerial);
    setStatus(ModeSinglePhaseSerial, ComLost, {});
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(trayImage(*w), picture(":/image/Vantrel_alarm.png"));
    // The restart shows the normal picture until the next tick.
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = QStringLiteral("/dev/null-port");
    }
    w->handlewizard();
    QCOMPARE(trayImage(*w), picture(":/image/Vantrel.png"));
    // The restart may have set workers going again. They have to stop before the state is set, or
    // they could overwrite it ahead of the tick.
    MainWindowProbe::stopWorkers(*w);
    setStatus(ModeSinglePhaseSerial, ComLost, {});
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(trayImage(*w), picture(":/image/Vantrel_alarm.png"));
    setStatus(ModeSinglePhaseSerial, ComOk, {});
    MainWindowProbe::mainTimer(*w);
    QCOMPARE(trayImage(*w), picture(":/image/Vantrel.png"));
}

// Supplies main() with an application object for the widgets. The include below brings in the moc
// output, needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFlowPicture)
#include "test_flowpicture.moc"
