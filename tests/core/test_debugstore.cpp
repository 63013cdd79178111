/*
 * Exercises DebugStore, a store of trace rows in the tables uart, usb and sms, through its write,
 * note and read calls from one or more threads. Each test row starts with a new, empty store and a
 * pinned clock, and both are taken down afterwards. Time moves through AppClock::advance, in
 * milliseconds, while rows are stamped in whole seconds, so ages come out exact. A write to a
 * table drops that table's rows older than 100 s, and a read returns the newest first. Order
 * within one second is not relied on, so tests either sort or step the clock between writes.
 */
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/startup.h"
#include "log/logviews.h"

#include "testsupport.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <tuple>

class TestDebugStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textStoredAsItStands_data();
    void textStoredAsItStands();
    void directionInEnglishInEveryLanguage_data();
    void directionInEnglishInEveryLanguage();
    void noteIsNoTraffic_data();
    void noteIsNoTraffic();
    void retention_data();
    void retention();
    void retentionAfterTheClockWasSetBack();
    void tableWithoutWritesKeepsItsRows();
    void newestFirst();
    void hoursOfPollsKeepTheLast100Seconds_data();
    void hoursOfPollsKeepTheLast100Seconds();
    void noStoreNoRowsNoError();
    void writersOnTwoThreadsAndAReader();
    void workerReachesARecreatedStore();
};

// Runs before every test and every data row, so no test sees rows left by another.
void TestDebugStore::init()
{
    // Turns any warning into a failure. That is how the tests that write without a store, or to an
    // unknown table, also prove that this happens silently. The setting lasts for one test, so it
    // has to be made here.
    QTest::failOnWarning(QRegularExpression(".*"));
    AppClock::pin(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    QVERIFY(DebugStore::create());
}

// Runs after a failed test too, so a comparison that returns early leaves neither a store nor a
// pinned clock behind.
void TestDebugStore::cleanup()
{
    DebugStore::remove();
    AppClock::release();
}

void TestDebugStore::textStoredAsItStands_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("single quote") << "it's";
    // Would end an SQL string and add a statement if the text were pasted into one. It has to come
    // back as plain text.
    QTest::newRow("statement-like text") << "x'); delete from uart; --";
    QTest::newRow("empty reply after a time-out") << "";
    QTest::newRow("frame with CR") << "Q1\r";
    QTest::newRow("hexadecimal report") << "00 80 06 03 03 51 31 00 2f ";
    // Latin-1 maps each byte to the character of the same number, so toLatin1() in the test gives
    // back exactly these bytes.
    QTest::newRow("reply with bytes above 127") << QString::fromLatin1("(230.0 \xb0\xff\r");
}

// Written as text or as the frame's own bytes, read back the same.
void TestDebugStore::textStoredAsItStands()
{
    QFETCH(QString, text);
    // The flag is the direction: false is stored as "Send", true as "Receive". The table can be
    // given by name or, as in the next call, by enum value, and both must reach the same rows.
    DebugStore::write("uart", false, text);
    DebugStore::writeLatin1(DebugStore::Table::Uart, true, text.toLatin1());
    const QList<DebugStore::Row> rows = DebugStore::read("uart");
    QCOMPARE(rows.size(), 2);
    QStringList types;
    for (const DebugStore::Row& r : rows) {
        QCOMPARE(r.text, text);
        QCOMPARE(r.id, AppClock::secsSinceEpoch());
        types << r.type;
    }
    // Both rows carry the same second, so their order is not fixed. Sorting makes the comparison
    // independent of it.
    types.sort();
    QCOMPARE(types, (QStringList{"Receive", "Send"}));
}

