/*
 * Checks the schedule model by tables of rows: how time texts are written, shown and read, which
 * entry comes next, how an entry moves on after it ran, and when two schedules are equal. No
 * clock, database or device takes part; a test builds its Schedule from the row and calls the
 * model directly. Many expected texts are made with at(), which itself calls scheduleTimeText(),
 * so the format is pinned by the rows that spell the text out. Lists are numbered 0 for special
 * and 1 for weekly, with -1 for none.
 */
#include "schedulefixtures.h"

#include "power/schedulemodel.h"

#include <QLocale>
#include <QTest>

using Entries = QList<_SCHEDULE>;

class TestScheduleModel : public QObject
{
    Q_OBJECT

private slots:
    // The default locale belongs to the whole process; without this a row's language would carry
    // over into the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void timeTextIsEnglishWhateverTheLocale_data();
    void timeTextIsEnglishWhateverTheLocale();
    void timeTextShownInTheInterfaceLanguage_data();
    void timeTextShownInTheInterfaceLanguage();
    void timeTextsRead_data();
    void timeTextsRead();
    void scanLinkChoosesTheNextTimes_data();
    void scanLinkChoosesTheNextTimes();
    void advanceMovesOneEntry_data();
    void advanceMovesOneEntry();
    void sameScheduleSeesEveryField();
};

void TestScheduleModel::timeTextIsEnglishWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_US";
    QTest::newRow("Simplified Chinese") << "zh_CN";
    QTest::newRow("Japanese") << "ja_JP";
    QTest::newRow("German") << "de_DE";
}

void TestScheduleModel::timeTextIsEnglishWhateverTheLocale()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(scheduleTimeText(QDate(2026, 12, 16), QTime(22, 0)), QStringLiteral("2026-12-16 22:00 Wednesday"));
    // The overload for a date with time drops the seconds: 07:05:42 becomes 07:05, without
    // rounding.
    QCOMPARE(scheduleTimeText(QDateTime(QDate(2027, 1, 3), QTime(7, 5, 42))),
             QStringLiteral("2027-01-03 07:05 Sunday"));
}

void TestScheduleModel::timeTextShownInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    // A line as a list shows it: text follows the day name, and only the name may change.
    const QString special = QStringLiteral("2026-12-17 18:24 Thursday<<UPS Startup>>Once");
    // Once read "...Thursday" in every language.
    QTest::newRow("Japanese list line") << "ja_JP" << special
                                        << QString::fromUtf8("2026-12-17 18:24 木曜日<<UPS Startup>>Once");
    QTest::newRow("Simplified Chinese list line")
        << "zh_CN" << special << QString::fromUtf8("2026-12-17 18:24 星期四<<UPS Startup>>Once");
    // Here the day name ends the text, with nothing after it to mark where it stops.
    QTest::newRow("Traditional Chinese next time")
        << "zh_TW" << "2026-12-17 18:24 Thursday" << QString::fromUtf8("2026-12-17 18:24 星期四");
    QTest::newRow("English") << "en_US" << special << special;
    // Only an English day name is translated; one that is already in another language stays as
    // stored.
    QTest::newRow("an older build's own day name")
        << "ja_JP" << QString::fromUtf8("2026-12-16 06:30 水曜日") << QString::fromUtf8("2026-12-16 06:30 水曜日");
    QTest::newRow("no day name") << "ja_JP" << "2026-12-16 00:00" << "2026-12-16 00:00";
    // A day name alone is not a time text, so it is not translated either.
    QTest::newRow("not a time") << "ja_JP" << "Thursday" << "Thursday";
    QTest::newRow("empty") << "ja_JP" << "" << "";
}

void TestScheduleModel::timeTextShownInTheInterfaceLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(scheduleTimeShown(stored), shown);
    QLocale::setDefault(QLocale::c());
}

