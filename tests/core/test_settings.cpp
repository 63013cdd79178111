/*
 * Checks how settings travel between the live records in memory, the ini file and the recipient
 * databases. A typical test makes a TestAppDir, writes an ini file or leaves it out, calls
 * loadSettings() and compares the records; the storing tests then call writeSettings() for one
 * writer and read the file back as raw text. The table behind settingKeys() ties both directions
 * together, giving each key its type, default, live field and the writers allowed to store it.
 * Since the records are globals, a test must load before it changes fields, or the load would
 * overwrite them.
 */
#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/sqlhelper.h"

#include "testsupport.h"

#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include <climits>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

// The value a key's field holds in the live records.
QVariant liveValue(const SettingKey& k)
{
    // field() yields a variant of pointers into the records, one pointer type per kind of field.
    // The generic lambda copies the value out whatever its type; a null pointer gives an invalid
    // QVariant, whose text is empty.
    return std::visit([](auto* p) -> QVariant { return p ? QVariant(*p) : QVariant(); },
                      k.field(liveSettingsRecords()));
}

// Lists the keys that the table assigns to a writer. writers is a set of bits, as one key may
// belong to several: SMSflag is stored by both SmsCommit and SmsTestSend.
QStringList keysOf(unsigned writer)
{
    QStringList keys;
    for (const SettingKey& k : settingKeys()) {
        if (k.writers & writer)
            keys.append(k.key);
    }
    return keys;
}

// Runs `work` on a thread of its own, so that a read that blocks fails the
// test instead of holding it for ever (the stuck thread is left behind).
bool finishesWithin(int ms, std::function<void()> work)
{
    // The promise is shared with the thread, so it still exists if the wait times out and this
    // function returns first. std::async would not do here: the destructor of its future waits for
    // the work to end.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

// Returns a value as it stands in the file, with no unquoting or conversion, which is what the
// tests of stored forms need. A missing key gives a marker text, so that it can be told from a key
// with an empty value.
QString rawValue(const TestAppDir& app, const QString& key)
{
    const QStringList lines = app.readIni().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The equals sign belongs to the match: without it, a search for HighCur1 would also
        // accept the lines of HighCur10 and HighCur11.
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QStringLiteral("<missing>");
}

} // namespace

// The slots fall into four groups: loading, storing by writer, the password's stored form, and the
// recipient lists. The order of the declarations is the order in which they run.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void freshDirectoryYieldsDefaults();
    void settingsFileThatIsNoFile_data();
    void settingsFileThatIsNoFile();
    void storedTextsConvert_data();
    void storedTextsConvert();
    void libraryFloatMustBeFinite_data();
    void libraryFloatMustBeFinite();
    void oldFileKeepsValuesAndFillsTheRest();
    void writersStoreOnlyTheirKeys_data();
    void writersStoreOnlyTheirKeys();
    void textForms_data();
    void textForms();
    void floatsNeverWrittenWithExponent_data();
    void floatsNeverWrittenWithExponent();
    void writerLeavesOtherKeysAlone();
    void settingsFileIsOwnerOnly();
    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void asciiPasswordStoredReversedAndMasked();
    void passwordSurvivesTheSettingsFile_data();
    void passwordSurvivesTheSettingsFile();
    void recipientListsLoadInOrder();
    void missingRecipientListIsNotCreated();
    void recipientWithApostropheSurvives();
    void failedRewriteKeepsOldList();
};

void TestSettings::freshDirectoryYieldsDefaults()
{
    TestAppDir app;
    loadSettings();

    // Schedule keys are passed over because this test does not call sche_init(), as
    // settingsFileThatIsNoFile() does before it checks the whole table. A password must come out
    // as empty text whatever default the table gives. Comparing texts lets a field and its default
    // differ in numeric type.
    for (const SettingKey& k : settingKeys()) {
        if (k.group == SettingGroup::Schedule)
            continue;
        const QVariant expected = k.type == SettingType::Password ? QVariant(QString()) : k.defaultValue;
        QCOMPARE(liveValue(k).toString(), expected.toString());
    }
    // The first start a user sees.
    QCOMPARE(Com_Set.ComName, QStringLiteral("None"));
    // The loop above takes its expectations from the table, so it would still pass if a default in
    // the table were changed by mistake. These literal values would not.
    QCOMPARE(sms.SMScomName, QStringLiteral("None"));
    QCOMPARE(Com_Set.DeviceComMode, 1);
    QCOMPARE(SysParam.RInterval, 30);
    QCOMPARE(SysParam.PInterval, 10);
    QCOMPARE(SysParam.MainFaileTime, 5);
    QCOMPARE(SysParam.BatLowTime, 5);
    QCOMPARE(BatManage.Battflag, false);
    QCOMPARE(BatManage.CellCount, 4);
    QCOMPARE(BatManage.CellSingle, 6);
    QCOMPARE(BatManage.CellCapacity, 7);
    QCOMPARE(BatManage.HighCur[11], 12.0f);
    QCOMPARE(BatManage.TerminateCur[0], 0.4f);
    QCOMPARE(controlTime, 1);
    QCOMPARE(EmailConfigInfo.ServerHostPort, 25);
    QCOMPARE(EmailConfigInfo.ReportDay, 20);
    QVERIFY(EmailConfigInfo.recipients.isEmpty());
    QVERIFY(sms.phoneList.isEmpty());
    QVERIFY(!EmailConfigInfo.Emailflag);
    QVERIFY(!sms.SMSflag);
    QVERIFY(SysParam.firststart);

    // Reading creates nothing: no db/ directory, no file.
    QVERIFY(!QFileInfo::exists(app.file(QStringLiteral("db"))));
}

