#include "core/initinfo.h"

#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "core/sqlhelper.h"

#include <QWriteLocker>

void prepareApplicationData(const QString& appDir)
{
    {
        QWriteLocker locker(&DevControlLock);
        DevControl.clear();
    }
    initPaths(appDir);
    makeOwnerOnlyDir(path.dbDir);
    // A change of the settings files that a kill or power loss cut off is
    // finished or undone before anything reads them.
    SettingsFiles::recover(path.dbDir);
    loadSettings();
    sche_init();
    ctrl_init();
}
