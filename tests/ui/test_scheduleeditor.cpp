// The schedule editor and its two pickers, offscreen, on a pinned Wednesday
// 2026-12-16 10:00, with the schedule stored in a temporary application
// directory.

#include "schedulefixtures.h"
#include "schedulerun.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/startup.h"
#include "power/scheduleedit.h"
#include "power/schedulemodel.h"
#include "power/schedulestate.h"
#include "power/schedulestep.h"
#include "power/widgets/nextsheduledialog.h"
#include "power/widgets/tastscheldialog.h"
#include "power/widgets/timedialog.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QReadLocker>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QWriteLocker>

#include <functional>

namespace {

// The tests count from this moment. Table rows number the weekdays from Sunday as 0, so today is
// row 3.
const QString Wednesday10 = QStringLiteral("2026-12-16 10:00");

// Handles the modal dialogs the editor opens, one step per dialog, in order.
class ModalScript
{
public:
    using Step = std::function<void(QDialog*)>;
    // Must be created before the dialog opens: exec() blocks the caller, and the timer keeps
    // firing inside the dialog's own event loop. The lambda has to write this->steps, since the
    // plain name is the constructor's parameter, which has been moved from.
    explicit ModalScript(QList<Step> steps) : steps(std::move(steps))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A dialog may be active before it is shown, so the step waits for a later tick. With
            // no steps left, further dialogs are not touched.
            if (!dialog || !dialog->isVisible() || this->steps.isEmpty())
                return;
            // The step leaves the list before it runs. If it opens another dialog, the next tick
            // then takes the following step and not the same one again.
            this->steps.takeFirst()(dialog);
        });
        timer.start();
    }
    // True once the last step has been taken. A false result after the dialogs have closed means
    // that fewer of them opened than the script expected.
    bool done() const { return steps.isEmpty(); }

private:
    QList<Step> steps;
    QTimer timer;
};

// Builds a step that enters a time in the picker and confirms it. The class name is compared
// first, so a different dialog is reported as such.
ModalScript::Step pickTime(const QString& hhmm)
{
    return [hhmm](QDialog* d) {
        QCOMPARE(QString::fromLatin1(d->metaObject()->className()), QStringLiteral("TimeDialog"));
        d->findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(QTime::fromString(hhmm, QStringLiteral("hh:mm")));
        d->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    };
}

// Builds a step that clicks the button with the given object name, whatever the dialog is.
ModalScript::Step pressIn(const QString& button)
{
    return [button](QDialog* d) { d->findChild<QPushButton*>(button)->click(); };
}

QTableWidget* tableOf(NextSheduleDialog& editor)
{
    return editor.findChild<QTableWidget*>(QStringLiteral("timeShedTableWidget"));
}

// Emits the table's signal itself, so the editor need not be shown and no cell position is needed.
// The emit returns only after the editor's slot and the picker it opened have finished, which is
// why the script can be checked right after it. The steps must end with one that closes the
// picker, or the call does not return.
void clickCell(NextSheduleDialog& editor, int row, int column, const QList<ModalScript::Step>& steps)
{
    ModalScript script(steps);
    QTableWidget* table = tableOf(editor);
    emit table->itemClicked(table->item(row, column));
    QVERIFY(script.done());
}

QString field(NextSheduleDialog& editor, const char* name)
{
    return editor.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// Reads the list from top to bottom, so comparisons with it check the order of the lines as well
// as their texts.
QStringList lines(NextSheduleDialog& editor)
{
    const auto* list = editor.findChild<QListWidget*>(QStringLiteral("SpecialShedlistWidget"));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Both lists are filled before ScanLink goes over the schedule, so it works on the complete set of
// entries.
Schedule scheduleOf(const QList<_SCHEDULE>& special, const QList<_SCHEDULE>& weekly = {})
{
    Schedule s;
    s.specialSchedules = special;
    s.weeklySchedules = weekly;
    ScanLink(true, s);
    return s;
}

// A missing file and a directory of that name both give an empty array, because neither can be
// opened for reading.
QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the queued commands and empties the queue under one write lock, so that no command can
// slip in between the copy and the clear. A second call therefore reports just what was queued
// since the first.
QList<QPair<int, int>> takeCommands()
{
    QWriteLocker locker(&DevControlLock);
    QList<QPair<int, int>> out;
    for (const _DEVCONTROL& c : DevControl)
        out.append({c.cmd, c.param});
    DevControl.clear();
    return out;
}

} // namespace

class TestScheduleEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheStoredSchedule();
    void pickedCellsRunNext_data();
    void pickedCellsRunNext();
    void clearByCell();
    void timePicker();
    void firstDueTimes_data();
    void firstDueTimes();
    void entryDialogTaskMinutes();
    void entryDialogCancelAppendsNothing();
    void listLines_data();
    void listLines();
    void deletePastAnEntryDrawingNoLine();
    void okStoresBothFilesAndReloads();
    void closingWithoutOkKeepsTheCommittedSchedule();
    void commitLeavesTheLoggingConnectionAlone();
    void failedStoreChangesNothing_data();
    void failedStoreChangesNothing();
    void refusalIsInTheLanguage_data();
    void refusalIsInTheLanguage();
    void okDoesNotRearmWhatTheStepRan_data();
    void okDoesNotRearmWhatTheStepRan();
    void storedTextsAreEnglishInEveryLanguage_data();
    void storedTextsAreEnglishInEveryLanguage();

private:
    // Replaced in init() and dropped in cleanup(), so each test and each data row has a directory
    // of its own and finds no stored schedule from another.
    std::unique_ptr<TestAppDir> app;
};

