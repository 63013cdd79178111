// The Settings dialog: its checks before OK, what each commit stores in the
// files and the live records, failures to write, and how the main window and
// the setup wizard live with it.
#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/settingsarchive.h"
#include "settings/widgets/paramsetdlg.h"
#include "settings/widgets/syssetdialog.h"
#include "settings/widgets/wizard.h"
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"

#include "mainwindowprobe.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QReadLocker>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWriteLocker>

#include <algorithm>
#include <functional>

namespace {

// What a message box looked like at the moment it was answered. The answerer copies title, text
// and buttons out of the live box, so the tests can still compare them after the box is gone.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Column 0 of every row of `table` in `file`, in the order the query returns them.
QStringList tableRows(const QString& file, const QString& table)
{
    QStringList rows;
    {
        // The connection has a name of its own, so it does not replace the default one. The inner
        // block ends the lives of the query and the database object before removeDatabase runs; Qt
        // warns about a connection still in use otherwise. A file that cannot be opened, or a
        // table that is missing, gives an empty list. SQLite creates a missing file on opening, so
        // a test that checks whether the database exists has to do that before it calls this.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("select * from %1").arg(table));
            while (query.next())
                rows << query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return rows;
}

QString iniValue(const QString& key)
{
    // A fresh QSettings object is made for the call, so no earlier one held by a test is involved.
    // A missing key reads as an empty string; where absence itself matters, the tests look at
    // app->iniKeys() instead.
    return QSettings(path.iniFile, QSettings::IniFormat).value(key).toString();
}

// The list comes in by value, so the caller's order is untouched and the result can be compared
// directly.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The keys an accepted OK writes whichever pages were opened. The port, the shutdown options and
// the language are among them, which is why opening the Shutdown page adds nothing in
// commitsWriteTheirKeys.
QStringList publicKeys()
{
    return {"ComName",        "DeviceComMode", "BatLowTime",    "DelayOFFTime",  "ExternalFlag",
            "ExternalParam",  "ExternalTime",  "MainFaileTime", "OFFOutputFlag", "PInterval",
            "PopupAlarmFlag", "RInterval",     "SaveFlag",      "ShutDownFlag",  "AlarmTime",
            "AutoStart",      "trayAuto",      "SavedfileDir",  "Language",      "LangFlag"};
}

// Eleven single keys plus twelve pairs, HighCur0 and TerminateCur0 up to HighCur11 and
// TerminateCur11, so 35 in all. CellQuality and BadCapacity are left out on purpose: they are
// learnt values that go to the file through SettingWriter::BatteryEstimate, and an OK from this
// dialog must not add them.
QStringList batteryKeys()
{
    QStringList keys{"Battflag",    "CellCount",        "CellGroup",      "CellSingle",   "FullVoltage", "EodVoltage",
                     "HighVoltage", "TerminateVoltage", "ReplaceBatTime", "CellCapacity", "UPSPower"};
    for (int i = 0; i < 12; ++i)
        keys << QStringLiteral("HighCur%1").arg(i) << QStringLiteral("TerminateCur%1").arg(i);
    return keys;
}

// Expected in the file once the e-mail page has been shown. TestAddr is absent because it lives in
// memory alone, and the recipients are absent because they go to a database of their own.
QStringList emailKeys()
{
    return {"EventFlag",  "Emailflag",      "Emailauthflag",  "Emailsecureflag", "SenderUsername", "SenderAdr",
            "SenderName", "ServerHostaddr", "ServerHostPort", "SenderPassword",  "DataTime",       "ReportDay"};
}

// Expected once the SMS page has been shown. The phone numbers are not here; they go to sms.db.
QStringList smsKeys()
{
    return {"SMScomName", "SMSflag", "SMSlog_choose", "smsType"};
}

// Everything below `dir`: each file's content and mode, each folder.
QMap<QString, QString> tree(const QString& dir)
{
    // Two of these maps are equal only if no file or folder was added, removed, changed or given
    // another mode. That lets a test prove that a failed or refused OK left the disk alone, rather
    // than checking a few chosen values.
    QMap<QString, QString> all;
    // Hidden entries are included so that a leftover hidden staging folder would show up as a
    // difference.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info(file);
        const QString rel = QDir(dir).relativeFilePath(file);
        // A folder gets a trailing slash and an empty value, so an empty folder counts too and
        // cannot be mistaken for an empty file of the same name.
        if (info.isDir()) {
            all.insert(rel + "/", QString());
            continue;
        }
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        // The value is the mode in hex, a space, then the bytes in hex. On Unix, a file of the
        // current user with mode 0644 that holds the letter A gives "6644 41".
        all.insert(rel, QString::number(int(info.permissions()), 16) + " " + QString::fromLatin1(f.readAll().toHex()));
    }
    return all;
}

// Compared as a whole with the box shown by the settings OK and by the wizard's Finish, so both
// have to use this exact wording.
const QString WaitForRestart = QStringLiteral(
    "Nothing was saved. The restored or imported settings take effect at the next start of the program, and until "
    "then no other change of the settings is saved.");

} // namespace

// The tests drive the real dialog in two ways: through its widgets, where the widget's own
// handling matters, and by writing the shared working copies (Comset_tmp, Public_tmp, email_tmp,
// Sms_tmp, batt_tmp), where only the commit matters. Opening a dialog loads the copies from the
// live records, so a test must open first and edit afterwards.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesInTabOrder();
    void negativeTabIndexIgnored();
    void endingWithoutOkSavesNothing_data();
    void endingWithoutOkSavesNothing();
    void portClash_data();
    void portClash();
    void smsPortOnAClashReadsNone();
    void mailAccount_data();
    void mailAccount();
    void emailGateAcrossOpenings();
    void restoreOrImportMakesOkSaveNothing_data();
    void restoreOrImportMakesOkSaveNothing();
    void importThenOkAndFinishStoreNothing();
    void commitsWriteTheirKeys_data();
    void commitsWriteTheirKeys();
    void valuesInTheirForms();
    void popupResetOnlyOnAChange_data();
    void popupResetOnlyOnAChange();
    void learntBatteryValuesSurviveOk();
    void failedWriteKeepsTheDialogOpen_data();
    void failedWriteKeepsTheDialogOpen();
    void testMailAddressSurvivesOk();
    void wizardKeepsItsOwnValues();
    void familySwitchCarriesTheEventChoices_data();
    void familySwitchCarriesTheEventChoices();
    void windowFollowsAnAcceptedDialog_data();
    void windowFollowsAnAcceptedDialog();

