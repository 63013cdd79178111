#ifndef PRINTLAYOUT_H
#define PRINTLAYOUT_H

// How a printed log is laid out on the pages of the printer it goes to.
// A log is one wide table (up to 21 columns) under a heading: its header
// row comes again at the top of every page, the date-times of the first
// column never wrap, and the type is as large as lets every header break
// only between its words and every row stay on one page.

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QTextDocument;

namespace PrintLayout {

// Sets `html` into `document`, laid out page by page for `printer` (its
// paper, orientation, margins and resolution), ready for print(). A
// printer without margins gets the margins a plain print would give.
void layOut(QTextDocument& document, const QString& html, QPagedPaintDevice* printer);

// What a laid-out document shows of the faults a print must not have.
struct Faults
{
    QStringList brokenHeaders; // header texts broken inside a word
    QStringList wrappedDates;  // first-column texts on more than one line
    QList<int> splitRows;      // rows (1 the first below the header) across two pages
    bool headersRepeated = true;
    int pages = 0;
    bool none() const { return brokenHeaders.isEmpty() && wrappedDates.isEmpty() && splitRows.isEmpty(); }
};
Faults faults(const QTextDocument& document);

} // namespace PrintLayout

#endif // PRINTLAYOUT_H