void TestDebugStore::directionInEnglishInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The State column of the Debug Log page once read 发送 and 受信.
    for (const char* language : {"en", "zh", "tw", "ja"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestDebugStore::directionInEnglishInEveryLanguage()
{
    QFETCH(QString, language);
    installLanguage(language);
    DebugStore::write("sms", false, QStringLiteral("AT+CSQ"));
    DebugStore::write("sms", true, QStringLiteral("+CSQ: 24,99"));
    // Back to English before reading: the types checked below are then the words stored while the
    // other language was active, and a translated word in the table would show.
    installLanguage(QStringLiteral("en"));
    const QList<DebugStore::Row> rows = DebugStore::read("sms");
    QCOMPARE(rows.size(), 2);
    QStringList types{rows.at(0).type, rows.at(1).type};
    types.sort();
    QCOMPARE(types, (QStringList{"Receive", "Send"}));
}

void TestDebugStore::noteIsNoTraffic_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown"); // what the State column shows for a note
    // Bug: a recovery's note stood among the UPS's replies as "Receive", and
    // the desk alarms' notes among the frames sent to it as "Send".
    QTest::newRow("en") << "en" << "Note";
    QTest::newRow("zh") << "zh" << QStringLiteral("备注");
    QTest::newRow("tw") << "tw" << QStringLiteral("備註");
    QTest::newRow("ja") << "ja" << QStringLiteral("注記");
}

void TestDebugStore::noteIsNoTraffic()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    installLanguage(language);
    DebugStore::write(DebugStore::Table::Uart, false, QStringLiteral("Q1"));
    // One second between the writes gives every row its own stamp, so the newest-first order below
    // is certain.
    AppClock::advance(1000);
    DebugStore::write("uart", true, QStringLiteral("(230.0 50.0"));
    AppClock::advance(1000);
    DebugStore::note(DebugStore::Table::Uart, QStringLiteral("A change of the settings files was rolled back."));
    AppClock::advance(1000);
    DebugStore::note("sms", QStringLiteral("E-mail: the mail goes unencrypted"));
    QStringList stored;
    for (const DebugStore::Row& r : DebugStore::read("uart"))
        stored << r.type;
    // The stored word is "Note" in every language. Translation belongs to the page, not to the
    // table.
    QCOMPARE(stored, (QStringList{"Note", "Receive", "Send"}));
    QStringList page;
    // Built while the chosen language is still installed, because the view translates the note's
    // word as it makes the rows. Send and Receive stay English there too.
    for (const QVector<QString>& row : DebugView::rows(0))
        page << row.value(1);
    installLanguage(QStringLiteral("en"));
    QCOMPARE(page, (QStringList{shown, "Receive", "Send"}));
    const QList<DebugStore::Row> sms = DebugStore::read("sms");
    QCOMPARE(sms.size(), 1);
    QCOMPARE(sms.first().type, QStringLiteral("Note"));
}

void TestDebugStore::retention_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("readBetween");
    QTest::addColumn<int>("rows");

    // A row stays while its time is at least now minus 100 s, so an age of exactly 100 s is kept
    // and 101 s is dropped. The counts include the new row.
    QTest::newRow("99 s old stays") << 99 << false << 2;
    QTest::newRow("100 s old stays") << 100 << false << 2;
    QTest::newRow("101 s old is gone") << 101 << false << 1;
    QTest::newRow("an hour old is gone") << 3600 << false << 1;
    // A read in between has the old row in the database already; the
    // later write prunes it there.
    QTest::newRow("read in between, 100 s old stays") << 100 << true << 2;
    QTest::newRow("read in between, 101 s old is gone") << 101 << true << 1;
}

void TestDebugStore::retention()
{
    QFETCH(int, age);
    QFETCH(bool, readBetween);
    QFETCH(int, rows);
    DebugStore::write("usb", false, "old");
    if (readBetween)
        QCOMPARE(DebugStore::read("usb").size(), 1);
    AppClock::advance(qint64(age) * 1000);
    // This second write does the pruning. Reading alone would leave the old row in place, whatever
    // its age.
    DebugStore::write("usb", false, "new");
    const QList<DebugStore::Row> got = DebugStore::read("usb");
    QCOMPARE(got.size(), rows);
    QCOMPARE(got.first().text, QString("new"));
}

// Rows written after the clock was set back are kept and pruned by their
// own times, like the rows before them.
void TestDebugStore::retentionAfterTheClockWasSetBack()
{
    DebugStore::write("uart", false, "first");
    AppClock::advance(50 * 1000);
    DebugStore::write("uart", false, "second");
    // The stamps run 10:00:00 for "first", 10:00:50 for "second" and, after this step, 9:00:50 for
    // "after". The read below sorts by stamp, so the row written last comes last.
    AppClock::advance(-3600 * 1000);
    DebugStore::write("uart", false, "after");
    QStringList texts;
    for (const DebugStore::Row& r : DebugStore::read("uart"))
        texts << r.text;
    QCOMPARE(texts, (QStringList{"second", "first", "after"}));
    // An hour and 101 s later by the clock now: "after" is old, the two
    // stamped an hour ahead are not yet.
    AppClock::advance(101 * 1000);
    // Written at 9:02:31, which puts the limit at 9:00:51. "after", at 9:00:50, goes, while the
    // two rows stamped after ten o'clock are still ahead of the limit.
    DebugStore::write("uart", false, "later");
    texts.clear();
    for (const DebugStore::Row& r : DebugStore::read("uart"))
        texts << r.text;
    QCOMPARE(texts, (QStringList{"second", "first", "later"}));
}

