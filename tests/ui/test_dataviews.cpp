/*
 * Tests the single-phase and the three-phase data view by what their fields and lamps show. The
 * views are not handed their data: a test writes the shared snapshot records and the desk's times,
 * calls refreshViewInfoS for the live look or refreshViewInfoF for the look without data, and
 * reads child widgets back by object name. A record therefore has to be written before the refresh
 * that should show it. The records outlive a test, so init resets them each time. The last test
 * plays whole series of such steps and compares the view with a fresh one.
 */
#include "ui/rdsingleform.h"
#include "ui/rdthreeform.h"

#include "snapshots.h"
#include "viewhistory.h"
#include "viewtestutil.h"

#include <QScopeGuard>

#include <functional>
#include <memory>

using namespace ViewTest;

namespace {
// In the rows below, red stands for a fault or a missing link, green for a good state, yellow for
// a link being made, and gray for no statement.
const QString Gray = QStringLiteral(":/image/gray.png");
const QString Green = QStringLiteral(":/image/green.png");
const QString Red = QStringLiteral(":/image/red.png");
const QString Yellow = QStringLiteral(":/image/yellow.png");

// Sets the flag under its write lock, which is released on return and so before a view is built. A
// view's constructor takes its arrangement from the flag, so a test has to call this first.
void setBatteryManagement(bool on)
{
    QWriteLocker lock(&BatManagelock);
    BatManage.Battflag = on;
}
} // namespace

// Views are built inside the slots and not in init, since a test may have to set the flag or the
// language before the constructor runs.
class TestDataViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void singleCommStates_data();
    void singleCommStates();
    void singleValueFormats_data();
    void singleValueFormats();
    void singleLamps_data();
    void singleLamps();
    void singleNoDataLook();
    void noDataUnitsAreTranslated_data();
    void noDataUnitsAreTranslated();
    void singleBatteryManagement();
    void singleStyleSheetApplies();

    void threeValueFormats_data();
    void threeValueFormats();
    void threeTimeFields();

    void timesFollowDeskAlarm_data();
    void timesFollowDeskAlarm();
    void valueFieldsTakeNoInput();
    void refreshedViewShowsItsLastSnapshot_data();
    void refreshedViewShowsItsLastSnapshot();
};

void TestDataViews::initTestCase()
{
    startUp();
}

void TestDataViews::init()
{
    resetRecords();
    // Tests start with battery management on, also after singleBatteryManagement has left it off.
    setBatteryManagement(true);
}

// ---------------------------------------------------------- single phase

void TestDataViews::singleCommStates_data()
{
    QTest::addColumn<int>("comState");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");

    // States 0 to 4 each have a text and a lamp. Outside them, below as well as above, the text is
    // empty and the lamp gray, whichever refresh is used.
    QTest::newRow("no communication") << 0 << false << "No Communication" << Red;
    QTest::newRow("connecting") << 1 << false << "Connecting" << Yellow;
    QTest::newRow("communicating") << 2 << true << "Successful Communication" << Green;
    QTest::newRow("lost") << 3 << false << "Communication Failure" << Red;
    QTest::newRow("port open failed") << 4 << false << "Disconnecting" << Red;
    QTest::newRow("5, past the table, no data") << 5 << false << "" << Gray;
    QTest::newRow("-1, before the table, no data") << -1 << false << "" << Gray;
    QTest::newRow("5, past the table, live") << 5 << true << "" << Gray;
    QTest::newRow("-1, before the table, live") << -1 << true << "" << Gray;
}

void TestDataViews::singleCommStates()
{
    QFETCH(int, comState);
    QFETCH(bool, live);
    QFETCH(QString, text);
    QFETCH(QString, picture);

    RDSingleForm view;
    UI_SinglePhTemp = Snapshots::singlePhase({}, {}, comState);
    // The row chooses the refresh, not the state, which lets the states outside the table go
    // through both looks.
    live ? view.refreshViewInfoS() : view.refreshViewInfoF();
    QCOMPARE(label(&view, "lampText_0"), text);
    QCOMPARE(lamp(&view, "lamp_0"), picture);
    // The right picture name is not enough: if the resource could not be loaded, the pixmap would
    // be null.
    QVERIFY(!child<QLabel>(&view, "lamp_0")->pixmap().isNull());
}

