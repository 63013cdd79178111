/*
 * Drives the e-mail settings page and its login and address dialogs, and checks where an edit ends
 * up. Building the page copies the live record EmailConfigInfo into the working copy email_tmp,
 * and edits then go to that copy. The Test button goes further: it checks the fields as they
 * stand, writes the sender settings to the settings file, then updates the live record and queues
 * a mail. A test therefore sets the live record before it builds the page and changes email_tmp
 * after it, since values put there earlier would be overwritten.
 */
#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "notify/widgets/authdialog.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/emailuserdlg.h"

#include "notifytestutil.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QReadLocker>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QWriteLocker>

namespace {

// Message boxes are recorded as title, text and button joined by "|". This one appears whenever
// Test finds a sender field missing or out of range.
const QString SenderSetText = QStringLiteral("Tip|The \"Sender Set\" tab can't be empty!|OK");

// Finds a widget by type and object name. A missing one ends the whole run through qFatal(), so
// callers can use the pointer without a check; QVERIFY would not do here, since it returns without
// a value.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

void configure(bool on, const QStringList& recipients = {})
{
    QWriteLocker locker(&EmailConfigInfo.lock);
    EmailConfigInfo.Emailflag = on;
    EmailConfigInfo.SenderName = QStringLiteral("UPS room");
    EmailConfigInfo.SenderAdr = QStringLiteral("ups@example.org");
    EmailConfigInfo.ServerHostaddr = QStringLiteral("127.0.0.1");
    EmailConfigInfo.ServerHostPort = 2525;
    EmailConfigInfo.recipients = recipients;
    EmailConfigInfo.ReportDay = 20;
}

// Types the text and finishes the edit with Return, as a user does.
void finish(QLineEdit* edit, const QString& text)
{
    // setText() alone does not finish an edit; the Return key makes the field emit
    // editingFinished(). It also gets in texts that the validator would stop while typing.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList tableRows(QTableWidget* table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text();
    return rows;
}

// The queue has a lock of its own, separate from the one in the live record.
int mailQueueLength()
{
    QReadLocker locker(&AlarmMaillock);
    return int(AlarmInfoMailQueue.size());
}

// Opens the settings file anew for each call, so it sees what the page has just written. A missing
// key gives an empty string, which is why the tests compare with QString() to show that nothing
// was stored.
QString iniValue(const QString& key)
{
    QSettings ini(path.iniFile, QSettings::IniFormat);
    return ini.value(key).toString();
}

} // namespace

class TestEmailPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disablingGreysBothGroups();
    void addresses_data();
    void addresses();
    void clearedSenderKeepsTheStoredOne();
    void ports_data();
    void ports();
    void testWritesNineKeys_data();
    void testWritesNineKeys();
    void testRefusesMissingSenderSettings_data();
    void testRefusesMissingSenderSettings();
    void testThatCannotStoreChangesNothing_data();
    void testThatCannotStoreChangesNothing();
    void testKeepsItsAddressInTheWorkingCopy();
    void recipientEdits();
    void deleteTakesTheHighlightedRow();
    void loginDialog();
    void reportTimeAndDay_data();
    void reportTimeAndDay();
    void dailyReportOnlyWhenTicked_data();
    void dailyReportOnlyWhenTicked();

private:
    // Held by pointer so that each data row gets a new one from init() and loses it in cleanup().
    std::unique_ptr<TestAppDir> app;
};

void TestEmailPages::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    // These are globals of the program, so a row would otherwise start with the selection and the
    // edits of the one before.
    ItemSel = 0;
    ModFlag = false;
    ParamTab = 2;
    email_tmp = EmailAlarmConfig();
    // Most tests start from this enabled record. Those that need recipients or disabled alarms
    // call configure() again before they build the page.
    configure(true);
}

void TestEmailPages::cleanup()
{
    // The pages and dialogs are local to the test functions, so they are gone by the time this
    // runs.
    app.reset();
}

void TestEmailPages::disablingGreysBothGroups()
{
    EmailDialog page(nullptr);
    QVERIFY(child<QGroupBox>(page, "SendGroup")->isEnabled());
    // The click reaches the working copy at once, without an OK, and greys both groups together
    // with Test.
    child<QCheckBox>(page, "EnabledBox")->click();
    QVERIFY(!email_tmp.Emailflag);
    QVERIFY(!child<QGroupBox>(page, "SendGroup")->isEnabled());
    QVERIFY(!child<QGroupBox>(page, "RecGroup")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "TestSend")->isEnabled());
    // The box itself stays usable; otherwise e-mail could not be switched on again.
    QVERIFY(child<QCheckBox>(page, "EnabledBox")->isEnabled());
}

