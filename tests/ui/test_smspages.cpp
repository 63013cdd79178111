/*
 * Drives the SMS status page, the SMS settings page and its phone number dialog through their
 * child widgets, and compares what they show, keep and store. A test first fills the live settings
 * (sms, Com_Set), then builds a page, because the settings page takes its working copy, Sms_tmp,
 * from the live data while it is built. After clicks and edits the checks look at the widgets, at
 * Sms_tmp, at the live data under its lock, at the ini file and at the boxes shown. Send is the
 * path that carries port, switch and modem type from the working copy to the file and the live
 * data; the phone list edits stay in Sms_tmp. A new application folder and reset globals start
 * each test row.
 */
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/portlist.h"
#include "core/startup.h"
#include "notify/sms_thread.h"
#include "notify/widgets/smsdialog.h"
#include "notify/widgets/smsphonedlg.h"
#include "notify/widgets/smssetdlg.h"

#include "notifytestutil.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QReadLocker>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QWriteLocker>

namespace {

// The checks compare whole style sheet strings, so these must match the text the page sets to the
// letter, spaces included.
const QString Plain = QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); }");
const QString Red = QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); color: red; }");
const QString Orange = QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); color: #f49c14; }");
// Goes into the recorded form "title|text|buttons" by way of arg() in the clash test.
const QString ClashText = QStringLiteral("The SMS communication port and the UPS communication port can't be same !");

// The identity fields hang on the model: an empty one, the default, empties maker, revision,
// operator and centre number as well, which is the picture of a failed link. One write lock covers
// all the fields, so that a reader does not meet a half-changed modem.
void setModem(bool on, int state, int signal, const QString& model = QString())
{
    QWriteLocker locker(&sms.lock);
    sms.SMSflag = on;
    sms.modemState = state;
    sms.signalQuality = signal;
    sms.model = model;
    sms.manufacturer = model.isEmpty() ? QString() : QStringLiteral("Simu");
    sms.revision = model.isEmpty() ? QString() : QStringLiteral("R1");
    sms.operatorName = model.isEmpty() ? QString() : QStringLiteral("Simnet");
    sms.smsCenter = model.isEmpty() ? QString() : QStringLiteral("+447700900123");
}

// Calls the page's tick slot by its name, which spares the tests the wait for the timer and works
// on a page that is not shown. A slot that is renamed or not known to the meta-object makes the
// call return false. The QVERIFY then records the failure but leaves only this helper, not the
// calling test.
void refresh(SMSDialog& page)
{
    QVERIFY(QMetaObject::invokeMethod(&page, "forTimer"));
}

// Ends the whole program when the name is unknown or belongs to a widget of another type, so
// callers use the result without a null check.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Sets the UPS port in force (Com_Set) and the one being edited (Comset_tmp) to the same values. A
// test that needs them to differ changes Comset_tmp afterwards.
void configureUps(int mode, const QString& port)
{
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
    Com_Set.ComName = port;
    Comset_tmp.DeviceComMode = mode;
    Comset_tmp.ComName = port;
}

// Writes the live settings only. Call it before the settings page is built, or the page's working
// copy will not hold these values. The modem type and the alarm queue are left as they are.
void storeSms(bool on, const QString& port, const QStringList& phones = {}, const QString& testNumber = {})
{
    QWriteLocker locker(&sms.lock);
    sms.SMSflag = on;
    sms.SMScomName = port;
    sms.phoneList = phones;
    sms.testNumber = testNumber;
}

// Returns a copy made under the read lock, which is released on return; callers ask for it before
// they take a locker of their own.
QList<AlarmInfo> smsQueue()
{
    QReadLocker locker(&sms.lock);
    return sms.alarmQueue;
}

// A key that is missing gives an empty string, just as an empty value does, so key lists are
// compared separately where the difference matters.
QString iniValue(const QString& key)
{
    QSettings ini(path.iniFile, QSettings::IniFormat);
    return ini.value(key).toString();
}

// A row without an item counts as an empty string, so that the result has as many entries as the
// table has rows.
QStringList tableRows(QTableWidget* table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << (table->item(r, 0) ? table->item(r, 0)->text() : QString());
    return rows;
}

// Emits the signal alone: no mouse event takes place, and the table's current row and highlight do
// not move. It needs no visible page, but it cannot show what real clicks and keys do; the
// highlight test uses those.
void clickRow(QTableWidget* table, int row)
{
    emit table->clicked(table->model()->index(row, 0));
}

} // namespace

// Qt Test runs the private slots in their order here, with init() and cleanup() around each data
// row. A slot ending in _data supplies the rows for the slot of the same name.
class TestSmsPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusFields_data();
    void statusFields();
    void statusCaptionsAndEmptyStart();
    void valuesNotInTheDisabledColour();
    void signalKeptRedAfterFailure();
    void statusEmptiedWhenSwitchedOff();
    void ticksOnlyWhileShown();

    void disablingGreysTheRows();
    void portShown_data();
    void portShown();
    void numberTable_data();
    void numberTable();
    void sendStoresThreeKeys_data();
    void sendStoresThreeKeys();
    void sendRefusesAClash_data();
    void sendRefusesAClash();
    void sendThatCannotStoreChangesNothing_data();
    void sendThatCannotStoreChangesNothing();
    void phoneListEdits();
    void unknownModemTypeIsKept();
    void deleteTakesTheHighlightedRow();