private:
    // Opens a dialog (shown, modal) over the current live records.
    std::unique_ptr<ParamSetDlg> openDialog();
    void pressOk(ParamSetDlg& dlg);
    void showPage(ParamSetDlg& dlg, int page);
    void configure(int mode, const QString& port);

    // Holds the folder the settings files of the current test live in. It is made in init and
    // released in cleanup, so no file passes from one test or data row to the next.
    std::unique_ptr<TestAppDir> app;
    // The boxes shown so far in the current test, oldest first. It is filled by the answerer and
    // keeps growing over several dialogs of one test, so later checks count from the start of the
    // test.
    QList<SeenBox> boxes;
};

void TestSettingsDialog::init()
{
    // The slots are connected by object name, and a renamed widget would merely cause a warning
    // and a dead button. This turns that warning into a failure. Qt drops the pattern after each
    // test function, so it has to be set again here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // Tests close their last visible window and then go on; without this, Qt would ask the
    // application to quit at that point.
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    // Has to follow the new folder, because the live records are filled from the files there. With
    // no files yet they take their defaults, which the tests rely on: port None, mode 1, four
    // cells, a record interval of 30.
    loadSettings();
    language = LangEnglish;
    // These flags outlive the dialog and decide whether OK checks and saves the e-mail and SMS
    // settings. If they were not cleared, a page opened in one test would make the next test's OK
    // write keys it does not expect.
    std::fill(std::begin(tabFlags), std::end(tabFlags), false);
    input_flag = false;
    boxes.clear();
    // Answers a box at once, since nobody is there to press a button. It returns Ok whatever
    // buttons the box offers, which is enough for boxes with a single button; a test with a real
    // question installs its own answerer.
    MessageBox::setAnswerer([this](QMessageBox& box) {
        boxes.append({box.windowTitle(), box.text(), box.standardButtons()});
        return int(QMessageBox::Ok);
    });
}

void TestSettingsDialog::cleanup()
{
    // The answerer writes to this object's list, so it is taken away before the fixture is
    // released.
    MessageBox::setAnswerer(nullptr);
    app.reset();
}

std::unique_ptr<ParamSetDlg> TestSettingsDialog::openDialog()
{
    auto dlg = std::make_unique<ParamSetDlg>();
    // open() makes the dialog modal but returns at once, unlike exec(), so the test can go on and
    // work with it. The caller owns the dialog and destroys it by releasing the pointer.
    dlg->open();
    return dlg;
}

void TestSettingsDialog::pressOk(ParamSetDlg& dlg)
{
    // Clicks the real button, so the whole path from the button through the checks to the commit
    // runs. The working copies must hold their test values before this call.
    dlg.findChild<QPushButton*>(QStringLiteral("SettingOK"))->click();
}

void TestSettingsDialog::showPage(ParamSetDlg& dlg, int page)
{
    // Showing a page for the first time sets its tabFlags entry through the tab widget's change
    // signal. Selecting the page that is already current emits nothing, so this has no effect for
    // the public page right after opening.
    dlg.findChild<QTabWidget*>(QStringLiteral("SetTab"))->setCurrentIndex(page);
}

// Sets the live link before a dialog or wizard is created. It has to come first, because both take
// their starting values from this record; later calls would not reach an open dialog's copy.
void TestSettingsDialog::configure(int mode, const QString& port)
{
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.DeviceComMode = mode;
    Com_Set.ComName = port;
}

void TestSettingsDialog::pagesInTabOrder()
{
    auto dlg = openDialog();
    // Fixed, at 540 x 500 where every page fits, else as large as the
    // largest page needs: the Shutdown page once crushed its rows to 20 px.
    QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
    QCOMPARE(dlg->size(), dlg->minimumSize());
    QVERIFY(dlg->width() >= 540 && dlg->height() >= 500);
    QVERIFY(dlg->width() >= dlg->minimumSizeHint().width() && dlg->height() >= dlg->minimumSizeHint().height());
    auto* tabs = dlg->findChild<QTabWidget*>(QStringLiteral("SetTab"));
    QStringList titles;
    QStringList classes;
    // Titles and page classes are collected side by side, so a page put under the wrong title is
    // caught as well as a wrong order. The order matters beyond looks: the page constants are used
    // as tab indexes and as indexes into tabFlags.
    for (int i = 0; i < tabs->count(); ++i) {
        titles << tabs->tabText(i);
        classes << QString::fromLatin1(tabs->widget(i)->metaObject()->className());
        QCOMPARE(tabs->widget(i)->parent()->parent(), tabs); // in the tab widget's stack
    }
    QCOMPARE(titles, (QStringList{"Public Param", "Shutdown", "Email", "SMS", "Battery Management"}));
    QCOMPARE(classes, (QStringList{"SysSetDialog", "OFFSetDlg", "EmailDialog", "SMSSetDlg", "BatterySetDlg"}));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(ParamTab, 0);
    // Only the public page counts as shown right after opening, because it is the one in front.
    // The other flags stay false until their tab is selected.
    QCOMPARE(std::vector<bool>(std::begin(tabFlags), std::end(tabFlags)),
             (std::vector<bool>{true, false, false, false, false}));

    showPage(*dlg, BatteryPage);
    QCOMPARE(ParamTab, int(BatteryPage));
    QVERIFY(tabFlags[BatteryPage]);
    showPage(*dlg, ShutdownPage);
    QCOMPARE(ParamTab, int(ShutdownPage));
    // The flags stay for the next opening, the page index is set back.
    dlg.reset();
    auto again = openDialog();
    QCOMPARE(ParamTab, 0);
    QVERIFY(tabFlags[BatteryPage] && tabFlags[ShutdownPage]);
}

void TestSettingsDialog::negativeTabIndexIgnored()
{
    auto dlg = openDialog();
    showPage(*dlg, SmsPage);
    // Qt reports -1 when a tab widget has no current page. Used as an index into tabFlags, it
    // would write outside the array. The slot is called by name through the meta-object, and the
    // returned value also proves that the slot exists.
    QVERIFY(QMetaObject::invokeMethod(dlg.get(), "on_SetTab_currentChanged", Q_ARG(int, -1)));
    QCOMPARE(ParamTab, int(SmsPage));
    // Pages 0 and 3 are marked, as they were before the call, so the negative index changed
    // neither the flags nor the page index.
    QCOMPARE(std::vector<bool>(std::begin(tabFlags), std::end(tabFlags)),
             (std::vector<bool>{true, false, false, true, false}));
}

void TestSettingsDialog::endingWithoutOkSavesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("window closed") << "close";
    QTest::newRow("Escape on the dialog") << "escape";
    QTest::newRow("Escape in a page") << "escape in page";
}

