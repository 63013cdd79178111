/*
 * Connects the three-phase readings form to the shared log frame. Construction picks the kind of
 * log, wires the timer and passes the widgets on; from then on the slots only forward user actions
 * and timer ticks to inherited methods.
 */
#include "log/widgets/tphanalogdialog.h"

#include "log/widgets/tablewidget.h"
#include "ui_tphanalogdialog.h"

#include <QTimer>

TphAnalogDialog::TphAnalogDialog(QWidget* parent)
    : LogViewerDialog(LogView::Kind::ThreePhaseReadings, parent), ui(std::make_unique<Ui::TphAnalogDialog>())
{
    // The widgets do not exist before this call, so start() must come after it.
    ui->setupUi(this);
    connect(timer(), &QTimer::timeout, this, &TphAnalogDialog::RefreshTphAnalogInfo);
    start({ui->TphAnalogDateTimeEdit, ui->widget, ui->TPhAnalogClearBtn, ui->TphAnalogPrintBtn, ui->TphAnalogSaveBtn,
           ui->pushButton, ui->damagedLabel});
}

TphAnalogDialog::~TphAnalogDialog() = default;

void TphAnalogDialog::setupContentsInfo()
{
    setupContents();
}

void TphAnalogDialog::on_TphAnalogDateTimeEdit_dateChanged(const QDate& date)
{
    dateChanged(date);
}

void TphAnalogDialog::showTphAnalogView(const QString& dateText)
{
    load(dateText);
}

void TphAnalogDialog::handleTphAnalog()
{
    showNothing();
}

void TphAnalogDialog::RefreshTphAnalogInfo()
{
    refresh();
}

void TphAnalogDialog::on_TphAnalogSaveBtn_clicked()
{
    saveAs();
}

void TphAnalogDialog::on_TphAnalogPrintBtn_clicked()
{
    print();
}

// The capital P follows the widget's own name; connection by name needs an exact match.
void TphAnalogDialog::on_TPhAnalogClearBtn_clicked()
{
    clear();
}

void TphAnalogDialog::on_pushButton_clicked()
{
    emit closeLog();
}
