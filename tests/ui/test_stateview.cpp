/*
 * Draws RTStateForm from made-up snapshots of a three-phase UPS and compares its labels, edits and
 * lamp pictures with what they should be. A snapshot goes into the shared UI_ThreePhTemp first;
 * then RefreshStateShow() draws a link that is up, or InitStateShow() one that is not. Neither
 * takes an argument, so what the global holds at the call decides the look. Most tables change a
 * few cells of onMains() and read back a single row, while the last test compares two views that
 * went through different histories.
 */
#include "ui/rtstateform.h"

#include "snapshots.h"
#include "viewtestutil.h"

using namespace ViewTest;

namespace {
// Lamps are compared by these paths, which the view keeps in the "lamp" property of its labels,
// and not by their pixels.
const QString Gray = QStringLiteral(":/image/gray_small.png");
const QString Green = QStringLiteral(":/image/green_small.png");
const QString Red = QStringLiteral(":/image/red_small.png");
const QString Yellow = QStringLiteral(":/image/yellow_small.png");

namespace T = ThreePhaseStatus;

// Status values of a three-phase UPS on mains with its inverter running:
// static switch, rectifier, inverter, bypass AC and bypass breaker in their
// good state 1.
ThreePhase_Temp onMains(std::initializer_list<Snapshots::Status> more = {})
{
    ThreePhase_Temp s = Snapshots::threePhase({}, {{ThreePhaseStatus::RectifierOperating, 1},
                                                   {ThreePhaseStatus::InverterOperating, 1},
                                                   {ThreePhaseStatus::StaticSwitchOnInverter, 1},
                                                   {ThreePhaseStatus::BypassAcNormal, 1},
                                                   {ThreePhaseStatus::BypassBreakerOn, 1}});
    // Applied after the base values, so a row given here wins: {StaticSwitchOnInverter, 0} turns
    // the 1 set above into 0. The index goes straight into the status array and must be a valid
    // row.
    for (const auto& st : more)
        s.status[st.index].SetValue(st.value);
    return s;
}
} // namespace

class TestStateView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void beforeFirstRefresh();
    void commStates_data();
    void commStates();
    void modes_data();
    void modes();
    void statusTexts();
    void panel1_data();
    void panel1();
    void battery_data();
    void battery();
    void alarmLamps();
    void lossKeepsTexts();
    void refreshedViewShowsItsLastSnapshot_data();
    void refreshedViewShowsItsLastSnapshot();
};

void TestStateView::initTestCase()
{
    startUp();
}

void TestStateView::init()
{
    // The snapshot is a global that outlives the test, hence a reset before each row.
    resetRecords();
}

// Nothing is drawn here: these are the texts and lamps the constructor alone sets up.
void TestStateView::beforeFirstRefresh()
{
    RTStateForm view;
    QCOMPARE(view.objectName(), QStringLiteral("RTStateForm"));
    // A text of its own, found in none of the rows of commStates_data(), so a view not yet drawn
    // can be told from a lost link.
    QCOMPARE(label(&view, "value1_0"), QStringLiteral("DisConnect"));
    QCOMPARE(label(&view, "name1_0"), QStringLiteral("Communication status"));
    QCOMPARE(label(&view, "name2_0"), QStringLiteral("Battery Status"));
    QCOMPARE(label(&view, "stateCaption_0"), QStringLiteral("Battery Charging Status:"));
    QCOMPARE(label(&view, "stateCaption_3"), QStringLiteral("Static Switch Status:"));
    QCOMPARE(label(&view, "name1_1"), QStringLiteral("Utility Status"));
    // The value reads "Normal" from the start, yet its lamp is gray like the others: no colour is
    // given before a status was drawn.
    QCOMPARE(label(&view, "value1_1"), QStringLiteral("Normal"));
    QCOMPARE(label(&view, "name3_5"), QStringLiteral("Bypass Breaker on Shutdown"));
    const QList<QLabel*> labels = view.findChildren<QLabel*>(QRegularExpression("^lamp[123]_"));
    // Three panels of six rows each.
    QCOMPARE(labels.size(), 18);
    for (QLabel* l : labels) {
        QCOMPARE(l->property("lamp").toString(), Gray);
        // The property is just a string. A picture missing from the resources would leave it right
        // and the pixmap null.
        QVERIFY(!l->pixmap().isNull());
    }
}

