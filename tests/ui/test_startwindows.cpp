/*
 * Starts the program's windows for a given argument count and checks which of them show, what the
 * settings file holds afterwards, and which notice a taken lock or an odd settings file brings.
 * Message boxes are answered by a callback in place of a user, and the tray's presence comes from
 * a callback too. The order counts: settings go to disk, loadSettings() reads them, the hooks are
 * set, and then StartedWindows is built. Hooks, language and application directory are
 * process-wide, so init() and cleanup() set them up and take them back around each data row.
 */
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "settings/widgets/wizard.h"
#include "ui/appstart.h"
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"

#include "mainwindowprobe.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QReadLocker>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWriteLocker>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

class TestStartWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as each plain test, so no row finds files
    // that an earlier one left.
    void init();
    void cleanup();
    void visibilityByArguments_data();
    void visibilityByArguments();
    void windowIsFixedAndCentred();
    void finishingTheWizardReachesTheWindow();
    void secondInstanceIsRefused_data();
    void secondInstanceIsRefused();
    void unusableLockFileIsNamed_data();
    void unusableLockFileIsNamed();
    void settingsFileThatIsNoFileIsNamed_data();
    void settingsFileThatIsNoFileIsNamed();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestStartWindows::init()
{
    // Qt prints this warning when a slot named in its on_object_signal style finds no such object.
    // failOnWarning() holds for the current test alone, which is why it is set here and not once
    // for the class.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // Windows come and go between rows in one process. By default Qt would take the last one
    // closing as a request to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
}

void TestStartWindows::cleanup()
{
    // The answerers capture locals of their test by reference, so they must be gone once the test
    // has returned. cleanup() also runs after a failed check.
    MessageBox::setAnswerer(nullptr);
    setSystemTrayCheck(nullptr);
    // Rows that install another language would otherwise leave it to the tests after them.
    installLanguage(QStringLiteral("en"));
    app.reset();
}

void TestStartWindows::visibilityByArguments_data()
{
    // argc counts the program's own name: 1 is a start with no argument, 2 a start with one.
    QTest::addColumn<int>("argc");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("wizardShown");
    // What SysParam.firststart holds once the windows are up; false after a wizard was shown,
    // since showing it uses up the first start.
    QTest::addColumn<bool>("firstStartAfter");

    QTest::newRow("fresh install, no argument") << 1 << true << "" << true << true << false;
    QTest::newRow("first start, no argument") << 1 << true << "firststart=true\n" << true << true << false;
    QTest::newRow("later start, no argument") << 1 << true << "firststart=false\n" << true << false << false;
    // An argument makes it a start for the tray: window and wizard stay hidden and the flag stays
    // true, so the next plain start still brings the wizard.
    QTest::newRow("first start, one argument") << 2 << true << "firststart=true\n" << false << false << true;
    QTest::newRow("fresh install, two arguments") << 3 << true << "" << false << false << true;
    // With no tray a hidden window could never be reached: it shows, but the
    // start stays one for the tray (no wizard, "firststart" kept).
    QTest::newRow("no tray, first start, one argument") << 2 << false << "firststart=true\n" << true << false << true;
    QTest::newRow("no tray, later start, one argument") << 2 << false << "firststart=false\n" << true << false << false;
    QTest::newRow("no tray, first start, no argument") << 1 << false << "firststart=true\n" << true << true << false;
}

void TestStartWindows::visibilityByArguments()
{
    QFETCH(int, argc);
    QFETCH(bool, tray);
    QFETCH(QString, ini);
    QFETCH(bool, windowShown);
    QFETCH(bool, wizardShown);
    QFETCH(bool, firstStartAfter);

    // An empty ini writes nothing, which stands for the fresh install.
    if (!ini.isEmpty())
        app->writeIni(ini);
    loadSettings();
    // Read after loadSettings(), so that whatever loading itself may write does not count as a
    // change made by the start.
    const QString before = app->readIni();
    // Captured by value, as the callback outlives this statement and is asked later.
    setSystemTrayCheck([tray] { return tray; });

    StartedWindows windows(argc);
    QCOMPARE(windows.window().isVisible(), windowShown);
    // The wizard exists in each row, shown or not; its visibility alone differs.
    QVERIFY(windows.wizard());
    QCOMPARE(windows.wizard()->isVisible(), wizardShown);
    QCOMPARE(windows.wizard()->parentWidget(), &windows.window());
    {
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.firststart, firstStartAfter);
    }
    if (wizardShown) {
        // Written at once, before the user answers the wizard.
        QSettings stored(path.iniFile, QSettings::IniFormat);
        // The ini format gives values back as text, hence the comparison with a word and not with
        // a bool.
        QCOMPARE(stored.value(QStringLiteral("firststart")).toString(), QStringLiteral("false"));
    } else if (argc >= 2) {
        // A start for the tray must leave the file exactly as it was, even when a first start is
        // still pending.
        QCOMPARE(app->readIni(), before);
    }
}

