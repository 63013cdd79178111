// Shows one notification page or dialog filled with example settings, with
// the English style sheet as start-up installs it, for the screenshots of
// docs/ (docs/make-notify-screenshots.sh); not a test. It then waits to be
// photographed and closed.
//
//   notifyshots status|sms|email|phone|event|address|login [en|zh|tw|ja]
#include "core/displaytexts.h"
#include "core/globalvar.h"
#include "core/startup.h"
#include "notify/widgets/authdialog.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/emailuserdlg.h"
#include "notify/widgets/eventsetdlg.h"
#include "notify/widgets/smsdialog.h"
#include "notify/widgets/smsphonedlg.h"
#include "notify/widgets/smssetdlg.h"
#include "settings/workingcopies.h"

#include <QApplication>
#include <QWriteLocker>

// The shared records are filled first and a single view is built from them afterwards, as the
// branches below copy from those records. A first argument that matches no branch, or none at all,
// ends in the last branch and shows the SMS page; a missing second argument gives English.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setStyleSheet(installLanguage(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en")));
    // The translated names are stored as plain strings, so this has to come after installLanguage:
    // names stored before it would stay in the source language.
    for (int i = 0; i < SinglePhaseUPSInfo::StatusCount; ++i)
        SStateArray[i].stateName = DisplayTexts::translate(DisplayTexts::SinglePhaseStates[i].name);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("status");

    {
        // The braces end the lock before a view is built. This thread would block itself if a
        // dialog took the same lock while it was still held here.
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.DeviceComMode = ModeSinglePhaseSerial;
        Com_Set.ComName = QStringLiteral("/dev/ttyS0");
    }
    // The working copy is a separate object and gets the same mode and port by hand, so that the
    // two agree.
    Comset_tmp.DeviceComMode = ModeSinglePhaseSerial;
    Comset_tmp.ComName = QStringLiteral("/dev/ttyS0");
    {
        QWriteLocker locker(&sms.lock);
        sms.SMSflag = true;
        sms.SMScomName = QStringLiteral("/dev/ttyS1");
        sms.phoneList = {QStringLiteral("8613800000001"), QStringLiteral("8613900000009")};
        sms.testNumber = QStringLiteral("8613800000001");
        // 0xC1 is 128 + 64 + 1, so bits 0, 6 and 7 are set. The e-mail mask below has the same
        // value, so both event selections match.
        sms.SMSlog_choose = 0xC1;
        sms.modemState = 3;
        sms.manufacturer = QStringLiteral("Example Wireless");
        sms.model = QStringLiteral("EW-G100");
        sms.revision = QStringLiteral("R02.10");
        sms.operatorName = QStringLiteral("Example Net");
        sms.smsCenter = QStringLiteral("+447700900123");
        sms.signalQuality = 48;
    }
    {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.Emailflag = true;
        EmailConfigInfo.Emailauthflag = true;
        EmailConfigInfo.SenderUsername = QStringLiteral("ups-room");
        EmailConfigInfo.SenderPassword = QStringLiteral("secret");
        EmailConfigInfo.SenderName = QStringLiteral("UPS room");
        EmailConfigInfo.SenderAdr = QStringLiteral("ups@example.org");
        EmailConfigInfo.ServerHostaddr = QStringLiteral("mail.example.org");
        EmailConfigInfo.ServerHostPort = 25;
        EmailConfigInfo.recipients = {QStringLiteral("admin@example.org"), QStringLiteral("night-shift@example.org")};
        EmailConfigInfo.EventFlag = 0xC1;
        EmailConfigInfo.DataTime = QStringLiteral("08:00:00");
        EmailConfigInfo.ReportDay = 1;
    }

    QDialog* view = nullptr;
    QString title;
    if (which == QLatin1String("sms")) {
        view = new SMSSetDlg(nullptr), title = QStringLiteral("SMS Settings");
    } else if (which == QLatin1String("email")) {
        view = new EmailDialog(nullptr), title = QStringLiteral("Email Settings");
    } else if (which == QLatin1String("phone")) {
        // The working copy is read after the sms record was filled, so it holds the example
        // numbers. Row 0 then points at the first of the two, and the flag selects changing a
        // number instead of adding one, to fit the title.
        SmsTmpRead();
        Sel_Row = 0;
        SMSMod_Flag = true;
        view = new SmsPhoneDlg(nullptr), title = SMSSetDlg::tr("Modify Phone Number");
    } else if (which == QLatin1String("event")) {
        SmsTmpRead();
        ParamTab = 3;
        view = new EventSetDlg(nullptr), title = EventSetDlg::tr("Event Setting");
    } else if (which == QLatin1String("address")) {
        EmailTmpRead();
        // False goes with adding, the opposite case of the phone branch above, so no row has to be
        // chosen.
        ModFlag = false;
        view = new EmailUserDlg(nullptr), title = EmailDialog::tr("Add Email Address");
    } else if (which == QLatin1String("login")) {
        EmailTmpRead();
        view = new authDialog(nullptr), title = EmailDialog::tr("Login Information");
    } else {
        auto* page = new SMSDialog(nullptr);
        // Called by name through the meta-object, so the method must be a slot or invokable. The
        // page lives in this thread, which makes the call direct: it has finished before the page
        // is shown.
        QMetaObject::invokeMethod(page, "forTimer");
        view = page, title = QStringLiteral("SMS");
    }
    view->setWindowTitle(title);
    view->show();
    return app.exec();
}