private:
    // Made in init() and released in cleanup(), so no row sees the object of another.
    std::unique_ptr<TestAppDir> app;
};

void TestSmsPages::init()
{
    // Qt prints this warning when a slot named on_widget_signal finds no such widget or signal,
    // which would leave a button dead. Here it fails the test instead. Qt drops the pattern at the
    // end of a test function, hence the call in init().
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    // The UPS sits on a serial port that most of the SMS tests do not use for the modem, so that a
    // clash arises only where a test sets one up.
    configureUps(ModeSinglePhaseSerial, QStringLiteral("/dev/ttyS0"));
    // These globals outlive the pages; the phone list test, for one, leaves Sel_Row at a row that
    // is gone.
    Sel_Row = 0;
    SMSMod_Flag = false;
    ParamTab = 3;
}

void TestSmsPages::cleanup()
{
    // The pages are locals of the test functions, so they are destroyed before the folder object
    // goes.
    app.reset();
}

// ------------------------------------------------------------ status page

void TestSmsPages::statusFields_data()
{
    // The columns "on", "state" and "signal" are the input; the other four are the text and style
    // sheet expected in the status field and in the signal field after one tick.
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<QString>("stateStyle");
    QTest::addColumn<QString>("signalText");
    QTest::addColumn<QString>("signalStyle");

    // The switch outranks the state: 3 and 75 would read "Communication OK" and "75%" if alarms
    // were on. The signal field's style is then the empty string, not Plain.
    QTest::newRow("alarms off") << false << 3 << 75 << "" << Plain << ""
                                << "";
    // In states 0 to 2 the signal field turns red but gets no text. It is empty here only because
    // the page is new and has no earlier figure to keep.
    QTest::newRow("port closed") << true << 0 << 0 << "Serial port close" << Red << "" << Red;
    QTest::newRow("port open failure") << true << 1 << 0 << "Serial port open failure" << Red << "" << Red;
    QTest::newRow("modem failure") << true << 2 << 0 << "Modem connection failure" << Red << "" << Red;
    QTest::newRow("strong signal") << true << 3 << 75 << "Communication OK" << Plain << "75%"
                                   << "";
    // This row and the next three stand on both sides of the limits: 20 is still red, 21 and 60
    // are orange, and 61 has no colour of its own.
    QTest::newRow("signal 20") << true << 3 << 20 << "Communication OK" << Plain << "20%" << Red;
    QTest::newRow("signal 21") << true << 3 << 21 << "Communication OK" << Plain << "21%" << Orange;
    QTest::newRow("signal 60") << true << 3 << 60 << "Communication OK" << Plain << "60%" << Orange;
    QTest::newRow("signal 61") << true << 3 << 61 << "Communication OK" << Plain << "61%"
                               << "";
    QTest::newRow("no signal") << true << 3 << 0 << "Communication OK" << Plain << "0%" << Red;
    // The constant is converted to int because the column holds an int, and QFETCH needs the same
    // type. The page shows a word for it, not a percentage.
    QTest::newRow("signal unknown") << true << 3 << int(sms_thread::SignalUnknown) << "Communication OK" << Plain
                                    << "Unknown" << Red;
    // The form's own look stays for a state the page does not know.
    QTest::newRow("state unknown") << true << 7 << 75 << "" << Plain << ""
                                   << "";
}

void TestSmsPages::statusFields()
{
    QFETCH(bool, on);
    QFETCH(int, state);
    QFETCH(int, signal);
    QFETCH(QString, stateText);
    QFETCH(QString, stateStyle);
    QFETCH(QString, signalText);
    QFETCH(QString, signalStyle);

    // The page is built before the modem data is set, so the values can reach the fields only
    // through the tick that follows.
    SMSDialog page(nullptr);
    setModem(on, state, signal, QStringLiteral("SIM800"));
    refresh(page);
    auto* status = child<QLineEdit>(page, "cStatelineEdit");
    auto* quality = child<QLineEdit>(page, "sQulitylineEdit");
    QCOMPARE(status->text(), stateText);
    QCOMPARE(status->styleSheet(), stateStyle);
    QCOMPARE(quality->text(), signalText);
    QCOMPARE(quality->styleSheet(), signalStyle);
    // The identity is shown in every state.
    QCOMPARE(child<QLineEdit>(page, "mTypelineEdit")->text(), QStringLiteral("SIM800"));
    QCOMPARE(child<QLineEdit>(page, "smcAddresslineEdit")->text(), QStringLiteral("+447700900123"));
}

