#ifndef EVENTSETDLG_H
#define EVENTSETDLG_H

// The event selection dialog of the e-mail and SMS pages: one check box per
// status row of the UPS family being edited (Comset_tmp.DeviceComMode). It
// edits the mask of the settings page that is current (ParamTab): 2 the
// e-mail mask email_tmp.EventFlag, 3 the SMS mask Sms_tmp.SMSlog_choose.

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class EventSetDlg;
}

// Bit k of a mask selects status row k of the monitor mode's UPS family.
namespace EventMask {
// 8 rows in the single-phase modes, 22 in the three-phase ones, 0 otherwise.
int rowCount(int mode);
// Every row of the mode set; bits above the mode's rows keep their values.
int selectAll(int mask, int mode);
// 0 in modes 1 to 5; any other mode leaves the mask as it is.
int cancelAll(int mask, int mode);
// Bit k follows checked[k]; bits past the list keep their values.
int applyRows(int mask, const QList<bool>& checked);
// No status row of the mode is chosen (none at all in a mode of no UPS
// family): the mask then lets only the notices through, which every mask
// selects (the link, the UPS commands, the schedules), never a mains
// failure or a low battery.
bool choosesNoRow(int mask, int mode);
// The mask the dialog edits for the page `tab`, or null with no target.
int* target(int tab);
} // namespace EventMask

class EventSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit EventSetDlg(QWidget* parent = nullptr);
    ~EventSetDlg() override;

    void EventOptionShow();

private slots:
    void on_EventOk_clicked();
    void on_slectAllBtn_clicked();
    void on_cancelAllBtn_clicked();

private:
    std::unique_ptr<Ui::EventSetDlg> ui;
};

#endif // EVENTSETDLG_H