void TestSettingsDialog::endingWithoutOkSavesNothing()
{
    QFETCH(QString, how);

    auto dlg = openDialog();
    // One change is made through a widget and the other straight in a working copy. Neither may
    // reach the file or the live record when the dialog ends without OK.
    dlg->findChild<QComboBox*>(QStringLiteral("SP_Port"))->setCurrentText(QStringLiteral("/dev/ttyS2"));
    batt_tmp.CellCount = 20;
    if (how == QLatin1String("cancel")) {
        dlg->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    } else if (how == QLatin1String("close")) {
        dlg->close();
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
    } else {
        // The key goes to the embedded page, not to the dialog around it. If the page handled
        // Escape itself it would hide and leave an empty tab, so the page must still be there
        // while the whole dialog is gone.
        auto* page = dlg->findChild<SysSetDialog*>();
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!page->isHidden());
    }
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    // Nothing has created the settings file in this test, so its mere absence shows that no write
    // took place.
    QVERIFY(!QFile::exists(path.iniFile));
    QReadLocker locker(&Com_Set.lock);
    QCOMPARE(Com_Set.ComName, QStringLiteral("None"));
}

// A clash needs three things together: a UPS mode that uses the serial port (1 or 2), SMS alarms
// switched on, and the same real port on both sides. Each row without a warning breaks one of
// them. Two entries of None do not clash, because None means that no port is used.
void TestSettingsDialog::portClash_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("upsPort");
    QTest::addColumn<QString>("smsPort");
    QTest::addColumn<bool>("smsOn");
    QTest::addColumn<bool>("warned");

    QTest::newRow("single-phase serial, same port") << 1 << "/dev/ttyS1"
                                                    << "/dev/ttyS1" << true << true;
    QTest::newRow("three-phase serial, same port") << 2 << "/dev/ttyUSB0"
                                                   << "/dev/ttyUSB0" << true << true;
    QTest::newRow("single-phase USB, same port") << 3 << "/dev/ttyS1"
                                                 << "/dev/ttyS1" << true << false;
    QTest::newRow("three-phase USB, same port") << 4 << "/dev/ttyS1"
                                                << "/dev/ttyS1" << true << false;
    QTest::newRow("string descriptors, same port") << 5 << "/dev/ttyS1"
                                                   << "/dev/ttyS1" << true << false;
    QTest::newRow("SMS alarms off") << 1 << "/dev/ttyS1"
                                    << "/dev/ttyS1" << false << false;
    QTest::newRow("both None") << 1 << "None"
                               << "None" << true << false;
    QTest::newRow("different ports") << 1 << "/dev/ttyS1"
                                     << "/dev/ttyS2" << true << false;
}

void TestSettingsDialog::portClash()
{
    QFETCH(int, mode);
    QFETCH(QString, upsPort);
    QFETCH(QString, smsPort);
    QFETCH(bool, smsOn);
    QFETCH(bool, warned);

    auto dlg = openDialog();
    // Marks the SMS settings as shown; without that, OK would not save them and the check of
    // SMScomName in the file would fail.
    showPage(*dlg, SmsPage);
    // What the public and SMS pages would have put in their copies.
    Comset_tmp.DeviceComMode = mode;
    Comset_tmp.ComName = upsPort;
    Sms_tmp.SMScomName = smsPort;
    Sms_tmp.SMSflag = smsOn;
    pressOk(*dlg);

    // The check runs before any commit, so a refused OK leaves the settings file, the phone
    // database and the live link unchanged, and the dialog stays open for a correction.
    if (warned) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Tip"));
        QCOMPARE(boxes.first().text,
                 QStringLiteral("The SMS communication port and the UPS communication port can't be same !"));
        QCOMPARE(boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(dlg->isVisible());
        QVERIFY(!QFile::exists(path.iniFile));
        QVERIFY(!QFile::exists(path.smsDb));
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("None"));
    } else {
        // An accepted OK has to reach both places: the file for the next start and the live record
        // for the rest of this run.
        QVERIFY(boxes.isEmpty());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(iniValue(QStringLiteral("ComName")), upsPort);
        QCOMPARE(iniValue(QStringLiteral("SMScomName")), smsPort);
        QReadLocker locker(&sms.lock);
        QCOMPARE(sms.SMScomName, smsPort);
    }
}

void TestSettingsDialog::smsPortOnAClashReadsNone()
{
    configure(1, QStringLiteral("/dev/ttyS1"));
    {
        // This state could not come from the dialog, which refuses it, but it can be loaded from a
        // file. The inner block releases the lock before the dialog is opened and reads the
        // record.
        QWriteLocker locker(&sms.lock);
        sms.SMScomName = QStringLiteral("/dev/ttyS1");
        sms.SMSflag = true;
    }
    auto dlg = openDialog();
    // The clash is solved in the working copy at opening: port ttyS1 on both sides becomes ttyS1
    // and None. OK therefore finds no clash and shows no box, and None reaches the live record and
    // the file with the commit.
    QCOMPARE(Sms_tmp.SMScomName, QStringLiteral("None"));
    showPage(*dlg, SmsPage);
    pressOk(*dlg);
    QVERIFY(boxes.isEmpty());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(iniValue(QStringLiteral("SMScomName")), QStringLiteral("None"));
    QReadLocker locker(&sms.lock);
    QCOMPARE(sms.SMScomName, QStringLiteral("None"));
}

// The warning needs mail alarms and authentication both on, and the user name or the password
// empty. One missing part is enough, as the first two rows show; with either switch off, empty
// fields are accepted.
void TestSettingsDialog::mailAccount_data()
{
    QTest::addColumn<bool>("mailOn");
    QTest::addColumn<bool>("auth");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("warned");

    QTest::newRow("authentication, no password") << true << true << "ups@example.org"
                                                 << "" << true;
    QTest::newRow("authentication, no user") << true << true << ""
                                             << "secret" << true;
    QTest::newRow("authentication, both given") << true << true << "ups@example.org"
                                                << "secret" << false;
    QTest::newRow("no authentication, both empty") << true << false << ""
                                                   << "" << false;
    QTest::newRow("mail alarms off, both empty") << false << true << ""
                                                 << "" << false;
}