void TestScheduleModel::timeTextsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    QTest::newRow("English day name") << "2026-12-16 22:00 Wednesday" << true << QDate(2026, 12, 16) << QTime(22, 0);
    // The day name is not interpreted: the date and the minute alone give the result.
    QTest::newRow("Chinese day name") << "2026-12-16 22:00 星期三" << true << QDate(2026, 12, 16) << QTime(22, 0);
    QTest::newRow("Japanese day name") << "2026-12-16 06:30 水曜日" << true << QDate(2026, 12, 16) << QTime(6, 30);
    // The sixteen characters up to the minute are enough.
    QTest::newRow("no day name") << "2026-12-16 00:00" << true << QDate(2026, 12, 16) << QTime(0, 0);
    QTest::newRow("empty") << "" << false << QDate() << QTime();
    QTest::newRow("not a time") << "tomorrow at ten" << false << QDate() << QTime();
    // Well formed, but February has no 30th: the date must exist in the calendar.
    QTest::newRow("no such day") << "2026-02-30 22:00 Monday" << false << QDate() << QTime();
    // Hour 24 is refused, not taken as midnight of the next day.
    QTest::newRow("hour 24") << "2026-12-16 24:00 Wednesday" << false << QDate() << QTime();
    // A blank has to part the date from the time.
    QTest::newRow("date and time run together") << "2026-12-1622:00 Wednesday" << false << QDate() << QTime();
    // After the minute comes either the end of the text or a blank, never a letter straight away.
    QTest::newRow("minute runs into the name") << "2026-12-16 22:00Wednesday" << false << QDate() << QTime();
}

void TestScheduleModel::timeTextsRead()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QDate d;
    QTime t;
    QCOMPARE(parseScheduleTime(text, &d, &t), reads);
    // For a text that does not read, only the false result and the invalid moment count; nothing
    // is expected of d and t.
    if (reads) {
        QCOMPARE(d, date);
        QCOMPARE(t, time);
        QCOMPARE(scheduleMoment(text), QDateTime(date, time));
    } else {
        QVERIFY(!scheduleMoment(text).isValid());
    }
}