void TestSmsPages::statusCaptionsAndEmptyStart()
{
    // The modem is filled in before the page is built, so that the empty fields checked below
    // prove that building the page does not fill them.
    setModem(true, 3, 75, QStringLiteral("SIM800"));
    SMSDialog page(nullptr);
    const QList<QPair<const char*, const char*>> rows = {{"cStatelabel", "Communication Status"},
                                                         {"mTypelabel", "Module Type"},
                                                         {"operatorlabel", "Operators"},
                                                         {"mmNamelabel", "Module Manufacturers"},
                                                         {"sQuqlitylabel", "The Signal Quality"},
                                                         {"sVersionlabel", "Software Version"},
                                                         {"smcAddresslabel", "Short Message Center Address"}};
    for (const auto& row : rows)
        QCOMPARE(child<QLabel>(page, row.first)->text(), QLatin1String(row.second));
    const char* const fields[] = {"cStatelineEdit",  "mTypelineEdit",    "operatorlineEdit",  "mmNamelineEdit",
                                  "sQulitylineEdit", "sVersionlineEdit", "smcAddresslineEdit"};
    for (const char* f : fields) {
        auto* edit = child<QLineEdit>(page, f);
        // The fields only display values, so they are disabled; their names go into the failure
        // message because the loop runs over several.
        QVERIFY2(!edit->isEnabled(), f);
        QVERIFY2(edit->text().isEmpty(), f); // nothing before the first tick
        QCOMPARE(edit->styleSheet(), Plain);
    }
}

// Bug: the values were drawn in the disabled grey, so that a working modem
// looked unavailable; they take the colour of the Data View's values.
void TestSmsPages::valuesNotInTheDisabledColour()
{
    setModem(true, 3, 75, QStringLiteral("SIM800"));
    // installLanguage() hands back the style sheet for the language. It has to be on the
    // application before the widgets below are polished, or their palettes would hold the plain
    // style's colours.
    qApp->setStyleSheet(installLanguage(QStringLiteral("en")));
    {
        SMSDialog page(nullptr);
        QLineEdit dataViewValue;
        dataViewValue.setEnabled(false);
        // The style sheet can pick out widgets by this property. It is set before ensurePolished()
        // because the rules are matched at that point.
        dataViewValue.setProperty("value", true);
        dataViewValue.ensurePolished();
        const QColor wanted = dataViewValue.palette().color(QPalette::Disabled, QPalette::Text);
        // Guards the comparison below: if the style gave these values the ordinary disabled
        // colour, the loop would pass without proving anything.
        QVERIFY(wanted != QLineEdit().palette().color(QPalette::Disabled, QPalette::Text));
        // The signal field is not in the list, as its colour depends on the strength.
        for (const char* f : {"cStatelineEdit", "mTypelineEdit", "operatorlineEdit", "mmNamelineEdit",
                              "sVersionlineEdit", "smcAddresslineEdit"}) {
            auto* edit = child<QLineEdit>(page, f);
            edit->ensurePolished();
            QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Text), wanted);
        }
    }
    // The style sheet belongs to the application and would stay for the tests that follow. The
    // inner block has already destroyed the widgets, so none is styled anew here.
    qApp->setStyleSheet(QString());
}

// A failure after a good reading keeps the last figure and only colours it: the stored strength is
// 0, yet the field still reads "75%", now in red. The identity fields, by contrast, follow the
// emptied data.
void TestSmsPages::signalKeptRedAfterFailure()
{
    SMSDialog page(nullptr);
    setModem(true, 3, 75, QStringLiteral("SIM800"));
    refresh(page);
    // The thread empties the identity and stores 0 once the link fails.
    setModem(true, 2, 0);
    refresh(page);
    QCOMPARE(child<QLineEdit>(page, "cStatelineEdit")->text(), QStringLiteral("Modem connection failure"));
    QCOMPARE(child<QLineEdit>(page, "sQulitylineEdit")->text(), QStringLiteral("75%"));
    QCOMPARE(child<QLineEdit>(page, "sQulitylineEdit")->styleSheet(), Red);
    QCOMPARE(child<QLineEdit>(page, "mTypelineEdit")->text(), QString());
    QCOMPARE(child<QLineEdit>(page, "operatorlineEdit")->text(), QString());
}

void TestSmsPages::statusEmptiedWhenSwitchedOff()
{
    SMSDialog page(nullptr);
    setModem(true, 3, 75, QStringLiteral("SIM800"));
    refresh(page);
    // The model is passed again, so that the identity stays in the data and only the switch and
    // the state change. The status text goes, while the module type remains on show.
    setModem(false, 0, 0, QStringLiteral("SIM800"));
    refresh(page);
    QCOMPARE(child<QLineEdit>(page, "cStatelineEdit")->text(), QString());
    QCOMPARE(child<QLineEdit>(page, "cStatelineEdit")->styleSheet(), Plain);
    QCOMPARE(child<QLineEdit>(page, "mTypelineEdit")->text(), QStringLiteral("SIM800"));
}

