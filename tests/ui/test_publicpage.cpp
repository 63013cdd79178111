// The "Public Param" page of the Settings dialog: what it shows of the live
// records and what it writes into the working copies.
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/startup.h"
#include "settings/widgets/paramsetdlg.h"
#include "settings/widgets/syssetdialog.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QReadLocker>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QWriteLocker>

#include <variant>

// Drives the settings page as a user would and compares three places: the live records (Com_Set,
// SysParam), the working copies (Comset_tmp, Public_tmp) and the ini file. A test usually fills
// the live records first, then builds the page, since the tests expect it to show the values that
// were live at that moment. Edits are then looked for in the working copies alone. The last two
// tests open the whole ParamSetDlg instead and press OK, to follow a value into the file and back
// into the live records. The records are globals shared by the tests, so setup reloads them before
// each run.
class TestPublicPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of one, so
    // a row never starts from the records the row before it changed.
    void init();
    void cleanup();
    void formAndLists();
    // A slot with the _data suffix isn't a test: Qt Test calls it to build the table for the slot
    // of the same name without the suffix.
    void showsTheLiveRecords_data();
    void showsTheLiveRecords();
    void usbModeGreysThePort_data();
    void usbModeGreysThePort();
    void unknownPortAppended();
    void noPortInTheUsersLanguage_data();
    void noPortInTheUsersLanguage();
    void typingChangesThePortAtEachKey();
    void autoStartGreysTheTrayOption();
    void editsGoIntoTheWorkingCopy();
    void spinRanges_data();
    void spinRanges();
    void shownEqualsCommitted_data();
    void shownEqualsCommitted();
    void languageShown_data();
    void languageShown();

private:
    // Finds a widget by type and object name, so renaming a widget in the form breaks these tests
    // at run time, not at build time. The page keeps ownership of the result; don't delete it or
    // use it after the page is gone.
    template <typename T> T* child(QWidget& page, const char* name)
    {
        auto* w = page.findChild<T*>(QLatin1String(name));
        // QVERIFY would only return from this helper and leave the caller with a null pointer, so
        // a missing widget ends the whole run with its name in the message.
        if (!w)
            qFatal("no %s on the page", name);
        return w;
    }
    // Made in init and released in cleanup, so each data row gets an instance of its own.
    std::unique_ptr<TestAppDir> app;
};

void TestPublicPage::init()
{
    // Qt prints this warning when a slot named on_object_signal finds no matching widget, which
    // leaves the control dead without any other sign. The setting lasts for one test function, so
    // it has to be made again here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    app = std::make_unique<TestAppDir>();
    // Must follow the creation of the application directory. The two globals below are set after
    // the load, so the tests start from English whatever the load left in them.
    loadSettings();
    language = LangEnglish;
    input_flag = false;
}

void TestPublicPage::cleanup()
{
    // Runs after a failed test too, so an answerer set by one test can't reply to message boxes in
    // the next.
    MessageBox::setAnswerer(nullptr);
    app.reset();
}