void TestDataViews::singleValueFormats_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // Readings have one fixed decimal, so 27.36 gives 27.4, 49.96 carries over to 50.0, and a
    // whole 230 still shows 230.0.
    QTest::newRow("battery voltage rounds to one decimal")
        << int(SinglePhaseAnalog::BatteryVoltage) << 27.36 << "value_5"
        << "27.4 V";
    QTest::newRow("whole output voltage keeps its decimal")
        << int(SinglePhaseAnalog::OutputVoltage) << 230.0 << "value_2"
        << "230.0 V";
    QTest::newRow("frequency rounds up") << int(SinglePhaseAnalog::InputFrequency) << 49.96 << "value_4"
                                         << "50.0 Hz";
    QTest::newRow("load") << int(SinglePhaseAnalog::LoadLevel) << 37.0 << "value_3"
                          << "37.0 %";
    QTest::newRow("temperature") << int(SinglePhaseAnalog::Temperature) << 35.0 << "value_6"
                                 << "35.0 C";
    // The remaining time has up to six significant digits instead: 0 and 12.5 stay as they are,
    // and 1234567 turns into 1.23457e+06.
    QTest::newRow("remaining time 0") << int(SinglePhaseAnalog::BatteryRemainingTime) << 0.0 << "time_2"
                                      << "0 min";
    QTest::newRow("remaining time 12.5") << int(SinglePhaseAnalog::BatteryRemainingTime) << 12.5 << "time_2"
                                         << "12.5 min";
    QTest::newRow("remaining time in six digits")
        << int(SinglePhaseAnalog::BatteryRemainingTime) << 1234567.0 << "time_2"
        << "1.23457e+06 min";
}

void TestDataViews::singleValueFormats()
{
    QFETCH(int, row);
    QFETCH(double, value);
    QFETCH(QString, field);
    QFETCH(QString, text);

    RDSingleForm view;
    UI_SinglePhTemp = Snapshots::singlePhase({{row, value}});
    view.refreshViewInfoS();
    QCOMPARE(edit(&view, field), text);
}

void TestDataViews::singleLamps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("lampName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");

    // The first two lamps change their text with the value: 1 names the fault and 0 the normal
    // state, while other values such as 2, 7 or -1 leave the text empty and the lamp gray.
    QTest::newRow("UPS status 1") << int(SinglePhaseStatus::UpsFault) << 1 << "1"
                                  << "UPS Fault" << Red;
    QTest::newRow("UPS status 0") << int(SinglePhaseStatus::UpsFault) << 0 << "1"
                                  << "UPS Normal" << Green;
    QTest::newRow("UPS status 2") << int(SinglePhaseStatus::UpsFault) << 2 << "1"
                                  << "" << Gray;
    QTest::newRow("UPS status 7") << int(SinglePhaseStatus::UpsFault) << 7 << "1"
                                  << "" << Gray;
    QTest::newRow("utility 1") << int(SinglePhaseStatus::UtilityFail) << 1 << "2"
                               << "Utility Fault" << Red;
    QTest::newRow("utility 0") << int(SinglePhaseStatus::UtilityFail) << 0 << "2"
                               << "Utility Normal" << Green;
    QTest::newRow("utility -1") << int(SinglePhaseStatus::UtilityFail) << -1 << "2"
                                << "" << Gray;
    // The other three lamps keep their name as text whatever the value is. Only the colour tells
    // the state: red for 1, gray for 0, 2 or 7.
    QTest::newRow("battery low 0") << int(SinglePhaseStatus::BatteryLow) << 0 << "3"
                                   << "Battery Low" << Gray;
    QTest::newRow("battery low 1") << int(SinglePhaseStatus::BatteryLow) << 1 << "3"
                                   << "Battery Low" << Red;
    QTest::newRow("battery low 2 keeps the name") << int(SinglePhaseStatus::BatteryLow) << 2 << "3"
                                                  << "Battery Low" << Gray;
    QTest::newRow("test in progress 1") << int(SinglePhaseStatus::TestInProgress) << 1 << "4"
                                        << "Test in Progress" << Red;
    QTest::newRow("shutdown active 1") << int(SinglePhaseStatus::ShutdownActive) << 1 << "5"
                                       << "Shutdown Active" << Red;
    QTest::newRow("shutdown active 7") << int(SinglePhaseStatus::ShutdownActive) << 7 << "5"
                                       << "Shutdown Active" << Gray;
}

void TestDataViews::singleLamps()
{
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QString, lampName);
    QFETCH(QString, text);
    QFETCH(QString, picture);

    RDSingleForm view;
    // The cast is needed because a braced list does not accept a silent narrowing from int to
    // short.
    UI_SinglePhTemp = Snapshots::singlePhase({}, {{row, short(value)}});
    view.refreshViewInfoS();
    QCOMPARE(label(&view, "lampText_" + lampName), text);
    QCOMPARE(lamp(&view, "lamp_" + lampName), picture);
}

