#include "ui/base/printlayout.h"

#include "ui/base/wordbreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>

namespace PrintLayout {

namespace {

const QChar ZeroWidthSpace(0x200B);

// The table of the rows as the HTML gives it: the last one, below the
// heading.
QTextTable* logTable(const QTextDocument& document)
{
    QTextTable* found = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            found = table;
    return found;
}

// The tables of the rows once laid out: the one of the HTML, and the parts
// of it that begin a page, each with the header row.
QList<QTextTable*> logTables(const QTextDocument& document)
{
    QList<QTextTable*> found;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            if (table->format().headerRowCount() == 1)
                found.append(table);
    if (found.isEmpty())
        if (QTextTable* table = logTable(document))
            found.append(table);
    return found;
}

// The words of a header written together ("BatRemainingtime",
// "InputVoltR"): a break may come before a capital that starts a word of
// small letters, and after a "/" ("Date/Time"). A Chinese or Japanese word
// is held together, so that its column is as wide as the word; a word wider
// than its room then breaks anyway, and the type is made smaller.
QString withWordBreaks(const QString& text)
{
    const QString held = WordBreaks::held(text);
    QString out;
    out.reserve(held.size() + 4);
    for (qsizetype i = 0; i < held.size(); ++i) {
        const QChar c = held.at(i);
        if (i > 0 && c.isUpper() && held.at(i - 1).isLower() && i + 1 < held.size() && held.at(i + 1).isLower())
            out += ZeroWidthSpace;
        out += c;
        if (c == QLatin1Char('/') && i + 1 < held.size())
            out += ZeroWidthSpace;
    }
    return out;
}

QString cellText(const QTextTableCell& cell)
{
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

void prepareTable(QTextDocument& document, QTextTable* table)
{
    // One edit: each edit of its own would lay the whole document out again.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(1);
    table->setFormat(format);
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(0, column);
        const QString text = cellText(cell);
        const QString broken = withWordBreaks(text);
        if (broken != text) {
            edit.setPosition(cell.firstCursorPosition().position());
            edit.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            edit.insertText(broken);
        }
    }
    // A date and its time on one line.
    for (int row = 1; row < table->rows(); ++row) {
        edit.setPosition(table->cellAt(row, 0).firstCursorPosition().position());
        QTextBlockFormat block = edit.blockFormat();
        block.setNonBreakableLines(true);
        edit.setBlockFormat(block);
    }
    edit.endEditBlock();
}

// The pages a cell's lines are on, in the document's page height.
void cellPages(const QTextDocument& document, const QTextTableCell& cell, int* first, int* last)
{
    const qreal pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !block.layout())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int top = int(std::floor((box.top() + line.y()) / pageHeight));
            const int bottom = int(std::floor((box.top() + line.y() + line.height() - 0.5) / pageHeight));
            *first = *first < 0 ? top : qMin(*first, top);
            *last = qMax(*last, bottom);
        }
    }
}

int firstPage(const QTextDocument& document, QTextTable* table, int row)
{
    int first = -1;
    int last = -1;
    for (int column = 0; column < table->columns(); ++column)
        cellPages(document, table->cellAt(row, column), &first, &last);
    return first;
}

int lastPage(const QTextDocument& document, QTextTable* table, int row)
{
    int first = -1;
    int last = -1;
    for (int column = 0; column < table->columns(); ++column)
        cellPages(document, table->cellAt(row, column), &first, &last);
    return last;
}

// The columns at the widths they have now, as shares of the table, so that
// every part of a table cut at a page end has them.
void keepColumnWidths(QTextDocument& document, QTextTable* table)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QList<qreal> left;
    for (int column = 0; column < table->columns(); ++column)
        left.append(layout->blockBoundingRect(table->cellAt(0, column).firstCursorPosition().block()).left());
    const QRectF box = layout->frameBoundingRect(table);
    left.append(box.right());
    const qreal whole = box.right() - left.first();
    if (whole <= 0)
        return;
    QList<QTextLength> widths;
    for (int column = 0; column < table->columns(); ++column)
        widths.append(
            QTextLength(QTextLength::PercentageLength, 100.0 * (left.at(column + 1) - left.at(column)) / whole));
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

// Moves the rows from `row` on into a table of their own that begins a new
// page under a copy of the header row.
void breakBefore(QTextDocument& document, QTextTable* table, int row)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    const int moved = table->rows() - row;
    const int columns = table->columns();
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    edit.setPosition(table->lastPosition() + 1);
    QTextTable* part = edit.insertTable(1 + moved, columns, format);
    auto copy = [&](int fromRow, int toRow) {
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell from = table->cellAt(fromRow, column);
            QTextCursor take(&document);
            take.setPosition(from.firstPosition());
            take.setPosition(from.lastPosition(), QTextCursor::KeepAnchor);
            const QTextTableCell to = part->cellAt(toRow, column);
            to.firstCursorPosition().insertFragment(take.selection());
            QTextTableCell target = part->cellAt(toRow, column);
            target.setFormat(from.format());
        }
    };
    copy(0, 0);
    for (int i = 0; i < moved; ++i)
        copy(row + i, 1 + i);
    table->removeRows(row, moved);
    edit.endEditBlock();
    prepareTable(document, part);
}