void TestScheduleEditor::init()
{
    // Qt only warns when a slot named for automatic connection finds no matching widget. Here that
    // warning fails the test, as the button behind it would do nothing.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    AppClock::pin(moment(Wednesday10));
    resetScheduleStep();
    // The editor and the entry dialog both work on this global, and many tests count its entries,
    // so it has to start empty.
    Sched_tmp = Schedule();
}

// Qt Test also runs this after a failed test, so the shared state is put back even when a check
// returned early. The answerer goes because the tests' lambdas hold references to their local
// variables, which no longer exist by now.
void TestScheduleEditor::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    AppClock::release();
    app.reset();
}

void TestScheduleEditor::opensOnTheStoredSchedule()
{
    NextSheduleDialog empty(nullptr);
    QCOMPARE(tableOf(empty)->rowCount(), 7);
    QCOMPARE(tableOf(empty)->columnCount(), 2);
    // An empty cell still has an item, with an empty text. clickCell() depends on that when it
    // passes the item of an unset cell.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c)
            QCOMPARE(tableOf(empty)->item(r, c)->text(), QString());
    QVERIFY(!empty.findChild<QPushButton*>(QStringLiteral("SpecialShedDelete"))->isEnabled());

    // Times in the past are shown as stored: opening does not recompute.
    Schedule s = scheduleOf({specialEntry(1, 1, at("2026-12-15 22:00"))}, {weeklyEntry(0, at("2026-12-14 07:30"))});
    putInForce(s);
    NextSheduleDialog editor(nullptr);
    QCOMPARE(field(editor, "nShutdownEdit"), at("2026-12-15 22:00"));
    QCOMPARE(field(editor, "nStartupEdit"), at("2026-12-14 07:30"));
    // 14 December 2026 is a Monday, so the weekly entry is drawn in row 1, and column 1 is the one
    // for start-ups.
    QCOMPARE(tableOf(editor)->item(1, 1)->text(), QStringLiteral("07:30"));
    QVERIFY(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedDelete"))->isEnabled());
    QCOMPARE(lines(editor), QStringList{at("2026-12-15 22:00") + "<<Shutdown UPS >>Every day"});
}

void TestScheduleEditor::pickedCellsRunNext_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("next");

    // A picked time must lie after the present one to count for today: 10:30 runs today, while
    // exactly 10:00 moves on to the 23rd. For other weekdays the distance is the row minus 3, plus
    // 7 when negative: Monday is 1 - 3 + 7 = 5 days away, which gives the 21st.
    QTest::newRow("Wednesday 10:30, today") << 3 << 0 << "10:30" << at("2026-12-16 10:30");
    QTest::newRow("Wednesday 10:00, next week") << 3 << 0 << "10:00" << at("2026-12-23 10:00");
    QTest::newRow("Wednesday 09:59, next week") << 3 << 0 << "09:59" << at("2026-12-23 09:59");
    QTest::newRow("Monday start-up, in 5 days") << 1 << 1 << "06:00" << at("2026-12-21 06:00");
    QTest::newRow("Sunday shutdown, in 4 days") << 0 << 0 << "23:45" << at("2026-12-20 23:45");
    QTest::newRow("Tuesday, in 6 days") << 2 << 0 << "12:00" << at("2026-12-22 12:00");
}