void TestDataViews::singleNoDataLook()
{
    RDSingleForm view;
    UI_SinglePhTemp = Snapshots::typicalSinglePhase();
    // Two faults and live readings are shown first, so the look without data has something to
    // replace. A field it left out would still show the old reading.
    UI_SinglePhTemp.status[SinglePhaseStatus::UpsFault].SetValue(1);
    UI_SinglePhTemp.status[SinglePhaseStatus::UtilityFail].SetValue(1);
    view.refreshViewInfoS();

    UI_SinglePhTemp.comState = ComLost;
    view.refreshViewInfoF();
    // The two lists run in parallel: value_4 stands second here, so it has to show the second
    // text, 0.0 Hz.
    const QStringList values = {"value_0", "value_4", "value_2", "value_3", "value_5", "value_6", "value_7"};
    const QStringList noData = {"0.0 V", "0.0 Hz", "0.0 V", "0.0 %", "0.0 V", "0.0 C", "0.0 %"};
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(edit(&view, values[i]), noData[i]);
    QCOMPARE(edit(&view, "time_2"), QStringLiteral("0 min"));
    const QStringList names = {"UPS Status", "Utility Status", "Battery Low", "Test in Progress", "Shutdown Active"};
    // Without data each lamp goes back to a neutral name: lamp 1, just now red with "UPS Fault",
    // has to read "UPS Status" in gray. Lamps count from 1 and the list from 0, hence j - 1.
    for (int j = 1; j <= 5; ++j) {
        QCOMPARE(label(&view, QStringLiteral("lampText_%1").arg(j)), names[j - 1]);
        QCOMPARE(lamp(&view, QStringLiteral("lamp_%1").arg(j)), Gray);
    }

    // A settings change: the link lamp says nothing, the times keep their texts.
    UI_SinglePhTemp = Snapshots::typicalSinglePhase();
    view.refreshViewInfoS();
    // Set after the live refresh, so it is the next refresh that writes 00:03:20, and
    // reinitShowView then has a time other than zero to keep.
    DeskAlarm.dischargeTime = QTime(0, 3, 20);
    view.refreshViewInfoF();
    view.reinitShowView();
    QCOMPARE(label(&view, "lampText_0"), QStringLiteral("Communication status"));
    QCOMPARE(lamp(&view, "lamp_0"), Gray);
    QCOMPARE(edit(&view, "value_5"), QStringLiteral("0.0 V"));
    QCOMPARE(edit(&view, "time_0"), QStringLiteral("00:03:20"));
    QCOMPARE(edit(&view, "time_2"), QStringLiteral("0 min"));
}

void TestDataViews::noDataUnitsAreTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("unit");

    // The single-phase view without data wrote "0.0 C" where its live look
    // and the three-phase view wrote "°C".
    const struct
    {
        const char* code;
        const char* degrees;
    } languages[] = {{"en", "C"}, {"zh", "°C"}, {"tw", "°C"}, {"ja", "°C"}};
    // Four languages with three fields each give twelve rows. The voltage unit is V in all of
    // them, while the degrees differ between English and the rest.
    for (const auto& l : languages) {
        // The degree sign takes more than one byte in UTF-8, so the plain char string has to be
        // decoded before it is compared with a field.
        const QString degrees = QString::fromUtf8(l.degrees);
        QTest::addRow("%s, single phase, temperature", l.code)
            << l.code << false << "value_6" << int(SinglePhaseAnalog::Temperature) << degrees;
        QTest::addRow("%s, single phase, input voltage", l.code)
            << l.code << false << "value_0" << int(SinglePhaseAnalog::InputVoltage) << "V";
        QTest::addRow("%s, three phase, temperature", l.code)
            << l.code << true << "value_16" << int(ThreePhaseAnalog::Temperature) << degrees;
    }
}

