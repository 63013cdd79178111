// What the views show of a UPS that leaves replies unanswered, and what a
// link restart leaves of the old UPS: the simulator on a pseudo-terminal, the
// link driven tick by tick (the window's own link thread stopped), and the
// window's refresh called as its timer calls it. A dial shows no value and a
// curve leaves a gap where the reading did not come; a status that did not
// come is blank text and a grey lamp, never the start value; the flow
// picture claims no path it cannot know; the status bar names the missing
// replies from the start; a command queued for the old UPS never reaches
// the new one.

#include "comm/serial.h"
#include "core/api.h"
#include "core/debugstore.h"
#include "core/displaytexts.h"
#include "core/flowpicture.h"
#include "core/globalvar.h"
#include "ui/datachart.h"
#include "ui/dynamicchart.h"
#include "ui/mainwindow.h"

#include "linkprobe.h"
#include "mainwindowprobe.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QReadLocker>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QWriteLocker>

#include <cmath>
#include <memory>

namespace {

void setLink(int mode, const QString& port)
{
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
    Com_Set.ComName = port;
}

// Ticks of the link: one step of the poll plan each; 6 make a cycle.
void run(serial& link, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        link.threadTimer();
}

int threeState()
{
    QReadLocker locker(&ThreePhUPS.lock);
    return ThreePhUPS.comState;
}

bool newestIsGap(const DynamicChart* chart, int curve)
{
    const QVector<double> values = chart->curveValues(curve);
    return !values.isEmpty() && std::isnan(values.first());
}

bool newestIsPoint(const DynamicChart* chart, int curve)
{
    const QVector<double> values = chart->curveValues(curve);
    return !values.isEmpty() && std::isfinite(values.first());
}

QString lampOf(const QWidget* view, const QString& name)
{
    return view->findChild<QLabel*>(name)->property("lamp").toString();
}

QString stateText(const QWidget* view, int row)
{
    return view->findChild<QLineEdit*>(QStringLiteral("stateEdit_%1").arg(row))->text();
}

const QString GraySmall = QStringLiteral(":/image/gray_small.png");
const QString GreenSmall = QStringLiteral(":/image/green_small.png");
const QString OnNorm = QStringLiteral(":/image/gif/three/On_norm.gif");

} // namespace

class TestPartialViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missingReadingsLeaveGaps_data();
    void missingReadingsLeaveGaps();
    void curveTextsShowNoStaleValue_data();
    void curveTextsShowNoStaleValue();
    void statusNotReportedIsBlank();
    void startTextNamesMissingReplies();
    void restartDropsQueuedCommands();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestPartialViews::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QApplication::setQuitOnLastWindowClosed(false);
    resetSharedState();
    app = std::make_unique<TestAppDir>();
    setLink(ModeSinglePhaseSerial, QStringLiteral("None"));
}

void TestPartialViews::cleanup()
{
    app.reset();
    resetSharedState();
}

