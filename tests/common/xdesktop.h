#ifndef XDESKTOP_H
#define XDESKTOP_H

// A real X desktop for a test of what only a window manager decides (which
// window is on top and active, where a window is put, how much of the
// screen its frame and a tray take): a virtual X server (Xvfb) and jwm,
// started before the application connects, since Qt reads what the window
// manager supports once. Xvfb takes a free display itself (-displayfd) and
// names it, so a test never meets another X server of the machine or
// another test's. The test runs on it with QT_QPA_PLATFORM=xcb.

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

class XDesktop
{
public:
    struct Options
    {
        QSize screen{1280, 1024};
        // What jwm's configuration holds between <JWM> and </JWM>.
        QByteArray jwmConfig;
    };

    // Frames and title bars, focus by click: a desktop with nothing else.
    static QByteArray plainConfig();
    // jwm as Debian sets it up for a user who starts it: a tray along the
    // bottom of the screen (a task list, the dock for tray icons and a
    // clock), frames with a bold title of 12 points and borders of 4 pixels.
    // The tray takes its height off the work area.
    static QByteArray debianConfig();

    ~XDesktop();

    // Starts the server and the window manager and sets DISPLAY; false,
    // with the reason in `error`, when either did not come up.
    bool start(const Options& options, QString* error);
    void stop();

    // xprop's line for a property of the root window (usable before the
    // application exists: no QProcess).
    static QByteArray rootProperty(const char* name);

    // The frame that the window manager put around the X window `id`, by
    // its own word (_NET_FRAME_EXTENTS): left, top, right and bottom. False
    // while it has put none. Qt's record of a window's frame can miss that
    // word when it comes late, and keep a frame of nothing.
    static bool frameExtents(unsigned long id, QMargins* extents);

private:
    static bool fail(QString* error, const QString& why);

    QTemporaryDir dir;
    pid_t server = -1;
    pid_t manager = -1;
};

#endif // XDESKTOP_H
