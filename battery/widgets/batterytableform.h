#ifndef BATTERYTABLEFORM_H
#define BATTERYTABLEFORM_H

// The "Constant Current Discharge Table" dialog: the user's own discharge
// table for a battery the built-in rows do not describe. Row N (15 minutes
// to 20 hours) edits element 12 - N of HighCur and TerminateCur, whose
// index 0 is the 20-hour current. The caller takes the edited record back
// with returnSetInfo() after OK.

#include "core/StructOrClassDefine.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class BatteryTableForm;
}

class BatteryTableForm : public QDialog
{
    Q_OBJECT

public:
    explicit BatteryTableForm(QWidget* parent = nullptr);
    ~BatteryTableForm() override;

    // Takes the caller's whole record and shows its table and end voltages.
    void initSetInfo(_BAT_MANAGE info);
    _BAT_MANAGE returnSetInfo() const;
    // Shows the 24 currents of `info`.
    void DischargeInfoShow(_BAT_MANAGE info);

private slots:
    void on_lineEdit_highvolt_editingFinished();
    void on_lineEdit_teminatevolt_editingFinished();
    void on_lineEdit_cr1_editingFinished();
    void on_lineEdit_cr2_editingFinished();
    void on_lineEdit_cr3_editingFinished();
    void on_lineEdit_cr4_editingFinished();
    void on_lineEdit_cr5_editingFinished();
    void on_lineEdit_cr6_editingFinished();
    void on_lineEdit_cr7_editingFinished();
    void on_lineEdit_cr8_editingFinished();
    void on_lineEdit_cr9_editingFinished();
    void on_lineEdit_cr10_editingFinished();
    void on_lineEdit_cr11_editingFinished();
    void on_lineEdit_cr12_editingFinished();
    void on_lineEdit_lr1_editingFinished();
    void on_lineEdit_lr2_editingFinished();
    void on_lineEdit_lr3_editingFinished();
    void on_lineEdit_lr4_editingFinished();
    void on_lineEdit_lr5_editingFinished();
    void on_lineEdit_lr6_editingFinished();
    void on_lineEdit_lr7_editingFinished();
    void on_lineEdit_lr8_editingFinished();
    void on_lineEdit_lr9_editingFinished();
    void on_lineEdit_lr10_editingFinished();
    void on_lineEdit_lr11_editingFinished();
    void on_lineEdit_lr12_editingFinished();
    void on_bt_ok_clicked();
    void on_bt_cancel_clicked();

private:
    QLineEdit* highCurrentField(int row) const;
    QLineEdit* terminateCurrentField(int row) const;
    void takeCurrent(QLineEdit* field, float& into);
    void takeVoltage(QLineEdit* field, QWidget* hint, float& into);

    std::unique_ptr<Ui::BatteryTableForm> ui;
    _BAT_MANAGE tableInfo;
};

#endif // BATTERYTABLEFORM_H