void TestScheduleModel::scanLinkChoosesTheNextTimes_data()
{
    // The first two columns are the input lists. The others are what ScanLink has to fill in: a
    // time with the list it came from for shutdown and start-up, and a time with its command and
    // minutes for the self-test.
    QTest::addColumn<Entries>("special");
    QTest::addColumn<Entries>("weekly");
    QTest::addColumn<QString>("shutdown");
    QTest::addColumn<int>("shutdownList");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<int>("startupList");
    QTest::addColumn<QString>("selftest");
    QTest::addColumn<int>("testCommand");
    QTest::addColumn<int>("testMinutes");

    // With nothing to choose, the texts are empty, the lists and the command are -1 and the
    // minutes are 0.
    QTest::newRow("both lists empty") << Entries() << Entries() << "" << -1 << "" << -1 << "" << -1 << 0;

    // Seen on a Saturday afternoon: Saturday night comes before Sunday's
    // cells although Sunday is the first row of the table.
    const Entries week = {weeklyEntry(1, at("2026-12-20 08:00")), weeklyEntry(0, at("2026-12-20 07:00")),
                          weeklyEntry(1, at("2026-12-21 22:00")), weeklyEntry(0, at("2026-12-21 06:30")),
                          weeklyEntry(1, at("2026-12-25 22:00")), weeklyEntry(1, at("2026-12-19 23:00")),
                          weeklyEntry(0, at("2026-12-26 06:30"))};
    // The order of the cells has no say: the Saturday shutdown stands sixth in the list and is
    // still chosen, as its date is the earliest.
    QTest::newRow("weekly only, across the week's end")
        << Entries() << week << at("2026-12-19 23:00") << 1 << at("2026-12-20 07:00") << 1 << "" << -1 << 0;

    // A weekly cell has to be strictly earlier to win; at the same minute the special entry is
    // taken.
    QTest::newRow("start-up tie goes to the special list")
        << Entries{specialEntry(0, 0, at("2026-12-17 06:30"))} << Entries{weeklyEntry(0, at("2026-12-17 06:30"))} << ""
        << -1 << at("2026-12-17 06:30") << 0 << "" << -1 << 0;
    // The other side of the tie: one minute earlier is enough for the weekly cell.
    QTest::newRow("weekly start-up a minute earlier")
        << Entries{specialEntry(0, 0, at("2026-12-17 06:30"))} << Entries{weeklyEntry(0, at("2026-12-17 06:29"))} << ""
        << -1 << at("2026-12-17 06:29") << 1 << "" << -1 << 0;
    QTest::newRow("weekly shutdown a minute later")
        << Entries{specialEntry(1, 1, at("2026-12-16 22:00"))} << Entries{weeklyEntry(1, at("2026-12-16 22:01"))}
        << at("2026-12-16 22:00") << 0 << "" << -1 << "" << -1 << 0;

    // Compared as whole texts "W" sorts before "水" and the weekly cell would win.
    QTest::newRow("tie under two day names goes to the special list")
        << Entries{specialEntry(1, 1, "2026-12-16 22:00 水曜日")} << Entries{weeklyEntry(1, at("2026-12-16 22:00"))}
        << "2026-12-16 22:00 水曜日" << 0 << "" << -1 << "" << -1 << 0;

    // 00:00 belongs to the day it opens, so 23:59 on the 16th comes before 00:00 on the 17th,
    // within the special list as well as between the two lists.
    QTest::newRow("midnight") << Entries{specialEntry(1, 0, at("2026-12-17 00:00")),
                                         specialEntry(1, 0, at("2026-12-16 23:59")),
                                         specialEntry(0, 1, at("2026-12-16 23:59"))}
                              << Entries{weeklyEntry(0, at("2026-12-17 00:00"))} << at("2026-12-16 23:59") << 0
                              << at("2026-12-16 23:59") << 0 << "" << -1 << 0;

    // Frequency plays no part in the choice. The daily entry wins here only because 17 December is
    // the earliest of the four dates.
    QTest::newRow("special entries of every frequency")
        << Entries{specialEntry(1, 3, at("2027-01-31 21:00")), specialEntry(1, 2, at("2026-12-23 21:00")),
                   specialEntry(1, 1, at("2026-12-17 21:00")), specialEntry(1, 0, at("2026-12-18 21:00"))}
        << Entries() << at("2026-12-17 21:00") << 0 << "" << -1 << "" << -1 << 0;

    // As plain text an empty string sorts before any date, so used-up entries have to be passed
    // over. The 9 minutes of the emptied self-test must not come through either.
    QTest::newRow("empty texts are never chosen")
        << Entries{specialEntry(0, 0, ""), specialEntry(1, 0, ""), specialEntry(4, 0, "", 9),
                   specialEntry(1, 1, at("2026-12-20 22:00"))}
        << Entries{weeklyEntry(1, ""), weeklyEntry(0, "")} << at("2026-12-20 22:00") << 0 << "" << -1 << "" << -1 << 0;

    // Task 4 becomes command 5 and brings its own minutes; the task 2 entry a day later leaves no
    // trace in the result.
    QTest::newRow("timed self-test") << Entries{specialEntry(4, 1, at("2026-12-18 10:00"), 5),
                                                specialEntry(2, 1, at("2026-12-19 10:00"))}
                                     << Entries() << "" << -1 << "" << -1 << at("2026-12-18 10:00") << 5 << 5;
    // Time, command and minutes come from one and the same entry: task 3 gives command 0 with 0
    // minutes, and the 7 of the second entry are not mixed in.
    QTest::newRow("two self-tests in one minute: the earlier in the list")
        << Entries{specialEntry(3, 0, at("2026-12-18 10:00")), specialEntry(4, 0, at("2026-12-18 10:00"), 7)}
        << Entries() << "" << -1 << "" << -1 << at("2026-12-18 10:00") << 0 << 0;
    // Day names do not break the tie. The first entry wins and its text is handed on unchanged,
    // with command 5 and 7 minutes.
    QTest::newRow("two self-tests in one minute under two day names")
        << Entries{specialEntry(4, 0, "2026-12-18 10:00 星期五", 7), specialEntry(2, 0, at("2026-12-18 10:00"))}
        << Entries() << "" << -1 << "" << -1 << "2026-12-18 10:00 星期五" << 5 << 7;
    // Task 2 becomes command 1, which takes no minutes.
    QTest::newRow("test until battery low") << Entries{specialEntry(2, 0, at("2026-12-18 10:00"))} << Entries() << ""
                                            << -1 << "" << -1 << at("2026-12-18 10:00") << 1 << 0;
    // specialEntry() puts the time of any task but 0 and 1 into the self-test field. The scan
    // takes that time and its minutes, but task 7 has no command, so -1 stays.
    QTest::newRow("self-test time on a task that is no self-test")
        << Entries{specialEntry(7, 0, at("2026-12-18 10:00"), 3)} << Entries() << "" << -1 << "" << -1
        << at("2026-12-18 10:00") << -1 << 3;
}

