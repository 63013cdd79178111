/*
 * Exercises the event selection dialog, the bit masks behind it and the two alarm pages that open
 * it. Bit n of a mask stands for row n of the dialog's table, and the monitor mode decides how
 * many rows exist: 8 or 22 in the modes tested, none in an unknown one. The dialog edits the
 * working copies, with ParamTab choosing the e-mail mask (2) or the SMS mask (3), so a test sets
 * ParamTab, the mode and the mask before building it. The live records matter where a page is
 * built from them and where sEvent_Judge decides whether an event code is reported.
 */
#include "core/api.h"
#include "core/globalvar.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/eventsetdlg.h"
#include "notify/widgets/smssetdlg.h"

#include "notifytestutil.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWriteLocker>

namespace {

// Rows come back in ascending order, so the result compares directly with an expected list. Column
// 0 must hold an item in each row.
QList<int> checkedRows(EventSetDlg& dialog)
{
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("EventTable"));
    QList<int> rows;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->checkState() == Qt::Checked)
            rows << r;
    return rows;
}

QTableWidget* tableOf(QDialog& dialog)
{
    return dialog.findChild<QTableWidget*>(QStringLiteral("EventTable"));
}

// The slots run before this returns. A button that opens a modal dialog therefore holds the call
// until that dialog closes, which is why such clicks go through withNextDialog. The name must
// match an existing button, as the pointer is used unchecked.
void click(QDialog& dialog, const char* name)
{
    dialog.findChild<QPushButton*>(QLatin1String(name))->click();
}

// The e-mail or the SMS page over the live records: alarms `on`, events
// `mask`.
std::unique_ptr<QDialog> alarmPage(bool sms, bool on, int mask)
{
    if (sms) {
        // The parameter `sms` hides the global record of the same name, hence the `::`.
        QWriteLocker locker(&::sms.lock);
        ::sms.SMSflag = on;
        ::sms.SMSlog_choose = mask;
        ParamTab = 3;
        // The write lock is released before the page is built, so locking done by the page on this
        // same thread cannot block against it.
        locker.unlock();
        return std::make_unique<SMSSetDlg>(nullptr);
    }
    QWriteLocker locker(&EmailConfigInfo.lock);
    EmailConfigInfo.Emailflag = on;
    EmailConfigInfo.EventFlag = mask;
    ParamTab = 2;
    locker.unlock();
    return std::make_unique<EmailDialog>(nullptr);
}

// isVisible() is true only while the parents are visible too, so the page must be shown first; on
// a hidden page this returns false whatever the note's own state.
bool noteShown(QDialog& page)
{
    return page.findChild<QLabel*>(QStringLiteral("noEventsNote"))->isVisible();
}

} // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the `_data` slot of
// the same name. init() and cleanup() surround each data row, not just each function.
class TestEventSetDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void maskArithmetic_data();
    void maskArithmetic();
    void rowsFollowTheMode_data();
    void rowsFollowTheMode();
    void buttonsWriteTheTarget_data();
    void buttonsWriteTheTarget();
    void eventJudge_data();
    void eventJudge();
    void openedFromBothPages();
    void noEventNoteFollowsTheChoices_data();
    void noEventNoteFollowsTheChoices();
    void noEventNoteFollowsTheUser_data();
    void noEventNoteFollowsTheUser();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestEventSetDlg::init()
{
    // Fails a test when Qt warns that an `on_...` slot found no matching widget or signal. The
    // setting lasts for one test run only, so it has to be made here each time.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    fillStateNames();
    // Masks written by one row would otherwise leak into the next; buttonsWriteTheTarget also
    // relies on the untouched mask being 0.
    email_tmp.EventFlag = 0;
    Sms_tmp.SMSlog_choose = 0;
    Comset_tmp.DeviceComMode = ModeSinglePhaseSerial;
    ParamTab = 3;
}

void TestEventSetDlg::cleanup()
{
    // Runs even when a failed check has returned early from the test, so the next init() starts
    // without the old object.
    app.reset();
}

void TestEventSetDlg::maskArithmetic_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("result");

    // Mode 1 has 8 rows, so selecting all ORs in 0xFF: 0x100 becomes 0x1FF.
    QTest::newRow("select all, single-phase, keeps high bits") << "all" << 1 << 0x100 << 0x1FF;
    // 22 rows give 0x3FFFFF; bit 22, already set and beyond the rows, survives, making 0x7FFFFF.
    QTest::newRow("select all, three-phase on 0x400000") << "all" << 2 << 0x400000 << 0x7FFFFF;
    QTest::newRow("select all, USB string mode") << "all" << 5 << 0 << 0xFF;
    QTest::newRow("select all, unknown mode") << "all" << 7 << 0x10 << 0x10;
    // Cancelling clears bits beyond the rows as well, unlike unchecking each row, which keeps
    // them.
    QTest::newRow("cancel all clears every bit") << "none" << 4 << 0x7FFFFF << 0;
    QTest::newRow("cancel all, unknown mode") << "none" << 0 << 0x7 << 0x7;
    QTest::newRow("rows of mode 1 unchecked, bits 8 and up kept") << "rows-off" << 1 << 0xFFFF << 0xFF00;
    QTest::newRow("rows of mode 2 checked") << "rows-on" << 2 << 0x400000 << 0x7FFFFF;
}

