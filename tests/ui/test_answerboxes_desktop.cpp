// The answers to the e-mail page's Test and the SMS page's Send as a user
// meets them: on a real X server (Xvfb, on a display of this test's own)
// under a window manager (jwm), which decides what is on top and active and
// where a click lands. The mail goes to the SMTP server of tools/smtpserver,
// the SMS to the modem simulator of tools/modemsim on a pty.
//
// The boxes once opened behind the settings dialog, with no parent and modal
// to nothing: nothing showed until Settings was moved.
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "notify/email.h"
#include "notify/sms_thread.h"
#include "settings/widgets/paramsetdlg.h"

#include "notify/test_sms_modem.h"
#include "notify/test_smtppeer.h"
#include "testsupport.h"
#include "xdesktop.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWriteLocker>

#include <cstdio>

namespace {

// Deadlines: generous, for a loaded machine; each wait ends as soon as
// what it waits for holds.
const int WaitMs = 30000;

// The window ids of a root window property, in its order.
QList<WId> rootWindows(const char* name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
    xprop.waitForFinished(WaitMs);
    const QString line = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : hex.globalMatch(line.mid(hash)))
        ids.append(WId(m.captured().toULongLong(nullptr, 16)));
    return ids;
}

// The window manager's own word on the window the user works in.
WId activeWindow()
{
    return rootWindows("_NET_ACTIVE_WINDOW").value(0);
}

// Runs xdotool with `arguments`; its output, or a null text when it failed.
QString xdotool(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!run.waitForFinished(WaitMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QString();
    return QString::fromLatin1(run.readAllStandardOutput()) + QLatin1Char(' ');
}

// The pointer at `at` on the screen, and the window the X server has on top
// there: what a click at `at` reaches. 0 when xdotool failed.
WId windowAt(QPoint at)
{
    const QString where = xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                   QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    static const QRegularExpression window(QStringLiteral("WINDOW=([0-9]+)"));
    return WId(window.match(where).captured(1).toULongLong());
}

// A press and release of the left button where the pointer is, through the
// X server, which gives it to whatever window is on top there.
bool click()
{
    return !xdotool({QStringLiteral("click"), QStringLiteral("1")}).isNull();
}

// The message box on the screen, wherever it is.
QMessageBox* shownBox()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QStringList eventTexts()
{
    QStringList texts;
    for (int i = 0; i < EventCode::Count; ++i)
        texts.append(QStringLiteral("Event %1").arg(i));
    texts[EventCode::TestSms] = QStringLiteral("Test SMS");
    texts[EventCode::TestEmail] = QStringLiteral("Test e-mail");
    return texts;
}

// The settings dialog as the toolbar opens it: modal to the application,
// over the window it was opened from.
std::unique_ptr<ParamSetDlg> openSettings(QWidget* over)
{
    auto dlg = std::make_unique<ParamSetDlg>(over);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->show();
    return dlg;
}

} // namespace

class TestAnswerBoxesDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answerIsOnTopOfTheDialogThatAsked_data();
    void answerIsOnTopOfTheDialogThatAsked();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestAnswerBoxesDesktop::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestAnswerBoxesDesktop::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    loadSettings();
    QVERIFY(QDir().mkpath(path.analogLogDir));
    QVERIFY(QDir().mkpath(path.alarmLogDir));
    QVERIFY(DebugStore::create());
    event_log = eventTexts();
    language = LangEnglish;
    std::fill(std::begin(tabFlags), std::end(tabFlags), false);
    input_flag = false;
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyS0");
    }
    AppClock::pin(QDateTime(QDate(2026, 3, 10), QTime(10, 0, 0)));
}

void TestAnswerBoxesDesktop::cleanup()
{
    // A box a failed row left open would stand over the next row's dialogs.
    while (QMessageBox* box = shownBox())
        delete box;
    AppClock::release();
    DebugStore::remove();
    app.reset();
}

void TestAnswerBoxesDesktop::answerIsOnTopOfTheDialogThatAsked_data()
{
    QTest::addColumn<bool>("sms");
    QTest::addColumn<bool>("reopened"); // Settings closed and opened again before the answer
    QTest::addColumn<QString>("answer");

    QTest::newRow("e-mail Test") << false << false << "The test mail was sent to ups@example.org.";
    QTest::newRow("SMS Send") << true << false << "The test SMS was sent to 8613900000009.";
    // The dialog that asked is gone: the answer goes over the one open now.
    QTest::newRow("e-mail Test, Settings opened again")
        << false << true << "The test mail was sent to ups@example.org.";
}