void TestEmailPages::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("sender");
    QTest::addColumn<bool>("recipient");

    QTest::newRow("plain") << "a@b.com" << true << true;
    // In a regular expression "$" also matches just before a final line feed, so a pattern ended
    // that way would let this address through.
    QTest::newRow("trailing line feed") << "a@b.com\n" << false << false;
    QTest::newRow("no dot after the at sign") << "a@b" << false << false;
    QTest::newRow("plus tag") << "x+tag@y.z" << false << true;
    QTest::newRow("hyphens and dots") << "first.last@mail-host.example.org" << true << true;
    QTest::newRow("two at signs") << "a@b@c.com" << false << false;
    QTest::newRow("non-ASCII") << QString::fromUtf8("j\xc3\xb6rg@b.com") << false << false;
    QTest::newRow("space inside") << "a b@c.com" << false << false;
}

void TestEmailPages::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, sender);
    QFETCH(bool, recipient);

    // The two checks are called on their own first and then through the widgets, which shows that
    // the page and the dialog apply the same rules.
    QCOMPARE(isSenderAddress(address), sender);
    QCOMPARE(isRecipientAddress(address), recipient);

    BoxRecorder boxes;
    EmailDialog page(nullptr);
    auto* field = child<QLineEdit>(page, "sAddressEdit");
    finish(field, address);
    // A refused address leaves the working copy alone, and the field goes back to the stored one,
    // so the two do not drift apart.
    QCOMPARE(email_tmp.SenderAdr, sender ? address : QStringLiteral("ups@example.org"));
    QCOMPARE(field->text(), sender ? address : QStringLiteral("ups@example.org"));
    QCOMPARE(boxes.seen, sender ? QStringList() : QStringList{"Tip|The form of email user is error !|Yes"});

    boxes.seen.clear();
    // Set after the page was built, because its constructor fills the working copy from the live
    // record. One existing entry shows whether the dialog appends or replaces.
    email_tmp.recipients = {QStringLiteral("old@example.org")};
    EmailUserDlg dialog(&page);
    auto* addr = child<QLineEdit>(dialog, "AddrEdit");
    addr->setText(address);
    // The dialog is not run with exec(): a click on its button is enough to set result(). A dialog
    // that refuses the address keeps its initial result, Rejected.
    child<QPushButton>(dialog, "EmailOk")->click();
    QCOMPARE(dialog.result() == QDialog::Accepted, recipient);
    const QStringList expected = recipient ? QStringList{"old@example.org", address} : QStringList{"old@example.org"};
    QCOMPARE(email_tmp.recipients, expected);
    QCOMPARE(boxes.seen, recipient ? QStringList() : QStringList{"Tip|The form of address is error !|Yes"});
    if (!recipient)
        QCOMPARE(addr->text(), QString()); // the add dialog empties the field
}

void TestEmailPages::clearedSenderKeepsTheStoredOne()
{
    BoxRecorder boxes;
    EmailDialog page(nullptr);
    // An emptied field is not treated as a wrong address: no box appears and the stored sender
    // stays. The field remains empty, though, so the Test click below is refused although
    // email_tmp still holds an address.
    finish(child<QLineEdit>(page, "sAddressEdit"), QString());
    QCOMPARE(email_tmp.SenderAdr, QStringLiteral("ups@example.org"));
    QVERIFY(boxes.seen.isEmpty());
    child<QPushButton>(page, "TestSend")->click();
    QCOMPARE(boxes.seen, QStringList{SenderSetText});
    QCOMPARE(mailQueueLength(), 0);
}

void TestEmailPages::ports_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("sent");

    QTest::newRow("25") << "25" << 25 << true;
    QTest::newRow("65535") << "65535" << 65535 << true;
    // The number is stored as 587, while the field keeps the text "0587" as typed.
    QTest::newRow("leading zero") << "0587" << 587 << true;
    // 0 and the five-digit numbers above 65535 are outside the port range. They leave the stored
    // 2525 in place, and Test turns them down as well.
    QTest::newRow("0") << "0" << 2525 << false;
    QTest::newRow("65536") << "65536" << 2525 << false;
    QTest::newRow("99999") << "99999" << 2525 << false;
}

