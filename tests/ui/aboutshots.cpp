// Shows the About box as the toolbar opens it (picture background, title,
// the English style sheet of start-up), for the screenshot of docs/
// (docs/make-about-screenshots.sh); not a test. It then waits to be
// photographed and closed.
#include "core/startup.h"
#include "settings/aboutdialog.h"
#include "ui/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setStyleSheet(installLanguage(QStringLiteral("en")));
    MainWindow window;
    AboutDialog dialog(&window);
    window.prepareToolbarDialog(dialog, 5);
    dialog.show();
    return app.exec();
}
