// The UPS control dialog, the shutdown page and the last-shutdown viewer,
// offscreen, in a temporary application directory.

#include "core/globalvar.h"
#include "core/inital.h"
#include "power/widgets/closedialog.h"
#include "power/widgets/controldialog.h"
#include "power/widgets/offsetdlg.h"
#include "settings/workingcopies.h"
#include "ui/base/messagebox.h"
#include "ui/base/qtsvgpushbutton.h"

#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QReadLocker>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFileDialog>
#include <QTimer>
#include <QApplication>
#include <QTest>
#include <QWriteLocker>

using Commands = QList<QPair<int, int>>;

namespace {

// Copies the queue under its read lock and leaves it as it is. Each entry becomes a {cmd, param}
// pair, so a test can compare the commands, their parameters and their order in one step.
Commands queuedCommands()
{
    QReadLocker locker(&DevControlLock);
    QList<QPair<int, int>> out;
    for (const _DEVCONTROL& c : DevControl)
        out.append({c.cmd, c.param});
    return out;
}

// Sets both flags under one write lock, so that no reader sees one new and one old. This is
// SysParam, which the control dialog goes by; the shutdown page tests set Public_tmp instead.
void setShutdownFlags(bool os, bool output)
{
    QWriteLocker locker(&SysParam.lock);
    SysParam.ShutDownFlag = os;
    SysParam.OFFOutputFlag = output;
}

// Builds close_file.db from statements, one table per statement group.
void writeCloseFile(const QString& file, const QStringList& statements)
{
    {
        // A connection of its own name leaves the default one alone. The inner block ends the
        // query and the database handle before removeDatabase() below, because Qt warns when a
        // connection is removed while something still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& s : statements)
            QVERIFY2(query.exec(s), qPrintable(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row has its own application
// directory and a default Public_tmp. The tests find the widgets by object name, so renaming one
// in a dialog breaks the lookup here and not the build.
class TestPowerDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlQueuesConfirmedCommands_data();
    void controlQueuesConfirmedCommands();
    void controlFacesReturnAfterTheQuestion();
    void controlTimedTestAsksWithTheShownMinutes();
    void controlTimeShownAndStored_data();
    void controlTimeShownAndStored();

    void shutdownPageShowsAndTakesTheStoredValues_data();
    void shutdownPageShowsAndTakesTheStoredValues();
    void shutdownPageEnablingKeepsValues();
    void shutdownPageLimitsActAsShown();
    void shutdownPageChoosers();
    void shutdownPageShowsTheCommandLine();

    void lastShutdownViewer_data();
    void lastShutdownViewer();
    void lastShutdownViewerCreatesNoFile();

private:
    std::unique_ptr<TestAppDir> app;
    QStringList questions;
};

void TestPowerDialogs::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    questions.clear();
    // Public_tmp is a global that the shutdown page writes on each change of a widget, so values
    // of the test before would show up in the next page. A test sets its own values after this and
    // before it builds the page.
    Public_tmp = _SYSPARAM();
}

void TestPowerDialogs::cleanup()
{
    // The callbacks that the tests install capture local variables by reference, and those are
    // gone once the test function has returned. Clearing both here keeps a later message box or
    // file dialog from calling into them.
    MessageBox::setAnswerer(nullptr);
    MessageBox::setFileChooser(nullptr);
    app.reset();
}

// ---------------------------------------------------------------- control

void TestPowerDialogs::controlQueuesConfirmedCommands_data()
{
    // Each click on a button takes the next entry of the answers, and the expected queue lists
    // {cmd, param} pairs in the order of the clicks.
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("osFlag");
    QTest::addColumn<bool>("outputFlag");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<Commands>("queued");

    using Q = QList<QPair<int, int>>;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("no queues nothing") << QStringList{"Ctrl_0"} << QList<int>{no} << true << true << 1 << Q{};
    // The queue keeps the order of the clicks, not that of the numbers: Ctrl_2, Ctrl_0 and Ctrl_4
    // give {2, 0}, {0, 0} and {4, 0}.
    QTest::newRow("three yes, in order") << QStringList{"Ctrl_2", "Ctrl_0", "Ctrl_4"} << QList<int>{yes, yes, yes}
                                         << true << true << 1 << Q{{2, 0}, {0, 0}, {4, 0}};
    // Ctrl_3 is clicked twice. The refused question queues nothing and does not stop the second
    // one, so {3, 0} is there once, after {1, 0}.
    QTest::newRow("yes, no, yes") << QStringList{"Ctrl_1", "Ctrl_3", "Ctrl_3"} << QList<int>{yes, no, yes} << false
                                  << false << 1 << Q{{1, 0}, {3, 0}};
    // Ctrl_5 is the one command here with a parameter: the 42 set in the spin box becomes the
    // second half of the pair. The others carry 0.
    QTest::newRow("timed test, shown minutes")
        << QStringList{"Ctrl_5"} << QList<int>{yes} << true << true << 42 << Q{{5, 42}};
    QTest::newRow("shutdown, OS only") << QStringList{"Ctrl_6"} << QList<int>{yes} << true << false << 1 << Q{{6, 0}};
    QTest::newRow("shutdown, output only")
        << QStringList{"Ctrl_6"} << QList<int>{yes} << false << true << 1 << Q{{6, 0}};
    // The question is still asked and answered with yes, as the test counts one question per
    // click, but with neither flag set there is nothing to queue.
    QTest::newRow("shutdown, both flags off") << QStringList{"Ctrl_6"} << QList<int>{yes} << false << false << 1 << Q{};
}

void TestPowerDialogs::controlQueuesConfirmedCommands()
{
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, answers);
    QFETCH(bool, osFlag);
    QFETCH(bool, outputFlag);
    QFETCH(int, minutes);
    QFETCH(Commands, queued);

    // The row with both flags off is the one that proves the point: by the time of the click both
    // are on, and a dialog that read them then would queue {6, 0}. In the rows with one flag set
    // the swap leaves the other one on, which queues the same.
    setShutdownFlags(osFlag, outputFlag);
    ControlDialog dialog;
    // The flags count as they were when the dialog opened.
    setShutdownFlags(!osFlag, !outputFlag);
    dialog.findChild<QSpinBox*>(QStringLiteral("Ctrl_5_Time"))->setValue(minutes);
    int asked = 0;
    // Stands in for the user and keeps the question from blocking the test. value() gives 0 past
    // the end of the list, which is neither Yes nor No, so a question too many confirms nothing
    // and shows up in the count below.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        questions.append(box.text());
        return answers.value(asked++);
    });
    for (const QString& name : buttons)
        dialog.findChild<QtSvgPushButton*>(name)->click();
    QCOMPARE(asked, buttons.size());
    QCOMPARE(queuedCommands(), queued);
}

