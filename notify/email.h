#ifndef EMAIL_H
#define EMAIL_H

#include "notify/smtp.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QThread>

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

    void buildClient();
    template <class Settings> Settings connectionSettings() const;
    void sendRetries();
    // After a try: trace what went wrong and keep what is still owed.
    void settle(bool done, int tries);
    static void trace(const QString& text);

    Smtp* smtp = nullptr;
    QList<Retry> retries;
    bool monthReportArmed = true;
    QDateTime previousTick; // when the last tick ran; invalid before the first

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