// The no-data look writes the same unit as the live look, in each language.
void TestDataViews::noDataUnitsAreTranslated()
{
    QFETCH(QString, language);
    QFETCH(bool, threePhase);
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(QString, unit);

    // The language has to be in place before the view is built further down. What installLanguage
    // returns is set as the style sheet of the whole application.
    qApp->setStyleSheet(installLanguage(language));
    MainWindowProbe::Info_init();
    // The English tables again for the tests after this one.
    const auto restore = qScopeGuard([] {
        installLanguage(QStringLiteral("en"));
        startUp();
    });
    // Declared after the guard and so destroyed before it: the view is gone by the time the
    // English tables are put back. The guard also runs when a failed check leaves the slot early.
    std::unique_ptr<QWidget> view;
    if (threePhase) {
        // The typed pointer is kept for the refresh calls, which QWidget does not have; the
        // unique_ptr owns the view from the next line on.
        auto* three = new RDThreeForm;
        view.reset(three);
        UI_ThreePhTemp = Snapshots::threePhase({{row, 25}});
        three->refreshViewInfoS();
        // The live look comes first, with 25.0 in the field, so the 0.0 checked at the end has to
        // come from refreshViewInfoF.
        QCOMPARE(edit(three, field), QStringLiteral("25.0 ") + unit);
        UI_ThreePhTemp.comState = ComLost;
        three->refreshViewInfoF();
    } else {
        auto* single = new RDSingleForm;
        view.reset(single);
        UI_SinglePhTemp = Snapshots::singlePhase({{row, 25}});
        single->refreshViewInfoS();
        QCOMPARE(edit(single, field), QStringLiteral("25.0 ") + unit);
        UI_SinglePhTemp.comState = ComLost;
        single->refreshViewInfoF();
    }
    // Both branches end with the link lost and the same kind of text, so one check serves both
    // views.
    QCOMPARE(edit(view.get(), field), QStringLiteral("0.0 ") + unit);
}

void TestDataViews::singleBatteryManagement()
{
    RDSingleForm view;
    // isVisible is true only when the window itself is shown, so the checks below need a shown
    // view.
    view.show();
    UI_SinglePhTemp = Snapshots::typicalSinglePhase();
    view.refreshViewInfoS();
    // The fields that come and go with battery management: the remaining time and the battery
    // capacity, each with its caption.
    const QStringList optional = {"timeCaption_2", "time_2", "caption_7", "value_7"};
    for (const QString& name : optional)
        QVERIFY2(view.findChild<QWidget*>(name)->isVisible(), qPrintable(name));

    // The time values sit a pixel below their captions and each caption ends
    // where its value begins: no field lies over another.
    view.reInitOtherView(false);
    for (const QString& name : optional)
        QVERIFY2(!view.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    // Two time columns are left: the first ends at 132 + 210 = 342 and the second starts at 343.
    // Each time starts at 244 + 23 = 267, directly under its caption.
    QCOMPARE(child<QLineEdit>(&view, "timeCaption_0")->geometry(), QRect(132, 244, 210, 23));
    QCOMPARE(child<QLineEdit>(&view, "time_0")->geometry(), QRect(132, 267, 210, 23));
    QCOMPARE(child<QLineEdit>(&view, "timeCaption_1")->geometry(), QRect(343, 244, 210, 23));
    QCOMPARE(child<QLineEdit>(&view, "time_1")->geometry(), QRect(343, 267, 210, 23));
    // In this row a caption ends exactly where its value starts: 30 + 106 = 136 and 330 + 136 =
    // 466.
    QCOMPARE(child<QLabel>(&view, "caption_5")->geometry(), QRect(30, 196, 106, 28));
    QCOMPARE(child<QLineEdit>(&view, "value_5")->geometry(), QRect(136, 195, 120, 28));
    QCOMPARE(child<QLabel>(&view, "caption_6")->geometry(), QRect(330, 196, 136, 28));
    QCOMPARE(child<QLineEdit>(&view, "value_6")->geometry(), QRect(466, 195, 120, 28));
    // Hidden fields are still written.
    UI_SinglePhTemp.analog[SinglePhaseAnalog::BatteryCapacity].SetValue(88);
    view.refreshViewInfoS();
    QCOMPARE(edit(&view, "value_7"), QStringLiteral("88.0 %"));

    view.reInitOtherView(true);
    for (const QString& name : optional)
        QVERIFY2(view.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    // Three columns again, 217 apart and 216 wide: they start at 11, 228 and 445, with one pixel
    // between neighbours.
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(child<QLineEdit>(&view, QStringLiteral("timeCaption_%1").arg(k))->geometry(),
                 QRect(11 + 217 * k, 244, 216, 23));
        QCOMPARE(child<QLineEdit>(&view, QStringLiteral("time_%1").arg(k))->geometry(),
                 QRect(11 + 217 * k, 267, 216, 23));
    }
    // The battery row is back to three pairs of 210 pixels, a caption of 120 and a value of 90.
    // The pair at 15 ends at 225, where the next one begins.
    const int rows[3] = {5, 6, 7};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(child<QLabel>(&view, QStringLiteral("caption_%1").arg(rows[i]))->geometry(),
                 QRect(15 + 210 * i, 196, 120, 28));
        QCOMPARE(child<QLineEdit>(&view, QStringLiteral("value_%1").arg(rows[i]))->geometry(),
                 QRect(135 + 210 * i, 195, 90, 28));
    }
    // This text was written while the field was hidden, and it is right at once, without another
    // refresh after the field came back.
    QCOMPARE(edit(&view, "value_7"), QStringLiteral("88.0 %"));
    QCOMPARE(edit(&view, "value_5"), QStringLiteral("13.6 V")); // 13.65 as a float is 13.6499...
    QCOMPARE(edit(&view, "time_2"), QStringLiteral("90 min"));

    // The constructor takes the arrangement from the settings.
    setBatteryManagement(false);
    RDSingleForm off;
    off.show();
    QVERIFY(!off.findChild<QWidget*>("time_2")->isVisible());
    QCOMPARE(child<QLineEdit>(&off, "time_1")->geometry(), QRect(343, 267, 210, 23));
}