void TestStartWindows::windowIsFixedAndCentred()
{
    StartedWindows windows(2);
    MainWindow& w = windows.window();
    QCOMPARE(w.size(), QSize(700, 520));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w.minimumSize(), QSize(700, 520));
    QCOMPARE(w.maximumSize(), QSize(700, 520));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Centred on the virtual desktop, which spans the screens together. On a single 1920 x 1080
    // screen this gives (1920 - 700) / 2 = 610 and (1080 - 520) / 2 = 280.
    QCOMPARE(w.pos(), QPoint((desktop.width() - 700) / 2, (desktop.height() - 520) / 2));
    // A texture brush repeats from the corner, so a picture of another size would be tiled or cut.
    // The inactive colour group is looked at because a window without focus is painted from it.
    QCOMPARE(w.palette().brush(QPalette::Inactive, QPalette::Window).texture().size(), QSize(700, 520));
}

void TestStartWindows::finishingTheWizardReachesTheWindow()
{
    {
        // The block gives the lock back before the windows are built, so that code reading Com_Set
        // there cannot wait on this thread.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("None");
    }
    StartedWindows windows(2);
    // The starting mode is pinned first, so the 2 found further down can only come from the
    // wizard.
    QCOMPARE(MainWindowProbe::lastMonitorMode(windows.window()), 1);
    Wizard* wizard = windows.wizard();
    wizard->findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(1);
    wizard->findChild<QComboBox*>(QStringLiteral("ComCombox"))->setCurrentText(QStringLiteral("/dev/ttyS4"));
    // Called directly, with no click and no event loop turning afterwards: the new mode and port
    // must have reached the window by the time accept() returns.
    wizard->accept();
    QCOMPARE(MainWindowProbe::lastMonitorMode(windows.window()), 2);
    QCOMPARE(MainWindowProbe::lastPort(windows.window()), QStringLiteral("/dev/ttyS4"));
}

void TestStartWindows::secondInstanceIsRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");

    QTest::newRow("English") << "en"
                             << "Tip"
                             << "The application is running!"
                             << "OK";
    QTest::newRow("Simplified Chinese") << "zh" << QString::fromUtf8("提示") << QString::fromUtf8("程序已经在运行!")
                                        << QString::fromUtf8("确定");
    QTest::newRow("Japanese") << "ja" << QString::fromUtf8("プロンプト")
                              << QString::fromUtf8("実行中のアプリケーション!") << QString::fromUtf8("決定する");
}

// The lock is held by a real second process because POSIX record locks belong to a process: two
// requests from this one would not conflict. The helper takes the lock, reports it and sleeps, and
// the test then plays the second instance.
void TestStartWindows::secondInstanceIsRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, button);

    installLanguage(code);
    const QString lockFile = app->file(QStringLiteral("lockfile"));
    QProcess holder;
    holder.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import fcntl, os, sys, time\n"
                                 "fd = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT, 0o644)\n"
                                 "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
                                 "print('locked', flush=True)\n"
                                 "time.sleep(600)\n"),
                  lockFile});
    // The helper prints its word after it has the lock. Without this wait the test could ask first
    // and be given the lock itself. If the helper cannot lock, it ends with no output and the
    // check fails here.
    QVERIFY(holder.waitForReadyRead(30000));

    int boxes = 0;
    QString seenTitle, seenText, seenStyle;
    QStringList buttons;
    // Runs where a user would see the box: it records what is shown, then presses the accepting
    // button so that the call can return.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        ++boxes;
        seenTitle = box.windowTitle();
        seenText = box.text();
        seenStyle = box.styleSheet();
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        return MessageBox::press(box, QMessageBox::AcceptRole);
    });
    const InstanceLock refused = takeInstanceLock(lockFile);
    QCOMPARE(refused.result, InstanceLock::Held);
    // Being refused because another instance runs is no error, so the status is 0; a lock file
    // that cannot be opened gives 1.
    QCOMPARE(exitStatusWithoutLock(refused), 0);
    // Counted after both calls, so the notice must come once from the pair, whichever of them
    // shows it.
    QCOMPARE(boxes, 1);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QCOMPARE(seenStyle, QStringLiteral("background-color: rgb(255, 255, 255);"));
    // Comparing the whole list also fails on an additional button.
    QCOMPARE(buttons, QStringList{button});

    // The system drops a process's record locks when it ends. kill() merely asks for that, so the
    // wait must come before the next attempt.
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    // The lock file is still on disk here: what refuses a start is the lock held on it, not its
    // existence.
    QCOMPARE(takeInstanceLock(lockFile).result, InstanceLock::Taken);
    QCOMPARE(boxes, 1);
}

void TestStartWindows::unusableLockFileIsNamed_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // %1 the file, %2 the system's error

    QTest::newRow("English") << "en"
                             << "Tip"
                             << "The lock file %1 cannot be opened: %2";
    QTest::newRow("Simplified Chinese") << "zh" << QString::fromUtf8("提示")
                                        << QString::fromUtf8("无法打开锁文件 %1：%2");
    QTest::newRow("Traditional Chinese") << "tw" << QString::fromUtf8("提示")
                                         << QString::fromUtf8("無法開啟鎖定檔 %1：%2");
    QTest::newRow("Japanese") << "ja" << QString::fromUtf8("プロンプト")
                              << QString::fromUtf8("ロックファイル %1 を開けません: %2");
}

