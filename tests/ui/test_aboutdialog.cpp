/*
 * Drives the about dialog as a user would, with clicks and hover events on its child widgets, and
 * checks its texts, its help link and its quick set button. Before each test a fresh application
 * directory is made and a catcher is registered for file URLs, so a click on the help link ends in
 * a list the test can read. The dialog picks the help page by the global language, which a test
 * sets before it builds the dialog and the cleanup puts back. One test starts a copy of this very
 * program from an oddly named folder and judges it by its exit code.
 */
#include "core/globalvar.h"
#include "settings/widgets/aboutdialog.h"
#include "settings/widgets/wizard.h"
#include "ui/base/qmylabel.h"

#include "testsupport.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWriteLocker>

// Takes the URLs the dialog hands to the desktop instead of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // The catcher lives as long as the test object, so init empties this list before each test and
    // each data row.
    QList<QUrl> urls;

public slots:
    // Qt finds this slot at run time by the name given to setUrlHandler, so it must stay a slot
    // taking one QUrl; a rename would still compile.
    void open(const QUrl& url) { urls << url; }
};

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formAndVersion();
    void helpLinkOpensThePageOfTheLanguage_data();
    void helpLinkOpensThePageOfTheLanguage();
    void helpLinkKeepsHashAndPercent();
    void helpPagesLieBesideTheProgram();
    void linkColours();
    void quickSetTwiceKeepsOnlyTheSecondWizard();

private:
    std::unique_ptr<TestAppDir> app;
    UrlCatcher catcher;
};

void TestAboutDialog::init()
{
    // Qt Test forgets this setting after each test function, so it is made anew here. Qt prints
    // such a warning when a slot named in the on_object_signal pattern finds no matching object.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    catcher.urls.clear();
    // The handler holds for the whole process and for the "file" scheme only, the one the help
    // link uses.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.ComName = QStringLiteral("None");
    Com_Set.DeviceComMode = ModeSinglePhaseSerial;
}

void TestAboutDialog::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // A failed check returns from the test at once, so the language is restored here, where it
    // happens either way.
    language = LangEnglish;
    // Without this the old directory would outlive the making of the next one, as the assignment
    // in init builds the new object before it drops the old.
    app.reset();
}

void TestAboutDialog::formAndVersion()
{
    AboutDialog d(nullptr);
    QCOMPARE(d.findChild<QLabel*>("lb_verinfo")->text(), QStringLiteral("Vantrel-II V1.2.3.1405"));
    auto* help = d.findChild<QMyLabel*>("label_help");
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("<u>User Manual</u>"));
    // The label must not open links by itself; the click goes through the program's own code.
    QVERIFY(!help->openExternalLinks());
    QCOMPARE(d.findChild<QPushButton*>("QuickSetButton")->text(), QStringLiteral("Quick Set"));
    QCOMPARE(d.findChild<QPushButton*>("pushButton")->text(), QStringLiteral("OK"));
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    QCOMPARE(d.minimumSize(), QSize(460, 180));
    QCOMPARE(d.maximumSize(), QSize(460, 180));
    QCOMPARE(d.findChild<QLabel*>("label_4")->size(), QSize(60, 60));

    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(!d.isVisible());
}

// Both Chinese languages share the "cn" page, and Japanese gets the English one.
void TestAboutDialog::helpLinkOpensThePageOfTheLanguage_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("page");
    QTest::newRow("English") << int(LangEnglish) << "/help/en/Help/index.html";
    QTest::newRow("Simplified Chinese") << int(LangSimplifiedChinese) << "/help/cn/Help/index.html";
    QTest::newRow("Traditional Chinese") << int(LangTraditionalChinese) << "/help/cn/Help/index.html";
    QTest::newRow("Japanese") << int(LangJapanese) << "/help/en/Help/index.html";
}

void TestAboutDialog::helpLinkOpensThePageOfTheLanguage()
{
    QFETCH(int, lang);
    QFETCH(QString, page);
    language = lang;
    AboutDialog d(nullptr);
    d.show();
    QTest::mouseClick(d.findChild<QMyLabel*>("label_help"), Qt::LeftButton);
    // The count shows that one click opens one page, and it guards the calls to first() below
    // against an empty list.
    QCOMPARE(catcher.urls.size(), 1);
    QVERIFY(catcher.urls.first().isLocalFile());
    QCOMPARE(catcher.urls.first().toLocalFile(), QCoreApplication::applicationDirPath() + page);
}