void TestEmailPages::ports()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, sent);

    BoxRecorder boxes;
    EmailDialog page(nullptr);
    auto* field = child<QLineEdit>(page, "serverPortEdit");
    QCOMPARE(field->text(), QStringLiteral("2525"));
    // The validator takes no sixth digit and no other character.
    QString six = QStringLiteral("123456");
    QString letters = QStringLiteral("25a");
    // validate() takes the text and the cursor position by non-const reference, so both need
    // variables.
    int pos = 0;
    QCOMPARE(field->validator()->validate(six, pos), QValidator::Invalid);
    QCOMPARE(field->validator()->validate(letters, pos), QValidator::Invalid);

    finish(field, typed);
    QCOMPARE(email_tmp.ServerHostPort, stored);
    // An accepted text stays as typed; a refused one is replaced by the stored port.
    QCOMPARE(field->text(), sent ? typed : QStringLiteral("2525"));

    // Test refuses the number as it stands in the field.
    field->setText(typed);
    child<QPushButton>(page, "TestSend")->click();
    QCOMPARE(boxes.seen, sent ? QStringList() : QStringList{SenderSetText});
    QCOMPARE(mailQueueLength(), sent ? 1 : 0);
    // A refused Test must not leave a port in the file either, so the key is then missing and
    // reads as empty.
    QCOMPARE(iniValue("ServerHostPort"), sent ? QString::number(stored) : QString());
}

void TestEmailPages::testWritesNineKeys_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("queued");

    QTest::newRow("enabled") << true << "2" << 1;
    QTest::newRow("disabled: stored, nothing queued") << false << "0" << 0;
}

void TestEmailPages::testWritesNineKeys()
{
    QFETCH(bool, on);
    QFETCH(QString, flag);
    QFETCH(int, queued);

    // The file starts with four keys that do not belong to the sender settings. Test has to leave
    // them in place with their values.
    app->writeIni(QStringLiteral("[General]\nEventFlag=3\nReportDay=20\nDataTime=08:00:00\nRInterval=30\n"));
    const QStringList before = app->iniKeys();
    configure(on, {QStringLiteral("ops@example.org")});
    BoxRecorder boxes;
    {
        EmailDialog page(nullptr);
        // Changed after the page is built, or its constructor would overwrite them. The values
        // fall into two groups: login and sender settings, which Test stores, and EventFlag,
        // recipients and ReportDay, which it must leave to the OK of the settings.
        email_tmp.Emailauthflag = true;
        email_tmp.SenderUsername = QStringLiteral("ups");
        email_tmp.SenderPassword = QStringLiteral("s3cret");
        email_tmp.Emailsecureflag = false;
        email_tmp.EventFlag = 0xFF;
        email_tmp.recipients.append(QStringLiteral("more@example.org"));
        email_tmp.ReportDay = 3;
        // The fields are filled without Return, so no edit is finished. Test has to take the texts
        // from the fields itself.
        child<QLineEdit>(page, "sAddressEdit")->setText(QStringLiteral("alarm@example.org"));
        child<QLineEdit>(page, "senderNameEdit")->setText(QStringLiteral("Server room"));
        child<QLineEdit>(page, "serverPortEdit")->setText(QStringLiteral("25"));
        // Called by name because the button is greyed while alarms are off, and click() does
        // nothing on a disabled button.
        QMetaObject::invokeMethod(&page, "on_TestSend_clicked");
    } // the settings dialog cancelled: what Test stored stays
    // Switched off, the button still answers: stored, and nothing sent.
    QCOMPARE(boxes.seen, on ? QStringList() : QStringList{QStringLiteral("Tip|E-mail alarms are off, so no test mail is sent.|OK")});

    // The four keys from before plus the nine of the sender settings, and no others. Both lists
    // are sorted, since the order in the file does not matter.
    QStringList expected =
        before + QStringList{"Emailflag",  "Emailauthflag",  "Emailsecureflag", "SenderUsername", "SenderAdr",
                             "SenderName", "ServerHostaddr", "ServerHostPort",  "SenderPassword"};
    QStringList keys = app->iniKeys();
    expected.sort();
    keys.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(iniValue("Emailflag"), flag);
    QCOMPARE(iniValue("SenderAdr"), QStringLiteral("alarm@example.org"));
    QCOMPARE(iniValue("ServerHostPort"), QStringLiteral("25"));
    // EventFlag was 0xFF and ReportDay 3 in the working copy. The file still has 3 and 20, so Test
    // did not write them.
    QCOMPARE(iniValue("EventFlag"), QStringLiteral("3"));
    QCOMPARE(iniValue("ReportDay"), QStringLiteral("20"));
    // The password is not written as typed. The reload at the end shows that it can still be
    // turned back into the original.
    QVERIFY(iniValue("SenderPassword") != QLatin1String("s3cret"));
    QVERIFY(!QFile::exists(path.smtpDb));

    {
        // The live record took over the sender address as the test address but not the event
        // flags, the second recipient or day 3. The block lets go of the read lock before the
        // write lock is taken further down in the same thread.
        QReadLocker locker(&EmailConfigInfo.lock);
        QCOMPARE(EmailConfigInfo.TestAddr, QStringLiteral("alarm@example.org"));
        QCOMPARE(EmailConfigInfo.EventFlag, 0);
        QCOMPARE(EmailConfigInfo.recipients, QStringList{"ops@example.org"});
        QCOMPARE(EmailConfigInfo.ReportDay, 20);
    }
    QCOMPARE(mailQueueLength(), queued);
    // first() needs a queue that is not empty, so the row with nothing queued skips this.
    if (queued) {
        QReadLocker locker(&AlarmMaillock);
        QCOMPARE(AlarmInfoMailQueue.first().code, int(EventCode::TestEmail));
    }

    // The next start reads the stored password back in plain.
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        // The live record is wiped, so the values checked below can only have come from the file.
        EmailConfigInfo = EmailAlarmConfig();
    }
    loadSettings();
    QReadLocker locker(&EmailConfigInfo.lock);
    QCOMPARE(EmailConfigInfo.SenderPassword, QStringLiteral("s3cret"));
    QCOMPARE(EmailConfigInfo.SenderUsername, QStringLiteral("ups"));
    QCOMPARE(EmailConfigInfo.Emailflag, on);
    QCOMPARE(EmailConfigInfo.Emailauthflag, true);
}

