/*
 * Connects the event log's form to the shared viewer by passing Kind::Events, which selects the
 * files and columns used. User actions and timer ticks arrive in the slots here and are answered
 * by the base class.
 */
#include "log/widgets/spheventdialog.h"

#include "log/widgets/tablewidget.h"
#include "ui_spheventdialog.h"

#include <QTimer>

SpheventDialog::SpheventDialog(QWidget* parent)
    : LogViewerDialog(LogView::Kind::Events, parent), ui(std::make_unique<Ui::SpheventDialog>())
{
    ui->setupUi(this);
    connect(timer(), &QTimer::timeout, this, &SpheventDialog::RefreshSphEventInfo);
    // setupUi() must come first: it creates these widgets and connects the date slot, through
    // which start() may trigger the first reading.
    start({ui->SphEventDateEdit, ui->widget, ui->SphEventClearBtn, ui->SphEventPrintBtn, ui->SphEventSaveBtn,
           ui->pushButton, ui->damagedLabel});
}

SpheventDialog::~SpheventDialog() = default;

void SpheventDialog::setupContentsInfo()
{
    setupContents();
}

void SpheventDialog::on_SphEventDateEdit_dateChanged(const QDate& date)
{
    dateChanged(date);
}

void SpheventDialog::showSphEventView(const QString& dateText)
{
    load(dateText);
}

void SpheventDialog::handleSphEvent()
{
    showNothing();
}

void SpheventDialog::RefreshSphEventInfo()
{
    refresh();
}

void SpheventDialog::on_SphEventSaveBtn_clicked()
{
    saveAs();
}

void SpheventDialog::on_SphEventPrintBtn_clicked()
{
    print();
}

void SpheventDialog::on_SphEventClearBtn_clicked()
{
    clear();
}

void SpheventDialog::on_pushButton_clicked()
{
    // Only a signal: the surrounding log dialog listens and closes as a whole.
    emit closeLog();
}
