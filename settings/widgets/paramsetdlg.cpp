#include "settings/widgets/paramsetdlg.h"

#include "battery/widgets/batterysetdlg.h"
#include "core/api.h"
#include "core/autostart.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/settingsfiles.h"
#include "notify/widgets/emaildialog.h"
#include "notify/widgets/smssetdlg.h"
#include "power/widgets/offsetdlg.h"
#include "settings/settingscommit.h"
#include "settings/widgets/syssetdialog.h"
#include "settings/workingcopies.h"
#include "ui/base/messagebox.h"
#include "ui/base/restartnotice.h"
#include "ui_paramsetdlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QReadLocker>
#include <QSaveFile>
#include <QWriteLocker>

bool tabFlags[SettingsPageCount] = {};
bool input_flag = false;

bool Readregedit(const _SYSPARAM& params, QString* file, QString* error)
{
    return Autostart::apply(params.AutoStart, params.trayAuto, QCoreApplication::applicationFilePath(), file, error);
}

namespace {

void warn(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButton button)
{
    QMessageBox box(QMessageBox::Warning, title, text, button, parent);
    MessageBox::exec(box);
}

} // namespace

ParamSetDlg::ParamSetDlg(QWidget* parent) : QDialog(parent), ui(new Ui::ParamSetDlg)
{
    ui->setupUi(this);
    datainit();
    viewinit();
}

ParamSetDlg::~ParamSetDlg() = default;

void ParamSetDlg::datainit()
{
    // A restore or import of an earlier opening still waits for the next
    // start: nothing this run may be written over it.
    input_flag = settingsRestartPending();
    ComTmpRead();
    SysTmpRead();
    SmsTmpRead();
    EmailTmpRead();
    BatteryTmpRead();
}

void ParamSetDlg::viewinit()
{
    publicPage = new SysSetDialog(this);
    shutdownPage = new OFFSetDlg(this);
    emailPage = new EmailDialog(this);
    smsPage = new SMSSetDlg(this);
    batteryPage = new BatterySetDlg(this);

    while (ui->SetTab->count() > 0) {
        QWidget* placeholder = ui->SetTab->widget(0);
        ui->SetTab->removeTab(0);
        delete placeholder;
    }
    ui->SetTab->insertTab(PublicPage, publicPage, tr("Public Param"));
    ui->SetTab->insertTab(ShutdownPage, shutdownPage, tr("Shutdown"));
    ui->SetTab->insertTab(EmailPage, emailPage, tr("Email"));
    ui->SetTab->insertTab(SmsPage, smsPage, tr("SMS"));
    ui->SetTab->insertTab(BatteryPage, batteryPage, tr("Battery Management"));

    // The pages are dialogs themselves: Escape would hide the page instead
    // of ending the settings dialog.
    for (QWidget* page :
         {static_cast<QWidget*>(publicPage), static_cast<QWidget*>(shutdownPage), static_cast<QWidget*>(emailPage),
          static_cast<QWidget*>(smsPage), static_cast<QWidget*>(batteryPage)})
        page->installEventFilter(this);

    // Fixed, at the form's size where every page fits it, else at the
    // smallest size that holds the tallest and the widest page in this
    // language: a page squeezed below its layout's minimum crushes its rows.
    setFixedSize(size().expandedTo(minimumSizeHint()));

    ParamTab = 0;
}

void ParamSetDlg::BatteryTmpRead()
{
    QReadLocker locker(&BatManagelock);
    batt_tmp = BatManage;
}

void ParamSetDlg::on_SetTab_currentChanged(int index)
{
    // The tab widget reports -1 while it is emptied.
    if (index < 0 || index >= SettingsPageCount)
        return;
    ParamTab = index;
    tabFlags[index] = true;
}