void TestPartialViews::missingReadingsLeaveGaps_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QStringList>("commands"); // to the simulator
    QTest::addColumn<QStringList>("blankDials");
    QTest::addColumn<QStringList>("shownDials");
    QTest::addColumn<QStringList>("gaps");   // chart:curve
    QTest::addColumn<QStringList>("points"); // chart:curve

    // Bug: every dial and curve drew a reading that did not come as 0.
    QTest::newRow("three-phase, G3 unanswered")
        << true << QStringList{"answer G3 none"} << QStringList{"dial_1", "dial_2", "dial_3"} << QStringList{"dial_0"}
        << QStringList{"widget_in:0", "widget_in:1", "widget_in:2", "widget_out:0", "widget_in_2:2"}
        << QStringList{"widget_in:3", "widget_out:3"};
    QTest::newRow("three-phase, G1 unanswered")
        << true << QStringList{"answer G1 none"} << QStringList{"dial_0"} << QStringList{"dial_1", "dial_2", "dial_3"}
        << QStringList{"widget_in:3", "widget_out:3", "widget_bypass:3"}
        << QStringList{"widget_in:0", "widget_out:2", "widget_in_2:1"};
    QTest::newRow("three-phase, G3 with letters")
        << true << QStringList{"answer G3 letters"} << QStringList{"dial_1", "dial_2", "dial_3"}
        << QStringList{"dial_0"} << QStringList{"widget_in:0", "widget_bypass:1", "widget_in_2:0"}
        << QStringList{"widget_bypass:3"};
    QTest::newRow("single-phase, temperature with letters")
        << false << QStringList{"field Q1 33 ab.c"} << QStringList{"widget_2"} << QStringList{"widget_1", "widget_4"}
        << QStringList{} << QStringList{"widget_single:1", "widget_single:2", "widget_single:3"};
    // Bug: the digits before a NUL were shown as the reading ("5" Hz, "2" V).
    QTest::newRow("single-phase, a digit of the frequency, then NULs")
        << false << QStringList{"field Q1 24 \\0\\0\\0"} << QStringList{"widget_4"}
        << QStringList{"widget_1", "widget_2"} << QStringList{}
        << QStringList{"widget_single:1", "widget_single:2", "widget_single:3"};
    QTest::newRow("three-phase, a digit of the R input voltage, then NULs")
        << true << QStringList{"field G3 2 \\0\\0\\0\\0"} << QStringList{}
        << QStringList{"dial_0", "dial_1", "dial_2", "dial_3"} << QStringList{"widget_in:0"}
        << QStringList{"widget_in:1", "widget_in:2", "widget_in:3", "widget_bypass:0"};
    QTest::newRow("single-phase, all answered")
        << false << QStringList{} << QStringList{} << QStringList{"widget_1", "widget_2", "widget_4"} << QStringList{}
        << QStringList{"widget_single:1", "widget_single:2", "widget_single:3"};
}

void TestPartialViews::missingReadingsLeaveGaps()
{
    QFETCH(bool, threePhase);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, blankDials);
    QFETCH(QStringList, shownDials);
    QFETCH(QStringList, gaps);
    QFETCH(QStringList, points);

    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(threePhase ? UpsSimClient::ThreePhase : UpsSimClient::SinglePhase, &error), qPrintable(error));
    for (const QString& c : commands)
        QVERIFY2(ups.command(c), qPrintable(c));
    const int mode = threePhase ? ModeThreePhaseSerial : ModeSinglePhaseSerial;
    setLink(mode, ups.portName());
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    serial link;
    LinkProbe::startLink(link);
    run(link, 8);
    MainWindowProbe::mainTimer(w);
    MainWindowProbe::mainTimer(w);

    const auto* tabs =
        w.findChild<QTabWidget*>(threePhase ? QStringLiteral("threeTabs") : QStringLiteral("singleTabs"));
    QVERIFY(tabs);
    const QWidget* curveView = tabs->widget(1);
    QCOMPARE(threePhase ? UI_ThreePhTemp.comState : UI_SinglePhTemp.comState, int(ComOk));
    for (const QString& name : blankDials) {
        const auto* dial = curveView->findChild<DataChart*>(name);
        QVERIFY2(dial, qPrintable(name));
        QVERIFY2(!dial->hasValue(), qPrintable(name));
    }
    for (const QString& name : shownDials) {
        const auto* dial = curveView->findChild<DataChart*>(name);
        QVERIFY2(dial, qPrintable(name));
        QVERIFY2(dial->hasValue(), qPrintable(name));
    }
    const auto chartOf = [curveView](const QString& spec) {
        return curveView->findChild<DynamicChart*>(spec.section(QLatin1Char(':'), 0, 0));
    };
    for (const QString& spec : gaps) {
        QVERIFY2(chartOf(spec), qPrintable(spec));
        QVERIFY2(newestIsGap(chartOf(spec), spec.section(QLatin1Char(':'), 1).toInt()), qPrintable(spec));
    }
    for (const QString& spec : points) {
        QVERIFY2(chartOf(spec), qPrintable(spec));
        QVERIFY2(newestIsPoint(chartOf(spec), spec.section(QLatin1Char(':'), 1).toInt()), qPrintable(spec));
    }
    // The gap draws nothing: no segment reaches the bottom of the box.
    for (const QString& spec : gaps) {
        const DynamicChart* chart = chartOf(spec);
        const QRectF box = chart->plotBox();
        const auto lines = ChartMath::segments(chart->curveValues(spec.section(QLatin1Char(':'), 1).toInt()), box,
                                               chart->getYMaxValue());
        for (const QLineF& line : lines)
            QVERIFY2(line.p1().y() < box.bottom() && line.p2().y() < box.bottom(), qPrintable(spec));
    }
    // Output voltages that did not come say nothing of a dead output: the
    // status draws the path, as with every reply answered.
    if (threePhase)
        QCOMPARE(MainWindowProbe::flowPicture(w)->fileName(), OnNorm);
}