void TestStateView::commStates_data()
{
    QTest::addColumn<int>("comState");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");

    // The texts are compared as rich text, markup and quotes included, so the colour is checked
    // along with the words.
    QTest::newRow("no communication") << 0 << "<font color=red>No Communication</font>" << Red;
    QTest::newRow("connecting, amber") << 1 << "<font color='#FFCC00'>Connecting</font>" << Yellow;
    QTest::newRow("communicating") << 2 << "<font color=green>Successful</font>" << Green;
    QTest::newRow("lost") << 3 << "<font color=red>Failed</font>" << Red;
    QTest::newRow("port open failed") << 4 << "<font color=red>Disconnecting</font>" << Red;
    // Numbers outside the table on either side must give an empty text and a gray lamp, not the
    // text of a neighbouring state.
    QTest::newRow("5, past the table") << 5 << "" << Gray;
    QTest::newRow("-1, before the table") << -1 << "" << Gray;
}

void TestStateView::commStates()
{
    QFETCH(int, comState);
    QFETCH(QString, text);
    QFETCH(QString, picture);

    RTStateForm view;
    UI_ThreePhTemp = onMains();
    // Set after the assignment above, which replaces the whole snapshot, comState included.
    UI_ThreePhTemp.comState = comState;
    // The choice a caller makes: a live link is refreshed, a known state without a link goes to
    // InitStateShow(). An unknown number starts with the refresh.
    comState == ComOk || !ViewTest::isKnown(comState) ? view.RefreshStateShow() : view.InitStateShow();
    QCOMPARE(label(&view, "value1_0"), text);
    QCOMPARE(lamp(&view, "lamp1_0"), picture);
    // An unknown number could reach either call, so the second is tried as well and must show the
    // same.
    if (!ViewTest::isKnown(comState)) {
        view.InitStateShow();
        QCOMPARE(label(&view, "value1_0"), text);
        QCOMPARE(lamp(&view, "lamp1_0"), picture);
    }
}

void TestStateView::modes_data()
{
    // The three cells that decide the mode. A static switch at 0 means bypass, while the other two
    // columns are set at 1: bypass active and on backup.
    QTest::addColumn<int>("staticSwitch");
    QTest::addColumn<int>("operatingMode");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("mode");

    // Bypass is asked before battery: with 0, 0, 1 the switch alone settles it, although the UPS
    // is on backup too.
    QTest::newRow("static switch on bypass beats battery") << 0 << 0 << 1 << "Bypass Mode";
    QTest::newRow("static switch on bypass") << 0 << 0 << 0 << "Bypass Mode";
    // The second way to bypass: the switch is on the inverter, but BypassActive is 1 and again
    // beats OnBackup.
    QTest::newRow("operating mode bypass beats battery") << 1 << 1 << 1 << "Bypass Mode";
    QTest::newRow("on battery") << 1 << 0 << 1 << "Battery Mode";
    QTest::newRow("on mains") << 1 << 0 << 0 << "Line Mode";
}

void TestStateView::modes()
{
    QFETCH(int, staticSwitch);
    QFETCH(int, operatingMode);
    QFETCH(int, system);
    QFETCH(QString, mode);

    RTStateForm view;
    // Cell values are shorts, and a braced list does not accept an int variable without the cast.
    UI_ThreePhTemp = onMains({{T::StaticSwitchOnInverter, short(staticSwitch)},
                              {T::BypassActive, short(operatingMode)},
                              {T::OnBackup, short(system)}});
    view.RefreshStateShow();
    QCOMPARE(edit(&view, "stateEdit_1"), mode);
}

void TestStateView::statusTexts()
{
    RTStateForm view;
    UI_ThreePhTemp = onMains({{T::BoostCharge, 1}, {T::ThreeInOneOut, 0}});
    view.RefreshStateShow();
    QCOMPARE(edit(&view, "stateEdit_0"), QStringLiteral("Boost Charge"));
    QCOMPARE(edit(&view, "stateEdit_2"), QStringLiteral("Three in Three out"));
    // The static switch is not set in this test; its 1 comes from onMains().
    QCOMPARE(edit(&view, "stateEdit_3"), QStringLiteral("Inverter Mode"));

    // No row has a text for another value.
    UI_ThreePhTemp = onMains({{T::BoostCharge, 2}, {T::ThreeInOneOut, 9}, {T::StaticSwitchOnInverter, -1}});
    // The same view is drawn again on purpose: the three fields held texts a moment ago, so
    // finding them empty shows that an unknown value clears them.
    view.RefreshStateShow();
    QCOMPARE(edit(&view, "stateEdit_0"), QString());
    QCOMPARE(edit(&view, "stateEdit_2"), QString());
    QCOMPARE(edit(&view, "stateEdit_3"), QString());
}