void TestScheduleEditor::pickedCellsRunNext()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, picked);
    QFETCH(QString, next);

    NextSheduleDialog editor(nullptr);
    clickCell(editor, row, column, {pickTime(picked)});
    QCOMPARE(tableOf(editor)->item(row, column)->text(), picked);
    QCOMPARE(Sched_tmp.weeklySchedules.size(), 1);
    const _SCHEDULE& e = Sched_tmp.weeklySchedules.first();
    QCOMPARE(e.weekday, row);
    // A weekly entry keeps only the time of day here, and its weekday separately. An entry from
    // the entry dialog stores the full date and has the weekday -1.
    QCOMPARE(e.nowtime, picked);
    QCOMPARE(e.Frequency, 2);
    // The column decides the task: column 0 stores 1 for a shutdown, column 1 stores 0 for a
    // start-up. The same codes are used by the entry dialog's buttons.
    QCOMPARE(e.SchelTast, column == 0 ? 1 : 0);
    QCOMPARE(column == 0 ? e.nextShutdownTime : e.nextStartupTime, next);
    QCOMPARE(field(editor, column == 0 ? "nShutdownEdit" : "nStartupEdit"), next);
    // Nothing is in force before OK.
    QVERIFY(scheduleInForce().weeklySchedules.isEmpty());
}

void TestScheduleEditor::clearByCell()
{
    NextSheduleDialog editor(nullptr);
    clickCell(editor, 0, 0, {pickTime("22:00")});
    clickCell(editor, 0, 1, {pickTime("07:00")});
    clickCell(editor, 4, 0, {pickTime("21:00")});
    QCOMPARE(Sched_tmp.weeklySchedules.size(), 3);

    // Clear on an empty cell only closes the picker; Cancel changes nothing.
    clickCell(editor, 2, 1, {pressIn("clearButton")});
    clickCell(editor, 0, 0, {pressIn("cancelButton")});
    QCOMPARE(Sched_tmp.weeklySchedules.size(), 3);

    // Clearing the Sunday start-up removes its entry, the second of the list.
    clickCell(editor, 0, 1, {pressIn("clearButton")});
    QCOMPARE(tableOf(editor)->item(0, 1)->text(), QString());
    QCOMPARE(Sched_tmp.weeklySchedules.size(), 2);
    QCOMPARE(Sched_tmp.weeklySchedules.at(0).nowtime, QStringLiteral("22:00"));
    QCOMPARE(Sched_tmp.weeklySchedules.at(1).nowtime, QStringLiteral("21:00"));
    // The only start-up is gone, so its field is empty. Of the two shutdowns left, Thursday the
    // 17th comes before Sunday the 20th, and the field shows the earlier one.
    QCOMPARE(field(editor, "nStartupEdit"), QString());
    QCOMPARE(field(editor, "nShutdownEdit"), at("2026-12-17 21:00"));
}

void TestScheduleEditor::timePicker()
{
    {
        TimeDialog picker(nullptr);
        QCOMPARE(picker.windowTitle(), QStringLiteral("Time Setting"));
        // The picker opens at the time of the pinned clock, not at midnight or the computer's own
        // time.
        QCOMPARE(picker.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->time(), QTime(10, 0));
        // Clear and Cancel both end as rejected with a null time, so this signal is what tells the
        // editor to remove an entry.
        QSignalSpy cleared(&picker, &TimeDialog::clearItem);
        ModalScript script({pressIn("clearButton")});
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
        QCOMPARE(cleared.count(), 1);
        QVERIFY(picker.pickedTime().isNull());
    }
    {
        TimeDialog picker(nullptr);
        ModalScript script({pressIn("cancelButton")});
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
        QVERIFY(picker.pickedTime().isNull());
    }
    // The pickers and scripts before this one sit in blocks of their own, so their timers are gone
    // and cannot act on this dialog.
    TimeDialog picker(nullptr);
    ModalScript script({pickTime("18:25")});
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    QCOMPARE(picker.pickedTime(), QTime(18, 25));
}

