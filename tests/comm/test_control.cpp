// Control commands: one queued command per tick instead of a poll, in each
// link's encoding, with its events and the OS shutdown. The serial line is
// scripted, the USB UPS is a FAKE (fakeusb.h); the shutdown command is the
// recording stand-in that the test harness puts first on PATH.

#include "comm/serial.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "replayline.h"

#include "linkhelpers.h"
#include "linkprobe.h"
#include "testsupport.h"
#include "upssimclient.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Runs control commands through the link and checks what reached the scripted serial line or the
// fake USB UPS, which events were queued and whether the OS shutdown was run. A test usually puts
// the settings in place, creates a link, queues commands and then calls threadTimer, one call
// standing for one tick. Settings, command queue and event queues are global, so init and cleanup
// reset them around each test. Only the simulator test starts the link as a real thread; the
// others tick it in the test's own thread.
void setShutdown(bool offOutput, bool shutDownOs, int delay)
{
    QWriteLocker l(&SysParam.lock);
    SysParam.OFFOutputFlag = offOutput;
    SysParam.ShutDownFlag = shutDownOs;
    SysParam.DelayOFFTime = delay;
}

// Appends, so commands queued earlier stay ahead and are taken first. Each entry is a command code
// followed by its parameter.
void queue(const QList<_DEVCONTROL>& commands)
{
    QWriteLocker l(&DevControlLock);
    DevControl.append(commands);
}

// Reads without taking a lock and leaves the queue as it is, unlike takeEvents. That works because
// the tick has returned, or the link thread has ended, before a test calls it.
QList<int> codesOn(const QList<AlarmInfo>& queue)
{
    QList<int> codes;
    for (const AlarmInfo& a : queue)
        codes << a.code;
    return codes;
}

// A link with its scripted devices. The scripts are shared pointers, so a test can change them and
// read what was sent while the link's own lines use them. They are declared before the thread
// because members are initialised in that order and the thread's devices are built from them.
struct Link
{
    // The comma expression stores port and mode in the shared settings before the thread object is
    // constructed, so they are already there if its constructor looks at them.
    explicit Link(int mode)
        : script(std::make_shared<ReplayScript>()), usb(std::make_shared<FakeUsbScript>()),
          thread((setLink("/dev/ttyUPS", mode), std::make_unique<ReplayDevices>(script, usb)))
    {
        // Gives a polling tick a status reply. Control commands have no entry, so the scripted
        // line answers them with nothing.
        script->replies["Q1\r"] = "(230.0 230.0 230.0 020 50.0 27.4 25.0 00000000\r";
        LinkProbe::startLink(thread);
    }
    std::shared_ptr<ReplayScript> script;
    std::shared_ptr<FakeUsbScript> usb;
    serial thread;
};

} // namespace

class TestControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { resetSharedState(); }

    void serialFrames_data();
    void serialFrames();
    void hidReports_data();
    void hidReports();
    void descriptorRequests_data();
    void descriptorRequests();
    void commandNotWritten_data();
    void commandNotWritten();
    void oneCommandPerTickAndNoPoll();
    void unknownCodeIsDropped();
    void upsShutdownThenOsShutdown_data();
    void upsShutdownThenOsShutdown();
    void pendingCommandsReachTheSimulatorFirst();
    void storedDelayHeldToOneMinute();
    void failedOsShutdownTracedAndRetried_data();
    void failedOsShutdownTracedAndRetried();
};

// Qt Test calls this before every data row too, so the counts of shutdown calls and attempts start
// from zero in each row.
void TestControl::init()
{
    resetSharedState();
    clearShutdownStandInCalls();
    QWriteLocker l(&OsShutdownLock);
    OsShutdown = OsShutdownRecord();
}