void TestDebugStore::tableWithoutWritesKeepsItsRows()
{
    DebugStore::write("sms", false, "AT");
    AppClock::advance(500 * 1000);
    DebugStore::write("uart", false, "Q1\r");
    // The sms row is 500 s old but survives: the write to uart pruned uart alone, and reading
    // prunes nothing.
    QCOMPARE(DebugStore::read("sms").size(), 1);
    QCOMPARE(DebugStore::read("uart").size(), 1);
    QVERIFY(DebugStore::read("usb").isEmpty());
}

void TestDebugStore::newestFirst()
{
    for (int i = 0; i < 5; ++i) {
        DebugStore::write("uart", false, QString::number(i));
        AppClock::advance(1000);
    }
    QStringList texts;
    for (const DebugStore::Row& r : DebugStore::read("uart"))
        texts << r.text;
    QCOMPARE(texts, (QStringList{"4", "3", "2", "1", "0"}));
}

void TestDebugStore::hoursOfPollsKeepTheLast100Seconds_data()
{
    QTest::addColumn<int>("readEvery"); // polls between two reads of the table; 0 none until the end
    QTest::newRow("never read until the end") << 0;
    // Reads at polls 0, 37, 74 and so on, so rows pile up for a varying part of the 100 s between
    // reads.
    QTest::newRow("read now and then") << 37;
    QTest::newRow("read at every poll") << 1;
}