void TestScheduleEditor::firstDueTimes_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("due"); // in the field of the task

    // Frequencies are 0 once, 1 daily, 2 weekly and 3 monthly. An entry due exactly now has missed
    // its first run: a single one gets no next time, and a repeating one moves on by one period,
    // so daily gives the 17th and weekly the 23rd.
    QTest::newRow("once, now: none") << Wednesday10 << Wednesday10 << 0 << 0 << QString();
    QTest::newRow("once, later today") << Wednesday10 << "2026-12-16 10:01" << 0 << 1 << at("2026-12-16 10:01");
    QTest::newRow("daily, now: tomorrow") << Wednesday10 << Wednesday10 << 1 << 0 << at("2026-12-17 10:00");
    QTest::newRow("weekly, now: in a week") << Wednesday10 << Wednesday10 << 2 << 2 << at("2026-12-23 10:00");
    // A month later there is no 31st, so the day is cut to the last one of February: the 28th in
    // 2027, and the 29th in the leap year 2028 below.
    QTest::newRow("monthly on 31 January: end of February") << "2027-01-31 08:00"
                                                            << "2027-01-31 08:00" << 3 << 1 << at("2027-02-28 08:00");
    QTest::newRow("monthly, leap year") << "2028-01-31 08:00"
                                        << "2028-01-31 08:00" << 3 << 3 << at("2028-02-29 08:00");
    QTest::newRow("minutes test next year") << Wednesday10 << "2027-03-01 06:15" << 0 << 4 << at("2027-03-01 06:15");
}

void TestScheduleEditor::firstDueTimes()
{
    QFETCH(QString, now);
    QFETCH(QString, entered);
    QFETCH(int, frequency);
    QFETCH(int, task);
    QFETCH(QString, due);

    // The clock and the entered time both carry 20 seconds, so in the rows that enter the present
    // moment the two are equal to the second.
    AppClock::pin(moment(now, 20));
    TastSchelDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tast management"));
    dialog.findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit"))->setDateTime(moment(entered, 20));
    // The object names of the radio buttons end in the stored code, so the number in the row picks
    // the button directly.
    dialog.findChild<QRadioButton*>(QStringLiteral("Freq_%1").arg(frequency))->click();
    dialog.findChild<QRadioButton*>(QStringLiteral("Tast_%1").arg(task))->click();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TaskOK")), Qt::LeftButton);
    // The dialog was never run with exec(); the result is set by the accepting click itself.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    QCOMPARE(Sched_tmp.specialSchedules.size(), 1);
    _SCHEDULE e = Sched_tmp.specialSchedules.first();
    QCOMPARE(e.nowtime, at(entered));
    QCOMPARE(e.weekday, -1);
    QCOMPARE(e.Frequency, frequency);
    QCOMPARE(e.SchelTast, task);
    // Tasks 2, 3 and 4 are all self-tests of different kinds and share one next-time field.
    const ScheduleAction action = task == 0   ? ScheduleAction::Startup
                                  : task == 1 ? ScheduleAction::Shutdown
                                              : ScheduleAction::Selftest;
    QCOMPARE(scheduleField(e, action), due);
    // Exactly one next time at most.
    scheduleField(e, action).clear();
    QCOMPARE(e.nextShutdownTime + e.nextStartupTime + e.nextSelftestTime, QString());
}

void TestScheduleEditor::entryDialogTaskMinutes()
{
    TastSchelDialog dialog(nullptr);
    auto* minutes = dialog.findChild<QSpinBox*>(QStringLiteral("Tast_4_Time"));
    QVERIFY(!minutes->isEnabled());
    dialog.findChild<QRadioButton*>(QStringLiteral("Tast_4"))->click();
    QVERIFY(minutes->isEnabled());
    minutes->setValue(15);
    // Leaves 15 in the disabled box on purpose: the stored entry must have 0 minutes, as the
    // number counts only for task 4.
    dialog.findChild<QRadioButton*>(QStringLiteral("Tast_3"))->click();
    QVERIFY(!minutes->isEnabled());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TaskOK")), Qt::LeftButton);

    // A second dialog adds to the same list, so the entries keep the order in which they were
    // confirmed.
    TastSchelDialog second(nullptr);
    second.findChild<QRadioButton*>(QStringLiteral("Tast_4"))->click();
    second.findChild<QSpinBox*>(QStringLiteral("Tast_4_Time"))->setValue(15);
    QTest::mouseClick(second.findChild<QPushButton*>(QStringLiteral("TaskOK")), Qt::LeftButton);

    QCOMPARE(Sched_tmp.specialSchedules.size(), 2);
    QCOMPARE(Sched_tmp.specialSchedules.at(0).testTime, 0); // the 10-second test
    QCOMPARE(Sched_tmp.specialSchedules.at(1).SchelTast, 4);
    QCOMPARE(Sched_tmp.specialSchedules.at(1).testTime, 15);
}