// The delay column is the DelayOFFTime setting and not part of the queued command; the parameter
// carries the test minutes or the restore time.
void TestControl::serialFrames_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("event");

    QTest::newRow("battery test 10 s") << 0 << 0 << 0 << QByteArray("T\r") << 64;
    QTest::newRow("battery test until low") << 1 << 0 << 0 << QByteArray("TL\r") << 64;
    QTest::newRow("buzzer") << 2 << 0 << 0 << QByteArray("Q\r") << 65;
    QTest::newRow("cancel test") << 3 << 0 << 0 << QByteArray("CT\r") << 66;
    QTest::newRow("cancel shutdown") << 4 << 0 << 0 << QByteArray("C\r") << 67;
    QTest::newRow("test 15 minutes") << 5 << 15 << 0 << QByteArray("T15\r") << 64;
    // Minutes take two digits, so 5 becomes "05".
    QTest::newRow("test 5 minutes") << 5 << 5 << 0 << QByteArray("T05\r") << 64;
    QTest::newRow("shutdown after 2 minutes") << 6 << 0 << 2 << QByteArray("S02\r") << 68;
    // The two digits after S are the delay from the settings, the four after R the restore time
    // from the parameter.
    QTest::newRow("shutdown, restore after 120") << 7 << 120 << 1 << QByteArray("S01R0120\r") << 69;
    QTest::newRow("restore above 9999") << 7 << 12000 << 2 << QByteArray("S02R9999\r") << 69;
    // Values a hand-edited file could hold are clamped to what the digits can carry.
    QTest::newRow("test minutes above 99") << 5 << 150 << 0 << QByteArray("T99\r") << 64;
    QTest::newRow("negative test minutes") << 5 << -3 << 0 << QByteArray("T00\r") << 64;
    QTest::newRow("delay above 99") << 6 << 0 << 250 << QByteArray("S99\r") << 68;
    // A negative restore time goes down as 0, while a delay below 1 is raised to 1.
    QTest::newRow("negative restore time") << 7 << -5 << 2 << QByteArray("S02R0000\r") << 69;
    // "S00" cut the output at once, while the OS was still going down.
    QTest::newRow("shutdown delay 0 is sent as 1") << 6 << 0 << 0 << QByteArray("S01\r") << 68;
    QTest::newRow("negative shutdown delay is sent as 1") << 7 << 120 << -3 << QByteArray("S01R0120\r") << 69;
}

void TestControl::serialFrames()
{
    QFETCH(int, cmd);
    QFETCH(int, param);
    QFETCH(int, delay);
    QFETCH(QByteArray, frame);
    QFETCH(int, event);

    // With the OS shutdown off, a UPS shutdown row raises its own event alone and the event column
    // needs only one number.
    setShutdown(true, false, delay);
    Link link(1);
    queue({{cmd, param}});
    link.thread.threadTimer();
    // Comparing the whole list also proves that no poll request went out in the same tick.
    QCOMPARE(link.script->sent, QList<QByteArray>{frame});
    // Logging, mail and SMS each have a queue of their own, and the event must be on all three.
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue), QList<int>{event});
    QCOMPARE(codesOn(AlarmInfoMailQueue), QList<int>{event});
    QCOMPARE(codesOn(sms.alarmQueue), QList<int>{event});
    QVERIFY(AlarmInfoDeskShowQueue.isEmpty()); // notices are never desk alarms
}

void TestControl::hidReports_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QByteArray>("report");

    // Hex keeps the zero bytes: a QByteArray made from a plain C string would end at the first
    // one.
    auto r = [](const char* hex) { return QByteArray::fromHex(hex); };
    QTest::newRow("battery test 10 s") << 0 << 0 << 0 << r("008006020354000000");
    QTest::newRow("battery test until low") << 1 << 0 << 0 << r("0080060303544c0000");
    QTest::newRow("buzzer") << 2 << 0 << 0 << r("008006020351000000");
    QTest::newRow("cancel test") << 3 << 0 << 0 << r("008006030343540000");
    QTest::newRow("cancel shutdown") << 4 << 0 << 0 << r("008006020343000000");
    QTest::newRow("test 15 minutes") << 5 << 15 << 0 << r("008006040354313500");
    QTest::newRow("shutdown after 2 minutes") << 6 << 0 << 2 << r("008006040353303200");
    QTest::newRow("shutdown, restore after 120") << 7 << 120 << 1 << r("008053303130313230");
    QTest::newRow("restore above 9999") << 7 << 12000 << 1 << r("008053303139393939");
    QTest::newRow("shutdown delay 0 is sent as 1") << 6 << 0 << 0 << r("008006040353303100");
}

void TestControl::hidReports()
{
    QFETCH(int, cmd);
    QFETCH(int, param);
    QFETCH(int, delay);
    QFETCH(QByteArray, report);

    setShutdown(true, false, delay);
    Link link(3);
    queue({{cmd, param}});
    link.thread.threadTimer();
    // Guards the table itself: a digit lost in the hex text would shorten the expected report.
    QCOMPARE(report.size(), 9);
    QCOMPARE(link.usb->written, QList<QByteArray>{report});
}

