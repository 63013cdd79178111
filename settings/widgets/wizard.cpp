#include "settings/widgets/wizard.h"

#include "battery/batteryinput.h"
#include "core/api.h"
#include "core/globalvar.h"
#include "core/inital.h"
#include "core/portlist.h"
#include "core/settingsfiles.h"
#include "ui/base/messagebox.h"
#include "ui/base/restartnotice.h"
#include "ui/base/wordbreaks.h"
#include "ui_wizard.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QReadLocker>
#include <QRegularExpression>
#include <QWriteLocker>

namespace {

// A button's text as a sentence names it: without its shortcut mark, be it
// "&Next" or the "(&N)" that Chinese and Japanese add, and without its
// arrow ("&Next >", "< 戻る(&B)").
QString shownButtonName(QString text)
{
    static const QRegularExpression shortcut(QStringLiteral("\\s*[(\\x{FF08}]&[^&][)\\x{FF09}]"));
    text.remove(shortcut);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    static const QRegularExpression arrows(QStringLiteral("^[\\s<>\\x{FF1C}\\x{FF1E}]+|[\\s<>\\x{FF1C}\\x{FF1E}]+$"));
    return text.remove(arrows);
}

// A word-wrapped label breaks a Chinese or Japanese text only between its
// words ("ボタ" / "ン" was a cut). Each word is held whole, so a translation
// keeps its words (what lies between two marks) shorter than the page.
void showWords(QLabel* label, const QString& text)
{
    label->setText(WordBreaks::held(text));
}

} // namespace

Wizard::Wizard(QWidget* parent) : QWizard(parent), ui(new Ui::Wizard)
{
    ui->setupUi(this);

    setWindowTitle(tr("Setup Wizard"));
    ui->label_desc->setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton});

    QString configuredPort;
    int configuredMode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        configuredPort = Com_Set.ComName;
        configuredMode = Com_Set.DeviceComMode;
    }
    Comset_tmp.ComName = configuredPort;
    Comset_tmp.DeviceComMode = configuredMode;
    {
        QReadLocker locker(&BatManagelock);
        batt_tmp.CellCount = BatManage.CellCount;
    }
    ui->BNlineEdit->setText(QString::number(batt_tmp.CellCount));

    // Each first item becomes current and runs its change slot, which writes
    // the working copy; selecting the configured entries afterwards writes
    // it back, so Finish without changes keeps what is configured.
    ui->ModeCombox->addItem(tr("Single-phase UPS(COM)"));
    ui->ModeCombox->addItem(tr("Three-Phase UPS(COM)"));
    ui->ModeCombox->addItem(tr("Single-phase UPS(USB)"));
    ui->ModeCombox->addItem(tr("Three-phase UPS(USB)"));
    ui->ModeCombox->addItem(QStringLiteral("Mega(USB)"));
    if (configuredMode >= 1 && configuredMode <= ui->ModeCombox->count())
        ui->ModeCombox->setCurrentIndex(configuredMode - 1);

    // The page names Next as the button reads in this language, which Qt's
    // own catalogue gives: a name of this program's catalogue did not match
    // it ("下一步" beside Qt's "下一個(N) ＞").
    showWords(ui->desLabel, tr("This wizard is used to configure parameters of the communication and the number of "
                               "cells, click %1 to continue.")
                                .arg(shownButtonName(buttonText(QWizard::NextButton))));
    showWords(ui->desLabel_1, tr("To set a specific function or parameters in detail, please click the button above "
                                 "the relevant section."));
    showWords(ui->CommunicationLabel,
              tr("Communication protocols including single-phase serial protocol,three-phase serial protocol, our "
                 "company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB "
                 "protocol."));
    showWords(ui->BatManLabel, tr("For on-line machine, you need to set the number of batteries to get the total "
                                  "battery voltage section."));

    // The same list as the public-parameters page offers.
    for (const QString& port : serialPortChoices())
        ui->ComCombox->addItem(shownPortName(port));
    ui->ComCombox->setEditable(true);
    if (!configuredPort.isEmpty()) {
        int at = ui->ComCombox->findText(shownPortName(configuredPort));
        if (at < 0) {
            ui->ComCombox->addItem(shownPortName(configuredPort));
            at = ui->ComCombox->count() - 1;
        }
        ui->ComCombox->setCurrentIndex(at);
    }
    // The box holds a usual device path whole (minimumContentsLength); a
    // longer one is read from its start, once set or typed, where the line
    // edit would keep its end in view with the leading "/" cut.
    QLineEdit* portEdit = ui->ComCombox->lineEdit();
    portEdit->setCursorPosition(0);
    connect(portEdit, &QLineEdit::editingFinished, portEdit, [portEdit] { portEdit->setCursorPosition(0); });

    // Fixed, at the form's size where every page fits it in this language,
    // else at the smallest size that holds the longest texts and lists.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

