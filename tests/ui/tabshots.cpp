// Shows the main window with its view tabs filled from fixture live records
// (the link thread stopped), for the screenshots of docs/
// (docs/make-screenshots.sh); not a test. It then waits to be photographed
// and closed.
//
//   tabshots single|three <tab index> [en|zh|zh_tw|ja]
#include "core/globalvar.h"
#include "core/startup.h"
#include "ui/appstart.h"
#include "ui/mainwindow.h"

#include "snapshots.h"
#include "testsupport.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QWriteLocker>

int main(int argc, char* argv[])
{
    // QApplication takes the options it knows out of argv first, so the positions read below count
    // only this program's own arguments.
    QApplication app(argc, argv);
    // Anything but exactly "three", a missing argument included, selects the single-phase family.
    const bool three = argc > 1 && QLatin1String(argv[1]) == QLatin1String("three");
    // toInt gives 0 for text that is not a number, so a bad index shows the first tab.
    const int tab = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    const QString language = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("en");
    app.setStyleSheet(installLanguage(language));
    TestAppDir dir;
    {
        // The scope releases the lock before the window is built; the two blocks that fill the
        // live records do the same before the window is shown.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = three ? ModeThreePhaseSerial : ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyUSB0");
    }
    {
        QWriteLocker lock(&BatManagelock);
        BatManage.Battflag = true;
        BatManage.CellCount = 6;
        BatManage.CellGroup = 2;
    }

    MainWindow window;
    window.initMainInfo();
    // With the link thread stopped, nothing from a port can overwrite the example values written
    // below.
    window.stopWorkers();
    dressMainWindow(window);

    // Mains normal: the online UPS runs on its inverter.
    const SinglePhase_Temp single = Snapshots::typicalSinglePhase();
    // Both records are filled whichever family is shown; only the tab widget picked further down
    // depends on the argument.
    const ThreePhase_Temp threePhase = Snapshots::typicalThreePhase();
    {
        QWriteLocker locker(&SinglePhUPS.lock);
        SinglePhUPS.comState = ComOk;
        // Only the value of each entry is copied, so whatever else the window's start set in the
        // live record stays.
        for (int i = 0; i < SinglePhaseUPSInfo::AnalogCount; ++i)
            SinglePhUPS.analog[i].value = single.analog[i].value;
        for (int i = 0; i < SinglePhaseUPSInfo::StatusCount; ++i)
            SinglePhUPS.status[i].value = single.status[i].value;
        // These ratings are numbers, while the three-phase ones below are texts and can carry a
        // unit, as in "20KVA".
        const float ratings[4] = {220, 4.5f, 24, 50};
        for (int j = 0; j < 4; ++j)
            SinglePhUPS.rating[j].value = ratings[j];
        SinglePhUPS.info[0].value = QStringLiteral("Example Power");
        SinglePhUPS.info[1].value = QStringLiteral("EP-1000");
        SinglePhUPS.info[2].value = QStringLiteral("V2.10");
    }
    {
        QWriteLocker locker(&ThreePhUPS.lock);
        ThreePhUPS.comState = ComOk;
        for (int i = 0; i < ThreePhaseUPSRTInfo::AnalogCount; ++i)
            ThreePhUPS.analog[i].value = threePhase.analog[i].value;
        // The fixture's statuses are not used here: all are cleared first, then the pairs of index
        // and value below set 0, 7, 8, 9 and 10 to 1.
        for (int i = 0; i < ThreePhaseUPSRTInfo::StatusCount; ++i)
            ThreePhUPS.status[i].value = 0;
        const short statuses[][2] = {{0, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}};
        for (const auto& st : statuses)
            ThreePhUPS.status[st[0]].value = st[1];
        const char* const ratings[8] = {"380", "50", "380", "50", "380", "50", "384", "20KVA"};
        for (int j = 0; j < 8; ++j)
            ThreePhUPS.rating[j].value = QLatin1String(ratings[j]);
        ThreePhUPS.info[0].value = QStringLiteral("Example Power");
        ThreePhUPS.info[1].value = QStringLiteral("EP3-20K");
        ThreePhUPS.info[2].value = QStringLiteral("V3.02");
    }
    window.show();
    // The lookup goes by object name, so renaming either tab widget makes it return null and the
    // next line crash.
    auto* tabs = window.findChild<QTabWidget*>(three ? QStringLiteral("threeTabs") : QStringLiteral("singleTabs"));
    // Qt ignores an index outside the tabs, which leaves the current tab showing.
    tabs->setCurrentIndex(tab);
    // A few ticks fill the curves.
    for (int i = 0; i < 5; ++i)
        window.mainTimer();
    return app.exec();
}
