// The battery page of the settings dialog, its discharge table dialog and
// its date field, offscreen over a temporary application folder. The page
// edits batt_tmp; the committed forms are read back from db/param.ini, and
// the installation date is followed into the battery model's estimate.

#include "battery/batterymodel.h"
#include "battery/dischargetable.h"
#include "battery/widgets/batterysetdlg.h"
#include "battery/widgets/batterytableform.h"
#include "battery/widgets/blobediter.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/widgets/wizard.h"

#include "testsupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QReadLocker>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWriteLocker>

#include <functional>

namespace {

// Length of both current tables in a record. Element 0 belongs to the longest time, 20 hours, and
// the last element to the shortest, 15 minutes.
constexpr int N = _BAT_MANAGE::TableSize;
// The style sheets of a hint after an accepted and after a refused entry. They are compared as
// exact strings, so a change of spacing in the page's code breaks the tests.
const QString Grey = QStringLiteral("color: #666666;");
const QString Red = QStringLiteral("color: red;");

// "Today" for the whole class. The rows named yesterday, today and tomorrow in the date test are
// counted from 16 December 2026, so they have to move together with it.
QDateTime testMoment()
{
    return QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0));
}

// Ends the whole run with the widget's name when nothing matches, so callers may use the result
// without a null check. Without a template argument it looks for a QLineEdit.
template <typename T = QLineEdit> T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Types a whole text at once and leaves the field.
void enter(QLineEdit* field, const QString& text)
{
    // setText() delivers the text in one change and does not emit editingFinished, hence the
    // explicit signal afterwards. Tests that depend on the single keys use QTest::keyClicks()
    // instead.
    field->setText(text);
    emit field->editingFinished();
}

// Needs the exact Ah of a built-in row. It does no search for the nearest one, and a value that is
// not in the table ends the run.
const _BAT_DISCHARGE& rowOf(int ah)
{
    for (const _BAT_DISCHARGE& row : batt_struct) {
        if (row.Ah == ah)
            return row;
    }
    qFatal("no row of %d Ah", ah);
}

// Applies the row to a copy and compares the copy with the record, so the reversed order of the
// row's currents needs no second implementation here. Exact float comparison works because both
// sides come from the same function.
bool tableIsRow(const _BAT_MANAGE& b, int ah)
{
    _BAT_MANAGE expected = b;
    applyDischargeRow(rowOf(ah), expected);
    return std::equal(b.HighCur, b.HighCur + N, expected.HighCur) &&
           std::equal(b.TerminateCur, b.TerminateCur + N, expected.TerminateCur) &&
           b.HighVoltage == expected.HighVoltage && b.TerminateVoltage == expected.TerminateVoltage;
}

// Compares the currents and the two voltages only. Capacity, cell counts and learnt values may
// differ, so tests check those separately where they matter.
bool sameTable(const _BAT_MANAGE& a, const _BAT_MANAGE& b)
{
    return std::equal(a.HighCur, a.HighCur + N, b.HighCur) &&
           std::equal(a.TerminateCur, a.TerminateCur + N, b.TerminateCur) && a.HighVoltage == b.HighVoltage &&
           a.TerminateVoltage == b.TerminateVoltage;
}

// A table of the user's own, matching no built-in row.
void setUserTable(_BAT_MANAGE& b)
{
    // Gives 50.5, 51.5 and so on for one table and 70.25, 71.25 and so on for the other. No two
    // elements are equal, so swapped or shifted ones would show up, and the fractions are exact in
    // a float.
    for (int k = 0; k < N; ++k) {
        b.HighCur[k] = 50.5f + k;
        b.TerminateCur[k] = 70.25f + k;
    }
    b.HighVoltage = 1.7f;
    b.TerminateVoltage = 1.65f;
}

// Runs `inDialog` on the table dialog as soon as the page's "Settings"
// button has opened it, then presses the button.
BatteryTableForm* openTable(BatterySetDlg& page, const std::function<void(BatteryTableForm&)>& inDialog)
{
    BatteryTableForm* seen = nullptr;
    // The timer has to be started before the click: the click does not return until the modal
    // dialog is closed, and the timer fires in the dialog's own event loop.
    QTimer::singleShot(0, &page, [&] {
        seen = qobject_cast<BatteryTableForm*>(QApplication::activeModalWidget());
        if (seen)
            inDialog(*seen);
    });
    child<QPushButton>(page, "bt_set")->click();
    // By now the dialog is closed and may be destroyed, so the pointer only tells whether the
    // expected dialog came up and must not be dereferenced.
    return seen;
}

// The same sample goes into each step of the model, so only the clock and the settings can cause a
// difference between two steps.
Battery::Sample onMains()
{
    Battery::Sample s;
    s.phaseKind = 1;
    s.comState = ComOk;
    s.batteryVolts = 54.0f;
    s.loadLevel = 20.0f;
    return s;
}

} // namespace

// Most tests fill batt_tmp first, build the page over it, enter something and compare batt_tmp
// with what it was. The page must be built after batt_tmp is filled, because its fields take their
// texts on construction. The last two tests follow the values further, into the settings file and
// into the battery model.
class TestBatteryPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndTexts();
    void fieldsShowTheStoredValues();
    void capacityAppliesItsRow_data();
    void capacityAppliesItsRow();
    void capacityRejected_data();
    void capacityRejected();
    void refusedTypedCapacityKeepsTheTable_data();
    void refusedTypedCapacityKeepsTheTable();
    void typingAppliesEachIntermediateRow();
    void userTableKept_data();
    void userTableKept();
    void cellCount_data();
    void cellCount();
    void numbers_data();
    void numbers();
    void checkBoxAndTableChoice();
    void installationDate();

    void tableDialogForm();
    void tableDialogRowsAndElements();
    void tableDialogCurrents_data();
    void tableDialogCurrents();
    void tableDialogVoltages_data();
    void tableDialogVoltages();
    void settingsButton_data();
    void settingsButton();

    void translatedTexts_data();
    void translatedTexts();

    void committedKeyForms_data();
    void committedKeyForms();
    void installationDateResetsTheLearntValues_data();
    void installationDateResetsTheLearntValues();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestBatteryPages::init()
{
    // Qt only prints a warning when a slot named for automatic connection finds no matching
    // widget. Here such a warning fails the test, so a renamed widget does not go unnoticed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // The temporary folder has to exist before loadSettings() runs, so that the settings are read
    // from there.
    app = std::make_unique<TestAppDir>();
    AppClock::pin(testMoment());
    loadSettings();
    QReadLocker locker(&BatManagelock);
    // The page works on this copy and not on BatManage, so each test starts from the loaded
    // defaults whatever the one before left in batt_tmp.
    batt_tmp = BatManage;
    // With battery management off the page's fields are disabled and take no keys.
    batt_tmp.Battflag = true;
}

