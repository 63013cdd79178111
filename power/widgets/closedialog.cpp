/*
 * Fills the dialog once, at construction, from the last shutdown's record: its time, and the
 * closed and saved files with their counts.
 */
#include "power/widgets/closedialog.h"

#include "core/globalvar.h"
#include "power/poweractions.h"
#include "ui_closedialog.h"

CloseDialog::CloseDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::CloseDialog>())
{
    ui->setupUi(this);
    ui->numberofclosedfile->setText(QStringLiteral("0"));
    ui->numberofsavedfile->setText(QStringLiteral("0"));
    ui->time->setText(QString());
    InitCloseParamShow();
}

CloseDialog::~CloseDialog() = default;

void CloseDialog::InitCloseParamShow()
{
    const LastShutdownRecord record = readLastShutdown(lastShutdownFile(path.appDir));
    // The file's texts are shown as they are, never read as markup.
    ui->time->setText(record.time);
    ui->numberofclosedfile->setText(QString::number(record.closedFiles.size()));
    // addItems appends, while the time and counts are replaced: a second call on the same dialog
    // would list each file twice beside a single count.
    ui->closedfileListWidget->addItems(record.closedFiles);
    ui->numberofsavedfile->setText(QString::number(record.savedFiles.size()));
    ui->savedfileListWidget->addItems(record.savedFiles);
}

void CloseDialog::on_pushButton_clicked()
{
    close();
}
