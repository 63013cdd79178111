/*
 * Copies one of three in-memory traces into qdebugData and shows it in a table of fixed length.
 * The first combo box picks the trace; the second switches between reading on a button press and
 * reading on a timer. All these paths meet in findQDebugPages(), which replaces the rows, redraws
 * the table and sets the print and save buttons. Print and save work from qdebugData, not from the
 * table cells.
 */
#include "log/widgets/qdebugform.h"

#include "core/clock.h"
#include "ui/base/messagebox.h"
#include "ui_qdebugform.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QTimer>

namespace {
// Limits only the table: of 130 rows read, the first 100 are shown, while printing and saving take
// all 130.
constexpr int ShownRows = 100;
constexpr int AutomaticMs = 2000;
} // namespace

QDebugForm::QDebugForm(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::QDebugForm>()), qdebugTimer(new QTimer(this))
{
    ui->setupUi(this);
    QTableWidget* table = ui->QdebugTableWidget;
    table->setRowCount(ShownRows);
    table->setColumnCount(3);
    table->setColumnWidth(0, 180);
    table->setHorizontalHeaderLabels({tr("Date/Time"), tr("State"), tr("Command")});
    QHeaderView* header = table->horizontalHeader();
    // A frame is read whole: the column takes the width of the longest one
    // and the table scrolls sideways, where a stretched column cut three-phase
    // replies short with "...".
    header->setStretchLastSection(false);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setFixedHeight(20);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color:rgb(70,163,255);color:rgb(255,255,255);"
                       "padding-left: 1px;border: 1px solid #6c6c6c;font: 10pt;};"));
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    handleQDebug(false);
    // One reading fills the page at once. The timer below is only given its interval; choosing
    // automatic reading starts it.
    findQDebugPages(currentTable());
    qdebugTimer->setInterval(AutomaticMs);
    connect(qdebugTimer, &QTimer::timeout, this, &QDebugForm::forUpdateQdebug);
}

QDebugForm::~QDebugForm() = default;

QString QDebugForm::currentTable() const
{
    return DebugView::tableName(ui->comboBox->currentIndex());
}

void QDebugForm::forUpdateQdebug()
{
    findQDebugPages(currentTable());
}

void QDebugForm::on_comboBox_currentIndexChanged(int index)
{
    findQDebugPages(DebugView::tableName(index));
}

void QDebugForm::on_comboBox_2_currentIndexChanged(int index)
{
    // Index 1 is automatic reading: the first one comes 2000 ms after the choice, and the update
    // button is off meanwhile. Any other index returns to reading by hand.
    if (index == 1) {
        qdebugTimer->start(AutomaticMs);
        ui->bt_update->setEnabled(false);
    } else {
        qdebugTimer->stop();
        ui->bt_update->setEnabled(true);
    }
}

void QDebugForm::on_bt_update_clicked()
{
    findQDebugPages(currentTable());
}

void QDebugForm::findQDebugPages(const QString& table)
{
    // A name that matches none of the three traces leaves the list empty, so the table is blanked
    // and both buttons go off.
    qdebugData.clear();
    for (int i = 0; i < 3; ++i) {
        if (DebugView::tableName(i) == table)
            qdebugData = DebugView::rows(i);
    }
    showQDebug();
}

void QDebugForm::showQDebug()
{
    QTableWidget* table = ui->QdebugTableWidget;
    // Deletes the old cells but keeps the headers and the row count; without it, a shorter trace
    // would leave rows of the previous one below its own.
    table->clearContents();
    if (qdebugData.isEmpty()) {
        handleQDebug(false);
        return;
    }
    for (int j = 0; j < qdebugData.size() && j < ShownRows; ++j) {
        const QVector<QString>& row = qdebugData.at(j);
        // A row with fewer than three fields leaves its last cells empty. The table owns the items
        // and deletes them when cleared.
        for (int c = 0; c < 3 && c < row.size(); ++c)
            table->setItem(j, c, new QTableWidgetItem(row.at(c)));
    }
    handleQDebug(true);
}

void QDebugForm::handleQDebug(bool on)
{
    ui->QdebugPrintBtn->setEnabled(on);
    ui->QdebugSaveBtn->setEnabled(on);
}

void QDebugForm::on_QdebugPrintBtn_clicked()
{
    PrintHtml(DebugView::printHtml(qdebugData));
}

void QDebugForm::PrintHtml(const QString& html)
{
    MessageBox::printHtml(this, html);
}

void QDebugForm::on_QdebugSaveBtn_clicked()
{
    const QString proposed = DebugView::exportFileName(AppClock::now().date(), ui->comboBox->currentText());
    const QString name = MessageBox::getSaveFileName(this, tr("Save As"), proposed);
    // An empty name means that the file dialog was cancelled.
    if (name.isEmpty())
        return;
    QString error;
    if (!LogView::exportRows(name, DebugView::headers(), qdebugData, &error)) {
        QMessageBox box(QMessageBox::Information, tr("file open failed"), error, QMessageBox::NoButton, this);
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        MessageBox::exec(box);
    }
}

void QDebugForm::on_pushButton_clicked()
{
    // The page is one tab of a dialog, so it asks its owner to close instead of closing itself.
    emit closeLog();
}