void TestPowerDialogs::controlFacesReturnAfterTheQuestion()
{
    ControlDialog dialog;
    auto* button = dialog.findChild<QtSvgPushButton*>(QStringLiteral("Ctrl_3"));
    bool pressedWhileAsked = false;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The callback runs inside click(), while the question is open, which is the one moment when
    // the pressed face can be seen. It only records, because QVERIFY and QCOMPARE leave with a
    // plain return and do not compile in a lambda that returns an int; the checks follow after the
    // click.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        pressedWhileAsked = button->isPressedSkin();
        title = box.windowTitle();
        icon = box.icon();
        return int(QMessageBox::No);
    });
    button->click();
    QVERIFY(pressedWhileAsked);
    QCOMPARE(title, QStringLiteral("Vantrel-II"));
    QCOMPARE(icon, QMessageBox::Information);
    QVERIFY(!button->isPressedSkin());
    QVERIFY(queuedCommands().isEmpty());
}

void TestPowerDialogs::controlTimedTestAsksWithTheShownMinutes()
{
    ControlDialog dialog;
    dialog.findChild<QSpinBox*>(QStringLiteral("Ctrl_5_Time"))->setValue(7);
    QString question;
    MessageBox::setAnswerer([&](QMessageBox& box) {
        question = box.text();
        return int(QMessageBox::Yes);
    });
    dialog.findChild<QtSvgPushButton*>(QStringLiteral("Ctrl_5"))->click();
    QCOMPARE(question, QStringLiteral("Battery test 7 minutes ?"));
    // Queued, but only OK keeps the minutes.
    QCOMPARE(queuedCommands(), (QList<QPair<int, int>>{{5, 7}}));
    // Leaves the dialog without OK. The 7 went out with the queued command, but controlTime still
    // holds 0.
    dialog.reject();
    QReadLocker locker(&controlLock);
    QCOMPARE(controlTime, 0);
}

