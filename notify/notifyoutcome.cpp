/*
 * Keeps one shared notifier for the process and an atomic flag that limits the withheld-login
 * notice to one until it is reset.
 */
#include "notify/notifyoutcome.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {
std::atomic_bool loginWithheldTold{false};
}

NotifyOutcome* NotifyOutcome::instance()
{
    static NotifyOutcome* const outcome = [] {
        auto* o = new NotifyOutcome;
        // The first caller may be a worker thread, so the object is moved to the application's
        // thread.
        if (QCoreApplication* app = QCoreApplication::instance())
            o->moveToThread(app->thread());
        return o;
    }();
    return outcome;
}

bool NotifyOutcome::tellLoginWithheldOnce(const QString& text)
{
    // Of several threads calling at once, just one sees false here and emits.
    if (loginWithheldTold.exchange(true))
        return false;
    emit loginWithheld(text);
    return true;
}

void NotifyOutcome::forgetLoginWithheldTold()
{
    loginWithheldTold = false;
}
