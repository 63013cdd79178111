#ifndef NOTIFYOUTCOME_H
#define NOTIFYOUTCOME_H

// What the notification threads have to tell the user, not only the trace:
// how a test mail or test SMS went, and a mail that was held back because
// its login would have gone out unencrypted. The signals are emitted on the
// worker threads; the object lives on the GUI thread, so a window that
// connects to them is called there, after the worker has moved on.

#include <QObject>
#include <QString>

class NotifyOutcome : public QObject
{
    Q_OBJECT

public:
    // Made on first use and moved to the application's thread; the main
    // window asks for it at its construction, before any worker runs.
    static NotifyOutcome* instance();

    // Emits loginWithheld() the first time in a run only; true when it did.
    bool tellLoginWithheldOnce(const QString& text);
    // For a test that starts a fresh run.
    void forgetLoginWithheldTold();

signals:
    // `text` says, in the user's language, where it went or why it did not.
    void testMailDone(bool sent, const QString& text);
    void testSmsDone(bool sent, const QString& text);
    // An alarm or report mail was not sent because the server, away from
    // this computer, offers no encryption for the login.
    void loginWithheld(const QString& text);

private:
    NotifyOutcome() = default;
};

#endif // NOTIFYOUTCOME_H