void TestAnswerBoxesDesktop::answerIsOnTopOfTheDialogThatAsked()
{
    QFETCH(bool, sms);
    QFETCH(bool, reopened);
    QFETCH(QString, answer);

    SmtpPeer server;
    ModemSim modem;
    QString error;
    if (sms) {
        QVERIFY2(modem.start(&error), qPrintable(error));
        QWriteLocker locker(&::sms.lock);
        ::sms.SMSflag = true;
        ::sms.SMScomName = modem.port();
        ::sms.phoneList = {QStringLiteral("8613800000001")};
    } else {
        QVERIFY2(server.start({}, &error), qPrintable(error));
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
        EmailConfigInfo.SenderName = QStringLiteral("UPS room");
        EmailConfigInfo.SenderAdr = QStringLiteral("ups@example.org");
        EmailConfigInfo.ServerHostaddr = QStringLiteral("127.0.0.1");
        EmailConfigInfo.ServerHostPort = server.port();
        EmailConfigInfo.recipients = {QStringLiteral("ops@example.org")};
        EmailConfigInfo.ReportDay = 20;
    }

    // Where the main window stands, the window Settings is opened from.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Vantrel-II"));
    main.resize(900, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, WaitMs));

    std::unique_ptr<ParamSetDlg> settings = openSettings(&main);
    QVERIFY(QTest::qWaitForWindowActive(settings.get(), WaitMs));
    settings->findChild<QTabWidget*>(QStringLiteral("SetTab"))->setCurrentIndex(sms ? SmsPage : EmailPage);
    if (sms) {
        settings->findChild<QLineEdit*>(QStringLiteral("TestNumber"))->setText(QStringLiteral("8613900000009"));
        settings->findChild<QPushButton*>(QStringLiteral("Sendbtn"))->click();
    } else {
        settings->findChild<QPushButton*>(QStringLiteral("TestSend"))->click();
    }
    if (reopened) {
        settings.reset();
        settings = openSettings(&main);
        QVERIFY(QTest::qWaitForWindowActive(settings.get(), WaitMs));
    }

    // The thread tries and answers.
    if (sms) {
        sms_thread thread;
        thread.setDrivesPinnedClock(true);
        thread.tick();
        QCOMPARE(modem.sent().size(), 1);
    } else {
        email thread;
        thread.threadTimer();
        QCOMPARE(server.mails().size(), 1);
    }

    QPointer<QMessageBox> box;
    QTRY_VERIFY_WITH_TIMEOUT((box = shownBox()), WaitMs);
    QCOMPARE(box->text(), answer);
    QCOMPARE(box->parentWidget(), settings.get());
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    QVERIFY(QTest::qWaitForWindowExposed(box.data(), WaitMs));

    // The window the user works in, as Qt and as the window manager see it.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(box.data()), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), box->winId(), WaitMs);

    // Its OK whole on the screen, over Settings, nothing above it there,
    // and a click on it closes the box.
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    QVERIFY(ok);
    QVERIFY(ok->isVisible());
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    const QString okAt = QStringLiteral("OK at %1,%2 %3x%4")
                             .arg(okOnScreen.x())
                             .arg(okOnScreen.y())
                             .arg(okOnScreen.width())
                             .arg(okOnScreen.height());
    QVERIFY2(box->screen()->geometry().contains(okOnScreen), qPrintable(okAt));
    QVERIFY2(settings->frameGeometry().contains(okOnScreen.center()), qPrintable(okAt));
    QTRY_COMPARE_WITH_TIMEOUT(windowAt(okOnScreen.center()), box->winId(), WaitMs);
    QVERIFY(click());
    QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), WaitMs);

    // Settings is the user's again.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(settings.get()), WaitMs);
    QCOMPARE(QApplication::activeModalWidget(), settings.get());
}

int main(int argc, char** argv)
{
    // As a desktop user has it: frames and title bars, focus by click.
    XDesktop desktop;
    QString error;
    if (!desktop.start({QSize(1280, 1024), XDesktop::plainConfig()}, &error)) {
        std::fprintf(stderr, "No X desktop for the test: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status;
    {
        QApplication application(argc, argv);
        TestAnswerBoxesDesktop test;
        status = QTest::qExec(&test, argc, argv);
    }
    desktop.stop();
    return status;
}

#include "test_answerboxes_desktop.moc"