// Uses the page's real timer instead of refresh(). Each step changes only the model, so the text
// in that field tells whether a tick has run.
void TestSmsPages::ticksOnlyWhileShown()
{
    SMSDialog page(nullptr);
    auto* model = child<QLineEdit>(page, "mTypelineEdit");
    setModem(true, 3, 75, QStringLiteral("SIM800"));
    // Longer than the one-second tick, so a timer running behind a hidden page would have filled
    // the field by now.
    QTest::qWait(1200);
    QCOMPARE(model->text(), QString()); // never shown: no tick
    page.show();
    // A plain comparison with no event loop in between: show() itself has to bring the values up
    // to date.
    QCOMPARE(model->text(), QStringLiteral("SIM800")); // at once, not a second later
    setModem(true, 3, 75, QStringLiteral("SIM900"));
    // Processes events until the text changes, normally at the next tick; the long limit is only
    // for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(model->text(), QStringLiteral("SIM900"), 30000);
    page.hide();
    setModem(true, 3, 75, QStringLiteral("SIM7600"));
    QTest::qWait(1200);
    // The hidden page still has the model from before hide(), though the data has held another one
    // for longer than a tick.
    QCOMPARE(model->text(), QStringLiteral("SIM900"));
    page.show();
    QCOMPARE(model->text(), QStringLiteral("SIM7600"));
}

// -------------------------------------------------------------- SMS page

void TestSmsPages::disablingGreysTheRows()
{
    // The switch is stored as on, so the click below turns it off, and the first loop can show
    // that the widgets were enabled until then.
    storeSms(true, QStringLiteral("/dev/ttyS1"));
    SMSSetDlg page(nullptr);
    const char* const greyed[] = {"SmsTab", "PhoneTab", "TestTxt", "TestNumber", "Sendbtn"};
    for (const char* name : greyed)
        QVERIFY2(child<QWidget>(page, name)->isEnabled(), name);
    child<QCheckBox>(page, "SMSEnabled")->click();
    // The working copy follows the click at once, without an OK.
    QVERIFY(!Sms_tmp.SMSflag);
    for (const char* name : greyed)
        QVERIFY2(!child<QWidget>(page, name)->isEnabled(), name);
    // The switch must stay usable, or SMS could not be turned on again from this page.
    QVERIFY(child<QCheckBox>(page, "SMSEnabled")->isEnabled());
}

void TestSmsPages::portShown_data()
{
    // "mode" is the UPS's mode with its port held at /dev/ttyS0, "stored" is the modem's port in
    // the live settings, "shown" is the text in the box and "working" is the name in Sms_tmp after
    // the page is built.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("working");

    QTest::newRow("listed port") << 1 << "/dev/ttyS3"
                                 << "/dev/ttyS3"
                                 << "/dev/ttyS3";
    // In the serial modes, 1 and 2, the UPS occupies its port, so the page shows "None" and puts
    // that word in the working copy too. In mode 3 the same name is left over and blocks nothing.
    QTest::newRow("the UPS's own port, serial") << 1 << "/dev/ttyS0"
                                                << "None"
                                                << "None";
    QTest::newRow("the UPS's own port, three-phase serial") << 2 << "/dev/ttyS0"
                                                            << "None"
                                                            << "None";
    QTest::newRow("the UPS's port name in USB mode") << 3 << "/dev/ttyS0"
                                                     << "/dev/ttyS0"
                                                     << "/dev/ttyS0";
    // A stored USB modem once showed as "None".
    QTest::newRow("unlisted port shown as it is") << 1 << "/dev/ttyUSB0"
                                                  << "/dev/ttyUSB0"
                                                  << "/dev/ttyUSB0";
}

void TestSmsPages::portShown()
{
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, working);

    configureUps(mode, QStringLiteral("/dev/ttyS0"));
    storeSms(true, stored);
    SMSSetDlg page(nullptr);
    auto* ports = child<QComboBox>(page, "ComPort");
    // The UPS port's list: "None", the ten, the ports present on the machine.
    const QStringList choices = serialPortChoices();
    // The box may hold more entries than the choices, so only its beginning is compared.
    QVERIFY(ports->count() >= choices.size());
    for (int i = 0; i < choices.size(); ++i)
        QCOMPARE(ports->itemText(i), choices.at(i));
    QCOMPARE(ports->itemText(0), QStringLiteral("None"));
    // "None" takes index 0, so port N is at index N + 1: index 10 is /dev/ttyS9, and index 5,
    // chosen below, is /dev/ttyS4.
    QCOMPARE(ports->itemText(10), QStringLiteral("/dev/ttyS9"));
    QCOMPARE(ports->currentText(), shown);
    QCOMPARE(Sms_tmp.SMScomName, working);
    // Choosing a port replaces the kept name.
    ports->setCurrentIndex(5);
    QCOMPARE(Sms_tmp.SMScomName, QStringLiteral("/dev/ttyS4"));
    // So does a path typed in.
    QVERIFY(ports->isEditable());
    // Changes the text without choosing an entry; the working copy has to take a name that is not
    // in the list as well.
    ports->setEditText(QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(Sms_tmp.SMScomName, QStringLiteral("/dev/ttyACM0"));
}