// The rows a link leaves poll after poll, a frame and a reply of changing
// lengths, with more rows a poll after a while (the store's room grows while
// it is full of rows kept in place): what a read finds is every row of the
// last 100 s, each with its own bytes, and nothing of the rows once in its place.
void TestDebugStore::hoursOfPollsKeepTheLast100Seconds()
{
    // The order of the fields, time, type, text, gives std::sort a complete order. Rows of one
    // second can then be compared without knowing how the store arranges them.
    QFETCH(int, readEvery);
    using Row = std::tuple<qint64, QString, QString>;
    QList<Row> written;
    auto readBack = [] {
        QList<Row> rows;
        for (const DebugStore::Row& r : DebugStore::read("uart"))
            rows.append({r.id, r.type, r.text});
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    auto lastSeconds = [&written] {
        QList<Row> rows;
        // The same limit as the store's own: a row exactly KeepSeconds old still counts.
        const qint64 below = AppClock::secsSinceEpoch() - DebugStore::KeepSeconds;
        for (const Row& r : written)
            if (std::get<0>(r) >= below)
                rows.append(r);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    for (int poll = 0; poll < 600; ++poll) {
        // The clock moves before the writes and not after them, so each read happens in the same
        // second as the latest pruning. A step after the writes would leave rows in the table that
        // lastSeconds() no longer counts.
        if (poll > 0)
            AppClock::advance(2000);
        // At 2 s a poll the window spans 51 polls, ages 0 to 100 s. That is 102 rows with one
        // exchange a poll and 306 once there are three.
        const int exchanges = poll < 300 ? 1 : 3;
        for (int e = 0; e < exchanges; ++e) {
            const QByteArray frame = e == 0 ? QByteArray("Q1\r") : QByteArray("F\r");
            // The run of digits is 1 to 60 long and changes with each poll: poll 10 gives 70 % 60
            // = 10, so 11 zeros. Bytes left from a longer row earlier in the same place would show
            // in the comparison.
            const QByteArray reply = QByteArray("(") + QByteArray(1 + (poll * 7 + e) % 60, char('0' + poll % 10)) + '\r';
            DebugStore::writeLatin1(DebugStore::Table::Uart, false, frame);
            DebugStore::writeLatin1(DebugStore::Table::Uart, true, reply);
            const qint64 now = AppClock::secsSinceEpoch();
            written.append({now, QStringLiteral("Send"), QString::fromLatin1(frame)});
            written.append({now, QStringLiteral("Receive"), QString::fromLatin1(reply)});
        }
        // The first test also keeps a readEvery of 0 away from the modulo.
        if (readEvery > 0 && poll % readEvery == 0)
            QCOMPARE(readBack(), lastSeconds());
    }
    QCOMPARE(readBack(), lastSeconds());
}

void TestDebugStore::noStoreNoRowsNoError()
{
    DebugStore::remove();
    // From here to the next create(), writes are dropped and reads find nothing. The empty read
    // after create() shows that the dropped rows were not held back for the new store.
    QVERIFY(!DebugStore::exists());
    DebugStore::write("uart", false, "late trace");
    QVERIFY(DebugStore::read("uart").isEmpty());

    // A worker that traces before the store exists and after it is gone.
    QThread* worker = QThread::create([] { DebugStore::write("uart", true, "early"); });
    worker->start();
    QVERIFY(worker->wait(10000));
    delete worker;

    QVERIFY(DebugStore::create());
    QVERIFY(DebugStore::read("uart").isEmpty());
    DebugStore::write("nosuchtable", false, "x");
    QVERIFY(DebugStore::read("nosuchtable").isEmpty());
}

void TestDebugStore::writersOnTwoThreadsAndAReader()
{
    constexpr int perWriter = 300;
    std::atomic<bool> go{false};
    auto writer = [&go](const QString& table) {
        // The table name is captured by value because the argument is a temporary that is gone
        // once writer() returns. The flag can be a reference, since the test waits for both
        // threads before it ends.
        return QThread::create([&go, table] {
            while (!go)
                QThread::yieldCurrentThread();
            for (int i = 0; i < perWriter; ++i)
                DebugStore::write(table, i % 2 == 1, QString("%1 %2").arg(table).arg(i));
        });
    };
    QThread* link = writer("uart");
    QThread* modem = writer("sms");
    link->start();
    modem->start();
    // Both threads spin on this flag, so their writes overlap instead of one finishing before the
    // other starts.
    go = true;
    int reads = 0;
    while (!link->isFinished() || !modem->isFinished()) {
        const QList<DebugStore::Row> rows = DebugStore::read("uart");
        // Rows of the other writer in this table could push the count past the limit. The clock
        // stands still, so nothing is pruned and the final counts must be exactly 300.
        QVERIFY(rows.size() <= perWriter);
        ++reads;
    }
    // A QThread must have ended before it is deleted, so both are waited for first.
    QVERIFY(link->wait(30000));
    QVERIFY(modem->wait(30000));
    delete link;
    delete modem;
    // Fails a run in which no read took place beside the writers, as it would have checked nothing
    // about reading during writes.
    QVERIFY(reads > 0);
    QCOMPARE(DebugStore::read("uart").size(), perWriter);
    QCOMPARE(DebugStore::read("sms").size(), perWriter);
    QVERIFY(DebugStore::read("usb").isEmpty());
}

void TestDebugStore::workerReachesARecreatedStore()
{
    // The two semaphores take turns: one permit of doWrite allows one write, and written tells the
    // test that the row is in. Without the second, the read could come before the write.
    QSemaphore doWrite, written;
    std::atomic<bool> stop{false};
    QThread* worker = QThread::create([&] {
        while (true) {
            doWrite.acquire();
            if (stop)
                return;
            DebugStore::write("uart", false, "from worker");
            written.release();
        }
    });
    worker->start();
    doWrite.release();
    written.acquire();
    QCOMPARE(DebugStore::read("uart").size(), 1);

    // The worker has already written to the old store and stays alive through the exchange. Its
    // next write has to land in the new one.
    DebugStore::remove();
    QVERIFY(DebugStore::create());
    QVERIFY(DebugStore::read("uart").isEmpty()); // a new store starts empty
    doWrite.release();
    written.acquire();
    QCOMPARE(DebugStore::read("uart").size(), 1);

    // Set before the release. The other way round, the worker could wake, still see false, write
    // once more and then block for good in acquire().
    stop = true;
    doWrite.release();
    QVERIFY(worker->wait(10000));
    delete worker;
}

QTEST_GUILESS_MAIN(TestDebugStore)
#include "test_debugstore.moc"
