/*
 * Edits the weekly and dated shutdown schedule in the shared working copy Sched_tmp. The
 * constructor copies Sched into it and draws both lists; each confirmed edit changes the copy,
 * passes it to ScanLink and then refreshes the three next-time fields. OK hands the copy to
 * commitEditedSchedule and closes only on success. The weekly table is part of the state, because
 * its cell texts are read back to rebuild or index weeklySchedules, so cells and entries must stay
 * in step. Dated entries are found through the index stored in their list line.
 */
#include "power/widgets/nextsheduledialog.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "core/settingsfiles.h"
#include "power/scheduleedit.h"
#include "power/schedulemodel.h"
#include "power/widgets/tastscheldialog.h"
#include "power/widgets/timedialog.h"
#include "ui/base/messagebox.h"
#include "ui_nextsheduledialog.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QReadLocker>

namespace {

// Which dated entry a line of the list was drawn from.
constexpr int EntryRole = Qt::UserRole;

} // namespace

NextSheduleDialog::NextSheduleDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::NextSheduleDialog>())
{
    ui->setupUi(this);
    QTableWidget* table = ui->timeShedTableWidget;
    table->setRowCount(WeeklyRows);
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("Time of shutdown"), tr("Time of startup")});
    table->setVerticalHeaderLabels(
        {tr("Sun."), tr("Mon."), tr("Tues."), tr("Wed."), tr("Thur."), tr("Fri."), tr("Sat.")});
    const QString headerStyle = QStringLiteral(
        "QHeaderView::section {background-color:rgb(70,163,255);color:rgb(255,255,255);padding-left: 1px;"
        "border: 1px solid #6c6c6c;font: 10pt;};");
    table->horizontalHeader()->setStyleSheet(headerStyle);
    table->verticalHeader()->setStyleSheet(headerStyle);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setFixedWidth(60);
    table->horizontalHeader()->setFixedHeight(20);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Blank cells need an item too: QTableWidget emits itemClicked only where one exists, so an
    // empty cell could not be given a time.
    for (int r = 0; r < WeeklyRows; ++r)
        for (int c = 0; c < 2; ++c)
            table->setItem(r, c, new QTableWidgetItem(tr("")));

    ui->nShutdownEdit->setEnabled(false);
    ui->nStartupEdit->setEnabled(false);
    ui->nSelftestEdit->setEnabled(false);
    ui->SpecialShedDelete->setEnabled(false);
    ui->tabWidget->setCurrentIndex(0);
    SchedRead();
    Show();
}

NextSheduleDialog::~NextSheduleDialog() = default;

// Discards edits left in Sched_tmp by a dialog closed without OK. The lock covers just the copy,
// so it is not held while the user edits.
void NextSheduleDialog::SchedRead()
{
    QReadLocker locker(&ScheduleLock);
    Sched_tmp = Sched;
}

bool NextSheduleDialog::SchedSave()
{
    QString error;
    if (commitEditedSchedule(Sched_tmp, AppClock::now(), &error))
        return true;
    // A folder without locks is told as every writer of the settings tells it.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vantrel-II"),
                    SettingsFiles::isLockRefusal(error)
                        ? error
                        : tr("The schedule could not be stored, so nothing of it was changed: %1").arg(error),
                    QMessageBox::Ok, this);
    // The error text is inserted as received; plain text keeps Qt from taking it for markup.
    box.setTextFormat(Qt::PlainText);
    MessageBox::exec(box);
    return false;
}

void NextSheduleDialog::Show()
{
    Show_S();
    Show_T();
    showNextTimes();
}

// Adds lines without clearing the list, so a second call needs the clear() that redrawSpecialList
// does first.
void NextSheduleDialog::Show_S()
{
    ui->SpecialShedDelete->setEnabled(!Sched_tmp.specialSchedules.isEmpty());
    QListWidget* list = ui->SpecialShedlistWidget;
    for (const SpecialLine& line : specialLines(Sched_tmp.specialSchedules)) {
        auto* item = new QListWidgetItem(scheduleTimeShown(line.text));
        item->setData(EntryRole, line.entry);
        // An entry without a line leaves a gap in the indexes: with lines for entries 0 and 2, the
        // second goes to min(2, 1) = 1.
        list->insertItem(qMin(line.entry, list->count()), item);
    }
}

