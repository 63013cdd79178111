/*
 * Binds the sent-SMS form to the shared log frame. The constructor builds the form, hooks the
 * frame's timer to the refresh slot and hands over the widgets; after that, date changes, timer
 * ticks and button clicks each pass straight to one inherited call.
 */
#include "log/widgets/sphsmsdialog.h"

#include "log/widgets/tablewidget.h"
#include "ui_sphsmsdialog.h"

#include <QTimer>

SPhSMSDialog::SPhSMSDialog(QWidget* parent)
    : LogViewerDialog(LogView::Kind::SentSms, parent), ui(std::make_unique<Ui::SPhSMSDialog>())
{
    // Has to run first: it creates the widgets handed to start() and connects the on_... slots by
    // name.
    ui->setupUi(this);
    connect(timer(), &QTimer::timeout, this, &SPhSMSDialog::RefreshSphSMSInfo);
    start({ui->SphSMSDateTimeEdit, ui->widget, ui->SphSMSClearBtn, ui->SphSMSPrintBtn, ui->SphSMSSaveBtn,
           ui->pushButton, ui->damagedLabel});
}

SPhSMSDialog::~SPhSMSDialog() = default;

void SPhSMSDialog::setupContentsInfo()
{
    setupContents();
}

void SPhSMSDialog::on_SphSMSDateTimeEdit_dateChanged(const QDate& date)
{
    dateChanged(date);
}

void SPhSMSDialog::showSphSMSView(const QString& dateText)
{
    load(dateText);
}

void SPhSMSDialog::handleSphSMS()
{
    showNothing();
}

void SPhSMSDialog::RefreshSphSMSInfo()
{
    refresh();
}

void SPhSMSDialog::on_SphSMSSaveBtn_clicked()
{
    saveAs();
}

void SPhSMSDialog::on_SphSMSPrintBtn_clicked()
{
    print();
}

void SPhSMSDialog::on_SphSMSClearBtn_clicked()
{
    clear();
}

void SPhSMSDialog::on_pushButton_clicked()
{
    emit closeLog();
}
