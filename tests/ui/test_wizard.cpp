/*
 * Drives the setup wizard through its own widgets and checks the outcome in three places: the
 * controls, the live records Com_Set and BatManage, and the settings file at path.iniFile. Before
 * a row runs, init() puts mode 1, port None and 4 cells into the live records, because a wizard
 * takes its starting values from them when it is built; a test that needs others calls configure()
 * before building one. The tests then set fields found by object name, finish or reject, and
 * compare. The last ones show the wizard in several languages and check how its texts read and
 * wrap.
 */
#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/startup.h"
#include "settings/widgets/wizard.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QReadLocker>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QWriteLocker>

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the rows for the slot of the same name without the suffix. init() and cleanup() run around every
// row, not just once per test, so no row sees what an earlier one left in the live records.
class TestWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formAndTexts();
    void portListStartsFromTheConfiguration_data();
    void portListStartsFromTheConfiguration();
    void finishStoresModePortAndCells_data();
    void finishStoresModePortAndCells();
    void usbModeGreysThePort_data();
    void usbModeGreysThePort();
    void cellCount_data();
    void cellCount();
    void cellFieldOpensWithTheCount();
    void finishTakesTheTypedCount_data();
    void finishTakesTheTypedCount();
    void quicksetFollowsTheStoredFile();
    void finishThatCannotStoreChangesNothing_data();
    void finishThatCannotStoreChangesNothing();
    void rejectWritesNothing();
    void typedPortShowsFromItsStart_data();
    void typedPortShowsFromItsStart();
    void pageNamesNextAsTheButtonReads_data();
    void pageNamesNextAsTheButtonReads();
    void pageTextsBreakBetweenWords_data();
    void pageTextsBreakBetweenWords();

private:
    // Kept out of the slots section, as Qt Test would otherwise try to run it as a test.
    void configure(int mode, const QString& port, int cells);
    // Lives for one row: made in init(), dropped in cleanup(). The tests write the settings file
    // and count its keys through it.
    std::unique_ptr<TestAppDir> app;
};

void TestWizard::init()
{
    // Qt prints this warning when a slot named on_object_signal finds no matching object or
    // signal, which leaves a control silently unconnected. Turning it into a failure catches a
    // widget renamed in the form but not in the code. The setting lasts for one test function, so
    // it is made again here each time.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    configure(1, QStringLiteral("None"), 4);
}

void TestWizard::cleanup()
{
    // The wizards are locals of the test functions, so they are already destroyed when the fixture
    // goes.
    app.reset();
}

// Sets the live records only and leaves the settings file alone, so a test can tell what the
// wizard stored from what it was given. A wizard that is already open is not told of the change.
void TestWizard::configure(int mode, const QString& port, int cells)
{
    {
        // The inner block releases this lock before the next one is taken. The two locks are never
        // held together, so no locking order between them has to be kept.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
        Com_Set.ComName = port;
    }
    QWriteLocker locker(&BatManagelock);
    BatManage.CellCount = cells;
}

void TestWizard::formAndTexts()
{
    Wizard w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Setup Wizard"));
    QCOMPARE(w.size(), QSize(400, 180));
    // Minimum and maximum equal to the size mean that the user cannot resize the window.
    QCOMPARE(w.minimumSize(), QSize(400, 180));
    QCOMPARE(w.maximumSize(), QSize(400, 180));
    QCOMPARE(w.pageIds().size(), 3);
    QCOMPARE(w.wizardStyle(), QWizard::ModernStyle);
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(w.button(QWizard::CancelButton)->isVisible(), false);
    auto* modes = w.findChild<QComboBox*>(QStringLiteral("ModeCombox"));
    QStringList items;
    for (int i = 0; i < modes->count(); ++i)
        items << modes->itemText(i);
    QCOMPARE(items, (QStringList{"Single-phase UPS(COM)", "Three-Phase UPS(COM)", "Single-phase UPS(USB)",
                                 "Three-phase UPS(USB)", "Mega(USB)"}));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("desLabel"))->text(),
             QStringLiteral("This wizard is used to configure parameters of the communication and the number of "
                            "cells, click Next to continue."));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("label_desc"))->text(), QStringLiteral("(Input Range:1~99)"));
}

