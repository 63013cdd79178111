// The modem status page on screen while the modem thread runs its own loop
// against the modem simulator: a modem that goes away while nothing is sent
// shows as failed at the check a minute into the modem's rest. The program
// clock is pinned and the test moves it, so the minute passes in a moment.
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "notify/sms_thread.h"
#include "notify/widgets/smsdialog.h"

#include "notify/test_sms_modem.h"
#include "testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWriteLocker>

#include <memory>

namespace {

const QString Red = QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); color: red; }");

} // namespace

class TestSmsStatusModem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void vanishedModemShownWithinAMinute_data();
    void vanishedModemShownWithinAMinute();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestSmsStatusModem::init()
{
    app = std::make_unique<TestAppDir>();
    QVERIFY(QDir().mkpath(path.alarmLogDir));
    QVERIFY(DebugStore::create());
    AppClock::pin(QDateTime(QDate(2026, 3, 10), QTime(10, 0, 0)));
}

void TestSmsStatusModem::cleanup()
{
    AppClock::release();
    DebugStore::remove();
    app.reset();
}

void TestSmsStatusModem::vanishedModemShownWithinAMinute_data()
{
    QTest::addColumn<QString>("change"); // the modem simulator's control line
    QTest::addColumn<QString>("shown");

    QTest::newRow("unplugged") << "unplug"
                               << "Serial port open failure";
    QTest::newRow("switched off") << "silent on"
                                  << "Modem connection failure";
}

void TestSmsStatusModem::vanishedModemShownWithinAMinute()
{
    // The page said "Communication OK" for hours after the modem had gone,
    // until an alarm found it missing.
    QFETCH(QString, change);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyUSB2"));
    ModemSim modem;
    QString error;
    QVERIFY2(modem.start(&error, link), qPrintable(error));
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
        sms.SMScomName = link;
        sms.smsType = 0;
    }

    SMSDialog page(nullptr);
    page.show();
    auto* status = page.findChild<QLineEdit*>(QStringLiteral("cStatelineEdit"));
    QVERIFY(status);

    sms_thread thread;
    thread.setDrivesPinnedClock(true);
    thread.start();
    auto stopThread = qScopeGuard([&thread] {
        thread.stop();
        thread.wait(30000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Communication OK"), 30000);
    QVERIFY(drivenClockAtRest());

    QVERIFY(modem.script(change));
    AppClock::advance(sms_thread::CheckEveryMs - 1000);
    QTest::qWait(1500); // the page ticks every second of real time
    QCOMPARE(status->text(), QStringLiteral("Communication OK"));

    AppClock::advance(1000);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), shown, 30000);
    QCOMPARE(status->styleSheet(), Red);
}

QTEST_MAIN(TestSmsStatusModem)
#include "test_smsstatus_modem.moc"