void TestStateView::panel1_data()
{
    // "row" is the index of the status cell, whereas "panelRow" is the number at the end of the
    // label's name.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("panelRow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");

    // This cell runs against the others in the table: 1 is the fault and 0 is good. For rectifier,
    // inverter, bypass AC and breaker, 1 is good and 0 is red.
    QTest::newRow("utility 1 fails") << int(T::UtilityFail) << 1 << "1"
                                     << "Fail" << Red;
    QTest::newRow("utility 0 normal") << int(T::UtilityFail) << 0 << "1"
                                      << "Normal" << Green;
    // Any value but 0 and 1 is unknown here: 2 must not pass for a fault just because it is not
    // zero.
    QTest::newRow("utility 2") << int(T::UtilityFail) << 2 << "1"
                               << "" << Gray;
    QTest::newRow("rectifier 0 stopped") << int(T::RectifierOperating) << 0 << "2"
                                         << "Run Stop" << Red;
    QTest::newRow("rectifier 1 operating") << int(T::RectifierOperating) << 1 << "2"
                                           << "Operating" << Green;
    QTest::newRow("inverter 0 stopped") << int(T::InverterOperating) << 0 << "3"
                                        << "Run Stop" << Red;
    QTest::newRow("bypass AC 0 abnormal") << int(T::BypassAcNormal) << 0 << "4"
                                          << "Abnormal" << Red;
    QTest::newRow("bypass breaker 0 open") << int(T::BypassBreakerOn) << 0 << "5"
                                           << "Open" << Red;
    QTest::newRow("bypass breaker 1 on") << int(T::BypassBreakerOn) << 1 << "5"
                                         << "On" << Green;
    QTest::newRow("bypass breaker 2") << int(T::BypassBreakerOn) << 2 << "5"
                                      << "" << Gray;
    // A negative value is unknown as well, and must not be used to look up a text.
    QTest::newRow("inverter -1") << int(T::InverterOperating) << -1 << "3"
                                 << "" << Gray;
}

void TestStateView::panel1()
{
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QString, panelRow);
    QFETCH(QString, text);
    QFETCH(QString, picture);

    RTStateForm view;
    UI_ThreePhTemp = onMains({{row, short(value)}});
    view.RefreshStateShow();
    QCOMPARE(label(&view, "value1_" + panelRow), text);
    QCOMPARE(lamp(&view, "lamp1_" + panelRow), picture);
}

// Two cells share one row of the panel, so the table walks through their combinations.
void TestStateView::battery_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("lowShutdown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");

    // With both set, the shutdown is named, being asked before the low battery.
    QTest::newRow("both bits") << 1 << 1 << "Low Battery Shutdown" << Red;
    QTest::newRow("low battery shutdown") << 0 << 1 << "Low Battery Shutdown" << Red;
    QTest::newRow("low battery") << 1 << 0 << "Low Battery" << Red;
    // Green needs both cells at exactly 0.
    QTest::newRow("normal") << 0 << 0 << "Battery Normal" << Green;
    // Neither a fault nor normal: the row falls back to the caption it had before the first
    // refresh, with a gray lamp.
    QTest::newRow("low battery 2 keeps the name") << 2 << 0 << "Battery Status" << Gray;
    QTest::newRow("shutdown bit 7 keeps the name") << 0 << 7 << "Battery Status" << Gray;
    // An odd value in one cell does not hide a fault in the other: 7 is not 1, so the shutdown is
    // passed over, and the low battery at 1 still gives its name in red.
    QTest::newRow("low battery beside an odd shutdown bit") << 1 << 7 << "Low Battery" << Red;
}

void TestStateView::battery()
{
    QFETCH(int, low);
    QFETCH(int, lowShutdown);
    QFETCH(QString, name);
    QFETCH(QString, picture);

    RTStateForm view;
    UI_ThreePhTemp = onMains({{T::LowBattery, short(low)}, {T::LowBatteryShutdown, short(lowShutdown)}});
    view.RefreshStateShow();
    QCOMPARE(label(&view, "name2_0"), name);
    QCOMPARE(lamp(&view, "lamp2_0"), picture);
}