void TestBatteryPages::cleanup()
{
    AppClock::release();
    app.reset();
}

void TestBatteryPages::formAndTexts()
{
    BatterySetDlg page(nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(child<QLabel>(page, "label")->text(),
             QStringLiteral("Tip:Used to calculate the battery remaining capacity and remaining time"));
    QVERIFY(child<QLabel>(page, "label")->wordWrap());
    QCOMPARE(child<QCheckBox>(page, "checkBox")->text(), QStringLiteral("Enable Battery Management"));
    auto* tabs = child<QTabWidget>(page, "tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Basic Parameter"));
    const QList<QPair<const char*, QString>> hints = {
        {"lb_groupcell", "(Input Range:1~99)"},
        {"lb_numcell", "(Input Range:1~99)"},
        {"lb_upspower", "(Input Range:0.1~1000)"},
        {"lb_ratedcapacity", "(Input Range:1~250)"},
        {"label_11", "(YYYY/MM/DD)"},
        {"label_chargevolt", "(Input Range:0.01~99.99) "},
        {"label_dischargevolt", "(Input Range:0.01~99.99) "},
    };
    for (const auto& h : hints)
        QCOMPARE(child<QLabel>(page, h.first)->text(), h.second);
    auto* table = child<QComboBox>(page, "comboBox_table");
    QCOMPARE(table->count(), 2);
    QCOMPARE(table->itemText(0), QStringLiteral("Default"));
    QCOMPARE(table->itemText(1), QStringLiteral("User-Defined"));
    QCOMPARE(table->currentIndex(), 0);
    QCOMPARE(child<QPushButton>(page, "bt_set")->text(), QStringLiteral("Settings"));
    // The button is off because the table choice starts at "Default"; only "User-Defined" switches
    // it on.
    QVERIFY(!child<QPushButton>(page, "bt_set")->isEnabled());
    auto* date = child<BlobEditer>(page, "lineEdit_battinstall");
    QVERIFY(date->isReadOnly());
    QVERIFY(page.styleSheet().contains(QStringLiteral("QLabel:!enabled{color:#666666;}")));

    // A fresh installation shows the defaults.
    QCOMPARE(child(page, "lineEdit_numcell")->text(), QStringLiteral("4"));
    QCOMPARE(child(page, "lineEdit_groupcell")->text(), QStringLiteral("1"));
    QCOMPARE(child(page, "lineEdit_upspower")->text(), QStringLiteral("1"));
    QCOMPARE(child(page, "lineEdit_ratedcapacity")->text(), QStringLiteral("7"));
    QCOMPARE(child(page, "lineEdit_chargevolt")->text(), QStringLiteral("13.8"));
    QCOMPARE(child(page, "lineEdit_dischargevolt")->text(), QStringLiteral("10.2"));
}

void TestBatteryPages::fieldsShowTheStoredValues()
{
    batt_tmp.Battflag = true;
    batt_tmp.CellCount = 20;
    batt_tmp.CellGroup = 2;
    batt_tmp.UPSPower = 0.3f;
    batt_tmp.FullVoltage = 13.65f;
    batt_tmp.EodVoltage = 10.5f;
    batt_tmp.CellCapacity = 65;
    batt_tmp.ReplaceBatTime = QStringLiteral("2025/03/04");
    BatterySetDlg page(nullptr);
    QVERIFY(child<QCheckBox>(page, "checkBox")->isChecked());
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("tab"))->isEnabled());
    QCOMPARE(child(page, "lineEdit_numcell")->text(), QStringLiteral("20"));
    QCOMPARE(child(page, "lineEdit_groupcell")->text(), QStringLiteral("2"));
    // The float nearest to 0.3 is about 0.30000001, so a conversion with too many digits would
    // show that tail to the user.
    QCOMPARE(child(page, "lineEdit_upspower")->text(), QStringLiteral("0.3"));
    QCOMPARE(child(page, "lineEdit_chargevolt")->text(), QStringLiteral("13.65"));
    QCOMPARE(child(page, "lineEdit_dischargevolt")->text(), QStringLiteral("10.5"));
    QCOMPARE(child(page, "lineEdit_ratedcapacity")->text(), QStringLiteral("65"));
    QCOMPARE(child(page, "lineEdit_battinstall")->text(), QStringLiteral("2025/03/04"));
    // The hints of accepted values were black at opening, grey after an entry.
    for (const char* hint :
         {"lb_numcell", "lb_groupcell", "lb_upspower", "label_chargevolt", "label_dischargevolt", "lb_ratedcapacity"}) {
        auto* label = page.findChild<QLabel*>(QLatin1String(hint));
        QVERIFY2(label, hint);
        // The page is never shown in this test, and a style sheet reaches a widget's palette only
        // when the widget is polished. Without this call the colour read next could still be the
        // unstyled one.
        label->ensurePolished();
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor(0x66, 0x66, 0x66));
    }
}