void TestPublicPage::formAndLists()
{
    SysSetDialog page;
    QCOMPARE(page.objectName(), QStringLiteral("SysSetDialog"));
    auto* modes = child<QComboBox>(page, "SP_Mode");
    QStringList items;
    for (int i = 0; i < modes->count(); ++i)
        items << modes->itemText(i);
    QCOMPARE(items, (QStringList{"Single-phase UPS(COM)", "Three-Phase UPS(COM)", "Single-phase UPS(USB)",
                                 "Three-phase UPS(USB)", "Mega(USB)"}));
    auto* ports = child<QComboBox>(page, "SP_Port");
    // "None" plus ten serial ports: entry 0 is no port and entry i is /dev/ttyS(i-1), so entry 10
    // is ttyS9.
    QCOMPARE(ports->count(), 11);
    QCOMPARE(ports->itemText(0), QStringLiteral("None"));
    QCOMPARE(ports->itemText(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(ports->itemText(10), QStringLiteral("/dev/ttyS9"));
    QVERIFY(ports->isEditable());
    QCOMPARE(ports->maxVisibleItems(), 12);
    auto* languages = child<QComboBox>(page, "comboBox_lang");
    QCOMPARE(languages->count(), 4);
    // The language constants double as positions in this list. Reordering the entries without the
    // constants would select the wrong language.
    QCOMPARE(languages->itemText(LangJapanese), QStringLiteral("Japanese"));
    QCOMPARE(child<QPushButton>(page, "bt_restore")->text(), QStringLiteral("Confirm"));
    QCOMPARE(child<QPushButton>(page, "bt_browse")->text(), QStringLiteral("Browse"));
    QCOMPARE(child<QPushButton>(page, "bt_save")->text(), QStringLiteral("Save As"));
    // Once fixed at 40 pixels, narrower than its own "30" and arrows need.
    auto* warning = child<QSpinBox>(page, "Alarm_Time");
    QVERIFY(warning->width() >= warning->minimumSizeHint().width());
}

void TestPublicPage::showsTheLiveRecords_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("tray");

    // The mode column holds the stored number, which counts from 1; the list position is one less.
    QTest::newRow("defaults") << 1 << "None" << false << false << false;
    QTest::newRow("three-phase serial, pop-ups") << 2 << "/dev/ttyS3" << true << true << false;
    QTest::newRow("USB, tray start") << 4 << "None" << false << true << true;
    QTest::newRow("tray option kept while auto start is off") << 1 << "/dev/ttyS0" << true << false << true;
}

void TestPublicPage::showsTheLiveRecords()
{
    QFETCH(int, mode);
    QFETCH(QString, port);
    QFETCH(bool, popup);
    QFETCH(bool, autoStart);
    QFETCH(bool, tray);

    {
        // The braces release the lock before the page is built. QReadWriteLock isn't recursive by
        // default, so a page reading the record in this same thread while the write lock is held
        // would wait forever.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = mode;
        Com_Set.ComName = port;
    }
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.RInterval = 120;
        SysParam.PInterval = 25;
        SysParam.AlarmTime = 3;
        SysParam.PopupAlarmFlag = popup;
        SysParam.AutoStart = autoStart;
        SysParam.trayAuto = tray;
    }
    SysSetDialog page;
    // Mode 4 in the record is entry 3 in the list.
    QCOMPARE(child<QComboBox>(page, "SP_Mode")->currentIndex(), mode - 1);
    QCOMPARE(child<QComboBox>(page, "SP_Port")->currentText(), port);
    QCOMPARE(child<QComboBox>(page, "SP_Port")->isEnabled(), isSerialMode(mode));
    QCOMPARE(child<QSpinBox>(page, "SP_Record_Time")->value(), 120);
    QCOMPARE(child<QSpinBox>(page, "SP_Alarm_Time")->value(), 25);
    QCOMPARE(child<QSpinBox>(page, "SP_Alarm_Time")->isEnabled(), popup);
    QCOMPARE(child<QCheckBox>(page, "SP_Alarm")->isChecked(), popup);
    QCOMPARE(child<QSpinBox>(page, "Alarm_Time")->value(), 3);
    QCOMPARE(child<QCheckBox>(page, "Auto_Start")->isChecked(), autoStart);
    QCOMPARE(child<QCheckBox>(page, "trayAutoCheck")->isChecked(), tray);
    // Checked and enabled are separate: in the last row the tray option is ticked but greyed,
    // because auto start is off.
    QCOMPARE(child<QCheckBox>(page, "trayAutoCheck")->isEnabled(), autoStart);
    // The lists were filled with the page built: the working copy holds the
    // live values again, not the first entries.
    QCOMPARE(Comset_tmp.DeviceComMode, mode);
    QCOMPARE(Comset_tmp.ComName, port);
    QCOMPARE(Public_tmp.RInterval, 120);
}

