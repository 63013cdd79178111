// A mains failure from the UPS simulator reaches every phone number: the
// link thread polls the UPS on one pseudo-terminal, the SMS thread sends
// through the modem simulator on another.

#include "comm/serial.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/sqlhelper.h"
#include "linkprobe.h"
#include "notify/sms_thread.h"
#include "test_sms_modem.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

const QStringList phones{"8613800000001", "8613800000002"};

// Reads the log of the month AppClock reports, so with the clock pinned to 10 March 2026 the file
// is sms_log_s202603.db. Each row becomes "user|event|flag", ordered by rowid so that the expected
// lists can be compared by position. If the log can't be opened or queried, the list comes back
// empty.
QStringList logRows()
{
    QStringList rows;
    const QString file =
        QStringLiteral("%1/sms_log_s%2.db").arg(path.alarmLogDir, AppClock::now().toString(QStringLiteral("yyyyMM")));
    Sql::withDatabase(QStringLiteral("test_sms_read"), file, Sql::MustExist, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select user,event,flag from sms order by rowid"));
        while (q.next())
            rows.append(
                QStringLiteral("%1|%2|%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt()));
        return true;
    });
    return rows;
}

} // namespace

class TestSmsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainsFailureSendsOneSmsPerNumber_data();
    void mainsFailureSendsOneSmsPerNumber();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestSmsEndToEnd::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(QDir().mkpath(path.alarmLogDir));
    // init runs before each data row and event_log is global, so without the clear the second row
    // would append another full set of names.
    event_log.clear();
    for (int i = 0; i < EventCode::Count; ++i)
        event_log.append(QStringLiteral("Event %1").arg(i));
    // The test later looks for this text at the end of each decoded message.
    event_log[EventCode::SinglePhaseUtilityFail] = QStringLiteral("Utility supply fault");
    QVERIFY(DebugStore::create());
    AppClock::pin(QDateTime(QDate(2026, 3, 10), QTime(10, 0, 0)));
}

void TestSmsEndToEnd::cleanup()
{
    AppClock::release();
    DebugStore::remove();
    // The application directory goes last, after DebugStore::remove() has run.
    app.reset();
}

void TestSmsEndToEnd::mainsFailureSendsOneSmsPerNumber_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("sentTo");
    QTest::addColumn<QStringList>("rows");

    // 1 << 7 is a mask of 128. Each expected row holds the number, event 15 and flag 1; the
    // connection notices are not listed because the test skips them.
    QTest::newRow("utility events selected")
        << (1 << 7) << phones << QStringList{"8613800000001|15|1", "8613800000002|15|1"};
    QTest::newRow("utility events not selected") << 0 << QStringList() << QStringList();
}

void TestSmsEndToEnd::mainsFailureSendsOneSmsPerNumber()
{
    QFETCH(int, mask);
    QFETCH(QStringList, sentTo);
    QFETCH(QStringList, rows);

    UpsSimClient ups;
    ModemSim modem;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY2(modem.start(&error), qPrintable(error));
    {
        // The port name exists only once the simulator has started. The braces release the lock
        // before the link and SMS code run.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = ups.portName();
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
    }
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
        sms.SMScomName = modem.port();
        sms.phoneList = phones;
        sms.SMSlog_choose = mask;
    }

    serial link;
    LinkProbe::startLink(link);
    for (int i = 0; i < 3; ++i) // Q1, F, I: the UPS is there
        link.threadTimer();
    sms_thread smsThread;
    smsThread.setDrivesPinnedClock(true);
    smsThread.tick();
    // The "UPS connected" notice goes to everybody whatever the mask.
    QCOMPARE(logRows(), (QStringList{"8613800000001|73|1", "8613800000002|73|1"}));
    // Clears the modem's record of the connection notices, so sent() below covers only the mains
    // failure. The log keeps its two rows.
    modem.forget();

    // The order matters: the simulator changes state, one poll picks it up, then one tick sends
    // the messages.
    QVERIFY(ups.command("bit 7 1"));
    link.threadTimer();
    smsThread.tick();

    QStringList numbers;
    for (const QString& s : modem.sent()) {
        // Space-separated field 0 is the phone number; field 2 onwards goes to the decoder. With
        // mask 0 nothing is sent, so the loop is skipped and numbers stays empty.
        numbers.append(s.section(QLatin1Char(' '), 0, 0));
        QString number;
        QString text;
        QVERIFY2(decodeWithGammu(s.section(QLatin1Char(' '), 2), &number, &text, &error), qPrintable(error));
        QVERIFY2(text.endsWith(QLatin1String(",Utility supply fault")), qPrintable(text));
    }
    QCOMPARE(numbers, sentTo);
    // mid(2) drops the two connection rows: four rows leave the two failure rows, and two rows
    // leave an empty list.
    QCOMPARE(logRows().mid(2), rows);
    QReadLocker locker(&sms.lock);
    // Checked for both masks, so an event that was not selected must not stay queued either.
    QVERIFY(sms.alarmQueue.isEmpty());
}

QTEST_GUILESS_MAIN(TestSmsEndToEnd)
#include "test_sms_endtoend.moc"