void TestBatteryPages::capacityAppliesItsRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    // The Ah of the built-in row whose table is expected; it differs from the stored capacity
    // where no row has that capacity.
    QTest::addColumn<int>("ah");
    QTest::addColumn<bool>("userDefined");

    QTest::newRow("65 exact") << "65" << 65 << 65 << false;
    QTest::newRow("65 with User-Defined chosen") << "65" << 65 << 65 << true;
    // The nearest row wins: 9 is 1 away from 10, while 12 is 2 away.
    QTest::newRow("10 takes 9") << "10" << 10 << 9 << false;
    // 15 lies 3 away from both 12 and 18, and the smaller row wins a tie.
    QTest::newRow("15 takes 12") << "15" << 15 << 12 << false;
    QTest::newRow("16 takes 18") << "16" << 16 << 18 << false;
    // Capacities beyond the largest row are accepted up to 1000 and take that row, although the
    // hint on the page names 250 as the upper end.
    QTest::newRow("1000 takes 211") << "1000" << 1000 << 211 << false;
    QTest::newRow("3 takes 7") << "3" << 3 << 7 << false;
    // The capacity is rounded to a whole number before the row is chosen: 7.4 becomes 7, and 7.6
    // in the next row becomes 8.
    QTest::newRow("7.4 is 7") << "7.4" << 7 << 7 << false;
    QTest::newRow("7.6 is 8, a tie, takes 7") << "7.6" << 8 << 7 << false;
    QTest::newRow("lowest 1") << "1" << 1 << 7 << false;
}

void TestBatteryPages::capacityAppliesItsRow()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(int, ah);
    QFETCH(bool, userDefined);

    // Starting from a table that matches no row makes sure that the expected row was really
    // applied and was not there already.
    setUserTable(batt_tmp);
    batt_tmp.CellQuality = 80;
    batt_tmp.BadCapacity = 12.5f;
    BatterySetDlg page(nullptr);
    if (userDefined)
        child<QComboBox>(page, "comboBox_table")->setCurrentIndex(1);
    auto* field = child(page, "lineEdit_ratedcapacity");
    enter(field, text);

    QCOMPARE(batt_tmp.CellCapacity, capacity);
    QVERIFY(tableIsRow(batt_tmp, ah));
    // The field keeps what the user typed: after "7.6" it still shows 7.6 while 8 is stored.
    QCOMPARE(field->text(), text);
    QCOMPARE(child<QLabel>(page, "lb_ratedcapacity")->styleSheet(), Grey);
    // The learnt values are the estimator's: the page leaves them alone.
    QCOMPARE(batt_tmp.CellQuality, 80);
    QCOMPARE(batt_tmp.BadCapacity, 12.5f);
    if (ah == 65) {
        // These are written out as numbers because tableIsRow() relies on applyDischargeRow()
        // itself and would not notice an error in that function or in the table.
        QCOMPARE(batt_tmp.HighCur[0], 3.2f);
        QCOMPARE(batt_tmp.HighCur[11], 99.0f);
        QCOMPARE(batt_tmp.TerminateCur[0], 3.3f);
        QCOMPARE(batt_tmp.TerminateCur[11], 104.0f);
    }
}

void TestBatteryPages::capacityRejected_data()
{
    QTest::addColumn<QString>("text");

    // 0.5 is refused and not rounded up to the lowest capacity, 1.
    QTest::newRow("0.5 below") << "0.5";
    QTest::newRow("1001 above") << "1001";
    QTest::newRow("0") << "0";
    QTest::newRow("negative") << "-7";
    QTest::newRow("letters") << "abc";
    QTest::newRow("emptied") << "";
}

// A refused text empties the field and turns the hint red, but the stored capacity and the user's
// table stay as they were.
void TestBatteryPages::capacityRejected()
{
    QFETCH(QString, text);

    setUserTable(batt_tmp);
    const _BAT_MANAGE before = batt_tmp;
    BatterySetDlg page(nullptr);
    auto* field = child(page, "lineEdit_ratedcapacity");
    enter(field, text);

    QCOMPARE(field->text(), QString());
    QCOMPARE(child<QLabel>(page, "lb_ratedcapacity")->styleSheet(), Red);
    QCOMPARE(batt_tmp.CellCapacity, before.CellCapacity);
    QVERIFY(sameTable(batt_tmp, before));
}

void TestBatteryPages::refusedTypedCapacityKeepsTheTable_data()
{
    QTest::addColumn<QString>("typed");

    // Typing 1001 once left 100 Ah and its row over the user's own table.
    QTest::newRow("1001") << "1001";
    QTest::newRow("2000") << "2000";
    QTest::newRow("1000.5") << "1000.5";
}

// Typing 1001 passes through 1, 10 and 100, which are valid and each apply a row. When the last
// key makes the text invalid, the capacity and table from before the typing have to come back, not
// those of 100.
void TestBatteryPages::refusedTypedCapacityKeepsTheTable()
{
    QFETCH(QString, typed);

    setUserTable(batt_tmp);
    const _BAT_MANAGE before = batt_tmp;
    BatterySetDlg page(nullptr);
    auto* field = child(page, "lineEdit_ratedcapacity");
    // The first key then replaces the stored "7"; otherwise the digits would be added to it.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), QString());
    QCOMPARE(child<QLabel>(page, "lb_ratedcapacity")->styleSheet(), Red);
    QCOMPARE(batt_tmp.CellCapacity, before.CellCapacity);
    QVERIFY(sameTable(batt_tmp, before));
    // Leaving the emptied field changes nothing either.
    emit field->editingFinished();
    // editingFinished arrives with an empty field here. It must not be taken as a new entry, nor
    // bring back one of the rows passed through while typing.
    QCOMPARE(batt_tmp.CellCapacity, before.CellCapacity);
    QVERIFY(sameTable(batt_tmp, before));

    // The next entry starts from there: an accepted one takes its row.
    QTest::keyClicks(field, QStringLiteral("65"));
    emit field->editingFinished();
    QCOMPARE(batt_tmp.CellCapacity, 65);
    QVERIFY(tableIsRow(batt_tmp, 65));
}