void TestDataViews::singleStyleSheetApplies()
{
    // The dynamic properties select the start-up style sheet's rules.
    RDSingleForm view;
    // Showing the view makes Qt apply the style sheet; before that, palette and font may still be
    // the defaults.
    view.show();
    auto* value = child<QLineEdit>(&view, "value_0");
    auto* time = child<QLineEdit>(&view, "time_0");
    auto* timeCaption = child<QLineEdit>(&view, "timeCaption_0");
    auto* caption = child<QLabel>(&view, "caption_0");
    // The fields are disabled, so the colour they are drawn in is that of the disabled group and
    // not the active one.
    QCOMPARE(value->palette().color(QPalette::Disabled, QPalette::Text), QColor("#006699"));
    QCOMPARE(time->palette().color(QPalette::Disabled, QPalette::Text), QColor("#006699"));
    QCOMPARE(timeCaption->palette().color(QPalette::Disabled, QPalette::Text), QColor("#000000"));
    QCOMPARE(caption->font().pixelSize(), 13);
    QCOMPARE(caption->text(), QStringLiteral("Input Voltage"));
    QCOMPARE(timeCaption->text(), QStringLiteral("Battery Discharge Time"));
}

// ----------------------------------------------------------- three phase

void TestDataViews::threeValueFormats_data()
{
    // The readings are 230, 231.26 and 229.94. A field for three phases joins them with slashes as
    // 230.0/231.3/229.9, while a field for one reading shows the one in its own row.
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // The three readings are put at first, first + 1, first + 2.
    QTest::newRow("input voltage, R first") << int(ThreePhaseAnalog::InputVoltageR) << "inputVoltage"
                                            << "230.0/231.3/229.9 V";
    QTest::newRow("bypass voltage") << int(ThreePhaseAnalog::BypassVoltageR) << "bypassVoltage"
                                    << "230.0/231.3/229.9 V";
    QTest::newRow("output voltage") << int(ThreePhaseAnalog::OutputVoltageR) << "outputVoltage"
                                    << "230.0/231.3/229.9 V";
    QTest::newRow("load") << int(ThreePhaseAnalog::LoadR) << "load"
                          << "230.0/231.3/229.9 %";
    // Battery voltage, battery capacity and remaining time follow one another in the record. The
    // next three rows therefore share one start, and value_12, value_13 and time_2 show the first,
    // second and third reading.
    QTest::newRow("battery voltage") << int(ThreePhaseAnalog::BatteryVoltage) << "value_12"
                                     << "230.0 V";
    QTest::newRow("battery capacity") << int(ThreePhaseAnalog::BatteryVoltage) << "value_13"
                                      << "231.3 %";
    // Once "229.94min" beside the single-phase view's "229.94 min".
    QTest::newRow("remaining time") << int(ThreePhaseAnalog::BatteryVoltage) << "time_2"
                                    << "229.94 min";
    QTest::newRow("charge current") << int(ThreePhaseAnalog::BatteryCurrent) << "value_15"
                                    << "230.0 A";
    // The three frequencies are neighbours in the same way: input takes 230, bypass 231.26 and
    // output 229.94. A change in the order of the enum would break these rows.
    QTest::newRow("input frequency") << int(ThreePhaseAnalog::InputFrequency) << "inputFrequency"
                                     << "230.0 Hz";
    QTest::newRow("bypass frequency") << int(ThreePhaseAnalog::InputFrequency) << "bypassFrequency"
                                      << "231.3 Hz";
    QTest::newRow("output frequency") << int(ThreePhaseAnalog::InputFrequency) << "outputFrequency"
                                      << "229.9 Hz";
}

void TestDataViews::threeValueFormats()
{
    QFETCH(int, first);
    QFETCH(QString, field);
    QFETCH(QString, text);

    RDThreeForm view;
    // The three numbers differ, so a field that read its neighbour's row would show a wrong text
    // and not pass by chance.
    UI_ThreePhTemp = Snapshots::threePhase({{first, 230}, {first + 1, 231.26}, {first + 2, 229.94}});
    view.refreshViewInfoS();
    QCOMPARE(edit(&view, field), text);
}