void TestEmailPages::testRefusesMissingSenderSettings_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("server address") << "serverAddrEdit";
    QTest::newRow("server port") << "serverPortEdit";
    QTest::newRow("sender address") << "sAddressEdit";
}

void TestEmailPages::testRefusesMissingSenderSettings()
{
    QFETCH(QString, field);

    BoxRecorder boxes;
    EmailDialog page(nullptr);
    // The field is cleared without finishing the edit, so email_tmp still holds the old value. The
    // refusal shows that Test goes by what the fields say.
    child<QLineEdit>(page, qPrintable(field))->clear();
    child<QPushButton>(page, "TestSend")->click();
    QCOMPARE(boxes.seen, QStringList{SenderSetText});
    // A refusal has to come before the first write: no key in the file, no mail in the queue and
    // no test address in the live record.
    QVERIFY(app->iniKeys().isEmpty());
    QCOMPARE(mailQueueLength(), 0);
    QReadLocker locker(&EmailConfigInfo.lock);
    QCOMPARE(EmailConfigInfo.TestAddr, QString());
}

void TestEmailPages::testThatCannotStoreChangesNothing_data()
{
    QTest::addColumn<bool>("pending"); // else db/param.ini cannot be written
    QTest::addColumn<QString>("box");

    QTest::newRow("settings file cannot be written")
        << false << "Tip|The e-mail settings could not be saved, so no test mail is sent.|OK";
    QTest::newRow("restore or import waits for the next start")
        << true
        << "Settings|Nothing was saved. The restored or imported settings take effect at the next start of the "
           "program, and until then no other change of the settings is saved.|OK";
}

