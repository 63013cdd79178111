#ifndef BATTERYSETDLG_H
#define BATTERYSETDLG_H

// The "Battery Management" page of the settings dialog: edits batt_tmp, the
// working copy of the battery settings that the settings dialog commits.
// Entering a rated capacity fills the discharge table from the built-in row
// of the nearest battery size; "User-Defined" opens the table dialog for a
// table of the user's own.

#include "core/StructOrClassDefine.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace Ui {
class BatterySetDlg;
}

class BatterySetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit BatterySetDlg(QWidget* parent = nullptr);
    ~BatterySetDlg() override;

private slots:
    void on_checkBox_clicked(bool checked);
    void on_lineEdit_numcell_editingFinished();
    void on_lineEdit_groupcell_editingFinished();
    void on_lineEdit_upspower_editingFinished();
    void on_lineEdit_ratedcapacity_editingFinished();
    void forShowDate(QDate date);
    void on_lineEdit_chargevolt_editingFinished();
    void on_lineEdit_dischargevolt_editingFinished();
    void on_bt_set_clicked();
    void on_comboBox_table_currentIndexChanged(int index);
    void on_lineEdit_ratedcapacity_textChanged(const QString& text);

private:
    void fillFields();
    void takeCapacity(const QString& text);

    std::unique_ptr<Ui::BatterySetDlg> ui;
    // Set while the constructor shows the stored values, so that showing the
    // capacity does not apply its built-in row over the stored table.
    bool fillingFields = false;
    // The capacity text last shown or checked: an editing that ends on it
    // changed nothing and keeps the table (Qt reports editingFinished on
    // Return even in an unchanged field).
    QString capacityTextSeen;
    // The working copy as it was when the capacity entry under way began:
    // what a refused capacity puts back. Empty between entries.
    std::optional<_BAT_MANAGE> beforeCapacityEntry;
};

#endif // BATTERYSETDLG_H
