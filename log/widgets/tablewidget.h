#ifndef TABLEWIDGET_H
#define TABLEWIDGET_H

// A whole log file's rows as strings, shown ten at a time: buttons for the
// first, previous, next and last page, a combo of page numbers and the page
// total. Table items exist only for the page on screen, so a month of rows
// costs strings, not widgets.

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QTableWidget;
class QToolButton;

class TableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TableWidget(QWidget* parent = nullptr);
    ~TableWidget() override;

    void set_title(const QStringList& labels);
    void set_columnWidth(int column, int width);
    // Wide enough for `widest` in the table's font, and for the column's
    // header caption.
    void fitColumnTo(int column, const QString& widest);
    // Takes effect at the next updata_data() or page change.
    void set_record_page(int rows);

    // Every row of the current set, newest first; the viewers export and
    // print from here.
    QVector<QVector<QString>> table_data;

    int recordPage() const { return record_page; }
    int pageCount() const { return page_count; }
    int currentPage() const { return current_page; }

public slots:
    // Replaces the set and shows the page in view while it still exists,
    // the first page otherwise.
    void updata_data(QVector<QVector<QString>> rows);
    // Shows one page; current_page stays.
    void insert_data(int page);
    void firstpage();
    void uppage();
    void nextpage();
    void lastpage();
    void jump_page(int page);

private:
    void goToPage(int page);

    QGridLayout* gridLayout;
    QToolButton* firstButton;
    QToolButton* previousButton;
    QLabel* pageLabel;
    QComboBox* pageCombo;
    QLabel* totalLabel;
    QToolButton* nextButton;
    QToolButton* lastButton;
    QTableWidget* table;
    int record_page = 10;
    int page_count = 0;
    int current_page = 0;
    bool paging = false;
};

#endif // TABLEWIDGET_H