void TestPowerDialogs::controlTimeShownAndStored_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // The minutes shown stay within 1 to 99: 0 is raised to 1, 150 is cut to 99, and 12 is taken
    // as it is.
    QTest::newRow("0 shows 1") << 0 << 1;
    QTest::newRow("150 shows 99") << 150 << 99;
    QTest::newRow("12 shows 12") << 12 << 12;
}

// Follows the minutes all the way round: from the settings file through loadSettings() into the
// spin box, then with OK back into controlTime and the file. For a stored 150 the box shows 99,
// and 99 is what both hold afterwards.
void TestPowerDialogs::controlTimeShownAndStored()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    app->writeIni(QStringLiteral("controlTime=%1\n").arg(stored));
    loadSettings();
    ControlDialog dialog;
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("Ctrl_5_Time"))->value(), shown);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CtrlOK")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // OK also ends the dialog with Rejected, so a caller cannot tell from result() whether the
    // minutes were stored.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    {
        QReadLocker locker(&controlLock);
        QCOMPARE(controlTime, shown);
    }
    QSettings ini(app->file(QStringLiteral("db/param.ini")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("controlTime")).toInt(), shown);
}

// ---------------------------------------------------------- shutdown page

void TestPowerDialogs::shutdownPageShowsAndTakesTheStoredValues_data()
{
    QTest::addColumn<int>("delayStored");
    QTest::addColumn<int>("mainsStored");
    QTest::addColumn<int>("externalStored");
    QTest::addColumn<QString>("saveDirStored"); // "<existing>" for a real directory
    QTest::addColumn<QString>("delayShown");
    // Despite the name, this and the next column are what the spin boxes show. The stored times
    // stay as they were until a box is changed.
    QTest::addColumn<int>("mainsTaken");
    QTest::addColumn<int>("externalTaken");
    QTest::addColumn<bool>("saveDirIsDefault");

    // A stored delay that the combo box does not show falls back to 10, whether it is too low, as
    // 0, or too high, as 15. A delay of 3 is shown as it is.
    QTest::newRow("delay 0 shows 10") << 0 << 5 << 1 << "<existing>"
                                      << "10" << 5 << 1 << false;
    QTest::newRow("delay 15 shows 10") << 15 << 5 << 1 << "<existing>"
                                       << "10" << 5 << 1 << false;
    QTest::newRow("delay 3 shows 3") << 3 << 5 << 1 << "<existing>"
                                     << "3" << 5 << 1 << false;
    // The mains limit is shown within 1 to 999, so 1500 reads 999 and the 0 of the next row reads
    // 1.
    QTest::newRow("mains 1500 shows 999") << 1 << 1500 << 1 << "<existing>"
                                          << "1" << 999 << 1 << false;
    QTest::newRow("mains 0 shows 1") << 1 << 0 << 1 << "<existing>"
                                     << "1" << 1 << 1 << false;
    QTest::newRow("external time 0 shows 1") << 1 << 5 << 0 << "<existing>"
                                             << "1" << 5 << 1 << false;
    QTest::newRow("empty save directory") << 1 << 5 << 1 << ""
                                          << "1" << 5 << 1 << true;
}

