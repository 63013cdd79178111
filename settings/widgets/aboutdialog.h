#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

// The About box: product picture and version, the "User Manual" link to the
// local help in the interface language, and "Quick Set", which opens the
// setup wizard; a finished wizard is passed on as about().

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDialog;
}
class Wizard;

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

    // The help page for the interface language `lang` (LanguageCode): the
    // Chinese page for both Chinese languages, the English one otherwise.
    static QString helpPage(int lang);

signals:
    void about();

private slots:
    void on_pushButton_clicked();
    void for_label_click();
    void for_label_enter();
    void on_QuickSetButton_clicked();
    void handlequickset();

private:
    std::unique_ptr<Ui::AboutDialog> ui;
    Wizard* quickWizard = nullptr; // the last Quick Set's, owned
};

#endif // ABOUTDIALOG_H
