#ifndef EMAIL_H
#define EMAIL_H

#include "notify/smtp.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <iterator>

// The e-mail worker. Once a second, while e-mail alarms are on, it mails
// the daily data report at the configured time, the monthly event report on
// the configured day, and every queued event that the event mask selects to
// every recipient (the test mail, event 76, to the test address only).
// Each mail is one blocking SMTP conversation inside the tick.
//
// A mail that fails is tried again, three times at most: a minute after the
// first failure, three minutes after the second and six after the third,
// about ten minutes in all, counted on the program's steady clock. Every
// failure is traced in the notification trace (table "sms" of the debug
// store).
//
// The running thread does what those ticks do but only wakes when one of
// them would have something to do: an event queued (its producer wakes the
// thread through the waker of EventQueue::Mail), a mail's next try, the
// report time or the start of a new day; and once a minute to see whether
// the wall clock was set. A commit that changes the e-mail settings wakes it
// through wakeQueueConsumer(EventQueue::Mail), so that they count at once.
class email : public QThread
{
    Q_OBJECT

public:
    explicit email(QObject* parent = nullptr);
    ~email() override;

public slots:
    // One tick; public so that a test can drive it without the thread.
    void threadTimer();

public:
    void Init();
    void sendreport(int kind);
    void Sendemail();

    // Pause before each try again, counted from the failure before it.
    static constexpr qint64 RetryDelaysMs[] = {60 * 1000, 3 * 60 * 1000, 6 * 60 * 1000};
    static constexpr int MaxTries = 1 + int(std::size(RetryDelaysMs));

    // Mails waiting for their next try, in the order they last failed.
    int pendingRetries() const { return int(retries.size()); }

protected:
    void run() override;

private:
    struct Retry
    {
        SmtpMail mail;
        int tries = 0;    // tries made so far
        qint64 dueMs = 0; // AppClock::monotonicMs() of the next try
    };

    // One wake of the running thread: a tick when one is due, and how long
    // to sleep after it, in ms.
    qint64 wake();
    // After a tick: when the next report or day is due on the wall clock.
    void plan();
    void buildClient();
    template <class Settings> Settings connectionSettings() const;
    void sendRetries();
    // After a try: trace what went wrong and keep what is still owed.
    // A test mail (retry false) is not tried again.
    void settle(bool done, int tries, bool retry = true);
    static QString loginWithheldText(const QString& server);
    static void trace(const QString& text);

    Smtp* smtp = nullptr;
    QList<Retry> retries;
    bool monthReportArmed = true;
    QDateTime previousTick; // when the last tick ran; invalid before the first
    bool offAtLastTick = false;
    // Only in the running thread: a tick is due at nextWallMs (program clock
    // since the epoch); clockOffsetMs is the wall clock less the steady clock
    // when it was planned.
    qint64 nextWallMs = 0;
    qint64 clockOffsetMs = 0;
    bool woken = false;                 // a producer posted a wake
    std::atomic_bool wakePosted{false}; // a wake is posted and has not run yet

    QList<QString> recipients;
    bool Emailauthflag = false;
    bool Emailsecureflag = false;
    QString SenderName;
    QString SenderAdr;
    QString ServerHostaddr;
    int ServerHostPort = 0;
    QString SenderUsername;
    QString SenderPassword;
};

#endif // EMAIL_H
