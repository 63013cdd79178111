/*
 * Runs a virtual X server and a window manager as two child processes and waits until both are at
 * work. start() forks Xvfb, reads the display number it writes to a pipe and puts that into
 * DISPLAY. Only then does it fork jwm, which finds the display through that variable, as the xprop
 * calls do. Both waits share one deadline. When start() fails, children still running stay
 * recorded in server and manager until stop() or the destructor ends them.
 */
#include "xdesktop.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// Generous, for a loaded machine; the wait ends as soon as the desktop is up.
const int StartMs = 60000;

qint64 monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

QByteArray XDesktop::plainConfig()
{
    // Only the inside of the configuration: start() writes the XML header and the JWM element
    // around it.
    return "    <WindowStyle><Font>DejaVu Sans-9</Font></WindowStyle>\n"
           "    <Desktops width=\"1\" height=\"1\"/>\n"
           "    <FocusModel>click</FocusModel>\n";
}

QByteArray XDesktop::debianConfig()
{
    return "    <Tray x=\"0\" y=\"-1\" height=\"25\" autohide=\"off\">\n"
           "        <TrayButton label=\"_\">showdesktop</TrayButton>\n"
           "        <Pager labeled=\"true\"/>\n"
           "        <TaskList maxwidth=\"256\"/>\n"
           "        <Dock/>\n"
           "        <Clock format=\"%l:%M %p\"/>\n"
           "    </Tray>\n"
           "    <WindowStyle decorations=\"motif\">\n"
           "        <Font>Sans-12:bold</Font>\n"
           "        <Width>4</Width>\n"
           "        <Corner>0</Corner>\n"
           "    </WindowStyle>\n"
           "    <TrayStyle decorations=\"motif\"><Font>Sans-12</Font></TrayStyle>\n"
           "    <Desktops width=\"4\" height=\"1\"/>\n"
           "    <FocusModel>sloppy</FocusModel>\n";
}

XDesktop::~XDesktop()
{
    stop();
}

bool XDesktop::start(const Options& options, QString* error)
{
    if (!dir.isValid())
        return fail(error, QStringLiteral("no temporary folder"));
    int fds[2];
    if (pipe(fds) != 0)
        return fail(error, QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    const QByteArray log = dir.filePath(QStringLiteral("Xvfb.log")).toLocal8Bit();
    const QByteArray screen =
        QByteArray::number(options.screen.width()) + 'x' + QByteArray::number(options.screen.height()) + "x24";
    server = fork();
    if (server == 0) {
        close(fds[0]);
        // Xvfb is told to write to descriptor 3. When the pipe already has that number, dup2
        // changes nothing, and closing it would lose the pipe.
        dup2(fds[1], 3);
        if (fds[1] != 3)
            close(fds[1]);
        std::freopen(log.constData(), "w", stdout);
        std::freopen(log.constData(), "a", stderr);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.constData(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when Xvfb could not be run. _exit skips the exit handlers and the unflushed
        // output copied from the parent.
        _exit(127);
    }
    // With the parent's write end open, read() below would not see the end of the pipe when Xvfb
    // dies.
    close(fds[1]);
    if (server < 0) {
        close(fds[0]);
        return fail(error, QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    }
    QByteArray number;
    const qint64 deadline = monotonicMs() + StartMs;
    // The number may come in pieces, so only the newline completes it: "9" and then "9\n" is
    // display 99, not 9. A timeout or an interrupted poll goes round again; the end of the pipe
    // leaves the loop at once.
    while (!number.contains('\n') && monotonicMs() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, n);
    }
    close(fds[0]);
    if (!number.contains('\n'))
        return fail(error, QStringLiteral("Xvfb named no display (see %1)").arg(QString::fromLocal8Bit(log)));
    qputenv("DISPLAY", ':' + number.trimmed());

    const QString rc = dir.filePath(QStringLiteral("jwmrc"));
    QFile file(rc);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write %1").arg(rc));
    file.write("<?xml version=\"1.0\"?>\n<JWM>\n");
    file.write(options.jwmConfig.isEmpty() ? plainConfig() : options.jwmConfig);
    file.write("</JWM>\n");
    file.close();
    const QByteArray rcPath = rc.toLocal8Bit();
    const QByteArray wmLog = dir.filePath(QStringLiteral("jwm.log")).toLocal8Bit();
    manager = fork();
    if (manager == 0) {
        std::freopen(wmLog.constData(), "w", stdout);
        std::freopen(wmLog.constData(), "a", stderr);
        execlp("jwm", "jwm", "-f", rcPath.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (manager < 0)
        return fail(error, QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    // The window manager is at work once it has named its check window on
    // the root window and said what is left of the screen beside its tray.
    while (monotonicMs() < deadline) {
        // xprop prints a property that is not set yet without these marks, so merely looking for
        // some output would end the wait too early.
        if (rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id #") &&
            rootProperty("_NET_WORKAREA").contains('='))
            return true;
        int status = 0;
        if (waitpid(manager, &status, WNOHANG) == manager) {
            // waitpid has reaped the child, so stop() must not signal a number that may belong to
            // another process by then.
            manager = -1;
            QFile said(QString::fromLocal8Bit(wmLog));
            said.open(QIODevice::ReadOnly);
            return fail(error, QStringLiteral("jwm ended: %1").arg(QString::fromLocal8Bit(said.readAll())));
        }
        usleep(100 * 1000);
    }
    return fail(error, QStringLiteral("jwm did not take the display within %1 s").arg(StartMs / 1000));
}

void XDesktop::stop()
{
    for (pid_t* child : {&manager, &server}) {
        // The check matters, since kill with -1 would signal every process the user may signal.
        // jwm goes first, while its server still runs, and a second stop() finds -1 and does
        // nothing.
        if (*child > 0) {
            kill(*child, SIGTERM);
            waitpid(*child, nullptr, 0);
            *child = -1;
        }
    }
}

QByteArray XDesktop::rootProperty(const char* name)
{
    // The name becomes part of a shell line, so it has to be a plain property name.
    const QByteArray command = QByteArray("xprop -root ") + name + " 2>/dev/null";
    QByteArray out;
    if (FILE* pipe = popen(command.constData(), "r")) {
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, qsizetype(n));
        pclose(pipe);
    }
    return out;
}

bool XDesktop::frameExtents(unsigned long id, QMargins* extents)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished(30000) || xprop.exitCode() != 0)
        return false;
    // "_NET_FRAME_EXTENTS(CARDINAL) = 4, 4, 28, 4": left, right, top, bottom.
    const QString line = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // xprop can exit with 0 although the window lacks the property; its text then has no '='.
    // Whenever the result is false, extents keeps its old value.
    if (equals < 0)
        return false;
    const QStringList sides = line.mid(equals + 1).split(QLatin1Char(','));
    // The property lists left, right, top, bottom, but QMargins takes left, top, right, bottom:
    // "4, 4, 28, 4" becomes (4, 28, 4, 4).
    if (sides.size() != 4)
        return false;
    *extents = QMargins(sides.at(0).trimmed().toInt(), sides.at(2).trimmed().toInt(), sides.at(1).trimmed().toInt(),
                        sides.at(3).trimmed().toInt());
    return true;
}

bool XDesktop::fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}