void TestScheduleEditor::entryDialogCancelAppendsNothing()
{
    NextSheduleDialog editor(nullptr);
    // The script is created before the click, because the click returns only once the entry dialog
    // has closed.
    ModalScript script({pressIn("TastClose")});
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedAdd")), Qt::LeftButton);
    QVERIFY(script.done());
    QVERIFY(Sched_tmp.specialSchedules.isEmpty());
    QVERIFY(lines(editor).isEmpty());

    // Added through the editor: listed and in the next times at once.
    AppClock::pin(moment(Wednesday10, 30));
    ModalScript add({[](QDialog* d) {
        d->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit"))->setDateTime(moment("2026-12-18 21:00"));
        d->findChild<QRadioButton*>(QStringLiteral("Tast_1"))->click();
        d->findChild<QRadioButton*>(QStringLiteral("Freq_2"))->click();
        d->findChild<QPushButton*>(QStringLiteral("TaskOK"))->click();
    }});
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedAdd")), Qt::LeftButton);
    QVERIFY(add.done());
    QCOMPARE(lines(editor), QStringList{at("2026-12-18 21:00") + "<<Shutdown UPS >>Every week"});
    // The entry is weekly, but its first date still lies ahead, so it is due on that date and not
    // a week after it.
    QCOMPARE(field(editor, "nShutdownEdit"), at("2026-12-18 21:00"));
    QVERIFY(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedDelete"))->isEnabled());
}

void TestScheduleEditor::listLines_data()
{
    QTest::addColumn<_SCHEDULE>("entry");
    QTest::addColumn<QStringList>("expected");
    const QString t = at("2026-03-01 08:00");
    // Makes an entry whose run is over: the entered time stays, and all three next times are
    // empty. Such entries take their line from a different set of texts.
    auto passed = [&](int task, int minutes = 0) {
        _SCHEDULE e = specialEntry(task, 0, t, minutes);
        e.nextShutdownTime.clear();
        e.nextStartupTime.clear();
        e.nextSelftestTime.clear();
        return e;
    };
    QTest::newRow("weekly shutdown") << specialEntry(1, 2, t) << QStringList{t + "<<Shutdown UPS >>Every week"};
    QTest::newRow("daily start-up") << specialEntry(0, 1, t) << QStringList{t + "<<Start up UPS >>Every day"};
    QTest::newRow("monthly low test") << specialEntry(2, 3, t) << QStringList{t + "<<Low test >>Every month"};
    QTest::newRow("ten seconds, once") << specialEntry(3, 0, t) << QStringList{t + "<<UPS selftest 10s>>Once"};
    // The expected texts are compared character by character, including the space before the
    // frequency, which is present in some lines and absent in others.
    QTest::newRow("five minutes") << specialEntry(4, 1, t, 5)
                                  << QStringList{t + "<<UPS selftest 5minute(s)>> Every day"};
    // An entry may draw no line at all, either for 0 minutes or for an unknown frequency. List
    // rows and entry indexes then no longer match, which the deletion test below depends on.
    QTest::newRow("minutes 0: no line") << specialEntry(4, 1, t, 0) << QStringList{};
    QTest::newRow("unknown frequency: no line") << specialEntry(1, 7, t) << QStringList{};
    QTest::newRow("passed shutdown") << passed(1) << QStringList{t + "<<Shut down UPS >>Once"};
    QTest::newRow("passed ten seconds") << passed(3) << QStringList{t + "<<UPS selftest 10s>> Once"};
    QTest::newRow("passed minutes 0: no line") << passed(4, 0) << QStringList{};
}

void TestScheduleEditor::listLines()
{
    QFETCH(_SCHEDULE, entry);
    QFETCH(QStringList, expected);
    QStringList got;
    // Calls the function that makes the lines directly, so this test needs no editor or dialog.
    for (const SpecialLine& l : specialLines({entry}))
        got.append(l.text);
    QCOMPARE(got, expected);
}

void TestScheduleEditor::deletePastAnEntryDrawingNoLine()
{
    // The first entry draws no line, so the second's line is row 0 and the
    // third's row 1.
    putInForce(scheduleOf({specialEntry(4, 1, at("2026-12-17 09:00"), 0), specialEntry(1, 1, at("2026-12-17 22:00")),
                           specialEntry(0, 1, at("2026-12-18 07:00"))}));
    NextSheduleDialog editor(nullptr);
    auto* list = editor.findChild<QListWidget*>(QStringLiteral("SpecialShedlistWidget"));
    QCOMPARE(lines(editor), (QStringList{at("2026-12-17 22:00") + "<<Shutdown UPS >>Every day",
                                         at("2026-12-18 07:00") + "<<Start up UPS >>Every day"}));
    // Row 1 is the start-up, which is entry 2. Using the row as the index would remove entry 1,
    // the shutdown, so the checks below look for that one at index 1.
    list->setCurrentRow(1);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedDelete")), Qt::LeftButton);
    QCOMPARE(Sched_tmp.specialSchedules.size(), 2);
    QCOMPARE(Sched_tmp.specialSchedules.at(1).nextShutdownTime, at("2026-12-17 22:00"));
    QCOMPARE(lines(editor), QStringList{at("2026-12-17 22:00") + "<<Shutdown UPS >>Every day"});
    QCOMPARE(field(editor, "nStartupEdit"), QString());

    // No line selected: nothing removed, the list still redrawn.
    list->setCurrentRow(-1);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedDelete")), Qt::LeftButton);
    QCOMPARE(Sched_tmp.specialSchedules.size(), 2);
}

void TestScheduleEditor::okStoresBothFilesAndReloads()
{
    putInForce(scheduleOf({specialEntry(2, 1, at("2026-12-16 12:00"))}));
    auto* editor = new NextSheduleDialog(nullptr);
    editor->show();
    // Row 5 is Friday the 18th and row 6 is Saturday the 19th. Together with the self-test already
    // in force, each of the three next times gets a value of its own.
    clickCell(*editor, 5, 0, {pickTime("20:00")});
    clickCell(*editor, 6, 1, {pickTime("08:30")});
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    delete editor;

    const Schedule committed = scheduleInForce();
    QCOMPARE(committed.NextSD_Time, at("2026-12-18 20:00"));
    QCOMPARE(committed.NextSU_Time, at("2026-12-19 08:30"));
    QCOMPARE(committed.NextST_Time, at("2026-12-16 12:00"));
    QCOMPARE(committed.NextTType, 1);
    // Reads the file through a separate settings object, so the values come from what OK stored
    // and not from the editor.
    QSettings ini(app->file(QStringLiteral("db/param.ini")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("NextSD_Time")).toString(), at("2026-12-18 20:00"));
    QCOMPARE(ini.value(QStringLiteral("listorlist1StartupFlag")).toInt(), 1);

    // Empties the schedule in memory before loading. Otherwise the comparison would pass on the
    // values that OK had left there, even if nothing could be read back.
    putInForce(Schedule());
    sche_init();
    QVERIFY(sameSchedule(scheduleInForce(), committed));
}

// The editor's commit opened its own "schedule_data", the connection the
// logging thread stores the schedule through, and so closed that one.
void TestScheduleEditor::commitLeavesTheLoggingConnectionAlone()
{
    // Qt only warns when a connection name is added twice, and then replaces the older connection.
    // The warning makes the test fail.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("duplicate connection name")));
    // SQLite creates a missing database file but not the directory it belongs in.
    QVERIFY(QDir().mkpath(app->file(QStringLiteral("db"))));
    {
        QSqlDatabase logging = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schedule_data"));
        logging.setDatabaseName(app->file(QStringLiteral("db/schedule.db")));
        QVERIFY(logging.open());
    }
    QVERIFY(commitSchedule(scheduleOf({specialEntry(1, 0, at("2026-12-16 22:00"))})));
    // The false matters: by default database() opens a closed connection, which would hide the
    // very thing that is checked here.
    QVERIFY(QSqlDatabase::database(QStringLiteral("schedule_data"), false).isOpen());
    // The connection used for the commit must not stay registered after it, or the next commit
    // would meet its own name again.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("schedule_next")));
    QSqlDatabase::database(QStringLiteral("schedule_data"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("schedule_data"));
}

void TestScheduleEditor::closingWithoutOkKeepsTheCommittedSchedule()
{
    const Schedule committed = scheduleOf({specialEntry(1, 0, at("2026-12-16 22:00"))});
    QVERIFY(commitSchedule(committed));
    // The bytes are taken after the commit and compared as a whole later, so even a rewrite that
    // keeps the same schedule but changes the file is noticed.
    const QByteArray ini = contentOf(app->file(QStringLiteral("db/param.ini")));
    const QByteArray db = contentOf(app->file(QStringLiteral("db/schedule.db")));
    {
        NextSheduleDialog editor(nullptr);
        editor.show();
        clickCell(editor, 3, 0, {pickTime("11:00")});
        editor.reject();
    }
    QVERIFY(sameSchedule(scheduleInForce(), committed));
    QCOMPARE(contentOf(app->file(QStringLiteral("db/param.ini"))), ini);
    QCOMPARE(contentOf(app->file(QStringLiteral("db/schedule.db"))), db);
    // Sched_tmp has just held the discarded Wednesday entry. A new editor has to start from the
    // schedule in force, so the cell is empty again.
    NextSheduleDialog again(nullptr);
    QCOMPARE(tableOf(again)->item(3, 0)->text(), QString());
    QCOMPARE(field(again, "nShutdownEdit"), at("2026-12-16 22:00"));
}

void TestScheduleEditor::failedStoreChangesNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("a directory at db/schedule.db") << "table";
    QTest::newRow("a directory at db/param.ini") << "keys";
    QTest::newRow("a restore waits for the next start") << "restart";
}

void TestScheduleEditor::failedStoreChangesNothing()
{
    QFETCH(QString, failure);
    const Schedule committed = scheduleOf({specialEntry(1, 0, at("2026-12-16 22:00"))});
    QVERIFY(commitSchedule(committed));
    const QString dbFile = app->file(QStringLiteral("db/schedule.db"));
    const QString iniFile = app->file(QStringLiteral("db/param.ini"));
    if (failure == QLatin1String("restart")) {
        setSettingsRestartPending();
    } else {
        // A directory takes the place of the file, so the file cannot be opened for writing.
        // Unlike removed permissions, this also holds for a user with full rights.
        const QString blocked = failure == QLatin1String("table") ? dbFile : iniFile;
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkpath(blocked));
    }
    // Read after the blocking, so the blocked path gives an empty array both times and the other
    // file carries the check. In the "keys" row, that shows whether a table was changed although
    // the settings could not be written.
    const QByteArray ini = contentOf(app->file(QStringLiteral("db/param.ini")));
    const QByteArray db = contentOf(dbFile);

    NextSheduleDialog editor(nullptr);
    editor.show();
    clickCell(editor, 4, 0, {pickTime("19:00")});
    QStringList warnings;
    QList<QMessageBox::Icon> icons;
    // Answers the box in place of a user, so the test does not hang on it, and records the text
    // and icon for the checks below.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        warnings.append(box.text());
        icons.append(box.icon());
        return int(QMessageBox::Ok);
    });
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(icons.first(), QMessageBox::Warning);
    QVERIFY(warnings.first().contains(QStringLiteral("could not be stored")));
    // A refused OK must leave the editor open, as closing it would lose what the user entered.
    QVERIFY(editor.isVisible());
    QVERIFY(sameSchedule(scheduleInForce(), committed));
    QCOMPARE(contentOf(app->file(QStringLiteral("db/param.ini"))), ini);
    QCOMPARE(contentOf(dbFile), db);
    // The edit is still there to try again.
    QCOMPARE(Sched_tmp.weeklySchedules.size(), 1);
}