void TestWizard::portListStartsFromTheConfiguration_data()
{
    // The fixed list has 11 entries: None at index 0, then ten serial ports, with /dev/ttyS9 at
    // index 10. A configured port outside it, such as /dev/ttyUSB0, makes a twelfth.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("items");

    QTest::newRow("nothing configured") << 1 << "None" << 11;
    QTest::newRow("listed port") << 2 << "/dev/ttyS3" << 11;
    QTest::newRow("port not in the list") << 1 << "/dev/ttyUSB0" << 12;
    QTest::newRow("USB mode keeps its port") << 3 << "None" << 11;
}

void TestWizard::portListStartsFromTheConfiguration()
{
    QFETCH(int, mode);
    QFETCH(QString, port);
    QFETCH(int, items);

    configure(mode, port, 4);
    Wizard w;
    auto* ports = w.findChild<QComboBox*>(QStringLiteral("ComCombox"));
    auto* modes = w.findChild<QComboBox*>(QStringLiteral("ModeCombox"));
    QCOMPARE(ports->count(), items);
    QCOMPARE(ports->itemText(0), QStringLiteral("None"));
    // Holds for the row with 12 entries too, so an added port must come after the fixed ones and
    // not shift them.
    QCOMPARE(ports->itemText(10), QStringLiteral("/dev/ttyS9"));
    QVERIFY(ports->isEditable());
    QCOMPARE(ports->currentText(), port);
    // Modes count from 1 and the entries of the box from 0: mode 3, the single-phase USB one, is
    // index 2.
    QCOMPARE(modes->currentIndex(), mode - 1);
    QCOMPARE(w.portSettings().DeviceComMode, mode);
    QCOMPARE(w.portSettings().ComName, port);
}

void TestWizard::finishStoresModePortAndCells_data()
{
    // The first three columns are what the user does, the last three what must be stored. An
    // untouched field has to keep the value from init(): the row that only types /dev/ttyUSB1
    // still stores mode 1 and 4 cells.
    QTest::addColumn<int>("modeIndex"); // -1: untouched
    QTest::addColumn<QString>("port");  // empty: untouched
    QTest::addColumn<QString>("cells"); // empty: untouched
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("storedPort");
    QTest::addColumn<int>("storedCells");

    QTest::newRow("finish right away") << -1 << ""
                                       << "" << 1 << "None" << 4;
    QTest::newRow("three-phase serial on ttyS1") << 1 << "/dev/ttyS1"
                                                 << "16" << 2 << "/dev/ttyS1" << 16;
    QTest::newRow("typed device path") << 0 << "/dev/ttyUSB1"
                                       << "" << 1 << "/dev/ttyUSB1" << 4;
    QTest::newRow("string descriptors") << 4 << ""
                                        << "2" << 5 << "None" << 2;
}

void TestWizard::finishStoresModePortAndCells()
{
    QFETCH(int, modeIndex);
    QFETCH(QString, port);
    QFETCH(QString, cells);
    QFETCH(int, mode);
    QFETCH(QString, storedPort);
    QFETCH(int, storedCells);

    Wizard w;
    if (modeIndex >= 0)
        w.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(modeIndex);
    if (!port.isEmpty())
        w.findChild<QComboBox*>(QStringLiteral("ComCombox"))->setCurrentText(port);
    if (!cells.isEmpty()) {
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("BNlineEdit"));
        edit->setText(cells);
        // setText() does not emit editingFinished() as leaving the field or pressing Enter would,
        // so the test emits it itself to have the count taken.
        emit edit->editingFinished();
    }
    w.accept();

    QCOMPARE(w.result(), int(QDialog::Accepted));
    {
        QReadLocker locker(&Com_Set.lock);
        // Index 1 in the box is stored as mode 2, and index 4 as mode 5.
        QCOMPARE(Com_Set.DeviceComMode, mode);
        QCOMPARE(Com_Set.ComName, storedPort);
    }
    {
        QReadLocker locker(&BatManagelock);
        QCOMPARE(BatManage.CellCount, storedCells);
    }
    QSettings ini(path.iniFile, QSettings::IniFormat);
    // An INI file holds its values as text, so the numbers are compared as strings.
    QCOMPARE(ini.value(QStringLiteral("DeviceComMode")).toString(), QString::number(mode));
    QCOMPARE(ini.value(QStringLiteral("ComName")).toString(), storedPort);
    QCOMPARE(ini.value(QStringLiteral("CellCount")).toString(), QString::number(storedCells));
    // The wizard writes its own keys only; with another UPS family also
    // the event masks it carried over.
    const bool otherFamily = !sameUpsFamily(mode, ModeSinglePhaseSerial);
    // Counting the keys catches an extra one that the comparisons above would miss. The three are
    // DeviceComMode, ComName and CellCount.
    QCOMPARE(app->iniKeys().size(), otherFamily ? 5 : 3);
}

