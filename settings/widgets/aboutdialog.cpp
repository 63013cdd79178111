#include "settings/widgets/aboutdialog.h"

#include "core/globalvar.h"
#include "settings/widgets/wizard.h"
#include "ui_aboutdialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    ui->lb_verinfo->setText(QStringLiteral("%1 V%2").arg(QStringLiteral("Vantrel-II"), QStringLiteral("1.2.3.1405")));
    connect(ui->label_help, &QMyLabel::entered, this, &AboutDialog::for_label_enter);
    connect(ui->label_help, &QMyLabel::clicked, this, &AboutDialog::for_label_click);
    // Fixed, at the form's size, or at the smallest that holds the texts of
    // the language.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

AboutDialog::~AboutDialog()
{
    delete quickWizard;
}

QString AboutDialog::helpPage(int lang)
{
    const bool chinese = lang == LangSimplifiedChinese || lang == LangTraditionalChinese;
    return QCoreApplication::applicationDirPath() +
           (chinese ? QStringLiteral("/help/cn/Help/index.html") : QStringLiteral("/help/en/Help/index.html"));
}

void AboutDialog::for_label_enter()
{
    ui->label_help->setStyleSheet(QStringLiteral("color:red;"));
}

void AboutDialog::for_label_click()
{
    ui->label_help->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    // A file URL: a path holding "#" or "%" read as a plain URL would lose
    // its tail to the fragment or be decoded.
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpPage(language)));
}

void AboutDialog::on_QuickSetButton_clicked()
{
    delete quickWizard;
    quickWizard = new Wizard(this);
    connect(quickWizard, &Wizard::quickset, this, &AboutDialog::handlequickset);
    quickWizard->show();
}

void AboutDialog::handlequickset()
{
    emit about();
}

void AboutDialog::on_pushButton_clicked()
{
    close();
}