void TestPowerDialogs::shutdownPageShowsAndTakesTheStoredValues()
{
    QFETCH(int, delayStored);
    QFETCH(int, mainsStored);
    QFETCH(int, externalStored);
    QFETCH(QString, saveDirStored);
    QFETCH(QString, delayShown);
    QFETCH(int, mainsTaken);
    QFETCH(int, externalTaken);
    QFETCH(bool, saveDirIsDefault);

    // The directory has to exist before the page is built, since one that does not exist is
    // replaced by the default.
    const QString existing = app->file(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(existing));
    Public_tmp.DelayOFFTime = delayStored;
    Public_tmp.MainFaileTime = mainsStored;
    Public_tmp.BatLowTime = 5;
    Public_tmp.ExternalTime = externalStored;
    Public_tmp.SavedfileDir = saveDirStored == QLatin1String("<existing>") ? existing : saveDirStored;
    OFFSetDlg page(nullptr);

    QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("comboBox_Delay"))->currentText(), delayShown);
    // In the row with 1500 this box reads 999 while Public_tmp.MainFaileTime, checked below, is
    // still 1500. Opening the page must not count as a change.
    QCOMPARE(page.findChild<QSpinBox*>(QStringLiteral("SST_Mains"))->value(), mainsTaken);
    QCOMPARE(page.findChild<QSpinBox*>(QStringLiteral("SS_External_Time"))->value(), externalTaken);
    // Bug: an OK for another change stored what the page showed in place of
    // a stored time it could not show, which the program acted on.
    QCOMPARE(Public_tmp.DelayOFFTime, delayStored);
    QCOMPARE(Public_tmp.MainFaileTime, mainsStored);
    QCOMPARE(Public_tmp.BatLowTime, 5);
    QCOMPARE(Public_tmp.ExternalTime, externalStored);
    // A change of the widget itself stores what it shows.
    page.findChild<QSpinBox*>(QStringLiteral("SST_Mains"))->setValue(7);
    QCOMPARE(Public_tmp.MainFaileTime, 7);
    // The directory is handled differently from the times: an empty one is replaced in Public_tmp
    // too, not just in the field, by Temp under the application directory.
    const QString expectedDir = saveDirIsDefault ? app->root() + QStringLiteral("/Temp") : existing;
    QCOMPARE(Public_tmp.SavedfileDir, expectedDir);
    QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("saveFileDirectory"))->text(), expectedDir);
}

void TestPowerDialogs::shutdownPageLimitsActAsShown()
{
    // The page took a limit of 0 minutes, which shut the computer down 2 s
    // after a mains failure, and the next start read the stored 0 as 1.
    app->writeIni(QStringLiteral("[General]\nMainFaileTime=0\nBatLowTime=0\n"));
    loadSettings();
    SysTmpRead();
    OFFSetDlg page(nullptr);
    auto* mains = page.findChild<QSpinBox*>(QStringLiteral("SST_Mains"));
    auto* battery = page.findChild<QSpinBox*>(QStringLiteral("SST_BatLow"));
    {
        // The file holds 0, but the values the program acts on are already 1, the same as the page
        // shows. Both sides have to use the same lower limit, or the page would show one time and
        // the program follow another.
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.MainFaileTime, 1);
        QCOMPARE(SysParam.BatLowTime, 1);
    }
    QCOMPARE(mains->value(), 1);
    QCOMPARE(battery->value(), 1);
    for (QSpinBox* box : {mains, battery}) {
        box->setValue(3);
        for (int i = 0; i < 3; ++i)
            box->stepDown(); // 2, 1, and 1 again
        QCOMPARE(box->value(), 1);
        // A value set directly meets the same limit as the steps do. The box already stands at 1,
        // so this 0 changes nothing, and the 1 in Public_tmp checked below was stored by the
        // second step down.
        box->setValue(0);
        QCOMPARE(box->value(), 1);
    }
    QCOMPARE(Public_tmp.MainFaileTime, 1);
    QCOMPARE(Public_tmp.BatLowTime, 1);
}