void TestWizard::usbModeGreysThePort_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("single-phase serial") << 0 << true;
    QTest::newRow("three-phase serial") << 1 << true;
    QTest::newRow("single-phase USB") << 2 << false;
    QTest::newRow("three-phase USB") << 3 << false;
    QTest::newRow("string descriptors") << 4 << false;
}

void TestWizard::usbModeGreysThePort()
{
    QFETCH(int, index);
    QFETCH(bool, enabled);

    // The wizard has to open on another mode than the one under test, since a combo box signals
    // only a real change of its index. Index 0 therefore starts from mode 2, and the others from
    // mode 1, which is index 0.
    configure(index == 0 ? 2 : 1, QStringLiteral("None"), 4);
    Wizard w;
    w.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(index);
    QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("ComCombox"))->isEnabled(), enabled);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("ComLabel"))->styleSheet(),
             enabled ? QStringLiteral("color:#000000;") : QStringLiteral("color:#666666;"));
    QCOMPARE(w.portSettings().DeviceComMode, index + 1);
    // Switching to USB disables the port box but must not alter the port that goes with the
    // settings.
    QCOMPARE(w.portSettings().ComName, QStringLiteral("None"));
}

void TestWizard::cellCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");

    // The accepted rows stand at the ends of the range 1 to 99 and where a second digit begins; 0
    // and 100 lie just outside. "05" and " 7" would convert to numbers within the range, so they
    // show that the spelling is judged as well as the value.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("9") << "9" << true;
    QTest::newRow("10") << "10" << true;
    QTest::newRow("99") << "99" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("leading zero") << "05" << false;
    QTest::newRow("100") << "100" << false;
    QTest::newRow("negative") << "-3" << false;
    QTest::newRow("blank in front") << " 7" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWizard::cellCount()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);

    configure(1, QStringLiteral("None"), 4);
    Wizard w;
    auto* edit = w.findChild<QLineEdit*>(QStringLiteral("BNlineEdit"));
    edit->setText(text);
    emit edit->editingFinished();
    // A refused text leaves the earlier count of 4 in force, while the field is emptied and turns
    // red. Typing 100 thus gives 4, not a count cut down to 99.
    QCOMPARE(w.cellCount(), taken ? text.toInt() : 4);
    QCOMPARE(edit->text(), taken ? text : QString());
    QCOMPARE(edit->styleSheet(), taken ? QStringLiteral("color: #666666;") : QStringLiteral("color: red;"));
}

void TestWizard::cellFieldOpensWithTheCount()
{
    // 16 differs from the 4 that init() sets, so a field filled with a fixed default would not
    // pass. Finishing without touching the field must then store the same 16 again.
    configure(1, QStringLiteral("None"), 16);
    Wizard w;
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("BNlineEdit"))->text(), QStringLiteral("16"));
    w.accept();
    // Locked only after accept() has returned: a read lock held across the call would block a
    // write to the count from this same thread for good.
    QReadLocker locker(&BatManagelock);
    QCOMPARE(BatManage.CellCount, 16);
}

void TestWizard::finishTakesTheTypedCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byShortcut"); // else the button is clicked without the focus leaving the field
    QTest::addColumn<int>("stored");

    // Alt+F once stored the old count: the field never reported its editing
    // as finished.
    QTest::newRow("Alt+F") << "12" << true << 12;
    QTest::newRow("Finish without the focus leaving") << "12" << false << 12;
    QTest::newRow("Alt+F on a refused count") << "100" << true << 4;
}

void TestWizard::finishTakesTheTypedCount()
{
    QFETCH(QString, typed);
    QFETCH(bool, byShortcut);
    QFETCH(int, stored);

    Wizard w;
    w.show();
    // Keyboard focus and shortcuts work only in an active window, so both the typing and Alt+F
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Two steps lead from the first page to the third, where the cell count is entered.
    w.next();
    w.next();
    auto* edit = w.findChild<QLineEdit*>(QStringLiteral("BNlineEdit"));
    QTRY_VERIFY(edit->isVisible());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The field opens with 4 in it. Without the selection the typed 12 would join that digit
    // instead of replacing it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Set up before finishing, as a spy records only what is emitted after it exists.
    QSignalSpy quickset(&w, &Wizard::quickset);
    if (byShortcut)
        QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    else
        w.button(QWizard::FinishButton)->click();
    // Waits for the finish to be handled, then asks for exactly one signal. The refused 100
    // finishes too, with the old count of 4 stored.
    QTRY_COMPARE(quickset.size(), 1);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    {
        QReadLocker locker(&BatManagelock);
        QCOMPARE(BatManage.CellCount, stored);
    }
    QCOMPARE(QSettings(path.iniFile, QSettings::IniFormat).value(QStringLiteral("CellCount")).toString(),
             QString::number(stored));
}

