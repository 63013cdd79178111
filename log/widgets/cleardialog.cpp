/*
 * Fills a small picture-backed dialog with five age choices and turns the chosen one into a
 * confirmed result. The combo box slot keeps clearType equal to the selected index, and the OK
 * slot asks a question for that same index before it accepts. The order of the combo items, the
 * questions and the clearType values must therefore stay the same.
 */
#include "log/widgets/cleardialog.h"

#include "ui/base/messagebox.h"
#include "ui_cleardialog.h"

#include <QPixmap>

clearDialog::clearDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::clearDialog>())
{
    ui->setupUi(this);
    ui->clearComboBox->addItem(tr("One Month Ago"));
    ui->clearComboBox->addItem(tr("Three Month Ago"));
    ui->clearComboBox->addItem(tr("Six Month Ago"));
    ui->clearComboBox->addItem(tr("One Year Ago"));
    ui->clearComboBox->addItem(tr("All"));
    setWindowTitle(tr("Tip"));
    const QPixmap picture(QStringLiteral(":/image/clear.png"));
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(picture));
    setPalette(p);
    setAutoFillBackground(true);
    // A pixmap brush repeats, so the window is held at the size of the picture: larger would tile
    // it, smaller would cut it.
    setFixedSize(picture.size());
    const QString labelStyle = QStringLiteral("background:transparent;color:rgb(5,83,213);font: 9pt;");
    ui->label->setStyleSheet(labelStyle);
    ui->label_2->setStyleSheet(labelStyle);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

clearDialog::~clearDialog() = default;

void clearDialog::on_clearComboBox_currentIndexChanged(int index)
{
    clearType = index;
}

void clearDialog::on_pushButton_clicked()
{
    // Closing first hides the dialog and sets the result to rejected. exec() returns only after
    // this slot has ended, so accept() below still turns the result into Accepted, and after a No
    // it stays rejected.
    close();
    const char* const questions[] = {
        QT_TR_NOOP("Are you sure to delete one month ago record?"),
        QT_TR_NOOP("Are you sure to delete three month ago record?"),
        QT_TR_NOOP("Are you sure to delete six month ago record?"),
        QT_TR_NOOP("Are you sure to delete one year ago record?"),
        QT_TR_NOOP("Are you sure to delete all record?"),
    };
    // Without a selection the index is -1 and becomes 0; the upper bound 4 is the last of the five
    // questions.
    const int index = qBound(0, ui->clearComboBox->currentIndex(), 4);
    QMessageBox box(QMessageBox::Warning, tr("Tip"), tr(questions[index]), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    if (MessageBox::exec(box) == QMessageBox::Yes)
        accept();
}

void clearDialog::on_cancelButton_clicked()
{
    reject();
}