void TestSettings::settingsFileThatIsNoFile_data()
{
    // What db/param.ini is: made by the test in db/ ("pipe" a FIFO beside it,
    // "real.ini" a regular file holding RInterval=5; "zero" a device that
    // reads zeros for ever, see zeroDevice()).
    QTest::addColumn<QString>("kind");
    // Only the last row is true: a link is acceptable when it leads to a regular file, while
    // anything else must be refused without being opened for good, replaced or written.
    QTest::addColumn<bool>("read"); // its keys are read and written

    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("directory") << "directory" << false;
    QTest::newRow("link to a zero device") << "zero" << false;
    QTest::newRow("link to a fifo") << "link to fifo" << false;
    QTest::newRow("link that leads nowhere") << "dangling" << false;
    QTest::newRow("link to a regular file") << "link to file" << true;
}

void TestSettings::settingsFileThatIsNoFile()
{
    // A FIFO in place of db/param.ini held start-up for ever, before the
    // program took its lock; a link to /dev/zero had the first write replace
    // the device with the settings file.
    QFETCH(QString, kind);
    QFETCH(bool, read);

    TestAppDir app;
    QVERIFY(QDir().mkpath(path.dbDir));
    // An empty result means that the device cannot be made here, for example without the needed
    // rights. Every row is then skipped, including those that do not use the device.
    const QString zero = zeroDevice(app.root());
    if (zero.isEmpty())
        QSKIP("no zero device of the test's own can be made here");
    const QString pipe = app.file(QStringLiteral("db/pipe"));
    const QString real = app.file(QStringLiteral("db/real.ini"));
    // Each branch puts one kind of object at the place of the settings file. The FIFO and the real
    // file of the link rows get names of their own beside it, so the link and its target can be
    // told apart later.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path.iniFile).constData(), 0600), 0);
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(path.iniFile));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(zero, path.iniFile));
    else if (kind == QLatin1String("link to fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 && QFile::link(pipe, path.iniFile));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(app.file(QStringLiteral("db/missing.ini")), path.iniFile));
    else {
        QFile f(real);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One key for each loader: RInterval is read by loadSettings() and NextTType by
        // sche_init(). Both differ from their defaults, 30 and -1, so a value that was never read
        // is noticed.
        f.write("[General]\nRInterval=5\nNextTType=2\n");
        f.close();
        QVERIFY(QFile::link(real, path.iniFile));
    }
    // Taken before the program touches anything, so that the same call after loading and storing
    // shows whether the object was replaced or altered.
    const QString before = fileStanding(path.iniFile);
    const QString zeroBefore = fileStanding(zero);
    QCOMPARE(settingsFileKind(path.iniFile), read ? SettingsFileKind::Regular : SettingsFileKind::Unusable);

    bool stored = false;
    bool firstStartStored = false;
    bool scheduleStored = false;
    QString scheduleError;
    // Opening a FIFO for reading blocks until someone opens it for writing, which never happens
    // here. All five calls run inside the time limit, because any of them could be the one that
    // blocks; their results come back through the captured variables.
    QVERIFY2(finishesWithin(30000,
                            [&] {
                                loadSettings();
                                sche_init();
                                stored = writeSettings(SettingWriter::PublicCommit, liveSettingsRecords());
                                firstStartStored = writeSettings(SettingWriter::FirstStart, liveSettingsRecords());
                                scheduleStored =
                                    saveScheduleStore(Sched, QStringLiteral("schedule_test"), &scheduleError);
                            }),
             "loading or storing the settings did not come back");

    // The regular file gives its own values. In the other rows loading carries on with the
    // defaults, as if there were no file.
    QCOMPARE(SysParam.RInterval, read ? 5 : 30);
    QCOMPARE(Sched.NextTType, read ? 2 : -1);
    if (!read) {
        for (const SettingKey& k : settingKeys()) {
            const QVariant expected = k.type == SettingType::Password ? QVariant(QString()) : k.defaultValue;
            QCOMPARE(liveValue(k).toString(), expected.toString());
        }
    }
    // Nothing is written through what the user put there, and it stays as it was.
    QCOMPARE(stored, read);
    QCOMPARE(firstStartStored, read);
    QCOMPARE(scheduleStored, read);
    // A refused save has to say why, so that the user can be told what is in the way.
    if (!read)
        QVERIFY2(scheduleError.contains(QLatin1String("not a regular file")), qPrintable(scheduleError));
    // This holds for the readable row too: the link must stand as before, although the file behind
    // it has gained keys.
    QCOMPARE(fileStanding(path.iniFile), before);
    if (read) {
        QFile f(real);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // PInterval was not in the file, so finding its default there proves that the store went
        // through the link to its target.
        QVERIFY(f.readAll().contains("PInterval=10"));
    }
    QCOMPARE(fileStanding(zero), zeroBefore);
}

// Each row puts one line in the file. For a bool, empty text, 0 and "false" in any case mean
// false, and other text means true. For numbers, text that is not in the accepted form gives 0 and
// does not fall back to the key's default: RInterval with empty text becomes 0, not 30.
void TestSettings::storedTextsConvert_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // the line's value as it stands in the file
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("empty bool") << "firststart"
                                << "" << QVariant(false);
    QTest::newRow("bool any word") << "firststart"
                                   << "yes" << QVariant(true);
    QTest::newRow("bool FALSE") << "firststart"
                                << "FALSE" << QVariant(false);
    QTest::newRow("bool 0") << "PopupAlarmFlag"
                            << "0" << QVariant(false);
    // The flags for e-mail and SMS may stand in the file as a check box state, where 2 is Qt's
    // value for checked. textForms_data() shows the writers that store them so.
    QTest::newRow("state number 2") << "Emailflag"
                                    << "2" << QVariant(true);
    QTest::newRow("state number 0") << "SMSflag"
                                    << "0" << QVariant(false);
    QTest::newRow("mode not a number") << "DeviceComMode"
                                       << "usb" << QVariant(0);
    QTest::newRow("empty int") << "RInterval"
                               << "" << QVariant(0);
    QTest::newRow("float from int text") << "HighCur0"
                                         << "12" << QVariant(12.0f);
    QTest::newRow("float text") << "FullVoltage"
                                << "13.5" << QVariant(13.5f);
    QTest::newRow("float not a number") << "EodVoltage"
                                        << "high" << QVariant(0.0f);
    QTest::newRow("float negative") << "BadCapacity"
                                    << "-1.5" << QVariant(-1.5f);
    QTest::newRow("float nan") << "EodVoltage"
                               << "nan" << QVariant(0.0f);
    QTest::newRow("float inf") << "UPSPower"
                               << "inf" << QVariant(0.0f);
    // Exponents are refused on reading, so 1.38e1 gives 0 and not 13.8. The writers must therefore
    // never produce one, which floatsNeverWrittenWithExponent() checks.
    QTest::newRow("float exponent") << "FullVoltage"
                                    << "1.38e1" << QVariant(0.0f);
    QTest::newRow("float grouped digits") << "UPSPower"
                                          << "1,000" << QVariant(0.0f);
    // A 1 with 40 zeros is valid as a double but lies past the largest float, about 3.4e38.
    // Narrowing it would give infinity, so it counts as unusable and becomes 0.
    QTest::newRow("float beyond the float range") << "HighCur3"
                                                  << "1" + QString(40, '0') << QVariant(0.0f);
    QTest::newRow("text with comma") << "ExternalParam"
                                     << "\"/bin/run a,b\"" << QVariant(QStringLiteral("/bin/run a,b"));
    // In the ini format of QSettings an unquoted comma separates the items of a list. The value
    // must still arrive as the single text a,b and not as its first item or as nothing.
    QTest::newRow("unquoted comma") << "SavedfileDir"
                                    << "a,b" << QVariant(QStringLiteral("a,b"));
    QTest::newRow("negative int") << "ServerHostPort"
                                  << "-3" << QVariant(-3);
    QTest::newRow("int with a plus sign") << "RInterval"
                                          << "+7" << QVariant(7);
    // An int is read as plain decimal digits with an optional sign. 7.5 is not rounded and 0x10 is
    // not taken as 16; both give 0.
    QTest::newRow("int with a decimal point") << "RInterval"
                                              << "7.5" << QVariant(0);
    QTest::newRow("int in hexadecimal") << "RInterval"
                                        << "0x10" << QVariant(0);
    // A countdown limit beyond the int range read as 0, the shortest countdown.
    QTest::newRow("countdown beyond the int range") << "MainFaileTime"
                                                    << "99999999999999" << QVariant(INT_MAX);
    QTest::newRow("countdown one past the int range") << "BatLowTime"
                                                      << "2147483648" << QVariant(INT_MAX);
    // The lower end differs by key: a countdown is held to at least 1, while ServerHostPort in the
    // next row goes down to INT_MIN.
    QTest::newRow("countdown far below the int range, held to a minute") << "BatLowTime"
                                                                         << "-99999999999999" << QVariant(1);
    QTest::newRow("int far below the int range") << "ServerHostPort"
                                                 << "-99999999999999" << QVariant(INT_MIN);
    QTest::newRow("int one below the int range") << "ServerHostPort"
                                                 << "-2147483649" << QVariant(INT_MIN);
    QTest::newRow("int at the ends of the range") << "RInterval"
                                                  << "2147483647" << QVariant(INT_MAX);
    // With 30 zeros the number does not even fit 64 bits, so converting it to a 64-bit integer
    // fails. That failure must not be confused with text that is no number, which gives 0: the
    // result is the end of the int range on the side of the sign.
    QTest::newRow("int beyond 64 bits") << "PInterval"
                                        << "1" + QString(30, '0') << QVariant(INT_MAX);
    QTest::newRow("int below 64 bits") << "PInterval"
                                       << "-1" + QString(30, '0') << QVariant(INT_MIN);
    QTest::newRow("int beyond the range with a plus sign") << "ExternalTime"
                                                           << "+99999999999" << QVariant(INT_MAX);
}

