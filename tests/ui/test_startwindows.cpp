#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/wizard.h"
#include "ui/appstart.h"
#include "ui/mainwindow.h"
#include "ui/messagebox.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QReadLocker>
#include <QScreen>
#include <QSettings>
#include <QWriteLocker>
#include <QtTest>

class TestStartWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void visibilityByArguments_data();
    void visibilityByArguments();
    void windowIsFixedAndCentred();
    void finishingTheWizardReachesTheWindow();
    void secondInstanceIsRefused_data();
    void secondInstanceIsRefused();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestStartWindows::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
}

void TestStartWindows::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    installLanguage(QStringLiteral("en"));
    app.reset();
}

void TestStartWindows::visibilityByArguments_data()
{
    QTest::addColumn<int>("argc");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("wizardShown");
    QTest::addColumn<bool>("firstStartAfter");

    QTest::newRow("fresh install, no argument") << 1 << "" << true << true << false;
    QTest::newRow("first start, no argument") << 1 << "firststart=true\n" << true << true << false;
    QTest::newRow("later start, no argument") << 1 << "firststart=false\n" << true << false << false;
    QTest::newRow("first start, one argument") << 2 << "firststart=true\n" << false << false << true;
    QTest::newRow("fresh install, two arguments") << 3 << "" << false << false << true;
}

void TestStartWindows::visibilityByArguments()
{
    QFETCH(int, argc);
    QFETCH(QString, ini);
    QFETCH(bool, windowShown);
    QFETCH(bool, wizardShown);
    QFETCH(bool, firstStartAfter);

    if (!ini.isEmpty())
        app->writeIni(ini);
    loadSettings();
    const QString before = app->readIni();

    StartedWindows windows(argc);
    QCOMPARE(windows.window().isVisible(), windowShown);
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
        QCOMPARE(stored.value(QStringLiteral("firststart")).toString(), QStringLiteral("false"));
    } else if (!windowShown) {
        QCOMPARE(app->readIni(), before);
    }
}

void TestStartWindows::windowIsFixedAndCentred()
{
    StartedWindows windows(2);
    MainWindow& w = windows.window();
    QCOMPARE(w.size(), QSize(700, 520));
    QCOMPARE(w.minimumSize(), QSize(700, 520));
    QCOMPARE(w.maximumSize(), QSize(700, 520));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(w.pos(), QPoint((desktop.width() - 700) / 2, (desktop.height() - 520) / 2));
    QCOMPARE(w.palette().brush(QPalette::Inactive, QPalette::Window).texture().size(), QSize(700, 520));
}

void TestStartWindows::finishingTheWizardReachesTheWindow()
{
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("None");
    }
    StartedWindows windows(2);
    QCOMPARE(windows.window().lastMonitorMode(), 1);
    Wizard* wizard = windows.wizard();
    wizard->findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(1);
    wizard->findChild<QComboBox*>(QStringLiteral("ComCombox"))->setCurrentText(QStringLiteral("/dev/ttyS4"));
    wizard->accept();
    QCOMPARE(windows.window().lastMonitorMode(), 2);
    QCOMPARE(windows.window().lastPort(), QStringLiteral("/dev/ttyS4"));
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
    QVERIFY(holder.waitForReadyRead(30000));

    int boxes = 0;
    QString seenTitle, seenText, seenStyle;
    QStringList buttons;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        ++boxes;
        seenTitle = box.windowTitle();
        seenText = box.text();
        seenStyle = box.styleSheet();
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        return MessageBox::press(box, QMessageBox::AcceptRole);
    });
    QVERIFY(!takeInstanceLock(lockFile));
    QCOMPARE(boxes, 1);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QCOMPARE(seenStyle, QStringLiteral("background-color: rgb(255, 255, 255);"));
    QCOMPARE(buttons, QStringList{button});

    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(takeInstanceLock(lockFile));
    QCOMPARE(boxes, 1);
}

QTEST_MAIN(TestStartWindows)
#include "test_startwindows.moc"
