/*
 * Shows the battery settings held in batt_tmp and writes each accepted entry back there at once,
 * so the page has no apply step of its own. Plain fields are checked when their editing finishes;
 * the rated capacity is checked on every keystroke as well, because it also replaces the discharge
 * table. A refused entry empties its field and turns its hint red, while the stored value stays or
 * is put back. The table dialog works on a copy, and its result is merged only after OK.
 */
#include "battery/widgets/batterysetdlg.h"

#include "battery/batteryinput.h"
#include "battery/dischargetable.h"
#include "battery/widgets/batterytableform.h"
#include "core/clock.h"
#include "core/globalvar.h"
#include "ui_batterysetdlg.h"

#include <algorithm>
#include <iterator>

namespace {

// Serves both the date shown by default and a picked one, since ReplaceBatTime is kept as text. MM
// must stay in capitals: Qt reads mm as minutes.
const QString DateFormat = QStringLiteral("yyyy/MM/dd");

// Six significant digits hide the float's binary remainder, so 13.8f shows as 13.8, and the g
// format drops trailing zeros.
QString shown(float value)
{
    return QString::number(value, 'g', 6);
}

void markAccepted(QLabel* hint)
{
    hint->setStyleSheet(QStringLiteral("color: #666666;"));
}

// clear() makes the field report textChanged with an empty text, which the capacity slot has to
// ignore. The stored setting is not touched here.
void markRejected(QLineEdit* field, QLabel* hint)
{
    field->clear();
    hint->setStyleSheet(QStringLiteral("color: red;"));
}

// The text is converted only after cellCountAccepted() has passed it; otherwise the setting keeps
// its former value behind the emptied field.
void takeCells(QLineEdit* field, QLabel* hint, int& into)
{
    const QString text = field->text();
    if (cellCountAccepted(text)) {
        into = text.toInt();
        markAccepted(hint);
    } else {
        markRejected(field, hint);
    }
}

// Stores the value that roundedInRange() returns, not the typed text, and does not write it back
// into the field.
void takeNumber(QLineEdit* field, QLabel* hint, double low, double high, int decimals, float& into)
{
    const std::optional<double> value = roundedInRange(field->text(), low, high, decimals);
    if (value) {
        into = float(*value);
        markAccepted(hint);
    } else {
        markRejected(field, hint);
    }
}

} // namespace

