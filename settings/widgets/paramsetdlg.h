#ifndef PARAMSETDLG_H
#define PARAMSETDLG_H

// The modal Settings dialog. Its five pages edit the working copies of the
// settings records (core/globalvar.h); OK checks the copies and commits the
// pages that were shown into db/ and into the live records.

#include <QDialog>

#include <memory>

namespace Ui {
class ParamSetDlg;
}
class EmailDialog;
class SysSetDialog;
class OFFSetDlg;
class SMSSetDlg;
class BatterySetDlg;
struct SettingsCommitFailure;

// The pages in tab order.
enum SettingsPage
{
    PublicPage,
    ShutdownPage,
    EmailPage,
    SmsPage,
    BatteryPage,
    SettingsPageCount
};

// tabFlags[i]: page i has been the current page in some opening of this
// run. Never cleared, so a page shown once is checked and saved by every
// later OK. GUI thread only.
extern bool tabFlags[SettingsPageCount];
// A restore or import on the public page in this opening: OK then saves
// nothing. Cleared when the dialog is built, unless such an action in an
// earlier opening still waits for the next start.
extern bool input_flag;

// The auto-start hook of the public page's commit: writes or removes the
// desktop's autostart entry for this executable as "Automatically Start"
// and "Automatic Startup, Running in the Tray" say (core/autostart.h).
// False when that failed, with the file and why.
struct _SYSPARAM;
bool Readregedit(const _SYSPARAM& params, QString* file, QString* error);

class ParamSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ParamSetDlg(QWidget* parent = nullptr);
    ~ParamSetDlg() override;

    // Copies every live settings record into its working copy.
    void datainit();
    // Builds the pages and the tabs.
    void viewinit();
    void BatteryTmpRead();

    // Copy a working copy into its live record under the record's write
    // lock. OK runs them only once every file has been written, so that the
    // files and the live records never disagree.
    void ComSetSave();
    // The OK changes the UPS family (the public pages were shown).
    static bool familyChanges(bool publicShown);
    void SysParamSave();
    void SmsSave();
    void EmailSave();
    // Every battery field but the learnt quality and consumed capacity,
    // which only the battery estimator writes: what it learnt while the
    // dialog was open stays.
    void BatterySave();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_SetTab_currentChanged(int index);
    void on_SettingOK_clicked();
    void on_Cancel_clicked();

private:
    // Writes what the shown pages hold into db/param.ini, the recipient
    // lists and the autostart entry, all of them or none.
    bool storeFiles(bool emailShown, bool publicShown, bool smsShown, SettingsCommitFailure* failure) const;

    std::unique_ptr<Ui::ParamSetDlg> ui;
    EmailDialog* emailPage = nullptr;
    SysSetDialog* publicPage = nullptr;
    OFFSetDlg* shutdownPage = nullptr;
    SMSSetDlg* smsPage = nullptr;
    BatterySetDlg* batteryPage = nullptr;
};

#endif // PARAMSETDLG_H
