// Shows one window of the program as a user sees it, in one language, over
// the example data of screens.h, for the screenshots of docs/
// (docs/make-screenshots.sh); not a test. Once the window is up it writes
// the window's own picture of itself to <picture> (Xvfb leaves the screen
// under some dialogs black although they have painted: the script lays this
// picture into the window manager's frame), prints "window <X window id>"
// and waits to be photographed and killed.
//
//   screenshots <screen> <language> <picture>      screenshots --list
#include "screens.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (name == QLatin1String("--list")) {
        for (const Screens::Screen& s : Screens::all())
            std::printf("%s\n", qPrintable(s.name));
        return 0;
    }
    const Screens::Screen* screen = Screens::find(name);
    if (!screen) {
        std::fprintf(stderr, "no screen %s (--list names them)\n", qPrintable(name));
        return 2;
    }
    Screens::Session session(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en"));
    const QString picture = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    screen->open(session, [&picture](QWidget* window, const QString&) {
        window->raise();
        window->activateWindow();
        Screens::Session::settle();
        if (!picture.isEmpty())
            window->grab().save(picture);
        std::printf("window 0x%llx\n", static_cast<unsigned long long>(window->winId()));
        std::fflush(stdout);
        QEventLoop wait;
        wait.exec();
    });
    return 0;
}
