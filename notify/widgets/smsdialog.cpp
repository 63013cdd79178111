#include "notify/widgets/smsdialog.h"

#include "core/globalvar.h"
#include "notify/sms_thread.h"
#include "ui_smsdialog.h"

#include <QReadLocker>
#include <QTimer>

namespace {

// The field alone: without a selector the colours reached its tool tips too.
const QString PlainStyle = QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); }");
const QString RedStyle = QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); color: red; }");
const QString OrangeStyle =
    QStringLiteral("QLineEdit { background-image: url(:/image/sms-line.png); color: #f49c14; }");

} // namespace

SmsStatusView smsStatusView(bool smsOn, int modemState, int signalQuality)
{
    SmsStatusView v;
    if (!smsOn) {
        v.stateChanges = true;
        v.stateStyle = PlainStyle;
    } else {
        switch (modemState) {
        case 0:
            v.stateChanges = true;
            v.stateText = SMSDialog::tr("Serial port close");
            v.stateStyle = RedStyle;
            break;
        case 1:
            v.stateChanges = true;
            v.stateText = SMSDialog::tr("Serial port open failure");
            v.stateStyle = RedStyle;
            break;
        case 2:
            v.stateChanges = true;
            v.stateText = SMSDialog::tr("Modem connection failure");
            v.stateStyle = RedStyle;
            break;
        case 3:
            v.stateChanges = true;
            v.stateText = SMSDialog::tr("Communication OK");
            v.stateStyle = PlainStyle;
            v.signalChanges = true;
            // A modem that knows no signal is not a modem with none: say so
            // rather than show a number.
            // The quality is a percentage of the best signal the modem reports.
            v.signalText = signalQuality == sms_thread::SignalUnknown
                               ? SMSDialog::tr("Unknown")
                               : QString::number(signalQuality) + QLatin1Char('%');
            break;
        default:
            break;
        }
    }
    // After a failure the thread stores 0: the last number stays, in red.
    if (signalQuality <= 20)
        v.signalStyle = RedStyle;
    else if (signalQuality <= 60)
        v.signalStyle = OrangeStyle;
    return v;
}

SMSDialog::SMSDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::SMSDialog>())
{
    ui->setupUi(this);
    ui->cStatelabel->setText(tr("Communication Status"));
    ui->mTypelabel->setText(tr("Module Type"));
    ui->operatorlabel->setText(tr("Operators"));
    ui->mmNamelabel->setText(tr("Module Manufacturers"));
    ui->sQuqlitylabel->setText(tr("The Signal Quality"));
    ui->sVersionlabel->setText(tr("Software Version"));
    ui->smcAddresslabel->setText(tr("Short Message Center Address"));

    timer = std::make_unique<QTimer>();
    timer->setInterval(1000);
    connect(timer.get(), &QTimer::timeout, this, &SMSDialog::forTimer);
}

SMSDialog::~SMSDialog()
{
    timer->stop();
}

void SMSDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A page behind another tab, or in a window hidden in the tray, shows
    // nothing and does not tick; once in front again it shows the modem as
    // it is now rather than a second later.
    if (!timer->isActive()) {
        forTimer();
        timer->start();
    }
}

void SMSDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!isVisible())
        timer->stop();
}

void SMSDialog::forTimer()
{
    bool on = false;
    int state = 0;
    int signal = 0;
    QString centre, model, revision, maker, network;
    {
        QReadLocker locker(&sms.lock);
        on = sms.SMSflag;
        state = sms.modemState;
        centre = sms.smsCenter;
        model = sms.model;
        revision = sms.revision;
        maker = sms.manufacturer;
        network = sms.operatorName;
        signal = sms.signalQuality;
    }
    const SmsStatusView v = smsStatusView(on, state, signal);
    if (v.stateChanges) {
        ui->cStatelineEdit->setText(v.stateText);
        ui->cStatelineEdit->setStyleSheet(v.stateStyle);
    }
    if (v.signalChanges)
        ui->sQulitylineEdit->setText(v.signalText);
    ui->sQulitylineEdit->setStyleSheet(v.signalStyle);
    ui->smcAddresslineEdit->setText(centre);
    ui->mTypelineEdit->setText(model);
    ui->sVersionlineEdit->setText(revision);
    ui->mmNamelineEdit->setText(maker);
    ui->operatorlineEdit->setText(network);
}
