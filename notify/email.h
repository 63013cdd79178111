#ifndef EMAIL_H
#define EMAIL_H

#include <QDateTime>
#include <QList>
#include <QString>
#include <QThread>

class Smtp;

// The e-mail worker. Once a second, while e-mail alarms are on, it mails
// the daily data report at the configured time, the monthly event report on
// the configured day, and every queued event that the event mask selects to
// every recipient (the test mail, event 76, to the test address only).
// Each mail is one blocking SMTP conversation inside the tick.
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

protected:
    void run() override;

private:
    void buildClient();
    template <class Settings> Settings connectionSettings() const;

    Smtp* smtp = nullptr;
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