void TestPublicPage::usbModeGreysThePort_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("single-phase serial") << 0 << true;
    QTest::newRow("three-phase serial") << 1 << true;
    QTest::newRow("single-phase USB") << 2 << false;
    QTest::newRow("three-phase USB") << 3 << false;
    QTest::newRow("string descriptors") << 4 << false;
}

void TestPublicPage::usbModeGreysThePort()
{
    QFETCH(int, index);
    QFETCH(bool, enabled);

    {
        QWriteLocker locker(&Com_Set.lock);
        // Starts from a mode other than the one to be selected, since a combo box signals only a
        // real change. For index 0 the record gets mode 2 (entry 1); for the others it gets mode 1
        // (entry 0).
        Com_Set.DeviceComMode = index == 0 ? 2 : 1;
        Com_Set.ComName = QStringLiteral("/dev/ttyS1");
    }
    SysSetDialog page;
    auto* modes = child<QComboBox>(page, "SP_Mode");
    auto* ports = child<QComboBox>(page, "SP_Port");
    modes->setCurrentIndex(index);
    QCOMPARE(ports->isEnabled(), enabled);
    QCOMPARE(child<QLabel>(page, "label_Port")->styleSheet(),
             enabled ? QStringLiteral("color:#000000;") : QStringLiteral("color:#666666;"));
    QCOMPARE(Comset_tmp.DeviceComMode, index + 1);
    // Greying the port list must not clear the port: the working copy keeps it even in a USB mode.
    QCOMPARE(Comset_tmp.ComName, QStringLiteral("/dev/ttyS1"));
    // Back to a serial mode: the same port, usable again.
    modes->setCurrentIndex(index == 0 ? 1 : 0);
    QVERIFY(ports->isEnabled());
    QCOMPARE(ports->currentText(), QStringLiteral("/dev/ttyS1"));
}

void TestPublicPage::unknownPortAppended()
{
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = QStringLiteral("/dev/ttyUSB3");
    }
    SysSetDialog page;
    auto* ports = child<QComboBox>(page, "SP_Port");
    // The eleven fixed entries take positions 0 to 10, so a stored port outside them becomes entry
    // 11 and is selected. Without the extra entry the page would have no list item for the port in
    // use.
    QCOMPARE(ports->count(), 12);
    QCOMPARE(ports->itemText(11), QStringLiteral("/dev/ttyUSB3"));
    QCOMPARE(ports->currentIndex(), 11);
    QCOMPARE(Comset_tmp.ComName, QStringLiteral("/dev/ttyUSB3"));
}

void TestPublicPage::noPortInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    // The list showed the English "None" in every language.
    QTest::newRow("Simplified Chinese") << "zh" << QString::fromUtf8("无");
    QTest::newRow("Traditional Chinese") << "tw" << QString::fromUtf8("無");
    QTest::newRow("Japanese") << "ja" << QString::fromUtf8("なし");
}

// The list shows the stored "None" in the user's language; what is stored
// stays "None", as the settings file and the link thread read it.
void TestPublicPage::noPortInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    // The language has to be installed before the page is built, because the list takes its texts
    // then.
    installLanguage(language);
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = QStringLiteral("None");
    }
    {
        SysSetDialog page;
        auto* ports = child<QComboBox>(page, "SP_Port");
        QCOMPARE(ports->count(), 11);
        QCOMPARE(ports->currentText(), shown);
        QCOMPARE(Comset_tmp.ComName, QStringLiteral("None"));
        // Entry 2 is ttyS1, as entry 0 is the translated "None". Going there and back shows that
        // picking the translated entry stores the English word and not the text on screen.
        ports->setCurrentIndex(2);
        QCOMPARE(Comset_tmp.ComName, QStringLiteral("/dev/ttyS1"));
        ports->setCurrentIndex(0);
        QCOMPARE(Comset_tmp.ComName, QStringLiteral("None"));
        // Typed in English, it is the same word.
        ports->setEditText(QStringLiteral("None"));
        QCOMPARE(Comset_tmp.ComName, QStringLiteral("None"));
    }
    // The translation is application-wide and init doesn't install one, so it is put back here,
    // after the block has destroyed the page.
    installLanguage(QStringLiteral("en"));
}