void TestBatteryPages::typingAppliesEachIntermediateRow()
{
    setUserTable(batt_tmp);
    BatterySetDlg page(nullptr);
    auto* field = child(page, "lineEdit_ratedcapacity");
    field->clear();
    QVERIFY(!tableIsRow(batt_tmp, 7)); // an emptied field applies nothing

    QList<QPair<int, float>> seen; // capacity and 20-hour current after each key
    // Qt calls slots in the order in which they were connected. This one is connected after the
    // page was built, so it sees batt_tmp after any slot the page has on the same signal.
    connect(field, &QLineEdit::textChanged, this, [&] { seen.append({batt_tmp.CellCapacity, batt_tmp.HighCur[0]}); });
    QTest::keyClicks(field, QStringLiteral("100"));
    // A capacity of 1 takes the 7 Ah row with 0.3 A, 10 takes the 9 Ah row with 0.4 A, and 100 has
    // a row of its own with 4.9 A.
    const QList<QPair<int, float>> expected = {{1, 0.3f}, {10, 0.4f}, {100, 4.9f}};
    QCOMPARE(seen, expected);
    QVERIFY(tableIsRow(batt_tmp, 100));

    // A rejected intermediate text empties the field; typing goes on from there.
    field->clear();
    seen.clear();
    // The "0" is refused at once and the field emptied, so the "5" lands in an empty field. The
    // result is "5" and not "05", and a capacity of 5 takes the 7 Ah row.
    QTest::keyClicks(field, QStringLiteral("05"));
    QCOMPARE(field->text(), QStringLiteral("5"));
    QCOMPARE(batt_tmp.CellCapacity, 5);
    QVERIFY(tableIsRow(batt_tmp, 7));
}

void TestBatteryPages::userTableKept_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("kept");

    QTest::newRow("opening the page") << "open" << true;
    QTest::newRow("leaving the unchanged field") << "leave" << true;
    QTest::newRow("Return in the unchanged field") << "return" << true;
    QTest::newRow("User-Defined, then Default") << "choice" << true;
    // The only action here that loses the user's table: the text ends up the same, but it was
    // changed on the way, which counts as a new entry.
    QTest::newRow("the same capacity typed again") << "retype" << false;
}

void TestBatteryPages::userTableKept()
{
    QFETCH(QString, action);
    QFETCH(bool, kept);

    setUserTable(batt_tmp);
    const _BAT_MANAGE before = batt_tmp;
    BatterySetDlg page(nullptr);
    auto* field = child(page, "lineEdit_ratedcapacity");
    if (action == QLatin1String("leave")) {
        // Leaving a field emits editingFinished even when nothing was typed. If the page applied
        // the capacity's row on that signal alone, merely tabbing through would overwrite the
        // user's table.
        emit field->editingFinished();
    } else if (action == QLatin1String("return")) {
        QTest::keyClick(field, Qt::Key_Return);
    } else if (action == QLatin1String("choice")) {
        auto* choice = child<QComboBox>(page, "comboBox_table");
        choice->setCurrentIndex(1);
        choice->setCurrentIndex(0);
    } else if (action == QLatin1String("retype")) {
        // Puts the cursor behind the "7" without selecting it, so that Backspace deletes exactly
        // this digit.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The field and the capacity read 7 after each action, so only the table can show whether a
    // row was applied.
    QCOMPARE(field->text(), QStringLiteral("7"));
    QCOMPARE(batt_tmp.CellCapacity, 7);
    QCOMPARE(sameTable(batt_tmp, before), kept);
    if (!kept)
        QVERIFY(tableIsRow(batt_tmp, 7));
}

void TestBatteryPages::cellCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("9") << "9" << true;
    QTest::newRow("10") << "10" << true;
    QTest::newRow("99") << "99" << true;
    QTest::newRow("0") << "0" << false;
    // The check is made on the text, not on the number: toInt() would turn "05" into 5, which lies
    // within the range.
    QTest::newRow("leading zero 05") << "05" << false;
    QTest::newRow("leading zero 07") << "07" << false;
    QTest::newRow("100") << "100" << false;
    QTest::newRow("negative") << "-3" << false;
    QTest::newRow("blank in front") << " 7" << false;
    QTest::newRow("empty") << "" << false;
    // In a regular expression, "$" also matches before a final line break, so a pattern that ends
    // in it would accept this text.
    QTest::newRow("trailing line break") << "7\n" << false;
}

// One check for the page's two fields and the wizard's.
void TestBatteryPages::cellCount()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);

    // Two different counts, so that a field writing to the other field's member is noticed.
    batt_tmp.CellCount = 4;
    batt_tmp.CellGroup = 3;
    {
        BatterySetDlg page(nullptr);
        auto* cells = child(page, "lineEdit_numcell");
        enter(cells, text);
        // A refused text leaves the old count in place although the field itself is emptied, so
        // the two differ until the next valid entry.
        QCOMPARE(batt_tmp.CellCount, taken ? text.toInt() : 4);
        QCOMPARE(cells->text(), taken ? text : QString());
        QCOMPARE(child<QLabel>(page, "lb_numcell")->styleSheet(), taken ? Grey : Red);

        auto* strings = child(page, "lineEdit_groupcell");
        enter(strings, text);
        QCOMPARE(batt_tmp.CellGroup, taken ? text.toInt() : 3);
        QCOMPARE(strings->text(), taken ? text : QString());
        QCOMPARE(child<QLabel>(page, "lb_groupcell")->styleSheet(), taken ? Grey : Red);
    }
    {
        QWriteLocker locker(&BatManagelock);
        // The wizard then starts from the same count as the page did, and a refused text has to
        // leave 4 there too. The block releases the lock before the wizard is built.
        BatManage.CellCount = 4;
    }
    Wizard wizard;
    auto* edit = child(wizard, "BNlineEdit");
    enter(edit, text);
    QCOMPARE(batt_tmp.CellCount, taken ? text.toInt() : 4);
    QCOMPARE(edit->text(), taken ? text : QString());
}

void TestBatteryPages::numbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("stored"); // as db/param.ini writes it

    // 0.05 would round to 0.1, which is in range, but it is refused all the same. Compare the full
    // voltage 0.009 below, which is taken as 0.01.
    QTest::newRow("power 0.05 rejected") << "upspower"
                                         << "0.05" << false << "";
    QTest::newRow("power 0.1") << "upspower"
                               << "0.1" << true << "0.1";
    // Power is kept to one decimal and a half is rounded up, so 0.25 becomes 0.3. The voltages
    // below are kept to two decimals.
    QTest::newRow("power 0.25 is 0.3") << "upspower"
                                       << "0.25" << true << "0.3";
    QTest::newRow("power 1000") << "upspower"
                                << "1000" << true << "1000";
    QTest::newRow("power 1000.5 rejected") << "upspower"
                                           << "1000.5" << false << "";
    QTest::newRow("power letters") << "upspower"
                                   << "kVA" << false << "";
    QTest::newRow("full voltage 1.756 is 1.76") << "chargevolt"
                                                << "1.756" << true << "1.76";
    // The text is below the hint's lower limit of 0.01 but is accepted, because it rounds to 0.01.
    QTest::newRow("full voltage 0.009") << "chargevolt"
                                        << "0.009" << true << "0.01";
    QTest::newRow("full voltage 100 rejected") << "chargevolt"
                                               << "100" << false << "";
    // Qt converts "nan" to a number without reporting an error, and NaN is neither below the
    // minimum nor above the maximum. A range check written with those two comparisons would let it
    // through.
    QTest::newRow("full voltage nan rejected") << "chargevolt"
                                               << "nan" << false << "";
    QTest::newRow("end voltage 99.99") << "dischargevolt"
                                       << "99.99" << true << "99.99";
    QTest::newRow("end voltage 10.5") << "dischargevolt"
                                      << "10.5" << true << "10.5";
    QTest::newRow("end voltage 0 rejected") << "dischargevolt"
                                            << "0" << false << "";
}

