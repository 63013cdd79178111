/*
 * Runs the dialogs of the toolbar, one method per dialog. Each method takes the same path: build
 * the dialog with the main window as parent, let prepareToolbarDialog() give it background, flags,
 * title and icon, then block in exec() until it closes. The index passed has to fit both the
 * titles here and the keys in MainToolbar. Results go back to the window only through the two
 * stored callbacks.
 */
#include "ui/toolbardialogs.h"

#include "log/widgets/dasdialog.h"
#include "power/widgets/closedialog.h"
#include "power/widgets/controldialog.h"
#include "power/widgets/nextsheduledialog.h"
#include "settings/widgets/aboutdialog.h"
#include "settings/widgets/paramsetdlg.h"
#include "ui/maintoolbar.h"

#include <QBrush>
#include <QDialog>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <utility>

// onSettingsAccepted is called without a test for a target, so it must not be empty: an empty
// std::function throws when called.
ToolbarDialogs::ToolbarDialogs(QWidget* window, std::function<void()> onSettingsAccepted,
                               std::function<void()> onWizardEnded)
    : window(window), onSettingsAccepted(std::move(onSettingsAccepted)), onWizardEnded(std::move(onWizardEnded))
{
}

QString ToolbarDialogs::toolbarDialogTitle(int index)
{
    switch (index) {
    case 0:
        return tr("Settings");
    case 1:
        return tr("Schedule management");
    case 2:
        return tr("Log File");
    case 3:
        return tr("Close File");
    case 4:
        return tr("UPS Control");
    case 5:
        return tr("About");
    default:
        return QString();
    }
}

QString ToolbarDialogs::toolbarDialogIcon(int index)
{
    // A key of abc gives :/image/abc/1.png; an empty key gives an empty path and so an icon
    // without a picture.
    const QString key = MainToolbar::buttonKey(index);
    return key.isEmpty() ? QString() : QStringLiteral(":/image/%1/1.png").arg(key);
}

void ToolbarDialogs::prepareToolbarDialog(QDialog& dialog, int index) const
{
    QPalette palette = dialog.palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
    dialog.setPalette(palette);
    Qt::WindowFlags flags = window->windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint;
    // A window manager may still offer to maximise a dialog fixed in size,
    // with a button that does nothing or leaves the dialog in a larger frame.
    if (dialog.minimumSize() == dialog.maximumSize())
        flags &= ~Qt::WindowMaximizeButtonHint;
    // This replaces the dialog's own flags and hides a widget already shown, so it has to happen
    // before exec().
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(toolbarDialogTitle(index));
    dialog.setWindowIcon(QIcon(toolbarDialogIcon(index)));
}

// Each operation builds its dialog on the stack in prepareToolbarDialog()'s
// frame and runs it; an operation whose dialog does not exist yet does
// nothing.
void ToolbarDialogs::openSettings()
{
    ParamSetDlg dialog(window);
    prepareToolbarDialog(dialog, 0);
    if (dialog.exec() == QDialog::Accepted)
        onSettingsAccepted();
}

void ToolbarDialogs::openSchedule()
{
    NextSheduleDialog dialog(window);
    prepareToolbarDialog(dialog, 1);
    dialog.exec();
}

void ToolbarDialogs::openLog()
{
    DASDialog dialog(window);
    prepareToolbarDialog(dialog, 2);
    dialog.exec();
}

void ToolbarDialogs::openCloseFile()
{
    CloseDialog dialog(window);
    prepareToolbarDialog(dialog, 3);
    dialog.exec();
}

void ToolbarDialogs::openControl()
{
    ControlDialog dialog(window);
    prepareToolbarDialog(dialog, 4);
    dialog.exec();
}

void ToolbarDialogs::openAbout()
{
    AboutDialog dialog(window);
    prepareToolbarDialog(dialog, 5);
    // Connected before exec(), which returns only after the dialog has closed; the callback can
    // therefore run while the dialog is still open.
    QObject::connect(&dialog, &AboutDialog::about, window, onWizardEnded);
    dialog.exec();
}
