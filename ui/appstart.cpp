/*
 * Settles whether this process may go on, then builds, places and shows its windows. The lock
 * result passes back to the caller, who can turn a refusal into an exit status. StartedWindows
 * does the rest in its constructor, where the order counts: the wizard is connected and the window
 * filled and sized before anything is shown, and settings file notices come last. The first-start
 * flag lives in the shared SysParam, which is touched here only under its lock.
 */
#include "ui/appstart.h"

#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/widgets/wizard.h"
#include "ui/base/messagebox.h"
#include "ui/mainwindow.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QReadLocker>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWriteLocker>

InstanceLock takeInstanceLock(const QString& lockFile)
{
    const InstanceLock lock = lockInstance(lockFile);
    if (lock.result == InstanceLock::Taken)
        return lock;
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QObject::tr("Tip"));
    switch (lock.result) {
    case InstanceLock::OpenFailed:
        box.setText(QObject::tr("The lock file %1 cannot be opened: %2").arg(lock.file, lock.error));
        break;
    case InstanceLock::LockFailed:
        box.setText(QObject::tr("The lock file %1 cannot be locked: %2").arg(lock.file, lock.error));
        break;
    default:
        box.setText(QObject::tr("The application is running!"));
        break;
    }
    box.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    box.addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
    MessageBox::exec(box);
    return lock;
}

int exitStatusWithoutLock(const InstanceLock& lock)
{
    return lock.result == InstanceLock::Held ? 0 : 1;
}

namespace {
// Holds the one check that the setter writes and the query reads; it starts out empty, which means
// the real tray is asked.
std::function<bool()>& trayCheck()
{
    static std::function<bool()> check;
    return check;
}
} // namespace

bool systemTrayAvailable()
{
    const std::function<bool()>& check = trayCheck();
    return check ? check() : QSystemTrayIcon::isSystemTrayAvailable();
}

void setSystemTrayCheck(std::function<bool()> check)
{
    trayCheck() = std::move(check);
}

void dressMainWindow(MainWindow& window)
{
    const QPixmap background(QStringLiteral(":/image/bg.png"));
    QPalette palette = window.palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    window.setPalette(palette);
    window.resize(background.size());
    window.setMinimumSize(background.size());
    window.setMaximumSize(background.size());

    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    // The resize above already counts here, though the window is still hidden: 800 by 600 on a
    // 1920 by 1080 desktop goes to (560, 240).
    window.move((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);
}

namespace {
// A settings file that is no file leaves the program on that file's
// defaults, the protection perhaps off: said at once, without holding the
// start up (a start for the tray runs unattended).
void tellSettingsFileProblems(QWidget* parent)
{
    const QStringList problems = settingsFileProblems(path.dbDir);
    if (problems.isEmpty())
        return;
    // On the heap because MessageBox::show() returns while the box is still open and deletes it
    // later.
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QObject::tr("Tip"));
    box->setText(problems.join(QStringLiteral("\n\n")));
    box->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    box->addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
    MessageBox::show(box);
}
} // namespace

StartedWindows::StartedWindows(int argc) : mainWindow(new MainWindow)
{
    setupWizard = new Wizard(mainWindow.get());
    QObject::connect(setupWizard, &Wizard::quickset, mainWindow.get(), &MainWindow::handlewizard);
    mainWindow->initMainInfo();
    dressMainWindow(*mainWindow);
    showWindows(argc);
    // Above the windows just shown.
    tellSettingsFileProblems(mainWindow.get());
}

void StartedWindows::showWindows(int argc)
{
    // argc counts the program's own name, so 2 means one argument.
    if (argc >= 2) {
        // Started for the tray; with no tray to hold it the window is its
        // only way in, so it shows (still without the wizard).
        if (!systemTrayAvailable())
            mainWindow->show();
        return;
    }
    mainWindow->show();
    bool first = false;
    {
        // Released before the write lock below is asked for: a QReadWriteLock cannot be upgraded,
        // and the thread would wait for itself.
        QReadLocker locker(&SysParam.lock);
        first = SysParam.firststart;
    }
    if (!first)
        return;
    setupWizard->show();
    _SYSPARAM stored;
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.firststart = false;
        // Copied under the same lock as the change, so the record written holds the cleared flag
        // and the write itself needs no lock.
        stored = SysParam;
    }
    SettingsRecords from;
    from.sys = &stored;
    writeSettings(SettingWriter::FirstStart, from);
}

StartedWindows::~StartedWindows()
{
    // The wizard goes before its parent window, which would otherwise delete it as a child and
    // leave this pointer dangling.
    delete setupWizard;
    setupWizard = nullptr;
    mainWindow.reset();
}