// The live records take only what the file holds: when quickset() makes the
// main window follow the new mode, the file already has it.
void TestWizard::quicksetFollowsTheStoredFile()
{
    // Gives the file the old mode first, so the 4 read in the handler below can only have come
    // from this finish.
    app->writeIni(QStringLiteral("DeviceComMode=1\n"));
    Wizard w;
    w.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(3);
    int liveModeSeen = 0;
    QString storedModeSeen;
    // The handler runs inside accept(), at the moment the signal is emitted, and notes what the
    // record and the file hold just then; reading them after accept() would say nothing about the
    // order. It takes the read lock, so the wizard must not emit while it holds Com_Set.lock for
    // writing, or the two would wait on each other forever.
    connect(&w, &Wizard::quickset, this, [&] {
        {
            QReadLocker locker(&Com_Set.lock);
            liveModeSeen = Com_Set.DeviceComMode;
        }
        storedModeSeen =
            QSettings(path.iniFile, QSettings::IniFormat).value(QStringLiteral("DeviceComMode")).toString();
    });
    QSignalSpy spy(&w, &Wizard::quickset);
    w.accept();
    QCOMPARE(spy.count(), 1);
    // Index 3 in the box is mode 4. The variable started at 0, so a handler that did not run would
    // fail here as well.
    QCOMPARE(liveModeSeen, 4);
    QCOMPARE(storedModeSeen, QStringLiteral("4"));
}

void TestWizard::finishThatCannotStoreChangesNothing_data()
{
    // The two causes end differently: with a restart pending the wizard closes, as trying again
    // would not help before the next start, while with the file blocked it stays open.
    QTest::addColumn<bool>("pending"); // else db/param.ini cannot be written
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("staysOpen");

    QTest::newRow("restore or import waits for the next start")
        << true
        << "Nothing was saved. The restored or imported settings take effect at the next start of the program, and "
           "until then no other change of the settings is saved."
        << false;
    // Bug: the box named the file and none of the reason.
    QTest::newRow("settings file cannot be written")
        << false
        << "The settings could not be saved: %1 is a folder, not a regular file. The program reads no settings from "
           "it and stores none in it; remove it or put the settings file back in its place. Nothing was changed."
        << true;
}

void TestWizard::finishThatCannotStoreChangesNothing()
{
    QFETCH(bool, pending);
    QFETCH(QString, text);
    QFETCH(bool, staysOpen);

    if (pending)
        setSettingsRestartPending();
    else
        QVERIFY(QDir().mkpath(path.iniFile + QStringLiteral("/inside")));
    QStringList seen;
    // Answers the message box in place of a user and keeps its text. The handler refers to the
    // local list, so it is taken out again once accept() has returned.
    MessageBox::setAnswerer([&](QMessageBox& box) {
        seen << box.text();
        return int(QMessageBox::Ok);
    });
    Wizard w;
    w.show();
    w.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(1);
    w.findChild<QComboBox*>(QStringLiteral("ComCombox"))->setCurrentText(QStringLiteral("/dev/ttyS2"));
    w.findChild<QLineEdit*>(QStringLiteral("BNlineEdit"))->setText(QStringLiteral("20"));
    QSignalSpy spy(&w, &Wizard::quickset);
    w.accept();
    MessageBox::setAnswerer(nullptr);

    // Comparing whole lists asks for exactly one box with exactly this text. Only the file row has
    // a %1, which takes the path written with the platform's separators.
    QCOMPARE(seen, QStringList{text.contains("%1") ? text.arg(QDir::toNativeSeparators(path.iniFile)) : text});
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.isVisible(), staysOpen);
    QVERIFY(w.result() != QDialog::Accepted);
    {
        QReadLocker locker(&Com_Set.lock);
        QCOMPARE(Com_Set.DeviceComMode, 1);
        QCOMPARE(Com_Set.ComName, QStringLiteral("None"));
    }
    QReadLocker locker(&BatManagelock);
    QCOMPARE(BatManage.CellCount, 4);
    // Asks for a regular file rather than for existence, because in the second row the folder made
    // above is still there under that name.
    QVERIFY(!QFileInfo(path.iniFile).isFile());
}

