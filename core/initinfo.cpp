#include "core/initinfo.h"

#include "core/globalvar.h"
#include "core/inital.h"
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
    loadSettings();
    sche_init();
    ctrl_init();
}
