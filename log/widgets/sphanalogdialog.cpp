/*
 * Binds the form for single-phase readings to the shared log viewer. The constructor sets up the
 * form, connects the refresh timer and hands the widgets to start(), which loads today's rows;
 * after that each slot passes its event on to the base class.
 */
#include "log/widgets/sphanalogdialog.h"

#include "log/widgets/tablewidget.h"
#include "ui_sphanalogdialog.h"

#include <QTimer>

SphAnalogDialog::SphAnalogDialog(QWidget* parent)
    : LogViewerDialog(LogView::Kind::SinglePhaseReadings, parent), ui(std::make_unique<Ui::SphAnalogDialog>())
{
    ui->setupUi(this);
    connect(timer(), &QTimer::timeout, this, &SphAnalogDialog::RefreshSphAnalogInfo);
    // The order is that of Parts: date, table, clear, print, save, ok, damaged label. Two buttons
    // exchanged here would still compile.
    start({ui->SphAnalogDateTimeEdit, ui->widget, ui->SphAnalogClearBtn, ui->SphAnalogPrintBtn, ui->SphAnalogSaveBtn,
           ui->pushButton, ui->damagedLabel});
}

SphAnalogDialog::~SphAnalogDialog() = default;

void SphAnalogDialog::setupContentsInfo()
{
    setupContents();
}

void SphAnalogDialog::on_SphAnalogDateTimeEdit_dateChanged(const QDate& date)
{
    dateChanged(date);
}

void SphAnalogDialog::showSphAnalogView(const QString& dateText)
{
    load(dateText);
}

void SphAnalogDialog::handleSphAnalog()
{
    showNothing();
}

void SphAnalogDialog::RefreshSphAnalogInfo()
{
    refresh();
}

void SphAnalogDialog::on_SphAnalogSaveBtn_clicked()
{
    saveAs();
}

void SphAnalogDialog::on_SphAnalogPrintBtn_clicked()
{
    print();
}

void SphAnalogDialog::on_SphAnalogClearBtn_clicked()
{
    clear();
}

void SphAnalogDialog::on_pushButton_clicked()
{
    emit closeLog();
}