void TestSettings::storedTextsConvert()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QVariant, expected);

    TestAppDir app;
    // The form of arg() with two arguments fills both places in one pass, so a percent sign in the
    // first text would not be taken for a place marker.
    app.writeIni(QStringLiteral("[General]\n%1=%2\n").arg(key, stored));
    loadSettings();
    // The key is looked up in the table so that one test body serves fields of every type. An
    // unknown name gives null and fails here, before it is used.
    const SettingKey* k = findSettingKey(key);
    QVERIFY(k);
    QCOMPARE(liveValue(*k), expected);
}

void TestSettings::libraryFloatMustBeFinite_data()
{
    // Stored as the battery estimation stores its learnt capacity: a float
    // handed to the settings library, which writes "nan" and "inf" as such.
    QTest::addColumn<float>("stored");
    QTest::addColumn<float>("expected");

    QTest::newRow("a value") << 12.5f << 12.5f;
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 0.0f;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 0.0f;
}

void TestSettings::libraryFloatMustBeFinite()
{
    QFETCH(float, stored);
    QFETCH(float, expected);

    TestAppDir app;
    app.writeIni(QString());
    {
        // The inner block matters: QSettings writes its changes out at the latest when it is
        // destroyed, and loadSettings() must not read the file before that.
        QSettings settings(path.iniFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("BadCapacity"), stored);
    }
    loadSettings();
    QCOMPARE(BatManage.BadCapacity, expected);
}

