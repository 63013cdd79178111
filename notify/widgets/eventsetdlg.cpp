/*
 * Turns an event mask into a column of check boxes and back. The EventMask functions do the bit
 * arithmetic, while the dialog finds the mask through ParamTab and the row count through
 * Comset_tmp.DeviceComMode each time it draws or stores. The two bulk buttons change the mask at
 * once and redraw; single ticks reach it only on OK.
 */
#include "notify/widgets/eventsetdlg.h"

#include "core/globalvar.h"
#include "ui_eventsetdlg.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace EventMask {

int rowCount(int mode)
{
    if (isSinglePhaseMode(mode))
        return 8;
    if (isThreePhaseMode(mode))
        return 22; // the three-phase family's last row is not offered
    return 0;
}

int selectAll(int mask, int mode)
{
    const int rows = rowCount(mode);
    // With 8 rows, (1 << 8) - 1 is 255, so a mask of 256 becomes 511.
    return rows == 0 ? mask : mask | ((1 << rows) - 1);
}

// Clears the bits above the mode's rows too, which applyRows would keep.
int cancelAll(int mask, int mode)
{
    return isKnownMode(mode) ? 0 : mask;
}

// With 8 entries of which only entry 1 is true, 0x105 becomes 0x102: bits 0 and 2 go, bit 8 stays.
int applyRows(int mask, const QList<bool>& checked)
{
    for (int k = 0; k < checked.size(); ++k) {
        if (checked.at(k))
            mask |= 1 << k;
        else
            mask &= ~(1 << k);
    }
    return mask;
}

bool choosesNoRow(int mask, int mode)
{
    const int rows = rowCount(mode);
    // Only offered rows count: in a three-phase mode a mask with just bit 22 set still chooses
    // none.
    return rows == 0 || (static_cast<unsigned>(mask) & ((1u << rows) - 1u)) == 0;
}

int* target(int tab)
{
    if (tab == 2)
        return &email_tmp.EventFlag;
    if (tab == 3)
        return &Sms_tmp.SMSlog_choose;
    return nullptr;
}

} // namespace EventMask

EventSetDlg::EventSetDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EventSetDlg>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Event Setting"));
    EventOptionShow();
}

EventSetDlg::~EventSetDlg() = default;

void EventSetDlg::EventOptionShow()
{
    // Without a target page the rows are still listed, all unticked.
    const int* mask = EventMask::target(ParamTab);
    const int bits = mask ? *mask : 0;
    QTableWidget* table = ui->EventTable;
    table->setColumnCount(1);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();

    const int mode = Comset_tmp.DeviceComMode;
    const int rows = EventMask::rowCount(mode);
    if (rows == 0)
        return;
    const DisplayItemInfo* names = isSinglePhaseMode(mode) ? SStateArray : TStateArray;
    table->setRowCount(rows);
    for (int k = 0; k < rows; ++k) {
        auto* item = new QTableWidgetItem(names[k].stateName);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setCheckState(bits & (1 << k) ? Qt::Checked : Qt::Unchecked);
        // The table owns the item and deletes the one it replaces, so redrawing is fine.
        table->setItem(k, 0, item);
    }
}

void EventSetDlg::on_slectAllBtn_clicked()
{
    if (int* mask = EventMask::target(ParamTab))
        *mask = EventMask::selectAll(*mask, Comset_tmp.DeviceComMode);
    EventOptionShow();
}

void EventSetDlg::on_cancelAllBtn_clicked()
{
    if (int* mask = EventMask::target(ParamTab))
        *mask = EventMask::cancelAll(*mask, Comset_tmp.DeviceComMode);
    EventOptionShow();
}

void EventSetDlg::on_EventOk_clicked()
{
    const int rows = EventMask::rowCount(Comset_tmp.DeviceComMode);
    int* mask = EventMask::target(ParamTab);
    if (mask && rows > 0) {
        QList<bool> checked;
        for (int k = 0; k < rows; ++k) {
            const QTableWidgetItem* item = ui->EventTable->item(k, 0);
            // A cell without an item counts as unticked, which clears its bit.
            checked.append(item && item->checkState() != Qt::Unchecked);
        }
        *mask = EventMask::applyRows(*mask, checked);
    }
    accept();
}