BatterySetDlg::BatterySetDlg(QWidget* parent) : QDialog(parent), ui(new Ui::BatterySetDlg)
{
    ui->setupUi(this);
    connect(ui->lineEdit_battinstall, &BlobEditer::returnDate, this, &BatterySetDlg::forShowDate);
    // setChecked() does not emit clicked(), so on_checkBox_clicked() does not run here and the tab
    // has to be enabled or disabled separately.
    ui->checkBox->setChecked(batt_tmp.Battflag);
    ui->tab->setEnabled(batt_tmp.Battflag);
    // setupUi() has already connected the slots by their names, so setText() on the capacity field
    // reaches its textChanged slot. The other fields need no guard: setText() does not emit
    // editingFinished.
    fillingFields = true;
    fillFields();
    fillingFields = false;
    // The stored values are accepted ones: their hints are grey from the
    // start, not only after a first entry.
    for (QLabel* hint : {ui->lb_numcell, ui->lb_groupcell, ui->lb_upspower, ui->label_chargevolt,
                         ui->label_dischargevolt, ui->lb_ratedcapacity})
        markAccepted(hint);
    ui->bt_set->setEnabled(false);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
BatterySetDlg::~BatterySetDlg() = default;

void BatterySetDlg::fillFields()
{
    ui->lineEdit_numcell->setText(QString::number(batt_tmp.CellCount));
    ui->lineEdit_groupcell->setText(QString::number(batt_tmp.CellGroup));
    ui->lineEdit_upspower->setText(shown(batt_tmp.UPSPower));
    ui->lineEdit_chargevolt->setText(shown(batt_tmp.FullVoltage));
    ui->lineEdit_dischargevolt->setText(shown(batt_tmp.EodVoltage));
    capacityTextSeen = QString::number(batt_tmp.CellCapacity);
    ui->lineEdit_ratedcapacity->setText(capacityTextSeen);
    // An empty date shows today without storing it: a stored date of today
    // would clear the learnt battery quality.
    ui->lineEdit_battinstall->setText(batt_tmp.ReplaceBatTime.isEmpty() ? AppClock::now().date().toString(DateFormat)
                                                                        : batt_tmp.ReplaceBatTime);
}

// Switching the battery off only disables the tab; the values in batt_tmp stay and can be edited
// again once it is switched on.
void BatterySetDlg::on_checkBox_clicked(bool checked)
{
    batt_tmp.Battflag = checked;
    ui->tab->setEnabled(checked);
}

void BatterySetDlg::on_lineEdit_numcell_editingFinished()
{
    takeCells(ui->lineEdit_numcell, ui->lb_numcell, batt_tmp.CellCount);
}

void BatterySetDlg::on_lineEdit_groupcell_editingFinished()
{
    takeCells(ui->lineEdit_groupcell, ui->lb_groupcell, batt_tmp.CellGroup);
}

void BatterySetDlg::on_lineEdit_upspower_editingFinished()
{
    takeNumber(ui->lineEdit_upspower, ui->lb_upspower, 0.1, 1000, 1, batt_tmp.UPSPower);
}

void BatterySetDlg::on_lineEdit_chargevolt_editingFinished()
{
    takeNumber(ui->lineEdit_chargevolt, ui->label_chargevolt, 0.009, 99.99, 2, batt_tmp.FullVoltage);
}

void BatterySetDlg::on_lineEdit_dischargevolt_editingFinished()
{
    takeNumber(ui->lineEdit_dischargevolt, ui->label_dischargevolt, 0.009, 99.99, 2, batt_tmp.EodVoltage);
}

void BatterySetDlg::on_lineEdit_ratedcapacity_editingFinished()
{
    const QString text = ui->lineEdit_ratedcapacity->text();
    // Normally the textChanged slot has already checked this text. The difference appears when the
    // field was emptied: erasing 100 applies 10 and then 1, the empty text is skipped there, and
    // it is handed over here when the editing ends.
    if (text != capacityTextSeen)
        takeCapacity(text);
    // Ends the entry, so that a later refusal goes back to the state before that later entry, not
    // to this older one.
    beforeCapacityEntry.reset();
}

void BatterySetDlg::on_lineEdit_ratedcapacity_textChanged(const QString& text)
{
    // An empty text is a normal stage of retyping a number, and also what a refusal leaves behind;
    // neither may count as a new entry.
    if (fillingFields || text.isEmpty())
        return;
    takeCapacity(text);
}

// An accepted capacity replaces the discharge table with its built-in row,
// whatever the table choice shows: the row belongs to the capacity. Each
// keystroke is checked, so the rows of "1", "10" and "100" come in turn on
// the way to "1001"; a refused text puts back the capacity and the table
// as they were before the entry began.
void BatterySetDlg::takeCapacity(const QString& text)
{
    // Taken at the first change only. A fresh copy at each keystroke would preserve the row of a
    // half-typed number.
    if (!beforeCapacityEntry)
        beforeCapacityEntry = batt_tmp;
    capacityTextSeen = text;
    const std::optional<double> capacity = roundedInRange(text, 1, 1000, 0);
    if (!capacity) {
        const _BAT_MANAGE& before = *beforeCapacityEntry;
        // Only the members that an accepted capacity overwrites are put back; the rest of batt_tmp
        // keeps its present values.
        batt_tmp.CellCapacity = before.CellCapacity;
        batt_tmp.HighVoltage = before.HighVoltage;
        batt_tmp.TerminateVoltage = before.TerminateVoltage;
        std::copy(std::begin(before.HighCur), std::end(before.HighCur), std::begin(batt_tmp.HighCur));
        std::copy(std::begin(before.TerminateCur), std::end(before.TerminateCur), std::begin(batt_tmp.TerminateCur));
        // `before` refers into this optional, so the reset must come after the last copy.
        beforeCapacityEntry.reset();
        // The emptied field reports a change of its own, which is ignored.
        capacityTextSeen.clear();
        markRejected(ui->lineEdit_ratedcapacity, ui->lb_ratedcapacity);
        return;
    }
    batt_tmp.CellCapacity = int(*capacity);
    // The capacity has to be stored first, as the row is looked up from the new value.
    applyDischargeRow(dischargeRowFor(batt_tmp.CellCapacity), batt_tmp);
    markAccepted(ui->lb_ratedcapacity);
}

void BatterySetDlg::forShowDate(QDate date)
{
    ui->lineEdit_battinstall->setText(date.toString(DateFormat));
    // A picked date is stored even if it is today, unlike the default that fillFields() merely
    // shows.
    batt_tmp.ReplaceBatTime = ui->lineEdit_battinstall->text();
}

void BatterySetDlg::on_bt_set_clicked()
{
    BatteryTableForm form(this);
    form.initSetInfo(batt_tmp);
    if (form.exec() != QDialog::Accepted)
        return;
    // The form was given the whole record, but only the end voltages and currents are taken back,
    // as these are what it edits.
    const _BAT_MANAGE edited = form.returnSetInfo();
    batt_tmp.HighVoltage = edited.HighVoltage;
    batt_tmp.TerminateVoltage = edited.TerminateVoltage;
    for (int k = 0; k < _BAT_MANAGE::TableSize; ++k) {
        batt_tmp.HighCur[k] = edited.HighCur[k];
        batt_tmp.TerminateCur[k] = edited.TerminateCur[k];
    }
}

void BatterySetDlg::on_comboBox_table_currentIndexChanged(int index)
{
    // Returning to entry 0 only disables the button: a table of the user's own stays in batt_tmp
    // until a capacity is entered. Other indexes, such as -1 for no selection, change nothing.
    if (index == 0)
        ui->bt_set->setEnabled(false);
    else if (index == 1)
        ui->bt_set->setEnabled(true);
}