void TestStateView::alarmLamps()
{
    // Panel 2 rows 1-5: BypassFrequencyAbnormal, TestInProgress, ShutdownActive,
    // RectifierRotationError, OverloadShutdown; panel 3 rows 0-5: HighDc,
    // FailShutdown, ShortCircuitShutdown, OverTemperatureShutdown,
    // EmergencyPowerOff, BypassBreakerOnShutdown.
    RTStateForm view;
    // The 1s should light a lamp; the 2 and the 7 should not, which shows that a lamp asks for
    // exactly 1 and not for any value but zero.
    UI_ThreePhTemp = onMains({{T::TestInProgress, 1},
                              {T::OverloadShutdown, 2},
                              {T::HighDc, 1},
                              {T::EmergencyPowerOff, 1},
                              {T::BypassBreakerOnShutdown, 7}});
    view.RefreshStateShow();
    // Row 0 of this panel is the battery row, tested in battery(), so the array starts at row 1:
    // TestInProgress is row 2, hence index 1. OverloadShutdown in row 5 holds 2 and stays gray.
    const QString panel2[5] = {Gray, Red, Gray, Gray, Gray};
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(lamp(&view, QStringLiteral("lamp2_%1").arg(r)), panel2[r - 1]);
    // HighDc in row 0 and EmergencyPowerOff in row 4 are lit; row 5 holds 7 and stays gray.
    const QString panel3[6] = {Red, Gray, Gray, Gray, Red, Gray};
    for (int r = 0; r < 6; ++r)
        QCOMPARE(lamp(&view, QStringLiteral("lamp3_%1").arg(r)), panel3[r]);
    QCOMPARE(label(&view, "name2_2"), QStringLiteral("Test in Progress"));
}

// A lost link keeps the battery's name and the mode texts of the last live status, but blanks the
// values of panel 1 and turns the lamps gray, save the lamp of the link itself.
void TestStateView::lossKeepsTexts()
{
    RTStateForm view;
    UI_ThreePhTemp = onMains({{T::LowBattery, 1}, {T::BoostCharge, 1}, {T::TestInProgress, 1}, {T::HighDc, 1}});
    view.RefreshStateShow();
    QCOMPARE(label(&view, "name2_0"), QStringLiteral("Low Battery"));

    // The link state alone changes; the cells still hold the live values, so the gray lamps below
    // come from the lost link and not from the data.
    UI_ThreePhTemp.comState = ComLost;
    view.InitStateShow();
    QCOMPARE(label(&view, "name2_0"), QStringLiteral("Low Battery"));
    QCOMPARE(edit(&view, "stateEdit_0"), QStringLiteral("Boost Charge"));
    QCOMPARE(edit(&view, "stateEdit_1"), QStringLiteral("Line Mode"));
    QCOMPARE(edit(&view, "stateEdit_3"), QStringLiteral("Inverter Mode"));
    QCOMPARE(label(&view, "value1_0"), QStringLiteral("<font color=red>Failed</font>"));
    QCOMPARE(lamp(&view, "lamp1_0"), Red);
    // Row 0 is the link and was checked above. The captions of the other rows stay while their
    // values go.
    for (int r = 1; r < 6; ++r) {
        QCOMPARE(label(&view, QStringLiteral("value1_%1").arg(r)), QString());
        QCOMPARE(label(&view, QStringLiteral("name1_%1").arg(r)).isEmpty(), false);
    }
    // Rows 1 to 5 of three panels make 15, and row 0 of panels 2 and 3 adds 2. Left out is
    // lamp1_0, which shows the link and is red.
    const QList<QLabel*> lamps = view.findChildren<QLabel*>(QRegularExpression("^lamp[123]_[1-5]$|^lamp[23]_0$"));
    QCOMPARE(lamps.size(), 17);
    for (QLabel* l : lamps)
        QCOMPARE(l->property("lamp").toString(), Gray);

    // The normal name comes back with the link.
    UI_ThreePhTemp = onMains();
    view.RefreshStateShow();
    QCOMPARE(label(&view, "name2_0"), QStringLiteral("Battery Normal"));
    UI_ThreePhTemp.comState = ComOpenFailed;
    view.InitStateShow();
    // The name kept is that of the latest live status, not the "Low Battery" from before the first
    // loss, and the lamp beside it goes gray again.
    QCOMPARE(label(&view, "name2_0"), QStringLiteral("Battery Normal"));
    QCOMPARE(lamp(&view, "lamp2_0"), Gray);
}