void TestStartWindows::unusableLockFileIsNamed()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // A directory in place of the lock file: no open can succeed, not even
    // root's, and no other instance is involved.
    installLanguage(code);
    const QString lockFile = app->file(QStringLiteral("lockfile"));
    QVERIFY(QDir().mkdir(lockFile));

    int boxes = 0;
    QString seenTitle, seenText;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        ++boxes;
        seenTitle = box.windowTitle();
        seenText = box.text();
        return MessageBox::press(box, QMessageBox::AcceptRole);
    });
    const InstanceLock lock = takeInstanceLock(lockFile);
    QCOMPARE(lock.result, InstanceLock::OpenFailed);
    // Not 0 as for a running instance, so a caller can tell the two apart.
    QCOMPARE(exitStatusWithoutLock(lock), 1);
    QCOMPARE(boxes, 1);
    QCOMPARE(seenTitle, title);
    // Opening a directory for writing fails with EISDIR, and the box must carry the system's own
    // words for it. The two-argument arg() fills both places in one pass, so a "%2" within the
    // path would be left alone.
    QCOMPARE(seenText, text.arg(lockFile, QString::fromLocal8Bit(std::strerror(EISDIR))));
    // The English notice for a second instance speaks of "running"; this failure must not be
    // mistaken for it.
    QVERIFY(!seenText.contains(QStringLiteral("running")));
}

// Bug: a FIFO or a folder as a settings file left the program on the
// defaults (the protection off) and the start said nothing.
void TestStartWindows::settingsFileThatIsNoFileIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "fifo", "folder", "device", "link" (to a regular file), "" (a file)
    QTest::addColumn<int>("argc");

    // The first two rows differ in argc alone: the notice is due both with the window shown and
    // with it hidden.
    QTest::newRow("param.ini a FIFO, from the desktop") << "param.ini" << "fifo" << 1;
    QTest::newRow("param.ini a FIFO, for the tray") << "param.ini" << "fifo" << 2;
    QTest::newRow("sms.db a folder") << "sms.db" << "folder" << 2;
    QTest::newRow("schedule.db a link to a device") << "schedule.db" << "device" << 2;
    QTest::newRow("param.ini a link to a file") << "param.ini" << "link" << 2;
    QTest::newRow("param.ini a file") << "param.ini" << "" << 2;
}

// Puts something of the wanted kind under the settings file's name, starts the windows and
// collects the box texts. The odd kinds must give exactly one notice; the regular ones must give
// none.
void TestStartWindows::settingsFileThatIsNoFileIsNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, argc);

    app->writeIni(QStringLiteral("firststart=false\n"));
    const QString file = path.dbDir + QLatin1Char('/') + name;
    // The name must be free: neither mkfifo() nor QFile::link() replaces what is already there.
    QFile::remove(file);
    // Stays Regular for the rows "link" and "", which expect no notice.
    SettingsFiles::Kind expected = SettingsFiles::Kind::Regular;
    if (kind == QLatin1String("fifo")) {
        // Opening a FIFO for reading normally blocks until a writer comes, so a loader that did so
        // would hang the test rather than fail it.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        expected = SettingsFiles::Kind::Fifo;
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
        expected = SettingsFiles::Kind::Folder;
    } else if (kind == QLatin1String("device")) {
        // A link to /dev/null gives a device under this name without the rights that making a
        // device node needs. What counts is the kind of the link's target.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        expected = SettingsFiles::Kind::Device;
    } else if (kind == QLatin1String("link")) {
        // The counterpart to the device row: a link in itself is no reason for a notice when it
        // leads to a regular file.
        QFile kept(app->file(QStringLiteral("kept.ini")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("firststart=false\n");
        // Closing flushes the text, so loadSettings() can read it.
        kept.close();
        QVERIFY(QFile::link(app->file(QStringLiteral("kept.ini")), file));
    }
    loadSettings();
    // With a tray present, the rows with argc 2 keep their window hidden, as the last check
    // expects.
    setSystemTrayCheck([] { return true; });
    QStringList texts;
    // Set before the windows are built, since the texts are compared right after the constructor.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        texts << box.text();
        return MessageBox::press(box, QMessageBox::AcceptRole);
    });
    StartedWindows windows(argc);
    if (expected == SettingsFiles::Kind::Regular) {
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
        return;
    }
    // The words every settings path gives, at once.
    QCOMPARE(texts, QStringList{SettingsFiles::notAFileMessage(file, expected)});
    // The notice does not bring a hidden window up: argc 1 shows it, argc 2 leaves it hidden.
    QCOMPARE(windows.window().isVisible(), argc < 2);
}

QTEST_MAIN(TestStartWindows)
#include "test_startwindows.moc"