void TestBatteryPages::numbers()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QString, stored);

    struct Target
    {
        const char* hint;
        float* value;
    };
    // Maps a field's name to its hint and to the member it edits. The pointers lead into the
    // global batt_tmp, so they show what the page writes later on.
    const QHash<QString, Target> targets = {
        {QStringLiteral("upspower"), {"lb_upspower", &batt_tmp.UPSPower}},
        {QStringLiteral("chargevolt"), {"label_chargevolt", &batt_tmp.FullVoltage}},
        {QStringLiteral("dischargevolt"), {"label_dischargevolt", &batt_tmp.EodVoltage}},
    };
    const Target target = targets.value(field);
    const float before = *target.value;

    BatterySetDlg page(nullptr);
    auto* edit = page.findChild<QLineEdit*>(QStringLiteral("lineEdit_") + field);
    QVERIFY(edit);
    enter(edit, text);
    QCOMPARE(child<QLabel>(page, target.hint)->styleSheet(), taken ? Grey : Red);
    if (taken) {
        // Six significant digits turn the float next to 0.3 into "0.3", the same form that the
        // settings file is expected to hold.
        QCOMPARE(QString::number(*target.value, 'g', 6), stored);
        // Rounding affects the stored value only: after "1.756" the field still shows 1.756 while
        // 1.76 is stored.
        QCOMPARE(edit->text(), text);
    } else {
        QCOMPARE(*target.value, before);
        QCOMPARE(edit->text(), QString());
    }
}

void TestBatteryPages::checkBoxAndTableChoice()
{
    batt_tmp.Battflag = true;
    setUserTable(batt_tmp);
    const _BAT_MANAGE before = batt_tmp;
    BatterySetDlg page(nullptr);
    page.show();
    auto* box = child<QCheckBox>(page, "checkBox");
    auto* tab = page.findChild<QWidget*>(QStringLiteral("tab"));
    QVERIFY(box->isChecked());
    QVERIFY(tab->isEnabled());

    // Unticking switches off the tab, and with it the label on it, but the two count fields stay
    // usable. Ticking again restores the tab.
    box->click();
    QVERIFY(!batt_tmp.Battflag);
    QVERIFY(!tab->isEnabled());
    QVERIFY(!child<QLabel>(page, "lb_upspower")->isEnabled());
    QVERIFY(child(page, "lineEdit_numcell")->isEnabled());
    QVERIFY(child(page, "lineEdit_groupcell")->isEnabled());
    box->click();
    QVERIFY(batt_tmp.Battflag);
    QVERIFY(tab->isEnabled());

    auto* choice = child<QComboBox>(page, "comboBox_table");
    auto* settings = child<QPushButton>(page, "bt_set");
    choice->setCurrentIndex(1);
    QVERIFY(settings->isEnabled());
    choice->setCurrentIndex(0);
    QVERIFY(!settings->isEnabled());
    // Switching between the two choices only enables or disables the button. Going back to
    // "Default" does not put the built-in row over the user's table.
    QVERIFY(sameTable(batt_tmp, before));
}

void TestBatteryPages::installationDate()
{
    batt_tmp.ReplaceBatTime.clear();
    BatterySetDlg page(nullptr);
    page.show();
    auto* date = child<BlobEditer>(page, "lineEdit_battinstall");
    // Today is shown, not stored: a stored date of today would clear the learnt quality.
    QCOMPARE(date->text(), QStringLiteral("2026/12/16"));
    QCOMPARE(batt_tmp.ReplaceBatTime, QString());

    QCalendarWidget* calendar = date->calendarWidget();
    QVERIFY(!calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 16));
    QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QVERIFY(calendar->windowFlags() & Qt::Popup);
    // A press alone, without a release, has to open the calendar.
    QTest::mousePress(date, Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    // Below the field's bottom-left corner (a pop-up's frame may shift it by a pixel or two).
    const QPoint corner = date->mapToGlobal(QPoint(0, date->height()));
    QVERIFY2((calendar->pos() - corner).manhattanLength() <= 6, qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                                                               .arg(calendar->pos().x())
                                                                               .arg(calendar->pos().y())
                                                                               .arg(corner.x())
                                                                               .arg(corner.y())));

    QSignalSpy picked(date, &BlobEditer::returnDate);
    // Emitting the signal stands for the user's click on a day. The handler has to take the date
    // from the signal, since the calendar's own selection has not moved.
    emit calendar->clicked(QDate(2026, 3, 9));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(picked.count(), 1);
    QCOMPARE(date->text(), QStringLiteral("2026/03/09"));
    // Month and day are padded to two digits, so 9 March is stored as 2026/03/09, the same text as
    // the field shows.
    QCOMPARE(batt_tmp.ReplaceBatTime, QStringLiteral("2026/03/09"));
}

// ------------------------------------------------------ the table dialog

