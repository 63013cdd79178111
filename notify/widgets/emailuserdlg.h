#ifndef EMAILUSERDLG_H
#define EMAILUSERDLG_H

// Adds an address to email_tmp.recipients, or replaces the one at ItemSel
// while ModFlag is set. The caller sets the window title.

#include <QDialog>

#include <memory>

namespace Ui {
class EmailUserDlg;
}

class EmailUserDlg : public QDialog
{
    Q_OBJECT

public:
    explicit EmailUserDlg(QWidget* parent = nullptr);
    ~EmailUserDlg() override;

private slots:
    void on_EmailOk_clicked();
    void on_Cancel_clicked();

private:
    std::unique_ptr<Ui::EmailUserDlg> ui;
};

#endif // EMAILUSERDLG_H