void TestEventSetDlg::maskArithmetic()
{
    QFETCH(QString, operation);
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(int, result);

    int got = 0;
    // Both "rows-on" and "rows-off" reach the last branch, which builds a list of rowCount(mode)
    // equal values: 22 times true for mode 2, 8 times false for mode 1.
    if (operation == QLatin1String("all"))
        got = EventMask::selectAll(mask, mode);
    else if (operation == QLatin1String("none"))
        got = EventMask::cancelAll(mask, mode);
    else
        got = EventMask::applyRows(mask, QList<bool>(EventMask::rowCount(mode), operation == QLatin1String("rows-on")));
    QCOMPARE(got, result);
}

void TestEventSetDlg::rowsFollowTheMode_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("emailMask");
    QTest::addColumn<int>("smsMask");
    QTest::addColumn<QStringList>("firstRows");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("checked");

    const QStringList single{"Beeper Alarm", "Shutdown Active", "Test in Progress"};
    const QStringList three{"Rectifier Status", "Battery Charging Status", "System Status"};
    // 5 is binary 101, so rows 0 and 2 are checked.
    QTest::newRow("mask 5 in mode 1, SMS page") << 3 << 1 << 0 << 5 << single << 8 << QList<int>{0, 2};
    // The SMS mask is 5 here, so reading the wrong mask would show rows 0 and 2 instead of 7.
    QTest::newRow("e-mail page reads its own mask") << 2 << 1 << 0x80 << 5 << single << 8 << QList<int>{7};
    // 0x600001 has bits 0, 21 and 22 set; the last row is 21, so bit 22 has no box to check.
    QTest::newRow("three-phase rows, bit 21") << 3 << 2 << 0 << 0x600001 << three << 22 << QList<int>{0, 21};
    QTest::newRow("three-phase over USB") << 2 << 4 << 2 << 0 << three << 22 << QList<int>{1};
    QTest::newRow("mode outside 1 to 5: empty") << 3 << 7 << 0 << 0xFF << QStringList() << 0 << QList<int>{};
    // The rows still follow the mode, but with ParamTab 1 neither 0xFF mask may be used.
    QTest::newRow("no page with a mask") << 1 << 1 << 0xFF << 0xFF << single << 8 << QList<int>{};
}

void TestEventSetDlg::rowsFollowTheMode()
{
    QFETCH(int, tab);
    QFETCH(int, mode);
    QFETCH(int, emailMask);
    QFETCH(int, smsMask);
    QFETCH(QStringList, firstRows);
    QFETCH(int, rowCount);
    QFETCH(QList<int>, checked);

    ParamTab = tab;
    Comset_tmp.DeviceComMode = mode;
    email_tmp.EventFlag = emailMask;
    Sms_tmp.SMSlog_choose = smsMask;
    EventSetDlg dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Event Setting"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QTableWidget* table = tableOf(dialog);
    QCOMPARE(table->rowCount(), rowCount);
    for (int i = 0; i < firstRows.size(); ++i)
        QCOMPARE(table->item(i, 0)->text(), firstRows.at(i));
    // An empty table has no item at (0, 0) to ask for flags.
    if (rowCount > 0) {
        const Qt::ItemFlags flags = table->item(0, 0)->flags();
        QVERIFY(flags & Qt::ItemIsUserCheckable);
        QVERIFY(!(flags & Qt::ItemIsEditable));
    }
    QCOMPARE(checkedRows(dialog), checked);
}

void TestEventSetDlg::buttonsWriteTheTarget_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");

    QTest::newRow("select all in mode 2 on 0x400000") << 3 << 2 << 0x400000 << "select" << 0x7FFFFF;
    QTest::newRow("cancel all") << 3 << 2 << 0x7FFFFF << "cancel" << 0;
    QTest::newRow("OK with every box unchecked in mode 1") << 2 << 1 << 0xFFFF << "uncheck-ok" << 0xFF00;
    // Row 3 adds 0x8, and bit 8 lies past the 8 rows and is kept: 0x108.
    QTest::newRow("OK with one box checked") << 3 << 1 << 0x100 << "check3-ok" << 0x108;
    QTest::newRow("OK in mode 7 changes nothing") << 3 << 7 << 0x55 << "ok" << 0x55;
    // A box changed and then the window closed: only what a button wrote stays.
    QTest::newRow("box changed, closed by the title bar") << 3 << 1 << 0x1 << "check3-close" << 0x1;
}