void TestPowerDialogs::shutdownPageEnablingKeepsValues()
{
    // One flag is off and the other on, which shows that the two group boxes follow their own
    // flags: groupBox_sys is disabled while groupBox_ups stays enabled.
    Public_tmp.ShutDownFlag = false;
    Public_tmp.OFFOutputFlag = true;
    Public_tmp.ExternalFlag = true;
    Public_tmp.BatLowTime = 7;
    Public_tmp.MainFaileTime = 9;
    Public_tmp.ExternalParam = QStringLiteral("/usr/bin/save-all --now");
    Public_tmp.ExternalTime = 4;
    OFFSetDlg page(nullptr);
    auto* sys = page.findChild<QGroupBox*>(QStringLiteral("groupBox_sys"));
    auto* ups = page.findChild<QGroupBox*>(QStringLiteral("groupBox_ups"));
    auto* os = page.findChild<QCheckBox*>(QStringLiteral("SS_ShutDown"));
    auto* external = page.findChild<QCheckBox*>(QStringLiteral("SS_External"));
    QVERIFY(!sys->isEnabled());
    QVERIFY(ups->isEnabled());
    QVERIFY(!page.findChild<QCheckBox*>(QStringLiteral("SS_FileSave"))->isEnabled());
    QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("saveFileBtn"))->isEnabled());
    QVERIFY(page.findChild<QLabel*>(QStringLiteral("label_Mains"))->property("off").toBool());

    // Each click() toggles the box: the first one turns the flag on and enables the group, the
    // second one undoes both. The limits of 7 and 9 minutes have to survive that, as disabling a
    // group only locks its fields.
    os->click();
    QVERIFY(Public_tmp.ShutDownFlag);
    QVERIFY(sys->isEnabled());
    os->click();
    QVERIFY(!Public_tmp.ShutDownFlag);
    QVERIFY(!sys->isEnabled());
    QCOMPARE(Public_tmp.BatLowTime, 7);
    QCOMPARE(Public_tmp.MainFaileTime, 9);

    // ExternalFlag starts as true, so this first click switches it off. The command and its time
    // of 4 stay stored, and the click further down brings back the black text.
    external->click();
    QVERIFY(!Public_tmp.ExternalFlag);
    QVERIFY(!page.findChild<QLineEdit*>(QStringLiteral("External_File"))->isEnabled());
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("Exeternal_txt1"))->styleSheet(), QStringLiteral("color:#666666;"));
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("Exeternal_txt2"))->styleSheet(), QStringLiteral("color:#666666;"));
    QCOMPARE(Public_tmp.ExternalParam, QStringLiteral("/usr/bin/save-all --now"));
    QCOMPARE(Public_tmp.ExternalTime, 4);
    external->click();
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("Exeternal_txt1"))->styleSheet(), QStringLiteral("color:#000000;"));
}

