// Shows the Log File dialog on one of its tabs, or the Clear dialog, filled
// from log files written by the program's own writers into a temporary
// application directory, for the screenshots of docs/
// (docs/make-logviewer-screenshots.sh); not a test. It then waits to be
// photographed and closed.
//
//   logviewershots events|data|sms|debug|clear|damaged|damaged-data [language]
//
// "damaged" and "damaged-data" are the event and data tabs with one stored
// row of their file damaged.
#include "core/debugstore.h"
#include "core/startup.h"
#include "log/widgets/cleardialog.h"
#include "log/widgets/dasdialog.h"
#include "ui/mainwindow.h"

#include "logviewertestutil.h"
#include "testsupport.h"

#include <QApplication>
#include <QIcon>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestAppDir dir;
    MainWindow::Info_init();
    LogFixture::eventTexts();
    app.setStyleSheet(installLanguage(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en")));
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("events");

    // A morning with a mains failure: readings every 30 s, the events of
    // the outage and the SMS sent about it, and the trace of the serial link.
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 30));
    LogFixture::setMode(ModeSinglePhaseSerial);
    LogFixture::readings(SPhUPSAnalog, QDateTime(now.date(), QTime(8, 0)), 180, 30, 228.0f, 0.02f);
    LogFixture::events(SPhUPSAlarm, QDateTime(now.date(), QTime(8, 12, 4)), {1, 9, 2, 20, 10});
    LogFixture::events(SPhUPSAlarm, QDateTime(now.date(), QTime(9, 1, 40)), {21, 4, 3});
    LogFixture::sms(QDateTime(now.date(), QTime(8, 12, 9)), QStringLiteral("+8613800000001"), 1);
    LogFixture::sms(QDateTime(now.date(), QTime(8, 12, 11)), QStringLiteral("+8613800000002"), 1);
    LogFixture::sms(QDateTime(now.date(), QTime(9, 1, 45)), QStringLiteral("+8613800000001"), 4);
    AppClock::pin(now);
    DebugStore::create();
    for (int i = 0; i < 12; ++i) {
        DebugStore::write(QStringLiteral("uart"), false, QStringLiteral("Q1"));
        DebugStore::write(QStringLiteral("uart"), true,
                          QStringLiteral("(230.%1 0.0 229.8 035 50.0 27.1 31.0 00001001").arg(i % 10));
    }

    if (which.startsWith(QLatin1String("damaged"))) {
        LogFixture::damageRow(LogView::fileName(LogView::Kind::Events, now.date()),
                              QStringLiteral("2026-12-14 08:12:06"), 2);
        LogFixture::damageRow(LogView::fileName(LogView::Kind::SinglePhaseReadings, now.date()),
                              QStringLiteral("2026-12-14 09:29:00"), 10);
    }
    if (which == QLatin1String("clear")) {
        auto* dialog = new clearDialog(nullptr);
        dialog->show();
        return app.exec();
    }
    auto* dialog = new DASDialog(nullptr);
    QPalette palette = dialog->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
    dialog->setPalette(palette);
    dialog->setWindowTitle(QStringLiteral("Log File"));
    dialog->setWindowIcon(QIcon(QStringLiteral(":/image/log/1.png")));
    int tab = 0;
    if (which == QLatin1String("data") || which == QLatin1String("damaged-data"))
        tab = 1;
    else if (which == QLatin1String("sms"))
        tab = 2;
    else if (which == QLatin1String("debug"))
        tab = 3;
    dialog->findChild<QTabWidget*>(QStringLiteral("DAStabWidget"))->setCurrentIndex(tab);
    dialog->show();
    return app.exec();
}