void ParamSetDlg::on_SettingOK_clicked()
{
    if (input_flag || settingsRestartPending()) {
        input_flag = false;
        tellSettingsWaitForRestart(this);
        close();
        return;
    }

    const bool serialMode =
        Comset_tmp.DeviceComMode == ModeSinglePhaseSerial || Comset_tmp.DeviceComMode == ModeThreePhaseSerial;
    if (serialMode && Comset_tmp.ComName == Sms_tmp.SMScomName && Sms_tmp.SMSflag &&
        Comset_tmp.ComName != QLatin1String("None")) {
        warn(this, tr("Tip"), tr("The SMS communication port and the UPS communication port can't be same !"),
             QMessageBox::Ok);
        return;
    }

    const bool emailShown = tabFlags[EmailPage];
    if (emailShown && email_tmp.Emailflag && email_tmp.Emailauthflag &&
        (email_tmp.SenderPassword.isEmpty() || email_tmp.SenderUsername.isEmpty())) {
        warn(this, tr("Settings"), tr("The account and password of mail can not be empty!"), QMessageBox::Yes);
        return;
    }

    // Every file first, all of them or none: a failure leaves the files and
    // the live records as they were, and the user can try again or cancel.
    const bool publicShown = tabFlags[PublicPage] || tabFlags[ShutdownPage];
    const bool smsShown = tabFlags[SmsPage];
    SettingsCommitFailure failure;
    if (!storeFiles(emailShown, publicShown, smsShown, &failure)) {
        const QString what = QDir::toNativeSeparators(failure.file);
        // The reason may be a whole sentence of its own (a settings file that
        // is no file); the text below ends it.
        QString why = failure.why;
        while (why.endsWith(QLatin1Char('.')) || why.endsWith(QChar(0x3002)))
            why.chop(1);
        // A reason that names the file itself ("X is a FIFO, ...") is not
        // told where it is a second time.
        const bool named = what.isEmpty() || why.contains(what);
        QString text;
        if (failure.notPutBack.isEmpty() && SettingsFiles::isLockRefusal(failure.why))
            text = failure.why;
        else if (failure.notPutBack.isEmpty())
            text = named ? tr("The settings could not be saved: %1.\n\nNothing was saved; the settings files are as "
                              "they were.")
                               .arg(why)
                         : tr("The settings could not be saved to %1: %2.\n\nNothing was saved; the settings files "
                              "are as they were.")
                               .arg(what, why);
        else
            text = named ? tr("The settings could not be saved: %1.\n\nThese files could not be put back as they "
                              "were: %2")
                               .arg(why, failure.notPutBack.join(QStringLiteral(", ")))
                         : tr("The settings could not be saved to %1: %2.\n\nThese files could not be put back as "
                              "they were: %3")
                               .arg(what, why, failure.notPutBack.join(QStringLiteral(", ")));
        warn(this, tr("Settings"), text, QMessageBox::Ok);
        return;
    }

    // The masks carried over to a new UPS family go live with the family.
    const bool masksCarried = familyChanges(publicShown);
    if (emailShown) {
        EmailSave();
    } else if (masksCarried) {
        QWriteLocker locker(&EmailConfigInfo.lock);
        EmailConfigInfo.EventFlag = email_tmp.EventFlag;
    }
    if (publicShown) {
        SysParamSave();
        ComSetSave();
    }
    if (smsShown) {
        SmsSave();
    } else if (masksCarried) {
        QWriteLocker locker(&sms.lock);
        sms.SMSlog_choose = Sms_tmp.SMSlog_choose;
    }
    BatterySave();
    accept();
}

