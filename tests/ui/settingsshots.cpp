// Shows the Settings dialog on its public parameters page, in the toolbar's
// frame and with the English style sheet as start-up installs it, for the
// screenshot of docs/ (docs/make-settings-screenshots.sh); not a test. It
// then waits to be photographed and closed.
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/startup.h"
#include "settings/paramsetdlg.h"
#include "ui/mainwindow.h"

#include "testsupport.h"

#include <QApplication>
#include <QWriteLocker>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestAppDir dir;
    loadSettings();
    app.setStyleSheet(installLanguage(QStringLiteral("en")));
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyS1");
    }
    {
        QWriteLocker locker(&SysParam.lock);
        SysParam.PopupAlarmFlag = true;
        SysParam.PInterval = 30;
        SysParam.RInterval = 60;
        SysParam.AlarmTime = 5;
        SysParam.AutoStart = true;
    }

    MainWindow window;
    ParamSetDlg dialog(&window);
    window.prepareToolbarDialog(dialog, 0);
    dialog.show();
    return app.exec();
}