// In this mode the command travels as the string index and the requested length of a descriptor
// read, so these two are checked instead of any bytes written.
void TestControl::descriptorRequests_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("index"); // -1: nothing read
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("events");

    QTest::newRow("battery test 10 s") << 0 << 0 << 0 << 4 << 102 << QList<int>{64};
    QTest::newRow("battery test until low") << 1 << 0 << 0 << 5 << 102 << QList<int>{64};
    QTest::newRow("buzzer") << 2 << 0 << 0 << 7 << 102 << QList<int>{65};
    QTest::newRow("cancel test") << 3 << 0 << 0 << 11 << 102 << QList<int>{66};
    // This link has no request for it, so nothing is read and no event claims that the shutdown
    // was cancelled.
    QTest::newRow("cancel shutdown is not sent") << 4 << 0 << 0 << -1 << 0 << QList<int>{};
    QTest::newRow("test 15 minutes") << 5 << 15 << 0 << 6 << 121 << QList<int>{64};
    QTest::newRow("shutdown after 1 minute") << 6 << 0 << 1 << 0x68 << 102 << QList<int>{68};
    // The length is the restore time plus 4: 120 gives 124.
    QTest::newRow("restore after 120") << 7 << 120 << 1 << 0x60 << 124 << QList<int>{69};
    // Longer times move to the next index for each 4000: 4500 leaves 500, and with the 4 added the
    // length is 504. This keeps the length below the limit of 4096.
    QTest::newRow("restore after 4500") << 7 << 4500 << 1 << 0x61 << 504 << QList<int>{69};
    QTest::newRow("restore after 8000") << 7 << 8000 << 1 << 0x62 << 4 << QList<int>{69};
    // 12000 is first cut to 9999. Two steps of 4000 leave 1999, which gives index 0x62 and length
    // 2003.
    QTest::newRow("restore above 9999") << 7 << 12000 << 1 << 0x62 << 2003 << QList<int>{69};
    QTest::newRow("restore of 0") << 7 << 0 << 3 << 3 << 4 << QList<int>{69};
    QTest::newRow("shutdown delay 0 is sent as 1") << 6 << 0 << 0 << 0x68 << 102 << QList<int>{68};
    // -10 plus 4 is -6, below the smallest length of 4, so the read is refused and event 69 must
    // not appear.
    QTest::newRow("negative restore: the read refuses it, nothing sent") << 7 << -10 << 3 << -1 << 0 << QList<int>{};
}

void TestControl::descriptorRequests()
{
    QFETCH(int, cmd);
    QFETCH(int, param);
    QFETCH(int, delay);
    QFETCH(int, index);
    QFETCH(int, length);
    QFETCH(QList<int>, events);

    setShutdown(true, false, delay);
    Link link(5);
    queue({{cmd, param}});
    link.thread.threadTimer();
    // Leaves out requests for the language list, which carry no command.
    const QList<FakeUsbScript::Transfer> reads = link.usb->stringReads();
    if (index < 0) {
        QVERIFY(reads.isEmpty());
    } else {
        QCOMPARE(reads.size(), 1);
        // The low byte of a descriptor request's value is the string index; the high byte is the
        // descriptor type.
        QCOMPARE(int(reads[0].value & 0xff), index);
        QCOMPARE(int(reads[0].length), length);
    }
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue), events);
}

// The rule under test: the event for a command is raised only if the command got out, and a
// failure leaves its reason in the trace.
void TestControl::commandNotWritten_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("param");
    QTest::addColumn<QString>("why"); // the trace row's reason

    // The columns are declared as int and Qt Test insists on exactly that type, hence this
    // variable and the casts in the rows.
    const int shutdown = ControlCode::Shutdown;
    const QString cannotOpen =
        QStringLiteral("the port cannot be opened (check the cable and the port in the settings)");
    const QString noUsb = QStringLiteral("the USB UPS cannot be found (check the cable)");
    // Bug: the UPS gone at its shutdown command, 68 "UPS shutdown command"
    // was logged and mailed all the same.
    QTest::newRow("serial port cannot be opened") << 1 << "bad port" << shutdown << 0 << cannotOpen;
    QTest::newRow("serial port cannot be opened, buzzer")
        << 1 << "bad port" << int(ControlCode::SwitchBuzzer) << 0 << cannotOpen;
    QTest::newRow("serial write fails") << 1 << "write fails" << shutdown << 0
                                        << "writing to the port failed (check the cable)";
    QTest::newRow("HID UPS not there") << 3 << "absent" << shutdown << 0 << noUsb;
    QTest::newRow("HID UPS pulled out") << 4 << "unplugged" << shutdown << 0
                                        << "writing to the USB UPS failed (check the cable)";
    QTest::newRow("HID report written short") << 3 << "short write" << int(ControlCode::ShutdownRestore) << 120
                                              << "writing to the USB UPS failed (check the cable)";
    QTest::newRow("descriptor UPS not there") << 5 << "absent" << shutdown << 0 << noUsb;
    QTest::newRow("descriptor UPS pulled out")
        << 5 << "unplugged" << shutdown << 0 << "the USB UPS did not answer the request (check the cable)";
    // No fault is set here: the device is present, but the length worked out from -10 is refused
    // before any transfer.
    QTest::newRow("descriptor request of a length the read refuses")
        << 5 << "" << int(ControlCode::ShutdownRestore) << -10
        << "the request's length -6 is outside what the UPS can be asked (4 to 4096)";
}