void TestSettings::oldFileKeepsValuesAndFillsTheRest()
{
    TestAppDir app;
    // A file with some known keys, one unknown key and gaps. HighCur3 is given and HighCur4 is
    // not, which shows that the entries of an array fall back to their defaults one by one.
    app.writeIni(QStringLiteral("[General]\nComName=/dev/ttyS1\nRInterval=5\nCellCount=8\n"
                                "OldKeyOfAnEarlierVersion=1\nHighCur3=2.25\n"));
    loadSettings();
    QCOMPARE(Com_Set.ComName, QStringLiteral("/dev/ttyS1"));
    QCOMPARE(SysParam.RInterval, 5);
    QCOMPARE(BatManage.CellCount, 8);
    QCOMPARE(BatManage.HighCur[3], 2.25f);
    QCOMPARE(BatManage.HighCur[4], 1.2f);
    QCOMPARE(Com_Set.DeviceComMode, 1);
    QCOMPARE(SysParam.PInterval, 10);
    QCOMPARE(BatManage.CellGroup, 1);
    QVERIFY(SysParam.firststart);
    // Loading wrote nothing back.
    QVERIFY(!app.readIni().contains(QLatin1String("PInterval")));
}

void TestSettings::writersStoreOnlyTheirKeys_data()
{
    using namespace SettingWriter;
    QTest::addColumn<unsigned>("writer");
    QTest::addColumn<QStringList>("keys");

    // The expected keys are spelled out and not taken from the table, so that giving a key to
    // another writer has to be done in both places on purpose.
    QTest::newRow("public commit") << PublicCommit
                                   << QStringList{"ComName",       "DeviceComMode", "BatLowTime",     "DelayOFFTime",
                                                  "ExternalFlag",  "ExternalParam", "ExternalTime",   "MainFaileTime",
                                                  "OFFOutputFlag", "PInterval",     "PopupAlarmFlag", "RInterval",
                                                  "SaveFlag",      "ShutDownFlag",  "AlarmTime",      "SavedfileDir",
                                                  "AutoStart",     "trayAuto",      "Language",       "LangFlag",
                                                  // given the e-mail and SMS records: a change of UPS family
                                                  // carries their event masks over
                                                  "EventFlag",     "SMSlog_choose"};
    QTest::newRow("wizard") << Wizard
                            << QStringList{"ComName", "DeviceComMode", "CellCount", "EventFlag", "SMSlog_choose"};
    QTest::newRow("first start") << FirstStart << QStringList{"firststart"};
    QTest::newRow("control dialog") << ControlDialog << QStringList{"controlTime"};
    QTest::newRow("battery estimate") << BatteryEstimate << QStringList{"CellQuality", "BadCapacity"};
    QTest::newRow("sms commit") << SmsCommit << QStringList{"SMScomName", "SMSflag", "SMSlog_choose", "smsType"};
    // Sending a test message stores what is needed to send, but not the choice of events:
    // SMSlog_choose is missing here, as are EventFlag, DataTime and ReportDay in the e-mail row
    // below.
    QTest::newRow("sms test send") << SmsTestSend << QStringList{"SMScomName", "SMSflag", "smsType"};
    QTest::newRow("email test send") << EmailTestSend
                                     << QStringList{"Emailflag",      "Emailauthflag",  "Emailsecureflag",
                                                    "SenderUsername", "SenderAdr",      "SenderName",
                                                    "ServerHostaddr", "ServerHostPort", "SenderPassword"};
    QStringList emailCommit{"EventFlag",      "Emailflag",      "Emailauthflag", "Emailsecureflag",
                            "SenderUsername", "SenderAdr",      "SenderName",    "ServerHostaddr",
                            "ServerHostPort", "SenderPassword", "DataTime",      "ReportDay"};
    QTest::newRow("email commit") << EmailCommit << emailCommit;
    QStringList battery{"Battflag",       "CellCount",    "CellGroup",   "CellSingle",
                        "FullVoltage",    "EodVoltage",   "HighVoltage", "TerminateVoltage",
                        "ReplaceBatTime", "CellCapacity", "UPSPower"};
    // Adds the two current tables, 12 entries each. With the 11 keys above, a battery commit
    // stores 35 keys.
    for (int i = 0; i < 12; ++i)
        battery << QStringLiteral("HighCur%1").arg(i) << QStringLiteral("TerminateCur%1").arg(i);
    QTest::newRow("battery commit") << BatteryCommit << battery;
}