// One set of numbers for two places, the test number field and the phone dialog, which have to
// agree: plain digits, with 15 accepted and 16 refused.
void TestSmsPages::numberTable_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("five digits") << "12345" << true;
    QTest::newRow("15 digits") << "861380000000123" << true;
    QTest::newRow("16 digits") << "8613800000001234" << false;
    QTest::newRow("international plus") << "+8613800000001" << false;
    // In a regular expression "$" also matches before a final line feed, so a check that relies on
    // it would let this number through.
    QTest::newRow("trailing line feed") << "123\n" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSmsPages::numberTable()
{
    QFETCH(QString, number);
    QFETCH(bool, accepted);

    // The number comes in as the stored test number, and the phone list starts with one entry, so
    // that a number added later shows up as the second.
    storeSms(true, QStringLiteral("/dev/ttyS3"), {QStringLiteral("111")}, number);
    BoxRecorder boxes;
    SMSSetDlg page(nullptr);
    auto* testField = child<QLineEdit>(page, "TestNumber");
    // A text set by the program is not held back by the validator, so a bad stored number does
    // appear in the field and the Send button has to check it itself.
    QCOMPARE(testField->text(), number);
    // validate() may change the text and the position it is given, so it works on a copy, which is
    // filled again before the second use.
    QString typed = number;
    int pos = 0;
    QCOMPARE(testField->validator()->validate(typed, pos) == QValidator::Acceptable, accepted);

    // The test field: a number read from the settings as it was stored.
    child<QPushButton>(page, "Sendbtn")->click();
    QCOMPARE(smsQueue().size(), accepted ? 1 : 0);
    // A refused number gives one box and queues nothing; an accepted one queues one alarm without
    // a box.
    QCOMPARE(boxes.seen, accepted ? QStringList() : QStringList{"Tip|Please input the test phone NO.!|OK"});

    // The phone dialog.
    SMSMod_Flag = false;
    SmsPhoneDlg dialog(nullptr);
    auto* field = child<QLineEdit>(dialog, "SMSNumber");
    typed = number;
    QCOMPARE(field->validator()->validate(typed, pos) == QValidator::Acceptable, accepted);
    field->setText(number);
    child<QPushButton>(dialog, "SMSOk")->click();
    // A refused number keeps the dialog from being accepted, so the user can type another.
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    if (accepted) {
        // The new number goes to the end of the working list, as the dialog was opened for adding,
        // not for modifying.
        QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", number}));
    } else {
        QCOMPARE(Sms_tmp.phoneList, QStringList{"111"});
        // The prompt is written into the number field itself and replaces what was typed, so the
        // next OK would read it as input.
        QCOMPARE(field->text(), QStringLiteral("Please input the phone number!"));
        // The prompt itself is no number either.
        child<QPushButton>(dialog, "SMSOk")->click();
        QCOMPARE(Sms_tmp.phoneList, QStringList{"111"});
        QCOMPARE(field->text(), QStringLiteral("Please input the phone number!"));
    }
}

void TestSmsPages::sendStoresThreeKeys_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("choose"); // ComPort item to choose, -1 none
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("queued");

    // Entry 6 is /dev/ttyS5, as "None" is entry 0. In the file the switch is "2" for on and "0"
    // for off, while the live data holds a bool.
    QTest::newRow("enabled, port chosen") << true << "/dev/ttyS3" << 6 << "/dev/ttyS5"
                                          << "2" << 1;
    QTest::newRow("unlisted port kept") << true << "/dev/ttyUSB0" << -1 << "/dev/ttyUSB0"
                                        << "2" << 1;
    QTest::newRow("disabled: stored, nothing queued") << false << "/dev/ttyS3" << -1 << "/dev/ttyS3"
                                                      << "0" << 0;
}