void TestWizard::rejectWritesNothing()
{
    Wizard w;
    w.findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(2);
    QSignalSpy spy(&w, &Wizard::quickset);
    w.reject();
    QCOMPARE(spy.count(), 0);
    QReadLocker locker(&Com_Set.lock);
    QCOMPARE(Com_Set.DeviceComMode, 1);
    // In this test even an empty file would be a failure: rejecting must not so much as create it.
    QVERIFY(!QFile::exists(path.iniFile));
}

void TestWizard::typedPortShowsFromItsStart_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("whole"); // the box holds it whole

    QTest::newRow("USB adapter") << "/dev/ttyUSB0" << true;
    QTest::newRow("ACM device") << "/dev/ttyACM12" << true;
    QTest::newRow("by-path link") << "/dev/serial/by-path/x" << true;
    QTest::newRow("65-character by-id link")
        << "/dev/serial/by-id/usb-Vendor_UPS_Serial_Adapter_0123456789-if00-x" << false;
}

void TestWizard::typedPortShowsFromItsStart()
{
    QFETCH(QString, port);
    QFETCH(bool, whole);
    // Checks the row's own data: the by-id path must have the length its name states, and no other
    // row may have it.
    QCOMPARE(port.startsWith(QLatin1String("/dev/serial/by-id/")), port.size() == 65);

    Wizard w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* ports = w.findChild<QComboBox*>(QStringLiteral("ComCombox"));
    QLineEdit* edit = ports->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Typing leaves the cursor at the end, and a text longer than the box then scrolls until its
    // start is out of sight. The checks after the Tab key ask for the cursor at 0, which brings
    // the start back.
    QTest::keyClicks(edit, port);
    QCOMPARE(ports->currentText(), port);
    if (whole) {
        // The line edit keeps 2 pixels on each side of its text.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(port) + 4 <= edit->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px of text in a box of %2 px")
                                .arg(edit->fontMetrics().horizontalAdvance(port))
                                .arg(edit->contentsRect().width())));
    }
    // Moving on (Tab to the next control) leaves the start in view.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(w.portSettings().ComName, port);

    // Opened again on the stored path, the box shows it from its start too.
    configure(1, port, 4);
    Wizard again;
    QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("ComCombox"))->currentText(), port);
    QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("ComCombox"))->lineEdit()->cursorPosition(), 0);
}

void TestWizard::pageNamesNextAsTheButtonReads_data()
{
    // English has no catalogue, since Qt's own source text already labels the button.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qtCatalogue"); // Qt's own, which labels the wizard's buttons
    QTest::addColumn<QString>("name");        // the button's name, as it reads
    QTest::addColumn<QString>("quoted");      // as the page's text quotes it

    QTest::newRow("English") << "en"
                             << ""
                             << "Next"
                             << "click Next to continue";
    QTest::newRow("Simplified Chinese") << "zh"
                                        << ":/qtbase_zh_CN.qm"
                                        << "下一步"
                                        << "“下一步”";
    // Named "下一步", where Qt's catalogue labels the button "下一個(N) ＞".
    QTest::newRow("Traditional Chinese") << "tw"
                                         << ":/qtbase_zh_TW.qm"
                                         << "下一個"
                                         << "「下一個」";
    QTest::newRow("Japanese") << "ja"
                              << ":/qtbase_ja.qm"
                              << "次へ"
                              << "「次へ」";
}

