// Every writer of the settings on an application folder without lock
// support: each is refused and changes nothing, and each box says so in the
// one text for that cause, in the language the program runs in. The GUI
// thread of this program keeps no locks from its start (a seccomp filter:
// the refusal is the system's own, as a share without locks gives it).

#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "core/startup.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/smssetdlg.h"
#include "power/widgets/nextsheduledialog.h"
#include "settings/settingsarchive.h"
#include "settings/widgets/archiveactions.h"
#include "settings/widgets/paramsetdlg.h"
#include "settings/widgets/wizard.h"
#include "ui/base/messagebox.h"

#include "nolocks.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QReadLocker>
#include <QTest>

#include <algorithm>
#include <cerrno>

namespace {

template <typename T> T* child(QWidget& parent, const char* name)
{
    auto* w = parent.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

} // namespace

class TestSettingsDialogNoLocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyWriterSaysTheOneText_data();
    void everyWriterSaysTheOneText();

private:
    std::unique_ptr<TestAppDir> app;
    QStringList boxes;
};

void TestSettingsDialogNoLocks::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (!refuseLocksInThisThread())
        QSKIP("the system's locks cannot be refused on this architecture");
}

void TestSettingsDialogNoLocks::init()
{
    app = std::make_unique<TestAppDir>();
    // Settings of an earlier run, which every refused writer leaves as they are.
    app->writeIni(QStringLiteral("ComName=/dev/ttyS1\nRInterval=60\nCellCount=4\n"));
    loadSettings();
    std::fill(std::begin(tabFlags), std::end(tabFlags), false);
    input_flag = false;
    boxes.clear();
    MessageBox::setAnswerer([this](QMessageBox& box) {
        boxes << box.text();
        // The archive's questions are answered with their first button, "OK".
        const QList<QAbstractButton*> buttons = box.buttons();
        if (!box.standardButtons() && !buttons.isEmpty())
            return MessageBox::press(box, box.buttonRole(buttons.first()));
        return int(QMessageBox::Ok);
    });
}

void TestSettingsDialogNoLocks::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    MessageBox::setFileChooser(nullptr);
    installLanguage(QStringLiteral("en"));
    app.reset();
}

void TestSettingsDialogNoLocks::everyWriterSaysTheOneText_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("language");
    // The texts once differed from writer to writer, and the wizard's said
    // nothing of the cause.
    for (const char* writer :
         {"settings OK", "import", "restore defaults", "setup wizard", "schedule", "test SMS", "test e-mail"}) {
        for (const char* language : {"en", "zh", "tw", "ja"})
            QTest::addRow("%s, %s", writer, language) << writer << language;
    }
}

void TestSettingsDialogNoLocks::everyWriterSaysTheOneText()
{
    QFETCH(QString, writer);
    QFETCH(QString, language);

    const QString english = SettingsFiles::lockRefusalMessage(path.dbDir, ENOLCK);
    installLanguage(language);
    const QString text = SettingsFiles::lockRefusalMessage(path.dbDir, ENOLCK);
    if (language != QLatin1String("en"))
        QVERIFY2(text != english, "the text is not translated");
    QVERIFY(SettingsFiles::isLockRefusal(text));
    QVERIFY(text.contains(QDir::toNativeSeparators(path.dbDir)));

    // An archive to import, written before anything is refused (an export takes no lock).
    const QString archive = app->file(QStringLiteral("settings.zip"));
    QVERIFY(exportSettings(path.dbDir, archive).ok);
    MessageBox::setFileChooser(
        [&archive](MessageBox::FileDialog, const QString&, const QString&, const QString&) { return archive; });
    const QMap<QString, QByteArray> before = folderContent(path.dbDir);

    if (writer == QLatin1String("settings OK")) {
        ParamSetDlg dlg;
        dlg.open();
        Public_tmp.RInterval = 90;
        child<QPushButton>(dlg, "SettingOK")->click();
        // Open still, for another try or Cancel.
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
    } else if (writer == QLatin1String("import")) {
        QVERIFY(!archiveImport(nullptr));
    } else if (writer == QLatin1String("restore defaults")) {
        QVERIFY(!archiveRestore(nullptr));
    } else if (writer == QLatin1String("setup wizard")) {
        Wizard wizard;
        wizard.show();
        child<QComboBox>(wizard, "ModeCombox")->setCurrentIndex(1);
        wizard.accept();
        QVERIFY(wizard.isVisible());
    } else if (writer == QLatin1String("schedule")) {
        NextSheduleDialog editor(nullptr);
        editor.show();
        child<QPushButton>(editor, "OKButton")->click();
        QVERIFY(editor.isVisible());
    } else if (writer == QLatin1String("test SMS")) {
        SMSSetDlg page(nullptr);
        child<QCheckBox>(page, "SMSEnabled")->click();
        child<QLineEdit>(page, "TestNumber")->setText(QStringLiteral("8613900000009"));
        child<QPushButton>(page, "Sendbtn")->click();
        QReadLocker locker(&sms.lock);
        QVERIFY(!sms.SMSflag);
    } else {
        EmailDialog page(nullptr);
        child<QCheckBox>(page, "EnabledBox")->click();
        child<QLineEdit>(page, "serverAddrEdit")->setText(QStringLiteral("127.0.0.1"));
        child<QLineEdit>(page, "serverPortEdit")->setText(QStringLiteral("2525"));
        child<QLineEdit>(page, "sAddressEdit")->setText(QStringLiteral("ups@example.org"));
        child<QPushButton>(page, "TestSend")->click();
        QReadLocker locker(&EmailConfigInfo.lock);
        QVERIFY(!EmailConfigInfo.Emailflag);
    }

    // The archive's own question first, then the refusal alone.
    QVERIFY2(!boxes.isEmpty(), "no box");
    QCOMPARE(boxes.last(), text);
    QCOMPARE(boxes.count(text), 1);
    QCOMPARE(folderContent(path.dbDir), before);
    QVERIFY(!settingsRestartPending());
    // The program goes on with the settings it had.
    {
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.RInterval, 60);
    }
    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("/dev/ttyS1"));
        QCOMPARE(Com_Set.DeviceComMode, 1);
    }
}

QTEST_MAIN(TestSettingsDialogNoLocks)
#include "test_settingsdialog_nolocks.moc"