void TestDataViews::threeTimeFields()
{
    RDThreeForm view;
    // A view straight from its constructor shows the remaining time as a clock time too; only
    // after reinitShowView does that field read 0 min.
    for (int k = 0; k < 3; ++k)
        QCOMPARE(edit(&view, QStringLiteral("time_%1").arg(k)), QStringLiteral("00:00:00"));
    // Without data the three phases are written as plain zeros, 0/0/0, whereas a field for one
    // reading keeps its decimal, 0.0.
    QCOMPARE(edit(&view, "inputVoltage"), QStringLiteral("0/0/0 V"));
    QCOMPARE(edit(&view, "value_16"), QStringLiteral("0.0 C"));

    view.reinitShowView();
    QCOMPARE(edit(&view, "time_2"), QStringLiteral("0 min"));

    UI_ThreePhTemp = Snapshots::threePhase({{ThreePhaseAnalog::BatteryRemainingTime, 12.5},
                                            {ThreePhaseAnalog::InputVoltageR, 230},
                                            {ThreePhaseAnalog::InputVoltageS, 230},
                                            {ThreePhaseAnalog::InputVoltageT, 230}});
    view.refreshViewInfoS();
    QCOMPARE(edit(&view, "time_2"), QStringLiteral("12.5 min"));
    QCOMPARE(edit(&view, "inputVoltage"), QStringLiteral("230.0/230.0/230.0 V"));

    // Only the state changes and the readings stay in the record, so the zeros checked below come
    // from the look without data and not from the values.
    UI_ThreePhTemp.comState = ComLost;
    view.refreshViewInfoF();
    QCOMPARE(edit(&view, "time_2"), QStringLiteral("0 min"));
    QCOMPARE(edit(&view, "inputVoltage"), QStringLiteral("0/0/0 V"));
    QCOMPARE(edit(&view, "bypassFrequency"), QStringLiteral("0.0 Hz"));
    QCOMPARE(edit(&view, "value_15"), QStringLiteral("0.0 A"));
    QCOMPARE(label(&view, "caption_15"), QStringLiteral("Charge Current"));
}

// ------------------------------------------------------------------ both

void TestDataViews::timesFollowDeskAlarm_data()
{
    QTest::addColumn<bool>("three");
    QTest::newRow("single phase") << false;
    QTest::newRow("three phase") << true;
}

void TestDataViews::timesFollowDeskAlarm()
{
    QFETCH(bool, three);
    std::unique_ptr<QWidget> view;
    // QWidget has none of these calls, so each branch wraps those of its own view. The wrappers
    // hold a plain pointer and may run only while `view` is alive.
    std::function<void()> live, noData, reset;
    if (three) {
        auto* v = new RDThreeForm;
        live = [v] { v->refreshViewInfoS(); };
        noData = [v] { v->refreshViewInfoF(); };
        reset = [v] { v->reinitShowView(); };
        view.reset(v);
    } else {
        auto* v = new RDSingleForm;
        live = [v] { v->refreshViewInfoS(); };
        noData = [v] { v->refreshViewInfoF(); };
        reset = [v] { v->reinitShowView(); };
        view.reset(v);
    }

    // Both records get the state, so the steps below are the same for either view.
    UI_SinglePhTemp.comState = UI_ThreePhTemp.comState = ComOk;
    DeskAlarm.dischargeTime = QTime(1, 2, 3);
    DeskAlarm.shutdownCountdown = QTime(0, 0, 59);
    live();
    QCOMPARE(edit(view.get(), "time_0"), QStringLiteral("01:02:03"));
    QCOMPARE(edit(view.get(), "time_1"), QStringLiteral("00:00:59"));

    UI_SinglePhTemp.comState = UI_ThreePhTemp.comState = ComLost;
    DeskAlarm.dischargeTime = QTime(1, 2, 4);
    DeskAlarm.shutdownCountdown = QTime(0, 0, 58);
    // Without data the readings go to zero, but the two times belong to the desk and not to the
    // UPS reply, so this look has to follow them as well.
    noData();
    QCOMPARE(edit(view.get(), "time_0"), QStringLiteral("01:02:04"));
    QCOMPARE(edit(view.get(), "time_1"), QStringLiteral("00:00:58"));

    // 24 h or more cannot be held in the time: the field is empty.
    DeskAlarm.dischargeTime = QTime();
    // A default QTime is invalid and its text is empty, not 00:00:00.
    noData();
    QCOMPARE(edit(view.get(), "time_0"), QString());

    DeskAlarm.dischargeTime = QTime(0, 0, 5);
    // Writes 00:00:05 next to the 00:00:58 from before, so that reset meets two times other than
    // zero and the two views can be told apart.
    noData();
    reset();
    // A settings change: the single-phase view keeps the times until the
    // next refresh, the three-phase view puts them back to zero.
    QCOMPARE(edit(view.get(), "time_0"), three ? QStringLiteral("00:00:00") : QStringLiteral("00:00:05"));
    QCOMPARE(edit(view.get(), "time_1"), three ? QStringLiteral("00:00:00") : QStringLiteral("00:00:58"));
}