void TestSettingsDialog::mailAccount()
{
    QFETCH(bool, mailOn);
    QFETCH(bool, auth);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, warned);

    auto dlg = openDialog();
    // The account is checked only after its page has been shown in some opening, so this step is
    // needed for the warning to appear at all.
    showPage(*dlg, EmailPage);
    email_tmp.Emailflag = mailOn;
    email_tmp.Emailauthflag = auth;
    email_tmp.SenderUsername = user;
    email_tmp.SenderPassword = password;
    email_tmp.ServerHostaddr = QStringLiteral("smtp.example.org");
    pressOk(*dlg);

    // Taken after OK has run. The commit stores into this record on the same thread, and a thread
    // that holds the lock for reading would wait forever for the write lock.
    QReadLocker locker(&EmailConfigInfo.lock);
    if (warned) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Settings"));
        QCOMPARE(boxes.first().text, QStringLiteral("The account and password of mail can not be empty!"));
        QCOMPARE(boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QVERIFY(dlg->isVisible());
        QVERIFY(!QFile::exists(path.iniFile));
        QCOMPARE(EmailConfigInfo.ServerHostaddr, QString());
    } else {
        QVERIFY(boxes.isEmpty());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(EmailConfigInfo.ServerHostaddr, QStringLiteral("smtp.example.org"));
        QCOMPARE(EmailConfigInfo.SenderUsername, user);
        QCOMPARE(iniValue(QStringLiteral("ServerHostaddr")), QStringLiteral("smtp.example.org"));
    }
}

// The three blocks build on one another: the flag set by showing the page in the second block is
// still set in the third, although that dialog is new. Running a block alone would change the
// result.
void TestSettingsDialog::emailGateAcrossOpenings()
{
    {
        // Never shown: neither checked nor saved.
        auto dlg = openDialog();
        // These values would be refused if they were checked, as there is no user name. That no
        // box appears proves the page was skipped, not that its values happened to be valid.
        email_tmp.Emailflag = true;
        email_tmp.Emailauthflag = true;
        email_tmp.ServerHostaddr = QStringLiteral("first.example.org");
        pressOk(*dlg);
        QVERIFY(boxes.isEmpty());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(!app->iniKeys().contains(QStringLiteral("ServerHostaddr")));
        QVERIFY(!QFile::exists(path.smtpDb));
        QReadLocker locker(&EmailConfigInfo.lock);
        QVERIFY(!EmailConfigInfo.Emailflag);
    }
    {
        // Shown, then left for another page.
        auto dlg = openDialog();
        QCOMPARE(email_tmp.ServerHostaddr, QString()); // the abandoned edit is gone
        showPage(*dlg, EmailPage);
        // Going back to the public page shows that the flag, not the page in front when OK is
        // pressed, decides what is saved.
        showPage(*dlg, PublicPage);
        email_tmp.ServerHostaddr = QStringLiteral("second.example.org");
        email_tmp.recipients = QStringList{"a@example.org"};
        pressOk(*dlg);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(iniValue(QStringLiteral("ServerHostaddr")), QStringLiteral("second.example.org"));
    }
    {
        // A later opening that never shows the page still checks and saves it.
        auto dlg = openDialog();
        email_tmp.Emailflag = true;
        email_tmp.Emailauthflag = true;
        email_tmp.SenderUsername.clear();
        // Refused although this opening has not shown the e-mail page. The same dialog is then
        // corrected and accepted, so a refusal must leave it in a state where OK can run again.
        pressOk(*dlg);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(dlg->isVisible());
        email_tmp.SenderUsername = QStringLiteral("ups");
        email_tmp.SenderPassword = QStringLiteral("pw");
        email_tmp.ServerHostaddr = QStringLiteral("third.example.org");
        pressOk(*dlg);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(iniValue(QStringLiteral("ServerHostaddr")), QStringLiteral("third.example.org"));
        // The recipients were not touched in this block. They came back from the live record at
        // opening and were written again unchanged, so saving an unopened page does not empty its
        // list.
        QCOMPARE(tableRows(path.smtpDb, QStringLiteral("emailuser")), QStringList{"a@example.org"});
    }
}

// The flag for a pending restart can be raised while a dialog is open or before it is created. The
// two rows take different ways to the same refusal.
void TestSettingsDialog::restoreOrImportMakesOkSaveNothing_data()
{
    QTest::addColumn<bool>("inThisOpening");
    QTest::newRow("restore or import in this opening") << true;
    QTest::newRow("restore or import in an earlier opening") << false;
}

void TestSettingsDialog::restoreOrImportMakesOkSaveNothing()
{
    QFETCH(bool, inThisOpening);

    std::unique_ptr<ParamSetDlg> dlg;
    if (inThisOpening) {
        dlg = openDialog();
        // What the archive buttons leave behind.
        input_flag = true;
        setSettingsRestartPending();
    } else {
        setSettingsRestartPending();
        auto earlier = openDialog();
        earlier->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
        dlg = openDialog();
        // Opening sets input_flag by itself when a restart is pending. The cancelled dialog in
        // between shows that Cancel does not end the waiting state.
        QVERIFY(input_flag);
    }
    showPage(*dlg, EmailPage);
    showPage(*dlg, SmsPage);
    // One change in each of several groups, with the e-mail and SMS pages marked as shown, so that
    // a group saved in spite of the pending restart would leave a file behind.
    Comset_tmp.ComName = QStringLiteral("/dev/ttyS3");
    Comset_tmp.DeviceComMode = 2;
    Sms_tmp.phoneList = QStringList{"12345"};
    batt_tmp.Battflag = true;
    pressOk(*dlg);

    QVERIFY(!dlg->isVisible());
    // Rejected, although OK was pressed: code that acts on an accepted dialog must not take these
    // values as saved.
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    // OK once closed like a saved dialog without a word.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Settings"));
    QCOMPARE(boxes.first().text, WaitForRestart);
    QVERIFY(!input_flag);
    QVERIFY(QDir(path.dbDir).entryList(QDir::Files).isEmpty());
    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("None"));
        QCOMPARE(Com_Set.DeviceComMode, 1);
    }
    QReadLocker locker(&BatManagelock);
    QVERIFY(!BatManage.Battflag);
}