void TestPublicPage::typingChangesThePortAtEachKey()
{
    SysSetDialog page;
    page.show();
    auto* ports = child<QComboBox>(page, "SP_Port");
    ports->lineEdit()->clear();
    // An emptied field is stored as an empty string; it isn't turned into "None".
    QCOMPARE(Comset_tmp.ComName, QString());
    const QString typed = QStringLiteral("/dev/ttyACM0");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClicks(ports->lineEdit(), typed.mid(i, 1));
        // The working copy follows the text without waiting for Enter or a loss of focus: after
        // four keys it holds "/dev", after all twelve "/dev/ttyACM0".
        QCOMPARE(Comset_tmp.ComName, typed.left(i + 1));
    }
}

void TestPublicPage::autoStartGreysTheTrayOption()
{
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.AutoStart = true;
        SysParam.trayAuto = true;
    }
    SysSetDialog page;
    page.show();
    auto* autoStartBox = child<QCheckBox>(page, "Auto_Start");
    auto* tray = child<QCheckBox>(page, "trayAutoCheck");
    // Turning auto start off greys the tray option but leaves its tick and its stored value, so
    // turning it on again brings back the earlier choice.
    autoStartBox->click();
    QVERIFY(!Public_tmp.AutoStart);
    QVERIFY(!tray->isEnabled());
    QVERIFY(tray->isChecked());
    QVERIFY(Public_tmp.trayAuto);
    autoStartBox->click();
    QVERIFY(Public_tmp.AutoStart);
    QVERIFY(tray->isEnabled());
    // click() does nothing on a disabled button, so this step also depends on the option having
    // been enabled again.
    tray->click();
    QVERIFY(!Public_tmp.trayAuto);
}

void TestPublicPage::editsGoIntoTheWorkingCopy()
{
    SysSetDialog page;
    page.show();
    child<QSpinBox>(page, "SP_Record_Time")->setValue(300);
    // The box is still greyed here, as pop-ups start switched off; setValue works on a disabled
    // widget all the same. The click on SP_Alarm below then enables it.
    child<QSpinBox>(page, "SP_Alarm_Time")->setValue(60);
    child<QSpinBox>(page, "Alarm_Time")->setValue(12);
    child<QCheckBox>(page, "SP_Alarm")->click();
    child<QCheckBox>(page, "checkBox_en_lang")->click();
    QVERIFY(child<QComboBox>(page, "comboBox_lang")->isEnabled());
    child<QComboBox>(page, "comboBox_lang")->setCurrentIndex(LangTraditionalChinese);
    QCOMPARE(Public_tmp.RInterval, 300);
    QCOMPARE(Public_tmp.PInterval, 60);
    QCOMPARE(Public_tmp.AlarmTime, 12);
    QVERIFY(Public_tmp.PopupAlarmFlag);
    QVERIFY(child<QSpinBox>(page, "SP_Alarm_Time")->isEnabled());
    QVERIFY(Public_tmp.LangFlag);
    QCOMPARE(Public_tmp.Language, int(LangTraditionalChinese));
    // The page saves nothing itself.
    QVERIFY(!QFile::exists(path.iniFile));
    QReadLocker locker(&SysParam.lock);
    // 30 is the start value: the 300 set above reached the working copy only.
    QCOMPARE(SysParam.RInterval, 30);
}

void TestPublicPage::spinRanges_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("record interval") << "SP_Record_Time" << 30 << 9999;
    QTest::newRow("pop-up interval") << "SP_Alarm_Time" << 10 << 600;
    QTest::newRow("close-UPS warning") << "Alarm_Time" << 1 << 30;
}

