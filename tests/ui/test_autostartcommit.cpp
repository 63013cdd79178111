// "Automatically Start" and "Automatic Startup, Running in the Tray" on the
// public page: OK writes the desktop's autostart entry or removes it, and a
// failure to do so is shown like any other failed save.
#include "core/autostart.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/widgets/paramsetdlg.h"
#include "ui/base/messagebox.h"

#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QReadLocker>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWriteLocker>

#include <algorithm>

namespace {

// A file that cannot be opened reads as empty text, so a missing entry fails the comparison that
// uses it and needs no separate check.
QString readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Only a single Exec= line is accepted. With none, or with two, the result is empty, so a
// duplicated line fails the comparison just as a missing one does.
QString execLine(const QString& entry)
{
    const QStringList lines = entry.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Exec=")));
    return lines.size() == 1 ? lines.first() : QString();
}

} // namespace

// Each row runs against a fresh configuration folder that init() puts into XDG_CONFIG_HOME. The
// tests drive the real dialog through commit() and then look at three things: the entry file, the
// dialog's result and the messages gathered in `boxes`.
class TestAutostartCommit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void okWritesOrRemovesTheEntry_data();
    void okWritesOrRemovesTheEntry();
    void failedEntryIsShown_data();
    void failedEntryIsShown();
    void laterFailurePutsEntryBack_data();
    void laterFailurePutsEntryBack();

private:
    // Opens the dialog, sets the two boxes as a user does, presses OK.
    std::unique_ptr<ParamSetDlg> commit(bool autoStart, bool inTray);

    std::unique_ptr<TestAppDir> app;
    std::unique_ptr<QTemporaryDir> config;
    QByteArray oldConfigHome;
    // One "title | text" string for each message answered since the last clear; an empty list
    // means the dialog reported nothing.
    QStringList boxes;
};

void TestAutostartCommit::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    loadSettings();
    language = LangEnglish;
    std::fill(std::begin(tabFlags), std::end(tabFlags), false);
    input_flag = false;
    config = std::make_unique<QTemporaryDir>();
    QVERIFY(config->isValid());
    oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    // The tests look for the entry below this folder, so the variable has to be set before the
    // first commit.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()));
    boxes.clear();
    // The answerer takes the user's place: it notes what the box says and answers OK, so no test
    // waits for a click.
    MessageBox::setAnswerer([this](QMessageBox& box) {
        boxes.append(box.windowTitle() + QStringLiteral(" | ") + box.text());
        return int(QMessageBox::Ok);
    });
}

void TestAutostartCommit::cleanup()
{
    // The answerer captures this object, so it is taken out before the rest of the fixture is torn
    // down.
    MessageBox::setAnswerer(nullptr);
    qputenv("XDG_CONFIG_HOME", oldConfigHome);
    config.reset();
    app.reset();
}

// Returns the dialog instead of closing it, so that the caller can check its result and
// visibility, or press OK in it a second time.
std::unique_ptr<ParamSetDlg> TestAutostartCommit::commit(bool autoStart, bool inTray)
{
    auto dlg = std::make_unique<ParamSetDlg>();
    dlg->open();
    auto* start = dlg->findChild<QCheckBox*>(QStringLiteral("Auto_Start"));
    auto* tray = dlg->findChild<QCheckBox*>(QStringLiteral("trayAutoCheck"));
    // The tray box can only be clicked while the first one is ticked.
    if (!start->isChecked())
        start->click();
    if (tray->isChecked() != inTray)
        tray->click();
    // This comes last because the tray box needs the first one ticked. For commit(false, true) the
    // first box goes on, the tray box goes on, and the first box goes off again.
    if (start->isChecked() != autoStart)
        start->click();
    dlg->findChild<QPushButton*>(QStringLiteral("SettingOK"))->click();
    return dlg;
}

void TestAutostartCommit::okWritesOrRemovesTheEntry_data()
{
    QTest::addColumn<bool>("before"); // an entry from an earlier OK is there
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("inTray");

    QTest::newRow("ticked") << false << true << false;
    QTest::newRow("ticked, in the tray") << false << true << true;
    QTest::newRow("tray option dropped") << true << true << false;
    QTest::newRow("unticked") << true << false << false;
    // A ticked tray option alone must not keep the entry: the first box decides.
    QTest::newRow("unticked, tray option still ticked") << true << false << true;
}