void TestDataViews::valueFieldsTakeNoInput()
{
    RDSingleForm single;
    RDThreeForm three;
    // The casts give both entries one type, which a braced list in a range-for needs.
    for (QWidget* view : {static_cast<QWidget*>(&single), static_cast<QWidget*>(&three)}) {
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QList<QLineEdit*> edits = view->findChildren<QLineEdit*>();
        // The count keeps the loop from passing with too few fields. For the single-phase view it
        // is seven values, three times and three time captions, as the captions of the times are
        // line edits too.
        QCOMPARE(edits.size(), view == &single ? 13 : 17);
        for (QLineEdit* e : edits) {
            QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
            // Focus is asked for directly, as a click or the Tab key might; a disabled field has
            // to refuse it and also drop the key that follows.
            e->setFocus();
            QVERIFY2(!e->hasFocus(), qPrintable(e->objectName()));
            const QString before = e->text();
            QTest::keyClicks(e, QStringLiteral("9"));
            QCOMPARE(e->text(), before);
        }
        view->hide();
    }
}

// The steps a data view goes through, as the window takes them: a snapshot
// (or the desk's times) changes, then the view is refreshed from it.
// "typical"      a UPS on mains, live
// "changed"      every reading and status differs, live
// "unavailable"  the replies of some readings stop coming, live
// "stale"        the status reply stops coming, live
// "discharging"  the desk counts the time on battery and down to shutdown, live
// "countdown"    the desk's step shows its countdown between two refreshes
// "lost"         the link is lost: the no-data look
// "connecting"   the link is being made again: the no-data look
// "back"         the link is back with the readings of before, live
// "restart"      the monitor settings changed: the views start again
void TestDataViews::refreshedViewShowsItsLastSnapshot_data()
{
    // Each list begins with "typical", because steps such as "unavailable" or "lost" change only
    // part of the records and build on what is there. None ends in "restart" or "countdown": the
    // fresh view gets only the last step, and that has to be a refresh.
    ViewHistory::addRows({
        {"the same snapshot twice", {"typical", "typical"}},
        {"a change", {"typical", "changed"}},
        {"a change and back", {"typical", "changed", "typical"}},
        {"readings that stop coming", {"typical", "unavailable"}},
        {"readings that come again", {"typical", "unavailable", "typical"}},
        {"a status reply that stops", {"typical", "stale"}},
        {"a status reply that comes again", {"typical", "stale", "typical"}},
        {"the desk's times", {"typical", "discharging"}},
        {"the desk's countdown between refreshes", {"typical", "discharging", "countdown", "discharging"}},
        {"the link lost", {"typical", "lost"}},
        {"lost, then connecting", {"typical", "lost", "connecting"}},
        {"lost twice in a row", {"typical", "lost", "lost"}},
        {"back with the readings of before", {"typical", "lost", "back"}},
        {"a restart, back with the readings of before", {"typical", "restart", "back"}},
        {"a restart while lost, then lost", {"typical", "lost", "restart", "lost"}},
        {"a restart while lost, then back", {"typical", "lost", "restart", "back"}},
    });
}