void TestScheduleEditor::refusalIsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    // After a restore, a Japanese box ended in English: the schedule's
    // writer gave its reason untranslated.
    QTest::newRow("en") << "en"
                        << "The schedule could not be stored, so nothing of it was changed: restored or imported "
                           "settings wait for the next start";
    QTest::newRow("zh") << "zh"
                        << QString::fromUtf8(
                               "无法保存计划，因此计划未作任何更改：已恢复或导入的设置将在下次启动时生效");
    QTest::newRow("tw") << "tw"
                        << QString::fromUtf8(
                               "無法儲存計畫，因此計畫未作任何變更：已還原或匯入的設定將在下次啟動時生效");
    QTest::newRow("ja") << "ja"
                        << QString::fromUtf8("スケジュールを保存できなかったため、何も変更されていません："
                                             "復元またはインポートした設定は次回の起動時に有効になります");
}

// The box of an OK refused while a restore waits for the next start, its
// reason included, in the language the program runs in.
void TestScheduleEditor::refusalIsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    installLanguage(language);
    // Runs on each way out, including a failed comparison that returns early. The other tests
    // compare English texts and would fail if the language stayed switched.
    const auto english = qScopeGuard([] { installLanguage(QStringLiteral("en")); });
    setSettingsRestartPending();

    NextSheduleDialog editor(nullptr);
    editor.show();
    clickCell(editor, 4, 0, {pickTime("19:00")});
    QStringList boxes;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        boxes.append(box.text());
        return int(QMessageBox::Ok);
    });
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    // Comparing with a list of one entry also proves that just one box appeared, so the reason is
    // not given in a second one.
    QCOMPARE(boxes, QStringList{text});
}

