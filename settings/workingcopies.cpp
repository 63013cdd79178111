/*
 * Copies the live settings records field by field into the working copies that the settings pages
 * edit. Each reader holds the live record's read lock for the length of its copy, so a page sees
 * one consistent state, while the two copy functions take no lock. A field reaches a working copy
 * only if it is named here.
 */
#include "settings/workingcopies.h"

#include "core/globalvar.h"

#include <QReadLocker>

void ComTmpRead()
{
    QReadLocker locker(&Com_Set.lock);
    Comset_tmp.ComName = Com_Set.ComName;
    Comset_tmp.DeviceComMode = Com_Set.DeviceComMode;
}

void copyPublicParams(const _SYSPARAM& from, _SYSPARAM& to)
{
    to.RInterval = from.RInterval;
    to.PopupAlarmFlag = from.PopupAlarmFlag;
    to.PInterval = from.PInterval;
    to.ShutDownFlag = from.ShutDownFlag;
    to.ExternalFlag = from.ExternalFlag;
    to.ExternalTime = from.ExternalTime;
    to.SaveFlag = from.SaveFlag;
    to.OFFOutputFlag = from.OFFOutputFlag;
    to.MainFaileTime = from.MainFaileTime;
    to.BatLowTime = from.BatLowTime;
    to.DelayOFFTime = from.DelayOFFTime;
    to.AlarmTime = from.AlarmTime;
    to.SavedfileDir = from.SavedfileDir;
    to.ExternalParam = from.ExternalParam;
    to.AutoStart = from.AutoStart;
    to.trayAuto = from.trayAuto;
    to.Language = from.Language;
    to.LangFlag = from.LangFlag;
}

void SysTmpRead()
{
    QReadLocker locker(&SysParam.lock);
    copyPublicParams(SysParam, Public_tmp);
}

void SmsTmpRead()
{
    // The UPS port and mode go into locals first, and the inner block releases that lock before
    // the SMS record's lock is taken, so the two are not held together.
    QString upsPort;
    int mode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        upsPort = Com_Set.ComName;
        mode = Com_Set.DeviceComMode;
    }
    QReadLocker locker(&sms.lock);
    const bool serialMode = isSerialMode(mode);
    // With COM3 as the UPS port in a serial mode, a stored SMS port COM3 becomes None; in a mode
    // that is not serial it stays COM3.
    Sms_tmp.SMScomName = serialMode && sms.SMScomName == upsPort ? QStringLiteral("None") : sms.SMScomName;
    Sms_tmp.SMSflag = sms.SMSflag;
    Sms_tmp.SMSlog_choose = sms.SMSlog_choose;
    Sms_tmp.smsType = sms.smsType;
    Sms_tmp.testNumber = sms.testNumber;
    Sms_tmp.modemState = sms.modemState;
    Sms_tmp.phoneList = sms.phoneList;
}

void copyEmailSettings(const EmailAlarmConfig& from, EmailAlarmConfig& to)
{
    to.DataTime = from.DataTime;
    to.ReportDay = from.ReportDay;
    to.EventFlag = from.EventFlag;
    to.Emailflag = from.Emailflag;
    to.Emailauthflag = from.Emailauthflag;
    to.Emailsecureflag = from.Emailsecureflag;
    to.SenderUsername = from.SenderUsername;
    to.SenderAdr = from.SenderAdr;
    to.SenderName = from.SenderName;
    to.ServerHostaddr = from.ServerHostaddr;
    to.ServerHostPort = from.ServerHostPort;
    to.SenderPassword = from.SenderPassword;
    to.TestAddr = from.TestAddr;
    to.recipients = from.recipients;
}

void EmailTmpRead()
{
    QReadLocker locker(&EmailConfigInfo.lock);
    copyEmailSettings(EmailConfigInfo, email_tmp);
}