void TestPublicPage::spinRanges()
{
    QFETCH(QString, box);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    SysSetDialog page;
    // The name comes from the data row as a QString, so the lookup is done directly and checked
    // with QVERIFY, which fails just this row.
    auto* spin = page.findChild<QSpinBox*>(box);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    // QSpinBox clamps a value outside its range instead of refusing it: 29 becomes 30 in the
    // record interval box, and 10000 becomes 9999.
    spin->setValue(minimum - 1);
    QCOMPARE(spin->value(), minimum);
    spin->setValue(maximum + 1);
    QCOMPARE(spin->value(), maximum);
}

void TestPublicPage::shownEqualsCommitted_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("box"); // a spin box, or the delay's list

    QTest::newRow("record interval 1 s") << "RInterval" << 1 << 30 << "SP_Record_Time";
    // The one row whose value is in range, so stored and shown agree; the others need the two kept
    // apart.
    QTest::newRow("record interval at its start value") << "RInterval" << 30 << 30 << "SP_Record_Time";
    QTest::newRow("record interval too long") << "RInterval" << 20000 << 9999 << "SP_Record_Time";
    QTest::newRow("pop-up interval 0 s") << "PInterval" << 0 << 10 << "SP_Alarm_Time";
    QTest::newRow("pop-up interval too long") << "PInterval" << 601 << 600 << "SP_Alarm_Time";
    QTest::newRow("warning time 0 min") << "AlarmTime" << 0 << 1 << "Alarm_Time";
    QTest::newRow("warning time too long") << "AlarmTime" << 45 << 30 << "Alarm_Time";
    // The shutdown page's times, kept by an OK of the public page.
    QTest::newRow("mains failure time too long") << "MainFaileTime" << 1500 << 999 << "SST_Mains";
    // Bug, which no test caught: an OK of the public page stored 999 over a battery low time of 1500.
    QTest::newRow("battery low time too long") << "BatLowTime" << 1500 << 999 << "SST_BatLow";
    // A list can't clamp as a spin box does: 15 has no entry, and 10 is shown for it.
    QTest::newRow("shutdown delay not in the list") << "DelayOFFTime" << 15 << 10 << "comboBox_Delay";
    QTest::newRow("external program time 0 min") << "ExternalTime" << 0 << 1 << "SS_External_Time";
    QTest::newRow("external program time too long") << "ExternalTime" << 45 << 30 << "SS_External_Time";
}

// A value outside a box's range is shown at the box's nearest end; an OK
// for another change keeps the stored value, which the program acts on.
// Bug: with RInterval=1 stored, an OK for another change stored 30.
void TestPublicPage::shownEqualsCommitted()
{
    QFETCH(QString, key);
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(QString, box);

    // init has already loaded the settings once. The file, here a single line such as RInterval=1,
    // has to be written before this second load for the value to arrive.
    app->writeIni(QStringLiteral("%1=%2\n").arg(key).arg(stored));
    loadSettings();
    const SettingKey* setting = findSettingKey(key);
    QVERIFY(setting);
    // Reads the record through the key's own accessor, so one test serves several fields. The lock
    // is held only for the read, not while a dialog is working. std::get throws if the key's field
    // isn't an int.
    auto live = [setting] {
        QReadLocker locker(&SysParam.lock);
        return *std::get<int*>(setting->field(liveSettingsRecords()));
    };
    QCOMPARE(live(), stored);
    // What the box shows, and a change of it to another value it offers.
    auto shownBy = [&box](ParamSetDlg& dlg) {
        // findChild matches the type as well as the name, so a spin box's name gives null here and
        // falls through to the line below. The list's text must be a plain number, or toInt
        // returns 0.
        if (auto* list = dlg.findChild<QComboBox*>(box))
            return list->currentText().toInt();
        return dlg.findChild<QSpinBox*>(box)->value();
    };
    auto change = [&box](ParamSetDlg& dlg) {
        if (auto* list = dlg.findChild<QComboBox*>(box)) {
            // Picks an entry that differs from the current one, since selecting the same entry
            // again would be no change.
            list->setCurrentIndex(list->currentIndex() == 0 ? 1 : 0);
            return list->currentText().toInt();
        }
        auto* spin = dlg.findChild<QSpinBox*>(box);
        // Steps up by one, or down when already at the maximum: 30 becomes 31, while 9999 becomes
        // 9998. A step up from the maximum would be clamped back and change nothing.
        spin->setValue(spin->value() == spin->maximum() ? spin->value() - 1 : spin->value() + 1);
        return spin->value();
    };
    {
        ParamSetDlg dlg;
        // open() returns at once, unlike exec(), so the test can go on to work the dialog itself.
        dlg.open();
        QCOMPARE(shownBy(dlg), shown);
        auto* popup = child<QCheckBox>(dlg, "SP_Alarm");
        // An edit unrelated to the box under test. It gives OK something to save, so the check
        // below shows that the untouched value wasn't written back as displayed.
        popup->click();
        const bool popupOn = popup->isChecked();
        child<QPushButton>(dlg, "SettingOK")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QSettings ini(path.iniFile, QSettings::IniFormat);
        // With 1 stored and 30 shown, the file must still say 1.
        QCOMPARE(ini.value(key).toString(), QString::number(stored));
        QCOMPARE(ini.value(QStringLiteral("PopupAlarmFlag")).toBool(), popupOn);
        QCOMPARE(live(), stored);
    }
    // A change of the box itself stores what it shows.
    ParamSetDlg dlg;
    dlg.open();
    // Starts from the value shown, not the one stored: with 1 stored the box shows 30, moves to
    // 31, and 31 is what the file and the live record must hold.
    const int chosen = change(dlg);
    child<QPushButton>(dlg, "SettingOK")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(QSettings(path.iniFile, QSettings::IniFormat).value(key).toString(), QString::number(chosen));
    QCOMPARE(live(), chosen);
}

