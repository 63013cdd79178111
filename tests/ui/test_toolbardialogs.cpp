/*
 * Checks the frame the main window gives its toolbar dialogs: first on a bare dialog, then on the
 * dialogs that the toolbar buttons and the tray's About really run. A modal dialog holds its
 * caller in an event loop of its own, so a polling timer is started before the operation. It fires
 * inside that loop, notes what the dialog looks like and rejects it, which lets the operation
 * return to the test. Each test starts from a new TestAppDir and a shared link setting with the
 * port "None".
 */
#include "core/globalvar.h"
#include "settings/widgets/aboutdialog.h"
#include "settings/widgets/wizard.h"
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"
#include "ui/rtoolbutton.h"

#include "mainwindowprobe.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWriteLocker>

#include <functional>

namespace {

// What a toolbar operation showed: the modal dialog it ran, caught while it
// runs and closed at once.
struct ShownDialog
{
    bool shown = false;
    QString className;
    QString title;
    QImage icon;
    Qt::WindowFlags flags;
    QImage background;
    QSize minimumSize;
    QSize maximumSize;
};

// The operation blocks while its dialog runs, so the result is complete once operation() returns.
// An operation that opens nothing returns at once and leaves shown false. The timer is local: its
// destruction on return ends the connection whose lambda refers to seen.
ShownDialog runAndCatch(const std::function<void()>& operation)
{
    ShownDialog seen;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Until the dialog is up there is no active modal widget, the cast gives null, and the
        // next tick 10 ms later looks again.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before anything is read, so that no later tick can write over the record while
        // the dialog closes.
        probe.stop();
        seen.shown = true;
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.title = dialog->windowTitle();
        seen.icon = dialog->windowIcon().pixmap(32, 32).toImage();
        seen.flags = dialog->windowFlags();
        seen.minimumSize = dialog->minimumSize();
        seen.maximumSize = dialog->maximumSize();
        // A brush that carries no picture gives a null image here, which is how a missing
        // background shows in the test.
        seen.background = dialog->palette().brush(QPalette::Inactive, QPalette::Window).texture().toImage();
        // Ends the dialog's event loop; without it operation() would wait for a user.
        dialog->reject();
    });
    probe.start();
    // A dialog that does not come up in time counts as none.
    QTimer::singleShot(3000, &probe, &QTimer::stop);
    operation();
    return seen;
}

// Takes the same way as the dialog icons, through QIcon at 32 by 32, so that two images can be
// compared pixel by pixel. A path that cannot be loaded gives a null image.
QImage picture(const QString& path)
{
    return QIcon(path).pixmap(32, 32).toImage();
}

} // namespace

class TestToolbarDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frame_data();
    void frame();
    void buttonsOpenTheirDialogs_data();
    void buttonsOpenTheirDialogs();
    void aboutFromTheTray();

private:
    std::unique_ptr<TestAppDir> app;
};

void TestToolbarDialogs::init()
{
    // Makes Qt's complaint about a slot named on_..._... that matches no child widget fail the
    // test. The pattern is dropped after each test function, so it is set here and not once for
    // the class.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // Otherwise closing the last visible window would ask the application to quit in the middle of
    // the run.
    QApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<TestAppDir>();
    // The link settings are shared with the window's threads, hence the write lock; it is held to
    // the end of init().
    QWriteLocker locker(&Com_Set.lock);
    Com_Set.ComName = QStringLiteral("None");
    Com_Set.DeviceComMode = ModeSinglePhaseSerial;
}

// Runs after a failed test too. The message box hooks are static and would otherwise outlast the
// test that set them.
void TestToolbarDialogs::cleanup()
{
    MessageBox::setAnswerer(nullptr);
    MessageBox::setFileChooser(nullptr);
    app.reset();
}

void TestToolbarDialogs::frame_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::newRow("settings") << 0 << "Settings"
                              << ":/image/set/1.png";
    QTest::newRow("schedule") << 1 << "Schedule management"
                              << ":/image/schedule/1.png";
    QTest::newRow("log") << 2 << "Log File"
                         << ":/image/log/1.png";
    QTest::newRow("close file") << 3 << "Close File"
                                << ":/image/close/1.png";
    QTest::newRow("control") << 4 << "UPS Control"
                             << ":/image/control/1.png";
    QTest::newRow("about") << 5 << "About"
                           << ":/image/about/1.png";
}