// The public page's "Browse" brings an archive in; neither the settings OK
// nor the wizard's Finish of the same run may pretend to store anything
// (the wizard's Finish once moved the live link to a port stored nowhere).
void TestSettingsDialog::importThenOkAndFinishStoreNothing()
{
    configure(1, QStringLiteral("/dev/ttyS1"));
    // The archive is built from a second folder whose values differ from the live ones: port ttyS5
    // and mode 2 against ttyS1 and mode 1. A live record that picked up imported values before the
    // restart would be noticed at the end.
    QTemporaryDir other;
    QVERIFY(QDir().mkpath(other.filePath("db")));
    {
        QFile ini(other.filePath("db/param.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nComName=/dev/ttyS5\nDeviceComMode=2\nRInterval=120\n");
    }
    const QString archive = other.filePath("settings.zip");
    QVERIFY(exportSettings(other.filePath("db"), archive).ok);

    // The confirmation's OK pressed, every other box recorded and closed.
    MessageBox::setAnswerer([this](QMessageBox& box) {
        boxes.append({box.windowTitle(), box.text(), box.standardButtons()});
        return box.buttons().size() == 2 ? MessageBox::press(box, QMessageBox::AcceptRole)
                                         : MessageBox::press(box, box.buttonRole(box.buttons().first()));
    });
    // Stands in for the file dialog and hands over the archive's path. It refers to local
    // variables, so it is removed again right after the one click that needs it.
    MessageBox::setFileChooser(
        [&](MessageBox::FileDialog, const QString&, const QString&, const QString&) { return archive; });
    auto dlg = openDialog();
    dlg->findChild<QPushButton*>(QStringLiteral("bt_browse"))->click();
    MessageBox::setFileChooser(nullptr);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1).text, QStringLiteral("The imported settings take effect at the next start of the program. "
                                              "Until then, no other change of the settings is saved."));
    // Taken after the import, since the import itself changes the files. From here on the tree
    // must stay identical through two dialogs and one wizard.
    const QMap<QString, QString> imported = tree(app->root());
    QVERIFY(imported.contains("db/param.ini"));

    dlg->findChild<QComboBox*>(QStringLiteral("SP_Port"))->setCurrentText(QStringLiteral("/dev/ttyS7"));
    pressOk(*dlg);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.at(2).text, WaitForRestart);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QCOMPARE(tree(app->root()), imported);

    // A later opening: still nothing.
    dlg = openDialog();
    batt_tmp.CellCount = 30;
    pressOk(*dlg);
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(boxes.at(3).text, WaitForRestart);
    QCOMPARE(tree(app->root()), imported);

    Wizard wizard;
    wizard.show();
    wizard.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(1);
    wizard.findChild<QComboBox*>(QStringLiteral("ComCombox"))->setCurrentText(QStringLiteral("/dev/ttyS3"));
    // The spy is connected before accept() so that no signal is missed. The main program learns of
    // new wizard settings through quickset, and silence here means that the live link is not
    // moved.
    QSignalSpy quickset(&wizard, &Wizard::quickset);
    wizard.accept();
    QCOMPARE(boxes.size(), 5);
    QCOMPARE(boxes.at(4).text, WaitForRestart);
    QCOMPARE(quickset.size(), 0);
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(tree(app->root()), imported);
    {
        // The live link still has the values from configure: neither the imported ones nor those
        // chosen in the dialogs or the wizard arrived.
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("/dev/ttyS1"));
        QCOMPARE(Com_Set.DeviceComMode, 1);
    }
    QReadLocker locker(&BatManagelock);
    QCOMPARE(BatManage.CellCount, 4);
}

void TestSettingsDialog::commitsWriteTheirKeys_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QStringList>("keys");

    // The empty page list is the base case. Public and battery keys are written even when no
    // further tab was opened, whereas e-mail and SMS keys depend on their pages.
    QTest::newRow("first opening, public page only") << QList<int>{} << publicKeys() + batteryKeys();
    QTest::newRow("shutdown page") << QList<int>{ShutdownPage} << publicKeys() + batteryKeys();
    QTest::newRow("battery page") << QList<int>{BatteryPage} << publicKeys() + batteryKeys();
    QTest::newRow("e-mail page") << QList<int>{EmailPage} << publicKeys() + batteryKeys() + emailKeys();
    QTest::newRow("SMS page") << QList<int>{SmsPage} << publicKeys() + batteryKeys() + smsKeys();
    QTest::newRow("every page") << QList<int>{ShutdownPage, EmailPage, SmsPage, BatteryPage}
                                << publicKeys() + batteryKeys() + emailKeys() + smsKeys();
}

void TestSettingsDialog::commitsWriteTheirKeys()
{
    QFETCH(QList<int>, pages);
    QFETCH(QStringList, keys);

    auto dlg = openDialog();
    for (int page : pages)
        showPage(*dlg, page);
    pressOk(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    // Both lists are sorted because the order of keys in the file carries no meaning. The
    // comparison is exact, so one key too many fails just like a missing one.
    QCOMPARE(sorted(app->iniKeys()), sorted(keys));
    // The two databases follow the same rule as the keys: they appear only with an OK after their
    // page was shown.
    QCOMPARE(QFile::exists(path.smtpDb), pages.contains(EmailPage));
    QCOMPARE(QFile::exists(path.smsDb), pages.contains(SmsPage));
}

// Each field goes into its live record and its key in the file's form;
// the lists keep their order.
void TestSettingsDialog::valuesInTheirForms()
{
    auto dlg = openDialog();
    showPage(*dlg, EmailPage);
    showPage(*dlg, SmsPage);
    Comset_tmp.DeviceComMode = 2;
    Comset_tmp.ComName = QStringLiteral("/dev/ttyUSB2");
    Public_tmp.RInterval = 45;
    Public_tmp.PopupAlarmFlag = true;
    Public_tmp.ExternalParam = QStringLiteral("/usr/local/bin/save-work --now");
    Public_tmp.MainFaileTime = 7;
    email_tmp.Emailflag = true;
    email_tmp.SenderPassword = QStringLiteral("s3cret");
    email_tmp.ServerHostPort = 587;
    email_tmp.DataTime = QStringLiteral("08:30:00");
    email_tmp.TestAddr = QStringLiteral("test@example.org");
    // Deliberately not in alphabetical order, so a sorted result would be noticed. The apostrophe
    // in the third address would end the string early if the statement were put together from raw
    // text.
    email_tmp.recipients = QStringList{"zoe@example.org", "adam@example.org", "o'brien@example.org"};
    Sms_tmp.SMSflag = true;
    Sms_tmp.SMScomName = QStringLiteral("/dev/ttyS5");
    Sms_tmp.smsType = 2;
    // Written in hex here but stored in decimal: 0x81 is 128 + 1, so the file must read 129.
    Sms_tmp.SMSlog_choose = 0x81;
    // The first and third entries are the same and the second has a space. All three must come
    // back as entered, so duplicates are neither merged nor rejected and the text is not tidied
    // up.
    Sms_tmp.phoneList = QStringList{"+4930123", "0170 555", "+4930123"};
    batt_tmp.Battflag = true;
    // A float such as 13.8f is not exact; widened to double it would print as 13.80000019. The
    // file must hold the short form 13.8, and 12.0f must become 12.
    batt_tmp.FullVoltage = 13.8f;
    batt_tmp.TerminateVoltage = 1.75f;
    // The last index of one current table and the first of the other, which would reveal a loop
    // that stops early or starts late.
    batt_tmp.HighCur[11] = 12.0f;
    batt_tmp.TerminateCur[0] = 0.45f;
    batt_tmp.ReplaceBatTime = QStringLiteral("2026/03/01");
    pressOk(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));

    // The texts as they must stand in the file. ShutDownFlag was not edited and shows that a false
    // value is written out rather than left away. The password must be the transformed text, not
    // the one that was typed, while the live record keeps the plain one.
    const QList<QPair<QString, QString>> expected{
        {"DeviceComMode", "2"},
        {"ComName", "/dev/ttyUSB2"},
        {"RInterval", "45"},
        {"PopupAlarmFlag", "true"},
        {"ShutDownFlag", "false"},
        {"ExternalParam", "/usr/local/bin/save-work --now"},
        {"MainFaileTime", "7"},
        {"Emailflag", "true"},
        {"ServerHostPort", "587"},
        {"DataTime", "08:30:00"},
        {"SMSflag", "true"},
        {"SMScomName", "/dev/ttyS5"},
        {"smsType", "2"},
        {"SMSlog_choose", "129"},
        {"Battflag", "true"},
        {"FullVoltage", "13.8"},
        {"TerminateVoltage", "1.75"},
        {"HighCur11", "12"},
        {"TerminateCur0", "0.45"},
        {"ReplaceBatTime", "2026/03/01"},
        {"SenderPassword", getXorEncryptDecrypt(QStringLiteral("s3cret"), 0)}};
    for (const auto& [key, text] : expected)
        QCOMPARE(iniValue(key), text);
    // The test address is passed to the live record for mails sent in this run, but it is not a
    // stored setting.
    QVERIFY(!app->iniKeys().contains(QStringLiteral("TestAddr")));
    QCOMPARE(tableRows(path.smtpDb, QStringLiteral("emailuser")), email_tmp.recipients);
    QCOMPARE(tableRows(path.smsDb, QStringLiteral("smsuser")), Sms_tmp.phoneList);

    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("/dev/ttyUSB2"));
        QCOMPARE(Com_Set.DeviceComMode, 2);
    }
    {
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.RInterval, 45);
        QCOMPARE(SysParam.MainFaileTime, 7);
    }
    {
        QReadLocker locker(&EmailConfigInfo.lock);
        QCOMPARE(EmailConfigInfo.SenderPassword, QStringLiteral("s3cret"));
        QCOMPARE(EmailConfigInfo.TestAddr, QStringLiteral("test@example.org"));
        QCOMPARE(EmailConfigInfo.recipients, email_tmp.recipients);
    }
    {
        QReadLocker locker(&sms.lock);
        QCOMPARE(sms.phoneList, Sms_tmp.phoneList);
        QCOMPARE(sms.SMSlog_choose, 0x81);
    }
    QReadLocker locker(&BatManagelock);
    QCOMPARE(BatManage.TerminateCur[0], 0.45f);
    QVERIFY(BatManage.Battflag);

    // The next start reads back what was committed.
    locker.unlock();
    // The shared state is reset first, so the values compared below can come only from the files.
    // The lock on the battery record had to be released before this, because loading fills that
    // record on the same thread.
    resetSharedState();
    loadSettings();
    QReadLocker again(&EmailConfigInfo.lock);
    QCOMPARE(EmailConfigInfo.SenderPassword, QStringLiteral("s3cret"));
    QCOMPARE(EmailConfigInfo.recipients, (QStringList{"zoe@example.org", "adam@example.org", "o'brien@example.org"}));
}

