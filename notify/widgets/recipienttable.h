#ifndef RECIPIENTTABLE_H
#define RECIPIENTTABLE_H

// The recipient table of the e-mail and SMS pages: the list being edited in
// a one-column table without headers or editing, and the Modify and Delete
// buttons, which act on the
// row chosen (clicked, or highlighted with the arrow keys). The row chosen
// and whether the entry dialog replaces it (true) or adds an entry (false)
// are the page's own globals, which its entry dialog reads too.

#include <QStringList>

class QTableWidget;
class QWidget;

class RecipientTable
{
public:
    RecipientTable(QTableWidget* table, QWidget* modify, QWidget* remove, QStringList& entries, int& chosen,
                   bool& replacing);

    // The table anew from the list. Rows that go take the highlight
    // elsewhere; the row chosen stays where it was, highlighted while an
    // entry is to be replaced.
    void show();
    // A click on `row`.
    void choose(int row);
    // The current row moved to `row` (the arrow keys), as a click does.
    void currentRowChanged(int row);
    // Delete: the chosen entry out of the list, when there is one.
    void removeChosen();

private:
    QTableWidget* table;
    QWidget* modify;
    QWidget* remove;
    QStringList& entries;
    int& chosen;
    bool& replacing;
    bool refilling = false; // show() is rebuilding the table
};

#endif // RECIPIENTTABLE_H
