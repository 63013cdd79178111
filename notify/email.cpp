#include "notify/email.h"

#include "core/api.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "notify/smtp.h"

#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>

email::email(QObject* parent) : QThread(parent) {}

email::~email() = default;

void email::run()
{
    monthReportArmed = true;
    previousTick = QDateTime();
    smtp = nullptr;
    QTimer timer;
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &email::threadTimer, Qt::DirectConnection);
    QTimer::singleShot(0, &timer, qOverload<>(&QTimer::start));
    exec();
    delete smtp;
    smtp = nullptr;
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

    if (!on) {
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
    smtp->SendAttachment(SenderName, recipients, text, text, kind);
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
            smtp->Send(SenderName, {testAddress}, subject, body);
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
        smtp->Send(SenderName, recipients, subject, body);
    }
}