void TestScheduleEditor::okDoesNotRearmWhatTheStepRan_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("after"); // next shutdown in force after OK
    // After its run the daily entry moves on by a day, while the single one has no next time left.
    // In neither case may the time that has just run come back.
    QTest::newRow("daily shutdown") << 1 << at("2026-12-17 10:00");
    QTest::newRow("once-only shutdown") << 0 << QString();
}

void TestScheduleEditor::okDoesNotRearmWhatTheStepRan()
{
    QFETCH(int, frequency);
    QFETCH(QString, after);
    setLeadTimes(1, 1);
    QVERIFY(commitSchedule(scheduleOf({specialEntry(1, frequency, at("2026-12-16 10:00"))})));
    // Ten seconds before the run, so the editor opens while the shutdown is still ahead and takes
    // 10:00 into its working copy.
    AppClock::pin(moment("2026-12-16 09:59", 50));

    NextSheduleDialog editor(nullptr);
    editor.show();
    // While the editor is open the step runs the shutdown at 10:00.
    AppClock::pin(moment(Wednesday10, 1));
    runScheduleStep();
    // Taking the command also empties the queue, so the last check of this test sees only what
    // came after it.
    QCOMPARE(takeCommands(), (QList<QPair<int, int>>{{6, 0}}));
    // An unrelated change gives OK something to store. The editor's copy of the shutdown still
    // says 10:00, although the step has already moved on.
    clickCell(editor, 5, 1, {pickTime("07:00")});

    AppClock::pin(moment(Wednesday10, 30));
    // Still within the minute of the run: storing the old 10:00 now would make the shutdown due
    // again at once.
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    const Schedule committed = scheduleInForce();
    QCOMPARE(committed.NextSD_Time, after);
    QCOMPARE(committed.NextSU_Time, at("2026-12-18 07:00"));
    // The entry itself stays in the list in both rows, even when it has no next time left.
    QCOMPARE(committed.specialSchedules.size(), 1);

    // The rest of the minute: the shutdown is not queued a second time.
    for (int second = 31; second < 60; ++second) {
        AppClock::pin(moment(Wednesday10, second));
        runScheduleStep();
    }
    QCOMPARE(takeCommands(), (QList<QPair<int, int>>{}));
}