void TestEventSetDlg::buttonsWriteTheTarget()
{
    QFETCH(int, tab);
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(QString, action);
    QFETCH(int, result);

    ParamTab = tab;
    Comset_tmp.DeviceComMode = mode;
    // References to the globals themselves, so the checks below see what the dialog wrote.
    int& target = tab == 2 ? email_tmp.EventFlag : Sms_tmp.SMSlog_choose;
    const int& other = tab == 2 ? Sms_tmp.SMSlog_choose : email_tmp.EventFlag;
    target = mask;
    EventSetDlg dialog(nullptr);
    QTableWidget* table = tableOf(dialog);
    if (action == QLatin1String("select")) {
        click(dialog, "slectAllBtn");
    } else if (action == QLatin1String("cancel")) {
        click(dialog, "cancelAllBtn");
    } else if (action == QLatin1String("uncheck-ok")) {
        for (int r = 0; r < table->rowCount(); ++r)
            table->item(r, 0)->setCheckState(Qt::Unchecked);
        click(dialog, "EventOk");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else if (action.startsWith(QLatin1String("check3"))) {
        // With "check3-close" the box stays ticked while bit 3 of the mask stays clear, which is
        // why the final comparison of table and mask skips that action.
        table->item(3, 0)->setCheckState(Qt::Checked);
        if (action.endsWith(QLatin1String("ok")))
            click(dialog, "EventOk");
        else
            dialog.reject();
    } else {
        click(dialog, "EventOk");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(target, result);
    QCOMPARE(other, 0);
    // The table shows what the buttons wrote.
    for (int r = 0; r < table->rowCount() && action != QLatin1String("check3-close"); ++r)
        QCOMPARE(table->item(r, 0)->checkState() == Qt::Checked, bool(target & (1 << r)));
}

void TestEventSetDlg::eventJudge_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<QList<int>>("notReported");

    // Two neighbouring codes share a bit in single-phase mode: bit 0 covers 0 and 1, bit 2 covers
    // 4 and 5. The codes from 64 up are expected whatever the mask.
    QTest::newRow("mask 5 in mode 1") << 1 << 5 << QList<int>{0, 1, 4, 5, 64, 75, 76}
                                      << QList<int>{2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Three-phase pairs start at code 20, so bit 21 covers 20 + 2 * 21 = 62 and 63, while 61
    // belongs to bit 20.
    QTest::newRow("three-phase bit 0 and bit 21")
        << 2 << 0x200001 << QList<int>{20, 21, 62, 63, 64} << QList<int>{0, 1, 22, 23, 61};
    QTest::newRow("nothing selected over USB") << 3 << 0 << QList<int>{64, 70} << QList<int>{0, 15};
    // Without a known mode, codes below 64 all hang on bit 0, here 0, 15 and 40 alike.
    QTest::newRow("unknown mode uses bit 0") << 0 << 1 << QList<int>{0, 15, 40} << QList<int>{};
    QTest::newRow("unknown mode, bit 0 clear") << 0 << 2 << QList<int>{64} << QList<int>{0, 2, 40};
}

void TestEventSetDlg::eventJudge()
{
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(QList<int>, reported);
    QFETCH(QList<int>, notReported);

    {
        // sEvent_Judge takes no mode argument; it depends on the live record, not on Comset_tmp.
        // The block ends the lock before the calls.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
    }
    for (int code : reported)
        QVERIFY2(sEvent_Judge(mask, code) == 1, qPrintable(QString::number(code)));
    for (int code : notReported)
        QVERIFY2(sEvent_Judge(mask, code) == 0, qPrintable(QString::number(code)));
}

void TestEventSetDlg::openedFromBothPages()
{
    // The monitor mode chosen on the public page, not the one in force.
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
    }
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
    }
    {
        SMSSetDlg page(nullptr);
        // Changed after the page was built, so 22 rows prove that the dialog reads the working
        // mode at the moment it opens.
        Comset_tmp.DeviceComMode = ModeThreePhaseSerial;
        ParamTab = 3;
        int rows = 0;
        // The first function acts on the dialog that the second one opens. Row counts are carried
        // out by reference and compared afterwards, because a failing QCOMPARE inside a lambda
        // would leave only the lambda.
        withNextDialog(
            [&](QDialog* d) {
                rows = tableOf(*d)->rowCount();
                click(*d, "slectAllBtn");
                d->reject();
            },
            [&] { page.findChild<QPushButton*>(QStringLiteral("EventSel"))->click(); });
        QCOMPARE(rows, 22);
        // The dialog was rejected, yet the mask holds all 22 bits: the select button writes at
        // once, without waiting for OK.
        QCOMPARE(Sms_tmp.SMSlog_choose, 0x3FFFFF);
    }
    {
        EmailDialog page(nullptr);
        Comset_tmp.DeviceComMode = ModeSinglePhaseSerial;
        ParamTab = 2;
        int rows = 0;
        withNextDialog(
            [&](QDialog* d) {
                rows = tableOf(*d)->rowCount();
                click(*d, "slectAllBtn");
                click(*d, "EventOk");
            },
            [&] { page.findChild<QPushButton*>(QStringLiteral("EventSet"))->click(); });
        QCOMPARE(rows, 8);
        QCOMPARE(email_tmp.EventFlag, 0xFF);
        // Still the value from the first block, so the e-mail dialog left the SMS mask alone.
        QCOMPARE(Sms_tmp.SMSlog_choose, 0x3FFFFF);
    }
}

