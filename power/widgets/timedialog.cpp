/*
 * Offers the current time for editing and ends accepted with the picked time, or rejected on both
 * Cancel and Clear.
 */
#include "power/widgets/timedialog.h"

#include "core/clock.h"
#include "ui_timedialog.h"

TimeDialog::TimeDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TimeDialog>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Time Setting"));
    ui->timeEdit->setTime(AppClock::now().time());
    connect(this, &TimeDialog::clearItem, this, &TimeDialog::handleClear);
}

TimeDialog::~TimeDialog() = default;

void TimeDialog::on_pushButton_clicked()
{
    picked = ui->timeEdit->time();
    accept();
}

void TimeDialog::on_clearButton_clicked()
{
    // Connected slots run before emit returns, so the owner clears its cell before exec() gives
    // back the rejection.
    emit clearItem();
}

void TimeDialog::handleClear()
{
    reject();
}

void TimeDialog::on_cancelButton_clicked()
{
    reject();
}