// One changed part of the link, mode or port, is enough for a reset. The first row saves the very
// same link again and must leave a running alarm countdown alone.
void TestSettingsDialog::popupResetOnlyOnAChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("reset");

    QTest::newRow("neither changed") << 1 << "/dev/ttyS1" << false;
    QTest::newRow("port changed") << 1 << "/dev/ttyS2" << true;
    QTest::newRow("mode changed") << 2 << "/dev/ttyS1" << true;
    QTest::newRow("both changed") << 3 << "None" << true;
}

void TestSettingsDialog::popupResetOnlyOnAChange()
{
    QFETCH(int, mode);
    QFETCH(QString, port);
    QFETCH(bool, reset);

    configure(1, QStringLiteral("/dev/ttyS1"));
    auto dlg = openDialog();
    // Set after the dialog is open, so these stand for alarm state that arose meanwhile. With a
    // changed link they refer to a UPS that is no longer watched: 4 and 120 become 0, the flag is
    // cleared and the list emptied. Otherwise they keep their values.
    Popupinterval = 4;
    UtiCountdown = 120;
    trigerFlag = true;
    list = QList<int>{15};
    Comset_tmp.DeviceComMode = mode;
    Comset_tmp.ComName = port;
    pressOk(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(Popupinterval, reset ? 0 : 4);
    QCOMPARE(UtiCountdown, reset ? 0 : 120);
    QCOMPARE(trigerFlag, !reset);
    QCOMPARE(list.isEmpty(), reset);
}

// What the estimator learns while the dialog is open is not written back
// with the values of when it opened.
void TestSettingsDialog::learntBatteryValuesSurviveOk()
{
    auto dlg = openDialog();
    showPage(*dlg, BatteryPage);
    batt_tmp.CellCount = 8;
    {
        QWriteLocker locker(&BatManagelock);
        // Changed behind the open dialog's back: batt_tmp still holds the older values. Copying
        // the whole of it over the live record would undo both numbers.
        BatManage.CellQuality = 63;
        BatManage.BadCapacity = 12.5f;
    }
    SettingsRecords learnt;
    _BAT_MANAGE copy;
    {
        QReadLocker locker(&BatManagelock);
        // The record is copied under the lock and written from the copy, so the lock is not held
        // during file access.
        copy = BatManage;
    }
    learnt.bat = &copy;
    QVERIFY(writeSettings(SettingWriter::BatteryEstimate, learnt));
    pressOk(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));

    {
        QReadLocker locker(&BatManagelock);
        // Both sources must survive: the cell count from the dialog and the two learnt values from
        // the live record. The file is checked as well, since it could be overwritten even when
        // memory is right.
        QCOMPARE(BatManage.CellCount, 8);
        QCOMPARE(BatManage.CellQuality, 63);
        QCOMPARE(BatManage.BadCapacity, 12.5f);
    }
    QCOMPARE(iniValue(QStringLiteral("CellCount")), QStringLiteral("8"));
    QCOMPARE(iniValue(QStringLiteral("CellQuality")), QStringLiteral("63"));
    QCOMPARE(iniValue(QStringLiteral("BadCapacity")), QStringLiteral("12.5"));
}

void TestSettingsDialog::failedWriteKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("blocked"); // under db/, a directory in place of this file

    // A folder in sms.db's place once left db/param.ini written with the new
    // record interval while the box said nothing was saved.
    QTest::newRow("settings file") << "param.ini";
    QTest::newRow("phone list") << "sms.db";
    QTest::newRow("recipient list") << "smtp.db";
}