// Writes filled cells only; a cell whose entry is gone has to be blanked by whoever removes the
// entry.
void NextSheduleDialog::Show_T()
{
    const WeeklyCells cells = weeklyCells(Sched_tmp.weeklySchedules);
    for (int r = 0; r < WeeklyRows; ++r)
        for (int c = 0; c < 2; ++c)
            if (!cells[r][c].isEmpty())
                ui->timeShedTableWidget->setItem(r, c, new QTableWidgetItem(cells[r][c]));
}

void NextSheduleDialog::showNextTimes()
{
    ui->nShutdownEdit->setText(scheduleTimeShown(Sched_tmp.NextSD_Time));
    ui->nStartupEdit->setText(scheduleTimeShown(Sched_tmp.NextSU_Time));
    ui->nSelftestEdit->setText(scheduleTimeShown(Sched_tmp.NextST_Time));
}

void NextSheduleDialog::redrawSpecialList()
{
    ui->SpecialShedlistWidget->clear();
    Show_S();
    ScanLink(true, Sched_tmp);
    showNextTimes();
}

// Rebuilds all weekly entries from the table, so the new time must already stand in its cell.
void NextSheduleDialog::handleitemClicked()
{
    WeeklyCells cells;
    for (int r = 0; r < WeeklyRows; ++r)
        for (int c = 0; c < 2; ++c)
            if (const QTableWidgetItem* item = ui->timeShedTableWidget->item(r, c))
                cells[r][c] = item->text();
    Sched_tmp.weeklySchedules = weeklyEntries(cells, AppClock::now());
    ScanLink(true, Sched_tmp);
    showNextTimes();
}

void NextSheduleDialog::on_TimeSheduleDel()
{
    WeeklyCells cells;
    for (int r = 0; r < WeeklyRows; ++r)
        for (int c = 0; c < 2; ++c)
            if (const QTableWidgetItem* item = ui->timeShedTableWidget->item(r, c))
                cells[r][c] = item->text();
    // The texts were gathered before the cell is blanked, so the lookup still sees the time being
    // deleted.
    const int index = weeklyEntryIndex(cells, row, column);
    if (index >= 0 && index < Sched_tmp.weeklySchedules.size())
        Sched_tmp.weeklySchedules.removeAt(index);
    // setItem deletes the item it replaces, so pointers to the clicked item are dangling
    // afterwards.
    if (row >= 0 && column >= 0)
        ui->timeShedTableWidget->setItem(row, column, new QTableWidgetItem(tr("")));
    ScanLink(true, Sched_tmp);
    showNextTimes();
}

void NextSheduleDialog::clearTime()
{
    on_TimeSheduleDel();
}

void NextSheduleDialog::on_timeShedTableWidget_itemClicked(QTableWidgetItem* item)
{
    TimeDialog picker(this);
    // Stored before exec() because clearTime runs while the picker is still open and reads them;
    // -1 marks an item outside a table.
    row = item->tableWidget() ? item->row() : -1;
    column = item->tableWidget() ? item->column() : -1;
    clickedText = item->text();
    // Clear on a blank cell just closes the picker, as there is no entry to remove.
    if (!clickedText.isEmpty())
        connect(&picker, &TimeDialog::clearItem, this, &NextSheduleDialog::clearTime);
    // Clear also ends here as a rejection, and by then the item has been deleted, so it must not
    // be used on this path.
    if (picker.exec() != QDialog::Accepted)
        return;
    pickedTime = picker.pickedTime();
    item->setText(pickedTime.toString(QStringLiteral("hh:mm")));
    handleitemClicked();
}

void NextSheduleDialog::on_SpecialShedAdd_clicked()
{
    TastSchelDialog entry(this);
    if (entry.exec() != QDialog::Accepted)
        return;
    // The entry dialog has already appended to Sched_tmp, which leaves only the redraw.
    redrawSpecialList();
}

void NextSheduleDialog::on_SpecialShedDelete_clicked()
{
    // The entry the selected line was drawn from: entries of no line or of
    // several lines make the row number no index into the list.
    const QListWidgetItem* current = ui->SpecialShedlistWidget->currentItem();
    const int index = current ? current->data(EntryRole).toInt() : -1;
    if (index >= 0 && index < Sched_tmp.specialSchedules.size())
        Sched_tmp.specialSchedules.removeAt(index);
    // Removing an entry shifts the later ones, so the stored indexes must be renewed: after entry
    // 1 goes, the former 2 is 1.
    redrawSpecialList();
}

void NextSheduleDialog::on_OKButton_clicked()
{
    // A schedule that could not be stored stays open, so the user's edits
    // are not lost.
    if (SchedSave())
        close();
}