// The live record changes only after the keys were written.
void TestEmailPages::testThatCannotStoreChangesNothing()
{
    QFETCH(bool, pending);
    QFETCH(QString, box);

    // The live record starts disabled and with another server, so a change that slipped through
    // would be seen in either value.
    configure(false);
    BoxRecorder boxes;
    EmailDialog page(nullptr);
    // Switches e-mail on in the working copy, which also enables the Test button for the click
    // below.
    child<QCheckBox>(page, "EnabledBox")->click();
    child<QLineEdit>(page, "serverAddrEdit")->setText(QStringLiteral("mail.example.org"));
    // For the other row a directory is created under the name of the settings file. A directory
    // cannot be opened as a file for writing, so storing fails whatever rights the user has.
    if (pending)
        setSettingsRestartPending();
    else
        QVERIFY(QDir().mkpath(path.iniFile + QStringLiteral("/inside")));
    child<QPushButton>(page, "TestSend")->click();
    QCOMPARE(boxes.seen, QStringList{box});
    QCOMPARE(mailQueueLength(), 0);
    // False for a missing file as well as for the directory, so the same check serves both rows.
    QVERIFY(!QFileInfo(path.iniFile).isFile());
    QReadLocker locker(&EmailConfigInfo.lock);
    QVERIFY(!EmailConfigInfo.Emailflag);
    QCOMPARE(EmailConfigInfo.ServerHostaddr, QStringLiteral("127.0.0.1"));
    QCOMPARE(EmailConfigInfo.TestAddr, QString());
}

// The settings OK copies the working copy into the live record: the test
// address must be in both, or a test mail still queued goes nowhere.
void TestEmailPages::testKeepsItsAddressInTheWorkingCopy()
{
    configure(true);
    BoxRecorder boxes;
    EmailDialog page(nullptr);
    child<QPushButton>(page, "TestSend")->click();
    // A second click is taken like the first: no box, and two mails in the queue.
    child<QPushButton>(page, "TestSend")->click();
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(mailQueueLength(), 2);
    QCOMPARE(email_tmp.TestAddr, QStringLiteral("ups@example.org"));
    QReadLocker locker(&EmailConfigInfo.lock);
    QCOMPARE(EmailConfigInfo.TestAddr, QStringLiteral("ups@example.org"));
}

void TestEmailPages::recipientEdits()
{
    configure(true, {QStringLiteral("a@example.org"), QStringLiteral("b@example.org")});
    BoxRecorder boxes;
    EmailDialog page(nullptr);
    auto* table = child<QTableWidget>(page, "UserTable");
    auto* modify = child<QPushButton>(page, "EmailMod");
    auto* del = child<QPushButton>(page, "EmailDel");
    QCOMPARE(tableRows(table), (QStringList{"a@example.org", "b@example.org"}));
    // With no row chosen there is nothing to modify or delete.
    QVERIFY(!modify->isEnabled() && !del->isEnabled());

    QString title;
    QString shown;
    // Builds the handler for an address dialog: it notes the title and the text it finds, types
    // the address and presses OK. The address is captured by value because the handler runs after
    // enter() has returned, when its parameter no longer exists.
    auto enter = [&](const QString& address) {
        return [&, address](QDialog* d) {
            title = d->windowTitle();
            auto* field = d->findChild<QLineEdit*>(QStringLiteral("AddrEdit"));
            shown = field->text();
            field->setText(address);
            d->findChild<QPushButton*>(QStringLiteral("EmailOk"))->click();
        };
    };
    // The same address twice is allowed.
    withNextDialog(enter("a@example.org"), [&] { child<QPushButton>(page, "EmailADD")->click(); });
    QCOMPARE(title, QStringLiteral("Add Email Address"));
    QCOMPARE(tableRows(table), (QStringList{"a@example.org", "b@example.org", "a@example.org"}));
    // Adding an address does not choose a row, so the two buttons stay grey.
    QVERIFY(!modify->isEnabled() && !del->isEnabled());

    // The signal is emitted directly instead of clicking with the mouse. The page takes the row
    // from the index it carries, so ItemSel becomes 1.
    emit table->clicked(table->model()->index(1, 0));
    QCOMPARE(ItemSel, 1);
    QVERIFY(modify->isEnabled() && del->isEnabled());
    // A wrong address keeps the dialog open with the entry put back.
    bool stayedOpen = false;
    withNextDialog(
        [&](QDialog* d) {
            auto* field = d->findChild<QLineEdit*>(QStringLiteral("AddrEdit"));
            field->setText(QStringLiteral("not an address"));
            d->findChild<QPushButton*>(QStringLiteral("EmailOk"))->click();
            // Noted in a variable and checked outside, because a QVERIFY in the handler would
            // return from the handler only and leave the dialog open.
            stayedOpen = d->isVisible() && field->text() == QLatin1String("b@example.org");
            // The same dialog, still open after the refusal, is now given a valid address. That
            // closes it and lets the click on the Modify button return.
            enter("c@example.org")(d);
        },
        [&] { modify->click(); });
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.seen, QStringList{"Tip|The form of address is error !|Yes"});
    QCOMPARE(title, QStringLiteral("Modify Email Address"));
    QCOMPARE(tableRows(table), (QStringList{"a@example.org", "c@example.org", "a@example.org"}));
    QVERIFY(modify->isEnabled() && del->isEnabled());

    // An empty field closes the dialog and changes nothing.
    withNextDialog(enter(QString()), [&] { modify->click(); });
    QCOMPARE(email_tmp.recipients, (QStringList{"a@example.org", "c@example.org", "a@example.org"}));

    // Deleting the last row leaves ItemSel past the end.
    emit table->clicked(table->model()->index(2, 0));
    // Row 2 of three goes, leaving rows 0 and 1, while ItemSel stays at 2, one past the last.
    del->click();
    QCOMPARE(tableRows(table), (QStringList{"a@example.org", "c@example.org"}));
    QCOMPARE(ItemSel, 2);
    QVERIFY(del->isEnabled());
    // With ItemSel at 2 and two addresses left there is no such entry, so the second click removes
    // nothing.
    del->click();
    QCOMPARE(email_tmp.recipients, (QStringList{"a@example.org", "c@example.org"}));
    // Modify without a matching entry opens with an empty field and adds the address at the end
    // instead of replacing one.
    withNextDialog(enter("d@example.org"), [&] { modify->click(); });
    QCOMPARE(shown, QString());
    QCOMPARE(email_tmp.recipients, (QStringList{"a@example.org", "c@example.org", "d@example.org"}));
    // All these edits went to the working copy. The live record still has the two addresses it
    // started with.
    QReadLocker locker(&EmailConfigInfo.lock);
    QCOMPARE(EmailConfigInfo.recipients, (QStringList{"a@example.org", "b@example.org"}));
}