void TestScheduleModel::scanLinkChoosesTheNextTimes()
{
    QFETCH(Entries, special);
    QFETCH(Entries, weekly);
    Schedule sched;
    sched.specialSchedules = special;
    sched.weeklySchedules = weekly;
    // Stale values that must all be replaced.
    sched.NextSD_Time = sched.NextSU_Time = sched.NextST_Time = at("2020-01-01 00:00");
    sched.NextTType = 3;
    sched.TestTime = 42;
    sched.listorlist1ShutdownFlag = sched.listorlist1StartupFlag = 5;

    ScanLink(true, sched);

    // QTEST reads the expected value from the column named in its second argument, so these
    // columns need no QFETCH.
    QTEST(sched.NextSD_Time, "shutdown");
    QTEST(sched.listorlist1ShutdownFlag, "shutdownList");
    QTEST(sched.NextSU_Time, "startup");
    QTEST(sched.listorlist1StartupFlag, "startupList");
    QTEST(sched.NextST_Time, "selftest");
    QTEST(sched.NextTType, "testCommand");
    QTEST(sched.TestTime, "testMinutes");

    // Without the weekly list only the special list counts.
    Schedule specialOnly;
    specialOnly.specialSchedules = special;
    ScanLink(false, specialOnly);
    QVERIFY(specialOnly.listorlist1ShutdownFlag != ScheduleList::Weekly);
    QVERIFY(specialOnly.listorlist1StartupFlag != ScheduleList::Weekly);
}