void TestBatteryPages::tableDialogForm()
{
    BatteryTableForm form(nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("Constant Current Discharge Table"));
    QVERIFY(!(form.windowFlags() & Qt::WindowContextHelpButtonHint));
    // The background has to be an image. For a plain colour, texture() would return a null pixmap.
    QVERIFY(!form.palette().brush(QPalette::Active, form.backgroundRole()).texture().isNull());
    const QStringList times = {"15min", "30min", "60min", "90min", "2hrs",  "3hrs",
                               "4hrs",  "5hrs",  "6hrs",  "8hrs",  "10hrs", "20hrs"};
    for (int n = 1; n <= N; ++n)
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("label_t%1").arg(n))->text(), times[n - 1]);
    QCOMPARE(child<QLabel>(form, "lb_highvolt")->text(), QStringLiteral("(Input Range:0.01~99.99) "));
    QCOMPARE(child<QLabel>(form, "label_20")->text(),
             QStringLiteral("If there is no corresponding parameter, use the value 0"));
    QCOMPARE(child<QPushButton>(form, "bt_ok")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(form, "bt_cancel")->text(), QStringLiteral("Cancel"));

    // The stored defaults: the 7 Ah row.
    form.initSetInfo(batt_tmp);
    // The fields run against the order of the record: field 1, for 15 minutes, shows the last
    // element, and field 12, for 20 hours, shows element 0.
    QCOMPARE(child(form, "lineEdit_cr1")->text(), QStringLiteral("12"));
    QCOMPARE(child(form, "lineEdit_lr1")->text(), QStringLiteral("12.7"));
    QCOMPARE(child(form, "lineEdit_cr12")->text(), QStringLiteral("0.3"));
    QCOMPARE(child(form, "lineEdit_lr12")->text(), QStringLiteral("0.4"));
    QCOMPARE(child(form, "lineEdit_highvolt")->text(), QStringLiteral("1.8"));
    QCOMPARE(child(form, "lineEdit_teminatevolt")->text(), QStringLiteral("1.75"));
}

// Row N shows and edits element 12 - N, over every row.
void TestBatteryPages::tableDialogRowsAndElements()
{
    _BAT_MANAGE info = batt_tmp;
    for (int k = 0; k < N; ++k) {
        // The element's index is part of its value, 100.5 up to 111.5 and 200.25 up to 211.25, so
        // a field that shows the wrong element gives itself away. All of them are exact in a
        // float.
        info.HighCur[k] = 100 + k + 0.5f;
        info.TerminateCur[k] = 200 + k + 0.25f;
    }
    BatteryTableForm form(nullptr);
    form.initSetInfo(info);
    for (int n = 1; n <= N; ++n) {
        auto* high = form.findChild<QLineEdit*>(QStringLiteral("lineEdit_cr%1").arg(n));
        auto* low = form.findChild<QLineEdit*>(QStringLiteral("lineEdit_lr%1").arg(n));
        // Field 1 has to show 100 + 11 + 0.5 = 111.5, and field 12 shows 100.5.
        QCOMPARE(high->text(), QString::number(100 + (N - n) + 0.5));
        QCOMPARE(low->text(), QString::number(200 + (N - n) + 0.25));
        enter(high, QString::number(300 + n));
        enter(low, QString::number(400 + n));
    }
    // Read only after all fields were edited, so an edit that spilled into another element would
    // be found as well.
    const _BAT_MANAGE edited = form.returnSetInfo();
    for (int n = 1; n <= N; ++n) {
        QCOMPARE(edited.HighCur[N - n], float(300 + n));
        QCOMPARE(edited.TerminateCur[N - n], float(400 + n));
    }
    // DischargeInfoShow fills the same fields from a record.
    form.DischargeInfoShow(info);
    QCOMPARE(child(form, "lineEdit_cr12")->text(), QStringLiteral("100.5"));
    // `info` still holds the first values because the form edited a copy of its own. Field 1
    // therefore goes back from 401 to element 11 of the record, 211.25.
    QCOMPARE(child(form, "lineEdit_lr1")->text(), QStringLiteral("211.25"));
}

void TestBatteryPages::tableDialogCurrents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");

    QTest::newRow("5") << "5" << 5.0f;
    QTest::newRow("0.35") << "0.35" << 0.35f;
    QTest::newRow("0 where a time has no current") << "0" << 0.0f;
    // A current that is not a usable number becomes 0, the value for a time without a current. The
    // voltages behave differently: there a bad text is refused and the old value stays.
    QTest::newRow("letters") << "abc" << 0.0f;
    QTest::newRow("nan") << "nan" << 0.0f;
    QTest::newRow("inf") << "inf" << 0.0f;
    QTest::newRow("negative") << "-2" << 0.0f;
}

void TestBatteryPages::tableDialogCurrents()
{
    QFETCH(QString, text);
    QFETCH(float, value);

    BatteryTableForm form(nullptr);
    form.initSetInfo(batt_tmp);
    // The two fields lie at opposite ends, element 0 of one table and element 11 of the other, so
    // this also covers the reversed order at both limits.
    enter(child(form, "lineEdit_cr12"), text);
    enter(child(form, "lineEdit_lr1"), text);
    QCOMPARE(form.returnSetInfo().HighCur[0], value);
    QCOMPARE(form.returnSetInfo().TerminateCur[11], value);
}

void TestBatteryPages::tableDialogVoltages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<float>("value");

    QTest::newRow("1.756 is 1.76") << "1.756" << true << 1.76f;
    // As on the page, the value is rounded to two decimals, so 0.009 passes as 0.01 while 100 is
    // out of range.
    QTest::newRow("0.009 is 0.01") << "0.009" << true << 0.01f;
    QTest::newRow("99.99") << "99.99" << true << 99.99f;
    QTest::newRow("100 rejected") << "100" << false << 0.0f;
    QTest::newRow("letters rejected") << "abc" << false << 0.0f;
    QTest::newRow("nan rejected") << "nan" << false << 0.0f;
}

void TestBatteryPages::tableDialogVoltages()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(float, value);

    BatteryTableForm form(nullptr);
    form.initSetInfo(batt_tmp);
    auto* high = child(form, "lineEdit_highvolt");
    auto* low = child(form, "lineEdit_teminatevolt");
    enter(high, text);
    enter(low, text);
    const _BAT_MANAGE edited = form.returnSetInfo();
    // A refused text leaves the 1.8 or 1.75 of the loaded defaults, although the field that showed
    // it is now empty.
    QCOMPARE(edited.HighVoltage, taken ? value : 1.8f);
    QCOMPARE(edited.TerminateVoltage, taken ? value : 1.75f);
    QCOMPARE(high->text(), taken ? text : QString());
    QCOMPARE(low->text(), taken ? text : QString());
    QCOMPARE(child<QLabel>(form, "lb_highvolt")->styleSheet(), taken ? Grey : Red);
    QCOMPARE(child<QLabel>(form, "label_teminatevolt")->styleSheet(), taken ? Grey : Red);
}