void TestPublicPage::languageShown_data()
{
    QTest::addColumn<bool>("langFlag");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("inEffect");
    QTest::addColumn<int>("shown");

    // A chosen language waits for the next start; OK before it keeps the choice.
    QTest::newRow("chosen, not yet restarted") << true << int(LangJapanese) << int(LangEnglish) << int(LangJapanese);
    QTest::newRow("chosen and in effect")
        << true << int(LangSimplifiedChinese) << int(LangSimplifiedChinese) << int(LangSimplifiedChinese);
    // With the flag off the stored language is ignored and the one in effect is shown.
    QTest::newRow("not chosen: the system's language")
        << false << int(LangJapanese) << int(LangTraditionalChinese) << int(LangTraditionalChinese);
    QTest::newRow("not chosen, English in effect")
        << false << int(LangJapanese) << int(LangEnglish) << int(LangEnglish);
}

void TestPublicPage::languageShown()
{
    QFETCH(bool, langFlag);
    QFETCH(int, stored);
    QFETCH(int, inEffect);
    QFETCH(int, shown);

    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.LangFlag = langFlag;
        SysParam.Language = stored;
    }
    // Set before the dialog is built, which takes the language to show from it when none was
    // chosen.
    language = inEffect;
    ParamSetDlg dlg;
    dlg.open();
    auto* list = child<QComboBox>(dlg, "comboBox_lang");
    QCOMPARE(list->currentIndex(), shown);
    QCOMPARE(list->isEnabled(), langFlag);
    QCOMPARE(child<QCheckBox>(dlg, "checkBox_en_lang")->isChecked(), langFlag);
    child<QPushButton>(dlg, "SettingOK")->click();
    // OK stores the language shown even when it wasn't chosen: in the third row Japanese is
    // stored, Traditional Chinese is in effect, and Traditional Chinese ends up in the file.
    QCOMPARE(QSettings(path.iniFile, QSettings::IniFormat).value(QStringLiteral("Language")).toInt(), shown);
    // Taken only after the click, because OK updates this record and would block on a read lock
    // held by the same thread.
    QReadLocker locker(&SysParam.lock);
    QCOMPARE(SysParam.Language, shown);
}

// Supplies main() with a QApplication, which widgets need before they can be created.
QTEST_MAIN(TestPublicPage)
#include "test_publicpage.moc"
