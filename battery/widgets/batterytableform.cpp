/*
 * Edits a discharge table in tableInfo, the form's private copy of the caller's record. The caller
 * fills it with initSetInfo(), runs the dialog and fetches the copy with returnSetInfo() if it was
 * accepted. Each field writes its own element as soon as its editing finishes, so OK and Cancel
 * differ only in the result they report. The rows on screen run opposite to the arrays, and the
 * display loop and the slots must agree on that reversal.
 */
#include "battery/widgets/batterytableform.h"

#include "battery/batteryinput.h"
#include "ui_batterytableform.h"

#include <QPalette>
#include <QPixmap>

namespace {

// The field arrays below list twelve widgets each. With a larger TableSize their remaining
// elements would be null pointers, which DischargeInfoShow() would then use.
constexpr int Rows = _BAT_MANAGE::TableSize;

// Keeps the display short: 0.7f appears as 0.7 and 12.0f as 12, without the float's further
// digits.
QString shown(float value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

BatteryTableForm::BatteryTableForm(QWidget* parent) : QDialog(parent), ui(new Ui::BatteryTableForm)
{
    ui->setupUi(this);
    // Works on a copy of the palette, because palette() gives read-only access; the picture takes
    // effect with setPalette().
    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
    setPalette(pal);
    // Clears just the help button's bit and keeps the other flags. setWindowFlags() hides a window
    // that is already on screen, so it belongs here, before the dialog is shown.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Constant Current Discharge Table"));
    tableInfo.ReplaceBatTime.clear();
}

// The Ui class is complete only in this source file, and the unique_ptr needs that to delete it.
BatteryTableForm::~BatteryTableForm() = default;

// Rows count from 1 for the 15-minute line to 12 for the 20-hour line, hence the row - 1. There is
// no range check, so the caller must stay within 1 to Rows.
QLineEdit* BatteryTableForm::highCurrentField(int row) const
{
    QLineEdit* const fields[Rows] = {ui->lineEdit_cr1, ui->lineEdit_cr2,  ui->lineEdit_cr3,  ui->lineEdit_cr4,
                                     ui->lineEdit_cr5, ui->lineEdit_cr6,  ui->lineEdit_cr7,  ui->lineEdit_cr8,
                                     ui->lineEdit_cr9, ui->lineEdit_cr10, ui->lineEdit_cr11, ui->lineEdit_cr12};
    return fields[row - 1];
}

// Follows the same row numbering as highCurrentField(), so one row number addresses both currents
// of a discharge time.
QLineEdit* BatteryTableForm::terminateCurrentField(int row) const
{
    QLineEdit* const fields[Rows] = {ui->lineEdit_lr1, ui->lineEdit_lr2,  ui->lineEdit_lr3,  ui->lineEdit_lr4,
                                     ui->lineEdit_lr5, ui->lineEdit_lr6,  ui->lineEdit_lr7,  ui->lineEdit_lr8,
                                     ui->lineEdit_lr9, ui->lineEdit_lr10, ui->lineEdit_lr11, ui->lineEdit_lr12};
    return fields[row - 1];
}

// Filling the fields does not change tableInfo: setText() emits no editingFinished, so a value the
// user leaves alone keeps its full precision even though it is shown with six digits.
void BatteryTableForm::initSetInfo(_BAT_MANAGE info)
{
    tableInfo = info;
    DischargeInfoShow(tableInfo);
    ui->lineEdit_highvolt->setText(shown(tableInfo.HighVoltage));
    ui->lineEdit_teminatevolt->setText(shown(tableInfo.TerminateVoltage));
}

// The copy already contains the finished edits before OK is pressed, so the caller has to look at
// the result of exec() before using it.
_BAT_MANAGE BatteryTableForm::returnSetInfo() const
{
    return tableInfo;
}

void BatteryTableForm::DischargeInfoShow(_BAT_MANAGE info)
{
    for (int row = 1; row <= Rows; ++row) {
        highCurrentField(row)->setText(shown(info.HighCur[Rows - row]));
        terminateCurrentField(row)->setText(shown(info.TerminateCur[Rows - row]));
    }
}

// Has no refusal path, unlike takeVoltage(): whatever tableCurrentFromText() returns is stored,
// and neither the field nor a hint changes.
void BatteryTableForm::takeCurrent(QLineEdit* field, float& into)
{
    into = tableCurrentFromText(field->text());
}

// A refused voltage empties the field but leaves the previous value in tableInfo, and that value
// goes back to the caller on OK. The next accepted entry turns the hint grey again.
void BatteryTableForm::takeVoltage(QLineEdit* field, QWidget* hint, float& into)
{
    const std::optional<double> volts = roundedInRange(field->text(), 0.009, 99.99, 2);
    if (volts) {
        into = float(*volts);
        hint->setStyleSheet(QStringLiteral("color: #666666;"));
    } else {
        field->clear();
        hint->setStyleSheet(QStringLiteral("color: red;"));
    }
}

void BatteryTableForm::on_lineEdit_highvolt_editingFinished()
{
    takeVoltage(ui->lineEdit_highvolt, ui->lb_highvolt, tableInfo.HighVoltage);
}

void BatteryTableForm::on_lineEdit_teminatevolt_editingFinished()
{
    takeVoltage(ui->lineEdit_teminatevolt, ui->label_teminatevolt, tableInfo.TerminateVoltage);
}

// In this group and the one for TerminateCur, the number in the slot's name and the index add up
// to 12, matching DischargeInfoShow(). If one pair were changed alone, a line would show one
// current and edit another.
void BatteryTableForm::on_lineEdit_cr1_editingFinished()
{
    takeCurrent(ui->lineEdit_cr1, tableInfo.HighCur[11]);
}

void BatteryTableForm::on_lineEdit_cr2_editingFinished()
{
    takeCurrent(ui->lineEdit_cr2, tableInfo.HighCur[10]);
}

void BatteryTableForm::on_lineEdit_cr3_editingFinished()
{
    takeCurrent(ui->lineEdit_cr3, tableInfo.HighCur[9]);
}

void BatteryTableForm::on_lineEdit_cr4_editingFinished()
{
    takeCurrent(ui->lineEdit_cr4, tableInfo.HighCur[8]);
}

void BatteryTableForm::on_lineEdit_cr5_editingFinished()
{
    takeCurrent(ui->lineEdit_cr5, tableInfo.HighCur[7]);
}

void BatteryTableForm::on_lineEdit_cr6_editingFinished()
{
    takeCurrent(ui->lineEdit_cr6, tableInfo.HighCur[6]);
}

void BatteryTableForm::on_lineEdit_cr7_editingFinished()
{
    takeCurrent(ui->lineEdit_cr7, tableInfo.HighCur[5]);
}

void BatteryTableForm::on_lineEdit_cr8_editingFinished()
{
    takeCurrent(ui->lineEdit_cr8, tableInfo.HighCur[4]);
}

void BatteryTableForm::on_lineEdit_cr9_editingFinished()
{
    takeCurrent(ui->lineEdit_cr9, tableInfo.HighCur[3]);
}

void BatteryTableForm::on_lineEdit_cr10_editingFinished()
{
    takeCurrent(ui->lineEdit_cr10, tableInfo.HighCur[2]);
}

void BatteryTableForm::on_lineEdit_cr11_editingFinished()
{
    takeCurrent(ui->lineEdit_cr11, tableInfo.HighCur[1]);
}

void BatteryTableForm::on_lineEdit_cr12_editingFinished()
{
    takeCurrent(ui->lineEdit_cr12, tableInfo.HighCur[0]);
}

// These fields pair with the cr fields of the same number: lr1 and cr1 both edit index 11, the
// 15-minute currents at the two end voltages.
void BatteryTableForm::on_lineEdit_lr1_editingFinished()
{
    takeCurrent(ui->lineEdit_lr1, tableInfo.TerminateCur[11]);
}

void BatteryTableForm::on_lineEdit_lr2_editingFinished()
{
    takeCurrent(ui->lineEdit_lr2, tableInfo.TerminateCur[10]);
}

void BatteryTableForm::on_lineEdit_lr3_editingFinished()
{
    takeCurrent(ui->lineEdit_lr3, tableInfo.TerminateCur[9]);
}

void BatteryTableForm::on_lineEdit_lr4_editingFinished()
{
    takeCurrent(ui->lineEdit_lr4, tableInfo.TerminateCur[8]);
}

void BatteryTableForm::on_lineEdit_lr5_editingFinished()
{
    takeCurrent(ui->lineEdit_lr5, tableInfo.TerminateCur[7]);
}

void BatteryTableForm::on_lineEdit_lr6_editingFinished()
{
    takeCurrent(ui->lineEdit_lr6, tableInfo.TerminateCur[6]);
}

void BatteryTableForm::on_lineEdit_lr7_editingFinished()
{
    takeCurrent(ui->lineEdit_lr7, tableInfo.TerminateCur[5]);
}

void BatteryTableForm::on_lineEdit_lr8_editingFinished()
{
    takeCurrent(ui->lineEdit_lr8, tableInfo.TerminateCur[4]);
}

void BatteryTableForm::on_lineEdit_lr9_editingFinished()
{
    takeCurrent(ui->lineEdit_lr9, tableInfo.TerminateCur[3]);
}

void BatteryTableForm::on_lineEdit_lr10_editingFinished()
{
    takeCurrent(ui->lineEdit_lr10, tableInfo.TerminateCur[2]);
}

void BatteryTableForm::on_lineEdit_lr11_editingFinished()
{
    takeCurrent(ui->lineEdit_lr11, tableInfo.TerminateCur[1]);
}

void BatteryTableForm::on_lineEdit_lr12_editingFinished()
{
    takeCurrent(ui->lineEdit_lr12, tableInfo.TerminateCur[0]);
}

// Gathers nothing from the fields, since their slots have already stored the finished entries; it
// only makes exec() return Accepted.
void BatteryTableForm::on_bt_ok_clicked()
{
    accept();
}

// Closing a visible QDialog rejects it, so exec() does not return Accepted and the caller leaves
// its own record unchanged.
void BatteryTableForm::on_bt_cancel_clicked()
{
    close();
}