// A program folder whose name holds "#" and "%": the URL still names the
// page. Checked by a copy of this test program run from such a folder.
void TestAboutDialog::helpLinkKeepsHashAndPercent()
{
    const QString dir = QCoreApplication::applicationDirPath();
    // The variable marks the child process. Without this branch the child would copy and start
    // itself again, and so on.
    if (qEnvironmentVariableIsSet("ABOUT_TEST_ODD_FOLDER")) {
        QVERIFY(dir.contains('#') && dir.contains('%'));
        AboutDialog d(nullptr);
        d.show();
        QTest::mouseClick(d.findChild<QMyLabel*>("label_help"), Qt::LeftButton);
        QCOMPARE(catcher.urls.size(), 1);
        // In an unescaped URL "#" would start a fragment and cut the path off at "Vantrel ", and
        // "%41" would be decoded to "A", turning "100%41" into "100A".
        QCOMPARE(catcher.urls.first().toLocalFile(), dir + "/help/en/Help/index.html");
        return;
    }
    const QString odd = app->file(QStringLiteral("Vantrel #2 100%41"));
    QVERIFY(QDir().mkpath(odd));
    const QString copy = odd + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ABOUT_TEST_ODD_FOLDER", "1");
    child.setProcessEnvironment(env);
    // Error output joins the normal output, so the message of the last check holds all the child
    // printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The argument limits the child to this one test function.
    child.start(copy, {"helpLinkKeepsHashAndPercent"});
    QVERIFY(child.waitForFinished(60000));
    // A test program's exit code is its number of failed tests, so 0 means passed; a crash shows
    // in the exit status instead.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
}

void TestAboutDialog::helpPagesLieBesideTheProgram()
{
    // The link tests compare only URLs; here the two pages they name are opened in the build
    // folder and must hold real content.
    for (const char* lang : {"en", "cn"}) {
        QFile page(QStringLiteral(VANTREL_BUILD_DIR "/help/%1/Help/index.html").arg(QLatin1String(lang)));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QByteArray html = page.readAll();
        QVERIFY(html.contains("<html"));
        QVERIFY(html.contains("Vantrel-II"));
    }
}

void TestAboutDialog::linkColours()
{
    AboutDialog d(nullptr);
    d.show();
    auto* help = d.findChild<QMyLabel*>("label_help");
    QCOMPARE(help->styleSheet(), QStringLiteral("color: rgb(0, 0, 255);"));
    // The events are sent straight to the label, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(help, &enter);
    QCOMPARE(help->styleSheet(), QStringLiteral("color:red;"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(help, &leave);
    // Leaving keeps the label red; only the click below brings the blue back.
    QCOMPARE(help->styleSheet(), QStringLiteral("color:red;"));
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(help->styleSheet(), QStringLiteral("color: rgb(0, 0, 255);"));
}

void TestAboutDialog::quickSetTwiceKeepsOnlyTheSecondWizard()
{
    AboutDialog d(nullptr);
    d.show();
    QSignalSpy about(&d, &AboutDialog::about);
    auto* quickSet = d.findChild<QPushButton*>("QuickSetButton");

    QTest::mouseClick(quickSet, Qt::LeftButton);
    // A QPointer turns null when its object is deleted, which lets the test ask about the first
    // wizard after it is gone.
    QPointer<Wizard> first = d.findChild<Wizard*>();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QTest::mouseClick(quickSet, Qt::LeftButton);
    QVERIFY(!first); // deleted before the second one opened
    const QList<Wizard*> wizards = d.findChildren<Wizard*>();
    QCOMPARE(wizards.size(), 1);
    QPointer<Wizard> second = wizards.first();
    QVERIFY(second->isVisible());
    // Opening wizards, or replacing one, emits nothing; the signal comes once, when the remaining
    // wizard is accepted.
    QCOMPARE(about.size(), 0);

    second->accept();
    QCOMPARE(about.size(), 1);
}

QTEST_MAIN(TestAboutDialog)
#include "test_aboutdialog.moc"