void TestDataViews::refreshedViewShowsItsLastSnapshot()
{
    // A view refreshed through any history shows what a view that never
    // showed anything shows from its last refresh alone: a field whose input
    // did not change since its last refresh is not set again, and nothing of
    // an earlier look stays.
    QFETCH(bool, three);
    QFETCH(QStringList, steps);

    // The return type is spelled out because the two returns have different types, and each is
    // converted to a pointer that owns a QWidget.
    const auto makeView = [three]() -> std::unique_ptr<QWidget> {
        if (three)
            return std::make_unique<RDThreeForm>();
        return std::make_unique<RDSingleForm>();
    };
    const auto call = [three](QWidget* view, const QString& step) {
        // The single-phase state decides for both views. This works as long as the steps set the
        // state of both records together, as "lost" and "connecting" do.
        const bool live = UI_SinglePhTemp.comState == ComOk;
        if (three) {
            // The cast is unchecked, so `view` has to come from makeView, which chooses its type
            // by the same flag.
            auto* v = static_cast<RDThreeForm*>(view);
            if (step == QLatin1String("restart"))
                v->reinitShowView();
            else if (step == QLatin1String("countdown"))
                v->showShutdownCountdown();
            else
                live ? v->refreshViewInfoS() : v->refreshViewInfoF();
        } else {
            auto* v = static_cast<RDSingleForm*>(view);
            if (step == QLatin1String("restart"))
                v->reinitShowView();
            else if (step == QLatin1String("countdown"))
                v->showShutdownCountdown();
            else
                live ? v->refreshViewInfoS() : v->refreshViewInfoF();
        }
    };
    // Changes the shared records and touches no view, so it has to run before call. "restart" has
    // no branch here because it leaves the records as they are.
    const auto take = [](const QString& step) {
        // After a lost link "back" brings the very readings shown before it. A view that compared
        // them with its last live readings alone would find no change and leave the zeros
        // standing.
        if (step == QLatin1String("typical") || step == QLatin1String("back")) {
            UI_SinglePhTemp = Snapshots::typicalSinglePhase();
            UI_ThreePhTemp = Snapshots::typicalThreePhase();
        } else if (step == QLatin1String("changed")) {
            // Starts from the typical records and not from the present ones, so the step gives the
            // same numbers wherever it stands in a list.
            UI_SinglePhTemp = Snapshots::typicalSinglePhase();
            UI_ThreePhTemp = Snapshots::typicalThreePhase();
            for (AnalogClass_float& cell : UI_SinglePhTemp.analog)
                cell.SetValue(cell.value + 1.5f);
            for (AnalogClass_float& cell : UI_ThreePhTemp.analog)
                cell.SetValue(cell.value + 1.5f);
            // Turns a status of 0 into 1 and of 1 into 0.
            for (DigitalClass& cell : UI_SinglePhTemp.status)
                cell.SetValue(short(1 - cell.value));
        } else if (step == QLatin1String("unavailable")) {
            // The link state is left alone while these readings lose their values, so the refresh
            // that follows is still the live one.
            for (int row : {int(SinglePhaseAnalog::InputVoltage), int(SinglePhaseAnalog::BatteryRemainingTime),
                            int(SinglePhaseAnalog::Temperature)})
                UI_SinglePhTemp.analog[row].reset();
            for (int row : {int(ThreePhaseAnalog::InputVoltageS), int(ThreePhaseAnalog::BatteryRemainingTime),
                            int(ThreePhaseAnalog::BypassFrequency)})
                UI_ThreePhTemp.analog[row].reset();
        } else if (step == QLatin1String("stale")) {
            for (DigitalClass& cell : UI_SinglePhTemp.status)
                cell.markStale();
            for (DigitalClass& cell : UI_ThreePhTemp.status)
                cell.markStale();
        } else if (step == QLatin1String("discharging")) {
            // From a discharge time of 00:00:00 the first such step gives 00:00:01 and a countdown
            // of 60 - 1 = 59 seconds; the next gives 00:00:02 and 58 seconds.
            DeskAlarm.dischargeTime = DeskAlarm.dischargeTime.addSecs(1);
            DeskAlarm.shutdownCountdown = QTime(0, 1, 0).addSecs(-DeskAlarm.dischargeTime.second());
        } else if (step == QLatin1String("countdown")) {
            // Taken between two "discharging" steps, this moves the countdown from 59 to 58
            // seconds, the same value the second one sets. That refresh then meets a time
            // showShutdownCountdown has already dealt with, and the field must still be right.
            DeskAlarm.shutdownCountdown = DeskAlarm.shutdownCountdown.addSecs(-1);
        } else if (step == QLatin1String("lost")) {
            UI_SinglePhTemp.comState = UI_ThreePhTemp.comState = ComLost;
        } else if (step == QLatin1String("connecting")) {
            UI_SinglePhTemp.comState = UI_ThreePhTemp.comState = ComConnecting;
        }
    };

    auto view = makeView();
    for (const QString& step : steps) {
        take(step);
        call(view.get(), step);
    }
    // Built only now, so it has seen none of the earlier steps. take is not called again: the
    // records already stand at the last step, and another "discharging" would move the time on by
    // a second.
    auto fresh = makeView();
    call(fresh.get(), steps.last());
    QCOMPARE(shownTexts(view.get()), shownTexts(fresh.get()));
}

QTEST_MAIN(TestDataViews)
#include "test_dataviews.moc"