void TestEmailPages::loginDialog()
{
    // The dialog reads the working copy directly. No page has been built yet, so these values stay
    // as they are set here.
    email_tmp.SenderUsername = QStringLiteral("ups");
    email_tmp.SenderPassword = QStringLiteral("s3cret");
    email_tmp.Emailsecureflag = true;
    BoxRecorder boxes;
    {
        authDialog dialog(nullptr);
        auto* account = child<QLineEdit>(dialog, "AccountNameEdit");
        auto* password = child<QLineEdit>(dialog, "PasswordEdit");
        QCOMPARE(account->text(), QStringLiteral("ups"));
        QCOMPARE(password->text(), QStringLiteral("s3cret"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(account->maxLength(), 100);
        QCOMPARE(password->maxLength(), 32);
        QVERIFY(child<QCheckBox>(dialog, "secureCheckBox")->isChecked());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        dialog.show();
        // A widget reports hasFocus() only in the active window, so the focus checks below need
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        account->clear();
        child<QPushButton>(dialog, "OKButton")->click();
        QCOMPARE(boxes.seen, QStringList{"Tip|The content can't be empty,the length is not more than 100.|OK"});
        // After a refusal the focus goes to the field at fault and the dialog stays open for
        // another try.
        QVERIFY(account->hasFocus());
        QVERIFY(dialog.isVisible());

        boxes.seen.clear();
        // With the account filled in, its check passes and the empty password is the one refused,
        // this time with the limit of 32.
        account->setText(QStringLiteral("alarm"));
        password->clear();
        child<QPushButton>(dialog, "OKButton")->click();
        QCOMPARE(boxes.seen, QStringList{"Tip|The content can't be empty,the length is not more than 32.|OK"});
        QVERIFY(password->hasFocus());
        QVERIFY(dialog.isVisible());

        // Cancel keeps what email_tmp holds.
        child<QPushButton>(dialog, "cancelButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The field said "alarm" when the dialog was cancelled, but it had not been copied
        // anywhere.
        QCOMPARE(email_tmp.SenderUsername, QStringLiteral("ups"));
    }

    // Through the page: accepted values reach email_tmp.
    EmailDialog page(nullptr);
    auto* auth = child<QCheckBox>(page, "authcheckBox");
    // The login button depends on the authentication box: greyed while that is off, usable after
    // the click below.
    QVERIFY(!child<QPushButton>(page, "authSetbutton")->isEnabled());
    auth->click();
    QVERIFY(email_tmp.Emailauthflag);
    QString title;
    // The first function works on the dialog while it is open, the second opens it. The results
    // can be checked afterwards, since the dialog is closed by then.
    withNextDialog(
        [&](QDialog* d) {
            title = d->windowTitle();
            d->findChild<QLineEdit*>(QStringLiteral("AccountNameEdit"))->setText(QStringLiteral("mailer"));
            d->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("pw"));
            d->findChild<QCheckBox*>(QStringLiteral("secureCheckBox"))->click();
            d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        },
        [&] { child<QPushButton>(page, "authSetbutton")->click(); });
    QCOMPARE(title, QStringLiteral("Login Information"));
    QCOMPARE(email_tmp.SenderUsername, QStringLiteral("mailer"));
    QCOMPARE(email_tmp.SenderPassword, QStringLiteral("pw"));
    // EmailTmpRead left the flag unset; the click set it.
    QCOMPARE(email_tmp.Emailsecureflag, true);
}

// The list starts at index 0 for day 1, so day 5 has index 4 and day 31 has index 30.
void TestEmailPages::reportTimeAndDay_data()
{
    QTest::addColumn<QString>("dataTime");
    QTest::addColumn<int>("reportDay");
    QTest::addColumn<int>("dayIndex");
    QTest::addColumn<int>("workingDay");

    QTest::newRow("time and day") << "07:30:15" << 5 << 4 << 5;
    QTest::newRow("no report time") << "" << 31 << 30 << 31;
    QTest::newRow("unreadable time") << "7h30" << 1 << 0 << 1;
    // Bug: a stored day the list cannot show was stored as 0 by an OK for another change.
    QTest::newRow("day outside the month") << "07:30:15" << 40 << -1 << 40;
}

void TestEmailPages::reportTimeAndDay()
{
    QFETCH(QString, dataTime);
    QFETCH(int, reportDay);
    QFETCH(int, dayIndex);
    QFETCH(int, workingDay);

    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.DataTime = dataTime;
        EmailConfigInfo.ReportDay = reportDay;
    }
    EmailDialog page(nullptr);
    auto* time = child<QTimeEdit>(page, "timeEdit");
    auto* day = child<QComboBox>(page, "comboBox_date");
    QCOMPARE(day->count(), 31);
    QCOMPARE(day->itemText(30), QStringLiteral("31"));
    QCOMPARE(day->currentIndex(), dayIndex);
    QCOMPARE(email_tmp.ReportDay, workingDay);
    QCOMPARE(email_tmp.DataTime, dataTime);
    // Parsed the same way for the expectation. An empty or unreadable time is invalid, and the
    // edit then shows 00:00 while the working copy keeps the stored text as it was.
    const QTime shown = QTime::fromString(dataTime, Qt::TextDate);
    QCOMPARE(time->time(), shown.isValid() ? shown : QTime(0, 0));

    // Index 9 is the tenth entry, so the day stored is 10.
    day->setCurrentIndex(9);
    QCOMPARE(email_tmp.ReportDay, 10);
    // A time is taken once the daily report is ticked.
    auto* daily = child<QCheckBox>(page, "dailyReportBox");
    // The box is ticked when the stored text can be read as a time, so an unreadable one looks
    // like no report.
    QCOMPARE(daily->isChecked(), shown.isValid());
    if (!daily->isChecked())
        daily->click();
    time->setTime(QTime(23, 5, 0));
    // setTime() does not count as a finished edit, so the signal is emitted by hand. The time is
    // then stored with seconds, as 23:05:00.
    emit time->editingFinished();
    QCOMPARE(email_tmp.DataTime, QStringLiteral("23:05:00"));
}

void TestEmailPages::dailyReportOnlyWhenTicked_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dataTime");

    // Focus passing through the time edit once armed a daily report at
    // midnight.
    QTest::newRow("no report, focus passes through") << ""
                                                     << "pass"
                                                     << "";
    // Ticking is enough to store a time: the one the edit shows, which is midnight when nothing
    // was stored.
    QTest::newRow("no report, ticked") << ""
                                       << "tick"
                                       << "00:00:00";
    QTest::newRow("no report, ticked, time picked") << ""
                                                    << "tick and pick"
                                                    << "06:45:00";
    QTest::newRow("report, focus passes through") << "08:00:00"
                                                  << "pass"
                                                  << "08:00:00";
    QTest::newRow("report, time picked") << "08:00:00"
                                         << "pick"
                                         << "06:45:00";
    QTest::newRow("report, unticked") << "08:00:00"
                                      << "untick"
                                      << "";
    // A text that cannot be read is left as it is when nobody changes anything, rather than being
    // emptied or replaced by midnight.
    QTest::newRow("unreadable time, focus passes through") << "7h30"
                                                           << "pass"
                                                           << "7h30";
}

