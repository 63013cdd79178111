/*
 * Builds one dated entry from a date, a time, a frequency and a task, and appends it to
 * Sched_tmp.specialSchedules on OK; closing leaves the list alone. The caller redraws its list
 * when the result is Accepted.
 */
#include "power/widgets/tastscheldialog.h"

#include "core/clock.h"
#include "core/globalvar.h"
#include "power/scheduleedit.h"
#include "ui_tastscheldialog.h"

#include <QButtonGroup>
#include <QPalette>
#include <QPixmap>

TastSchelDialog::TastSchelDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TastSchelDialog>()), FreqGroup(new QButtonGroup(this)),
      TaskGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/image/dcurve.png"))));
    setPalette(palette);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Tast management"));

    // These ids are what checkedId() returns and what specialEntryFor receives, so renumbering a
    // button changes the entry made.
    FreqGroup->addButton(ui->Freq_0, 0);
    FreqGroup->addButton(ui->Freq_1, 1);
    FreqGroup->addButton(ui->Freq_2, 2);
    FreqGroup->addButton(ui->Freq_3, 3);
    TaskGroup->addButton(ui->Tast_0, 0);
    TaskGroup->addButton(ui->Tast_1, 1);
    TaskGroup->addButton(ui->Tast_2, 2);
    TaskGroup->addButton(ui->Tast_3, 3);
    TaskGroup->addButton(ui->Tast_4, 4);

    const QDateTime now = AppClock::now();
    ui->dateTimeEdit->setMinimumDateTime(now);
    ui->dateTimeEdit->setDateTime(now);
    ui->Tast_0->setChecked(true);
    ui->Freq_0->setChecked(true);
    ui->dateTimeEdit->setCalendarPopup(true);
    // setChecked() does not emit idClicked, so the first state of Tast_4_Time is set by hand.
    TastGroupCheck();
    connect(TaskGroup, &QButtonGroup::idClicked, this, &TastSchelDialog::TastGroupCheck);
}

TastSchelDialog::~TastSchelDialog() = default;

void TastSchelDialog::TastGroupCheck()
{
    ui->Tast_4_Time->setEnabled(TaskGroup->checkedId() == 4);
}

void TastSchelDialog::on_TaskOK_clicked()
{
    // Stored from the edit's date and time, not from its text: the text
    // carries the day name of the user's language.
    const QDateTime entered = ui->dateTimeEdit->dateTime();
    // Text that is no number gives 0, and the value is passed for every task, even with the field
    // disabled. The clock is read again, since time has passed since the minimum was set.
    Sched_tmp.specialSchedules.append(specialEntryFor(entered.date(), entered.time(), FreqGroup->checkedId(),
                                                      TaskGroup->checkedId(),
                                                      ui->Tast_4_Time->text().toInt(nullptr, 10), AppClock::now()));
    accept();
}

void TastSchelDialog::on_TastClose_clicked()
{
    reject();
}