void TestAutostartCommit::okWritesOrRemovesTheEntry()
{
    QFETCH(bool, before);
    QFETCH(bool, autoStart);
    QFETCH(bool, inTray);

    const QString entry = config->filePath(QStringLiteral("autostart/Vantrel-II.desktop"));
    if (before) {
        // The earlier entry is made with the tray option, so the row that drops the option shows
        // that an existing entry is rewritten and loses its --tray.
        auto first = commit(true, true);
        QCOMPARE(first->result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(entry));
    }

    auto dlg = commit(autoStart, inTray);
    QCOMPARE(boxes, QStringList());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(QSettings(path.iniFile, QSettings::IniFormat).value(QStringLiteral("AutoStart")).toBool(), autoStart);
    if (!autoStart) {
        QVERIFY(!QFile::exists(entry));
        return;
    }
    const QString exe = QCoreApplication::applicationFilePath();
    QVERIFY(QDir::isAbsolutePath(exe));
    QCOMPARE(execLine(readFile(entry)),
             QStringLiteral("Exec=") + Autostart::execArgument(exe) + (inTray ? QStringLiteral(" --tray") : QString()));
    QVERIFY(readFile(entry).startsWith(QStringLiteral("[Desktop Entry]\n")));
}

void TestAutostartCommit::failedEntryIsShown_data()
{
    QTest::addColumn<bool>("folderIsAFile"); // else a folder in the entry's place
    QTest::addColumn<bool>("autoStart");

    QTest::newRow("ticked, the autostart folder is a file") << true << true;
    QTest::newRow("ticked, a folder in the entry's place") << false << true;
    QTest::newRow("unticked, the entry cannot be removed") << false << false;
}

// Blocks the entry's place, expects one message and a dialog that stays open, then clears the
// place and presses OK in the same dialog.
void TestAutostartCommit::failedEntryIsShown()
{
    QFETCH(bool, folderIsAFile);
    QFETCH(bool, autoStart);

    const QString folder = config->filePath(QStringLiteral("autostart"));
    const QString entry = folder + QStringLiteral("/Vantrel-II.desktop");
    if (folderIsAFile) {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // The subfolder keeps the folder at the entry's path from being empty, so it can neither
        // be replaced by a file nor removed by a plain delete.
        QVERIFY(QDir().mkpath(entry + QStringLiteral("/inside")));
    }
    // The live setting is the opposite of what the user chooses.
    {
        QWriteLocker locker(&SysParam.lock);
        // Starting from the opposite value lets the later check tell an untouched setting from one
        // that was changed although the save failed.
        SysParam.AutoStart = !autoStart;
    }

    auto dlg = commit(autoStart, false);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Settings | ")), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(QDir::toNativeSeparators(entry)), qPrintable(boxes.first()));
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->result() != QDialog::Accepted);
    {
        QReadLocker locker(&SysParam.lock);
        QCOMPARE(SysParam.AutoStart, !autoStart);
    }

    // Once the place is free, the same OK goes through.
    if (folderIsAFile)
        QVERIFY(QFile::remove(folder));
    else
        QVERIFY(QDir(entry).removeRecursively());
    boxes.clear();
    dlg->findChild<QPushButton*>(QStringLiteral("SettingOK"))->click();
    QCOMPARE(boxes, QStringList());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    // In the unticked row the blocking folder is already gone here, so OK also has to succeed when
    // there is no entry left to remove.
    QCOMPARE(QFile::exists(entry), autoStart);
}

void TestAutostartCommit::laterFailurePutsEntryBack_data()
{
    QTest::addColumn<bool>("before"); // an entry from an earlier OK is there
    QTest::addColumn<bool>("autoStart");

    QTest::newRow("ticked, no entry before") << false << true;
    QTest::newRow("ticked, the tray option changed") << true << true;
    QTest::newRow("unticked, an entry before") << true << false;
}

void TestAutostartCommit::laterFailurePutsEntryBack()
{
    // The entry was written while the settings file then failed: OK said
    // nothing was saved, and the next login started the program anyway.
    QFETCH(bool, before);
    QFETCH(bool, autoStart);

    const QString entry = config->filePath(QStringLiteral("autostart/Vantrel-II.desktop"));
    QByteArray old;
    if (before) {
        auto first = commit(true, true);
        QCOMPARE(first->result(), int(QDialog::Accepted));
        // This entry holds --tray while the next commit asks for none, so an entry that was
        // rewritten and not put back differs from this copy.
        old = readFile(entry).toUtf8();
    }
    // The settings file cannot be replaced: a folder stands in its place.
    QFile::remove(path.iniFile);
    // As with the blocked entry, the subfolder makes sure that the folder cannot simply be
    // replaced by the new settings file.
    QVERIFY(QDir().mkpath(path.iniFile + QStringLiteral("/inside")));

    auto dlg = commit(autoStart, false);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(dlg->result() != QDialog::Accepted);
    // A failed OK must leave the entry as it found it: absent if there was none, otherwise with
    // the same content.
    QCOMPARE(QFile::exists(entry), before);
    if (before)
        QCOMPARE(readFile(entry).toUtf8(), old);
}

QTEST_MAIN(TestAutostartCommit)
#include "test_autostartcommit.moc"
