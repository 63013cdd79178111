#include "core/api.h"
#include "core/initinfo.h"
#include "core/startup.h"
#include "ui/appstart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    useWorkerEventLoops();
    // Qt takes out its own options (-style, -platform ...) here; what is
    // left decides only by its count whether the window shows.
    QApplication app(argc, argv);
    prepareApplicationData(QCoreApplication::applicationDirPath());
    app.setStyleSheet(installLanguage(chooseLanguageCode()));
    const InstanceLock lock = takeInstanceLock();
    if (lock.result != InstanceLock::Taken)
        return exitStatusWithoutLock(lock);
    resetPopup();
    StartedWindows windows(argc);
    return app.exec();
}
