#include "ui/appstart.h"

#include "core/globalvar.h"
#include "core/inital.h"
#include "settings/wizard.h"
#include "ui/mainwindow.h"
#include "ui/messagebox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QReadLocker>
#include <QScreen>
#include <QWriteLocker>

bool takeInstanceLock(const QString& lockFile)
{
    if (checkOnly(lockFile))
        return true;
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QObject::tr("Tip"));
    box.setText(QObject::tr("The application is running!"));
    box.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    box.addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
    MessageBox::exec(box);
    return false;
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
    window.move((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2);
}

StartedWindows::StartedWindows(int argc) : mainWindow(new MainWindow)
{
    setupWizard = new Wizard(mainWindow.get());
    QObject::connect(setupWizard, &Wizard::quickset, mainWindow.get(), &MainWindow::handlewizard);
    mainWindow->initMainInfo();
    dressMainWindow(*mainWindow);

    if (argc >= 2)
        return;
    mainWindow->show();
    bool first = false;
    {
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
        stored = SysParam;
    }
    SettingsRecords from;
    from.sys = &stored;
    writeSettings(SettingWriter::FirstStart, from);
}

StartedWindows::~StartedWindows()
{
    delete setupWizard;
    setupWizard = nullptr;
    mainWindow.reset();
}