void TestSmsPages::sendStoresThreeKeys()
{
    QFETCH(bool, on);
    QFETCH(QString, stored);
    QFETCH(int, choose);
    QFETCH(QString, port);
    QFETCH(QString, flag);
    QFETCH(int, queued);

    app->writeIni(QStringLiteral("[General]\nSMSlog_choose=5\nEventFlag=3\nRInterval=30\n"));
    // Taken before Send, so that the check can ask for exactly these keys plus the three that Send
    // adds.
    const QStringList before = app->iniKeys();
    storeSms(on, stored, {QStringLiteral("111")});
    {
        QWriteLocker locker(&sms.lock);
        // The live value equals the one in the file. The working copy gets 9 below, so a 9 in
        // either place would show that Send stored too much.
        sms.SMSlog_choose = 5;
    }
    BoxRecorder boxes;
    {
        SMSSetDlg page(nullptr);
        if (!on)
            child<QCheckBox>(page, "SMSEnabled")->setChecked(false);
        if (choose >= 0)
            child<QComboBox>(page, "ComPort")->setCurrentIndex(choose);
        child<QComboBox>(page, "ModemType")->setCurrentIndex(2);
        // Two edits that Send must leave alone: the log choice and the phone list belong to the OK
        // of the settings dialog, and neither may reach the file or the live data from here.
        Sms_tmp.SMSlog_choose = 9;
        Sms_tmp.phoneList.append(QStringLiteral("222"));
        child<QLineEdit>(page, "TestNumber")->setText(QStringLiteral("8613900000009"));
        // Send is greyed while disabled; its slot still runs for a box
        // unticked after the page was built.
        QMetaObject::invokeMethod(&page, "on_Sendbtn_clicked");
    } // the settings dialog cancelled: what Send stored stays
    // Switched off, the button still answers: stored, and nothing sent.
    QCOMPARE(boxes.seen, on ? QStringList() : QStringList{QStringLiteral("Tip|SMS alarms are off, so no test SMS is sent.|OK")});

    // Both lists are sorted before the comparison, since the order of the keys in the file does
    // not matter.
    QStringList expectedKeys = before + QStringList{"SMScomName", "SMSflag", "smsType"};
    QStringList keys = app->iniKeys();
    expectedKeys.sort();
    keys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(iniValue("SMScomName"), port);
    QCOMPARE(iniValue("SMSflag"), flag);
    QCOMPARE(iniValue("smsType"), QStringLiteral("2"));
    QCOMPARE(iniValue("SMSlog_choose"), QStringLiteral("5"));

    QReadLocker locker(&sms.lock);
    // Send brings the live data in line with the file for the switch, the port and the modem type,
    // while the log choice stays 5 and the phone list keeps its single number.
    QCOMPARE(sms.SMSflag, on);
    QCOMPARE(sms.SMScomName, port);
    QCOMPARE(sms.smsType, 2);
    QCOMPARE(sms.SMSlog_choose, 5);
    QCOMPARE(sms.phoneList, QStringList{"111"});
    QCOMPARE(sms.alarmQueue.size(), queued);
    // The test number is compared only where an alarm was queued, since with SMS off there is
    // nothing to send to it.
    if (queued) {
        QCOMPARE(sms.alarmQueue.first().code, int(EventCode::TestSms));
        QCOMPARE(sms.testNumber, QStringLiteral("8613900000009"));
    }
}

void TestSmsPages::sendRefusesAClash_data()
{
    // "liveMode" is the UPS mode in force, always on /dev/ttyS1 here; "editMode" and "editPort"
    // are what the settings dialog holds but has not stored.
    QTest::addColumn<int>("liveMode");
    QTest::addColumn<int>("editMode");
    QTest::addColumn<QString>("editPort");
    QTest::addColumn<bool>("clash");

    // The UPS is on /dev/ttyS1; the page chooses /dev/ttyS1 for the modem.
    QTest::newRow("port in force") << 1 << 1 << "/dev/ttyS1" << true;
    QTest::newRow("port in force, three-phase") << 2 << 2 << "/dev/ttyS1" << true;
    // The UPS runs in a USB mode, but the edit would move it to a serial mode on the modem's port,
    // so the edited values count too.
    QTest::newRow("port being edited") << 3 << 2 << "/dev/ttyS1" << true;
    // The edit frees /dev/ttyS1, but the UPS in force is still on it, so the port remains taken.
    QTest::newRow("edited away from the port in force") << 1 << 1 << "/dev/ttyS2" << true;
    QTest::newRow("USB modes share no port") << 3 << 4 << "/dev/ttyS1" << false;
    // Neither side holds the port: the mode in force is USB, and the edited serial mode uses
    // /dev/ttyS2.
    QTest::newRow("serial mode on another port") << 3 << 1 << "/dev/ttyS2" << false;
}

void TestSmsPages::sendRefusesAClash()
{
    QFETCH(int, liveMode);
    QFETCH(int, editMode);
    QFETCH(QString, editPort);
    QFETCH(bool, clash);

    configureUps(liveMode, QStringLiteral("/dev/ttyS1"));
    storeSms(true, QStringLiteral("/dev/ttyS3"));
    BoxRecorder boxes;
    SMSSetDlg page(nullptr);
    // Changed after the page is built, so Send has to read the UPS values at the click, not keep
    // those from the start.
    Comset_tmp.DeviceComMode = editMode;
    Comset_tmp.ComName = editPort;
    child<QComboBox>(page, "ComPort")->setCurrentIndex(2); // /dev/ttyS1
    // A valid number, so that the clash is the only thing that can stop the sending.
    child<QLineEdit>(page, "TestNumber")->setText(QStringLiteral("12345"));
    child<QPushButton>(page, "Sendbtn")->click();

    if (clash) {
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("Tip|%1|OK").arg(ClashText)});
        // The folder starts without any key, so an empty list shows that the refusal came before
        // the first write.
        QVERIFY(app->iniKeys().isEmpty());
        QVERIFY(smsQueue().isEmpty());
        QReadLocker locker(&sms.lock);
        QCOMPARE(sms.SMScomName, QStringLiteral("/dev/ttyS3"));
    } else {
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(iniValue("SMScomName"), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(smsQueue().size(), 1);
    }
}