void TestEmailPages::dailyReportOnlyWhenTicked()
{
    QFETCH(QString, stored);
    QFETCH(QString, action);
    QFETCH(QString, dataTime);

    configure(true);
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.DataTime = stored;
    }
    EmailDialog page(nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* box = child<QCheckBox>(page, "dailyReportBox");
    auto* time = child<QTimeEdit>(page, "timeEdit");
    const bool reportShown = QTime::fromString(stored, Qt::TextDate).isValid();
    QCOMPARE(box->isChecked(), reportShown);
    // The time edit can be used only while the daily report is ticked. Being disabled also keeps
    // it out of the Tab order.
    QCOMPARE(time->isEnabled(), reportShown);
    if (action == QLatin1String("pass")) {
        // Tab from the check box through whatever can take the focus.
        box->setFocus();
        // The focus widget is asked for again on each turn, since every Tab may have moved the
        // focus.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        emit time->editingFinished(); // as a focus-out would, had the edit been in the way
    }
    // "tick and pick" matches here and in the next condition, so it does both steps in that order.
    // "untick" does not begin with "tick" and is named separately.
    if (action.startsWith(QLatin1String("tick")) || action == QLatin1String("untick"))
        box->click();
    if (action.endsWith(QLatin1String("pick"))) {
        time->setTime(QTime(6, 45));
        emit time->editingFinished();
    }
    QCOMPARE(email_tmp.DataTime, dataTime);
    // Whatever the action was, the edit and the box must end in step.
    QCOMPARE(time->isEnabled(), box->isChecked());
}