void TestBatteryPages::settingsButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("taken");

    QTest::newRow("OK") << "bt_ok" << true;
    QTest::newRow("Cancel") << "bt_cancel" << false;
    // An empty button name stands for closing the window without pressing either button, which has
    // to work like Cancel.
    QTest::newRow("closed") << "" << false;
}

void TestBatteryPages::settingsButton()
{
    QFETCH(QString, button);
    QFETCH(bool, taken);

    batt_tmp.Battflag = true;
    batt_tmp.CellQuality = 80;
    BatterySetDlg page(nullptr);
    page.show();
    // The button that opens the table dialog is disabled while "Default" is chosen, and a click on
    // it would do nothing.
    child<QComboBox>(page, "comboBox_table")->setCurrentIndex(1);
    // The edits run while the page is still inside its click handler. What the dialog was given
    // reaches batt_tmp only when it was closed with OK, so the results are checked after
    // openTable() has returned.
    BatteryTableForm* opened = openTable(page, [&](BatteryTableForm& form) {
        QCOMPARE(form.parent(), &page);
        QCOMPARE(child(form, "lineEdit_cr12")->text(), QStringLiteral("0.3"));
        enter(child(form, "lineEdit_cr12"), QStringLiteral("5"));
        enter(child(form, "lineEdit_lr1"), QStringLiteral("13"));
        enter(child(form, "lineEdit_highvolt"), QStringLiteral("1.85"));
        if (button.isEmpty())
            form.close();
        else
            form.findChild<QPushButton*>(button)->click();
    });
    QVERIFY(opened);
    QVERIFY(page.findChildren<BatteryTableForm*>().isEmpty()); // destroyed on return
    QCOMPARE(batt_tmp.HighCur[0], taken ? 5.0f : 0.3f);
    QCOMPARE(batt_tmp.TerminateCur[11], taken ? 13.0f : 12.7f);
    QCOMPARE(batt_tmp.HighVoltage, taken ? 1.85f : 1.8f);
    // OK hands back the table, but the learnt quality in batt_tmp must survive it.
    QCOMPARE(batt_tmp.CellQuality, 80);
    // The other currents stay as they were.
    QCOMPARE(batt_tmp.HighCur[1], 0.7f);
    QCOMPARE(batt_tmp.TerminateCur[0], 0.4f);
}

void TestBatteryPages::translatedTexts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("management");
    QTest::addColumn<QString>("tableTitle");
    QTest::addColumn<QString>("twentyHours");

    QTest::newRow("Simplified Chinese") << ":/zh.qm"
                                        << "启用电池管理"
                                        << "恒流放电表"
                                        << "20小时";
    QTest::newRow("Traditional Chinese") << ":/zh_tw.qm"
                                         << "啟用電池管理"
                                         << "恆流放電表"
                                         << "20小時";
    QTest::newRow("Japanese") << ":/ja.qm"
                              << "バッテリー管理を有効にする"
                              << "定電流放電表"
                              << "20時間";
}

void TestBatteryPages::translatedTexts()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, management);
    QFETCH(QString, tableTitle);
    QFETCH(QString, twentyHours);

    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    // The translator is in force only while the two windows are built, since that is when they
    // take their texts. It is taken out before the first check, because a failed check returns at
    // once and would otherwise skip this step.
    QCoreApplication::installTranslator(&translator);
    BatterySetDlg page(nullptr);
    BatteryTableForm form(nullptr);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(child<QCheckBox>(page, "checkBox")->text(), management);
    QCOMPARE(form.windowTitle(), tableTitle);
    QCOMPARE(child<QLabel>(form, "label_t12")->text(), twentyHours);
}

// --------------------------------------------------------- what is stored

void TestBatteryPages::committedKeyForms_data()
{
    QTest::addColumn<bool>("pickDate");
    QTest::newRow("date picked") << true;
    QTest::newRow("no date picked") << false;
}

void TestBatteryPages::committedKeyForms()
{
    QFETCH(bool, pickDate);

    batt_tmp.ReplaceBatTime.clear();
    // The check box is clicked further down, and a click toggles it. It has to start unticked for
    // the file to end up with Battflag true.
    batt_tmp.Battflag = false;
    {
        BatterySetDlg page(nullptr);
        child<QCheckBox>(page, "checkBox")->click();
        enter(child(page, "lineEdit_numcell"), QStringLiteral("20"));
        enter(child(page, "lineEdit_groupcell"), QStringLiteral("2"));
        enter(child(page, "lineEdit_upspower"), QStringLiteral("0.25"));
        // This also writes the 65 Ah row into batt_tmp, which is where the currents and the two
        // end voltages expected in the file come from.
        enter(child(page, "lineEdit_ratedcapacity"), QStringLiteral("65"));
        enter(child(page, "lineEdit_chargevolt"), QStringLiteral("13.656"));
        enter(child(page, "lineEdit_dischargevolt"), QStringLiteral("10.5"));
        if (pickDate)
            emit child<BlobEditer>(page, "lineEdit_battinstall")->calendarWidget()->clicked(QDate(2026, 12, 10));
    }
    // The writer gets its values through this pointer, so the file is written from batt_tmp and
    // BatManage is not touched by the test.
    SettingsRecords from;
    from.bat = &batt_tmp;
    QVERIFY(writeSettings(SettingWriter::BatteryCommit, from));

    QSettings ini(path.iniFile, QSettings::IniFormat);
    // The rounding done by the page shows here: 0.25 entered as the power is stored as 0.3, and
    // 13.656 as 13.66.
    const QList<QPair<const char*, QString>> expected = {
        {"Battflag", "true"},     {"CellCount", "20"},       {"CellGroup", "2"},     {"CellSingle", "6"},
        {"FullVoltage", "13.66"}, {"EodVoltage", "10.5"},    {"HighVoltage", "1.8"}, {"TerminateVoltage", "1.75"},
        {"CellCapacity", "65"},   {"UPSPower", "0.3"},       {"HighCur0", "3.2"},    {"HighCur11", "99"},
        {"TerminateCur0", "3.3"}, {"TerminateCur11", "104"},
    };
    for (const auto& e : expected)
        QCOMPARE(ini.value(QString::fromLatin1(e.first)).toString(), e.second);
    // Without a picked date the key stays empty, even though the page showed today's date in the
    // field.
    QCOMPARE(ini.value(QStringLiteral("ReplaceBatTime")).toString(),
             pickDate ? QStringLiteral("2026/12/10") : QString());
    const _BAT_DISCHARGE& row = rowOf(65);
    for (int k = 0; k < N; ++k) {
        // The built-in rows list their currents the other way round: HighCur0, for 20 hours, comes
        // from the row's last element, and HighCur11, for 15 minutes, from its first.
        QCOMPARE(ini.value(QStringLiteral("HighCur%1").arg(k)).toString(),
                 QString::number(row.highCurrent[N - 1 - k], 'g', 6));
        QCOMPARE(ini.value(QStringLiteral("TerminateCur%1").arg(k)).toString(),
                 QString::number(row.terminateCurrent[N - 1 - k], 'g', 6));
    }
    // Written as plain text, the way a user reading the file sees it.
    const QString text = app->readIni();
    // The line breaks on both sides make sure that the key starts its line and that nothing
    // follows the value, such as more digits or a quotation mark.
    QVERIFY(text.contains(QStringLiteral("\nUPSPower=0.3\n")));
    QVERIFY(text.contains(QStringLiteral("\nHighCur10=63\n")));
    QVERIFY(text.contains(QStringLiteral("\nTerminateCur9=39.6\n")));
}