void TestControl::commandNotWritten()
{
    QFETCH(int, mode);
    QFETCH(QString, fault);
    QFETCH(int, cmd);
    QFETCH(int, param);
    QFETCH(QString, why);

    QVERIFY(DebugStore::create());
    // A failed check returns from the function at once; the guard removes the store in that case
    // as well.
    const auto dropStore = qScopeGuard([] { DebugStore::remove(); });
    setShutdown(true, true, 2);
    auto script = std::make_shared<ReplayScript>();
    auto usb = std::make_shared<FakeUsbScript>();
    script->badPorts << "/dev/ttyGone";
    usb->present = fault != QLatin1String("absent");
    setLink(fault == QLatin1String("bad port") ? "/dev/ttyGone" : "/dev/ttyUPS", mode);
    serial link(std::make_unique<ReplayDevices>(script, usb));
    LinkProbe::startLink(link);
    // These three faults begin only after startLink, like a UPS lost while the link is running.
    // The missing UPS and the bad port are in place before the link is made.
    script->writeFails = fault == QLatin1String("write fails");
    usb->unplugged = fault == QLatin1String("unplugged");
    usb->shortWrite = fault == QLatin1String("short write");
    queue({{cmd, param}});
    link.threadTimer();

    // The list of HID reports is not checked, because the fake records a short write before it
    // returns one byte too few.
    QVERIFY(script->sent.isEmpty());
    QVERIFY(usb->stringReads().isEmpty());
    QVERIFY(DevControl.isEmpty()); // not retried
    // The OS shutdown a UPS shutdown asks for comes all the same.
    const bool upsShutdown = cmd == ControlCode::Shutdown || cmd == ControlCode::ShutdownRestore;
    // Event 77 alone: 68 or 69 would claim that the UPS had received its command.
    const QList<int> events = upsShutdown ? QList<int>{EventCode::ShutdownOs} : QList<int>{};
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue), events);
    QCOMPARE(codesOn(AlarmInfoMailQueue), events);
    QCOMPARE(codesOn(sms.alarmQueue), events);
    QCOMPARE(shutdownStandInCalls(), upsShutdown ? 1 : 0);
    QStringList trace;
    // Serial and USB links trace into separate tables, so the mode decides which one holds the
    // reason.
    for (const DebugStore::Row& row : DebugStore::read(isUsbMode(mode) ? "usb" : "uart"))
        trace << row.type + QLatin1Char(' ') + row.text;
    QVERIFY2(trace.contains(QStringLiteral("Note The UPS could not be sent its command: ") + why),
             qPrintable(trace.join('|')));
}

void TestControl::oneCommandPerTickAndNoPoll()
{
    Link link(1);
    link.thread.threadTimer(); // Q1
    // Moves the poll to a step other than the first, so that a command tick which advanced or
    // restarted the cycle would be noticed.
    LinkProbe::pollIndex(link.thread) = 3;
    queue({{ControlCode::Test10s, 0}, {ControlCode::SwitchBuzzer, 0}});
    link.thread.threadTimer();
    QCOMPARE(link.script->sent.last(), QByteArray("T\r"));
    link.thread.threadTimer();
    QCOMPARE(link.script->sent.last(), QByteArray("Q\r"));
    QCOMPARE(LinkProbe::pollIndex(link.thread), 3); // the step that was due waits
    // The queue is empty now, so this tick runs step 3, which sends Q1 here, and moves on to step
    // 4.
    link.thread.threadTimer();
    QCOMPARE(link.script->sent, (QList<QByteArray>{"Q1\r", "T\r", "Q\r", "Q1\r"}));
    QCOMPARE(LinkProbe::pollIndex(link.thread), 4);
}

