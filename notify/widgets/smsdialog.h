#ifndef SMSDIALOG_H
#define SMSDIALOG_H

// The modem status page, a tab of the main window while SMS alarms are on.
// It keeps nothing of its own: once a second while it is on screen it shows
// what the modem thread holds in `sms`.

#include <QDialog>
#include <QString>

#include <memory>

class QTimer;

namespace Ui {
class SMSDialog;
}

// What the status and signal fields show for one refresh; a pure function of
// the values copied from `sms` so that the rules can be tested without a timer.
struct SmsStatusView
{
    bool stateChanges = false; // false: the status field keeps its text and style
    QString stateText;
    QString stateStyle;
    bool signalChanges = false; // false: the signal field keeps its last text
    QString signalText;
    QString signalStyle;
};
SmsStatusView smsStatusView(bool smsOn, int modemState, int signalQuality);

class SMSDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SMSDialog(QWidget* parent = nullptr);
    ~SMSDialog() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void forTimer();

private:
    std::unique_ptr<Ui::SMSDialog> ui;
    std::unique_ptr<QTimer> timer;
};

#endif // SMSDIALOG_H