// Click row 1, Down to row 2, Delete once removed row 1, the row last
// clicked, not the one highlighted.
void TestEmailPages::deleteTakesTheHighlightedRow()
{
    configure(true,
              {QStringLiteral("a@example.org"), QStringLiteral("b@example.org"), QStringLiteral("c@example.org")});
    EmailDialog page(nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* table = child<QTableWidget>(page, "UserTable");
    auto* del = child<QPushButton>(page, "EmailDel");
    QVERIFY(QTest::qWaitForWindowActive(&page));
    table->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(table->hasFocus());
    // Focus given by Tab does not choose a row, so Delete stays grey until a key or a click does.
    QCOMPARE(table->currentRow(), -1);
    QVERIFY(!del->isEnabled());
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->row(), 0);
    QVERIFY(del->isEnabled());
    // The cells are drawn on the viewport, and visualItemRect() is in its coordinates, so the
    // click has to go there and not to the table itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    QCOMPARE(table->currentRow(), 1);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->row(), 2);
    del->click();
    QCOMPARE(email_tmp.recipients, (QStringList{"a@example.org", "b@example.org"}));

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    QTest::keyClick(table, Qt::Key_Up);
    QString shown;
    withNextDialog(
        [&](QDialog* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("AddrEdit"))->text();
            // Cancel leaves the list as it was, so the Delete below still works on the same row.
            d->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
        },
        [&] { child<QPushButton>(page, "EmailMod")->click(); });
    QCOMPARE(shown, QStringLiteral("a@example.org"));
    del->click();
    QCOMPARE(email_tmp.recipients, QStringList{"b@example.org"});
    // After the deletion the one remaining row is highlighted, so the user can see what a further
    // Delete would remove.
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->text(), QStringLiteral("b@example.org"));
}

QTEST_MAIN(TestEmailPages)
#include "test_emailpages.moc"