// The dialog is prepared but never run, so the result shows the frame alone, free of anything a
// real dialog class sets for itself.
void TestToolbarDialogs::frame()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, icon);

    MainWindow w;
    QDialog dialog(&w);
    MainWindowProbe::prepareToolbarDialog(w, dialog, index);
    QCOMPARE(dialog.windowTitle(), title);
    // Without this a missing resource would pass: two null images compare equal.
    QVERIFY(!picture(icon).isNull());
    QCOMPARE(dialog.windowIcon().pixmap(32, 32).toImage(), picture(icon));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    // Looks at the disabled colour group, while runAndCatch() reads the inactive one; a background
    // set for the active group alone would fail in both places.
    const QImage background = dialog.palette().brush(QPalette::Disabled, QPalette::Window).texture().toImage();
    QCOMPARE(background, QPixmap(QStringLiteral(":/image/dcurve.png")).toImage());
}

// Each toolbar button runs its dialog in the frame. A row per dialog that
// exists; an operation without its dialog yet shows nothing.
void TestToolbarDialogs::buttonsOpenTheirDialogs_data()
{
    QTest::addColumn<int>("index");
    // The name decides whether a dialog is expected at all: an empty one makes the test demand
    // that nothing was shown and end there.
    QTest::addColumn<QString>("dialogClass"); // empty: nothing opens yet
    QTest::addColumn<bool>("fixedSize");
    QTest::newRow("settings") << 0 << QStringLiteral("ParamSetDlg") << true;
    QTest::newRow("schedule") << 1 << QStringLiteral("NextSheduleDialog") << true;
    QTest::newRow("log") << 2 << QStringLiteral("DASDialog") << true;
    QTest::newRow("close file") << 3 << QStringLiteral("CloseDialog") << true;
    QTest::newRow("control") << 4 << QStringLiteral("ControlDialog") << true;
    QTest::newRow("about") << 5 << QStringLiteral("AboutDialog") << true;
}

void TestToolbarDialogs::buttonsOpenTheirDialogs()
{
    QFETCH(int, index);
    QFETCH(QString, dialogClass);
    QFETCH(bool, fixedSize);

    MainWindow w;
    w.initMainInfo();
    RToolButton* button = MainWindowProbe::toolButton(w, index);
    QVERIFY(button);
    // click() calls the connected slots directly, so it returns only after the probe has rejected
    // the dialog.
    const ShownDialog seen = runAndCatch([&] { button->click(); });
    QCOMPARE(seen.shown, !dialogClass.isEmpty());
    if (!seen.shown)
        return;
    QCOMPARE(seen.className, dialogClass);
    // The expected title and icon come from the window's own table by index; frame() holds that
    // same index against literal values.
    QCOMPARE(seen.title, MainWindowProbe::toolbarDialogTitle(index));
    QCOMPARE(seen.icon, picture(MainWindowProbe::toolbarDialogIcon(index)));
    QVERIFY(!(seen.flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!seen.background.isNull());
    // A dialog fixed in size offers no maximise button.
    QCOMPARE(seen.minimumSize == seen.maximumSize, fixedSize);
    QVERIFY(!(seen.flags & Qt::WindowMaximizeButtonHint));
}

// The tray's About runs the same dialog in the same frame, and a wizard
// finished from its Quick Set reaches the window; a replaced one cannot.
void TestToolbarDialogs::aboutFromTheTray()
{
    MainWindow w;
    w.initMainInfo();
    // The mode before About opens, so that the different one at the end can only come from the
    // wizard.
    QCOMPARE(MainWindowProbe::lastMonitorMode(w), int(ModeSinglePhaseSerial));
    ShownDialog seen;
    bool firstGone = false;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Casting to AboutDialog rather than QDialog passes over other modal windows.
        auto* dialog = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        probe.stop();
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.icon = dialog->windowIcon().pixmap(32, 32).toImage();
        auto* quickSet = dialog->findChild<QPushButton*>(QStringLiteral("QuickSetButton"));
        quickSet->click();
        // A QPointer turns null when its object is deleted, so it can tell after the second click
        // whether the first wizard is gone. The second click has to delete it at once, as no event
        // loop runs in between.
        QPointer<Wizard> first = dialog->findChild<Wizard*>();
        quickSet->click();
        firstGone = first.isNull();
        auto* second = dialog->findChild<Wizard*>();
        // Entry 2 of the list stands for mode 3, the value the window must hold at the end.
        second->findChild<QComboBox*>(QStringLiteral("ModeCombox"))->setCurrentIndex(2);
        // The wizard is a child of the dialog, so it is accepted while the dialog still runs;
        // rejecting the dialog afterwards lets forAbout() return.
        second->accept();
        dialog->reject();
    });
    probe.start();
    QTimer::singleShot(3000, &probe, &QTimer::stop);
    MainWindowProbe::forAbout(w);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("About"));
    QCOMPARE(seen.icon, picture(QStringLiteral(":/image/about/1.png")));
    QVERIFY(firstGone);
    // Mode 3, single-phase USB, taken by the window through about().
    QCOMPARE(MainWindowProbe::lastMonitorMode(w), 3);
}

QTEST_MAIN(TestToolbarDialogs)
#include "test_toolbardialogs.moc"