void TestSettingsDialog::failedWriteKeepsTheDialogOpen()
{
    QFETCH(QString, blocked);

    // Every file there is, from an earlier OK, but the blocked one.
    {
        // This OK has a second effect: it marks the e-mail and SMS pages as shown, so the dialog
        // opened later writes all three files without selecting those tabs.
        auto first = openDialog();
        showPage(*first, EmailPage);
        showPage(*first, SmsPage);
        Sms_tmp.phoneList = QStringList{"111"};
        email_tmp.recipients = QStringList{"a@example.org"};
        pressOk(*first);
        QCOMPARE(first->result(), int(QDialog::Accepted));
    }
    const QString blockedPath = path.dbDir + QLatin1Char('/') + blocked;
    QVERIFY(QFile::remove(blockedPath));
    // The folder is not empty, so it cannot be cleared away with a plain rmdir to make room for
    // the file.
    QVERIFY(QDir().mkpath(blockedPath + QStringLiteral("/inside")));
    const QMap<QString, QString> before = tree(app->root());

    auto dlg = openDialog();
    // Every file has something new to store, whichever one is blocked. If the files were simply
    // written in turn, those before the blocked one would already have changed.
    Comset_tmp.ComName = QStringLiteral("/dev/ttyS4");
    Public_tmp.RInterval = 90;
    Sms_tmp.phoneList = QStringList{"555"};
    email_tmp.recipients = QStringList{"b@example.org"};
    batt_tmp.CellCount = 12;
    Popupinterval = 4;
    pressOk(*dlg);

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Settings"));
    QVERIFY2(boxes.first().text.contains(QDir::toNativeSeparators(blockedPath)), qPrintable(boxes.first().text));
    // Bug: the box named the file twice, before the reason and in it.
    QCOMPARE(boxes.first().text.count(QDir::toNativeSeparators(blockedPath)), 1);
    QVERIFY2(boxes.first().text.contains("Nothing was saved; the settings files are as they were."),
             qPrintable(boxes.first().text));
    // The reason is a sentence of its own here; the box ends it once.
    QVERIFY2(boxes.first().text.contains("not a regular file"), qPrintable(boxes.first().text));
    QVERIFY2(!boxes.first().text.contains(".."), qPrintable(boxes.first().text));
    // Compares the whole folder with its state before OK, which covers the files that could have
    // been written and temporary files left from the attempt.
    QCOMPARE(tree(app->root()), before);
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->result() != QDialog::Accepted);
    // The port was changed, so a successful OK would have set this to 0. It may be reset only once
    // the commit has gone through.
    QCOMPARE(Popupinterval, 4);
    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("None"));
    }
    {
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.RInterval, 30);
    }
    {
        QReadLocker locker(&sms.lock);
        // The number from the first OK, not the one just entered: the live records must go on
        // matching the files when a write fails.
        QCOMPARE(sms.phoneList, QStringList{"111"});
    }
    {
        QReadLocker locker(&EmailConfigInfo.lock);
        QCOMPARE(EmailConfigInfo.recipients, QStringList{"a@example.org"});
    }
    {
        QReadLocker locker(&BatManagelock);
        QCOMPARE(BatManage.CellCount, 4);
    }

    // Once the file can be written, the same OK goes through.
    QVERIFY(QDir(blockedPath).removeRecursively());
    // Nothing is entered again. The working copies still hold the refused edits, so port ttyS4,
    // the interval of 90 and both lists must arrive with this second try.
    pressOk(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.ComName, QStringLiteral("/dev/ttyS4"));
    }
    QCOMPARE(iniValue(QStringLiteral("RInterval")), QStringLiteral("90"));
    QCOMPARE(tableRows(path.smsDb, QStringLiteral("smsuser")), QStringList{"555"});
    QCOMPARE(tableRows(path.smtpDb, QStringLiteral("emailuser")), QStringList{"b@example.org"});
    // No staging folder is left behind.
    QCOMPARE(QDir(path.dbDir).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Test, Test, OK within a second once sent the second test mail to an empty
// address: OK copied the working copy's empty test address into the record
// the mail thread reads when the mail goes out.
void TestSettingsDialog::testMailAddressSurvivesOk()
{
    auto dlg = openDialog();
    showPage(*dlg, EmailPage);
    auto field = [&](const char* name) { return dlg->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // Mail alarms are switched on through the widget, since this test is about what the page
    // itself does with the test address.
    dlg->findChild<QCheckBox*>(QStringLiteral("EnabledBox"))->click();
    field("serverAddrEdit")->setText(QStringLiteral("127.0.0.1"));
    field("serverPortEdit")->setText(QStringLiteral("2525"));
    field("sAddressEdit")->setText(QStringLiteral("ups@example.org"));
    // setText does not emit editingFinished, which a user causes by leaving the field. It is sent
    // by hand so the page takes the address over.
    emit field("sAddressEdit")->editingFinished();
    auto* test = dlg->findChild<QPushButton*>(QStringLiteral("TestSend"));
    test->click();
    test->click();
    QVERIFY(boxes.isEmpty());
    pressOk(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    {
        QReadLocker locker(&AlarmMaillock);
        // Both test mails are still waiting in the queue when OK has finished. They would
        // therefore be sent with whatever address the live record holds after the commit, which is
        // why the next check matters.
        QCOMPARE(AlarmInfoMailQueue.size(), 2);
    }
    QReadLocker locker(&EmailConfigInfo.lock);
    QCOMPARE(EmailConfigInfo.TestAddr, QStringLiteral("ups@example.org"));
}

// A wizard left open across a settings dialog that was edited and cancelled
// stores only what was chosen in the wizard.
void TestSettingsDialog::wizardKeepsItsOwnValues()
{
    configure(1, QStringLiteral("None"));
    Wizard wizard;
    wizard.show();
    // Index 1 stands for mode 2, as the check after the cancelled dialog shows.
    wizard.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(1);
    wizard.findChild<QComboBox*>(QStringLiteral("ComCombox"))->setCurrentText(QStringLiteral("/dev/ttyS2"));

    {
        auto dlg = openDialog();
        dlg->findChild<QComboBox*>(QStringLiteral("SP_Mode"))->setCurrentIndex(3);
        dlg->findChild<QComboBox*>(QStringLiteral("SP_Port"))->setCurrentText(QStringLiteral("/dev/ttyS7"));
        // Cancel does not put this value back, so the shared copy still holds 33 when the wizard
        // is finished. A wizard that read its cell count from there would store 33 instead of its
        // own number.
        batt_tmp.CellCount = 33;
        dlg->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    }
    QCOMPARE(wizard.portSettings().DeviceComMode, 2);
    QCOMPARE(wizard.portSettings().ComName, QStringLiteral("/dev/ttyS2"));
    QCOMPARE(wizard.cellCount(), 4);

    auto* cells = wizard.findChild<QLineEdit*>(QStringLiteral("BNlineEdit"));
    cells->setText(QStringLiteral("12"));
    // Needed because setText alone does not tell the wizard that the entry is complete; without it
    // the count would stay at 4.
    emit cells->editingFinished();
    // The wizard's edits do not leak into the shared copies either.
    QCOMPARE(batt_tmp.CellCount, 33);
    wizard.accept();

    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.DeviceComMode, 2);
        QCOMPARE(Com_Set.ComName, QStringLiteral("/dev/ttyS2"));
    }
    {
        QReadLocker locker(&BatManagelock);
        QCOMPARE(BatManage.CellCount, 12);
    }
    QCOMPARE(iniValue(QStringLiteral("ComName")), QStringLiteral("/dev/ttyS2"));
    QCOMPARE(iniValue(QStringLiteral("CellCount")), QStringLiteral("12"));
}

// With "Battery Low" and "Utility Status" ticked for e-mail (192), the
// switch to a three-phase UPS left "Rectifier Rotation Error" and "Inverter
// Status" ticked, and its mains failure (event 59) sent no mail.
void TestSettingsDialog::familySwitchCarriesTheEventChoices_data()
{
    QTest::addColumn<QString>("by"); // "settings", "settings, e-mail and SMS pages opened", "wizard"
    QTest::newRow("settings, only the public page opened") << "settings";
    QTest::newRow("settings, e-mail and SMS pages opened") << "pages";
    QTest::newRow("setup wizard") << "wizard";
}

void TestSettingsDialog::familySwitchCarriesTheEventChoices()
{
    QFETCH(QString, by);
    // Each bit of a choice covers two successive events. Row 19 begins at 20 + 38 = 58, and the
    // added 1 picks the second event of the pair, 59.
    const int threePhaseUtilityFail = EventCode::FirstThreePhase + 2 * 19 + 1; // event 59, "Utility fail"
    // init has already loaded the defaults, so the records are loaded again after this file is
    // written. 192 is 128 + 64, bits 6 and 7; the SMS choice of 128 has just bit 7, so the two
    // choices can be told apart after the switch.
    app->writeIni(QStringLiteral("[General]\nDeviceComMode=1\nEventFlag=192\nSMSlog_choose=128\n"));
    loadSettings();

    if (by == QLatin1String("wizard")) {
        Wizard wizard;
        wizard.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(1);
        wizard.accept();
    } else {
        auto dlg = openDialog();
        if (by == QLatin1String("pages")) {
            showPage(*dlg, EmailPage);
            showPage(*dlg, SmsPage);
        }
        showPage(*dlg, PublicPage);
        dlg->findChild<QComboBox*>(QStringLiteral("SP_Mode"))->setCurrentIndex(1);
        // Back and forth within the new family moves nothing further.
        dlg->findChild<QComboBox*>(QStringLiteral("SP_Mode"))->setCurrentIndex(3);
        // The mode is changed three times but the family only once. A second conversion would
        // treat the new bits as old ones and lose the choices, and the count of one box below
        // would fail too.
        dlg->findChild<QComboBox*>(QStringLiteral("SP_Mode"))->setCurrentIndex(1);
        pressOk(*dlg);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }

    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().text.contains(QStringLiteral("carried over")), qPrintable(boxes.first().text));
    // Low Battery (bit 4) and Utility Status (bit 19) of the three-phase rows.
    const int emailMask = (1 << 4) | (1 << 19);
    const int smsMask = 1 << 19;
    QCOMPARE(iniValue(QStringLiteral("DeviceComMode")), QStringLiteral("2"));
    QCOMPARE(iniValue(QStringLiteral("EventFlag")), QString::number(emailMask));
    QCOMPARE(iniValue(QStringLiteral("SMSlog_choose")), QString::number(smsMask));
    // The live values are copied out under their locks, one at a time, and compared afterwards
    // with no lock held.
    int liveEmail;
    int liveSms;
    {
        QReadLocker locker(&EmailConfigInfo.lock);
        liveEmail = EmailConfigInfo.EventFlag;
    }
    {
        QReadLocker locker(&sms.lock);
        liveSms = sms.SMSlog_choose;
    }
    QCOMPARE(liveEmail, emailMask);
    QCOMPARE(liveSms, smsMask);
    // A three-phase mains failure is mailed and texted again.
    QCOMPARE(sEvent_Judge(liveEmail, threePhaseUtilityFail), 1);
    QCOMPARE(sEvent_Judge(liveSms, threePhaseUtilityFail), 1);
    // And the next start reads the same.
    loadSettings();
    QCOMPARE(EmailConfigInfo.EventFlag, emailMask);
}