void TestScheduleEditor::storedTextsAreEnglishInEveryLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("Simplified Chinese") << "zh_CN";
    QTest::newRow("Japanese") << "ja_JP";
}

void TestScheduleEditor::storedTextsAreEnglishInEveryLanguage()
{
    QFETCH(QString, locale);
    const QByteArray oldLang = qgetenv("LANG");
    // Both the environment and Qt's default locale are switched, so that a text made through
    // either would come out in the other language.
    qputenv("LANG", (locale + QStringLiteral(".UTF-8")).toLatin1());
    // A locale built without arguments copies the present default, so this has to come before the
    // default is changed.
    const QLocale oldLocale;
    QLocale::setDefault(QLocale(locale));

    NextSheduleDialog editor(nullptr);
    clickCell(editor, 4, 0, {pickTime("19:00")});
    ModalScript add({[](QDialog* d) {
        auto* edit = d->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit"));
        edit->setDateTime(moment("2026-12-16 10:05"));
        // The edit shows the day in the user's language; that is no stored text.
        QVERIFY(!edit->text().endsWith(QStringLiteral("Wednesday")));
        d->findChild<QRadioButton*>(QStringLiteral("Tast_1"))->click();
        d->findChild<QPushButton*>(QStringLiteral("TaskOK"))->click();
    }});
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("SpecialShedAdd")), Qt::LeftButton);
    QVERIFY(add.done());

    // Put back before the comparisons, because a failing one returns at once and would leave the
    // locale to the tests after it.
    QLocale::setDefault(oldLocale);
    qputenv("LANG", oldLang);
    QCOMPARE(Sched_tmp.weeklySchedules.first().nextShutdownTime, QStringLiteral("2026-12-17 19:00 Thursday"));
    QCOMPARE(Sched_tmp.specialSchedules.first().nowtime, QStringLiteral("2026-12-16 10:05 Wednesday"));
    // The shutdown today at 10:05 comes before the one on Thursday, so it is the next one overall.
    // The day name is part of the stored text and must be English here too.
    QCOMPARE(Sched_tmp.NextSD_Time, QStringLiteral("2026-12-16 10:05 Wednesday"));
}

QTEST_MAIN(TestScheduleEditor)
#include "test_scheduleeditor.moc"
