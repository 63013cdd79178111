// Preloaded into the program by bench_program: the offscreen platform has no
// system tray, and a start for the tray without one shows the window. With
// this answer the program stays hidden in a "tray" as it does on a desktop,
// which is what the benchmark is to measure. Nothing else is changed.
#include <QSystemTrayIcon>

bool QSystemTrayIcon::isSystemTrayAvailable()
{
    return true;
}
