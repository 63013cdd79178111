#include "settings/workingcopies.h"

#include "core/globalvar.h"

#include <QReadLocker>

void ComTmpRead()
{
    QReadLocker locker(&Com_Set.lock);
    Comset_tmp.ComName = Com_Set.ComName;
    Comset_tmp.DeviceComMode = Com_Set.DeviceComMode;
}

void SysTmpRead()
{
    QReadLocker locker(&SysParam.lock);
    Public_tmp.RInterval = SysParam.RInterval;
    Public_tmp.PopupAlarmFlag = SysParam.PopupAlarmFlag;
    Public_tmp.PInterval = SysParam.PInterval;
    Public_tmp.ShutDownFlag = SysParam.ShutDownFlag;
    Public_tmp.ExternalFlag = SysParam.ExternalFlag;
    Public_tmp.ExternalTime = SysParam.ExternalTime;
    Public_tmp.SaveFlag = SysParam.SaveFlag;
    Public_tmp.OFFOutputFlag = SysParam.OFFOutputFlag;
    Public_tmp.MainFaileTime = SysParam.MainFaileTime;
    Public_tmp.BatLowTime = SysParam.BatLowTime;
    Public_tmp.DelayOFFTime = SysParam.DelayOFFTime;
    Public_tmp.AlarmTime = SysParam.AlarmTime;
    Public_tmp.SavedfileDir = SysParam.SavedfileDir;
    Public_tmp.ExternalParam = SysParam.ExternalParam;
    Public_tmp.AutoStart = SysParam.AutoStart;
    Public_tmp.trayAuto = SysParam.trayAuto;
    Public_tmp.Language = SysParam.Language;
    Public_tmp.LangFlag = SysParam.LangFlag;
}

void SmsTmpRead()
{
    QString upsPort;
    int mode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        upsPort = Com_Set.ComName;
        mode = Com_Set.DeviceComMode;
    }
    QReadLocker locker(&sms.lock);
    const bool serialMode = mode == 1 || mode == 2;
    Sms_tmp.SMScomName = serialMode && sms.SMScomName == upsPort ? QStringLiteral("None") : sms.SMScomName;
    Sms_tmp.SMSflag = sms.SMSflag;
    Sms_tmp.SMSlog_choose = sms.SMSlog_choose;
    Sms_tmp.smsType = sms.smsType;
    Sms_tmp.testNumber = sms.testNumber;
    Sms_tmp.modemState = sms.modemState;
    Sms_tmp.phoneList = sms.phoneList;
}

void EmailTmpRead()
{
    QReadLocker locker(&EmailConfigInfo.lock);
    email_tmp.DataTime = EmailConfigInfo.DataTime;
    email_tmp.ReportDay = EmailConfigInfo.ReportDay;
    email_tmp.EventFlag = EmailConfigInfo.EventFlag;
    email_tmp.Emailflag = EmailConfigInfo.Emailflag;
    email_tmp.Emailauthflag = EmailConfigInfo.Emailauthflag;
    email_tmp.Emailsecureflag = EmailConfigInfo.Emailsecureflag;
    email_tmp.SenderUsername = EmailConfigInfo.SenderUsername;
    email_tmp.SenderAdr = EmailConfigInfo.SenderAdr;
    email_tmp.SenderName = EmailConfigInfo.SenderName;
    email_tmp.ServerHostaddr = EmailConfigInfo.ServerHostaddr;
    email_tmp.ServerHostPort = EmailConfigInfo.ServerHostPort;
    email_tmp.SenderPassword = EmailConfigInfo.SenderPassword;
    email_tmp.TestAddr = EmailConfigInfo.TestAddr;
    email_tmp.recipients = EmailConfigInfo.recipients;
}
