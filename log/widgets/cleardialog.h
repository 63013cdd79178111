#ifndef CLEARDIALOG_H
#define CLEARDIALOG_H

// Asks how old the log files to delete must be and has the choice
// confirmed. It deletes nothing: the viewer reads clearType once exec()
// returned Accepted.

#include <QDialog>

#include <memory>

namespace Ui {
class clearDialog;
}

class clearDialog : public QDialog
{
    Q_OBJECT

public:
    explicit clearDialog(QWidget* parent = nullptr);
    ~clearDialog() override;

    // 0 one month, 1 three months, 2 six months, 3 one year, 4 all.
    int clearType = 0;

private slots:
    void on_clearComboBox_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::clearDialog> ui;
};

#endif // CLEARDIALOG_H
