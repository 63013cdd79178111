// Shows the battery page or its discharge table dialog with the English
// style sheet as start-up installs it, for the screenshots of docs/
// (docs/make-battery-screenshots.sh); not a test. It then waits to be
// photographed and closed.
//
//   batteryshots page|table
#include "battery/dischargetable.h"
#include "battery/widgets/batterysetdlg.h"
#include "battery/widgets/batterytableform.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/startup.h"

#include <QApplication>
#include <QReadLocker>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setStyleSheet(installLanguage(QStringLiteral("en")));
    QTemporaryDir dir;
    initPaths(dir.path());
    loadSettings();
    {
        QReadLocker locker(&BatManagelock);
        batt_tmp = BatManage;
    }
    // A 2 kVA UPS on two strings of 65 Ah blocks, installed in spring.
    batt_tmp.Battflag = true;
    batt_tmp.CellCount = 8;
    batt_tmp.CellGroup = 2;
    batt_tmp.UPSPower = 2;
    batt_tmp.CellCapacity = 65;
    applyDischargeRow(dischargeRowFor(batt_tmp.CellCapacity), batt_tmp);
    batt_tmp.ReplaceBatTime = QStringLiteral("2026/04/01");

    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("page");
    if (which == QLatin1String("table")) {
        BatteryTableForm form;
        form.initSetInfo(batt_tmp);
        form.show();
        return app.exec();
    }
    BatterySetDlg page(nullptr);
    page.setWindowTitle(QStringLiteral("Battery Management"));
    page.show();
    return app.exec();
}