void TestScheduleModel::advanceMovesOneEntry_data()
{
    // Action, list and time name the entry that has just run. The columns after them give the
    // return value, the action's field of all entries afterwards, and the next time chosen from
    // them.
    QTest::addColumn<Entries>("special");
    QTest::addColumn<Entries>("weekly");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("after"); // the action's field, special entries then weekly ones
    QTest::addColumn<QString>("next");

    // The column holds plain ints, so the enum is cast here and cast back in the test.
    const int sd = int(ScheduleAction::Shutdown);
    const int su = int(ScheduleAction::Startup);
    const int st = int(ScheduleAction::Selftest);

    // A once-only entry stays in the list with an empty time; it is not removed, so the places of
    // the others do not shift.
    QTest::newRow("once: emptied, the next candidate takes over")
        << Entries{specialEntry(1, 0, at("2026-12-16 22:00")), specialEntry(1, 1, at("2026-12-16 23:00"))} << Entries()
        << sd << 0 << at("2026-12-16 22:00") << true << QStringList{"", at("2026-12-16 23:00")}
        << at("2026-12-16 23:00");
    QTest::newRow("daily") << Entries{specialEntry(1, 1, at("2026-12-16 22:00"))} << Entries() << sd << 0
                           << at("2026-12-16 22:00") << true << QStringList{"2026-12-17 22:00 Thursday"}
                           << "2026-12-17 22:00 Thursday";
    QTest::newRow("daily across the year's end")
        << Entries{specialEntry(1, 1, at("2026-12-31 23:30"))} << Entries() << sd << 0 << at("2026-12-31 23:30") << true
        << QStringList{"2027-01-01 23:30 Friday"} << "2027-01-01 23:30 Friday";
    // Frequency 2 adds seven days: 16 December becomes the 23rd.
    QTest::newRow("weekly special entry")
        << Entries{specialEntry(1, 2, at("2026-12-16 22:00"))} << Entries() << sd << 0 << at("2026-12-16 22:00") << true
        << QStringList{at("2026-12-23 22:00")} << at("2026-12-23 22:00");
    // February 2027 has 28 days, so a month after the 31st is cut back to the 28th.
    QTest::newRow("monthly from 31 January to the end of February")
        << Entries{specialEntry(1, 3, at("2027-01-31 22:00"))} << Entries() << sd << 0 << at("2027-01-31 22:00") << true
        << QStringList{"2027-02-28 22:00 Sunday"} << "2027-02-28 22:00 Sunday";
    // The first day of the month is not remembered: once cut back to the 28th, the entry goes on
    // from the 28th and does not return to the 31st.
    QTest::newRow("monthly, carried on from the 28th")
        << Entries{specialEntry(1, 3, at("2027-02-28 22:00"))} << Entries() << sd << 0 << at("2027-02-28 22:00") << true
        << QStringList{"2027-03-28 22:00 Sunday"} << "2027-03-28 22:00 Sunday";
    // The same step in 2028 ends on the 29th, so the length of the month comes from the calendar.
    QTest::newRow("monthly from 31 January in a leap year")
        << Entries{specialEntry(1, 3, at("2028-01-31 22:00"))} << Entries() << sd << 0 << at("2028-01-31 22:00") << true
        << QStringList{"2028-02-29 22:00 Tuesday"} << "2028-02-29 22:00 Tuesday";
    QTest::newRow("monthly across the year's end")
        << Entries{specialEntry(1, 3, at("2026-12-31 22:00"))} << Entries() << sd << 0 << at("2026-12-31 22:00") << true
        << QStringList{at("2027-01-31 22:00")} << at("2027-01-31 22:00");
    // A time past the last day the text can hold came back as one that never reads again.
    QTest::newRow("daily past the last day a time text holds")
        << Entries{specialEntry(1, 1, at("9999-12-31 22:00")), specialEntry(1, 0, at("9999-12-31 23:00"))} << Entries()
        << sd << 0 << at("9999-12-31 22:00") << true << QStringList{"", at("9999-12-31 23:00")}
        << at("9999-12-31 23:00");
    // Seven days after 25 December 9999 is 1 January 10000, and a year of five digits does not fit
    // the text. The cell is emptied, and with no other entry there is no next time.
    QTest::newRow("weekly cell past the last day a time text holds")
        << Entries() << Entries{weeklyEntry(1, at("9999-12-25 22:00"))} << sd << 1 << at("9999-12-25 22:00") << true
        << QStringList{""} << "";
    // Frequency 9 is none of 0 to 3, so there is no next day to work out. The entry is emptied as
    // a once-only one would be and does not stay due.
    QTest::newRow("unknown frequency cannot move on")
        << Entries{specialEntry(1, 9, at("2026-12-16 22:00")), specialEntry(1, 0, at("2026-12-18 22:00"))} << Entries()
        << sd << 0 << at("2026-12-16 22:00") << true << QStringList{"", at("2026-12-18 22:00")}
        << at("2026-12-18 22:00");

    _SCHEDULE onceCell = weeklyEntry(1, at("2026-12-19 23:00"));
    // In the special list a 0 would empty the entry; in the weekly list it must make no
    // difference.
    onceCell.Frequency = 0;
    QTest::newRow("weekly cell one week on whatever its frequency")
        << Entries() << Entries{onceCell} << sd << 1 << at("2026-12-19 23:00") << true
        << QStringList{"2026-12-26 23:00 Saturday"} << "2026-12-26 23:00 Saturday";
    // Only the cell of the 20th moves, to the 27th. The next start-up is then the cell of the
    // 21st, ahead of the special entry on the 25th.
    QTest::newRow("weekly start-up cell")
        << Entries{specialEntry(0, 0, at("2026-12-25 06:30"))}
        << Entries{weeklyEntry(0, at("2026-12-20 06:30")), weeklyEntry(0, at("2026-12-21 06:30"))} << su << 1
        << at("2026-12-20 06:30") << true
        << QStringList{at("2026-12-25 06:30"), at("2026-12-27 06:30"), at("2026-12-21 06:30")}
        << at("2026-12-21 06:30");
    // One call moves one entry. The second, still at 22:00, is then the next time, so the same
    // minute can come up again.
    QTest::newRow("first of two equal times only")
        << Entries{specialEntry(1, 1, at("2026-12-16 22:00")), specialEntry(1, 0, at("2026-12-16 22:00"))} << Entries()
        << sd << 0 << at("2026-12-16 22:00") << true << QStringList{at("2026-12-17 22:00"), at("2026-12-16 22:00")}
        << at("2026-12-16 22:00");
    // The stored Chinese name does not hinder the match, and the new time is written with the
    // English name.
    QTest::newRow("matched by the minute whatever the day name")
        << Entries{specialEntry(1, 1, "2026-12-16 22:00 星期三")} << Entries() << sd << 0 << at("2026-12-16 22:00")
        << true << QStringList{"2026-12-17 22:00 Thursday"} << "2026-12-17 22:00 Thursday";
    // Both lists hold the same minute, but list 1 is named, so only the weekly cell moves. The
    // special entry keeps its time and comes next.
    QTest::newRow("the other list is not searched")
        << Entries{specialEntry(1, 1, at("2026-12-16 22:00"))} << Entries{weeklyEntry(1, at("2026-12-16 22:00"))} << sd
        << 1 << at("2026-12-16 22:00") << true << QStringList{at("2026-12-16 22:00"), at("2026-12-23 22:00")}
        << at("2026-12-16 22:00");
    // Nothing is moved and the result is false, yet the next time is filled in: advanceSchedule()
    // chooses again even when it found no entry.
    QTest::newRow("no list named") << Entries{specialEntry(1, 1, at("2026-12-16 22:00"))} << Entries() << sd << -1
                                   << at("2026-12-16 22:00") << false << QStringList{at("2026-12-16 22:00")}
                                   << at("2026-12-16 22:00");
    // The minute has to match exactly; 22:01 does not find the entry at 22:00.
    QTest::newRow("no entry at that time")
        << Entries{specialEntry(1, 1, at("2026-12-16 22:00"))} << Entries() << sd << 0 << at("2026-12-16 22:01")
        << false << QStringList{at("2026-12-16 22:00")} << at("2026-12-16 22:00");
    // The weekly list is named here, but for a self-test that number is ignored and the special
    // entry moves.
    QTest::newRow("self-tests always from the special list")
        << Entries{specialEntry(4, 2, at("2026-12-16 10:00"), 5)} << Entries() << st << 1 << at("2026-12-16 10:00")
        << true << QStringList{at("2026-12-23 10:00")} << at("2026-12-23 10:00");
}