int lineCount(const QTextTableCell& cell, QStringList* breaks)
{
    int count = 0;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !block.layout())
            continue;
        const QString text = block.text();
        const QTextLayout* lines = block.layout();
        count += lines->lineCount();
        for (int i = 1; breaks && i < lines->lineCount(); ++i)
            if (!WordBreaks::betweenWords(text, lines->lineAt(i).textStart()))
                breaks->append(text);
    }
    return count;
}

} // namespace

Faults faults(const QTextDocument& document)
{
    Faults f;
    f.pages = document.pageCount();
    const QList<QTextTable*> tables = logTables(document);
    int counted = 0;
    for (QTextTable* table : tables) {
        f.headersRepeated = f.headersRepeated && table->format().headerRowCount() == 1;
        for (int column = 0; column < table->columns(); ++column) {
            QStringList broken;
            lineCount(table->cellAt(0, column), &broken);
            if (!broken.isEmpty())
                f.brokenHeaders.append(
                    WordBreaks::withoutJoiners(cellText(table->cellAt(0, column)).remove(ZeroWidthSpace)));
        }
        for (int row = 1; row < table->rows(); ++row) {
            if (lineCount(table->cellAt(row, 0), nullptr) > 1)
                f.wrappedDates.append(cellText(table->cellAt(row, 0)));
            if (firstPage(document, table, row) != lastPage(document, table, row))
                f.splitRows.append(counted + row);
        }
        counted += table->rows() - 1;
    }
    if (tables.size() == 1 && f.headersRepeated)
        f.headersRepeated = tables.first()->format().headerRowCount() == 1;
    return f;
}

namespace {

// The rows the type is chosen on.
const int SampleRows = 40;

// Whether, in `points` and the columns' shares the HTML gives (or their
// own widths), every header breaks between words and every date is whole.
bool fitsAt(QTextDocument& document, QTextTable* table, qreal points, bool ownWidths, const QList<QTextLength>& given)
{
    QFont type = document.defaultFont();
    type.setPointSizeF(points);
    document.setDefaultFont(type);
    QTextTableFormat format = table->format();
    if (ownWidths)
        format.clearColumnWidthConstraints();
    else
        format.setColumnWidthConstraints(given);
    table->setFormat(format);
    const Faults f = faults(document);
    return f.brokenHeaders.isEmpty() && f.wrappedDates.isEmpty();
}

} // namespace

void layOut(QTextDocument& document, const QString& html, QPagedPaintDevice* printer)
{
    // A printer that gives no margins would have the table at the paper's
    // edges, where most printers cannot print.
    const QMarginsF margins = printer->pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);

    document.documentLayout()->setPaintDevice(printer);
    document.setPageSize(QSizeF(printer->width(), printer->height()));
    // The largest type from 8 points down in which no header breaks inside
    // a word and no date wraps, in the columns' shares the HTML gives or,
    // where those are too narrow (the same share for every column of
    // readings), in the widths the columns' texts ask for; the smallest
    // type, should none do. Tried on the first rows alone, which is quick
    // for a long log, then checked on them all.
    QTextDocument probe;
    probe.documentLayout()->setPaintDevice(printer);
    probe.setPageSize(document.pageSize());
    probe.setHtml(html);
    QTextTable* sample = logTable(probe);
    if (sample && sample->rows() > SampleRows + 1)
        sample->removeRows(SampleRows + 1, sample->rows() - SampleRows - 1);
    qreal points = 8.0;
    bool ownWidths = false;
    for (bool full : {false, true}) {
        QTextDocument& on = full ? document : probe;
        if (full)
            document.setHtml(html);
        QTextTable* table = logTable(on);
        if (!table)
            return;
        const QList<QTextLength> given = table->format().columnWidthConstraints();
        prepareTable(on, table);
        for (;; points -= 0.5) {
            if (fitsAt(on, table, points, ownWidths, given))
                break;
            if (!ownWidths && !given.isEmpty() && fitsAt(on, table, points, true, given)) {
                ownWidths = true;
                break;
            }
            if (points <= 5.0)
                break;
            ownWidths = false;
        }
    }
    // Rows of one line go to the next page whole by themselves; a row of
    // several lines would be cut at the page end, so the table is cut before
    // it. A row longer than a page is left to run on.
    QTextTable* table = logTable(document);
    if (!table)
        return;
    bool widthsKept = false;
    for (int guard = table->rows(); guard > 0; --guard) {
        QTextTable* cut = nullptr;
        int cutAt = 0;
        for (QTextTable* part : logTables(document)) {
            for (int row = 2; row < part->rows() && !cut; ++row)
                if (firstPage(document, part, row) != lastPage(document, part, row)) {
                    cut = part;
                    cutAt = row;
                }
            if (cut)
                break;
        }
        if (!cut)
            break;
        if (!widthsKept) {
            keepColumnWidths(document, table);
            widthsKept = true;
            continue; // the rows' page ends may move with the widths
        }
        breakBefore(document, cut, cutAt);
    }
}

} // namespace PrintLayout