void TestSettings::writersStoreOnlyTheirKeys()
{
    QFETCH(unsigned, writer);
    QFETCH(QStringList, keys);

    TestAppDir app;
    loadSettings();
    // Loading created no file, so whatever is in it afterwards was put there by this one writer.
    QVERIFY(writeSettings(writer, liveSettingsRecords()));
    const QStringList written = app.iniKeys();
    QCOMPARE(QSet<QString>(written.begin(), written.end()), QSet<QString>(keys.begin(), keys.end()));
    // Sets hide repeats. Comparing the counts as well catches a key that was written twice, for
    // instance in two sections.
    QCOMPARE(written.size(), keys.size());
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()), [&] {
        // The list is kept in a variable because both iterators must come from the same list; two
        // calls of keysOf() would give two unrelated ones.
        const QStringList own = keysOf(writer);
        return QSet<QString>(own.begin(), own.end());
    }());
}

void TestSettings::textForms_data()
{
    QTest::addColumn<unsigned>("writer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    using namespace SettingWriter;
    QTest::newRow("bool") << PublicCommit << "PopupAlarmFlag"
                          << "true";
    QTest::newRow("bool false") << PublicCommit << "ShutDownFlag"
                                << "false";
    QTest::newRow("int") << PublicCommit << "RInterval"
                         << "45";
    QTest::newRow("text") << PublicCommit << "ComName"
                          << "/dev/ttyUSB0";
    QTest::newRow("battery float") << BatteryCommit << "FullVoltage"
                                   << "13.8";
    QTest::newRow("battery float small") << BatteryCommit << "TerminateVoltage"
                                         << "1.75";
    QTest::newRow("battery float integral") << BatteryCommit << "HighCur11"
                                            << "12";
    QTest::newRow("battery float table") << BatteryCommit << "HighCur0"
                                         << "0.3";
    QTest::newRow("learnt quality") << BatteryEstimate << "CellQuality"
                                    << "87";
    QTest::newRow("learnt capacity cleared") << BatteryEstimate << "BadCapacity"
                                             << "0";
    // The same key has two stored forms: the test send writes a check box state, 2, and the commit
    // writes true. Both read back as true, so a reader must accept either.
    QTest::newRow("email flag as state number") << EmailTestSend << "Emailflag"
                                                << "2";
    QTest::newRow("email flag as bool") << EmailCommit << "Emailflag"
                                        << "true";
    QTest::newRow("sms flag as state number") << SmsTestSend << "SMSflag"
                                              << "2";
    QTest::newRow("first start") << FirstStart << "firststart"
                                 << "false";
}

void TestSettings::textForms()
{
    QFETCH(unsigned, writer);
    QFETCH(QString, key);
    QFETCH(QString, text);

    TestAppDir app;
    loadSettings();
    // Set after loading, since loading would replace them, and mostly different from the defaults,
    // so the expected text cannot come from a field that was never stored.
    SysParam.PopupAlarmFlag = true;
    SysParam.RInterval = 45;
    SysParam.firststart = false;
    Com_Set.ComName = QStringLiteral("/dev/ttyUSB0");
    BatManage.CellQuality = 87;
    EmailConfigInfo.Emailflag = true;
    sms.SMSflag = true;
    QVERIFY(writeSettings(writer, liveSettingsRecords()));
    QCOMPARE(rawValue(app, key), text);

    // And what was written reads back as the same value.
    const SettingKey* k = findSettingKey(key);
    // The value is kept before the second load. If the stored text were refused, the load would
    // bring a different value, such as 0 for a number it cannot read.
    const QVariant before = liveValue(*k);
    loadSettings();
    QCOMPARE(liveValue(*k), before);
}

// Reading refuses exponent forms, so a large or tiny float written as "1e+06"
// would come back as 0.
void TestSettings::floatsNeverWrittenWithExponent_data()
{
    QTest::addColumn<unsigned>("writer");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    using namespace SettingWriter;
    // Formatting with the usual six significant digits would give 1.23457e+06, which loses the
    // last digit as well as being refused on reading.
    QTest::newRow("page float of a million") << BatteryCommit << 1234567.0f << "1234567";
    // The float nearest to 0.00001 lies slightly below it, and the text spells out its digits
    // after widening to double.
    QTest::newRow("page float tiny") << BatteryCommit << 0.00001f << "0.000009999999747378752";
    QTest::newRow("learnt float of a million") << BatteryEstimate << 2000000.0f << "2000000";
    QTest::newRow("learnt float tiny") << BatteryEstimate << 0.00001f << "0.000009999999747378752";
    QTest::newRow("learnt float plain") << BatteryEstimate << 12.5f << "12.5";
}

void TestSettings::floatsNeverWrittenWithExponent()
{
    QFETCH(unsigned, writer);
    QFETCH(float, value);
    QFETCH(QString, text);

    TestAppDir app;
    loadSettings();
    // Both fields get the value, but each writer stores one of them: BatteryEstimate owns
    // BadCapacity and BatteryCommit owns FullVoltage. The key below is chosen to match.
    BatManage.BadCapacity = value;
    BatManage.FullVoltage = value;
    QVERIFY(writeSettings(writer, liveSettingsRecords()));
    const QString key = writer == SettingWriter::BatteryEstimate ? "BadCapacity" : "FullVoltage";
    QCOMPARE(rawValue(app, key), text);
    loadSettings();
    // QCOMPARE compares floats with a small relative tolerance, so this finds a lost value or a
    // wrong magnitude but not a difference in the last bit.
    QCOMPARE(writer == SettingWriter::BatteryEstimate ? BatManage.BadCapacity : BatManage.FullVoltage, value);
}

void TestSettings::writerLeavesOtherKeysAlone()
{
    TestAppDir app;
    // None of these three keys belongs to the public commit. A writer that stored all records
    // would turn 55 into 99 and the flag's 2 into true; the schedule text must survive character
    // for character.
    app.writeIni(QStringLiteral("[General]\nCellQuality=55\nSMSflag=2\nNextSD_Time=2026-01-02 10:00 Friday\n"));
    loadSettings();
    BatManage.CellQuality = 99; // changed in memory, but the public commit does not own it
    QVERIFY(writeSettings(SettingWriter::PublicCommit, liveSettingsRecords()));
    QCOMPARE(rawValue(app, QStringLiteral("CellQuality")), QStringLiteral("55"));
    QCOMPARE(rawValue(app, QStringLiteral("SMSflag")), QStringLiteral("2"));
    QCOMPARE(rawValue(app, QStringLiteral("NextSD_Time")), QStringLiteral("2026-01-02 10:00 Friday"));
}

void TestSettings::settingsFileIsOwnerOnly()
{
    TestAppDir app;
    QVERIFY(makeOwnerOnlyDir(path.dbDir));
    const auto dirPerms = QFileInfo(path.dbDir).permissions();
    // The owner needs the execute right too, because on Unix a directory without it cannot be
    // entered.
    QVERIFY(dirPerms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(!(dirPerms &
              (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)));
    loadSettings();
    QVERIFY(writeSettings(SettingWriter::PublicCommit, liveSettingsRecords()));
    const auto perms = QFileInfo(path.iniFile).permissions();
    QVERIFY(perms & QFileDevice::ReadOwner);
    QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
}

void TestSettings::passwordRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << "x";
    QTest::newRow("ascii") << "s3cret-Pass!";
    QString printable;
    // Runs from the space to the tilde, 95 characters. The end value 0x7f still fits a signed
    // char, so the loop variable cannot overflow.
    for (char c = 0x20; c < 0x7f; ++c)
        printable.append(QLatin1Char(c));
    QTest::newRow("every printable ascii") << printable;
    // 36 characters, so the mask has to be applied again from its start for the later ones.
    QTest::newRow("longer than the mask") << "abcdefghijklmnopqrstuvwxyz0123456789";
    QTest::newRow("latin accents") << QStringLiteral("mot de passe \u00e9t\u00e9");
    QTest::newRow("chinese") << QStringLiteral("\u5bc6\u7801123");
    // This character takes two UTF-16 units, a surrogate pair. Reversing the text unit by unit
    // would swap the halves and leave text that UTF-8 cannot carry.
    QTest::newRow("outside the basic plane") << QStringLiteral("key\U0001F511x");
}

void TestSettings::passwordRoundTrip()
{
    QFETCH(QString, password);
    // Mode 0 turns the password into its stored form and mode 1 turns it back. The form must have
    // the same length in UTF-8 bytes, so it gains no prefix or padding.
    const QString stored = getXorEncryptDecrypt(password, 0);
    QCOMPARE(getXorEncryptDecrypt(stored, 1), password);
    QCOMPARE(stored.toUtf8().size(), password.toUtf8().size());
    // Empty text is its own stored form, so the difference is asked only of texts with more than
    // three characters.
    if (!password.isEmpty() && password.size() > 3)
        QVERIFY(stored != password);

    bool asciiIn = true, asciiOut = true;
    for (QChar c : password)
        asciiIn &= c.unicode() < 0x80;
    for (QChar c : stored)
        asciiOut &= c.unicode() < 0x80;
    // An ASCII password stays ASCII; any other keeps a non-ASCII stored form.
    QCOMPARE(asciiOut, asciiIn);
    // The stored form is valid text (no lone surrogates), so it survives UTF-8.
    QCOMPARE(QString::fromUtf8(stored.toUtf8()), stored);
}

void TestSettings::asciiPasswordStoredReversedAndMasked()
{
    const QByteArray plain("ab");
    const QByteArray stored = getXorEncryptDecrypt(QString::fromLatin1(plain), 0).toLatin1();
    QCOMPARE(stored.size(), 2);
    // Position 0 of the input lands at position 1 of the output and the
    // other way round, each combined with the mask of its input position.
    const QByteArray single0 = getXorEncryptDecrypt(QStringLiteral("a"), 0).toLatin1();
    const char mask0 = char(single0[0] ^ 'a');
    QCOMPARE(char(stored[1] ^ 'a'), mask0);
    // The first output character comes from b, the second input character, so this gives the mask
    // for input position 1.
    const char mask1 = char(stored[0] ^ 'b');
    QVERIFY(mask0 != 0 && mask1 != 0);
    // With the top bit clear in the masks, an ASCII character stays below 0x80 after the
    // combination. Non-zero masks mean that both characters were changed.
    QVERIFY((mask0 & 0x80) == 0 && (mask1 & 0x80) == 0);
}

void TestSettings::passwordSurvivesTheSettingsFile_data()
{
    // The same passwords as for the conversion alone, this time carried through the quoting and
    // escaping of the ini file.
    passwordRoundTrip_data();
}

void TestSettings::passwordSurvivesTheSettingsFile()
{
    QFETCH(QString, password);
    TestAppDir app;
    loadSettings();
    EmailConfigInfo.SenderPassword = password;
    QVERIFY(writeSettings(SettingWriter::EmailCommit, liveSettingsRecords()));
    // Empty text is contained in any text, and a single letter may well stand in a key name, so
    // short passwords are left out of the search.
    if (password.size() > 3)
        QVERIFY(!app.readIni().contains(password)); // never in the clear
    // Without this the old value would still be in memory, and the last comparison would pass even
    // if loading skipped the password.
    EmailConfigInfo.SenderPassword = QStringLiteral("overwritten");
    loadSettings();
    QCOMPARE(EmailConfigInfo.SenderPassword, password);
}

void TestSettings::recipientListsLoadInOrder()
{
    TestAppDir app;
    // Neither list is sorted, so a query that returned the rows in order of their text would fail
    // the comparisons below.
    QVERIFY(saveRecipientList(path.smsDb, SmsRecipients, {"13800000002", "13800000001"}));
    QVERIFY(saveRecipientList(path.smtpDb, EmailRecipients, {"b@example.org", "a@example.org", "c@example.org"}));
    loadSettings();
    QCOMPARE(sms.phoneList, QStringList({"13800000002", "13800000001"}));
    QCOMPARE(EmailConfigInfo.recipients, QStringList({"b@example.org", "a@example.org", "c@example.org"}));
    QVERIFY(!(QFileInfo(path.smsDb).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
}

void TestSettings::missingRecipientListIsNotCreated()
{
    TestAppDir app;
    QVERIFY(saveRecipientList(path.smsDb, SmsRecipients, {"1"}));
    loadSettings();
    QVERIFY(EmailConfigInfo.recipients.isEmpty());
    // SQLite creates a missing database when a connection opens it for writing, so the loader has
    // to avoid that. It is checked twice, through loadSettings() and through a direct call.
    QVERIFY(!QFileInfo::exists(path.smtpDb));
    QCOMPARE(loadRecipientList(path.smtpDb, EmailRecipients), QStringList());
    QVERIFY(!QFileInfo::exists(path.smtpDb));
}

void TestSettings::recipientWithApostropheSurvives()
{
    TestAppDir app;
    // The first two names contain a quote that would end a text literal in SQL, and the second
    // goes on with a statement of its own. They come back unchanged only if names are handed over
    // as data and not pasted into the statement.
    const QStringList names{"o'brien@example.org", "x'); drop table emailuser; --", "plain@example.org"};
    QVERIFY(saveRecipientList(path.smtpDb, EmailRecipients, names));
    QCOMPARE(loadRecipientList(path.smtpDb, EmailRecipients), names);
    // A second save replaces the list whole.
    QVERIFY(saveRecipientList(path.smtpDb, EmailRecipients, {"only@example.org"}));
    QCOMPARE(loadRecipientList(path.smtpDb, EmailRecipients), QStringList{"only@example.org"});
}

void TestSettings::failedRewriteKeepsOldList()
{
    TestAppDir app;
    QVERIFY(saveRecipientList(path.smsDb, SmsRecipients, {"111", "222"}));
    // Another connection holds the file locked, so the rewrite cannot commit.
    {
        // A connection name of its own keeps this apart from the default connection and from those
        // the program opens.
        QSqlDatabase blocker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blocker"));
        blocker.setDatabaseName(path.smsDb);
        QVERIFY(blocker.open());
        QSqlQuery q(blocker);
        // An exclusive transaction keeps other connections from writing, and the rewrite has to
        // report that by its result and an error text. Deleting the old rows outside a transaction
        // of its own would put the old list at risk in such a case.
        QVERIFY(q.exec(QStringLiteral("begin exclusive")));
        QString error;
        QVERIFY(!saveRecipientList(path.smsDb, SmsRecipients, {"333"}, &error));
        QVERIFY(!error.isEmpty());
        q.exec(QStringLiteral("rollback"));
        blocker.close();
    }
    // Called after the block, when the query and the database object are gone: Qt warns about a
    // connection that is removed while still in use, and its queries stop working.
    QSqlDatabase::removeDatabase(QStringLiteral("blocker"));
    // The rollback above freed the lock, so the list can be read again; 333 must not be in it, and
    // neither old number may be missing.
    QCOMPARE(loadRecipientList(path.smsDb, SmsRecipients), QStringList({"111", "222"}));
}

// As these tests use no widgets, a QCoreApplication is enough, and they can run on a machine
// without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