bool ParamSetDlg::storeFiles(bool emailShown, bool publicShown, bool smsShown, SettingsCommitFailure* failure) const
{
    SettingsFileSet files;
    files.writers = SettingWriter::BatteryCommit;
    files.from.bat = &batt_tmp;
    if (emailShown) {
        files.writers |= SettingWriter::EmailCommit;
        files.from.email = &email_tmp;
        files.lists.append({path.smtpDb, EmailRecipients, email_tmp.recipients});
    }
    if (publicShown) {
        files.writers |= SettingWriter::PublicCommit;
        files.from.com = &Comset_tmp;
        files.from.sys = &Public_tmp;
    }
    if (smsShown) {
        files.writers |= SettingWriter::SmsCommit;
        files.from.sms = &Sms_tmp;
        files.lists.append({path.smsDb, SmsRecipients, Sms_tmp.phoneList});
    }
    // The public commit stores the event masks of the records it is given:
    // after a change of UPS family, the carried-over ones, pages shown or not.
    if (familyChanges(publicShown)) {
        files.from.email = &email_tmp;
        files.from.sms = &Sms_tmp;
    }
    if (!publicShown || settingsRestartPending())
        return writeSettingsFiles(files, failure);

    // The autostart entry first, then the files all or none; when they fail
    // the entry is put back as it was.
    const QString entry = Autostart::entryFile();
    const bool entryExisted = QFileInfo::exists(entry);
    QByteArray entryBefore;
    if (entryExisted) {
        QFile f(entry);
        if (f.open(QIODevice::ReadOnly))
            entryBefore = f.readAll();
    }
    if (!Readregedit(Public_tmp, &failure->file, &failure->why))
        return false;
    if (writeSettingsFiles(files, failure))
        return true;
    if (entryExisted) {
        QSaveFile f(entry);
        if (!f.open(QIODevice::WriteOnly) || f.write(entryBefore) != entryBefore.size() || !f.commit())
            failure->notPutBack << entry;
    } else if (QFileInfo::exists(entry) && !QFile::remove(entry)) {
        failure->notPutBack << entry;
    }
    return false;
}

bool ParamSetDlg::familyChanges(bool publicShown)
{
    if (!publicShown)
        return false;
    QReadLocker locker(&Com_Set.lock);
    return !sameUpsFamily(Comset_tmp.DeviceComMode, Com_Set.DeviceComMode);
}

void ParamSetDlg::ComSetSave()
{
    QString livePort;
    int liveMode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        livePort = Com_Set.ComName;
        liveMode = Com_Set.DeviceComMode;
    }
    // The desk alarms of the old UPS mean nothing for the new one.
    if (Comset_tmp.ComName != livePort)
        resetPopup();
    if (Comset_tmp.DeviceComMode != liveMode)
        resetPopup();

    QWriteLocker locker(&Com_Set.lock);
    Com_Set.ComName = Comset_tmp.ComName;
    Com_Set.DeviceComMode = Comset_tmp.DeviceComMode;
}

void ParamSetDlg::SysParamSave()
{
    QWriteLocker locker(&SysParam.lock);
    copyPublicParams(Public_tmp, SysParam);
}

void ParamSetDlg::SmsSave()
{
    // The modem state, the queue and the modem's identity belong to the SMS
    // thread.
    QWriteLocker locker(&sms.lock);
    sms.SMScomName = Sms_tmp.SMScomName;
    sms.SMSflag = Sms_tmp.SMSflag;
    sms.SMSlog_choose = Sms_tmp.SMSlog_choose;
    sms.smsType = Sms_tmp.smsType;
    sms.testNumber = Sms_tmp.testNumber;
    sms.phoneList = Sms_tmp.phoneList;
}

void ParamSetDlg::EmailSave()
{
    QWriteLocker locker(&EmailConfigInfo.lock);
    copyEmailSettings(email_tmp, EmailConfigInfo);
}

void ParamSetDlg::BatterySave()
{
    QWriteLocker locker(&BatManagelock);
    const int learntQuality = BatManage.CellQuality;
    const float consumed = BatManage.BadCapacity;
    BatManage = batt_tmp;
    BatManage.CellQuality = learntQuality;
    BatManage.BadCapacity = consumed;
}

void ParamSetDlg::on_Cancel_clicked()
{
    close();
}

void ParamSetDlg::closeEvent(QCloseEvent* event)
{
    // Closing ends the run Rejected without saving, like Cancel.
    setResult(Rejected);
    QWidget::closeEvent(event);
}

bool ParamSetDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