void TestEventSetDlg::noEventNoteFollowsTheChoices_data()
{
    QTest::addColumn<bool>("sms");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("shown");

    // Both lists start empty: alarms switched on then send no mains failure.
    QTest::newRow("e-mail on, nothing ticked") << false << 1 << true << 0 << true;
    QTest::newRow("e-mail on, Utility Status ticked") << false << 1 << true << 0x80 << false;
    QTest::newRow("e-mail off, nothing ticked") << false << 1 << false << 0 << false;
    // 0x100 is bit 8, while the single-phase rows end at bit 7, so no selectable event is on and
    // the note is due.
    QTest::newRow("e-mail on, only a bit past the single-phase rows") << false << 1 << true << 0x100 << true;
    QTest::newRow("e-mail on, three-phase, Low Battery ticked") << false << 2 << true << 0x10 << false;
    QTest::newRow("SMS on, nothing ticked") << true << 1 << true << 0 << true;
    QTest::newRow("SMS on, three-phase, every row ticked") << true << 2 << true << 0x3FFFFF << false;
    QTest::newRow("SMS off, nothing ticked") << true << 1 << false << 0 << false;
    QTest::newRow("SMS on, USB string mode, Battery Low ticked") << true << 5 << true << 0x40 << false;
}

void TestEventSetDlg::noEventNoteFollowsTheChoices()
{
    QFETCH(bool, sms);
    QFETCH(int, mode);
    QFETCH(bool, on);
    QFETCH(int, mask);
    QFETCH(bool, shown);

    Comset_tmp.DeviceComMode = mode;
    std::unique_ptr<QDialog> page = alarmPage(sms, on, mask);
    page->show();
    QCOMPARE(noteShown(*page), shown);
}

void TestEventSetDlg::noEventNoteFollowsTheUser_data()
{
    QTest::addColumn<bool>("sms");

    QTest::newRow("e-mail page") << false;
    QTest::newRow("SMS page") << true;
}

void TestEventSetDlg::noEventNoteFollowsTheUser()
{
    QFETCH(bool, sms);

    Comset_tmp.DeviceComMode = ModeThreePhaseSerial;
    // "Test in Progress", a three-phase row the single-phase family has too.
    std::unique_ptr<QDialog> page = alarmPage(sms, true, 1 << 20);
    page->show();
    QVERIFY(!noteShown(*page));
    const char* events = sms ? "EventSel" : "EventSet";
    auto* alarms = page->findChild<QCheckBox*>(QLatin1String(sms ? "SMSEnabled" : "EnabledBox"));

    withNextDialog([](QDialog* d) { click(*d, "cancelAllBtn"), click(*d, "EventOk"); }, [&] { click(*page, events); });
    QVERIFY(noteShown(*page));
    // Toggles alarms off: the mask is still empty, but the note applies only while alarms are on.
    // The second click brings it back.
    alarms->click();
    QVERIFY(!noteShown(*page));
    alarms->click();
    QVERIFY(noteShown(*page));
    withNextDialog([](QDialog* d) { click(*d, "slectAllBtn"), click(*d, "EventOk"); }, [&] { click(*page, events); });
    QVERIFY(!noteShown(*page));

    // The monitor mode changed on another page while this one was hidden:
    // bit 20 is no single-phase row.
    page->hide();
    // Writing the working mask directly bypasses the dialog and its buttons, so only the show()
    // below can bring the note up to date.
    int& mask = sms ? Sms_tmp.SMSlog_choose : email_tmp.EventFlag;
    mask = 1 << 20;
    Comset_tmp.DeviceComMode = ModeSinglePhaseSerial;
    page->show();
    QVERIFY(noteShown(*page));
}

// Supplies a main() with a QApplication, which widgets need. The .moc include that follows is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestEventSetDlg)
#include "test_eventsetdlg.moc"