// The steps the state view goes through, each a snapshot it is drawn from:
// live "typical" (on mains, battery low, boost charge), "changed" (on
// bypass, on battery, other alarms), "stale" (the status reply stopped
// coming) and "back" (the link up again with the status of before); for a
// link that is not up "lost" and "connecting"; "restart" another UPS is
// watched while the link is lost.
void TestStateView::refreshedViewShowsItsLastSnapshot_data()
{
    // "steps" is the history one view goes through, "alone" the shorter list that should lead a
    // new view to the same look.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("alone");

    QTest::newRow("the same status twice") << QStringList{"typical", "typical"} << QStringList{"typical"};
    QTest::newRow("a change") << QStringList{"typical", "changed"} << QStringList{"changed"};
    QTest::newRow("a change and back") << QStringList{"typical", "changed", "typical"} << QStringList{"typical"};
    QTest::newRow("a status reply that stops") << QStringList{"typical", "stale"} << QStringList{"stale"};
    QTest::newRow("a status reply that comes again")
        << QStringList{"typical", "stale", "typical"} << QStringList{"typical"};
    // A link that is not up keeps what the last live status said.
    QTest::newRow("lost twice in a row") << QStringList{"typical", "lost", "lost"} << QStringList{"typical", "lost"};
    // The loss in between leaves no trace: the last live status and the present link state decide
    // the look.
    QTest::newRow("lost, then connecting")
        << QStringList{"changed", "lost", "connecting"} << QStringList{"changed", "connecting"};
    // A live status replaces what the loss had blanked, so it is enough by itself.
    QTest::newRow("back with the status of before") << QStringList{"typical", "lost", "back"} << QStringList{"back"};
    // The restart drops what "changed" had left, so the following loss has no earlier texts to
    // keep.
    QTest::newRow("another UPS while lost, then lost")
        << QStringList{"changed", "lost", "restart", "lost"} << QStringList{"restart", "lost"};
    QTest::newRow("another UPS, back with the status of before")
        << QStringList{"typical", "lost", "restart", "back"} << QStringList{"back"};
}

void TestStateView::refreshedViewShowsItsLastSnapshot()
{
    // A view drawn through a history shows what a view that never showed
    // anything shows from the steps that decide its look alone: the same
    // status again draws nothing, and nothing of an earlier look stays.
    QFETCH(QStringList, steps);
    QFETCH(QStringList, alone);

    // Takes one step on a view: fills the shared snapshot, then makes the call that belongs to it.
    // The two views go through this same code, so a difference between them comes from their
    // histories.
    const auto take = [](RTStateForm& view, const QString& step) {
        if (step == QLatin1String("lost") || step == QLatin1String("connecting")) {
            // The cells are left as the step before set them, as when a link drops with the last
            // readings still in the record.
            UI_ThreePhTemp.comState = step == QLatin1String("lost") ? ComLost : ComConnecting;
            view.InitStateShow();
            return;
        }
        if (step == QLatin1String("restart")) {
            // An empty record for the new UPS. The view is told to forget the old one and is not
            // drawn in this step.
            UI_ThreePhTemp = ThreePhase_Temp();
            UI_ThreePhTemp.comState = ComLost;
            view.forgetUps();
            return;
        }
        if (step == QLatin1String("changed")) {
            UI_ThreePhTemp = onMains({{T::StaticSwitchOnInverter, 0},
                                      {T::BypassActive, 1},
                                      {T::OnBackup, 1},
                                      {T::LowBatteryShutdown, 1},
                                      {T::OverTemperatureShutdown, 1},
                                      {T::EmergencyPowerOff, 1}});
        } else {
            // Reached by "typical", "stale" and "back" alike. "back" has no branch of its own
            // because its status is meant to equal that of "typical".
            UI_ThreePhTemp = onMains({{T::LowBattery, 1}, {T::BoostCharge, 1}, {T::HighDc, 1}});
            if (step == QLatin1String("stale")) {
                // The values stay those of "typical" and just the marks differ, so a view that
                // compared values alone would take this for the same status.
                for (DigitalClass& cell : UI_ThreePhTemp.status)
                    cell.markStale();
            }
        }
        view.RefreshStateShow();
    };

    RTStateForm view;
    for (const QString& step : steps)
        take(view, step);
    // The snapshot is shared and still holds the first view's last step. The lists in "alone"
    // therefore begin with a step that replaces it whole; one beginning with "lost" would draw on
    // leftovers.
    RTStateForm fresh;
    for (const QString& step : alone)
        take(fresh, step);
    // Both views are read after both histories have run, so they must show what was drawn into
    // them, not what the global holds now.
    QCOMPARE(shownTexts(&view), shownTexts(&fresh));
}

QTEST_MAIN(TestStateView)
#include "test_stateview.moc"