void TestSettingsDialog::windowFollowsAnAcceptedDialog_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("accepted with a new port") << true;
    QTest::newRow("cancelled") << false;
}

void TestSettingsDialog::windowFollowsAnAcceptedDialog()
{
    QFETCH(bool, ok);

    MainWindow w;
    w.initMainInfo();
    // Remembered before the dialog opens, because after a cancel the window must still have this
    // port, whatever it was at the start.
    const QString portBefore = MainWindowProbe::lastPort(w);
    bool seen = false;
    QTimer probe;
    probe.setInterval(10);
    // The click on the settings button blocks until the dialog is closed, so the dialog has to be
    // handled from a timer that runs in its event loop. Until a settings dialog is the active
    // modal window the handler just returns and tries again 10 ms later.
    connect(&probe, &QTimer::timeout, this, [&] {
        auto* dlg = qobject_cast<ParamSetDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Stopped before the buttons are used, so the handler cannot run a second time if the
        // click processes further events.
        probe.stop();
        seen = true;
        dlg->findChild<QComboBox*>(QStringLiteral("SP_Port"))->setCurrentText(QStringLiteral("/dev/ttyS6"));
        dlg->findChild<QPushButton*>(ok ? QStringLiteral("SettingOK") : QStringLiteral("Cancel"))->click();
    });
    probe.start();
    // Ends the polling after three seconds if no settings dialog turns up; seen then stays false.
    QTimer::singleShot(3000, &probe, &QTimer::stop);
    MainWindowProbe::on_toolButton_set_clicked(w);

    QVERIFY(seen);
    // After OK the window must have taken over the new port, and after Cancel it must not react.
    // The live record is checked as well, so window and record cannot drift apart unnoticed.
    QCOMPARE(MainWindowProbe::lastPort(w), ok ? QStringLiteral("/dev/ttyS6") : portBefore);
    QReadLocker locker(&Com_Set.lock);
    QCOMPARE(Com_Set.ComName, ok ? QStringLiteral("/dev/ttyS6") : QStringLiteral("None"));
}

QTEST_MAIN(TestSettingsDialog)
#include "test_settingsdialog.moc"