// Bug: the three-phase Curve View kept "R(230 V) ... F(49.3 Hz)" 50 s and
// more after the link was lost, where the Data View had let them go.
void TestPartialViews::curveTextsShowNoStaleValue_data()
{
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("command"); // to the simulator, once the values are shown
    QTest::addColumn<int>("state");       // the link's state once the texts have gone
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("kept");

    const QStringList voltages{"label_invol_r",  "label_invol_s", "label_invol_t", "label_outvol_r", "label_outvol_s",
                               "label_outvol_t", "label_byvol_r", "label_byvol_s", "label_byvol_t"};
    const QStringList loads{"label_load_r", "label_load_s", "label_load_t"};
    const QStringList frequencies{"label_infre", "label_outfre", "label_byfre"};
    QTest::newRow("three-phase, link lost")
        << true << "silent on" << int(ComLost) << voltages + loads + frequencies << QStringList{};
    QTest::newRow("three-phase, G3 stops") << true << "answer G3 none" << int(ComOk) << voltages + loads << frequencies;
    QTest::newRow("three-phase, G1 stops") << true << "answer G1 none" << int(ComOk) << frequencies << voltages + loads;
    // Single-phase: the texts go back to the view's look without data.
    QTest::newRow("single-phase, link lost")
        << false << "silent on" << int(ComLost) << QStringList{"label_input_vol", "label_output_vol", "label_batt_vol"}
        << QStringList{};
}

void TestPartialViews::curveTextsShowNoStaleValue()
{
    QFETCH(bool, threePhase);
    QFETCH(QString, command);
    QFETCH(int, state);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, kept);

    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(threePhase ? UpsSimClient::ThreePhase : UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(threePhase ? ModeThreePhaseSerial : ModeSinglePhaseSerial, ups.portName());
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    const QWidget* curveView =
        w.findChild<QTabWidget*>(threePhase ? QStringLiteral("threeTabs") : QStringLiteral("singleTabs"))->widget(1);
    const auto textOf = [curveView](const QString& name) {
        const auto* label = curveView->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    };
    // A value as the UPS gives it: digits, no "--" and no bare 0.
    const auto showsValue = [](const QString& t) {
        return !t.contains(QLatin1String("--")) && t.contains(QRegularExpression(QStringLiteral("[1-9]")));
    };
    const auto noValue = [threePhase](const QString& t) {
        return threePhase ? t.endsWith(QLatin1String("(--)")) : t == QLatin1String("0V");
    };
    const auto recordState = [threePhase] {
        QReadLocker locker(threePhase ? &ThreePhUPS.lock : &SinglePhUPS.lock);
        return threePhase ? ThreePhUPS.comState : SinglePhUPS.comState;
    };

    serial link;
    LinkProbe::startLink(link);
    run(link, 8);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(recordState(), int(ComOk));
    for (const QString& name : gone + kept)
        QVERIFY2(showsValue(textOf(name)), qPrintable(name + QLatin1Char(' ') + textOf(name)));

    // Two cycles of the plan: a lost link is lost, a stopped reply is stale.
    QVERIFY2(ups.command(command), qPrintable(command));
    run(link, 12);
    QCOMPARE(recordState(), state);
    // The texts stay as they are as long as the window refreshes.
    for (int second = 0; second < 3; ++second) {
        MainWindowProbe::mainTimer(w);
        for (const QString& name : gone)
            QVERIFY2(noValue(textOf(name)), qPrintable(name + QLatin1Char(' ') + textOf(name)));
        for (const QString& name : kept)
            QVERIFY2(showsValue(textOf(name)), qPrintable(name + QLatin1Char(' ') + textOf(name)));
    }
}

