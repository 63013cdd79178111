#include "notify/email.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/debugstore.h"
#include "core/globalvar.h"
#include "notify/notifyoutcome.h"
#include "notify/smtp.h"

#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>

#include <limits>

email::email(QObject* parent) : QThread(parent) {}

email::~email() = default;

namespace {

// A sleeping thread still looks at the clocks this often, so that a wall
// clock set forward or back moves its report times within a minute; a
// pinned clock (tests) only moves by hand and is looked at more often.
constexpr qint64 LongestSleepMs = 60 * 1000;
constexpr qint64 PinnedSleepMs = 20;
// The wall clock and the steady one part by more than this: it was set.
constexpr qint64 ClockStepMs = 1000;

} // namespace

void email::run()
{
    monthReportArmed = true;
    previousTick = QDateTime();
    smtp = nullptr;
    retries.clear();
    woken = true;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire early by a twentieth of its interval, minutes
    // before a report hours ahead.
    timer.setTimerType(Qt::PreciseTimer);
    const auto onWake = [this, &timer] {
        wakePosted = false;
        timer.start(int(wake()));
    };
    connect(&timer, &QTimer::timeout, &timer, onWake);
    // Several events queued at once make one wake.
    const auto onPosted = [this, onWake] {
        woken = true;
        onWake();
    };
    setQueueWaker(EventQueue::Mail, [this, &timer, onPosted] {
        if (!wakePosted.exchange(true))
            QMetaObject::invokeMethod(&timer, onPosted, Qt::QueuedConnection);
    });
    wakePosted = true;
    QMetaObject::invokeMethod(&timer, onWake, Qt::QueuedConnection);
    exec();
    // No producer posts to the timer from here on.
    setQueueWaker(EventQueue::Mail, nullptr);
    delete smtp;
    smtp = nullptr;
}

qint64 email::wake()
{
    const qint64 wallMs = AppClock::msecsSinceEpoch();
    const qint64 steadyMs = AppClock::monotonicMs();
    const bool posted = woken;
    woken = false;
    const bool clockSet = qAbs(wallMs - steadyMs - clockOffsetMs) > ClockStepMs;
    bool retryDue = false;
    qint64 nextRetryMs = std::numeric_limits<qint64>::max();
    for (const Retry& r : std::as_const(retries)) {
        retryDue = retryDue || r.dueMs <= steadyMs;
        nextRetryMs = qMin(nextRetryMs, r.dueMs);
    }
    if (posted || clockSet || retryDue || wallMs >= nextWallMs) {
        // The ticks slept through did nothing but note the time; one that
        // found e-mail off would have been the last a second ago.
        if (offAtLastTick)
            previousTick = AppClock::now().addMSecs(-1000);
        threadTimer();
        plan();
        nextRetryMs = std::numeric_limits<qint64>::max();
        for (const Retry& r : std::as_const(retries))
            nextRetryMs = qMin(nextRetryMs, r.dueMs);
    }
    qint64 sleepMs = AppClock::isPinned() ? PinnedSleepMs : LongestSleepMs;
    const qint64 nowWall = AppClock::msecsSinceEpoch();
    const qint64 nowSteady = AppClock::monotonicMs();
    sleepMs = qMin(sleepMs, nextWallMs - nowWall);
    if (nextRetryMs != std::numeric_limits<qint64>::max())
        sleepMs = qMin(sleepMs, nextRetryMs - nowSteady);
    return qMax<qint64>(0, sleepMs);
}

