// The whole program against the UPS simulator: a mains failure that lasts
// runs the OS shutdown (the recording stand-in first on PATH) once, about a
// minute later, also when the UPS stops answering for a while on battery; a
// mains return within that minute runs nothing. The program runs hidden in
// the tray from a copy in a temporary application directory.

#include "testsupport.h"
#include "upssimclient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The countdown limit the test sets, and how long after it a shutdown may
// still come (the event reaches the desk within a poll and a desk tick).
constexpr int MainsMinutes = 1;
constexpr int SlackMsecs = 30000;
// A countdown restarted after the silence would come 40 s late.
constexpr int SilentSlackMsecs = 15000;
constexpr int SilentMsecs = 30000;

bool writeSettings(const QString& appDir, const QString& port)
{
    QDir().mkpath(appDir + QStringLiteral("/db"));
    QFile ini(appDir + QStringLiteral("/db/param.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString text = QStringLiteral("[General]\n"
                                        "ComName=%1\n"
                                        "DeviceComMode=1\n"
                                        "ShutDownFlag=true\n"
                                        "MainFaileTime=%2\n"
                                        "BatLowTime=5\n"
                                        "OFFOutputFlag=true\n"
                                        "DelayOFFTime=1\n"
                                        "PopupAlarmFlag=true\n"
                                        "PInterval=10\n"
                                        "ExternalFlag=false\n"
                                        "firststart=false\n")
                             .arg(port)
                             .arg(MainsMinutes);
    return ini.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

class TestDeskAlarmEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void mainsFailure_data();
    void mainsFailure();
};

void TestDeskAlarmEndToEnd::mainsFailure_data()
{
    QTest::addColumn<int>("mainsBackAfterMsecs"); // -1: stays off
    QTest::addColumn<int>("silentAfterMsecs");    // -1: the UPS always answers
    QTest::addColumn<int>("shutdowns");
    QTest::addColumn<int>("slackMsecs"); // how long after the limit the shutdown may come

    QTest::newRow("mains stays off: one shutdown a minute later") << -1 << -1 << 1 << SlackMsecs;
    QTest::newRow("mains back within the minute: no shutdown") << 15000 << -1 << 0 << SlackMsecs;
    // The lost link used to reset the countdown: it started again from the
    // full minute once the UPS answered, some 40 s too late.
    QTest::newRow("UPS silent for 30 s on battery: one shutdown at the minute") << -1 << 10000 << 1 << SilentSlackMsecs;
}

void TestDeskAlarmEndToEnd::mainsFailure()
{
    QFETCH(int, mainsBackAfterMsecs);
    QFETCH(int, silentAfterMsecs);
    QFETCH(int, shutdowns);
    QFETCH(int, slackMsecs);

    QVERIFY2(QFile::exists(QStringLiteral(VANTREL_PROGRAM)), VANTREL_PROGRAM);
    QTemporaryDir appDir;
    QVERIFY(appDir.isValid());
    // The program keeps its files beside its executable: run a copy.
    const QString program = appDir.filePath(QStringLiteral("Vantrel-II"));
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_PROGRAM), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    UpsSimClient ups;
    QString error;
    QVERIFY2(ups.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    QVERIFY(writeSettings(appDir.path(), ups.portName()));
    clearShutdownStandInCalls();

    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(program, {QStringLiteral("-hidden")}); // any argument: hidden in the tray
    QVERIFY(app.waitForStarted(10000));
    const auto stopApp = qScopeGuard([&app] {
        app.terminate();
        if (!app.waitForFinished(10000)) {
            app.kill();
            app.waitForFinished(5000);
        }
    });

    // Link up: the program polls, and a few seconds later the desk alarms see
    // the communicating state.
    QVERIFY2(ups.waitForFrame(QStringLiteral("Q1"), 30000),
             "the program never polled the UPS (is another instance holding /tmp/Vantrel-II_lockfile?)");
    QVERIFY2(app.state() == QProcess::Running, "the program ended (is another instance holding its lock?)");
    ups.clearFrames();
    QVERIFY(ups.waitForFrame(QStringLiteral("Q1"), 10000));
    QTest::qWait(3000);

    QVERIFY(ups.command(QStringLiteral("bit 7 1")));
    QElapsedTimer sinceFailure;
    sinceFailure.start();
    if (mainsBackAfterMsecs >= 0) {
        QTest::qWait(mainsBackAfterMsecs);
        QVERIFY(ups.command(QStringLiteral("bit 7 0")));
    }
    if (silentAfterMsecs >= 0) {
        QTest::qWait(silentAfterMsecs);
        QVERIFY(ups.command(QStringLiteral("silent on")));
        QTest::qWait(SilentMsecs);
        QVERIFY(ups.command(QStringLiteral("silent off")));
        QCOMPARE(shutdownStandInCalls(), 0);
    }

    const int latest = MainsMinutes * 60000 + slackMsecs - int(sinceFailure.elapsed());
    if (shutdowns > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(shutdownStandInCalls() > 0, qMax(latest, 0));
        // Not before the countdown ran out.
        QVERIFY2(sinceFailure.elapsed() >= MainsMinutes * 60000 - 2000,
                 qPrintable(QString::number(sinceFailure.elapsed())));
        // The UPS got its shutdown command ("S" and DelayOFFTime 1) too.
        QVERIFY(ups.waitForFrame(QStringLiteral("S01"), 10000));
        QTest::qWait(5000);
        QCOMPARE(shutdownStandInCalls(), shutdowns);
    } else {
        const int waitMore = MainsMinutes * 60000 + 15000 - int(sinceFailure.elapsed());
        if (waitMore > 0)
            QTest::qWait(waitMore);
        QCOMPARE(shutdownStandInCalls(), 0);
        QVERIFY(!ups.frames().contains(QStringLiteral("S01")));
    }
    QVERIFY(app.state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TestDeskAlarmEndToEnd)
#include "test_deskalarm_endtoend.moc"