// The first page tells the user to press Next by the name the button
// shows, which Qt's catalogue of the language gives it.
void TestWizard::pageNamesNextAsTheButtonReads()
{
    QFETCH(QString, code);
    QFETCH(QString, qtCatalogue);
    QFETCH(QString, name);
    QFETCH(QString, quoted);

    // Has to come before the wizard is built, so that its texts and the button labels are made in
    // this language.
    installLanguage(code);
    if (!qtCatalogue.isEmpty()) {
        QTranslator qt;
        QVERIFY2(qt.load(qtCatalogue), qPrintable(qtCatalogue));
        // Looks the label up in the catalogue directly, so a wrong name in the table fails here
        // and is not mistaken for a wrong button further down.
        const QString label = qt.translate("QWizard", "&Next >");
        QVERIFY2(label.contains(name), qPrintable(label));
    }
    Wizard w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAbstractButton* next = w.button(QWizard::NextButton);
    QVERIFY(next->isVisible());
    // The & that marks the shortcut letter is removed, as it is not part of the name the user
    // reads.
    QVERIFY2(next->text().remove(QLatin1Char('&')).contains(name), qPrintable(next->text()));
    // U+2060 is the word joiner, an invisible character that forbids a line break. One inside the
    // quoted name would make the search fail although the text reads the same.
    const QString page = w.findChild<QLabel*>(QStringLiteral("desLabel"))->text().remove(QChar(0x2060));
    QVERIFY2(page.contains(quoted), qPrintable(page));
    // The language belongs to the whole application, so it is put back for the tests that follow.
    installLanguage(QStringLiteral("en"));
}

void TestWizard::pageTextsBreakBetweenWords_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("whole"); // words that must not part

    QTest::newRow("English") << "en" << QStringList{};
    QTest::newRow("Simplified Chinese") << "zh" << QStringList{"下一步", "按钮"};
    QTest::newRow("Traditional Chinese") << "tw" << QStringList{"下一個", "按鈕"};
    // Broke "ボタ" / "ン".
    QTest::newRow("Japanese") << "ja" << QStringList{"ボタン", "クリック", "バッテリー"};
}

// Each page's texts, wrapped at their labels' width as the wizard shows
// them: a line of Chinese or Japanese begins after a blank or a mark that
// ends a word, never inside a word of katakana or of kanji, and every line
// fits its label.
void TestWizard::pageTextsBreakBetweenWords()
{
    QFETCH(QString, code);
    QFETCH(QStringList, whole);

    installLanguage(code);
    Wizard w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Tells whether a break between two characters may have cut a word. In "ボタ|ン" both neighbours
    // are katakana, which counts as a cut; a break between hiragana and kanji, as in "を|押", does
    // not.
    const auto sameScript = [](QChar a, QChar b) {
        const bool katakana = a.script() == QChar::Script_Katakana && b.script() == QChar::Script_Katakana;
        return katakana || (a.script() == QChar::Script_Han && b.script() == QChar::Script_Han);
    };
    QStringList lines;
    // One entry for each page in the order the wizard shows them. A label is visible only while
    // its page is current, so the loop moves on with next() before each page but the first.
    const QList<QStringList> pages = {{"desLabel", "desLabel_1"}, {"CommunicationLabel"}, {"BatManLabel"}};
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            w.next();
        // Lets the page finish its layout; before that, the labels may not have their final width
        // and the wrapping would be computed for the wrong one.
        QCoreApplication::processEvents();
        for (const QString& name : pages.at(p)) {
            auto* label = w.findChild<QLabel*>(name);
            QVERIFY(label && label->isVisible());
            const QString text = label->text();
            QTextLayout layout(text, label->font());
            QTextOption option;
            // Breaks only where a word may end, so a word too wide for the label sticks out rather
            // than being split, and the width check below finds it.
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            const int width = label->contentsRect().width();
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                const int at = line.textStart();
                // The line is cut out of the original text first and the joiners removed
                // afterwards, since the layout's positions count them too.
                const QString shown = text.mid(at, line.textLength()).remove(QChar(0x2060));
                lines << shown;
                // Half a pixel is allowed because the text width is fractional and the label's is
                // a whole number.
                QVERIFY2(line.naturalTextWidth() <= width + 0.5, qPrintable(name + QLatin1String(": ") + shown));
                // The first line has nothing before it, so there is no break to judge.
                if (at > 0) {
                    const QString before = text.left(at).remove(QChar(0x2060));
                    QVERIFY2(!sameScript(before.back(), shown.front()),
                             qPrintable(name + QLatin1String(": ") + before + QLatin1Char('|') + shown));
                }
            }
            layout.endLayout();
        }
    }
    // Each listed word must stand whole in some line of the pages. This also notices a cut that
    // the comparison of neighbouring scripts does not, and the failure prints every line with |
    // between them.
    for (const QString& word : whole) {
        bool found = false;
        for (const QString& line : lines)
            found = found || line.contains(word);
        QVERIFY2(found, qPrintable(word + QLatin1String(" is cut: ") + lines.join(QLatin1Char('|'))));
    }
    installLanguage(QStringLiteral("en"));
}

// Supplies main() with the application object that the widgets need. The moc output is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
