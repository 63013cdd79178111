/*
 * Pages a set of string rows through a fixed grid. updata_data() stores the set, works out the
 * page count and brings the page combo into line, then insert_data() fills the grid and sets the
 * buttons. The buttons and the combo go through goToPage(), which moves current_page and redraws
 * from the stored rows without reloading them. The combo index and current_page both count from
 * zero, while the labels count from one.
 */
#include "log/widgets/tablewidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace {
// The grid keeps this many rows whatever the page holds, so a short last page leaves blank rows;
// set_record_page() changes the page size, not the grid.
constexpr int TableRows = 10;
}

TableWidget::TableWidget(QWidget* parent)
    : QWidget(parent), gridLayout(new QGridLayout(this)), firstButton(new QToolButton(this)),
      previousButton(new QToolButton(this)), pageLabel(new QLabel(tr("Current page:"), this)),
      pageCombo(new QComboBox(this)), totalLabel(new QLabel(tr("All pages:0"), this)),
      nextButton(new QToolButton(this)), lastButton(new QToolButton(this)), table(new QTableWidget(this))
{
    firstButton->setObjectName(QStringLiteral("firstButton"));
    previousButton->setObjectName(QStringLiteral("previousButton"));
    pageCombo->setObjectName(QStringLiteral("pageCombo"));
    totalLabel->setObjectName(QStringLiteral("totalLabel"));
    nextButton->setObjectName(QStringLiteral("nextButton"));
    lastButton->setObjectName(QStringLiteral("lastButton"));
    table->setObjectName(QStringLiteral("tableWidget"));
    firstButton->setText(QStringLiteral("|<"));
    previousButton->setText(QStringLiteral("<"));
    nextButton->setText(QStringLiteral(">"));
    lastButton->setText(QStringLiteral(">|"));

    gridLayout->addWidget(firstButton, 0, 0);
    gridLayout->addWidget(previousButton, 0, 1);
    gridLayout->addWidget(pageLabel, 0, 2);
    gridLayout->addWidget(pageCombo, 0, 3);
    gridLayout->addWidget(totalLabel, 0, 4);
    gridLayout->addWidget(nextButton, 0, 5);
    gridLayout->addWidget(lastButton, 0, 6);
    gridLayout->addWidget(table, 1, 0, 1, 7);

    table->setRowCount(TableRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // There is no data yet, so no page to go to; insert_data() enables them as pages allow.
    for (QToolButton* b : {firstButton, previousButton, nextButton, lastButton})
        b->setEnabled(false);
    connect(firstButton, &QToolButton::clicked, this, &TableWidget::firstpage);
    connect(previousButton, &QToolButton::clicked, this, &TableWidget::uppage);
    connect(nextButton, &QToolButton::clicked, this, &TableWidget::nextpage);
    connect(lastButton, &QToolButton::clicked, this, &TableWidget::lastpage);
    // activated() reports only a choice made by the user, so the setCurrentIndex() in
    // insert_data() does not start another page change.
    connect(pageCombo, qOverload<int>(&QComboBox::activated), this, &TableWidget::jump_page);
}

TableWidget::~TableWidget() = default;

void TableWidget::set_title(const QStringList& labels)
{
    // The columns must exist first: header labels are applied only to columns the table already
    // has.
    table->setColumnCount(int(labels.size()));
    table->setHorizontalHeaderLabels(labels);
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setFixedHeight(20);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color:rgb(70,163,255);color:rgb(255,255,255);"
                       "padding-left: 4px;border: 1px solid #6c6c6c;font: 10pt;};"));
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Replaces the ExtendedSelection set in the constructor: once titles are set, rows can no
    // longer be selected.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TableWidget::set_columnWidth(int column, int width)
{
    table->setColumnWidth(column, width);
}

