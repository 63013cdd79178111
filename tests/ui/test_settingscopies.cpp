// Every key of the settings key table that a settings page edits reaches
// the page's working copy by the copy-ins the dialog runs when it opens, and
// its live record again by the commits OK runs: the copy lists are written by hand beside the key table,
// and a key added to the table but to no list would be lost without a word.

#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/widgets/paramsetdlg.h"
#include "settings/workingcopies.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <variant>

namespace {

SettingsRecords workingCopies()
{
    SettingsRecords r;
    r.com = &Comset_tmp;
    r.bat = &batt_tmp;
    r.sys = &Public_tmp;
    r.sms = &Sms_tmp;
    r.email = &email_tmp;
    return r;
}

// A value the field surely does not hold yet, told apart by `mark`.
void setDistinct(const SettingField& field, int mark)
{
    std::visit(
        [mark](auto* p) {
            using V = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<V, bool>)
                *p = !*p;
            else if constexpr (std::is_same_v<V, QString>)
                *p = QStringLiteral("value %1 of %2").arg(mark).arg(*p);
            else
                *p = *p + V(mark);
        },
        field);
}

bool sameValue(const SettingField& a, const SettingField& b)
{
    return std::visit(
        [&b](auto* p) {
            using P = decltype(p);
            return std::holds_alternative<P>(b) && *std::get<P>(b) == *p;
        },
        a);
}

} // namespace

class TestSettingsCopies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyPageKeyReachesItsCopyAndBack_data();
    void everyPageKeyReachesItsCopyAndBack();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestSettingsCopies::init()
{
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    loadSettings();
    MessageBox::setAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
}

void TestSettingsCopies::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    app.reset();
}

void TestSettingsCopies::everyPageKeyReachesItsCopyAndBack_data()
{
    QTest::addColumn<QString>("key");
    int rows = 0;
    for (const SettingKey& k : settingKeys()) {
        // The schedule and the control time have no page working copy; the
        // first-start flag belongs to the setup wizard; the learnt battery
        // values only the battery estimator writes.
        if (k.group == SettingGroup::Schedule || k.group == SettingGroup::Control)
            continue;
        if (k.key == QLatin1String("firststart") || k.key == QLatin1String("CellQuality") ||
            k.key == QLatin1String("BadCapacity"))
            continue;
        QTest::newRow(qPrintable(k.key)) << k.key;
        ++rows;
    }
    QVERIFY(rows > 40);
}

void TestSettingsCopies::everyPageKeyReachesItsCopyAndBack()
{
    QFETCH(QString, key);
    const SettingKey* k = findSettingKey(key);
    QVERIFY(k);
    const SettingField live = k->field(liveSettingsRecords());
    const SettingField copy = k->field(workingCopies());

    // The dialog's pages keep what they show within its range when they
    // build; the copy lists alone are under test, so they run after it.
    ParamSetDlg dlg;
    setDistinct(live, 7);
    ComTmpRead();
    SysTmpRead();
    SmsTmpRead();
    EmailTmpRead();
    dlg.BatteryTmpRead();
    QVERIFY2(sameValue(copy, live), "the live value did not reach the working copy");

    setDistinct(copy, 11);
    QVERIFY(!sameValue(copy, live));
    dlg.ComSetSave();
    dlg.SysParamSave();
    dlg.SmsSave();
    dlg.EmailSave();
    dlg.BatterySave();
    QVERIFY2(sameValue(live, copy), "the working copy did not reach the live record");
}

QTEST_MAIN(TestSettingsCopies)
#include "test_settingscopies.moc"