void TestPowerDialogs::shutdownPageChoosers()
{
    Public_tmp.ExternalFlag = true;
    Public_tmp.SaveFlag = true;
    const QString existing = app->file(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(existing));
    Public_tmp.SavedfileDir = existing;
    Public_tmp.ExternalParam = QStringLiteral("/opt/tools/before-off");
    OFFSetDlg page(nullptr);
    auto* field = page.findChild<QLineEdit*>(QStringLiteral("External_File"));
    auto* dirField = page.findChild<QLineEdit*>(QStringLiteral("saveFileDirectory"));
    QVERIFY(dirField->isEnabled());

    // The chooser captures this by reference, so assigning to it later changes what the next
    // dialog returns. While it is empty it stands for a cancelled dialog.
    QString answer;
    QList<MessageBox::FileDialog> asked;
    MessageBox::setFileChooser([&](MessageBox::FileDialog kind, const QString&, const QString&, const QString&) {
        asked.append(kind);
        return answer;
    });
    // Cancelled: nothing changes.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("External_Btn")), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("saveFileBtn")), Qt::LeftButton);
    // The kinds are checked in click order: the button for the external program asks for a file,
    // the one for the save directory asks for a directory.
    QCOMPARE(asked, (QList<MessageBox::FileDialog>{MessageBox::FileDialog::Open, MessageBox::FileDialog::Directory}));
    QCOMPARE(field->text(), QStringLiteral("/opt/tools/before-off"));
    QCOMPARE(Public_tmp.ExternalParam, QStringLiteral("/opt/tools/before-off"));
    QCOMPARE(Public_tmp.SavedfileDir, existing);

    // Chosen: stored as the chooser gives it.
    answer = QStringLiteral("/home/user/My Tools/flush.sh");
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("External_Btn")), Qt::LeftButton);
    QCOMPARE(field->text(), answer);
    QCOMPARE(Public_tmp.ExternalParam, answer);

    // Typed: kept as typed, arguments and all.
    field->clear();
    // keyClicks() adds to what is in the field, so the chosen path has to be cleared first. The
    // text goes in key by key, and Public_tmp must end up with the whole line, quotes included.
    QTest::keyClicks(field, QStringLiteral("'/home/user/My Tools/flush.sh' --all"));
    QCOMPARE(Public_tmp.ExternalParam, QStringLiteral("'/home/user/My Tools/flush.sh' --all"));

    // A typed directory that does not exist gives the default.
    dirField->setText(app->file(QStringLiteral("missing")));
    QCOMPARE(Public_tmp.SavedfileDir, app->root() + QStringLiteral("/Temp"));
    // Only the stored value falls back to the default. The field keeps the text, so a path can be
    // typed further until it names a directory that exists.
    QCOMPARE(dirField->text(), app->file(QStringLiteral("missing")));
}

void TestPowerDialogs::shutdownPageShowsTheCommandLine()
{
    // The space in the directory name is the point of this path: without quotes the shell would
    // split it there and look for a program named by the first half.
    const QString program = app->file(QStringLiteral("My Tools/flush.sh"));
    QVERIFY(QDir().mkpath(app->file(QStringLiteral("My Tools"))));
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Public_tmp.ExternalFlag = true;
    Public_tmp.ExternalParam = program;
    OFFSetDlg page(nullptr);
    auto* shown = page.findChild<QLabel*>(QStringLiteral("External_Command"));
    // It showed /bin/sh -c echo ran > ... without the quotes it runs with.
    QVERIFY2(shown->text().contains(QStringLiteral("/bin/sh -c '") + program + QLatin1Char('\'')),
             qPrintable(shown->text()));
    // The unquoted path brings up a hint about quotes. Once the field holds the same path in
    // double quotes, the hint goes, and the quotes are stored with the path.
    QVERIFY(shown->text().contains(QStringLiteral("quotes")));
    // Plain text keeps characters such as < and & of a command from being read as markup.
    QCOMPARE(shown->textFormat(), Qt::PlainText);

    page.findChild<QLineEdit*>(QStringLiteral("External_File"))->setText(QLatin1Char('"') + program + QLatin1Char('"'));
    QVERIFY(!shown->text().contains(QStringLiteral("quotes")));
    QCOMPARE(Public_tmp.ExternalParam, QLatin1Char('"') + program + QLatin1Char('"'));

    page.findChild<QLineEdit*>(QStringLiteral("External_File"))->setText(QStringLiteral("echo it's > /tmp/ran"));
    // A single-quoted shell string cannot contain a single quote. The line therefore closes the
    // string, adds an escaped quote and opens it again, which turns it's into it'\''s.
    QCOMPARE(shown->text(), QStringLiteral("Runs: /bin/sh -c 'echo it'\\''s > /tmp/ran'"));
}