// Valid codes run from 0 to 7, and these two lie just outside. Each one still uses up a whole tick
// without a poll, so polling returns only on the third.
void TestControl::unknownCodeIsDropped()
{
    Link link(1);
    queue({{8, 0}, {-1, 0}});
    link.thread.threadTimer();
    link.thread.threadTimer();
    QVERIFY(link.script->sent.isEmpty());
    QVERIFY(DevControl.isEmpty());
    QVERIFY(AlarmInfoDbSaveQueue.isEmpty());
    link.thread.threadTimer();
    QCOMPARE(link.script->sent, QList<QByteArray>{"Q1\r"});
}

// The two settings work independently: offOutput decides whether the UPS gets the command,
// shutDownOs whether the OS goes down. An event appears only for the part that was carried out.
void TestControl::upsShutdownThenOsShutdown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<bool>("offOutput");
    QTest::addColumn<bool>("shutDownOs");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<int>("osShutdowns");

    QTest::newRow("both on") << 1 << 6 << true << true << 1 << QList<int>{68, 77} << 1;
    QTest::newRow("UPS output stays on") << 1 << 6 << false << true << 0 << QList<int>{77} << 1;
    QTest::newRow("OS stays up") << 1 << 6 << true << false << 1 << QList<int>{68} << 0;
    QTest::newRow("neither") << 1 << 6 << false << false << 0 << QList<int>{} << 0;
    QTest::newRow("with restore, both on") << 1 << 7 << true << true << 1 << QList<int>{69, 77} << 1;
    QTest::newRow("over HID") << 3 << 6 << true << true << 1 << QList<int>{68, 77} << 1;
    QTest::newRow("over descriptors") << 5 << 6 << true << true << 1 << QList<int>{68, 77} << 1;
    // No link knows mode 9, so nothing can be sent, but the computer must still go down before the
    // battery is empty.
    QTest::newRow("unknown mode still shuts the OS down") << 9 << 6 << true << true << 0 << QList<int>{77} << 1;
}

void TestControl::upsShutdownThenOsShutdown()
{
    QFETCH(int, mode);
    QFETCH(int, cmd);
    QFETCH(bool, offOutput);
    QFETCH(bool, shutDownOs);
    QFETCH(int, sent);
    QFETCH(QList<int>, events);
    QFETCH(int, osShutdowns);

    setShutdown(offOutput, shutDownOs, 2);
    Link link(mode);
    // Only command 7 uses the 30, giving "S02R0030"; command 6 ignores it and sends "S02".
    queue({{cmd, 30}});
    link.thread.threadTimer();
    // Adding up the three ways out lets one expected number serve every mode, and catches a
    // command sent over the wrong one.
    const int sentNow = int(link.script->sent.size() + link.usb->written.size() + link.usb->stringReads().size());
    QCOMPARE(sentNow, sent);
    if (mode == ModeSinglePhaseSerial && sent)
        QCOMPARE(link.script->sent.first(), cmd == 6 ? QByteArray("S02\r") : QByteArray("S02R0030\r"));
    // The order counts: the UPS command and its event come before the OS shutdown.
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue), events);
    QCOMPARE(shutdownStandInCalls(), osShutdowns);
}

// Commands stored in the control database must go out before the first poll. ctrl_init loads them
// into DevControl, and a running link thread then sends them to the UPS simulator.
void TestControl::pendingCommandsReachTheSimulatorFirst()
{
    TestAppDir app;
    QVERIFY(QDir().mkpath(path.dbDir));
    {
        // The inner block ends the life of the query and the database handle; Qt warns that a
        // connection is still in use if removeDatabase is called while they exist.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make_control");
        db.setDatabaseName(path.controlDb);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("create table control(cmd int, param int)"));
        QVERIFY(q.exec("insert into control values(0, 0)"));
        QVERIFY(q.exec("insert into control values(5, 15)"));
        QVERIFY(q.exec("insert into control values(6, 0)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("make_control");
    ctrl_init();
    QCOMPARE(DevControl.size(), 3);

    UpsSimClient sim;
    QString error;
    QVERIFY2(sim.start(UpsSimClient::SinglePhase, &error), qPrintable(error));
    setLink(sim.portName(), ModeSinglePhaseSerial);
    setShutdown(true, true, 1);
    clearShutdownStandInCalls();

    serial link;
    link.start();
    // Once the first poll arrives, the three commands must already be in the simulator's list, so
    // no fixed waiting time is needed.
    QVERIFY(sim.waitForFrame("Q1", 20000));
    link.exit(0);
    // The thread has to be finished before the queues are read below without their locks.
    QVERIFY(link.wait(10000));
    // More polls may follow before the thread stops, so only the first four frames are compared.
    QCOMPARE(sim.frames().mid(0, 4), (QStringList{"T", "T15", "S01", "Q1"}));
    QCOMPARE(shutdownStandInCalls(), 1);
    // Three commands give four events, because the shutdown command raises 68 and then 77 for the
    // OS.
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue).mid(0, 4), (QList<int>{64, 64, 68, 77}));
}