void TableWidget::fitColumnTo(int column, const QString& widest)
{
    // The font comes from the style sheet, which polishing applies.
    table->ensurePolished();
    // The item delegate leaves this margin on each side of a cell's text and
    // elides what does not fit between them; the grid line takes a pixel.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // With a style margin of 3, margin is 4, so a text 120 pixels wide needs 120 + 8 + 1 = 129.
    // The header's size hint wins if it is larger.
    const int cell = table->fontMetrics().horizontalAdvance(widest) + 2 * margin + 1;
    table->setColumnWidth(column, qMax(cell, table->horizontalHeader()->sectionSizeHint(column)));
}

void TableWidget::set_record_page(int rows)
{
    record_page = rows;
}

void TableWidget::updata_data(QVector<QVector<QString>> rows)
{
    // A set that arrives while goToPage() is drawing is dropped, not kept for later.
    if (paging)
        return;
    table_data = std::move(rows);
    const int count = int(table_data.size());
    // Rounds up: 25 rows at 10 a page give 2 + 1 = 3 pages. No rows give 0 pages, and so does a
    // page size of zero or less, which also avoids dividing by zero.
    page_count = record_page > 0 ? count / record_page + (count % record_page ? 1 : 0) : 0;
    if (current_page >= page_count)
        current_page = 0;
    totalLabel->setText(tr("Total:") + QString::number(page_count) + tr("pages"));
    // A timer reloads the set every second or so and a day can have
    // thousands of pages: only the items that changed are added or taken
    // away. Neither emits activated(), so jump_page() does not run.
    const int items = pageCombo->count();
    // Item j carries the label j + 1. Removal runs from the end so that the remaining indexes stay
    // valid; growing from 3 pages to 5 appends "4" and "5".
    if (page_count < items) {
        for (int j = items - 1; j >= page_count; --j)
            pageCombo->removeItem(j);
    } else if (page_count > items) {
        QStringList added;
        added.reserve(page_count - items);
        for (int j = items + 1; j <= page_count; ++j)
            added.append(tr("%1").arg(j));
        pageCombo->addItems(added);
    }
    insert_data(current_page);
}

void TableWidget::insert_data(int page)
{
    // Deletes the old cell items but keeps the header and row count, so rows the new page does not
    // fill come out blank.
    table->clearContents();
    const int count = int(table_data.size());
    if (record_page > 0 && page >= 0 && page < page_count) {
        // Stops at the end of the data: with 25 rows, page 2 starts at row 20 and fills five
        // lines. The product is taken in 64 bits so that the comparison cannot overflow.
        for (int i = 0; i < record_page && qint64(page) * record_page + i < count; ++i) {
            const QVector<QString>& row = table_data.at(page * record_page + i);
            for (int j = 0; j < row.size(); ++j)
                table->setItem(i, j, new QTableWidgetItem(tr("%1").arg(row.at(j))));
        }
    }
    pageCombo->setCurrentIndex(page);
    for (QToolButton* b : {firstButton, previousButton, nextButton, lastButton})
        b->setEnabled(true);
    if (page == 0) {
        firstButton->setEnabled(false);
        previousButton->setEnabled(false);
    }
    // With no pages, page 0 meets both this test and the one above, so all four buttons end up
    // disabled.
    if (page + 1 >= page_count) {
        lastButton->setEnabled(false);
        nextButton->setEnabled(false);
    }
}

void TableWidget::goToPage(int page)
{
    paging = true;
    current_page = page;
    insert_data(current_page);
    paging = false;
}

void TableWidget::firstpage()
{
    goToPage(0);
}

// Makes no range check of its own; for clicks, the button disabled on the first page is what keeps
// the page from going below zero. nextpage() relies on the last page in the same way.
void TableWidget::uppage()
{
    goToPage(current_page - 1);
}

void TableWidget::nextpage()
{
    goToPage(current_page + 1);
}

void TableWidget::lastpage()
{
    // Without this, an empty set would make the current page -1.
    if (page_count == 0)
        return;
    goToPage(page_count - 1);
}

void TableWidget::jump_page(int page)
{
    goToPage(page);
}