// ----------------------------------------------------- last-shutdown viewer

void TestPowerDialogs::lastShutdownViewer_data()
{
    // The statements build the database, and the other columns are what the dialog shows of it.
    // The counts shown are compared with the lengths of the two lists.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("closed");
    QTest::addColumn<QStringList>("saved");

    // closedfile has a second column here, and only the names are listed. The missing savedfile
    // table gives an empty list and a count of 0, not an error.
    QTest::newRow("one time, three closed, no saved table")
        << QStringList{"create table time(t varchar)",
                       "insert into time values('2026-12-15 23:10')",
                       "create table closedfile(name varchar, extra int)",
                       "insert into closedfile values('/home/a/report.odt', 1)",
                       "insert into closedfile values('notes.txt', 2)",
                       "insert into closedfile values('<b>plan</b>.ods', 3)"}
        << "2026-12-15 23:10" << QStringList{"/home/a/report.odt", "notes.txt", "<b>plan</b>.ods"} << QStringList{};
    // With several rows in the time table the later one is shown. Its tags must appear as they are
    // written, and the empty closedfile table counts 0.
    QTest::newRow("two times, the second shown") << QStringList{"create table time(t varchar)",
                                                                "insert into time values('first')",
                                                                "insert into time values('<i>second</i>')",
                                                                "create table closedfile(name varchar)",
                                                                "create table savedfile(name varchar)",
                                                                "insert into savedfile values('kept.doc')"}
                                                 << "<i>second</i>" << QStringList{} << QStringList{"kept.doc"};
    QTest::newRow("no time table, lists still fill")
        << QStringList{"create table closedfile(name varchar)", "insert into closedfile values('a')",
                       "create table savedfile(name varchar)", "insert into savedfile values('b')",
                       "insert into savedfile values('c')"}
        << "" << QStringList{"a"} << QStringList{"b", "c"};
}

void TestPowerDialogs::lastShutdownViewer()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, time);
    QFETCH(QStringList, closed);
    QFETCH(QStringList, saved);
    const QString file = app->file(QStringLiteral("close_file.db"));
    writeCloseFile(file, statements);
    // Read before the dialog opens the database, for the comparison at the end: viewing must not
    // change a single byte. The lambda closes the file again before the dialog gets to it.
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    CloseDialog dialog(nullptr);
    auto* timeLabel = dialog.findChild<QLabel*>(QStringLiteral("time"));
    QCOMPARE(timeLabel->text(), time);
    QCOMPARE(timeLabel->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("numberofclosedfile"))->text(), QString::number(closed.size()));
    QCOMPARE(itemsOf(dialog.findChild<QListWidget*>(QStringLiteral("closedfileListWidget"))), closed);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("numberofsavedfile"))->text(), QString::number(saved.size()));
    QCOMPARE(itemsOf(dialog.findChild<QListWidget*>(QStringLiteral("savedfileListWidget"))), saved);
    QCOMPARE(dialog.size(), QSize(400, 460));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// SQLite by default creates a missing database file when it is opened, so a viewer that simply
// opened it would leave an empty one behind. Without a file the dialog still opens, with no time,
// counts of 0 and empty lists.
void TestPowerDialogs::lastShutdownViewerCreatesNoFile()
{
    CloseDialog dialog(nullptr);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("time"))->text(), QString());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("numberofclosedfile"))->text(), QStringLiteral("0"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("numberofsavedfile"))->text(), QStringLiteral("0"));
    QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("closedfileListWidget"))->count(), 0);
    QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("savedfileListWidget"))->count(), 0);
    QVERIFY(!QFile::exists(app->file(QStringLiteral("close_file.db"))));
    // Nothing is checked after this click; it only has to get through with no file there.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
}

QTEST_MAIN(TestPowerDialogs)
#include "test_powerdialogs.moc"