void TestSmsPages::sendThatCannotStoreChangesNothing_data()
{
    QTest::addColumn<bool>("pending"); // else db/param.ini cannot be written
    QTest::addColumn<QString>("box");

    // A failed save once switched SMS on all the same.
    QTest::newRow("settings file cannot be written")
        << false << "Tip|The SMS settings could not be saved, so no test SMS is sent.|OK";
    QTest::newRow("restore or import waits for the next start")
        << true
        << "Settings|Nothing was saved. The restored or imported settings take effect at the next start of the "
           "program, and until then no other change of the settings is saved.|OK";
}

void TestSmsPages::sendThatCannotStoreChangesNothing()
{
    QFETCH(bool, pending);
    QFETCH(QString, box);

    // SMS is stored as off and the page switches it on, so that a change of the live data by a
    // failed Send would be seen in the switch.
    storeSms(false, QStringLiteral("/dev/ttyS3"));
    BoxRecorder boxes;
    SMSSetDlg page(nullptr);
    child<QCheckBox>(page, "SMSEnabled")->click();
    child<QComboBox>(page, "ComPort")->setCurrentIndex(5);
    child<QLineEdit>(page, "TestNumber")->setText(QStringLiteral("12345"));
    // Either a restore or an import is marked as waiting, or a folder is put where the ini file
    // should be. A folder stops the write whatever rights the user has, which a read-only file
    // would not do for root.
    if (pending)
        setSettingsRestartPending();
    else
        QVERIFY(QDir().mkpath(path.iniFile + QStringLiteral("/inside")));
    child<QPushButton>(page, "Sendbtn")->click();
    // Exactly one box, with the text for this cause.
    QCOMPARE(boxes.seen, QStringList{box});
    QVERIFY(smsQueue().isEmpty());
    // Holds in both rows: the path is either missing or still the folder made above.
    QVERIFY(!QFileInfo(path.iniFile).isFile());
    QReadLocker locker(&sms.lock);
    // The page's switch, port and test number were all changed, but the live data still has the
    // values from before.
    QVERIFY(!sms.SMSflag);
    QCOMPARE(sms.SMScomName, QStringLiteral("/dev/ttyS3"));
    QCOMPARE(sms.testNumber, QString());
}

void TestSmsPages::phoneListEdits()
{
    storeSms(true, QStringLiteral("/dev/ttyS3"), {QStringLiteral("111"), QStringLiteral("222")});
    SMSSetDlg page(nullptr);
    auto* table = child<QTableWidget>(page, "PhoneTable");
    auto* modify = child<QPushButton>(page, "SMSModify");
    auto* del = child<QPushButton>(page, "SMSDel");
    QCOMPARE(tableRows(table), (QStringList{"111", "222"}));
    // With no row chosen there is nothing for Modify or Delete to work on.
    QVERIFY(!modify->isEnabled() && !del->isEnabled());

    QString title;
    // Builds the action for an open phone dialog: note the title, type the number, press OK. The
    // number is captured by value because the returned function runs later, when the dialog is up.
    auto enter = [&](const QString& number) {
        return [&title, number](QDialog* d) {
            title = d->windowTitle();
            auto* field = d->findChild<QLineEdit*>(QStringLiteral("SMSNumber"));
            field->setText(number);
            d->findChild<QPushButton*>(QStringLiteral("SMSOk"))->click();
        };
    };
    // The action is handed over before the click, as the click may not return until the dialog is
    // closed.
    withNextDialog(enter("333"), [&] { child<QPushButton>(page, "SMSAdd")->click(); });
    QCOMPARE(title, QStringLiteral("Add Phone Number"));
    QCOMPARE(tableRows(table), (QStringList{"111", "222", "333"}));
    QVERIFY(!modify->isEnabled() && !del->isEnabled()); // until a row is clicked

    clickRow(table, 1);
    QCOMPARE(Sel_Row, 1);
    QVERIFY(modify->isEnabled() && del->isEnabled());
    QString shown;
    // Bug: Modify opened its dialog with no parent, where a window manager
    // may put it behind Settings; Add and Modify both open over the page.
    QWidget* modifyParent = nullptr;
    // Row 1 is chosen, so the dialog must open with "222". What it held is read before enter()
    // overwrites the field.
    withNextDialog(
        [&](QDialog* d) {
            modifyParent = d->parentWidget();
            shown = d->findChild<QLineEdit*>(QStringLiteral("SMSNumber"))->text();
            enter("444")(d);
        },
        [&] { modify->click(); });
    QCOMPARE(title, QStringLiteral("Modify Phone Number"));
    QCOMPARE(shown, QStringLiteral("222"));
    QCOMPARE(modifyParent, static_cast<QWidget*>(&page));
    // Modify replaces the number in its place; the order of the others is kept.
    QCOMPARE(tableRows(table), (QStringList{"111", "444", "333"}));
    QVERIFY(modify->isEnabled() && del->isEnabled());

    // Cancel leaves the list alone.
    withNextDialog([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("SMSCancel"))->click(); },
                   [&] { modify->click(); });
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "444", "333"}));

    // Deleting the last row leaves Sel_Row past the end.
    clickRow(table, 2);
    del->click();
    QCOMPARE(tableRows(table), (QStringList{"111", "444"}));
    // Row 2 was the last of three, so with two rows left the index points at none. The second
    // Delete must then leave the list as it is.
    QCOMPARE(Sel_Row, 2);
    del->click();
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "444"}));
    withNextDialog(
        [&](QDialog* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("SMSNumber"))->text();
            enter("555")(d);
        },
        [&] { modify->click(); });
    // With the index past the end Modify opens an empty field, and its OK appends the number, so
    // "555" becomes the third entry.
    QCOMPARE(shown, QString());
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "444", "555"}));
    // Nothing of it reached the live list.
    QReadLocker locker(&sms.lock);
    // Adding, modifying and deleting touched the working copy alone; the live list still has its
    // first two numbers.
    QCOMPARE(sms.phoneList, (QStringList{"111", "222"}));
}