// The negative delay comes in through loadSettings here, while serialFrames puts one straight into
// the settings. Either way the UPS must be told at least one minute.
void TestControl::storedDelayHeldToOneMinute()
{
    TestAppDir app;
    app.writeIni(QStringLiteral("[General]\nOFFOutputFlag=true\nShutDownFlag=false\nDelayOFFTime=-3\n"));
    loadSettings();
    Link link(1);
    queue({{ControlCode::Shutdown, 0}});
    link.thread.threadTimer();
    QCOMPARE(link.script->sent, QList<QByteArray>{"S01\r"});
}

void TestControl::failedOsShutdownTracedAndRetried_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("table");

    QTest::newRow("serial link") << 1 << "uart";
    QTest::newRow("HID link") << 3 << "usb";
}

void TestControl::failedOsShutdownTracedAndRetried()
{
    // A failed OS shutdown raised event 77 ("shut down") all the same.
    QFETCH(int, mode);
    QFETCH(QString, table);

    QVERIFY(DebugStore::create());
    const auto dropStore = qScopeGuard([] {
        DebugStore::remove();
        qunsetenv("VANTREL_SHUTDOWN_EXIT");
    });
    setShutdown(true, true, 2);
    Link link(mode);
    queue({{ControlCode::Shutdown, 0}});
    qputenv("VANTREL_SHUTDOWN_EXIT", "1");
    link.thread.threadTimer();
    QCOMPARE(shutdownStandInCalls(), 1);
    // The UPS did get its command, so 68 stands; 77 has to wait until a shutdown command succeeds.
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue), QList<int>{EventCode::UpsShutdownCommand});
    {
        QReadLocker l(&OsShutdownLock);
        QCOMPARE(OsShutdown.attempts, 1);
        QVERIFY(OsShutdown.lastFailed);
        QVERIFY(OsShutdown.lastFailure.contains(QLatin1String("stand-in told to fail")));
    }
    QStringList trace;
    for (const DebugStore::Row& row : DebugStore::read(table))
        trace << row.type + QLatin1Char(' ') + row.text;
    QVERIFY2(trace.contains(QStringLiteral("Note shutdown -h now")), qPrintable(trace.join('|')));
    QVERIFY2(trace.contains(QStringLiteral("Note the shutdown command exited with status 1: "
                                           "Failed to power off system: stand-in told to fail")),
             qPrintable(trace.join('|')));

    // The retry the desk alarms ask for: the OS shutdown alone, in place of a poll.
    const qsizetype sentBefore = link.script->sent.size() + link.usb->written.size();
    qputenv("VANTREL_SHUTDOWN_EXIT", "0");
    {
        // The block releases the lock before the next tick, which updates the same record in this
        // thread and would otherwise block for good.
        QWriteLocker l(&OsShutdownLock);
        OsShutdown.retryWanted = true;
    }
    link.thread.threadTimer();
    QCOMPARE(shutdownStandInCalls(), 2);
    // An unchanged count shows that the tick neither repeated the UPS command nor polled.
    QCOMPARE(link.script->sent.size() + link.usb->written.size(), sentBefore);
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue), (QList<int>{EventCode::UpsShutdownCommand, EventCode::ShutdownOs}));
    {
        QReadLocker l(&OsShutdownLock);
        QCOMPARE(OsShutdown.attempts, 2);
        QVERIFY(!OsShutdown.lastFailed);
        // The request is used up by the attempt, so one request leads to one retry.
        QVERIFY(!OsShutdown.retryWanted);
    }
    link.thread.threadTimer(); // back to polling; nothing more is run
    QCOMPARE(shutdownStandInCalls(), 2);
    // Counts only event 77, since the poll in this tick may add events of its own.
    QCOMPARE(codesOn(AlarmInfoDbSaveQueue).count(EventCode::ShutdownOs), 1);
}

QTEST_GUILESS_MAIN(TestControl)
#include "test_control.moc"