void TestBatteryPages::installationDateResetsTheLearntValues_data()
{
    QTest::addColumn<QDate>("installed"); // null: no date picked
    QTest::addColumn<bool>("clears");

    QTest::newRow("no date") << QDate() << false;
    QTest::newRow("yesterday") << QDate(2026, 12, 15) << false;
    QTest::newRow("last year") << QDate(2025, 12, 31) << false;
    // The learnt values are cleared when the date is today or later. A battery installed on an
    // earlier day keeps what has been learnt about it.
    QTest::newRow("today") << QDate(2026, 12, 16) << true;
    QTest::newRow("tomorrow") << QDate(2026, 12, 17) << true;
}

// The date picked on the page, taken into the battery settings, makes the
// model's next estimate clear the learnt quality and consumed amount once.
void TestBatteryPages::installationDateResetsTheLearntValues()
{
    QFETCH(QDate, installed);
    QFETCH(bool, clears);

    {
        QWriteLocker locker(&BatManagelock);
        BatManage.Battflag = true;
        BatManage.CellQuality = 80;
        BatManage.BadCapacity = 12.5f;
        // Copied under the same lock, so the page starts from exactly the values just set.
        batt_tmp = BatManage;
    }
    {
        BatterySetDlg page(nullptr);
        if (installed.isValid())
            emit child<BlobEditer>(page, "lineEdit_battinstall")->calendarWidget()->clicked(installed);
    }
    QCOMPARE(batt_tmp.ReplaceBatTime,
             installed.isValid() ? installed.toString(QStringLiteral("yyyy/MM/dd")) : QString());
    // Picking a date changes nothing else yet. The clearing is left to the model's next estimate.
    QCOMPARE(batt_tmp.CellQuality, 80);
    QCOMPARE(batt_tmp.BadCapacity, 12.5f);

    // The settings as a commit leaves them: the page's fields, the learnt values as they were.
    {
        QWriteLocker locker(&BatManagelock);
        BatManage.ReplaceBatTime = batt_tmp.ReplaceBatTime;
    }
    // Returns a copy, so the read lock is released again before the caller goes on. step() depends
    // on that, because it takes the same lock for writing.
    auto live = [] {
        QReadLocker locker(&BatManagelock);
        return BatManage;
    };
    Battery::BatteryModel model;
    model.sBattery_Manage_Init(live());
    // One round of the estimate: the model judges the sample with the current settings and time,
    // and what it learnt is written back to BatManage, where the next round reads it.
    auto step = [&] {
        const Battery::StepResult r =
            model.sBattery_Manage_Judge(onMains(), live(), Battery::StepTime{AppClock::msecsSinceEpoch(), AppClock::monotonicMs()});
        QWriteLocker locker(&BatManagelock);
        Battery::applyLearnt(r.learnt, BatManage);
        return r;
    };
    step(); // takes the time
    // The first step only gave the model a time to start from, so the clearing is expected from
    // the second one, a minute later.
    AppClock::advance(60 * 1000);
    const Battery::StepResult first = step();
    // A clearing asks for both learnt values to be saved, quality and consumed amount. In the rows
    // that do not clear, this step must not ask for that.
    QCOMPARE(first.learnt.save == Battery::LearntSave::Both, clears);
    QCOMPARE(live().CellQuality, clears ? 100 : 80);
    if (clears) {
        // The values handed over for saving must agree with those in BatManage: quality back to
        // 100 and nothing consumed.
        QCOMPARE(first.learnt.savedQuality, 100);
        QCOMPARE(first.learnt.savedConsumed, 0.0f);
        QCOMPARE(live().BadCapacity, 0.0f);
    }

    // Learnt again later the same day, it is kept: the date clears once.
    {
        QWriteLocker locker(&BatManagelock);
        // Stands for a quality learnt after the clearing. It differs from both 80 and 100, so a
        // second clearing or a return to the old value would be seen.
        BatManage.CellQuality = 90;
    }
    AppClock::advance(60 * 1000);
    QVERIFY(step().learnt.save == Battery::LearntSave::None);
    QCOMPARE(live().CellQuality, 90);
    // And the next day as well.
    AppClock::advance(24 * 3600 * 1000LL);
    // The clock now stands at 10:02 on 17 December. In the row named tomorrow this is the
    // installation date itself, and even then the values must not be cleared a second time.
    QVERIFY(step().learnt.save == Battery::LearntSave::None);
    QCOMPARE(live().CellQuality, 90);
}

QTEST_MAIN(TestBatteryPages)
#include "test_batterypages.moc"