void TestScheduleModel::advanceMovesOneEntry()
{
    QFETCH(Entries, special);
    QFETCH(Entries, weekly);
    QFETCH(int, action);
    QFETCH(int, list);
    QFETCH(QString, time);
    QFETCH(QStringList, after);
    QFETCH(QString, next);

    // ScanLink is not called on this schedule, so the next time checked at the end can only come
    // from advanceSchedule().
    Schedule sched;
    sched.specialSchedules = special;
    sched.weeklySchedules = weekly;
    const auto kind = ScheduleAction(action);
    QTEST(advanceSchedule(sched, kind, list, time), "found");

    // Special entries first, then weekly ones, the order in which the "after" column lists them.
    QStringList fields;
    for (const _SCHEDULE& e : sched.specialSchedules)
        fields << scheduleField(e, kind);
    for (const _SCHEDULE& e : sched.weeklySchedules)
        fields << scheduleField(e, kind);
    QCOMPARE(fields, after);
    const QString nextTime = kind == ScheduleAction::Shutdown  ? sched.NextSD_Time
                             : kind == ScheduleAction::Startup ? sched.NextSU_Time
                                                               : sched.NextST_Time;
    QCOMPARE(nextTime, next);
}

void TestScheduleModel::sameScheduleSeesEveryField()
{
    // The two entries and the scan give the fields values that differ from what the changes below
    // set: command 5, 5 minutes, shutdown list 1, start-up list -1. A change that set the value
    // already there would prove nothing.
    Schedule base;
    base.specialSchedules = {specialEntry(4, 1, at("2026-12-18 10:00"), 5)};
    base.weeklySchedules = {weeklyEntry(1, at("2026-12-19 23:00"))};
    ScanLink(true, base);
    // Without this, a comparison that always says "different" would pass the loop below.
    QVERIFY(sameSchedule(base, base));

    // Each change touches one field, or in the last case the length of the weekly list. A field
    // that sameSchedule() newly compares needs its own line here.
    const QList<std::function<void(Schedule&)>> changes = {
        [](Schedule& s) { s.NextSD_Time.clear(); },
        [](Schedule& s) { s.NextSU_Time = at("2026-12-20 06:00"); },
        [](Schedule& s) { s.NextST_Time.clear(); },
        [](Schedule& s) { s.NextTType = 0; },
        [](Schedule& s) { s.TestTime = 6; },
        [](Schedule& s) { s.listorlist1StartupFlag = 0; },
        [](Schedule& s) { s.listorlist1ShutdownFlag = 0; },
        [](Schedule& s) { s.specialSchedules[0].nowtime.clear(); },
        [](Schedule& s) { s.specialSchedules[0].nextSelftestTime.clear(); },
        [](Schedule& s) { s.specialSchedules[0].Frequency = 0; },
        [](Schedule& s) { s.specialSchedules[0].SchelTast = 3; },
        [](Schedule& s) { s.specialSchedules[0].testTime = 1; },
        [](Schedule& s) { s.weeklySchedules[0].weekday = 2; },
        [](Schedule& s) { s.weeklySchedules[0].nextShutdownTime.clear(); },
        [](Schedule& s) { s.weeklySchedules[0].nextStartupTime = at("2026-12-20 06:00"); },
        [](Schedule& s) { s.weeklySchedules.append(s.weeklySchedules[0]); },
    };
    for (int i = 0; i < changes.size(); ++i) {
        // A fresh copy each time, so that a difference comes from this one change and not from an
        // earlier one.
        Schedule changed = base;
        changes[i](changed);
        // The message is the place in the list, counted from 0: a failure with 4 points at
        // TestTime.
        QVERIFY2(!sameSchedule(base, changed), qPrintable(QString::number(i)));
    }
}

QTEST_GUILESS_MAIN(TestScheduleModel)
#include "test_schedulemodel.moc"