// Click row 1, Down to row 2, Delete once removed row 1, the row last
// clicked, not the one highlighted.
// Bug: a stored modem type the list does not hold was stored as -1 by an OK for another change.
void TestSmsPages::unknownModemTypeIsKept()
{
    {
        QWriteLocker locker(&sms.lock);
        // A type outside the list: the box shows no choice (-1), yet the working copy has to keep
        // 7 until the user picks an entry.
        sms.smsType = 7;
    }
    SMSSetDlg page(nullptr);
    auto* type = child<QComboBox>(page, "ModemType");
    QCOMPARE(type->currentIndex(), -1);
    QCOMPARE(Sms_tmp.smsType, 7);
    type->setCurrentIndex(1);
    QCOMPARE(Sms_tmp.smsType, 1);
}

// Uses real focus, keys and mouse clicks, because the point is that Delete and Modify follow the
// highlight, however it got to its row. This is why the page is shown and must be the active
// window.
void TestSmsPages::deleteTakesTheHighlightedRow()
{
    storeSms(true, QStringLiteral("/dev/ttyS3"), {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333")});
    SMSSetDlg page(nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* table = child<QTableWidget>(page, "PhoneTable");
    auto* del = child<QPushButton>(page, "SMSDel");
    // Tabbing into the table makes no row current unseen; Down then
    // highlights the first, which Delete would remove.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    table->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(table->hasFocus());
    QCOMPARE(table->currentRow(), -1);
    QVERIFY(!del->isEnabled());
    // From no current row, Down goes to row 0 and highlights it, and this alone must enable
    // Delete.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->row(), 0);
    QVERIFY(del->isEnabled());
    // Mouse events for the cells go to the viewport, and visualItemRect() gives its position in
    // the viewport's coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(del->isEnabled());
    // The last click was on row 1, but the highlight is now on row 2; Delete has to take "333" and
    // leave "222".
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->row(), 2);
    del->click();
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "222"}));
    QCOMPARE(tableRows(table), (QStringList{"111", "222"}));
    // The row past the end is highlighted no more, and Delete does nothing.
    QCOMPARE(table->selectedItems().size(), 0);
    del->click();
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "222"}));

    // Up from the first row's highlight goes nowhere; Modify follows the keys too.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(table->currentRow(), 0);
    QString shown;
    withNextDialog(
        [&](QDialog* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("SMSNumber"))->text();
            d->findChild<QPushButton*>(QStringLiteral("SMSCancel"))->click();
        },
        [&] { child<QPushButton>(page, "SMSModify")->click(); });
    // Row 1 was clicked and the key moved up to row 0, so Modify must offer "111", not "222".
    QCOMPARE(shown, QStringLiteral("111"));

    // After a deletion in the middle the highlight is on the row that
    // followed, which a second Delete removes.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 0)).center());
    // Brings the list back to three numbers, so that there is a row in the middle to delete.
    withNextDialog(
        [&](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("SMSNumber"))->setText(QStringLiteral("333"));
            d->findChild<QPushButton*>(QStringLiteral("SMSOk"))->click();
        },
        [&] { child<QPushButton>(page, "SMSAdd")->click(); });
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "222", "333"}));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    del->click();
    QCOMPARE(Sms_tmp.phoneList, (QStringList{"111", "333"}));
    // "333" has moved up from row 2 to row 1, where the deleted number was, and carries the
    // highlight; the next Delete therefore removes it without another click.
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->text(), QStringLiteral("333"));
    del->click();
    QCOMPARE(Sms_tmp.phoneList, QStringList{"111"});
}

// Supplies main() with an application object, which the widgets need before they can be built. The
// moc output is included below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestSmsPages)
#include "test_smspages.moc"