void TestPartialViews::statusNotReportedIsBlank()
{
    // Bug: after a restart the State View showed the start values ("Boost
    // Charge" and the rest of a healthy unit) for a UPS that never sent them.
    UpsSimClient a;
    UpsSimClient b;
    QString error;
    QVERIFY2(a.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    QVERIFY2(b.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    QVERIFY(b.command(QStringLiteral("answer G2 none")));
    setLink(ModeThreePhaseSerial, a.portName());
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    const QWidget* stateView = w.findChild<QTabWidget*>(QStringLiteral("threeTabs"))->widget(2);
    const QString boost = TStateArray[ThreePhaseStatus::BoostCharge].valueText[1];
    QVERIFY(!boost.isEmpty());
    {
        serial link;
        LinkProbe::startLink(link);
        run(link, 8);
    }
    MainWindowProbe::mainTimer(w);
    QCOMPARE(threeState(), int(ComOk));
    QCOMPARE(stateText(stateView, 0), boost);
    QCOMPARE(lampOf(stateView, QStringLiteral("lamp1_2")), GreenSmall); // rectifier operating
    QCOMPARE(MainWindowProbe::flowPicture(w)->fileName(), OnNorm);

    // UPS B answers all but G2: communicating on G1 and Q1, its Q1 status shown.
    setLink(ModeThreePhaseSerial, b.portName());
    w.handlewizard();
    MainWindowProbe::stopWorkers(w);
    serial link;
    LinkProbe::startLink(link);
    run(link, 8);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(threeState(), int(ComOk));
    for (int row = 0; row < 4; ++row)
        QVERIFY2(stateText(stateView, row).isEmpty(), qPrintable(stateText(stateView, row)));
    for (int r = 2; r < 6; ++r) // rectifier, inverter, bypass AC, bypass breaker
        QCOMPARE(lampOf(stateView, QStringLiteral("lamp1_%1").arg(r)), GraySmall);
    QCOMPARE(lampOf(stateView, QStringLiteral("lamp1_1")), GreenSmall); // utility normal, from Q1
    QCOMPARE(lampOf(stateView, QStringLiteral("lamp2_0")), GraySmall);  // battery: G2's half is missing
    QCOMPARE(stateView->findChild<QLabel*>(QStringLiteral("name2_0"))->text(), QStringLiteral("Battery Status"));
    QCOMPARE(MainWindowProbe::flowPicture(w)->fileName(), FlowPicture::ThreeInit);

    // G2 comes: its status shows; it stops coming again: blank again.
    QVERIFY(b.command(QStringLiteral("answer G2 full")));
    run(link, 6);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(stateText(stateView, 0), boost);
    QCOMPARE(lampOf(stateView, QStringLiteral("lamp1_2")), GreenSmall);
    QCOMPARE(MainWindowProbe::flowPicture(w)->fileName(), OnNorm);
    QVERIFY(b.command(QStringLiteral("answer G2 none")));
    run(link, 18);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(threeState(), int(ComOk));
    QVERIFY(stateText(stateView, 0).isEmpty());
    QCOMPARE(lampOf(stateView, QStringLiteral("lamp1_2")), GraySmall);
    QCOMPARE(MainWindowProbe::flowPicture(w)->fileName(), FlowPicture::ThreeInit);

    // A lost link keeps the texts of its last status only while it is fresh.
    QVERIFY(b.command(QStringLiteral("answer G2 full")));
    run(link, 6);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(stateText(stateView, 0), boost);
    QVERIFY(b.command(QStringLiteral("silent on")));
    run(link, 18);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(threeState(), int(ComLost));
    QVERIFY(stateText(stateView, 0).isEmpty());
    QCOMPARE(stateView->findChild<QLabel*>(QStringLiteral("name2_0"))->text(), QStringLiteral("Battery Status"));
}

void TestPartialViews::startTextNamesMissingReplies()
{
    // Bug: the status bar's first text left out the replies the UPS does not
    // answer, which the refresh a second later adds.
    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::ThreePhase, &error), qPrintable(error));
    QVERIFY(ups.command(QStringLiteral("answer G3 none")));
    setLink(ModeThreePhaseSerial, ups.portName());
    {
        serial link;
        LinkProbe::startLink(link);
        run(link, 14);
    }
    {
        QReadLocker locker(&ThreePhUPS.lock);
        QCOMPARE(ThreePhUPS.comState, int(ComOk));
        QCOMPARE(ThreePhUPS.missingReplies, unsigned(MissingReply::ThreePhaseG3));
    }
    MainWindow w;
    w.initMainInfo();
    const auto* commLabel = w.findChild<QLabel*>(QStringLiteral("commLabel"));
    const auto* repliesLabel = w.findChild<QLabel*>(QStringLiteral("repliesLabel"));
    QVERIFY(commLabel && repliesLabel);
    const QString atStart = commLabel->text();
    const QString noteAtStart = repliesLabel->text();
    MainWindowProbe::stopWorkers(w);
    const QString note = DisplayTexts::missingRepliesText(MissingReply::ThreePhaseG3);
    QVERIFY(!note.isEmpty());
    QCOMPARE(atStart, QStringLiteral("Communicate State: Successful Communication"));
    QCOMPARE(noteAtStart, note);
    MainWindowProbe::mainTimer(w);
    QCOMPARE(commLabel->text(), atStart);
    QCOMPARE(repliesLabel->text(), note);
}