void email::plan()
{
    clockOffsetMs = AppClock::msecsSinceEpoch() - AppClock::monotonicMs();
    nextWallMs = std::numeric_limits<qint64>::max();
    if (offAtLastTick)
        return;
    QTime reportTime;
    {
        QReadLocker locker(&EmailConfigInfo.lock);
        reportTime = QTime::fromString(EmailConfigInfo.DataTime.trimmed(), Qt::TextDate);
    }
    const QDateTime now = AppClock::now();
    // The next day begins: the monthly report may be due or armed again.
    nextWallMs = QDateTime(now.date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    if (reportTime.isValid()) {
        const QTime at(reportTime.hour(), reportTime.minute(), reportTime.second());
        QDateTime due(now.date(), at);
        if (due <= now)
            due = QDateTime(now.date().addDays(1), at);
        nextWallMs = qMin(nextWallMs, due.toMSecsSinceEpoch());
    }
}

void email::threadTimer()
{
    bool on;
    QTime reportTime;
    int reportDay;
    {
        QReadLocker locker(&EmailConfigInfo.lock);
        on = EmailConfigInfo.Emailflag;
        reportTime = QTime::fromString(EmailConfigInfo.DataTime.trimmed(), Qt::TextDate);
        reportDay = EmailConfigInfo.ReportDay;
    }
    const QDateTime now = AppClock::now();
    const QDateTime before = previousTick;
    previousTick = now;

    offAtLastTick = !on;
    if (!on) {
        // Switched off, nothing more goes out, not even a mail owed a try.
        retries.clear();
        QWriteLocker locker(&AlarmMaillock);
        AlarmInfoMailQueue.clear();
        return;
    }

    // The daily report goes with the first tick at or after the report time
    // whose previous tick came before it; a late or busy tick still sends
    // it, a start after that time does not.
    if (reportTime.isValid() && before.isValid()) {
        const QDateTime due(now.date(), QTime(reportTime.hour(), reportTime.minute(), reportTime.second()));
        if (before < due && due <= now)
            sendreport(1);
    }

    if (now.date().day() == reportDay) {
        if (monthReportArmed) {
            monthReportArmed = false;
            sendreport(2);
        }
    } else {
        monthReportArmed = true;
    }

    sendRetries();

    bool queued;
    {
        QReadLocker locker(&AlarmMaillock);
        queued = !AlarmInfoMailQueue.isEmpty();
    }
    if (queued)
        Sendemail();
}

void email::Init()
{
    QReadLocker locker(&EmailConfigInfo.lock);
    recipients.clear();
    for (const QString& address : EmailConfigInfo.recipients)
        recipients.append(address);
    Emailauthflag = EmailConfigInfo.Emailauthflag;
    Emailsecureflag = EmailConfigInfo.Emailsecureflag;
    SenderName = EmailConfigInfo.SenderName;
    SenderAdr = EmailConfigInfo.SenderAdr;
    ServerHostaddr = EmailConfigInfo.ServerHostaddr;
    ServerHostPort = EmailConfigInfo.ServerHostPort;
    SenderUsername = EmailConfigInfo.SenderUsername;
    SenderPassword = EmailConfigInfo.SenderPassword;
}

template <class Settings> Settings email::connectionSettings() const
{
    Settings settings;
    settings.SenderName = SenderName;
    settings.SenderAdr = SenderAdr;
    settings.ServerHostaddr = ServerHostaddr;
    settings.ServerHostPort = ServerHostPort;
    settings.Emailauthflag = Emailauthflag;
    settings.Emailsecureflag = Emailsecureflag;
    return settings;
}

void email::buildClient()
{
    // Deleting the last client also closes a connection its stopped
    // conversation left open.
    delete smtp;
    smtp = nullptr;
    Init();
    if (Emailauthflag) {
        auth settings = connectionSettings<auth>();
        settings.SenderUsername = SenderUsername;
        settings.SenderPassword = SenderPassword;
        smtp = new Smtp(settings);
    } else {
        smtp = new Smtp(connectionSettings<noauth>());
    }
}

void email::sendreport(int kind)
{
    buildClient();
    if (recipients.isEmpty())
        return;
    const QString text = tr("UPS Report");
    settle(smtp->SendAttachment(SenderName, recipients, text, text, kind), 1);
}

void email::trace(const QString& text)
{
    DebugStore::note(QStringLiteral("sms"), text);
}

QString email::loginWithheldText(const QString& server)
{
    return tr("The mail server %1 offers no encryption (STARTTLS), so the password was not sent and the mail was "
              "not sent. Tick \"Use a Secure Password Authentication\" and give the server's TLS port (often 465), "
              "or untick \"Server Requires Password Authentication\" if the server takes mail without a login.")
        .arg(server);
}

void email::settle(bool done, int tries, bool retry)
{
    const QStringList faults = smtp->errors();
    const SmtpMail owed = smtp->unsent();
    for (const QString& fault : faults)
        trace(QStringLiteral("E-mail, try %1 of %2: %3").arg(tries).arg(MaxTries).arg(fault));
    // The trace is pruned within minutes and nobody may be watching it: the
    // first mail of a run held back for its login is said on screen too.
    if (retry && smtp->loginWithheld())
        NotifyOutcome::instance()->tellLoginWithheldOnce(loginWithheldText(ServerHostaddr));
    if (done || owed.recipients.isEmpty() || !retry)
        return;
    if (tries >= MaxTries) {
        trace(QStringLiteral("E-mail to %1 given up after %2 tries")
                  .arg(owed.recipients.join(QLatin1Char(',')))
                  .arg(tries));
        return;
    }
    retries.append(Retry{owed, tries, AppClock::monotonicMs() + RetryDelaysMs[tries - 1]});
}

void email::sendRetries()
{
    // Each due mail is taken off the list before its try; a try that fails
    // again puts it back at the end with its next time.
    bool built = false;
    for (int i = 0; i < retries.size();) {
        if (retries.at(i).dueMs > AppClock::monotonicMs()) {
            ++i;
            continue;
        }
        const Retry due = retries.takeAt(i);
        if (!built) {
            buildClient();
            built = true;
        }
        // A mail put back lands at the end, not due again in this tick.
        settle(smtp->SendMail(due.mail), due.tries + 1);
    }
}

void email::Sendemail()
{
    buildClient();
    for (;;) {
        AlarmInfo event;
        {
            QWriteLocker locker(&AlarmMaillock);
            if (AlarmInfoMailQueue.isEmpty())
                return;
            event = AlarmInfoMailQueue.takeFirst();
        }
        const QString text = eventText(event.code);
        const QString body = tr("Time:") + event.dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                             QStringLiteral("<br/>") + tr("Log Event:") + text;
        const QString subject = QStringLiteral("%1:%2").arg(QStringLiteral("Vantrel-II"), text);

        if (event.code == EventCode::TestEmail) {
            QString testAddress;
            {
                QReadLocker locker(&EmailConfigInfo.lock);
                testAddress = EmailConfigInfo.TestAddr;
            }
            // A test answers the user who pressed Test, now: it is not tried again.
            const bool done = smtp->Send(SenderName, {testAddress}, subject, body);
            const QStringList faults = smtp->errors();
            const bool sent = done && faults.isEmpty();
            settle(done, 1, false);
            QString text;
            if (sent)
                text = tr("The test mail was sent to %1.").arg(testAddress);
            else if (smtp->loginWithheld())
                text = loginWithheldText(ServerHostaddr);
            else
                text = tr("The test mail could not be sent to %1: %2").arg(testAddress, faults.join(QStringLiteral("; ")));
            emit NotifyOutcome::instance()->testMailDone(sent, text);
            continue;
        }
        int mask;
        {
            QReadLocker locker(&EmailConfigInfo.lock);
            mask = EmailConfigInfo.EventFlag;
        }
        if (!sEvent_Judge(mask, event.code))
            continue;
        // No one to tell: this event is dropped and the rest waits for the next tick.
        if (recipients.isEmpty())
            return;
        settle(smtp->Send(SenderName, recipients, subject, body), 1);
    }
}
