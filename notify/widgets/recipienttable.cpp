#include "notify/widgets/recipienttable.h"

#include <QHeaderView>
#include <QTableWidget>

RecipientTable::RecipientTable(QTableWidget* table, QWidget* modify, QWidget* remove, QStringList& entries, int& chosen,
                               bool& replacing)
    : table(table), modify(modify), remove(remove), entries(entries), chosen(chosen), replacing(replacing)
{
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One highlighted row, the one Modify and Delete act on.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
}

void RecipientTable::show()
{
    refilling = true;
    table->setRowCount(int(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        table->setItem(i, 0, new QTableWidgetItem(entries.at(i)));
    const bool rowChosen = replacing && !entries.isEmpty();
    // The highlight shows the row Modify and Delete act on, if any.
    if (rowChosen && chosen >= 0 && chosen < entries.size()) {
        table->setCurrentCell(chosen, 0);
    } else {
        table->clearSelection();
        table->setCurrentCell(-1, -1);
    }
    refilling = false;
    modify->setEnabled(rowChosen);
    remove->setEnabled(rowChosen);
}

void RecipientTable::choose(int row)
{
    chosen = row;
    // The focus entering the table makes a row current without highlighting
    // it; what Modify and Delete act on is always highlighted.
    if (row >= 0)
        table->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect);
    if (!entries.isEmpty()) {
        modify->setEnabled(true);
        remove->setEnabled(true);
    }
}

void RecipientTable::currentRowChanged(int row)
{
    if (!refilling && row >= 0)
        choose(row);
}

void RecipientTable::removeChosen()
{
    if (chosen < 0 || chosen >= entries.size())
        return;
    replacing = true;
    entries.removeAt(chosen);
    show();
}