void TestPartialViews::restartDropsQueuedCommands()
{
    // Bug: a battery test and a UPS shutdown asked of UPS A in UPS Control
    // were sent to UPS B after the port was changed.
    UpsSimClient a;
    UpsSimClient b;
    QString error;
    QVERIFY2(a.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY2(b.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(ModeSinglePhaseSerial, a.portName());
    MainWindow w;
    w.initMainInfo();
    MainWindowProbe::stopWorkers(w);
    {
        serial link;
        LinkProbe::startLink(link);
        run(link, 3);
    }
    // As UPS Control queues them, before the link thread took them.
    _DEVCONTROL test;
    test.cmd = ControlCode::Test10s;
    _DEVCONTROL minutes;
    minutes.cmd = ControlCode::TestMinutes;
    minutes.param = 2;
    _DEVCONTROL shutdown;
    shutdown.cmd = ControlCode::Shutdown;
    for (const _DEVCONTROL& c : {test, minutes, shutdown})
        queueControlCommand(c);

    setLink(ModeSinglePhaseSerial, b.portName());
    w.handlewizard();
    MainWindowProbe::stopWorkers(w);
    {
        QReadLocker locker(&DevControlLock);
        QCOMPARE(DevControl.size(), 0);
    }
    QStringList trace;
    for (const DebugStore::Row& row : DebugStore::read(QStringLiteral("uart")))
        trace << row.type + QLatin1Char(' ') + row.text;
    const QString dropped = QStringLiteral("Note Not sent to the UPS on %1, as the link was restarted: Battery test "
                                           "command, Battery test command, UPS shutdown command.")
                                .arg(a.portName());
    QVERIFY2(trace.count(dropped) == 1, qPrintable(trace.join(QLatin1Char('\n'))));

    // A schedule's test queued after the restart is the new UPS's own.
    queueControlCommand(test);
    serial link;
    LinkProbe::startLink(link);
    run(link, 4);
    const QStringList toB = b.frames();
    QCOMPARE(toB.count(QStringLiteral("T")), 1);
    for (const QString& frame : toB + a.frames())
        QVERIFY2(!frame.startsWith(QLatin1Char('S')) && frame != QStringLiteral("T02"), qPrintable(frame));
    QVERIFY(!a.frames().contains(QStringLiteral("T")));
}

QTEST_MAIN(TestPartialViews)
#include "test_partialviews.moc"