Wizard::~Wizard() = default;

void Wizard::on_ModeCombox_currentIndexChanged(int index)
{
    const bool serialMode = index == 0 || index == 1;
    ui->ComCombox->setEnabled(serialMode);
    ui->ComLabel->setStyleSheet(serialMode ? QStringLiteral("color:#000000;") : QStringLiteral("color:#666666;"));
    Comset_tmp.DeviceComMode = index + 1;
}

void Wizard::on_ComCombox_currentTextChanged(const QString& text)
{
    Comset_tmp.ComName = storedPortName(text);
}

void Wizard::on_BNlineEdit_editingFinished()
{
    const QString text = ui->BNlineEdit->text();
    if (cellCountAccepted(text)) {
        batt_tmp.CellCount = text.toInt();
        ui->BNlineEdit->setStyleSheet(QStringLiteral("color: #666666;"));
    } else {
        ui->BNlineEdit->setText(QString());
        ui->BNlineEdit->setStyleSheet(QStringLiteral("color: red;"));
    }
}

void Wizard::accept()
{
    // What a restore or import left in db/ is read at the next start; the
    // link must not move to settings that are stored nowhere.
    if (settingsRestartPending()) {
        tellSettingsWaitForRestart(this);
        QWizard::reject();
        return;
    }
    // Finish by its shortcut leaves the focus in the field, which then
    // never reports its editing as finished.
    on_BNlineEdit_editingFinished();

    // Another UPS family: the event choices are carried over by meaning,
    // stored with the mode.
    int liveMode = 0;
    {
        QReadLocker locker(&Com_Set.lock);
        liveMode = Com_Set.DeviceComMode;
    }
    const bool familyChanges = !sameUpsFamily(liveMode, Comset_tmp.DeviceComMode);
    EmailAlarmConfig emailMask;
    _SMS smsMask;
    if (familyChanges) {
        {
            QReadLocker locker(&EmailConfigInfo.lock);
            emailMask.EventFlag = EmailConfigInfo.EventFlag;
        }
        {
            QReadLocker locker(&sms.lock);
            smsMask.SMSlog_choose = sms.SMSlog_choose;
        }
    }
    const bool anyChosen = emailMask.EventFlag != 0 || smsMask.SMSlog_choose != 0;
    emailMask.EventFlag = carryEventMask(emailMask.EventFlag, liveMode, Comset_tmp.DeviceComMode);
    smsMask.SMSlog_choose = carryEventMask(smsMask.SMSlog_choose, liveMode, Comset_tmp.DeviceComMode);

    // The file first: the live records take only what is stored.
    SettingsRecords from;
    from.com = &Comset_tmp;
    from.bat = &batt_tmp;
    if (familyChanges) {
        from.email = &emailMask;
        from.sms = &smsMask;
    }
    QString error;
    if (!writeSettings(SettingWriter::Wizard, from, &error)) {
        // The reason may be a whole sentence of its own (a settings file
        // that is no file), which names the file itself; the text below
        // ends it and does not name the file a second time.
        const QString file = QDir::toNativeSeparators(path.iniFile);
        QString why = error;
        while (why.endsWith(QLatin1Char('.')) || why.endsWith(QChar(0x3002)))
            why.chop(1);
        QString text;
        if (SettingsFiles::isLockRefusal(error))
            text = error;
        else if (why.contains(file))
            text = tr("The settings could not be saved: %1. Nothing was changed.").arg(why);
        else
            text = tr("The settings could not be saved to %1: %2. Nothing was changed.").arg(file, why);
        QMessageBox box(QMessageBox::Warning, tr("Setup Wizard"), text, QMessageBox::Ok, this);
        MessageBox::exec(box);
        return;
    }
    {
        QWriteLocker locker(&Com_Set.lock);
        Com_Set.ComName = Comset_tmp.ComName;
        Com_Set.DeviceComMode = Comset_tmp.DeviceComMode;
    }
    {
        QWriteLocker locker(&BatManagelock);
        BatManage.CellCount = batt_tmp.CellCount;
    }
    if (familyChanges) {
        {
            QWriteLocker locker(&EmailConfigInfo.lock);
            EmailConfigInfo.EventFlag = emailMask.EventFlag;
        }
        {
            QWriteLocker locker(&sms.lock);
            sms.SMSlog_choose = smsMask.SMSlog_choose;
        }
        if (anyChosen) {
            QMessageBox box(QMessageBox::Information, tr("Setup Wizard"),
                            tr("The e-mail and SMS event choices were carried over to the new UPS family: a utility "
                               "failure stays a utility failure, a low battery a low battery. A choice the new family "
                               "has no event for is no longer ticked. Check them in the settings, under \"Events "
                               "Setting\"."),
                            QMessageBox::Ok, this);
            MessageBox::exec(box);
        }
    }
    emit quickset();
    QWizard::accept();
}
